#pragma once
// The fixed images every frame carries: its attribute block and, for the
// frames that own one, its decoration. Undo keeps them whole, so their layout
// does not change.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

struct FrameAttributes {
  static constexpr std::size_t kNameLength = 32;

  std::int16_t placementType = 1;  // 0: the frame sits in the text line
  std::int16_t pageBasePosition = 0;
  std::int16_t charBasePosition = 0;
  std::int16_t hAlign = 0;
  std::int16_t vAlign = 0;
  std::int16_t reserved10 = 0;
  std::int32_t hOffset = 0;
  std::int32_t vOffset = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t wrapKind = 1;
  std::int16_t reserved30 = 0;
  std::int32_t textMargin = 0;
  std::int16_t wrapAlongDecoration = 0;
  std::int16_t legacyWord = 0;
  std::array<char16_t, kNameLength + 1> name{};
  std::int16_t reserved106 = 0;
  std::int32_t printFlag = 1;
  std::uint32_t linkFlags = 0;
  std::int32_t reservedValue = 0;

  bool operator==(const FrameAttributes&) const = default;
};

static_assert(sizeof(FrameAttributes) == 120);
static_assert(offsetof(FrameAttributes, hOffset) == 12);
static_assert(offsetof(FrameAttributes, wrapKind) == 28);
static_assert(offsetof(FrameAttributes, textMargin) == 32);
static_assert(offsetof(FrameAttributes, wrapAlongDecoration) == 36);
static_assert(offsetof(FrameAttributes, name) == 40);
static_assert(offsetof(FrameAttributes, printFlag) == 108);
static_assert(offsetof(FrameAttributes, reservedValue) == 116);

// The decoration of an embedded object, layout box or merge-field frame: three
// cached outlines built from the three parts, and the parts themselves.
struct FrameDecoration {
  static constexpr std::size_t kFirstPartSize = 84;
  static constexpr std::size_t kSecondPartSize = 242;
  static constexpr std::size_t kThirdPartSize = 872;
  using Outline = std::array<std::uint8_t, 16>;  // first word 0: not built

  Outline outer{};
  Outline textArea{};
  Outline secondOuter{};
  std::array<std::uint8_t, 4> spare48{};
  std::array<std::uint8_t, kFirstPartSize> first{};
  std::array<std::uint8_t, kSecondPartSize> second{};
  std::array<std::uint8_t, 2> spare378{};
  std::array<std::uint8_t, kThirdPartSize> third{};

  [[nodiscard]] static bool IsBuilt(const Outline& outline) {
    return outline[0] != 0 || outline[1] != 0 || outline[2] != 0 || outline[3] != 0;
  }
};

static_assert(sizeof(FrameDecoration) == 1252);
static_assert(offsetof(FrameDecoration, first) == 52);
static_assert(offsetof(FrameDecoration, second) == 136);
static_assert(offsetof(FrameDecoration, third) == 380);

// What a new frame takes as its first attributes.
struct FrameSpec {
  std::int16_t kind = -1;
  std::array<char16_t, FrameAttributes::kNameLength + 1> name{};
  std::int16_t placementType = 1;
  std::int16_t hAlign = 0;
  std::int16_t vAlign = 0;
  std::int32_t hOffset = 0;
  std::int32_t vOffset = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t wrapKind = 1;
  std::int32_t textMargin = 0;
  std::int16_t pageBasePosition = 1;
  // 1 when the setup's text direction is not 1 (the frame's text runs vertically).
  std::uint8_t textDirectionFlag = 0;
  std::int32_t mergeIndex = 0;
  std::int32_t resultIndex = -1;
  // The container's number of an embedded object's item; -1 none.
  std::int32_t clientItem = -1;

  struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  };
  [[nodiscard]] Rect GetRect() const { return {hOffset, vOffset, hOffset + width, vOffset + height}; }
  void SetRect(const Rect& r) {
    hOffset = r.left;
    vOffset = r.top;
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  // Millimetres, truncated toward zero into hundredths.
  void SetRectMillimetres(double left, double top, double w, double h) {
    hOffset = static_cast<std::int32_t>(left * 100);
    vOffset = static_cast<std::int32_t>(top * 100);
    width = static_cast<std::int32_t>(w * 100);
    height = static_cast<std::int32_t>(h * 100);
  }
  void SetSize(std::int32_t w, std::int32_t h) {
    width = w;
    height = h;
  }
};

}  // namespace mavo::ovmavo

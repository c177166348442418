#pragma once
// One page area of the layout by name: the area kind and the 16 bytes that
// tell the area apart on its page (owner and three ids). The editing engine,
// the caret and the layout pass the same 20 bytes; two references name the
// same area only when all of them match, and kind 0 names none.

#include <cstdint>

namespace mavo::ovmavo {

struct AreaRef {
  static constexpr std::int32_t kNone = 0;
  static constexpr std::int32_t kBodyColumn = 2;
  static constexpr std::int32_t kFrameText = 4;
  static constexpr std::int32_t kEmbedded = 6;
  static constexpr std::int32_t kMergeField = 8;
  static constexpr std::int32_t kPageDecoration = 9;
  static constexpr std::int32_t kExcluded = 17;  // no area on the page screens
  static constexpr std::int32_t kHighestKind = 17;

  std::int32_t kind = kNone;
  std::int32_t owner = 0;  // frame id, decoration slot, note id or 0
  std::int32_t id1 = 0;
  std::int32_t id2 = 0;
  std::int32_t id3 = 0;

  [[nodiscard]] bool IsEmpty() const { return kind == kNone; }
  friend bool operator==(const AreaRef&, const AreaRef&) = default;
};
static_assert(sizeof(AreaRef) == 20);

}  // namespace mavo::ovmavo

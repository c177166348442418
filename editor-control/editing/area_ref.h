#pragma once
// One page area of the layout as the editing engine names it: the area kind
// and the 16 bytes that tell the area apart on its page. Two references name
// the same area only when all 20 bytes match; kind 0 names none.

#include <array>
#include <cstdint>

namespace mavo::ovmavo {

// Not the layout's AreaRef: the words here are the engine's own reading of the area.
struct EditAreaRef {
  static constexpr std::int32_t kNone = 0;
  static constexpr std::int32_t kBodyColumn = 2;
  static constexpr std::int32_t kFrameText = 4;
  static constexpr std::int32_t kPageDecoration = 9;
  static constexpr std::int32_t kExcluded = 17;  // no area on the page screens
  static constexpr std::int32_t kHighestKind = 17;

  std::int32_t kind = kNone;
  std::array<std::int32_t, 4> words{};

  [[nodiscard]] bool IsEmpty() const { return kind == kNone; }
  friend bool operator==(const EditAreaRef&, const EditAreaRef&) = default;
};

// The class of an area for the caret's area tables: 0-6. A kind above the
// known ones gets the class of "any other kind" and never indexes the tables.
[[nodiscard]] int AreaClass(const EditAreaRef* area);

// An area with what the engine caches of it.
struct LayoutAreaFacts {
  EditAreaRef area;
  std::int32_t firstLine = -1;
  std::int32_t lastLine = -1;
  std::int32_t page = -1;
  std::int32_t pageIndex = -1;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool vertical = false;
};

}  // namespace mavo::ovmavo

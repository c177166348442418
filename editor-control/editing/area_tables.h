#pragma once
// Where the caret may stand in each caret mode, where its mark is shown and
// which areas take typed input, by area class.

#include <array>
#include <cstdint>

#include "editor-control/editing/area_ref.h"

namespace mavo::ovmavo {

class CAreaAccessTable {
 public:
  static constexpr std::uint32_t kPlaceCaret = 1;
  static constexpr std::uint32_t kShowCaret = 4;
  static constexpr int kCaretModes = 16;
  static constexpr int kClasses = 7;

  CAreaAccessTable();
  // Out-of-range caret modes answer false.
  [[nodiscard]] bool MayPlaceCaret(int caretMode, const AreaRef& area) const;
  // Without an area the class-0 column answers.
  [[nodiscard]] bool ShowsCaret(int caretMode, const AreaRef* area) const;
  [[nodiscard]] std::uint32_t Flags(int caretMode, int areaClass) const;
  // While nonzero the caret is shown in every area.
  void SetOverride(std::uint32_t word) { override_ = word; }

 private:
  std::array<std::array<std::uint32_t, kClasses>, kCaretModes> rows_{};
  std::uint32_t override_ = 0;
};

class CAreaInputTable {
 public:
  static constexpr std::uint32_t kTakesInput = 1;

  CAreaInputTable();
  [[nodiscard]] bool TakesInput(const AreaRef& area) const;

 private:
  std::array<std::uint32_t, CAreaAccessTable::kClasses> flags_{};
};

}  // namespace mavo::ovmavo

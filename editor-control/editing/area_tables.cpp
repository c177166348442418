/*
 * Answers caret and input questions by reducing an area to one of seven classes and testing bits
 * in fixed tables. Access depends on caret mode and class, typed input on the class alone. The
 * only state that changes is the override, which affects showing the caret but not placing it.
 */
#include "editor-control/editing/area_tables.h"

namespace mavo::ovmavo {

int AreaClass(const AreaRef* area) {
  if (!area) return 0;
  switch (area->kind) {
    case AreaRef::kNone:
    case 2: return 0;
    case 3:
    case 17: return 1;
    case 9: return 2;
    case 4: return 3;
    case 5:
    case 10: return 4;
    case 12: return 5;
    default: return 6;
  }
}

namespace {

using Row = std::array<std::uint32_t, CAreaAccessTable::kClasses>;
constexpr Row kEverywhere1{1, 1, 1, 1, 1, 1, 1};
// A 7 holds both the place bit (1) and the show bit (4), as does 5; a 1 allows placing only.
constexpr Row kAllButOther{7, 7, 7, 7, 7, 7, 0};
constexpr Row kBodyOnly1{1, 0, 0, 0, 0, 0, 0};
constexpr Row kBodyFrameAndFifth{7, 0, 0, 7, 7, 0, 0};

// Rows are indexed by caret mode, columns by area class: mode 2 with kind 4, class 3, gives 7.
constexpr std::array<Row, CAreaAccessTable::kCaretModes> kInitialRows{{
    kEverywhere1,               // 0
    kAllButOther,               // 1
    {7, 7, 0, 7, 0, 0, 0},      // 2
    {5, 0, 0, 0, 0, 0, 0},      // 3
    kBodyFrameAndFifth,         // 4
    kBodyOnly1,                 // 5
    kAllButOther,               // 6
    kAllButOther,               // 7
    kBodyFrameAndFifth,         // 8
    kBodyOnly1,                 // 9
    kAllButOther,               // 10
    kAllButOther,               // 11
    kBodyOnly1,                 // 12
    kBodyOnly1,                 // 13
    {1, 1, 1, 1, 1, 1, 0},      // 14
    {7, 7, 7, 7, 7, 0, 0},      // 15
}};

}  // namespace

CAreaAccessTable::CAreaAccessTable() : rows_(kInitialRows) {}

std::uint32_t CAreaAccessTable::Flags(int caretMode, int areaClass) const {
  // No bits means no permission, so a bad index refuses both.
  if (caretMode < 0 || caretMode >= kCaretModes || areaClass < 0 || areaClass >= kClasses) return 0;
  return rows_[static_cast<std::size_t>(caretMode)][static_cast<std::size_t>(areaClass)];
}

bool CAreaAccessTable::MayPlaceCaret(int caretMode, const AreaRef& area) const {
  return (Flags(caretMode, AreaClass(&area)) & kPlaceCaret) != 0;
}

bool CAreaAccessTable::ShowsCaret(int caretMode, const AreaRef* area) const {
  return override_ != 0 || (Flags(caretMode, AreaClass(area)) & kShowCaret) != 0;
}

CAreaInputTable::CAreaInputTable() : flags_{3, 0, 0, 3, 0, 0, 0} {}

bool CAreaInputTable::TakesInput(const AreaRef& area) const {
  // AreaClass answers 0 to 6, which keeps the index inside the seven flags.
  return (flags_[static_cast<std::size_t>(AreaClass(&area))] & kTakesInput) != 0;
}

}  // namespace mavo::ovmavo

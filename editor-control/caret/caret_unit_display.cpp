// How the caret shows the unit of the range being made: the range movement
// mode that redirects the direction moves, the fixed caret width, and the
// half-cell grid caret of a block.

#include "editor-control/caret/edit_caret.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMoveByParagraph = 1;
constexpr std::uint32_t kMoveByPage = 2;
constexpr std::uint32_t kMoveByWord = 3;
constexpr int kRangeMoveShift = 8;

}  // namespace

int CEditCaret::ClearRangeMarks() {
  placement_ &= ~kFixedCaretWidth;
  state_ &= ~kRangeMoveModeMask;
  caretKind_ = kTextCaret;
  UpdateIndicators();
  return 1;
}

int CEditCaret::SetUnitDisplay(int unit) {
  static_cast<void>(ClearRangeMarks());  // always 1
  placement_ |= kFixedCaretWidth;
  std::uint32_t mode = 0;
  switch (unit) {
    case kUnitWord: mode = kMoveByWord; break;
    case kUnitParagraph: mode = kMoveByParagraph; break;
    case kUnitPage: mode = kMoveByPage; break;
    case kUnitBlock: caretKind_ = kGridCaret; break;
    default: break;
  }
  state_ |= mode << kRangeMoveShift;
  return 1;
}

}  // namespace mavo::ovmavo

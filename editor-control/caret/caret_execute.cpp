// The one executor of the numbered caret moves: which worker each move code
// reaches in each caret kind and mode, the arrow entry of frame selection and
// the repeated move of the automation members.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

constexpr int kRuledLineDrawing = 2;
constexpr int kFrameSelectionCaretMode = 5;
constexpr int kFunctionText = 1;
constexpr int kSmallStep = 0;
constexpr int kLargeStep = 4;
// Range movement modes.
constexpr std::uint32_t kMoveByParagraph = 1;
constexpr std::uint32_t kMoveByPage = 2;
constexpr std::uint32_t kMoveByWord = 3;
// Frame-unit operations in which the arrows carry the frame.
constexpr int kFrameMove = 2;
constexpr int kFrameResize = 3;

// Automation results of a refused first step.
constexpr std::int32_t kResultAtLimit = 502;
constexpr std::int32_t kResultNotAllowed = 500;
constexpr std::int32_t kResultNoPlace = 501;
constexpr std::int32_t kResultNoObject = 0x0101000A;
constexpr std::int32_t kResultOtherStatus = 0x010101F6;
// Text error 3: the edit is not possible here.
constexpr std::int32_t kTextErrorNotPossible = 3;

}  // namespace

int CEditCaret::ExecuteMove(int code, int extend) {
  if (code < 0 || code > kLastMoveCode) return 0;
  return RunMove(code, extend, [this, code] { return DispatchMove(code, 0); });
}

int CEditCaret::ExecuteDirectionMove(int code, int extend) {
  if (caretMode_ == kFrameSelectionCaretMode && code >= 0 && code <= 3) return FrameKeyMove(code);
  return ExecuteMove(code, extend);
}

std::int32_t CEditCaret::MoveStatusToResult(std::int32_t status) {
  switch (status) {
    // The text errors a worker may leave in the caret's edit text.
    case CEditText::kChangeFailed: return kResultNoObject;
    case kTextErrorNotPossible: return kResultNotAllowed;
    case CEditText::kPositionNotFound: return kResultNoPlace;
    case kStatusRefused: return kResultAtLimit;
    case kStatusMoveRefused: return kResultNotAllowed;
    case kStatusNoFurther: return kResultNoPlace;
    case kStatusNoModeObject: return kResultNoObject;
    default: return status >= kStatusRefused ? kResultOtherStatus : kResultAtLimit;
  }
}

std::int32_t CEditCaret::RepeatMove(int code, int count, std::int32_t& moved, bool direction) {
  SetStatus(0);
  moved = 0;
  // The automation's sideways steps are told apart from the keys' for their length.
  const bool sideways = direction && (code == 2 || code == 3);
  if (sideways) placement_ |= kPendingAutomationStep;
  std::int32_t result = 0;
  for (int pass = 0; pass < count; ++pass) {
    if ((direction ? ExecuteDirectionMove(code, 0) : ExecuteMove(code, 0)) != 0) {
      moved = 1;
      continue;
    }
    // Later failures end the repeat silently.
    if (pass == 0) result = MoveStatusToResult(GetStatus());
    break;
  }
  if (sideways) placement_ &= ~kPendingAutomationStep;
  return result;
}

int CEditCaret::DispatchMove(int code, int) {
  const bool object = caretKind_ == kObjectCaret;
  const auto refuse = [this](std::int32_t status) {
    SetStatus(status);
    return 0;
  };
  // Cell and ruled-line moves on a ruled-line line belong to the ruled-line engine.
  const auto onRuledLine = [this] { return PutBaseOnCaretLine() && text_->IsKeisenLine(); };
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3: return DirectionMove(code);
    case 4: return JumpToFirstLine();
    case 5: return MoveToTextEnd();
    case 6: return onRuledLine() ? refuse(kStatusNoFurther) : MoveStartOfNextLine();
    case 7: return refuse(onRuledLine() ? kStatusNoFurther : kStatusRefused);
    case 8: return onRuledLine() ? refuse(kStatusNoFurther) : MoveCellRight();
    case 9: return object ? MoveObjectCaretToEdge(code) : MoveBottomOfLine();
    case 10: return object ? MoveObjectCaretToEdge(code) : MoveEndOfLine();
    case 11: return object ? MoveObjectCaretToEdge(code) : MoveToLineStart(true);
    case 12: return object ? MoveObjectCaretToEdge(code) : MoveCentreOfLine();
    case 13: return AsTextCaret([this] { return MoveEndOfParagraph(false); });
    case 38: return AsTextCaret([this] { return MoveEndOfParagraph(true); });
    // The sentence search needs the search engine's context.
    case 15:
    case 16: return refuse(kStatusNoFurther);
    case 23: return NextWord();
    case 24: return PrevWord();
    case 25:
    case 41: return AsTextCaret([this] { return MoveFieldEdge(false); });
    case 26: return AsTextCaret([this] { return MoveFieldEdge(true); });
    // Ruled-line stops come with the ruled-line engine.
    case 29:
    case 30: return refuse(kStatusNoFurther);
    case 33: return AsTextCaret([this] { return MoveToFieldBelow(); });
    case 34:
    case 35:
    case 36:
    case 37: return MoveObjectCaret(code - 34, kLargeStep);
    default: {
      const int result = RunWorker(code, 0);
      return result < 0 ? refuse(kStatusRefused) : result;
    }
  }
}

int CEditCaret::DirectionMove(int code) {
  if (caretKind_ == kObjectCaret) return MoveObjectCaret(code, kSmallStep);
  if (caretMode_ == kRuledLineDrawing) return KeisenGridMove(code);
  const bool vertical = code == 0 || code == 1;
  switch (RangeMoveMode()) {
    case kMoveByParagraph:
      if (vertical) return MoveParagraphByLine(code == 1);
      break;
    case kMoveByPage:
      if (vertical) return MovePageEdge(code == 1);
      break;
    case kMoveByWord:
      // Not wrapped: a caret of another kind does not move by words.
      if (!vertical) return code == 2 ? PrevWord() : NextWord();
      break;
    default: break;
  }
  switch (code) {
    case 0: return MoveLineUp();
    case 1: return MoveToNextAllowedLine();
    case 2: return StepLeft();
    default: return StepRight();
  }
}

int CEditCaret::MoveObjectCaret(int direction, int stepKind) {
  const bool across = direction == 0 || direction == 1;
  if (constraint_ & (across ? kKeepLine : kKeepColumn)) {
    SetStatus(kStatusMoveRefused);
    return 0;
  }
  switch (direction) {
    case 0: return MovePointUp(stepKind);
    case 1: return MovePointDown(stepKind);
    case 2: return MovePointLeft(stepKind);
    default: return MovePointRight(stepKind);
  }
}

int CEditCaret::MoveObjectCaretToEdge(int code) {
  if (constraint_ & kKeepColumn) {
    SetStatus(kStatusMoveRefused);
    return 0;
  }
  switch (code) {
    case 11: return MovePointToLineStart();
    case 12: return MovePointToLineCentre();
    default: return MovePointToLineEnd();
  }
}

int CEditCaret::FrameKeyMove(int code) {
  if (!frameUnit_ || !engine_) return 0;
  if (frameUnit_->GetState() == CFrameUnit::kOperation) return FrameEditKeyMove(code, kKeyLeft);
  if (IsFrameUnitKeyMode()) {
    static_cast<void>(MoveObjectCaret(code, kSmallStep));  // the key is taken even where the point stops
    return 1;
  }
  const int operation = frameUnit_->GetOperation();
  if (operation == kFrameMove || operation == kFrameResize) return MoveObjectCaret(code, kLargeStep);
  const CFrameUnit::SelectedFrame* frame = frameUnit_->GetSelectedFrame();
  if (!frame) return 0;
  const std::int32_t page = frame->page;
  const PageRect box = frame->box;
  if (!engine_->Host().SwitchFunctionMode(kFunctionText)) return 0;
  const std::int32_t middleX = box.left + (box.right - box.left) / 2;
  const std::int32_t middleY = box.top + (box.bottom - box.top) / 2;
  PagePoint beside;
  switch (code) {
    case 0: beside = {middleX, box.top}; break;
    case 1: beside = {middleX, box.bottom}; break;
    case 2: beside = {box.left, middleY}; break;
    default: beside = {box.right, middleY}; break;
  }
  return JumpToPoint(beside, 0, page);
}

}  // namespace mavo::ovmavo

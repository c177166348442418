// The Cursor object's moves and jumps: each runs one caret worker (the
// numbered moves through the caret's executor) and answers 0, or the caret's
// status as an automation result when the caret did not move.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/shell/edit_hosts/caret_pane_jumps.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

constexpr int kMoveEndOfParagraph = 13;
constexpr int kMoveEndOfParagraphExtended = 38;
constexpr int kMoveJumpBack = 17;
constexpr std::int32_t kDocumentLines = 2;  // Row's method that counts lines through the document
constexpr std::int32_t kRuledLine = 2;
constexpr std::int32_t kPlainLine = 1;
constexpr std::int32_t kMoveFrameRefused = 0x010101F4;
// Not a numbered move: admitted only where any move is.
constexpr int kNoMoveCode = -1;
constexpr std::int32_t kRangeEventType = 1;
constexpr std::int32_t kRangeEventDropped = 6;

// A missing number is the runtime's empty value: 0.
std::int32_t LongArg(const automation::MacroArgList& args, std::uint32_t i) {
  return args.IsArgEmpty(i) ? 0 : args.GetArgNamed(i)->ToLong();
}

// A 1-based number of a script made 0-based.
std::int32_t Index(const automation::MacroArgList& args, std::uint32_t i) { return ClampedSub(LongArg(args, i), 1); }

// A missing count is one step, as the typing members take it.
std::int32_t Repeats(const automation::MacroArgList& args) { return args.IsArgEmpty(0) ? 1 : LongArg(args, 0); }

// 0 when the worker moved the caret, else its status as an automation result.
void Answer(automation::MacroValue& result, const CEditCaret& caret, int moved) {
  result.SetLong(moved ? 0 : CEditCaret::MoveStatusToResult(caret.GetStatus()));
}

// The first line of the caret's page in the main text; lines elsewhere count from the part's start.
std::int32_t PageFirstLine(CEditPublic& engine, CEditCaret& caret) {
  if (!caret.IsInMainText()) return 0;
  CEditText main(&engine);
  if (!main.SelectPart(0)) return 0;
  return std::max(main.GetPageFirstLine(main.GetPageOfLine(caret.GetLine())), 0);
}

}  // namespace

std::int32_t CCursorObject::PageUnits(double millimetres) {
  const double units = std::trunc((millimetres * 1000 + 5) * 0.1);
  // A script's number past the page's range stays at its edge (NaN: 0).
  if (!(units == units)) return 0;
  return static_cast<std::int32_t>(std::clamp(units, double(INT32_MIN), double(INT32_MAX)));
}

template <int Code, bool Repeat>
void CCursorObject::MemberMove(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  if (Repeat) {
    std::int32_t moved = 0;
    result.SetLong(caret->RepeatMove(Code, Repeats(args), moved, Code <= 3));
    return;
  }
  caret->SetStatus(0);
  Answer(result, *caret, caret->ExecuteMove(Code, 0));
}

void CCursorObject::MemberEndOfParagraph(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  const int code = LongArg(args, 0) == 2 ? kMoveEndOfParagraphExtended : kMoveEndOfParagraph;
  Answer(result, *caret, caret->ExecuteMove(code, 0));
}

void CCursorObject::MemberJumpBack(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  caret->SetPlacementBits(CEditCaret::kPendingJumpBack, true);
  Answer(result, *caret, caret->ExecuteMove(kMoveJumpBack, 0));
}

// PageNo, RawNo, ColumnNo, mode (2 extends the range), Scroll (2 places within the view's scroll).
void CCursorObject::MemberJump(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  CEditCaret::JumpOptions options;
  options.extend = LongArg(args, 3) == 2;
  options.positionKind = LongArg(args, 4) == 2 ? 2 : 0;
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, caret->Jump(Index(args, 0), Index(args, 1), Index(args, 2), options));
}

void CCursorObject::MemberXovJump(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  CEditCaret::JumpOptions options;
  options.wrap = true;
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, caret->Jump(Index(args, 0), Index(args, 1), Index(args, 2), options));
}

// PageNo, Raw, Column, mode (not used): the older macros' jump. While columns
// are counted in half-width cells the column is a standard column of the row.
void CCursorObject::MemberXovV6Jump(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  caret->SetStatus(0);
  CEditCaret::JumpOptions options;
  options.wrap = true;
  EditOperation bracket(caret->Engine());
  if (caret->Engine()->ColumnMode() != CEditPublic::kHalfCells) {
    return Answer(result, *caret, caret->Jump(Index(args, 0), Index(args, 1), Index(args, 2), options));
  }
  const int moved = caret->Jump(Index(args, 0), Index(args, 1), 0, options) &&
                    caret->MoveToStandardColumn(std::max(Index(args, 2), 0));
  Answer(result, *caret, moved);
}

// Type, Page, Name (the name is not used).
void CCursorObject::MemberJumpText(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, caret->JumpText(LongArg(args, 0), Index(args, 1)));
}

void CCursorObject::MemberSaveJumpBack(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetJumpBack(caret->MakeJumpBack());
  result.SetLong(0);
}

// x and y in millimetres on the page, Page 1-based.
void CCursorObject::MemberJumpPosition(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  const auto millimetres = [&args](std::uint32_t i) { return args.IsArgEmpty(i) ? 0.0 : args.GetArgNamed(i)->ToDouble(); };
  const PagePoint point{PageUnits(millimetres(0)), PageUnits(millimetres(1))};
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, caret->JumpToPoint(point, 0, Index(args, 2)));
}

template <bool Left>
void CCursorObject::MemberSideColumns(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, Left ? caret->LeftColumns() : caret->RightColumns());
}

template <bool Next>
void CCursorObject::MemberColumnBlock(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  Answer(result, *caret, Next ? caret->NextColumns() : caret->PrevColumns());
}

// No pane there leaves the cleared status: 502.
template <int Direction>
void CCursorObject::MemberJumpPane(Args&, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  caret->SetStatus(0);
  Answer(result, *caret, JumpPane(*c.control, Direction));
}

template <int Step>
void CCursorObject::MemberStepPane(Args&, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  caret->SetStatus(0);
  Answer(result, *caret, MoveCaretToPane(*c.control, Step));
}

void CCursorObject::MemberGetPage(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->GetPage() + 1);
}

// Row 1 of the page, the caret's column kept.
void CCursorObject::MemberPutPage(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  result.SetBool(caret->Jump(ClampedSub(panes::LastArg(args).ToLong(), 1), 0, -1, {}) != 0);
}

// Method 2 counts through the document; any other counts within the caret's page in the main text.
void CCursorObject::MemberGetRow(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const bool document = !args.IsArgEmpty(0) && LongArg(args, 0) == kDocumentLines;
  const std::int32_t base = document ? 0 : PageFirstLine(*caret->Engine(), *caret);
  result.SetLong(caret->GetLine() - base + 1);
}

void CCursorObject::MemberPutRow(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const bool document = args.GetCount() >= 2 && LongArg(args, 0) == kDocumentLines;
  const std::int32_t base = document ? 0 : PageFirstLine(*caret->Engine(), *caret);
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  result.SetBool(caret->SetLocation(caret->GetColumn(), ClampedAdd(base, ClampedSub(panes::LastArg(args).ToLong(), 1)),
                                    CEditCaret::kPlaceByMove) != 0);
}

void CCursorObject::MemberGetColumn(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->GetColumn() + 1);
}

void CCursorObject::MemberPutColumn(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  result.SetBool(caret->SetLocation(ClampedSub(panes::LastArg(args).ToLong(), 1), caret->GetLine(), CEditCaret::kPlaceByMove) !=
                 0);
}

void CCursorObject::MemberGetOutOfDocument(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetBool(caret->OutOfDocument());
}

void CCursorObject::MemberGetLineKind(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->IsCaretLineRuled() ? kRuledLine : kPlainLine);
}

// The line after the caret's line: its row counts within its page in the main text.
void CCursorObject::MemberGetNextRow(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const std::int32_t next = ClampedAdd(caret->GetLine(), 1);
  std::int32_t base = 0;
  if (caret->IsInMainText()) {
    CEditText main(caret->Engine());
    if (main.SelectPart(0)) base = std::max(main.GetPageFirstLine(main.GetPageOfLine(next)), 0);
  }
  result.SetLong(ClampedAdd(ClampedSub(next, base), 1));
}

void CCursorObject::MemberGetNextRowPage(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  std::int32_t page = caret->GetPage();
  if (caret->IsInMainText()) {
    CEditText main(caret->Engine());
    const std::int32_t next = main.SelectPart(0) ? main.GetPageOfLine(ClampedAdd(caret->GetLine(), 1)) : -1;
    if (next >= 0) page = next;
  }
  result.SetLong(ClampedAdd(page, 1));
}

void CCursorObject::MemberJumpParagraph(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  if (!caret->BeginMove(kNoMoveCode, 0)) return result.SetLong(kMoveFrameRefused);
  const int moved = caret->MoveToParagraph(std::max(Index(args, 0), 0));
  caret->EndMove(0);
  Answer(result, *caret, moved);
}

void CCursorObject::MemberCancelSelectRange(Args&, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  if (caret->HasRange() && caret->DropRangeBeingMade() && c.control->QueryHostSession14() == 0) {
    c.control->FireRangeStatusChanged(kRangeEventType, kRangeEventDropped);
  }
  result.SetLong(0);
}

void CCursorObject::MemberPointFix(Args&, Value& result) {
  CEditCaret* caret = Caret();
  CEditRange* list = caret && caret->Engine() ? caret->Engine()->GetRangeList() : nullptr;
  result.SetBool(list && list->FixPoint(*caret) != 0);
}

template <bool End>
void CCursorObject::MemberRangeEnd(Args&, Value&) {
  CEditCaret* caret = Caret();
  const CRangeUnit* range = caret && caret->HasRange() ? caret->GetOpenRange() : nullptr;
  if (!range) return;
  EditOperation bracket(caret->Engine());
  static_cast<void>(caret->MoveToRangeEnd(*range, End));  // the member answers nothing
}

// The tables name every instance.
template void CCursorObject::MemberMove<0, true>(Args&, Value&);
template void CCursorObject::MemberMove<1, true>(Args&, Value&);
template void CCursorObject::MemberMove<2, true>(Args&, Value&);
template void CCursorObject::MemberMove<3, true>(Args&, Value&);
template void CCursorObject::MemberMove<4, false>(Args&, Value&);
template void CCursorObject::MemberMove<5, false>(Args&, Value&);
template void CCursorObject::MemberMove<6, true>(Args&, Value&);
template void CCursorObject::MemberMove<7, true>(Args&, Value&);
template void CCursorObject::MemberMove<8, true>(Args&, Value&);
template void CCursorObject::MemberMove<9, false>(Args&, Value&);
template void CCursorObject::MemberMove<10, false>(Args&, Value&);
template void CCursorObject::MemberMove<11, false>(Args&, Value&);
template void CCursorObject::MemberMove<12, false>(Args&, Value&);
template void CCursorObject::MemberMove<14, false>(Args&, Value&);
template void CCursorObject::MemberMove<15, true>(Args&, Value&);
template void CCursorObject::MemberMove<16, true>(Args&, Value&);
template void CCursorObject::MemberMove<18, true>(Args&, Value&);
template void CCursorObject::MemberMove<19, false>(Args&, Value&);
template void CCursorObject::MemberMove<20, false>(Args&, Value&);
template void CCursorObject::MemberMove<21, true>(Args&, Value&);
template void CCursorObject::MemberMove<22, true>(Args&, Value&);
template void CCursorObject::MemberMove<23, true>(Args&, Value&);
template void CCursorObject::MemberMove<24, true>(Args&, Value&);
template void CCursorObject::MemberMove<25, false>(Args&, Value&);
template void CCursorObject::MemberMove<26, false>(Args&, Value&);
template void CCursorObject::MemberMove<29, true>(Args&, Value&);
template void CCursorObject::MemberMove<30, true>(Args&, Value&);
template void CCursorObject::MemberMove<31, true>(Args&, Value&);
template void CCursorObject::MemberMove<32, true>(Args&, Value&);
template void CCursorObject::MemberMove<39, true>(Args&, Value&);
template void CCursorObject::MemberMove<40, true>(Args&, Value&);
template void CCursorObject::MemberMove<41, false>(Args&, Value&);
template void CCursorObject::MemberSideColumns<true>(Args&, Value&);
template void CCursorObject::MemberSideColumns<false>(Args&, Value&);
template void CCursorObject::MemberColumnBlock<true>(Args&, Value&);
template void CCursorObject::MemberColumnBlock<false>(Args&, Value&);
template void CCursorObject::MemberJumpPane<0>(Args&, Value&);
template void CCursorObject::MemberJumpPane<1>(Args&, Value&);
template void CCursorObject::MemberJumpPane<2>(Args&, Value&);
template void CCursorObject::MemberJumpPane<3>(Args&, Value&);
template void CCursorObject::MemberStepPane<1>(Args&, Value&);
template void CCursorObject::MemberStepPane<-1>(Args&, Value&);
template void CCursorObject::MemberRangeEnd<false>(Args&, Value&);
template void CCursorObject::MemberRangeEnd<true>(Args&, Value&);

}  // namespace mavo::ovmavo

// The command handlers. Each runs the operation its row names and answers
// non-zero when the row's statements are to be recorded; handlers whose
// statement depends on what happened record it themselves and answer 0.

#include "editor-control/shell/commands/command_handlers.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/column_elements.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/common/byte_order.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/key_contexts.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/kind_accessors.h"
#include "editor-control/elements/memo_button_accessors.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_paragraph.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/layout_hosts/control_frame_controller_host.h"
#include "editor-control/shell/edit_hosts/caret_pane_jumps.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/edit_hosts/element_jumps.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/view_hosts/pane_undo.h"
#include "editor-control/shell/view_hosts/rank_display.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/paragraph_visibility.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/beep.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

#include <initializer_list>
#include <cassert>
#include <string>

namespace mavo::ovmavo {
namespace {

using Row = CommandRow;

// Runs a command that a row names for another. The rows name only commands
// the table binds; one that it does not is a fault of the table.
void RunTableCommand(CVantorControl& c, std::uint16_t id) {
  [[maybe_unused]] const bool bound = RunCommand(c, id);
  assert(bound && "a row names a command the table does not bind");
}

constexpr std::uint32_t kFlagPageBreakBeep1 = 53;
constexpr std::uint32_t kFlagPageBreakBeep2 = 54;
constexpr std::uint32_t kFlagPageBreakBeep3 = 55;
constexpr std::uint32_t kFlagFigureUndone = 41;
constexpr std::uint32_t kDocFieldMode = 1u << 0;
constexpr std::uint32_t kDocCorrectionMode = 1u << 1;
constexpr std::uint32_t kDocEditingDisapproved = 1u << 29;
constexpr std::uint32_t kSummarizerOutlineLock = 4864;
constexpr int kMoveStartOfLine = 11;
constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModeRuledLines4 = 4;
constexpr std::int32_t kModeFigure = 10;
constexpr std::int32_t kModeFrame = 16;
constexpr int kContextText = 1;
constexpr int kContextField = 2;
constexpr int kContextFieldMode = 3;
constexpr int kContextRuledLine = 4;
constexpr int kContextSgmlTag = 5;
// A mark of type 3 tells the host the key's own subtype; a Return on it types nothing.
constexpr int kSgmlTagTypeWithSubtype = 3;
constexpr int kAreaKindRuled = 4;
constexpr int kRangeUnitAll = 5;
// Command identifiers a handler hands on to.
constexpr std::uint16_t kCommandLineEnd = 32773;
constexpr std::uint16_t kCommandPageBreak = 32893;
constexpr std::uint16_t kCommandCancelFrameOperation = 32875;
constexpr std::uint16_t kCommandScrollLineForward = 33047;
// Statements the handlers record themselves.
constexpr std::int32_t kRecFieldJump = 1399;
constexpr std::int32_t kRecNextLine = 1362;
constexpr std::int32_t kRecNextCell = 1384;
constexpr std::int32_t kRecPreviousCell = 1385;
constexpr std::int32_t kRecTabMove = 1386;
constexpr std::int32_t kRecStartOfLine = 1367;
constexpr std::int32_t kRecTabJump = 1234;
constexpr std::int32_t kRecDisplayLevel = 1029;
constexpr std::int32_t kRecNextPane = 1329;
constexpr std::int32_t kRecFrameEnd = 22;
constexpr std::int32_t kRecFramePoint = 695;
constexpr std::int32_t kRecNumbering = 1332;
constexpr std::int32_t kRecPageReference = 1333;
constexpr std::int32_t kRecFootnote = 1328;
constexpr std::int32_t kRecDisplayOption = 292;
constexpr std::int32_t kRecRuledArea = 783;

CEditPublic& Edit(CVantorControl& c) { return *c.GetEditPublic(); }
CEditCaret& Caret(CVantorControl& c) { return *c.GetEditCaret(); }
CTextInput& Typing(CVantorControl& c) { return *c.GetEditPublic()->GetTextInput(); }
CTileManager& Tiles(CVantorControl& c) { return *c.GetTileManager(); }
bool DocBits(CVantorControl& c, std::uint32_t bits) { return (c.GetDocumentStateFlags() & bits) != 0; }

void Rec(CVantorControl& c, std::int32_t function, std::initializer_list<std::int32_t> args) {
  c.RecordMacroCall(function, static_cast<std::uint32_t>(args.size()), args.begin());
}

void Fire(CVantorControl& c, std::int32_t dispid, std::initializer_list<std::int32_t> values) {
  automation::MacroValue args[3];
  std::uint32_t n = 0;
  for (std::int32_t v : values) args[n++].SetLong(v);
  c.FireEvent(dispid, args, n);
}

void FireKey(CVantorControl& c, std::int32_t key, std::int32_t shift) {
  automation::MacroValue code, args[2];
  code.SetLong(key);
  args[0].SetReference(&code);
  args[1].SetLong(shift);
  c.FireEvent(kEventKeyEvent, args, 2);
}

void FireTexts(CVantorControl& c, std::int32_t dispid, std::initializer_list<std::u16string> texts,
               std::initializer_list<std::int32_t> values) {
  automation::MacroValue args[4];
  automation::MacroStringRef refs[2];
  std::uint32_t n = 0;
  for (const std::u16string& t : texts) {
    refs[n].SetFromText(t.c_str());
    args[n].SetString(refs[n]);
    ++n;
  }
  for (std::int32_t v : values) args[n++].SetLong(v);
  c.FireEvent(dispid, args, n);
}

bool FireHyperlinkInColumn(CVantorControl& c) {
  std::u16string address, subAddress;
  if (!Edit(c).HyperlinkInCaretColumn(address, subAddress)) return false;
  FireTexts(c, kEventHyperLinkClicked, {address, subAddress}, {});
  return true;
}

// The tag mark at the caret; type and subtype 0 when the column ends with none
// that the setting word enables.
TagMark TagMarkAtCaret(CVantorControl& c) {
  TagMark mark;
  const CVantorDocument* document = DocumentOf(c);
  if (!Caret(c).GetTagMarkAtCaret(document ? document->SettingWord() : 0, mark)) mark = {};
  return mark;
}

void FireSgmlTag(CVantorControl& c, int operation, int subtypeForType3) {
  const TagMark mark = TagMarkAtCaret(c);
  const int subtype = mark.type == kSgmlTagTypeWithSubtype ? subtypeForType3 : mark.subType;
  Fire(c, kEventSGMLTagClicked, {mark.type, subtype, operation});
}

void TypedInput(CVantorControl& c, int kind) { static_cast<void>(c.InputControl(kind)); }  // a refusal has beeped

void MoveAndRecord(CVantorControl& c, int code, int mode, std::int32_t function, std::int32_t arg) {
  if (Caret(c).ExecuteMove(code, mode)) Rec(c, function, {arg});
}

// How 1 the next field, 2 the previous one, 3 the field below (move 33).
void JumpFieldAndRecord(CVantorControl& c, int how) {
  CEditCaret& caret = Caret(c);
  int moved = 0;
  switch (how) {
    case 1: moved = caret.NextField(); break;
    case 2: moved = caret.PrevField(); break;
    case 3: moved = caret.ExecuteMove(33, 0); break;
    default: break;
  }
  if (moved) Rec(c, kRecFieldJump, {how});
}

bool KeyHeld(int key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }

// One arrow step; answers whether the caret moved.
int ArrowStep(CVantorControl& c, const Row& row) {
  const bool vertical = Caret(c).IsVerticalWriting();
  if (c.EditMode() == kModeFrame) {
    RunTableCommand(c, static_cast<std::uint16_t>(vertical ? row.args[5] : row.args[4]));
    return 0;
  }
  const int code = vertical ? row.args[1] : row.args[0];
  const std::int32_t function = vertical ? row.args[3] : row.args[2];
  if (!Caret(c).ExecuteDirectionMove(code, 0)) return 0;
  Rec(c, function, {1});
  const bool sideways = code == 2 || code == 3;
  // A step the caret took as two is recorded twice.
  if (sideways && (Caret(c).PlacementFlags() & CEditCaret::kPendingMoveStart)) Rec(c, function, {1});
  return 1;
}

bool EnterSubMode(CVantorControl& c, std::int32_t subMode) {
  c.SetSubMode(subMode);
  if (Caret(c).StartRuledLineOperation(0)) return true;
  c.SetSubMode(0);
  static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  return false;
}

}  // namespace

int CmdNothing(CVantorControl&, const Row&) { return 0; }

// ---- Caret moves --------------------------------------------------------------

int CmdMove(CVantorControl& c, const Row& row) { return Caret(c).ExecuteMove(row.args[0], row.args[1]); }
int CmdKeyMove(CVantorControl& c, const Row& row) { return Caret(c).ExecuteDirectionMove(row.args[0], row.args[1]); }
int CmdArrow(CVantorControl& c, const Row& row) {
  ArrowStep(c, row);
  return 0;
}

int CmdRepeatArrow(CVantorControl& c, const Row& row) {
  const Row* arrow = FindCommandRow(static_cast<std::uint16_t>(row.args[0]));
  if (!arrow) return 0;
  const int modifier = c.KeyAssign() == 1 ? platform::VK_MENU : platform::VK_SHIFT;
  int moved = 0;
  do {
    Caret(c).SetRepeating(true);
    moved = ArrowStep(c, *arrow);
    Caret(c).SetRepeating(false);
  } while (moved && KeyHeld(modifier));
  return 0;
}

// args: horizontal code, vertical code, mode, horizontal statement, vertical statement.
int CmdKeyMoveByWriting(CVantorControl& c, const Row& row) {
  const bool vertical = Caret(c).IsVerticalWriting();
  if (Caret(c).ExecuteDirectionMove(vertical ? row.args[1] : row.args[0], row.args[2])) {
    Rec(c, vertical ? row.args[4] : row.args[3], {1});
  }
  return 0;
}

int CmdMoveWithWaitGuidance(CVantorControl& c, const Row& row) {
  Fire(c, kEventWaitGuidance, {1});
  const int moved = Caret(c).ExecuteMove(row.args[0], row.args[1]);
  Fire(c, kEventWaitGuidance, {0});
  return moved;
}

int CmdAsCommand(CVantorControl& c, const Row& row) {
  RunTableCommand(c, static_cast<std::uint16_t>(row.args[0]));
  return 0;
}

// args: 1 when the command runs in vertical writing (0 horizontal), command, key, shift.
int CmdWritingCommandOrKey(CVantorControl& c, const Row& row) {
  if (Caret(c).IsVerticalWriting() == (row.args[0] == 1)) {
    RunTableCommand(c, static_cast<std::uint16_t>(row.args[1]));
  } else {
    FireKey(c, row.args[2], row.args[3]);
  }
  return 0;
}

int CmdVerticalCommand(CVantorControl& c, const Row& row) {
  if (Caret(c).IsVerticalWriting()) RunTableCommand(c, static_cast<std::uint16_t>(row.args[0]));
  return 0;
}

// args: move code, statement.
int CmdPageStep(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  if (!caret.IsInMainText()) return 0;
  const std::int32_t line = caret.GetLine();
  const std::int32_t column = caret.GetColumn();
  std::int32_t moved = 0;
  // After the page move the caret goes to its line's start; a caret already there stays.
  if (caret.RepeatMove(row.args[0], 1, moved) == 0) static_cast<void>(caret.RepeatMove(kMoveStartOfLine, 1, moved));
  if (c.IsMacroRecording() && (caret.GetLine() != line || caret.GetColumn() != column)) {
    Rec(c, row.args[1], {});
    Rec(c, kRecStartOfLine, {});
  }
  return 0;
}

// ---- Editing --------------------------------------------------------------------

int CmdBackspace(CVantorControl& c, const Row& row) {
  Tiles(c).SuspendInputDisplay();
  const int done = Typing(c).BackSpace(Caret(c), row.args[0]);
  Tiles(c).RefreshInputDisplay();
  return done;
}

int CmdDeleteForward(CVantorControl& c, const Row& row) { return Typing(c).Delete(Caret(c), row.args[0]); }
int CmdDeleteLine(CVantorControl& c, const Row&) { return Typing(c).DeleteLine(Caret(c)); }
// The key passes 0: the new line copies its paragraph's properties.
int CmdInsertLine(CVantorControl& c, const Row& row) { return Typing(c).InsertLine(Caret(c), row.args[0] != 0); }
// 0 the last piece, 1 everything deleted.
int CmdUndelete(CVantorControl& c, const Row& row) { return Typing(c).Undelete(Caret(c), row.args[0] == 1); }
int CmdDeleteRight(CVantorControl& c, const Row&) { return Typing(c).DeleteRight(Caret(c)); }
int CmdDeleteLeft(CVantorControl& c, const Row&) { return Typing(c).DeleteLeft(Caret(c)); }
int CmdReleasePageBreak(CVantorControl& c, const Row&) {
  return Typing(c).SetLineEndBreak(Caret(c), CEditText::kLineFeedBreak, true);
}

// Recorded whatever the outcome.
int CmdRefreshAfterChange(CVantorControl& c, const Row& row) {
  // a command answers nothing to its sender
  static_cast<void>(Edit(c).RefreshAfterChange(row.args[0]));
  return 1;
}

int CmdClearField(CVantorControl& c, const Row&) {
  if (Edit(c).ClearField()) return 1;
  c.Beep();
  return 0;
}

int CmdToggleTabJump(CVantorControl& c, const Row&) {
  const bool on = !Edit(c).TabJump();
  Edit(c).SetTabJump(on);
  Rec(c, kRecTabJump, {on ? 2 : 1});
  return 0;
}

// ---- Typed line end, page break and tab ----------------------------------------

int CmdTypedPageBreak(CVantorControl& c, const Row&) {
  if (c.IsStatusFlagSet(kFlagPageBreakBeep3) || c.IsStatusFlagSet(kFlagPageBreakBeep2) ||
      c.IsStatusFlagSet(kFlagPageBreakBeep1)) {
    c.Beep();
    return 0;
  }
  if (Edit(c).GetReturnKind() != kContextSgmlTag) TypedInput(c, 2);
  return 0;
}

int CmdTypedLineEnd(CVantorControl& c, const Row&) {
  if (Caret(c).IsMoveCursorState()) {
    Fire(c, kEventMoveCursorStatusChanged, {1});
    return 0;
  }
  if (FireHyperlinkInColumn(c)) return 0;
  switch (Edit(c).GetReturnKind()) {
    case kContextText:
    case kContextRuledLine: TypedInput(c, 1); break;
    case kContextField:
    case kContextFieldMode: JumpFieldAndRecord(c, 1); break;
    case kContextSgmlTag:
      if (TagMarkAtCaret(c).type != kSgmlTagTypeWithSubtype) TypedInput(c, 1);
      break;
    default: break;
  }
  return 0;
}

int CmdLineEndOrPageBreak(CVantorControl& c, const Row&) {
  RunTableCommand(c, Caret(c).IsCaretLineRuled() ? kCommandLineEnd : kCommandPageBreak);
  return 0;
}

namespace {

constexpr std::uint16_t kFrameLinkKind = 48;

// The element nearest the caret in its cell, of the kinds the open keys act on.
struct CaretElement {
  std::uint16_t kind = 0;
  std::u16string text;  // a document button's tag
  std::int32_t type = 0;
};

CaretElement ElementAtCaret(CVantorControl& c) {
  CaretElement element;
  CEditPublic* edit = c.GetEditPublic();
  CEditCaret* caret = c.GetEditCaret();
  if (!edit || !caret || !CommandWorkersOf(c)) return element;
  const auto [numbering, reference, pageReference, mark, noteText] = kJumpKinds;
  element.kind = caret_element::NearestKindAt(*edit, caret->GetLocation(),
                                              {kFrameLinkKind, memo_button::kDocumentButtonKind, numbering, reference,
                                               pageReference, mark, noteText});
  if (element.kind != memo_button::kDocumentButtonKind) return element;
  // A button is read by its accessor, which takes the cell's last unit only.
  element.kind = 0;
  const std::unique_ptr<CElementAccessor> button = CommandWorkersOf(c)->KindAccessorAtCaret(AccessorKind::kDocumentButton);
  DocumentButtonValues values;
  if (button && button->Run(AccessorOperation::kRead, &values) == 1) {
    element.kind = memo_button::kDocumentButtonKind;
    element.text = std::move(values.tag);
    element.type = values.tagType;
  }
  return element;
}

// The macro call of a jump from an element of that kind.
void RecordJump(CVantorControl& c, std::uint16_t kind) {
  const auto [numbering, reference, pageReference, mark, noteText] = kJumpKinds;
  if (kind == numbering) Rec(c, kRecNumbering, {2});
  if (kind == reference) Rec(c, kRecNumbering, {1});
  if (kind == pageReference) Rec(c, kRecPageReference, {});
  if (kind == mark) Rec(c, kRecFootnote, {1, 1});
  if (kind == noteText) Rec(c, kRecFootnote, {2, 1});
}

}  // namespace

namespace {
// The frame whose anchor the caret's cell holds (the anchor carries the
// frame's index); -1 when none.
std::int32_t FrameOfAnchorAtCaret(CVantorControl& c, CFrameController*& frames) {
  frames = CFrameController::Of(Edit(c).GetFrameController());
  CEditCaret* caret = c.GetEditCaret();
  CFrameTable* table = frames ? frames->GetFrameTable() : nullptr;
  if (!caret || !table) return -1;
  const std::int64_t id = caret_element::ReadIdAt(Edit(c), caret->GetLocation(), kFrameLinkKind);
  if (id < 0 || id > 0x7FFFFFFF || !table->GetFrame(static_cast<std::int32_t>(id))) return -1;
  return static_cast<std::int32_t>(id);
}
// Opened as a double click opens it, or selected in frame editing as a click selects it.
bool OpenFrameOfAnchor(CVantorControl& c) {
  CFrameController* frames = nullptr;
  const std::int32_t index = FrameOfAnchorAtCaret(c, frames);
  return index >= 0 && frames->OpenFrame(index);
}
bool SelectFrameOfAnchor(CVantorControl& c) {
  CFrameController* frames = nullptr;
  const std::int32_t index = FrameOfAnchorAtCaret(c, frames);
  return index >= 0 && SelectFrameForEditing(c, *frames, index, false);
}
}  // namespace

int CmdOpenAtCaret(CVantorControl& c, const Row&) {
  const int context = Edit(c).GetReturnKind();
  if (context == kContextField) {
    JumpFieldAndRecord(c, 1);
    return 0;
  }
  if (context == kContextSgmlTag) {
    FireSgmlTag(c, 2, 2);
    return 0;
  }
  if (FireHyperlinkInColumn(c)) return 0;
  const CaretElement element = ElementAtCaret(c);
  if (element.kind == kFrameLinkKind) {
    // a command answers nothing to its sender
    if (!c.IsMacroRecording()) static_cast<void>(OpenFrameOfAnchor(c));
    return 0;
  }
  if (element.kind == memo_button::kDocumentButtonKind) {
    FireTexts(c, kEventDocumentButtonClicked, {element.text}, {element.type, 0});
    return 0;
  }
  if (element.kind == 0) {
    if (DocBits(c, kDocFieldMode)) MoveAndRecord(c, 18, 0, kRecNextLine, 1);
    return 0;
  }
  std::uint16_t jumped = 0;
  if (JumpToTarget(c, jumped) == 1) RecordJump(c, jumped);
  return 0;
}

int CmdOpenAtCaretShifted(CVantorControl& c, const Row&) {
  switch (Edit(c).GetReturnKind()) {
    case kContextField: JumpFieldAndRecord(c, 1); return 0;
    case kContextFieldMode: MoveAndRecord(c, 18, 0, kRecNextLine, 1); return 0;
    case kContextSgmlTag: FireSgmlTag(c, 3, 3); return 0;
    default: break;
  }
  const CaretElement element = ElementAtCaret(c);
  if (element.kind == kFrameLinkKind) {
    // a command answers nothing to its sender
    if (!c.IsMacroRecording()) static_cast<void>(SelectFrameOfAnchor(c));
  } else if (element.kind == memo_button::kDocumentButtonKind) {
    FireTexts(c, kEventDocumentButtonClicked, {element.text}, {element.type, 1});
  } else {
    TypedInput(c, 5);
  }
  return 0;
}

int CmdTypeTab(CVantorControl& c, const Row&) {
  switch (ClassifyTabContext(Edit(c), c.EditMode())) {
    case kTabText:
      if (!Edit(c).TabJump()) {
        TypedInput(c, 0);
        break;
      }
      MoveAndRecord(c, 8, 0, kRecTabMove, 1);
      break;
    case kTabRuledLine: MoveAndRecord(c, 8, 0, kRecTabMove, 1); break;
    case kTabOnField:
    case kTabFieldJumping: JumpFieldAndRecord(c, 1); break;
    default: break;
  }
  return 0;
}

int CmdMoveToPreviousCell(CVantorControl& c, const Row&) {
  switch (ClassifyTabContext(Edit(c), c.EditMode())) {
    case kTabOnField:
    case kTabFieldJumping: JumpFieldAndRecord(c, 2); break;
    case kTabRuledLine: MoveAndRecord(c, 7, 0, kRecPreviousCell, 1); break;
    default: break;
  }
  return 0;
}

int CmdMoveToNextCellOrLine(CVantorControl& c, const Row&) {
  switch (Edit(c).GetReturnKind()) {
    case kContextText: MoveAndRecord(c, 18, 0, kRecNextLine, 1); break;
    case kContextRuledLine: MoveAndRecord(c, 6, 0, kRecNextCell, 1); break;
    case kContextField: JumpFieldAndRecord(c, 3); break;
    case kContextFieldMode: JumpFieldAndRecord(c, 2); break;
    case kContextSgmlTag: FireSgmlTag(c, 1, 1); break;
    default: break;
  }
  return 0;
}

// args: 0 moves, 1 extends the range.
int CmdMoveToFieldOrLine(CVantorControl& c, const Row& row) {
  const int mode = row.args[0] ? 2 : 0;
  switch (ClassifyDownContext(Edit(c))) {
    case kDownOnField: MoveAndRecord(c, 33, mode, kRecFieldJump, 3); break;
    case kDownText: MoveAndRecord(c, 18, mode, kRecNextLine, 1); break;
    case kDownFieldJumping: JumpFieldAndRecord(c, 2); break;
    default: break;
  }
  return 0;
}

// ---- Clipboard and undo ------------------------------------------------------------

int CmdRunRangeListOperation(CVantorControl& c, const Row& row) {
  // a boundary that cannot be written clears the log; the operation goes on
  if (row.args[0] == 1 && c.GetUndoManager()) static_cast<void>(c.GetUndoManager()->EndStep());
  std::int32_t code = 0;
  if (Edit(c).RunRangeListOperation(row.args[0], &code) != 0) return code == CEditPublic::kRangeListNothingToDo ? 0 : 1;
  const int kind = row.args[0] == range_op::kCopy ? transfer::kCopyKind : transfer::kCutKind;
  const std::int32_t message = MapTransferError(code, kind);
  // an OK-only message has one answer
  if (message != 0) static_cast<void>(c.InquireInstructionAccepted(message, kInquireButtonSetOk));
  return 0;
}

int CmdCopyFrameSelection(CVantorControl& c, const Row&) { return Edit(c).CopyFrameSelection(); }
int CmdCutFrameSelection(CVantorControl& c, const Row&) { return Edit(c).CutFrameSelection(); }
int CmdDeleteFrameSelection(CVantorControl& c, const Row& row) { return Edit(c).DeleteFrameSelection(row.args[0]); }

int CmdUndo(CVantorControl& c, const Row&) {
  if (CImeContext* ime = c.GetImeContext()) static_cast<void>(ime->CompleteComposition());  // none open is fine
  CFrameController* frames = CFrameController::Of(Edit(c).GetFrameController());
  if (c.EditMode() == kModeFigure && frames && frames->GetFigureHost()) {
    // The figures come back through the undo log below, as a redo brings
    // them again: the drawing control lets go of what it had selected.
    frames->GetFigureHost()->ClearSelection();
    c.SetStatusFlag(kFlagFigureUndone);
  }
  return c.ReplayUndoStep(false);
}

int CmdRedo(CVantorControl& c, const Row&) { return c.ReplayUndoStep(true); }

// ---- Outline ----------------------------------------------------------------------

namespace {
void EndUndoStep(CVantorControl& c) {
  // a boundary that cannot be written clears the log; the command goes on
  if (c.GetUndoManager()) static_cast<void>(c.GetUndoManager()->EndStep());
}
int BeepUnless(CVantorControl& c, int done) {
  if (!done) c.Beep();
  return done;
}
}  // namespace

namespace {
// The caret paragraph one rank up or down, through the paragraph engine.
template <class Step>
int StepCaretRank(CVantorControl& c, Step step) {
  if (!CommandWorkersOf(c)) return 0;
  OutlineCaretOf outlineCaret(Caret(c));
  COutlineRank rank(c.GetDocumentModel(), &Edit(c), outlineCaret);
  CEditParagraph paragraphs(*CommandWorkersOf(c), &Edit(c));
  const int done = step(rank, paragraphs);
  if (done) Caret(c).Redisplay();
  return done;
}
}  // namespace

int CmdRaiseOutlineLevel(CVantorControl& c, const Row&) {
  EndUndoStep(c);
  if (DocBits(c, kDocEditingDisapproved)) return BeepUnless(c, 0);
  // Corrections mark changes of the text, not of its outline: the level
  // stays in correction mode, as lowering it does.
  if (DocBits(c, kDocCorrectionMode)) return BeepUnless(c, 0);
  return BeepUnless(c, StepCaretRank(c, [](COutlineRank& r, CEditParagraph& p) { return r.RankUp(p); }));
}

int CmdLowerOutlineLevel(CVantorControl& c, const Row&) {
  EndUndoStep(c);
  if (DocBits(c, kDocEditingDisapproved | kDocCorrectionMode)) return BeepUnless(c, 0);
  return BeepUnless(c, StepCaretRank(c, [](COutlineRank& r, CEditParagraph& p) { return r.RankDown(p); }));
}

// args: -1 one level fewer (up), 1 one more (down).
int CmdOutlineDisplayLevel(CVantorControl& c, const Row& row) {
  EndUndoStep(c);
  if (DocBits(c, kDocCorrectionMode) || (Edit(c).SummarizerFlags() & kSummarizerOutlineLock)) return BeepUnless(c, 0);
  CTileManager& tiles = Tiles(c);
  const ViewSettings* active = tiles.ActivePaneSettings();
  const std::int32_t old = active ? active->draft.rankDisplayLevel : kAllRankLevels;
  Caret(c).HideReverseRanges();
  std::int32_t level = 0;
  const int done = row.args[0] < 0 ? RankDisplayUp(c, tiles, level) : RankDisplayDown(c, tiles, level);
  if (done && c.GetUndoManager()) {
    // The panes' own record of the level they showed.
    RecordPaneLevel(*c.GetUndoManager(), undo::kViewScroll104, old);
  }
  Caret(c).ShowReverseRanges();
  if (done) Rec(c, kRecDisplayLevel, {level});
  BeepUnless(c, done);
  return 0;
}

// args: -1 back, 1 forward.
int CmdFilteredParagraph(CVantorControl& c, const Row& row) {
  if (DocBits(c, kDocCorrectionMode)) return BeepUnless(c, 0);
  CEditCaret& caret = Caret(c);
  const ViewSettings* active = Tiles(c).ActivePaneSettings();
  const ViewSettings& view = active ? *active : Tiles(c).Settings();
  CDocumentModel* model = c.GetDocumentModel();
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  // Without the document's filter no range is expanded or summarized.
  CParagraphFilter none;
  CParagraphFilter& filter = state && state->Filter() ? *state->Filter() : none;
  const ParagraphShownTest shown = [&filter, &view](const ParagraphFacts& facts) {
    CLayoutParagraph paragraph(facts.position, facts.lastOfText);
    if (facts.rank >= 0) paragraph.SetRankAttribute(static_cast<std::uint16_t>(facts.rank));
    return IsParagraphShown(filter, paragraph, view) != 0;
  };
  OutlineCaretOf outlineCaret(caret);
  COutlineRank rank(model, &Edit(c), outlineCaret);
  const int moved = rank.MoveToShownParagraph(row.args[0], shown);
  if (!moved) caret.SetStatus(CEditCaret::kStatusRefused);
  return BeepUnless(c, moved);
}

// ---- Ranges -------------------------------------------------------------------------

int CmdRangeMode(CVantorControl& c, const Row&) {
  CEditCaret& caret = Caret(c);
  if (caret.IsRangeMode() && caret.HasRange()) {
    // a command answers nothing to its sender
    static_cast<void>(caret.SetRangeUnitByCommand(caret.GetRangeUnit()));
    return 0;
  }
  caret.EnterRangeMode();
  if (caret.HasRange()) {
    caret.UpdateRangeCommands();
    return 0;
  }
  caret.StartRange();
  Fire(c, kEventRangeStatusChanged, {1, 1});
  return 0;
}

int CmdRemoveRangeMark(CVantorControl& c, const Row&) {
  static_cast<void>(Caret(c).DropRangeBeingMade());  // the event goes out either way
  Fire(c, kEventRangeStatusChanged, {1, 6});
  return 0;
}

int CmdEndAndCancelRanges(CVantorControl& c, const Row&) {
  Caret(c).EndRange();
  Caret(c).CancelRanges();
  return 0;
}

int CmdEndRangeList(CVantorControl& c, const Row&) {
  CEditCaret& caret = Caret(c);
  caret.EndRange();
  if (caret.RangeListCount() == 0) {
    caret.ClearRangeList();
    Fire(c, kEventRangeStatusChanged, {2, 11});
  } else {
    caret.CancelRanges();
    Fire(c, kEventRangeStatusChanged, {2, 10});
  }
  return 0;
}

// args: status with a listed range, status without a range (0: none).
int CmdRangeIndexStatus(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  if (!caret.HasRange()) {
    if (row.args[1]) Fire(c, kEventRangeStatusChanged, {2, row.args[1]});
    return 0;
  }
  // In range designation a range takes its place in the list only once it is valid.
  if (caret.IsRangeUsable()) {
    Fire(c, kEventRangeStatusChanged, {2, row.args[0]});
  } else {
    c.Beep();
  }
  return 0;
}

int CmdReleaseMouseDrag(CVantorControl& c, const Row& row) {
  Caret(c).ReleaseMouseDrag();
  Fire(c, kEventRangeStatusChanged, {2, row.args[0]});
  return 0;
}

int CmdRangeStatus(CVantorControl& c, const Row& row) {
  Fire(c, kEventRangeStatusChanged, {row.args[0], row.args[1]});
  return 0;
}

// args: 0 moves into the next pane, 1 hands F6 to the host.
int CmdNextPaneOrEndRange(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  if (caret.IsDragging()) return 0;
  if (c.EditMode() != kModeRuledLines4 && caret.HasRange() && caret.RangeUnit() != kRangeUnitAll) {
    caret.EndRange();
    Fire(c, kEventRangeStatusChanged, {1, 8});
    return 0;
  }
  if (caret.IsFrameUnitBusy()) return 0;
  if (row.args[0] == 0) {
    if (MoveCaretToPane(c, 1)) Rec(c, kRecNextPane, {1});
  } else {
    FireKey(c, platform::VK_F6, 0);
  }
  return 0;
}

int CmdPreviousPane(CVantorControl& c, const Row&) { return MoveCaretToPane(c, -1); }
// args: the select-all type, the highlight.
int CmdRangeAction(CVantorControl& c, const Row& row) { return Caret(c).SelectAll(row.args[0]); }

int CmdCancelDrags(CVantorControl& c, const Row&) {
  CEditCaret& caret = Caret(c);
  const bool mouseDragging = caret.IsDragging();
  Edit(c).ClearFrameDragFlag();
  const bool rulerDragged = Tiles(c).CancelRulerDrags();
  if (mouseDragging) caret.ReleaseMouseDrag();
  if (rulerDragged || mouseDragging) return 0;
  if (caret.IsMoveCursorState()) {
    Fire(c, kEventMoveCursorStatusChanged, {0});
  } else {
    FireKey(c, platform::VK_ESCAPE, 0);
  }
  return 0;
}

// ---- Points and rectangles -----------------------------------------------------------

int CmdPointStatus(CVantorControl& c, const Row& row) {
  Fire(c, kEventPointStatusChanged, {row.args[0]});
  return 0;
}

int CmdCancelTracker(CVantorControl& c, const Row&) {
  // A split in progress is the control's UI lock: this command is what ends it
  // when the window moves, goes or gets a right click.
  if (CVantorPanes* panes = PanesOf(c); panes && panes->SplitInProgress()) {
    panes->SplitInProgress()->Cancel();
    panes->EndSplit();
  } else if (CTileSplitWnd* dragging = Tiles(c).DraggingWindow()) {
    dragging->EndDrag(0);
  }
  Fire(c, kEventPointStatusChanged, {0});
  return 0;
}

int CmdStartRectSelection(CVantorControl& c, const Row&) {
  Caret(c).StartRectSelection();
  Fire(c, kEventRectStatusChanged, {1});
  return 0;
}

int CmdEndRectSelection(CVantorControl& c, const Row&) {
  Caret(c).EndRectSelection();
  Fire(c, kEventRectStatusChanged, {0});
  return 0;
}

int CmdRectStatus(CVantorControl& c, const Row& row) {
  Fire(c, kEventRectStatusChanged, {row.args[0]});
  return 0;
}

// ---- Frame units -------------------------------------------------------------------------

namespace {

constexpr std::int32_t kEventFrameRectStatusChanged = 10;

// The key state a frame command's flags give: the left button always, Shift
// and Control from their bits.
std::uint32_t KeyState(std::int32_t flags) {
  return CEditCaret::kKeyLeft | (static_cast<std::uint32_t>(flags) & (CEditCaret::kKeyShift | CEditCaret::kKeyCtrl));
}

// args: direction, key flags, statement.
void StepFrameUnitAndRecord(CVantorControl& c, const Row& row) {
  const bool keyMode = Caret(c).IsFrameUnitKeyMode();
  if (Caret(c).FrameEditKeyMove(row.args[0], KeyState(row.args[1])) && !keyMode) Rec(c, row.args[2], {1});
}

// The Enter key in a frame operation a macro prepared: the operation ends
// where the keys took it and the host hears whether a macro may apply it.
int ConfirmFrameOperation(CVantorControl& c, CFrameUnit& unit) {
  switch (unit.Confirm(false, false)) {
    case 1: Fire(c, kEventFrameRectStatusChanged, {1}); return 1;
    case 2: Rec(c, kRecFrameEnd, {}); return 0;
    default:
      Fire(c, kEventFrameRectStatusChanged, {0});
      Rec(c, kRecFrameEnd, {});
      Rec(c, kRecFramePoint, {});
      return 1;
  }
}

}  // namespace

int CmdStepFrameUnit(CVantorControl& c, const Row& row) {
  StepFrameUnitAndRecord(c, row);
  return 0;
}

// args: direction, key flags, statement, the pane jump of the key mode.
int CmdStepFrameUnitOrJumpPane(CVantorControl& c, const Row& row) {
  if (Caret(c).IsFrameUnitKeyMode() && c.KeyAssign() != 1) {
    RunTableCommand(c, static_cast<std::uint16_t>(row.args[3]));
    return 0;
  }
  if (!DocBits(c, kDocFieldMode)) StepFrameUnitAndRecord(c, row);
  return 0;
}

// The Enter key in frame editing; args: 1 with Control.
int CmdMarkFrameUnitPoint(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  CFrameUnit* unit = caret.GetFrameUnit();
  if (!unit) return 0;
  const bool ctrl = row.args[0] != 0;
  switch (unit->GetState()) {
    case CFrameUnit::kPointSelect: Fire(c, kEventSelectFramePoint, {ctrl ? 2 : 1}); return 1;
    case CFrameUnit::kOperation: return ConfirmFrameOperation(c, *unit);
    default: break;
  }
  if (unit->GetOperation() == CFrameUnit::kPending) {
    // Frames selected and nothing under way (no pending press either): the
    // selection is done with.
    static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
    return 1;
  }
  if (caret.FrameEditConfirm(caret.GetPagePoint(), ctrl ? CEditCaret::kKeyCtrl : 0) == 0) {
    static_cast<void>(c.SetEditMode(kModeNormal));  // as above
  }
  return 1;
}

// args: key flags (Shift turns the other way).
int CmdJumpFrameUnit(CVantorControl& c, const Row& row) { return Caret(c).FrameEditRotateHandle(KeyState(row.args[0])); }

// args: shift state of the Esc handed to the host, 1 when recorded in key mode too.
int CmdFrameEscape(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  const bool keyMode = caret.IsFrameUnitKeyMode();
  if (!caret.IsFrameUnitBusy() && !keyMode) {
    FireKey(c, platform::VK_ESCAPE, row.args[0]);
    return 0;
  }
  const int state = caret.FrameEditCancel();
  if (state == CFrameUnit::kPointSelect) Fire(c, kEventSelectFramePoint, {0});
  if (state == CFrameUnit::kOperation) Fire(c, kEventFrameRectStatusChanged, {0});
  caret.ReleaseMouseDrag();
  if (!keyMode || row.args[1]) Rec(c, kRecFrameEnd, {});
  return 0;
}

int CmdAdvanceFrameUnit(CVantorControl& c, const Row&) { return Caret(c).FrameEditResume(true); }

// args: key flags of the Enter key while drawing.
int CmdStartFrameUnit(CVantorControl& c, const Row& row) {
  if (const int step = Caret(c).ConfirmFrameStep(KeyState(row.args[0]), false); step == 0 || step == 2) {
    static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  }
  Caret(c).Redisplay();
  return 0;
}

int CmdCancelFrameOperation(CVantorControl& c, const Row&) {
  static_cast<void>(Caret(c).CancelFrameOperation());  // text editing follows either way
  static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  return 1;
}

int CmdFinishOrCancelFrameUnit(CVantorControl& c, const Row&) {
  if (Caret(c).IsFrameUnitReady()) {
    // a command answers nothing to its sender
    static_cast<void>(Caret(c).FrameEditResume(false));
  } else {
    RunTableCommand(c, kCommandCancelFrameOperation);
  }
  return 0;
}

int CmdFinishFrameUnit(CVantorControl& c, const Row&) { return Caret(c).FrameEditResume(false); }

int CmdEndRectUnit(CVantorControl& c, const Row& row) {
  Caret(c).EndRectUnit(row.args[0] != 0);
  static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  return 0;
}

// Tab and Shift+Tab in frame editing: the next or previous laid-out frame in
// the frame table's order, round from the last to the first, selected alone.
int CmdStepFrameSelection(CVantorControl& c, const Row& row) {
  CFrameController* frames = CFrameController::Of(Edit(c).GetFrameController());
  CFrameTable* table = frames ? frames->GetFrameTable() : nullptr;
  FrameOperationLayout* layout = frames && frames->Host() ? frames->Host()->GetOperationLayout() : nullptr;
  if (!table || !layout) return 0;
  const std::int32_t n = table->FrameCount();
  if (n <= 0) return 0;
  const std::int32_t step = row.args[0] < 0 ? -1 : 1;
  const CFrameSelection& selected = frames->GetSelection();
  std::int32_t at = selected.GetCount() > 0 ? selected.GetAt(0) : (step > 0 ? -1 : n);
  for (std::int32_t tried = 0; tried < n; ++tried) {
    at = ((at + step) % n + n) % n;
    if (!table->GetFrame(at) || layout->FramePage(at) < 0) continue;
    if (selected.GetCount() == 1 && selected.GetAt(0) == at) return 1;
    return SelectFrameForEditing(c, *frames, at, false) ? 1 : 0;
  }
  return 0;
}

// Its keys belong to field editing, where the figure host holds no drawing
// control, and the drawing control takes no step from its host: nothing is
// done, whatever the host holds.
int CmdStepFigureHost(CVantorControl&, const Row&) { return 0; }

int CmdKeisenRectangleStep(CVantorControl& c, const Row& row) { return Caret(c).KeisenAddPoint(row.args[0]); }
int CmdFinishKeisenEdit(CVantorControl& c, const Row& row) {
  return Caret(c).FinishKeisenEdit(row.args[0], row.args[1]);
}
int CmdKeisenEndStep(CVantorControl& c, const Row&) { return Caret(c).KeisenEndStep(); }

// ---- Scrolling and panes ---------------------------------------------------------------------

// args: -1 back, 1 forward; mode 0 moves, 2 extends the range.
int CmdScrollScreen(CVantorControl& c, const Row& row) {
  CTileChild* pane = Tiles(c).ActivePane();
  if (!pane) return 0;
  CControlCaretPane caretPane(c, *pane);
  return Caret(c).ScrollPageByCaret(&caretPane, row.args[0] > 0 ? 1 : 0, row.args[1]);
}

// args: 0 up, 1 down, 2 left, 3 right.
int CmdScrollLine(CVantorControl& c, const Row& row) {
  CTileChild* pane = Tiles(c).ActivePane();
  if (!pane) return 0;
  CControlCaretPane caretPane(c, *pane);
  return Caret(c).ScrollPaneByLine(&caretPane, row.args[0]);
}

int CmdAsCommandOutsideArea4(CVantorControl& c, const Row& row) {
  if (Caret(c).CaretAreaKind() != kAreaKindRuled) RunTableCommand(c, static_cast<std::uint16_t>(row.args[0]));
  return 0;
}

// args: scroll message, scroll code.
int CmdScrollOtherPane(CVantorControl& c, const Row& row) {
  return Tiles(c).ScrollOtherPane(static_cast<std::uint32_t>(row.args[0]), row.args[1]);
}

int CmdJumpPane(CVantorControl& c, const Row& row) { return JumpPane(c, row.args[0]); }

int CmdToggleDisplayOption(CVantorControl& c, const Row&) {
  const bool nowSet = Tiles(c).TogglePaneDisplayOption();
  Rec(c, kRecDisplayOption, {nowSet ? 0 : 1, 0});
  return 0;
}

int CmdShortcutMenu(CVantorControl& c, const Row&) {
  const int kind = Edit(c).ShortcutMenuKind();
  if (kind == 0) return 0;
  platform::WindowPoint point{0, 0};
  // Without a pane the control's corner stands in for the caret.
  if (!GetCaretScreenPoint(c, point)) static_cast<void>(platform::ClientToScreen(c.Window(), point));  // a dead window leaves (0, 0)
  Fire(c, kEventShortcutMenuRequired, {kind, point.x, point.y});
  return 0;
}

int CmdArea4Command(CVantorControl& c, const Row&) {
  const bool ruledArea = Caret(c).CaretAreaKind() == kAreaKindRuled &&
                         !DocBits(c, kDocCorrectionMode | kDocEditingDisapproved) && Caret(c).IsCaretLineRuled();
  if (ruledArea) {
    Rec(c, kRecRuledArea, {2});
  } else if (c.KeyAssign() == 1) {
    FireKey(c, platform::VK_Q, 2);
  } else {
    RunTableCommand(c, kCommandScrollLineForward);
  }
  return 0;
}

// args: 0 drops the held conversion, 1 applies it. The conversion held at
// the caret is the input method's open composition: applied, its reading
// becomes text where it stands; dropped, it goes and the text stays.
int CmdHeldConversion(CVantorControl& c, const Row& row) {
  if (CImeContext* ime = c.GetImeContext(); ime && ime->HasComposition()) {
    if (row.args[0]) {
      static_cast<void>(ime->CompleteComposition());  // what the input method refuses stays its own
    } else {
      ime->CancelComposition();
    }
  }
  static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  return 0;
}

int CmdTileManagerCommand(CVantorControl& c, const Row& row) {
  Tiles(c).OnCommand(row.id);
  return 0;
}

// ---- The split line ------------------------------------------------------------------------------

namespace {

// The step sizes of the split line's keys, by step code.
constexpr std::int32_t kSplitSteps[] = {2048, 64, 16, 1};

CPaneSplitMode* SplitMode(CVantorControl& c) {
  CVantorPanes* panes = PanesOf(c);
  return panes ? panes->SplitInProgress() : nullptr;
}

}  // namespace

int CmdMoveTracker(CVantorControl& c, const Row& row) {
  CPaneSplitMode* mode = SplitMode(c);
  if (!mode) return 0;
  const std::int32_t code = row.args[1];
  const std::int32_t step = code >= 0 && code < 4 ? kSplitSteps[code] : 0;
  // Directions: 0 up, 1 down, 2 left, 3 right.
  switch (row.args[0]) {
    case 0: mode->MoveBy(0, -step); break;
    case 1: mode->MoveBy(0, step); break;
    case 2: mode->MoveBy(-step, 0); break;
    case 3: mode->MoveBy(step, 0); break;
    default: break;
  }
  return 0;
}

int CmdTrackerToPaneCentre(CVantorControl& c, const Row& row) {
  if (CPaneSplitMode* mode = SplitMode(c)) mode->MoveToAdjacentPane(row.args[0]);
  return 0;
}

int CmdSwitchTrackedBar(CVantorControl& c, const Row& row) {
  // a line that cannot be shown again leaves the split to be cancelled
  if (CPaneSplitMode* mode = SplitMode(c)) static_cast<void>(mode->SwitchAxis(row.args[0]));
  return 0;
}

int CmdApplyTracker(CVantorControl& c, const Row&) {
  if (CPaneSplitMode* mode = SplitMode(c)) mode->MoveToMiddle();
  return 0;
}

int CmdEndTracker(CVantorControl& c, const Row&) {
  if (CPaneSplitMode* mode = SplitMode(c)) {
    mode->Apply();
    c.GetPanes()->EndSplit();
  } else if (CTileSplitWnd* dragging = Tiles(c).DraggingWindow()) {
    dragging->EndDrag(1);
  }
  return 0;
}

// ---- Ruled lines and sub-modes ------------------------------------------------------------------

int CmdRuledLineOperation(CVantorControl& c, const Row& row) {
  CEditCaret& caret = Caret(c);
  if (caret.IsRuledLineOperationActive()) {
    // a command answers nothing to its sender
    static_cast<void>(caret.ContinueRuledLineOperation(row.args[0]));
  } else if (!caret.StartRuledLineOperation(row.args[0])) {
    static_cast<void>(c.SetEditMode(kModeNormal));  // handlers run only with an engine
  }
  return 0;
}

int CmdToggleSubMode(CVantorControl& c, const Row& row) {
  if (c.SubMode() == row.args[0]) {
    c.SetSubMode(0);
  } else {
    EnterSubMode(c, row.args[0]);
  }
  return 0;
}

// args: sub-mode, arrow command.
int CmdSubModeArrow(CVantorControl& c, const Row& row) {
  if (c.SubMode() != row.args[0] && !EnterSubMode(c, row.args[0])) return 0;
  RunTableCommand(c, static_cast<std::uint16_t>(row.args[1]));
  return 0;
}

// args: arrow command, step direction. The ruled-line keys run one stretch
// of the ruled lines at the caret.
int CmdSubModeStep(CVantorControl& c, const Row& row) {
  static_cast<void>(HandleKeisenKeyCommand(KeisenSideOf(c), row.id));  // the four rows bind it
  return 0;
}

int CmdEndRuledLineStep(CVantorControl& c, const Row&) {
  Caret(c).EndRuledLineStep();
  c.SetSubMode(0);
  return 0;
}

int CmdRuledLineDrawingStart(CVantorControl& c, const Row&) {
  if (c.SubMode() != 0) c.SetSubMode(0);
  return 0;
}

// ---- Keys handed to the host ------------------------------------------------------------------------

int CmdHostKey(CVantorControl& c, const Row& row) {
  FireKey(c, row.args[0], row.args[1]);
  return 0;
}

}  // namespace mavo::ovmavo

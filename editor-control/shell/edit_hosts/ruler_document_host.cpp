/*
 * Answers the rulers' questions about the caret's surroundings and turns their drops into
 * paragraph changes and host events. Layout queries start from the caret's location: its part
 * number selects a text flow, and its line is looked up there. Indents, tabs and the two grids go
 * through ReadCaretParagraph, which loads the caret's paragraph and hands its text part to a
 * callback. Drops are repacked into engine blocks and run by RunParagraphCommand as one undo step.
 * The object keeps nothing but the control reference, so answers are worked out afresh from the
 * caret on each call.
 */
#include "editor-control/shell/edit_hosts/ruler_document_host.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/para_change.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_caret.h"

namespace mavo::ovmavo {

// The host stores a reference to the control, so the control must outlive the returned object.
// Callers see only the RulerDocument interface.
std::unique_ptr<RulerDocument> MakeControlRulerDocument(CVantorControl& control) {
  return std::make_unique<CControlRulerDocument>(control);
}
namespace {

// The caret forms of the ruler's paragraph commands.
// The host's xovOperationGuidance event.
constexpr std::int32_t kEventOperationGuidance = 23;
// Each caret code has a range_op partner: ApplyTabs and ApplyIndents pass both, and
// RunParagraphCommand picks one by whether ranges exist.
constexpr std::int32_t kCaretRulerTabs = 146;
constexpr std::int32_t kCaretRulerIndents = 147;
// Areas whose band across the lines is the page's body.
constexpr std::int32_t kNoteTextArea = 3;
// Page-control subtypes whose lines show no indents.
constexpr std::uint16_t kIndentlessSubtypes[] = {0, 1, 16, 32, 33, 34, 48, 49, 64, 65, 80, 81, 96, 97};

platform::WindowRect ToWindowRect(const AreaRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Area, page, part and line are written before the checks that can fail, so a false return may
// leave those four filled and the rest as the caller had them.
bool CControlRulerDocument::GetCaretFacts(RulerCaretFacts& out) {
  CEditCaret* caret = control_.GetEditCaret();
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  if (!caret || !layout) return false;
  const CEditLocation& at = caret->GetLocation();
  out.area = caret->GetArea();
  out.page = at.page;
  out.part = at.PartNumber();
  out.line = at.line;
  // The page has to be formatted before its area and rectangle are looked up below. An empty area
  // or negative page is turned away before the layout is asked.
  if (out.area.IsEmpty() || out.page < 0 || layout->FormatToExistingPage(out.page) != 1) return false;
  const CLayoutArea* area = layout->FindAreaOnPage(out.page, out.area);
  AreaRect page;
  if (!area || !layout->GetPageRect(out.page, page)) return false;
  out.paper = layout->GetPaperOfPage(out.page);
  out.vertical = caret->IsVerticalWriting();
  // The page rectangle is shifted to a zero origin, keeping only its size: a page from (100, 50)
  // to (700, 900) becomes {0, 0, 600, 850}.
  out.pageRect = {0, 0, page.right - page.left, page.bottom - page.top};
  out.content = ToWindowRect(area->GetContentRect());
  AreaRect body;
  out.hasBody = (out.area.kind == AreaRef::kBodyColumn || out.area.kind == kNoteTextArea ||
                 out.area.kind == AreaRef::kExcluded) &&
                layout->GetBodyRect(out.page, body);
  // The body is assigned only when hasBody is true; otherwise it holds whatever the caller passed
  // in, so hasBody must be tested first.
  if (out.hasBody) out.body = ToWindowRect(body);
  // The caret's column on its line, from the area into the page.
  CTextFlow* flow = control_.GetPartFlow(out.part);
  const CLayoutLine* line = flow ? flow->GetLine(out.line) : nullptr;
  const AreaRect c = area->GetContentRect();
  // A negative column counts as column 0. Without a laid-out line both offsets are 0, which puts
  // the caret at the corner where the area's text starts.
  const std::int32_t along = line ? flow->ColumnToPosition(out.line, std::max(at.column, 0)) : 0;
  const std::int32_t across = line ? line->top : 0;
  // In a vertical area the lines advance leftwards from the right edge and the columns run down,
  // so the two offsets swap axes. With content left 100, top 50, right 500, along 30 and across
  // 40, a horizontal area gives (130, 90) and a vertical one (460, 80).
  out.caret = area->IsVerticalArea() ? platform::WindowPoint{c.right - across, c.top + along}
                                     : platform::WindowPoint{c.left + along, c.top + across};
  return true;
}

// The line is written as soon as there is a caret, even if null is returned because the flow has
// no such line. Without a caret it is untouched, so callers start it at -1 and go by the returned
// pointer.
CTextFlow* CControlRulerDocument::CaretFlow(std::int32_t& line) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return nullptr;
  line = caret->GetLocation().line;
  CTextFlow* flow = control_.GetPartFlow(caret->GetLocation().PartNumber());
  return flow && line >= 0 && flow->GetLine(line) ? flow : nullptr;
}

bool CControlRulerDocument::GetLineFacts(RulerLineFacts& out) {
  std::int32_t line = -1;
  CTextFlow* flow = CaretFlow(line);
  const CLayoutLine* record = flow ? flow->GetLine(line) : nullptr;
  // The segment list must not be empty, since front() and back() are read next. Nothing has been
  // written to the result at this point.
  if (!record || record->segments.empty()) return false;
  const CLineSegment& first = record->segments.front();
  const CLineSegment& last = record->segments.back();
  out.head = first.intervalLeft;
  // The end spans any gap between segments: one at 0 with width 200 and one at 260 with width 140
  // give a head of 0 and an end of 400.
  out.end = last.intervalLeft + last.intervalWidth;
  // The width is measured between columns 0 and 1 of this line, so it follows the line's own
  // layout.
  out.columnWidth = flow->ColumnToPosition(line, 1) - flow->ColumnToPosition(line, 0);
  out.lineFeed = std::max(record->GetLineFeed() - record->top, 0);
  CEditText text(control_.GetEditPublic());
  bool ruled = false;
  // The caret needs no null check here, because CaretFlow returns no flow without one. If the part
  // or line cannot be selected, the line counts as not ruled.
  if (text.SelectPart(control_.GetEditCaret()->GetLocation().PartNumber()) && text.SetLine(line) >= 0) {
    ruled = text.IsKeisenLine();
  }
  // The subtype counts only when the page-control flag is set; a listed number on any other line
  // does not hide the indents.
  const bool pageControl = (record->flags & CLayoutLine::kPageControl) != 0 &&
                           std::find(std::begin(kIndentlessSubtypes), std::end(kIndentlessSubtypes),
                                     record->PageControlSubtype()) != std::end(kIndentlessSubtypes);
  out.showsIndents = !ruled && !pageControl && line < flow->GetLastLineIndex();
  return true;
}

// Converts on the caret's current line. A result of 0 can be a real position or mean that there is
// no such line.
std::int32_t CControlRulerDocument::ColumnToPosition(std::int32_t column) {
  std::int32_t line = -1;
  CTextFlow* flow = CaretFlow(line);
  return flow ? flow->ColumnToPosition(line, column) : 0;
}

// The reverse conversion, on the same line and with the same ambiguous 0.
std::int32_t CControlRulerDocument::PositionToColumn(std::int32_t position) {
  std::int32_t line = -1;
  CTextFlow* flow = CaretFlow(line);
  return flow ? flow->PositionToColumn(line, position) : 0;
}

// The head is a line index, while the start is the text position where that line begins. The head
// may already be written when a later step fails.
bool CControlRulerDocument::CaretParagraph(std::int32_t& head, std::int32_t& start) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* engine = control_.GetEditPublic();
  if (!caret || !engine) return false;
  CEditText text(engine);
  if (!text.SelectPart(caret->GetLocation().PartNumber())) return false;
  head = text.GetParagraphFirstLine(caret->GetLocation().line);
  // The text object has to be moved to the head line first, because GetLineStart takes no line and
  // answers for the current one.
  if (head < 0 || text.SetLine(head) < 0) return false;
  start = text.GetLineStart();
  return start >= 0;
}

// Runs the callback only after every step has succeeded, so a false return means it never ran and
// its outputs are untouched. The part belongs to the local holder, so the callback must not keep
// the reference.
template <class Read>
bool CControlRulerDocument::ReadCaretParagraph(Read read) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* engine = control_.GetEditPublic();
  CDocumentModel* model = control_.GetDocumentModel();
  std::int32_t head = -1, start = -1;
  if (!caret || !engine || !model || !CaretParagraph(head, start)) return false;
  CEditText text(engine);
  CTextStoreAccess* access = text.SelectPart(caret->GetLocation().PartNumber()) ? text.GetAccess() : nullptr;
  if (!access) return false;
  ModelObjectPtr holder;
  const TextId id = access->GetTextId();
  if (model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return false;
  auto* part = dynamic_cast<CTextPart*>(holder.get());
  if (!part) return false;
  // Both calls take the paragraph's start, not the caret's position, so the callback reads the
  // same settings whichever line of the paragraph the caret is on.
  part->LoadParagraph(start);
  part->SetPosition(start);
  read(*part);
  return true;
}

bool CControlRulerDocument::GetIndents(RulerIndents& out) {
  return ReadCaretParagraph([&](CTextPart& part) {
    std::int32_t indents[4] = {};
    // Only a return of 1 gives unit 1; any other result becomes 0. The values start as zeros in
    // case the call fills none.
    out.unit = part.GetParaIndents(indents) == 1 ? 1 : 0;
    std::copy(std::begin(indents), std::end(indents), std::begin(out.values));
  });
}

bool CControlRulerDocument::GetTabs(RulerTabs& out) {
  return ReadCaretParagraph([&](CTextPart& part) {
    std::int32_t count = 0;
    out.unit = part.GetParaTabStops(count, out.kinds, out.positions) == 1 ? 1 : 0;
    // The reported count is bounded so that readers of the result stay within the ruler's tab
    // limit.
    out.count = std::clamp(count, 0, kRulerMostTabs);
  });
}

// Uses the paragraph's own tab stops as the grid. They are read into local arrays because a grid
// takes positions but no kinds.
bool CControlRulerDocument::GetTabGrid(RulerGrid& out) {
  const std::int32_t page = control_.GetEditCaret() ? control_.GetEditCaret()->GetLocation().page : -1;
  return ReadCaretParagraph([&](CTextPart& part) {
    std::int32_t count = 0;
    std::uint8_t kinds[kParaMostTabStops] = {};
    std::int32_t positions[kParaMostTabStops] = {};
    out.unit = part.GetParaTabStops(count, kinds, positions) == 1 ? 1 : 0;
    out.count = std::clamp(count, 0, kRulerMostTabs);
    std::copy(positions, positions + out.count, out.positions);
    // The interval depends on the page, so without a caret page it is 0, as it is for a negative
    // length.
    out.interval = page >= 0 ? std::max(part.GetPageTabIntervalLength(page), 0) : 0;
  });
}

// Takes its stops from the document's page style, not from the paragraph; the paragraph is loaded
// only for its character pitch.
bool CControlRulerDocument::GetIndentGrid(RulerGrid& out) {
  CDocumentModel* model = control_.GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles) return false;
  auto record = std::make_unique<DocumentPageStyleRecord>();
  if (styles->GetDocumentPageStyle(*record) != 1) return false;
  return ReadCaretParagraph([&](CTextPart& part) {
    out.unit = record->DocTabKind == 0 ? 0 : 1;
    // The count is held to the smaller of the two limits, since one bounds the array copied from
    // and the other the ruler's.
    out.count = std::clamp<std::int32_t>(record->DocTabCount, 0, std::min<std::int32_t>(kRulerMostTabs, kMaxTabStops));
    std::copy(record->DocTabPositions, record->DocTabPositions + out.count, out.positions);
    // A width kept in characters is so many character pitches.
    const std::int64_t width = record->DocTabPairKind == 0
                                   ? static_cast<std::int64_t>(record->DocTabPairValue) * part.GetCharPitch()
                                   : record->DocTabPairValue;
    // The product is formed in 64 bits and clamped before narrowing, so a large one cannot wrap. A
    // value of 8 characters at a pitch of 210 gives 1680.
    out.interval = static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, INT32_MAX));
  });
}

// The borders as the laid-out cells of the caret line place them: each
// cell's start and the last cell's end.
void CControlRulerDocument::GetLineBorders(std::vector<std::int32_t>& out) {
  out.clear();
  std::int32_t line = -1;
  CTextFlow* flow = CaretFlow(line);
  const CLayoutLine* record = flow ? flow->GetLine(line) : nullptr;
  if (!record) return;
  const auto add = [&](std::int32_t column) {
    // Columns map to odd positions: column 0 to 1, column 10 to 21. Cells 0 to 10 and 10 to 20
    // therefore give 1, 21, 41.
    const std::int32_t position = 2 * column + 1;
    // Only the latest entry is compared, so a repeated border is dropped when it comes directly
    // after its twin.
    if (column >= 0 && (out.empty() || out.back() != position)) out.push_back(position);
  };
  for (const LineKeisenCell& cell : record->keisenCells) {
    if (cell.HasColumns()) add(cell.firstColumn);
  }
  // The search runs backwards because the final cells may have no columns; the first one found
  // with columns supplies the closing border.
  for (auto cell = record->keisenCells.rbegin(); cell != record->keisenCells.rend(); ++cell) {
    if (!cell->HasColumns()) continue;
    add(cell->lastColumn);
    break;
  }
}

// An open range at the caret counts even while the list is empty, so it also selects the range
// form of a command.
bool CControlRulerDocument::HasRanges() {
  CEditPublic* engine = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  CEditRange* list = engine ? engine->GetRangeList() : nullptr;
  return (list && list->Count() > 0) || (caret && caret->HasOpenRange());
}

// Both drops go through the paragraph engine: over the range list when it
// holds ranges, else on the caret's paragraph; one undo step either way.
bool CControlRulerDocument::RunParagraphCommand(std::int32_t rangeCode, std::int32_t caretCode, const void* block) {
  CUndoManager* undo = control_.GetUndoManager();
  // Closing the step already open keeps earlier edits apart, so undoing the drop does not take
  // them back too.
  if (undo) static_cast<void>(undo->EndStep());  // an empty step has nothing to close
  CEditPublic* engine = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  bool done = false;
  if (engine && HasRanges()) {
    // The cast only fits the engine's parameter type. The block is a local of ApplyIndents or
    // ApplyTabs and is gone once they return.
    done = engine->RunRangeListOperation(rangeCode, const_cast<void*>(block)) != 0;
  } else if (engine && caret && CommandWorkersOf(control_)) {
    CEditParagraph paragraphs(*CommandWorkersOf(control_), engine);
    done = paragraphs.SetCaretAttr(caret->GetLocation(), caretCode, block) != 0;
  }
  // Reached on failure as well, so no step stays open after a refused drop.
  if (undo) static_cast<void>(undo->EndStep());  // the drop is one step
  return done;
}

// The block keeps {unit, head, end, first-line head, first-line end}, -1
// keeping a value.
bool CControlRulerDocument::ApplyIndents(const RulerIndentBlock& block) {
  // The fields are filled by position, so this order must match the declaration of
  // ParaIndentBlock.
  const ParaIndentBlock para{block.unit, block.headIndent, block.endIndent, block.headShift, block.endShift};
  return RunParagraphCommand(range_op::kRulerIndents, kCaretRulerIndents, &para);
}

bool CControlRulerDocument::ApplyTabs(const RulerTabs& tabs) {
  // The ruler's unit is the tab block's kind: 1 positions, 0 columns.
  ParaTabBlock para;
  const std::int32_t count = std::clamp(tabs.count, 0, std::min(kRulerMostTabs, kParaMostTabStops));
  // The kind sits in the low 16 bits and the count above them: unit 1 with three tabs gives 1 | (3
  // << 16), or 0x30001.
  para.kindAndCount = (tabs.unit & 0xFFFF) | (count << 16);
  for (std::int32_t i = 0; i < count; ++i) {
    para.types[i] = tabs.kinds[i];
    para.positions[i] = tabs.positions[i];
  }
  return RunParagraphCommand(range_op::kRulerTabs, kCaretRulerTabs, &para);
}

bool CControlRulerDocument::IsMacroRecording() { return control_.IsMacroRecording(); }

bool CControlRulerDocument::IsStatusFlagSet(std::int32_t flag) {
  // Negative flags are refused before the cast, which would turn -1 into 4294967295.
  return flag >= 0 && control_.IsStatusFlagSet(static_cast<std::uint32_t>(flag)) != 0;
}

bool CControlRulerDocument::IsRangeBeingMade() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->IsMakingRange();
}

platform::HWND CControlRulerDocument::CaretPane() {
  CViewCaret* caret = control_.GetViewCaret();
  return caret ? caret->GetWindow() : platform::HWND();
}

void CControlRulerDocument::RedisplayCaret() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

// True means the pane was already active or the switch was carried through to its closing event;
// false means that nothing was switched.
bool CControlRulerDocument::ActivatePane(platform::HWND window) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = CTileChild::FromWindow(window);
  if (!tiles || !pane) return false;
  // An already active pane returns early, so the host gets no activation events for it.
  if (tiles->ActivePane() == pane) return true;
  const std::int32_t mode = control_.EditMode();
  // Rectangle mode refuses the switch outright, while a pending caret operation is ended first and
  // the switch then goes ahead.
  if (mode == mouse_modes::kModeRectangle) return false;
  if (mode == mouse_modes::kModeCaretOperation) {
    if (CEditCaret* caret = control_.GetEditCaret()) caret->EndPendingCaretOperation();
  }
  // The order matters to the host: this event comes while the old pane is still active, the later
  // one after the manager has been asked to switch.
  static_cast<void>(control_.FireEvent(kEventBeforeDeactivatePane, nullptr, 0));  // a host without a handler ignores it
  static_cast<void>(tiles->ActivatePaneOf(window));  // the pane is the manager's own
  static_cast<void>(control_.FireEvent(kEventActivatePane, nullptr, 0));  // as above
  return true;
}

void CControlRulerDocument::ShowCaretIndicators() {
  CEditCaret* caret = control_.GetEditCaret();
  if (caret) caret->SetLineIndicators(caret->GetLocation(), caret->GetCaretKind() == CEditCaret::kGridCaret);
}

void CControlRulerDocument::FireOperationGuidance(std::int32_t message) {
  automation::MacroValue arg;
  arg.SetLong(message);
  static_cast<void>(control_.FireEvent(kEventOperationGuidance, &arg, 1));  // a host without a handler ignores it
}

void CControlRulerDocument::FireWaitGuidance(std::int32_t mode) {
  automation::MacroValue arg;
  arg.SetLong(mode);
  static_cast<void>(control_.FireEvent(kEventWaitGuidance, &arg, 1));  // a host without a handler ignores it
}

void CControlRulerDocument::FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) {
  // Handlers receive the arguments by position: the kind, then x and y in screen coordinates.
  automation::MacroValue args[3];
  args[0].SetLong(kind);
  args[1].SetLong(screen.x);
  args[2].SetLong(screen.y);
  static_cast<void>(control_.FireEvent(kEventShortcutMenuRequired, args, 3));  // a host without a handler ignores it
}

std::int32_t CControlRulerDocument::EditMode() { return control_.EditMode(); }

void CControlRulerDocument::FireRangeStatus(std::int32_t kind, std::int32_t state) {
  // The kind comes first and the state second; swapping them would still compile, since both are
  // longs.
  automation::MacroValue args[2];
  args[0].SetLong(kind);
  args[1].SetLong(state);
  static_cast<void>(control_.FireEvent(kEventRangeStatusChanged, args, 2));  // a host without a handler ignores it
}

}  // namespace mavo::ovmavo

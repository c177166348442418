/*
 * Answers the draft tiles' questions about the document and carries out their requests on the
 * control. Layout, caret, edit and undo objects are fetched from the control on each call rather
 * than kept, and a missing one gives a zero, a null, a false or no action. Painting composes the
 * lines again at the places the tiles pass in, while the selection calls drive the caret's open
 * range and fire the matching control events. Main text and footnotes go through the same code,
 * with a flag choosing the flow.
 */
#include "editor-control/shell/view_hosts/control_draft_host.h"

#include <algorithm>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/rendering/layout_painters.h"
#include "editor-control/rendering/line_runner.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/view_hosts/pane_undo.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/draft_columns.h"
#include "editor-control/views/draft_flow_lines.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kMacroArgShort = 2;
// The link table as far as it exists, never made for the asking.
constexpr std::int32_t kExistingLinksOnly = 1;

void FireLong(CVantorControl& control, std::int32_t dispid, std::int32_t value) {
  automation::MacroValue arg;
  arg.SetLong(value);
  static_cast<void>(control.FireEvent(dispid, &arg, 1));  // a host without a sink hears nothing
}

}  // namespace

std::unique_ptr<DraftViewHost> MakeControlDraft(CVantorControl& control) {
  return std::make_unique<CControlDraftHost>(control);
}

// Each line source is given a function that looks its flow up, not the flow itself. The host can
// therefore be made before a layout exists, and a lookup made later sees the layout the control
// has at that moment.
CControlDraftHost::CControlDraftHost(CVantorControl& control)
    : control_(control),
      main_(std::make_unique<CFlowDraftLines>([this]() -> CTextFlow* {
        CALayoutManager* layout = control_.GetLayoutManager();
        return layout ? layout->GetMainFlow() : nullptr;
      })),
      notes_(std::make_unique<CFlowDraftLines>([this]() -> CTextFlow* {
        // Without a note the draft flow holds only its empty start: the footnote sheet shows no lines.
        CDocumentModel* model = control_.GetDocumentModel();
        const CFootnoteLinkTable* notes = model ? FootnoteLinksOf(*model, kExistingLinksOnly) : nullptr;
        CALayoutManager* layout = control_.GetLayoutManager();
        return layout && notes && notes->NoteCount() > 0 ? layout->GetDraftFlow() : nullptr;
      })) {}

CControlDraftHost::~CControlDraftHost() = default;

// Follows main flow, composer and text part to the vertically scaled character size; a gap
// anywhere in that chain gives 0.
std::int32_t CControlDraftHost::DefaultFontSize() {
  CALayoutManager* layout = control_.GetLayoutManager();
  CTextFlow* flow = layout ? layout->GetMainFlow() : nullptr;
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  CTextPart* part = composer ? composer->GetTextPart() : nullptr;
  return part ? part->GetVertScaledCharSize() : 0;
}

DraftLineSource* CControlDraftHost::DraftLines(bool footnote) { return footnote ? notes_.get() : main_.get(); }

std::int32_t CControlDraftHost::PageTextWidth() {
  CALayoutManager* layout = control_.GetLayoutManager();
  if (!layout) return 0;
  // Page 0 stands for the whole document here. A width of 12000 with margins of 1500 and 1000
  // gives 9500; margins wider than the page give 0 instead of a negative width.
  const PageStyleValues s = layout->ReadPageStyle(layout->GetPageStyleNumber(0));
  return std::max(0, s.width - s.left - s.right);
}

bool CControlDraftHost::CaretAreaExtent(std::int32_t& extent) {
  CALayoutManager* layout = control_.GetLayoutManager();
  CEditCaret* caret = control_.GetEditCaret();
  // FindArea can come back empty, as when there is no caret, and then extent keeps the caller's
  // value.
  const CLayoutArea* area = layout && caret ? layout->FindArea(caret->GetArea()) : nullptr;
  if (!area) return false;
  const AreaRect content = area->GetContentRect();
  // The extent is measured along the line: the height of a vertical area, the width of a
  // horizontal one. The subtraction is clamped, so extreme coordinates cannot overflow.
  extent = area->IsVerticalArea() ? ClampedSub(content.bottom, content.top) : ClampedSub(content.right, content.left);
  return true;
}

void CControlDraftHost::RecordMacro16(std::int32_t function, std::int16_t value) {
  const MacroCallArg arg{kMacroArgShort, value, {}, 0};
  static_cast<void>(control_.RecordMacroCallTyped(function, 1, &arg));  // not recording: nothing
}

void CControlDraftHost::RecordFootnoteArea(platform::HWND pane, std::int32_t state, std::int32_t oldHeight) {
  CUndoManager* undo = control_.GetUndoManager();
  if (!undo) return;
  static_cast<void>(undo->EndStep());  // with no step open the record starts the next one
  // The qualified name picks the free function; unqualified, the name would resolve to this
  // method, which takes no undo manager.
  ovmavo::RecordFootnoteArea(*undo, pane, state, oldHeight);
}

// Composes and runs each listed line on the canvas and returns the right edge of the widest one,
// or 0 when there is no flow. Lines that cannot be composed are skipped and add nothing to the
// width.
std::int32_t CControlDraftHost::PaintDraftLines(CGciCanvas& canvas, const ViewSettings& settings,
                                                const std::vector<DraftLinePlace>& lines,
                                                const platform::WindowRect& rect, bool footnote) {
  CALayoutManager* layout = control_.GetLayoutManager();
  CTextFlow* flow = layout ? (footnote ? layout->GetDraftFlow() : layout->GetMainFlow()) : nullptr;
  if (!flow) return 0;
  PaintSettings paint = MakePaintSettings(settings);
  std::int32_t widest = 0;
  for (const DraftLinePlace& place : lines) {
    const std::unique_ptr<ComposedLine> composed = ComposeFlowLine(flow, place.line, false, 0);
    if (!composed) continue;
    LineRequest request;
    request.control = control_.GetPaintDocument();
    request.canvas = &canvas;
    // The request borrows the composed line and the paint settings, so both have to stay alive
    // until RunLine returns.
    request.line = composed.get();
    request.settings = &paint;
    request.clip = {rect.left, rect.top, rect.right, rect.bottom};
    request.charColour = paint.charColour;
    request.optionWord = 0;
    request.outline = 1;
    // The draft stacks the lines at the map's places, left-aligned.
    request.position.origin = {0, place.top};
    CLineRunner runner(request, 1, 1);
    runner.RunLine();
    if (!composed->segments.empty()) {
      const ComposedSegment& last = composed->segments.back();
      // The last segment's right edge is taken as the line's width: a segment at x 300 that is 120
      // wide gives 420. An empty line has no last segment, hence the test above.
      widest = std::max(widest, last.x + last.width);
    }
  }
  return widest;
}

// Draws one label beside each listed line, either its line pitch or its number, at the same top
// the text was placed at. Lines without a record in the flow and lines with an empty label are
// passed over.
void CControlDraftHost::PaintLineLabels(CGciCanvas& canvas, const ViewSettings& settings,
                                        const std::vector<DraftLinePlace>& lines, const platform::WindowRect& rect,
                                        bool footnote, bool pitch) {
  CALayoutManager* layout = control_.GetLayoutManager();
  CTextFlow* flow = layout ? (footnote ? layout->GetDraftFlow() : layout->GetMainFlow()) : nullptr;
  if (!flow) return;
  // The labels take the cell of the icon-title font.
  std::int32_t cell[2] = {DraftLabelCell().width, DraftLabelCell().height};
  // The cell is converted in place, so cell[1] below is the label height in the canvas's logical
  // units.
  static_cast<void>(canvas.DPtoLPSize(cell));  // a refused mapping leaves pixels, and small labels
  CGciText text;
  // Leaving here is fine without RestoreFont, because the font has not been selected yet.
  if (!text.InitKind(0, cell[1])) return;
  text.SetTextColour(MakePaintSettings(settings).charColour);
  canvas.SelectFont(&text, 1);
  for (const DraftLinePlace& place : lines) {
    const CLayoutLine* record = flow->GetLine(place.line);
    if (!record) continue;
    const bool continuation = flow->IsContinuationLine(place.line) != 0;
    std::u16string label;
    if (pitch) {
      // A continuation line keeps its label empty in pitch mode and is skipped below, so the pitch
      // stands beside the first line alone.
      if (!continuation) label = FormatLinePitchLabel(record->GetLineFeed(), settings.draft.linePitchUnit);
    } else {
      // Numbered within the page area the line stands in.
      const CLayoutArea* area = layout->FindAreaOfLine(flow, place.line);
      label = FormatLineNumberLabel(continuation, area ? place.line - area->GetFirstLine() : place.line);
    }
    if (label.empty()) continue;
    canvas.DrawText(rect.left, place.top, 0, nullptr, label.data(), label.size(), nullptr, nullptr, 0, 1);
  }
  // Pairs with SelectFont above and has to run before text goes out of scope, since the canvas was
  // handed a pointer to it.
  canvas.RestoreFont(1);
}

void CControlDraftHost::PrepareCaret() {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return;
  edit->RefreshScreenFlags();
  if (CEditCaret* caret = control_.GetEditCaret()) {
    // A stale caret position is recomputed first, so that the mark is drawn where the caret now
    // stands.
    caret->RecomputeIfStale();
    caret->DrawMark();
  }
}

bool CControlDraftHost::CaretNoteLine(std::int32_t& line) {
  const CEditCaret* caret = control_.GetEditCaret();
  // A caret outside the footnote text yields false and leaves line unset, so callers must test the
  // result before reading it.
  if (!caret || caret->GetLocation().PartNumber() != CTextStoreTable::kFootnoteText) return false;
  line = caret->GetLine();
  return true;
}

std::int32_t CControlDraftHost::EditMode() { return control_.EditMode(); }

std::int32_t CControlDraftHost::SelectionScheme() { return control_.KeyAssign(); }

bool CControlDraftHost::HasOpenRange() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->HasOpenRange();
}

std::uint32_t CControlDraftHost::SelectMode() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->GetSelectMode() : 0;
}

bool CControlDraftHost::MoveCaretToLine(platform::HWND sheet, platform::WindowPoint point) {
  // The caret's lines are the main text's; a note line beside the footnote
  // sheet is no place for it.
  auto* main = dynamic_cast<CADMain*>(CTilePane::FromWindow(sheet));
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t line = -1;
  if (!main || !caret || !main->LineAtClientY(point.y, line)) return false;
  // The open range follows only a move that succeeded; after a refusal it keeps the extent it had.
  if (caret->SetLocation(-1, line, CEditCaret::kPlaceByMove) != 1) return false;
  if (caret->HasOpenRange()) caret->FollowOpenRange();
  return true;
}

void CControlDraftHost::SetRangeUnit(std::int32_t unit) {
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->SetRangeUnit(unit));  // a refused unit keeps the range
}

void CControlDraftHost::StartRange(std::int32_t unit) {
  CEditCaret* caret = control_.GetEditCaret();
  if (caret && caret->StartRange(unit)) caret->FollowOpenRange();
}

// The range takes its whole first unit at once, as a drag on the text shows it.
void CControlDraftHost::ShowRangeDrag() {
  if (CEditCaret* caret = control_.GetEditCaret(); caret && caret->HasOpenRange()) caret->FollowOpenRange();
}

void CControlDraftHost::CloseRangeIntoList() {
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->EndRange(0));  // a range that cannot be kept is dropped
}

// Drops the selection by the rule of the active key scheme. Scheme 1 cancels the caret's ranges,
// provided no range entries are pending; the other schemes drop just the range still being made.
// Without a caret or an edit object nothing happens.
void CControlDraftHost::CancelSelection() {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit) return;
  if (SelectionScheme() == 1) {
    if (edit->PendingRangeEntries() == 0 && caret->HasRange()) caret->CancelRanges(false, 0);
    return;
  }
  constexpr std::int32_t kRangeDropped = 2;
  // The status event is tied to the result, so cancelling with no range in the making stays
  // silent.
  if (caret->DropRangeBeingMade()) control_.FireRangeStatusChanged(1, kRangeDropped);
}

void CControlDraftHost::StartRangeDrag(std::int32_t unit) {
  StartRange(unit);
  // StartRange returns nothing, so the open range is what tells whether there is a mode to
  // announce.
  if (HasOpenRange()) FireEnterRangeMode(unit);
}

// Ends the drag without closing the range: the result says whether one is still open, and
// CloseRangeIntoList is the call that ends it. The key state plays no part.
bool CControlDraftHost::EndRangeDrag(std::uint32_t) { return HasOpenRange(); }

void CControlDraftHost::FireEnterRangeMode(std::int32_t unit) { FireLong(control_, kEventEnterRangeMode, unit); }

void CControlDraftHost::FireRangeUnitChanged(std::int32_t unit) { FireLong(control_, kEventRangeUnitChanged, unit); }

void CControlDraftHost::FireRangeStatusChanged(std::int32_t type, std::int32_t status) {
  control_.FireRangeStatusChanged(type, status);
}

}  // namespace mavo::ovmavo

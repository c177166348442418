// What the control gives its editing engine: status flags, accelerator
// tables, the caret window, the document, its pages and its view state.

#include <algorithm>
#include <memory>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/shell/layout_hosts/control_frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/decoration_format.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/layout_hosts/control_page_settings.h"
#include "editor-control/shell/keys/accelerator_tables.h"
#include "editor-control/shell/interfaces/layout_area_facts.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/document_lock.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

std::uint16_t CVantorControl::PickAcceleratorTable(int caretMode, bool firstAssignment, bool moveCursorState) {
  AcceleratorState state;
  state.caretMode = caretMode;
  state.keyAssign = firstAssignment ? 1 : 2;
  state.compatibilityMode = compatibilityMode_ != 0;
  state.subModeActive = subMode_ != 0;
  state.moveCursorState = moveCursorState;
  return ovmavo::SelectAcceleratorTable(state);
}

bool CVantorControl::LoadAccelerators(std::uint16_t id) {
  LoadAcceleratorTable(id);
  return id == 0 || AcceleratorTableId() == id;
}

bool CVantorControl::ShowCaretWindow() {
  if (!viewCaret_) return false;
  viewCaret_->Show();
  return viewCaret_->IsShown();
}

void CVantorControl::HideCaretWindow() {
  if (viewCaret_) viewCaret_->Hide();
}

void CVantorControl::SetCaretWindowActive(bool active) {
  if (viewCaret_) viewCaret_->SetActive(active);
}

bool CVantorControl::IsCaretWindowActive() { return viewCaret_ && viewCaret_->IsActive(); }

// The caret stands across its line: a bar 2 pixels wide before a horizontal
// line's cell, 2 pixels high above a vertical line's cell. The system caret is
// made again only when its shape changed, and only when asked.
void CVantorControl::PlaceCaretWindow(const CaretMark& mark, bool remake) {
  CALayoutManager* layout = GetLayoutManager();
  if (!viewCaret_ || !layout) return;
  // The draft shows the notes on a sheet of their own: the caret goes there with its part.
  const CEditCaret* caret = edit_ ? edit_->GetCaret() : nullptr;
  const bool notes = edit_ && edit_->IsDraftScreen() && caret &&
                     caret->GetLocation().PartNumber() == CTextStoreTable::kFootnoteText;
  const std::int32_t sheetId = notes ? kTileFootnoteSheet : 0;
  if (viewCaret_->SheetId() != sheetId) {
    viewCaret_->Destroy();
    viewCaret_->SetSheetId(sheetId);
  }
  const std::int32_t paper = layout->GetPaperOfPage(mark.page);
  const int kind = mark.vertical ? CViewCaret::kHorizontalBar : CViewCaret::kVerticalBar;
  const bool same = viewCaret_->IsCreated() && viewCaret_->Kind() == kind &&
                    viewCaret_->RequestedWidth() == mark.width && viewCaret_->RequestedHeight() == mark.height;
  CTileSheet* sheet = viewCaret_->OwnerSheet();
  if (!sheet) return;
  sheet->SetCurrentPage(DrawHint{0, paper});
  // Without the focus the pane's view stays where the user scrolled it.
  if (!remake) return viewCaret_->Place(mark.left, mark.top);
  if (!same && !viewCaret_->CreateCaretOfKind(kind, mark.width, mark.height)) return;
  viewCaret_->MoveTo(mark.left, mark.top, mark.width, mark.height, nullptr);
}

bool CVantorControl::ScrollRecordIntoView(const ReverseRecord& record, int option) {
  CALayoutManager* layout = GetLayoutManager();
  CTileSheet* sheet = viewCaret_ ? viewCaret_->OwnerSheet() : nullptr;
  if (!layout || !sheet) return false;
  const std::int32_t paper = layout->GetPaperOfPage(record.hint.page);
  const DrawHint hint{record.hint.footnoteInDraft, paper >= 0 ? paper : record.hint.page};
  const platform::WindowPoint a = sheet->PageToClient(hint, record.left, record.top);
  const platform::WindowPoint b = sheet->PageToClient(hint, record.right, record.bottom);
  const platform::WindowRect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const platform::WindowPoint step = sheet->ComputeScrollToShow(area, option);
  if (step.x == 0 && step.y == 0) return true;
  const platform::WindowPoint origin = sheet->GetScrollPosition();
  sheet->SetScrollPosition(ClampedAdd(origin.x, step.x), ClampedAdd(origin.y, step.y), sheet);
  return true;
}

CFrameTable* CVantorControl::GetDocumentFrameTable() { return model_ ? FrameTableOf(*model_) : nullptr; }

ModelFrameList* CVantorControl::GetDocumentFrameList() { return model_ ? model_->GetFrameList() : nullptr; }

std::unique_ptr<FrameControllerPart> CVantorControl::MakeFrameController() {
  return std::make_unique<CFrameController>(std::make_unique<CControlFrameHost>(*this));
}

bool ReadAreaFacts(CALayoutManager& layout, CLayoutArea& area, LayoutAreaFacts& out) {
  const std::int32_t page = layout.GetPageIndexOfArea(&area);
  if (page < 0) return false;
  const AreaRect rect = area.GetAbsoluteRect();
  out.area = area.GetAreaRef();
  out.firstLine = area.GetFirstLine();
  out.lastLine = area.GetLastLine();
  out.page = page;
  out.pageIndex = page;
  out.left = rect.left;
  out.top = rect.top;
  out.right = rect.right;
  out.bottom = rect.bottom;
  out.vertical = area.IsVerticalArea();
  return true;
}

CTextFlow* CVantorControl::GetPartFlow(std::uint16_t part) {
  return model_ ? GetLayoutManager()->GetFlowByAreaId(part) : nullptr;
}

bool CVantorControl::FindAreaOfLine(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) {
  if (!model_ || !flow || line < 0) return false;
  CALayoutManager& layout = *GetLayoutManager();
  if (layout.FormatToLine(flow, line) < 0) return false;
  CLayoutArea* area = layout.FindAreaOfLine(flow, line);
  if (!area && flow == layout.GetMainFlow()) {
    // A paper restored from the layout cache has no areas until it is laid out alone.
    const std::int32_t page = layout.FindPageOfLine(flow, line);
    if (page >= 0 && page < layout.GetFrontierPage() && layout.FormatToPage(layout.GetPaperOfPage(page), 0) == 1) {
      area = layout.FindAreaOfLine(flow, line);
    }
  }
  return area && ReadAreaFacts(layout, *area, out);
}

bool CVantorControl::FindAreaOnPage(const AreaRef& ref, std::int32_t page, LayoutAreaFacts& out,
                                    CTextFlow*& flow) {
  flow = nullptr;
  if (!model_ || ref.IsEmpty() || page < 0) return false;
  CALayoutManager& layout = *GetLayoutManager();
  if (layout.FormatToExistingPage(page) != 1) return false;
  CLayoutArea* area = layout.FindAreaOnPage(page, ref);
  if (!area || !area->GetFlow()) return false;
  // A head or foot is laid out when it is painted: one the caret goes into
  // before that needs its lines now. The page number's slot 0 is never edited.
  if (area->Kind() == CLayoutArea::kDecoration && ref.owner != 0 && FormatDecorationArea(layout, page, area) < 0) {
    return false;
  }
  if (!ReadAreaFacts(layout, *area, out)) return false;
  flow = area->GetFlow();
  return true;
}

bool CVantorControl::GetPageLines(CTextFlow* flow, std::int32_t page, std::int32_t& first, std::int32_t& last) {
  first = last = -1;
  return model_ && GetLayoutManager()->GetFlowLinesOnPage(flow, page, first, last);
}

// The settings that hold on a laid-out page: the document page style with
// the page's own page style applied.
const DocumentPageStyleRecord* CVantorControl::GetPageStyleOfPage(std::int32_t page) {
  if (!model_ || !model_->GetStyleTable() || page < 0) return nullptr;
  if (GetLayoutManager()->FormatToExistingPage(page) != 1) return nullptr;
  if (!pageSettings_) pageSettings_ = std::make_unique<DocumentPageStyleRecord>();
  PageSettingsContext context;
  context.kind = PageSettingsContext::kPage;
  context.page = page;
  return GetPageSettings(*this, context, *pageSettings_) ? pageSettings_.get() : nullptr;
}

std::int32_t CVantorControl::GetColumnCountOfLine(std::int32_t line) {
  if (!model_ || line < 0) return -1;
  CALayoutManager& layout = *GetLayoutManager();
  CTextFlow* flow = layout.GetFlowByAreaId(0);
  if (flow && layout.FormatToLine(flow, line) < 0) return -1;
  return layout.GetColumnCountOfLine(line);
}

int CVantorControl::GetScreenType() { return tiles_ ? tiles_->Settings().ScreenType() : -1; }

int CVantorControl::GetCaretPaneScreenType() {
  const ViewSettings* settings = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  return settings ? settings->ScreenType() : -1;
}

void CVantorControl::BeginDocumentOperation() {
  if (document_) document_->BeginOperation();
}

void CVantorControl::EndDocumentOperation() {
  if (document_) document_->EndOperation();
  // Once the outermost operation is over, the numbers it moved show in the
  // text before anything reads or saves it, drawn or not.
  if (edit_ && edit_->PageAreas().Depth() == 0) static_cast<void>(RefreshStaleTexts(*edit_));
}

void CVantorControl::LockDocument(int flags) {
  if (documentLock_) documentLock_->LockDocument(static_cast<std::uint32_t>(flags));
}

void CVantorControl::UnlockDocument() {
  if (documentLock_) documentLock_->UnlockDocument();
}

// ---- What line sorting and stuffing read of the view and the layout --------------

namespace {
constexpr std::int32_t kFrameOnPage = 2;
}  // namespace

// The settings of the pane that holds the caret, else the manager's own.
const ViewSettings* CVantorControl::CaretViewSettings() const {
  if (!tiles_) return nullptr;
  const ViewSettings* settings = tiles_->ActivePaneSettings();
  return settings ? settings : &tiles_->Settings();
}

bool CVantorControl::ShowsCommentLines() {
  const ViewSettings* settings = CaretViewSettings();
  return !settings || (settings->Current().flags & kShowCommentLine) != 0;
}

// Lines hidden on the draft screen show on the page screens.
bool CVantorControl::ShowsHiddenLines() {
  const ViewSettings* settings = CaretViewSettings();
  return settings && settings->ScreenType() != kScreenDraft;
}

std::int32_t CVantorControl::GetAreaColumnCount(const AreaRef& ref, std::int32_t page) {
  if (!model_ || ref.IsEmpty() || page < 0) return 1;
  CALayoutManager& layout = *GetLayoutManager();
  if (layout.FormatToExistingPage(page) != 1) return 1;
  const CLayoutArea* area = layout.FindAreaOnPage(page, ref);
  if (!area || area->Kind() != CLayoutArea::kTextColumn) return 1;
  return std::max(ClampedAdd(area->GetLastColumnIndex(), 1), 1);
}

// A frame not placed on the page itself moves with its text.
bool CVantorControl::IsAnchoredFrameArea(const AreaRef& ref) {
  const CFrameTable* frames = GetDocumentFrameTable();
  if (ref.kind != AreaRef::kFrameText || !frames) return false;
  const CFrameBase* frame = frames->GetFrame(ref.owner);
  return (frame ? frame->GetPlacementType() : 0) != kFrameOnPage;
}

bool CVantorControl::PageHasAnchoredFrame(std::int32_t page) {
  const CFrameTable* frames = GetDocumentFrameTable();
  if (!frames || page < 0) return false;
  CALayoutManager& layout = *GetLayoutManager();
  if (layout.FormatToExistingPage(page) != 1) return false;
  for (std::int32_t i = 0; i < frames->FrameCount(); ++i) {
    const CFrameBase* frame = frames->GetFrame(i);
    if (!frame || frame->GetPlacementType() == kFrameOnPage) continue;
    CLayoutArea* area = layout.FindFrameArea(i);
    if (area && layout.GetPageIndexOfArea(area) == page) return true;
  }
  return false;
}

}  // namespace mavo::ovmavo

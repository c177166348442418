#include "editor-control/shell/layout_hosts/caret_view_host.h"

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/shell/view_hosts/control_block_outline.h"
#include "editor-control/shell/interfaces/layout_area_facts.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/draft_position_map.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/grid_geometry.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

PageRect ToPageRect(const AreaRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// How far a line reaches across: as the layout cursor measures its rectangle.
std::int32_t LineExtent(const CLayoutLine& l) { return std::max(l.SpaceBefore() + l.height, l.GetLineSpan() - 1); }

// The deepest text area holding the point, frames over the text under them.
void FindTextAreaAt(const AreaList& list, PagePoint p, CLayoutArea*& found) {
  list.ForEach([&](CLayoutArea* a) {
    const AreaRect r = a->GetAbsoluteRect();
    if (!(p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)) return;
    if (a->GetFlow() && a->IsTextKind()) found = a;
    FindTextAreaAt(a->GetFrontList(), p, found);
  });
}

// The last text area (depth first) whose margin strip holds the point: the
// strip runs along the area's start edge (its left edge, its top edge in
// vertical writing) from the strip's depth before the edge up to the edge.
void FindMarginStripAt(const AreaList& list, PagePoint p, std::int32_t depth, std::int32_t past,
                       CLayoutArea*& found) {
  list.ForEach([&](CLayoutArea* a) {
    const AreaRect r = a->GetAbsoluteRect();
    const std::int32_t kind = a->GetAreaRef().kind;
    const bool textKind = (kind >= 2 && kind <= 4) || kind == 9;
    if (textKind && a->GetFlow()) {
      const bool in = a->IsVerticalArea() ? p.x >= r.left && p.x < r.right && p.y >= ClampedSub(r.top, depth) &&
                                                p.y <= ClampedAdd(r.top, past)
                                          : p.y >= r.top && p.y < r.bottom && p.x >= ClampedSub(r.left, depth) &&
                                                p.x <= ClampedAdd(r.left, past);
      if (in) found = a;
    }
    FindMarginStripAt(a->GetFrontList(), p, depth, past, found);
  });
}

// A line below the text's end, where the caret may stand on the page screens:
// the layout's empty line box for it on the rest of the area that ends the text.
bool EmptyLineBox(CTextFlow& flow, CEditPublic* engine, std::uint16_t part, std::int32_t line, LineBoxInfo& out) {
  CLineComposer* composer = flow.GetComposer();
  CPaginationContext* context = composer ? composer->GetPaginationContext() : nullptr;
  const std::int32_t end = flow.GetLastLineIndex();
  if (!context || !engine || line < end || line < 0) return false;
  CEditText text(engine);
  int isLast = 0;
  if (!text.SelectPart(part)) return false;
  if (text.Lines().IsBeyondLastLine(line, isLast) == 0 || text.Lines().IsLineMissing(line)) return false;
  if (context->EnterArea(&flow, end, 0) != 1) return false;
  out = LineBoxInfo{line};
  return composer->GetLineBoxInfo(out) > 0;
}

// The x of a column on an empty line: on the grid of the text's end.
std::int32_t EmptyLineColumnX(CTextFlow& flow, const LineBoxInfo& box, std::int32_t column) {
  const CLayoutLine* end = flow.GetLine(flow.GetLastLineIndex());
  const std::int32_t d = end && end->columnWidth > 0 ? end->columnWidth : end ? end->charSize : 0;
  const std::int64_t x0 = box.left;
  const std::int64_t at = x0 + static_cast<std::int64_t>(column) * d;
  const std::int64_t c = end ? end->ratioChar : 0;
  const std::int64_t p = end ? end->ratioSpace : 0;
  return ClampToInt32(c > 0 ? at + p * at / c - p * x0 / c : at);
}

}  // namespace

// ---- Pages and papers --------------------------------------------------------

CALayoutManager* CControlCaretView::Layout() { return control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr; }

std::int32_t CControlCaretView::GetPageCount() {
  CALayoutManager* layout = Layout();
  return layout ? layout->PageCount() : 0;
}

bool CControlCaretView::GetPageRect(std::int32_t page, PageRect& out) {
  CALayoutManager* layout = Layout();
  AreaRect r;
  if (!layout || page < 0 || page >= layout->PageCount() || !layout->GetPageRect(page, r)) return false;
  out = ToPageRect(r);
  return true;
}

std::int32_t CControlCaretView::GetPaperOfPage(std::int32_t page) {
  CALayoutManager* layout = Layout();
  return layout && page >= 0 && page < layout->PageCount() ? layout->GetPaperOfPage(page) : -1;
}

bool CControlCaretView::GetPaperPages(std::int32_t paper, std::int32_t& first, std::int32_t& last) {
  first = last = -1;
  CALayoutManager* layout = Layout();
  if (!layout || paper < 0 || paper >= layout->PaperCount()) return false;
  const std::int32_t start = layout->GetPaperFirstPage(paper);
  const std::int32_t count = layout->GetPaperPageCount(paper);
  if (start < 0 || count < 1 || start >= layout->PageCount()) return false;
  first = start;
  last = std::min(ClampedAdd(start, count - 1), layout->PageCount() - 1);
  return true;
}

bool CControlCaretView::IsOverlayPaper(std::int32_t paper) {
  CALayoutManager* layout = Layout();
  return layout && layout->IsOverlayPaper(paper);
}

std::int32_t CControlCaretView::GetPageStyleNumber(std::int32_t page) {
  CALayoutManager* layout = Layout();
  return layout ? layout->GetPageStyleNumber(page) : 0;
}

// The grid of the page's text: its first line's character size and line
// pitch over the length of the text column.
bool CControlCaretView::GetPageGridMetrics(std::int32_t page, PageGridMetrics& out) {
  CALayoutManager* layout = Layout();
  if (!layout || layout->FormatToExistingPage(page) != 1) return false;
  const std::int32_t first = layout->GetFirstLineOfPage(page);
  CTextFlow* flow = layout->GetMainFlow();
  LayoutAreaFacts facts;
  const CLayoutLine* line = flow ? flow->GetLine(first) : nullptr;
  if (!line || line->charSize <= 0 || !control_.FindAreaOfLine(flow, first, facts)) return false;
  out.charSize = line->charSize;
  out.linePitch = std::max(line->GetLineSpan(), 1);
  out.lineLength = facts.vertical ? facts.bottom - facts.top : facts.right - facts.left;
  out.extraLength = 0;
  return true;
}

// ---- Areas and lines ---------------------------------------------------------

CLayoutArea* CControlCaretView::FindArea(const AreaRef& area, std::int32_t page) {
  CALayoutManager* layout = Layout();
  if (!layout || area.IsEmpty() || page < 0 || layout->FormatToExistingPage(page) != 1) return nullptr;
  return layout->FindAreaOnPage(page, area);
}

CTextFlow* CControlCaretView::FlowWithLine(std::uint16_t part, std::int32_t line) {
  CTextFlow* flow = control_.GetPartFlow(part);
  LayoutAreaFacts facts;
  return flow && line >= 0 && control_.FindAreaOfLine(flow, line, facts) ? flow : nullptr;
}

bool CControlCaretView::GetAreaContentRect(const AreaRef& area, std::int32_t page, PageRect& out) {
  const CLayoutArea* a = FindArea(area, page);
  if (!a) return false;
  out = ToPageRect(a->GetContentRect());
  return true;
}

bool CControlCaretView::FindAreaAtPoint(std::int32_t page, PagePoint point, LayoutAreaFacts& out) {
  CALayoutManager* layout = Layout();
  if (!layout || page < 0 || layout->FormatToExistingPage(page) != 1) return false;
  const LayoutPage* r = layout->GetPage(page);
  CLayoutArea* found = nullptr;
  if (r && r->areas) FindTextAreaAt(*r->areas, point, found);
  return found && ReadAreaFacts(*layout, *found, out);
}

std::int32_t CControlCaretView::EmbeddedObjectAt(std::int32_t page, PagePoint point) {
  CALayoutManager* layout = Layout();
  if (!layout || page < 0 || layout->FormatToExistingPage(page) != 1) return -1;
  const CLayoutArea* frame = layout->FindFrameAreaAtPoint(page, point.x, point.y);
  return frame && frame->Kind() == AreaRef::kEmbedded ? frame->GetAreaRef().owner : -1;
}

bool CControlCaretView::FindMarginStripArea(std::int32_t page, PagePoint point, LayoutAreaFacts& out) {
  constexpr std::int32_t kStripDepth = 800;
  // A page whose body starts at its edge leaves no margin to click in: the strip reaches into the text.
  constexpr std::int32_t kStripPastEdge = 30;
  CALayoutManager* layout = Layout();
  if (!layout || page < 0 || layout->FormatToExistingPage(page) != 1) return false;
  const LayoutPage* r = layout->GetPage(page);
  const std::int32_t past = layout->GetBodyOffset(page) == 0 ? kStripPastEdge : 0;
  CLayoutArea* found = nullptr;
  if (r && r->areas) FindMarginStripAt(*r->areas, point, kStripDepth, past, found);
  return found && ReadAreaFacts(*layout, *found, out);
}

bool CControlCaretView::IsRuledRowAt(std::int32_t page, PagePoint point) {
  LayoutAreaFacts facts;
  if (!FindAreaAtPoint(page, point, facts)) return false;
  const CLayoutArea* area = FindArea(facts.area, page);
  CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow) return false;
  // The part only counts for the empty lines past the text's end, which hold no row.
  const std::int32_t line = GetLineAtY(0, facts.area, page, PageToArea(facts.area, page, point).y);
  const CLayoutLine* record = line >= 0 ? flow->GetLine(line) : nullptr;
  return record && !record->keisenCells.empty();
}

// Area coordinates run along the line (x) and across the lines (y); vertical
// lines stack from the right.
PagePoint CControlCaretView::PageToArea(const AreaRef& area, std::int32_t page, PagePoint point) {
  const CLayoutArea* a = FindArea(area, page);
  if (!a) return point;
  const AreaRect c = a->GetContentRect();
  if (a->IsVerticalArea()) return {ClampedSub(point.y, c.top), ClampedSub(c.right, point.x)};
  return {ClampedSub(point.x, c.left), ClampedSub(point.y, c.top)};
}

PagePoint CControlCaretView::AreaToPage(const AreaRef& area, std::int32_t page, PagePoint point) {
  const CLayoutArea* a = FindArea(area, page);
  if (!a) return point;
  const AreaRect c = a->GetContentRect();
  if (a->IsVerticalArea()) return {ClampedSub(c.right, point.y), ClampedAdd(c.top, point.x)};
  return {ClampedAdd(c.left, point.x), ClampedAdd(c.top, point.y)};
}

std::int32_t CControlCaretView::GetLineAtY(std::uint16_t part, const AreaRef& area, std::int32_t page, std::int32_t y) {
  // The draft shows every line of a part in one column: its sheet's map knows them.
  if (CDraftPositionMap* map = DraftMapOf(part)) {
    std::int32_t line = -1;
    return map->LineNear(y, line) ? line : -1;
  }
  const CLayoutArea* a = FindArea(area, page);
  CTextFlow* flow = a ? a->GetFlow() : nullptr;
  if (!flow || a->GetFirstLine() < 0 || a->GetLastLine() < a->GetFirstLine()) return -1;
  std::int32_t nearest = -1;
  bool below = false;
  for (std::int32_t l = a->GetFirstLine(); l <= a->GetLastLine(); ++l) {
    const CLayoutLine* record = flow->GetLine(l);
    if (!record) break;
    // Above the first line the first one answers; past a line's top its own, until the next begins.
    if (nearest >= 0 && y < record->top) break;
    nearest = l;
    below = y >= ClampedAdd(record->top, LineExtent(*record));
    if (!below) break;
  }
  if (!below || nearest < 0) return nearest;
  // Only the area that ends the text has empty lines below it; below an
  // earlier area's text its own last line answers, not the next page's.
  if (a->GetLastLine() < flow->GetLastLineIndex()) return nearest;
  // Below the text's last line: the empty line there.
  LineBoxInfo box;
  for (std::int32_t l = std::max(ClampedAdd(nearest, 1), flow->GetLastLineIndex());
       EmptyLineBox(*flow, control_.GetEditPublic(), part, l, box) && y >= box.top; ++l) {
    nearest = l;
  }
  return nearest;
}

bool CControlCaretView::GetLineBox(std::uint16_t part, std::int32_t line, CaretLineBox& out) {
  if (!GetPageLineBox(part, line, out)) return false;
  PlaceOnDraft(part, line, out);
  return true;
}

CDraftPositionMap* CControlCaretView::DraftMapOf(std::uint16_t part) {
  const CEditPublic* engine = control_.GetEditPublic();
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  if (!engine || !engine->IsDraftScreen() || !pane) return nullptr;
  const std::int32_t id = part == CTextStoreTable::kFootnoteText ? kTileFootnoteSheet : kTileDraftSheet;
  auto* sheet = dynamic_cast<CADraftSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), id)));
  return sheet ? sheet->PositionMap() : nullptr;
}

void CControlCaretView::PlaceOnDraft(std::uint16_t part, std::int32_t line, CaretLineBox& out) {
  CDraftPositionMap* map = DraftMapOf(part);
  std::int32_t top = 0;
  if (!map || !map->Forward(line, top, 0)) return;
  std::int32_t next = 0;
  if (!map->Forward(ClampedAdd(line, 1), next, 0)) next = map->GetTotalExtent();
  out.top = top;
  if (next > top) out.advance = ClampedSub(next, top);
}

bool CControlCaretView::GetPageLineBox(std::uint16_t part, std::int32_t line, CaretLineBox& out) {
  CTextFlow* flow = FlowWithLine(part, line);
  const CLayoutLine* record = flow ? flow->GetLine(line) : nullptr;
  LayoutAreaFacts facts;
  if (!flow || !control_.FindAreaOfLine(flow, line, facts)) return false;
  LineBoxInfo empty;
  if (EmptyLineBox(*flow, control_.GetEditPublic(), part, line, empty)) {
    const CLayoutLine* end = flow->GetLine(flow->GetLastLineIndex());
    LineBoxInfo next;
    const bool hasNext = EmptyLineBox(*flow, control_.GetEditPublic(), part, ClampedAdd(line, 1), next);
    out.top = empty.top;
    out.advance = std::max(hasNext ? next.top - empty.top : empty.bottom - empty.top, 1);
    out.charPitch = end && end->columnWidth > 0 ? end->columnWidth : empty.bottom - empty.top;
    out.charHeight = empty.bottom - empty.top;
    out.length = facts.vertical ? facts.bottom - facts.top : facts.right - facts.left;
    return true;
  }
  if (!record) return false;
  out.top = record->top;
  const std::int32_t feed = ClampedSub(record->GetLineFeed(), record->top);
  out.advance = feed > 0 ? feed : LineExtent(*record);
  out.charPitch = record->columnWidth > 0 ? record->columnWidth : record->charSize;
  out.charHeight = record->charSize;
  out.length = facts.vertical ? facts.bottom - facts.top : facts.right - facts.left;
  return true;
}

std::int32_t CControlCaretView::GetColumnX(std::uint16_t part, std::int32_t line, std::int32_t column) {
  CEditPublic* engine = control_.GetEditPublic();
  if (!engine || column < 0) return 0;
  CEditText text(engine);
  if (!text.SelectPart(part)) return 0;
  CLineTable& lines = text.Lines();
  const std::int32_t count = lines.LastColumnOfLine(line, false) + 1;
  if (count <= 0) {
    CTextFlow* flow = FlowWithLine(part, line);
    LineBoxInfo empty;
    return flow && EmptyLineBox(*flow, engine, part, line, empty) ? EmptyLineColumnX(*flow, empty, column) : 0;
  }
  if (column < count) {
    const LayoutCell* cell = lines.GetCell(column, line);
    return cell ? cell->x : 0;
  }
  // Past the last character: where it ends.
  const LayoutCell* last = lines.GetCell(count - 1, line);
  return last ? ClampedAdd(last->x, last->FullAdvance()) : 0;
}

std::int32_t CControlCaretView::GetColumnAtX(std::uint16_t part, std::int32_t line, std::int32_t x, int roundMode) {
  CEditPublic* engine = control_.GetEditPublic();
  if (!engine) return 0;
  CEditText text(engine);
  if (!text.SelectPart(part)) return 0;
  CLineTable& lines = text.Lines();
  const std::int32_t count = lines.LastColumnOfLine(line, false) + 1;
  for (std::int32_t c = 0; c < count; ++c) {
    const LayoutCell* cell = lines.GetCell(c, line);
    if (!cell) break;
    const std::int32_t advance = cell->FullAdvance();
    // Mode 0 the cell under x, 1 the nearer edge, 2 the edge at or after x.
    const bool before = roundMode == 0   ? x < ClampedAdd(cell->x, advance)
                        : roundMode == 1 ? x < ClampedAdd(cell->x, advance / 2)
                                         : x <= cell->x;
    if (before) return c;
  }
  return std::max(count, 0);
}

// ---- The pane ----------------------------------------------------------------

bool CControlCaretView::GetGridSettings(CaretGridSettings& out) {
  CTileManager* tiles = control_.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!settings) return false;
  const CGridSettings& grid = settings->grid;
  out.displayed = grid.display != 0;
  // Pattern 3 snaps to the 100 raster, every other one to the grid drawn.
  out.snapMode = grid.pattern == 3 ? 2 : 1;
  out.intervalX = grid.hInterval;
  out.intervalY = grid.vInterval;
  out.snapDivide = grid.hSnapDivide;
  return true;
}

PagePoint CControlCaretView::SnapToViewGrid(std::int32_t page, PagePoint point) {
  const platform::WindowPoint p = SnapToGrid(control_.GetTileManager(), Layout(), point.x, point.y, page,
                                             GridGeometry::kNearest, GridGeometry::kNearest);
  return {p.x, p.y};
}

bool CControlCaretView::IsAltKeyDown() { return platform::GetKeyState(platform::VK_MENU) < 0; }

// ---- Page decorations and the host --------------------------------------------------

namespace {
constexpr int kMainTextKind = 1;
constexpr int kSecondTextKind = 20;
constexpr std::int32_t kRecordDecorationDisplay = 253;
// The pane's display bit of a decoration kind (10-13): the bit its slots are
// painted by. 0 for the other kinds, which are always shown.
std::uint32_t DecorationFlag(int kind) {
  for (std::int32_t slot = 1; slot <= 8; ++slot) {
    if (CEditCaret::DecorationKindOfSubKind(slot) == kind) return DecorationDisplayBit(slot);
  }
  return 0;
}
}  // namespace

bool CControlCaretView::FindTextArea(int kind, std::int32_t page, AreaRef& out) {
  out = AreaRef{};
  CALayoutManager* layout = Layout();
  if (!layout || page < 0) return false;
  if (kind == kMainTextKind) {
    CTextFlow* flow = layout->GetMainFlow();
    std::int32_t first = -1, last = -1;
    LayoutAreaFacts facts;
    if (!flow || !control_.GetPageLines(flow, page, first, last) || first < 0 ||
        !control_.FindAreaOfLine(flow, first, facts)) {
      return false;
    }
    out = facts.area;
    return true;
  }
  if (layout->FormatToExistingPage(page) != 1) return false;
  if (DecorationFlag(kind) != 0) {
    // Each kind is a pair of decoration slots; a page shows at most one of them.
    for (std::int32_t slot = 1; slot <= 8; ++slot) {
      if (CEditCaret::DecorationKindOfSubKind(slot) != kind) continue;
      if (const CLayoutArea* a = layout->FindAreaOnPageByKind(page, CLayoutArea::kDecoration, slot)) {
        out = a->GetAreaRef();
        return true;
      }
    }
    return false;
  }
  if (kind != kSecondTextKind || !HasSecondText()) return false;
  // The note area of the page, else the one that holds the second text's first line.
  if (const CLayoutArea* a = layout->FindAreaOfKindOnPage(page, CLayoutArea::kNote)) {
    out = a->GetAreaRef();
    return true;
  }
  CTextFlow* notes = control_.GetPartFlow(CTextStoreTable::kFootnoteText);
  LayoutAreaFacts facts;
  if (!notes || !control_.FindAreaOfLine(notes, 0, facts)) return false;
  out = facts.area;
  return true;
}

bool CControlCaretView::IsDecorationShown(int kind) {
  CTileManager* tiles = control_.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  const std::uint32_t flag = DecorationFlag(kind);
  return flag == 0 || (settings && (settings->decorationFlags & flag) != 0);
}

void CControlCaretView::ShowDecoration(int kind) {
  CTileManager* tiles = control_.GetTileManager();
  const std::uint32_t flag = DecorationFlag(kind);
  if (!tiles || flag == 0) return;
  tiles->ChangeEveryPane([flag](ViewSettings& s) { s.decorationFlags |= flag; });
  // Only while recording.
  static_cast<void>(control_.RecordMacroCall1(kRecordDecorationDisplay,
                                              static_cast<std::int32_t>(tiles->Settings().decorationFlags)));
}

bool CControlCaretView::HasSecondText() {
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* notes = nullptr;
  return stores && stores->FindStore(CTextStoreTable::kFootnoteText, notes) && notes;
}

std::int32_t CControlCaretView::InquireInstruction(std::uint32_t messageId, std::int32_t buttonSet) {
  return control_.InquireInstruction(static_cast<std::int32_t>(messageId), buttonSet);
}

// ---- Pane windows ------------------------------------------------------------------

namespace {
CTileChild* PaneOfSheetWindow(CTileManager& tiles, platform::HWND window) {
  for (int i = 0; i < tiles.PaneCount(); ++i) {
    CTileChild* pane = tiles.PaneAt(static_cast<std::size_t>(i));
    const CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
    if (sheet && sheet->Window() == window) return pane;
  }
  return nullptr;
}
}  // namespace

platform::HWND CControlCaretView::ActivePaneWindow() {
  const CTileSheet* sheet = control_.ActiveSheet();
  return sheet ? sheet->Window() : platform::HWND{};
}

bool CControlCaretView::IsPaneWindowShown(platform::HWND window) {
  CTileManager* tiles = control_.GetTileManager();
  return tiles && window && PaneOfSheetWindow(*tiles, window) && platform::IsWindowVisible(window);
}

bool CControlCaretView::ActivatePaneWindow(platform::HWND window) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = tiles && window ? PaneOfSheetWindow(*tiles, window) : nullptr;
  if (!pane) return false;
  if (tiles->ActivePane() != pane) static_cast<void>(tiles->ActivatePaneOf(window));  // the pane is known: it becomes active
  return tiles->ActivePane() == pane;
}

std::unique_ptr<BlockOutlineOverlay> CControlCaretView::MakeBlockOutline() {
  CFeedbackManager* overlays = control_.GetOverlayList();
  CTileSheet* sheet = control_.ActiveSheet();
  auto* box = overlays && sheet ? dynamic_cast<CViewFeedback3*>(overlays->Create(sheet->SheetId(), kFeedbackBox)) : nullptr;
  if (!box) return nullptr;
  try {
    return std::make_unique<CControlBlockOutline>(control_, *box);
  } catch (const std::bad_alloc&) {
    static_cast<void>(overlays->Remove(box));  // made just now
    return nullptr;
  }
}

// ---- The caret for the sheets' scroll rules -------------------------------------------

namespace {
// The caret modes and state bit of a frame or cell edit.
constexpr int kCaretModeCellEdit = 2;
constexpr std::uint32_t kCaretStateFrameEdit = 0x2;
}  // namespace

CaretScrollFacts CControlCaretScrollFacts::GetCaretScrollFacts() {
  CaretScrollFacts facts;
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return facts;
  facts.present = true;
  facts.vertical = caret->IsVerticalWriting();
  facts.frameOrCellEdit = (caret->StateWord() & kCaretStateFrameEdit) != 0 ||
                          caret->GetCaretMode() == kCaretModeCellEdit;
  facts.firstLine = caret->GetLine() == 0;
  facts.page = caret->GetPage();
  if (CEditPublic* engine = control_.GetEditPublic()) {
    CEditText text(engine);
    const CLayoutLine* record = text.SelectPart(caret->GetPartNumber()) ? text.Lines().GetLineRecord(caret->GetLine())
                                                                        : nullptr;
    facts.ruledLine = record && !record->keisenCells.empty();
    facts.lineSpacing = record ? record->GetSpacingExtra() : 0;
  }
  return facts;
}

// ---- One pane ----------------------------------------------------------------------

CTileSheet* CControlCaretPane::Sheet() const { return pane_.GetSheet(); }

bool CControlCaretPane::HoldsCaret() {
  CTileManager* tiles = control_.GetTileManager();
  return tiles && tiles->ActivePane() == &pane_;
}

PagePoint CControlCaretPane::ScrollPosition() {
  const CTileSheet* sheet = Sheet();
  if (!sheet) return {};
  const platform::WindowPoint p = sheet->GetScrollPosition();
  return {p.x, p.y};
}

// The sheet takes it as its scroll bar's message, with the bar's steps.
void CControlCaretPane::Scroll(bool vertical, int code) {
  CTileSheet* sheet = Sheet();
  if (!sheet || code < kScrollLineUp || code > kScrollPageDown) return;
  platform::SendMessage(sheet->Window(), vertical ? platform::WM_VSCROLL : platform::WM_HSCROLL,
                        platform::MAKEWPARAM(static_cast<std::uint16_t>(code), 0), 0);
}

PageRect CControlCaretPane::ClientRect() {
  const CTileSheet* sheet = Sheet();
  platform::WindowRect r;
  if (!sheet || !platform::GetClientRect(sheet->Window(), r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

PagePoint CControlCaretPane::PageToWindow(std::int32_t page, PagePoint point) {
  CTileSheet* sheet = Sheet();
  CALayoutManager* layout = control_.GetLayoutManager();
  if (!sheet || !layout) return point;
  const platform::WindowPoint w = sheet->PageToClient({0, layout->GetPaperOfPage(page)}, point.x, point.y);
  return {w.x, w.y};
}

bool CControlCaretPane::WindowToPage(PagePoint window, std::int32_t& page, PagePoint& point) {
  CTileSheet* sheet = Sheet();
  CALayoutManager* layout = control_.GetLayoutManager();
  DrawHint hint;
  if (!sheet || !layout) return false;
  if (!sheet->HitTestPage(window.x, window.y, hint) || hint.paper < 0) {
    // A page scroll aims just past the view's edge: that point belongs to the paper at the nearest edge.
    const PageRect client = ClientRect();
    if (client.right <= client.left || client.bottom <= client.top) return false;
    // Between papers the gap answers nothing: walk into the view to the first paper.
    std::int32_t x = std::clamp(window.x, client.left, client.right - 1);
    std::int32_t y = std::clamp(window.y, client.top, client.bottom - 1);
    const bool across = window.y >= client.top && window.y < client.bottom;
    const std::int32_t step = across ? (window.x < client.left ? 8 : -8) : (window.y < client.top ? 8 : -8);
    bool hit = false;
    while (!hit && x >= client.left && x < client.right && y >= client.top && y < client.bottom) {
      hit = sheet->HitTestPage(x, y, hint) && hint.paper >= 0;
      if (across) x += step; else y += step;
    }
    if (!hit) return false;
  }
  const platform::WindowPoint p = sheet->ClientToPage(hint, window.x, window.y);
  std::int32_t found = layout->GetPageAtPoint(hint.paper, p.x, p.y);
  // Between the pages of a paper the paper's first page answers.
  if (found < 0) found = layout->GetPaperFirstPage(hint.paper);
  if (found < 0 || found >= layout->PageCount()) return false;
  page = found;
  point = {p.x, p.y};
  return true;
}

bool CControlCaretPane::IsHorizontalPageFlow() {
  const CTileSheet* sheet = Sheet();
  return sheet && sheet->IsRightToLeft();
}

}  // namespace mavo::ovmavo

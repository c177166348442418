#include "editor-control/caret/caret_edit_services.h"

#include "editor-control/caret/caret_support.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/field_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/textstore/page_control_tags.h"

namespace mavo::ovmavo {

int CEditWorkText::ClearField() {
  CEditPublic* engine = GetEngine();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  std::int32_t position = -1;
  if (!caret || !SelectPart(caret->GetPartNumber()) ||
      !ClearFieldText(*this, caret->GetLine(), caret->GetColumn(), &position)) {
    return 0;
  }
  // The caret stays before the emptied field; a refused placement keeps it where it stood.
  static_cast<void>(caret->JumpToPosition(position, CEditCaret::kPlaceByMove));
  return 1;
}

namespace caret_services {

int ChangeOverlay(CEditCaret& caret, std::int16_t mode, std::int32_t& result) {
  result = TestOverlay(caret);
  if (result != 0) return 0;
  CaretView* view = caret.View();
  CEditPublic* engine = caret.Engine();
  if (!view || !engine || !CancelOverlayLines(*engine, *view, caret.GetPage(), mode)) {
    result = kOverlayChangeNotDone;
    return 0;
  }
  engine->Host().RefreshViews(0);
  static_cast<void>(caret.UpdateCaretPosition());  // a caret that cannot be placed keeps its place
  static_cast<void>(engine->RefreshAfterChange(0));  // the repaint is a request
  return 1;
}

std::int32_t TestOverlay(CEditCaret& caret) {
  CaretView* view = caret.View();
  if (!view) return static_cast<std::int32_t>(kOverlayOutsideMainText);
  return static_cast<std::int32_t>(CheckOverlayLocation(*view, caret.CaretAreaKind(), caret.GetPage()));
}

namespace {

// The pages a range would make overlay pages, from the page of its start line
// to the page of its end line, and the kind of area it starts in.
struct OverlaySpan {
  std::int32_t areaKind = 0;
  std::int32_t firstLine = -1, lastLine = -1;
  std::int32_t firstPage = -1, lastPage = -1;
};

bool OverlaySpanOf(CRangeUnit& range, OverlaySpan& out) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  AreaRef area;
  if (!text || !text->SelectPart(s.PartNumber()) || !text->GetLineAreaCopy(area, s.line)) return false;
  out.areaKind = area.kind;
  out.firstLine = s.line;
  out.lastLine = e.line;
  // A page-style line belongs with the page its neighbour inside the range
  // stands on; one that ends the range takes the end mark itself.
  const bool styleFirst = text->GetPageControlKind(s.line) == CPageControlTags::kPageBreak;
  const bool styleLast = text->GetPageControlKind(e.line) == CPageControlTags::kPageBreak;
  out.firstPage = text->GetPageOfLine(styleFirst ? s.line + 1 : s.line);
  out.lastPage = text->GetPageOfLine(styleLast ? e.line - 1 : e.line);
  if (styleLast) out.lastLine = e.line - 1;
  return true;
}

}  // namespace

std::int32_t TestOverlayRange(CEditCaret& caret, CRangeUnit& range) {
  CaretView* view = caret.View();
  OverlaySpan span;
  if (!view || !OverlaySpanOf(range, span)) return static_cast<std::int32_t>(kOverlayRangeOutsideMainText);
  return static_cast<std::int32_t>(CheckOverlayRange(*view, span.areaKind, span.firstPage, span.lastPage));
}

int SetOverlayRange(CEditCaret& caret, CRangeUnit& range, std::int16_t mode, std::int32_t& result) {
  CaretView* view = caret.View();
  CEditPublic* engine = caret.Engine();
  OverlaySpan span;
  result = static_cast<std::int32_t>(kOverlayRangeOutsideMainText);
  if (!view || !engine || !OverlaySpanOf(range, span)) return 0;
  result = static_cast<std::int32_t>(CheckOverlayRange(*view, span.areaKind, span.firstPage, span.lastPage));
  if (result != 0) return 0;
  CTextFlow* flow = range.Text()->GetFlow();
  CALayoutManager* layout = flow ? flow->GetManager() : nullptr;
  if (!layout || !InsertOverlayMarks(*engine, span.firstLine, span.lastLine, mode)) {
    result = static_cast<std::int32_t>(kOverlayRangeOutsideMainText);
    return 0;
  }
  // The marked pages become the overlay's papers; the pages keep their indexes.
  static_cast<void>(layout->FlipOverlayPapers(span.firstPage, span.lastPage));  // papers it cannot reach stay as they were
  engine->Host().RefreshViews(0);
  static_cast<void>(caret.UpdateCaretPosition());  // a caret that cannot be placed keeps its place
  static_cast<void>(engine->RefreshAfterChange(0));  // the repaint is a request
  return 1;
}

int SwitchHighlight(CEditCaret& caret, bool on) { return caret.SwitchHighlight(on ? 1 : 0); }

bool PointOfColumn(CEditCaret& caret, std::int32_t column, std::int32_t line, std::int32_t option, std::int32_t& x,
                   std::int32_t& y) {
  constexpr int kRuledLineDrawing = 2;
  constexpr std::int32_t kWithOffset = 1;
  CaretView* view = caret.View();
  CEditPublic* engine = caret.Engine();
  if (!view || !engine || line < 0) return false;
  const std::uint16_t part = caret.GetPartNumber();
  CEditText text(engine);
  AreaRef area;
  if (!text.SelectPart(part) || text.SetLine(line) != line || !text.GetLineAreaCopy(area, line)) return false;
  CaretLineBox box;
  if (!view->GetLineBox(part, line, box)) return false;
  // The ruled-line grid counts half columns between the cells.
  if (caret.GetCaretMode() == kRuledLineDrawing) column = ClampToInt32(std::int64_t{column} * 2 + 1);
  PagePoint point{view->GetColumnX(part, line, column), box.top};
  if (option == kWithOffset) point.y = ClampedAdd(point.y, box.advance);
  if (engine->IsDraftScreen() == 0) point = view->AreaToPage(area, text.GetPageOfLine(line), point);
  x = point.x;
  y = point.y;
  return true;
}

}  // namespace caret_services
}  // namespace mavo::ovmavo

#include "editor-control/caret/caret_support.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/textstore/page_control_tags.h"

namespace mavo::ovmavo {

std::uint32_t CheckOverlayPages(CaretView& view, std::int32_t firstPage, std::int32_t lastPage) {
  const std::int32_t firstPaper = view.GetPaperOfPage(firstPage);
  const std::int32_t lastPaper = view.GetPaperOfPage(lastPage);
  std::int32_t open = -1, close = -1, unused = -1;
  if (firstPaper < 0 || lastPaper < 0 || !view.GetPaperPages(firstPaper, open, unused) ||
      !view.GetPaperPages(lastPaper, unused, close) || open != firstPage || close != lastPage) {
    return kOverlayNotWholePapers;
  }
  for (std::int32_t paper = firstPaper + 1; paper < lastPaper; ++paper) {
    if (view.IsOverlayPaper(paper)) return kOverlayPaperInBetween;
  }
  const std::int32_t style = view.GetPageStyleNumber(firstPage);
  for (std::int32_t page = firstPage + 1; page <= lastPage; ++page) {
    if (view.GetPageStyleNumber(page) != style) return kOverlayMixedPageStyles;
  }
  return 0;
}

std::uint32_t CheckOverlayRange(CaretView& view, std::int32_t areaKind, std::int32_t startPage,
                                std::int32_t endPage) {
  if (areaKind != AreaRef::kBodyColumn) return kOverlayRangeOutsideMainText;
  if (view.GetPaperOfPage(startPage) == view.GetPaperOfPage(endPage)) return kOverlayOnePaper;
  return CheckOverlayPages(view, startPage, endPage);
}

bool InsertOverlayMarks(CEditPublic& engine, std::int32_t firstLine, std::int32_t lastLine, std::int32_t mode) {
  if (firstLine < 0 || lastLine < firstLine) return false;
  CEditText text(&engine);
  const auto value = static_cast<std::uint32_t>(mode);
  const std::int32_t after = lastLine + 1;
  // A range up to the text's end gets a line to close it.
  if (text.SelectPart(0) != 1) return false;
  const bool placed = text.SetLine(after) == after;
  if (text.IsOutOfText(nullptr)) {
    if (!text.ExtendTextToLine() || text.SetLine(after) != after) return false;
  } else if (!placed) {
    return false;
  }
  std::int32_t endUnits = 0;
  std::int32_t startUnits = 0;
  if (!text.InsertPageControl(kOverlayEndMark, value, 0, nullptr, 0, endUnits)) return false;
  // A style line opening the first page stays its first line: the mark
  // after it starts the overlay under that page's style.
  std::int32_t startLine = firstLine;
  if (startLine < lastLine && text.GetPageControlKind(startLine) == CPageControlTags::kPageBreak) ++startLine;
  if (text.SetLine(startLine) != startLine ||
      !text.InsertPageControl(kOverlayStartMark, value, 0, nullptr, 0, startUnits)) {
    // The end mark still stands at the start of its line.
    if (text.SetLine(after) == after) static_cast<void>(text.RemovePageControl());  // its removal is the best left
    return false;
  }
  static_cast<void>(text.RelayoutLineSpan(firstLine, CEditText::kToTextEnd));  // always 1
  return true;
}

namespace {

// The line of the main text that starts with a page control of the subtype,
// searched from a line downwards (step -1) or upwards (step 1); -1 when none.
std::int32_t FindOverlayLine(CEditText& text, std::int32_t from, int step, std::uint16_t subtype) {
  for (std::int32_t line = from; line >= 0; line += step) {
    if (text.SetLine(line) != line || text.IsOutOfText(nullptr)) return -1;
    if (text.GetPageControlKind(line) == subtype) return line;
  }
  return -1;
}

}  // namespace

bool CancelOverlayLines(CEditPublic& engine, CaretView& view, std::int32_t page, std::int32_t mode) {
  const std::int32_t style = view.GetPageStyleNumber(page);
  if (mode == style + 1) return true;
  CEditText text(&engine);
  if (text.SelectPart(0) != 1) return false;
  const std::int32_t startLine = FindOverlayLine(text, text.GetPageLastLine(page), -1, kOverlayStartMark);
  const std::int32_t endLine = startLine < 0 ? -1 : FindOverlayLine(text, startLine + 1, 1, kOverlayEndMark);
  // A run that would come back without a line of its own is left as it is.
  if (endLine < 0 || (mode != 0 && endLine - 2 < startLine)) return false;
  const std::int32_t firstPage = text.GetPageOfLine(startLine);
  const std::int32_t lastPage = text.GetPageOfLine(endLine - 1);
  // The end line goes first so that the start line keeps its index.
  if (text.SetLine(endLine) != endLine || !text.RemovePageControl()) return false;
  if (text.SetLine(startLine) != startLine || !text.RemovePageControl()) return false;
  static_cast<void>(text.RelayoutLineSpan(startLine, CEditText::kToTextEnd));  // always 1
  CALayoutManager* layout = text.GetFlow() ? text.GetFlow()->GetManager() : nullptr;
  if (!layout) return false;
  // Without its lines the run is no overlay any more; with new ones it is
  // marked again under their mode.
  static_cast<void>(layout->FlipOverlayPapers(firstPage, lastPage));  // papers it cannot reach stay as they were
  if (mode == 0) return true;
  const std::uint32_t value = style == 0 ? 1 : 0;
  // The two lines are gone from between the run's first and last line.
  if (!InsertOverlayMarks(engine, startLine, endLine - 2, static_cast<std::int32_t>(value))) return false;
  static_cast<void>(layout->FlipOverlayPapers(firstPage, lastPage));  // as above
  return true;
}

std::uint32_t CheckOverlayLocation(CaretView& view, std::int32_t areaKind, std::int32_t page) {
  if (areaKind != AreaRef::kBodyColumn) return kOverlayOutsideMainText;
  if (!view.IsOverlayPaper(view.GetPaperOfPage(page))) return kOverlayNotOverlayPaper;
  return 0;
}

CEditParts::PageSize GetPaperSize(const CEditParts& parts, CaretView& view, std::int32_t paper) {
  std::int32_t first = -1, last = -1;
  if (!view.GetPaperPages(paper, first, last)) return {};
  return parts.GetPageSize(first);
}

// ---- Per-window records ----------------------------------------------------------------

namespace {
class CaretMapper final : public CaretColumnMapper {
 public:
  explicit CaretMapper(CEditCaret& caret) : caret_(caret) {}
  std::int32_t TextToGrid(std::int32_t line, std::int32_t column) override {
    return caret_.TextToGridColumn(line, column);
  }
  std::int32_t GridToText(std::int32_t line, std::int32_t grid) override { return caret_.GridToTextColumn(line, grid); }

 private:
  CEditCaret& caret_;
};
}  // namespace

std::int32_t CEditCaret::TextToGridColumn(std::int32_t line, std::int32_t column) {
  CaretLineBox box;
  if (!view_ || !view_->GetLineBox(location_.PartNumber(), line, box) || box.charPitch <= 0) return 2 * column + 1;
  const std::int32_t x = view_->GetColumnX(location_.PartNumber(), line, column);
  const std::int32_t half = box.charPitch / 2 > 0 ? box.charPitch / 2 : 1;
  return x / half + 1;
}

std::int32_t CEditCaret::GridToTextColumn(std::int32_t line, std::int32_t grid) {
  CaretLineBox box;
  const std::int32_t cell = std::max(grid - 1, 0);
  if (!view_ || !view_->GetLineBox(location_.PartNumber(), line, box) || box.charPitch <= 0) return cell / 2;
  const std::int32_t x = (cell / 2) * box.charPitch + (cell & 1) * (box.charPitch / 2);
  return std::max(view_->GetColumnAtX(location_.PartNumber(), line, x, 0), 0);
}

bool CEditCaret::StorePaneRecord(platform::HWND window, int kind, std::int32_t column, std::int32_t line,
                                 std::int32_t extra) {
  return paneRecords_.Store({kind, column, line, window, extra});
}

bool CEditCaret::LoadPaneRecord(platform::HWND window, int wantedKind, CaretPaneRecordValue& out) {
  CaretMapper mapper(*this);
  return paneRecords_.Load(window, wantedKind, mapper, out);
}

bool CEditCaret::LoadFirstRecord(int wantedKind, CaretPaneRecordValue& out) {
  CaretMapper mapper(*this);
  return paneRecords_.LoadFirst(wantedKind, mapper, out);
}

// ---- Bottom bar ---------------------------------------------------------------------------

void CEditCaret::ShowBarItems(bool footnote) {
  if (!engine_) return;
  engine_->Host().SetPaneBarItems(footnote ? FootnoteBarItems(caretKind_ == kGridCaret) : PagePointBarItems());
  if (!footnote) engine_->Host().SetPaneIndicator(20, std::max(location_.page, 0) + 1);
}

void CEditCaret::SetLineIndicators(const CEditLocation& location, bool grid) {
  if (!engine_) return;
  engine_->Host().SetPaneIndicator(22, location.line + 1);
  const std::int32_t gridColumn = 2 * location.column + 1 + location.halfCell;
  engine_->Host().SetPaneIndicator(24, grid ? (gridColumn - 1) / 2 + 1 : location.column + 1);
}

}  // namespace mavo::ovmavo

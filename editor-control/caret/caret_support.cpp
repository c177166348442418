#include "editor-control/caret/caret_support.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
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

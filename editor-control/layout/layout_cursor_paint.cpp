#include <algorithm>
#include <vector>

#include "editor-control/layout/decoration_format.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {
// What the painter composes a line for: a printer canvas, the print screen.
constexpr std::int32_t kComposeForPrinter = 512;
constexpr std::int32_t kComposeForPrintScreen = 1024;
constexpr char16_t kSeparateContentUnit = 6;
constexpr std::int16_t kLeaderElement = 21;
constexpr std::int32_t kLeaderSegment = 3;
// A leader's payload: its kind, its position, a reserved unit, its colour
// (low word first) and its option code.
constexpr std::int32_t kLeaderPayloadUnits = 6;
constexpr std::uint32_t kSummaryLevelShift = 16;
constexpr std::uint32_t kSummaryLevelMask = 0x3;
// Longer lines (long tags) read their records one at a time.
constexpr std::int32_t kLineRecordsAtOnce = 4096;

// A leader's fill cell is drawn as the leader its element describes over
// the room the cell took, never as the placeholder character.
void DescribeLeader(CTextElements* elements, const LayoutCell& cell, ComposedSegment& s) {
  if (!elements || cell.elementKind != kLeaderElement || !(cell.flags & LayoutCell::kFill)) return;
  const std::int32_t element = elements->FindEnclosingElement(cell.position);
  char16_t p[kLeaderPayloadUnits] = {};
  if (element < 0 || elements->GetElementType(element) != static_cast<std::uint16_t>(kLeaderElement) ||
      elements->ReadElementPayload(element, p, kLeaderPayloadUnits) < kLeaderPayloadUnits) {
    return;
  }
  s.kind = kLeaderSegment;
  s.leaderCode = static_cast<std::int16_t>(p[0]);
  s.leaderType = static_cast<std::int16_t>(p[1]);
  s.leaderValue = static_cast<std::int16_t>(p[5]);
  s.colour = p[3] | (static_cast<std::uint32_t>(p[4]) << 16);
}

// The cells of a work line from start to end as segments of a line whose
// top is top; cells of no text (fillers) are not drawn as text.
void AppendCells(const CLineBox& box, std::int32_t start, std::int32_t end, std::int32_t top,
                 std::int32_t fallbackHeight, CFontTable* fonts, CTextElements* elements, CTextStore* store,
                 ComposedLine& out) {
  // The line's records in one read: a read per cell takes the store's lock each time.
  std::vector<CharAttr> records;
  std::int32_t recordCount = 0;
  if (store && end > start && end - start <= kLineRecordsAtOnce) {
    records.resize(static_cast<std::size_t>(end - start));
    recordCount = std::max<std::int32_t>(store->ReadCharAttrs(start, end - start, records.data()), 0);
  }
  out.segments.reserve(out.segments.size() + static_cast<std::size_t>(std::max<std::int32_t>(box.CellCount(), 0)));
  // Neighbouring cells mostly share a font: its block is looked up once for them.
  std::size_t sameFontAt = 0;
  std::int32_t sameFont = -1;
  for (std::int32_t i = 0; i < box.CellCount(); ++i) {
    const LayoutCell* cell = box.GetCell(i);
    if (!cell || cell->position < 0) continue;
    if (cell->position < start || (end >= 0 && cell->position >= end)) break;
    // Made in place: a segment carries a whole font block.
    ComposedSegment& s = out.segments.emplace_back();
    s.code = static_cast<char16_t>(cell->code);
    s.textPosition = cell->position;
    s.elementCode = cell->elementKind;
    s.x = cell->x;
    s.width = cell->width;
    s.height = cell->height > 0 ? cell->height : fallbackHeight;
    s.y = cell->glyphTop - top;
    s.leading = cell->spaceBefore;
    s.trailing = cell->spaceAfter;
    s.rotation = cell->rotation;
    s.layoutFlags = cell->flags;
    // The store's end unit closes the text; a unit 6 is drawn by the text
    // it stands for. Neither is a character to draw.
    if (cell->code == kEndUnit || cell->code == kSeparateContentUnit) s.state = 1;
    DescribeLeader(elements, *cell, s);
    CharAttr attr;
    bool read = false;
    if (cell->position - start < recordCount) {
      attr = records[static_cast<std::size_t>(cell->position - start)];
      read = true;
    } else if (store) {
      read = store->GetCharAttr(cell->position, attr);
    }
    if (read) s.summaryLevel = static_cast<std::int32_t>((attr.flags >> kSummaryLevelShift) & kSummaryLevelMask);
    // a block the library cannot fill measures on the grid
    if (sameFont >= 0 && sameFont == cell->font) {
      s.font = out.segments[sameFontAt].font;
    } else if (!fonts || !fonts->GetLogFont(cell->font, s.font)) {
      static_cast<void>(platform::TexInitialize(&s.font, nullptr, nullptr));  // a default block failing keeps the zeroed one
    }
    sameFontAt = out.segments.size() - 1;
    sameFont = cell->font;
  }
}
}  // namespace

std::unique_ptr<ComposedLine> ComposeFlowLine(CTextFlow* flow, std::int32_t lineIndex, bool vertical,
                                              std::int32_t flags) {
  if (!flow) return nullptr;
  CLineComposer* composer = flow->GetComposer();
  CLayoutLine* line = flow->GetLine(lineIndex);
  CLineBox* box = composer ? composer->GetLineBox() : nullptr;
  if (!composer || !line || !box || !composer->GetTextPart()) return nullptr;
  // Fields show what is true on the page being drawn; a change moved the line's positions.
  if (composer->RefreshFieldsOfLine(lineIndex)) box->SetLoadedLine(-1);
  // Printed, fields show their values.
  std::uint32_t load = 0;
  if (flags & kComposeForPrinter) load |= CLineBox::kLoadFieldValues;
  if (flags & kComposeForPrintScreen) load |= CLineBox::kLoadFieldValuesToo;
  const std::int32_t start = line->StartPosition();
  const std::int32_t end = line->endPosition;
  // Loading for the eyes must leave the laid-out record as pagination left it.
  const CLayoutLine saved = *line;
  const int loaded = box->LoadLine(lineIndex, 0, load);
  *flow->GetLine(lineIndex) = saved;
  if (loaded != 1) return nullptr;
  auto out = std::make_unique<ComposedLine>();
  out->top = saved.top;
  out->height = saved.SpaceBefore() + saved.height;
  out->vertical = vertical;
  out->referenceSize = saved.charSize;
  CFontTable* fonts = composer->GetTextPart()->GetFontTable();
  CTextElements* elements = composer->GetTextPart()->GetElements();
  CTextStore* store = composer->GetTextPart()->GetStore();
  AppendCells(*box, start, end, saved.top, saved.height, fonts, elements, store, *out);
  // Each ruby base's reading, and the text each unit 6 stands for, is a
  // line of its own laid out apart.
  const auto appendApart = [&](const CLineBox* apart, std::int32_t size, bool ownSize) {
    if (!apart) return;
    ComposedLine sub;
    sub.top = saved.top;
    sub.height = apart->LargestBottom() - apart->SmallestTop();
    sub.vertical = vertical;
    sub.referenceSize = size;
    AppendCells(*apart, start, end, saved.top, size, fonts, nullptr, store, sub);
    // A reading's glyphs take its own, smaller size, not the face's.
    if (ownSize) {
      for (ComposedSegment& s : sub.segments) s.font.height = s.height;
    }
    out->subLines.push_back(std::move(sub));
  };
  for (std::int32_t n = 0; n < box->RubyCount(); ++n) appendApart(box->LoadRubyText(n), saved.charSize / 2, true);
  for (std::int32_t n = 0; n < box->UnitContentCount(); ++n) {
    appendApart(box->LoadUnitContent(n), saved.charSize, false);
  }
  return out;
}

const ComposedLine* CALayoutInterface::ComposeLine(std::int32_t flags) {
  if (kind_ != kItemLine || !flow_) return nullptr;
  std::unique_ptr<ComposedLine> out = ComposeFlowLine(flow_, line_, vertical_, flags);
  if (!out) return nullptr;
  composed_ = std::move(out);
  return composed_.get();
}

bool CALayoutInterface::GetPaperRect(AreaRect& out) const {
  const PageStyleValues s =
      manager_->ReadPageStyle(manager_->GetPageStyleNumber(manager_->GetPaperFirstPage(paper_)));
  out = AreaRect{0, 0, s.width, s.height};
  return s.width > 0 && s.height > 0;
}

bool CALayoutInterface::GetPageBodyRect(AreaRect& out) const {
  return page_ >= 0 && manager_->GetBodyRect(page_, out);
}

std::int32_t CALayoutInterface::GetPageStyleNumber() const {
  return page_ >= 0 ? manager_->GetPageStyleNumber(page_) : -1;
}

int CALayoutInterface::PrepareKind9Area() {
  if (!IsKind9Area() || !flow_ || !manager_->GetPage(page_)) return 0;
  // An area that cannot be entered stays empty; one formatted before keeps its lines.
  if (FormatDecorationArea(*manager_, page_, area_) == 1) LoadArea(area_);
  return 1;
}

std::int32_t CALayoutInterface::GetLineIndexInPage() const {
  if (kind_ != kItemLine || !area_) return -1;
  return line_ - area_->GetFirstLine();
}

std::int32_t CALayoutInterface::GetPageLastLineIndex() const {
  if (!area_) return -1;
  return std::min(lastLine_, flowEnd_ - 1) - area_->GetFirstLine();
}

int CALayoutInterface::IsContinuationLine() const {
  return kind_ == kItemLine && flow_ ? flow_->IsContinuationLine(line_) : 0;
}

}  // namespace mavo::ovmavo

/*
 * Collects the text of table cells and writes each finished row into the text store as ruled
 * lines. AppendText and TakeLastText work on the open cell, EndCell closes it, and EndRow turns
 * the closed cells into lines at the document's write position. EndRow keeps a fixed order: grid
 * size, text taken back from before the table, cell columns, lines, borders, with later steps
 * reading members that earlier ones set. Changes to the text also move document_.writePos_. Closed
 * cells stay after EndRow, so Reset has to run before the cells of another row come in.
 */
#include "editor-control/converters/rtf_table_builder.h"

#include <algorithm>
#include <cstdlib>

#include "editor-control/converters/rtf_document_builder.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {

namespace {

// Ends each line of a table. EndRow looks for this unit just before the write position to tell
// whether a row continues a table.
constexpr char16_t kTableLineEnd = 14;
constexpr char16_t kLineEnd = 10;
constexpr char16_t kLineBreak = 16;
constexpr char16_t kTab = 9;
constexpr std::uint16_t kRecordGrid = 144;
constexpr std::uint16_t kRecordLineExtent = 2;
constexpr std::uint16_t kRecordAlignment = 36;
// Added to a pattern number before it goes into the field that otherwise takes a shading value:
// pattern 3 is stored as 103.
constexpr std::uint32_t kPatternShading = 100;

// Grid flag bits of a position.
constexpr std::uint16_t kVerticalUpper = 0x1;
constexpr std::uint16_t kVerticalLower = 0x2;
constexpr std::uint16_t kHorizontal = 0x8;
constexpr std::uint16_t kVerticalMark = 0x10;
constexpr std::uint16_t kThinRule = 1;

// The rule kind of a border style at a width; 0 for no border.
int RuleKind(const RtfBorderDef& border) {
  const std::int32_t s = border.style, w = border.width;
  // Within styles 1 to 3 and 4 to 6 the width alone picks the kind: style 3 at width 10 gives 1,
  // style 4 at width 40 gives 6.
  const int step = w <= 20 ? 0 : w <= 37 ? 1 : 2;
  if (s >= 1 && s <= 3) return 1 + step;
  if (s >= 4 && s <= 6) return 4 + step;
  if (s == 8 || s == 9) return w <= 20 ? 8 : 9;
  if (s == 10 || s == 11 || s == 12 || s == 13) return s;
  // Other styles pass through unchanged, so style 0 yields the 0 that DrawRowBorders takes as no
  // border.
  return s;
}

bool IsHalfWidth(char16_t unit) {
  return unit < 0x100 || platform::TestCharClass(unit, platform::char_class::kHalfWidth);
}

}  // namespace

// text_ and attrs_ run in parallel, one attribute for each unit. Whatever changes one has to
// change the other by the same count, because BuildRow later hands both to the store under a
// single count.
bool CRtfTableBuilder::AppendText(std::u16string_view units, const CharAttr& attr) {
  text_ += units;
  attrs_.insert(attrs_.end(), units.size(), attr);
  return true;
}

bool CRtfTableBuilder::AppendText(std::u16string_view units, const std::vector<CharAttr>& attrs) {
  text_ += units;
  attrs_.insert(attrs_.end(), attrs.begin(),
                attrs.begin() + static_cast<std::ptrdiff_t>(std::min(attrs.size(), units.size())));
  // Units without an attribute of their own get the default one.
  attrs_.resize(text_.size(), kDefaultCharAttr);
  return true;
}

bool CRtfTableBuilder::TakeLastText(std::int32_t count, std::u16string& units, std::vector<CharAttr>& attrs) {
  // A negative count takes nothing and a count above the length takes the whole open cell. Text
  // already closed by EndCell is out of reach.
  const std::size_t n = std::min(text_.size(), static_cast<std::size_t>(std::max(count, 0)));
  const std::size_t from = text_.size() - n;
  units = text_.substr(from);
  attrs.assign(attrs_.begin() + static_cast<std::ptrdiff_t>(from), attrs_.end());
  text_.resize(from);
  attrs_.resize(from);
  return true;
}

void CRtfTableBuilder::EndCell(const RtfCellDef& cell, int alignment) {
  Cell c;
  c.definition = cell;
  c.text = std::move(text_);
  c.attrs = std::move(attrs_);
  // The alignment travels as the cell's value, which BuildRow puts into the tag that opens the
  // cell.
  c.value = alignment;
  cells_.push_back(std::move(c));
  // Moving leaves the contents unspecified, so both are cleared before the next cell starts to
  // fill.
  text_.clear();
  attrs_.clear();
}

// lastLineStart_ is kept on purpose of the next row, which draws its top borders on that line. A
// tookBack_ left set would make EndRow build another top line in the middle of a table.
void CRtfTableBuilder::Reset() {
  cells_.clear();
  text_.clear();
  attrs_.clear();
  takenBack_.clear();
  takenBackAttrs_.clear();
  tookBack_ = false;
  takenAlignment_ = 0;
  lineStarts_.clear();
  builtTopLine_ = false;
}

void CRtfTableBuilder::ComputeGrid() {
  const RtfFormatting& f = document_.formatting_;
  if (!f.state) return;
  const RtfSectProps& s = f.state->sect;
  std::int32_t direction = s[rtf::kSeStextflow];
  if (direction == 10) direction = s[rtf::kSeDirection];
  // Lines run across the page width for directions 0 and 4 and along its height otherwise. Margins
  // count by absolute value, so a negative one still narrows the line.
  const std::int64_t extent =
      direction == 0 || direction == 4
          ? static_cast<std::int64_t>(s[rtf::kSePgwsxn]) - std::abs(s[rtf::kSeMarglsxn]) - std::abs(s[rtf::kSeMargrsxn])
          : static_cast<std::int64_t>(s[rtf::kSePghsxn]) - std::abs(s[rtf::kSeMargtsxn]) - std::abs(s[rtf::kSeMargbsxn]);
  availableWidth_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(extent, 1, INT32_MAX));
  columns_ = std::max(document_.columns_, 1);
  const RtfPageGeometry& page = document_.pageStyles_.empty() ? document_.view_ : document_.pageStyles_.back().geometry;
  // The page counts half-width characters; a ruled line's half column is half
  // a full-width column of the line, so one half-width character is one half
  // column and the grid spans the line.
  if (columns_ == 1) {
    grid_ = page.charactersPerLine;
    charactersPerColumn_ = page.charactersPerLine;
  } else {
    // The gap between columns is the section's, in twips already.
    const std::int64_t gap = s[rtf::kSeColsx];
    const std::int64_t columnWidth = (extent - (columns_ - 1) * gap) / columns_;
    // The division drops its remainder before the doubling, so the grid is even. An extent of 9000
    // in two columns with a gap of 720 gives a width of 4140, 19 whole steps and a grid of 38.
    grid_ = static_cast<std::int32_t>(std::max<std::int64_t>(columnWidth, 0) / 212 * 2);
    charactersPerColumn_ = static_cast<std::int32_t>(std::max<std::int64_t>(columnWidth, 0) / 212 * 2);
    availableWidth_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(columnWidth, 1, INT32_MAX));
  }
  // The upper bound keeps column numbers within the 16 bits that tags and records store. The lower
  // one gives InsertLineBlock enough attributes for its three-unit record.
  grid_ = std::clamp(grid_, 4, 0xFFFE);
}

void CRtfTableBuilder::PlaceCells(const RtfRowDef& row) {
  if (cells_.empty()) return;
  // A row starting left of the margin has a negative position, which then becomes the origin. A
  // row wider than the available width stretches the span, so it is scaled into the grid instead
  // of being cut.
  const std::int64_t m = std::min(row.leftPosition, 0);
  const std::int64_t e = std::max<std::int64_t>(cells_.back().definition.rightEdge, availableWidth_);
  const std::int64_t span = std::max<std::int64_t>(e - m, 1);
  std::int64_t left = (row.leftPosition - m) * grid_ / span;
  // Moves to the next even column, even from an even one, which leaves an odd column for the rule
  // on the left. With a grid of 80, a width of 9000, a row starting at 0 and right edges at 4500
  // and 9000, the cells span 2 to 40 and 42 to 78, with rules at 1, 41 and 79.
  left = left % 2 == 0 ? left + 2 : left + 1;
  for (Cell& cell : cells_) {
    std::int64_t right = (cell.definition.rightEdge - m) * grid_ / span;
    right -= right % 2;
    // Leaves one column after the last cell, so its right rule still falls inside the grid.
    right = std::min<std::int64_t>(right, grid_ - 2);
    cell.firstColumn = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, grid_));
    cell.lastColumn = static_cast<std::int32_t>(std::clamp<std::int64_t>(right, 0, grid_));
    left = right + 2;
  }
}

int CRtfTableBuilder::EndRow(const RtfRowDef& row) {
  // Has to come first: taking text back measures against availableWidth_, and PlaceCells scales to
  // grid_.
  ComputeGrid();
  CTextStore& text = *document_.text_;
  const std::int32_t pos = document_.writePos_;
  const bool afterTable = pos > 0 && text.GetUnit(pos - 1) == kTableLineEnd;
  // Top borders are drawn on the line above the cells. At the start of a table, the last line of
  // the text before it is taken back to serve as that line.
  if (!afterTable && document_.boundaryCount_ > 0) {
    if (!TakeBackLeadingText()) return -7;
  }
  PlaceCells(row);
  // A row that continues a table needs no top line, since its top borders go on the last line of
  // the row before.
  const bool topLine = !afterTable || tookBack_;
  if (!BuildRow(row, topLine)) return -7;
  document_.resultFlags_ |= CRtfDocumentBuilder::kWroteTable;
  DrawRowBorders();
  // Read only after the borders are drawn, because drawing them shifts the positions in
  // lineStarts_.
  lastLineStart_ = lineStarts_.empty() ? -1 : lineStarts_.back();
  return 0;
}

// ---- Taking back the last line before the row -------------------------------

std::int32_t CRtfTableBuilder::LineBreakOffset(const std::u16string& units, const std::vector<CharAttr>& attrs,
                                               std::int32_t& alignment) const {
  // Measures the units as they would wrap and returns the offset where the last line starts.
  // Wrapping goes character by character, without regard to words. A result of 0 means the whole
  // text, either because it fits on one line or because a break at its end left the last line
  // empty.
  const RtfFormatting& f = document_.formatting_;
  const std::int64_t available = TwipsToHmm(availableWidth_);
  const std::int32_t defaultTab = f.doc ? TwipsToHmm((*f.doc)[rtf::kDocDeftab]) : 0;
  std::vector<std::int64_t> stops;
  for (const RtfTab& tab : f.state->tabs) {
    if (tab.position == 0 && tab.bar == 0) break;
    stops.push_back(TwipsToHmm(tab.position));
  }
  // The upper_bound search for the next tab stop needs ascending order.
  std::sort(stops.begin(), stops.end());
  // Default stops follow the last given one; a default tab of 0 gives none.
  if (defaultTab > 0) {
    const std::int64_t last = stops.empty() ? 0 : stops.back();
    for (std::int64_t at = last + defaultTab; at <= available && stops.size() < 4096; at += defaultTab) {
      stops.push_back(at);
    }
  }
  // Extra advance in thousandths of a character's width. A column of 4140 twips with 38 characters
  // gives 4140000 / 3990 - 1000 = 37, so a character 370 wide advances by 13 more.
  const std::int64_t r =
      columns_ == 1 || charactersPerColumn_ <= 0
          ? 14
          : static_cast<std::int64_t>(availableWidth_) * 1000 / (static_cast<std::int64_t>(charactersPerColumn_) * 105) - 1000;
  std::int64_t width = 0;
  std::int32_t lineStart = 0;
  bool inRuby = false;
  for (std::size_t i = 0; i < units.size();) {
    const char16_t u = units[i];
    // A tag carries its own length in its third unit and is stepped over whole, adding no width. A
    // length of 0 is not accepted, as the loop would then stay on the same unit.
    if (u == tag::kOpen && i + 4 < units.size() && units[i + 2] > 0) {
      if (units[i + 1] == tag::kParagraphBlockKind) {
        // The alignment of the last paragraph met.
        alignment = 0;
        // Records follow one another as code, length and data, so one with three data units takes
        // five in all.
        for (std::size_t k = i + para::kRecordsStart; k + 1 < i + units[i + 2] && k + 1 < units.size();) {
          const std::uint16_t code = units[k];
          const std::uint16_t length = units[k + 1];
          if (code == para::kEndCode) break;
          if (code == kRecordAlignment && length >= 1 && k + 2 < units.size()) alignment = units[k + 2];
          k += 2 + length;
        }
      } else if (units[i + 1] == tag::kPartOpenKind) {
        // Ruby text stands beside its base text, so it adds no width until the part closes.
        inRuby = units[i + 4] == 1;
      }
      i += units[i + 2];
      continue;
    }
    if (u == tag::kPartClose) {
      inRuby = false;
      i += tag::kPartCloseLength;
      continue;
    }
    std::int64_t advance = 0;
    bool endLine = false;
    if (u == kLineBreak) {
      endLine = true;
    } else if (u == kTab) {
      // The search is for a stop strictly beyond the current width, so a tab standing exactly on a
      // stop moves to the next one. With no stop left, the tab ends the line.
      const auto next = std::upper_bound(stops.begin(), stops.end(), width);
      if (next == stops.end()) {
        endLine = true;
      } else {
        advance = *next - width;
      }
    } else if (u >= 32 && !inRuby) {
      const CharAttr& a = attrs[i];
      std::int64_t w = IsHalfWidth(u) ? a.charSize / 2 : a.charSize;
      if (a.horzRatio != 0 && a.horzRatio != 100) w = w * a.horzRatio / 100;
      // Spacing given on the character itself replaces the general widening by r.
      const bool spacingGiven = (a.flags & 0x300u) == 0x200u;
      advance = w + (spacingGiven ? a.charSpace : w * r / 1000);
    }
    // The character that does not fit opens the next line. One too wide for an empty line stays
    // where it is.
    if (!endLine && width + advance > available && width > 0) {
      lineStart = static_cast<std::int32_t>(i);
      width = 0;
    }
    width += advance;
    ++i;
    if (endLine) {
      lineStart = static_cast<std::int32_t>(i);
      width = 0;
    }
  }
  return lineStart >= static_cast<std::int32_t>(units.size()) ? 0 : lineStart;
}

bool CRtfTableBuilder::TakeBackLeadingText() {
  CRtfDocumentBuilder& d = document_;
  CTextStore& text = *d.text_;
  const std::int32_t pos = d.writePos_;
  std::int32_t s = d.boundaries_[1];
  // A boundary at the write position has no text after it yet, so the boundary before it is used,
  // or the start of the text if there is none.
  if (s == pos) s = d.boundaryCount_ > 1 ? d.boundaries_[0] : 0;
  // The boundaries are used up whatever happens next, because the text behind them is about to
  // change. EndRow takes nothing back until new ones are noted.
  d.boundaryCount_ = 0;
  d.boundaries_[0] = d.boundaries_[1] = -1;
  if (s < 0 || s >= pos) return true;
  const std::int32_t n = pos - s;
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  std::vector<CharAttr> attrs(static_cast<std::size_t>(n), kDefaultCharAttr);
  if (text.ReadUnitsAndCharAttrs(s, n, units.data(), attrs.data()) != n) return false;
  std::int32_t alignment = 0;
  const std::int32_t b = LineBreakOffset(units, attrs, alignment);
  takenAlignment_ = alignment;
  std::int32_t removeFrom = s + b;
  std::int32_t keepFrom = b;
  bool passedBlock = false;
  // The whole paragraph is taken. Page-control tags at its start stay in the text, while its
  // paragraph block is deleted without being kept, since InsertLineBlock gives the top line a
  // block of its own. With a page tag of 6 units, its line end and a block of 10, deletion starts
  // at s + 7 and the kept text at offset 17.
  if (b == 0) {
    std::int32_t pageTags = 0;
    std::size_t i = 0;
    while (i + 2 < units.size() && units[i] == tag::kOpen && units[i + 2] > 0 &&
           (units[i + 1] == tag::kParagraphBlockKind || units[i + 1] == tag::kPageControlKind)) {
      if (units[i + 1] == tag::kParagraphBlockKind) {
        passedBlock = true;
        i += units[i + 2];
        continue;
      }
      // A page-control tag stands on a line of its own: its line end goes with it.
      std::int32_t tagLength = units[i + 2];
      if (i + tagLength < units.size() && units[i + tagLength] == kLineEnd) ++tagLength;
      pageTags += tagLength;
      i += static_cast<std::size_t>(tagLength);
    }
    removeFrom = s + pageTags;
    keepFrom = static_cast<std::int32_t>(i);
  }
  takenBack_ = units.substr(static_cast<std::size_t>(keepFrom));
  takenBackAttrs_.assign(attrs.begin() + keepFrom, attrs.end());
  // The paragraph's own end stays behind: the top line ends as a table line.
  if (!takenBack_.empty() && takenBack_.back() == kLineEnd) {
    takenBack_.pop_back();
    takenBackAttrs_.pop_back();
  }
  const std::int32_t removed = pos - removeFrom;
  if (removed > 0 && text.DeleteUnits(removeFrom, removed) != removed) return false;
  d.writePos_ = removeFrom;
  tookBack_ = true;
  // A line cut from the middle of a paragraph leaves a rest that needs an end of its own. A line
  // break there is overwritten in place, which moves nothing; after an automatic wrap a line end
  // is inserted, and the write position moves past it.
  if (!passedBlock && removeFrom > 0) {
    if (text.GetUnit(removeFrom - 1) == kLineBreak) {
      const char16_t end = kLineEnd;
      if (text.WriteUnits(removeFrom - 1, 1, &end) != 1) return false;
    } else {
      const char16_t end = kLineEnd;
      if (text.InsertUnits(removeFrom, 1, &end, &kDefaultCharAttr) != 1) return false;
      ++d.writePos_;
    }
  }
  return true;
}

// ---- Building the lines ---------------------------------------------------------

bool CRtfTableBuilder::InsertUnits(std::u16string_view units, const std::vector<CharAttr>& attrs) {
  if (units.empty()) return true;
  // attrs must hold at least as many entries as units, because one count covers both arrays.
  const auto n = static_cast<std::int32_t>(units.size());
  if (document_.text_->InsertUnits(document_.writePos_, n, units.data(), attrs.data()) != n) return false;
  document_.writePos_ += n;
  return true;
}

bool CRtfTableBuilder::InsertLineBlock(bool topLine) {
  // Noted before anything is inserted, since DrawRowBorders attaches to the block at exactly this
  // position.
  lineStarts_.push_back(document_.writePos_);
  CParaRecordBlock block(document_.text_.get());
  std::int32_t length = 0;
  if (!block.InsertEmptyBlock(document_.writePos_, length)) return false;
  document_.writePos_ += length;
  std::int32_t delta = 0;
  // The grid starts out empty; DrawRowBorders fills in the rules once all lines of the row stand.
  const std::vector<char16_t> grid(static_cast<std::size_t>(grid_), 0);
  const std::vector<CharAttr> attrs(static_cast<std::size_t>(grid_), kDefaultCharAttr);
  if (!block.SetRecordWithCharAttrs(kRecordGrid, grid.data(), attrs.data(), grid_, delta)) return false;
  // The block lies before the write position, so each change in its length has to be added there.
  document_.writePos_ += delta;
  // The line's length in half-width characters: one per half column.
  const char16_t extent[3] = {0, static_cast<char16_t>(grid_), 0};
  if (!block.SetRecordWithCharAttrs(kRecordLineExtent, extent, attrs.data(), 3, delta)) return false;
  document_.writePos_ += delta;
  // The top line holds the text taken back and so keeps that paragraph's alignment. Alignments 0
  // and 4 get no record.
  if (topLine && takenAlignment_ != 0 && takenAlignment_ != 4) {
    const char16_t alignment = static_cast<char16_t>(takenAlignment_);
    if (!block.SetRecordWithCharAttrs(kRecordAlignment, &alignment, attrs.data(), 1, delta)) return false;
    document_.writePos_ += delta;
  }
  return true;
}

bool CRtfTableBuilder::InsertTag(std::uint16_t first, std::uint16_t last, std::uint16_t value, const CharAttr& record) {
  CKeisenTags tags(document_.text_.get());
  // The write position ends up behind the tag, so text inserted next belongs to the span from
  // first to last.
  const std::int32_t n = tags.InsertTag(document_.writePos_, first, last, value, 0, nullptr, 0, &record);
  if (n <= 0) return false;
  document_.writePos_ += n;
  return true;
}

bool CRtfTableBuilder::BuildRow(const RtfRowDef& row, bool topLine) {
  const auto grid = static_cast<std::uint16_t>(grid_);
  const std::vector<CharAttr> end(1, kDefaultCharAttr);
  lineStarts_.clear();
  builtTopLine_ = topLine;
  if (topLine) {
    // One filler span covers the full grid and holds the text taken back. Without such text the
    // line is still built, to carry the top borders.
    if (!InsertLineBlock(true) || !InsertTag(0, grid, kFillerValue) || !InsertUnits(takenBack_, takenBackAttrs_) ||
        !InsertUnits(std::u16string(1, kTableLineEnd), end)) {
      return false;
    }
  } else if (lastLineStart_ >= 0) {
    // The last line of the previous row takes the first place in the list, where DrawRowBorders
    // puts the top borders.
    lineStarts_.push_back(lastLineStart_);
  }
  // Rounds to the nearest whole line, ignoring the sign of the height: 1.5 line heights give 2
  // lines and 1.4 give 1. A height of 0 gives 0 and is raised to 1 below.
  std::int32_t lines = static_cast<std::int32_t>((kLineHeight + std::abs(static_cast<std::int64_t>(row.height)) * 2) / (2 * kLineHeight));
  lines = std::clamp(lines, 1, document_.LinesAPageHolds());
  for (std::int32_t line = 0; line < lines; ++line) {
    if (!InsertLineBlock(false)) return false;
    const bool hasCellTag = std::any_of(cells_.begin(), cells_.end(),
                                        [](const Cell& c) { return c.lastColumn - c.firstColumn > 1; });
    const std::int32_t firstColumn = cells_.empty() ? 0 : cells_.front().firstColumn;
    // The space before the first cell becomes a filler span: a first column of 6 gives one from 0
    // to 4.
    if (firstColumn >= 3) {
      if (!InsertTag(0, static_cast<std::uint16_t>(firstColumn - 2), kFillerValue)) return false;
    } else if (!hasCellTag && !(!cells_.empty() && cells_.back().lastColumn + 2 < grid_)) {
      if (!InsertTag(0, 0, kFillerValue)) return false;
    }
    for (const Cell& cell : cells_) {
      if (cell.lastColumn - cell.firstColumn <= 1) continue;
      CharAttr record = kDefaultCharAttr;
      const RtfCellDef& def = cell.definition;
      // Shading wins when a cell has both shading and a pattern.
      if (def.flags & RtfCellDef::kShading) {
        record.decoColor = static_cast<std::uint32_t>(def.foreground);
        record.pattern = static_cast<std::uint8_t>(def.shading);
        record.flags |= kCharAttrMayDiffer;
      } else if (def.flags & RtfCellDef::kPattern) {
        record.decoColor = static_cast<std::uint32_t>(def.foreground);
        record.pattern = static_cast<std::uint8_t>(def.pattern + kPatternShading);
        record.flags |= kCharAttrMayDiffer;
      }
      if (!InsertTag(static_cast<std::uint16_t>(cell.firstColumn), static_cast<std::uint16_t>(cell.lastColumn),
                     static_cast<std::uint16_t>(cell.value), record)) {
        return false;
      }
      // The text goes on the row's first line; the further lines only add height.
      if (line == 0 && !InsertUnits(cell.text, cell.attrs)) return false;
    }
    // Space left after the last cell is filled too: with a grid of 80 and a last column of 60, the
    // filler runs from 62 to 80.
    if (!cells_.empty() && cells_.back().lastColumn + 2 < grid_) {
      if (!InsertTag(static_cast<std::uint16_t>(cells_.back().lastColumn + 2), grid, kFillerValue)) return false;
    }
    if (!InsertUnits(std::u16string(1, kTableLineEnd), end)) return false;
  }
  return true;
}

// ---- Borders ------------------------------------------------------------------

void CRtfTableBuilder::DrawRowBorders() {
  CTextStore& text = *document_.text_;
  const std::size_t count = lineStarts_.size();
  const std::size_t firstRowLine = builtTopLine_ || count > 0 ? 1 : 0;
  // Goes from the bottom line up, because storing a grid changes its length and moves the lines
  // after it. The starts still to be visited lie above and stay valid.
  for (std::size_t l = count; l-- > 0;) {
    CParaRecordBlock block(&text);
    if (!block.AttachAt(lineStarts_[l])) continue;
    std::vector<char16_t> flags(static_cast<std::size_t>(grid_), 0);
    std::vector<CharAttr> attrs(static_cast<std::size_t>(grid_), kDefaultCharAttr);
    std::int32_t n = 0;
    if (!block.ReadRecordWithCharAttrs(kRecordGrid, flags.data(), attrs.data(), grid_, n)) continue;
    const bool top = l == 0 && firstRowLine == 1;
    const bool last = l + 1 == count;
    // A border that is given replaces what stands at the position, while a missing one puts a thin
    // rule only where there is none. A row without a top border thus keeps the bottom border of
    // the row above.
    auto horizontal = [&](const RtfBorderDef& border, bool present, std::int32_t from, std::int32_t to) {
      for (std::int32_t p = std::max(from, 1); p <= to && p < n; ++p) {
        CharAttr& a = attrs[static_cast<std::size_t>(p)];
        const int kind = present ? RuleKind(border) : 0;
        if (kind != 0) {
          flags[static_cast<std::size_t>(p)] |= kHorizontal;
          a.rotateAngle = static_cast<std::uint16_t>(kind);
          a.flags = static_cast<std::uint32_t>(border.colour);
          a.slantVAngle = 0;
        } else if ((flags[static_cast<std::size_t>(p)] & kHorizontal) == 0) {
          flags[static_cast<std::size_t>(p)] |= kHorizontal;
          a.rotateAngle = kThinRule;
          a.flags = 0;
          a.slantVAngle = 1;
        }
      }
    };
    // Neighbouring cells share the column between them. If only one gives a border there, that one
    // stays in either order; if both do, the left border of the later cell wins.
    auto vertical = [&](const RtfBorderDef& border, bool present, std::int32_t p) {
      if (p < 0 || p >= n) return;
      CharAttr& a = attrs[static_cast<std::size_t>(p)];
      const int kind = present ? RuleKind(border) : 0;
      if (kind != 0) {
        flags[static_cast<std::size_t>(p)] |= kVerticalUpper | kVerticalLower | kVerticalMark;
        // Vertical rules use other fields than horizontal ones, so a position where both meet can
        // hold both.
        a.charStyleKey = a.charSize = static_cast<std::uint16_t>(kind);
        a.charColor = a.decoColor = static_cast<std::uint32_t>(border.colour);
        a.horzRatio = a.vertRatio = 0;
      } else if ((flags[static_cast<std::size_t>(p)] & (kVerticalUpper | kVerticalLower)) == 0) {
        flags[static_cast<std::size_t>(p)] |= kVerticalUpper | kVerticalLower | kVerticalMark;
        a.charStyleKey = a.charSize = kThinRule;
        a.charColor = a.decoColor = 0;
        a.horzRatio = a.vertRatio = 1;
      }
    };
    for (const Cell& cell : cells_) {
      const RtfCellDef& def = cell.definition;
      // The line above the cells takes top borders only; if it belongs to the row before, its
      // vertical rules are already drawn.
      if (top) {
        horizontal(def.top, def.flags & RtfCellDef::kTop, cell.firstColumn - 1, cell.lastColumn);
        // A cell merged with the one above has no rule between them, so even the thin one just set
        // is removed.
        if (def.flags & RtfCellDef::kMerged) {
          for (std::int32_t p = std::max(cell.firstColumn - 1, 1); p <= cell.lastColumn && p < n; ++p) {
            flags[static_cast<std::size_t>(p)] &= static_cast<char16_t>(~kHorizontal);
          }
        }
        continue;
      }
      vertical(def.left, def.flags & RtfCellDef::kLeft, cell.firstColumn - 1);
      vertical(def.right, def.flags & RtfCellDef::kRight, cell.lastColumn + 1);
      if (last) {
        horizontal(def.bottom, def.flags & RtfCellDef::kBottom, cell.firstColumn - 1, cell.lastColumn);
        // The first cell of a vertical merge stays open at the bottom, to join the cell under it.
        if (def.flags & RtfCellDef::kMergeFirst) {
          for (std::int32_t p = std::max(cell.firstColumn - 1, 1); p <= cell.lastColumn && p < n; ++p) {
            flags[static_cast<std::size_t>(p)] &= static_cast<char16_t>(~kHorizontal);
          }
        }
      }
    }
    // The grid is kept in runs, so its length follows what it holds: the lines after it move.
    std::int32_t delta = 0;
    if (!block.SetRecordWithCharAttrs(kRecordGrid, flags.data(), attrs.data(), n, delta)) continue;
    // The lines below are already drawn, but their starts must stay correct because EndRow keeps
    // the last one for the next row.
    for (std::size_t k = l + 1; k < count; ++k) lineStarts_[k] += delta;
    if (lineStarts_[l] < document_.writePos_) document_.writePos_ += delta;
  }
}

}  // namespace mavo::ovmavo

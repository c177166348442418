/*
 * Cuts ruled-line tables out of a text store and later writes them as HTML tables. ExtractTables
 * walks the source, gathers neighbouring row paragraphs of one grid size into a region, moves
 * their units into a work store and leaves a placeholder whose item carries the region's numbers.
 * WriteTable takes such a region back, builds cells from the row records and cell markers, joins
 * them downwards, shares them out among tables and emits those. Both halves depend on Ready for
 * the work store, the reader and the maker. The row last built stays in previous_ and the region
 * in lastRegion_, so a region that follows directly can use that row's bottom line as its top
 * line.
 */
#include "editor-control/converters/html_table_walker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <new>
#include <set>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_maker.h"
#include "editor-control/converters/html_table.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/converters/html_text_buffer.h"
#include "editor-control/converters/text_format_reader.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_row_segments.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

using Cell = CHtmlTableCell;

// The record code that marks a paragraph as a table row; the record holds one unit of line bits
// for each grid position.
constexpr std::uint16_t kRowRecord = 144;
// A unit may combine these bits. The two halves are the parts of a vertical line above and below
// the centre; the boundary line runs along the row's lower edge, so a cell's top line has to come
// from the row above.
constexpr std::uint16_t kBit1 = CKeisenRowSegments::kUpperHalf;
constexpr std::uint16_t kBit2 = CKeisenRowSegments::kLowerHalf;
constexpr std::uint16_t kBit4 = CKeisenRowSegments::kCentreLine;
constexpr std::uint16_t kBit8 = CKeisenRowSegments::kBoundaryLine;
constexpr std::uint16_t kNoStyle = Cell::kNoStyle;
// Has to equal the count of values HtmlTableRegionData packs and ReadHtmlTableRegion unpacks.
constexpr std::int32_t kRegionValues = 10;
constexpr std::int32_t kNear = 3;       // positions a cell may start after the scan position
constexpr std::int32_t kLinkReach = 4;  // positions a lower cell may start right of an upper one
constexpr std::int32_t kRuleCentre = 5;
constexpr std::int32_t kRuleLeft = 10;
constexpr std::int32_t kRuleRight = 11;
constexpr std::uint8_t kNoShading = 255;
constexpr std::uint8_t kPatternShading = 100;

// Both tables are indexed by the low four bits of a line style: style 3 gives a border of 3 and a
// rule of size 5.
constexpr std::array<std::int16_t, 16> kBorderWidth = {1, 1, 2, 3, 1, 2, 3, 3, 1, 2, 1, 2, 1, 2, 3, 3};
constexpr std::array<std::int32_t, 16> kRuleSize = {1, 1, 3, 5, 1, 3, 5, 5, 1, 3, 1, 3, 1, 3, 5, 5};
constexpr std::array<std::int32_t, 8> kPatternPercent = {100, 10, 20, 30, 20, 20, 10, 20};

// The side of a position record each bit's look is kept on.
int SideOfBit(std::uint16_t bit) {
  // The numbers are the side indexes CKeisenRowSegments::SideOf expects; the boundary line falls
  // to the default.
  switch (bit) {
    case kBit1: return 0;
    case kBit2: return 1;
    case kBit4: return 2;
    default: return 3;
  }
}

// A colour mixed with white, percent of it against white.
std::uint32_t MixWithWhite(std::int32_t colour, std::int32_t percent) {
  // Each byte is mixed alone, so the order of the channels does not matter. Black at 50 percent
  // gives 255 * 50 / 100 = 127 in each channel. The percentage has to lie in 0 to 100, since the
  // unsigned difference would wrap above that.
  const auto c = static_cast<std::uint32_t>(colour);
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t v = (c >> shift) & 0xFF;
    const std::uint32_t mixed = (v * static_cast<std::uint32_t>(percent) + 0xFF * static_cast<std::uint32_t>(100 - percent)) / 100;
    out |= (mixed & 0xFF) << shift;
  }
  return out;
}

// WriteRule takes a cell whose text begins with one of these units as empty.
bool IsBreak(char16_t u) { return (u >= 10 && u <= 14) || u == 18; }

// The sides of a cell from its boundary words.
std::uint16_t SidesOf(std::uint32_t lw, std::uint32_t rw) {
  // In both words 1 is the upper half, 2 the lower half and 8 the centre line at the boundary.
  // Without a centre line at the left there is nothing above or below, only left and right. Lines
  // that go down at the ends mean the cell hangs under the centre line and has a top; lines that
  // go up mean it stands on it and has a bottom.
  const std::uint32_t x = lw & 3, y = rw & 3;
  if (!(lw & 8)) return Cell::kLeft | Cell::kRight;
  // Tested before the single cases, so when both ends have a lower half the top wins, even if
  // upper halves are there too.
  if ((lw & 2) && (rw & 2)) return Cell::kTop | Cell::kLeft | Cell::kRight;
  if (x == 1 && y == 2) return Cell::kTop | Cell::kRight;
  if (x == 2 && y == 1) return Cell::kTop | Cell::kLeft;
  if (x == 1 && y == 1) return Cell::kBottom | Cell::kLeft | Cell::kRight;
  if (x == 0 && y == 2) return Cell::kTop | Cell::kRight;
  if (x == 0 && y == 1) return Cell::kBottom | Cell::kRight;
  if (x == 2 && y == 0) return Cell::kTop | Cell::kLeft;
  if (x == 1 && y == 0) return Cell::kBottom | Cell::kLeft;
  // Reached when one end has both halves and the other only the upper one; whatever is left after
  // this counts as having a top.
  if ((lw & 1) && (rw & 1)) return Cell::kBottom | Cell::kLeft | Cell::kRight;
  return Cell::kTop | Cell::kLeft | Cell::kRight;
}

bool HasText(const Cell& cell) {
  // BuildRow sets markerStart from a cell marker, while ScanCell leaves it unset, so a cell found
  // by the scan alone has no text in this sense.
  return std::any_of(cell.ranges.begin(), cell.ranges.end(),
                     [](const CellTextRange& r) { return r.markerStart >= 0; });
}

}  // namespace

std::vector<std::uint8_t> HtmlTableRegionData(const HtmlTableRegion& r) {
  // The order is the stored format: ReadHtmlTableRegion assigns the values back by position.
  return HtmlItemData({r.store, r.start, r.end, r.pageStyle, r.column, r.firstRowFlags, r.lastRowFlags, r.sourceStart,
                       r.sourceNext, r.rowCount});
}

bool ReadHtmlTableRegion(const std::vector<std::uint8_t>& data, HtmlTableRegion& r) {
  // Data too short for all values is refused before anything is read, and r stays as it was. Extra
  // bytes at the end are ignored.
  if (data.size() < kRegionValues * sizeof(std::int32_t)) return false;
  std::int32_t v[kRegionValues];
  for (std::size_t i = 0; i < kRegionValues; ++i) v[i] = HtmlItemValue(data, i);
  // Filled by position, so the members of HtmlTableRegion have to keep this order.
  r = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
  return true;
}

std::uint16_t CHtmlTableWalker::RowRecord::At(std::int32_t i) const {
  // Positions off the grid read as having no lines, which lets the scans look before the first and
  // past the last position without tests of their own.
  return i >= 0 && i < N() ? flags[static_cast<std::size_t>(i)] : 0;
}

CHtmlTableWalker::LineAttr CHtmlTableWalker::GetLineAttr(const RowRecord& row, std::int32_t i, std::uint16_t bits) {
  LineAttr out;
  const std::uint16_t f = row.At(i);
  for (const std::uint16_t bit : {kBit1, kBit2, kBit8, kBit4}) {
    // A set bit proves that i is on the grid, since At gives 0 elsewhere; only then may attrs be
    // indexed. The first bit both asked for and set decides, in the order of the loop and not of
    // the caller.
    if (!(bits & bit) || !(f & bit)) continue;
    const CKeisenRowSegments::Side side = CKeisenRowSegments::SideOf(row.attrs[static_cast<std::size_t>(i)], SideOfBit(bit));
    out.present = true;
    out.colour = static_cast<std::int32_t>(side.colour);
    // A line with a back value stays present but gets no style, so callers that need a drawn line
    // must test the style as well.
    out.style = side.back != 0 ? kNoStyle : static_cast<std::uint16_t>(std::clamp(side.style, 0, 0xFFFF));
    return out;
  }
  return out;
}

std::uint16_t CHtmlTableWalker::ScanRow(const RowRecord& row, bool& ranThrough) {
  // The result is l + 2m + 4b + 8t. b stays 1 while no upper half is met, t while no lower half is
  // met, and l and m mark a row with only centre lines or only boundary lines. Lower halves alone
  // give 4, an opening row; upper halves alone give 8, a closing row; centre lines alone give 1 +
  // 4 + 8 = 13.
  int l = 0, m = 0, b = 1, t = 1;
  bool seen4 = false, seen8 = false;
  ranThrough = false;
  for (const std::uint16_t f : row.flags) {
    if (f & kBit2) {
      l = t = m = 0;
      // Upper and lower halves have both been met: an ordinary row inside a table. All four values
      // are 0 here, and ranThrough stays false to tell the caller the scan stopped early.
      if (b == 0) return static_cast<std::uint16_t>(l + 2 * m + 4 * b + 8 * t);
    }
    if (f & kBit1) {
      l = m = b = 0;
      if (t == 0) return static_cast<std::uint16_t>(l + 2 * m + 4 * b + 8 * t);
    }
    if (f & kBit4) {
      if (seen8) {
        // Centre and boundary lines in one row cancel both marks, so such a row does not count as
        // a lone line.
        l = m = 0;
      } else {
        l = (b == 1 && t == 1) ? 1 : 0;
      }
      seen4 = true;
    }
    if (f & kBit8) {
      if (seen4) {
        l = m = 0;
      } else if (b == 1 && t == 1) {
        m = 1;
      }
      seen8 = true;
    }
  }
  ranThrough = true;
  return static_cast<std::uint16_t>(l + 2 * m + 4 * b + 8 * t);
}

CHtmlTableWalker::CHtmlTableWalker(CHtmlExportContext& owner)
    : owner_(owner), host_(owner.Host()), model_(owner.Host().HtmlModel()) {}

CHtmlTableWalker::~CHtmlTableWalker() {
  // The maker is attached to the work store, so it goes before the store is removed.
  maker_.reset();
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (work_ && stores) static_cast<void>(stores->RemoveStore(workNumber_));  // gone already: nothing to remove
}

int CHtmlTableWalker::Ready() {
  // ready_ is set only at the end, once the maker and the reader are both attached to the work
  // store; later calls then return at once.
  if (ready_) return 1;
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (!stores || !model_->GetStyleTable() || !model_->GetFontTable()) return 0;
  try {
    reader_ = std::make_unique<CTextFormatReader>(*model_->GetStyleTable(), *model_->GetFontTable());
    width_ = reader_->GetTextWidth();
    // Converted at ten times the width, so that CellWidth keeps a decimal through its division by
    // the characters of a line.
    width10_ = host_.HtmlScreenPixels(width_ * 10);
    if (!stores->CreateStore(CTextStoreTable::kSecondaryKind, workNumber_, work_) || !work_) {
      work_ = nullptr;
      return 0;
    }
    maker_ = std::make_unique<CHtmlMaker>(owner_, nullptr, CHtmlMaker::kMainText);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (maker_->Attach(work_, owner_.TargetName(), nullptr) != 1 || reader_->Attach(work_) != 1) return 0;
  ready_ = true;
  return 1;
}

bool CHtmlTableWalker::ReadRow(CTextStore& store, std::int32_t block, RowRecord& row) const {
  CParaRecordBlock record(&store);
  std::int32_t length = 0;
  if (record.AttachAt(block) == 0 || record.GetTextLength(length) != 1 || length <= 0) return false;
  // The paragraph's length serves as the upper limit for the record's units. Flags and attributes
  // are then both cut to the count really read, because GetLineAttr indexes them in parallel.
  std::vector<char16_t> units(static_cast<std::size_t>(length));
  row.attrs.resize(static_cast<std::size_t>(length));
  std::int32_t count = 0;
  if (record.ReadRecordWithCharAttrs(kRowRecord, units.data(), row.attrs.data(), length, count) != 1 || count <= 0) {
    return false;
  }
  row.flags.assign(units.begin(), units.begin() + count);
  row.attrs.resize(static_cast<std::size_t>(count));
  return true;
}

// ---- Extraction ------------------------------------------------------------

int CHtmlTableWalker::ExtractTables(std::int32_t start) {
  // column_ and pageStyle_ follow the control tags passed on the way, so each region gets the
  // values in force where it stands. A start the walker cannot take counts as success with nothing
  // to extract.
  if (!source_ || Ready() != 1) return 0;
  CTextItemWalker walker(*source_, model_);
  if (walker.SetPosition(start) != 1) return 1;
  for (;;) {
    if (walker.IsPageControlTag()) {
      const std::uint16_t subtype = walker.GetControlSubtype();
      if (subtype == CPageControlTags::kColumnCount || subtype == CPageControlTags::kSingleColumn) {
        column_ = walker.GetControlValue();
      } else if (subtype == CPageControlTags::kPageBreak) {
        pageStyle_ = walker.GetControlValue();
      }
    } else if (walker.IsParaRecordTag()) {
      CParaRecordBlock block(source_);
      if (block.AttachAt(walker.GetPosition()) == 0) return 0;
      std::int32_t codePos = 0, length = 0;
      if (block.FindRecord(kRowRecord, codePos, length) == 1) {
        std::int32_t resume = 0;
        // The region's paragraphs are gone after this call, so the walker must be set anew; resume
        // is the placeholder, and the move below steps past it.
        if (ScanRegion(walker.GetPosition(), resume) != 1 || walker.SetPosition(resume) != 1) return 0;
      }
    }
    if (walker.MoveToNextBlock() != 1) return 1;
  }
}

// The region from the row at block: its rows up to the first that does not
// go on with it, cut out and left as a placeholder; resume is where the walk
// goes on (the placeholder).
int CHtmlTableWalker::ScanRegion(std::int32_t block, std::int32_t& resume) {
  std::int32_t rows = 0;
  std::int32_t end = -1;
  std::int32_t n = 0;
  CTextItemWalker walker(*source_, model_);
  for (std::int32_t at = block;;) {
    if (!ReadRow(*source_, at, current_)) return 0;
    // The first row fixes the grid size; a later paragraph with another size ends the region.
    if (rows == 0) n = current_.N();
    ++rows;
    bool ranThrough = false;
    const std::uint16_t flags = ScanRow(current_, ranThrough);
    if (walker.SetPosition(at) != 1 || walker.FindNextPageBreak() != 1) return 0;
    // A row reaches up to and including the break after its text, so the region's end is one past
    // that break.
    const std::int32_t after = walker.GetPosition() + 1;
    const bool l = flags & html_row::kL, m = flags & html_row::kM, b = flags & html_row::kB,
               t = flags & html_row::kT;
    // Only rows without both kinds of vertical halves can open or close a table; ordinary inner
    // rows skip this and just extend the region.
    if (ranThrough && flags != 0) {
      if (end >= 0) {
        // Upper halves only: the closing row, which still belongs to the region.
        if (!b && t) {
          end = after;
          lastRowFlags_ = static_cast<std::uint16_t>(flags & (html_row::kL | html_row::kM)) | html_row::kT;
          break;
        }
        if (l || m || b) {
          // An opening row or a lone line after earlier rows starts something new. It is taken off
          // the count again and end is not moved, so the outer walk meets it as the first row of
          // its own region.
          --rows;
          break;
        }
      } else if (l || m || t) {
        // A first row that is a lone line, is blank or already closes makes a region of one row;
        // WriteTable may turn it into a horizontal rule.
        end = after;
        firstRowFlags_ = lastRowFlags_ = flags;
        break;
      }
    }
    end = after;
    if (rows == 1) firstRowFlags_ = flags;
    lastRowFlags_ = flags;
    // The next row: past anchors of objects, a paragraph of the same grid.
    if (walker.MoveNext() != 1) break;
    // Anchors between two rows are cut along with them, because end moves past them with the next
    // row; anchors after the last row stay in the source.
    while (walker.IsElementOfType48()) {
      if (walker.MoveNext() != 1) break;
    }
    RowRecord next;
    // The next paragraph is read into a row of its own, so a mismatch leaves current_ as it is.
    if (!walker.IsParaRecordTag() || !ReadRow(*source_, walker.GetPosition(), next) || next.N() != n) break;
    at = walker.GetPosition();
  }
  // CutRegion takes the grid size from current_. That may be the row just left out, but its size
  // was checked to be the same.
  if (CutRegion(block, end, rows) != 1) return 0;
  resume = block;
  return 1;
}

std::int32_t CHtmlTableWalker::CharsPerLine() const {
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  // The text area counts half-width positions; a line holds half as many
  // characters, as the ruled grid's two positions per character say.
  return styles ? GetImportTextArea(styles->DocumentPageStyle()).charactersPerLine / 2 : 0;
}

int CHtmlTableWalker::CutRegion(std::int32_t start, std::int32_t end, std::int32_t rows) {
  // The units are copied to the work store before they are deleted from the source, and the
  // placeholder goes in last, at the position the deletion freed.
  const std::int32_t count = end - start;
  if (count <= 0) return 0;
  static_cast<void>(reader_->SetPageStyle(pageStyle_));  // always 1
  static_cast<void>(reader_->SetColumn(column_));        // always 1
  // True when the grid does not fit the page's line: 80 positions are 40 characters, so a line of
  // 40 characters needs no reset. The column then falls back to 0 and a page break tag is set
  // behind the placeholder.
  const bool reset = CharsPerLine() != current_.N() / 2;
  if (reset) column_ = 0;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> records(static_cast<std::size_t>(count));
  if (source_->ReadUnitsAndCharAttrs(start, count, units.data(), records.data()) != count) return 0;
  HtmlTableRegion r;
  r.store = workNumber_;
  // New units go in before the work store's last unit. With a count of 1 and 40 units to insert,
  // the region starts at 0 and ends at 40, the end being exclusive.
  r.start = work_->Count() - 1;
  if (work_->InsertUnits(r.start, count, units.data(), records.data()) != count) return 0;
  if (source_->DeleteUnits(start, count) != count) return 0;
  r.end = work_->Count() - 1;
  r.pageStyle = pageStyle_;
  r.column = column_;
  r.firstRowFlags = firstRowFlags_;
  r.lastRowFlags = lastRowFlags_;
  r.sourceStart = start;
  // Where the source goes on after the placeholder and the page break tag, if one is inserted
  // below. BuildRows compares it with the next region's sourceStart, so both lengths must match
  // what is really inserted.
  r.sourceNext = start + kHtmlPlaceholderLength + (reset ? CPageControlTags::kPageBreakUnits : 0);
  r.rowCount = rows;
  CHtmlItemStore* items = owner_.Items();
  std::int32_t key = 0;
  if (!items || items->Add(html_item::kTable, HtmlTableRegionData(r), key) != 1) return 0;
  if (items->InsertElements(html_item::kTable, key, *source_, start) != kHtmlPlaceholderLength) return 0;
  if (reset && !CPageControlTags::InsertPageBreakTag(start + kHtmlPlaceholderLength, source_, 0)) return 0;
  return 1;
}

// ---- Writing ---------------------------------------------------------------

int CHtmlTableWalker::WriteTable(const HtmlTableRegion& region, CHtmlTextBuffer& buffer) {
  // Region positions mean something only in the work store they were cut into, so a region of
  // another store is refused.
  if (Ready() != 1 || region.store != workNumber_) return 0;
  region_ = region;
  tables_.clear();
  try {
    // This first table collects all rows while they are built and merged; Group then takes it out
    // and fills tables_ with the tables to be written.
    tables_.push_back(std::make_unique<CHtmlTable>());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  static_cast<void>(reader_->SetPageStyle(region.pageStyle));  // always 1
  static_cast<void>(reader_->SetColumn(region.column));        // always 1
  // Measured again for each region, as the page style and column just set decide the width of the
  // text.
  width_ = reader_->GetTextWidth();
  width10_ = host_.HtmlScreenPixels(width_ * 10);
  int done = BuildRows(region);
  if (done == 1) {
    Merge(region.rowCount, region.firstRowFlags, region.lastRowFlags);
    // A single row with only centre lines or only boundary lines is no table and is written as a
    // horizontal rule.
    const bool rule = region.rowCount <= 1 && (region.lastRowFlags & (html_row::kL | html_row::kM));
    done = rule ? WriteRule(buffer) : Group(region.rowCount) == 1 ? Emit(buffer) : 0;
  }
  tables_.clear();
  // Kept even when writing failed, for the adjacency test of the next region.
  lastRegion_ = region;
  hasLastRegion_ = true;
  return done;
}

int CHtmlTableWalker::BuildRows(const HtmlTableRegion& region) {
  CTextItemWalker walker(*work_, model_);
  if (walker.SetPosition(region.start) != 1) return 0;
  // Nothing lies between this region and the one written before it, so previous_, still holding
  // that region's last row, can give the first row its top lines.
  const bool adjacent = hasLastRegion_ && lastRegion_.sourceNext == region.sourceStart;
  if (!walker.IsParaRecordTag() && walker.FindNextParaRecordTag() != 1) return 0;
  for (std::int32_t index = 0; walker.GetPosition() < region.end; ++index) {
    if (BuildRow(walker.GetPosition(), index, adjacent) != 1) return 0;
    if (walker.FindNextParaRecordTag() != 1) break;
  }
  return 1;
}

int CHtmlTableWalker::BuildRow(std::int32_t block, std::int32_t index, bool adjacent) {
  if (!ReadRow(*work_, block, current_)) return 0;
  // n_ outlives the row: CellWidth and WriteRule use it after current_ has been swapped away.
  const std::int32_t n = n_ = current_.N();
  CTextItemWalker walker(*work_, model_);
  if (walker.SetPosition(block) != 1) return 0;
  const std::int32_t blockEnd = block + walker.GetItemLength();
  std::int32_t lineEnd = -1;
  if (walker.FindNextPageBreak() == 1) lineEnd = walker.GetPosition();
  // Without a break the row's text runs to the store's last unit, which is left out.
  const std::int32_t stop = lineEnd >= 0 ? lineEnd : work_->Count() - 1;
  CHtmlTable& collecting = *tables_.back();
  CHtmlTableRow* row = collecting.NewRow();
  if (!row) return 0;
  row->rowIndex = index;
  // The row above counts only if its grid has the same size; otherwise the positions of the two
  // records do not correspond.
  const bool hasAbove = (index > 0 || adjacent) && previous_.N() == n;
  const CKeisenTags marks(work_);
  if (walker.SetPosition(block) != 1) return 0;
  Cell* before = nullptr;
  while (walker.FindNextRuledLineTag() == 1 && walker.GetPosition() < stop) {
    const std::int32_t marker = walker.GetPosition();
    KeisenTagInfo info;
    if (!marks.ReadTag(marker, info)) return 0;
    Cell* cell = row->NewCell();
    CellTextRange* range = cell ? cell->NewRange() : nullptr;
    if (!range) return 0;
    cell->rowIndex = index;
    cell->firstPos = info.value1;
    cell->lastPos = info.value2;
    // A cell's text ends where the next marker begins. Each new range is first given the row's
    // end, which therefore stays in force for the last cell.
    if (before) before->ranges.front().textEnd = marker;
    range->textStart = marker + walker.GetItemLength();
    range->textEnd = stop;
    range->blockStart = block;
    range->blockEnd = blockEnd;
    range->markerStart = marker;
    range->markerEnd = marker + walker.GetItemLength();
    // The cell's share of the text width, multiplied before the division: positions 0 to 20 of 80
    // in a width of 800 give 200.
    range->width = n > 0 ? width_ * (cell->lastPos - cell->firstPos) / n : 0;
    const std::int32_t f = cell->firstPos, l = cell->lastPos;
    auto firstWith = [&](const RowRecord& r, std::uint16_t bits) {
      for (std::int32_t i = f; i <= l - 1; ++i) {
        const LineAttr a = GetLineAttr(r, i, bits);
        if (a.present) return a;
      }
      return LineAttr{};
    };
    if (hasAbove) {
      // The row's own record has only its lower line, so the top line is looked up in the row
      // above.
      if (const LineAttr a = firstWith(previous_, kBit8); a.present) {
        cell->sides |= Cell::kTop;
        cell->topColour = a.colour;
        cell->topStyle = a.style;
      }
    }
    if (const LineAttr a = firstWith(current_, kBit8); a.present) {
      cell->sides |= Cell::kBottom;
      cell->bottomColour = a.colour;
      cell->bottomStyle = a.style;
    }
    // The line may stand one or two positions past the cell; the nearer one is taken. A cell
    // ending at 20 looks at 21, then 22.
    for (const std::int32_t i : {l + 1, l + 2}) {
      const LineAttr a = GetLineAttr(current_, i, kBit1 | kBit2 | kBit4);
      if (!a.present) continue;
      cell->sides |= Cell::kRight;
      cell->rightColour = a.colour;
      cell->rightStyle = a.style;
      break;
    }
    // Tried in this order until one is present. The centre line is looked for one position further
    // out than the halves: a cell starting at 5 tests halves at 4, centre at 3, halves at 3,
    // centre at 2.
    const std::pair<std::int32_t, std::uint16_t> leftTests[] = {
        {f - 1, kBit1 | kBit2}, {f - 2, kBit4}, {f - 2, kBit1 | kBit2}, {f - 3, kBit4}};
    for (const auto& [i, bits] : leftTests) {
      const LineAttr a = GetLineAttr(current_, i, bits);
      if (!a.present) continue;
      cell->sides |= Cell::kLeft;
      cell->leftColour = a.colour;
      cell->leftStyle = a.style;
      break;
    }
    // The frame takes one side's look, left before right before bottom; Attributes uses that of a
    // table's first cell for the border.
    if (cell->sides & Cell::kLeft) {
      cell->frameColour = cell->leftColour;
      cell->frameStyle = cell->leftStyle;
    } else if (cell->sides & Cell::kRight) {
      cell->frameColour = cell->rightColour;
      cell->frameStyle = cell->rightStyle;
    } else if (cell->sides & Cell::kBottom) {
      cell->frameColour = cell->bottomColour;
      cell->frameStyle = cell->bottomStyle;
    }
    before = cell;
  }
  // ScanCell may set this again while FitRow runs, so it has to be cleared for each row.
  openRow_ = false;
  // Before LinkRows, which compares cell edges that are only settled here, and before the swap,
  // since the scans read current_.
  if (FitRow(*row, hasAbove, block, blockEnd, stop) != 1) return 0;
  if (index > 0) {
    if (CHtmlTableRow* upper = collecting.GetRow(collecting.RowCount() - 2)) LinkRows(*upper, *row);
  }
  // The row becomes the one above for the next row, or for the next region if that follows
  // directly.
  std::swap(previous_, current_);
  return 1;
}

// ---- Boundary scans --------------------------------------------------------

CHtmlTableWalker::Boundary CHtmlTableWalker::LeftBoundary(std::int32_t a) const {
  const RowRecord& f = current_;
  const std::int32_t n = f.N();
  Boundary out;
  // Bits 4 and 16 describe the position left of the start, a centre line and a boundary line
  // there; 1, 2 and 8 describe the position where the scan stops.
  std::uint32_t word = ((f.At(a - 1) & kBit4) ? 4u : 0u) | ((f.At(a - 1) & kBit8) ? 16u : 0u);
  for (std::int32_t i = std::max(a, 0); i < n; ++i) {
    const std::uint16_t bits = f.At(i);
    if (bits & kBit1) word |= 1;
    if (bits & kBit2) word |= 2;
    if (bits & kBit4) {
      word |= 8;
    } else {
      word &= ~8u;
    }
    // Stops at the first position with a vertical half or a centre line. A boundary line alone
    // does not stop it.
    if (!(word & (1 | 2 | 8))) continue;
    out.position = i;
    out.word = word;
    const LineAttr colour = GetLineAttr(f, i, bits & kBit1 ? kBit1 : bits & kBit2 ? kBit2 : kBit4);
    out.colour = colour.colour;
    // The style may come from another bit than the colour: the first one that has a style at all.
    for (const std::uint16_t bit : {kBit1, kBit2, kBit4}) {
      const LineAttr s = GetLineAttr(f, i, bit);
      if (s.present && s.style != kNoStyle) {
        out.style = s.style;
        break;
      }
    }
    return out;
  }
  // Nothing found: the boundary is the end of the grid, and the look keeps its defaults.
  out.position = n;
  out.word = word;
  return out;
}

CHtmlTableWalker::Boundary CHtmlTableWalker::RightBoundary(std::int32_t a, std::uint32_t lw) const {
  const RowRecord& f = current_;
  const std::int32_t n = f.N();
  Boundary out;
  // Counts lower halves minus upper halves, from the left boundary through to the stop. Lines
  // going down at both ends give 2, lines going up give -2, and lines passing through give 0.
  std::int32_t depth = ((lw & 2) ? 1 : 0) - ((lw & 1) ? 1 : 0);
  std::uint32_t word = 0;
  bool run = false, taken = false;
  std::int32_t kept = -1;
  std::int32_t r = n;
  for (std::int32_t i = std::max(a, 0);; ++i) {
    if (i >= n) {
      r = n;
      break;
    }
    const std::uint16_t bits = f.At(i);
    if (bits & kBit1) {
      word |= 1;
      --depth;
    } else {
      word &= ~1u;
    }
    if (bits & kBit2) {
      word |= 2;
      ++depth;
    } else {
      word &= ~2u;
    }
    if (bits & kBit4) {
      word |= 8;
      // True only when a centre line is there from the very first position; one that begins later
      // ends the cell instead of starting a run.
      run = i == a || run;
    } else {
      word &= ~8u;
    }
    if (!taken) {
      // The look is that of the first line met; a centre line counts only while it belongs to the
      // run.
      const std::uint16_t look = bits & kBit1 ? kBit1 : bits & kBit2 ? kBit2 : (run && (bits & kBit4)) ? kBit4 : 0;
      if (look) {
        const LineAttr la = GetLineAttr(f, i, look);
        out.colour = la.colour;
        out.style = la.style;
        taken = true;
      }
    }
    if (lw & 2) {
      // A second lower half follows one that was passed over, so the boundary is the earlier one.
      // With branches down at 10 and 20, the result is 10.
      if ((word & 2) && kept >= 0) {
        r = kept;
        break;
      }
      if (word & 2) {
        kept = i;
        // A branch that only goes down from a centre line does not end the cell yet; it is
        // remembered in kept and the scan goes on. Any other lower half is the boundary at once.
        if (!(!(word & 1) && (word & 8))) {
          r = i;
          break;
        }
      } else if ((word & 1) && !(lw & 8)) {
        r = i;
        break;
      }
    } else if (((lw & 1) && (word & 1)) || (!(lw & 1) && (word & 3))) {
      r = i;
      break;
    }
    // The cell also ends where the centre line it began with breaks off, or where one begins if it
    // had none.
    if (!((run && (word & 8)) || (!run && !(word & 8)))) {
      r = i;
      break;
    }
  }
  const std::uint16_t at = f.At(r), left = f.At(r - 1);
  // The word is made afresh from the stop and its left neighbour, since the bits gathered in the
  // loop describe only the last position read. At the end of the grid the bits of the stop itself
  // are 0.
  out.position = r;
  out.depth = depth;
  out.word = ((at & kBit1) ? 1u : 0u) | ((at & kBit2) ? 2u : 0u) | ((left & kBit4) ? 4u : 0u) |
             ((at & kBit4) ? 8u : 0u) | ((left & kBit8) ? 16u : 0u) | ((at & kBit8) ? 32u : 0u);
  return out;
}

int CHtmlTableWalker::ScanCell(Cell& cell, std::int32_t p, bool hasAbove, std::int32_t block, std::int32_t blockEnd) {
  const Boundary left = LeftBoundary(p);
  const Boundary right = RightBoundary(left.position + 1, left.word);
  cell.firstPos = p;
  // At least p, so a cell never ends before it starts.
  cell.lastPos = std::max(p, right.position - 1);
  cell.depth = right.depth;
  std::uint16_t sides = SidesOf(left.word, right.word);
  auto ruledUnder = [&](const RowRecord& r) {
    // A span without positions counts as not ruled; otherwise one gap or one line without a style
    // is enough to refuse the side.
    if (right.position - 2 < p) return false;
    for (std::int32_t i = p; i <= right.position - 2; ++i) {
      const LineAttr a = GetLineAttr(r, i, kBit8);
      if (!a.present || a.style == kNoStyle) return false;
    }
    return true;
  };
  if (hasAbove && ruledUnder(previous_)) sides |= Cell::kTop;
  if (ruledUnder(current_)) sides |= Cell::kBottom;
  // The mask drops bits 4 to 32, so 3 means vertical lines passing through at both ends: 1 + 2 + 8
  // = 11 becomes 3. With a centre line between them, this row alone cannot say which side is
  // ruled; the cell is marked open and FitRow gives it sides from its neighbours.
  if (right.depth == 0 && (left.word & 0xFFC3) == 3 && (left.word & 8) && (right.word & 0xFFC3) == 3) {
    sides &= static_cast<std::uint16_t>(~(Cell::kTop | Cell::kBottom));
    cell.openSides = true;
    openRow_ = true;
  }
  cell.sides = sides;
  // One look serves all sides and the frame, from the left boundary where it has one and from the
  // right otherwise.
  const std::int32_t colour = left.colour != -1 ? left.colour : right.colour;
  const std::uint16_t style = left.style != kNoStyle ? left.style : right.style;
  cell.leftColour = cell.rightColour = cell.topColour = cell.bottomColour = cell.frameColour = colour;
  cell.leftStyle = cell.rightStyle = cell.topStyle = cell.bottomStyle = cell.frameStyle = style;
  cell.ranges.clear();
  CellTextRange* range = cell.NewRange();
  if (!range) return 0;
  range->blockStart = block;
  range->blockEnd = blockEnd;
  range->width = 0;
  // Marks a cell without a marker of its own. FitRow clears this for a marker cell that only
  // borrows its positions from the scan.
  cell.fromScan = true;
  return 1;
}

int CHtmlTableWalker::FitRow(CHtmlTableRow& row, bool hasAbove, std::int32_t block, std::int32_t blockEnd,
                             std::int32_t lineEnd) {
  const std::int32_t n = current_.N();
  // p is the next grid position still to be covered. A first line within three positions of the
  // edge sets the start; one further in leaves the start at 0.
  const Boundary start = RightBoundary(0, 0);
  std::int32_t p = start.position < kNear ? start.position : 0;
  // A row without cell markers is one cell from the scan; the row's text is
  // its own, so that none of it is lost.
  if (row.CellCount() == 0) {
    Cell* cell = row.NewCell();
    if (!cell || ScanCell(*cell, p, hasAbove, block, blockEnd) != 1) return 0;
    cell->rowIndex = row.rowIndex;
    cell->ranges.front().textStart = blockEnd;
    cell->ranges.front().textEnd = lineEnd;
    return 1;
  }
  for (std::int32_t c = 0; c < row.CellCount(); ++c) {
    Cell* cell = row.GetCell(c);
    // The marker gives no grid positions, so they come from the scan; its text range is set aside
    // first, because ScanCell replaces the ranges.
    if (cell->firstPos == 0 && cell->lastPos == 0) {
      CellTextRange keep = cell->ranges.front();
      if (ScanCell(*cell, p, hasAbove, block, blockEnd) != 1) return 0;
      cell->fromScan = false;
      cell->ranges.front() = keep;
      p = cell->lastPos + 1;
      continue;
    }
    // Close enough to count as adjoining: with p at 20, a cell at 22 is pulled back to 20, and its
    // right edge is measured again from the lines. A cell at 23 leaves a gap, which a scan cell
    // fills.
    if (cell->firstPos < p + kNear) {
      cell->firstPos = p;
      const Boundary left = LeftBoundary(cell->firstPos);
      const Boundary right = RightBoundary(cell->firstPos + 1, left.word);
      cell->lastPos = std::max(cell->firstPos, right.position - 1);
      p = right.position;
      continue;
    }
    Cell* gap = row.NewCellAt(c - 1);
    if (!gap || ScanCell(*gap, p, hasAbove, block, blockEnd) != 1) return 0;
    gap->rowIndex = row.rowIndex;
    p = gap->lastPos + 1;
  }
  // Fills the rest of the row until at most two positions are left: for 80 positions, while the
  // last cell ends before 77.
  for (Cell* last = row.GetCell(row.CellCount() - 1); last && last->lastPos < n - 1 - 2;
       last = row.GetCell(row.CellCount() - 1)) {
    Cell* tail = row.NewCell();
    if (!tail || ScanCell(*tail, last->lastPos + 1, hasAbove, block, blockEnd) != 1) return 0;
    tail->rowIndex = row.rowIndex;
    // The scan made no progress, so going on would add cells without end.
    if (tail->lastPos <= last->lastPos) break;
  }
  if (Cell* last = row.GetCell(row.CellCount() - 1); last && last->lastPos >= n) last->lastPos = n - 1;
  if (!openRow_) return 1;
  // A run of open cells takes the sides of the scan cells around it.
  for (std::int32_t c = 0; c < row.CellCount();) {
    if (!row.GetCell(c)->openSides) {
      ++c;
      continue;
    }
    std::int32_t end = c;
    while (end < row.CellCount() && row.GetCell(end)->openSides) ++end;
    std::uint16_t gathered = 0;
    if (const Cell* before = row.GetCell(c - 1); before && before->fromScan) gathered |= before->sides;
    if (const Cell* after = row.GetCell(end); after && after->fromScan) gathered |= after->sides;
    // If the neighbours give neither top nor bottom, the depth decides, with 0 counting as top.
    if (!(gathered & (Cell::kTop | Cell::kBottom))) gathered |= row.GetCell(c)->depth <= 0 ? Cell::kTop : Cell::kBottom;
    for (std::int32_t i = c; i < end; ++i) row.GetCell(i)->sides |= gathered;
    c = end;
  }
  return 1;
}

// Both rows from their last cells leftwards; a cell missing on either side ends the linking.
void CHtmlTableWalker::LinkRows(CHtmlTableRow& upper, CHtmlTableRow& lower) {
  std::int32_t i = upper.CellCount() - 1, j = lower.CellCount() - 1;
  while (i >= 0 && j >= 0) {
    Cell* u = upper.GetCell(i);
    Cell* d = lower.GetCell(j);
    if (u->firstPos == d->firstPos) {
      // Linked only when both edges agree and neither cell has a line between them; Merge follows
      // these links to make one tall cell.
      if (u->lastPos == d->lastPos && !(u->sides & Cell::kBottom) && !(d->sides & Cell::kTop)) {
        u->below = d;
        d->above = u;
      }
      --i;
      --j;
      continue;
    }
    const bool upperLeft = u->firstPos < d->firstPos;
    // x is the cell that starts further left and y the other one; yi is the index in y's row, so
    // moving it steps that row leftwards.
    Cell* x = upperLeft ? u : d;
    Cell* y = upperLeft ? d : u;
    std::int32_t& yi = upperLeft ? j : i;
    CHtmlTableRow& yRow = upperLeft ? lower : upper;
    const Cell* leftOfY = yRow.GetCell(yi - 1);
    if (!leftOfY) {
      // y is the first cell of its row, so x has nothing to match further left and takes y's edge;
      // the next pass then finds both edges equal.
      x->firstPos = y->firstPos;
    } else if (y->firstPos > x->firstPos + kLinkReach || leftOfY->lastPos >= x->firstPos) {
      --yi;
    } else {
      y->firstPos = x->firstPos;
    }
  }
}

void CHtmlTableWalker::Merge(std::int32_t rows, std::int32_t firstFlags, std::int32_t lastFlags) {
  CHtmlTable& collecting = *tables_.back();
  for (std::int32_t r = 0; r < collecting.RowCount(); ++r) {
    CHtmlTableRow* row = collecting.GetRow(r);
    for (std::int32_t c = 0; c < row->CellCount(); ++c) {
      Cell* cell = row->GetCell(c);
      if (cell->mergedAway) continue;
      // Rows are taken from the top, so the chain is gathered by its uppermost cell, and its
      // ranges end up in row order, one for each row covered. RangeCount thus becomes the cell's
      // height in rows.
      for (Cell* lower = cell->below; lower; lower = lower->below) {
        if (!lower->ranges.empty()) cell->ranges.push_back(lower->ranges.front());
        // A lower cell's top is left out, as it would be inside the merged cell; linked cells have
        // no line there anyway.
        cell->sides |= lower->sides & (Cell::kBottom | Cell::kLeft | Cell::kRight);
        auto fill = [](std::int32_t& colour, std::uint16_t& style, std::int32_t c2, std::uint16_t s2) {
          if (colour == Cell::kNoColour) colour = c2;
          if (style == kNoStyle) style = s2;
        };
        fill(cell->leftColour, cell->leftStyle, lower->leftColour, lower->leftStyle);
        fill(cell->rightColour, cell->rightStyle, lower->rightColour, lower->rightStyle);
        fill(cell->bottomColour, cell->bottomStyle, lower->bottomColour, lower->bottomStyle);
        fill(cell->frameColour, cell->frameStyle, lower->frameColour, lower->frameStyle);
        lower->mergedAway = true;
      }
    }
  }
  // Backwards, so that removing a row or cell does not shift those still to be visited. Rows may
  // vanish here, which is why later steps compare rowIndex and not the place in the table.
  for (std::int32_t r = collecting.RowCount() - 1; r >= 0; --r) {
    CHtmlTableRow* row = collecting.GetRow(r);
    for (std::int32_t c = row->CellCount() - 1; c >= 0; --c) {
      // Erased in place: nothing is handed back.
      if (row->GetCell(c)->mergedAway) static_cast<void>(row->RemoveCell(c, true));
    }
    if (row->CellCount() == 0) static_cast<void>(collecting.RemoveRow(r, true));  // erased in place
  }
  for (std::int32_t r = 0; r < collecting.RowCount(); ++r) {
    CHtmlTableRow* row = collecting.GetRow(r);
    for (std::int32_t c = 0; c < row->CellCount(); ++c) {
      Cell* cell = row->GetCell(c);
      // For marker cells as tall as the region, the lines of an opening and a closing row are not
      // the cell's own. Taking them off can leave just left and right, which Group treats as a
      // box.
      if (cell->RangeCount() != rows || cell->fromScan) continue;
      if (firstFlags & (html_row::kL | html_row::kB)) cell->sides &= static_cast<std::uint16_t>(~Cell::kTop);
      if (lastFlags & (html_row::kL | html_row::kT)) cell->sides &= static_cast<std::uint16_t>(~Cell::kBottom);
    }
  }
}

// ---- Grouping --------------------------------------------------------------

int CHtmlTableWalker::Group(std::int32_t rows) {
  std::unique_ptr<CHtmlTable> collecting = std::move(tables_.back());
  tables_.pop_back();
  while (collecting->RowCount() > 0) {
    CHtmlTableRow* source = collecting->GetRow(0);
    while (source->CellCount() > 0) {
      std::unique_ptr<Cell> cell = source->RemoveCell(0, false);
      const std::uint16_t s = cell->sides;
      const bool spansAll = cell->RangeCount() == rows;
      const bool boxSides = s == 0 || s == (Cell::kTop | Cell::kBottom) || s == Cell::kLeft || s == Cell::kRight ||
                            s == (Cell::kLeft | Cell::kRight);
      const bool boxStyles = cell->topStyle == kNoStyle && cell->bottomStyle == kNoStyle &&
                             (cell->leftStyle != kNoStyle || cell->rightStyle != kNoStyle);
      // A cell over the full height without a proper frame gets a table to itself, written without
      // a border.
      bool own = spansAll && (boxSides || boxStyles);
      const bool box = own;
      bool placed = false;
      // Searched from the last table, last row and last cell, so the nearest earlier neighbour is
      // found first.
      for (std::int32_t t = static_cast<std::int32_t>(tables_.size()) - 1; !own && !placed && t >= 0; --t) {
        CHtmlTable& table = *tables_[static_cast<std::size_t>(t)];
        for (std::int32_t r = table.RowCount() - 1; !own && !placed && r >= 0; --r) {
          CHtmlTableRow* row = table.GetRow(r);
          for (std::int32_t c = row->CellCount() - 1; c >= 0; --c) {
            const Cell* x = row->GetCell(c);
            if (x->rowIndex == cell->rowIndex) {
              // A box takes no further cells, so a cell of the same row has to start a new table.
              if (table.isBox) {
                own = true;
              } else {
                // cell is empty after the move; placed ends all three loops before it is looked at
                // again.
                if (row->AddCell(std::move(cell)) != 1) return 0;
                placed = true;
              }
              break;
            }
            const auto holds = [x](std::int32_t pos) { return x->firstPos <= pos && pos <= x->lastPos; };
            // A cell above that holds either edge of this one puts it into the same table as a new
            // row: above 10 to 20, a cell at 15 to 30 belongs by its left edge.
            if (x->rowIndex < cell->rowIndex && (holds(cell->firstPos) || holds(cell->lastPos))) {
              CHtmlTableRow* added = table.NewRow();
              if (!added) return 0;
              added->rowIndex = cell->rowIndex;
              if (added->AddCell(std::move(cell)) != 1) return 0;
              placed = true;
              break;
            }
          }
        }
      }
      if (placed) continue;
      // A table of its own, among the others by its left edge.
      std::unique_ptr<CHtmlTable> table;
      try {
        table = std::make_unique<CHtmlTable>();
      } catch (const std::bad_alloc&) {
        return 0;
      }
      table->isBox = box;
      table->border = box ? -1 : 1;
      const std::int32_t last = cell->lastPos;
      CHtmlTableRow* row = table->NewRow();
      if (!row) return 0;
      row->rowIndex = cell->rowIndex;
      if (row->AddCell(std::move(cell)) != 1) return 0;
      // Kept in order of where each table's first cell ends, because Emit sets the tables side by
      // side in this order.
      auto at = std::find_if(tables_.begin(), tables_.end(), [last](const std::unique_ptr<CHtmlTable>& t) {
        const CHtmlTableRow* first = t->GetRow(0);
        const Cell* firstCell = first ? first->GetCell(0) : nullptr;
        return !first || !firstCell || firstCell->lastPos > last;
      });
      try {
        tables_.insert(at, std::move(table));
      } catch (const std::bad_alloc&) {
        return 0;
      }
    }
    static_cast<void>(collecting->RemoveRow(0, true));  // erased in place
  }
  // Only now, since the spans depend on all cells of a finished table.
  for (const std::unique_ptr<CHtmlTable>& table : tables_) Attributes(*table);
  return 1;
}

std::int16_t CHtmlTableWalker::CellWidth(std::int32_t first, std::int32_t last) const {
  const std::int32_t n = n_;
  // Edges are widened to whole characters of two positions, within 1 and n - 2. In a grid of 80, a
  // cell from 0 to 20 becomes 1 to 20, which is 10 of 40 characters; with width10_ at 8000 that is
  // 200 pixels.
  if (first % 2 == 0) first = std::max(first - 1, 1);
  if (last % 2 == 1) last = std::min(last + 1, n - 2);
  const std::int32_t half = n / 2;
  if (half <= 0) return 0;
  const std::int32_t w = width10_ / half * ((last - first + 1) / 2) / 10;
  return static_cast<std::int16_t>(std::clamp(w, 0, INT16_MAX));
}

void CHtmlTableWalker::Attributes(CHtmlTable& table) {
  if (const CHtmlTableRow* first = table.GetRow(0); first && first->GetCell(0)) {
    const Cell& c = *first->GetCell(0);
    const auto colour = static_cast<std::uint32_t>(c.frameColour == Cell::kNoColour ? 0 : c.frameColour);
    table.borderColour = table.borderColourDark = colour;
    table.borderColourLight = MixWithWhite(static_cast<std::int32_t>(colour), 50);
    // Boxes and frames without a style get border 0; a missing colour has become black above.
    table.border = (table.isBox || c.frameStyle == kNoStyle) ? 0 : kBorderWidth[c.frameStyle & 15];
    table.cellSpacing = 0;
  }
  std::int32_t widest = 0;
  for (std::int32_t r = 0; r < table.RowCount(); ++r) {
    CHtmlTableRow* row = table.GetRow(r);
    std::int32_t total = 0;
    for (std::int32_t c = 0; c < row->CellCount(); ++c) {
      Cell& cell = *row->GetCell(c);
      cell.width = CellWidth(cell.firstPos, cell.lastPos);
      total += cell.width;
      // Columns: the cells of every row that reach into this one's span.
      std::int32_t n = 0, lo = INT_MAX, hi = INT_MIN;
      std::set<std::int32_t> seen;
      for (std::int32_t rr = 0; rr < table.RowCount(); ++rr) {
        const CHtmlTableRow* other = table.GetRow(rr);
        for (std::int32_t cc = 0; cc < other->CellCount(); ++cc) {
          const Cell* x = other->GetCell(cc);
          // The cells of a row run from left to right, so nothing after this one can count.
          if (x == &cell || x->firstPos >= cell.lastPos) break;
          if (x->lastPos <= cell.firstPos) continue;
          if (x->firstPos < cell.firstPos) {
            if (x->lastPos <= cell.lastPos && x->lastPos < lo) {
              ++n;
              lo = x->firstPos;
              hi = std::max(hi, x->lastPos);
            }
          } else if (!(x->firstPos == cell.firstPos && lo <= x->firstPos && x->firstPos <= hi) &&
                     !seen.contains(x->firstPos)) {
            seen.insert(x->firstPos);
            ++n;
            lo = std::min(lo, x->firstPos);
            hi = std::max(hi, x->lastPos);
          }
        }
      }
      cell.colSpan = static_cast<std::int16_t>(std::max(n, 1));
      // Rows: the rows this cell's chain of ranges reaches down through.
      std::int32_t rowsSpanned = 0, a = 0;
      // The cell covers rows q to q + k - 1. A row counts when it has another cell that starts in
      // that range: a cell of two rows beside two single cells gets a row span of 2.
      const std::int32_t q = cell.rowIndex, k = cell.RangeCount();
      for (std::int32_t rr = 0; rr < table.RowCount(); ++rr) {
        const CHtmlTableRow* other = table.GetRow(rr);
        const Cell* x = nullptr;
        for (std::int32_t cc = 0; cc < other->CellCount() && !x; ++cc) {
          const Cell* candidate = other->GetCell(cc);
          if (candidate != &cell && candidate->rowIndex >= a) x = candidate;
        }
        if (!x) continue;
        const std::int32_t v = x->rowIndex;
        if (q <= v && v <= q + k - 1) {
          a = 0;
          ++rowsSpanned;
        } else if (v > q + k - 1) {
          a = 0;
        } else if (v + x->RangeCount() - 1 < q) {
          a = 0;
        } else {
          ++rowsSpanned;
          a = x->RangeCount() > 1 ? q + 1 : 0;
        }
      }
      cell.rowSpan = static_cast<std::int16_t>(std::max(rowsSpanned, 1));
      // Cells from the scan have no paragraphs to ask, so they keep their default alignment and
      // background.
      if (!HasText(cell)) continue;
      std::vector<CTextFormatReader::CellParagraph> paragraphs;
      for (const CellTextRange& range : cell.ranges) {
        if (range.markerStart >= 0) paragraphs.push_back({range.markerStart, range.textEnd});
      }
      std::uint8_t alignment = 0, shading = kNoShading;
      std::uint32_t colour = 0;
      if (reader_->GetCellsFormat(paragraphs, alignment, colour, shading) != 1) {
        cell.align = Cell::kAlignLeft;
        continue;
      }
      if (shading != kNoShading) {
        std::int32_t percent = shading;
        // Up to 100 the value is the percentage itself; above that it picks a pattern: 101 gives
        // (101 - 4) & 7 = 1, which is 10 percent.
        if (shading > kPatternShading) percent = kPatternPercent[static_cast<std::size_t>((shading - 4) & 7)];
        if (percent > 0) {
          cell.background = MixWithWhite(static_cast<std::int32_t>(colour), std::min(percent, 100));
          cell.hasBackground = true;
        }
      }
      // The marker keeps 0 left, 1 centre, 2 right; the paragraph codes say the same.
      if (alignment == 1 || alignment == kRuleCentre) {
        cell.align = Cell::kAlignCenter;
      } else if (alignment == 2 || alignment == kRuleRight) {
        cell.align = Cell::kAlignRight;
      } else {
        cell.align = Cell::kAlignLeft;
      }
    }
    row->totalWidth = static_cast<std::int16_t>(std::clamp(total, 0, INT16_MAX));
    // The table is as wide as its widest row, taken from the total before it is cut to 16 bits.
    widest = std::max(widest, total);
  }
  table.width = static_cast<std::int16_t>(std::clamp(widest, 0, INT16_MAX));
}

// ---- Emission --------------------------------------------------------------

int CHtmlTableWalker::EmitOne(CHtmlTable& table, CHtmlTextBuffer& buffer, bool suppressWidth) {
  if (table.WriteStartTag(buffer, suppressWidth) != 1) return 0;
  for (std::int32_t r = 0; r < table.RowCount(); ++r) {
    const CHtmlTableRow* row = table.GetRow(r);
    if (row->WriteStartTag(buffer) != 1) return 0;
    for (std::int32_t c = 0; c < row->CellCount(); ++c) {
      const Cell* cell = row->GetCell(c);
      if (cell->WriteStartTag(buffer) != 1) return 0;
      // All ranges go in together, so the texts of rows merged into this cell end up in the one
      // cell.
      if (maker_->MakeCellHtml(cell->ranges, buffer, region_.pageStyle, true) != 1) return 0;
      if (cell->WriteEndTag(buffer) != 1) return 0;
    }
    if (row->WriteEndTag(buffer) != 1) return 0;
  }
  return table.WriteEndTag(buffer);
}

int CHtmlTableWalker::Emit(CHtmlTextBuffer& buffer) {
  if (tables_.size() == 1) return EmitOne(*tables_.front(), buffer, false);
  // No table at all is a success that writes nothing.
  if (tables_.empty()) return 1;
  // Several tables are set side by side in one row of an outer table without padding or spacing,
  // each in a cell of its own. The outer table carries the sum of the widths, and the inner ones
  // are asked to leave theirs out.
  CHtmlTable outer;
  outer.cellPadding = 0;
  outer.cellSpacing = 0;
  std::int32_t sum = 0;
  for (const std::unique_ptr<CHtmlTable>& t : tables_) sum += std::max<std::int32_t>(t->width, 0);
  outer.width = static_cast<std::int16_t>(std::clamp(sum, 0, INT16_MAX));
  const CHtmlTableRow row;
  const Cell holder;
  if (outer.WriteStartTag(buffer, false) != 1 || row.WriteStartTag(buffer) != 1) return 0;
  for (const std::unique_ptr<CHtmlTable>& t : tables_) {
    if (holder.WriteStartTag(buffer) != 1 || EmitOne(*t, buffer, true) != 1 || holder.WriteEndTag(buffer) != 1) return 0;
  }
  if (row.WriteEndTag(buffer) != 1) return 0;
  return outer.WriteEndTag(buffer);
}

int CHtmlTableWalker::WriteRule(CHtmlTextBuffer& buffer) {
  const CHtmlTable& collecting = *tables_.back();
  const CHtmlTableRow* row = collecting.GetRow(0);
  if (!row) return 1;
  const std::int32_t n = n_;
  std::int32_t alignment = kRuleCentre;
  // The grid positions the rule may take; marker cells at either end are subtracted.
  std::int32_t remaining = n;
  const Cell* firstScan = nullptr;
  bool emptyText = true;
  std::vector<const Cell*> marked;
  for (std::int32_t c = 0; c < row->CellCount(); ++c) {
    const Cell* cell = row->GetCell(c);
    if (cell->fromScan) {
      if (!firstScan) firstScan = cell;
      continue;
    }
    marked.push_back(cell);
    if (cell->firstPos != 0 && cell->lastPos == n - 1) {
      // A marker cell at the right end pushes the rule left, one at the left end pushes it right,
      // and both together centre it. In a grid of 80, cells at 0 to 19 and 60 to 79 leave 40
      // positions: a centred rule of 50 percent.
      alignment = alignment == kRuleRight ? kRuleCentre : kRuleLeft;
      remaining -= cell->lastPos - cell->firstPos + 1;
    } else if (cell->firstPos == 0 && cell->lastPos > 0) {
      alignment = kRuleRight;
      remaining -= cell->lastPos + 1;
    }
    const CellTextRange& range = cell->ranges.front();
    // One marker cell whose text starts with something other than a break is enough to give up the
    // rule and write the texts.
    if (range.textStart >= 0 && range.textEnd > range.textStart && !IsBreak(work_->GetUnit(range.textStart))) {
      emptyText = false;
    }
  }
  if (emptyText && remaining > 0) {
    // Rule cells all made by markers give no look: the thinnest black rule.
    const std::uint16_t style = firstScan ? firstScan->frameStyle : 0;
    const std::int32_t size = style == kNoStyle ? kRuleSize[0] : kRuleSize[style & 15];
    const std::int32_t colour = firstScan && firstScan->frameColour != Cell::kNoColour ? firstScan->frameColour : 0;
    const std::int32_t percent = n > 0 ? remaining * 100 / n : 100;
    return maker_->AddRuleSolid(alignment, percent, size, colour, buffer);
  }
  // No rule: there is text, or the marker cells leave no room. Each marker cell is written by
  // itself, outside any table.
  for (const Cell* cell : marked) {
    if (maker_->MakeCellHtml({cell->ranges.front()}, buffer, region_.pageStyle, false) != 1) return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo

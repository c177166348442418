/*
 * Turns an imported HTML table into ruled lines in the text store. The table library parses and
 * sizes the table, Layout turns its grid cells into line and text items on a half-width column
 * grid, and Convert inserts these at one fixed position. Because later inserts push earlier ones
 * down, everything is queued and written back to front. A table with a text that finds no room on
 * the grid becomes tab-separated lines instead. GetCellWidthAt works the other way, reading a
 * cell's width back from the store.
 */
#include "editor-control/converters/html_table_importer.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_import_items.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tag_positions.h"
#include "editor-control/textstore/text_store.h"
#include "platform/graphics/gci_library.h"
#include "platform/makers/html_table_library.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kRecordGrid = 144;
constexpr char16_t kTableLineEnd = 14;
constexpr char16_t kParagraphBreak = 10;
constexpr std::int32_t kHundredthsPerInch = 2540;
constexpr std::uint16_t kVerticalUpper = 0x1;
constexpr std::uint16_t kVerticalLower = 0x2;
constexpr std::uint16_t kHorizontal = 0x8;
constexpr std::uint16_t kVerticalMark = 0x10;
constexpr std::uint8_t kShadingPercent = 100;
enum Side { kTop, kBottom, kLeft, kRight };

enum ItemType { kHorizontalLine = 0, kVerticalLine = 1, kCellText = 2, kLineEnd = 4 };

// One thing to write on a ruled line, with first and last as half-width columns; a vertical line
// has both equal. A default item is a line end, which is how Layout makes them. cell is set only
// for a text that comes from a grid cell.
struct LayoutItem {
  ItemType type = kLineEnd;
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t kind = 1;
  bool unset = false;
  std::int32_t colour = 0;
  std::optional<platform::HtmlGridCell> cell;
};

LayoutItem Line(ItemType type, std::int32_t first, std::int32_t last, std::int32_t kind, std::int32_t colour) {
  LayoutItem item;
  item.type = type;
  item.first = first;
  item.last = last;
  // A line of kind 0 is there but not shown.
  item.unset = kind == 0;
  // Kind 0 becomes an unset line of kind 1, kinds above 3 become 3, and a negative colour becomes
  // 0.
  item.kind = std::clamp(kind, 1, 3);
  item.colour = colour < 0 ? 0 : colour;
  return item;
}

// A horizontal line joined over the cells that share its kind and colour.
class Segment {
 public:
  void Add(std::int32_t from, std::int32_t to, std::int32_t kind, std::int32_t colour, std::deque<LayoutItem>& out,
           std::int32_t& count) {
    // A negative kind means the cell has no line on this side, which ends the open stretch.
    if (kind < 0) {
      Close(out, count);
      return;
    }
    // Cells at 1 to 21 and 21 to 41 with equal kind and colour extend one line to 1 to 41. Another
    // kind or colour closes it and starts a new one.
    if (open_ && kind == kind_ && colour == colour_) {
      to_ = to;
      return;
    }
    Close(out, count);
    open_ = true;
    from_ = from;
    to_ = to;
    kind_ = kind;
    colour_ = colour;
  }
  // Must be called once after a row's last cell, or the stretch still open would be lost. Calling
  // it with nothing open does nothing.
  void Close(std::deque<LayoutItem>& out, std::int32_t& count) {
    if (!open_) return;
    open_ = false;
    out.push_front(Line(kHorizontalLine, from_, to_, kind_, colour_));
    ++count;
  }

 private:
  bool open_ = false;
  std::int32_t from_ = 0, to_ = 0, kind_ = 0, colour_ = 0;
};

// Collects the items of all rows. Every push goes to the front, so the deques hold the last row
// first and each row from right to left, the order in which Convert writes. RowCounts tells how
// many items to take from the shared deques for one row.
class Layout {
 public:
  Layout(HtmlLibraryCalls& calls, std::int32_t grid) : calls_(calls), g_(grid) {}

  struct RowCounts {
    std::int32_t lines = 0;
    std::int32_t texts = 0;
  };

  std::deque<LayoutItem> topLines, topTexts, rowLines, rowTexts;
  std::deque<RowCounts> rows;
  // Each row's cells' texts, [first, end) of the item's units, in order.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> cellTexts;
  // A cell's text found no room on the line's grid.
  bool dropped = false;

  bool Run(std::intptr_t handle, const platform::HtmlTableShape& shape) {
    for (std::int32_t r = 0; r < shape.rows; ++r) {
      // x is the column of the last vertical line, p the unclamped sum of doubled cell widths, t
      // where the next text starts. With a left line at column 1, text starts at 2.
      std::int32_t x = 1, p = 0, t = 2;
      RowCounts counts;
      std::int32_t topLineCount = 0;
      Segment top, bottom;
      std::optional<platform::HtmlGridCell> remembered;
      // Text of the cell remembered last that no right line has closed yet.
      bool pending = false;
      for (std::int32_t k = 0; k < shape.columns; ++k) {
        platform::HtmlGridCell cell;
        static_cast<void>(calls_.Call("NtbGetTableData", {handle, r, k, Word(&cell)}));  // answers in cell
        if (k == 0) cellTexts.emplace_back();
        // Kept for every cell, whether or not it fits, since WriteAsLines needs them all when the
        // grid is given up.
        cellTexts.back().emplace_back(cell.first, cell.end);
        // Without a left border no column is spent on a line, and text starts at 0.
        if (k == 0 && cell.line[kLeft] < 0) x = p = t = 0;
        std::int32_t w = p + 2 * cell.width;
        p = w;
        // The right line must stay below g_, the size of the flag arrays. With g_ = 80 and two
        // cells of width 10, w is 21 and then 41, so the texts span 2 to 20 and 22 to 40.
        w = std::max(3, std::min(w + 1, g_ - 1));
        // Only the first row gives top lines; between rows the bottom line of the upper row is the
        // one drawn.
        if (r == 0) top.Add(x, w, cell.line[kTop], cell.colour[kTop], topLines, topLineCount);
        // A cell with no left line continues the one before it, so the text written at the next
        // right line is that of the cell that opened the stretch.
        if (k == 0 || cell.line[kLeft] >= 0) {
          remembered = cell;
          pending = true;
        }
        if (k == 0 && cell.line[kLeft] >= 0) {
          rowLines.push_front(Line(kVerticalLine, x, x, cell.line[kLeft], cell.colour[kLeft]));
          ++counts.lines;
        }
        const bool right = cell.line[kRight] >= 0;
        if (right) {
          rowLines.push_front(Line(kVerticalLine, w, w, cell.line[kRight], cell.colour[kRight]));
          ++counts.lines;
        }
        // The last cells without a right line end their text at the cell's
        // own right edge too, above the row's bottom line: run on to the
        // grid's end, past where that line stops, it would make one cell with
        // the rows below, whose texts the layout would then pull up into it.
        if (right || (pending && k == shape.columns - 1)) {
          // A cell squeezed to one character has no room for its text.
          if (t >= w - 1 && remembered && remembered->first >= 0 && remembered->end > remembered->first) dropped = true;
          if (t < w - 1) {
            LayoutItem text;
            text.type = kCellText;
            text.first = t;
            text.last = w - 1;
            text.cell = remembered;
            rowTexts.push_front(text);
            ++counts.texts;
          }
          pending = false;
          t = w + 1;
        }
        bottom.Add(x, w, cell.line[kBottom], cell.colour[kBottom], rowLines, counts.lines);
        x = w;
      }
      if (r == 0) {
        top.Close(topLines, topLineCount);
        // The line above the first row holds no cell text: one blank text over the full grid and a
        // line end, hence the 2 in topCounts.
        LayoutItem all;
        all.type = kCellText;
        all.first = 0;
        all.last = g_;
        topTexts.push_front(all);
        topTexts.push_front(LayoutItem{});
        topCounts = {topLineCount, 2};
      }
      bottom.Close(rowLines, counts.lines);
      bool addedText = counts.texts > 0;
      // Blank space right of the last line gets a marker of its own: with g_ = 80 and t = 42 it
      // spans 42 to 80. A last line at 79 leaves t = 80 and nothing to fill.
      if (t < g_) {
        LayoutItem rest;
        rest.type = kCellText;
        rest.first = t;
        rest.last = g_;
        rowTexts.push_front(rest);
        ++counts.texts;
        addedText = true;
      }
      // Each row keeps at least one text item, even when none of its cells had room.
      if (!addedText) {
        LayoutItem empty;
        empty.type = kCellText;
        rowTexts.push_front(empty);
        ++counts.texts;
      }
      // Pushed last, so it is the first item taken for the row and ends up behind all its texts.
      rowTexts.push_front(LayoutItem{});
      ++counts.texts;
      rows.push_front(counts);
    }
    return true;
  }

  RowCounts topCounts;

 private:
  HtmlLibraryCalls& calls_;
  std::int32_t g_;
};

// Maps the library's alignment codes to the marker's; 255 is also what a marker without a cell
// gets.
std::uint16_t MarkerAlignment(std::int32_t alignment) {
  if (alignment == 10) return 0;
  if (alignment == 5) return 1;
  if (alignment == 11) return 2;
  return 255;
}

}  // namespace

CHtmlTableImporter::CHtmlTableImporter(CHtmlConversion& conversion, HtmlDocumentHost& host, CTextStore& text)
    : conversion_(conversion), host_(host), text_(text) {}

// Returns the number of units inserted, or -1. Nothing is inserted until the whole layout is
// known, so a table that cannot be laid out leaves the text as it was.
std::int32_t CHtmlTableImporter::Convert(const HtmlImportTableItem& item, std::int32_t position) {
  HtmlLibraryCalls& calls = conversion_.Calls();
  // The page counts half-width characters; the table library and the ruled
  // grid count full-width columns of the line, two half columns each.
  const std::int32_t k = conversion_.CharactersPerLine() / 2;
  if (k < 2) return -1;
  const std::int32_t g = 2 * k;
  CDocumentModel* model = host_.HtmlModel();
  const std::int32_t charHeight = model && model->GetStyleTable() ? model->GetStyleTable()->DocumentPageStyle().CharSize : 0;
  // Takes hundredths of a millimetre, 2540 to the inch, which is why the callers multiply by 10.
  // The 64-bit argument keeps the product from overflowing.
  const auto pixels = [](std::int64_t hundredths) {
    return static_cast<std::int32_t>(hundredths * platform::kScreenDpi / kHundredthsPerInch);
  };
  const std::int32_t wp = pixels(10LL * conversion_.TextWidth());
  const std::int32_t hp = pixels(10LL * charHeight);
  const std::int32_t pc = wp / k;

  const std::intptr_t handle = calls.Call("NtbInitialize", {});
  if (handle == 0) return -1;
  Layout layout(calls, g);
  platform::HtmlTableShape shape;
  bool laidOut = false;
  std::vector<char16_t> units(item.units.begin(), item.units.end());
  // The library gets a terminated copy, so item.units stays unchanged and its indexes stay valid
  // for the cells' first and end.
  units.push_back(0);
  if (calls.Call("NtbMakeTableData", {handle, static_cast<std::intptr_t>(item.data), Word(units.data())}) != 0) {
    static_cast<void>(calls.Call("NtbGetTable", {handle, Word(&shape)}));  // answers in shape
    // The least column width is an even share of the line, but never 0: k = 40 gives 13 for 3
    // columns and 1 for 50.
    const std::int32_t least = std::max(1, shape.columns > 0 ? k / shape.columns : k);
    if (calls.Call("NtbComputeTableSize", {handle, k, least, 1, 1, pc, hp}) != 0) {
      // Read again so that Run works with the shape as it stands after sizing.
      static_cast<void>(calls.Call("NtbGetTable", {handle, Word(&shape)}));  // answers in shape
      laidOut = shape.rows > 0 && shape.columns > 0 && layout.Run(handle, shape);
    }
  }
  // Reached whether or not the layout worked, so the handle is always given back. Layout holds
  // copies of the cells and needs it no more.
  static_cast<void>(calls.Call("NtbTerminate", {handle}));  // answers nothing
  if (!laidOut) return -1;
  if (layout.dropped) return WriteAsLines(item, position, layout.cellTexts);

  std::int32_t written = 0;
  std::vector<char16_t> flags(static_cast<std::size_t>(g));
  std::vector<CharAttr> attrs(static_cast<std::size_t>(g));
  // Writes one ruled line. Every insert goes to the same position, so the line end goes first,
  // then each cell's text followed by the marker that lands before it, from right to left. row
  // adds up all units inserted.
  const auto emit = [&](std::deque<LayoutItem>& texts, std::deque<LayoutItem>& lines,
                        const Layout::RowCounts& counts) {
    // The arrays serve every row, so the last row's lines must be cleared first.
    std::fill(flags.begin(), flags.end(), 0);
    std::fill(attrs.begin(), attrs.end(), kDefaultCharAttr);
    std::int32_t row = 0;
    for (std::int32_t i = 0; i < counts.texts && !texts.empty(); ++i) {
      const LayoutItem text = texts.front();
      texts.pop_front();
      if (text.type == kLineEnd) {
        if (text_.InsertUnitsDefault(position, 1, &kTableLineEnd) != 1) return false;
        ++row;
        continue;
      }
      CharAttr marker = kDefaultCharAttr;
      std::uint16_t alignment = 255;
      if (text.cell) {
        const platform::HtmlGridCell& cell = *text.cell;
        const std::int32_t first = std::max(0, cell.first);
        // The cell's range is cut to the item's units; a negative first means a cell without text,
        // which still gets its marker.
        const std::int32_t end = std::min<std::int32_t>(cell.end, static_cast<std::int32_t>(item.units.size()));
        if (cell.first >= 0 && end > first) {
          std::vector<char16_t> cellUnits(item.units.begin() + first, item.units.begin() + end);
          // A cell holds one paragraph: its inner paragraph ends read as spaces.
          std::replace(cellUnits.begin(), cellUnits.end(), kParagraphBreak, u' ');
          const auto n = end - first;
          // Breaks were replaced one for one, so the character records from first on still match
          // the units.
          if (text_.InsertUnits(position, n, cellUnits.data(), item.records.data() + first) != n) return false;
          row += n;
        }
        alignment = MarkerAlignment(cell.alignment);
        // The shading travels in the marker's own attributes; a negative background means none.
        if (cell.background >= 0) {
          marker.decoColor = static_cast<std::uint32_t>(cell.background);
          marker.pattern = kShadingPercent;
          marker.flags |= kCharAttrMayDiffer;
        }
        if (cell.attributeFlag != 0) CharAttrRef(marker).SetSwitch26(true);
      }
      CKeisenTags tags(&text_);
      const std::int32_t n = tags.InsertTag(position, static_cast<std::uint16_t>(text.first),
                                            static_cast<std::uint16_t>(text.last), alignment, 0, nullptr, 0, &marker);
      if (n <= 0) return false;
      row += n;
    }
    for (std::int32_t i = 0; i < counts.lines && !lines.empty(); ++i) {
      const LayoutItem line = lines.front();
      lines.pop_front();
      if (line.type == kHorizontalLine) {
        // last is exclusive and may equal g; empty or out-of-range lines are skipped but still
        // count as taken.
        if (line.first < 0 || line.first >= line.last || line.last > g) continue;
        for (std::int32_t q = line.first; q < line.last; ++q) {
          auto& a = attrs[static_cast<std::size_t>(q)];
          // The character attributes serve here as storage for line kind, colour and the unset
          // mark. Horizontal and vertical lines use different fields and the flags are added with
          // OR, so a column where they cross keeps both.
          flags[static_cast<std::size_t>(q)] |= kHorizontal;
          a.rotateAngle = static_cast<std::uint16_t>(line.kind);
          a.flags = static_cast<std::uint32_t>(line.colour);
          a.slantVAngle = line.unset ? 1 : 0;
        }
      } else if (line.type == kVerticalLine && line.first >= 0 && line.first < g) {
        auto& a = attrs[static_cast<std::size_t>(line.first)];
        flags[static_cast<std::size_t>(line.first)] |= kVerticalUpper | kVerticalLower | kVerticalMark;
        a.charStyleKey = a.charSize = static_cast<std::uint16_t>(line.kind);
        a.charColor = a.decoColor = static_cast<std::uint32_t>(line.colour);
        a.horzRatio = a.vertRatio = line.unset ? 1 : 0;
      }
    }
    CParaRecordBlock block(&text_);
    std::int32_t inserted = 0;
    // The grid record needs a paragraph record block to sit in; where none is found, an empty one
    // is inserted and its units counted.
    if (block.Locate(position) == 0) {
      if (block.InsertEmptyBlock(position, inserted) == 0) return false;
      row += inserted;
    }
    // Storing the record can change the block's length, and delta brings that into the total.
    std::int32_t delta = 0;
    if (block.SetRecordWithCharAttrs(kRecordGrid, flags.data(), attrs.data(), g, delta) == 0) return false;
    row += delta;
    written += row;
    return true;
  };
  // The rows come bottom first, and the line above the table is written last, so that it ends up
  // at the top.
  for (const Layout::RowCounts& counts : layout.rows) {
    if (!emit(layout.rowTexts, layout.rowLines, counts)) return -1;
  }
  if (!emit(layout.topTexts, layout.topLines, layout.topCounts)) return -1;
  return written;
}

// A table wider than the line cannot give every cell the room its text
// takes on the ruled grid: rather than lose texts, its rows become lines of
// their cells' texts apart by tabs.
std::int32_t CHtmlTableImporter::WriteAsLines(
    const HtmlImportTableItem& item, std::int32_t position,
    const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>& rows) {
  constexpr char16_t kTab = 9;
  const auto size = static_cast<std::int32_t>(item.units.size());
  std::int32_t at = position;
  // Here the rows run in reading order and at moves forward. Cells "A", "B" and "C" give A, tab,
  // B, tab, C and a break, six units.
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) {
        if (text_.InsertUnitsDefault(at, 1, &kTab) != 1) return -1;
        ++at;
      }
      const std::int32_t first = std::max(0, row[k].first);
      const std::int32_t end = std::min(row[k].second, size);
      // The tab is already written, so an empty cell still holds its place between its neighbours.
      if (row[k].first < 0 || end <= first) continue;
      std::vector<char16_t> cellUnits(item.units.begin() + first, item.units.begin() + end);
      std::replace(cellUnits.begin(), cellUnits.end(), kParagraphBreak, u' ');
      const std::int32_t n = end - first;
      if (text_.InsertUnits(at, n, cellUnits.data(), item.records.data() + first) != n) return -1;
      at += n;
    }
    if (text_.InsertUnitsDefault(at, 1, &kParagraphBreak) != 1) return -1;
    ++at;
  }
  return at - position;
}

// Walks back from position to the nearest cell marker and returns value2 - value1, so 2 and 20
// give 18. Returns 0 when a break or line end comes first, the marker cannot be read, or the text
// begins.
std::int32_t GetCellWidthAt(CTextStore& text, std::int32_t position) {
  CKeisenTags tags(&text);
  std::int32_t at = position;
  // Tags are stepped over whole: their own length units must not read as
  // line ends, and an object's anchor before the place belongs to the cell.
  constexpr char16_t kPartOpenEnd = 29;
  constexpr std::int32_t kPartOpenUnits = 7;
  while (at >= 0) {
    const char16_t u = text.GetUnit(at);
    if ((u >= 11 && u <= 14) || u == 18 || u == kParagraphBreak) return 0;
    // The unit alone does not prove a part opening, so its place is checked too; the step back
    // then lands just before the opening.
    if (u == kPartOpenEnd && IsPartOpenEndAt(text, at)) {
      at -= kPartOpenUnits;
      continue;
    }
    const std::int32_t length = u == 31 ? TagLengthFromTrailer(text, at) : -1;
    if (length > 0) {
      // A trailer at 50 with length 10 means the tag starts at 41, and the walk goes on at 40
      // unless it is a cell marker.
      const std::int32_t start = at - length + 1;
      if (text.GetUnit(start) == 28 && text.GetUnit(start + 1) == 48) {
        KeisenTagInfo info;
        if (!tags.ReadTag(start, info)) return 0;
        return static_cast<std::int32_t>(info.value2) - static_cast<std::int32_t>(info.value1);
      }
      at = start - 1;
      continue;
    }
    // Catches a position inside a marker, whose trailer lies ahead and is not met on the way back.
    if (u == 28 && text.GetUnit(at + 1) == 48) {
      KeisenTagInfo info;
      if (!tags.ReadTag(at, info)) return 0;
      return static_cast<std::int32_t>(info.value2) - static_cast<std::int32_t>(info.value1);
    }
    --at;
  }
  return 0;
}

}  // namespace mavo::ovmavo

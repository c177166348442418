#include "platform/makers/html_table_library.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/makers/html_markup_reader.h"
#include "platform/makers/maker_handles.h"

namespace mavo::platform {
namespace {

constexpr char kTableLibraryName[] = "ovntb32.dll";
constexpr std::int32_t kMaxGrid = 1024;
enum Side { kTop, kBottom, kLeft, kRight };

// One grid place: the table cell covering it and where it lies in the span.
struct Place {
  std::int32_t row = -1, column = -1;  // the covering cell, -1 for none
  bool firstRow = true, lastRow = true, firstColumn = true, lastColumn = true;
};

struct Table {
  HtmlParsedTable table;
  std::u16string units;
  std::vector<std::vector<Place>> grid;
  std::vector<std::int32_t> widths;
  std::int32_t columns = 0;
};

MakerHandles<Table>& Tables() {
  static MakerHandles<Table> tables;
  return tables;
}

// Spans spread over the grid: a place taken by a row span above moves the
// cells of its row on.
void Spread(Table& t) {
  const auto rows = static_cast<std::int32_t>(std::min<std::size_t>(t.table.rows.size(), kMaxGrid));
  t.grid.assign(static_cast<std::size_t>(rows), {});
  for (std::int32_t r = 0; r < rows; ++r) {
    std::int32_t c = 0;
    const auto& cells = t.table.rows[static_cast<std::size_t>(r)];
    for (std::size_t k = 0; k < cells.size(); ++k) {
      auto& line = t.grid[static_cast<std::size_t>(r)];
      while (c < static_cast<std::int32_t>(line.size()) && line[static_cast<std::size_t>(c)].row >= 0) ++c;
      const HtmlParsedCell& cell = cells[k];
      const std::int32_t rowEnd = std::min(rows, r + cell.rowSpan);
      const std::int32_t columnEnd = std::min(kMaxGrid, c + cell.colSpan);
      for (std::int32_t rr = r; rr < rowEnd; ++rr) {
        auto& target = t.grid[static_cast<std::size_t>(rr)];
        if (static_cast<std::int32_t>(target.size()) < columnEnd) target.resize(static_cast<std::size_t>(columnEnd));
        for (std::int32_t cc = c; cc < columnEnd; ++cc) {
          target[static_cast<std::size_t>(cc)] =
              Place{r, static_cast<std::int32_t>(k), rr == r, rr == rowEnd - 1, cc == c, cc == columnEnd - 1};
        }
      }
      c = columnEnd;
    }
  }
  t.columns = 0;
  for (const auto& line : t.grid) t.columns = std::max(t.columns, static_cast<std::int32_t>(line.size()));
  for (auto& line : t.grid) line.resize(static_cast<std::size_t>(t.columns));
}

const HtmlParsedCell* CellOf(const Table& t, const Place& p) {
  if (p.row < 0) return nullptr;
  return &t.table.rows[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.column)];
}

// The characters a text takes: a wide character two halves.
std::int32_t HalfWidths(const std::u16string& units, std::int32_t first, std::int32_t last) {
  std::int32_t halves = 0, longest = 0;
  for (std::int32_t i = std::max(0, first); i <= last && i < static_cast<std::int32_t>(units.size()); ++i) {
    const char16_t u = units[static_cast<std::size_t>(i)];
    if (u == 10) {
      longest = std::max(longest, halves);
      halves = 0;
      continue;
    }
    if (u < 0x20) continue;
    halves += u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
  }
  return std::max(longest, halves);
}

std::intptr_t Initialize(const std::intptr_t*, std::size_t) { return Tables().Open(); }
std::intptr_t Terminate(const std::intptr_t* a, std::size_t) { return Tables().Close(a[0]) ? 1 : 0; }

// (handle, table data handle, unit copy)
std::intptr_t MakeTableData(const std::intptr_t* a, std::size_t) {
  Table* t = Tables().Find(a[0]);
  const auto data = std::static_pointer_cast<const HtmlTableData>(FindHtmlTagData(static_cast<std::uint32_t>(a[1])));
  const auto* units = reinterpret_cast<const char16_t*>(a[2]);
  if (!t || !data || !units) return 0;
  t->table = data->table;
  const std::int32_t count = std::max(0, t->table.last - t->table.first + 1);
  t->units.assign(units, static_cast<std::size_t>(count));
  Spread(*t);
  t->widths.assign(static_cast<std::size_t>(t->columns), 1);
  return t->columns > 0 ? 1 : 0;
}

// (handle, out HtmlTableShape)
std::intptr_t GetTable(const std::intptr_t* a, std::size_t) {
  const Table* t = Tables().Find(a[0]);
  auto* out = reinterpret_cast<HtmlTableShape*>(a[1]);
  if (!t || !out) return 0;
  out->rows = static_cast<std::int32_t>(t->grid.size());
  out->columns = t->columns;
  return 1;
}

// (handle, characters per line, least column width, 1, 1, pixels per
// character x 10, character height in pixels x 10): each column as wide as
// its widest text or its WIDTH asks, all of them inside the line.
// Widths that fit the room: every column first gets what it wants up to the
// least width given, so that a short column beside a long one keeps room for
// its text; the room left goes to the columns that want more, by how much
// more they want. Only when even those shares do not fit are all squeezed.
std::vector<std::int32_t> ShareRoom(const std::vector<std::int32_t>& want, std::int32_t room, std::int32_t least) {
  std::vector<std::int32_t> out(want.size());
  std::int64_t base = 0, more = 0;
  for (std::size_t c = 0; c < want.size(); ++c) {
    out[c] = std::min(want[c], least);
    base += out[c];
    more += want[c] - out[c];
  }
  if (base > room) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      out[c] = std::max<std::int32_t>(1, static_cast<std::int32_t>(want[c] * std::int64_t{room} / (base + more)));
    }
    return out;
  }
  const std::int64_t left = room - base;
  for (std::size_t c = 0; c < want.size() && more > 0; ++c) {
    out[c] += static_cast<std::int32_t>((want[c] - out[c]) * left / more);
  }
  return out;
}

std::intptr_t ComputeTableSize(const std::intptr_t* a, std::size_t) {
  Table* t = Tables().Find(a[0]);
  const auto k = static_cast<std::int32_t>(a[1]);
  const auto pixelsPerCharacter = std::max<std::intptr_t>(1, a[5]);
  if (!t || k < 2 || t->columns == 0) return 0;
  std::vector<std::int32_t> want(static_cast<std::size_t>(t->columns), 1);
  for (const auto& line : t->grid) {
    for (std::int32_t c = 0; c < t->columns; ++c) {
      const Place& p = line[static_cast<std::size_t>(c)];
      const HtmlParsedCell* cell = CellOf(*t, p);
      if (!cell || !p.firstColumn || !p.lastColumn) continue;
      // A character of room keeps the text off the lines.
      std::int32_t w = (HalfWidths(t->units, cell->first, cell->last) + 1) / 2 + 1;
      const bool hasText = cell->first >= 0 && cell->last >= cell->first;
      if (cell->width > 0) {
        w = cell->widthPercent
                ? k * std::min(cell->width, 100) / 100
                : static_cast<std::int32_t>((cell->width * 10 + pixelsPerCharacter / 2) / pixelsPerCharacter);
      }
      // A cell of one character has no room for text between its lines.
      want[static_cast<std::size_t>(c)] = std::max(want[static_cast<std::size_t>(c)], std::max(hasText ? 2 : 1, w));
    }
  }
  // The lines take one half of a character each: the cells share the rest.
  const std::int32_t room = std::max(t->columns, k - 1);
  std::int64_t sum = 0;
  for (std::int32_t w : want) sum += w;
  if (sum > room) t->widths = ShareRoom(want, room, std::max<std::int32_t>(1, static_cast<std::int32_t>(a[2])));
  else t->widths = std::move(want);
  return 1;
}

// (handle, row, column, out HtmlGridCell)
std::intptr_t GetTableData(const std::intptr_t* a, std::size_t) {
  const Table* t = Tables().Find(a[0]);
  auto* out = reinterpret_cast<HtmlGridCell*>(a[3]);
  if (!t || !out || a[1] < 0 || a[2] < 0 || a[1] >= static_cast<std::intptr_t>(t->grid.size()) || a[2] >= t->columns) {
    return 0;
  }
  const Place& p = t->grid[static_cast<std::size_t>(a[1])][static_cast<std::size_t>(a[2])];
  *out = HtmlGridCell{};
  out->width = t->widths[static_cast<std::size_t>(a[2])];
  const HtmlParsedCell* cell = CellOf(*t, p);
  // Without a border the lines are there but not shown: kind 0.
  const std::int32_t kind = t->table.border > 0 ? 1 : 0;
  const std::int32_t colour = t->table.borderColour;
  // A bordered table's outer side that its FRAME leaves out has no line at all.
  const auto row = static_cast<std::int32_t>(a[1]), column = static_cast<std::int32_t>(a[2]);
  const bool outer[4] = {row == 0, row == static_cast<std::int32_t>(t->grid.size()) - 1, column == 0,
                         column == t->columns - 1};
  constexpr std::uint8_t kFrameSide[4] = {html_frame::kTop, html_frame::kBottom, html_frame::kLeft, html_frame::kRight};
  const auto line = [&](int side, bool drawn) {
    if (!drawn) return -1;
    const bool left = outer[side] && kind > 0 && (t->table.frame & kFrameSide[side]) == 0;
    return left ? -1 : kind;
  };
  for (std::int32_t& c : out->colour) c = colour;
  if (!cell) {
    for (int side = 0; side < 4; ++side) out->line[side] = line(side, true);
    return 1;
  }
  if (p.firstRow && p.firstColumn && cell->first >= 0) {
    out->first = cell->first;
    out->end = cell->last + 1;
  }
  out->background = cell->background;
  out->alignment = cell->alignment;
  out->line[kTop] = line(kTop, p.firstRow);
  out->line[kBottom] = line(kBottom, p.lastRow);
  out->line[kLeft] = line(kLeft, p.firstColumn);
  out->line[kRight] = line(kRight, p.lastColumn);
  return 1;
}

constexpr MakerExport kExports[] = {
    {"NtbInitialize", &Initialize},       {"NtbTerminate", &Terminate},
    {"NtbMakeTableData", &MakeTableData}, {"NtbGetTable", &GetTable},
    {"NtbComputeTableSize", &ComputeTableSize}, {"NtbGetTableData", &GetTableData},
};

constexpr MakerLibraryImage kImage{kTableLibraryName, kExports};

}  // namespace

const MakerLibraryImage& HtmlTableLibraryImage() { return kImage; }

}  // namespace mavo::platform

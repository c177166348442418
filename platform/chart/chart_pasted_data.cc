// Cells pasted into a chart as its data. (Named .cc so the per-folder source
// globs leave it to the chart module.)

#include "platform/chart/chart_pasted_data.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/chart/chart_objects.h"
#include "platform/chart/data_sheet_clipboard.h"
#include "platform/text/codepage.h"

namespace mavo::platform::chart {

namespace {

constexpr std::int32_t kSeriesInRows = 1;
constexpr std::int32_t kSeriesInColumns = 2;

struct Layout {
  bool seriesInRows = false;
  std::int32_t labelColumns = 0;
  std::int32_t labelRows = 0;
};

const ClipCell& CellAt(const ClipBlock& b, std::int32_t row, std::int32_t column) {
  return b.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(b.columns) + static_cast<std::size_t>(column)];
}

bool IsNumber(const ClipCell& c) { return c.value.kind == ChartValue::Kind::kNumber; }

// Names stand where a cell that should hold a number holds none; a block of
// one row or column looks at its first cell too.
Layout ShapeLayout(const ClipBlock& b) {
  Layout l;
  if (b.columns > 1) {
    for (std::int32_t r = b.rows > 1 ? 1 : 0; r < b.rows && l.labelColumns == 0; ++r) {
      if (!IsNumber(CellAt(b, r, 0))) l.labelColumns = 1;
    }
  }
  if (b.rows > 1) {
    for (std::int32_t c = b.columns > 1 ? 1 : 0; c < b.columns && l.labelRows == 0; ++c) {
      if (!IsNumber(CellAt(b, 0, c))) l.labelRows = 1;
    }
  }
  l.seriesInRows = b.columns - l.labelColumns > b.rows - l.labelRows;
  return l;
}

Layout LayoutFor(const ChartDefaults& d, const ClipBlock& b) {
  const Layout shape = ShapeLayout(b);
  if (!d.pasteLayoutPut) return shape;
  Layout l;
  l.seriesInRows = d.pasteRowCol == kSeriesInRows ? true : d.pasteRowCol == kSeriesInColumns ? false : shape.seriesInRows;
  l.labelColumns = std::clamp(d.pasteRowLabels, 0, b.columns);
  l.labelRows = std::clamp(d.pasteColLabels, 0, b.rows);
  return l;
}

// A sheet's column name of the column from 0: A to Z, then AA, AB, ...
std::u16string ColumnLetters(std::size_t column) {
  std::u16string name;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  }
  return name;
}

// The texts of a line's label cells joined by a space; "" when all are empty.
template <typename CellOf>
std::u16string JoinedLabels(std::int32_t count, CellOf cell) {
  std::u16string name;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::u16string part = cell(i).value.Shown();
    if (part.empty()) continue;
    if (!name.empty()) name += u' ';
    name += part;
  }
  return name;
}

bool LayOut(ChartModel& m, const ClipBlock& b, const Layout& l) {
  const std::int32_t rows = b.rows - l.labelRows;
  const std::int32_t columns = b.columns - l.labelColumns;
  if (rows < 1 || columns < 1) return false;
  if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > kMostChartCells) return false;
  std::vector<std::vector<double>> data(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns)));
  std::vector<std::u16string> rowNames, columnNames;
  bool anyNumber = false;
  for (std::int32_t r = 0; r < rows; ++r) {
    std::u16string name = JoinedLabels(l.labelColumns, [&](std::int32_t c) -> const ClipCell& {
      return CellAt(b, r + l.labelRows, c);
    });
    rowNames.push_back(name.empty() ? Utf8ToUtf16(std::to_string(r + 1)) : std::move(name));
    for (std::int32_t c = 0; c < columns; ++c) {
      const ClipCell& cell = CellAt(b, r + l.labelRows, c + l.labelColumns);
      anyNumber = anyNumber || IsNumber(cell);
      data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = IsNumber(cell) ? cell.value.number : 0;
    }
  }
  // Names alone are nothing to plot.
  if (!anyNumber) return false;
  for (std::int32_t c = 0; c < columns; ++c) {
    std::u16string name = JoinedLabels(l.labelRows, [&](std::int32_t r) -> const ClipCell& {
      return CellAt(b, r, c + l.labelColumns);
    });
    columnNames.push_back(name.empty() ? ColumnLetters(static_cast<std::size_t>(c)) : std::move(name));
  }
  m.data = std::move(data);
  m.rowNames = std::move(rowNames);
  m.columnNames = std::move(columnNames);
  // The series laid out anew the way they are to run.
  m.byRows = !l.seriesInRows;
  m.ExchangePlotBy();
  if (!m.defaults.pasteLayoutPut) {
    m.defaults.pasteRowCol = l.seriesInRows ? kSeriesInRows : kSeriesInColumns;
    m.defaults.pasteRowLabels = l.labelColumns;
    m.defaults.pasteColLabels = l.labelRows;
  }
  return true;
}

}  // namespace

bool PasteDataFromClipboard(ChartDocument& chart) {
  std::optional<ClipBlock> block = BlockFromClipboard(false);
  if (!block) return false;
  auto kept = std::make_shared<const ClipBlock>(std::move(*block));
  if (!LayOut(chart.model, *kept, LayoutFor(chart.model.defaults, *kept))) return false;
  chart.pasted = std::move(kept);
  chart.selection.reset();
  return true;
}

void LayOutPastedDataAgain(ChartDocument& chart) {
  if (!chart.pasted) return;
  const ClipBlock& block = *chart.pasted;
  if (LayOut(chart.model, block, LayoutFor(chart.model.defaults, block))) chart.selection.reset();
}

}  // namespace mavo::platform::chart

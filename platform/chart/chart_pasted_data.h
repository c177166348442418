#pragma once
// A block of cells pasted into a chart as its data (internal to the chart
// module): the clipboard's cells, a data sheet's own or any program's text
// (a tab between the cells of a row, a line end after each row, as a range
// copied from a document gives them).
//
// The layout, as pastedatainfo names it: "rowcol" 1 the series run along
// the rows, 2 down the columns; "rowlabels" how many leading columns hold
// the names of the rows, "collabels" how many leading rows hold the names of
// the columns (names of several label lines joined by a space). Until the
// chart is told a layout, the block's shape chooses one: the first column
// holds names when one of its cells below the first row is no number, the
// first row when one of its cells right of the first column is none, and
// the series run down the columns unless there are more data columns than
// data rows; pastedatainfo then reads the layout taken. Rows without names
// are named 1, 2, ..., columns A, B, ... A cell that is no number plots 0.

namespace mavo::platform::chart {

struct ChartDocument;

// The clipboard's cells become the chart's data and its series; false, the
// chart as it was, when the clipboard holds none, or only names, or more
// than the chart keeps.
[[nodiscard]] bool PasteDataFromClipboard(ChartDocument& chart);
// After a put of pastedatainfo: the last block pasted laid out again by it.
void LayOutPastedDataAgain(ChartDocument& chart);

}  // namespace mavo::platform::chart

#pragma once
// The data sheet control's objects as scripts reach them by name (internal to
// the chart module): a book of worksheets whose cells are addressed
// "R"row"C"column, 1-based, up to 65536 rows and 256 columns, and blocks as two
// such cells joined by ":".
//
// Book: WorkSheets (the collection: Count, Item or default (i), Add(before,
// after, count) adding count sheets (1 without one) and answering the last,
// Current; or WorkSheets(i) at once), FullName, CurrentCell, CellMoveDirection,
// EditDirectlyInCell, xovOnHelpHitTest(area, topic) (with the area alone: the
// topic kept), xovWindow, ClpCanPaste (the clipboard holds cells or text) and
// ClpIsCvlData (it holds this control's own cells), xovUndoMode (the steps kept),
// xovUndoStartGlobal (the sheets as they are become a step), xovUndoGlobal
// (back one step; false without one), xovUndoDisposeGlobal.
// Window: xovSetUIMode(mode), xovDisplaySlot, DisplaySheetTabs,
// EnableRowHeightChange, EnableMouseDragAndDrop, EnableMouseFill,
// xovProhibitEntireSheetSelection, SheetTabsPosition (kept as given),
// SheetViews(i) with DisplayPageBreaks and Headings(name) with StartRow.
// Worksheet: Name, Visible, Parent, Selections (the selected block as a range;
// nothing while none is), End (RowNo and
// ColumnNo: the last row and column holding a value, 0 for none),
// Range(address).
// Range: Parent, Value (a cell's value; a block of one row or one column as
// an array from 1; a wider block as an array of rows), Text (the first
// cell's shown text), RowNo, ColumnNo, EntireRow, EntireColumn, Columns,
// Hidden (of its columns), ColumnLabel, CellStyle (PATTERN), Clear (none or
// 1: values and patterns; 2: values only), xovValue(direction 1 along the
// row or 2 down the column from the first cell) = array, Address(row
// relative, column relative, letters for columns, kind 1 the cells, 2 with
// the sheet, 3 with the book), SearchType(4, order, what, previous cell or
// Empty, from the start): the next cell of the block, row by row, whose text
// begins with "#" (the control's error texts), or Empty; _NewEnum: the cells
// row by row; Rows(i) its i-th row (Rows alone the range); Select (the block
// becomes the selection) and Activate (its first cell becomes the current cell
// and nothing stays selected); Copy and Cut (the cells onto the clipboard, a
// cut empties them), Paste (the clipboard's cells or text from the first
// cell), PasteOptional(1 everything or 2 values only, 0) (this control's own
// cells only), Insert(1 moving cells right, 2 down) and Delete(1 moving cells
// up, 2 left). A block whose first row or column lies after its last holds no
// cell: it reads as Empty and changes nothing.

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

// A new book of one worksheet ("Sheet1"), its full name "Book1".
[[nodiscard]] IUvraObject* NewDataSheetObject(ModuleLifetime& module);

}  // namespace mavo::platform::chart

/*
 * Holds a table as rows that own cells that own text ranges, and writes the HTML tags around them.
 * The start and end tags are separate calls, so the caller walks rows and cells and puts the
 * content between them. Each tag is built whole in a string and appended once. Lookups hand out
 * raw pointers while ownership stays in the lists, until RemoveRow or RemoveCell passes it out.
 */
#include "editor-control/converters/html_table.h"

#include <new>
#include <string>

#include "editor-control/converters/html_text_buffer.h"

namespace mavo::ovmavo {
namespace {

std::u16string Number(std::int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::u16string Quoted(const std::u16string& value) { return u"\"" + value + u"\""; }

int Append(CHtmlTextBuffer& buffer, const std::u16string& text) {
  // The buffer must report the full length as appended; a shorter count is a failure and gives 0.
  return buffer.AppendString(text) == static_cast<std::int32_t>(text.size()) ? 1 : 0;
}

template <typename List>
auto* At(const List& list, std::int32_t i) {
  return i >= 0 && i < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

std::u16string HtmlTableColour(std::uint32_t bgr) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Swaps the outer bytes and keeps green: 0x00112233 has red 0x33 in its low byte and becomes
  // 0x332211, written as "#332211".
  const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  std::u16string out = u"#";
  for (int shift = 20; shift >= 0; shift -= 4) out += static_cast<char16_t>(kDigits[(rgb >> shift) & 0xF]);
  return out;
}

// ---- Cell -----------------------------------------------------------------

int CHtmlTableCell::WriteStartTag(CHtmlTextBuffer& buffer) const {
  std::u16string tag = u"<TD";
  if (align == kAlignLeft) tag += u" ALIGN=\"LEFT\"";
  if (align == kAlignCenter) tag += u" ALIGN=\"CENTER\"";
  if (align == kAlignRight) tag += u" ALIGN=\"RIGHT\"";
  tag += u" VALIGN=\"TOP\"";
  // Spans of 0 and 1 both mean a plain cell and write no attribute.
  if (rowSpan > 1) tag += u" ROWSPAN=" + Quoted(Number(rowSpan));
  if (colSpan > 1) tag += u" COLSPAN=" + Quoted(Number(colSpan));
  if (width > 0) tag += u" WIDTH=" + Quoted(Number(width));
  // A flag decides here because colour 0 is a real value, black, and cannot stand for "none".
  if (hasBackground) tag += u" BGCOLOR=" + Quoted(HtmlTableColour(background));
  return Append(buffer, tag + u">");
}

int CHtmlTableCell::WriteEndTag(CHtmlTextBuffer& buffer) const { return Append(buffer, u"</TD>"); }

// The pointer leads into the vector itself, so a later NewRange or RemoveRange can invalidate it.
// Cells and rows are held by unique_ptr and keep their address when their lists grow.
CellTextRange* CHtmlTableCell::NewRange() {
  try {
    ranges.emplace_back();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return &ranges.back();
}

CellTextRange* CHtmlTableCell::GetRange(std::int32_t i) {
  return i >= 0 && i < RangeCount() ? &ranges[static_cast<std::size_t>(i)] : nullptr;
}

void CHtmlTableCell::RemoveRange(std::int32_t i) {
  if (i >= 0 && i < RangeCount()) ranges.erase(ranges.begin() + i);
}

// ---- Row ------------------------------------------------------------------

int CHtmlTableRow::WriteStartTag(CHtmlTextBuffer& buffer) const { return Append(buffer, u"<TR>"); }
int CHtmlTableRow::WriteEndTag(CHtmlTextBuffer& buffer) const { return Append(buffer, u"</TR>"); }

int CHtmlTableRow::AddCell(std::unique_ptr<CHtmlTableCell> cell) {
  try {
    // If the list cannot grow, the cell is still owned by the parameter and is deleted on return,
    // so the caller has lost it either way.
    cells_.push_back(std::move(cell));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

// In an empty row the index is -1, which NewCellAt takes as "put it first"; otherwise the new cell
// follows the last one.
CHtmlTableCell* CHtmlTableRow::NewCell() { return NewCellAt(CellCount() - 1); }

CHtmlTableCell* CHtmlTableRow::NewCellAt(std::int32_t i) {
  if (i < -1 || i >= CellCount()) return nullptr;
  try {
    auto cell = std::make_unique<CHtmlTableCell>();
    CHtmlTableCell* made = cell.get();
    // With three cells, i = 0 inserts at index 1 and i = 2 at the end.
    cells_.insert(cells_.begin() + (i + 1), std::move(cell));
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CHtmlTableCell* CHtmlTableRow::GetCell(std::int32_t i) const { return At(cells_, i); }

std::unique_ptr<CHtmlTableCell> CHtmlTableRow::RemoveCell(std::int32_t i, bool erase) {
  if (i < 0 || i >= CellCount()) return nullptr;
  // Ownership moves out first, so the erase below drops only an empty slot and the cell lives on
  // for the caller.
  std::unique_ptr<CHtmlTableCell> cell = std::move(cells_[static_cast<std::size_t>(i)]);
  cells_.erase(cells_.begin() + i);
  if (erase) cell.reset();
  return cell;
}

// ---- Table ----------------------------------------------------------------

int CHtmlTable::WriteStartTag(CHtmlTextBuffer& buffer, bool suppressWidth) const {
  std::u16string tag = u"<TABLE";
  if (border > 0) tag += u" BORDER=" + Quoted(Number(border));
  // Zero padding or spacing is written, because leaving it out would give the browser's default;
  // only a negative value omits the attribute.
  if (cellPadding >= 0) tag += u" CELLPADDING=" + Quoted(Number(cellPadding));
  if (cellSpacing >= 0) tag += u" CELLSPACING=" + Quoted(Number(cellSpacing));
  if (!suppressWidth && width > 0) tag += u" WIDTH=" + Quoted(Number(width));
  // The three border colours go out only with a visible border.
  if (border > 0) {
    tag += u" BORDERCOLOR=" + Quoted(HtmlTableColour(borderColour));
    tag += u" BORDERCOLORLIGHT=" + Quoted(HtmlTableColour(borderColourLight));
    tag += u" BORDERCOLORDARK=" + Quoted(HtmlTableColour(borderColourDark));
  }
  return Append(buffer, tag + u">");
}

int CHtmlTable::WriteEndTag(CHtmlTextBuffer& buffer) const { return Append(buffer, u"</TABLE>"); }

int CHtmlTable::AddRow(std::unique_ptr<CHtmlTableRow> row) {
  try {
    rows_.push_back(std::move(row));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

CHtmlTableRow* CHtmlTable::NewRow() {
  try {
    rows_.push_back(std::make_unique<CHtmlTableRow>());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return rows_.back().get();
}

CHtmlTableRow* CHtmlTable::GetRow(std::int32_t i) const { return At(rows_, i); }

std::unique_ptr<CHtmlTableRow> CHtmlTable::RemoveRow(std::int32_t i, bool erase) {
  if (i < 0 || i >= RowCount()) return nullptr;
  std::unique_ptr<CHtmlTableRow> row = std::move(rows_[static_cast<std::size_t>(i)]);
  rows_.erase(rows_.begin() + i);
  if (erase) row.reset();
  return row;
}

}  // namespace mavo::ovmavo

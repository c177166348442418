/*
 * Keeps one caret position per pane window and supplies the fixed tables for the bottom bar. Store
 * saves a position in the kind it was taken in, and conversion waits until Load or LoadFirst names
 * the kind wanted. Both go through Convert, where the grid column is the common step between text
 * columns and half cells. The bar tables are independent of the records and carry string ids that
 * CaretBarString turns into text.
 */
#include "editor-control/caret/caret_records.h"

#include <algorithm>
#include <array>
#include <new>

namespace mavo::ovmavo {
namespace {

// Character cells of the grid sit on odd columns, their boundaries on even ones.
std::int32_t MakeOdd(std::int32_t grid) { return (grid & 1) ? grid : grid + 1; }

std::int32_t HalfCellToGrid(std::int32_t index) { return 2 * index + 1; }

constexpr std::array<CaretBarItem, 2> kPagePointItems{{
    {20, 25, 2, 0},
    {21, 20, 0, kStrPage},
}};
constexpr std::array<CaretBarItem, 5> kFootnoteGridItems{{
    {35, 40, 0, kStrFootnote},
    {22, 25, 2, 0},
    {23, 20, 0, kStrLine},
    {24, 25, 2, 0},
    {25, 20, 0, kStrGridColumn},
}};
constexpr std::array<CaretBarItem, 5> kFootnoteTextItems{{
    {35, 40, 0, kStrFootnote},
    {22, 25, 2, 0},
    {23, 20, 0, kStrLine},
    {24, 25, 2, 0},
    {25, 20, 0, kStrTextColumn},
}};

}  // namespace

bool CaretPaneRecords::Store(const CaretPaneRecord& record) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [&](const CaretPaneRecord& r) { return r.window == record.window; });
  // Overwriting in place keeps the list's order, so LoadFirst still answers for the window that
  // was stored earliest.
  if (it != records_.end()) {
    *it = record;
    return true;
  }
  try {
    records_.push_back(record);
  } catch (const std::bad_alloc&) {
    // A push_back that runs out of memory leaves the vector as it was, so the earlier records
    // survive.
    return false;
  }
  return true;
}

CaretPaneRecordValue CaretPaneRecords::Convert(const CaretPaneRecord& record, int wantedKind,
                                               CaretColumnMapper& mapper) {
  CaretPaneRecordValue out;
  out.extra = static_cast<std::int16_t>(record.extra);
  out.line = record.line;
  out.column = record.column;
  // With equal kinds the column passes through unchanged and the mapper is not called.
  if (record.kind == wantedKind) return out;
  switch (wantedKind) {
    case kRecordTextColumn: {
      const std::int32_t grid = record.kind == kRecordHalfCell ? HalfCellToGrid(record.column) : record.column;
      out.column = mapper.GridToText(record.line, grid);
      break;
    }
    case kRecordGridColumn:
      out.column = record.kind == kRecordHalfCell ? HalfCellToGrid(record.column)
                                                  : mapper.TextToGrid(record.line, record.column);
      break;
    case kRecordHalfCell: {
      // An even column is a boundary and moves on to the next cell: grid 6 becomes 7 and gives
      // index 3, as grid 7 does. Converting index 3 back gives 7, so the boundary is lost.
      const std::int32_t grid =
          MakeOdd(record.kind == kRecordTextColumn ? mapper.TextToGrid(record.line, record.column) : record.column);
      out.column = (grid - 1) / 2;
      out.half = (grid - 1) & 1;
      break;
    }
    default: break;
  }
  return out;
}

bool CaretPaneRecords::Load(platform::HWND window, int wantedKind, CaretColumnMapper& mapper,
                            CaretPaneRecordValue& out) const {
  for (const CaretPaneRecord& r : records_) {
    if (r.window == window) {
      out = Convert(r, wantedKind, mapper);
      return true;
    }
  }
  // Without a record for the window, out keeps the caller's values.
  return false;
}

bool CaretPaneRecords::LoadFirst(int wantedKind, CaretColumnMapper& mapper, CaretPaneRecordValue& out) const {
  if (records_.empty()) return false;
  out = Convert(records_.front(), wantedKind, mapper);
  return true;
}

std::u16string_view CaretBarString(std::uint16_t id) {
  switch (id) {
    case kStrPage: return u"頁";
    case kStrLine: return u"行";
    case kStrGridColumn: return u"列";
    case kStrTextColumn: return u"字";
    case kStrFootnote: return u"脚注";
    default: return {};
  }
}

std::span<const CaretBarItem> PagePointBarItems() { return kPagePointItems; }

// The two tables differ only in their last label. The spans view static arrays and stay valid
// after the call.
std::span<const CaretBarItem> FootnoteBarItems(bool grid) {
  return grid ? std::span<const CaretBarItem>(kFootnoteGridItems) : std::span<const CaretBarItem>(kFootnoteTextItems);
}

}  // namespace mavo::ovmavo

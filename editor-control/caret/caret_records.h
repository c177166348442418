#pragma once
// The records the caret keeps of where it stood: per pane window, for the
// jump back, across an undo, and for the older file format; and the items
// the caret fills in its pane's bottom bar.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "editor-control/editing/edit_location.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// Position kinds of a per-window record.
inline constexpr int kRecordTextColumn = 0;
inline constexpr int kRecordGridColumn = 1;
inline constexpr int kRecordHalfCell = 2;

struct CaretPaneRecord {
  int kind = kRecordTextColumn;
  std::int32_t column = 0;
  std::int32_t line = 0;
  platform::HWND window;
  std::int32_t extra = 0;
};

// Converts a text column of a line to its grid column and back; the caret
// answers through the line's point lookup.
class CaretColumnMapper {
 public:
  virtual ~CaretColumnMapper() = default;
  [[nodiscard]] virtual std::int32_t TextToGrid(std::int32_t line, std::int32_t column) = 0;
  [[nodiscard]] virtual std::int32_t GridToText(std::int32_t line, std::int32_t gridColumn) = 0;
};

// What a record gives back in the kind asked for.
struct CaretPaneRecordValue {
  std::int16_t extra = 0;
  std::int32_t column = 0;
  std::int32_t half = 0;  // half-cell records only
  std::int32_t line = 0;
};

class CaretPaneRecords {
 public:
  // Replaces the window's record or appends one.
  [[nodiscard]] bool Store(const CaretPaneRecord& record);
  [[nodiscard]] bool Load(platform::HWND window, int wantedKind, CaretColumnMapper& mapper,
                          CaretPaneRecordValue& out) const;
  [[nodiscard]] bool LoadFirst(int wantedKind, CaretColumnMapper& mapper, CaretPaneRecordValue& out) const;
  [[nodiscard]] std::size_t Count() const { return records_.size(); }
  void Clear() { records_.clear(); }

  [[nodiscard]] static CaretPaneRecordValue Convert(const CaretPaneRecord& record, int wantedKind,
                                                    CaretColumnMapper& mapper);

 private:
  std::vector<CaretPaneRecord> records_;
};

// The caret's single jump-back record: the pane window and where the caret stood.
struct CaretJumpBack {
  std::int32_t value = 0;
  platform::HWND window;
  CEditLocation location;
  int positionKind = 0;
};

// The caret as an undo step left it: kind 0 text column, 1 grid column,
// 2 grid column with half flags, 3 page point.
struct UndoCaretRecord {
  int kind = 0;
  CEditLocation location;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A location kept until the caret returns to it (older files, a loaded document).
struct CPositionEntry {
  CEditLocation location;
};

// ---- Bottom bar ----------------------------------------------------------------------
// One item of the pane's lower bar: a numeric indicator or a label.
struct CaretBarItem {
  std::int32_t id = 0;
  std::int32_t width = 0;
  std::int32_t alignment = 0;  // indicators: 2
  std::uint16_t stringId = 0;  // labels: the string resource, 0 for an indicator
  friend bool operator==(const CaretBarItem&, const CaretBarItem&) = default;
};

inline constexpr std::uint16_t kStrPage = 152;
inline constexpr std::uint16_t kStrLine = 153;
inline constexpr std::uint16_t kStrGridColumn = 154;
inline constexpr std::uint16_t kStrTextColumn = 155;
inline constexpr std::uint16_t kStrFootnote = 156;

// The text of one of the caret's bar strings; empty for any other id.
[[nodiscard]] std::u16string_view CaretBarString(std::uint16_t id);
// The items a page-point caret shows.
[[nodiscard]] std::span<const CaretBarItem> PagePointBarItems();
// The items a caret in footnote text shows, for a grid or a text caret.
[[nodiscard]] std::span<const CaretBarItem> FootnoteBarItems(bool grid);

}  // namespace mavo::ovmavo

#pragma once
// The templates of the ready-made ruled tables: a body grid of rows and
// columns, bands of heading and sum rows and columns around it, and the look
// of every kind of line, configured by form number.

#include <cstdint>

namespace mavo::ovmavo {

// The look of one kind of line in a template.
struct KeisenFormLine {
  std::uint16_t style = 1;
  std::int32_t colour = 0;
  std::int32_t back = 0;
};

// The body: rows of `rowHeight` lines, columns of `columnWidth` character columns.
class CKeisenFormGrid {
 public:
  virtual ~CKeisenFormGrid() = default;
  // In lines and in character columns.
  [[nodiscard]] virtual std::int32_t GetHeight() const { return bodyRows * rowHeight; }
  [[nodiscard]] virtual std::int32_t GetWidth() const { return bodyColumns * columnWidth; }

  std::int32_t bodyRows = 0;
  std::int32_t bodyColumns = 0;
  std::int32_t rowHeight = 0;
  std::int32_t columnWidth = 0;
  KeisenFormLine innerHorizontal;
  KeisenFormLine innerVertical;
  KeisenFormLine outerHorizontal;
  KeisenFormLine outerVertical;
};

// One band: present when its size is above 0.
struct KeisenFormBand {
  std::int32_t present = 0;
  std::int32_t size = 0;
  void Set(std::int32_t s) {
    size = s;
    present = s > 0 ? 1 : 0;
  }
};

class CKeisenFormBands : public CKeisenFormGrid {
 public:
  [[nodiscard]] std::int32_t GetHeight() const override {
    return headingRows.size + sumRows.size + CKeisenFormGrid::GetHeight();
  }
  [[nodiscard]] std::int32_t GetWidth() const override {
    return headingColumns.size + sumColumns.size + CKeisenFormGrid::GetWidth();
  }

  KeisenFormBand headingRows;
  KeisenFormBand headingColumns;
  KeisenFormBand sumRows;
  KeisenFormBand sumColumns;
  KeisenFormLine headingRowSeparator;
  KeisenFormLine headingColumnSeparator;
  KeisenFormLine sumRowSeparator;
  KeisenFormLine sumColumnSeparator;
};

class CKeisenRegularForm : public CKeisenFormBands {
 public:
  static constexpr std::int32_t kFirstForm = 1;
  static constexpr std::int32_t kLastForm = 8;

  // The layout of form 1..8 with the counts asked for on a row of rowWidth
  // positions; another form leaves the template empty. false (and the
  // template empty) when the counts leave no room: fewer than one column, or
  // a band or the body below no rows or columns.
  bool Configure(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount, std::int32_t colour,
                 std::int32_t rowWidth);

  std::int32_t computedColumnWidth = 0;
};

}  // namespace mavo::ovmavo

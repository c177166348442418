/*
 * Turns a form number plus line and column counts into a filled-in template: body grid, bands and
 * line looks. A constant table holds what differs between forms, and Configure combines one of its
 * entries with the counts, the colour and a computed column width.
 */
#include "editor-control/rulelines/keisen_regular_form.h"

namespace mavo::ovmavo {

namespace {

// Separator kinds of a form.
constexpr int kHeadingRow = 1;
constexpr int kHeadingColumn = 2;
constexpr int kSumRow = 4;
constexpr int kSumColumn = 8;

struct FormLayout {
  std::int32_t lessRows;     // body rows: LineCount less this
  std::int32_t lessColumns;  // body columns: ColumnCount less this
  std::int32_t headingRows;
  bool headingColumn;        // one band of the computed width
  std::int32_t sumRows;
  bool sumColumn;
  std::uint16_t outerStyle;
  std::int32_t outerBack;
  int separators;
};

// Indexed by form - kFirstForm, so the order is the numbering. lessRows equals headingRows +
// sumRows in each entry, which keeps GetHeight() at lineCount: form 7 with 5 lines has 3 body rows
// + 1 + 1.
constexpr FormLayout kLayouts[] = {
    {0, 0, 0, false, 0, false, 1, 0, 0},
    {0, 1, 0, true, 0, false, 1, 0, kHeadingColumn},
    {1, 0, 1, false, 0, false, 1, 0, kHeadingRow},
    {1, 1, 1, true, 0, false, 1, 0, kHeadingRow | kHeadingColumn},
    {1, 0, 1, false, 0, false, 3, 0, kHeadingRow},
    {1, 1, 0, false, 1, true, 1, 0, kSumRow | kSumColumn},
    {2, 2, 1, true, 1, true, 1, 0, kHeadingRow | kHeadingColumn | kSumRow | kSumColumn},
    {0, 0, 0, false, 0, false, 1, 1, 0},
};

constexpr std::uint16_t kSeparatorStyle = 3;

}  // namespace

bool CKeisenRegularForm::Configure(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                   std::int32_t colour, std::int32_t rowWidth) {
  // Both early returns precede the first assignment, so the members keep their values.
  if (form < kFirstForm || form > kLastForm) return true;
  const FormLayout& l = kLayouts[form - kFirstForm];
  // A count of no columns would divide by zero; counts leaving a band or
  // the body below nothing would draw outside the table.
  if (columnCount < 1 || lineCount - l.lessRows < 0 || columnCount - l.lessColumns < 0) return false;
  // The band columns share the width too, and remainders are dropped: rowWidth 82 with 7 columns
  // gives 40 / 7 = 5.
  computedColumnWidth = ((rowWidth - 2) / 2) / columnCount;
  const std::int32_t cw = computedColumnWidth;
  bodyRows = lineCount - l.lessRows;
  bodyColumns = columnCount - l.lessColumns;
  rowHeight = 1;
  columnWidth = cw;
  headingRows.Set(l.headingRows);
  // A computed width of 0 also marks the band as not present.
  headingColumns.Set(l.headingColumn ? cw : 0);
  sumRows.Set(l.sumRows);
  sumColumns.Set(l.sumColumn ? cw : 0);
  const KeisenFormLine inner{1, colour, 0};
  innerHorizontal = inner;
  innerVertical = inner;
  outerHorizontal = KeisenFormLine{l.outerStyle, colour, l.outerBack};
  outerVertical = outerHorizontal;
  const KeisenFormLine separator{kSeparatorStyle, colour, 0};
  // Still a line of style 1, with the same look as the inner ones.
  const KeisenFormLine none{1, colour, 0};
  headingRowSeparator = (l.separators & kHeadingRow) ? separator : none;
  headingColumnSeparator = (l.separators & kHeadingColumn) ? separator : none;
  sumRowSeparator = (l.separators & kSumRow) ? separator : none;
  sumColumnSeparator = (l.separators & kSumColumn) ? separator : none;
  return true;
}

}  // namespace mavo::ovmavo

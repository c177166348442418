#pragma once
// Measuring a ruled-line table row against the line length a format change
// would give: the row's width in full-width columns and that width as a
// length, for the checks that refuse a change a table would not fit.

#include <cstdint>
#include <span>

#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CLayoutLine;

// The row templates are read on their first columns only.
inline constexpr std::int32_t kMaxRowTemplateColumns = 512;

// The width of a row in full-width columns from the classes of its
// template's half-width columns and the line's last ruled cell; -1 when the
// template is empty or names no column.
[[nodiscard]] std::int32_t MeasureRowColumns(std::span<const std::uint16_t> classes, const CLayoutLine& line);

// What the text part gives of its line length: the full-width pitch, the
// used length and the leftover.
struct LineLengthShare {
  std::int32_t pitch = 0;
  std::int32_t used = 0;
  std::int32_t rest = 0;
};
// A width in half-width columns as a length in page units; 0 when the part
// gives no used length.
[[nodiscard]] std::int32_t RowWidthToLength(std::int32_t halfColumns, const LineLengthShare& share);

class CTextFlow;

// The width of the table row of a flow's line in full-width columns; -1
// when the line has no row template.
[[nodiscard]] std::int32_t MeasureFlowRowWidth(CTextFlow* flow, std::int32_t line);

struct FrameTextLayout;
struct ParaProps;
struct StyleFormatRecord;
struct PageStyleRecord;
struct DocumentPageStyleRecord;
class CLayoutArea;

// A format change that may shorten lines holding ruled-line tables, as the
// checks and refits of the layout manager take it. The records stay the
// caller's and must live while the change is walked.
struct TableFitChange {
  enum Kind {
    kLinesStyle,         // a paragraph style given to lines
    kParagraphStyle,     // a paragraph style's definition
    kLinesStyleRemoval,  // lines losing their paragraph style
    kLinesFormat,        // direct paragraph formatting, both records
    kLinesFormatPart,    // direct paragraph formatting, the second record only
    kFrameFormat,        // a layout box's new size or settings
    kNoteAreaPageSetup,  // new page settings, for the lines of a note or draft area
  };
  Kind kind = kLinesStyle;
  CTextFlow* flow = nullptr;
  std::int32_t first = 0;
  std::int32_t last = -1;
  std::int32_t styleNumber = 0;
  const StyleFormatRecord* style = nullptr;
  const ParaProps* format1 = nullptr;
  const ParaProps* format2 = nullptr;
  std::int32_t frameId = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const FrameTextLayout* frame = nullptr;
  CLayoutArea* area = nullptr;
  const PageStyleRecord* page = nullptr;
  const DocumentPageStyleRecord* document = nullptr;
};

// The ruled-line tables' fitter as the layout's checks use it: a row is
// refitted to a new line length. The control gives the layout its fitter.
class RuledTableFitter {
 public:
  virtual ~RuledTableFitter() = default;
  // The row of the flow's line refitted to width full-width characters; 1 done.
  [[nodiscard]] virtual int RefitRow(CTextFlow& flow, std::int32_t line, std::int32_t width) = 0;
};

// The extent of an area along its lines, plus 1; the parent's for a column
// of a set of several columns.
[[nodiscard]] std::int32_t GetAreaLineExtent(const CLayoutArea& area);

}  // namespace mavo::ovmavo

// Ready-made tables laid into the grid rows below the caret line.

#include <new>

#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_regular_form.h"

namespace mavo::ovmavo {

namespace {

// Only the look is filled in. The point's location keeps its default, as AddSegment takes the
// coordinates separately.
KeisenStyledPoint LookOf(const KeisenFormLine& line) {
  KeisenStyledPoint look;
  look.style = line.style;
  look.colour = static_cast<std::uint32_t>(line.colour);
  look.back = line.back;
  return look;
}

}  // namespace

int CKeisenDrawOp::AttachForm(KeisenOperationTextSource* source, const CKeisenRegularForm* form) {
  // The base Attach is called directly with no engine, so the drawing mode and square corners that
  // an engine would decide are set here. A form_ that is not null makes ApplySegments insert fresh
  // lines.
  CKeisenOperation::Attach(source, nullptr);
  form_ = form;
  grow_ = 1;
  roundCorner_ = 0;
  return 1;
}

int CKeisenDrawOp::DrawRegularForm(KeisenOperationTextSource* source, std::int32_t form, std::int32_t lineCount,
                                   std::int32_t columnCount, std::int32_t colour, const KeisenLocation& at) {
  CKeisenRegularForm t;
  if (!AttachForm(source, &t) || !BindToArea(at.part, at.page)) return 0;
  const CKeisenPoint caret = CKeisenPoint::Of(at);
  // The lower boundary of the caret line.
  const std::int32_t a = caret.y % 2 == 0 ? caret.y + 1 : caret.y;
  if (text_->IsKeisenLine(a / 2)) return 0;
  CKeisenGrid row;
  if (!row.LoadLine(text_->Cells(), a / 2)) return Failed(row);
  if (!t.Configure(form, lineCount, columnCount, colour, row.Count())) return 0;
  if (t.columnWidth <= 1) return 0;
  const std::int32_t h = t.GetHeight();
  const std::int32_t w = t.GetWidth();
  // Column boundaries are odd too, starting at 1: a width of 20 puts the right edge at 41. With a
  // = 13, a height of 5 puts the bottom at 23.
  const std::int32_t right = 2 * w + 1;
  const std::int32_t bottom = a + 2 * h;
  try {
    const auto across = [&](std::int32_t y, const KeisenFormLine& look) {
      AddSegment(horizontals_, 1, y, right, y, LookOf(look));
    };
    const auto down = [&](std::int32_t x, const KeisenFormLine& look) {
      AddSegment(verticals_, x, a, x, bottom, LookOf(look));
    };
    across(a, t.outerHorizontal);
    across(bottom, t.outerHorizontal);
    down(1, t.outerVertical);
    down(right, t.outerVertical);
    if (t.headingRows.present) across(a + 2 * t.headingRows.size, t.headingRowSeparator);
    if (t.headingColumns.present) down(2 * t.headingColumns.size + 1, t.headingColumnSeparator);
    // Only the lines between body rows are drawn here, the outer ones being there already. With a
    // = 13, one heading row, three body rows and a row height of 2 they fall on 19 and 23.
    for (std::int32_t i = 1; t.bodyRows >= 2 && i < t.bodyRows; ++i) {
      across(a + 2 * t.headingRows.size + 2 * t.rowHeight * i, t.innerHorizontal);
    }
    for (std::int32_t i = 1; t.bodyColumns >= 2 && i < t.bodyColumns; ++i) {
      down(2 * t.headingColumns.size + 1 + 2 * t.columnWidth * i, t.innerVertical);
    }
    // Sum rows and columns are measured back from the far edges: with w = 20 and a size of 4 the
    // column separator stands at 33, which is 41 - 8.
    if (t.sumRows.present) across(bottom - 2 * t.sumRows.size, t.sumRowSeparator);
    if (t.sumColumns.present) down(2 * w - 2 * t.sumColumns.size + 1, t.sumColumnSeparator);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return ApplySegments();
}

}  // namespace mavo::ovmavo

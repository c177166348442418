// The caret mark: the extent of the caret's cell, standing across its line,
// handed to the caret window that makes the system caret of it.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {

bool CEditCaret::GetMark(CaretMark& out) {
  if (!view_ || location_.line < 0 || location_.page < 0) return false;
  const std::uint16_t part = location_.PartNumber();
  CaretLineBox box;
  if (!view_->GetLineBox(part, location_.line, box)) return false;
  const std::int32_t column = std::max(location_.column, 0);
  const std::int32_t x = view_->GetColumnX(part, location_.line, column);
  const std::int32_t next = view_->GetColumnX(part, location_.line, ClampedAdd(column, 1));
  // Past the line's last cell the mark is one pitch along.
  const std::int32_t along = next > x ? next - x : std::max(box.charPitch, 1);
  const std::int32_t across = std::max(box.charHeight > 0 ? box.charHeight : box.advance, 1);
  // Area coordinates run along the line and across the lines, so a vertical
  // area turns the cell: its width on the page is the extent across.
  const AreaRef area = GetArea();
  const PagePoint near{x, box.top};
  const PagePoint far{ClampedAdd(x, along), ClampedAdd(box.top, across)};
  // The draft screen shows the lines in one column without pages: the line
  // box already stands where the draft sheet shows the line.
  const bool draft = engine_ && engine_->IsDraftScreen() != 0;
  const PagePoint a = draft ? near : view_->AreaToPage(area, location_.page, near);
  const PagePoint b = draft ? far : view_->AreaToPage(area, location_.page, far);
  out.page = location_.page;
  out.left = std::min(a.x, b.x);
  out.top = std::min(a.y, b.y);
  out.width = ClampedSub(std::max(a.x, b.x), out.left);
  out.height = ClampedSub(std::max(a.y, b.y), out.top);
  out.vertical = IsVerticalWriting();
  return true;
}

void CEditCaret::DrawMark() {
  if (!engine_) return;
  // Without the focus the caret keeps its place; it is made when the focus comes.
  const bool focused = IsFocusedOrActive();
  markDeferred_ = !focused;
  CaretMark mark;
  if (!GetMark(mark)) return;
  engine_->Host().PlaceCaretWindow(mark, focused);
  // whether it shows is the display's affair: a hidden pane keeps the mark for later
  if (focused && CanShowCaret()) static_cast<void>(engine_->Host().ShowCaretWindow());
}

}  // namespace mavo::ovmavo

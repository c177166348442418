// The caret moving between the panes of the view: each pane window keeps
// where the caret last stood in it.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

int CEditCaret::DecorationKindOfSubKind(std::int32_t subKind) {
  switch (subKind) {
    case 1: case 2: return 10;
    case 3: case 4: return 13;
    case 5: case 6: return 11;
    case 7: case 8: return 12;
    default: return 0;
  }
}

int CEditCaret::JumpToPane(platform::HWND window) {
  if (!view_ || !engine_ || !text_) return 0;
  // A click may have made another pane active since the caret last moved.
  platform::HWND current = view_->ActivePaneWindow();
  if (!current) current = window_;
  if (!window || window == current || !view_->IsPaneWindowShown(window)) return 0;
  HideCaret();
  const bool grid = caretKind_ == kGridCaret;
  const int kind = grid ? kRecordGridColumn : kRecordTextColumn;
  if (current) {
    const std::int32_t column = grid ? location_.halfCell + 2 * location_.column + 1 : location_.column;
    // Without room for the record the pane is only entered at its old place.
    static_cast<void>(StorePaneRecord(current, kind, column, location_.line, location_.PartNumber()));
  }
  if (!view_->ActivatePaneWindow(window)) {
    ShowCaret();
    return 0;
  }
  window_ = window;
  CaretPaneRecordValue record;
  bool placed = false;
  if (LoadPaneRecord(window, kind, record)) {
    const auto part = static_cast<std::uint16_t>(record.extra);
    CEditText target(engine_);
    AreaRef area;
    if (target.SelectPart(part) && target.SetLine(record.line) >= 0 && target.GetLineAreaCopy(area, record.line)) {
      std::int32_t page = target.GetPageOfLine(record.line);
      if (area.kind == AreaRef::kPageDecoration) {
        // A decoration stands on every page: the caret's page keeps it, shown first when the pane hides it.
        page = location_.page;
        const int decoration = DecorationKindOfSubKind(area.owner);
        if (decoration != 0 && !view_->IsDecorationShown(decoration)) view_->ShowDecoration(decoration);
      }
      const bool sameArea = part == location_.PartNumber() && area == area_ && page == location_.page;
      if (sameArea || JumpToLocation(area, page)) {
        location_.part = part;
        const std::int32_t column = grid ? (record.column - 1) / 2 : record.column;
        placed = SetLocation(std::max(column, 0), record.line, kPlaceByMove) != 0;
        if (placed && grid) location_.halfCell = (record.column - 1) & 1;
      }
    }
  }
  if (!placed) Redisplay();
  ShowCaret();
  return 1;
}

}  // namespace mavo::ovmavo

/*
 * Answers whether the caret may be put on a line, accepting a text line at once and putting any
 * other through the end-of-text, area and view tests in turn.
 */
#include "editor-control/caret/lines_below_text.h"

#include "editor-control/caret/caret_view.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

bool CaretMayStandOn(CEditText& text, CaretView* view, std::uint16_t part, std::int32_t line) {
  if (line < 0) return false;
  if (text.IsTextLine(line)) return true;
  int isLast = 0;
  CaretLineBox box;
  if (!view || text.Lines().IsBeyondLastLine(line, isLast) == 0 || text.Lines().IsLineMissing(line)) return false;
  // The area calls take no line, so SetLine comes first.
  if (text.SetLine(line) < 0 || text.GetAreaFirstLine() < 0 || line > text.GetAreaLastLine()) return false;
  return view->GetLineBox(part, line, box);
}

}  // namespace mavo::ovmavo

/*
 * Measures a paragraph's line layout before an edit and, after it, turns the difference into one
 * repaint request to the engine's host. Capture and Finish bracket the edit and must see the same
 * text, since the state kept between them is only line indexes. Finish widens or narrows the
 * repaint, then has the caret refresh the ranges over the same lines.
 */
#include "editor-control/editing/redraw_plan.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

// A plan captured but never finished is still registered with the engine, so the engine must
// outlive it.
CRedrawPlan::~CRedrawPlan() {
  if (captured_ && engine_) engine_->UnregisterRedrawCollector(this);
}

std::int32_t CRedrawPlan::ParagraphLastLine(CEditText& text, std::int32_t line) {
  CTextFlow* flow = text.GetFlow();
  if (!flow || line < 0) return line;
  const std::int32_t last = flow->GetLastLineIndex();
  while (line < last && flow->GetLine(line + 1) && !flow->GetLine(line + 1)->Has(CLayoutLine::kParagraphStart)) {
    ++line;
  }
  return line;
}

void CRedrawPlan::Capture(CEditText& text, std::int32_t line, std::int32_t, const RedrawOptions&) {
  if (engine_) engine_->RegisterRedrawCollector(this);
  captured_ = true;
  line_ = line;
  CTextFlow* flow = text.GetFlow();
  lineCount_ = flow ? flow->GetLastLineIndex() : 0;
  int isLast = 0;
  if (text.Lines().IsBeyondLastLine(line, isLast)) {
    // A line beyond the text: what changes starts at the last shown line.
    line_ = std::max(text.Lines().GetLastShownLine(), 0);
  }
  // Measured from the adjusted line_, because HasChanged walks from that same line again.
  paragraphLine_ = ParagraphLastLine(text, line_);
  lineLength_ = text.Lines().LineLength(paragraphLine_);
}

bool CRedrawPlan::HasChanged(CEditText& text) {
  CTextFlow* flow = text.GetFlow();
  const std::int32_t count = flow ? flow->GetLastLineIndex() : 0;
  return count != lineCount_ || ParagraphLastLine(text, line_) != paragraphLine_;
}

void CRedrawPlan::Finish(CEditText& text, const RedrawOptions& given, std::int32_t lineAfter,
                         std::int32_t startColumn) {
  if (!engine_) return;
  RedrawOptions options = given;
  std::int32_t first = line_;
  std::int32_t last = line_;
  const bool changed = HasChanged(text);
  if (options.inPlace && changed) {
    // The paragraph gained or lost lines: everything after it moved.
    options.column = false;
    options.wholeLines = true;
    options.toEnd = true;
  } else if (!options.inPlace && lineAfter >= 0) {
    // The edit may end above or below the captured line: captured 5 and lineAfter 3 repaint 3 to
    // 5.
    first = std::min(lineAfter, line_);
    last = std::max(lineAfter, line_);
  }
  const std::uint16_t part = text.GetPartNumber();
  if (options.toEnd) {
    engine_->Host().RepaintLines(part, first, -1, -1);
  } else if (options.wholeLines || startColumn < 0 || last > first) {
    engine_->Host().RepaintLines(part, first, last, -1);
  } else {
    // One line from a column: from the cell before the change to the line's end.
    engine_->Host().RepaintLines(part, first, first, std::max(startColumn - 1, 0));
  }
  // Ranges shown over the changed lines draw them anew.
  if (CEditCaret* caret = engine_->GetCaret()) caret->RefreshRangeLines(part, first, options.toEnd ? -1 : last);
  if (captured_) engine_->UnregisterRedrawCollector(this);
  // Cleared so that the destructor does not unregister a second time.
  captured_ = false;
}

}  // namespace mavo::ovmavo

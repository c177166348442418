/*
 * Hands each kind of paragraph change to the layout manager of the text's flow and turns its
 * result into yes or no; only a result of 1 counts as yes.
 */
#include "editor-control/editing/paragraph_row_checks.h"

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// A text without a flow gives null here, which makes the checks below answer false before they use
// the flow.
CALayoutManager* LayoutOf(CEditText& text) {
  CTextFlow* flow = text.GetFlow();
  return flow ? flow->GetManager() : nullptr;
}

}  // namespace

bool CheckParaChange(CEditText& text, std::int32_t first, std::int32_t last, const ParaProps& change) {
  CALayoutManager* layout = LayoutOf(text);
  return layout && layout->UpdateLinesFormat(text.GetFlow(), first, last, &change, nullptr) == 1;
}

bool CheckParaCancel(CEditText& text, std::int32_t first, std::int32_t last, const ParaProps& remaining) {
  // What remains after a removal is just another set of paragraph values, so it takes the same
  // path as a direct change.
  return CheckParaChange(text, first, last, remaining);
}

bool CheckParaStyleChange(CEditText& text, std::int32_t first, std::int32_t last, const StyleFormatRecord& style) {
  CALayoutManager* layout = LayoutOf(text);
  return layout && layout->UpdateLinesStyle(text.GetFlow(), first, last, style) == 1;
}

bool CheckParaStyleCancel(CEditText& text, std::int32_t first, std::int32_t last) {
  CALayoutManager* layout = LayoutOf(text);
  // No format is passed along: the layout manager gets the line range alone.
  return layout && layout->UpdateLinesStyleRemoval(text.GetFlow(), first, last) == 1;
}

}  // namespace mavo::ovmavo

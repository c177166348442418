// The caret's field moves: from the caret's cell to the next or previous
// field of the text that lies on a text line, and down to the field below.

#include <algorithm>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/jump_target_kinds.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// The position a forward walk starts from: the last unit stop of the caret's
// cell; a blank column hands over to the next cell that is not blank, and with
// none left the line's end.
std::int32_t ForwardStart(CEditText& text, std::int32_t column, std::int32_t lineEnd) {
  const std::int32_t last = text.GetLastCell();
  std::int32_t at = column;
  while (at <= last && text.IsBlankColumn(at)) ++at;
  if (at > last) return lineEnd >= 0 ? lineEnd : text.GetColumnPosition(at, -1, true);
  return text.GetColumnPosition(at, -1, true);
}

// A backward walk starts before the outermost unit of the cell, so that the
// field the caret stands in is not taken for the previous one.
std::int32_t BackwardStart(CEditText& text, std::int32_t column) {
  const std::int32_t last = text.GetLastCell();
  if (column > last) return text.GetColumnPosition(column, -1, true);
  return text.GetColumnPosition(column, 0, true);
}

// A field whose line is no text line (past the laid-out text, a page-style
// border) cannot hold the caret.
bool OnTextLine(CEditPublic* engine, std::uint16_t part, std::int32_t position) {
  CEditText probe(engine);
  if (!probe.SelectPart(part)) return false;
  const std::int32_t line = probe.SetLineOfPosition(position);
  return line >= 0 && probe.IsTextLine(line);
}

bool IsTarget(const CTextElements& elements, CEditPublic* engine, std::uint16_t part, std::int32_t at) {
  return IsJumpTargetKind(elements.GetElementType(at)) && OnTextLine(engine, part, at);
}

// The header of the nearest field after (before) `from`; -1 when none.
std::int32_t FindField(const CTextElements& elements, CEditPublic* engine, std::uint16_t part, std::int32_t from,
                       bool forward) {
  std::int32_t at = from;
  if (forward) {
    while (at >= 0 && elements.FindNextElement(at, -1)) {
      if (IsTarget(elements, engine, part, at)) return at;
      // Fields nested in the element's parts are candidates too.
      at += std::max(elements.GetElementHeaderLength(at), 1);
    }
    return -1;
  }
  at = from - 1;
  while (at >= 0 && elements.FindElementBefore(at)) {
    if (IsTarget(elements, engine, part, at)) return at;
    at -= 1;
  }
  return -1;
}

}  // namespace

int CEditCaret::NextField() {
  if (!PutBaseOnCaretLine()) return 0;
  CTextElements* elements = text_->GetAccess() ? text_->GetAccess()->GetElements() : nullptr;
  const std::int32_t from = ForwardStart(*text_, location_.column, GetLineEndPosition(location_.line));
  const std::int32_t field = elements && from >= 0 ? FindField(*elements, engine_, GetPartNumber(), from, true) : -1;
  if (field < 0 || !JumpToPosition(field, kPlaceByMove)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return 1;
}

int CEditCaret::PrevField() {
  if (!PutBaseOnCaretLine()) return 0;
  CTextElements* elements = text_->GetAccess() ? text_->GetAccess()->GetElements() : nullptr;
  const std::int32_t from = BackwardStart(*text_, location_.column);
  const std::int32_t field = elements && from > 0 ? FindField(*elements, engine_, GetPartNumber(), from, false) : -1;
  if (field < 0 || !JumpToPosition(field, kPlaceByMove)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return 1;
}

int CEditCaret::MoveToFieldBelow() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::uint16_t part = GetPartNumber();
  // The field of a cell the caret stands on: the element its outermost unit starts.
  const auto fieldAt = [this](std::int32_t column) {
    if (column > text_->GetLastCell() || text_->IsBlankColumn(column)) return false;
    const std::int32_t at = text_->GetColumnPosition(column, 0, true);
    return at >= 0 && IsJumpTargetKind(text_->GetElementTypeAt(at));
  };
  if (!view_ || !fieldAt(location_.column)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  const std::int32_t x = view_->GetColumnX(part, location_.line, location_.column);
  for (std::int32_t line = location_.line + 1; line > location_.line; ++line) {
    int isLast = 0;
    if (text_->SetLine(line) != line || text_->Lines().IsBeyondLastLine(line, isLast)) break;
    if (!text_->IsTextLine(line)) continue;  // a page-style border
    const std::int32_t column = view_->GetColumnAtX(part, line, x, 0);
    if (column < 0 || column > text_->GetLastCell() || text_->IsBlankColumn(column)) continue;
    // The first line written at that x decides: a field there or nowhere.
    if (!fieldAt(column)) break;
    return SetLocation(column, line, kPlaceByMove);
  }
  SetStatus(kStatusRefused);
  return 0;
}

}  // namespace mavo::ovmavo

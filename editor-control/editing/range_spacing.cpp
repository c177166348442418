/*
 * Wraps stretches of text into evenly-spaced runs, takes such runs out again, and reads or sets
 * the width of a single one. Each accessor operation builds its own CEditText and puts it on a
 * location through Attach before touching the store, so no text state carries over between calls.
 * Work on a range goes through RangePieces, while work on one run first looks for its element
 * among a column's units. Edits to the store are followed by a relayout, and the caret is placed
 * after that.
 */
#include "editor-control/editing/range_spacing.h"

#include <algorithm>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_elements.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// What a run's first part carries before its text: the element's 12-unit
// header and the 7-unit part open tag.
constexpr std::int32_t kHeadBeforeText = 19;
// Taken off a part's length to get the length of its text: a part of 20 units holds 8 units of
// text.
constexpr std::int32_t kPartTagUnits = 12;
constexpr std::int32_t kInsideFirstPartSlack = 6;

CDocumentModel* ModelOf(CEditPublic* engine) { return engine ? engine->Host().GetDocumentModel() : nullptr; }

}  // namespace

bool RangeWorkerAttachesAtCaret(CEditPublic& engine) {
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return false;
  const CEditLocation& at = caret->GetLocation();
  const AreaRef area = at.GetArea(engine);
  CEditText text(&engine);
  return !area.IsEmpty() && text.AttachToArea(area, at.page) != 0;
}

// The part is selected before the line, because line numbers count within a part. The callers use
// the access and its store without a check of their own, so they may go on only after a true
// answer here.
bool CRectUnitAccessor::Attach(CEditText& text, const CEditLocation& at) {
  return text.SelectPart(at.PartNumber()) && text.SetLine(at.line) == at.line && text.GetAccess() &&
         text.GetAccess()->GetStore();
}

// Needs a text that Attach has accepted. Elements of other kinds are passed over, so a run's
// element is found even when another element follows it in the same column.
std::int32_t CRectUnitAccessor::FindRunInColumn(CEditText& text, const CEditLocation& at) {
  CTextElements elements(text.GetAccess()->GetStore());
  for (std::int32_t i = text.GetColumnUnitCount(at.column) - 1; i >= 0; --i) {
    const std::int32_t position = text.GetColumnPosition(at.column, i, false);
    if (position < 0 || !elements.IsElementAt(position)) return -1;
    if (elements.GetElementType(position) == even_spacing::kKind) return position;
  }
  return -1;
}

int CRectUnitAccessor::Reflect() {
  if (!engine_ || !range_) return 0;
  std::uint32_t flags = 0;
  const std::uint16_t width = EvenSpacingWidth(absolute_, relative_, flags);
  const bool block = range_->GetUnit() == kUnitBlock;
  // Spread from the last piece on, so the places of the pieces still to come
  // stay; the answer is that of the piece a walk from the range's side ends on.
  const std::vector<RangePiece> pieces = RangePieces(*range_, true);
  CEditText text(engine_);
  int result = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const RangePiece& piece = pieces[i];
    // With three pieces walked backwards, a block takes its answer from i = 2, the topmost piece,
    // and any other range from i = 0. If the answering piece is skipped the result is 0, even when
    // other pieces were spread.
    const bool answers = block ? i + 1 == pieces.size() : i == 0;
    if (answers) result = 0;
    if (!Attach(text, piece.start)) continue;
    std::int32_t start = piece.start.position;
    const std::int32_t end = piece.end.position;
    if (start < 0 || end <= start) continue;
    CElementEditor editor(text.GetAccess()->GetStore(), ModelOf(engine_));
    if (editor.IsElementAt(start)) {
      // A piece ending inside the first part of the element it starts at spreads that part's text.
      const std::int32_t payload = editor.GetElementPayloadLength(start);
      const std::int32_t part = editor.GetFirstPartPos(start);
      const std::int32_t partLength = part < 0 ? -1 : editor.GetPartLength(part);
      // With start 100, payload 4 and a part length of 20 the limit is 130: an end at 128 moves
      // the start to 123 and leaves five units to spread, while an end at 130 keeps the whole
      // element from 100 on.
      if (payload >= 0 && partLength >= 0 && end < start + payload + partLength + kInsideFirstPartSlack) {
        start += kHeadBeforeText + payload;
      }
    }
    // The shift can pass the end: in the same element an end at 120 lies before 123, so nothing is
    // left to spread.
    if (end <= start) continue;
    const std::int32_t added = text.WrapSpan(start, end - start, even_spacing::kKind, flags, width, nullptr, 0, 0,
                                             even_spacing::kTextPartFlags, false);
    if (added <= 0) continue;
    if (text.SetLine(piece.start.line) == piece.start.line) {
      static_cast<void>(text.RelayoutCurrentLine());  // always 1
    }
    if (answers) result = 1;
  }
  // Done once after the walk, whether or not a piece was spread.
  if (CEditCaret* caret = engine_->GetCaret()) caret->UpdateCaretPosition();
  return result;
}

int CRectUnitAccessor::Cancel() {
  if (!engine_) return 0;
  CEditText text(engine_);
  if (range_) {
    for (const RangePiece& piece : RangePieces(*range_, true)) {
      if (!Attach(text, piece.start)) continue;
      // a piece without spacing has nothing to remove
      static_cast<void>(RemoveElementsOfKind(text, piece.start.position, piece.end.position, even_spacing::kKind));
    }
    // One relayout over the range's lines follows when all pieces are done. The answer is 1 even
    // if no run was found, unlike the removal at a target below.
    const CEditLocation& s = range_->NormalizedStart();
    if (Attach(text, s)) static_cast<void>(text.RelayoutFromLine(range_->NormalizedEnd().line));  // always 1
    return 1;
  }
  if (!hasTarget_ || !Attach(text, target_)) return 0;
  const std::int32_t run = FindRunInColumn(text, target_);
  if (run < 0 || RemoveElementsOfKind(text, run, run + 1, even_spacing::kKind) <= 0) return 0;
  if (text.SetLine(target_.line) == target_.line) static_cast<void>(text.RelayoutCurrentLine());  // always 1
  return 1;
}

int CRectUnitAccessor::GetWidthAt(const CEditLocation& at, std::int32_t& absolute, std::int32_t& relative) {
  absolute = relative = -1;
  CEditText text(engine_);
  if (!engine_ || !Attach(text, at)) return 0;
  const std::int32_t run = FindRunInColumn(text, at);
  if (run < 0) return 0;
  CTextElements elements(text.GetAccess()->GetStore());
  // The element's subtype holds the width of either sort, and the relative bit decides which
  // output takes it: subtype 50 with the bit set gives relative 50 and leaves absolute at -1.
  std::uint32_t flags = 0;
  if (!elements.GetElementFlags(run, flags)) return 0;
  ((flags & even_spacing::kRelativeBit) != 0 ? relative : absolute) = elements.GetElementSubtype(run);
  return 1;
}

std::int32_t CRectUnitAccessor::GetShownWidthAt(const CEditLocation& at) {
  CEditText text(engine_);
  if (!engine_ || !Attach(text, at)) return -1;
  const std::int32_t units = text.GetColumnUnitCount(at.column);
  const std::int32_t run = units > 0 ? text.GetColumnPosition(at.column, units - 1, false) : -1;
  CTextElements elements(text.GetAccess()->GetStore());
  if (run < 0 || !elements.IsElementAt(run) || elements.GetElementType(run) != even_spacing::kKind) return -1;
  const std::int32_t part = elements.GetFirstPartPos(run);
  const std::int32_t length = part < 0 ? -1 : elements.GetPartLength(part) - kPartTagUnits;
  if (length < 0) return -1;
  // The run's text stands in the cells from the column on.
  const std::int32_t textEnd = elements.GetPartContentStart(part) + length;
  std::int64_t width = 0;
  // Stops at the first cell past the run's text, at a cell without a position or at the end of the
  // line, so a run that continues on the next line is measured on this line alone.
  for (std::int32_t column = at.column;; ++column) {
    const LayoutCell* cell = text.Lines().GetCell(column, at.line);
    if (!cell || cell->position < 0 || cell->position >= textEnd) break;
    width += cell->FullAdvance();
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

int CRectUnitAccessor::ChangeWidth() {
  CEditText text(engine_);
  if (!engine_ || !hasTarget_ || !Attach(text, target_)) return 0;
  const std::int32_t run = FindRunInColumn(text, target_);
  if (run < 0) return 0;
  CElementEditor editor(text.GetAccess()->GetStore(), ModelOf(engine_));
  std::uint32_t flags = 0;
  if (!editor.GetElementFlags(run, flags)) return 0;
  const bool relative = absolute_ == -1;
  flags = relative ? flags | even_spacing::kRelativeBit : flags & ~even_spacing::kRelativeBit;
  // Clamped before the cast to 16 bits, so a negative width becomes 0 instead of wrapping to a
  // large one.
  const auto width = static_cast<std::uint16_t>(std::clamp(relative ? relative_ : absolute_, 0, even_spacing::kMaxWidth));
  if (!editor.SetElementFlags(run, flags) || !editor.SetElementSubtype(run, width)) return 0;
  static_cast<void>(text.RelayoutFromLine(CEditText::kUntilStable));  // always 1
  CEditCaret* caret = engine_->GetCaret();
  if (!caret) return 1;
  const std::int32_t end = editor.GetElementEnd(run);
  // The width is already changed here, so a 0 from this point on tells that the caret did not
  // follow, not that the run is as before.
  if (end < 0 || caret->GetPartNumber() != target_.PartNumber()) return 0;
  return caret->JumpToPosition(end, CEditCaret::kPlaceByMove) != 0 ? 1 : 0;
}

}  // namespace mavo::ovmavo

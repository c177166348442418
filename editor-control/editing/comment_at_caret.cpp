// Comments at the caret: a note of the document's note table, carrying the
// annotator's name and the comment text, anchored at the caret by the
// document's comment anchors.

#include <algorithm>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// InsertComment returns this one itself when a step after the place check fails; the codes below
// it come from the place check.
constexpr std::int32_t kNotPossible = 0x01010001;
constexpr std::int32_t kInFieldMode = 0x01011001;
constexpr std::int32_t kInDecoration = 0x01010FFE;
constexpr std::int32_t kInFrameText = 0x01011002;
constexpr std::int32_t kOnObject = 0x01011000;
constexpr std::int32_t kNoPlace = 0x01010FFC;
constexpr std::int32_t kHiddenLine = 0x01011003;
constexpr std::int32_t kBorderLine = 0x01010FFF;
constexpr std::int32_t kRuledLine = 0x01010FFD;

constexpr int kFieldCaretMode = 15;
constexpr std::int32_t kObjectArea = 3;
constexpr std::uint32_t kLineHiddenFlag = CLayoutLine::kDraftHidden;
constexpr std::uint16_t kBlockElementType = 15;
// Longer input is cut to these counts of UTF-16 units, not refused.
constexpr std::size_t kMaxCommentUnits = 511;
constexpr std::size_t kMaxAnnotatorUnits = 64;

// Line feed, vertical tab, form feed and carriage return.
bool IsBreakUnit(char16_t u) { return u >= 10 && u <= 13; }

// Where the caret stands beyond the line's last column, that column must not end the line with a break.
std::int32_t CheckLineEnd(CEditText& text, std::int32_t column) {
  // An empty line, or a caret on or before the last cell, passes at once. With last cell 4 and the
  // caret at column 5, the line's final unit is read: a 10 there gives kNoPlace, a letter gives 0.
  const std::int32_t last = text.GetLastCell();
  if (last < 0 || column <= last) return 0;
  const std::int32_t start = text.GetColumnPosition(last, -1, false);
  const std::int32_t end = text.GetLineStart() + text.GetLineLength();
  if (start < 0 || end <= start) return 0;
  char16_t unit = 0;
  if (text.ReadUnits(end - 1, 1, &unit) != 1) return 0;
  return IsBreakUnit(unit) ? kNoPlace : 0;
}

// The stale mark has to come first, because the recompute depends on it.
void PlaceCaretAgain(CEditCaret& caret) {
  caret.MarkStale();
  caret.RecomputeIfStale();
}

}  // namespace

// Tests run from the caret's mode through its area to its line and column, and the first that
// fails decides the code. With placing false, page decorations, frame text, objects and ruled
// lines are not refused here.
std::int32_t CEditPublic::CheckCommentPlace(bool placing) {
  CEditCaret* caret = GetCaret();
  if (!caret) return kNoPlace;
  if (caret->GetCaretMode() == kFieldCaretMode) return kInFieldMode;
  const AreaRef area = caret->GetArea();
  if (placing) {
    if (area.kind == AreaRef::kPageDecoration) return kInDecoration;
    if (area.kind == AreaRef::kFrameText) return kInFrameText;
    if (area.kind == kObjectArea && host_.ViewStateNamesObject()) return kOnObject;
  }
  const CEditLocation& at = caret->GetLocation();
  CEditText text(this);
  // The line and column queries below work on the attached area and current line, so both must be
  // set before them.
  if (!text.AttachToArea(area, at.page) || text.SetLine(at.line) != at.line) return kNoPlace;
  const CLayoutLine* line = text.Lines().GetLineRecord(at.line);
  if (line && line->Has(kLineHiddenFlag)) return kHiddenLine;
  if (text.IsPageStyleBorderLine()) return kBorderLine;
  if (placing && text.IsKeisenLine()) return kRuledLine;
  const std::int32_t units = text.GetColumnUnitCount(at.column);
  // A column without units skips these tests and is judged by the line's end alone.
  if (units > 0) {
    if (text.IsUnitStop(at.column, 1) || !text.IsElementColumn(at.column)) return kNoPlace;
    // Unit indexes start at 0, so a column of three units is looked up with index 2.
    const std::int32_t innermost = text.GetColumnPosition(at.column, units - 1, false);
    if (innermost >= 0 && text.GetElementTypeAt(innermost) == kBlockElementType) return kNoPlace;
  }
  return CheckLineEnd(text, at.column);
}

// Returns 0 with the comment in place, or a refusal code. Nothing is changed until the place check
// has passed, and a note that cannot be filled or anchored is taken out again.
std::int32_t CEditPublic::InsertComment(std::u16string_view text, std::u16string_view annotator) {
  const std::int32_t refusal = CheckCommentPlace(true);
  if (refusal != 0) return refusal;
  text = text.substr(0, std::min(text.size(), kMaxCommentUnits));
  annotator = annotator.substr(0, std::min(annotator.size(), kMaxAnnotatorUnits));
  // Closing the open step before the first change keeps earlier edits apart from this comment.
  if (CUndoManager* log = EngineUndoLog(*this)) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  CDocumentModel* model = host_.GetDocumentModel();
  CNoteTable* notes = model ? model->GetNotes(1) : nullptr;
  EditCommandWorkers* workers = host_.GetCommandWorkers();
  if (!notes || !workers || !caret_) return kNotPossible;
  // Each comment is a note of its own, named after its annotator.
  const int added = notes->AddNote(annotator);
  // Bit 15 would make the number negative in the int16_t below: 0x8000 would become -32768.
  if (added < 0 || (added & 0x8000) != 0) return kNotPossible;
  const auto note = static_cast<std::int16_t>(added);
  // The text is set first, and a failure there skips the anchoring. Either failure removes the
  // note, so that none is left in the table without its anchor.
  if (notes->SetText(note, text) != 1 || workers->PlaceComment(note, caret_->GetLocation()) != 1) {
    static_cast<void>(notes->RemoveNote(note));  // the note was added above; taking it back cannot fail
    return kNotPossible;
  }
  // The anchor went in at the caret, so the caret is worked out again.
  PlaceCaretAgain(*caret_);
  return 0;
}

// Answers 1 or 0, not a refusal code, and does not run CheckCommentPlace.
int CEditPublic::DeleteComment() {
  EditCommandWorkers* workers = host_.GetCommandWorkers();
  if (!caret_ || !workers) return 0;
  const CEditLocation& at = caret_->GetLocation();
  if (at.position < 0) return 0;
  // A negative answer alone counts as failure.
  if (workers->RemoveCommentAt(at.PartNumber(), at.position) < 0) return 0;
  PlaceCaretAgain(*caret_);
  return 1;
}

}  // namespace mavo::ovmavo

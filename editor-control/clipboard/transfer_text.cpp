#include "editor-control/clipboard/transfer_text.h"

#include <algorithm>

#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/block_parts.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

// The document state bits the clear looks at.
constexpr std::uint32_t kStateFieldsOnly = 0x1;
constexpr std::uint32_t kStateCorrections = 0x2;
constexpr std::uint32_t kStatePasteLocked = 0x20000000;
constexpr std::int32_t kNoFlow = -1;
constexpr std::int32_t kNotTaken = -100;

bool TakesFrames(int kind) { return kind == CTransferText::kClearAll || kind == CTransferText::kClearFrames || kind == CTransferText::kClearCut; }
bool TakesRuledLines(int kind) {
  return kind == CTransferText::kClearAll || kind == CTransferText::kClearRuledLines || kind == CTransferText::kClearCut;
}
bool TakesText(int kind) { return kind == CTransferText::kClearAll || kind == CTransferText::kClearText || kind == CTransferText::kClearCut; }

}  // namespace

CTransferText::CTransferText(CEditPublic* edit, FragmentHost& host) : CCopyLineText(edit), host_(host) {}

std::int32_t CTransferText::ClearBlock(CRangeUnit& range, int kind) {
  if (kind < kClearAll || kind > kClearCut || !GetEngine()) return kInconsistent;
  if (const std::int32_t code = BeginBlockClear(range); code != kDone) return code;
  // The columns of a fields-only document are cleared through the engine's
  // work text, which is not done here, so nothing is touched.
  if (TakesText(kind) && (state_ & kStateFieldsOnly) != 0) return kNotTaken;
  if (state_ == 0) {
    if (TakesFrames(kind) && !ClearBlockFrames()) return kDone;
    if (TakesRuledLines(kind) && !ClearBlockRuledLines()) return kDone;
  }
  if (TakesText(kind) && !ClearBlockTextLines()) return kDone;
  RestoreCaretAfterClear();
  return kDone;
}

std::int32_t CTransferText::BeginBlockClear(CRangeUnit& range) {
  if (range.GetUnit() != kBlockUnit || !range.Normalize()) return kInconsistent;
  if (const std::int32_t code = CheckBlockRange(range); code != kDone) return code;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  part_ = low.PartNumber();
  if (SelectPart(part_) != 1 || !GetFlow()) return kNoFlow;
  page_ = low.page;
  firstLine_ = low.line;
  lastLine_ = high.line;
  left_ = HalfCellOfColumn(low.line, low.column);
  right_ = HalfCellOfColumn(high.line, high.column);
  if (right_ <= left_ || lastLine_ < firstLine_) return kNothing;
  state_ = host_.DocumentStateFlags() & (kStateFieldsOnly | kStateCorrections | kStatePasteLocked);
  log_ = EngineUndoLog(*GetEngine());
  if (log_) {
    // The clear is a step of its own, unless a move holds it in its step.
    if (!insideMove_) static_cast<void>(log_->EndStep());  // a log that cannot close keeps one step
    static_cast<void>(log_->Record(undo::kOperationMarker));  // a marker the log cannot take changes nothing
  }
  SaveCaretCell();
  return kDone;
}

void CTransferText::SaveCaretCell() {
  CEditLocation at;
  if (!host_.GetCaretPlace(at) || at.PartNumber() != part_) return;
  caretLine_ = at.line;
  caretPoint_ = Lines().ColumnX(at.line, at.column);
}

bool CTransferText::ClearBlockFrames() {
  std::vector<std::int32_t> frames;
  if (!GetEngine()->GetFrameController() ||
      !ListBlockFrames(*this, BlockRect{page_, firstLine_, lastLine_, left_, right_}, frames)) {
    return false;
  }
  fullRefresh_ = fullRefresh_ || !frames.empty();
  return std::all_of(frames.begin(), frames.end(), [this](std::int32_t id) { return GetEngine()->DeleteFrame(id); });
}

bool CTransferText::ClearBlockRuledLines() {
  int isLast = 0;
  if (Lines().IsBeyondLastLine(firstLine_, isLast)) return true;
  std::int32_t last = lastLine_;
  while (last > firstLine_ && Lines().IsBeyondLastLine(last, isLast)) --last;
  const std::int32_t from = Lines().LineStart(firstLine_);
  const std::int32_t to = Lines().LineStart(last) + std::max(Lines().LineLength(last) - 1, 0);
  CDocumentModel* model = host_.FragmentModel();
  if (!model || from < 0) return false;
  const std::int32_t removed = RemoveBlockPieces(model->GetKeisenStore(), part_, from, to, left_, right_ - 1);
  fullRefresh_ = fullRefresh_ || removed > 0;
  return removed >= 0;
}

bool CTransferText::ClearBlockTextLines() {
  std::int32_t last = lastLine_;
  while (last >= firstLine_ && Lines().IsLineOutOfText(last, nullptr)) --last;
  bool cleared = true;
  for (std::int32_t line = last; line >= firstLine_ && cleared; --line) {
    if (Lines().IsCommentLine(line) || Lines().IsPageStyleBorder(line)) continue;
    cleared = ClearBlockLine(line);
  }
  // What was cleared stays cleared and is laid out either way.
  if (last >= firstLine_) static_cast<void>(RelayoutLineSpan(firstLine_, last));  // always 1
  return cleared;
}

// The cells the rectangle touches go whole; a cell cut by an edge is
// cleared and padded as one. Text right of the rectangle keeps its place
// behind blanks as wide as what went; a line that ends inside the rectangle
// needs none.
bool CTransferText::ClearBlockLine(std::int32_t line) {
  if (Lines().IsKeisenLine(line)) {
    // Cell by cell, the last first: the tags and the row's end stay, and
    // each cell's text right of the rectangle keeps its columns.
    const std::vector<BlockRow> runs = MeasureRuledBlockRow(line, left_, right_);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      if (!DeleteAndPad(run->start, run->Units(), run->reachesEnd ? 0 : run->right - run->left)) return false;
    }
    return true;
  }
  const BlockRow row = MeasureBlockRow(line, left_, right_, true);
  if (row.Units() <= 0) return true;
  const std::int32_t blanks = row.reachesEnd ? 0 : row.right - row.left;
  return DeleteAndPad(row.start, row.Units(), blanks);
}

bool CTransferText::DeleteAndPad(std::int32_t position, std::int32_t count, std::int32_t blanks) {
  if (DeleteKeepingAnchors(position, count) <= 0) return false;
  return blanks <= 0 || InsertSpaces(position, blanks) == blanks;
}

void CTransferText::RestoreCaretAfterClear() {
  if (log_) static_cast<void>(log_->Record(undo::kFullRepaint));  // a marker the log cannot take changes nothing
  // Frames and pieces gone leave marks outside the lines laid out.
  if (fullRefresh_) static_cast<void>(GetEngine()->RefreshAfterChange(0));  // the views repaint either way
  if (caretLine_ < 0 || SetLine(caretLine_) != caretLine_) return;
  host_.PlaceCaretAtColumn(part_, caretLine_, ColumnAtPoint(caretLine_, caretPoint_));
}

}  // namespace mavo::ovmavo

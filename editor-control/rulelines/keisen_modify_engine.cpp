// The modify engine (row heights, column widths): its start, moving end and
// end, the work flags the caret follows, and the width it reports to the
// host while the range changes.

#include "editor-control/rulelines/keisen_engine.h"

#include <algorithm>
#include <utility>

#include "editor-control/rulelines/keisen_column_op.h"

namespace mavo::ovmavo {

// Row mode with column operation 0 is the starting state; a caller wanting columns must switch
// after this call.
void CKeisenModifyEngine::Initialize(KeisenEngineHost* host, const KeisenLocation& caret) {
  InitializeBase(host, caret);
  columnOperation_ = 0;
  operation_ = kRows;
  MoveStatusFlags(false);
  executionMode_ = kModeModify;
}

std::int32_t CKeisenModifyEngine::ChangeWidth() const {
  if (state_ == kNoStart) return 0;
  const std::int32_t d = operation_ == kRows ? current_.line - start_.line : current_.column - start_.column;
  return (d < 0 ? -d : d) + 1;
}

// Gives the start and moving end in that order, not sorted, or an empty list without a start.
std::vector<KeisenLocation> CKeisenModifyEngine::GetCellRange() const {
  if (state_ == kNoStart) return {};
  std::vector<KeisenLocation> out{start_, current_};
  // Column operation 1 runs over the rows its range found.
  if (operation_ == kColumns && columnOperation_ == 0 && rangeComputed_[0]) {
    for (std::size_t i = 0; i < 2; ++i) {
      const KeisenLocation& row = i == 0 ? rangeFirst_ : rangeSecond_;
      out[i].page = row.page;
      out[i].line = row.line;
      out[i].lineHalf = row.lineHalf;
    }
  }
  for (KeisenLocation& at : out) {
    if (operation_ == kRows) at.lineHalf = linePosition_ == 1 ? 1 : 0;
    if (operation_ == kColumns) at.columnHalf = columnPosition_ == 1 ? 1 : 0;
  }
  return out;
}

void CKeisenModifyEngine::FireWidth(std::int32_t size) {
  if (host_) host_->FireModifyGuidance(operation_ == kRows ? 1 : 2, size);
}

// Clears the position of the direction not being changed: the column position for rows, the line
// position for columns. It reads state_, so it has to run after a state change.
void CKeisenModifyEngine::EvaluateWorkFlags() {
  if (operation_ == kRows) {
    columnPosition_ = 0;
    workFlags_ = {};
    return;
  }
  if (operation_ != kColumns) return;
  // Column operation 2 (stored 1) spans the rows between start and end.
  const bool acrossRows = columnOperation_ == 1;
  linePosition_ = 0;
  workFlags_[2] = 0;
  // The whole chain of conditions decides between 0 and 1: the flag is 1 only with a start, in
  // column operation 0, and when no host answers yes.
  workFlags_[1] = state_ == kNoStart || acrossRows || (host_ && host_->HostAnswersQuery14()) ? 0 : 1;
  workFlags_[0] = acrossRows ? 1 : 0;
}

// True does not mean a range was found: with error 0 the slot stays unset and true is returned, so
// the start is accepted and SetEnd later refuses with error 7. False leaves errorCode_ set.
bool CKeisenModifyEngine::ComputeColumnRange() {
  const std::size_t slot = columnOperation_ == 1 ? 1 : 0;
  rangeComputed_[slot] = 0;
  KeisenLocation first = start_;
  KeisenLocation second = current_;
  if (second.line < first.line) std::swap(first, second);
  // Preset so that a missing host reports an error instead of passing for the no-room case.
  std::int32_t error = kErrorNoObject;
  if (!host_ || !host_->ComputeColumnRange(*this, start_, first, second, error)) {
    if (error == 0) return true;  // no room: the end is refused
    // A start off a ruled line keeps its own error.
    errorCode_ = error == CKeisenColumnOp::kNotOnRuledLine ? error : kErrorNoObject;
    return false;
  }
  rangeComputed_[slot] = 1;
  if (slot == 0) {
    rangeFirst_ = first;
    rangeSecond_ = second;
  }
  // The end stays inside the range's columns.
  current_.column = std::clamp(current_.column, first.column, std::max(first.column, second.column));
  return true;
}

void CKeisenModifyEngine::OperationSwitched() {
  EvaluateWorkFlags();
  repeatAvailable_ = 0;
}

// Refuses while a start exists, then with errorCode_ 0 if the location itself is fine.
int CKeisenModifyEngine::SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                                  std::int32_t lineEnd, std::int32_t user) {
  errorCode_ = CheckLocation(at);
  if (errorCode_ != 0 || state_ != kNoStart) return 0;
  start_ = at;
  // Set before the range is computed, which reads both start_ and current_.
  current_ = at;
  if (operation_ == kColumns && !ComputeColumnRange()) return 0;
  startFlags_ = {first, arrow, lineEnd};
  endFlags_ = {};
  userStart_ = user;
  limits_ = {};
  // Comes before the flags and the width, since both depend on state_.
  EnterStartState();
  EvaluateWorkFlags();
  FireWidth(ChangeWidth());
  return 1;
}

int CKeisenModifyEngine::SetCurrent(const KeisenLocation& at, bool /*snap*/) {
  errorCode_ = 0;
  if (state_ == kNoStart) return 0;
  // Compared before current_ is overwritten, or the lines would look equal.
  const bool otherLine = at.line != current_.line;
  current_ = at;
  // Across rows the range follows the rows between start and end.
  const bool ranged = operation_ != kColumns || columnOperation_ != 1 || !otherLine || ComputeColumnRange();
  FireWidth(ChangeWidth());
  return ranged ? 1 : 0;
}

int CKeisenModifyEngine::SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                                std::int32_t lineEnd, std::int32_t /*toggle*/) {
  errorCode_ = CheckLocation(at);
  int done = 0;
  if (errorCode_ == 0 && state_ != kNoStart) {
    if (operation_ == kColumns && !rangeComputed_[columnOperation_ == 1 ? 1 : 0]) {
      errorCode_ = 7;
      ResetPositions();
      current_ = start_;
    } else {
      endFlags_ = {first, arrow, lineEnd};
      current_ = at;
      userStart_ = 0;
      EnterEndState();
      done = 1;
    }
  }
  // Reached on refusal too, so the flags and the reported width drop to 0 whether or not the end
  // was taken.
  workFlags_ = {};
  FireWidth(0);
  return done;
}

int CKeisenModifyEngine::Cancel(bool keepCorners) {
  static_cast<void>(CKeisenEngine::Cancel(keepCorners));  // always 1
  EvaluateWorkFlags();
  FireWidth(0);
  return 1;
}

void CKeisenModifyEngine::ResetAll() {
  ResetPositions();
  current_ = start_;
  EvaluateWorkFlags();
  FireWidth(0);
}

int CKeisenModifyEngine::SetLinePosition(std::int32_t value) {
  if (operation_ != kRows) return CKeisenEngine::SetLinePosition(value);
  linePosition_ = value;
  if (state_ != kNoStart) current_.lineHalf = value;
  return 1;
}

// With columns under change the position is fixed once a start is set; 0 tells the caller so.
int CKeisenModifyEngine::SetColumnPosition(std::int32_t value) {
  if (operation_ == kColumns && state_ != kNoStart) return 0;
  return CKeisenEngine::SetColumnPosition(value);
}

void CKeisenModifyEngine::ChangeColumnOperation(std::int32_t value) {
  columnOperation_ = value;
  if (state_ == kNoStart) return;
  // On failure the new operation stays stored, while the halves and work flags keep their former
  // values.
  if (operation_ == kColumns && !ComputeColumnRange()) return;
  current_.lineHalf = linePosition_;
  current_.columnHalf = columnPosition_;
  EvaluateWorkFlags();
}

}  // namespace mavo::ovmavo

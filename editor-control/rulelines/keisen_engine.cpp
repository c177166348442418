// The ruled-line edit engine's states, start and end workers, position
// setters and feedback points as far as the caret's controller drives them.

#include "editor-control/rulelines/keisen_engine.h"

#include <new>

namespace mavo::ovmavo {

std::int32_t KeisenErrorResult(std::int32_t errorCode) {
  switch (errorCode) {
    case 0: return 0;
    case 3: return 0x0101000B;
    case 4: return 0x0101000A;
    case 5: return 0x01011770;
    case 6: return 0x01011771;
    case 7: return 0x010117D6;
    case 8: return 0x010117D7;
    case 9: return 0x01011772;
    case 10: return 0x01011773;
    case 11: return 0x010117D4;
    case 12: return 0x010117D8;
    case 13: return 0x010117D5;
    case 14: return 0x01011775;
    default: return 0x01010001;
  }
}

void CKeisenEngine::InitializeBase(const KeisenLocation& caret) {
  state_ = kNoStart;
  lineUnit_ = 2;
  columnUnit_ = 2;
  linePosition_ = 0;
  columnPosition_ = 0;
  limits_ = {};
  workFlags_ = {};
  startFlags_ = {};
  endFlags_ = {};
  userStart_ = 0;
  start_ = caret;
  current_ = caret;
}

int CKeisenEngine::SetLinePosition(std::int32_t value) {
  linePosition_ = value;
  if (state_ != kNoStart) current_.lineHalf = value;
  return 1;
}

int CKeisenEngine::SetColumnPosition(std::int32_t value) {
  columnPosition_ = value;
  if (state_ != kNoStart) current_.columnHalf = value;
  return 1;
}

void CKeisenEngine::EnterStartState() {
  state_ = kStartSet;
  workFlags_ = {};
  if (operation_ == kPolyline) workFlags_[0] = 1;
}

int CKeisenEngine::SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                            std::int32_t user) {
  errorCode_ = 0;
  if (state_ != kNoStart) return 0;  // a start is already taken: refused without an error
  userStart_ = user;
  limits_ = {};
  startFlags_ = {first, arrow, lineEnd};
  endFlags_ = {};
  start_ = at;
  current_ = at;
  EnterStartState();
  return 1;
}

int CKeisenEngine::SetCurrent(const KeisenLocation& at, bool /*snap*/) {
  errorCode_ = 0;
  if (state_ == kNoStart) return 0;
  current_ = at;
  workFlags_[2] = 0;
  return 1;
}

int CKeisenEngine::SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                          std::int32_t /*toggle*/) {
  errorCode_ = 0;
  if (state_ != kStartSet) {
    Cancel();
    return 0;
  }
  userStart_ = 0;
  endFlags_ = {first, arrow, lineEnd};
  current_ = at;
  EnterEndState();
  workFlags_ = {};
  return 1;
}

int CKeisenEngine::TogglePoint(const KeisenLocation& /*at*/, int /*mode*/) { return state_ == kNoStart ? 0 : 1; }

bool CKeisenEngine::GetStartEndList(std::vector<KeisenLocation>& out) const {
  out.clear();
  if (state_ == kNoStart) return true;
  out.push_back(start_);
  out.push_back(current_);
  return true;
}

bool CKeisenEngine::GetFeedbackPoints(std::vector<KeisenLocation>& out) {
  try {
    return GetStartEndList(out);
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
}

void CKeisenEngine::ResetPositions() {
  workFlags_ = {};
  limits_ = {};
  EnterIdle();
}

void CKeisenEngine::Cancel() {
  EnterIdle();
  workFlags_ = {};
  current_ = start_;
}

// ---- Make engine --------------------------------------------------------------

void CKeisenMakeEngine::Initialize(const KeisenLocation& caret) {
  InitializeBase(caret);
  operation_ = kRuledLines;
  executionMode_ = 1;
  lineStyle_ = 1;
  lineColour_ = 0;
  partitions_.clear();
}

int CKeisenMakeEngine::SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                              std::int32_t lineEnd, std::int32_t toggle) {
  // An end on the start collapses every operation but changing lines.
  if (state_ == kStartSet && operation_ != kChangeLines && at.IsSame(start_)) {
    errorCode_ = 0;
    partitions_.clear();
    EnterIdle();
    return 1;
  }
  return CKeisenEngine::SetEnd(at, first, arrow, lineEnd, toggle);
}

int CKeisenMakeEngine::TogglePoint(const KeisenLocation& at, int mode) {
  if (state_ == kNoStart) return 0;
  if (operation_ != kRuledLines) return CKeisenEngine::TogglePoint(at, mode);
  for (auto it = partitions_.begin(); it != partitions_.end(); ++it) {
    if (it->IsSame(at)) {
      partitions_.erase(it);
      return 1;
    }
  }
  try {
    partitions_.push_back(at);
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return 0;
  }
  return 1;
}

bool CKeisenMakeEngine::GetFeedbackPoints(std::vector<KeisenLocation>& out) {
  if (!CKeisenEngine::GetFeedbackPoints(out)) return false;
  if (state_ == kNoStart || operation_ != kRuledLines) return true;
  try {
    out.insert(out.end(), partitions_.begin(), partitions_.end());
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

void CKeisenMakeEngine::Cancel() {
  if (operation_ == kRuledLines) partitions_.clear();
  CKeisenEngine::Cancel();
}

// ---- Modify engine ------------------------------------------------------------

void CKeisenModifyEngine::Initialize(const KeisenLocation& caret) {
  InitializeBase(caret);
  operation_ = kRows;
  executionMode_ = 3;
}

}  // namespace mavo::ovmavo

#include "editor-control/language/sm_iface.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

int CSmIFace::SetFlags(std::uint32_t bits) {
  flags_ |= bits;
  if (bits & kTextMayHaveChanged) {
    flags_ &= ~kEditAccessRebuilt;
  } else if (bits & kHighlightShown) {
    flags_ &= ~(kAbstractShown | kAbstractWhole);
  } else if (bits & (kAbstractShown | kAbstractWhole)) {
    flags_ &= ~kHighlightShown;
  }
  Mirror();
  return 1;
}

void CSmIFace::ClearFlags(std::uint32_t bits) {
  flags_ &= ~bits;
  Mirror();
}

void CSmIFace::Mirror() {
  if (!host_) return;
  host_->SetSummaryStatusFlag(kFlagSummaryShown, DisplayShown());
  host_->SetSummaryStatusFlag(kFlagAbstractShown, (flags_ & kAbstractShown) != 0);
}

std::int32_t CSmIFace::Status() const {
  if (!(flags_ & kStatusEnable) || !(flags_ & kResultFromLibrary)) return kStatusNotReady;
  if (flags_ & kHighlightShown) return 1;
  return (flags_ & (kAbstractShown | kAbstractWhole)) ? 2 : 0;
}

void CSmIFace::PutStatus(std::int32_t value) {
  if (value != 0 || !DisplayShown()) return;
  if (host_) host_->EndUndoStep();
  static_cast<void>(RunCommand(kRemoveDisplay));  // a display that cannot go stays shown
}

// The summarizing commands belong to the summarizer library's binding, which
// is not in this build: none runs.
int CSmIFace::RunCommand(std::int32_t) { return 0; }

bool CSmIFace::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kSummarizerFirst || type > undo::kSummarizerLast) return false;
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

}  // namespace mavo::ovmavo

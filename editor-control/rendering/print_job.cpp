#include "editor-control/rendering/print_job.h"

namespace mavo::ovmavo {

int CPrintJob::PrepareJob() {
  if (refuseNextPrepare_) {
    refuseNextPrepare_ = false;
    return 0;
  }
  return 1;
}

int CPrintJob::CheckJob() { return 1; }

int CPrintJob::SaveTempCopy(PrintCopySource& source) {
  saved_.reset();
  return source.SaveTempCopy(saved_) && saved_ ? 1 : 0;
}

int CPrintJob::CreatePrintCopy(PrintCopySource& source) {
  copy_ = source.CreatePrintCopy();
  if (copy_) return 1;
  error_ = kErrorCopyFailed;
  return 0;
}

int CPrintJob::LoadPrintCopy() {
  if (copy_ && saved_ && copy_->Load(*saved_)) return 1;
  error_ = kErrorLoadFailed;
  return 0;
}

// Pages are not rendered yet: the worker holds the job until it is cancelled.
bool CPrintJob::CreateThread() {
  running_ = true;
  return true;
}

}  // namespace mavo::ovmavo

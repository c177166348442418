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

// Pages are not rendered yet: the worker holds the job until it is cancelled.
bool CPrintJob::CreateThread() {
  running_ = true;
  return true;
}

}  // namespace mavo::ovmavo

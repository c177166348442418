// The keyboard stretch's four operations. The rows of the caret's line are
// not read and written here yet: each refuses with the general failure, which
// the caller rolls back and shows.

#include "editor-control/rulelines/keisen_automation.h"

namespace mavo::ovmavo {

int CKeisenStretch::StretchLeft(const KeisenLocation& /*caret*/) {
  errorCode_ = CKeisenEngine::kErrorGeneral;
  return 0;
}

int CKeisenStretch::StretchRight(const KeisenLocation& /*caret*/) {
  errorCode_ = CKeisenEngine::kErrorGeneral;
  return 0;
}

int CKeisenStretch::StretchUp(const KeisenLocation& /*caret*/) {
  errorCode_ = CKeisenEngine::kErrorGeneral;
  return 0;
}

int CKeisenStretch::StretchDown(const KeisenLocation& /*caret*/) {
  errorCode_ = CKeisenEngine::kErrorGeneral;
  return 0;
}

}  // namespace mavo::ovmavo

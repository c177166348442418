#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

int CKeisenOperation::Reformat(std::int32_t first, std::int32_t last) {
  if (!lines_ || first < 0) {
    error_ = kGeneralFailure;
    return 0;
  }
  if (bulkEditMark_) lines_->SetComposeFlag(1);
  const int done = lines_->ReformatLines(first, last);
  // The mark never outlives the operation, whether the layout went through or not.
  lines_->ResetComposeMark();
  if (!done) {
    error_ = kGeneralFailure;
    return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo

#pragma once
// The stack of lock entries of one control's document, guarded by its critical
// section. Owned by the control.

#include <mutex>

namespace mavo::ovmavo {

class CDocumentLock {
 private:
  std::mutex section_;
};

}  // namespace mavo::ovmavo

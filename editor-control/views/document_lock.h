#pragma once
// The stack of lock entries of one control's document, guarded by its critical
// section. Owned by the control.

#include <mutex>

namespace mavo::ovmavo {

class CDocumentLock {
 public:
  // Entries nest on one thread; the section is held until the last goes.
  void LockDocument(int flags) {
    section_.lock();
    ++depth_;
    flags_ = flags;
  }
  void UnlockDocument() {
    if (depth_ == 0) return;
    --depth_;
    section_.unlock();
  }
  [[nodiscard]] int Depth() const { return depth_; }
  [[nodiscard]] int Flags() const { return flags_; }

 private:
  std::recursive_mutex section_;
  int depth_ = 0;
  int flags_ = 0;
};

}  // namespace mavo::ovmavo

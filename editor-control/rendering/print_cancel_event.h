#pragma once
// The cancel event of a background print: set by the user-interface thread,
// taken by the printing thread between sheets. Taking it resets it.

#include <mutex>

namespace mavo::ovmavo {

class PrintCancelEvent {
 public:
  void Set() {
    std::lock_guard guard(lock_);
    signalled_ = true;
  }
  // True once per Set.
  [[nodiscard]] bool Take() {
    std::lock_guard guard(lock_);
    const bool was = signalled_;
    signalled_ = false;
    return was;
  }

 private:
  std::mutex lock_;
  bool signalled_ = false;
};

}  // namespace mavo::ovmavo

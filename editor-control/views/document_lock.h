#pragma once
// The nesting lock that the text painter, the caret engine and the ruled-line
// code take while they read laid-out text: a stack of lock entries, each with
// bit 0 set holding the control's critical section once. Owned by the control.

#include <cstdint>
#include <mutex>
#include <vector>

namespace mavo::ovmavo {

class CDocumentLock {
 public:
  static constexpr std::uint32_t kHoldsSection = 0x1;

  // Entries nest on one thread: the section is entered again by its owner.
  void LockDocument(std::uint32_t flags) {
    if (flags & kHoldsSection) section_.lock();
    entries_.push_back(flags);
  }
  // The innermost entry goes; nothing without one. Pairs with the lock on its thread.
  void UnlockDocument() {
    if (entries_.empty()) return;
    const std::uint32_t flags = entries_.back();
    entries_.pop_back();
    if (flags & kHoldsSection) section_.unlock();
  }
  [[nodiscard]] std::size_t Depth() const { return entries_.size(); }

 private:
  std::recursive_mutex section_;
  // Innermost last; read and written only while the section is held.
  std::vector<std::uint32_t> entries_;
};

}  // namespace mavo::ovmavo

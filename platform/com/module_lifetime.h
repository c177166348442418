#pragma once
// What a module's DllCanUnloadNow answers from: the number of its objects
// alive and of the locks its class factories hold. Each module keeps one.

#include "platform/com/result.h"

#include <atomic>

namespace mavo::platform {

class ModuleLifetime {
 public:
  void ObjectCreated() { ++objects_; }
  void ObjectDestroyed() { --objects_; }
  void Lock() { ++locks_; }
  // An unlock without a lock is ignored: it must not let the count go below
  // zero and so hide a later lock.
  void Unlock() {
    long n = locks_.load();
    while (n > 0 && !locks_.compare_exchange_weak(n, n - 1)) {
    }
  }

  [[nodiscard]] long Objects() const { return objects_.load(); }
  [[nodiscard]] long Locks() const { return locks_.load(); }

  // S_OK when nothing of the module is in use, else S_FALSE.
  [[nodiscard]] HRESULT CanUnloadNow() const { return Objects() == 0 && Locks() == 0 ? S_OK : S_FALSE; }

 private:
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

// A member of every object a module hands out: counts the object alive for as
// long as the member lives.
class ModuleObjectToken {
 public:
  explicit ModuleObjectToken(ModuleLifetime& module) : module_(module) { module_.ObjectCreated(); }
  ~ModuleObjectToken() { module_.ObjectDestroyed(); }
  ModuleObjectToken(const ModuleObjectToken&) = delete;
  ModuleObjectToken& operator=(const ModuleObjectToken&) = delete;

 private:
  ModuleLifetime& module_;
};

}  // namespace mavo::platform

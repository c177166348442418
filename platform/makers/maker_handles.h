#pragma once
// The instances a maker library hands out by handle, and the UTF-16 copies
// it hands to its callers (freed by them with std::free).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace mavo::platform {

template <typename T>
class MakerHandles {
 public:
  // A new instance's handle; handles are never reused.
  std::intptr_t Open() {
    std::lock_guard guard(lock_);
    const std::intptr_t handle = ++next_;
    live_[handle] = std::make_unique<T>();
    return handle;
  }
  bool Close(std::intptr_t handle) {
    std::lock_guard guard(lock_);
    return live_.erase(handle) != 0;
  }
  // Null for a handle that is not open.
  T* Find(std::intptr_t handle) {
    std::lock_guard guard(lock_);
    auto it = live_.find(handle);
    return it == live_.end() ? nullptr : it->second.get();
  }

 private:
  std::mutex lock_;
  std::map<std::intptr_t, std::unique_ptr<T>> live_;
  std::intptr_t next_ = 0;
};

// A terminated std::malloc copy of text; null when memory runs out.
inline char16_t* MallocCopy(const std::u16string& text) {
  auto* data = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (!data) return nullptr;
  std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
  data[text.size()] = 0;
  return data;
}

}  // namespace mavo::platform

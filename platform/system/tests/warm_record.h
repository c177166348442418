#pragma once
// What the cache warming did while the object lived, for tests: every event
// from any thread, taken in the order it came.

#include <mutex>
#include <utility>
#include <vector>

#include "platform/system/cache_warming.h"

namespace mavo::platform::testing {

class WarmRecord {
 public:
  WarmRecord() {
    SetWarmRecorderForTests([this](const WarmEvent& e) {
      const std::lock_guard<std::mutex> hold(lock_);
      events_.push_back(e);
    });
  }
  ~WarmRecord() { SetWarmRecorderForTests(nullptr); }
  WarmRecord(const WarmRecord&) = delete;
  WarmRecord& operator=(const WarmRecord&) = delete;

  // The events since the last take.
  std::vector<WarmEvent> Take() {
    const std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex lock_;
  std::vector<WarmEvent> events_;
};

}  // namespace mavo::platform::testing

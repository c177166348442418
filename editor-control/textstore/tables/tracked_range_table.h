#pragma once
// The document's tracked ranges, as far as the document model needs them so
// far: made on first use and emptied with their three counters on a clear.

#include <cstdint>

namespace mavo::ovmavo {

class TextStoreOwner;

class CTrackedRangeTable {
 public:
  bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }
  void Clear() { counters_[0] = counters_[1] = counters_[2] = 0; }

 private:
  TextStoreOwner* control_ = nullptr;
  std::int32_t counters_[3] = {};
};

}  // namespace mavo::ovmavo

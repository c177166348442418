#pragma once
// The document's summary ranges, as far as the document model needs them so
// far: made on first use and deleted.

namespace mavo::ovmavo {

class TextStoreOwner;

class CSummaryRangeTable {
 public:
  bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

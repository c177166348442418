#pragma once
// The document's note table, as far as the document model needs it so far:
// made on first use and deleted.

namespace mavo::ovmavo {

class TextStoreOwner;

class CNoteTable {
 public:
  bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

#pragma once
// The document's mail-merge data, as far as the document model needs it so
// far: made on first use and deleted.

namespace mavo::ovmavo {

class TextStoreOwner;

class CMergeDataTable {
 public:
  bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

#pragma once
// The document's grouping file names, as far as the document model needs them
// so far: made on first use, cleared, deleted.

namespace mavo::ovmavo {

class TextStoreOwner;

class CGroupingFileNameTable {
 public:
  bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }
  void Clear() {}

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

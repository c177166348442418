#pragma once
// The document's string-link table, as far as the document model needs it so
// far: made on first use and deleted.

namespace mavo::ovmavo {

class TextStoreOwner;

class CStringLinkTable {
 public:
  [[nodiscard]] bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

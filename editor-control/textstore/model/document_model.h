#pragma once
// The root of one document's data: the text stores, the font and style
// tables and the side tables. Created and owned by the control, which it
// reaches through TextStoreOwner.

#include <cstdint>
#include <string_view>

#include "editor-control/textstore/streams/storage_calls.h"

namespace mavo::ovmavo {

class TextStoreOwner;

class CDocumentModel {
 public:
  CDocumentModel() = default;
  CDocumentModel(const CDocumentModel&) = delete;
  CDocumentModel& operator=(const CDocumentModel&) = delete;

  TextStoreOwner* GetControl() const { return control_; }

  // Through the control when there is one, else straight into the storage.
  HRESULT CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, int option,
                               StreamPtr* out) const;

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo

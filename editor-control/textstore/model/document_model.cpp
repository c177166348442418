/*
 * Opens a named stream for the document, through the control when one is set and directly in the
 * storage otherwise, passing the caller's arguments on unchanged.
 */
#include "editor-control/textstore/model/document_model.h"

#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {

HRESULT CDocumentModel::CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode,
                                             int option, StreamPtr* out) const {
  if (control_) return control_->CreateDocumentStream(storage, name, mode, option, out);
  return CreateStorageStream(storage, name, mode, option, out);
}

}  // namespace mavo::ovmavo

/*
 * Forwards unit reads, inserts and deletes to the store of one text, which Attach must first fetch
 * from the document model; while no store is held, each forwarding method answers 0.
 */
#include "editor-control/textstore/model/text_store_access.h"

#include "editor-control/textstore/model/document_model.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

bool CTextAccess::Attach() {
  // Calling it again looks the store up afresh, and a null model or a failed lookup drops the
  // earlier pointer.
  store_ = model_ ? model_->GetTextStore(id_) : nullptr;
  return store_ != nullptr;
}

char16_t CTextStoreAccess::GetUnit(std::int32_t pos) { return store_ ? store_->GetUnit(pos) : 0; }

std::int32_t CTextStoreAccess::GetLength() const { return store_ ? store_->Count() : 0; }

std::int32_t CTextStoreAccess::ReadUnits(std::int32_t pos, std::int32_t n, char16_t* units) {
  return store_ ? store_->ReadUnits(pos, n, units) : 0;
}

std::int32_t CTextStoreAccess::InsertUnitsDefault(std::int32_t pos, std::int32_t n, const char16_t* units) {
  return store_ ? store_->InsertUnitsDefault(pos, n, units) : 0;
}

std::int32_t CTextStoreAccess::DeleteUnits(std::int32_t pos, std::int32_t n) {
  return store_ ? store_->DeleteUnits(pos, n) : 0;
}

}  // namespace mavo::ovmavo

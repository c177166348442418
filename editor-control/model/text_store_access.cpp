#include "editor-control/model/text_store_access.h"

#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

CTextAccess::~CTextAccess() = default;

bool CTextAccess::Attach() {
  store_ = model_ ? model_->GetTextStore(id_) : nullptr;
  return store_ != nullptr;
}

CTextStoreAccess::CTextStoreAccess(CDocumentModel* model, const TextId& id) : CTextAccess(model, id) {}
CTextStoreAccess::~CTextStoreAccess() = default;

bool CTextStoreAccess::Attach() {
  CTextStore* before = store_;
  const bool bound = CTextAccess::Attach();
  if (store_ != before) {
    if (elements_) elements_ = std::make_unique<CTextElements>(store_);
    if (keisen_) keisen_->Init(store_);
  }
  return bound;
}

char16_t CTextStoreAccess::GetUnit(std::int32_t pos) { return store_ ? store_->GetUnit(pos) : 0; }

bool CTextStoreAccess::GetCharAttr(std::int32_t pos, CharAttr& out) { return store_ && store_->GetCharAttr(pos, out); }

std::int32_t CTextStoreAccess::GetLength() const { return store_ ? store_->Count() : 0; }

std::int32_t CTextStoreAccess::ReadUnitsAndCharAttrs(std::int32_t pos, std::int32_t n, char16_t* units,
                                                     CharAttr* attrs) {
  return store_ ? store_->ReadUnitsAndCharAttrs(pos, n, units, attrs) : 0;
}

std::int32_t CTextStoreAccess::ReadUnits(std::int32_t pos, std::int32_t n, char16_t* units) {
  return store_ ? store_->ReadUnits(pos, n, units) : 0;
}

std::int32_t CTextStoreAccess::ReadCharAttrs(std::int32_t pos, std::int32_t n, CharAttr* attrs) {
  return store_ ? store_->ReadCharAttrs(pos, n, attrs) : 0;
}

std::int32_t CTextStoreAccess::InsertUnits(std::int32_t pos, std::int32_t n, const char16_t* units,
                                           const CharAttr* attrs) {
  return store_ ? store_->InsertUnits(pos, n, units, attrs) : 0;
}

std::int32_t CTextStoreAccess::InsertUnitsDefault(std::int32_t pos, std::int32_t n, const char16_t* units) {
  return store_ ? store_->InsertUnitsDefault(pos, n, units) : 0;
}

std::int32_t CTextStoreAccess::DeleteUnits(std::int32_t pos, std::int32_t n) {
  return store_ ? store_->DeleteUnits(pos, n) : 0;
}

std::int32_t CTextStoreAccess::WriteUnits(std::int32_t pos, std::int32_t n, const char16_t* units) {
  return store_ ? store_->WriteUnits(pos, n, units) : 0;
}

std::int32_t CTextStoreAccess::WriteCharAttrs(std::int32_t pos, std::int32_t n, const CharAttr* attrs) {
  return store_ ? store_->WriteCharAttrs(pos, n, attrs) : 0;
}

int CTextStoreAccess::ReadParagraphRecord(std::int32_t pos, std::uint16_t code, char16_t* dst, std::int32_t max,
                                          std::int32_t& count) {
  count = 0;
  return store_ ? ovmavo::ReadParagraphRecord(*store_, pos, code, dst, max, count) : 0;
}

int CTextStoreAccess::SetParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t length,
                                         const char16_t* data, const CharAttr* attrs, std::int32_t& delta) {
  delta = 0;
  return store_ ? ovmavo::SetParagraphRecord(*store_, pos, code, length, data, attrs, delta) : 0;
}

int CTextStoreAccess::DeleteParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t& delta) {
  delta = 0;
  return store_ ? ovmavo::DeleteParagraphRecord(*store_, pos, code, delta) : 0;
}

int CTextStoreAccess::DeleteParagraphBlock(std::int32_t pos, std::int32_t& length) {
  length = 0;
  return store_ ? ovmavo::DeleteParagraphBlock(*store_, pos, length) : 0;
}

int CTextStoreAccess::SameParagraphRecords(std::int32_t pos1, std::int32_t pos2) {
  return store_ ? ovmavo::SameParagraphRecords(*store_, pos1, pos2) : 0;
}

CTextElements* CTextStoreAccess::GetElements() {
  if (!store_) return nullptr;
  if (!elements_) elements_ = std::make_unique<CTextElements>(store_);
  return elements_.get();
}

CKeisenTags* CTextStoreAccess::GetKeisenTags() {
  if (!store_) return nullptr;
  if (!keisen_) keisen_ = std::make_unique<CKeisenTags>(store_);
  return keisen_.get();
}

}  // namespace mavo::ovmavo

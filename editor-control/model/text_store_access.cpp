#include "editor-control/model/text_store_access.h"

#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kElementPayloadOffset = 8;  // after the header's head units

}  // namespace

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

std::int32_t CTextStoreAccess::WriteUnitsAndCharAttrs(std::int32_t pos, std::int32_t n, const char16_t* units,
                                                      const CharAttr* attrs) {
  return store_ ? store_->WriteUnitsAndCharAttrs(pos, n, units, attrs) : 0;
}

bool CTextStoreAccess::Replace(std::int32_t pos, std::int32_t& old, std::int32_t n, const char16_t* units,
                               const CharAttr* attrs, std::int32_t& difference) {
  difference = 0;
  return store_ && store_->Replace(pos, old, n, units, attrs, &difference);
}

bool CTextStoreAccess::ReplaceDefault(std::int32_t pos, std::int32_t& old, std::int32_t n, const char16_t* units,
                                      std::int32_t& difference) {
  difference = 0;
  return store_ && store_->ReplaceDefault(pos, old, n, units, &difference);
}

int CTextStoreAccess::ReadParagraphRecordWithCharAttrs(std::int32_t pos, std::uint16_t code, char16_t* dst,
                                                       CharAttr* attrs, std::int32_t max, std::int32_t& count) {
  count = 0;
  return store_ ? ovmavo::ReadParagraphRecordWithCharAttrs(*store_, pos, code, dst, attrs, max, count) : 0;
}

int CTextStoreAccess::CopyParagraphBlock(std::int32_t pos, std::int32_t at, std::int32_t& length, bool withoutText,
                                         bool fixRecord32) {
  length = 0;
  return store_ ? ovmavo::CopyParagraphBlock(*store_, pos, at, length, withoutText, fixRecord32) : 0;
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

int CTextStoreAccess::InsertRuledLineElement(std::int32_t pos, std::uint32_t value, std::int32_t& length, bool flag) {
  length = 0;
  if (!store_) return 0;
  const char16_t payload[2] = {static_cast<char16_t>(value), static_cast<char16_t>(value >> 16)};
  const char16_t content[1] = {2};
  CElementEditor editor(store_, model_);
  length = editor.InsertElement(pos, kRuledLineType, flag ? kRuledLineFlagsMarked : kRuledLineFlags, 0xFFFF, payload,
                                2, 0, CElementEditor::kPartVisible, 1, content, nullptr, nullptr);
  return length > 0 ? 1 : 0;
}

int CTextStoreAccess::FindRuledLineElement(std::int32_t from, std::int32_t to, std::uint32_t value,
                                           bool acceptAtFrom, std::int32_t& pos) {
  pos = -1;
  CTextElements* elements = GetElements();
  if (!elements || from < 0) return 0;
  std::int32_t p = from;
  while (elements->FindElementOfType(p, to, kRuledLineType)) {
    char16_t payload[2];
    if ((p != from || acceptAtFrom) && elements->GetElementPayloadLength(p) >= 2 &&
        elements->ReadUnits(p + kElementPayloadOffset, payload, 2) == 2 &&
        (payload[0] | (static_cast<std::uint32_t>(payload[1]) << 16)) == value) {
      pos = p;
      return 1;
    }
    const std::int32_t header = elements->GetElementHeaderLength(p);
    if (header <= 0) return 0;
    p += header;
  }
  return 0;
}

int CTextStoreAccess::DeleteRuledLineElement(std::int32_t pos, std::int32_t& length) {
  length = 0;
  CTextElements* elements = GetElements();
  if (!elements || elements->GetElementType(pos) != kRuledLineType) return 0;
  const std::int32_t whole = elements->GetElementLength(pos);
  if (whole <= 0 || store_->DeleteUnits(pos, whole) != whole) return 0;
  length = whole;
  return 1;
}

int CTextStoreAccess::ReadPageControlTag(std::int32_t pos, PageControlHeader& out) {
  CPageControlTags tag(store_);
  if (!store_ || !tag.Bind(store_, pos)) return 0;
  tag.GetHeader(out);
  return 1;
}

int CTextStoreAccess::ReadPageControlPayload(std::int32_t pos, std::int32_t offset, std::int32_t n, char16_t* dst) {
  CPageControlTags tag(store_);
  return store_ && tag.Bind(store_, pos) && tag.ReadPayload(offset, n, dst) ? 1 : 0;
}

int CTextStoreAccess::InsertPageControlTag(std::int32_t pos, std::uint16_t subtype, std::uint32_t value,
                                           std::uint16_t value16, const char16_t* payload, std::int32_t n,
                                           std::int32_t& length) {
  length = 0;
  CPageControlTags tag(store_);
  return store_ && tag.InsertTag(pos, subtype, value, value16, payload, n, length) ? 1 : 0;
}

int CTextStoreAccess::DeletePageControlTag(std::int32_t pos, std::int32_t& length) {
  length = 0;
  CPageControlTags tag(store_);
  return store_ && tag.Bind(store_, pos) && tag.DeleteTag(length) ? 1 : 0;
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

#include "editor-control/elements/doc_info_field_accessor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/elements/element_scan_cursor.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int16_t kDateField = 51;
constexpr std::int16_t kTimeField = 52;
constexpr std::int16_t kDocInfoField = 54;
constexpr std::int32_t kPayloadOffset = 8;
constexpr int kFirstSideDecoration = 1;
constexpr int kLastSideDecoration = 8;

// The units of the element at position, its parts included; empty when none is there.
std::u16string ElementUnits(CTextStore& store, std::int32_t at) {
  ElementHeader element(&store);
  const std::int32_t end = element.ReadAt(at) ? element.GetEnd() : -1;
  if (end <= at) return {};
  std::u16string units(static_cast<std::size_t>(end - at), u'\0');
  return store.ReadUnits(at, end - at, units.data()) == end - at ? units : std::u16string();
}

}  // namespace

int CDocInfoFieldAccessor::RenewInText(CTextStore& store, std::uint32_t kinds, std::int32_t& changed) {
  std::vector<std::int16_t> wanted;
  if (kinds & kDocumentInformation) wanted.push_back(kDocInfoField);
  if (kinds & (kCurrentDateTime | kLastPrintDateTime)) {
    wanted.push_back(kDateField);
    wanted.push_back(kTimeField);
  }
  if (wanted.empty()) return 1;
  CElementScanCursor cursor(std::move(wanted), 0);
  cursor.Attach(&store);
  CElementEditor elements(&store, model_);
  while (cursor.FindNextElement() == 1) {
    const std::int32_t at = cursor.GetPosition();
    bool renew = cursor.FoundKind() == kDocInfoField;
    if (!renew) {
      const std::int32_t n = elements.GetElementPayloadLength(at);
      std::u16string payload(static_cast<std::size_t>(std::max(n, 0)), u'\0');
      const std::int16_t way =
          n > 0 && elements.ReadUnits(at + kPayloadOffset, payload.data(), n) == n ? value_field::InputWay(payload) : -1;
      renew = ((kinds & kCurrentDateTime) && way == value_field::kCurrentValue) ||
              ((kinds & kLastPrintDateTime) && way == value_field::kLastPrintValue);
    }
    // A field whose value cannot be had keeps its text.
    const std::u16string before = renew ? ElementUnits(store, at) : std::u16string();
    if (renew) {
      static_cast<void>(elements.RefreshDateTimeField(at));  // the change shows in the units
      if (ElementUnits(store, at) != before) ++changed;
    }
    ElementHeader element(&store);
    const std::int32_t end = element.ReadAt(at) ? element.GetEnd() : -1;
    if (end <= at || !cursor.SetWindow(end)) return end > at && end >= store.Count() - 1 ? 1 : 0;
    cursor.SetPosition(end);
  }
  return 1;
}

int CDocInfoFieldAccessor::RenewFields(std::uint32_t kinds, std::uint32_t texts, std::int32_t* changed) {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (!stores) return 0;
  std::int32_t count = 0;
  int result = 1;
  const auto renew = [&](std::uint16_t number) {
    CTextStore* store = nullptr;
    // A text that does not exist is passed over.
    if (stores->FindStore(number, store) && store) result = RenewInText(*store, kinds, count);
  };
  if (texts & kMainText) renew(CTextStoreTable::kMainText);
  if (texts & kFootnoteText) renew(CTextStoreTable::kFootnoteText);
  const CStyleTable* styles = model_->GetStyleTable();
  if ((texts & kPageDecorations) && styles) {
    const auto decorations = [&](const PageDecorationEntry* entries) {
      for (int i = kFirstSideDecoration; i <= kLastSideDecoration; ++i) {
        if (entries[i].StoreNumber != kNoTextStore) renew(entries[i].StoreNumber);
      }
    };
    decorations(styles->DocumentPageStyle().Decorations);
    for (std::size_t i = 0; i < styles->PageStyleCount(); ++i) {
      if (const CPageStyleBuffer* style = styles->PageStyleAt(i)) decorations(style->record.Decorations);
    }
  }
  if (changed) *changed = count;
  return result;
}

}  // namespace mavo::ovmavo

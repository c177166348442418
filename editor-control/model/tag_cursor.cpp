/*
 * Finds the tag that begins at a given position of one text store and keeps its position, kind and
 * length for later queries. BindStore has to succeed first, because seeking and reading the
 * element type both need a store. A seek inside the text where no tag begins still succeeds, but
 * leaves position and kind at -1.
 */
#include "editor-control/model/tag_cursor.h"

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

int CTagCursor::BindStore(std::uint16_t number) {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!stores || !stores->FindStore(number, store) || !store) return 0;
  store_ = store;
  return 1;
}

int CTagCursor::SeekTag(std::int32_t position) {
  if (!store_ || position < 0 || position >= store_->Count()) return 0;
  // Reset before the read, so a seek that finds no tag does not keep the values of the one before.
  position_ = -1;
  kind_ = -1;
  length_ = 1;
  char16_t head[tag::kTagHeadUnits] = {};
  const std::int32_t got = store_->ReadUnits(position, tag::kTagHeadUnits, head);
  int kind = -1;
  std::int32_t length = 0;
  if (got == tag::kTagHeadUnits && head[0] == tag::kOpen &&
      GetTagKindAndLength(head, tag::kTagHeadUnits, kind, length)) {
    position_ = position;
    kind_ = kind;
    length_ = length;
  }
  return 1;
}

std::int32_t CTagCursor::GetElementType() const {
  if (!store_ || position_ < 0) return -1;
  CTextElements elements(store_);
  if (elements.GetElementHeaderLength(position_) < 0) return -1;
  return elements.GetElementType(position_);
}

}  // namespace mavo::ovmavo

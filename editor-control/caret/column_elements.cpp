/*
 * Lists the elements around and at a text position, then judges from the last of them whether a
 * click there hits a markup tag mark. ColumnItemsAt reads the store through a text object of its
 * own, and GetTagMarkAtCaret feeds its list for the caret's location to TagMarkOfColumn.
 */
#include "editor-control/caret/column_elements.h"

#include <utility>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kTagStart = 63;
constexpr std::uint16_t kTagEnd = 64;
constexpr std::uint16_t kTagOther = 68;
constexpr std::uint32_t kTagStartEnabled = 0x10;
constexpr std::uint32_t kTagEndEnabled = 0x20;
constexpr std::uint32_t kTagOtherEnabled = 0x40;

}  // namespace

std::vector<ColumnItem> ColumnItemsAt(CEditPublic& engine, const CEditLocation& at) {
  std::vector<ColumnItem> items;
  // StoreLocation gives a grid caret position -1, so such a caret gets no items and no tag mark.
  if (at.position < 0) return items;
  CEditText text(&engine);
  CTextStoreAccess* access = text.SelectPart(at.PartNumber()) ? text.GetAccess() : nullptr;
  if (!access || !access->GetStore()) return items;
  CTextElements elements(access->GetStore());
  const auto itemAt = [&elements](std::int32_t position) {
    ColumnItem item;
    item.code = elements.GetElementType(position);
    const std::int32_t n = elements.GetElementPayloadLength(position);
    if (n > 0) {
      item.payload.assign(static_cast<std::size_t>(n), u'\0');
      // A short read drops the whole payload, and a start tag without payload is refused later.
      if (elements.ReadElementPayload(position, item.payload.data(), n) != n) item.payload.clear();
    }
    return item;
  };
  // The elements whose parts hold the column's text, innermost first, then
  // the element the text starts with.
  std::int32_t enclosing = elements.FindEnclosingElement(at.position);
  // Inserting at the front turns the inside-out search into outermost first. The depth limit ends
  // the loop even if the search keeps finding elements.
  for (int depth = 0; enclosing >= 0 && depth < CTextElements::kMaxNesting; ++depth) {
    items.insert(items.begin(), itemAt(enclosing));
    enclosing = elements.FindEnclosingElement(enclosing);
  }
  if (elements.IsElementAt(at.position)) {
    items.push_back(itemAt(at.position));
  } else if (items.empty()) {
    // Plain text outside every element still yields one item with code 0, which matches no tag.
    items.emplace_back();
  }
  return items;
}

bool TagMarkOfColumn(const std::vector<ColumnItem>& items, std::uint32_t settingWord, TagMark& out) {
  if (items.empty()) return false;
  const ColumnItem& last = items.back();
  switch (last.code) {
    case kTagEnd:
      if ((settingWord & kTagEndEnabled) == 0) return false;
      out = {2, 0};
      return true;
    case kTagOther:
      if ((settingWord & kTagOtherEnabled) == 0) return false;
      out = {3, 0};
      return true;
    case kTagStart: {
      if ((settingWord & kTagStartEnabled) == 0 || last.payload.empty()) return false;
      // The payload's first byte: its first unit's low byte.
      const unsigned first = last.payload[0] & 0xFFu;
      // First bytes 0 to 2 become subtypes 1 to 3: a unit of 0x0102 has low byte 2 and gives 3.
      // Larger ones leave out untouched.
      if (first > 2) return false;
      out = {1, static_cast<std::int32_t>(first) + 1};
      return true;
    }
    default: return false;
  }
}

bool CEditCaret::GetTagMarkAtCaret(std::uint32_t settingWord, TagMark& out) {
  return engine_ && TagMarkOfColumn(ColumnItemsAt(*engine_, location_), settingWord, out);
}

}  // namespace mavo::ovmavo

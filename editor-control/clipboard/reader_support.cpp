#include "editor-control/clipboard/reader_support.h"

#include <algorithm>

#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

using namespace transfer;

ScratchStore::ScratchStore(CTextStoreTable& stores) : stores_(stores) {
  if (!stores_.CreateStore(CTextStoreTable::kSecondaryKind, number_, store_) || !store_) throw CpErrorCode(kMemory);
}

ScratchStore::~ScratchStore() { static_cast<void>(stores_.RemoveStore(number_)); }  // nobody else holds it

void ReadSpan(CTextStore& store, std::int32_t start, std::int32_t end, std::u16string& units,
              std::vector<CharAttr>& records) {
  const std::int32_t count = std::max(end - start, 0);
  units.assign(static_cast<std::size_t>(count), u'\0');
  records.assign(static_cast<std::size_t>(count), CharAttr{});
  if (count > 0 && store.ReadUnitsAndCharAttrs(start, count, units.data(), records.data()) != count) {
    throw CpErrorCode(kMemory);
  }
}

std::uint16_t FontMap::Map(std::uint16_t font) {
  constexpr std::uint16_t kNoFont = 0xFFFF;
  if (font == kNoFont || !from_ || !to_) return font;
  if (auto it = map_.find(font); it != map_.end()) return it->second;
  std::u16string spec;
  platform::TexFontBlock block{};
  std::int16_t mapped = -1;
  const auto id = static_cast<std::int16_t>(font);
  if (!from_->GetFontSpec(id, spec) || !from_->GetLogFont(id, block) || !to_->FindOrAdd(mapped, block, spec) ||
      mapped < 0) {
    throw CpErrorCode(kUnreadable);
  }
  return map_[font] = static_cast<std::uint16_t>(mapped);
}

void DropLeadingParagraphRecords(std::u16string& units, std::vector<CharAttr>& records) {
  int kind = 0;
  std::int32_t length = 0;
  while (!units.empty() && units[0] == tag::kOpen && GetTagKindAndLength(units.data(), units.size(), kind, length) &&
         kind == tag::kParagraphBlockKind && length > 0 && static_cast<std::size_t>(length) <= units.size()) {
    units.erase(0, static_cast<std::size_t>(length));
    records.erase(records.begin(), records.begin() + length);
  }
}

}  // namespace mavo::ovmavo

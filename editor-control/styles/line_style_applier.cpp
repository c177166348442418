/*
 * Turns a style name into its format key and writes that key as the paragraph's record. The lookup
 * comes first, so an unusable name answers 0 even when there is no store.
 */
#include "editor-control/styles/line_style_applier.h"

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kStyleIdRecord = 0;
constexpr std::uint8_t kCharacterStyleKind = 1;

}  // namespace

int CLineStyleApplier::Apply(std::int32_t position, const std::u16string& name, std::int32_t& delta) {
  // Cleared first so that the returns before the write report no growth.
  delta = 0;
  if (!styles_ || name.empty()) return 0;
  const CStyleEntry* entry = styles_->GetStyleFormatByName(name);
  if (!entry || entry->record.Type == kCharacterStyleKind) return 0;
  const char16_t key = entry->key;
  if (!store_ || position < 0 || !SetParagraphRecord(*store_, position, kStyleIdRecord, 1, &key, nullptr, delta)) {
    return -1;
  }
  return 1;
}

}  // namespace mavo::ovmavo

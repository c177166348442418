// The standard footnote style formats of the style table.

#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/undo_manager.h"

#include <new>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kFootnoteStyleName[] = u"脚注(標準)";
constexpr char16_t kFootnoteAreaStyleName[] = u"脚注ｴﾘｱ(標準)";
constexpr std::uint8_t kCharacterStyleType = 1;
constexpr std::uint8_t kPercentUnit = 2;
// Keys from here up belong to the rank formats.
constexpr std::uint16_t kFirstRankKey = 65503;

StyleFormatRecord MakeFootnoteStyleRecord(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift,
                                          bool noSizes) {
  StyleFormatRecord record{};
  InitStyleFormatRecord(record);
  record.Type = kCharacterStyleType;
  record.CharSizeUnit = kPercentUnit;
  if (!noSizes) {
    record.BasePosition = 0;
    record.CharHRatio = ratioH;
    record.BaseShiftKind = 0;
    record.CharVRatio = ratioV;
    record.BaseShift = shift;
  }
  return record;
}

}  // namespace

CStyleEntry* CStyleTable::FindStyleFormatByName(std::u16string_view name, int* index) const {
  for (std::size_t i = 0; i < styleFormats_.size(); ++i) {
    if (styleFormats_[i]->name != name) continue;
    if (index) *index = static_cast<int>(i);
    return styleFormats_[i].get();
  }
  return nullptr;
}

bool CStyleTable::EnsureFootnoteStyles(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift,
                                       bool noSizes) {
  auto lowestFreeKey = [this]() -> std::uint16_t {
    for (std::uint16_t key = 1; key < kFirstRankKey; ++key) {
      if (!FindStyleFormatByKey(key)) return key;
    }
    return kNoKey;
  };
  auto put = [&](std::u16string_view name, bool withoutSizes) {
    const StyleFormatRecord record = MakeFootnoteStyleRecord(ratioH, ratioV, shift, withoutSizes);
    if (CStyleEntry* existing = FindStyleFormatByName(name)) {
      existing->record = record;
      stateFlags_ |= kChanged;
      return true;
    }
    const std::uint16_t key = lowestFreeKey();
    if (key == kNoKey) return false;
    try {
      auto entry = std::make_unique<CStyleEntry>();
      entry->name = name;
      entry->record = record;
      entry->key = key;
      styleFormats_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
      return false;
    }
    stateFlags_ |= kChanged;
    return true;
  };
  // Standard formats are part of the document's set-up, not an edit.
  if (undo_) undo_->EnableUndoStorage(false);
  const bool reference = put(kFootnoteStyleName, false);
  const bool area = put(kFootnoteAreaStyleName, noSizes);
  if (undo_) undo_->EnableUndoStorage(true);
  return reference && area;
}

}  // namespace mavo::ovmavo

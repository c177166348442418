// The standard footnote style formats of the style table.

#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/undo_manager.h"


namespace mavo::ovmavo {
namespace {

// These names are how EnsureFootnoteStyles finds the formats again. The second mixes in half-width
// kana, and the lookup compares exactly, so any change in spelling would add a second format
// beside the one in an existing document.
constexpr char16_t kFootnoteStyleName[] = u"脚注(標準)";
constexpr char16_t kFootnoteAreaStyleName[] = u"脚注ｴﾘｱ(標準)";
constexpr std::uint8_t kCharacterStyleType = 1;
constexpr std::uint8_t kPercentUnit = 2;

StyleFormatRecord MakeFootnoteStyleRecord(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift,
                                          bool noSizes) {
  // Initialised first, so that fields not set below hold the unset values. With noSizes that
  // includes the position, both ratios and the shift.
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

// Returns the first entry with exactly this name. The index is written only on a hit, so the
// caller's value survives a miss.
CStyleEntry* CStyleTable::FindStyleFormatByName(std::u16string_view name, int* index) const {
  for (std::size_t i = 0; i < styleFormats_.size(); ++i) {
    if (styleFormats_[i]->name != name) continue;
    if (index) *index = static_cast<int>(i);
    return styleFormats_[i].get();
  }
  return nullptr;
}

// Can be called repeatedly: a second call finds both names and changes the formats in place
// instead of adding more.
bool CStyleTable::EnsureFootnoteStyles(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift,
                                       bool noSizes) {
  // Adds the format, or changes an existing one of that name to it.
  auto put = [&](std::u16string_view name, bool withoutSizes) {
    const StyleFormatRecord record = MakeFootnoteStyleRecord(ratioH, ratioV, shift, withoutSizes);
    if (CStyleEntry* existing = FindStyleFormatByName(name)) return ChangeStyleFormat(existing, &record, nullptr) == 1;
    return AddStyleFormat(record, name, nullptr) == kAdded;
  };
  // Standard formats are part of the document's set-up, not an edit.
  if (undo_) undo_->EnableUndoStorage(false);
  // The reference format takes its sizes whatever noSizes says; the flag reaches only the area
  // format. Both calls run before the results are joined, so a failure of the first does not skip
  // the second.
  const bool reference = put(kFootnoteStyleName, false);
  const bool area = put(kFootnoteAreaStyleName, noSizes);
  if (undo_) undo_->EnableUndoStorage(true);
  return reference && area;
}

}  // namespace mavo::ovmavo

// The style-format table between the codec's slots and the document's style
// table: registered after a load, collected before a save.

#include <string>
#include <string_view>

#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_names.h"
#include "editor-control/docfile/oldformat/style_format_records.h"
#include "editor-control/model/document_model.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kMostStyleFormats = 16;
constexpr std::uint16_t kRankKeyBase = 0xFFFE;
constexpr int kWrittenRanks = 7;
constexpr int kMostRanks = 31;
constexpr std::size_t kMostStyleNameUnits = 32;

// The rank (1-31) a key names, or 0.
int RankOfKey(std::uint16_t key) {
  const int rank = kRankKeyBase - key;
  return key < kRankKeyBase && rank >= 1 && rank <= kMostRanks ? rank : 0;
}

OldLayoutContext ContextOf(const CRecordCodec& codec, OldFontMap& fonts) {
  OldLayoutContext context;
  context.sizes = SizeDefaultsOf(codec);
  context.fonts = &fonts;
  return context;
}

}  // namespace

// A name the document has already: the main document takes that format; a
// box chain keeps it only when equal, else adds its own under the name and
// the first box's number (the existing one when that fails too).
std::uint16_t CRecordCodec::KeyOfClashingFormat(CStyleTable& styles, const StyleFormatRecord& record,
                                                const std::u16string& name, std::uint16_t firstBox) {
  const CStyleEntry* existing = styles.FindStyleFormatByName(name);
  if (!existing) return CStyleTable::kNoKey;
  if (firstBox == kNoFirstBox || CompareStyleFormats(existing->record, record, owner_->GetFontTable())) {
    return existing->key;
  }
  const std::u16string renamed = name + platform::Utf8ToUtf16(std::to_string(firstBox));
  std::uint16_t key = CStyleTable::kNoKey;
  if (renamed.size() <= kMostStyleNameUnits && styles.AddStyleFormat(record, renamed, &key) == CStyleTable::kAdded) {
    return key;
  }
  return existing->key;
}

int CRecordCodec::RegisterStyleFormats(std::uint16_t firstBox) {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  const OldLayoutContext context = ContextOf(*this, fonts_);
  for (std::size_t i = 0; i < styleFormats_.records.size(); ++i) {
    StyleFormatRecord record{};
    std::u16string name;
    ConvertOldStyleFormat(styleFormats_.records[i], context, record, name);
    std::uint16_t key = CStyleTable::kNoKey;
    if (const int rank = ParseRankStyleName(name); rank >= 1 && rank <= kMostRanks) {
      // The rank's own format takes the file's values; a load writes no undo.
      std::u16string shown;
      if (styles->EnsureRankFormat(rank, nullptr, &key, &shown) != 1) return kCodecUnsupported;
      StyleFormatRecord* held = styles->GetStyleFormatRecord(key);
      if (!held) return kCodecUnsupported;
      *held = record;
    } else if (const int added = styles->AddStyleFormat(record, name, &key); added != CStyleTable::kAdded) {
      if (added != CStyleTable::kNameExists) return kCodecUnsupported;
      key = KeyOfClashingFormat(*styles, record, name, firstBox);
      if (key == CStyleTable::kNoKey) return kCodecUnsupported;  // too long a name, not a clash
    }
    styleFormats_.ids[i] = (std::uint32_t{key} << 16) | (styleFormats_.ids[i] & 0xFFFF);
  }
  return kCodecOk;
}

int CRecordCodec::CollectStyleFormats() {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  styleFormats_ = {};
  const OldStyleDocument document = StyleDocumentOf(styles->DocumentPageStyle(), ContextOf(*this, fonts_));
  ShortNameList names;
  std::size_t normal = 0;
  for (std::size_t i = 0; i < styles->StyleFormatCount(); ++i) {
    std::uint16_t key = 0;
    StyleFormatRecord record{};
    std::u16string name;
    if (styles->GetStyleFormatInfo(styles->StyleFormatAt(i), &key, &record, &name) != 1) return kCodecUnsupported;
    const int rank = RankOfKey(key);
    if (rank > kWrittenRanks) continue;
    if (rank == 0 && ++normal > kMostStyleFormats) return kCodecTooManyStyleFormats;
    std::string shortName;
    if (MakeShortRecordName(names, name, shortName) == 2) return kCodecUnsupported;
    FixedRecord slot(FixedLayoutId::kStyleSlot);
    if (const int made = MakeOldStyleFormatRecord(record, shortName, document, slot); made != 1) return made;
    if (const int appended = AppendStyleRecord(false, slot, key); appended != 1) {
      return appended == 0 ? kCodecUnsupported : appended;
    }
  }
  return kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat

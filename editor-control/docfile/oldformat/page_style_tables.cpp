// The page-style table between the codec's slots and the document's style
// table: registered after a load, collected before a save.

#include <algorithm>
#include <span>
#include <string>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_names.h"
#include "editor-control/model/document_model.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kSlotNameAt = 6;
constexpr std::size_t kMostPageStyles = 16;
constexpr std::uint16_t kLinePitchPresets = 0x30B9;
// A document word with this bit carries its own default sizes.
constexpr std::uint16_t kOwnSizesFlag = 0x10;
// Spaces travel as these bytes in a stored name.
constexpr char kStoredSpace = 0x0A;
constexpr char kStoredWideSpace = 0x0B;
constexpr std::size_t kMostShortenings = 1000;
constexpr int kBottomMargin = 1;

// kCount stands for a format code without a page style slot; CollectPageStyles refuses on it
// before it clears the held slots.
FixedLayoutId PageSlotLayout(int formatCode) {
  if (formatCode == 3 || formatCode == 8) return FixedLayoutId::kPageStyleSlotV3;
  if (formatCode == 4 || formatCode == 9) return FixedLayoutId::kPageStyleSlotV4;
  return FixedLayoutId::kCount;
}

// The name ends at the first zero byte, or fills the whole field when there is none. Spaces are
// restored after the code page conversion, so the bytes 41 0A 42 00 read as "A B".
std::u16string StoredNameToText(std::span<const std::uint8_t> raw) {
  const auto zero = std::find(raw.begin(), raw.end(), std::uint8_t{0});
  std::u16string name = platform::AnsiToUnicode(std::string(raw.begin(), zero));
  for (char16_t& c : name) {
    if (c == kStoredSpace) c = u' ';
    if (c == kStoredWideSpace) c = u'\u3000';
  }
  return name;
}

std::u16string TextForStoring(std::u16string name) {
  for (char16_t& c : name) {
    if (c == u' ') c = kStoredSpace;
    if (c == u'\u3000') c = kStoredWideSpace;
  }
  return name;
}

}  // namespace

// The sizes the size kinds stand for: the file's presets when its document
// word says it has its own.
SizeKindDefaults SizeDefaultsOf(const CRecordCodec& codec) {
  SizeKindDefaults sizes;
  const FixedRecord* presets = codec.Held().Get(kLinePitchPresets);
  if (!presets || (codec.DocumentWord() & kOwnSizesFlag) == 0) return sizes;
  // A preset of 0 or less leaves the built-in size. The stored order is not the struct's: presets
  // 140, 0, 180 set other to 140, leave kind1 at 101 and set kind2 to 180.
  const auto take = [&](std::size_t at, std::int32_t& size) {
    if (const std::int32_t v = presets->Value(at); v > 0) size = v;
  };
  take(0, sizes.other);
  take(2, sizes.kind1);
  take(4, sizes.kind2);
  return sizes;
}

// Registers the held slots in order and stops at the first failure. The document page style must
// already be filled in, because it supplies the text area, and the division and bottom margin a
// slot falls back on.
int CRecordCodec::RegisterPageStyles() {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  const DocumentPageStyleRecord& document = styles->DocumentPageStyle();
  OldLayoutContext context;
  context.sizes = SizeDefaultsOf(*this);
  context.fonts = &fonts_;
  for (std::size_t i = 0; i < pageStyles_.records.size(); ++i) {
    const FixedRecord& slot = pageStyles_.records[i];
    PageStyleRecord record{};
    // ReadOldPageStyle leaves some fields alone and looks at PageByte3, so the record needs its
    // initial values first.
    InitListPageStyleRecord(record, false, false, false);
    if (const int read = ReadOldPageStyle(slot, document, context, record); read != 1) return read;
    // The stores have to be made before the header and footer are read into the decorations.
    if (!CStyleTable::CreatePageDecoStores(record.Decorations, styles->TextStores(), kDecorationCount)) {
      // what was made goes with the failure
      // the read's failure is the answer; the stores go as far as they can
      static_cast<void>(CStyleTable::DeleteDecorationStores(record.Decorations, styles->TextStores(), kDecorationCount));
      return kCodecUnsupported;
    }
    const std::int32_t bottom = record.PageMargins[kBottomMargin] != kUnsetInt ? record.PageMargins[kBottomMargin]
                                                                               : document.PageMargins[kBottomMargin];
    HeaderBlock header;
    HeaderBlock footer;
    ReadHeaderBlock(slot, kPageStyleHeaderAt, header);
    ReadHeaderBlock(slot, kPageStyleFooterAt, footer);
    // The default size goes in as 1/100 mm: the built-in 135 gives 135 * 5 / 2 = 337, and one more
    // because 135 is odd and 97200 mod 1016 is 680, so 338.
    int decorations = ReadHeaderFooterDecorations(header, footer, bottom, ReadRecordCharSize(context.sizes.other),
                                                  record.Decorations, *styles->TextStores(), context.fonts);
    // Fields are made only once the decorations have been read; a failure of either step reaches
    // the same cleanup below.
    if (decorations == 1) decorations = MakeHeaderFooterFields(record.Decorations, *styles->TextStores(), side_);
    if (decorations != 1) {
      // the read's own failure is the answer
      static_cast<void>(CStyleTable::DeleteDecorationStores(record.Decorations, styles->TextStores(), kDecorationCount));
      return decorations;
    }
    const std::u16string name = StoredNameToText(slot.Raw(kSlotNameAt));
    std::uint16_t key = CStyleTable::kNoKey;
    if (styles->AddPageStyle(record, name, &key) != CStyleTable::kAdded) return kCodecUnsupported;
    // The style's key goes into the upper half and the lower half is kept: key 0x0102 over id
    // 0x00000003 gives 0x01020003.
    pageStyles_.ids[i] = (std::uint32_t{key} << 16) | (pageStyles_.ids[i] & 0xFFFF);
  }
  return kCodecOk;
}

// A refusal before pageStyles_ is cleared leaves the held slots as they were; a failure inside the
// loop leaves those appended so far.
int CRecordCodec::CollectPageStyles() {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  const std::size_t count = styles->PageStyleCount();
  if (count == 0) return kCodecOk;
  if (count > kMostPageStyles) return kCodecTooManyPageStyles;
  if (!styles->TextStores()) return kCodecUnsupported;
  const FixedLayoutId layout = PageSlotLayout(formatCode_);
  if (layout == FixedLayoutId::kCount) return kCodecUnsupported;
  pageStyles_ = {};
  const DocumentPageStyleRecord& document = styles->DocumentPageStyle();
  OldLayoutContext context;
  context.sizes = SizeDefaultsOf(*this);
  context.fonts = &fonts_;
  ShortNameList names;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint16_t key = 0;
    PageStyleRecord record{};
    std::u16string name;
    if (styles->GetPageStyleInfo(styles->PageStyleAt(i), &key, &record, &name) != 1) return kCodecUnsupported;
    FixedRecord slot(layout);
    slot.Put(0, 1, 0);  // the slot is in use
    if (const int made = WriteOldPageStyle(record, document, context, slot); made != 1) return made;
    HeaderBlock header;
    HeaderBlock footer;
    if (const int made = MakeHeaderFooterBlocks(record.Decorations, *styles->TextStores(), header, footer); made != 1) {
      return made;
    }
    WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
    WriteHeaderBlock(footer, slot, kPageStyleFooterAt);
    // Spaces are swapped before the shortening, so the short name carries the stored bytes, which
    // the lookup below turns back.
    const std::u16string stored = TextForStoring(name);
    std::string shortName;
    int shortened = MakeShortRecordName(names, stored, shortName);
    // A shortened name that names another page style takes the next number.
    for (std::size_t tries = 0; shortened == 1 && tries < kMostShortenings; ++tries) {
      // The short name is compared in the form a read would give it. A name no page style has ends
      // the loop.
      if (!styles->FindPageStyleByName(StoredNameToText(std::span<const std::uint8_t>(
              reinterpret_cast<const std::uint8_t*>(shortName.data()), shortName.size())))) {
        break;
      }
      shortened = MakeShortRecordName(names, stored, shortName);
    }
    if (shortened == 2) return kCodecUnsupported;
    auto raw = slot.Raw(kSlotNameAt);
    // Clearing the field and copying at most its size less one leaves a closing zero, where
    // StoredNameToText stops. A longer name is cut.
    std::fill(raw.begin(), raw.end(), std::uint8_t{0});
    std::copy_n(shortName.begin(), std::min(shortName.size(), raw.size() - 1), raw.begin());
    // A result of 0 is turned into kCodecUnsupported; other failures pass through as they are.
    if (const int appended = AppendStyleRecord(true, slot, key); appended != 1) {
      return appended == 0 ? kCodecUnsupported : appended;
    }
  }
  return kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat

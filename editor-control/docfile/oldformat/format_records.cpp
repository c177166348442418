// The numbering levels (0x30E1) and page-reference format (0x30F1) of the
// document record stream, and the format texts they hold.

#include "editor-control/docfile/oldformat/format_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo::oldformat {
namespace {

// The limit is tested before each character or reference, so a reference that starts at unit 50
// still fills units 50 to 52 and the closing 0 goes to 53. The unit array must reach that far.
constexpr std::size_t kMostUnits = 51;
constexpr std::uint8_t kPercent = '%';
constexpr char16_t kOpen = u'{';
constexpr char16_t kClose = u'}';
constexpr int kOldLevels = ModelNumberingLinks::kOldLevels;
// Seven texts and seven kind areas of 51 bytes take 714 bytes, the seven 16-bit parents bring that
// to 728, and seven 16-bit reference flags to 742.
constexpr std::size_t kNumberingPayload = 742;
constexpr std::size_t kPageRefPayload = 36;
constexpr std::size_t kParentsAt = 2 * kOldLevels * kNumberingTextBytes;

bool IsItemKind(std::uint16_t kind) { return kind == kFormatItemKind; }

// One encoded character of a format text.
struct EncodedChar {
  // An offset into the text before the cut. CutToField does not renumber it, so the entries no
  // longer match once the text has been cut.
  std::size_t start;
  std::size_t length;
  bool numberItem;
  // Set on the character that follows a written reference. In a numbering text such an item does
  // not count as the one the cut tries to keep.
  bool afterReference;
};

// The encoded text before the cut: a unit takes at most 4 bytes, a
// reference 3.
struct Encoded {
  std::vector<std::uint8_t> text;
  std::vector<std::uint8_t> kinds;
  std::vector<EncodedChar> chars;
  // The entry is pushed before the bytes because its start is the text's size so far. Text and
  // kinds grow by the same n, which keeps them parallel; n may be 0 for a unit that gave no bytes.
  void Put(const std::uint8_t* bytes, std::size_t n, std::uint8_t kind, bool numberItem, bool afterReference) {
    chars.push_back({text.size(), n, numberItem, afterReference});
    text.insert(text.end(), bytes, bytes + n);
    kinds.insert(kinds.end(), n, kind);
  }
};

// The answer is null or points to the caller's block, so that block must live as long as the
// pointer is used. Null means the unit has no font of its own or the font table does not know it.
const platform::TexFontBlock* FontBlockOf(CRecordCodec& codec, const OldFormatUnits& in, std::size_t i,
                                          platform::TexFontBlock& block) {
  if (in.fontFlag != 1 || in.fonts[i] == OldNumberingLevel::kNoFont) return nullptr;
  std::uint16_t number = 0;
  int flag1 = 0;
  int flag2 = 0;
  return codec.Fonts().FindOldFontNumber(in.fonts[i], 0, 0, number, flag1, flag2, &block) == 1 ? &block : nullptr;
}

// The digits of a reference starting at i ("{" of kind 16): its level (0
// when it names none), and where the units after it begin.
int ReadReference(const OldFormatUnits& in, std::size_t i, std::size_t limit, std::size_t& next,
                  std::vector<std::uint8_t>& digits) {
  int level = 0;
  std::size_t j = i + 1;
  // At most two digits are taken: "{3}" gives 3, and "{12}" gives 12, which the caller leaves out.
  // Without a digit the level stays 0 and next is i + 1, so the caller's loop still moves on.
  for (; j < limit && j < i + 3 && in.units[j] >= u'0' && in.units[j] <= u'9'; ++j) {
    level = level * 10 + (in.units[j] - u'0');
    digits.push_back(static_cast<std::uint8_t>(in.units[j]));
  }
  // A closing brace of another kind is not part of the reference; it stays and is encoded as a
  // character of its own.
  if (j < limit && in.units[j] == kClose && IsItemKind(in.kinds[j])) ++j;
  next = j;
  return level;
}

// Cuts the encoded text so that it ends before byte n: from the front when
// the kept number item would not fit, else at the end.
void CutToField(Encoded& e, std::size_t n, bool numbering) {
  // A text of exactly n bytes is cut as well, since the 0 that ends it needs a byte of the field.
  if (e.text.size() < n) return;
  const EncodedChar* item = nullptr;
  for (const EncodedChar& c : e.chars) {
    // The last matching item wins, because later matches overwrite earlier ones.
    if (c.numberItem && !(numbering && c.afterReference)) item = &c;
  }
  std::size_t from = 0;
  std::size_t to = e.text.size();
  // With n = 11 and twelve one-byte characters whose last is the item, the item ends at 12.
  // Dropping two characters from the front leaves 10 bytes, the item among them, and room for the
  // 0.
  if (item && item->start + item->length >= n) {
    for (const EncodedChar& c : e.chars) {
      if (to - from < n) break;
      // A reference leaves with its digit.
      from = c.start + c.length;
    }
  } else {
    // Before the last character that starts inside the field.
    for (auto it = e.chars.rbegin(); it != e.chars.rend(); ++it) {
      // The character dropped here is the one that reaches byte n, so no multi-byte character is
      // split. Six two-byte characters with n = 11 start at 0 to 10, and the cut falls at 10.
      if (it->start < n) {
        to = it->start;
        break;
      }
    }
  }
  e.text = std::vector<std::uint8_t>(e.text.begin() + static_cast<std::ptrdiff_t>(from),
                                     e.text.begin() + static_cast<std::ptrdiff_t>(to));
  // The kinds take the same range as the text; a different one would shift each kind byte to a
  // neighbouring character.
  e.kinds = std::vector<std::uint8_t>(e.kinds.begin() + static_cast<std::ptrdiff_t>(from),
                                      e.kinds.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

std::uint16_t ConvertOldCharWithFont(OldFontMap& fonts, std::span<const std::uint8_t> bytes,
                                     const platform::TexFontBlock* block, char16_t& unit, bool* converted) {
  constexpr char16_t kSpace = 0x20;
  constexpr char16_t kWideSpace = 0x3000;
  const int kind = ConvertOldChar(bytes, block, unit);
  // Set before any font is looked up, so it tells whether the character itself converted, not
  // whether a font was found for it.
  if (converted) *converted = kind == 0;
  std::uint16_t font = OldFontMap::kNoFont;
  if (kind == kExternalTwoByte) {
    font = fonts.GetFullWidthUserFontId();
    if (font == OldFontMap::kNoFont) unit = kWideSpace;
  } else if (kind == kExternalThreeByte) {
    font = fonts.GetHalfWidthUserFontId();
    if (font == OldFontMap::kNoFont) unit = kSpace;
  } else if (kind != 0) {
    font = fonts.MapTextLibraryFont(kind);
    if (font == OldFontMap::kNoFont) {
      // The width comes from the bytes: two bytes, or three with a second byte from 0x40, give the
      // wide space, anything else the narrow one. The size test comes first, so bytes[1] is read
      // from a three-byte character.
      unit = (bytes.size() == 3 && bytes[1] >= 0x40) || bytes.size() == 2 ? kWideSpace : kSpace;
    }
  }
  return font;
}

void OldFormatToUnits(CRecordCodec& codec, std::span<const std::uint8_t> text, std::span<const std::uint8_t> kinds,
                      OldFormatUnits& out) {
  out = OldFormatUnits{};
  // The callers' areas start with no font (a reference's units keep none).
  std::fill(std::begin(out.fonts), std::end(out.fonts), OldNumberingLevel::kNoFont);
  // The shorter span sets the limit, so text and kinds can share one index.
  const std::size_t n = std::min(text.size(), kinds.size());
  std::size_t produced = 0;
  for (std::size_t i = 0; i < n && text[i] != 0 && produced < kMostUnits;) {
    // The kind must be exactly 16 here. A "%" of any other kind falls through and is converted as
    // a plain character.
    if (text[i] == kPercent && kinds[i] == kFormatItemKind) {
      const std::uint8_t digit = i + 1 < n ? text[i + 1] : 0;
      // Two old bytes become three units: "%" and "3" of kind 16 turn into "{", "3", "}". That is
      // how 51 bytes can yield more than 51 units and why the loop counts what it has produced.
      for (const char16_t unit : {kOpen, static_cast<char16_t>(digit), kClose}) {
        out.units[produced] = unit;
        out.kinds[produced++] = kFormatItemKind;
      }
      i += 2;
      continue;
    }
    const auto length = static_cast<std::size_t>(OldCharLength(text[i]));
    // A character cut by the field's end is not there.
    if (i + length > n) break;
    char16_t unit = 0;
    // The text library gives no old font of a character code here: the
    // conversion takes no font block.
    const std::uint16_t font = ConvertOldCharWithFont(codec.Fonts(), text.subspan(i, length), nullptr, unit, nullptr);
    out.units[produced] = unit;
    // The kind byte at the character's first byte stands for the whole character, and any nonzero
    // value is normalised to 16.
    out.kinds[produced] = kinds[i] != 0 ? kFormatItemKind : 0;
    out.fonts[produced] = font;
    // FontBlockOf ignores the fonts array unless this flag is 1, so one unit with a font is enough
    // to set it.
    if (font != OldFontMap::kNoFont) out.fontFlag = 1;
    ++produced;
    i += length;
  }
  out.units[produced] = 0;
}

void UnitsToOldFormat(CRecordCodec& codec, const OldFormatUnits& in, std::size_t n, bool numbering, std::uint8_t* text,
                      std::uint8_t* kinds, bool* referenced) {
  if (referenced) *referenced = false;
  Encoded e;
  bool afterReference = false;
  // The numbering field is read up to 51 units; the other formats need no more than n units, as
  // the result is cut to fewer than n bytes.
  const std::size_t limit = numbering ? kMostUnits : n;
  for (std::size_t i = 0; i < limit && i < OldFormatUnits::kSlots && in.units[i] != 0;) {
    const char16_t unit = static_cast<char16_t>(in.units[i]);
    const bool item = IsItemKind(in.kinds[i]);
    // References are recognised in numbering texts alone. In the footnote and page-reference
    // formats a "{" goes through the character encoding like any other unit.
    if (numbering && item && unit == kOpen) {
      std::vector<std::uint8_t> digits;
      std::size_t next = i;
      const int level = ReadReference(in, i, limit, next, digits);
      i = next;
      // Only levels 1-7 exist in the older format; a reference without digits names none.
      if (level < 1 || level > kOldLevels) continue;
      // Reference "{3}" is stored as "%3", both bytes of kind 16, which OldFormatToUnits turns
      // back into the three units.
      digits.insert(digits.begin(), kPercent);
      e.Put(digits.data(), digits.size(), kFormatItemKind, false, false);
      if (referenced) *referenced = true;
      afterReference = true;
      continue;
    }
    platform::TexFontBlock block{};
    const platform::TexFontBlock* font = FontBlockOf(codec, in, i, block);
    std::uint8_t bytes[kMaxOldCharBytes] = {};
    const int count = EncodeUnitToOld(unit, font, bytes);
    // A negative count is taken as no bytes: the unit vanishes from the text, but the loop goes on
    // and the entry still ends the state after a reference.
    e.Put(bytes, static_cast<std::size_t>(std::max(count, 0)), item ? kFormatItemKind : 0, item, afterReference);
    afterReference = false;
    ++i;
  }
  CutToField(e, n, numbering);
  // The zeros go in first and the cut text is shorter than n, so at least one 0 ends it and no old
  // bytes of the caller's field remain.
  std::fill_n(text, n, 0);
  std::fill_n(kinds, n, 0);
  std::copy(e.text.begin(), e.text.end(), text);
  std::copy(e.kinds.begin(), e.kinds.end(), kinds);
}

std::uint32_t ReadNumberingFormatsRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload) {
  if (payload == 0) return 0;
  CDocumentModel* model = codec.Owner();
  ModelNumberingLinks* links = model ? model->NumberingLinks(0) : nullptr;
  // A box chain operation picks its format set by kind with index -1; other operations use kind 0
  // and index 0.
  const bool chain = codec.IsBoxChainOperation();
  // The code below uses links without testing it again, so it relies on Fail not returning.
  if (!links || !links->SelectOldFormatSet(chain ? CRecordCodec::kBoxChainText : 0, chain ? -1 : 0)) {
    in.Fail(kCodecCannotRead);
  }
  std::vector<std::uint8_t> bytes(payload);
  in.Bytes(bytes.data(), payload);
  // A short record ends the reading where it ends: the parents come after
  // every text, and a level is stored only when all three fields are there.
  const std::size_t parents = std::min<std::size_t>(payload < kParentsAt ? 0 : (payload - kParentsAt) / 2, kOldLevels);
  // Parents that are complete are stored even when others are missing: a payload of 720 bytes has
  // (720 - 714) / 2 = 3 of them, and then no level text is stored.
  for (std::size_t i = 0; i < parents; ++i) {
    const std::size_t at = kParentsAt + 2 * i;
    // Low byte first and signed, so the bytes FF FF give -1.
    links->SetOldFormatParent(static_cast<int>(i), static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
  }
  if (parents < static_cast<std::size_t>(kOldLevels)) return payload;
  for (int i = 0; i < kOldLevels; ++i) {
    const std::span<const std::uint8_t> all(bytes);
    OldFormatUnits level;
    // Text and kinds of a level lie seven areas apart: for i = 2 the text starts at 2 * 51 = 102
    // and the kinds at 9 * 51 = 459.
    OldFormatToUnits(codec, all.subspan(i * kNumberingTextBytes, kNumberingTextBytes),
                     all.subspan((kOldLevels + i) * kNumberingTextBytes, kNumberingTextBytes), level);
    static_cast<void>(links->SetOldFormatLevel(i, level));  // the index is always inside the set
  }
  return payload;
}

std::uint32_t WriteNumberingFormatsRecord(CRecordCodec& codec, RecordStream& out) {
  CDocumentModel* model = codec.Owner();
  ModelNumberingLinks* links = model ? model->NumberingLinks(1) : nullptr;
  if (!links) return 0;
  OldNumberingLevel levels[kOldLevels];
  const bool chain = codec.IsBoxChainOperation();
  if (!links->GetOldFormatLevels(chain ? codec.Kind() : 0, chain ? -1 : 0, levels)) return 0;
  std::array<std::uint8_t, kNumberingPayload> payload{};
  for (int i = 0; i < kOldLevels; ++i) {
    bool referenced = false;
    UnitsToOldFormat(codec, levels[i], kNumberingTextBytes, true, payload.data() + i * kNumberingTextBytes,
                     payload.data() + (kOldLevels + i) * kNumberingTextBytes, &referenced);
    // Parents count from 0, so 6 is the last one in range; a larger one is written as -1, while
    // negative values pass unchanged.
    const std::int16_t parent = levels[i].parent > kOldLevels - 1 ? -1 : levels[i].parent;
    const std::size_t at = kParentsAt + 2 * static_cast<std::size_t>(i);
    payload[at] = static_cast<std::uint8_t>(parent);
    payload[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(parent) >> 8);
    // The flags start 14 bytes after the parents and are 16 bits wide with a high byte of 0. For i
    // = 6 the parent is at 726 and the flag at 740. The reader does not use them.
    payload[at + 2 * kOldLevels] = referenced ? 1 : 0;
  }
  const std::uint32_t head = out.PutHeader(record_id::kNumberingFormats, kNumberingPayload);
  out.PutBytes(payload.data(), payload.size());
  return head + static_cast<std::uint32_t>(kNumberingPayload);
}

namespace {

constexpr std::size_t kFootnotePayload = 40;
constexpr std::size_t kMarkCodeAt = 34;
constexpr std::uint8_t kNoPosition = 0xFF;
// Of the three size codes 0x111 is the one with this bit set, which lets the reader tell raised
// marks from level ones of the same size.
constexpr std::uint16_t kRaisedBit = 0x100;
constexpr std::int16_t kRaisedShift = -50;
constexpr int kHalf = 50;
constexpr int kTwoThirds = 67;

// Both ratios must fit a limit, so the larger one decides: 50 by 50 gives a half code, 50 by 60
// gives kMarkTwoThirds, 70 by 70 gives kMarkAnySize. A ratio of 0 also ends at kMarkAnySize.
std::uint16_t MarkSizeCode(const StyleFormatRecord& style) {
  const int w = style.CharHRatio;
  const int h = style.CharVRatio;
  const int s = style.BaseShift;
  const auto within = [&](int most) { return w >= 1 && w <= most && h >= 1 && h <= most; };
  const bool positioned = style.BasePosition != kNoPosition;
  if (positioned && s <= kRaisedShift && within(kHalf)) return kMarkHalfRaised;
  // This is the exact opposite of the raised condition above, so a style within half size is
  // settled before the two-thirds test, which ignores the shift.
  if ((s > kRaisedShift || !positioned) && within(kHalf)) return kMarkHalf;
  if (within(kTwoThirds)) return kMarkTwoThirds;
  return kMarkAnySize;
}

}  // namespace

std::uint32_t ReadFootnoteFormatRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload) {
  if (payload == 0) return 0;
  std::vector<std::uint8_t> bytes(payload);
  in.Bytes(bytes.data(), payload);
  CDocumentModel* model = codec.Owner();
  // A missing model gives null links, so the early return also covers the use of model further
  // down.
  ModelFootnoteLinks* links = model ? model->FootnoteLinks(0) : nullptr;
  // A short record ends the reading where it ends.
  if (!links || payload < 2 * kFootnoteTextBytes) return payload;
  const std::span<const std::uint8_t> all(bytes);
  OldFormatUnits format;
  OldFormatToUnits(codec, all.first(kFootnoteTextBytes), all.subspan(kFootnoteTextBytes, kFootnoteTextBytes), format);
  // The code takes bytes 34 and 35. A payload that ends before them still gives its format text,
  // but leaves the styles alone.
  const bool hasCode = payload >= kMarkCodeAt + 2;
  const std::uint16_t code = hasCode ? static_cast<std::uint16_t>(bytes[kMarkCodeAt] | (bytes[kMarkCodeAt + 1] << 8)) : 0;
  static_cast<void>(links->SetOldFormat(format, hasCode ? code : kMarkAnySize));  // the table takes any format
  if (!hasCode) return payload;
  int width = 100;
  int height = 100;
  // Code 0 and kMarkAnySize name no size, and the marks keep 100 percent both ways.
  if (code != 0 && code != kMarkAnySize) {
    CharAttr attr{};
    ApplySizeWord(code, attr, false);
    width = attr.horzRatio;
    height = attr.vertRatio;
  }
  // The ratio test matters for kMarkAnySize: 0xFFFF has the raised bit set too, but its ratios are
  // still 100, so the shift stays 0.
  const std::int16_t shift = width < 100 && height < 100 && (code & kRaisedBit) != 0 ? kRaisedShift : 0;
  CStyleTable* styles = model->GetStyleTable();
  // Without both styles the marks take the document's character style.
  if (styles) static_cast<void>(styles->EnsureFootnoteStyles(static_cast<std::uint16_t>(width),
                                                               static_cast<std::uint16_t>(height), shift, false));
  // A record with a code but fewer than 40 bytes sets the styles without this note.
  if (payload >= kFootnotePayload) codec.NoteFootnoteStylesGiven();
  return payload;
}

std::uint32_t WriteFootnoteFormatRecord(CRecordCodec& codec, RecordStream& out) {
  CDocumentModel* model = codec.Owner();
  ModelFootnoteLinks* links = model ? model->FootnoteLinks(1) : nullptr;
  OldFormatUnits format;
  if (!links || !links->GetOldFormat(format)) return 0;
  std::uint8_t payload[kFootnotePayload] = {};
  UnitsToOldFormat(codec, format, kFootnoteTextBytes, false, payload, payload + kFootnoteTextBytes);
  const CStyleTable* styles = model->GetStyleTable();
  // If the style is not found, the format text is still written, with kMarkAnySize as its code.
  const CStyleEntry* style = styles ? styles->FindStyleFormatByName(links->StyleName()) : nullptr;
  const std::uint16_t code = style ? MarkSizeCode(style->record) : kMarkAnySize;
  // The code goes out twice, at 34 and at 36; the reader uses the first.
  for (const std::size_t at : {kMarkCodeAt, kMarkCodeAt + 2}) {
    payload[at] = static_cast<std::uint8_t>(code);
    payload[at + 1] = static_cast<std::uint8_t>(code >> 8);
  }
  const std::uint32_t head = out.PutHeader(record_id::kFootnoteFormats, kFootnotePayload);
  out.PutBytes(payload, sizeof payload);
  return head + static_cast<std::uint32_t>(kFootnotePayload);
}

std::uint32_t ReadPageRefFormatRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload) {
  if (payload == 0) return 0;
  // Fail must not return here: the skip further down subtracts 36 from payload, which would wrap
  // around for a shorter one.
  if (payload < kPageRefPayload) in.Fail(kCodecCannotRead);
  std::uint8_t bytes[kPageRefPayload];
  in.Bytes(bytes, sizeof bytes);
  // Whatever a longer record holds after its first 36 bytes is passed over, so the stream stands
  // at the record's end.
  in.Skip(payload - kPageRefPayload);
  CDocumentModel* model = codec.Owner();
  CPageRefLinkTable* table = model ? model->GetPageRefLinks(0) : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  OldFormatUnits format;
  OldFormatToUnits(codec, std::span<const std::uint8_t>(bytes, kPageRefTextBytes),
                   std::span<const std::uint8_t>(bytes + kPageRefTextBytes, kPageRefTextBytes), format);
  std::array<char16_t, CPageRefLinkTable::kFormatUnits> units{};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> kinds{};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> attrs{};
  attrs.fill(CPageRefLinkTable::kNoAttribute);
  // Stopping one short of the size leaves the last unit 0, so the table gets a terminated text.
  for (std::size_t i = 0; i + 1 < units.size() && format.units[i] != 0; ++i) {
    units[i] = static_cast<char16_t>(format.units[i]);
    // The record knows only that a unit is an item; which item it is comes from the sample unit
    // itself.
    kinds[i] = IsItemKind(format.kinds[i]) ? CPageRefLinkTable::KindOfSample(units[i]) : CPageRefLinkTable::kLiteralUnit;
    attrs[i] = format.fonts[i];
  }
  table->CopyFormatIn(units, kinds, attrs);
  return payload;
}

std::uint32_t WritePageRefFormatRecord(CRecordCodec& codec, RecordStream& out) {
  CDocumentModel* model = codec.Owner();
  CPageRefLinkTable* table = model ? model->GetPageRefLinks(1) : nullptr;
  // A default format writes no record at all.
  if (!table || !table->IsNonDefault()) return 0;
  std::array<char16_t, CPageRefLinkTable::kFormatUnits> units{};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> kinds{};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> attrs{};
  std::uint16_t attrFlag = 0;
  table->CopyFormatOut(units, kinds, attrs, attrFlag);
  OldFormatUnits format;
  // The flag is reduced to 0 or 1 because FontBlockOf compares it with 1.
  format.fontFlag = attrFlag != 0 ? 1 : 0;
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    format.units[i] = units[i];
    // The particular item kind is lost here and found again on reading from the unit through
    // KindOfSample.
    format.kinds[i] = kinds[i] != CPageRefLinkTable::kLiteralUnit ? kFormatItemKind : 0;
    format.fonts[i] = attrs[i];
  }
  std::uint8_t payload[kPageRefPayload] = {};
  UnitsToOldFormat(codec, format, kPageRefTextBytes, false, payload, payload + kPageRefTextBytes);
  const std::uint32_t head = out.PutHeader(record_id::kPageRefFormats, kPageRefPayload);
  out.PutBytes(payload, sizeof payload);
  return head + static_cast<std::uint32_t>(kPageRefPayload);
}

}  // namespace mavo::ovmavo::oldformat

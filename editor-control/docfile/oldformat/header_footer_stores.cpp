// Headers and footers between the slots of a page style and the texts of its
// decorations: the planned pieces go into the decoration stores as text and
// leaders with the fields their codes stand for, and a decoration's parts
// come back into the slots.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/format_records.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_font_map.h"
#include "editor-control/docfile/oldformat/page_layout_units.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// The first entry of each pair holds the only decoration, or that of the first page kind; the
// second is on just when there are two page kinds.
constexpr int kHeaderEntries[2] = {1, 2};
constexpr int kFooterEntries[2] = {5, 6};
constexpr std::uint8_t kOff = 0;
constexpr std::uint8_t kOn = 1;
constexpr std::uint8_t kOnFirstKind = 2;
constexpr std::uint8_t kOnSecondKind = 3;
constexpr int kPageKindsMode = 2;
constexpr std::uint8_t kManyParts = 255;
constexpr std::uint8_t kUnsetByte = 0xFF;
// The held head of a header or footer: its distance, then the four slots'
// part and page codes; the texts follow in a record of their own.
constexpr std::size_t kGroupCodesAt = 2;
// Slot i has its codes at 2 + 2i in the head and its text at 51i in the text record, so slot 3 is
// at 8 and at 153.
constexpr std::size_t kGroupCodeSize = 2;
constexpr std::uint8_t kGroupPartBit = 0;
constexpr std::uint8_t kGroupPageBit = 2;
constexpr std::size_t kGroupTextSize = 51;

CTextStore* StoreOf(CTextStoreTable& stores, const PageDecorationEntry& entry) {
  CTextStore* store = nullptr;
  return stores.GetStore(entry.StoreNumber, store) ? store : nullptr;
}

// A slot's characters as units with their looks: the external forms take
// the user-defined fonts, and a character no font can show becomes a space
// of its width. A slot is one line: a control pair in it reads as a space.
void SlotUnits(std::string_view text, OldFontMap* fonts, std::u16string& units, std::vector<CharAttr>& attrs) {
  constexpr char16_t kWideSpace = 0x3000;
  OldFontMap none;  // no fonts: every external character is a space
  OldFontMap& map = fonts ? *fonts : none;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    // A lead byte with nothing after it is taken as a single byte, so the span stays within the
    // text.
    const std::size_t length = std::min(static_cast<std::size_t>(OldCharLength(bytes[at])), text.size() - at);
    const std::span<const std::uint8_t> one(bytes + at, length);
    char16_t unit = u' ';
    CharAttr attr = kDefaultCharAttr;
    const std::uint16_t font = ConvertOldCharWithFont(map, one, nullptr, unit, nullptr);
    if (font != OldFontMap::kNoFont) {
      attr.fontId = font;
      attr.flags |= kCharAttrMayDiffer;
    }
    // The control test comes first, so a pair that converts to a control unit ends as one narrow
    // space and is not widened by the next case. Tabs stay.
    if (unit < u' ' && unit != u'\t') {
      unit = u' ';
    } else if (length == 2 && unit == u' ') {
      unit = kWideSpace;  // a double-byte character the code page has no unit for
    }
    // One look for each unit keeps the two vectors the same length, as FillStore passes both to
    // InsertUnits with one count.
    units.push_back(unit);
    attrs.push_back(attr);
    at += length;
  }
}

// Replaces the store's text with the plan's pieces; an empty plan just clears it. The count
// includes a last unit that is not text, so Count() - 1 is both the number of units to delete and
// the place to insert. A refusal returns false with the store perhaps already changed.
bool FillStore(CTextStore& store, const DecorationPlan& plan, OldFontMap* fonts) {
  const std::int32_t old = store.Count() - 1;
  if (old > 0 && store.DeleteUnits(0, old) != old) return false;
  for (const DecorationPiece& piece : plan.pieces) {
    // Asked again for each piece, since the store grows with the inserts; this keeps the pieces in
    // plan order.
    const std::int32_t at = store.Count() - 1;
    if (piece.leader) {
      if (InsertDecoSeparator(store, at) <= 0) return false;
      continue;
    }
    std::u16string units;
    std::vector<CharAttr> attrs;
    SlotUnits(piece.text, fonts, units, attrs);
    const auto n = static_cast<std::int32_t>(units.size());
    if (n > 0 && store.InsertUnits(at, n, units.data(), attrs.data()) != n) return false;
  }
  return true;
}

// Both entries are set whatever the plan: an unused one gets an emptied store, flag 0 and
// alignment 0, so no earlier text stays in it. One decoration gives flags 1 and 0, two page kinds
// give 2 and 3. A missing store ends the work with -32, and entries already set stay set.
int ReadBlock(const HeaderBlock& block, bool footer, std::int32_t bottomMargin, std::int32_t defaultSize,
              PageDecorationEntry* decorations, CTextStoreTable& stores, OldFontMap* fonts) {
  const int* entries = footer ? kFooterEntries : kHeaderEntries;
  const HeaderPlan plan = PlanHeader(block);
  const bool kinds = plan.mode == kPageKindsMode;
  const std::int32_t distance = block.distance;
  for (int k = 0; k < 2; ++k) {
    PageDecorationEntry& e = decorations[entries[k]];
    CTextStore* store = StoreOf(stores, e);
    if (!store) return -32;
    const bool used = plan.mode != 0 && (k == 0 || kinds);
    if (!FillStore(*store, used ? plan.kinds[k] : DecorationPlan{}, fonts)) return -32;
    e.OnFlag = !used ? kOff : kinds ? (k == 0 ? kOnFirstKind : kOnSecondKind) : kOn;
    e.Alignment = used ? plan.kinds[k].alignment : 0;
    OddEven(e) = kinds ? 1 : 0;
    Margin(e) = distance;
    // The footer keeps its distance from the page's margin, above the line.
    if (footer) Offset(e) = std::max(0, bottomMargin - distance - defaultSize - defaultSize / 5);
  }
  return 1;
}

// A decoration's text up to its first line end, split at its leaders.
void PartsOf(CTextStore& store, const PageDecorationEntry& e, DecorationParts& out) {
  out = {};
  if (store.Count() <= 1) return;
  DecoTextParts split;
  SplitDecoText(store, split);
  for (int i = 0; i < split.count; ++i) {
    std::u16string part = split.parts[i];
    const auto end = part.find_first_of(u"\r\n");
    if (end != std::u16string::npos) part.resize(end);
    // A part left empty by the cut is still kept, because FillHeaderSlots takes a part's code from
    // its place in the list.
    out.parts.push_back(platform::UnicodeToAnsi(part));
  }
  // The entry's own alignment counts for a lone part alone, and an unset one reads as 0.
  out.alignment = out.parts.size() > 1 ? kManyParts : e.Alignment == kUnsetByte ? 0 : e.Alignment;
}

// The distance goes out even when the first decoration is off; the slots then stay empty and the
// result is still 1. The second entry is read just when the flags are the pair 2 and 3 that
// ReadBlock sets; otherwise the first alone fills the slots.
int MakeBlock(const PageDecorationEntry* decorations, bool footer, CTextStoreTable& stores, HeaderBlock& block) {
  const int* entries = footer ? kFooterEntries : kHeaderEntries;
  const PageDecorationEntry& first = decorations[entries[0]];
  const PageDecorationEntry& second = decorations[entries[1]];
  block = HeaderBlock{};
  block.distance = first.Distance == kUnsetInt ? 0 : first.Distance;
  if (first.OnFlag == kOff || first.OnFlag == kUnsetByte) return 1;
  CTextStore* store = StoreOf(stores, first);
  if (!store) return -32;
  DecorationParts firstParts;
  PartsOf(*store, first, firstParts);
  const bool kinds = first.OnFlag == kOnFirstKind && second.OnFlag == kOnSecondKind;
  DecorationParts secondParts;
  if (kinds) {
    CTextStore* other = StoreOf(stores, second);
    if (!other) return -32;
    PartsOf(*other, second, secondParts);
  }
  FillHeaderSlots(firstParts, kinds ? &secondParts : nullptr, Deal(first) == 1, block);
  return 1;
}

}  // namespace

// The header goes first, and a failure there returns before the footer is touched; the header
// entries may by then be partly set.
int ReadHeaderFooterDecorations(const HeaderBlock& header, const HeaderBlock& footer, std::int32_t bottomMargin,
                                std::int32_t defaultSize, PageDecorationEntry* decorations, CTextStoreTable& stores,
                                OldFontMap* fonts) {
  if (const int read = ReadBlock(header, false, bottomMargin, defaultSize, decorations, stores, fonts); read != 1) {
    return read;
  }
  return ReadBlock(footer, true, bottomMargin, defaultSize, decorations, stores, fonts);
}

// Must run after ReadHeaderFooterDecorations has put the texts in the stores, since the letters
// are converted where they stand.
int MakeHeaderFooterFields(const PageDecorationEntry* decorations, CTextStoreTable& stores, OldDocumentSide* side) {
  for (const int* entries : {kHeaderEntries, kFooterEntries}) {
    for (int k = 0; k < 2; ++k) {
      const PageDecorationEntry& e = decorations[entries[k]];
      if (e.OnFlag == kOff) continue;
      CTextStore* store = StoreOf(stores, e);
      if (!store) return -32;
      const std::int32_t made = side ? side->MakeDecorationFields(*store) : ConvertDecoFieldCodes(*store, nullptr);
      // Only a negative result is a failure; 0 goes on to the next entry.
      if (made < 0) return -32;
    }
  }
  return 1;
}

int MakeHeaderFooterBlocks(const PageDecorationEntry* decorations, CTextStoreTable& stores, HeaderBlock& header,
                           HeaderBlock& footer) {
  if (const int made = MakeBlock(decorations, false, stores, header); made != 1) return made;
  return MakeBlock(decorations, true, stores, footer);
}

void ReadHeaderGroup(const FixedRecord& head, const FixedRecord* strings, HeaderBlock& out) {
  out = HeaderBlock{};
  out.distance = ReadRecordLength(std::abs(head.Value(0)));
  for (int i = 0; i < kSlotCount; ++i) {
    HeaderSlot& slot = out.slots[i];
    slot.part = static_cast<std::uint8_t>(head.Value(kGroupCodesAt + kGroupCodeSize * i, kGroupPartBit));
    slot.page = static_cast<std::uint8_t>(head.Value(kGroupCodesAt + kGroupCodeSize * i, kGroupPageBit));
    // Without the text record the slots still get their codes, and their texts stay empty from the
    // reset above.
    if (!strings) continue;
    const auto raw = strings->Raw(kGroupTextSize * static_cast<std::size_t>(i));
    slot.text.assign(raw.begin(), std::find(raw.begin(), raw.end(), std::uint8_t{0}));
  }
}

void WriteHeaderGroup(const HeaderBlock& block, FixedRecord& head, FixedRecord& strings) {
  // Every field written below is in the two layouts.
  head.Put(0, WriteRecordLength(block.distance));
  for (int i = 0; i < kSlotCount; ++i) {
    const HeaderSlot& slot = block.slots[i];
    head.Put(kGroupCodesAt + kGroupCodeSize * i, slot.part, kGroupPartBit);
    head.Put(kGroupCodesAt + kGroupCodeSize * i, slot.page, kGroupPageBit);
    auto raw = strings.Raw(kGroupTextSize * static_cast<std::size_t>(i));
    std::fill(raw.begin(), raw.end(), std::uint8_t{0});
    // One byte of the field is kept for the ending zero: a field of 51 bytes takes at most 50 of
    // text.
    const std::string text = CutAtWholeCharacter(slot.text, std::min(kMostSlotTextBytes, raw.size() - 1));
    std::copy(text.begin(), text.end(), raw.begin());
  }
}

// The result goes straight back to MakeHeaderFooterFields, which takes a negative number as
// failure.
std::int32_t OldDocumentSide::MakeDecorationFields(CTextStore& decoration) {
  return ConvertDecoFieldCodes(decoration, nullptr);
}

}  // namespace mavo::ovmavo::oldformat

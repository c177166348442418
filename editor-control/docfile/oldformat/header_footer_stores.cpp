// Headers and footers between the slots of a page style and the texts of its
// decorations: the planned pieces go into the decoration stores as text and
// leaders, and a decoration's parts come back into the slots.

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr int kHeaderEntries[2] = {1, 2};
constexpr int kFooterEntries[2] = {5, 6};
constexpr std::uint8_t kOff = 0;
constexpr std::uint8_t kOn = 1;
constexpr std::uint8_t kOnFirstKind = 2;
constexpr std::uint8_t kOnSecondKind = 3;
constexpr int kPageKindsMode = 2;
constexpr std::uint8_t kManyParts = 255;
constexpr std::uint8_t kUnsetByte = 0xFF;

CTextStore* StoreOf(CTextStoreTable& stores, const PageDecorationEntry& entry) {
  CTextStore* store = nullptr;
  return stores.GetStore(entry.StoreNumber, store) ? store : nullptr;
}

bool FillStore(CTextStore& store, const DecorationPlan& plan) {
  const std::int32_t old = store.Count() - 1;
  if (old > 0 && store.DeleteUnits(0, old) != old) return false;
  for (const DecorationPiece& piece : plan.pieces) {
    const std::int32_t at = store.Count() - 1;
    if (piece.leader) {
      if (InsertDecoSeparator(store, at) <= 0) return false;
      continue;
    }
    const std::u16string text = platform::AnsiToUnicode(piece.text);
    const auto n = static_cast<std::int32_t>(text.size());
    if (n > 0 && store.InsertUnitsDefault(at, n, text.data()) != n) return false;
  }
  return true;
}

int ReadBlock(const HeaderBlock& block, bool footer, std::int32_t bottomMargin, std::int32_t defaultSize,
              PageDecorationEntry* decorations, CTextStoreTable& stores) {
  const int* entries = footer ? kFooterEntries : kHeaderEntries;
  const HeaderPlan plan = PlanHeader(block);
  const bool kinds = plan.mode == kPageKindsMode;
  const std::int32_t distance = block.distance;
  for (int k = 0; k < 2; ++k) {
    PageDecorationEntry& e = decorations[entries[k]];
    CTextStore* store = StoreOf(stores, e);
    if (!store) return -32;
    const bool used = plan.mode != 0 && (k == 0 || kinds);
    if (!FillStore(*store, used ? plan.kinds[k] : DecorationPlan{})) return -32;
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
bool PartsOf(CTextStore& store, const PageDecorationEntry& e, DecorationParts& out) {
  out = {};
  if (store.Count() <= 1) return true;
  DecoTextParts split;
  SplitDecoText(store, split);
  for (int i = 0; i < split.count; ++i) {
    std::u16string part = split.parts[i];
    const auto end = part.find_first_of(u"\r\n");
    if (end != std::u16string::npos) part.resize(end);
    out.parts.push_back(platform::UnicodeToAnsi(part));
  }
  out.alignment = out.parts.size() > 1 ? kManyParts : e.Alignment == kUnsetByte ? 0 : e.Alignment;
  return true;
}

int WriteBlock(const PageDecorationEntry* decorations, bool footer, CTextStoreTable& stores, FixedRecord& slot) {
  const int* entries = footer ? kFooterEntries : kHeaderEntries;
  const PageDecorationEntry& first = decorations[entries[0]];
  const PageDecorationEntry& second = decorations[entries[1]];
  HeaderBlock block;
  block.distance = first.Distance;
  const bool on = first.OnFlag != kOff && first.OnFlag != kUnsetByte;
  if (on) {
    CTextStore* store = StoreOf(stores, first);
    if (!store) return -32;
    DecorationParts firstParts;
    static_cast<void>(PartsOf(*store, first, firstParts));
    const bool kinds = first.OnFlag == kOnFirstKind && second.OnFlag == kOnSecondKind;
    DecorationParts secondParts;
    if (kinds) {
      CTextStore* other = StoreOf(stores, second);
      if (!other) return -32;
      static_cast<void>(PartsOf(*other, second, secondParts));
    }
    FillHeaderSlots(firstParts, kinds ? &secondParts : nullptr, Deal(first) == 1, block);
  }
  WriteHeaderBlock(block, slot, footer ? kPageStyleFooterAt : kPageStyleHeaderAt);
  return 1;
}

}  // namespace

int ReadHeaderFooterDecorations(const FixedRecord& slot, std::int32_t bottomMargin, std::int32_t defaultSize,
                                PageDecorationEntry* decorations, CTextStoreTable& stores) {
  HeaderBlock header;
  HeaderBlock footer;
  ReadHeaderBlock(slot, kPageStyleHeaderAt, header);
  ReadHeaderBlock(slot, kPageStyleFooterAt, footer);
  if (const int read = ReadBlock(header, false, bottomMargin, defaultSize, decorations, stores); read != 1) return read;
  return ReadBlock(footer, true, bottomMargin, defaultSize, decorations, stores);
}

int WriteHeaderFooterDecorations(const PageDecorationEntry* decorations, CTextStoreTable& stores, FixedRecord& slot) {
  if (const int written = WriteBlock(decorations, false, stores, slot); written != 1) return written;
  return WriteBlock(decorations, true, stores, slot);
}

}  // namespace mavo::ovmavo::oldformat

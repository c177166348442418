/*
 * Turns the older format's header and footer slots into a plan of text pieces and leaders, and a
 * decoration's parts back into slots. Going in, ReadHeaderBlock fills a HeaderBlock from the
 * record and PlanHeader sorts its slots by page kind and part. Going out, FillHeaderSlots deals
 * the parts into the four slots and WriteHeaderBlock stores them. The rest finds and spells field
 * letters and works out field widths and pitches. The functions keep no state between calls.
 */
#include "editor-control/docfile/oldformat/header_footer_records.h"

#include <algorithm>
#include <cstdlib>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/page_layout_units.h"
#include "editor-control/docfile/oldformat/record_values.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// A block is 2 bytes of distance and four items of 54, each with its code bits first and its text
// 2 bytes in. For the header block at 204 the items start at 206, 260, 314 and 368, and it ends at
// 422, where the footer block begins.
constexpr std::size_t kItemsAt = 2;
constexpr std::size_t kItemSize = 54;
constexpr std::size_t kItemTextAt = 2;
constexpr std::uint8_t kPartBit = 0;
constexpr std::uint8_t kPageBit = 2;
constexpr std::int32_t kPositionBit = 0x40000000;
constexpr std::uint8_t kMostPart = 2;
constexpr std::uint8_t kFirstKindPages = 0;
constexpr std::uint8_t kSecondKindPages = 1;
constexpr std::uint8_t kManyParts = 255;
constexpr int kSingleMode = 1;
constexpr int kPageKindsMode = 2;
constexpr int kPageKindsValue = 3;

constexpr char16_t kPercent = u'%';
constexpr char16_t kWidePercent = u'％';
// The order must match FieldLetter: FindFieldLetters casts an index of this array to the enum, and
// FieldLetterText goes the other way.
constexpr char16_t kLetters[] = {u'D', u'T', u'P', u'F', u'M'};
constexpr std::int32_t kDateCharacters = 8;
constexpr std::int32_t kTimeCharacters = 5;
constexpr std::int32_t kPageCharacters = 1;
constexpr std::uint16_t kPitchModeMask = 0x300;
constexpr std::uint16_t kPitchLength = 0x200;
constexpr std::uint16_t kPitchRatio = 0x100;
constexpr std::int32_t kDefaultIncrement = 102;
constexpr std::int32_t kDefaultWidth = -1;

std::size_t ItemAt(std::size_t at, int i) { return at + kItemsAt + kItemSize * static_cast<std::size_t>(i); }

// The letter a unit stands for, half- or full-width, either case.
int LetterIndex(char16_t unit) {
  char16_t c = unit;
  if (c >= u'Ａ' && c <= u'Ｚ') c = static_cast<char16_t>(c - u'Ａ' + u'A');
  if (c >= u'ａ' && c <= u'ｚ') c = static_cast<char16_t>(c - u'ａ' + u'A');
  if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  for (int i = 0; i < static_cast<int>(std::size(kLetters)); ++i) {
    if (kLetters[i] == c) return i;
  }
  return -1;
}

std::uint8_t Mirrored(std::uint8_t code) {
  if (code == 0) return 2;
  if (code == 2) return 0;
  return code;
}

// The part codes of a decoration's parts in order.
std::vector<std::uint8_t> PartCodes(const DecorationParts& d) {
  switch (d.parts.size()) {
    case 0: return {};
    case 1: return {d.alignment == kManyParts ? std::uint8_t{0} : d.alignment};
    case 2: return {0, 2};
    default: return {0, 1, 2};
  }
}

// The parts a decoration gets from the slots that feed it; the first slot
// of a part code wins.
struct KindParts {
  bool has[3] = {};
  std::string text[3];
  [[nodiscard]] int Count() const { return has[0] + has[1] + has[2]; }
};

// With alignmentForm a lone part becomes one piece with its part code as alignment. Otherwise the
// alignment stays 0 and leaders hold the places: parts 0 and 2 give text, leader, text; part 1
// alone gives leader, text, leader; part 2 alone gives leader, text.
DecorationPlan PlanKind(const KindParts& k, bool alignmentForm) {
  DecorationPlan plan;
  if (k.Count() == 0) return plan;
  if (k.Count() == 1 && alignmentForm) {
    for (std::uint8_t p = 0; p <= kMostPart; ++p) {
      if (!k.has[p]) continue;
      plan.pieces.push_back({false, k.text[p]});
      plan.alignment = p;
    }
    return plan;
  }
  if (k.has[0]) plan.pieces.push_back({false, k.text[0]});
  if (k.Count() > 1 || !k.has[0]) plan.pieces.push_back({true, {}});
  if (k.has[1]) {
    plan.pieces.push_back({false, k.text[1]});
    plan.pieces.push_back({true, {}});
  }
  if (k.has[2]) plan.pieces.push_back({false, k.text[2]});
  return plan;
}

}  // namespace

std::string CutAtWholeCharacter(std::string_view text, std::size_t most) {
  std::size_t end = 0;
  while (end < text.size()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + end);
    // A lead byte at the very end counts as one byte. With a limit of 50, a two-byte character
    // starting at byte 49 is left out whole and 49 bytes remain.
    const std::size_t length = end + 1 < text.size() && IsOldLeadByte(bytes) ? 2 : 1;
    if (end + length > most) break;
    end += length;
  }
  return std::string(text.substr(0, end));
}

void ReadHeaderBlock(const FixedRecord& record, std::size_t at, HeaderBlock& out) {
  // The sign goes before the bit test: a small negative value such as -500 has bit 0x40000000 set
  // as it stands and would read as 0.
  const std::int32_t stored = std::abs(record.Value(at));
  out.distance = (stored & kPositionBit) ? 0 : ReadRecordLength(stored);
  for (int i = 0; i < kSlotCount; ++i) {
    const std::size_t item = ItemAt(at, i);
    HeaderSlot& slot = out.slots[i];
    slot.part = static_cast<std::uint8_t>(record.Value(item, kPartBit));
    slot.page = static_cast<std::uint8_t>(record.Value(item, kPageBit));
    const auto raw = record.Raw(item + kItemTextAt);
    const auto zero = std::find(raw.begin(), raw.end(), std::uint8_t{0});
    slot.text.assign(raw.begin(), zero);
  }
}

void WriteHeaderBlock(const HeaderBlock& block, FixedRecord& record, std::size_t at) {
  // Every field written below is in the layout.
  record.Put(at, WriteRecordLength(block.distance));
  for (int i = 0; i < kSlotCount; ++i) {
    const std::size_t item = ItemAt(at, i);
    const HeaderSlot& slot = block.slots[i];
    record.Put(item, slot.part, kPartBit);
    record.Put(item, slot.page, kPageBit);
    auto raw = record.Raw(item + kItemTextAt);
    std::fill(raw.begin(), raw.end(), std::uint8_t{0});
    const std::string text = CutAtWholeCharacter(slot.text, kMostSlotTextBytes);
    std::copy(text.begin(), text.end(), raw.begin());
  }
}

// The first pass sees whether a filled slot is tied to one page kind, the second gathers each
// kind's parts. With part 0 for all pages and part 2 for page code 1, the first kind gets part 0
// alone and the second gets both, planned as text, leader, text.
HeaderPlan PlanHeader(const HeaderBlock& block) {
  HeaderPlan plan;
  bool any = false;
  bool pageKinds = false;
  for (const HeaderSlot& s : block.slots) {
    if (s.part > kMostPart) continue;
    any = true;
    if (s.page == kFirstKindPages || s.page == kSecondKindPages) pageKinds = true;
  }
  if (!any) return plan;
  plan.mode = pageKinds ? kPageKindsMode : kSingleMode;
  plan.value = pageKinds ? kPageKindsValue : 0;
  KindParts kinds[2];
  for (int k = 0; k < (pageKinds ? 2 : 1); ++k) {
    for (const HeaderSlot& s : block.slots) {
      if (s.part > kMostPart || kinds[k].has[s.part]) continue;
      if (pageKinds && s.page != k && s.page != kAllPages) continue;
      kinds[k].has[s.part] = true;
      kinds[k].text[s.part] = s.text;
    }
  }
  // With page kinds a lone part keeps its alignment only when the other
  // kind's decoration is a lone part too.
  const bool bothLone = kinds[0].Count() == 1 && kinds[1].Count() == 1;
  plan.kinds[0] = PlanKind(kinds[0], !pageKinds || bothLone);
  if (pageKinds) plan.kinds[1] = PlanKind(kinds[1], bothLone);
  return plan;
}

// The first kind's parts go in before the second's, so they win when four slots are too few. Page
// codes start as all pages and are narrowed once it is known which parts the second kind shares.
// The block's distance is left as it was.
void FillHeaderSlots(const DecorationParts& first, const DecorationParts* second, bool mirrored, HeaderBlock& out) {
  for (HeaderSlot& s : out.slots) s = HeaderSlot{};
  int used = 0;
  const std::vector<std::uint8_t> firstCodes = PartCodes(first);
  // An empty part holds nothing a reader would miss; stored, it could push
  // a later part out of the four slots.
  for (std::size_t i = 0; i < first.parts.size() && used < kSlotCount; ++i) {
    if (first.parts[i].empty()) continue;
    // The code comes from the part's place in the list, so parts A, empty, B go in with codes 0
    // and 2.
    out.slots[used++] = {firstCodes[i], kAllPages, CutAtWholeCharacter(first.parts[i], kMostSlotTextBytes)};
  }
  const int firstUsed = used;
  if (second) {
    std::vector<bool> shared(static_cast<std::size_t>(firstUsed), false);
    std::vector<std::uint8_t> codes = PartCodes(*second);
    // Swapped before the comparison, so a first part with alignment 0 and a second with alignment
    // 2 and the same text share one slot.
    if (mirrored && codes.size() == 1) codes[0] = Mirrored(codes[0]);
    for (std::size_t j = 0; j < second->parts.size(); ++j) {
      if (second->parts[j].empty()) continue;
      const std::string text = CutAtWholeCharacter(second->parts[j], kMostSlotTextBytes);
      bool found = false;
      for (int s = 0; s < firstUsed && !found; ++s) {
        if (out.slots[s].part == codes[j] && out.slots[s].text == text) found = shared[s] = true;
      }
      // With the slots full the loop still goes on, as a later part may match a first-kind slot
      // and mark it for all pages.
      if (found || used >= kSlotCount) continue;
      out.slots[used++] = {codes[j], kSecondKindPages, text};
    }
    for (int s = 0; s < firstUsed; ++s) out.slots[s].page = shared[s] ? kAllPages : kFirstKindPages;
    return;
  }
  if (!mirrored) return;
  for (int s = 0; s < firstUsed; ++s) {
    out.slots[s].page = kFirstKindPages;
    // firstUsed stays fixed while used grows, so the copies are not copied again. Copying ends
    // when the four slots are full.
    if (used < kSlotCount) out.slots[used++] = {Mirrored(out.slots[s].part), kSecondKindPages, out.slots[s].text};
  }
}

std::vector<FoundField> FindFieldLetters(std::u16string_view text) {
  std::vector<FoundField> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != kPercent && text[i] != kWidePercent) continue;
    const int letter = LetterIndex(text[i + 1]);
    // The next unit is still tried as a percent sign: in %%P the field is found at 1.
    if (letter < 0) continue;
    found.push_back({i, static_cast<FieldLetter>(letter)});
    ++i;
  }
  return found;
}

std::u16string FieldLetterText(FieldLetter letter) {
  const char16_t ascii = kLetters[static_cast<int>(letter)];
  return {kWidePercent, static_cast<char16_t>(ascii - u'A' + u'Ａ')};
}

std::int32_t FieldCharacters(FieldLetter letter, std::u16string_view itemText) {
  switch (letter) {
    case FieldLetter::kDate: return kDateCharacters;
    case FieldLetter::kTime: return kTimeCharacters;
    case FieldLetter::kPageNumber: return kPageCharacters;
    default: return static_cast<std::int32_t>(platform::UnicodeToAnsi(itemText).size());
  }
}

std::int32_t FieldWidth(std::int32_t characters, std::int32_t pitch, std::int32_t reference) {
  if (reference == -1 || reference == 0) return kDefaultWidth;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(characters) * pitch * 20 / reference);
}

std::int32_t FieldPitch(std::int32_t size, std::uint16_t pitchMode, std::int32_t value) {
  std::int32_t increment = 0;
  switch (pitchMode & kPitchModeMask) {
    case kPitchLength: increment = value; break;
    case kPitchRatio: increment = static_cast<std::int32_t>(static_cast<std::int64_t>(size) * value / 2048); break;
    // Also taken when both mode bits are set. For size 1000 the increment is 102000 / 2048 = 49
    // and the pitch 500 + 49 = 549.
    default: increment = size * kDefaultIncrement / 2048; break;
  }
  return size / 2 + increment;
}

int PageNumberLineMode(int position, bool thirdSet) {
  if (position == 0) return thirdSet ? 2 : 1;
  if (position == 1) return thirdSet ? 3 : 0;
  return 1;
}

}  // namespace mavo::ovmavo::oldformat

/*
 * Turns per-level numbering formats into the numbers and texts of links, and carries those formats
 * through settings, saved blocks and undo records. Edits, block reads and undo replay act on the
 * set that Select makes current, while numbering takes each link's own set through SetOf. Changes
 * that can move a number clear numbersValid_; the next Renumber then orders the links, counts them
 * per flow and marks changed ones stale, and RenderLevel builds texts from that order. Select runs
 * first in the constructor because the other methods rely on the main set standing at the front of
 * sets_.
 */
#include "editor-control/elements/notes/numbering_format_table.h"

#include <algorithm>
#include <new>
#include <set>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/common/user_settings.h"
#include "editor-control/elements/linked_ids.h"
#include "editor-control/elements/notes/footnote_settings.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/number_text.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kNumberMark = u'%';
constexpr char16_t kEscape = u'\\';
constexpr char16_t kOpen = u'{';
constexpr char16_t kClose = u'}';
constexpr char16_t kDropped = u'=';
// An explicit start number above this is ignored by AddLink, and RenderLevel passes it to
// NumberTextOf as the limit for both own and referred numbers. Renumber itself counts on past it,
// up to INT16_MAX.
constexpr int kLargestNumber = 999;
constexpr std::size_t kLevels = NumberingFormatSet::kLevels;
constexpr std::uint16_t kNumberingKind = 10;
constexpr std::size_t kDisplayUnits = 50;

constexpr std::u16string_view kLevelSection = u"System\\Document\\Numbering";
constexpr std::u16string_view kReferSection = u"System\\Document\\NumberingRefer";
constexpr std::u16string_view kFormatValue = u"Format";
constexpr std::u16string_view kParentValue = u"ParentNumber";
constexpr std::u16string_view kStyleValue = u"StyleSheetName";
constexpr std::u16string_view kNoParent = u"-1";
constexpr std::u16string_view kStandardStyle = u"標準";

// Groups of block 0x2001.
constexpr std::uint16_t kUnitsGroup = 1;
constexpr std::uint16_t kKindsGroup = 2;
constexpr std::uint16_t kParentGroup = 3;
constexpr std::uint16_t kStyleGroup = 4;
constexpr std::uint16_t kReferStyleGroup = 5;
constexpr std::uint16_t kFontsGroup = 6;
constexpr std::uint16_t kSetStart = 0;
constexpr std::uint16_t kSetForm = 2;
// The same value as kParentGroup. The reader tells them apart by position: a 3 read after the
// parent of the set's last level opens a frame's set, a 3 before that is a parent group.
constexpr std::uint16_t kFrameSetKey = 3;
// Set in the key word, it says that a 32-bit key follows; without it the key is 16 bits. So 0x8003
// is followed by four bytes and 0x0003 by two.
constexpr std::uint16_t kFrameIndexBit = 0x8000;
constexpr std::uint16_t kEndGroup = 0xFFFF;
// In bytes, without the index word: a longer group makes the block damaged. For the reference
// style name this allows 51 units, which CutName then shortens; a level's groups are held to
// kItems units on top of it.
constexpr std::size_t kLongestGroupData = 102;
// The largest set in its block form: groups of every kind for every level.
constexpr std::size_t kLargestSetBytes = 8 + kLevels * (3 * (6 + 2 * NumberingLevel::kItems) + 8 + 6 + 64);

// The level undo record (94): the set's keys, the level count, the level's index and the level.
constexpr std::size_t kUndoKey1At = 0;
// The second key takes two bytes here, and the bytes between it and the count stay 0. Replay reads
// it back as a signed 16-bit value, so both sides must change together.
constexpr std::size_t kUndoKey2At = 4;
constexpr std::size_t kUndoCountAt = 10;
constexpr std::size_t kUndoIndexAt = 12;
constexpr std::size_t kUndoLevelAt = 14;
constexpr std::size_t kReferUndoUnits = CNumberingLinkTable::kBlockRecordSize / 2;

// The program's levels as its module data keeps them: count, reserved, then
// per level the display form in the ANSI code page with its NUL, a pad byte,
// the 1-based indexes of the units with kind 16 (a 2-byte entry each, ended
// by a 0 entry), the parent as a signed byte in 2 bytes, and 2 more bytes.
constexpr std::uint8_t kLevelsResource[] = {
    14, 0,
    // 第１章
    0x91, 0xE6, 0x82, 0x50, 0x8F, 0xCD, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // 第１節
    0x91, 0xE6, 0x82, 0x50, 0x90, 0xDF, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 第１項
    0x91, 0xE6, 0x82, 0x50, 0x8D, 0x80, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    // １
    0x82, 0x50, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // {4}１－１
    0x7B, 0x34, 0x7D, 0x82, 0x50, 0x81, 0x7C, 0x82, 0x50, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,
    0x00, 0x06, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
    // 図①
    0x90, 0x7D, 0x87, 0x40, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // 表１
    0x95, 0x5C, 0x82, 0x50, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // 1.
    0x31, 0x2E, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // {8}1.1.
    0x7B, 0x38, 0x7D, 0x31, 0x2E, 0x31, 0x2E, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x06,
    0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
    // {8}1.{9}1.1
    0x7B, 0x38, 0x7D, 0x31, 0x2E, 0x7B, 0x39, 0x7D, 0x31, 0x2E, 0x31, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03,
    0x00, 0x04, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
    0x00,
    // 1)
    0x31, 0x29, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
    // ①
    0x87, 0x40, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // (ｱ)
    0x28, 0xB1, 0x29, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
    // §１
    0x81, 0x98, 0x82, 0x50, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
};
// The default character style: a 16-bit little-endian byte count and "標準".
constexpr std::uint8_t kCharStyleResource[] = {4, 0, 0x95, 0x57, 0x8F, 0x80};

// Keeps names within kNameUnits, which LevelToUnits counts on: it writes one unit more than that,
// so a name of full length still ends in a 0.
std::u16string CutName(std::u16string_view name) {
  return std::u16string(name.substr(0, NumberingLevel::kNameUnits));
}

// The empty state has parent -1, which means no parent. A plain zero fill would make level 0 the
// parent and would turn every font entry into a font number instead of kNoFont.
void ClearLevel(NumberingLevel& level) {
  level.units.fill(0);
  level.kinds.fill(0);
  level.fontFlag = 0;
  level.fonts = NumberingLevel::NoFonts();
  level.parent = -1;
  level.styleName.clear();
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Least significant byte first: 0x1234 with count 2 is stored as 0x34, 0x12. There is no bounds
// check, so the caller's buffer must reach at + count.
void PutLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLe(const std::uint8_t* bytes, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count; i-- > 0;) v = (v << 8) | bytes[at + i];
  return v;
}

// The level's fields in the undo record's order, as 16-bit units.
constexpr std::size_t kLevelUndoUnits = 2 * NumberingLevel::kSlots + 1 + NumberingLevel::kItems + 1 +
                                        NumberingLevel::kNameUnits + 1;

// The order of the fields is the record's layout, and UnitsToLevel must read them in exactly this
// order. Their sizes have to add up to kLevelUndoUnits, as n runs through the array unchecked.
void LevelToUnits(const NumberingLevel& level, std::array<std::uint16_t, kLevelUndoUnits>& u) {
  std::size_t n = 0;
  for (std::uint16_t v : level.units) u[n++] = v;
  for (std::uint16_t v : level.kinds) u[n++] = v;
  u[n++] = level.fontFlag;
  for (std::uint16_t v : level.fonts) u[n++] = v;
  u[n++] = static_cast<std::uint16_t>(level.parent);
  for (std::size_t i = 0; i <= NumberingLevel::kNameUnits; ++i) {
    u[n++] = i < level.styleName.size() ? level.styleName[i] : 0;
  }
}

void UnitsToLevel(const std::array<std::uint16_t, kLevelUndoUnits>& u, NumberingLevel& level) {
  std::size_t n = 0;
  for (std::uint16_t& v : level.units) v = u[n++];
  for (std::uint16_t& v : level.kinds) v = u[n++];
  level.fontFlag = u[n++];
  for (std::uint16_t& v : level.fonts) v = u[n++];
  level.parent = static_cast<std::int16_t>(u[n++]);
  level.styleName.clear();
  for (std::size_t i = 0; i < NumberingLevel::kNameUnits && u[n + i] != 0; ++i) {
    level.styleName.push_back(static_cast<char16_t>(u[n + i]));
  }
  // The last slot is the list's terminator and is set again here, so that a level taken from a
  // record keeps that rule whatever the record holds there.
  level.units[NumberingLevel::kItems] = level.kinds[NumberingLevel::kItems] = 0;
}

// Measures a text by its bytes in the ANSI code page, not by its characters. In a double-byte code
// page a full-width character counts 2, which is what makes the row of "=" for a lost target as
// wide as the text it replaces.
std::size_t AnsiBytes(const std::u16string& text) { return platform::UnicodeToAnsi(text).size(); }

}  // namespace

// RecordLevelUndo allocates kFormatRecordSize bytes and fills them through the unchecked PutLe, so
// a longer level layout has to fail here, at compile time.
static_assert(kUndoLevelAt + 2 * kLevelUndoUnits <= CNumberingLinkTable::kFormatRecordSize);

std::size_t NumberingLevel::ItemCount() const {
  std::size_t n = 0;
  while (n < kItems && units[n] != 0) ++n;
  return n;
}

// ---- Format strings -------------------------------------------------------------------

int ParseLevelFormat(std::u16string_view text, int levelCount, NumberingLevel& level) {
  // Writes straight into level, touching units and kinds but not fonts, parent or style name. The
  // result is 0 at a malformed item and 1 otherwise, also when items past kItems are dropped. With
  // levelCount 14, "%{4}%1" gives four items, all of kind kNumberItem: "{", "4", "}" and the style
  // whose sample is "1".
  std::size_t n = 0;
  const auto add = [&](std::uint16_t unit, std::uint16_t kind) {
    if (n >= NumberingLevel::kItems) return false;
    level.units[n] = unit;
    level.kinds[n] = kind;
    ++n;
    return true;
  };
  const auto end = [&](int result) {
    // Clears every slot after the last item, not just the next one. Callers such as SetLevelFormat
    // pass a level that still holds its old format, whose tail would otherwise follow the new
    // items.
    for (std::size_t i = n; i < NumberingLevel::kSlots; ++i) level.units[i] = level.kinds[i] = 0;
    return result;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == kEscape) {
      // An escape counts just before "%" or "\"; before another character or at the end of the
      // text it ends parsing with 0. The escaped character goes in as a literal of kind 0, which
      // is how BuildLevelFormat knows to escape it again.
      if (i + 1 >= text.size() || (text[i + 1] != kNumberMark && text[i + 1] != kEscape)) return end(0);
      if (!add(text[++i], 0)) return end(1);
      continue;
    }
    if (c != kNumberMark) {
      if (!add(c, 0)) return end(1);
      continue;
    }
    if (i + 1 >= text.size()) return end(0);
    if (text[i + 1] != kOpen) {
      // A character that is no sample is no number item: the format stops there.
      const std::uint16_t style = StyleFromSample(text[++i], 0);
      if (style == 0) return end(0);
      if (!add(style, NumberingLevel::kNumberItem)) return end(1);
      continue;
    }
    // "{", each digit and "}" go in as they are read.
    ++i;
    if (!add(kOpen, NumberingLevel::kNumberItem)) return end(1);
    int number = 0;
    for (++i;; ++i) {
      if (i >= text.size()) return end(0);
      if (text[i] == kClose) break;
      if (!IsDigit(text[i])) return end(0);
      // The cap keeps a long run of digits from overflowing the int; up to ten digits fit between
      // the brace and the item limit. 1000 also lies above the level counts used here, so a capped
      // number still fails the range check.
      number = std::min(number * 10 + (text[i] - u'0'), 1000);
      if (!add(text[i], NumberingLevel::kNumberItem)) return end(1);
    }
    // Levels are numbered from 1 in the text, so 1 is the set's first level and levelCount its
    // last; "%{}" leaves 0 and fails too. The check comes after the digits were added, and on
    // failure those items stay in the level.
    if (number < 1 || number > levelCount) return end(0);
    if (!add(kClose, NumberingLevel::kNumberItem)) return end(1);
  }
  return end(1);
}

// The reverse of ParseLevelFormat. On a 0 result out keeps what was built before the malformed
// reference, so a caller has to look at the result before using the text.
int BuildLevelFormat(const NumberingLevel& level, int levelCount, std::u16string& out) {
  out.clear();
  const std::size_t count = level.ItemCount();
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = level.units[i];
    if (level.kinds[i] != NumberingLevel::kNumberItem) {
      if (u == kNumberMark || u == kEscape) out.push_back(kEscape);
      out.push_back(u);
      continue;
    }
    out.push_back(kNumberMark);
    if (u != kOpen) {
      const char16_t sample = SampleFromStyle(u);
      // Styles 1 to 12 have a sample character. For another code SampleFromStyle would return the
      // code itself as a character, so 0xFFFF is written in its place.
      out.push_back(u >= 1 && u <= 12 ? sample : char16_t{0xFFFF});
      continue;
    }
    out.push_back(kOpen);
    int number = 0;
    std::size_t j = i + 1;
    // A reference is spread over several items, so it is read here as a whole: digits of the
    // number kind up to a "}" of the same kind. The list ending first, a literal in between or a
    // level outside 1 to levelCount gives 0.
    for (; j < count && level.kinds[j] == NumberingLevel::kNumberItem && IsDigit(level.units[j]); ++j) {
      out.push_back(level.units[j]);
      number = std::min(number * 10 + (level.units[j] - u'0'), 1000);
    }
    if (j >= count || level.kinds[j] != NumberingLevel::kNumberItem || level.units[j] != kClose || number < 1 ||
        number > levelCount) {
      return 0;
    }
    out.push_back(kClose);
    // Leaves i on the "}", and the loop's own step then moves to the item after it.
    i = j;
  }
  return 1;
}

// ---- Module data ----------------------------------------------------------------------

bool ReadDefaultCharStyleName(std::u16string& name) {
  const std::span<const std::uint8_t> bytes(kCharStyleResource);
  // The count is in bytes, not characters: 4, 0 gives n = 4, which is two characters of two bytes
  // each. It is checked against the bytes left after the count itself before the string is built.
  const std::size_t n = bytes[0] | (static_cast<std::size_t>(bytes[1]) << 8);
  if (bytes.size() - 2 < n) return false;
  name = CutName(platform::AnsiToUnicode(std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(n))));
  return true;
}

// Fills all levels or returns false, in which case the levels before the fault may already be
// overwritten. The count byte must equal kLevels, so changing the number of levels means changing
// the data as well.
bool ReadNumberingResources(std::array<NumberingLevel, kLevels>& levels) {
  std::u16string style;
  if (!ReadDefaultCharStyleName(style)) return false;
  const std::span<const std::uint8_t> data(kLevelsResource);
  if (data.size() < 2 || data[0] != kLevels) return false;
  std::size_t at = 2;
  for (NumberingLevel& level : levels) {
    ClearLevel(level);
    const std::size_t nul = at;
    while (at < data.size() && data[at] != 0) ++at;
    // Asks for two bytes at the position reached: the NUL, which may be missing when the scan ran
    // to the end, and the pad byte behind it.
    if (at + 2 > data.size()) return false;
    std::u16string display = platform::AnsiToUnicode(
        std::string(data.begin() + static_cast<std::ptrdiff_t>(nul), data.begin() + static_cast<std::ptrdiff_t>(at)));
    if (display.size() > NumberingLevel::kItems) display.resize(NumberingLevel::kItems);
    std::copy(display.begin(), display.end(), level.units.begin());
    at += 2;  // the NUL and the pad byte
    for (;;) {
      if (at + 2 > data.size()) return false;
      const std::uint8_t index = data[at];
      at += 2;
      if (index == 0) break;
      // Index 1 is the first unit. "{4}１－１" lists 1, 2, 3, 4 and 6, so the whole reference and
      // both digits become number items while the dash stays a literal. An index past a shortened
      // display form is passed over.
      if (index <= display.size()) level.kinds[index - 1u] = NumberingLevel::kNumberItem;
    }
    if (at + 4 > data.size()) return false;
    // Parents are kept from 0 here, unlike the level numbers in references and settings. 0xFF
    // reads as -1, no parent; the second entry's 0 places it under the first.
    level.parent = static_cast<std::int8_t>(data[at]);
    at += 4;
    level.styleName = style;
    // Samples become their styles; a reference's units stay as they are.
    for (std::size_t i = 0; i < NumberingLevel::kItems && level.units[i] != 0; ++i) {
      if (level.kinds[i] != NumberingLevel::kNumberItem) continue;
      if (level.units[i] == kOpen) {
        while (i < NumberingLevel::kItems && level.units[i] != 0 && level.units[i] != kClose) ++i;
        continue;
      }
      // The unit itself is the fallback, so a character that is no sample stays in the list. A 0
      // here would end the item list early.
      level.units[i] = StyleFromSample(static_cast<char16_t>(level.units[i]), level.units[i]);
    }
  }
  return true;
}

// ---- The table --------------------------------------------------------------------------

CNumberingFormatTable::CNumberingFormatTable() {
  // Selecting the main set fills it with the defaults (cleared when there are none).
  static_cast<void>(Select(0, 0));
  // Has to follow Select, because it reloads the levels of sets_[current_]. It also sets the style
  // name for references, which Select leaves alone.
  static_cast<void>(LoadReferDefaults());  // no file of defaults keeps the built-in ones
}

CNumberingFormatTable::~CNumberingFormatTable() = default;

void CNumberingFormatTable::BindModel(CDocumentModel* model) {
  model_ = model;
  // The user's style names are checked against the document's style table.
  if (links_.empty() && refs_.empty() && sets_.size() == 1) {
    // Loading again would overwrite edits and loaded formats, so it is done just while the table
    // has no links, no references and no set besides the main one. With the model bound, names
    // from the settings that are in its style table are now kept instead of becoming the standard
    // style.
    static_cast<void>(LoadReferDefaults());  // the defaults stay empty when nothing can be read
  }
}

std::set<std::uint16_t> CNumberingFormatTable::IdsInTexts(std::uint16_t kind) const {
  return model_ ? IdsCarriedInTexts(*model_, kind) : std::set<std::uint16_t>{};
}

// Walks the computed fields of the main and footnote texts and rebuilds those of the two numbering
// kinds, kNumberingKind and the one after it. The result counts the fields for which
// RefreshFieldText answered 1.
std::int32_t RefreshNumberingTexts(CDocumentModel& model) {
  std::int32_t changed = 0;
  const CTextStoreTable* stores = model.GetTextStoreTable();
  for (const std::uint16_t number : {CTextStoreTable::kMainText, CTextStoreTable::kFootnoteText}) {
    // A document without notes keeps having none.
    CTextStore* store = nullptr;
    if (!stores || !stores->FindStore(number, store)) continue;
    CElementEditor elements(store, &model);
    for (std::int32_t pos = 0; pos < store->Count() && elements.FindElementWithFlags(pos, -1, tag::kComputedResult);) {
      const std::uint16_t type = elements.GetElementType(pos);
      if (type == kNumberingKind || type == kNumberingKind + 1) {
        CElementEditor::FieldRefresh out;
        const int answer = elements.RefreshFieldText(pos, out);
        // A reference turned into text leaves its successor where it stood.
        if (answer < 0) continue;
        if (answer == 1) ++changed;
      }
      const std::int32_t header = elements.GetElementHeaderLength(pos);
      // Without a header length pos could not advance, and the search would find the same element
      // again without end.
      if (header <= 0) break;
      pos += header;
    }
  }
  return changed;
}

// Null when the model's link table is of another class, so callers must test the result.
CNumberingFormatTable* NumberingFormatsOf(CDocumentModel& model, std::int32_t a) {
  return dynamic_cast<CNumberingFormatTable*>(model.NumberingLinks(a));
}

NumberingFormatSet* CNumberingFormatTable::FindSetMutable(std::int32_t key1, std::int32_t key2) {
  for (const auto& set : sets_) {
    if (set->key1 == key1 && set->key2 == key2) return set.get();
  }
  return nullptr;
}

const NumberingFormatSet* CNumberingFormatTable::FindSet(std::int32_t key1, std::int32_t key2) const {
  for (const auto& set : sets_) {
    if (set->key1 == key1 && set->key2 == key2) return set.get();
  }
  return nullptr;
}

// Makes the set current and creates it with the defaults when it is new. An existing set keeps its
// levels, but its level count goes back to kLevels, so a caller that needs another count must set
// it after this call. When no memory is left the answer is 0 and the former set stays current.
int CNumberingFormatTable::Select(std::int32_t key1, std::int32_t key2) {
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    if (sets_[i]->key1 != key1 || sets_[i]->key2 != key2) continue;
    current_ = i;
    sets_[i]->levelCount = kLevels;
    return 1;
  }
  auto set = std::unique_ptr<NumberingFormatSet>(new (std::nothrow) NumberingFormatSet);
  if (!set) return 0;
  set->key1 = key1;
  set->key2 = key2;
  static_cast<void>(LoadLevelDefaults(*set));  // without defaults the levels stay empty
  try {
    sets_.push_back(std::move(set));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  current_ = sets_.size() - 1;
  // SetOf uses the main set for links whose own set does not exist. A new set can give such links
  // other parents, and with them other restarts.
  numbersValid_ = false;
  return 1;
}

// Checks the index against the set's count and against the array, as the count is a separate
// stored field. Null is the answer for a level the current set does not have.
const NumberingLevel* CNumberingFormatTable::GetLevel(int index) const {
  const NumberingFormatSet& set = Current();
  return index >= 0 && index < set.levelCount && index < static_cast<int>(kLevels) ? &set.levels[index] : nullptr;
}

NumberingLevel* CNumberingFormatTable::MutableLevel(int index) {
  return const_cast<NumberingLevel*>(GetLevel(index));
}

int CNumberingFormatTable::GetLevelFormat(int index, std::u16string& out) const {
  out.clear();
  const NumberingLevel* level = GetLevel(index);
  if (!level) return 0;
  return BuildLevelFormat(*level, GetLevelCount(), out);
}

int CNumberingFormatTable::SetLevelFormat(int index, std::u16string_view text) {
  NumberingLevel* level = MutableLevel(index);
  if (!level) return 0;
  // Parsing works on a copy, so the level is still unchanged when RecordLevelUndo reads it. The
  // copy also carries over the parent and the style name. A malformed text is stored as far as it
  // was parsed, and the 0 tells the caller.
  NumberingLevel parsed = *level;
  const int result = ParseLevelFormat(text, GetLevelCount(), parsed);
  // Fonts belong to item positions. After a new format the positions hold other items, so the old
  // fonts are dropped.
  parsed.fontFlag = 0;
  parsed.fonts = NumberingLevel::NoFonts();
  RecordLevelUndo(index);
  *level = parsed;
  numbersValid_ = false;
  MarkModified();
  return result;
}

int CNumberingFormatTable::GetParent(int index) const {
  const NumberingLevel* level = GetLevel(index);
  return level ? level->parent : -1;
}

// A value outside the set's levels is stored as no parent and still answers 1; with 14 levels, 13
// is kept and 14 becomes -1. The answer 0 means that index names no level.
int CNumberingFormatTable::SetParent(int index, int value) {
  if (index < 0 || index >= static_cast<int>(kLevels)) return 0;
  NumberingLevel* level = MutableLevel(index);
  if (!level) return 0;
  // Only the levels of the set can be parents.
  const auto parent = static_cast<std::int16_t>(value >= 0 && value < GetLevelCount() ? value : -1);
  RecordLevelUndo(index);
  if (level->parent != parent) {
    level->parent = parent;
    numbersValid_ = false;
    MarkModified();
  }
  return 1;
}

int CNumberingFormatTable::GetStyleName(int index, std::u16string& out) const {
  const NumberingLevel* level = GetLevel(index);
  if (!level) return 0;
  out = level->styleName;
  return 1;
}

int CNumberingFormatTable::SetStyleName(int index, std::u16string_view name) {
  NumberingLevel* level = MutableLevel(index);
  if (!level) return 0;
  RecordLevelUndo(index);
  // The numbers stay valid: a style name plays no part in counting or in the text of a number.
  level->styleName = CutName(name);
  MarkModified();
  return 1;
}

void CNumberingFormatTable::SetReferStyleName(std::u16string_view name) {
  RecordReferStyleUndo();
  referStyleName_ = CutName(name);
  MarkModified();
}

int CNumberingFormatTable::GetDisplayLevel(std::uint16_t linkId, NumberingLevel& out) const {
  const Link* link = FindLink(linkId);
  if (!link || link->level < 0 || link->level >= static_cast<int>(kLevels)) return 0;
  const NumberingLevel* level = GetLevel(link->level);
  if (!level) return 0;
  out = *level;
  for (std::size_t i = 0; i < NumberingLevel::kItems && out.units[i] != 0; ++i) {
    // Units from 32 up are characters already, such as the braces and digits of a reference. Below
    // that they are style codes: 1 to 12 turn into their samples and the rest into a space.
    if (out.kinds[i] != NumberingLevel::kNumberItem || out.units[i] >= 32) continue;
    out.units[i] = out.units[i] >= 1 && out.units[i] <= 12 ? SampleFromStyle(out.units[i]) : u' ';
  }
  return 1;
}

// ---- Defaults ---------------------------------------------------------------------------

std::u16string CNumberingFormatTable::CheckedStyleName(std::u16string_view name) const {
  // A name is kept when the document's style table knows it. Without a model or a table nothing
  // can be checked, and the answer is the standard style, as it is for an empty or unknown name.
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (styles && !name.empty() && styles->GetStyleFormatByName(std::u16string(name))) return CutName(name);
  return std::u16string(kStandardStyle);
}

// The settings count as a whole: if one of the three values of one level is missing, the built-in
// data replaces all levels, including those already read. Otherwise the set would mix two sources
// whose parents and references do not belong together.
int CNumberingFormatTable::LoadLevelDefaults(NumberingFormatSet& set) const {
  set.levelCount = kLevels;
  for (NumberingLevel& level : set.levels) ClearLevel(level);
  CUserSettings settings;
  bool complete = settings.Open(kLevelSection) == 1;
  for (std::size_t i = 0; complete && i < kLevels; ++i) {
    const std::u16string n = [i] {
      const std::string digits = std::to_string(i + 1);
      return std::u16string(digits.begin(), digits.end());
    }();
    automation::MacroStringRef format, parent, style;
    if (settings.GetString(std::u16string(kFormatValue) + n, format) != 1 ||
        settings.GetString(std::u16string(kParentValue) + n, parent) != 1 ||
        settings.GetString(std::u16string(kStyleValue) + n, style) != 1) {
      complete = false;
      break;
    }
    NumberingLevel& level = set.levels[i];
    static_cast<void>(ParseLevelFormat({format.GetText(), format.GetLength()}, kLevels, level));  // a bad format keeps its items up to the fault
    const std::u16string_view parentText(parent.GetText(), parent.GetLength());
    if (parentText == kNoParent) {
      level.parent = -1;
    } else {
      // The setting counts levels from 1 and the field from 0, so "2" is stored as 1. A number
      // outside 1 to kLevels means no parent.
      const std::int32_t d = ParseDecimalDigits(parentText.data(), static_cast<int>(parentText.size()));
      level.parent = static_cast<std::int16_t>(d >= 1 && d <= static_cast<std::int32_t>(kLevels) ? d - 1 : -1);
    }
    level.styleName = CheckedStyleName({style.GetText(), style.GetLength()});
  }
  if (complete) return 1;
  return ReadNumberingResources(set.levels) ? 1 : 0;
}

int CNumberingFormatTable::LoadReferDefaults() {
  referStyleName_.clear();
  CUserSettings settings;
  automation::MacroStringRef style;
  if (settings.Open(kReferSection) == 1 && settings.GetString(kStyleValue, style) == 1) {
    referStyleName_ = CheckedStyleName({style.GetText(), style.GetLength()});
  } else {
    static_cast<void>(ReadDefaultCharStyleName(referStyleName_));  // empty without the module data
  }
  numbersValid_ = false;
  // Acts on the current set, whichever that is, and the result speaks of its levels alone, not of
  // the style name.
  return LoadLevelDefaults(*sets_[current_]);
}

bool CNumberingFormatTable::SetIsChanged(const NumberingFormatSet& set) const {
  // A set that a link belongs to counts as changed even when its levels equal the defaults, so the
  // set of a flow in use is written with the document.
  for (const auto& [id, link] : links_) {
    if (link.text.storeKey == set.key1 && link.text.id == set.key2) return true;
  }
  std::array<NumberingLevel, kLevels> defaults;
  // The comparison is with the built-in data, not with the user's settings. Defaults taken from
  // differing settings therefore count as changed and get written, so the document does not depend
  // on the settings of the next user.
  if (!ReadNumberingResources(defaults)) return false;
  for (std::size_t i = 0; i < kLevels; ++i) {
    if (!(set.levels[i] == defaults[i])) return true;
  }
  return false;
}

bool CNumberingFormatTable::ReferStyleDiffers() const {
  if (!refs_.empty()) return true;
  std::u16string name;
  return ReadDefaultCharStyleName(name) && name != referStyleName_;
}

bool CNumberingFormatTable::HasChangedSets() const {
  if (ReferStyleDiffers()) return true;
  return std::any_of(sets_.begin(), sets_.end(), [this](const auto& set) { return SetIsChanged(*set); });
}

// ---- Block 0x2001 -----------------------------------------------------------------------

int CNumberingFormatTable::WriteFormatsBlock(std::vector<std::uint8_t>& block, int saveKind, int keyKind) {
  // An empty block with the answer 1 means that there is nothing to save. Otherwise the main set
  // comes first and without a key, then the reference style if needed, then the changed frame
  // sets, each behind its key.
  block.clear();
  if (!HasChangedSets()) return 1;
  try {
    // Room for the largest case: 6 bytes for id and length, the reference style group, every set
    // at its full size, and 4 for the end. The block is cut to the written length at the end.
    block.resize(6 + 4 + 2 * (NumberingLevel::kNameUnits + 2) + sets_.size() * kLargestSetBytes + 4);
  } catch (const std::bad_alloc&) {
    return kBlockWriteFailed;
  }
  BigEndianWriter out(block);
  out.PutU16(kFormatsBlockId);
  const std::size_t lengthAt = out.Reserve(4);
  const auto writeSet = [&out](const NumberingFormatSet& set) {
    out.PutU16(kSetStart);
    out.PutU16(kSetForm);
    out.PutU16(set.levelCount);
    const auto group = [&out](std::uint16_t tag, std::size_t units, std::size_t index) {
      out.PutU16(tag);
      // The length covers the index word as well as the data: four items give 2 + 8 = 10. The
      // reader subtracts those 2 bytes again.
      out.PutU16(static_cast<std::uint16_t>(2 + 2 * units));
      out.PutU16(static_cast<std::uint16_t>(index));
    };
    // The units must come before a level's other groups, because the reader clears the whole level
    // when it meets them. Kinds, parent, style or fonts written earlier would be lost.
    for (std::size_t i = 0; i < kLevels; ++i) {
      const NumberingLevel& level = set.levels[i];
      group(kUnitsGroup, level.ItemCount(), i);
      for (std::size_t k = 0; k < level.ItemCount(); ++k) out.PutU16(level.units[k]);
    }
    for (std::size_t i = 0; i < kLevels; ++i) {
      const NumberingLevel& level = set.levels[i];
      group(kKindsGroup, level.ItemCount(), i);
      for (std::size_t k = 0; k < level.ItemCount(); ++k) out.PutU16(level.kinds[k]);
    }
    // The parent of the last level has a second role: after it the reader takes a 3 for the key of
    // a frame's set. Parents are therefore written for all levels and in rising order.
    for (std::size_t i = 0; i < kLevels; ++i) {
      group(kParentGroup, 1, i);
      out.PutU16(static_cast<std::uint16_t>(set.levels[i].parent));
    }
    for (std::size_t i = 0; i < kLevels; ++i) {
      const NumberingLevel& level = set.levels[i];
      // An absent group stands for an empty name, as the level was cleared when its units were
      // read.
      if (level.styleName.empty()) continue;
      group(kStyleGroup, level.styleName.size(), i);
      out.PutUnits(level.styleName.data(), level.styleName.size());
    }
    for (std::size_t i = 0; i < kLevels; ++i) {
      const NumberingLevel& level = set.levels[i];
      group(kFontsGroup, level.ItemCount(), i);
      for (std::size_t k = 0; k < level.ItemCount(); ++k) out.PutU16(level.fonts[k]);
    }
  };
  writeSet(*sets_.front());
  if (ReferStyleDiffers()) {
    out.PutU16(kReferStyleGroup);
    out.PutU16(static_cast<std::uint16_t>(2 * referStyleName_.size()));
    out.PutUnits(referStyleName_.data(), referStyleName_.size());
  }
  // Runs from the newest set down to index 1: with three sets it takes 2, then 1. Index 0 is the
  // main set, already written.
  for (std::size_t i = sets_.size(); i-- > 1;) {
    NumberingFormatSet& set = *sets_[i];
    // Only a frame's set has a key its reader knows.
    if (set.key1 != kFrameSetKey || !SetIsChanged(set)) continue;
    // A fragment carries just the sets marked for it. The mark is used up by writing the set, so
    // the next fragment needs new marks.
    if (saveKind == kFragmentSave && set.transferMark == 0) continue;
    if (keyKind == kFrameIndexKeys) {
      out.PutU16(kFrameSetKey | kFrameIndexBit);
      out.PutU32(static_cast<std::uint32_t>(set.key2));
    } else {
      out.PutU16(kFrameSetKey);
      out.PutU16(static_cast<std::uint16_t>(set.key2));
    }
    writeSet(set);
    set.transferMark = 0;
  }
  sets_.front()->transferMark = 0;
  out.PutU16(kEndGroup);
  out.PutU16(0);
  if (!out.Ok()) return kBlockWriteFailed;
  // The length leaves out the id and the length field itself. With the field at offset 2 and
  // writing ended at 106, it is 100. It goes in by hand, high byte first, since it is known only
  // now.
  const auto length = static_cast<std::uint32_t>(out.Position() - lengthAt - 4);
  for (int i = 0; i < 4; ++i) block[lengthAt + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  block.resize(out.Position());
  return 1;
}

int CNumberingFormatTable::ReadFormatsBlock(std::span<const std::uint8_t> content, int mode) {
  // Cleared before reading, as even a block that fails halfway has changed levels. The answer is
  // also 1 when a damaged block could be replaced by defaults; kBlockDamaged is left for the case
  // where these fail too.
  numbersValid_ = false;
  if (ReadFormatsBlockBody(content, mode)) return 1;
  // A damaged block leaves the defaults, not half a set.
  return LoadReferDefaults() == 1 ? 1 : kBlockDamaged;
}

bool CNumberingFormatTable::ReadFormatsBlockBody(std::span<const std::uint8_t> content, int mode) {
  if (Select(0, 0) != 1) return false;
  BigEndianReader in(content);
  // Cuts the name at its first NUL and to the allowed length. When inserting, it must also exist
  // in the receiving document's style table or it becomes the standard style; in other modes it is
  // taken as written.
  const auto nameOf = [&](std::u16string name) {
    const auto nul = name.find(u'\0');
    if (nul != std::u16string::npos) name.resize(nul);
    name = CutName(name);
    return mode == kModeInsert ? CheckedStyleName(name) : name;
  };
  std::uint16_t word = 0;
  if (!in.GetU16(word) || word != kSetStart) return false;
  bool lastParentRead = false;
  for (;;) {
    if (word == kSetStart) {
      std::uint16_t form = 0, count = 0;
      // The count bounds every index that follows, so it has to lie within 1 to kLevels. It is set
      // after Select, which would put it back to kLevels.
      if (!in.GetU16(form) || !in.GetU16(count) || count == 0 || count > kLevels) return false;
      sets_[current_]->levelCount = count;
      lastParentRead = false;
    } else if (word == kEndGroup) {
      return true;
    } else if (lastParentRead && (word == kFrameSetKey || word == (kFrameSetKey | kFrameIndexBit))) {
      std::uint32_t key2 = 0;
      std::uint16_t shortKey = 0;
      if (word & kFrameIndexBit) {
        if (!in.GetU32(key2)) return false;
      } else {
        if (!in.GetU16(shortKey)) return false;
        key2 = shortKey;
      }
      if (Select(kFrameSetKey, static_cast<std::int32_t>(key2)) != 1) return false;
      // The new set has its own parents still to come, so a 3 must mean a parent group again.
      lastParentRead = false;
    } else {
      std::uint16_t length = 0;
      if (!in.GetU16(length)) return false;
      if (word == kReferStyleGroup) {
        if (length > kLongestGroupData) return false;
        std::u16string name(length / 2u, u'\0');
        // An odd length leaves a byte that fills no unit. It is skipped so that the next word is
        // read from the right place.
        if (!in.GetUnits(name.data(), name.size()) || (length % 2 != 0 && !in.Skip(1))) return false;
        referStyleName_ = nameOf(name);
      } else if (word < kUnitsGroup || word > kFontsGroup) {
        // Unknown groups are passed over by their length, so a block with further group kinds can
        // still be read.
        if (!in.Skip(length)) return false;
      } else {
        std::uint16_t index = 0;
        if (length < 2 || length - 2u > kLongestGroupData || !in.GetU16(index)) return false;
        NumberingFormatSet& set = *sets_[current_];
        // A level the set does not have would be written past its levels.
        if (index >= set.levelCount) return false;
        NumberingLevel& level = set.levels[index];
        const std::size_t count = (length - 2u) / 2u;
        std::array<std::uint16_t, NumberingLevel::kSlots> data{};
        if (count > NumberingLevel::kItems) return false;
        for (std::size_t k = 0; k < count; ++k) {
          if (!in.GetU16(data[k])) return false;
        }
        if (length % 2 != 0 && !in.Skip(1)) return false;
        switch (word) {
          case kUnitsGroup:
            // Clears kinds, fonts, parent and style name too, so nothing of the defaults or of an
            // earlier reading remains where a later group is absent.
            ClearLevel(level);
            std::copy_n(data.begin(), count, level.units.begin());
            break;
          case kKindsGroup:
            level.kinds.fill(0);
            std::copy_n(data.begin(), count, level.kinds.begin());
            break;
          case kParentGroup: {
            const auto parent = count >= 1 ? static_cast<std::int16_t>(data[0]) : std::int16_t{-1};
            // A parent outside the array becomes none, because Renumber and RenderLevel use it as
            // an index through IsAncestor. A loop of parents is not caught here; the step limit in
            // IsAncestor takes care of it.
            level.parent = parent >= 0 && parent < static_cast<int>(kLevels) ? parent : std::int16_t{-1};
            if (index + 1u == set.levelCount) lastParentRead = true;
            break;
          }
          case kStyleGroup: level.styleName = nameOf(std::u16string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count))); break;
          case kFontsGroup:
            level.fonts = NumberingLevel::NoFonts();
            std::copy_n(data.begin(), count, level.fonts.begin());
            // The flag is not part of the block; it is derived from the fonts just read and is 1
            // as soon as one entry is a font.
            level.fontFlag = std::any_of(level.fonts.begin(), level.fonts.end(),
                                         [](std::uint16_t f) { return f != NumberingLevel::kNoFont; })
                                 ? 1
                                 : 0;
            break;
          default: break;
        }
      }
    }
    if (!in.GetU16(word)) return false;
  }
}

// ---- Undo -------------------------------------------------------------------------------

void CNumberingFormatTable::RecordLevelUndo(int index) {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  CUndoManager* log = control ? control->GetUndoManager() : nullptr;
  const NumberingLevel* level = GetLevel(index);
  // Without a model, a control, an enabled log or the level, nothing is recorded and the edit goes
  // on. Callers must call this before they change the level, as it stores the present state.
  if (!log || !log->IsEnabled() || !level) return;
  std::vector<std::uint8_t> record(kFormatRecordSize, 0);
  const NumberingFormatSet& set = Current();
  PutLe(record, kUndoKey1At, static_cast<std::uint32_t>(set.key1), 4);
  PutLe(record, kUndoKey2At, static_cast<std::uint32_t>(set.key2), 2);
  PutLe(record, kUndoCountAt, set.levelCount, 2);
  PutLe(record, kUndoIndexAt, static_cast<std::uint32_t>(index), 2);
  std::array<std::uint16_t, kLevelUndoUnits> units{};
  LevelToUnits(*level, units);
  for (std::size_t i = 0; i < units.size(); ++i) PutLe(record, kUndoLevelAt + 2 * i, units[i], 2);
  static_cast<void>(log->Record(undo::kNumberingFormat, record.data(), record.size()));  // a failed record clears the log
}

int CNumberingFormatTable::ReplayFormatUndo(const std::uint8_t* record) {
  if (!record) return 0;
  const auto key1 = static_cast<std::int32_t>(GetLe(record, kUndoKey1At, 4));
  const auto key2 = static_cast<std::int32_t>(static_cast<std::int16_t>(GetLe(record, kUndoKey2At, 2)));
  const auto count = static_cast<std::uint16_t>(GetLe(record, kUndoCountAt, 2));
  const auto index = static_cast<int>(GetLe(record, kUndoIndexAt, 2));
  // A record with an impossible index or count is refused before Select, so that it can neither
  // change the current set nor create one.
  if (index >= static_cast<int>(kLevels) || count == 0 || count > kLevels) return 0;
  if (Select(key1, key2) != 1) return 0;
  RecordLevelUndo(index);  // the present level, for the way back
  std::array<std::uint16_t, kLevelUndoUnits> units{};
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<std::uint16_t>(GetLe(record, kUndoLevelAt + 2 * i, 2));
  }
  // Comes after Select and RecordLevelUndo for a reason: Select raised the count to kLevels, which
  // lets GetLevel reach the index, and the record's own smaller count would otherwise be
  // overwritten.
  sets_[current_]->levelCount = count;
  UnitsToLevel(units, sets_[current_]->levels[index]);
  numbersValid_ = false;
  return 1;
}

void CNumberingFormatTable::RecordReferStyleUndo() {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  CUndoManager* log = control ? control->GetUndoManager() : nullptr;
  if (!log || !log->IsEnabled()) return;
  std::vector<std::uint8_t> record(kBlockRecordSize, 0);
  for (std::size_t i = 0; i < kReferUndoUnits && i < referStyleName_.size(); ++i) {
    PutLe(record, 2 * i, referStyleName_[i], 2);
  }
  // The data goes in first and the entry that announces it second. If the data could not be
  // stored, no entry may follow, because ReplayBlockUndo would then pop data that belongs to
  // something else.
  if (log->RecordBlock(record.data(), record.size()) != 1) return;
  static_cast<void>(log->Record(undo::kNumberingBlock));  // a failed record clears the log
}

bool CNumberingFormatTable::ReplayBlockUndo(CUndoManager& log) {
  std::vector<std::uint8_t> record(kBlockRecordSize, 0);
  // The data is popped before the present name is recorded, since that puts a new block of the
  // same size into the log.
  if (log.PopRecordData(record.data(), record.size()) != kBlockRecordSize) return false;
  RecordReferStyleUndo();
  referStyleName_.clear();
  for (std::size_t i = 0; i < kReferUndoUnits; ++i) {
    const auto u = static_cast<char16_t>(GetLe(record.data(), 2 * i, 2));
    if (u == 0) break;
    referStyleName_.push_back(u);
  }
  return true;
}

// Null stands for a missing model, control or log as well as for a log that is switched off, so
// one test covers them all.
CUndoManager* CNumberingFormatTable::UndoLog() const {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  CUndoManager* log = control ? control->GetUndoManager() : nullptr;
  return log && log->IsEnabled() ? log : nullptr;
}

void CNumberingFormatTable::MarkModified() {
  if (TextStoreOwner* control = model_ ? model_->GetControl() : nullptr) control->MarkDocumentModified();
}

// ---- Numbers and texts ------------------------------------------------------------------

bool CNumberingFormatTable::IsAncestor(const NumberingFormatSet& set, int a, int b) {
  // Follows the parents of b upward and looks for a; b itself is not tested at the start. In the
  // built-in levels 2 has parent 1 and 1 has parent 0, so 0 is an ancestor of 2 after two steps.
  if (b < 0 || b >= static_cast<int>(kLevels)) return false;
  // At most one step per level: a damaged set whose parents loop still ends.
  int level = set.levels[b].parent;
  for (std::size_t steps = 0; steps < kLevels && level >= 0 && level < static_cast<int>(kLevels); ++steps) {
    if (level == a) return true;
    level = set.levels[level].parent;
  }
  return false;
}

const NumberingFormatSet& CNumberingFormatTable::SetOf(const Link& link) const {
  const NumberingFormatSet* set = FindSet(link.text.storeKey, link.text.id);
  // A flow without a set of its own is numbered by the main set, which stays at the front because
  // the constructor creates it first.
  return set ? *set : *sets_.front();
}

// Stores where each main-text link stands now. Links of other texts are left alone even if their
// id turns up here. The ids met are kept signed, like a reference's target, and a reference whose
// target was met is no orphan.
void CNumberingFormatTable::ReadMainTextPositions() {
  CTextStore* store = model_ ? model_->GetTextStore(TextId{TextId::kMain}) : nullptr;
  if (!store) return;
  CTextElements elements(store);
  std::set<std::int16_t> met;
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kNumberingKind);) {
    char16_t id = 0;
    if (elements.ReadLinkPayload(pos, kNumberingKind, &id)) {
      const auto it = links_.find(id);
      if (it != links_.end() && it->second.text == LinkTarget{}) it->second.position = pos;
      met.insert(static_cast<std::int16_t>(id));
    }
    const std::int32_t header = elements.GetElementHeaderLength(pos);
    if (header <= 0) break;
    pos += header;
  }
  for (auto& [refId, ref] : refs_) {
    if (met.contains(ref.target)) ref.orphaned = false;
  }
}

void CNumberingFormatTable::Renumber() {
  if (numbersValid_) return;
  ReadMainTextPositions();
  order_ = LinksInOrder();
  orderIndex_.clear();
  // Lets RenderLevel find a link's place directly. It belongs to order_ and must be rebuilt with
  // it.
  for (std::size_t i = 0; i < order_.size(); ++i) orderIndex_[order_[i]] = i;
  const std::vector<std::uint16_t>& order = order_;
  // Per flow, the number each level last showed: a link of a level restarts
  // every level below it.
  std::array<std::int32_t, kLevels> last{};
  LinkTarget flow{-1, -1};
  for (const std::uint16_t id : order) {
    Link& link = links_.at(id);
    if (!(link.text == flow)) {
      flow = link.text;
      last.fill(0);
    }
    const NumberingFormatSet& set = SetOf(link);
    const int level = link.level;
    if (level < 0 || level >= static_cast<int>(kLevels)) continue;
    // An explicit start replaces the count, and the following links of the level go on from it: a
    // start of 5 is followed by 6.
    const std::int32_t number = link.hasInitial ? link.initial : last[level] + 1;
    const auto n = static_cast<std::int16_t>(std::clamp<std::int32_t>(number, 0, INT16_MAX));
    // Just a changed number makes the text stale, so links that keep theirs need no refresh.
    if (n != link.number) link.stale = true;
    link.number = n;
    last[level] = n;
    // With the built-in chapter and section levels, the sequence chapter, section, section,
    // chapter, section gives 1, 1, 2, 2, 1: the second chapter sets the section count back to 0.
    // Unrelated levels keep their counts.
    for (int below = 0; below < static_cast<int>(kLevels); ++below) {
      if (IsAncestor(set, level, below)) last[below] = 0;
    }
  }
  numbersValid_ = true;
}

std::int32_t CNumberingFormatTable::ComputeNumber(std::uint16_t id) {
  if (!links_.contains(id)) return -1;
  Renumber();
  return links_.at(id).number;
}

std::u16string CNumberingFormatTable::RenderLevel(std::uint16_t id) {
  std::u16string text;
  const auto it = links_.find(id);
  if (it == links_.end()) return text;
  Renumber();
  const Link& link = it->second;
  const NumberingFormatSet& set = SetOf(link);
  if (link.level < 0 || link.level >= set.levelCount || link.level >= static_cast<int>(kLevels)) return text;
  const NumberingLevel& level = set.levels[link.level];
  // The links before this one in its flow, nearest first, for the references.
  const std::vector<std::uint16_t>& order = order_;
  const auto at = orderIndex_.find(id);
  // Points at the link itself, so the reverse search starts with the one before it. For a link
  // missing from the order it is the beginning, and the search finds nothing.
  const auto self = at == orderIndex_.end() ? order.begin() : order.begin() + static_cast<std::ptrdiff_t>(at->second);
  const auto referenced = [&](int target) -> std::int16_t {
    for (auto p = std::make_reverse_iterator(self); p != order.rend(); ++p) {
      const auto found = links_.find(*p);
      if (found == links_.end()) return -1;
      const Link& before = found->second;
      // Another flow's links do not count: numbering starts anew there, and a reference must not
      // reach across.
      if (!(before.text == link.text)) return -1;
      if (before.level == target) return before.number;
      // An ancestor of the level referred to ends the search.
      if (IsAncestor(set, before.level, target)) return -1;
    }
    return -1;
  };
  const std::size_t count = level.ItemCount();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t unit = level.units[i];
    if (level.kinds[i] != NumberingLevel::kNumberItem) {
      text.push_back(static_cast<char16_t>(unit));
      continue;
    }
    if (unit != kOpen) {
      // The unit of a number item is its style code, and the link's own number is shown in it.
      // Literals were appended unchanged above.
      text += NumberTextOf(link.number, unit, kLargestNumber);
      continue;
    }
    int number = 0;
    std::size_t j = i + 1;
    for (; j < count && IsDigit(level.units[j]); ++j) number = std::min(number * 10 + (level.units[j] - u'0'), 1000);
    if (j >= count || level.units[j] != kClose) break;
    // The number item after "}" gives the referred number's style.
    const std::size_t styleAt = j + 1;
    const std::uint16_t style = styleAt < count && level.kinds[styleAt] == NumberingLevel::kNumberItem
                                    ? level.units[styleAt]
                                    : static_cast<std::uint16_t>(number_style::kArabic);
    // Levels are counted from 1 in the format and from 0 in the links. For "{4}１－１" the nearest
    // earlier link of level index 3 supplies the first number: with 2 there and 3 for the link
    // itself, the text reads 2, dash, 3 in their styles. If none is found, the first number is
    // left out.
    const std::int16_t value = number >= 1 && number <= set.levelCount ? referenced(number - 1) : -1;
    if (value >= 0) text += NumberTextOf(value, style, kLargestNumber);
    // The style item after "}" was used for the referred number and is skipped, or the link's own
    // number would appear in its place.
    i = styleAt < count && level.kinds[styleAt] == NumberingLevel::kNumberItem ? styleAt : j;
  }
  return text;
}

bool CNumberingFormatTable::AddLink(int level, int initial, std::uint16_t id) {
  if (level < 0 || (id & kForeignId) != 0) return false;
  Link link;
  link.level = static_cast<std::int16_t>(std::min(level, INT16_MAX));
  // A start outside 0 to kLargestNumber, such as -1, means that the link simply counts on. Its
  // number then stays -1 until Renumber has run.
  link.hasInitial = initial >= 0 && initial <= kLargestNumber;
  link.initial = link.hasInitial ? static_cast<std::uint16_t>(initial) : 0;
  link.number = link.hasInitial ? static_cast<std::int16_t>(initial) : -1;
  RecordLinkUndo(id);
  try {
    SetLink(id, link);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CNumberingFormatTable::AddReference(std::uint16_t id, std::uint16_t target) {
  if ((id & kForeignId) != 0) return false;
  Reference ref;
  ref.target = static_cast<std::int16_t>(target);
  // Both undo records are made before SetReference, while the reference and the target link still
  // have their former state.
  RecordReferenceUndo(id);
  // The target's record changes too: it learns that it is referred to.
  if (links_.contains(target)) RecordLinkUndo(target);
  try {
    SetReference(id, ref);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (const auto it = links_.find(target); it != links_.end()) {
    it->second.referenced = true;
    it->second.firstReference = static_cast<std::int16_t>(id);
  }
  return true;
}

std::int32_t CNumberingFormatTable::FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  // The order of the links depends on their positions. If the element is not where it was last
  // seen, the numbers are computed again before the text is built.
  if (it->second.position != elementPos) numbersValid_ = false;
  text = RenderLevel(id);
  Link& link = links_.at(id);
  link.stale = false;
  // The references to it show the new text.
  for (auto& [refId, ref] : refs_) {
    // Compares with the text the reference last showed, so those already showing it are not
    // refreshed again.
    if (ref.target == static_cast<std::int16_t>(id) && ref.lastText != text) ref.stale = true;
  }
  return static_cast<std::int32_t>(text.size());
}

std::vector<std::uint16_t> CNumberingFormatTable::StaleBoxParts() {
  // Stale marks come from Renumber, so it has to run before they are read. The set then gives each
  // frame once, in rising order, however many of its links are stale.
  Renumber();
  std::set<std::uint16_t> parts;
  for (const auto& [id, link] : links_) {
    if (link.stale && link.text.storeKey == kFrameSetKey && link.text.id >= 0 && link.text.id <= 0xFFFF) {
      parts.insert(static_cast<std::uint16_t>(link.text.id));
    }
  }
  return {parts.begin(), parts.end()};
}

bool CNumberingFormatTable::HasStaleTexts() const {
  // Numbers not yet computed count as stale, because the marks of the links are out of date until
  // Renumber has run.
  return !numbersValid_ || std::any_of(links_.begin(), links_.end(), [](const auto& l) { return l.second.stale; }) ||
         std::any_of(refs_.begin(), refs_.end(), [](const auto& r) { return r.second.stale; });
}

std::int32_t CNumberingFormatTable::FormatNumberingRef(std::uint16_t id, std::int32_t elementPos,
                                                       std::u16string& text) {
  const auto it = refs_.find(id);
  if (it == refs_.end()) return 0;
  Reference& ref = it->second;
  ref.position = elementPos;
  if (ref.orphaned) {
    // Loaded references whose target's element is in the text are no orphans.
    ReadMainTextPositions();
    if (ref.orphaned) return kReferenceOrphaned;
  }
  if (ref.target >= 0 && links_.contains(static_cast<std::uint16_t>(ref.target))) {
    text = RenderLevel(static_cast<std::uint16_t>(ref.target));
    ref.stale = false;
    // Kept for two later uses: FormatNumbering compares it with the target's new text, and
    // RemoveNumbering measures it when the target goes away.
    ref.lastText = text;
    return static_cast<std::int32_t>(text.size());
  }
  // Its target is gone: the width of its last text in "=", once.
  if (ref.lastTextBytes == 0) return 0;
  text.assign(ref.lastTextBytes, kDropped);
  // Setting this to 0 is what limits the replacement to one time; the next call returns 0 and
  // leaves text alone. A last text "第１章" of 6 bytes gives six "=".
  ref.lastTextBytes = 0;
  ref.lastText.clear();
  ref.stale = false;
  return static_cast<std::int32_t>(text.size());
}

bool CNumberingFormatTable::RemoveNumbering(std::uint16_t id) {
  const Link* link = FindLink(id);
  if (!link || (id & kForeignId) != 0) return false;
  // Its references' targets are in the record: undo points them back.
  RecordLinkUndo(id);
  // The display form of its level, for references that showed nothing yet.
  NumberingLevel display;
  std::u16string shown;
  if (GetDisplayLevel(id, display) == 1) {
    for (std::size_t i = 0; i < NumberingLevel::kItems && display.units[i] != 0 && shown.size() < kDisplayUnits; ++i) {
      if (display.kinds[i] == NumberingLevel::kNumberItem && display.units[i] == kOpen) {
        while (i < NumberingLevel::kItems && display.units[i] != 0 && display.units[i] != kClose) ++i;
        continue;
      }
      shown.push_back(static_cast<char16_t>(display.units[i]));
    }
  }
  const std::size_t displayBytes = AnsiBytes(shown);
  for (auto& [refId, ref] : refs_) {
    if (ref.target != static_cast<std::int16_t>(id)) continue;
    // A reference that was never formatted has no last text, so the width of the level's display
    // form is used: for "{4}１－１" that is "１－１", with the reference in braces left out.
    const std::size_t bytes = ref.lastText.empty() ? displayBytes : AnsiBytes(ref.lastText);
    ref.lastTextBytes = static_cast<std::uint16_t>(std::min<std::size_t>(bytes, 0xFFFF));
    ref.target = -1;
    ref.stale = true;
  }
  // The base class removes the link last, after GetDisplayLevel has read its level and the
  // references have been detached from it.
  return CNumberingLinkTable::RemoveNumbering(id);
}

bool CNumberingFormatTable::GetNumberingStyleName(std::uint16_t id, std::u16string& out) const {
  const Link* link = FindLink(id);
  if (!link) return false;
  const NumberingFormatSet& set = SetOf(*link);
  out.clear();
  // A level outside the array gives an empty name but still true; false is kept for an unknown
  // link. The set comes from SetOf, so the current set does not matter here.
  if (link->level >= 0 && link->level < static_cast<int>(kLevels)) out = set.levels[link->level].styleName;
  return true;
}

bool CNumberingFormatTable::GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const {
  if (!FindReference(refId)) return false;
  // All references share this one style name, so the id serves just to tell whether the reference
  // exists.
  out = referStyleName_;
  return true;
}

}  // namespace mavo::ovmavo

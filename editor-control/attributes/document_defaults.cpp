/*
 * Loads and stores the current user's document defaults in the registry and converts them to the
 * records and font ids the editor works with. ReadBytes, ReadString and WriteBytes build the key
 * path from a section name and serve most of the public functions. Numbers are stored
 * little-endian, and a binary value is accepted just at its exact expected size, so the size
 * constants are part of the stored format. Depending on the function, a value that cannot be read
 * keeps what the record held, selects a fallback or is reported to the caller.
 */
#include "editor-control/attributes/document_defaults.h"

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/common/user_settings.h"
#include "editor-control/common/user_settings_section.h"
#include "editor-control/textstore/font_table.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace mavo::ovmavo {
namespace {

using platform::RegResult;
using platform::RegistryKey;

constexpr std::size_t kUnitBytes = 2;
constexpr std::size_t kCountBytes = 2;
constexpr std::size_t kWidthBytes = 4;
// One 4-byte float for each of the kMaxTabStops positions; the whole array must be present however
// many stops are in use.
constexpr std::size_t kPositionBytes = 4 * kMaxTabStops;
constexpr std::size_t kCommonInfoBytes = 3;
// Three 32-bit numbers (text length in bytes, distance, value3) and the enabled and alignment
// bytes: 3 x 4 + 2 = 14. WriteHeaderFooterInfo must build the same layout.
constexpr std::size_t kHeaderFooterInfoBytes = 14;
constexpr std::size_t kIndentColumnBytes = 4;
// Appended to a stored font name to form the spec the font table is asked for. Reserved names such
// as kStandardFontName are compared before it is added.
constexpr std::u16string_view kStandardStyleSuffix = u",標準";

RegResult OpenSection(std::string_view section, RegistryKey& key) {
  const std::string path =
      std::string(kMakerUserKey) + platform::UnicodeToAnsi(kUserSettingsPath) + std::string(section);
  return RegistryKey::Open(platform::RegistryRoot::CurrentUser, path, key);
}

// Uses Create where the read side uses Open, so that a section the user does not have yet can
// still be written.
bool WriteBytes(std::string_view section, std::string_view name, const std::vector<std::uint8_t>& bytes) {
  const std::string path =
      std::string(kMakerUserKey) + platform::UnicodeToAnsi(kUserSettingsPath) + std::string(section);
  RegistryKey key;
  if (RegistryKey::Create(platform::RegistryRoot::CurrentUser, path, key) != platform::ERROR_SUCCESS) return false;
  return key.SetBinary(name, bytes.data(), bytes.size()) == platform::ERROR_SUCCESS;
}

void PutLe32(std::vector<std::uint8_t>& out, std::int32_t v) {
  // The shifts work on the unsigned form, which keeps the bytes of negative numbers well defined:
  // -2 gives FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

// A binary value of exactly `size` bytes; false otherwise.
bool ReadBytes(std::string_view section, std::string_view name, std::size_t size, std::vector<std::uint8_t>& out) {
  RegistryKey key;
  if (OpenSection(section, key) != platform::ERROR_SUCCESS) return false;
  return key.GetBinary(name, out) == platform::ERROR_SUCCESS && out.size() == size;
}

// Strings are held in the ANSI code page and converted here. On failure out keeps its old content
// and the registry's own result is returned, which ReadDocumentFontSet hands on to its caller.
RegResult ReadString(std::string_view name, std::u16string& out,
                     std::string_view section = document_defaults::kDocumentSection) {
  RegistryKey key;
  RegResult r = OpenSection(section, key);
  if (r != platform::ERROR_SUCCESS) return r;
  std::string bytes;
  r = key.GetString(name, bytes);
  if (r == platform::ERROR_SUCCESS) out = platform::AnsiToUnicode(bytes);
  return r;
}

std::int32_t Le32(const std::uint8_t* p) {
  // The top byte is made unsigned before its shift; as a plain int, a value of 0x80 or more would
  // be shifted into the sign bit.
  return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

// A grid value in the record's integer form: hundredths when the unit is
// not 0, whole numbers otherwise, truncated; out-of-range floats are clamped.
std::int32_t GridValue(const std::uint8_t* p, bool hundredths) {
  // The four bytes are the bits of a float. A stored 12.5 becomes 1250 in hundredths and 12 as a
  // whole number.
  double v = std::bit_cast<float>(static_cast<std::uint32_t>(Le32(p)));
  if (hundredths) v *= 100.0;
  // NaN must be caught first: it fails both range comparisons below and would reach the integer
  // cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (v >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

struct Grid {
  std::uint8_t unit = 0;
  std::uint8_t count = 0;
  std::int32_t width = 0;
  std::int32_t positions[kMaxTabStops] = {};
};

// Reads all four values before touching grid, so a section with one value missing or of the wrong
// size leaves the caller's grid as it was.
bool ReadGrid(std::string_view section, Grid& grid) {
  std::vector<std::uint8_t> unit, count, width, positions;
  if (!ReadBytes(section, "Unit", kUnitBytes, unit) || !ReadBytes(section, "Pcount", kCountBytes, count) ||
      !ReadBytes(section, "Width", kWidthBytes, width) || !ReadBytes(section, "Position", kPositionBytes, positions)) {
    return false;
  }
  // A nonzero value in either byte of the unit selects hundredths, and the choice applies to the
  // width and the positions alike.
  const bool hundredths = (unit[0] | unit[1]) != 0;
  grid.unit = unit[0];
  grid.count = count[0];
  grid.width = GridValue(width.data(), hundredths);
  for (int i = 0; i < kMaxTabStops; ++i) grid.positions[i] = GridValue(positions.data() + 4 * i, hundredths);
  return true;
}

std::uint16_t Id(std::int16_t id) { return static_cast<std::uint16_t>(id); }

// Tries the named font first, then the table's default for the script, then the caller's fallback
// id. Without a font table the fallback is returned at once.
std::uint16_t ResolveFont(CFontTable* fonts, std::u16string_view name, bool roman, std::uint16_t fallback) {
  std::int16_t id = -1;
  if (!fonts) return fallback;
  if (fonts->FindOrRegisterBySpec(id, std::u16string(name) + std::u16string(kStandardStyleSuffix))) return Id(id);
  if (roman ? fonts->GetDefaultRomanFont(id) : fonts->GetDefaultJapaneseFont(id)) return Id(id);
  return fallback;
}

void PutLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

// Fills all four slots: 0 from JFont, 2 from RFont, 3 from NFont, while 1 is fixed to "same as
// Japanese". The result is that of the NFont read alone; the set is complete even when it reports
// an error.
std::int32_t ReadDocumentFontSet(CFontTable* fonts, std::string_view prefix, std::uint16_t (&set)[4],
                                 FontSetKind kind) {
  namespace dd = document_defaults;
  const bool document = kind == FontSetKind::kDocument;
  const std::string p(prefix);
  std::u16string name;
  // A value that cannot be read and one stored empty differ for the document set: the first takes
  // the default font name, the second means the standard font. For other kinds both end as the
  // standard font.
  if (ReadString(p + "JFont", name) != platform::ERROR_SUCCESS) name = document ? dd::kDefaultJapaneseFontName : u"";
  set[0] = name.empty() || name == dd::kStandardFontName ? kStandardFont
                                                         : ResolveFont(fonts, name, false, kStandardFont);
  name.clear();
  if (ReadString(p + "RFont", name) != platform::ERROR_SUCCESS) name = document ? dd::kDefaultRomanFontName : u"";
  if (name.empty() || name == dd::kStandardFontName) {
    set[2] = kStandardFont;
  } else if (name == dd::kSameAsJapaneseName) {
    set[2] = kSameAsJapaneseFont;
  } else {
    // A Roman font that cannot be resolved follows the Japanese slot instead of falling back to
    // the standard font.
    set[2] = ResolveFont(fonts, name, true, kSameAsJapaneseFont);
  }
  set[1] = kSameAsJapaneseFont;
  // Set before NFont is read, since a missing value returns early. Of the stored names, just the
  // three reserved ones below replace this default.
  set[3] = document ? kSameAsRomanFont : kStandardFont;
  name.clear();
  const std::int32_t result = ReadString(p + "NFont", name);
  if (result != platform::ERROR_SUCCESS) return result;
  if (name == dd::kStandardFontName) set[3] = kStandardFont;
  if (name == dd::kSameAsJapaneseName) set[3] = kSameAsJapaneseFont;
  if (name == dd::kSameAsRomanName) set[3] = kSameAsRomanFont;
  return result;
}

bool ReadUserSettingString(std::string_view section, std::string_view name, std::u16string& out) {
  return ReadString(name, out, section) == platform::ERROR_SUCCESS;
}

// The image is decoded only after ReadBytes has confirmed its size.
bool ReadDocumentPageStyle(DocumentPageStyleRecord& record) {
  std::vector<std::uint8_t> image;
  return ReadBytes(document_defaults::kDocumentSection, document_defaults::kStyleValue, kDocumentStyleImageSize,
                   image) &&
         ReadDocumentStyleImage(image, record);
}

// The indent grid, the tab grid and the indent column are read independently; one that is missing
// leaves its fields in the record unchanged. The answer is 1 in every case, so it does not tell
// whether anything was found.
int ReadIndentTabDefaults(DocumentPageStyleRecord& record) {
  Grid grid;
  if (ReadGrid(document_defaults::kIndentSection, grid)) {
    record.DocTabKind = record.DocTabPairKind = grid.unit;
    record.DocTabCount = grid.count;
    record.DocTabPairValue = grid.width;
    std::copy(std::begin(grid.positions), std::end(grid.positions), std::begin(record.DocTabPositions));
  }
  grid = Grid{};
  if (ReadGrid(document_defaults::kTabSection, grid)) {
    record.TabPositionKind = record.TabPairKind = grid.unit;
    record.TabCount = grid.count;
    record.TabPairValue = grid.width;
    std::copy(std::begin(grid.positions), std::end(grid.positions), record.TabPositions.begin());
  }
  std::vector<std::uint8_t> column;
  if (ReadBytes(document_defaults::kDocumentSection, document_defaults::kIndentColumnValue, kIndentColumnBytes,
                column)) {
    // The indent column is kept twice; it is on, and no end indent goes with it.
    record.IndentKind = 0;
    // Both copies of the head indent must get the same value, and both end indents are cleared
    // with them.
    record.IndentHead = record.IndentHeadShiftPos = Le32(column.data());
    record.IndentEnd = record.IndentEndShiftPos = 0;
  }
  return 1;
}

// The default replaces a value that cannot be read; a text stored empty is returned empty.
std::u16string ReadPageNumberText() {
  std::u16string text;
  if (ReadString(document_defaults::kPageNumberTextValue, text) != platform::ERROR_SUCCESS) {
    return std::u16string(document_defaults::kDefaultPageNumberText);
  }
  return text;
}

// The byte order must match WritePageDecoCommonInfo. On failure out is left untouched.
bool ReadPageDecoCommonInfo(PageDecoCommonInfo& out) {
  std::vector<std::uint8_t> b;
  if (!ReadBytes(document_defaults::kPageDecoSection, document_defaults::kCommonInfoValue, kCommonInfoBytes, b)) {
    return false;
  }
  out.differentOddEven = b[0];
  out.commonFlag = b[1];
  out.decorationMode = b[2];
  return true;
}

bool WritePageDecoCommonInfo(const PageDecoCommonInfo& info) {
  return WriteBytes(document_defaults::kPageDecoSection, document_defaults::kCommonInfoValue,
                    {info.differentOddEven, info.commonFlag, info.decorationMode});
}

bool WriteHeaderFooterInfo(std::string_view entrySubkey, const HeaderFooterInfo& info) {
  const std::string section = std::string(document_defaults::kPageDecoSection) + "\\" + std::string(entrySubkey);
  std::vector<std::uint8_t> text;
  // Units are stored low byte first with no terminator added, so the length in the head is what
  // delimits the text: "AB" becomes 41 00 42 00 and the head starts with 04 00 00 00.
  for (char16_t u : info.text) {
    text.push_back(static_cast<std::uint8_t>(u & 0xFF));
    text.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  std::vector<std::uint8_t> head;
  PutLe32(head, static_cast<std::int32_t>(text.size()));
  PutLe32(head, info.distance);
  PutLe32(head, info.value3);
  head.push_back(info.enabled);
  head.push_back(info.alignment);
  // The text goes first, and a failure there stops the head from being written, so the head does
  // not announce a text that was not stored.
  return WriteBytes(section, document_defaults::kHeaderFooterTextValue, text) &&
         WriteBytes(section, document_defaults::kHeaderFooterInfoValue, head);
}

// The return value speaks for the info block and textRead for the text. Test the return value
// first: when the info block cannot be read, textRead is still true. When the text alone fails,
// the numbers in out are valid and its text is empty.
bool ReadHeaderFooterInfo(std::string_view entrySubkey, HeaderFooterInfo& out, bool& textRead) {
  textRead = true;
  const std::string section = std::string(document_defaults::kPageDecoSection) + "\\" + std::string(entrySubkey);
  std::vector<std::uint8_t> info;
  if (!ReadBytes(section, document_defaults::kHeaderFooterInfoValue, kHeaderFooterInfoBytes, info)) return false;
  const std::int32_t textBytes = Le32(info.data());
  out.distance = Le32(info.data() + 4);
  out.value3 = Le32(info.data() + 8);
  out.enabled = info[12];
  out.alignment = info[13];
  out.text.clear();
  // A length of 0 is a valid empty text; the text value is not looked up at all.
  if (textBytes == 0) return true;
  std::vector<std::uint8_t> text;
  // The sign is tested before the cast, which would turn a negative length into a huge size.
  // ReadBytes then insists that the stored text has exactly the announced length.
  if (textBytes < 0 ||
      !ReadBytes(section, document_defaults::kHeaderFooterTextValue, static_cast<std::size_t>(textBytes), text)) {
    textRead = false;
    return true;
  }
  // Takes whole pairs only: of 5 bytes, the first 4 give two units and the last is dropped.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    out.text.push_back(static_cast<char16_t>(text[i] | (text[i + 1] << 8)));
  }
  return true;
}

// The block holds the attribute bytes first, then 16-bit font ids: JFont at +0, a fixed "same as
// Japanese" at +2, RFont at +4 and NFont at +6. The answer is 1 either way; a failure shows as a
// font part filled with FF.
int ReadPageDecoDefaults(CFontTable* fonts, std::uint8_t (&block)[kPageDecoDefaultsSize]) {
  namespace dd = document_defaults;
  constexpr std::size_t kFontsAt = kPageDecoAttrInfoSize;
  const auto unreadable = [&block] { std::fill(block + kFontsAt, block + kPageDecoDefaultsSize, 0xFF); };
  const char* const names[] = {"JFont", "RFont", "NFont"};
  constexpr std::size_t offsets[] = {kFontsAt, kFontsAt + 4, kFontsAt + 6};
  bool fontsRead = true;
  for (int i = 0; i < 3 && fontsRead; ++i) {
    std::u16string name;
    std::uint16_t id = kStandardFont;
    if (ReadString(names[i], name, dd::kPageDecoSection) != platform::ERROR_SUCCESS) {
      fontsRead = false;
    } else if (name == dd::kSameAsJapaneseName) {
      id = kSameAsJapaneseFont;
    } else if (name == dd::kSameAsRomanName) {
      id = kSameAsRomanFont;
    } else if (!name.empty() && name != dd::kStandardFontName) {
      std::int16_t found = -1;
      // Stricter than ResolveFont: with no font table, or a name that cannot be resolved, no
      // default font is tried and the whole font part is given up.
      fontsRead = fonts && fonts->FindOrRegisterBySpec(found, name + std::u16string(kStandardStyleSuffix));
      id = Id(found);
    }
    PutLe16(block + offsets[i], id);
  }
  PutLe16(block + kFontsAt + 2, kSameAsJapaneseFont);
  // Must follow the id writes above, which would otherwise leave some valid-looking ids in a
  // failed font part. The attribute bytes are still read after this.
  if (!fontsRead) unreadable();
  std::vector<std::uint8_t> attrs;
  if (!ReadBytes(dd::kPageDecoSection, dd::kAttrInfoValue, kPageDecoAttrInfoSize, attrs)) {
    // Without the attributes the fonts are discarded too, even if they were read, and the
    // attribute bytes of block keep what the caller put there.
    unreadable();
    return 1;
  }
  std::copy(attrs.begin(), attrs.end(), block);
  return 1;
}

// The array reference fixes the length at compile time to the size ReadPageDecoDefaults demands.
bool WritePageDecoAttrInfo(const std::uint8_t (&bytes)[kPageDecoAttrInfoSize]) {
  return WriteBytes(document_defaults::kPageDecoSection, document_defaults::kAttrInfoValue,
                    std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
}

namespace {

// The order of these two lists must match the pointer and number arrays in the reader and the
// writer below, which pair them by index.
constexpr std::string_view kFontValues[] = {"JFont", "RFont", "NFont"};
constexpr std::string_view kNumberValues[] = {"CharSize", "HorzRatio", "VertRatio", "CharSizeUnit"};

}  // namespace

bool ReadPageDecoFontDefaults(PageDecoFontDefaults& out) {
  namespace dd = document_defaults;
  // Collected in a local and moved out at the end, so one missing value leaves out unchanged.
  PageDecoFontDefaults read;
  std::u16string* names[] = {&read.japanese, &read.roman, &read.numeric};
  for (std::size_t i = 0; i < std::size(kFontValues); ++i) {
    if (ReadString(kFontValues[i], *names[i], dd::kPageDecoSection) != platform::ERROR_SUCCESS) return false;
  }
  std::int32_t* numbers[] = {&read.charSize, &read.horzRatio, &read.vertRatio, &read.charSizeUnit};
  for (std::size_t i = 0; i < std::size(kNumberValues); ++i) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(dd::kPageDecoSection, kNumberValues[i], kWidthBytes, bytes)) return false;
    *numbers[i] = Le32(bytes.data());
  }
  out = std::move(read);
  return true;
}

// Values are stored one after another under a single open key. A failure stops the series, and
// those already written stay.
bool WritePageDecoFontDefaults(const PageDecoFontDefaults& in) {
  namespace dd = document_defaults;
  const std::string path =
      std::string(kMakerUserKey) + platform::UnicodeToAnsi(kUserSettingsPath) + std::string(dd::kPageDecoSection);
  RegistryKey key;
  if (RegistryKey::Create(platform::RegistryRoot::CurrentUser, path, key) != platform::ERROR_SUCCESS) return false;
  const std::u16string* names[] = {&in.japanese, &in.roman, &in.numeric};
  for (std::size_t i = 0; i < std::size(kFontValues); ++i) {
    if (key.SetString(kFontValues[i], platform::UnicodeToAnsi(*names[i])) != platform::ERROR_SUCCESS) return false;
  }
  const std::int32_t numbers[] = {in.charSize, in.horzRatio, in.vertRatio, in.charSizeUnit};
  for (std::size_t i = 0; i < std::size(kNumberValues); ++i) {
    std::vector<std::uint8_t> bytes;
    PutLe32(bytes, numbers[i]);
    if (key.SetBinary(kNumberValues[i], bytes.data(), bytes.size()) != platform::ERROR_SUCCESS) return false;
  }
  return true;
}

}  // namespace mavo::ovmavo

/*
 * Loads the digit box positions of all card types from a settings file into one flat table and
 * tells callers which part of it to use. DigitCardIndex and DigitBoxSet turn a card type, area
 * kind and code length into the indexes that Box takes. Loading is all or nothing: a caller gets a
 * full table or none.
 */
#include "editor-control/frames/postcard/digit_box_settings.h"

#include <limits>

#include "platform/settings/profile_file.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// The order is that of the numbers DigitCardIndex returns, so 301 with index 1 reads the second
// section.
constexpr std::u16string_view kSections[] = {u"普通", u"年賀", u"エコー", u"かもめーる", u"白", u"１／２", u"２／３"};

struct KeySet {
  std::u16string_view stem;
  int count;
  int offset;
};
// Each offset is the sum of the counts before it (0, 5, 12, 17), and 17 + 7 fills the 24 keys of a
// section.
constexpr KeySet kKeySets[] = {{u"宛先５桁", 5, 0}, {u"宛先７桁", 7, 5}, {u"差出５桁", 5, 12}, {u"差出７桁", 7, 17}};
constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９";

std::int32_t Decimal(std::string_view digits) {
  std::int64_t v = 0;
  for (const char c : digits) {
    // A number past 32 bits stays at the largest one rather than wrapping.
    v = std::min<std::int64_t>(v * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

DigitBox ParseBoxValue(std::string_view value) {
  value = value.substr(0, postcard::kValueLimit);
  std::int32_t numbers[4] = {};
  int count = 0;
  std::string digits;
  // Runs one step past the end so that the last number is closed without a comma: "12,3x" gives
  // 12, 30, 0, 0. Anything after a fourth comma is ignored.
  for (std::size_t i = 0; i <= value.size() && count < 4; ++i) {
    const char c = i < value.size() ? value[i] : '\0';
    if (c == ',' || c == '\0') {
      numbers[count++] = Decimal(digits);
      digits.clear();
      if (c == '\0') break;
      continue;
    }
    digits.push_back(c >= '0' && c <= '9' ? c : '0');
  }
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

int DigitCardIndex(std::int32_t cardType) {
  switch (cardType) {
    case 301: return 1;
    case 303: return 2;
    case 304: return 3;
    case 305: return 4;
    case 306: return 5;
    case 307: return 6;
    default: return 0;
  }
}

// Areas 205 and 213 choose the five-box or seven-box set by the code's length; 206 and 214 use the
// seven-box set for each accepted length. Area 213 with 7 digits gives 2 + 1 = 3.
int DigitBoxSet(std::int32_t areaKind, std::size_t length) {
  if (areaKind == 205 || areaKind == 213) {
    const int own = areaKind == 205 ? 0 : 2;
    if (length == 3 || length == 5) return own;
    return length == 7 ? own + 1 : -1;
  }
  if (areaKind == 206 || areaKind == 214) {
    if (length == 3 || length == 5 || length == 7) return areaKind == 206 ? 1 : 3;
  }
  return -1;
}

std::string DigitBoxSettings::SettingsPath() {
  platform::RegistryKey key;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, postcard::kSetupKey, key) !=
      platform::ERROR_SUCCESS) {
    return {};
  }
  platform::RegValueType type{};
  std::string folder;
  if (key.GetValueType(postcard::kSetupValue, type) != platform::ERROR_SUCCESS ||
      type != platform::RegValueType::String || key.GetString(postcard::kSetupValue, folder) != platform::ERROR_SUCCESS) {
    return {};
  }
  // The folder, a separator, the name and the terminator in the system's buffer.
  if (folder.size() + 1 + sizeof postcard::kSettingsFileName > postcard::kSettingsPathLimit) return {};
  // The limit was checked on the ANSI bytes, before this conversion: the longest folder has 501,
  // as 501 + 1 + 10 = 512.
  return platform::Utf16ToUtf8(platform::AnsiToUnicode(folder)) + "/" + postcard::kSettingsFileName;
}

std::optional<DigitBoxSettings> DigitBoxSettings::Read() {
  const std::string path = SettingsPath();
  if (path.empty()) return std::nullopt;
  return ReadFile(path);
}

std::optional<DigitBoxSettings> DigitBoxSettings::ReadFile(const std::string& path) {
  const std::optional<platform::ProfileFile> file = platform::ProfileFile::Load(path);
  if (!file) return std::nullopt;
  DigitBoxSettings settings;
  for (int card = 0; card < postcard::kCardSections; ++card) {
    const std::string section = platform::UnicodeToAnsi(kSections[card]);
    for (const KeySet& set : kKeySets) {
      for (int digit = 0; digit < set.count; ++digit) {
        const std::u16string name = std::u16string(set.stem) + kFullDigits[digit + 1];
        const std::string value = file->GetString(section, platform::UnicodeToAnsi(name), "");
        if (value.empty()) return std::nullopt;
        // Card 2, offset 12 and digit 3 land in entry 2 * 24 + 12 + 3 = 63.
        settings.entries_[card * postcard::kKeysPerSection + set.offset + digit] = ParseBoxValue(value);
      }
    }
  }
  return settings;
}

// Checks no range: digit counts from 0 and must stay below the set's count, and a -1 from
// DigitBoxSet must be caught before the call.
const DigitBox& DigitBoxSettings::Box(int cardIndex, int set, int digit) const {
  return entries_[cardIndex * postcard::kKeysPerSection + kKeySets[set].offset + digit];
}

}  // namespace mavo::ovmavo

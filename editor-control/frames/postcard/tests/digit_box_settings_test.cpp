/*
 * Covers the digit box positions of postal codes from the text of one value up to the whole
 * settings file. ParseBoxValue reads one box, DigitBoxSet and DigitCardIndex choose which box
 * applies, and Read follows a registry value to the folder of an ini file. The last test writes
 * both the registry value and the file inside a temporary settings home, which has to exist before
 * the first path is asked for.
 */
#include "editor-control/frames/postcard/digit_box_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

TEST(DigitBoxSettings, ValuesAreFourDecimalNumbers) {
  const struct {
    const char* value;
    DigitBox box;
  } cases[] = {
      {"1000,1200,1500,1900", {1000, 1200, 1500, 1900}},
      // A letter and a blank each count as a 0.
      {"10a0, 20", {1000, 20, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"1,2,3,4,5", {1, 2, 3, 4}},
      {",,7", {0, 0, 7, 0}},
      {"-5,+6", {5, 6, 0, 0}},
      {"99999999999,1", {std::numeric_limits<std::int32_t>::max(), 1, 0, 0}},
  };
  // A character that is no digit counts as a 0 in its place: 10a0 becomes 1000, the blank before
  // 20 gives 020, and the sign in -5 gives 05. Missing fields are 0, a fifth is dropped, and a
  // number too large for 32 bits stops at the maximum.
  for (const auto& c : cases) EXPECT_EQ(ParseBoxValue(c.value), c.box) << c.value;
  // At most 99 characters are read.
  EXPECT_EQ(ParseBoxValue(std::string(97, ',') + "12"), (DigitBox{0, 0, 0, 0}));
}

TEST(DigitBoxSettings, BoxSetsByAreaAndCodeLength) {
  const struct {
    std::int32_t area;
    std::size_t length;
    int set;
  } cases[] = {{205, 3, 0}, {205, 5, 0}, {205, 7, 1}, {205, 4, -1}, {206, 3, 1}, {206, 7, 1}, {206, 6, -1},
               {213, 5, 2}, {213, 7, 3}, {214, 5, 3}, {214, 0, -1}, {211, 7, -1}, {209, 5, -1}};
  // 205 and 206 use sets 0 and 1, 213 and 214 sets 2 and 3. For three digits 205 takes set 0 but
  // 206 takes set 1.
  for (const auto& c : cases) EXPECT_EQ(DigitBoxSet(c.area, c.length), c.set) << c.area << " " << c.length;
  const struct {
    std::int32_t card;
    int index;
  } cards[] = {{302, 0}, {301, 1}, {303, 2}, {304, 3}, {305, 4}, {306, 5}, {307, 6}, {-1, 0}, {209, 0}};
  // The index order differs from the card order: 302 comes first and 301 second. Unknown cards
  // fall back to index 0.
  for (const auto& c : cards) EXPECT_EQ(DigitCardIndex(c.card), c.index) << c.card;
}

TEST(DigitBoxSettings, TheSetupNamesTheFolderOfTheSettingsFile) {
  platform::TempSettingsHome home;
  EXPECT_EQ(DigitBoxSettings::SettingsPath(), "");
  EXPECT_FALSE(DigitBoxSettings::Read());
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, postcard::kSetupKey, key),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword(postcard::kSetupValue, 1), platform::ERROR_SUCCESS);
  EXPECT_EQ(DigitBoxSettings::SettingsPath(), "");
  // 501 characters is the longest folder name accepted; one more gives an empty path, as a number
  // in place of the string does.
  ASSERT_EQ(key.SetString(postcard::kSetupValue, std::string(502, 'f')), platform::ERROR_SUCCESS);
  EXPECT_EQ(DigitBoxSettings::SettingsPath(), "");
  ASSERT_EQ(key.SetString(postcard::kSetupValue, std::string(501, 'f')), platform::ERROR_SUCCESS);
  EXPECT_EQ(DigitBoxSettings::SettingsPath(), std::string(501, 'f') + "/ovhgk.ini");

  // Every key present, then one missing.
  const std::u16string sections[] = {u"普通", u"年賀", u"エコー", u"かもめーる", u"白", u"１／２", u"２／３"};
  const std::u16string stems[] = {u"宛先５桁", u"宛先７桁", u"差出５桁", u"差出７桁"};
  const int counts[] = {5, 7, 5, 7};
  const std::u16string digits = u"１２３４５６７";
  for (const bool complete : {true, false}) {
    std::string ini;
    for (int card = 0; card < 7; ++card) {
      ini += "[" + platform::UnicodeToAnsi(sections[card]) + "]\n";
      int entry = 0;
      for (int s = 0; s < 4; ++s) {
        for (int d = 0; d < counts[s]; ++d, ++entry) {
          // Leaves out the very last of the 7 x 24 = 168 entries; a single missing key makes the
          // whole read fail.
          if (!complete && card == 6 && s == 3 && d == 6) continue;
          ini += platform::UnicodeToAnsi(stems[s] + digits[d]) + "=" + std::to_string(card * 100 + entry) + ",1,2,3\n";
        }
      }
    }
    // The temporary stream closes at the end of the statement, so the file is complete before Read
    // opens it.
    std::ofstream(home.folder() + "/ovhgk.ini", std::ios::binary) << ini;
    ASSERT_EQ(key.SetString(postcard::kSetupValue, home.folder()), platform::ERROR_SUCCESS);
    const std::optional<DigitBoxSettings> settings = DigitBoxSettings::Read();
    ASSERT_EQ(settings.has_value(), complete);
    if (!complete) continue;
    // Card 301, set 1 (offset 5), digit 6: entry 11 of the second section.
    EXPECT_EQ(settings->Box(1, 1, 6), (DigitBox{111, 1, 2, 3}));
    // Section 6, entry 5 + 7 + 5 + 6 = 23, hence 623.
    EXPECT_EQ(settings->Box(6, 3, 6), (DigitBox{623, 1, 2, 3}));
    EXPECT_EQ(settings->Box(0, 0, 0), (DigitBox{0, 1, 2, 3}));
  }
}

}  // namespace
}  // namespace mavo::ovmavo

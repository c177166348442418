/*
 * Runs the settings reader against registry values in a temporary settings home. SetUp writes the
 * Common and Draft sections before each test, and the tests then read them by name and by
 * position, open missing sections and swap one section for another. Outputs start with a marker
 * such as -99 or "unchanged", so a failed read that still wrote something would show.
 */
#include "editor-control/common/user_settings.h"

#include "editor-control/automation/macro_string_ref.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using platform::RegistryKey;
using platform::RegistryRoot;

// Has to spell the same path as kMakerUserKey followed by kUserSettingsPath, or the reader would
// look in another place than SetUp writes.
constexpr const char* kSectionRoot = "Software\\Orvane\\Mavo\\8.0\\USER\\";

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryKey common = Section("System\\Pane\\Common");
    ASSERT_EQ(common.SetDword("ScreenType", 1), platform::ERROR_SUCCESS);
    // All 32 bits set reads back as -1, because the reader takes the value as signed.
    ASSERT_EQ(common.SetDword("Colour", 0xFFFFFFFF), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetString("Zoom", "150"), platform::ERROR_SUCCESS);
    // The spaces are there on purpose: the conversion to a number has to get past them.
    ASSERT_EQ(common.SetString("Ratio", " 1.5 "), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetString("Face", "\x96\xBE\x92\xA9"), platform::ERROR_SUCCESS);  // 明朝 in the code page
    ASSERT_EQ(common.SetString("Word", "abc"), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetMultiString("Fonts", {"a", "b"}), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetString("1", "Yamada"), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetDword("2", 255), platform::ERROR_SUCCESS);
    ASSERT_EQ(common.SetDword("02", 7), platform::ERROR_SUCCESS);  // not a position: a leading zero
    ASSERT_EQ(Section("System\\Pane\\Draft").SetDword("LineNumber", 3), platform::ERROR_SUCCESS);
  }

  // Checks with EXPECT because a fatal ASSERT returns without a value and cannot stand in a
  // function that returns one.
  RegistryKey Section(const std::string& name) {
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, kSectionRoot + name, key), platform::ERROR_SUCCESS);
    return key;
  }

  // As a member it exists before SetUp writes anything, and GoogleTest builds a new fixture for
  // each test, so no test sees another's settings.
  platform::TempSettingsHome home_;
};

TEST_F(UserSettingsTest, ValuesByNameConvertThroughTheRuntime) {
  CUserSettings reader;
  ASSERT_EQ(reader.Open(u"System\\Pane\\Common"), 1);
  struct IntCase {
    const char16_t* name;
    int answer;
    std::int32_t value;  // -99: untouched
  };
  // The last three rows fail for different reasons, text that is no number, an array and a missing
  // value, yet the caller sees the same 0 and an untouched output.
  const IntCase ints[] = {
      {u"ScreenType", 1, 1}, {u"Colour", 1, -1}, {u"Zoom", 1, 150}, {u"Ratio", 1, 2},  // 1.5 rounds to even
      {u"Word", 0, -99},     {u"Fonts", 0, -99}, {u"Missing", 0, -99},
  };
  for (const IntCase& c : ints) {
    std::int32_t v = -99;
    EXPECT_EQ(reader.GetInteger(c.name, v), c.answer) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    EXPECT_EQ(v, c.value);
  }
  double d = -1;
  EXPECT_EQ(reader.GetDouble(u"Ratio", d), 1);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(reader.GetDouble(u"ScreenType", d), 1);
  EXPECT_EQ(d, 1.0);

  MacroStringRef s(u"unchanged");
  EXPECT_EQ(reader.GetString(u"Face", s), 1);
  EXPECT_EQ(std::u16string(s.GetText()), u"明朝");
  EXPECT_EQ(reader.GetString(u"ScreenType", s), 1);
  EXPECT_EQ(std::u16string(s.GetText()), u"1");
  s.AssignText(u"unchanged");
  EXPECT_EQ(reader.GetString(u"Missing", s), 0);
  EXPECT_EQ(std::u16string(s.GetText()), u"unchanged");
}

TEST_F(UserSettingsTest, ValuesNamedByNumberAnswerByPosition) {
  CUserSettings reader;
  ASSERT_EQ(reader.OpenPath(u"System\\Pane\\Common"), 1);
  MacroStringRef s;
  EXPECT_EQ(reader.GetStringAt(1, s), 1);
  EXPECT_EQ(std::u16string(s.GetText()), u"Yamada");
  std::int32_t n = -99;
  EXPECT_EQ(reader.GetIntegerAt(2, n), 1);
  EXPECT_EQ(n, 255);
  n = -99;
  EXPECT_EQ(reader.GetIntegerAt(1, n), 0);  // text, not a number
  EXPECT_EQ(reader.GetIntegerAt(3, n), 0);
  EXPECT_EQ(reader.GetIntegerAt(0, n), 0);
  EXPECT_EQ(reader.GetIntegerAt(-1, n), 0);
  EXPECT_EQ(n, -99);
  // A name with a leading zero is filed by name, so it did not replace the 255 read at position 2
  // above.
  EXPECT_EQ(reader.GetInteger(u"02", n), 1);
  EXPECT_EQ(n, 7);
}

TEST_F(UserSettingsTest, MissingSectionAnswersZeroAndTouchesNothing) {
  CUserSettings reader;
  std::int32_t n = -99;
  // A reader that has opened nothing answers like one whose section lacks the value.
  EXPECT_EQ(reader.GetInteger(u"ScreenType", n), 0);  // nothing opened yet
  EXPECT_EQ(reader.Open(u"System\\Pane\\NoSuchSection"), 0);
  EXPECT_EQ(reader.GetInteger(u"ScreenType", n), 0);
  EXPECT_EQ(reader.GetIntegerAt(2, n), 0);
  EXPECT_EQ(n, -99);
}

TEST_F(UserSettingsTest, ASecondSectionReplacesTheFirstAndAFailedOpenKeepsIt) {
  CUserSettings reader;
  ASSERT_EQ(reader.Open(u"System\\Pane\\Common"), 1);
  ASSERT_EQ(reader.Open(u"System\\Pane\\Draft"), 1);
  std::int32_t n = -99;
  // ScreenType is written only to Common, so 0 here shows that the second section replaces the
  // first and is not merged with it.
  EXPECT_EQ(reader.GetInteger(u"ScreenType", n), 0);
  EXPECT_EQ(reader.GetInteger(u"LineNumber", n), 1);
  EXPECT_EQ(n, 3);
  // The section that cannot be read leaves the open one in place.
  EXPECT_EQ(reader.Open(u"System\\Missing"), 0);
  EXPECT_EQ(reader.GetInteger(u"LineNumber", n), 1);
  // So does a path longer than a section path may be.
  EXPECT_EQ(reader.Open(std::u16string(250, u'x')), 0);
  // The root's 15 characters and these 250 make 265, past the limit of 255, so Open gave up before
  // reading and Draft is still open.
  EXPECT_EQ(reader.GetInteger(u"LineNumber", n), 1);
}

TEST_F(UserSettingsTest, ADerivedReaderRedirectsOpenPath) {
  class DraftOnly : public CUserSettings {
   public:
    // The qualified call reaches the base reader; an unqualified one would call this override
    // again without end. OpenPath is not virtual itself and gets here through the virtual Open.
    int Open(std::u16string_view) override { return CUserSettings::Open(u"System\\Pane\\Draft"); }
  };
  DraftOnly reader;
  ASSERT_EQ(reader.OpenPath(u"System\\Pane\\Common"), 1);
  std::int32_t n = 0;
  EXPECT_EQ(reader.GetInteger(u"LineNumber", n), 1);
  EXPECT_EQ(n, 3);
}

}  // namespace
}  // namespace mavo::ovmavo

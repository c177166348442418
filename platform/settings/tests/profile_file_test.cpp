#include "platform/settings/profile_file.h"

#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mavo::platform {
namespace {

// "\x83\x5D" is a double-byte character whose trail byte is ']'.
const std::string kIni =
    "orphan=before any section\r\n"
    "; a comment line\r\n"
    "[General]\r\n"
    "  Name  =  Mavo Writer  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\n"
    "Number=  42abc\n"
    "Negative=-7\n"
    "NotNumber=abc\n"
    "Huge=99999999999\n"
    "Flag\n"
    "Semi=a;b\n"
    "\n"
    "[general] trailing text\n"
    "Name=Second\n"
    "Extra=1\n"
    "[\x83\x5D\x83\x5C]\r"
    "\x83\x41=\x93\xFA\x96\x7B\r";

TEST(ProfileFile, ReadsValuesAsTheProfileCallsDo) {
  const ProfileFile file = ProfileFile::Parse(kIni);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case strings[] = {
      {"General", "Name", "Mavo Writer"},        // trimmed; the first section and key answer
      {"GENERAL", "name", "Mavo Writer"},        // case-insensitive
      {"General", "Quoted", "  spaced  "},       // quotes taken off, inside kept
      {"General", "Single", "x"},                //
      {"General", "Half", "\"open"},             // unmatched quote kept
      {"General", "Empty", ""},                  // present but empty: not the default
      {"General", "Flag", ""},                   // no '=': a key with no value
      {"General", "Semi", "a;b"},                // ';' inside a value is text
      {"General", "Extra", "1"},                 // from the repeated section
      {"General", "Missing", "default"},         //
      {"Missing", "Name", "default"},            //
      {"", "orphan", "default"},                 // keys before a section are nobody's
      {"\x83\x5D\x83\x5C", "\x83\x41", "\x93\xFA\x96\x7B"},  // Shift-JIS bytes as they are
      {"\x83\x5D\x83\x5C", "\x83\x61", "default"},           // a different character, not another case
  };
  for (const Case& c : strings) {
    EXPECT_EQ(file.GetString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
  }

  struct IntCase {
    const char* key;
    int expected;
  };
  const IntCase ints[] = {
      {"Number", 42}, {"Negative", -7}, {"NotNumber", 0}, {"Huge", 2147483647}, {"Empty", 99}, {"Missing", 99},
  };
  for (const IntCase& c : ints) EXPECT_EQ(file.GetInt("general", c.key, 99), c.expected) << c.key;

  EXPECT_EQ(file.Sections(), (std::vector<std::string>{"General", "\x83\x5D\x83\x5C"}));
  EXPECT_EQ(file.Keys("GENERAL"), (std::vector<std::string>{"Name", "Quoted", "Single", "Half", "Empty", "Number",
                                                            "Negative", "NotNumber", "Huge", "Flag", "Semi",
                                                            "Extra"}));
  EXPECT_TRUE(file.Keys("Missing").empty());
}

TEST(ProfileFile, OneShotReadsUseTheDefaultWhenTheFileIsMissing) {
  TempSettingsHome home;
  const std::string path = home.folder() + "/setup.ini";
  EXPECT_EQ(GetPrivateProfileString("Folder", "Dict", "none", path), "none");
  EXPECT_EQ(GetPrivateProfileInt("Folder", "Size", 5, path), 5);
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Folder]\nDict=C:\\Dict\nSize=12\n";
  }
  EXPECT_EQ(GetPrivateProfileString("folder", "dict", "none", path), "C:\\Dict");
  EXPECT_EQ(GetPrivateProfileInt("FOLDER", "SIZE", 5, path), 12);
}

}  // namespace
}  // namespace mavo::platform

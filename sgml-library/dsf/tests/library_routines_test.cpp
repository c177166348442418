// The library's small shared routines, case by case.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-library/dsf/library_routines.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

TEST(LibraryRoutines, TextsAreEscapedByTheirFlags) {
  struct Case {
    std::uint32_t flags;
    const char16_t* out;
  } cases[] = {
      {0, u"<a href=\"x\">&\n\n \n</a>"},
      {kEscapeLess | kEscapeGreater, u"&lt;a href=\"x\"&gt;&\n\n \n&lt;/a&gt;"},
      {kEscapeAmpersand | kEscapeQuote, u"<a href=&quot;x&quot;>&amp;\n\n \n</a>"},
  };
  // Carriage return, line feed, tab, line feed must come out as line feed, line feed, blank, line
  // feed in all three cases, flags 0 included; the flags govern the four markup characters alone.
  const std::u16string text = u"<a href=\"x\">&\r\n\t\n</a>";
  for (const Case& c : cases) {
    platform::HGLOBAL block = EscapeText(text.c_str(), static_cast<std::int32_t>(text.size()), c.flags);
    EXPECT_EQ(std::u16string(platform::GlobalTextOf(block)), c.out);
    platform::GlobalFree(block);
  }
  // The literal is split after \x1E because a following c would be read as another hex digit.
  std::u16string lines = u"a\r\nb\x1F\x1E" u"c\r";
  EXPECT_EQ(NormalizeLineEnds(lines.data(), static_cast<std::int32_t>(lines.size())), 3);
  EXPECT_EQ(lines, u"a\n\nb\x1F c\n");  // 31 stays, 30 becomes a blank
}

TEST(LibraryRoutines, StringSlotsAndBlocks) {
  char16_t* slot = nullptr;
  // A length of 3 takes "abc" from "abcdef", -1 takes the whole text, and a null text empties the
  // slot whatever the length says.
  ASSERT_TRUE(ReplaceString(slot, u"abcdef", 3));
  EXPECT_EQ(std::u16string(slot), u"abc");
  ASSERT_TRUE(ReplaceString(slot, u"xyz", -1));
  EXPECT_EQ(std::u16string(slot), u"xyz");
  ASSERT_TRUE(ReplaceString(slot, nullptr, 2));
  EXPECT_EQ(slot, nullptr);
  FreeString(slot);
  platform::HGLOBAL block = nullptr;
  // A null handle starts a block: 10 gives 1024 bytes, 1000 still fits and changes nothing, 4096
  // grows it.
  EXPECT_EQ(GrowBlock(&block, 10), 0);
  EXPECT_EQ(platform::GlobalSize(block), 1024u);
  EXPECT_EQ(GrowBlock(&block, 1000), 0);
  EXPECT_EQ(platform::GlobalSize(block), 1024u);
  EXPECT_EQ(GrowBlock(&block, 4096), 0);
  EXPECT_EQ(platform::GlobalSize(block), 4096u);
  platform::GlobalFree(block);
}

TEST(LibraryRoutines, FilePathsAreChecked) {
  platform::TempSettingsHome home;
  const std::filesystem::path file = std::filesystem::path(home.folder()) / "a.dtd";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // checked.
  std::ofstream(file) << "x";
  EXPECT_EQ(CheckFilePath(file.string().c_str()), 1);
  // A folder answers -1, which keeps it apart from the 0 of an absent, empty or null path.
  EXPECT_EQ(CheckFilePath(home.folder().c_str()), -1);
  EXPECT_EQ(CheckFilePath((home.folder() + "/none.dtd").c_str()), 0);
  EXPECT_EQ(CheckFilePath(""), 0);
  EXPECT_EQ(CheckFilePath(nullptr), 0);
}

}  // namespace
}  // namespace mavo::sgml

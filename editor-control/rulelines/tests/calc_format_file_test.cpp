// The registration file of ready-made formulas, with real files in a fresh
// folder: its bytes, the defaults, and that a file of something else is
// never emptied or replaced.

#include "editor-control/rulelines/calc_format_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Reads n bytes as a little-endian number, highest byte first: 70 02 00 00 (hex) gives 0x270,
// which is 624.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Stops at the first entry that cannot be read, so a broken list shows up as a shorter one in the
// comparisons.
std::vector<std::u16string> Texts(const CalcFormatList& list) {
  std::vector<std::u16string> out;
  std::string text;
  for (std::size_t i = 0; i < list.Count() && list.Entry(i, text); ++i) out.push_back(platform::AnsiToUnicode(text));
  return out;
}

// Compared as a whole, so the order counts too. The seven entries also fix the counts and the file
// size of 624 checked below.
const std::vector<std::u16string> kDefaults = {u"＃合計＝Ｚ", u"％平均＝Ｚ", u"単価＊個数＝金額", u"Ａ＊1.05＝Ｚ",
                                               u"Ａ＋Ｂ＝Ｚ", u"Ａ＋Ｂ＋Ｃ＝Ｚ", u"Ａ／Ｂ＝Ｚ"};

class CalcFormatFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const char* name) const { return std::filesystem::path(home.folder()) / name; }
  std::int32_t Use(const std::filesystem::path& p) { return file.SetFileName(platform::Utf8ToUtf16(p.string())); }
  bool TemporaryLeft() const {
    for (const auto& e : std::filesystem::directory_iterator(home.folder())) {
      // A search from position 0 backwards can match only at the start, which makes this a prefix
      // test.
      if (e.path().filename().string().rfind("OTMP", 0) == 0) return true;
    }
    return false;
  }

  // Declared before file, so the folder is destroyed after the object that works in it.
  platform::TempSettingsHome home;
  CalcFormatFile file;
};

TEST_F(CalcFormatFileTest, NoFileGivesTheDefaultsAndWritesThemOut) {
  const auto p = Path("list.cal");
  ASSERT_EQ(Use(p), 0);
  // SetFileName has already made an empty file under this name; it is removed so that Load meets
  // no file at all.
  std::filesystem::remove(p);
  EXPECT_EQ(Texts(file.Load()), kDefaults);
  const std::vector<std::uint8_t> b = Bytes(p);
  // 144 bytes of header, 4 of list head and 7 entries of 68 bytes each: 144 + 4 + 476 = 624.
  ASSERT_EQ(b.size(), 624u);
  // The explicit length 5 brings the zero byte after the four letters into the comparison.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 5), std::string("CAL7\0", 5));
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "OXW_STK.");
  EXPECT_EQ(b[18], 0x00);
  EXPECT_EQ(b[19], 0x05);
  EXPECT_EQ(b[20], 1);
  EXPECT_EQ(b[31], 1);
  EXPECT_EQ(Le(b, 60, 4), 0x22028919u);
  EXPECT_EQ(platform::AnsiToUnicode(reinterpret_cast<const char*>(b.data() + 64)), u"Mavo計算書式登録ﾌｧｲﾙ");
  EXPECT_EQ(Le(b, 130, 2), 7u);
  EXPECT_EQ(Le(b, 132, 4), 4u + 7 * 68);
  EXPECT_EQ(Le(b, 136, 4), 624u);
  EXPECT_EQ(Le(b, 144, 2), 7u);
  EXPECT_EQ(Le(b, 146, 2), 0u);
  // Entries start at 148 and take 68 bytes each, so this is the second one.
  EXPECT_EQ(platform::AnsiToUnicode(reinterpret_cast<const char*>(b.data() + 148 + 68)), u"％平均＝Ｚ");
  EXPECT_FALSE(TemporaryLeft());
}

TEST_F(CalcFormatFileTest, WrittenListsReadBackAndEntriesAreCut) {
  ASSERT_EQ(Use(Path("list.cal")), 0);
  CalcFormatList list;
  ASSERT_TRUE(list.Append(platform::UnicodeToAnsi(u"Ａ＋Ｂ＝Ｚ")));
  // Ten bytes more than the 60 that are kept of an entry's text.
  ASSERT_TRUE(list.Append(std::string(70, 'x')));
  // 29 double-byte characters and one more: 60 bytes would split the last.
  ASSERT_TRUE(list.Append("a" + platform::UnicodeToAnsi(std::u16string(30, u'あ'))));
  ASSERT_TRUE(file.Save(list));
  const std::vector<std::u16string> read = Texts(file.Load());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], u"Ａ＋Ｂ＝Ｚ");
  EXPECT_EQ(read[1], std::u16string(60, u'x'));
  EXPECT_EQ(read[2], u"a" + std::u16string(29, u'あ'));

  // The new list is written beside the old file and renamed over it: a reader
  // that holds the old file open still reads the old list whole.
  std::ifstream held(Path("list.cal"), std::ios::binary);
  ASSERT_TRUE(file.Save(CalcFormatList()));
  // The extra parentheses make this a variable; without them the line would declare a function.
  const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
  // The old list of three entries is 352 bytes. Had Save written into the same file, the held
  // stream could have met the 148 bytes of the empty list instead.
  EXPECT_EQ(old.size(), 144u + 4 + 3 * 68);
  EXPECT_TRUE(Texts(file.Load()).empty()) << "an empty list stays empty";
  const std::vector<std::uint8_t> b = Bytes(Path("list.cal"));
  // A saved empty list still has its header and a list head with count 0. That sets it apart from
  // a file of zero bytes, which receives the defaults.
  ASSERT_EQ(b.size(), 148u);
  EXPECT_EQ(Le(b, 130, 2), 0u);
  EXPECT_EQ(Le(b, 144, 2), 0u);
}

TEST_F(CalcFormatFileTest, ANewNameMakesAnEmptyFileThatReceivesTheDefaults) {
  const auto p = Path("new.cal");
  ASSERT_EQ(Use(p), 0);
  ASSERT_TRUE(std::filesystem::exists(p));
  EXPECT_EQ(std::filesystem::file_size(p), 0u);
  // Load does the writing here: naming the file only created it, and the size goes from 0 to 624
  // between the two checks.
  EXPECT_EQ(Texts(file.Load()), kDefaults);
  EXPECT_EQ(std::filesystem::file_size(p), 624u);
}

TEST_F(CalcFormatFileTest, ANameThatCannotBeMadeIsKeptAndReported) {
  const auto p = Path("no-such-folder") / "list.cal";
  EXPECT_EQ(Use(p), CalcFormatFile::kCannotOpen);
  EXPECT_EQ(file.FileName(), platform::Utf8ToUtf16(p.string()));
  EXPECT_EQ(Texts(file.Load()), kDefaults) << "the defaults, though they cannot be written";
  EXPECT_FALSE(std::filesystem::exists(p));
  // The 300 letters take the name past the limit whatever the folder's length. The first 254 units
  // are kept even though the call reports an error.
  const std::u16string longName = platform::Utf8ToUtf16((Path("no-such-folder") / "").string()) + std::u16string(300, u'n');
  EXPECT_EQ(file.SetFileName(longName), CalcFormatFile::kCannotOpen);
  EXPECT_EQ(file.FileName(), longName.substr(0, 254));
}

TEST_F(CalcFormatFileTest, AFileOfSomethingElseIsNeverEmptiedOrReplaced) {
  // Three ways to be foreign: no signature at all, the four letters followed by 1 instead of the
  // zero byte, and a file that ends right after the letters.
  const std::string foreign[] = {"my own notes, not formulas", std::string("CAL7\x01", 5) + std::string(200, 'z'),
                                 "CAL7"};
  for (const std::string& bytes : foreign) {
    const auto p = Path("notes.txt");
    WriteBytes(p, bytes);
    // Naming such a file succeeds; the refusal comes only when something would be written.
    ASSERT_EQ(Use(p), 0);
    EXPECT_EQ(Texts(file.Load()), kDefaults) << "read as the defaults";
    CalcFormatList list;
    ASSERT_TRUE(list.Append("A+B=Z"));
    EXPECT_FALSE(file.Save(list)) << "a write fails";
    const std::vector<std::uint8_t> after = Bytes(p);
    // Checked after both Load and Save, so it covers the writing out of the defaults as well as
    // the explicit save.
    EXPECT_EQ(std::string(after.begin(), after.end()), bytes);
  }
}

TEST_F(CalcFormatFileTest, AnUnreadableFileIsNotTruncated) {
  if (::geteuid() == 0) GTEST_SKIP() << "every file is readable to the superuser";
  const auto p = Path("locked.cal");
  WriteBytes(p, "private");
  ::chmod(p.c_str(), 0200);
  // Mode 0200 allows writing but not reading. Opening the file for writing as a fallback would
  // succeed and could empty it, so the seven bytes must still be there afterwards.
  EXPECT_EQ(Use(p), CalcFormatFile::kCannotOpen);
  ::chmod(p.c_str(), 0600);
  EXPECT_EQ(std::filesystem::file_size(p), 7u);
}

TEST_F(CalcFormatFileTest, AFailedWriteKeepsTheOldList) {
  // A folder of its own, so that its permissions can be taken away without locking the home folder
  // the fixture works in.
  const auto folder = std::filesystem::path(home.folder()) / "sub";
  std::filesystem::create_directory(folder);
  const auto p = folder / "list.cal";
  ASSERT_EQ(Use(p), 0);
  CalcFormatList one;
  ASSERT_TRUE(one.Append("X=Z"));
  ASSERT_TRUE(file.Save(one));
  const std::vector<std::uint8_t> before = Bytes(p);
  // Placed before the mode change, so a skipped run does not leave the folder locked.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  ::chmod(folder.c_str(), 0500);  // no temporary file can be made beside it
  // Mode 0500 lets files be read but no new name be added, so Save fails although list.cal itself
  // could be written. EXPECT rather than ASSERT lets the test go on to restore the mode if this
  // check fails.
  EXPECT_FALSE(file.Save(CalcFormatList()));
  ::chmod(folder.c_str(), 0700);
  EXPECT_EQ(Bytes(p), before);
  EXPECT_EQ(Texts(file.Load()), (std::vector<std::u16string>{u"X=Z"}));
}

}  // namespace
}  // namespace mavo::ovmavo

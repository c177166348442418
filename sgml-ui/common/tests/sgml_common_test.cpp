// The routines both SGML modules carry: string copies and comparisons, the
// system's paths against the database folder, and the text-file loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/text_file.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

// Takes ownership: the text is copied, then freed, so one expectation can check a returned string
// without leaking it. Null becomes "<null>", which keeps it apart from an empty result. Pass only
// strings that FreeWideString may release.
std::u16string Take(char16_t* s) {
  std::u16string out = s ? std::u16string(s) : std::u16string(u"<null>");
  FreeWideString(s);
  return out;
}

TEST(SgmlCommon, StringsCompareAndSearchByTheirUnits) {
  struct Compare {
    const char16_t* a;
    const char16_t* b;
    int plain, folded;
  } compares[] = {
      {nullptr, u"", -1, -1}, {nullptr, nullptr, 0, 0}, {u"a", u"B", 1, -1}, {u"abc", u"ABC", 1, 0},
      {u"ab", u"abc", -1, -1}, {u"", nullptr, 1, 1},    {u"本", u"本", 0, 0},
  };
  // "a" against "B" shows the two orders: as units 0x61 is above 0x42 and gives 1, upper-cased A
  // is below B and gives -1.
  for (const Compare& c : compares) {
    EXPECT_EQ(CompareWide(c.a, c.b), c.plain);
    EXPECT_EQ(CompareWideNoCase(c.a, c.b), c.folded);
  }
  struct Find {
    const char16_t* text;
    const char16_t* pattern;
    std::int32_t at;
  } finds[] = {
      {u"abcABC", u"CA", 2}, {u"", u"", -1}, {nullptr, nullptr, 0}, {nullptr, u"x", -1},
      {u"abc", nullptr, 0},  {u"abc", u"d", -1}, {u"xyz", u"", 0},
  };
  // "CA" is found at 2, across the change of case in abcABC. An empty pattern is found at 0 in
  // "xyz" but not in an empty text, which answers -1 before the pattern is looked at.
  for (const Find& f : finds) EXPECT_EQ(FindWideNoCase(f.text, f.pattern), f.at);
  EXPECT_EQ(Take(DupWideString(u"文書")), u"文書");
  EXPECT_EQ(Take(DupWideStringN(u"abcdef", 3)), u"abc");
  EXPECT_EQ(Take(DupWideStringN(u"abc", -1)), u"abc");
  EXPECT_EQ(Take(DupWideString(nullptr)), u"<null>");
  // Room for 4 units means 5 in the block, the terminator included, so the loop reads one more
  // than was asked for.
  char16_t* room = AllocWideString(4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(room[i], 0);
  FreeWideString(room);
}

TEST(SgmlCommon, PathsAreTheSystemsWhateverThisPlatformWrites) {
  struct Absolute {
    const char16_t* path;
    bool absolute;
  } absolutes[] = {{u"C:\\x", true}, {u"\\x", true},  {u"C:x", false}, {u"x\\y", false},
                   {u"/x", false},   {u"C:", false},  {u"", false},     {nullptr, false}};
  // A drive alone does not make a path absolute: "C:x" and "C:" are relative, and so is "/x",
  // because only '\' counts as a root here.
  for (const Absolute& a : absolutes) EXPECT_EQ(IsAbsolutePath(a.path), a.absolute);
  // '\', '/' and ':' all end a folder part; the last of them, the colon, decides.
  EXPECT_EQ(std::u16string(FileNamePart(u"D:\\db/sub:a.dtd")), u"a.dtd");
  EXPECT_EQ(std::u16string(FileNamePart(u"a.dtd")), u"a.dtd");
  // A trail byte of the code page that looks like '\' is not a separator.
  EXPECT_EQ(LastSeparatorOffset("a\\b\\\x95\\"), 3);
  EXPECT_EQ(LastSeparatorOffset("abc"), 0);
  // No '\' is put after a folder that ends in a colon, as that would turn the drive's current
  // folder into its root. After "D:\db" in the next line one is added.
  EXPECT_EQ(Take(JoinDatabasePath(u"a.dsf", u"D:")), u"D:a.dsf");
  EXPECT_EQ(Take(JoinDatabasePath(u".\\a.dsf", u"D:\\db")), u"D:\\db\\a.dsf");
  EXPECT_EQ(Take(JoinDatabasePath(u"C:\\a.dsf", u"D:\\db\\")), u"C:\\a.dsf");
  EXPECT_EQ(Take(JoinDatabasePath(u"", u"D:\\db\\")), u"<null>");
  // The folder is compared without regard to case, but the rest keeps the spelling of the path.
  EXPECT_EQ(Take(StripFolderPrefix(u"d:\\DB\\x\\a.dtd", u"D:\\db\\")), u"x\\a.dtd");
  EXPECT_EQ(Take(StripFolderPrefix(u"E:\\a", u"D:\\db\\")), u"<null>");
  EXPECT_EQ(Take(StripFolderPrefix(u"D:\\d", u"D:\\db\\")), u"");
  EXPECT_EQ(Take(StripFolderPrefix(u"D:\\a", u"")), u"D:\\a");
}

// A relative name is examined in the folder, its leading ".\" dropped.
TEST(SgmlCommon, PathsAreClassifiedInTheirFolder) {
  platform::TempSettingsHome home;
  const std::filesystem::path dir = std::filesystem::path(home.folder()) / "db";
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "a.dtd") << "x";
  // The folder ends in '\' even where the host itself separates with '/', the form
  // GetSGMLDatabaseFolder answers.
  const std::u16string folder = std::filesystem::path(dir.string() + "\\").u16string();
  struct Case {
    const char16_t* path;
    std::int32_t kind;
  } cases[] = {
      {u".\\a.dtd", kPathRelative | kPathFile}, {u"a.dtd", kPathRelative | kPathFile},
      {u"b.dtd", kPathRelative | kPathMissing}, {u"sub", kPathRelative | kPathFolder},
      {u"\\nowhere\\b.dtd", kPathAbsolute | kPathMissing}, {u"", 0},
  };
  // A kind joins two flags, how the path is written and what was found there. An empty path has
  // neither and gives 0, as does a null folder below.
  for (const Case& c : cases) EXPECT_EQ(ClassifyPath(c.path, folder.c_str()), c.kind) << std::u16string(c.path).size();
  EXPECT_EQ(ClassifyPath(u"a.dtd", nullptr), 0);
}

// The current database's folder, else the installed environment's, with a
// '\' behind it; a name of another type than a string does not count.
TEST(SgmlCommon, TheDatabaseFolderComesFromTheSettings) {
  // The steps build on one another: each adds one setting, and the expectation after it shows
  // which source wins at that point, so their order matters.
  platform::TempSettingsHome home;
  EXPECT_EQ(Take(GetSGMLDatabaseFolder()), u"<null>");
  EXPECT_EQ(Take(ResolveDatabasePath(u"a.dtd")), u"<null>");
  platform::RegistryKey machine;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kSetupFolderKey, machine),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(machine.SetString(kSgmlEnvValue, "C:\\SGML"), platform::ERROR_SUCCESS);
  EXPECT_EQ(Take(GetSGMLDatabaseFolder()), u"C:\\SGML\\");
  platform::RegistryKey db;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kDatabaseKey, db),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(db.SetDword(kCurrentDatabaseValue, 1), platform::ERROR_SUCCESS);
  EXPECT_EQ(Take(GetSGMLDatabaseFolder()), u"C:\\SGML\\");  // not a string: the machine's folder
  // The value holds a name, not a path: "Books" is the subkey whose folder value is then read.
  // Once both exist, the user's database goes before the machine's folder.
  ASSERT_EQ(db.SetString(kCurrentDatabaseValue, "Books"), platform::ERROR_SUCCESS);
  platform::RegistryKey books;
  ASSERT_EQ(db.CreateSubKey("Books", books), platform::ERROR_SUCCESS);
  ASSERT_EQ(books.SetString(kFolderValue, "D:\\db"), platform::ERROR_SUCCESS);
  EXPECT_EQ(Take(GetSGMLDatabaseFolder()), u"D:\\db\\");
  EXPECT_EQ(Take(ResolveDatabasePath(u".\\x\\a.dtd")), u"D:\\db\\x\\a.dtd");
  EXPECT_EQ(Take(ResolveDatabasePath(u"C:\\a.dtd")), u"C:\\a.dtd");
}

// The settings home is a member, so each test gets a fresh one that lasts as long as the files
// written into it.
class SgmlTextFile : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of its
  // statement, so the file is complete before its path is returned. Each call overwrites the same
  // file.
  std::u16string Write(const std::string& bytes) {
    const std::filesystem::path p = std::filesystem::path(home_.folder()) / "text.txt";
    std::ofstream(p, std::ios::binary) << bytes;
    return p.u16string();
  }
  platform::TempSettingsHome home_;
};

// The three forms: ANSI, UTF-16 with its mark, UTF-16 with swapped bytes.
TEST_F(SgmlTextFile, TextFilesAreReadInTheirThreeForms) {
  // The UTF-16 rows state their length of 6, because their zero bytes would otherwise end the
  // string. The first is also split after \xFE, or the letter a would be read as another hex
  // digit.
  struct Case {
    std::string bytes;
    std::uint32_t mark;
    const char16_t* text;
  } cases[] = {
      {"ab\x96\x7b", kTextAnsi, u"ab本"},
      {std::string("\xFF\xFE" "a\0\x2C\x67", 6), kTextUtf16, u"a本"},
      {std::string("\xFE\xFF\0a\x67\x2C", 6), kTextUtf16Swapped, u"a本"},
  };
  for (const Case& c : cases) {
    // 99 is none of the three marks, so a mark that was never stored would show.
    std::uint32_t mark = 99;
    const char16_t* text = LoadTextFile(Write(c.bytes).c_str(), &mark);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), c.text);
    EXPECT_EQ(mark, c.mark);
    FreeTextFile(text);
  }
  std::uint32_t mark = 99;
  // Two bytes are read and recognised, but no unit follows: the result is null although the mark
  // is stored.
  EXPECT_EQ(LoadTextFile(Write("\xFF\xFE").c_str(), &mark), nullptr);  // the mark alone
  EXPECT_EQ(mark, kTextUtf16);
  EXPECT_EQ(LoadTextFile(u"/nowhere/none.txt", &mark), nullptr);
  FreeTextFile(u"not from the loader");  // ignored
}

TEST_F(SgmlTextFile, FilesUpToOneMebibyteAreRead) {
  // The limit itself is still allowed: 0x100000 bytes of 'x' become as many units, and one byte
  // more is refused.
  const char16_t* text = LoadTextFile(Write(std::string(kTextFileLimit, 'x')).c_str(), nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text).size(), kTextFileLimit);
  FreeTextFile(text);
  // Nothing is loaded between the two frees, so the address cannot have been handed out again.
  FreeTextFile(text);  // a second free is ignored
  EXPECT_EQ(LoadTextFile(Write(std::string(kTextFileLimit + 1, 'x')).c_str(), nullptr), nullptr);
}

}  // namespace
}  // namespace mavo::sgml

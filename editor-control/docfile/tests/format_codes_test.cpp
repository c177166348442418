/*
 * Checks the number tables and text rules used when a document file is loaded or saved under a
 * given format. The first half maps file-type numbers and version classes to format codes and
 * back, and covers backup and path extensions. The second half feeds raw bytes to the detection of
 * a text's code set and to the import conversion, which rewrites the byte vector in place and
 * reports the set it used.
 */
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/text_code_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Several numbers share a result: 15, 17 and 99 all give 99, while 100 and 250 come back
// unchanged. Type 4 becomes 19 and 15 becomes 99, codes for which the transfer finds no converter.
TEST(FormatCodes, FileTypeNumbersMapToCodes) {
  const std::pair<int, int> cases[] = {{0, 6},   {1, 11}, {4, 19},  {10, 18},  {13, 21}, {14, 20}, {30, 1},
                                       {51, 8},  {71, 10}, {90, 90}, {15, 99}, {17, 99}, {99, 99}, {100, 100},
                                       {250, 250}};
  for (const auto& [number, code] : cases) EXPECT_EQ(MapFileTypeNumber(number), code) << number;
}

TEST(FormatCodes, ClassesAndCodesConvertBothWays) {
  // A template's code is five above the plain one: class 3 gives 3 or 8, class 4 gives 9. Class 5
  // also depends on sideZero: 5 selects 5 or 10, and 6 selects 6 or 11.
  struct Case {
    std::int32_t cls;
    bool isTemplate;
    int sideZero;
    int code;
  } cases[] = {{0, false, 6, 18}, {99, false, 6, 18}, {1, false, 6, 1},  {3, true, 6, 8},   {3, false, 6, 3},
               {4, true, 6, 9},   {5, false, 5, 5},   {5, true, 5, 10},  {5, false, 6, 6},  {5, true, 6, 11},
               {5, false, 3, 6}};
  for (const Case& c : cases) {
    int code = 0;
    EXPECT_EQ(VersionClassToFormatCode(c.cls, c.isTemplate, c.sideZero, code), 0);
    EXPECT_EQ(code, c.code) << c.cls;
  }
  // A refused class must leave the output argument as the caller set it.
  int untouched = 42;
  EXPECT_EQ(VersionClassToFormatCode(7, false, 6, untouched), kStatusFormatNotSupported);
  EXPECT_EQ(untouched, 42);

  // This is no exact inverse: 8 gives class 3 without saying that it was a template, and 18, 25
  // and 102 all give class 0.
  const std::pair<int, std::int32_t> back[] = {{1, 1}, {8, 3}, {9, 4}, {11, 5}, {18, 0}, {25, 0}, {102, 0}};
  for (const auto& [code, cls] : back) {
    std::int32_t got = -1;
    EXPECT_EQ(FormatCodeToVersionClass(code, got), 0);
    EXPECT_EQ(got, cls) << code;
  }
  for (int code : {105, 53, 19, 99}) {
    std::int32_t got = -1;
    EXPECT_EQ(FormatCodeToVersionClass(code, got), kStatusFormatNotSupported) << code;
    EXPECT_EQ(got, -1);
  }
}

TEST(FormatCodes, BackupExtensionsAndPathExtensions) {
  EXPECT_EQ(GetBackupExtension(8), u"$MW");
  EXPECT_EQ(GetBackupExtension(6), u"$MD");
  EXPECT_EQ(GetBackupExtension(18), u"BAK");
  EXPECT_EQ(GetBackupExtension(1), u"");
  EXPECT_EQ(GetBackupExtension(101), u"");
  // Case is ignored, only the last path component counts, a name that is nothing but .obw has no
  // extension, and obwx is not obw.
  EXPECT_TRUE(PathHasExtension(u"/a/b/REPORT.OBW", u"obw"));
  EXPECT_FALSE(PathHasExtension(u"/a.obw/report", u"obw"));
  EXPECT_FALSE(PathHasExtension(u"/a/.obw", u"obw"));
  EXPECT_FALSE(PathHasExtension(u"report.obwx", u"obw"));
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TextCodeConversion, NamesDetectionAndConversion) {
  EXPECT_EQ(LoadConversionName(std::nullopt), u"Through");
  EXPECT_EQ(LoadConversionName(u"NOCONVERT"), u"Through");
  EXPECT_EQ(LoadConversionName(u"ShiftJIS"), u"ShiftJIS");

  // The literal is split because a hex escape takes in every hex digit that follows; joined, the
  // letter a would become part of the escape.
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xff\xfe" "a")), u"Unicode");
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xef\xbb\xbf" "abc")), u"UTF-8");
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xe6\x97\xa5\xe6\x9c\xac")), u"UTF-8");
  // 0x93 cannot begin a UTF-8 character, so the bytes are taken as ShiftJIS. Plain ASCII fits both
  // sets and is reported as ShiftJIS too.
  EXPECT_EQ(DetectTextCodeSet(Bytes("\x93\xfa\x96\x7b")), u"ShiftJIS");
  EXPECT_EQ(DetectTextCodeSet(Bytes("plain ascii")), u"ShiftJIS");
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xe6\x97")), u"ShiftJIS");  // cut short: not UTF-8
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xe6\x97\xa5\xe6\x9c")), u"UTF-8") << "a whole character, then one cut";
  EXPECT_EQ(DetectTextCodeSet(Bytes("\xe6\x97\xa5\xe6\x41")), u"ShiftJIS") << "a broken one inside";
  // Long runs of ASCII around the characters that decide.
  const struct {
    std::string bytes;
    const char16_t* set;
  } runs[] = {
      {"a line of ascii text, then \xe6\x97\xa5 and more ascii after it", u"UTF-8"},
      {"a line of ascii text, then \x93\xfa\x96\x7b and more ascii after it", u"ShiftJIS"},
      {"sixteen letters\xe6\x97\xa5", u"UTF-8"},
      {"fifteen letter\x93\xfa\x96\x7b", u"ShiftJIS"},
      {"\xe6\x97\xa5 then a long run of ascii that ends on a cut \xe6\x97", u"UTF-8"},
      {"\xe6\x97\xa5 then a long run of ascii and a broken \xe6\x41 one", u"ShiftJIS"},
      {"a whole line of nothing but plain ascii letters", u"ShiftJIS"},
  };
  for (const auto& r : runs) {
    EXPECT_EQ(DetectTextCodeSet(Bytes(r.bytes)), r.set) << r.bytes;
    EXPECT_FALSE(HasUnicodeMark(Bytes(r.bytes))) << r.bytes;
  }
  EXPECT_TRUE(HasUnicodeMark(Bytes("\xfe\xff" "a")));

  // UTF-8, with or without its mark, becomes UTF-16LE behind its mark.
  for (const std::string& in : {std::string("\xef\xbb\xbf" "a\xe6\x97\xa5"), std::string("a\xe6\x97\xa5")}) {
    std::vector<std::uint8_t> bytes = Bytes(in);
    std::u16string used;
    ASSERT_TRUE(ConvertTextForImport(u"Through", bytes, used));
    EXPECT_EQ(used, u"UTF-8");
    // E6 97 A5 is U+65E5, stored low byte first as E5 65 behind the mark FF FE. Both inputs give
    // the same bytes, so a UTF-8 mark is not carried over as a character.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0xFE, 'a', 0, 0xE5, 0x65}));
  }
  // A text cut inside its last character keeps all the characters before it.
  std::vector<std::uint8_t> cut = Bytes("a\xe6\x97\xa5\xe6\x9c");
  std::u16string cutUsed;
  ASSERT_TRUE(ConvertTextForImport(u"Through", cut, cutUsed));
  EXPECT_EQ(cutUsed, u"UTF-8");
  // The two leftover bytes E6 9C become one replacement character, U+FFFD, stored as FD FF.
  EXPECT_EQ(cut, (std::vector<std::uint8_t>{0xFF, 0xFE, 'a', 0, 0xE5, 0x65, 0xFD, 0xFF}));
  std::vector<std::uint8_t> sjis = Bytes("\x93\xfa");
  std::u16string used;
  ASSERT_TRUE(ConvertTextForImport(u"Through", sjis, used));
  EXPECT_EQ(used, u"ShiftJIS");
  EXPECT_EQ(sjis, Bytes("\x93\xfa"));
  // A named set wins over what detection would say.
  std::vector<std::uint8_t> forced = Bytes("\xe6\x97\xa5");
  // Under Through these bytes would be detected as UTF-8 and rewritten; naming ShiftJIS leaves
  // them as they are. An unknown name such as EBCDIC fails the conversion.
  ASSERT_TRUE(ConvertTextForImport(u"ShiftJIS", forced, used));
  EXPECT_EQ(forced, Bytes("\xe6\x97\xa5"));
  EXPECT_FALSE(ConvertTextForImport(u"EBCDIC", forced, used));
}

}  // namespace
}  // namespace mavo::ovmavo

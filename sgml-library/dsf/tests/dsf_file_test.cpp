// A DSF text read into its entries, and each element's formats compiled into
// the records of its level.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sgml-library/dsf/dsf_file.h"
#include "sgml-ui/common/tests/dsf_reading_cases.h"

namespace mavo::sgml {
namespace {

// Parsing happens in the constructor, so a test starts with a filled dsf. A non-zero result is
// reported as a failure but does not stop the test.
struct ParsedDsf {
  CDSFFile dsf;
  explicit ParsedDsf(const char16_t* text, DsfFontSource fonts = {}) : dsf(fonts) { EXPECT_EQ(dsf.Parse(text), 0); }
};

// Joins the last two digits of the item codes in their stored order. The operators run from left
// to right, so 1032 gives 1032 % 1000 / 10 = 3 and 1032 % 10 = 2, written as 32. A remainder of
// 100 or more would not come out as a digit.
std::u16string Codes(const DSFElementEntry& e) {
  std::u16string out;
  for (const DSFFormatItem& item : e.formats) {
    if (!out.empty()) out += u",";
    out += std::u16string(1, static_cast<char16_t>(u'0' + item.code % 1000 / 10)) +
           static_cast<char16_t>(u'0' + item.code % 10);
  }
  return out;
}

TEST(DsfFileRead, FormLinesGiveLevelsAndItems) {
  struct Case {
    const char16_t* line;
    std::int32_t level;
    const char16_t* codes;  // last two digits of each item's code
  };
  // ページ gives level 3 wherever it stands in the line, even with 段落 after it; 段落 alone gives 2, and
  // a line with neither gives 1. Names the function table lacks, such as 太字, 仮名 and SIZE, leave no
  // item but do not spoil the line. Stray words after a function are skipped up to the next plus
  // sign.
  const Case cases[] = {
      {u"Form(p) = 段落 + サイズ(10.5)", 2, u"32,01"},
      {u"Form(p) = 段落 + サイズ(12)", 2, u"32,01"},
      {u"Form(h) = サイズ(12) + ページ", 3, u"01,61"},
      {u"Form(h) = ページ + 段落", 3, u"61,32"},
      {u"Form(x) = 太字(1)", 1, u""},
      {u"Form(x) = 仮名 + 下線(1)", 1, u"13"},
      {u"Form(x) = 下線 junk more + 上線(2)", 1, u"13,14"},
      {u"form(x)=SIZE(1)+サイズ(3)", 1, u"01"},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps entries of earlier lines out of the count. The failure
    // message prints the unit after "Form(", the element's letter, as a number: 112 for p.
    ParsedDsf p(c.line);
    ASSERT_EQ(p.dsf.ElementCount(), 1) << static_cast<int>(c.line[5]);
    const DSFElementEntry* e = p.dsf.ElementAt(0);
    EXPECT_EQ(e->level, c.level);
    EXPECT_EQ(Codes(*e), c.codes);
  }
}

TEST(DsfFileRead, ArgumentsAreIntegersOrQuotedStrings) {
  ParsedDsf p(u"Form(t) = 和文(\"ＭＳ\\\\明朝\", 1) + サイズ(0x1A, 012, 09, 12a, 12pt, -7, , 3 4)\r\n");
  // The line names the element t, so finding it as T shows that case does not matter in the
  // lookup.
  const DSFElementEntry* e = p.dsf.FindElement(u"T");
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->formats.size(), 2u);
  const DSFFormatItem& font = e->formats[0];
  EXPECT_EQ(font.code, 1002);
  ASSERT_EQ(font.ArgumentCount(), 2);
  EXPECT_EQ(font.Argument(0)->type, kDsfArgString);
  // The DSF text holds two backslashes here, four in the C++ literal, and they are read as one.
  EXPECT_EQ(font.Argument(0)->text, u"ＭＳ\\明朝");
  EXPECT_EQ(font.Argument(1)->type, kDsfArgInteger);
  EXPECT_EQ(font.Argument(1)->value, 1);
  // An index just past the last argument gives null, so callers can ask for an optional argument
  // without counting first.
  EXPECT_EQ(font.Argument(2), nullptr);
  const DSFFormatItem& size = e->formats[1];
  // 0x1A is read as hexadecimal 26 and 012 as octal 10. 09 is no octal number and gives -1, as
  // does 12a, while 12pt keeps its 12. The empty place between the commas makes no argument, so
  // eight places give seven values, and "3 4" stops at 3.
  const std::int32_t expected[] = {26, 10, -1, -1, 12, -7, 3};
  ASSERT_EQ(size.ArgumentCount(), 7);
  for (std::int32_t i = 0; i < 7; ++i) EXPECT_EQ(size.Argument(i)->value, expected[i]) << i;
}

TEST(DsfFileRead, HeadingLinesAliasesAndCharacters) {
  ParsedDsf p(
      u"# a comment line\n"
      u"Name = \"本の書式\"\r\n"
      u"DTD = book PUBLIC \"-//Mavo//DTD book//JA\"\n"
      u"DTDFile = book.dtd\n"
      u"DTDFile =\n"
      u"Init = \"<book>\\r\\n\"\n"
      u"Init = plain text\n"
      u"Alias(title) = \"題名\"\n"
      u"Alias(note) = 注 # kept\n"
      u"Alias(path) = \"C:\\\\dir\\\\\"\n"
      u"Note(title) = \"say \\\"hi\\\" \\\\ \"\n"
      u"Search(title) = 'タイトル'\n"
      u"Form(title) = サイズ(14)\n"
      u"Form(title) = 下線(1)\n"
      u"XChr(0x3C) = \"&lt;\"\n"
      u"XChr(9) = x\n"
      u"YChr(62) = \"&gt;\"\n"
      u"XChr(0x3C) = \"&#60;\"\n"
      u"anything else here\n");
  EXPECT_EQ(std::u16string(p.dsf.Name()), u"本の書式");
  // The later DTDFile line without a value does not clear the name read before it.
  EXPECT_EQ(std::u16string(p.dsf.DtdFile()), u"book.dtd");
  std::u16string a, b, c;
  ASSERT_TRUE(p.dsf.SplitDoctype(&a, &b, &c));
  EXPECT_EQ(a, u"book");
  EXPECT_EQ(b, u"PUBLIC");
  EXPECT_EQ(c, u"-//Mavo//DTD book//JA");
  // An object that has parsed nothing has no DOCTYPE to split, which is reported as false.
  CDSFFile none;
  EXPECT_FALSE(none.SplitDoctype(&a, &b, &c));
  ASSERT_EQ(p.dsf.InitLines().size(), 2u);
  // The quoted line has its \r\n escapes turned into a real CR and LF; the unquoted line below is
  // taken as it stands.
  EXPECT_EQ(p.dsf.InitLines()[0], u"<book>\r\n");
  EXPECT_EQ(p.dsf.InitLines()[1], u"plain text");
  EXPECT_EQ(std::u16string(p.dsf.ElementAlias(u"TITLE")), u"題名");
  // A # opens a comment at the start of a line, but inside a value it is ordinary text.
  EXPECT_EQ(std::u16string(p.dsf.ElementAlias(u"note")), u"注 # kept");
  EXPECT_EQ(std::u16string(p.dsf.ElementAlias(u"path")), u"C:\\dir\\");
  EXPECT_EQ(std::u16string(p.dsf.ElementNote(u"title")), u"say \"hi\" \\ ");
  EXPECT_EQ(std::u16string(p.dsf.ElementSearch(u"title")), u"タイトル");
  ASSERT_NE(p.dsf.FindElementBySearch(u"タイトル"), nullptr);
  // The Alias line made the first entry; the two Form lines one each.
  EXPECT_EQ(p.dsf.ElementCount(), 5);
  // FindElement returns the first entry of the name, here the one made by the Alias line, which
  // has no level. ElementFormKind still finds 1, so it looks past that entry to the Form lines.
  EXPECT_EQ(p.dsf.FindElement(u"title")->level, 0);
  EXPECT_EQ(p.dsf.ElementFormKind(u"title"), 1);
  EXPECT_EQ(p.dsf.ElementFormKind(u"note"), 0);
  EXPECT_EQ(p.dsf.ElementAt(3)->level, 1);
  // The two XChr lines for 0x3C and the YChr line make three entries; XChr(9) makes none.
  ASSERT_EQ(p.dsf.CharCount(), 3);
  // An entry is a flag unit (1 for XChr, 0 for YChr), the character's code and then the
  // replacement text. Of the two entries for 60 the first one is found.
  EXPECT_EQ(*p.dsf.FindChar(60), (std::u16string{1, 60} + u"&lt;"));
  EXPECT_EQ(*p.dsf.CharAt(1), (std::u16string{0, 62} + u"&gt;"));
  // A code given twice is listed twice, and the 62 of the YChr line is left out.
  EXPECT_EQ(p.dsf.XChrCodes(), (std::u16string{60, 60}));
  ASSERT_EQ(p.dsf.OtherLines().size(), 1u);
  EXPECT_EQ(p.dsf.OtherLines()[0], u"anything else here");
  // The function table leaves the commented-out names out.
  EXPECT_EQ(p.dsf.Functions().size(), 40u);
  EXPECT_EQ(p.dsf.FindFunction(u"太字"), -1);
  EXPECT_EQ(p.dsf.FindFunction(u"括弧類重なり処理"), 1071);
}

TEST(DsfFileRead, AParseReplacesTheWholeContent) {
  CDSFFile dsf;
  ASSERT_EQ(dsf.Parse(u"Name = one\nForm(a) = サイズ(10)\n"), 0);
  ASSERT_EQ(dsf.Parse(u"Alias(b) = x\n"), 0);
  EXPECT_EQ(dsf.Name(), nullptr);
  EXPECT_EQ(dsf.FindElement(u"a"), nullptr);
  EXPECT_EQ(dsf.FindFormat(u"a"), nullptr);
  // A null text counts as an empty one: it succeeds and still clears the entry of b.
  EXPECT_EQ(dsf.Parse(nullptr), 0);
  EXPECT_EQ(dsf.ElementCount(), 0);
}

// The field a shared case names, as this reader's model holds it.
std::optional<std::u16string> LibraryField(const CDSFFile& dsf, const std::string& field) {
  // A null pointer becomes nullopt, so a missing field stays distinct from one that is present but
  // empty.
  auto text = [](const char16_t* t) { return t ? std::optional<std::u16string>(t) : std::nullopt; };
  const std::size_t colon = field.find(':');
  // A field is written as a kind with an optional argument, as in level:p. Without a colon, npos
  // makes substr take the whole string.
  const std::string what = field.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : field.substr(colon + 1);
  const std::u16string element(arg.begin(), arg.end());
  if (what == "name") return text(dsf.Name());
  if (what == "dtd") return text(dsf.Doctype());
  if (what == "dtdfile") return text(dsf.DtdFile());
  if (what == "init") return dsf.InitLines().empty() ? std::nullopt : std::optional(dsf.InitLines()[0]);
  if (what == "alias") return text(dsf.ElementAlias(element.c_str()));
  if (what == "note") return text(dsf.ElementNote(element.c_str()));
  if (what == "search") return text(dsf.ElementSearch(element.c_str()));
  if (what == "xchr") {
    const DSFCharEntry* c = dsf.FindChar(static_cast<char16_t>(std::stoi(arg)));
    // Skips the flag unit and the character code in front of the replacement text.
    return c ? std::optional(c->substr(2)) : std::nullopt;
  }
  if (what == "level") {
    const std::int32_t level = dsf.ElementFormKind(element.c_str());
    return level ? std::optional(std::u16string(1, static_cast<char16_t>(u'0' + level))) : std::nullopt;
  }
  // Any kind not handled above ends up here. The search goes on past entries of the element that
  // hold no code 1001 with an argument, such as one made by an Alias line.
  for (std::int32_t i = 0; i < dsf.ElementCount(); ++i) {  // size
    const DSFElementEntry* e = dsf.ElementAt(i);
    if (e->name != element) continue;
    for (const DSFFormatItem& item : e->formats) {
      if (item.code == 1001 && item.ArgumentCount() > 0) {
        const std::string v = std::to_string(item.Argument(0)->value);
        return std::u16string(v.begin(), v.end());
      }
    }
  }
  return std::nullopt;
}

// The lines both readers of the format read alike.
TEST(DsfFileRead, TheSharedCasesReadAsTheEditorReadsThem) {
  for (const testing::DsfReadingCase& c : testing::kDsfReadingCases) {
    ParsedDsf p(c.text);
    const std::optional<std::u16string> got = LibraryField(p.dsf, c.field);
    // A case with a null expected text demands that the field be absent.
    if (c.expected) {
      EXPECT_EQ(got, std::optional<std::u16string>(c.expected)) << c.field;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.field;
    }
  }
}

// The number shows which inputs arrived: a face of 2 units with kind 0 and f1 set gives 2 x 10 + 0
// + 100 = 120.
std::int32_t FakeFont(void*, std::int32_t kind, const std::u16string& face, bool f1, bool f2) {
  return static_cast<std::int32_t>(face.size()) * 10 + kind + (f1 ? 100 : 0) + (f2 ? 200 : 0);
}

TEST(DsfFileCompile, CharacterRecordsTakeEachFunction) {
  ParsedDsf p(
      u"Form(em) = サイズ(100) + 文字色(255, 0, 128) + 塗りつぶし(5) + 字間@(3) + 和文(\"明朝\", 1) + "
      u"欧文(7) + 倍率(80)\n"
      u"Form(b) = サイズ(105) + 文字色(255) + 塗りつぶし(20) + ベース位置シフト(2) + 行間(5)\n",
      DsfFontSource{FakeFont, nullptr});
  const DSFElementFormat* em = p.dsf.FindFormat(u"EM");
  ASSERT_NE(em, nullptr);
  ASSERT_NE(em->character, nullptr);
  EXPECT_EQ(em->paragraph, nullptr);
  EXPECT_EQ(em->page, nullptr);
  // 100 x 254 / 72 is 352.7, cut to 352.
  EXPECT_EQ(em->character->size, 352);
  // The first colour argument goes into the lowest byte: 255, 0 and 128 make 0x8000FF.
  EXPECT_EQ(em->character->colour, 0x8000FF);
  // A fill of 5 is stored as 105, while the 20 of the element b below stays 20.
  EXPECT_EQ(em->character->fill, 105);
  EXPECT_EQ(em->character->spacing, 30);
  EXPECT_EQ(em->character->spacingMode, 0);
  EXPECT_EQ(em->character->japaneseFont[0], 120);
  EXPECT_EQ(em->character->japaneseFont[1], 120);
  // 欧文(7) gives a number where a face name belongs, so the font stays unset at -1.
  EXPECT_EQ(em->character->westernFont[0], -1);
  EXPECT_EQ(em->character->scaleX, 80);
  // 倍率 had one argument, which sets scaleX and leaves scaleY at 255.
  EXPECT_EQ(em->character->scaleY, 255);
  const DSFElementFormat* b = p.dsf.FindFormat(u"b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->character->size, 370);
  EXPECT_EQ(b->character->colour, 0xFF);
  EXPECT_EQ(b->character->fill, 20);
  EXPECT_EQ(b->character->shiftMode, 1);
  // A shift of 2 is stored in tenths with its sign turned round.
  EXPECT_EQ(b->character->baselineShift, -20);
}

TEST(DsfFileCompile, ParagraphAndPageRecords) {
  ParsedDsf p(
      u"Form(p) = 段落 + サイズ(12) + 段落間上(12) + 段落間下@(12) + 行間(5) + 下線(2) + インデント(1, 2)\n"
      u"Form(h) = ページ + サイズ(105) + 字間@(3) + 行間(5) + 文字数(42) + ベース位置(3) + 括弧類重なり処理(0) + "
      u"下線(1)\n"
      u"Form(none) = 太字(1)\n");
  const DSFElementFormat* para = p.dsf.FindFormat(u"p");
  ASSERT_NE(para, nullptr);
  ASSERT_NE(para->paragraph, nullptr);
  EXPECT_EQ(para->paragraph->size, 42);
  // Without the @ the top bit is set on the value; the @ form on the next line stores the plain
  // 12.
  EXPECT_EQ(static_cast<std::uint32_t>(para->paragraph->spaceAbove), 0x8000000Cu);
  EXPECT_EQ(para->paragraph->spaceBelow, 12);
  EXPECT_EQ(para->paragraph->indentMode, 1);
  EXPECT_EQ(para->paragraph->indents[1], 2);
  // Indents the line does not give hold 0x7FFF.
  EXPECT_EQ(para->paragraph->indents[2], 0x7FFF);
  // A character function of a paragraph element goes to its character record.
  ASSERT_NE(para->character, nullptr);
  EXPECT_EQ(para->character->underline, 2);
  EXPECT_EQ(para->page, nullptr);
  const DSFElementFormat* page = p.dsf.FindFormat(u"h");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->page, nullptr);
  // The 下線(1) of a page element is dropped: unlike a paragraph element, it gets no character
  // record.
  EXPECT_EQ(page->character, nullptr);
  EXPECT_EQ(page->page->size, 370);
  // 3 x 1024 / 100 is 30.72, rounded to 31 here, whereas a character record cuts it to 30.
  EXPECT_EQ(page->page->charSpacing, 31);
  EXPECT_EQ(page->page->spacingMode, 0);
  EXPECT_EQ(page->page->lineSpacing, 50);
  EXPECT_EQ(page->page->lineSpacingMode, 1);
  // 42 characters are stored in steps of five: 42 / 5, cut to 8.
  EXPECT_EQ(page->page->charsPerLine, 8);
  EXPECT_EQ(page->page->metricsMode, 0);
  EXPECT_EQ(page->page->basePosition, 2);
  EXPECT_EQ(page->page->bracketOverlap, 0);
  // Nothing recognised: no record, no compiled format.
  EXPECT_EQ(p.dsf.FindFormat(u"none"), nullptr);
  // The level comes from the Form line itself, so it is there even when no function was
  // recognised.
  EXPECT_EQ(p.dsf.ElementFormKind(u"none"), 1);
}

}  // namespace
}  // namespace mavo::sgml

// The RTF import as a whole and its reader: what input gives which result,
// and which bytes become which text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "editor-control/converters/rtf_keyword_data.h"
#include "editor-control/converters/tests/rtf_import_fixture.h"
#include "editor-control/elements/notes/footnote_link_table.h"

namespace mavo::ovmavo {
namespace {

using namespace rtf_test;

// One input and the value ImportRtf must answer for it. The two tables of whole imports share this
// type and fill it by position, so the order of its members matters.
struct ResultCase {
  const char* name;
  std::string rtf;
  // 1 means the import went through; a failure is a negative code.
  std::int32_t result;
};

TEST(RtfImport, AnswersEachKindOfInputWithItsResult) {
  // The cases mostly come in pairs that differ in one thing. \author in the body answers -28, yet
  // the same word inside info answers 1. In "{\rtf1}}}}{\Bad" the first closing brace brings the
  // depth to 0 and ends the reading, so the stray braces and the upper-case word, which would
  // otherwise fail as \Par does, are never reached.
  const ResultCase cases[] = {
      {"empty document", "{\\rtf1}", 1},
      {"no input at all", "", 1},
      {"closing brace first", "}{\\rtf1}", -7},
      {"input ends inside a group", "{\\rtf1{\\fonttbl{\\f0 A;}}", -28},
      {"bytes after the outer group are not read", "{\\rtf1}}}}{\\Bad", 1},
      {"text before any font table", "{\\rtf1 abc}", -28},
      {"word in upper case", kHeader + "\\Par x}", -28},
      {"font table whose entry lacks its semicolon", "{\\rtf1{\\fonttbl{\\f0 A}}x}", -28},
      {"empty font table", "{\\rtf1{\\fonttbl}x}", -28},
      {"information word outside its group", kHeader + "\\author x}", -28},
      {"information word inside info", kHeader + "{\\info{\\author me}}x}", 1},
      {"an ignorable information group outside info", kHeader + "{\\*\\userprops{\\propname a}b}x}", 1},
      {"an ignorable shape part outside a shape", kHeader + "{\\*\\shpinst{\\sp x}}x}", 1},
      {"character style the sheet lacks", kHeader + "\\cs5 x}", -28},
      {"group inside the colour table", kHeader + "{\\colortbl;{\\red1;}}x}", -28},
  };
  for (const ResultCase& c : cases) {
    // Source and storage are new for each case, so a stream found below can only come from this
    // case's import.
    auto source = StreamOf(c.rtf);
    auto storage = NewStorage();
    EXPECT_EQ(ImportRtf(*source, *storage), c.result) << c.name;
    // A failed import writes nothing.
    if (c.result != 1) {
      EXPECT_FALSE(HasStream(*storage, u"DocumentText")) << c.name;
    }
  }
}

TEST(RtfImport, EmptyDocumentHoldsOnlyTheEndUnitAndNoPageStyles) {
  auto source = StreamOf("{\\rtf1}");
  auto storage = NewStorage();
  ASSERT_EQ(ImportRtf(*source, *storage), 1);
  auto text = LoadText(*storage);
  ASSERT_TRUE(text);
  // The end unit is counted, so a text without any characters has a count of 1, not 0.
  EXPECT_EQ(text->Count(), 1);
  EXPECT_EQ(text->GetUnit(0), kEndUnit);
  EXPECT_FALSE(HasStream(*storage, u"PageLayoutStyle"));
  EXPECT_TRUE(HasStream(*storage, u"Font"));
  // Thirteen big-endian words: 0 (no table, no break), word 5 is 1, word 6 is 3.
  const std::vector<std::uint8_t> words = StreamBytes(*storage, u"PasteProperty");
  ASSERT_EQ(words.size(), 26u);
  // Word n takes bytes 2n and 2n+1, high byte first: the 1 of word 5 stands at index 11 and the 3
  // of word 6 at index 13. Low byte first would put them at 10 and 12.
  const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(words, expected);
}

TEST(RtfReader, TurnsBytesIntoTheTextAReaderSees) {
  // A lead byte must take its trail byte with it: after 0x95, 0x5C completes one character, while
  // alone it would start a control word, and 0x7B or 0x7D would open or close a group. A bad
  // escape loses the digits up to and including the bad one: \'4z drops both, \'zz only the first
  // z. \bin3 hands over three bytes, here both braces and the backslash, and the x after them is
  // read as usual.
  const TextCase cases[] = {
      {"plain text", "abc", u"abc"},
      {"semicolon in body text", "a;b", u"a;b"},
      {"shift-jis trail byte 0x5C", "\\f1 \x95\x5c", u"表"},
      {"shift-jis trail bytes 0x7B and 0x7D", "\\f1 \x83\x7b\x83\x7d", u"ボマ"},
      {"escaped line ends give nothing", "a\\'0d\\'0ab", u"ab"},
      {"escaped shift-jis", "\\f1 \\'95\\'5c", u"表"},
      {"bad second digit: nothing, the rest is text", "a\\'4zb", u"ab"},
      {"bad first digit: nothing, the rest is text", "a\\'zzb", u"azb"},
      {"raw 0xFF is a character", "a\xff" "b", u"a\u00ffb"},
      {"escaped braces and backslash", "\\{\\}\\\\", u"{}\\"},
      {"unknown word before any text hides what follows", "\\foo hidden\\par seen", u"\nseen"},
      {"unknown word after text is ignored", "x\\foo y", u"xy"},
      {"ignorable group the table lacks goes whole", "x{\\*\\foo hidden}y", u"xy"},
      {"unicode with its fallback skipped", "it\\u8217\\'92s", u"it\u2019s"},
      {"unicode skip count of two", "\\uc2\\u12354\\'82\\'a0x", u"\u3042x"},
      {"unicode skip count is the group's", "{\\uc2 a}\\u12354\\'82x", u"a\u3042x"},
      {"upr keeps ud's text only", "{\\upr{ansi}{\\*\\ud{\\u12354\\'3f}}}", u"\u3042"},
      {"caps upper-cases", "\\caps abc", u"ABC"},
      {"hidden text dropped", "\\v abc\\v0 d", u"d"},
      {"character words", "a\\tab b\\emdash\\~c", u"a\tb- c"},
      {"quote words", "\\lquote x\\rquote", u"\u2018x\u2019"},
      {"column and page breaks in table text dropped", "\\trowd\\cellx1000\\intbl a\\page b\\cell\\row",
       u"\u000e" u"ab\u000e"},
      {"bin passes raw bytes", "\\bin3 {}\\x", u"{}\\x"},
      {"destination groups skipped", "a{\\header b}{\\pict 0102}d", u"ad"},
      // The note's text goes among the notes, its mark stays in the text.
      {"a footnote leaves its mark", "a{\\footnote c}{\\footnote e\\par}d", u"a*1*2d"},
      // Units that build elements are never a file's text.
      {"element units left out", "a\\'1cb\\'1d\\'1e\\'1fc{\\footnote x\\'1cy}d", u"abc*1d"},
      {"long words are unknown words", "x\\" + std::string(60, 'a') + " y", u"xy"},
  };
  for (const TextCase& c : cases) {
    // kHeader leaves its outer group open; the brace added here closes it, without which the
    // reader would not answer 0.
    Imported r(kHeader + c.body + "}");
    // A wrong code ends the whole table, since the text of a broken reading says nothing; a wrong
    // text below still lets the later cases run.
    ASSERT_EQ(r.code, 0) << c.name;
    ASSERT_EQ(r.written, 1) << c.name;
    EXPECT_EQ(r.Visible(), c.text) << c.name;
  }
}

// A file of more notes than a document has link ids keeps the notes it can
// and the text after the rest: no note past the last id costs the file.
TEST(RtfImport, NotesPastTheLastLinkIdArePassedOverAndTheFileStays) {
  // Link ids start at 0, so kLastLinkId + 1 notes find one, and this count is two more than that.
  constexpr int kNotes = CFootnoteLinkTable::kLastLinkId + 3;
  std::string body;
  // The letter before each note makes a lost piece of body text countable.
  for (int i = 0; i < kNotes; ++i) body += "a{\\footnote n}";
  Imported r(kHeader + body + "end}");
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.written, 1);
  CFootnoteLinkTable links;
  ASSERT_EQ(links.ReadLinkStream(*r.storage), 1);
  EXPECT_EQ(links.NoteCount(), CFootnoteLinkTable::kLastLinkId + 1);
  const std::u16string visible = r.Visible();
  // The last two notes went without their marks; every letter stayed.
  ASSERT_GT(visible.size(), 6u);
  // The two notes without an id leave their letters side by side, directly before "end".
  EXPECT_EQ(visible.substr(visible.size() - 5), u"aaend");
  // The unit before those two letters belongs to the mark of the last note that was kept.
  EXPECT_NE(visible[visible.size() - 6], u'a');
  EXPECT_EQ(std::count(visible.begin(), visible.end(), u'a'), kNotes);
}

TEST(RtfImport, DamagedInputAnswersACodeAndNeverOverruns) {
  std::string deep = "{\\rtf1";
  for (int i = 0; i < 5000; ++i) deep += "{";
  // Input that ends in the middle of something answers -28, while odd but complete input still
  // imports. Eighty digits fit no integer type, yet cost only the parameter and not the file. \bin
  // asks for 2000000000 bytes where three are left, which counts as cut input.
  const ResultCase cases[] = {
      {"groups nested deep and left open", deep, -28},
      {"parameter of 80 digits", kHeader + "\\fs" + std::string(80, '9') + " x}", 1},
      {"negative parameter of 80 digits", kHeader + "\\li-" + std::string(80, '9') + " x}", 1},
      {"raw bytes asked past the end", kHeader + "\\bin2000000000 ab}", -28},
      {"escape cut by the end", kHeader + "x\\'4", -28},
      {"unicode cut by the end", kHeader + "x\\u12354", -28},
      {"lead byte cut by the end", kHeader + "x\x82", -28},
      {"field cut inside its instruction", kHeader + "{\\field{\\*\\fldinst EQ \\\\o\\\\ad(", -28},
      {"instruction of 300 bytes", kHeader + "{\\field{\\*\\fldinst EQ \\\\o(" + std::string(300, 'a') +
                                         ")}{\\fldrslt x}}}", 1},
      {"ignorable group inside an equation", kHeader + "{\\field{\\*\\fldinst eq \\\\o{\\*\\fldin x}\\\\ad(a,b)}"
                                                       "{\\fldrslt r}}}", 1},
      {"semicolon before a brace in font -1", kHeader + "\\f-1 a;{;}b}", 1},
      {"symbol field without a number", kHeader + "{\\field{\\*\\fldinst SYMBOL \\\\f \"}{\\fldrslt x}}}", 1},
      {"row of 150 cells", kHeader + [] {
         // The lambda runs at once and builds a row whose 150 cell edges, 50 to 7500, match its
         // 150 cells.
         std::string row = "\\trowd";
         for (int i = 1; i <= 150; ++i) row += "\\cellx" + std::to_string(i * 50);
         row += "\\intbl ";
         for (int i = 0; i < 150; ++i) row += "c\\cell ";
         return row + "\\row}";
       }(), 1},
      {"cells with no cellx", kHeader + "\\trowd\\intbl a\\cell b\\cell\\row}", 1},
      {"default tab of 0 before a row", kHeader + "\\deftab0 a\\tab b\\par\\trowd\\cellx8640\\intbl c\\cell\\row}", 1},
      {"tab positions past the list", kHeader + [] {
         std::string tabs;
         for (int i = 1; i <= 40; ++i) tabs += "\\tx" + std::to_string(i * 100);
         return tabs + " x}";
       }(), 1},
      {"face name of 200 letters", "{\\rtf1{\\fonttbl{\\f0 " + std::string(200, 'F') + ";}}x}", 1},
  };
  for (const ResultCase& c : cases) {
    auto source = StreamOf(c.rtf);
    auto storage = NewStorage();
    // Only the code is compared here; how much of the text a damaged file keeps is left open.
    EXPECT_EQ(ImportRtf(*source, *storage), c.result) << c.name;
  }
}

TEST(RtfReader, StoresWhatEachWordSays) {
  // No group: the formatting stays in force at the end of the input.
  Imported r("\\rtf1\\b2\\uld5\\fs\\linestarts5\\i\\i0\\up");
  // Without a brace there is no group left open, so the end of the input is a normal end and
  // answers 0.
  ASSERT_EQ(r.code, 0);
  const RtfGroupState& s = r.reader->Current();
  EXPECT_EQ(s.chars[rtf::kChB], 2);
  EXPECT_EQ(s.chars[rtf::kChUl], 4);  // uld always stores its own value
  EXPECT_EQ(s.chars[rtf::kChFs], 0);
  // \i followed by \i0: the later word wins.
  EXPECT_EQ(s.chars[rtf::kChI], 0);
  EXPECT_EQ(s.chars[rtf::kChUp], 1);
  EXPECT_EQ(s.sect[rtf::kSeLinestarts], 5);
}

TEST(RtfReader, GroupsBringBackTheFormattingOfTheirStart) {
  // The closing brace that brings the depth to 0 ends the document, so the outer group stays open.
  Imported r("{\\rtf1\\b{\\i\\fs40\\qc}\\ul");
  ASSERT_EQ(r.code, rtf_code::kOpenGroups);
  const RtfGroupState& s = r.reader->Current();
  EXPECT_EQ(s.chars[rtf::kChB], 1);
  EXPECT_EQ(s.chars[rtf::kChI], 0);
  // \fs40 ended with the inner group, so the size is back at the default of 24 half-points.
  EXPECT_EQ(s.chars[rtf::kChFs], 24);
  EXPECT_EQ(s.para[rtf::kPaAlign], 0);
  EXPECT_EQ(s.chars[rtf::kChUl], 1);
}

TEST(RtfKeywordTables, HoldEveryEntryOnceInItsLetterGroup) {
  // The sizes are pinned, so adding or removing a row means changing the number here too.
  EXPECT_EQ(rtf::kKeywordCount, 824u);
  EXPECT_EQ(rtf::kPropertyCount, 320u);
  EXPECT_EQ(rtf::kFieldNameCount, 167u);
  EXPECT_EQ(rtf::kParaRecordRowCount, 66u);
  // Each group leads with its named entry, and every word stands in its letter's group.
  std::size_t group = 0;
  for (std::size_t k = 0; k < rtf::kKeywordCount; ++k) {
    const char* name = rtf::kKeywords[k].name;
    // Group 0 takes names that do not start with a lower-case letter; 'a' gives 1 and 'z' gives
    // 26.
    const std::size_t own = name[0] >= 'a' && name[0] <= 'z' ? static_cast<std::size_t>(name[0] - 'a' + 1) : 0;
    if (own != group) {
      // A new group must be the very next one, so a letter that is skipped, or that turns up again
      // later, stops the test.
      ASSERT_EQ(own, group + 1) << name;
      group = own;
      EXPECT_STREQ(name, rtf::kLetterFirst[group]);
    }
  }
  // As the group moves by single steps, reaching 26 proves that no letter is without a word.
  EXPECT_EQ(group, 26u);
  // Each property word names its own row.
  for (const rtf::KeywordEntry& entry : rtf::kKeywords) {
    // Only entries of kind 4 are checked as indexes into kProperties.
    if (entry.kind != 4) continue;
    // This must come before the lookup below. The cast turns a negative index into a huge one, so
    // that fails here as well.
    ASSERT_LT(static_cast<std::size_t>(entry.index), rtf::kPropertyCount) << entry.name;
    EXPECT_EQ(rtf::kProperties[entry.index].id, entry.index) << entry.name;
  }
  // The two misspelt lower-case names stand as they always have.
  std::set<std::string> names;
  // The walk starts at row 1 and ends at the row whose name is null.
  for (std::size_t k = 1; rtf::kFieldNames[k].name; ++k) names.insert(rtf::kFieldNames[k].name);
  EXPECT_TRUE(names.count("doccariable"));
  EXPECT_TRUE(names.count("merfeseq"));
  // Correcting the spelling in the table, or adding the correct name beside it, fails here.
  EXPECT_FALSE(names.count("docvariable"));
  int dashes = 0;
  for (const rtf::KeywordEntry& entry : rtf::kKeywords) dashes += std::strcmp(entry.name, "brdrdash") == 0;
  // One name stands twice, so a keyword's name alone does not identify its entry.
  EXPECT_EQ(dashes, 2);
}

}  // namespace
}  // namespace mavo::ovmavo

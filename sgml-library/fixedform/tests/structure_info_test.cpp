// The structure text of a fixed form read entry by entry, its option
// records, and its reduced form for older readers.

#include <gtest/gtest.h>

#include <string>

#include "sgml-library/fixedform/structure_info.h"

namespace mavo::sgml {
namespace {

TEST(StructureInfoParse, EntriesGiveKindLevelNameCodeAndFrameAndOptionTexts) {
  struct Case {
    const char16_t* text;
    StructureEntryKind kind;
    std::int32_t level;
    const char16_t* name;
    std::int32_t code;
    const char16_t* frame;
    const char16_t* options;
  };
  const Case cases[] = {
      {u" 0:[doc]:+:101:0:/1 b/::", ElementEntry, 0, u"doc", 101, u"/1 b/", u""},
      {u"1:[a\\]:b]:<:0:0:::", AttributeEntry, 1, u"a]:b", 0, u"", u""},
      {u"1:[id]:>:101:0:::", AttributeEntry, 1, u"id", 101, u"", u""},
      {u"2:[#+3.Amount]:-:0:0:::", CellEntry, 2, u"#+3.Amount", 0, u"", u""},
      {u"2:[**7]:=:0:0::1:", FixedTextEntry, 2, u"**7", 0, u"", u"1"},
      {u"3:[**x.Label]:*:0:1:::", LabelTextEntry, 3, u"**x.Label", 0, u"", u""},
      {u"12:[##4.c]:#:0:0::1 \"a\" \"b:\" \"c\":", ControlEntry, 12, u"##4.c", 0, u"", u"1 \"a\" \"b:\" \"c\""},
      {u"1:[x]:?:105:0:/6 b 0//20 r 0 1 rb 0 1 rt 0/::", IgnoredEntry, 1, u"x", 105,
       u"/6 b 0//20 r 0 1 rb 0 1 rt 0/", u""},
      {u"1:[p]:+:0:0:/0 big 1 size \"a b:c\" 14 18 16/:a\\:b:", ElementEntry, 1, u"p", 0,
       u"/0 big 1 size \"a b:c\" 14 18 16/", u"a\\:b"},
  };
  for (const Case& c : cases) {
    std::u16string text(c.text);
    std::size_t pos = 0;
    StructureEntry entry;
    std::u16string frame, options;
    EXPECT_EQ(ParseStructureEntry(text, &pos, &entry, &frame, &options), c.kind);
    EXPECT_EQ(entry.level, c.level);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.code, c.code);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(options, c.options);
    EXPECT_EQ(pos, text.size());
  }
}

TEST(StructureInfoParse, AnUnknownOperationOrAMissingBracketIsMalformed) {
  for (const char16_t* text : {u"1:[x]:!:0:0:::", u"1:x]:+:0:0:::", u"1:[x]:+0:0:::", u"1:[x"}) {
    std::size_t pos = 0;
    StructureEntry entry;
    EXPECT_EQ(ParseStructureEntry(text, &pos, &entry, nullptr, nullptr), kMalformedEntry);
  }
  std::size_t pos = 0;
  EXPECT_EQ(ParseStructureEntry(u"", &pos, nullptr, nullptr, nullptr), kEndOfStructure);
}

TEST(StructureInfoParse, AWalkReadsEveryEntryOfAFullOrReducedText) {
  const std::u16string full = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:::";
  const std::u16string reduced = ReduceStructureInfo(full);
  EXPECT_EQ(reduced, u"0:[doc]:+:101:0 1:[title]:+:101:0 2:[#+1.T]:-:0:0");
  for (const std::u16string& text : {full, reduced}) {
    std::size_t pos = 0;
    std::u16string names;
    for (;;) {
      while (pos < text.size() && text[pos] == u' ') ++pos;
      StructureEntry entry;
      StructureEntryKind kind = ParseStructureEntry(text, &pos, &entry, nullptr, nullptr);
      if (kind == kEndOfStructure) break;
      ASSERT_GT(kind, 0);
      names += entry.name + u"/" + static_cast<char16_t>(u'0' + entry.level) + u";";
    }
    EXPECT_EQ(names, u"doc/0;title/1;#+1.T/2;");
  }
}

TEST(StructureInfoParse, LongNamesAreCutTo499Units) {
  std::u16string name(700, u'n');
  std::u16string text = u"0:[" + name + u"]:+:0:0:::";
  std::size_t pos = 0;
  StructureEntry entry;
  EXPECT_EQ(ParseStructureEntry(text, &pos, &entry, nullptr, nullptr), ElementEntry);
  EXPECT_EQ(entry.name.size(), 499u);
  EXPECT_EQ(pos, text.size());
}

TEST(StructureInfoReduce, KeepsFiveFieldsOfEachEntry) {
  EXPECT_EQ(ReduceStructureInfo(u" 1:[doc]:+:101:0:/1 a/:x: 2:[title]:-:0:0:::"), u"1:[doc]:+:101:0 2:[title]:-:0:0");
  EXPECT_EQ(ReduceStructureInfo(u""), u"");
  EXPECT_EQ(ReduceStructureInfo(u" \t 0:[a]:+:1:1:/6 b 0/:\"q:x\": 1:[b]:-:0:0:::"), u"0:[a]:+:1:1 1:[b]:-:0:0");
}

TEST(StructureInfoCells, NumbersFollowTwoMarks) {
  struct Case {
    const char16_t* name;
    std::int32_t cell;
  };
  const Case cases[] = {{u"#+3.Amount", 3}, {u"#3.Amount", -1}, {u"#+12.Name", 12}, {u"??7", 7},
                        {u"<#40", 40},      {u"#+.x", -1},       {u"#+x.y", -1},     {u"", -1}};
  for (const Case& c : cases) EXPECT_EQ(GetCellNumber(c.name), c.cell) << static_cast<int>(c.cell);
}

TEST(StructureInfoText, EscapesRoundTripAndWordsAndQuotesRead) {
  EXPECT_EQ(EscapeStructureText(u"a\"b\\c]d"), u"a\\\"b\\\\c\\]d");
  EXPECT_EQ(UnescapeStructureText(EscapeStructureText(u"a\"b\\c]d")), u"a\"b\\c]d");
  std::u16string word;
  const std::u16string text = u"one \"t\\\"w o\" x";
  std::size_t p = ReadWord(text, 0, &word);
  EXPECT_EQ(word, u"one");
  std::u16string quoted;
  p = ReadQuoted(text, p, &quoted);
  EXPECT_EQ(quoted, u"t\"w o");
  EXPECT_EQ(text.substr(p), u"x");
}

TEST(StructureInfoOptions, AControlEntryReadsItsSubtypeTextsAndPairs) {
  const std::u16string options = u"1 \"a\" \"b\" \"c\" 1 2 \"keyA\" \"valueA\" \"keyB\" \"valueB\"";
  FieldOptions o(ControlEntry, &options);
  EXPECT_EQ(o.subtype(), u"1");
  EXPECT_EQ(o.text1(), u"a");
  EXPECT_EQ(o.text2(), u"b");
  EXPECT_EQ(o.text3(), u"c");
  EXPECT_EQ(o.word(), u"1");
  EXPECT_EQ(o.pairCount(), 2);
  ASSERT_NE(o.FindValue(u"keyB"), nullptr);
  EXPECT_EQ(*o.FindValue(u"keyB"), u"valueB");
  EXPECT_EQ(*o.FindValue(u"keyA"), u"valueA");
  EXPECT_EQ(o.FindValue(u"KEYB"), nullptr);
  EXPECT_EQ(*o.GetKey(1), u"keyB");
  EXPECT_EQ(o.GetValue(2), nullptr);

  const std::u16string choices = u"0 \"t1\" \"t2\" \"t3\" \"c1\" \"c2\" \"c3\" \"c4\"";
  FieldOptions c(ControlEntry, &choices);
  ASSERT_EQ(c.choices().size(), 4u);
  EXPECT_EQ(c.choices()[1], u"c2");
  const std::u16string extras = u"2 \"t1\" \"t2\" \"t3\" 1 \"e1\" \"e2\"";
  FieldOptions e(ControlEntry, &extras);
  EXPECT_EQ(e.word(), u"1");
  EXPECT_EQ(e.extra1(), u"e1");
  EXPECT_EQ(e.extra2(), u"e2");
  const std::u16string empty;
  EXPECT_EQ(FieldOptions(ControlEntry, &empty).word(), u"0");
  const std::u16string other = u"x \"a\"";
  EXPECT_EQ(FieldOptions(ControlEntry, &other).text1(), u"");
}

TEST(StructureInfoOptions, FixedTextsCarryAFlag) {
  const std::u16string one = u"1", empty, other = u"7";
  EXPECT_EQ(FieldOptions(FixedTextEntry, &one).GetFlag(), u"1");
  EXPECT_EQ(FieldOptions(LabelTextEntry, &one).GetFlag(), u"1");
  EXPECT_EQ(FieldOptions(FixedTextEntry, &empty).GetFlag(), u"0");
  EXPECT_EQ(FieldOptions(FixedTextEntry, nullptr).GetFlag(), u"0");
  EXPECT_EQ(FieldOptions(FixedTextEntry, &other).GetFlag(), u"0");
  EXPECT_EQ(FieldOptions(CellEntry, &one).GetFlag(), u"0");
}

}  // namespace
}  // namespace mavo::sgml

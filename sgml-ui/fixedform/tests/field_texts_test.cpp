// The texts a field node carries, as tables: its name's region and content,
// its property text read and written, the markup escaping of its texts, the
// system variables a content may name, the character attribute text of its
// rows and the sizes a size row keeps.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sgml-ui/common/system_variable_table.h"
#include "sgml-ui/fixedform/char_attr_value.h"
#include "sgml-ui/fixedform/char_size_dialog.h"
#include "sgml-ui/fixedform/content_property.h"

namespace mavo::sgml {
namespace {

TEST(FieldTexts, ANodeNameGivesItsRegionAndContent) {
  struct Case {
    std::uint32_t kind;
    const char16_t* name;
    std::optional<std::u16string> region, content;
  };
  const Case cases[] = {
      {kFieldKindNormal, u"##7.abc##", u"7", u"abc"},
      // only the closing marker goes
      {kFieldKindNormal, u"##7.a##b##", u"7", u"a##b"},
      {kFieldKindNormal, u"##未登録.##", u"未登録", u""},
      {kFieldKindContent, u"**本文", std::nullopt, u"本文"},
      {kFieldKindFixed, u"++12.<<日付１>>", u"12", u"<<日付１>>"},
      {kFieldKindSelection, u"<<3.a.b", u"3", u"a.b"},
      {kFieldKindFixedAlike, u"??4.x", u"4", u"x"},
      {kFieldKindFixed, u"++5", u"5", std::nullopt},
      {kFieldKindNormal, u"##", std::nullopt, std::nullopt},
      {kFieldKindNormal, u"##.x##", std::nullopt, u"x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeRegionText(c.name), c.region) << static_cast<const void*>(c.name);
    EXPECT_EQ(NodeContentText(c.kind, c.name), c.content) << static_cast<const void*>(c.name);
  }
}

TEST(FieldTexts, UpdateFlagsAndSelectionsReadAsTheirKindSays) {
  struct Case {
    std::uint32_t kind;
    const char16_t* text;
    const char16_t* update;
    const char16_t* selection;
    std::int32_t items;
  };
  const Case cases[] = {
      {kFieldKindFixed, u"1", u"1", u"", 0},
      {kFieldKindFixed, u"x1", u"0", u"", 0},
      {kFieldKindContent, u"", u"0", u"", 0},
      {kFieldKindNormal, u"1", u"1", u"", 0},
      {kFieldKindNormal, u"Yes", u"0", u"", 0},
      // a node made normal from a list keeps the list
      {kFieldKindNormal, u"1 \"n\" \"m\" \"t\" 0 1 \"T\" \"V\"", u"", u"1", 1},
      {kFieldKindSelection, u"9 \"n\"", u"", u"", 0},
  };
  for (const Case& c : cases) {
    const ContentProperty p(c.kind, c.text);
    EXPECT_EQ(p.updateFlag, c.update) << static_cast<const void*>(c.text);
    EXPECT_EQ(p.selectionKind, c.selection) << static_cast<const void*>(c.text);
    EXPECT_EQ(p.itemCount, c.items) << static_cast<const void*>(c.text);
  }
  const ContentProperty list(kFieldKindNormal, u"1 \"n\" \"m\" \"t\" 0 1 \"T\" \"V\"");
  ASSERT_NE(list.Title(0), nullptr);
  EXPECT_EQ(*list.Title(0), u"T");
  EXPECT_EQ(*list.Value(0), u"V");
  EXPECT_EQ(list.Title(1), nullptr);
}

TEST(FieldTexts, SelectionTextsReadBackWhatWasWritten) {
  ContentProperty list;
  list.selectionKind = u"1";
  list.name = u"名称";
  list.note = u"注";
  list.itemText = u"a\\b";
  list.allowOther = u"1";
  list.titles = {u"t\\1", u"t]2", u"中"};
  list.values = {u"v1", u"", u"中値"};
  const std::u16string text = list.SelectionText();
  EXPECT_EQ(text, u"1 \"名称\" \"注\" \"a\\\\b\" 1 3 \"t\\\\1\" \"v1\" \"t\\]2\" \"\" \"中\" \"中値\"");
  const ContentProperty back(kFieldKindSelection, text);
  EXPECT_EQ(back.name, u"名称");
  EXPECT_EQ(back.itemText, u"a\\b");
  EXPECT_EQ(back.allowOther, u"1");
  EXPECT_EQ(back.titles, list.titles);
  EXPECT_EQ(back.values, list.values);
  ContentProperty check;
  check.selectionKind = u"0";
  check.itemText = u"<x>";
  check.checkedText = u"はい";
  check.popupCheckText = u"<p>";
  EXPECT_EQ(check.SelectionText(), u"0 \"\" \"\" \"&lt;x&gt;\" \"はい\" \"\" \"<p>\" \"\"");
  ContentProperty provider;
  provider.selectionKind = u"2";
  provider.providerId = u"OV.P";
  provider.providerSettings = u"s\"1";
  const ContentProperty p(kFieldKindSelection, provider.SelectionText());
  EXPECT_EQ(p.providerId, u"OV.P");
  EXPECT_EQ(p.providerSettings, u"s\"1");
  EXPECT_EQ(p.allowOther, u"0");
  // the name is cut to 30 bytes before it is written: 15 full-width characters
  ContentProperty wide;
  wide.selectionKind = u"0";
  wide.name = std::u16string(16, u'名');
  EXPECT_EQ(ContentProperty(kFieldKindSelection, wide.SelectionText()).name, std::u16string(15, u'名'));
}

TEST(FieldTexts, MarkupEscapeKeepsVariablesInContentsOnly) {
  struct Case {
    MarkupEscapeMode mode;
    const char16_t* text;
    const char16_t* escaped;
  };
  const Case cases[] = {
      {MarkupEscapeMode::kContent, u"<<日付１>> < b > \"q\" &amp;", u"<<日付１>> &lt; b &gt; &quot;q&quot; &amp;"},
      {MarkupEscapeMode::kSelection, u"<<日付１>> &", u"&lt;&lt;日付１&gt;&gt; &"},
      {MarkupEscapeMode::kContent, u"<<<", u"<<&lt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkupEscape(c.text, c.mode), c.escaped);
  EXPECT_EQ(BuildNodeName(kFieldKindContent, u"", u"a<b", u""), u"**a&lt;b");
  EXPECT_EQ(BuildNodeName(kFieldKindNormal, u"7", u"a<b", u""), u"##7.a<b##");
  EXPECT_EQ(BuildNodeName(kFieldKindSelection, u"未登録", u"", u"<<x"), u"<<未登録.&lt;&lt;x");
  EXPECT_EQ(BuildNodeName(0x1000, u"7", u"a", u"b"), u"");
}

TEST(FieldTexts, OnlyKnownVariablesInClosedBracketsPass) {
  struct Case {
    const char16_t* text;
    bool passes;
  };
  const Case cases[] = {
      {u"作成 <<日付１>> <<秒１>>", true}, {u"a < b > c >> d", true}, {u"<<日付9>>", false},
      {u"終わり <<日付１", false},          {u"<<日付１ >>", false},    {u"", true},
      {u"<<a<b>>", false},
  };
  const SystemVariableTable table;
  for (const Case& c : cases) EXPECT_EQ(table.CheckText(c.text), c.passes) << static_cast<const void*>(c.text);
  EXPECT_EQ(table.Name(0), u"日付１");
  EXPECT_EQ(table.Name(14), u"秒１");
  EXPECT_EQ(table.Description(9), u"日本語表記（日／月／火／水／木／金／土）");
  EXPECT_TRUE(table.Name(15).empty());
}

TEST(FieldTexts, CharacterAttributeRowsReadBackInRowOrder) {
  // no parser: entries cannot be listed, so pairs find no entry
  CharFormatRows rows;
  SplitCharFormatText(u"/3 big 0 20.0 30.0 25.0//6 b 0//20 r 0 1 rb 0 1 rt 0//21 sgml 0 1/", nullptr, rows);
  ASSERT_TRUE(rows.rows[3]);
  EXPECT_EQ(rows.rows[3]->Size(0), u"20.0");
  EXPECT_EQ(rows.rows[3]->Size(2), u"25.0");
  ASSERT_TRUE(rows.rows[6]);
  EXPECT_EQ(rows.rows[20]->parentKind, 1);
  EXPECT_EQ(rows.rows[20]->parentName, u"rb");
  EXPECT_EQ(rows.rows[20]->rubyName, u"rt");
  EXPECT_EQ(*rows.rows[21]->paragraphFlag, u"1");
  EXPECT_EQ(CharFormatText(rows), u"/3 big 0 20.0 30.0 25.0//6 b 0//20 r 0 1 rb 0 1 rt 0//21 sgml 0 1/");
  CharFormatRows none;
  SplitCharFormatText(u"", nullptr, none);
  EXPECT_EQ(CharFormatText(none), u"");
  // a row without its closing "/" ends the reading; the rows before stay
  CharFormatRows cut;
  SplitCharFormatText(u"/6 b 0//7 i 0", nullptr, cut);
  EXPECT_TRUE(cut.rows[6]);
  EXPECT_FALSE(cut.rows[7]);
  // given values are written with their names, in list order
  CharAttrValue v;
  v.elementName = u"b";
  v.Append({u"x", u"1", 2, 5, u"", kEntryGiven});
  v.Append({u"y", std::nullopt, 2, 5, u"", 0});
  v.Append({u"z", u"三", 2, 5, u"", kEntryGiven});
  EXPECT_EQ(v.RowText(7), u"/7 b 2 x \"1\" z \"三\"/");
  EXPECT_EQ(GivenAttributesText(v.entries), u"x=\"1\"z=\"三\"");
  for (const char16_t* bad : {u"a\"b", u"a/b", u"a:b"}) EXPECT_FALSE(CarriableValue(bad));
  EXPECT_TRUE(CarriableValue(u"a b"));
}

TEST(FieldTexts, ASizeIsKeptWithOneDecimalOrNotAtAll) {
  struct Case {
    const char16_t* typed;
    std::optional<std::u16string> kept;
  };
  const Case cases[] = {
      {u"500.0", u"500.0"}, {u"3.0", u"3.0"},   {u"500.1", std::nullopt}, {u"2.9", std::nullopt},
      {u"3.x", std::nullopt}, {u"-5", std::nullopt}, {u"", std::nullopt},   {u"7", u"7.0"},
      {u"7.25", u"7.2"},    {u"7.", u"7."},     {u"12.345", u"12.3"},     {u"3", u"3.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizedSize(c.typed), c.kept) << static_cast<const void*>(c.typed);
}

}  // namespace
}  // namespace mavo::sgml

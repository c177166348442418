// The numbering table's format side: level format strings, the program's and
// the user's default levels, block 0x2001, and the numbers and texts of
// numbering elements and references made from the levels.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor-control/elements/notes/numbering_format_table.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using Units = std::vector<std::uint16_t>;
using platform::RegistryKey;
using platform::RegistryRoot;

constexpr std::uint16_t N = NumberingLevel::kNumberItem;

Units ItemUnits(const NumberingLevel& l) { return Units(l.units.begin(), l.units.begin() + l.ItemCount()); }
Units ItemKinds(const NumberingLevel& l) { return Units(l.kinds.begin(), l.kinds.begin() + l.ItemCount()); }

TEST(NumberingLevelFormatTest, FormatStringsParseIntoItemsAndBuildBack) {
  const struct Case {
    std::u16string text;
    int parsed;
    Units units;
    Units kinds;
    std::u16string built;
    int builtResult;
  } cases[] = {
      {u"第%１章", 1, {u'第', 2, u'章'}, {0, N, 0}, u"第%１章", 1},
      {u"%{4}%１－%１", 1, {u'{', u'4', u'}', 2, u'－', 2}, {N, N, N, N, 0, N}, u"%{4}%１－%１", 1},
      {u"%1.", 1, {1, u'.'}, {N, 0}, u"%1.", 1},
      {u"第%一章", 1, {u'第', 3, u'章'}, {0, N, 0}, u"第%一章", 1},
      {u"\\%%1", 1, {u'%', 1}, {0, N}, u"\\%%1", 1},
      // A reference to a level the set does not have keeps what was read of it.
      {u"%{15}", 0, {u'{', u'1', u'5'}, {N, N, N}, u"%{15", 0},
      {u"a%{2x}", 0, {u'a', u'{', u'2'}, {0, N, N}, u"a%{2", 0},
      {u"%x", 0, {}, {}, u"", 1},
      {u"*\\q%1", 0, {u'*'}, {0}, u"*", 1},
      {u"%", 0, {}, {}, u"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    NumberingLevel level;
    level.units.fill(0x55);
    level.parent = 3;
    EXPECT_EQ(ParseLevelFormat(c.text, 14, level), c.parsed);
    EXPECT_EQ(ItemUnits(level), c.units);
    EXPECT_EQ(ItemKinds(level), c.kinds);
    EXPECT_EQ(level.parent, 3) << "the parse touches only the items";
    std::u16string built;
    EXPECT_EQ(BuildLevelFormat(level, 14, built), c.builtResult);
    EXPECT_EQ(built, c.built);
  }
  NumberingLevel longest;
  EXPECT_EQ(ParseLevelFormat(std::u16string(60, u'x'), 14, longest), 1);
  EXPECT_EQ(longest.ItemCount(), NumberingLevel::kItems) << "a level holds 51 items";
}

class NumberingTableTest : public ::testing::Test {
 protected:
  RegistryKey Section(const std::string& name) {
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Orvane\\Mavo\\8.0\\USER\\" + name, key),
              platform::ERROR_SUCCESS);
    return key;
  }
  std::u16string Format(CNumberingFormatTable& t, int index) {
    std::u16string text;
    EXPECT_EQ(t.GetLevelFormat(index, text), 1);
    return text;
  }
  // A numbering element of level at position.
  void Add(CNumberingFormatTable& t, std::uint16_t id, int level, std::int32_t position, int initial = -1) {
    ASSERT_TRUE(t.AddLink(level, initial, id));
    ASSERT_TRUE(t.RegisterNumbering(id, position));
  }
  std::u16string Text(CNumberingFormatTable& t, std::uint16_t id) {
    std::u16string text;
    const CNumberingLinkTable::Link* link = t.FindLink(id);
    EXPECT_NE(link, nullptr);
    const std::int32_t n = t.FormatNumbering(id, link ? link->position : 0, text);
    EXPECT_EQ(n, static_cast<std::int32_t>(text.size()));
    return text;
  }

  platform::TempSettingsHome home_;
};

TEST_F(NumberingTableTest, TheProgramsFourteenLevels) {
  CNumberingFormatTable t;
  const struct {
    const char16_t* format;
    int parent;
  } expected[] = {
      {u"第%１章", -1}, {u"第%１節", 0}, {u"第%１項", 1}, {u"%１", -1},       {u"%{4}%１－%１", 3},
      {u"図%①", -1},   {u"表%１", -1},  {u"%1.", -1},    {u"%{8}%1.%1.", 7}, {u"%{8}%1.%{9}%1.%1", 8},
      {u"%1)", 7},      {u"%①", -1},     {u"(%ｱ)", -1},   {u"§%１", -1},
  };
  ASSERT_EQ(t.GetLevelCount(), 14);
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(Format(t, i), expected[i].format);
    EXPECT_EQ(t.GetParent(i), expected[i].parent);
    std::u16string style;
    ASSERT_EQ(t.GetStyleName(i, style), 1);
    EXPECT_EQ(style, u"標準");
  }
  EXPECT_EQ(t.GetReferStyleName(), u"標準");
  EXPECT_EQ(t.GetLevel(14), nullptr) << "no fifteenth level";
  EXPECT_EQ(t.GetParent(14), -1);
  EXPECT_EQ(t.SetParent(14, 1), 0);
}

TEST_F(NumberingTableTest, TheUsersLevelsComeFromTheSettingsWhenAllAreThere) {
  RegistryKey section = Section("System\\Document\\Numbering");
  for (int n = 1; n <= 14; ++n) {
    const std::string i = std::to_string(n);
    ASSERT_EQ(section.SetString("Format" + i, n == 1 ? "\x81\x98%1" : "%1"), platform::ERROR_SUCCESS);  // §%1
    ASSERT_EQ(section.SetString("ParentNumber" + i, n == 3 ? "-1" : n == 4 ? "2" : "0"), platform::ERROR_SUCCESS);
    ASSERT_EQ(section.SetString("StyleSheetName" + i, "NoSuchStyle"), platform::ERROR_SUCCESS);
  }
  {
    CNumberingFormatTable t;
    EXPECT_EQ(Format(t, 0), u"§%1");
    EXPECT_EQ(t.GetParent(2), -1) << "ParentNumber3 -1: none";
    EXPECT_EQ(t.GetParent(3), 1) << "ParentNumber4 2: index 1";
    std::u16string style;
    ASSERT_EQ(t.GetStyleName(0, style), 1);
    EXPECT_EQ(style, u"標準") << "a style the document lacks";
  }
  // One value missing: every level comes from the program.
  ASSERT_EQ(section.DeleteValue("Format7"), platform::ERROR_SUCCESS);
  CNumberingFormatTable t;
  EXPECT_EQ(Format(t, 0), u"第%１章");
  EXPECT_EQ(t.GetParent(3), -1);
}

TEST_F(NumberingTableTest, LevelsNumberUnderTheirParentsAndFromInitialValues) {
  CNumberingFormatTable t;
  // Levels 1 and 2, 1 the parent of 2: 1, 2, 2, 1, 2.
  const int levels[] = {0, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) Add(t, static_cast<std::uint16_t>(i + 1), levels[i], 10 * (i + 1));
  const std::int32_t numbers[] = {1, 1, 2, 2, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.ComputeNumber(static_cast<std::uint16_t>(i + 1)), numbers[i]) << i;
  EXPECT_EQ(Text(t, 1), u"第１章");
  EXPECT_EQ(Text(t, 5), u"第１節");

  // An initial value fixes a number and the next of its level follows it;
  // one above 999 is no initial value.
  CNumberingFormatTable u;
  Add(u, 1, 6, 10, 5);
  Add(u, 2, 6, 20);
  Add(u, 3, 6, 30, 1000);
  Add(u, 4, 6, 40, -3);
  EXPECT_EQ(Text(u, 1), u"表５");
  EXPECT_EQ(Text(u, 2), u"表６");
  EXPECT_EQ(Text(u, 3), u"表７");
  EXPECT_EQ(Text(u, 4), u"表８");
  EXPECT_FALSE(u.FindLink(3)->hasInitial);
  // Moving a link ahead of another renumbers both.
  ASSERT_TRUE(u.RegisterNumbering(4, 15));
  EXPECT_EQ(Text(u, 4), u"表６");
  EXPECT_EQ(Text(u, 2), u"表７");
}

TEST_F(NumberingTableTest, ReferencesToOtherLevelsTakeTheNearestNumberBefore) {
  CNumberingFormatTable t;
  // Level 9 is "%{8}%1.%1." under level 8.
  Add(t, 1, 7, 10);
  Add(t, 2, 7, 20);
  Add(t, 3, 8, 30);
  Add(t, 4, 8, 40);
  Add(t, 5, 9, 50);
  Add(t, 6, 10, 60);
  EXPECT_EQ(Text(t, 3), u"2.1.");
  EXPECT_EQ(Text(t, 4), u"2.2.");
  EXPECT_EQ(Text(t, 5), u"2.2.1");
  EXPECT_EQ(Text(t, 6), u"1)") << "level 11 restarts under level 8 only";
  // Level 5 refers to level 4; without one before it the reference shows nothing.
  Add(t, 7, 4, 5);
  EXPECT_EQ(Text(t, 7), u"－１");
}

TEST_F(NumberingTableTest, ADamagedSetOfParentsStillNumbers) {
  CNumberingFormatTable t;
  ASSERT_EQ(t.SetParent(0, 1), 1);
  ASSERT_EQ(t.SetParent(1, 0), 1);  // a loop
  Add(t, 1, 0, 10);
  Add(t, 2, 1, 20);
  Add(t, 3, 0, 30);
  EXPECT_EQ(t.ComputeNumber(3), 1);
  // A level outside the set shows nothing.
  Add(t, 4, 20, 40);
  EXPECT_EQ(Text(t, 4), u"");
}

TEST_F(NumberingTableTest, AReferenceShowsItsTargetAndEqualSignsOnceItIsGone) {
  CNumberingFormatTable t;
  Add(t, 1, 0, 10);
  Add(t, 2, 0, 20);
  ASSERT_TRUE(t.AddReference(7, 2));
  EXPECT_TRUE(t.FindLink(2)->referenced);
  std::u16string text;
  ASSERT_EQ(t.FormatNumberingRef(7, 30, text), 3);
  EXPECT_EQ(text, u"第２章");
  ASSERT_TRUE(t.RemoveNumbering(2));
  // "第２章" is six bytes in the code page: six "=", once.
  ASSERT_EQ(t.FormatNumberingRef(7, 30, text), 6);
  EXPECT_EQ(text, u"======");
  EXPECT_EQ(t.FormatNumberingRef(7, 30, text), 0);
  // The references' style is the table's.
  t.SetReferStyleName(u"参照");
  std::u16string style;
  ASSERT_TRUE(t.GetNumberingRefStyleName(7, style));
  EXPECT_EQ(style, u"参照");
}

TEST_F(NumberingTableTest, TheFormatsBlockKeepsChangedSetsAndReadsThemBack) {
  CNumberingFormatTable t;
  std::vector<std::uint8_t> block;
  ASSERT_EQ(t.WriteFormatsBlock(block, 0, 6), 1);
  EXPECT_TRUE(block.empty()) << "defaults, no links, no references: no block";

  ASSERT_EQ(t.SetLevelFormat(0, u"§%１"), 1);
  ASSERT_EQ(t.SetStyleName(1, u"見出し"), 1);
  t.SetReferStyleName(u"");
  ASSERT_EQ(t.Select(3, 9), 1);
  ASSERT_EQ(t.SetLevelFormat(2, u"[%a]"), 1);
  ASSERT_EQ(t.SetParent(2, -1), 1);
  for (int keyKind : {6, 5}) {
    SCOPED_TRACE(keyKind);
    ASSERT_EQ(t.WriteFormatsBlock(block, 0, keyKind), 1);
    ASSERT_GT(block.size(), 6u);
    EXPECT_EQ(block[0], 0x20);
    EXPECT_EQ(block[1], 0x01);
    const std::uint32_t length = (block[2] << 24) | (block[3] << 16) | (block[4] << 8) | block[5];
    EXPECT_EQ(length, block.size() - 6);

    CNumberingFormatTable back;
    ASSERT_EQ(back.ReadFormatsBlock(std::span(block).subspan(6), 0), 1);
    ASSERT_EQ(back.Select(0, 0), 1);
    EXPECT_EQ(Format(back, 0), u"§%１");
    std::u16string style;
    ASSERT_EQ(back.GetStyleName(1, style), 1);
    EXPECT_EQ(style, u"見出し");
    EXPECT_EQ(back.GetReferStyleName(), u"") << "an empty name is kept empty";
    ASSERT_TRUE(back.HasSet(3, 9)) << "the frame's set is read back as (3, key2)";
    ASSERT_EQ(back.Select(3, 9), 1);
    EXPECT_EQ(Format(back, 2), u"[%a]");
    EXPECT_EQ(back.GetParent(2), -1);
    EXPECT_EQ(Format(back, 0), u"第%１章");
  }
}

// Each damage ends the reading; the table then holds the defaults.
TEST_F(NumberingTableTest, ADamagedFormatsBlockFallsBackToTheDefaults) {
  CNumberingFormatTable source;
  ASSERT_EQ(source.SetLevelFormat(0, u"§%１"), 1);
  std::vector<std::uint8_t> block;
  ASSERT_EQ(source.WriteFormatsBlock(block, 0, 6), 1);
  const std::vector<std::uint8_t> content(block.begin() + 6, block.end());
  // Offsets into the content: 0 set start, 4 level count, 6 first group
  // (tag, length, index at 10).
  const struct Case {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    std::size_t cut;  // content length kept, 0 all
  } cases[] = {
      {"level count above 14", 4, {0x00, 0x0F}, 0},
      {"level index above 13", 10, {0x00, 0x0E}, 0},
      {"a group longer than a level", 8, {0x00, 0x70}, 0},
      {"no end", 0, {}, 30},
      {"no set start", 0, {0x00, 0x07}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> damaged = content;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.at));
    if (c.cut) damaged.resize(c.cut);
    CNumberingFormatTable t;
    ASSERT_EQ(t.SetLevelFormat(4, u"x"), 1);
    EXPECT_EQ(t.ReadFormatsBlock(damaged, 0), 1);
    EXPECT_EQ(Format(t, 0), u"第%１章");
    EXPECT_EQ(Format(t, 4), u"%{4}%１－%１");
  }
  // Every cut of a sound block ends in defaults or the block itself, never past it.
  for (std::size_t n = 0; n < content.size(); ++n) {
    CNumberingFormatTable t;
    EXPECT_EQ(t.ReadFormatsBlock(std::span(content).first(n), 0), 1);
  }
}

// Whatever the link streams hold, the links read from them are numbered and
// shown: damaged chains, levels and targets end every walk.
TEST_F(NumberingTableTest, LinksFromDamagedStreamsAreNumberedWithoutEndlessWalks) {
  std::mt19937 random(85);
  int shown = 0;
  const auto bytes = [&](std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return b;
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    CNumberingFormatTable t;
    // A count, then entries whose fields are random: next and prev may point
    // anywhere, levels and numbers anything.
    const std::size_t entries = 1 + random() % 12;
    std::vector<std::uint8_t> links{static_cast<std::uint8_t>(entries >> 8), static_cast<std::uint8_t>(entries)};
    for (std::size_t i = 0; i < entries; ++i) {
      std::vector<std::uint8_t> e = bytes(4 + 26);
      e[2] = 0;
      e[3] = 24;  // the entry length word
      e[14] = 0;
      e[15] = static_cast<std::uint8_t>(random() % 16);  // levels 0-15
      e[22] = 0;
      e[23] = static_cast<std::uint8_t>(random() % 8);  // ids 0-7, repeats included
      if (random() % 2) std::fill(e.begin() + 24, e.end(), 0);  // the main text's set
      links.insert(links.end(), e.begin(), e.end());
    }
    const std::vector<std::uint8_t> end{0xFF, 0xFF, 0, 0};
    links.insert(links.end(), end.begin(), end.end());
    if (round % 3 == 0) links.resize(random() % links.size());  // cut anywhere
    static_cast<void>(t.ReadLinkStreamBody(links, 2));  // a damaged body may be refused
    std::vector<std::uint8_t> refs{0, 4};
    const std::vector<std::uint8_t> body = bytes(4 * 12);
    refs.insert(refs.end(), body.begin(), body.end());
    refs.insert(refs.end(), end.begin(), end.end());
    static_cast<void>(t.ReadReferenceStreamBody(refs));  // as above
    for (std::uint16_t id = 0; id < 8; ++id) {
      static_cast<void>(t.ComputeNumber(id));
      std::u16string text;
      static_cast<void>(t.FormatNumbering(id, 0, text));
      shown += text.empty() ? 0 : 1;
      static_cast<void>(t.FormatNumberingRef(id, 0, text));
      EXPECT_LE(text.size(), 51u * 16u);
    }
  }
  EXPECT_GT(shown, 100) << "most rounds read links that show a text";
}

}  // namespace
}  // namespace mavo::ovmavo

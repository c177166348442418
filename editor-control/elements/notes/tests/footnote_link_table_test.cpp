// The footnote table: the mark formats and their strings, the numbering of
// footnotes in text order, the settings block and the stream "FootnoteLink".

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using Units = std::vector<std::uint16_t>;

Units ItemUnits(const FootnoteFormat& f) { return Units(f.units.begin(), f.units.begin() + f.ItemCount()); }
Units ItemKinds(const FootnoteFormat& f) { return Units(f.kinds.begin(), f.kinds.begin() + f.ItemCount()); }

TEST(FootnoteFormatTest, FormatStringsParseIntoItemsAndBuildBack) {
  const struct Case {
    std::u16string text;
    int result;
    Units units;
    Units kinds;
    std::u16string built;
  } cases[] = {
      {u"%１)", 1, {2, u')'}, {16, 0}, u"%１)"},
      {u"\\%%a", 1, {u'%', 8}, {0, 16}, u"\\%%a"},
      {u"\\\\%壱", 1, {u'\\', 11}, {0, 16}, u"\\\\%壱"},
      {u"(%x", 1, {u'(', 1}, {0, 16}, u"(%1"},  // an unknown sample is Arabic
      {u"*\\q%1", 0, {u'*'}, {0}, u"*"},       // the items before a bad escape stay
      {u"abcdefghijklmn", 1, Units(u"abcdefghijk", &u"abcdefghijk"[11]), Units(11, 0), u"abcdefghijk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    FootnoteFormat f;
    f.units.fill(0x55);
    EXPECT_EQ(ParseFormatString(c.text, f), c.result);
    EXPECT_EQ(ItemUnits(f), c.units);
    EXPECT_EQ(ItemKinds(f), c.kinds);
    EXPECT_EQ(f.units[FootnoteFormat::kItems], 0) << "the 12th slot ends the list";
    EXPECT_EQ(BuildFormatString(f), c.built);
  }
}

TEST(FootnoteFormatTest, TheProgramsDefaultsAreAStarAndAnArabicNumber) {
  FootnoteDefaults d;
  ASSERT_TRUE(ReadFootnoteResources(d));
  EXPECT_EQ(ItemUnits(d.format), (Units{u'*', 1}));
  EXPECT_EQ(ItemKinds(d.format), (Units{0, 16}));
  EXPECT_EQ(d.referenceStyleName, u"脚注(標準)");
  EXPECT_EQ(d.areaStyleName, u"脚注ｴﾘｱ(標準)");
}

class FootnoteTableTest : public ::testing::Test {
 protected:
  // A numbered link with its mark at position, shown on page.
  void Add(std::uint16_t id, std::int32_t position, std::int32_t page = 0, bool fixed = false,
           std::uint16_t value = 0) {
    ASSERT_TRUE(table.AddLink(id, fixed, value, 0));
    ASSERT_TRUE(table.RegisterFootnote(id, position));
    std::u16string text;
    static_cast<void>(table.FormatFootnoteMark(id, position, 14, page, text));  // the page groups the mark
  }
  std::u16string Mark(std::uint16_t id) {
    std::u16string text;
    const Link* link = table.FindLink(id);
    EXPECT_NE(link, nullptr);
    const std::int32_t length = table.FormatFootnoteMark(id, link ? link->markPosition : 0, 14, -1, text);
    EXPECT_EQ(length, static_cast<std::int32_t>(text.size()));
    return text;
  }
  using Link = CFootnoteLinkTable::Link;
  CFootnoteLinkTable table;
};

TEST_F(FootnoteTableTest, NumbersRunInTextOrderAndRestartOnTheNextPage) {
  Add(1, 50, 0);
  Add(2, 10, 0);
  Add(3, 90, 1);
  EXPECT_EQ(Mark(2), u"*1");
  EXPECT_EQ(Mark(1), u"*2");
  EXPECT_EQ(Mark(3), u"*1") << "a new page starts again";
  // Removing the middle one closes up the numbers after it.
  ASSERT_TRUE(table.RemoveFootnote(2));
  EXPECT_EQ(Mark(1), u"*1");
  std::int32_t next = 0, prev = 0;
  table.ReadLink(1, next, prev);
  EXPECT_EQ(prev, -1);
  EXPECT_EQ(next, 3);
}

TEST_F(FootnoteTableTest, AFixedNumberCarriesOnAndAnUnnumberedNoteShowsThePreviousNumber) {
  table.SetFormat(u"(%１)");
  Add(1, 10, 0, true, 7);
  Add(2, 20);
  EXPECT_EQ(Mark(1), u"(７)");
  EXPECT_EQ(Mark(2), u"(８)");
  // Without a number item only the next footnote's mark changes.
  table.SetFormat(u"※");
  EXPECT_EQ(table.GetFormat(), u"(%１)");
  Add(3, 30);
  EXPECT_FALSE(table.FindLink(3)->numbered);
  EXPECT_EQ(Mark(3), u"※");
  EXPECT_EQ(table.ComputeNumber(3), 8) << "the number of the note before it";
  table.ResetNextFormat();
  Add(4, 40);
  EXPECT_TRUE(table.FindLink(4)->numbered);
  EXPECT_EQ(Mark(4), u"(９)");
}

// The settings block holds what differs from the defaults and reads back.
TEST_F(FootnoteTableTest, TheSettingsBlockKeepsTheFormatAndStyles) {
  std::vector<std::uint8_t> block;
  ASSERT_EQ(table.WriteSettingsBlock(block), 1);
  EXPECT_TRUE(block.empty()) << "defaults and no footnotes: no block";

  table.SetFormat(u"%１)");
  table.SetStyleName(u"注", false);
  ASSERT_EQ(table.WriteSettingsBlock(block), 1);
  ASSERT_GT(block.size(), 6u);
  EXPECT_EQ(block[0], 0x20);
  EXPECT_EQ(block[1], 0x02);
  const std::uint32_t length = (block[2] << 24) | (block[3] << 16) | (block[4] << 8) | block[5];
  EXPECT_EQ(length, block.size() - 6);
  EXPECT_EQ(block[6], 0) << "group 0 first";
  EXPECT_EQ(block[7], 0);

  CFootnoteLinkTable back;
  ASSERT_EQ(back.ReadSettingsBlock(std::span(block).subspan(6), 0), 1);
  EXPECT_EQ(back.GetFormat(), u"%１)");
  EXPECT_EQ(back.GetStyleName(false), u"注");
  EXPECT_EQ(back.GetStyleName(true), u"脚注ｴﾘｱ(標準)");
  EXPECT_EQ(back.NextFormat(), back.NumberedFormat());
}

TEST_F(FootnoteTableTest, ADamagedSettingsBlockFallsBackToTheDefaults) {
  const auto group = [](std::uint16_t tag, std::size_t count, std::uint16_t unit) {
    std::vector<std::uint8_t> g{static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(tag),
                                static_cast<std::uint8_t>((2 * count) >> 8), static_cast<std::uint8_t>(2 * count)};
    for (std::size_t i = 0; i < count; ++i) {
      g.push_back(static_cast<std::uint8_t>(unit >> 8));
      g.push_back(static_cast<std::uint8_t>(unit));
    }
    return g;
  };
  const std::vector<std::uint8_t> end{0xFF, 0xFF, 0, 0};
  const struct Case {
    const char* name;
    std::vector<std::uint8_t> content;
  } cases[] = {
      {"units longer than their field", [&] {
         auto c = group(0, 30, u'x');
         c.insert(c.end(), end.begin(), end.end());
         return c;
       }()},
      {"a name longer than its field", [&] {
         auto c = group(2, 40, u'n');
         c.insert(c.end(), end.begin(), end.end());
         return c;
       }()},
      {"a group cut short", {0, 0, 0, 8, 0, u'x'}},
      {"no end group", group(0, 2, u'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFootnoteLinkTable t;
    t.SetFormat(u"第%一");
    EXPECT_EQ(t.ReadSettingsBlock(c.content, 0), 1);
    EXPECT_EQ(t.GetFormat(), u"*%1");
    EXPECT_EQ(t.GetStyleName(false), u"脚注(標準)");
  }
}

class FootnoteStreamTest : public FootnoteTableTest {
 protected:
  void SetUp() override {
    constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  }
  std::vector<std::uint8_t> StreamBytes() {
    StreamPtr stream;
    if (platform::Failed(StorageOpenStream(*storage, "FootnoteLink", kStreamOpenMode, &stream))) return {};
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    std::vector<std::uint8_t> bytes(stat.size);
    std::uint32_t read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
    return bytes;
  }
  void PutStream(const std::vector<std::uint8_t>& bytes) {
    StreamPtr stream;
    ASSERT_FALSE(platform::Failed(CreateStorageStream(*storage, "FootnoteLink", kStreamCreateMode, 1, &stream)));
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  std::shared_ptr<platform::Storage> storage;
};

TEST_F(FootnoteStreamTest, LinksTravelThroughTheStreamAndAnEmptyTableRemovesIt) {
  Add(4, 40, 0, true, 7);
  Add(9, 10);
  table.SetFormat(u"†");
  ASSERT_TRUE(table.AddLink(2, false, 0, 1));
  ASSERT_TRUE(table.RegisterFootnote(2, 70));
  ASSERT_EQ(table.WriteLinkStream(*storage, nullptr), 1);
  const std::vector<std::uint8_t> bytes = StreamBytes();
  ASSERT_EQ(bytes.size(), 10u + 3 * 30 + 4);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[3], 1);
  EXPECT_EQ(bytes[9], 3) << "the count";
  EXPECT_EQ(bytes[12], 0) << "the first entry's length word";
  EXPECT_EQ(bytes[13], 26);

  CFootnoteLinkTable back;
  ASSERT_EQ(back.ReadLinkStream(*storage), 1);
  EXPECT_EQ(back.NoteCount(), 3);
  EXPECT_EQ(back.FirstNoteId(), 9);
  EXPECT_EQ(back.LastNoteId(), 2);
  const Link* fixed = back.FindLink(4);
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->fixed);
  EXPECT_EQ(fixed->fixedValue, 7);
  EXPECT_EQ(fixed->markPosition, 40);
  EXPECT_EQ(back.ComputeNumber(9), 1);
  EXPECT_EQ(back.ComputeNumber(4), 7);
  EXPECT_FALSE(back.FindLink(2)->numbered);
  EXPECT_EQ(back.ComputeNumber(2), 7);

  CFootnoteLinkTable empty;
  ASSERT_EQ(empty.WriteLinkStream(*storage, nullptr), 1);
  EXPECT_TRUE(StreamBytes().empty()) << "the stream went";
  ASSERT_EQ(back.ReadLinkStream(*storage), 1);
  EXPECT_EQ(back.NoteCount(), 0);
}

TEST_F(FootnoteStreamTest, ADamagedStreamIsRefused) {
  Add(1, 10);
  Add(2, 20);
  Add(3, 30);
  ASSERT_EQ(table.WriteLinkStream(*storage, nullptr), 1);
  const std::vector<std::uint8_t> good = StreamBytes();
  const auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  constexpr std::size_t kSecondNext = 10 + 30 + 4;  // the next word of the second entry
  const struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int result;
  } cases[] = {
      {"other version words", with(0, {0, 2}), -21},
      {"a chain that comes back", with(kSecondNext, {0, 1}), -2},
      {"fewer entries than counted", with(8, {0, 9}), -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutStream(c.bytes);
    CFootnoteLinkTable back;
    EXPECT_EQ(back.ReadLinkStream(*storage), c.result);
  }
}

// The chain from first to last follows the marks through every change: a
// link made, moved, removed, put back from an image, the table emptied.
TEST_F(FootnoteTableTest, TheChainFollowsTheMarksThroughEveryChange) {
  auto chain = [this] {
    std::vector<std::int32_t> forward;
    for (std::int32_t id = table.FirstNoteId(); id >= 0 && forward.size() < 10;) {
      forward.push_back(id);
      std::int32_t next = -1, prev = -1;
      table.ReadLink(static_cast<std::uint16_t>(id), next, prev);
      EXPECT_EQ(prev, forward.size() > 1 ? forward[forward.size() - 2] : -1) << id;
      id = next;
    }
    if (!forward.empty()) EXPECT_EQ(table.LastNoteId(), forward.back());
    return forward;
  };
  Add(1, 50);
  Add(2, 10);
  Add(3, 90);
  EXPECT_EQ(chain(), (std::vector<std::int32_t>{2, 1, 3}));
  ASSERT_TRUE(table.RegisterFootnote(3, 5));
  EXPECT_EQ(chain(), (std::vector<std::int32_t>{3, 2, 1}));
  Link moved = *table.FindLink(2);
  moved.markPosition = 70;
  table.SetLink(2, moved);
  EXPECT_EQ(chain(), (std::vector<std::int32_t>{3, 1, 2}));
  ASSERT_TRUE(table.RemoveFootnote(1));
  EXPECT_EQ(chain(), (std::vector<std::int32_t>{3, 2}));
  ASSERT_TRUE(table.AddLink(4, false, 0, 0));
  EXPECT_EQ(chain(), (std::vector<std::int32_t>{4, 3, 2})) << "a link not placed yet comes first";
  table.Reset();
  EXPECT_EQ(chain(), std::vector<std::int32_t>{});
  EXPECT_EQ(table.FirstNoteId(), -1);
}

// Stale footnotes by the ten thousand are numbered without a deep walk.
TEST_F(FootnoteTableTest, ManyStaleFootnotesAreNumberedInOneWalk) {
  constexpr std::uint16_t kMany = 30000;
  for (std::uint16_t id = 0; id < kMany; ++id) {
    ASSERT_TRUE(table.AddLink(id, false, 0, 0));
    Link link = *table.FindLink(id);
    link.markPosition = id;
    table.SetLink(id, link);
  }
  EXPECT_EQ(table.ComputeNumber(kMany - 1), kMany);
}

}  // namespace
}  // namespace mavo::ovmavo

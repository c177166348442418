/*
 * Checks small conversions used for the old record format: cutting names to 32 bytes with a
 * numbered marker, reading and making rank names, decoding sizes and byte pairs, and moving
 * integer arrays through a stream. The last tests make rank style formats from records held by a
 * codec. The first request for a rank goes to the document's style table and later ones are
 * answered from the codec's cache until its buffers are released, so these tests look at both.
 */
#include "editor-control/docfile/oldformat/record_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_values.h"
#include "editor-control/docfile/oldformat/stream_values.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using testing::Bytes;

TEST(OldRecordNames, ANameThatFitsIsKeptAsItIs) {
  ShortNameList list;
  std::string out;
  // The limit counts bytes in the ANSI code page, not characters: this name takes 14, and exactly
  // 32 still fit. The result 0 means the name was kept, and 1 below means it was shortened.
  EXPECT_EQ(MakeShortRecordName(list, u"見出しスタイル", out), 0);
  EXPECT_EQ(out, platform::UnicodeToAnsi(u"見出しスタイル"));
  const std::u16string exactly32(32, u'a');
  EXPECT_EQ(MakeShortRecordName(list, exactly32, out), 0);
  EXPECT_EQ(out.size(), 32u);
}

TEST(OldRecordNames, ALongNameIsCutAndNumberedOnEveryMeeting) {
  ShortNameList list;
  const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40 bytes
  const std::string stem30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  std::string out;
  // The stem takes 30 of the 32 bytes and the marker two. A name met before is not recognised as
  // the same, so it gets the next number each time.
  ASSERT_EQ(MakeShortRecordName(list, name, out), 1);
  EXPECT_EQ(out, stem30 + "~0");
  ASSERT_EQ(MakeShortRecordName(list, name, out), 1);
  EXPECT_EQ(out, stem30 + "~1");
  for (int i = 2; i < 10; ++i) ASSERT_EQ(MakeShortRecordName(list, name, out), 1);
  EXPECT_EQ(out, stem30 + "~9");
  // The eleventh: the number grows a digit and the marker moves left.
  ASSERT_EQ(MakeShortRecordName(list, name, out), 1);
  // A stem of 29 bytes and the three of "~10" make 32 again; with the 30-byte stem the name would
  // have 33.
  EXPECT_EQ(out, stem30.substr(0, 29) + "~10");
  EXPECT_EQ(out.size(), 32u);
  // Another list starts again.
  ShortNameList other;
  ASSERT_EQ(MakeShortRecordName(other, name, out), 1);
  EXPECT_EQ(out, stem30 + "~0");
}

TEST(OldRecordNames, ATwoByteCharacterIsNeverCutInHalf) {
  const std::string kanji = platform::UnicodeToAnsi(u"漢");
  // The sums in the cases below count on two bytes for this character, so a different code page
  // fails here first.
  ASSERT_EQ(kanji.size(), 2u);
  const struct {
    const char16_t* name;
    std::string expected;
  } cases[] = {
      // The 31st byte leads a two-byte character: the character goes.
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd漢xyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd~0"},
      // The 32nd byte leads one: the window ends before it and the marker
      // meets the character before that in its middle.
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabc漢漢xyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZabc~0"},
      // Half-width katakana and a stored space (byte 11) are single bytes:
      // they do not swallow the first byte of the character after them.
      {u"ｱｲｳ\x0B漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢", "\xB1\xB2\xB3\x0B" + [&] {
         // Four single bytes and thirteen characters of two make 30, and the marker fills the 32.
         std::string s;
         for (int i = 0; i < 13; ++i) s += kanji;
         return s;
       }() + "~0"},
      // Two-byte characters all the way: whole characters up to 30 bytes.
      {u"漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢", std::string() + [&] {
         // Fifteen characters make 30 bytes and leave exactly the two that the marker needs.
         std::string s;
         for (int i = 0; i < 15; ++i) s += kanji;
         return s;
       }() + "~0"},
  };
  for (const auto& c : cases) {
    ShortNameList list;
    std::string out;
    ASSERT_EQ(MakeShortRecordName(list, c.name, out), 1);
    EXPECT_EQ(out, c.expected);
    EXPECT_TRUE(platform::AnsiToUnicodeStrict(out).has_value()) << "whole characters only";
    EXPECT_LE(out.size(), kMostRecordNameBytes);
  }
}

// A rank is written in full-width digits, without a leading zero, and goes up to 32. A half-width
// 3, a 33 or a third digit gives -1, so a style with a merely similar name is not taken for a
// rank.
TEST(OldRecordNames, RankNamesAreRecognised) {
  const struct {
    const char16_t* name;
    int rank;
  } cases[] = {
      {u"ランク３", 3},  {u"ランク１２", 12}, {u"ランク３２", 32}, {u"ランク０３", -1}, {u"ランク", -1},
      {u"ランク３３", -1}, {u"ランク3", -1},    {u"ランク１２３", -1}, {u"見出し３", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRankStyleName(c.name), c.rank);
  EXPECT_EQ(MakeRankStyleName(1), u"ランク１");
  EXPECT_EQ(MakeRankStyleName(31), u"ランク３１");
}

TEST(OldRecordValues, SizesFlagsAndDoubleByteTests) {
  // This follows the same formula with 100 in place of 99: (25400 - 127) / 72 is 351 in whole
  // numbers, and 1 more is 352.
  EXPECT_EQ(RecordSizeToPageUnits(141), 352);
  EXPECT_EQ(RecordSizeToPageUnits(140), 348);  // (99 * 254 - 127) / 72 + 1

  const struct {
    std::uint16_t flags;
    std::int32_t kind, length;
  } sizes[] = {{0x8006, 8, 16}, {0x8004, 8, 10}, {0x8000, 8, 0}, {9, 0, 0}, {7, 7, 0}, {0, 0, 0}};
  // With the top bit set the kind is 8 and the low bits choose the length, 16 for 6 and 10 for 4.
  // Without it 7 is the kind itself, while 9 is not taken over and gives 0.
  for (const auto& c : sizes) {
    const SizeFlags got = DecodeSizeFlags(c.flags);
    EXPECT_EQ(got.kind, c.kind) << c.flags;
    EXPECT_EQ(got.length, c.length) << c.flags;
  }

  const struct {
    std::uint8_t a, b;
    bool lead, bad;
  } pairs[] = {
      {0x88, 0x9F, true, false}, {0x88, 0x3F, true, true},  {0x88, 0x7F, true, true},  {0xE0, 0xFD, true, true},
      {0x1C, 0x40, true, false}, {0x1C, 0x22, false, true}, {0x41, 0x42, false, false}, {0xA0, 0x40, false, false},
  };
  // Lead and bad are separate answers. 0x1C leads a pair before 0x40 but not before 0x22, so the
  // second byte has to be readable too, and 0x1C 0x22 is bad without having a lead byte.
  for (const auto& c : pairs) {
    const std::uint8_t bytes[2] = {c.a, c.b};
    EXPECT_EQ(IsOldLeadByte(bytes), c.lead) << int{c.a} << " " << int{c.b};
    EXPECT_EQ(IsBadOldPair(bytes), c.bad) << int{c.a} << " " << int{c.b};
  }
  // Null counts as a lead byte, so a true result does not prove that there are bytes to read.
  EXPECT_TRUE(IsOldLeadByte(nullptr));
}

std::shared_ptr<platform::Stream> NewStream(platform::Storage& root) {
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(root.CreateStream(u"V", testing::kStorageMode, &stream), platform::S_OK);
  return stream;
}

TEST(OldRecordValues, ArraysGoLowByteFirstInPiecesAndAShortEndIsCounted) {
  auto root = testing::NewStorage();
  auto stream = NewStream(*root);
  std::vector<std::uint16_t> shorts(150);
  for (std::size_t i = 0; i < shorts.size(); ++i) shorts[i] = static_cast<std::uint16_t>(0x0102 * i + 3);
  std::vector<std::uint32_t> longs = {0x11223344, 0xA0B0C0D0, 5};
  std::size_t done = 0;
  ASSERT_EQ(WriteUInt16Array(*stream, shorts.data(), shorts.size(), done), platform::S_OK);
  // The count is in values, not bytes: 150 here stands for 300 bytes in the stream.
  EXPECT_EQ(done, 150u);
  ASSERT_EQ(WriteUInt32Array(*stream, longs.data(), longs.size(), done), platform::S_OK);
  EXPECT_EQ(done, 3u);
  ASSERT_EQ(WriteUInt16Value(*stream, 0xBEEF), platform::S_OK);

  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  std::uint8_t head[4];
  ASSERT_EQ(stream->Read(head, 4), platform::S_OK);
  EXPECT_EQ(head[2], 0x05);  // value 1 = 0x0105, low byte first
  EXPECT_EQ(head[3], 0x01);

  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  std::vector<std::uint16_t> shortsBack(150);
  ASSERT_EQ(ReadUInt16Array(*stream, shortsBack.data(), shortsBack.size(), done), platform::S_OK);
  EXPECT_EQ(done, 150u);
  EXPECT_EQ(shortsBack, shorts);
  std::vector<std::uint32_t> longsBack(3);
  ASSERT_EQ(ReadUInt32Array(*stream, longsBack.data(), longsBack.size(), done), platform::S_OK);
  EXPECT_EQ(longsBack, longs);
  // Two bytes are left: no whole 32-bit value.
  std::uint32_t one = 0;
  EXPECT_EQ(ReadUInt32Value(*stream, one), kShortTransfer);
  // The failed read may have used up the last two bytes, so the position is set again from the
  // end.
  ASSERT_EQ(stream->Seek(-2, platform::SeekOrigin::End), platform::S_OK);
  std::uint16_t tail[4] = {};
  // Four values are asked for and one is there. The array reader returns S_FALSE, counts 1 and
  // keeps the value it got, where the single-value reader gives kShortTransfer.
  EXPECT_EQ(ReadUInt16Array(*stream, tail, 4, done), platform::S_FALSE);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(tail[0], 0xBEEF);
}

// The tests put settings records straight into the codec's held records, so a rank format can be
// made without a stream. What the codec makes lands in the style table of the fixture's own
// document.
class RankFormatTest : public ::testing::Test {
 protected:
  // The outline block: its mode, the seven rank entries, the indent bytes.
  void HoldOutline(std::int32_t mode, std::vector<std::uint16_t> entries, std::vector<std::uint8_t> indents) {
    FixedRecord outline(FixedLayoutId::kSettings3141);
    ASSERT_TRUE(outline.SetValue(0, mode));
    // The entry of rank r lies at offset 2r, so seven entries fill offsets 2 to 15 and the indent
    // bytes follow at 16.
    for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_TRUE(outline.SetValue(2 + 2 * i, entries[i]));
    auto raw = outline.Raw(16);
    // The copy does not check lengths: indents must not be longer than the block that Raw(16)
    // gives.
    std::copy(indents.begin(), indents.end(), raw.begin());
    ASSERT_TRUE(codec.Held().Set(0x3141, outline));
  }
  void HoldSteps(std::vector<std::uint8_t> steps) {
    FixedRecord record(FixedLayoutId::kPositions30C2);
    std::copy(steps.begin(), steps.end(), record.Raw(0).begin());
    ASSERT_TRUE(record.SetValue(12, static_cast<std::int32_t>(steps.size())));
    ASSERT_TRUE(codec.Held().Set(0x30C2, record));
  }
  // Looks into the style table, not the codec, so null means that no such format is there even if
  // the codec still has its key cached. The pointer leads into the table's entry and must not be
  // used once that entry is removed.
  const StyleFormatRecord* Made(int rank) {
    const CStyleEntry* entry = styles.FindStyleFormatByName(CStyleTable::RankFormatName(rank));
    return entry ? &entry->record : nullptr;
  }

  ::mavo::ovmavo::testing::ModelOwner owner;
  // Members are initialised in the order written, so owner has to come before the reference and
  // the codec that use it. On destruction the codec goes first, while the document still exists.
  CStyleTable& styles = *owner.model.GetStyleTable();
  CRecordCodec codec{&owner.model};
};

TEST_F(RankFormatTest, ARankFormatIsMadeOncePerLoadWithTheOutlineIndent) {
  // Indent bytes 16..23: rank r at byte 24 - r.
  HoldOutline(0, {0, 0, 5, 0, 0, 0, 0}, {16, 17, 18, 19, 20, 21, 22, 23});
  std::uint16_t key = 0;
  ASSERT_EQ(CreateRankStyleFormat(codec, 3, key), 1);
  // The key follows from the rank as 0xFFFE less the rank: 0xFFFB for rank 3 and, below, 0xFFFD
  // for rank 1.
  EXPECT_EQ(key, 0xFFFB);
  const StyleFormatRecord* made = Made(3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Type, 2);
  EXPECT_EQ(made->IndentKind, 0);
  // Rank 3 reads the byte at 24 - 3 = 21, and each indent byte was filled with its own offset.
  EXPECT_EQ(made->IndentHead, 21);
  EXPECT_EQ(made->IndentHeadShiftPos, 21);
  EXPECT_EQ(made->IndentEnd, 0);
  EXPECT_EQ(made->IndentEndShiftPos, 0);
  EXPECT_EQ(made->CharSwitchB, 1);  // the rank's entry is not 0

  // The second request is answered from the cache, not the table.
  ASSERT_EQ(styles.RemoveStyleFormatByName(CStyleTable::RankFormatName(3)), 1);
  std::uint16_t again = 0;
  ASSERT_EQ(CreateRankStyleFormat(codec, 3, again), 1);
  EXPECT_EQ(again, 0xFFFB);
  EXPECT_EQ(Made(3), nullptr);

  // Rank 1 has no entry: switch B stays unset.
  ASSERT_EQ(CreateRankStyleFormat(codec, 1, key), 1);
  EXPECT_EQ(key, 0xFFFD);
  ASSERT_NE(Made(1), nullptr);
  EXPECT_EQ(Made(1)->IndentHead, 23);
  EXPECT_EQ(Made(1)->CharSwitchB, kUnsetByte);

  // A new load asks the table again.
  codec.ReleaseBuffers();
  ASSERT_EQ(CreateRankStyleFormat(codec, 3, key), 1);
  EXPECT_NE(Made(3), nullptr);
}

TEST_F(RankFormatTest, IndentsFollowTheOutlineMode) {
  const struct {
    std::int32_t mode;
    int rank;
    std::int32_t indent;  // -1: left unset
  } cases[] = {{2, 2, 6}, {2, 4, 0}, {1, 2, -1}, {0, 2, 22}};
  for (const auto& c : cases) {
    ::mavo::ovmavo::testing::ModelOwner fresh;
    // Each case has its own document and codec. In shared ones rank 2 would be answered from the
    // first case's cache and keep that case's indent.
    CRecordCodec local(&fresh.model);
    FixedRecord outline(FixedLayoutId::kSettings3141);
    ASSERT_TRUE(outline.SetValue(0, c.mode));
    auto raw = outline.Raw(16);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(16 + i);
    ASSERT_TRUE(local.Held().Set(0x3141, outline));
    FixedRecord steps(FixedLayoutId::kPositions30C2);
    // Steps 3, 6, then 5 is not above 6 and ends the list.
    const std::uint8_t stored[] = {2, 5, 4, 9};
    std::copy(std::begin(stored), std::end(stored), steps.Raw(0).begin());
    ASSERT_TRUE(steps.SetValue(12, 4));
    ASSERT_TRUE(local.Held().Set(0x30C2, steps));
    std::uint16_t key = 0;
    ASSERT_EQ(CreateRankStyleFormat(local, c.rank, key), 1);
    const CStyleEntry* entry = fresh.model.GetStyleTable()->FindStyleFormatByName(CStyleTable::RankFormatName(c.rank));
    ASSERT_NE(entry, nullptr);
    StyleFormatRecord unset{};
    // Mode 1 leaves the indent as a freshly initialised record has it, so the expected value is
    // taken from such a record.
    static_cast<void>(InitStyleFormatRecord(unset));
    EXPECT_EQ(entry->record.IndentHead, c.indent < 0 ? unset.IndentHead : c.indent) << c.mode << " " << c.rank;
  }
}

TEST_F(RankFormatTest, ARankWhoseKeyIsTakenFails) {
  StyleFormatRecord other{};
  static_cast<void>(InitStyleFormatRecord(other));
  std::uint16_t taken = 0;
  // 0xFFFC is the key of rank 2, held here by a style of another name. The request finds no format
  // under the rank's name and cannot get its key, so it fails and adds nothing.
  ASSERT_EQ(styles.AddStyleFormat(other, u"先客", &taken, 0xFFFC), CStyleTable::kAdded);
  ASSERT_EQ(taken, 0xFFFC);
  std::uint16_t key = 0;
  const std::size_t before = styles.StyleFormatCount();
  EXPECT_EQ(CreateRankStyleFormat(codec, 2, key), 0);
  EXPECT_EQ(styles.StyleFormatCount(), before);
  // Formats exist for ranks 1 to 7, fewer than the 32 that a rank name can carry.
  EXPECT_EQ(CreateRankStyleFormat(codec, 0, key), 0);
  EXPECT_EQ(CreateRankStyleFormat(codec, 8, key), 0);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat

/*
 * Builds small stores from literal units, runs the paragraph record code over them and compares
 * units, lengths and parsed values with numbers worked out by hand. Parsing tests go through
 * ParseOf, which wraps bare records with Block and places them at position 0. Tests that change a
 * store compare its units afterwards, so a wrong length in either half of the block shows up. The
 * pack and unpack functions are tested on a plain buffer.
 */
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::StoreWith;
using testing::Text;
using testing::Units;
using testing::UnitsOf;

// A block written unit by unit: 28 16 L 0, the records, 0xFFFF 0, L 0 16 31.
Units Block(const Units& records) {
  // The 10 is the frame itself: four units before the records and six after them. L counts the
  // whole block, so the single record {0, 1, 9} gives 13.
  const auto l = static_cast<char16_t>(records.size() + 10);
  return Units{28, 16, l, 0} + records + Units{0xFFFF, 0, l, 0, 16, 31};
}

// Parses the records as the block of the first paragraph. The parse result goes out through the
// pointer instead of being checked here, because some tests expect it to be 0.
ParaProps ParseOf(const Units& records, int* result = nullptr) {
  auto store = StoreWith(Block(records) + Text(3));
  CParaRecordBlock block(store.get());
  EXPECT_EQ(block.Locate(0), 1);
  ParaProps p;
  const int r = block.Parse(p);
  if (result) *result = r;
  return p;
}

struct ParseCase {
  const char* name;
  Units records;
  std::function<void(const ParaProps&)> check;
};

// A record is its code, its number of data units, then the data. The rows pin how those units
// become fields and presence bits.
TEST(ParaRecordBlockTest, ParseStoresEachRecordByItsCode) {
  const ParseCase cases[] = {
      {"flag and bit 30 copied into bit 31", {33, 2, 0xC000, 0x0005},
       [](const ParaProps& p) {
         // The two units form 0xC0000005: the flag in bit 31, the value in bits 30 to 0. Bit 30 is
         // the value's sign, so it is spread into bit 31 and gives -1073741819. The flag sets mask
         // bit 0x200 instead of 0x100.
         EXPECT_EQ(p.presentMask, 0x200u);
         EXPECT_EQ(p.lineSpace, -1073741819);
       }},
      {"no flag", {33, 2, 0x0000, 0x0005},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x100u);
         EXPECT_EQ(p.lineSpace, 5);
       }},
      {"bottom space with flag", {35, 2, 0x8000, 0x0007},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x2000u);
         EXPECT_EQ(p.paraBottomSpace, 7);
       }},
      {"script switches all not given", {3, 5, 1, 2, 3, 4, 0x0000},
       [](const ParaProps& p) {
         EXPECT_EQ(p.scriptFont[0], 1);
         EXPECT_EQ(p.scriptFont[3], 4);
         // Each switch is a two-bit field less 1, so 0 reads as -1, not given, and 3 reads as 2.
         for (auto s : p.scriptFontSwitch) EXPECT_EQ(s, -1);
       }},
      {"script switches all 2", {3, 5, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
       [](const ParaProps& p) {
         for (auto s : p.scriptFontSwitch) EXPECT_EQ(s, 2);
       }},
      {"script switches mixed, low bits first", {3, 5, 0, 0, 0, 0, 0x0006},  // fields 2, 1, 0, ...
       [](const ParaProps& p) {
         // 0x0006 is binary 0110: the lowest pair is 2 and gives 1, the next is 1 and gives 0, the
         // one after is 0 and gives -1.
         EXPECT_EQ(p.scriptFontSwitch[0], 1);
         EXPECT_EQ(p.scriptFontSwitch[1], 0);
         EXPECT_EQ(p.scriptFontSwitch[2], -1);
       }},
      {"unassigned code skipped", {0, 1, 0x0012, 70, 4, 9, 9, 9, 9, 1, 1, 500},
       [](const ParaProps& p) {
         // Code 70 is passed over by its own length of 4, which lets the parse reach record 1
         // behind it.
         EXPECT_EQ(p.styleKey, 0x12);
         EXPECT_EQ(p.charSize, 500);
       }},
      {"line length in characters", {2, 3, 0, 40, 99},
       [](const ParaProps& p) {
         // The first data unit picks the source: 0 takes the second unit, 40, and ignores 99. In
         // the next row 1 takes the third unit, 1234, and sets mask bit 0x2 as well.
         EXPECT_EQ(p.presentMask, 0x1u);
         EXPECT_EQ(p.lineLength, 40);
       }},
      {"line length by spacing with a", {2, 3, 1, 5, 1234},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x3u);
         EXPECT_EQ(p.lineLength, 1234);
       }},
      {"colours low unit first", {20, 2, 0x5678, 0x1234},
       [](const ParaProps& p) { EXPECT_EQ(p.charColor, 0x12345678); }},
      {"tri-states", {12, 1, 0, 44, 1, 3, 58, 1, 1, 61, 1, 0},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x10u | 0x80000u);
         EXPECT_EQ(p.presentMask2, 0x80u | 0x400u);
       }},
      {"indents by form", {38, 5, 1, 0xFFFE, 2, 3, 4},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x8000u);
         EXPECT_EQ(p.indent[0], -2);
         EXPECT_EQ(p.indent[3], 4);
       }},
      {"tab stops", {42, 6, 0, 2, 1, 8, 0x0102, 16},
       [](const ParaProps& p) {
         EXPECT_EQ(p.presentMask, 0x10000u);
         EXPECT_EQ(p.tabCount, 2);
         // Pairs of kind and position follow the flag and the count. Only the low byte of a kind
         // is kept, so 0x0102 becomes 2.
         EXPECT_EQ(p.tabKind[1], 2);
         EXPECT_EQ(p.tabPosition[1], 16);
       }},
      {"small texts set their mask bits", {128, 2, 65, 66, 134, 0},
       [](const ParaProps& p) { EXPECT_EQ(p.embeddedTextMask, 0x41u); }},
      {"style link", {80, 2, 7, 0x0033}, [](const ParaProps& p) { EXPECT_EQ(p.value80b, 0x33); }},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    const ParaProps p = ParseOf(c.records, &result);
    EXPECT_EQ(result, 1);
    c.check(p);
  }
}

TEST(ParaRecordBlockTest, WrongLengthOrTooManyTabsStopsTheParse) {
  int result = -1;
  // Record 1 is stored, record 4 has a wrong length, record 5 is never reached.
  ParaProps p = ParseOf({1, 1, 300, 4, 2, 50, 50, 5, 1, 70}, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(p.charSize, 300);
  EXPECT_EQ(p.horzRatio, 0);
  EXPECT_EQ(p.vertRatio, 0);

  // 33 tabs make 2 + 33 * 2 = 68 data units, so the length is right and only the count, one above
  // 32, stops the parse. contentLine staying at -1 shows that record 46 was not reached.
  Units tabs{42, 68, 0, 33};
  for (int i = 0; i < 33; ++i) tabs = tabs + Units{0, static_cast<char16_t>(i)};
  p = ParseOf(tabs + Units{46, 1, 9}, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(p.tabCount, 0);
  EXPECT_EQ(p.contentLine, -1);
}

// With no records the fields stay as clearing left them. The neutral value differs by field
// (0xFFFF, 0x8000 as a signed number, -1 or 0), so "not given" cannot be tested with one common
// value.
TEST(ParaRecordBlockTest, ClearedPropsHoldTheNeutralValues) {
  const ParaProps p = ParseOf({});
  EXPECT_EQ(p.styleKey, 0xFFFF);
  EXPECT_EQ(p.slantHAngle, static_cast<std::int16_t>(0x8000));
  EXPECT_EQ(p.openFacePattern, 0xFFFF);
  EXPECT_EQ(p.value49, static_cast<std::int16_t>(0x8000));
  EXPECT_EQ(p.charColor, -1);
  EXPECT_EQ(p.value48, 0);
  EXPECT_EQ(p.presentMask, 0u);
}

TEST(ParaRecordBlockTest, LocateStepsOverElementsStandingBeforeTheBlock) {
  // An element with flag bit 1 precedes the block; one without it hides it.
  const Units before = Header(5, 0x2, {1, 2});
  auto store = StoreWith(before + Block({0, 1, 9}) + Text(2));
  CParaRecordBlock block(store.get());
  ASSERT_EQ(block.Locate(0), 1);
  std::int32_t pos = 0, length = 0;
  ASSERT_EQ(block.GetPosition(pos, length), 1);
  // The element in front takes 14 units, so the block begins at 14. Its length is 10 for the frame
  // plus 3 for {0, 1, 9}.
  EXPECT_EQ(pos, 14);
  EXPECT_EQ(length, 13);
  EXPECT_EQ(GetParagraphStyleKey(*store, 0), 9);

  auto hidden = StoreWith(Header(5, 0x1, {1, 2}) + Block({0, 1, 9}));
  EXPECT_EQ(GetParagraphStyleKey(*hidden, 0), 0xFFFF);
}

// The second paragraph starts at 5, after four text units and the unit 13. Having no block is a
// normal state: two such paragraphs compare equal, and deleting or copying nothing succeeds and
// reports 0.
TEST(ParaRecordBlockTest, ParagraphsWithoutBlocks) {
  auto store = StoreWith(Text(4) + Units{13} + Text(2));
  CParaRecordBlock block(store.get());
  EXPECT_EQ(block.Locate(0), 0);
  EXPECT_FALSE(block.IsBound());
  EXPECT_EQ(GetParagraphStyleKey(*store, 0), 0xFFFF);
  EXPECT_EQ(SameParagraphRecords(*store, 0, 5), 1);
  std::int32_t delta = -1;
  EXPECT_EQ(DeleteParagraphRecord(*store, 0, 3, delta), 1);
  EXPECT_EQ(delta, 0);
  std::int32_t length = -1;
  EXPECT_EQ(CopyParagraphBlock(*store, 0, 5, length, false, false), 1);
  EXPECT_EQ(length, 0);
}

TEST(ParaRecordBlockTest, SettingRecordsKeepsCodeOrderAndBothLengths) {
  auto store = StoreWith(Text(3));
  std::int32_t delta = 0;
  const char16_t size[] = {400};
  ASSERT_EQ(SetParagraphRecord(*store, 0, 1, 1, size, nullptr, delta), 1);
  // A first record costs 10 frame units plus code, length and one value. Later ones add only their
  // own units, 3 and 6 below, and a replacement reports just the difference.
  EXPECT_EQ(delta, 13);
  const char16_t key[] = {0x21};
  ASSERT_EQ(SetParagraphRecord(*store, 0, 0, 1, key, nullptr, delta), 1);
  EXPECT_EQ(delta, 3);
  const char16_t spacing[] = {1, 2, 3, 4};
  ASSERT_EQ(SetParagraphRecord(*store, 0, 32, 4, spacing, nullptr, delta), 1);
  EXPECT_EQ(delta, 6);
  // Replacing a record with a longer one.
  const char16_t size2[] = {7, 8};
  ASSERT_EQ(SetParagraphRecord(*store, 0, 1, 2, size2, nullptr, delta), 1);
  EXPECT_EQ(delta, 1);
  // Record 0 was set after record 1 but stands before it. The length 23 is 10 + 3 + 4 + 6.
  EXPECT_EQ(UnitsOf(*store), (Units{28, 16, 23, 0, 0, 1, 0x21, 1, 2, 7, 8, 32, 4, 1, 2, 3, 4,
                                    0xFFFF, 0, 23, 0, 16, 31} + Text(3)));

  ASSERT_EQ(DeleteParagraphRecord(*store, 0, 0, delta), 1);
  EXPECT_EQ(delta, -3);
  ASSERT_EQ(DeleteParagraphRecord(*store, 0, 1, delta), 1);
  ASSERT_EQ(DeleteParagraphRecord(*store, 0, 32, delta), 1);
  // Deleting the last record leaves an empty block of 10 units standing; DeleteParagraphBlock
  // takes the frame away.
  EXPECT_EQ(UnitsOf(*store), (Units{28, 16, 10, 0, 0xFFFF, 0, 10, 0, 16, 31} + Text(3)));
  std::int32_t length = 0;
  ASSERT_EQ(DeleteParagraphBlock(*store, 0, length), 1);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(UnitsOf(*store), Text(3));
}

// A record's length must fit one 16-bit unit, and 0x10000 does not. The paragraph had no block
// before, so the failure must leave no empty frame behind. delta starts at 5 to show that it is
// reset.
TEST(ParaRecordBlockTest, FailedWriteIntoANewBlockTakesTheBlockAway) {
  auto store = StoreWith(Text(3));
  std::vector<char16_t> tooLong(0x10000, u'x');
  std::int32_t delta = 5;
  EXPECT_EQ(SetParagraphRecord(*store, 0, 7, static_cast<std::int32_t>(tooLong.size()), tooLong.data(), nullptr,
                               delta),
            0);
  EXPECT_EQ(delta, 0);
  EXPECT_EQ(UnitsOf(*store), Text(3));
}

TEST(ParaRecordBlockTest, RunTextIsStoredAsPairsAndReadByEitherCode) {
  auto store = StoreWith(Text(2));
  const std::u16string text = u"aaab  ";
  ASSERT_EQ(SetParagraphText(*store, 0, text.data(), nullptr, 6), 1);
  // Pairs (unit, repeat - 1): a x3, b x1, space x2; the count unit first.
  EXPECT_EQ(UnitsOf(*store), (Block({143, 7, 3, u'a', 2, u'b', 0, u' ', 1}) + Text(2)));
  EXPECT_EQ(GetParagraphText(*store, 0, nullptr, nullptr, 0), 6);
  char16_t out[8] = {};
  std::int32_t count = 0;
  for (std::uint16_t code : {143, 144}) {
    EXPECT_EQ(ReadParagraphRecord(*store, 0, code, out, 0, count), 1);
    EXPECT_EQ(std::u16string(out, 6), text);
  }
  // A limit of 4 cuts the expanded text short, while the 0 passed above reads all six characters.
  EXPECT_EQ(ReadParagraphRecord(*store, 0, 144, out, 4, count), 1);
  EXPECT_EQ(count, 4);

  // A block holding code 144 is found by asking for 143.
  auto stored144 = StoreWith(Block({144, 3, 1, u'z', 1}));
  EXPECT_EQ(GetParagraphText(*stored144, 0, out, nullptr, 8), 2);
  EXPECT_EQ(out[1], u'z');
}

TEST(ParaRecordBlockTest, RunAttributesAreStoredNormalisedAndReadBack) {
  auto store = StoreWith(Text(1));
  CharAttr red;
  red.charColor = 0xFF;
  red.charSize = 1;  // stored as 0
  red.flags = kCharAttrMayDiffer;
  CharAttr attrs[3] = {red, red, kDefaultCharAttr};
  const char16_t text[3] = {u'a', u'a', u'a'};
  ASSERT_EQ(SetParagraphText(*store, 0, text, attrs, 3), 1);
  // The three units are equal, but the third has other attributes, so the run splits into a x2 and
  // a x1.
  EXPECT_EQ(UnitsOf(*store), (Block({143, 5, 2, u'a', 1, u'a', 0}) + Text(1)));
  CharAttr storedPair;
  // Position 7 is the unit of the first pair: four frame units, the code, the length and the pair
  // count stand before it.
  ASSERT_TRUE(store->GetCharAttr(7, storedPair));
  EXPECT_EQ(storedPair.charSize, 0);
  EXPECT_EQ(storedPair.charColor, 0xFFu);

  char16_t out[3];
  CharAttr back[3];
  std::int32_t count = 0;
  ASSERT_EQ(ReadParagraphRecordWithCharAttrs(*store, 0, 143, out, back, 0, count), 1);
  EXPECT_EQ(back[0].charSize, 1);
  EXPECT_EQ(back[1].charColor, 0xFFu);
  // The default record read back: unset fields take their neutral values.
  EXPECT_EQ(back[2].charStyleKey, 1);
  EXPECT_EQ(back[2].charColor, 0u);
  EXPECT_EQ(back[2].boldEdge, 0);
  EXPECT_EQ(back[2].slantHAngle, 0);
}

// Passing true gives the form readers get, with usable values in unset fields; false turns it back
// into the stored form. A default record must come back unchanged from the two calls.
TEST(ParaRecordBlockTest, NormaliseForStoringReversesReading) {
  CharAttr a;
  NormaliseCharAttrForRun(a, true);
  EXPECT_EQ(a.charStyleKey, 1);
  EXPECT_EQ(a.fontId, 1);
  EXPECT_EQ(a.charSize, 1);
  EXPECT_EQ(a.slantVAngle, 0);
  EXPECT_EQ(a.pattern, 0);
  EXPECT_EQ(a.shadow, 0);
  EXPECT_EQ(a.shadowColor, 0u);
  NormaliseCharAttrForRun(a, false);
  EXPECT_EQ(a, kDefaultCharAttr);
}

TEST(ParaRecordBlockTest, MalformedBlocksAreRefused) {
  // Length past the text.
  auto cut = StoreWith(Units{28, 16, 40, 0, 0xFFFF, 0});
  // The block claims 40 units but the store holds 6.
  CParaRecordBlock block(cut.get());
  EXPECT_EQ(block.Locate(0), 0);
  // A record claiming more data than the block has.
  auto overrun = StoreWith(Block({1, 9, 1}));
  CParaRecordBlock b2(overrun.get());
  // The frame lengths agree, so Locate accepts the block. Record 1 claims 9 data units where only
  // 1 stands before the closing part, and search, edit and parse must each notice that themselves.
  ASSERT_EQ(b2.Locate(0), 1);
  std::int32_t at = 0, length = 0;
  EXPECT_EQ(b2.FindRecord(5, at, length), 0);
  EXPECT_EQ(at, -1);
  std::int32_t delta = 0;
  const char16_t v[] = {1};
  EXPECT_EQ(b2.SetRecord(5, v, 1, delta), 0);
  ParaProps p;
  EXPECT_EQ(b2.Parse(p), 0);
}

TEST(ParaRecordBlockTest, CopyLeavesOutTheTextAndFixesLineSpacing) {
  auto store = StoreWith(Block({32, 4, 1, 2, 3, 4, 143, 3, 1, u'q', 0}) + Units{13});
  std::int32_t length = 0;
  // The first block takes 21 units and the unit 13 one more, so the target paragraph starts at 22.
  // With both switches on, record 143 is left out and spacing values 3 and 4 become 1 and 2, which
  // leaves 6 + 10 = 16 units.
  ASSERT_EQ(CopyParagraphBlock(*store, 0, 22, length, true, true), 1);
  EXPECT_EQ(length, 16);
  EXPECT_EQ(UnitsOf(*store), (Block({32, 4, 1, 2, 3, 4, 143, 3, 1, u'q', 0}) + Units{13} +
                              Block({32, 4, 1, 2, 1, 2})));
  EXPECT_EQ(SameParagraphRecords(*store, 0, 22), 0);
  // This copy replaces the block made by the first one; with both switches off the records match
  // the source.
  ASSERT_EQ(CopyParagraphBlock(*store, 0, 22, length, false, false), 1);
  EXPECT_EQ(SameParagraphRecords(*store, 0, 22), 1);
}

TEST(ParaRecordValueCodecTest, PackAndUnpack) {
  char16_t u[8];
  EXPECT_EQ(PackFlaggedValue(u, true, -5), 2);
  EXPECT_EQ(u[0], 0xFFFF);  // flag, then bits 30-16 of -5
  EXPECT_EQ(u[1], 0xFFFB);
  bool flag = false;
  std::int32_t value = 0;
  UnpackFlaggedValue(u, flag, value);
  EXPECT_TRUE(flag);
  EXPECT_EQ(value, -5);

  // Values are clamped to signed 16 bits: 40000 becomes 0x7FFF and -40000 becomes 0x8000. The form
  // takes u[0], so each unit has the same index before and after unpacking.
  EXPECT_EQ(PackIndentValues(u, 1, 40000, -40000, 7, -7), 5);
  EXPECT_EQ(u[1], 0x7FFF);
  EXPECT_EQ(u[2], 0x8000);
  std::int32_t indents[5];
  UnpackIndentValues(u, indents);
  EXPECT_EQ(indents[2], -32768);
  EXPECT_EQ(indents[4], -7);

  const std::uint8_t kinds[2] = {1, 3};
  const std::int32_t positions[2] = {100, 70000};
  // Two stops take 2 + 2 * 2 = 6 units, and position 70000 is clamped to 0x7FFF.
  EXPECT_EQ(PackTabStops(u, 1, 2, kinds, positions), 6);
  EXPECT_EQ(u[5], 0x7FFF);
  std::uint8_t k[32];
  std::int32_t p[32];
  int f = 0, n = 0;
  EXPECT_EQ(UnpackTabStops(u, f, n, k, p, 32), 6);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(k[1], 3);
  EXPECT_EQ(p[0], 100);
}

// dst: alignment 5, chained line on, small text 1; src: alignment 7, comment
// line off. Presence bits travel with their groups, the small texts never.
TEST(ParaRecordValueCodecTest, MaskedCopyOfTheAttributeGroups) {
  const ParaProps src = ParseOf({36, 1, 7, 45, 1, 0});
  const struct {
    const char* name;
    bool withSrc;
    std::uint32_t mask;
    // False means the mask was refused and dst stayed as it was.
    bool applied;
    std::uint8_t alignment;
    std::uint32_t presentMask;
  } cases[] = {
      {"no group", true, 0, true, 5, 0x80000},
      {"every group", true, kParaPropsAllGroups, true, 7, 0x100000},
      {"every group reset", false, kParaPropsAllGroups, true, 0xFF, 0},
      {"one group", true, 0x1, false, 5, 0x80000},
      {"a bit past the groups", true, 0x1000000, false, 5, 0x80000},
      {"every group and one more", true, kParaPropsAllGroups | 0x1000000, false, 5, 0x80000},
  };
  for (const auto& c : cases) {
    ParaProps dst = ParseOf({36, 1, 5, 44, 1, 1, 128, 1, 1});
    // A null source resets the groups to their cleared values. In these rows only a mask of 0 or
    // of exactly all groups is applied; a single group or an extra bit changes nothing.
    EXPECT_EQ(ApplyParaPropsMask(c.withSrc ? &src : nullptr, dst, c.mask), c.applied) << c.name;
    EXPECT_EQ(dst.alignment, c.alignment) << c.name;
    EXPECT_EQ(dst.presentMask, c.presentMask) << c.name;
    EXPECT_EQ(dst.embeddedTextMask, 1) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

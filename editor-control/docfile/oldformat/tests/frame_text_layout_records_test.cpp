/*
 * Checks how a frame's text layout is carried into a box record and back. WriteFrameTextLayout and
 * ReadFrameTextLayout handle the block that both box forms share, at an offset that depends on the
 * form; the merge field functions handle attributes found in the second form, and
 * ResyncFrameCharacters keeps the character count and the spacing ratio in step with the frame.
 * Results are 1 for success and negative codes for refusals. Most checks compare stored numbers
 * first and then the layout read back, so a mistake made alike in both directions is still caught.
 */
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kRecordSize = 1052;

// A frame of 10000 by 5000 with margins 200, 400, 100, 300 (top, bottom,
// left, right) and 40 characters of 350 per line.
FrameTextLayout Layout() {
  FrameTextLayout l{};
  // The reset supplies defaults for the fields not set below; it has to come first, as it would
  // undo them.
  ResetFrameTextLayout(l);
  l.TextFlow = 0;
  l.TopMargin = 200;
  l.BottomMargin = 400;
  l.LeftMargin = 100;
  l.RightMargin = 300;
  l.CharSize = 350;
  l.CharHRatio = l.CharVRatio = 100;
  l.LineLengthKind = 0;
  l.LineLength = 40;
  // The pair is an extra of 150 on top of the size 350, which makes the line pitch 500 that the
  // block test looks for.
  l.ParaPairKind = 1;
  l.ParaPairValue = 150;
  l.LineCount = 8;
  // The layout contexts used here bring no fonts, and a font id that cannot be resolved is refused
  // with -32.
  l.JapaneseFont = l.KanaFont = l.RomanFont = l.NumericFont = kNoFontId;
  return l;
}
// Less the side margins 100 and 300, the line is 9600 long; less 200 and 400, the height left for
// lines is 4400.
constexpr FrameExtent kFrame = {10000, 5000};

std::vector<std::uint8_t> BytesOf(const FixedRecord& record) {
  std::vector<std::uint8_t> bytes(kRecordSize);
  ByteCursor out(bytes.data());
  EXPECT_EQ(EncodeBoxRecord(out, record), kRecordSize);
  return bytes;
}

// The record through its file bytes.
FixedRecord Reloaded(const FixedRecord& record) {
  // Going through bytes drops whatever the record format does not hold, so later checks see what a
  // file would give back and not values left in memory.
  std::vector<std::uint8_t> bytes = BytesOf(record);
  FixedRecord back(record.Id());
  ByteCursor in(bytes.data());
  EXPECT_EQ(DecodeBoxRecord(in, back), kRecordSize);
  return back;
}

TEST(OldFrameLayout, RgbStandsWhiteAndBlackForEachOther) {
  struct Case {
    std::uint8_t bytes[3];
    std::int32_t model;
  };
  // White and black alone change places; other colours just have their bytes in order red, green,
  // blue with red as the model's low byte, so 12 34 56 becomes 0x563412. A zeroed record therefore
  // reads as white.
  const Case cases[] = {{{0, 0, 0}, 0xFFFFFF},
                        {{0xFF, 0xFF, 0xFF}, 0},
                        {{0x12, 0x34, 0x56}, 0x563412},
                        {{0xFF, 0, 0}, 0x0000FF}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFrameRgb(c.bytes), c.model) << std::hex << c.model;
    // The 9s would show a byte that the writer leaves alone.
    std::uint8_t written[3] = {9, 9, 9};
    WriteFrameRgb(c.model, written);
    EXPECT_TRUE(std::equal(std::begin(written), std::end(written), std::begin(c.bytes))) << std::hex << c.model;
  }
  struct Code {
    std::int32_t colour;
    bool basic;
    std::uint8_t code;
  };
  // A code adds 1 for blue, 2 for red and 4 for green, so yellow 0x00FFFF is 6. White breaks the
  // sum: it shares code 0 with black and does not give 7. A component must be exactly 0 or 0xFF,
  // so 0x0000FE is no basic colour.
  const Code codes[] = {{0, true, 0},         {0xFFFFFF, true, 0}, {0x0000FF, true, 2}, {0x00FF00, true, 4},
                        {0xFF0000, true, 1},  {0x00FFFF, true, 6}, {0xFFFF00, true, 5}, {0xFF00FF, true, 3},
                        {0x808080, false, 0}, {0x0000FE, false, 0}};
  for (const Code& c : codes) {
    std::uint8_t code = 0;
    EXPECT_EQ(BasicColourCode(c.colour, code), c.basic) << std::hex << c.colour;
    // For a colour that is not basic just the false result counts; the code is not looked at.
    if (c.basic) {
      EXPECT_EQ(code, c.code) << std::hex << c.colour;
    }
  }
}

TEST(OldFrameLayout, BlockBytesAndBack) {
  // The shared block sits at a different place in each form, so the offsets below are taken
  // relative to its start.
  for (const auto& [id, at] : {std::pair{FixedLayoutId::kBoxRecordA, kBoxLayoutAt},
                               std::pair{FixedLayoutId::kBoxRecordB, kMergeLayoutAt}}) {
    FixedRecord record(id);
    ASSERT_EQ(WriteFrameTextLayout(Layout(), kFrame, OldLayoutContext{}, record, at), 1);
    const FixedRecord stored = Reloaded(record);
    EXPECT_EQ(stored.Value(at, 0), 7);  // the frame's paper kind
    // Lengths are stored as two fifths of the model's units: 10000 becomes 4000, and a size of 350
    // becomes 140.
    EXPECT_EQ(stored.Value(at + 2), 4000);
    EXPECT_EQ(stored.Value(at + 4), 2000);
    // Margins as top, bottom, right, left across the page.
    EXPECT_EQ(stored.Value(at + 6), 80);
    EXPECT_EQ(stored.Value(at + 8), 160);
    EXPECT_EQ(stored.Value(at + 10), 120);
    EXPECT_EQ(stored.Value(at + 12), 40);
    EXPECT_EQ(stored.Value(at + 16), 40);
    EXPECT_EQ(stored.Value(at + 18), 240 * 2 / 5);  // 9600 / 40
    EXPECT_EQ(stored.Value(at + 28), 8);
    // 500 is the size 350 plus the extra 150. The reader takes the size off again to get
    // ParaPairValue back.
    EXPECT_EQ(stored.Value(at + 30), 500 * 2 / 5);
    // The word at +32 is packed: bit 0 holds the text flow, and a separate field starts at bit 1.
    EXPECT_EQ(stored.Value(at + 32, 1), 3);
    EXPECT_EQ(stored.Value(at + 34), 140);

    FrameTextLayout read{};
    // Resetting first makes sure that the values below come from the record and not from Layout().
    ResetFrameTextLayout(read);
    ASSERT_EQ(ReadFrameTextLayout(stored, at, kFrame, OldLayoutContext{}, read), 1);
    EXPECT_EQ(read.TopMargin, 200);
    EXPECT_EQ(read.BottomMargin, 400);
    EXPECT_EQ(read.LeftMargin, 100);
    EXPECT_EQ(read.RightMargin, 300);
    EXPECT_EQ(read.CharSize, 350);
    EXPECT_EQ(read.LineLengthKind, 0);
    EXPECT_EQ(read.LineLength, 40);
    EXPECT_EQ(read.LineCount, 8);
    EXPECT_EQ(read.ParaPairValue, 150);
  }
  // Down the page the margins are exchanged.
  FrameTextLayout down = Layout();
  down.TextFlow = 1;
  // Lines now run along the height, where 4400 is left between the margins, so 20 characters get
  // 220 each.
  down.LineLength = 20;
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  ASSERT_EQ(WriteFrameTextLayout(down, kFrame, OldLayoutContext{}, record, kBoxLayoutAt), 1);
  // The slot at +6 held the top margin as 80 for text across the page; now it holds the left
  // margin 100 as 40. Reading must therefore learn the flow from bit 0 of +32 before it can hand
  // the margins back to the right sides.
  EXPECT_EQ(record.Value(kBoxLayoutAt + 6), 40);   // left
  EXPECT_EQ(record.Value(kBoxLayoutAt + 10), 80);  // top
  EXPECT_EQ(record.Value(kBoxLayoutAt + 32, 0), 1);
  FrameTextLayout read{};
  ResetFrameTextLayout(read);
  ASSERT_EQ(ReadFrameTextLayout(record, kBoxLayoutAt, kFrame, OldLayoutContext{}, read), 1);
  EXPECT_EQ(read.TextFlow, 1);
  EXPECT_EQ(read.TopMargin, 200);
  EXPECT_EQ(read.LeftMargin, 100);
  EXPECT_EQ(read.RightMargin, 300);
}

TEST(OldFrameLayout, Refusals) {
  struct Case {
    std::int32_t size;
    std::uint16_t h;
    std::uint16_t v;
    std::uint16_t count;
    std::uint16_t font;
    int result;
  };
  // Counts from 2 to 255 pass, while 1 and 256 give -197. Unequal ratios give -196, sizes of 175
  // and 1766 give -195, and a font id with no font table to look it up in gives -32.
  const Case cases[] = {
      {350, 100, 100, 40, kNoFontId, 1},     {350, 100, 100, 255, kNoFontId, 1},
      {350, 100, 100, 256, kNoFontId, -197}, {350, 100, 100, 1, kNoFontId, -197},
      {350, 100, 100, 2, kNoFontId, 1},      {350, 100, 120, 40, kNoFontId, -196},
      {175, 100, 100, 40, kNoFontId, -195},  {1766, 100, 100, 40, kNoFontId, -195},
      {350, 100, 100, 40, 0x1234, -32},
  };
  for (const Case& c : cases) {
    FrameTextLayout l = Layout();
    l.CharSize = c.size;
    l.CharHRatio = c.h;
    l.CharVRatio = c.v;
    l.LineLength = c.count;
    l.RomanFont = c.font;
    FixedRecord record(FixedLayoutId::kBoxRecordB);
    EXPECT_EQ(WriteFrameTextLayout(l, kFrame, OldLayoutContext{}, record, kMergeLayoutAt), c.result)
        << c.size << " " << c.count;
    if (c.result != 1) {
      // A successful write leaves 7 in this field, so 0 shows that the refusal came before the
      // block was touched.
      EXPECT_EQ(record.Value(kMergeLayoutAt, 0), 0) << "a refused layout writes nothing";
    }
  }
}

TEST(OldFrameLayout, ANarrowerFrameKeepsItsRatio) {
  // Read before the frame has a line: the pitch 437 (175 stored) of size 350
  // is kept as a ratio over half the size.
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  // Stored 175 is 437 after 175 * 5 / 2 loses its half, and the 140 at +34 below is the size 350.
  ASSERT_TRUE(record.SetValue(kBoxLayoutAt + 18, 175));
  ASSERT_TRUE(record.SetValue(kBoxLayoutAt + 28, 8));
  ASSERT_TRUE(record.SetValue(kBoxLayoutAt + 30, 200));
  // SetValue takes the start bit last: this is the value 3 in the field at bit 1.
  ASSERT_TRUE(record.SetValue(kBoxLayoutAt + 32, 3, 1));
  ASSERT_TRUE(record.SetValue(kBoxLayoutAt + 34, 140));
  FrameTextLayout l{};
  ResetFrameTextLayout(l);
  // An empty extent means that no line length is known, so a count cannot be worked out and the
  // layout comes back with kind 1, where the ratio leads.
  ASSERT_EQ(ReadFrameTextLayout(record, kBoxLayoutAt, FrameExtent{}, OldLayoutContext{}, l), 1);
  EXPECT_EQ(l.LineLengthKind, 1);
  const std::int32_t ratio = l.CharSpace;
  // The ratio is the part of the pitch beyond half the size, in 1024ths of that half: 262 * 1024 /
  // 175 is 1533.
  EXPECT_EQ(ratio, (437 - 175) * 1024 / 175);
  ResyncFrameCharacters(l, FrameExtent{8740, 3000});
  const std::uint16_t wide = l.LineLength;
  // The pitch from the ratio is 2557 * 350 / 2048 = 436, one less than 437 through rounding down,
  // and 8740 / 436 gives 20 characters.
  EXPECT_EQ(wide, 8740 / ((ratio + 1024) * 350 / 2048));
  ResyncFrameCharacters(l, FrameExtent{4370, 3000});
  // Halving the line gives 10 characters. The ratio must not be worked out again from the rounded
  // count, or it would drift with each resize.
  EXPECT_EQ(l.CharSpace, ratio);
  EXPECT_LT(l.LineLength, wide);
  EXPECT_EQ(l.LineLength, 4370 / ((ratio + 1024) * 350 / 2048));

  // A count gives the ratio again.
  FrameTextLayout counted = Layout();
  ResyncFrameCharacters(counted, kFrame);
  // With kind 0 the count leads: two of the 40 cells take 480, 130 more than the size, and half of
  // that is 65, so the ratio is 65 * 1024 / 175 = 380.
  EXPECT_EQ(counted.CharSpace, (9600 * 2 / 40 - 350) / 2 * 1024 / 175);
}

TEST(OldFrameLayout, BackgroundColourBytes) {
  struct Case {
    std::int32_t colour;
    std::uint8_t stored[3];
  };
  const Case cases[] = {{0xFFFFFF, {0, 0, 0}}, {0, {0xFF, 0xFF, 0xFF}}, {0x102030, {0x30, 0x20, 0x10}}};
  for (const Case& c : cases) {
    FixedRecord box(FixedLayoutId::kBoxRecordA);
    WriteBoxBackground(c.colour, box);
    const std::vector<std::uint8_t> bytes = BytesOf(box);
    // The colour sits at bytes 108 to 110, red first, so 0x102030 is stored as 30 20 10.
    EXPECT_TRUE(std::equal(bytes.begin() + 108, bytes.begin() + 111, std::begin(c.stored))) << std::hex << c.colour;
    EXPECT_EQ(ReadBoxBackground(Reloaded(box)), c.colour) << std::hex << c.colour;
  }
}

TEST(OldFrameLayout, MergeFieldTextColours) {
  struct Case {
    std::int32_t colour;
    std::uint8_t code;
    std::int32_t flag;
    std::int32_t readBack;
  };
  // A basic colour is stored by its code with the flag at 102 left 0. Another colour sets the flag
  // and comes back exactly, its code staying 0. White shares code 0 with black, so it reads back
  // as black.
  const Case cases[] = {{0x0000FF, 2, 0, 0x0000FF}, {0x00FF00, 4, 0, 0x00FF00}, {0, 0, 0, 0},
                        {0xFFFFFF, 0, 0, 0},  // white goes as the code 0
                        {0x336699, 0, 1, 0x336699}};
  for (const Case& c : cases) {
    FrameTextLayout l = Layout();
    l.CharColor = c.colour;
    l.DecoColor = 0xFF0000;
    FixedRecord record(FixedLayoutId::kBoxRecordB);
    WriteMergeFieldAttributes(l, FrameFaceFlags{}, record);
    const FixedRecord stored = Reloaded(record);
    EXPECT_EQ(stored.Raw(94)[0], c.code) << std::hex << c.colour;
    // The second byte is the code of DecoColor, 1 for blue, and must not depend on the character
    // colour.
    EXPECT_EQ(stored.Raw(94)[1], 1) << std::hex << c.colour;
    EXPECT_EQ(stored.Value(102), c.flag) << std::hex << c.colour;
    FrameTextLayout read = Layout();
    FrameFaceFlags faces;
    ReadMergeFieldAttributes(stored, nullptr, read, faces);
    EXPECT_EQ(read.CharColor, c.readBack) << std::hex << c.colour;
    EXPECT_EQ(read.DecoColor, 0xFF0000) << std::hex << c.colour;
  }
  // A layout box record has no such block: nothing is read or written.
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  FrameTextLayout boxed = Layout();
  boxed.CharColor = 0x336699;
  WriteMergeFieldAttributes(boxed, FrameFaceFlags{true, true}, box);
  // White is what zeroed background bytes read as, so the write has left them alone.
  EXPECT_EQ(ReadBoxBackground(box), 0xFFFFFF);
  FrameTextLayout untouched = Layout();
  FrameFaceFlags none;
  ReadMergeFieldAttributes(box, nullptr, untouched, none);
  EXPECT_EQ(untouched, Layout());
  EXPECT_FALSE(none.bold);
  // Codes above 7 read as black.
  FixedRecord odd(FixedLayoutId::kBoxRecordB);
  odd.Raw(94)[0] = 9;
  FrameTextLayout read = Layout();
  FrameFaceFlags faces;
  ReadMergeFieldAttributes(odd, nullptr, read, faces);
  EXPECT_EQ(read.CharColor, 0);
}

TEST(OldFrameLayout, MergeFieldAttributes) {
  struct Case {
    std::int16_t angle;
    std::int32_t quadrant;
  };
  // An angle other than the four right angles, such as 45 or 316, is stored as quadrant 0 and
  // reads back as 0 degrees.
  const Case angles[] = {{0, 0}, {90, 1}, {180, 2}, {270, 3}, {45, 0}, {316, 0}};
  for (const Case& c : angles) {
    FrameTextLayout l = Layout();
    l.RotateAngle = c.angle;
    FixedRecord record(FixedLayoutId::kBoxRecordB);
    WriteMergeFieldAttributes(l, FrameFaceFlags{}, record);
    EXPECT_EQ(record.Value(88), c.quadrant) << c.angle;
    FrameTextLayout read = Layout();
    FrameFaceFlags faces;
    ReadMergeFieldAttributes(Reloaded(record), nullptr, read, faces);
    EXPECT_EQ(read.RotateAngle, 90 * c.quadrant) << c.angle;
  }
  FixedRecord record(FixedLayoutId::kBoxRecordB);
  ASSERT_TRUE(record.SetValue(80, 2));
  ASSERT_TRUE(record.SetValue(82, 3));
  ASSERT_TRUE(record.SetValue(86, 4));
  ASSERT_TRUE(record.SetValue(88, 5));  // no quadrant
  ASSERT_TRUE(record.SetValue(92, 1, 2));
  FrameTextLayout read = Layout();
  FrameFaceFlags faces;
  ReadMergeFieldAttributes(record, nullptr, read, faces);
  // Stored codes are translated on reading, so the model gets numbers such as 104 and 20 that were
  // never in the record.
  EXPECT_EQ(read.UnderLine, 2);
  EXPECT_EQ(read.Reverse, 1);
  EXPECT_EQ(read.Pattern, 104);
  EXPECT_EQ(read.RotateAngle, 0);
  EXPECT_EQ(read.CharBorder, 20);
  // A fresh record makes the codes below come from the model's values alone. The field at 88 is
  // not compared, as its 5 was already lost on reading.
  FixedRecord back(FixedLayoutId::kBoxRecordB);
  WriteMergeFieldAttributes(read, faces, back);
  EXPECT_EQ(back.Value(80), 2);
  EXPECT_EQ(back.Value(82), 3);
  EXPECT_EQ(back.Value(86), 4);
  EXPECT_EQ(back.Value(92, 2), 1);
}

TEST(OldFrameLayout, MergeFieldFontsTakeTheirVariants) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CFontTable& fonts = *owner.model.GetFontTable();
  std::int16_t face = 0;
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(face, u"Times New Roman,標準"));
  std::int16_t bold = 0;
  ASSERT_TRUE(fonts.GetStyledFont(face, 1, 0, bold));
  // If the bold variant had the same id, the check on JapaneseFont further down would pass without
  // a switch.
  ASSERT_NE(bold, face);
  FixedRecord record(FixedLayoutId::kBoxRecordB);
  ASSERT_TRUE(record.SetValue(92, 1, 0));
  FrameTextLayout l = Layout();
  l.JapaneseFont = static_cast<std::uint16_t>(face);
  l.KanaFont = kSecondDefaultFontId;
  l.RomanFont = kThirdDefaultFontId;
  FrameFaceFlags faces;
  ReadMergeFieldAttributes(record, &fonts, l, faces);
  EXPECT_TRUE(faces.bold);
  EXPECT_FALSE(faces.italic);
  EXPECT_EQ(l.JapaneseFont, static_cast<std::uint16_t>(bold));
  // The two default ids and the empty font id stay as they are although the bold bit is set; the
  // registered face alone changes to its variant.
  EXPECT_EQ(l.KanaFont, kSecondDefaultFontId);
  EXPECT_EQ(l.RomanFont, kThirdDefaultFontId);
  EXPECT_EQ(l.NumericFont, kNoFontId);
}

TEST(OldFrameLayout, NothingDividesByZero) {
  // A size under 2, or a pitch of 0 once the line is known, is a damaged record.
  FixedRecord tiny(FixedLayoutId::kBoxRecordA);
  // The size at +34 stays 0, and half of it would be the divisor for the ratio.
  ASSERT_TRUE(tiny.SetValue(kBoxLayoutAt + 32, 3, 1));
  FrameTextLayout l{};
  ResetFrameTextLayout(l);
  EXPECT_EQ(ReadFrameTextLayout(tiny, kBoxLayoutAt, kFrame, OldLayoutContext{}, l), -2);
  FixedRecord noPitch(FixedLayoutId::kBoxRecordA);
  // This time the size is valid and the pitch at +18 is 0, which would be the divisor for the
  // count now that the frame's extent is given.
  ASSERT_TRUE(noPitch.SetValue(kBoxLayoutAt + 32, 3, 1));
  ASSERT_TRUE(noPitch.SetValue(kBoxLayoutAt + 34, 140));
  EXPECT_EQ(ReadFrameTextLayout(noPitch, kBoxLayoutAt, kFrame, OldLayoutContext{}, l), -2);
  // A re-sync that would divide by 0 keeps the pair.
  struct Case {
    std::uint8_t kind;
    std::uint16_t count;
    std::int32_t ratio;
    std::int32_t size;
  };
  // In turn: a count of 0; a ratio of -1024, which makes the pitch 0; a size of 1, whose half is
  // 0; a size of 0; and the unset ratio, to which 1024 cannot be added in 32 bits.
  const Case cases[] = {
      {0, 0, 77, 350}, {1, 12, -1024, 350}, {1, 12, 77, 1}, {0, 30, 77, 0}, {1, 12, 0x7FFFFFFF, 350}};
  for (const Case& c : cases) {
    FrameTextLayout pair = Layout();
    pair.LineLengthKind = c.kind;
    pair.LineLength = c.count;
    pair.CharSpace = c.ratio;
    pair.CharSize = c.size;
    ResyncFrameCharacters(pair, kFrame);
    EXPECT_EQ(pair.LineLength, c.count) << int{c.kind};
    EXPECT_EQ(pair.CharSpace, c.ratio) << int{c.kind};
  }
  // An unset increment counts as none; a huge one is no pitch.
  FrameTextLayout unset = Layout();
  unset.LineLengthKind = 1;
  unset.CharSpaceKind = 1;
  unset.CharSpace = 0x7FFFFFFF;
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  ASSERT_EQ(WriteFrameTextLayout(unset, kFrame, OldLayoutContext{}, record, kBoxLayoutAt), 1);
  // Without an increment the pitch is half the size, and 9600 / 175 gives 54 characters.
  EXPECT_EQ(record.Value(kBoxLayoutAt + 16), 9600 / 175);
  // One step away from the unset mark is not enough to count as unset: this is taken as a real
  // increment and refused.
  unset.CharSpace = 0x7FFFFF00;
  EXPECT_EQ(WriteFrameTextLayout(unset, kFrame, OldLayoutContext{}, record, kBoxLayoutAt), -2);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat

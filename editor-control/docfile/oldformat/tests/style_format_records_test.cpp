/*
 * Checks the conversion between a style format record and the 128-byte slot of the older format.
 * Read and Write pass each slot through its encoded bytes, so the tests cover the byte layout
 * together with the conversion. Most tests set a few fields on an unset record or an empty slot,
 * convert, and compare codes or go back the other way. The last ones add the font table and then a
 * full trip from one document's style table through the settings stream into another's.
 */
#include "editor-control/docfile/oldformat/style_format_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using ::mavo::ovmavo::testing::ModelOwner;

// EncodeSlot and DecodeSlot are both expected to move exactly this many bytes, and the buffers
// here are sized by it.
constexpr std::size_t kSlotSize = 128;

// The document the writes measure against: size 350, 40 characters per
// line, a text line of 16000 and a line pitch of 700.
OldStyleDocument Document() {
  OldStyleDocument d;
  d.textLength = 16000;
  d.linePitch = 700;
  d.charSize = 350;
  d.charSpaceKind = 0;
  d.charSpace = 0;
  d.lineLength = 40;
  d.alignment = 2;
  return d;
}

// The starting point for the write tests: a field the test does not set carries its unset mark, so
// it cannot pass for a chosen value of 0.
StyleFormatRecord Unset() {
  StyleFormatRecord r{};
  static_cast<void>(InitStyleFormatRecord(r));  // -1 for the unset record
  return r;
}

// A slot as the file holds it: encoded and decoded again.
std::vector<std::uint8_t> BytesOf(const FixedRecord& slot) {
  std::vector<std::uint8_t> bytes(kSlotSize);
  ByteCursor out(bytes.data());
  EXPECT_EQ(EncodeSlot(out, slot), kSlotSize);
  return bytes;
}

FixedRecord SlotOf(std::vector<std::uint8_t> bytes) {
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  ByteCursor in(bytes.data());
  EXPECT_EQ(DecodeSlot(in, slot), kSlotSize);
  return slot;
}

// Uses an empty layout context, so there is no font table behind these reads.
StyleFormatRecord Read(const FixedRecord& slot) {
  StyleFormatRecord out{};
  std::u16string name;
  ConvertOldStyleFormat(SlotOf(BytesOf(slot)), OldLayoutContext{}, out, name);
  return out;
}

// Converts against Document() and checks the result code. The returned slot has been encoded and
// decoded, so values that do not fit the stored layout would show up as changed.
FixedRecord Write(const StyleFormatRecord& f, int expected = 1) {
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  EXPECT_EQ(MakeOldStyleFormatRecord(f, "S", Document(), slot), expected);
  return SlotOf(BytesOf(slot));
}

// Fixes the absolute byte offsets. The round trips elsewhere would not notice a field that moved
// in both directions alike.
TEST(OldStyleFormat, SlotBytesByHand) {
  StyleFormatRecord f = Unset();
  f.LineSpacingType = 2;  // record kind 3
  // Lengths are scaled by 2/5 on the way to the slot: 500 * 2 / 5 = 200.
  f.LineSpacing = 500;    // 200 in 1/40 mm
  f.IndentKind = 0;
  f.IndentHead = 3;
  f.IndentEnd = 5;
  f.IndentHeadShiftPos = 5;
  f.IndentEndShiftPos = 4;
  f.CharSwitchA = 1;
  f.CharSwitchB = 1;
  // 353 * 2 / 5 = 141.2, stored as 141.
  f.CharSize = 353;
  f.LineLengthKind = 0;
  f.LineLength = 30;
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  ASSERT_EQ(MakeOldStyleFormatRecord(f, "Head", Document(), slot), 1);
  const std::vector<std::uint8_t> b = BytesOf(slot);
  EXPECT_EQ(b[0], 1);  // in use
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[6])), "Head");
  EXPECT_EQ(b[40], 3);
  EXPECT_EQ(b[42] | (b[43] << 8), 200);
  // The bytes are first-line shift, head, end shift, end. The shifts are stored as distances and
  // not as positions: 5 - 3 = 2 at the head and 5 - 4 = 1 at the end.
  EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 44, b.begin() + 48)), (std::vector<std::uint8_t>{2, 3, 1, 5}));
  // Switch A and the document's alignment 2 in bits 2-3.
  EXPECT_EQ(b[48], 0x01 | (2 << 2));
  // The character block: present, size kind 3, 30 per line, 141.
  EXPECT_EQ(b[50], 0x01 | (3 << 1));
  EXPECT_EQ(b[51], 30);
  EXPECT_EQ(b[52] | (b[53] << 8), 141);
  EXPECT_EQ(b[89], 1);  // switch B
  // No fonts: kind 2 for each.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b[80 + 2 * i], 2) << i;
}

// The kinds are numbered differently on the two sides, so each pair is checked in both directions.
// The value scales by 5/2 when read and 2/5 when written, and 200 and 500 convert exactly.
TEST(OldStyleFormat, LineSpacingKinds) {
  struct Case {
    std::int32_t record;
    std::uint8_t model;
  };
  const Case cases[] = {{1, 6}, {2, 5}, {3, 2}, {4, 3}, {5, 4}, {6, 1}, {7, 8}};
  for (const Case& c : cases) {
    FixedRecord slot(FixedLayoutId::kStyleSlot);
    ASSERT_TRUE(slot.SetValue(40, c.record));
    ASSERT_TRUE(slot.SetValue(42, 200));
    const StyleFormatRecord read = Read(slot);
    EXPECT_EQ(read.LineSpacingType, c.model) << c.record;
    EXPECT_EQ(read.LineSpacing, 500) << c.record;
    const FixedRecord back = Write(read);
    EXPECT_EQ(back.Value(40), c.record) << c.record;
    EXPECT_EQ(back.Value(42), 200) << c.record;
  }
  // Kind 0 reads as unset; an unset kind writes 0 with 0.
  FixedRecord zero(FixedLayoutId::kStyleSlot);
  ASSERT_TRUE(zero.SetValue(42, 200));
  const StyleFormatRecord read = Read(zero);
  EXPECT_EQ(read.LineSpacingType, kUnsetByte);
  EXPECT_EQ(read.LineSpacing, kUnsetInt);
  StyleFormatRecord unset = Unset();
  // The 800 must not reach the slot: without a kind, a spacing value has no meaning there.
  unset.LineSpacing = 800;
  const FixedRecord back = Write(unset);
  EXPECT_EQ(back.Value(40), 0);
  EXPECT_EQ(back.Value(42), 0);
  // Model kind 0 keeps its value.
  unset.LineSpacingType = 0;
  // Kind 0 is a real kind in the model, unlike the unset mark, so the value is written: 800 * 2 /
  // 5 = 320.
  EXPECT_EQ(Write(unset).Value(42), 320);
}

// The slot cannot hold a spacing relative to the pitch, so it is worked out against the document:
// 700 * 1500 / 1000 = 1050, stored as 420. Kind 9 is written as 7, which reads back as 8, so the
// relation to the pitch is lost on a round trip.
TEST(OldStyleFormat, PerMilleOfTheLinePitchIsWrittenAsALength) {
  StyleFormatRecord f = Unset();
  f.LineSpacingType = 9;
  f.LineSpacing = 1500;
  const FixedRecord slot = Write(f);
  EXPECT_EQ(slot.Value(40), 7);
  EXPECT_EQ(slot.Value(42), 1050 * 2 / 5);  // one and a half pitches of 700
  // The document's pitch comes from its line gap.
  DocumentPageStyleRecord doc{};
  InitPageStyleRecord(doc, true, true, true);
  const OldStyleDocument measured = StyleDocumentOf(doc, OldLayoutContext{});
  const std::int32_t height = doc.CharSize * doc.CharVRatio / 100;
  // The gap is either a fixed length or a share of the character height in 1/1024. A height of 350
  // with a value of 1024 gives a gap of 350 and a pitch of 700.
  const std::int32_t gap = doc.ParaPairKind == 1 ? doc.ParaPairValue : height * doc.ParaPairValue / 1024;
  EXPECT_EQ(measured.linePitch, height + gap);
}

TEST(OldStyleFormat, IndentBytes) {
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  const std::uint8_t bytes[] = {2, 3, 1, 5};
  std::copy(std::begin(bytes), std::end(bytes), slot.Raw(44).begin());
  const StyleFormatRecord read = Read(slot);
  EXPECT_EQ(read.IndentKind, 0);
  EXPECT_EQ(read.IndentHead, 3);
  EXPECT_EQ(read.IndentEnd, 5);
  EXPECT_EQ(read.IndentHeadShiftPos, 5);
  // Turned back into a position: end 5 less the stored distance 1.
  EXPECT_EQ(read.IndentEndShiftPos, 4);
  const FixedRecord written = Write(read);
  const auto back = written.Raw(44);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), std::begin(bytes)));

  // Lengths go by the document's character pitch (175 here).
  StyleFormatRecord lengths = Unset();
  // Kind 1 holds lengths. Divided by 175 they are head 3, end 10, head shift 5 and end shift 8,
  // which gives the distances 5 - 3 = 2 and 10 - 8 = 2.
  lengths.IndentKind = 1;
  lengths.IndentHead = 525;
  lengths.IndentEnd = 1750;
  lengths.IndentHeadShiftPos = 875;
  lengths.IndentEndShiftPos = 1400;
  const FixedRecord lengthSlot = Write(lengths);
  const auto measured = lengthSlot.Raw(44);
  EXPECT_EQ((std::vector<std::uint8_t>(measured.begin(), measured.end())), (std::vector<std::uint8_t>{2, 3, 2, 10}));
  // An unset unit takes the document's indents.
  OldStyleDocument doc = Document();
  doc.indentKind = 0;
  // The order is head, end, head shift, end shift, so the expected bytes are 4 - 1 = 3, 1, 9 - 7 =
  // 2 and 9.
  doc.indents[0] = 1;
  doc.indents[1] = 9;
  doc.indents[2] = 4;
  doc.indents[3] = 7;
  FixedRecord taken(FixedLayoutId::kStyleSlot);
  ASSERT_EQ(MakeOldStyleFormatRecord(Unset(), "S", doc, taken), 1);
  const auto fromDocument = taken.Raw(44);
  EXPECT_EQ((std::vector<std::uint8_t>(fromDocument.begin(), fromDocument.end())),
            (std::vector<std::uint8_t>{3, 1, 2, 9}));
}

// The code has one bit per colour byte, set when that byte's top bit is set: 1 for 0xFF0000, 2 for
// 0x0000FF and 4 for 0x00FF00. 0xFF00FF is thus 1 + 2 = 3. All three bits together would make 7,
// but that is written as 0.
TEST(OldStyleFormat, Colours) {
  struct Case {
    std::int32_t model;
    std::uint8_t code;
    std::int32_t readBack;
  };
  const Case cases[] = {
      {0x000000, 0, 0x000000}, {0xFF0000, 1, 0xFF0000}, {0x0000FF, 2, 0x0000FF}, {0xFF00FF, 3, 0xFF00FF},
      {0x00FF00, 4, 0x00FF00}, {0xFFFF00, 5, 0xFFFF00}, {0x00FFFF, 6, 0x00FFFF},
      {0xFFFFFF, 0, 0x000000},  // white
      {0x7F7F7F, 0, 0x000000},  // no top bit
      {0x80FF80, 0, 0x000000},  // all three top bits, as white
  };
  for (const Case& c : cases) {
    StyleFormatRecord f = Unset();
    f.CharColor = c.model;
    f.DecoColor = c.model;
    const FixedRecord slot = Write(f);
    EXPECT_EQ(slot.Raw(56)[4], c.code) << std::hex << c.model;
    EXPECT_EQ(slot.Raw(56)[5], c.code) << std::hex << c.model;
    const StyleFormatRecord read = Read(slot);
    EXPECT_EQ(read.CharColor, c.readBack) << std::hex << c.model;
    EXPECT_EQ(read.DecoColor, c.readBack) << std::hex << c.model;
  }
  // Code 7 is not written, but a slot may hold it, and it reads as 0.
  EXPECT_EQ(StyleColourOfCode(7), 0);
}

// Angles go to the nearest quarter turn, and a value halfway between two goes down: 45 gives 0, 46
// gives 1. From 316 on the code wraps round to 0.
TEST(OldStyleFormat, AnglesAndPatterns) {
  struct Angle {
    std::int16_t model;
    std::uint8_t code;
  };
  const Angle angles[] = {{0, 0}, {45, 0}, {46, 1}, {135, 1}, {136, 2}, {225, 2}, {226, 3}, {315, 3}, {316, 0}};
  for (const Angle& c : angles) {
    StyleFormatRecord f = Unset();
    f.RotateAngle = c.model;
    const FixedRecord slot = Write(f);
    EXPECT_EQ(slot.Raw(56)[6], c.code) << c.model;
    if (c.code != 0) {
      EXPECT_EQ(Read(slot).RotateAngle, 90 * c.code) << c.model;
    }
  }
  struct Pattern {
    std::uint16_t model;
    std::uint8_t code;
    std::uint16_t readBack;
  };
  // Codes stand for patterns from 101 up, so 7 is 107. The models 1 and 100 share code 1 with 101
  // and come back as 101.
  const Pattern patterns[] = {{0, 0, 0}, {1, 1, 101}, {100, 1, 101}, {101, 1, 101}, {107, 7, 107}, {0xFFFF, 0, 0}};
  for (const Pattern& c : patterns) {
    StyleFormatRecord f = Unset();
    f.Pattern = c.model;
    const FixedRecord slot = Write(f);
    EXPECT_EQ(slot.Raw(56)[3], c.code) << c.model;
    EXPECT_EQ(Read(slot).Pattern, c.readBack) << c.model;
  }
}

TEST(OldStyleFormat, SwitchBytes) {
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  auto a = slot.Raw(56);
  a[0] = 2;
  a[1] = 3;  // the second flag, the value left unset
  a[2] = 1;
  ASSERT_TRUE(slot.SetValue(64, 1, 0));
  ASSERT_TRUE(slot.SetValue(64, 1, 2));
  const StyleFormatRecord read = Read(slot);
  EXPECT_EQ(read.UnderLine, 2);
  EXPECT_EQ(read.Shadow, 0xFFFF);
  EXPECT_EQ(read.Reverse, 1);
  EXPECT_EQ(read.StrikeThrough, 1);
  EXPECT_EQ(read.ExtInt2, 0xCCCC);  // family 0x4 for all four scripts
  EXPECT_EQ(read.SlantHAngle, 20);
  EXPECT_EQ(read.SlantVAngle, 16);
  const FixedRecord back = Write(read);
  // Shadow itself was read as unset. Only the format record passes from Read to Write, so the 3
  // has to travel in other fields of it.
  EXPECT_EQ(back.Raw(56)[1], 3);
  EXPECT_EQ(back.Value(64, 0), 1);
  EXPECT_EQ(back.Value(64, 1), 0);
  EXPECT_EQ(back.Value(64, 2), 1);

  // Values above 2 write 1; unset bytes write 0.
  StyleFormatRecord f = Unset();
  f.Shadow = 5;
  const FixedRecord high = Write(f);
  EXPECT_EQ(high.Raw(56)[1], 1);
  EXPECT_EQ(high.Raw(56)[0], 0);
  EXPECT_EQ(high.Value(64, 0), 0);
}

// The first flag at offset 50 says whether size and characters per line are stored at all.
TEST(OldStyleFormat, CharacterBlockAbsentOrPresent) {
  // Absent: the three values stay unset, and an unset format writes none.
  const StyleFormatRecord none = Read(FixedRecord(FixedLayoutId::kStyleSlot));
  EXPECT_EQ(none.CharSize, kUnsetInt);
  EXPECT_EQ(none.LineLengthKind, kUnsetByte);
  // The unset mark of this 16-bit field; 0 would look like a count.
  EXPECT_EQ(none.LineLength, 0x8000);
  EXPECT_EQ(Write(Unset()).Value(50, 0), 0);

  // Size kinds other than 3 take their default sizes.
  struct Case {
    int kind;
    std::int32_t stored;
    std::int32_t size;
  };
  // Kind 3 alone uses the stored size: 141 * 5 / 2 = 352.5, rounded up to 353. The others ignore
  // the stored value and take a fixed size.
  const Case cases[] = {{3, 141, 353}, {1, 0, 253}, {2, 0, 423}, {0, 0, 338}};
  for (const Case& c : cases) {
    FixedRecord slot(FixedLayoutId::kStyleSlot);
    ASSERT_TRUE(slot.SetValue(50, 1, 0));
    ASSERT_TRUE(slot.SetValue(50, c.kind, 1));
    ASSERT_TRUE(slot.SetValue(51, 44));
    ASSERT_TRUE(slot.SetValue(52, c.stored));
    const StyleFormatRecord read = Read(slot);
    EXPECT_EQ(read.CharSize, c.size) << c.kind;
    EXPECT_EQ(read.LineLengthKind, 0) << c.kind;
    EXPECT_EQ(read.LineLength, 44) << c.kind;
  }

  // The pitch mode counts by the document's text line: 16000 / (350 / 2 +
  // 175 / 2) with the increment 512 of 1024.
  StyleFormatRecord pitch = Unset();
  pitch.CharSize = 350;
  pitch.LineLengthKind = 1;
  pitch.CharSpaceKind = 0;
  pitch.CharSpace = 512;
  // The integer steps matter: 175 / 2 is 87, the pitch is 262, and 16000 / 262 gives 61
  // characters.
  EXPECT_EQ(Write(pitch).Value(51), 16000 / (175 / 2 + 175));
}

// The limits are tested on both sides: sizes from 176 to 1765 after the ratio is applied, equal
// horizontal and vertical ratios, and 6 to 255 characters per line, the upper end being what one
// byte holds.
TEST(OldStyleFormat, Refusals) {
  struct Case {
    std::int32_t size;
    std::uint16_t h;
    std::uint16_t v;
    std::uint16_t count;
    int result;
  };
  // In the row with 1000 and a ratio of 200, the size alone would pass; scaled to 2000 it is too
  // large.
  const Case cases[] = {
      {350, 100, 100, 40, 1},    {350, 100, 120, 40, -193}, {175, 100, 100, 40, -192}, {1766, 100, 100, 40, -192},
      {1000, 200, 200, 40, -192}, {176, 100, 100, 40, 1},    {1765, 100, 100, 40, 1},    {350, 100, 100, 5, -194},
      {350, 100, 100, 6, 1},     {350, 100, 100, 255, 1},   {350, 100, 100, 256, -194},
  };
  for (const Case& c : cases) {
    StyleFormatRecord f = Unset();
    f.CharSize = c.size;
    f.CharHRatio = c.h;
    f.CharVRatio = c.v;
    f.LineLengthKind = 0;
    f.LineLength = c.count;
    FixedRecord slot(FixedLayoutId::kStyleSlot);
    EXPECT_EQ(MakeOldStyleFormatRecord(f, "S", Document(), slot), c.result) << c.size << " " << c.count;
    // A refused format leaves the slot as it was.
    if (c.result != 1) {
      // The in-use flag is still 0, so a caller that ignores the code is left with an empty slot.
      EXPECT_EQ(slot.Value(0, 0), 0);
    }
  }
  // A zero pitch to divide by is refused, never divided.
  StyleFormatRecord zero = Unset();
  zero.CharSize = 350;
  zero.LineLengthKind = 1;
  zero.CharSpaceKind = 1;
  // A spacing of -350 cancels the character size of 350, so the pitch is 0 and no count can be
  // worked out.
  zero.CharSpace = -350;
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  EXPECT_EQ(MakeOldStyleFormatRecord(zero, "S", Document(), slot), -2);
}

TEST(OldStyleFormat, FontsThroughTheFontTable) {
  ModelOwner owner;
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  OldLayoutContext context;
  // The context borrows the codec's font table by pointer, so the codec must outlive the context
  // and each document that copies it.
  context.fonts = &codec.Fonts();
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  ASSERT_TRUE(slot.SetValue(72, 2));
  // Kind -1 takes a face from the font table, 3 and 4 name default fonts, and 7 ends up as no
  // font.
  const std::int32_t kinds[] = {-1, 3, 4, 7};
  for (std::size_t i = 0; i < 4; ++i) ASSERT_TRUE(slot.SetValue(80 + 2 * i, kinds[i]));
  StyleFormatRecord read{};
  std::u16string name;
  ConvertOldStyleFormat(slot, context, read, name);
  std::u16string face;
  ASSERT_TRUE(owner.model.GetFontTable()->GetFaceName(static_cast<std::int16_t>(read.JapaneseFont), face));
  EXPECT_EQ(face, u"ＭＳ ゴシック");
  EXPECT_EQ(read.KanaFont, kSecondDefaultFontId);
  EXPECT_EQ(read.RomanFont, kThirdDefaultFontId);
  EXPECT_EQ(read.NumericFont, kNoFontId);

  OldStyleDocument doc = Document();
  doc.layout = context;
  FixedRecord written(FixedLayoutId::kStyleSlot);
  ASSERT_EQ(MakeOldStyleFormatRecord(read, "F", doc, written), 1);
  EXPECT_EQ(written.Value(72), 2);
  // The 7 comes back as 2, the kind written for no font; the other three keep their kinds.
  const std::int32_t back[] = {-1, 3, 4, 2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(written.Value(80 + 2 * i), back[i]) << i;
  // An id that cannot be resolved fails the whole conversion instead of falling back to a default.
  read.NumericFont = 0x1234;  // not in the document's table
  EXPECT_EQ(MakeOldStyleFormatRecord(read, "F", doc, written), -32);
}

// The document's style formats saved through the settings stream and
// registered into a new document.
class OldStyleFormatTable : public ::testing::Test {
 protected:
  // The values are chosen to survive the trip exactly: 350 and 500 divide evenly at 2/5, and the
  // colour is one that has a code. The count differs from call to call, so tests can tell the
  // formats apart.
  static std::uint16_t AddFormat(ModelOwner& owner, std::u16string_view name, std::uint16_t count) {
    StyleFormatRecord record = Unset();
    record.CharSize = 350;
    record.LineLengthKind = 0;
    record.LineLength = count;
    record.LineSpacingType = 2;
    record.LineSpacing = 500;
    record.CharColor = 0x0000FF;
    std::uint16_t key = 0;
    EXPECT_EQ(owner.model.GetStyleTable()->AddStyleFormat(record, name, &key), CStyleTable::kAdded);
    return key;
  }

  // Collects, writes, rewinds, reads and registers, in that order. A collection that fails returns
  // its code before a stream is made. Both codecs work without a storage, since the stream is
  // handed to them directly.
  int SaveAndLoad(ModelOwner& from, ModelOwner& into) {
    CRecordCodec save(&from.model);
    save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    if (const int collected = save.CollectStyleFormats(); collected != 1) return collected;
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(root->CreateStream(u"S", testing::kStorageMode, &stream), platform::S_OK);
    EXPECT_EQ(save.WriteSettingsStream(*stream), 1);
    // The same stream is read next, and writing has left its position at the end.
    EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    // Kept in a member, so the loading codec lives on after this call for as long as the fixture
    // does.
    load = std::make_unique<CRecordCodec>(&into.model);
    load->SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    EXPECT_EQ(load->ReadSettingsStream(*stream), 1);
    return load->RegisterStyleFormats();
  }

  std::shared_ptr<platform::Storage> root = testing::NewStorage();
  std::unique_ptr<CRecordCodec> load;
};

TEST_F(OldStyleFormatTable, StyleFormatsTravelThroughTheSettingsStream) {
  ModelOwner from;
  const std::size_t before = from.model.GetStyleTable()->StyleFormatCount();
  AddFormat(from, u"本文", 40);
  AddFormat(from, u"見出し用の書式の名前がとても長い場合の例", 30);
  ModelOwner into;
  const std::size_t already = into.model.GetStyleTable()->StyleFormatCount();
  ASSERT_EQ(SaveAndLoad(from, into), 1);
  const CStyleTable& styles = *into.model.GetStyleTable();
  // The source's own initial formats travel too, and they are added to those already in the target
  // instead of being merged with them.
  ASSERT_EQ(styles.StyleFormatCount(), already + 2 + before);
  const CStyleEntry* body = styles.GetStyleFormatByName(u"本文");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->record.CharSize, 350);
  EXPECT_EQ(body->record.LineLength, 40);
  EXPECT_EQ(body->record.LineSpacingType, 2);
  EXPECT_EQ(body->record.LineSpacing, 500);
  EXPECT_EQ(body->record.CharColor, 0x0000FF);
  // The long name is cut to 32 bytes and numbered.
  const CStyleEntry* longer = styles.GetStyleFormatByName(u"見出し用の書式の名前がとても長~0");
  ASSERT_NE(longer, nullptr);
  EXPECT_EQ(longer->record.LineLength, 30);
}

TEST_F(OldStyleFormatTable, SixteenStyleFormatsAtMost) {
  ModelOwner from;
  const std::size_t before = from.model.GetStyleTable()->StyleFormatCount();
  // Counts the formats a new model already has, so the table ends up with 17, one too many. The
  // letter keeps the names distinct.
  for (std::size_t i = before; i < 17; ++i) {
    AddFormat(from, u"F" + std::u16string(1, static_cast<char16_t>(u'A' + i)), 40);
  }
  CRecordCodec save(&from.model);
  save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  EXPECT_EQ(save.CollectStyleFormats(), -191);
  // A format the older format cannot hold stops the collection with its code.
  ModelOwner wide;
  StyleFormatRecord record = Unset();
  record.CharSize = 350;
  // Unequal ratios are refused by the slot conversion with -193, and the collection hands that
  // code on unchanged.
  record.CharHRatio = 150;
  record.CharVRatio = 100;
  std::uint16_t key = 0;
  ASSERT_EQ(wide.model.GetStyleTable()->AddStyleFormat(record, u"W", &key), CStyleTable::kAdded);
  CRecordCodec other(&wide.model);
  other.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  EXPECT_EQ(other.CollectStyleFormats(), -193);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat

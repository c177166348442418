// Fields in older bodies: records written out by hand load to the field
// elements, values and texts they stand for, and field elements save to the
// records an older reader expects.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/elements/comment_element.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/files/control_old_document_side.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {


// A whole record with head, tail, fixed data and one part holding text.
Bytes FieldRecord(std::uint16_t kind, std::uint16_t width, std::uint32_t flags, std::uint32_t flags2,
                  std::int16_t value26, const Bytes& data, const Bytes& text, std::uint16_t textWidth,
                  std::uint8_t headFlags = 7) {
  // The 30 bytes are the 12-byte head and the 18-byte tail, and the 12 are the part's own head.
  // With 28 bytes of numeral data and the text "123.45" the record is 30 + 28 + 12 + 6 = 76 bytes
  // long.
  const auto length = static_cast<std::int32_t>(30 + data.size() + 12 + text.size());
  // Fixed offsets the tests read back: the width at 4, the kind at 6, the flags at 8, value26 at
  // 26, the data's size at 28 and the data at 30. The part follows the data, with its width 4
  // bytes in and its text 12 bytes in; without data the text starts at 42. The head flags go with
  // the sections: callers pass 7 with fixed data, 5 without it, and 1 for a record that declares
  // no parts.
  return Cat({{0x1E, headFlags}, U16(length), U16(width), U16(kind), U32(flags),  // head
              U32(flags2), {0, 0}, U16(0), U16(0), U16(0), U16(0), U16(value26), U16(static_cast<std::int32_t>(data.size())),
              data,
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + text.size())), U16(textWidth), U16(0), U16(64), U16(64),
              text});
}

// A 12-byte head with nothing after it but filler bytes up to length.
Bytes ElementHeadOnly(std::uint16_t kind, std::uint32_t flags, std::uint16_t length) {
  Bytes out = Cat({{0x1E, 0}, U16(length), U16(2), U16(kind), U32(flags)});
  // The length must be at least 12, or the resize would cut into the head just written.
  out.resize(length, 0);
  return out;
}

// Numeral data: format word, sign, the digits as stored.
Bytes NumeralData(std::uint32_t word, bool negative, const char* integers, const char* decimals) {
  // With 13 integer digits and 5 decimals this makes 28 bytes: the word at 2, the sign at 6, the
  // integers from 7 and the decimals from 21. Inside a record, where the data starts at 30, the
  // word is found at 32 and the sign at 36.
  return Cat({{0, 0}, U32(word), {static_cast<std::uint8_t>(negative ? 1 : 0)}, Text(integers), {0}, Text(decimals),
              {0, 0}});
}

// The parts of the date are zero-separated texts that begin 6 bytes in, so "1999", "12", "31"
// takes 18 bytes and the year stands at byte 36 of the whole record.
Bytes DateData(std::uint32_t word, const char* year, const char* month, const char* day) {
  return Cat({{0, 0}, U32(word), Text(year), {0}, Text(month), {0}, Text(day), {0, 0}});
}

// Document-information data: the item's name and flags, and the shown text.
Bytes DocInfoData(const Bytes& name, std::uint32_t itemFlags) {
  // The name has the 32 bytes from 2 up to the flags at 34; a longer one would be overwritten by
  // them. The rest stays zero, including the places at 42 and 50 where a save puts the shown
  // text's size and the text.
  Bytes data(322, 0);
  std::copy(name.begin(), name.end(), data.begin() + 2);
  const Bytes flags = U32(itemFlags);
  std::copy(flags.begin(), flags.end(), data.begin() + 34);
  return data;
}

// One element of the main text as Fields reads it: shown, keyword and item are the texts of its
// parts 0, 1 and 2, and partFlags belongs to part 0.
struct Field {
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
  std::uint16_t size = 0;
  std::u16string payload;
  std::u16string shown;
  std::u16string keyword;
  std::u16string item;
  std::uint16_t partFlags = 0;
};

class OldFieldTest : public OldBodyTest {
 protected:
  // Unlike the base class's Load, this one takes the layout version and checks the result itself.
  // The ASSERTs end this helper only, so a test still has to check what was loaded, which is why
  // the callers assert the number of fields first.
  static void LoadAs(Editor& e, int version, const Bytes& body, int expected = 1) {
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, version, 0, CRecordCodec::kLoad);
    ASSERT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
    PutBody(codec, 0, body, {});
    oldformat::COldLineComposer lines;
    ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(e), lines), expected);
  }

  // The fields of the main text in order.
  static std::vector<Field> Fields(Editor& e) {
    std::vector<Field> out;
    CTextElements elements(&e.Main());
    CElementEditor editor(&e.Main(), &Model(e));
    std::int32_t pos = 0;
    // The search moves pos to the element it finds, and the loop goes on from that element's end.
    // An element nested inside a field's text is therefore stepped over and not listed.
    while (elements.FindNextElement(pos, e.Main().Count())) {
      Field f;
      f.kind = elements.GetElementType(pos);
      EXPECT_TRUE(elements.GetElementFlags(pos, f.flags));
      f.size = elements.GetElementSubtype(pos);
      const std::int32_t n = elements.GetElementPayloadLength(pos);
      // A negative length is held at 0, as its cast to an unsigned size would ask for a huge
      // string.
      f.payload.resize(static_cast<std::size_t>(std::max(n, 0)));
      if (n > 0) {
        EXPECT_EQ(elements.ReadElementPayload(pos, f.payload.data(), n), n);
      }
      // The results are dropped because not every element has these three parts; evenly spacing,
      // for one, is inserted with a single part.
      static_cast<void>(editor.GetPartText(pos, 0, f.shown));
      static_cast<void>(editor.GetPartText(pos, 1, f.keyword));
      static_cast<void>(editor.GetPartText(pos, 2, f.item));
      static_cast<void>(elements.GetPartFlags(pos, 0, f.partFlags));
      out.push_back(f);
      pos = elements.GetElementEnd(pos);
    }
    return out;
  }

  // A field element with its shown text and an empty keyword, at pos.
  static void InsertField(Editor& e, std::int32_t pos, std::uint16_t kind, std::uint32_t flags, std::uint16_t size,
                          const std::u16string& payload, std::u16string_view shown, std::uint16_t partFlags = 1,
                          std::u16string_view item = {}) {
    CElementEditor editor(&e.Main(), &Model(e));
    // The insertion makes the element with part 0 only. The keyword part is added next, even
    // though it is empty, and the item part after it when there is one, so the parts arise in the
    // order 0, 1, 2.
    ASSERT_GT(editor.InsertElement(pos, kind, flags, size, payload.data(), static_cast<std::int32_t>(payload.size()), 0,
                                   partFlags, static_cast<std::int32_t>(shown.size()), shown.data(), &kDefaultCharAttr,
                                   nullptr),
              0);
    ASSERT_GT(editor.ReplacePart(pos, 1, 0, 0, u"", nullptr, nullptr), 0);
    if (!item.empty()) {
      ASSERT_GT(editor.ReplacePart(pos, 2, 0, static_cast<std::int32_t>(item.size()), item.data(), nullptr, nullptr),
                0);
    }
  }

  // The main text laid out and saved through the control's side, which
  // measures the laid-out lines: its body bytes.
  static Bytes SaveLaidOut(Editor& e, int& result) {
    // The layout has to be there before the save, since the control's side measures the laid-out
    // lines. The side is declared before the codec that keeps a pointer to it, so it outlives the
    // codec.
    EXPECT_EQ(e.Control().GetLayoutManager()->ResetLayout(0), 1);
    CControlOldDocumentSide side(e.Control());
    CRecordCodec codec(&Model(e));
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    oldformat::COldBodySaver saver(codec, Model(e));
    result = saver.SaveArea(0);
    const oldformat::OldBodyHolder& holder = codec.BodyHolder(0);
    Bytes body(static_cast<std::size_t>(holder.length));
    body.resize(codec.ReadHolderBytes(0, 0, body.size(), body.data()));
    return body;
  }

  // The first element record of a saved body, whole.
  static Bytes FirstRecord(const Bytes& body) {
    // The search takes the first 0x1E byte for a record's start, so text in front of the record
    // must not contain that byte. A body without a record, or one that ends before the record's
    // stated length, gives an empty result, and the tests' size checks or comparisons then fail.
    const auto at = std::find(body.begin(), body.end(), std::uint8_t{0x1E});
    if (body.end() - at < 4) return {};
    const std::size_t length = at[2] | (at[3] << 8);
    if (static_cast<std::size_t>(body.end() - at) < length) return {};
    return Bytes(at, at + static_cast<std::ptrdiff_t>(length));
  }
};

// Builds the 24 payload units a numeral field should have. The digits are values, not characters:
// the integers start at unit 6 and the decimals at unit 19, so at most 13 and 5 of them fit. Unit
// 4 packs the two counts; 3 and 2 give 3 + 16 * 2 = 35.
std::u16string NumeralPayload(std::uint16_t options, int d, int e, bool negative, std::vector<char16_t> integers,
                              std::vector<char16_t> decimals) {
  std::u16string p(24, 0);
  p[1] = 0xFFFF;
  p[3] = options;
  p[4] = static_cast<char16_t>(d + 16 * e);
  p[5] = negative ? 0xFFFF : 0;
  for (std::size_t i = 0; i < integers.size(); ++i) p[6 + i] = integers[i];
  for (std::size_t i = 0; i < decimals.size(); ++i) p[19 + i] = decimals[i];
  return p;
}

const Bytes kFolderOld = {0xC3, 0xDE, 0xA8, 0xDA, 0xB8, 0xC4, 0xD8, 0x96, 0xBC};  // "ﾃﾞｨﾚｸﾄﾘ名"
// The model's name for the item that the older record calls kFolderOld: a load turns the old name
// into this one and a save turns it back.
constexpr char16_t kFolderItem[] = u"ﾌｫﾙﾀﾞ名";

TEST_F(OldFieldTest, ANumeralFieldKeepsItsDigitsRightAndLeftAlignedThroughTheRecord) {
  Editor e(frame_);
  e.Type(u"ab");
  // 123.45 with three integer places and two decimals; the sign display 0.
  InsertField(e, 1, 50, 0x88060F, 80, NumeralPayload(0, 3, 2, false, {1, 2, 3}, {4, 5}), u"123.45");
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  // The word 0x234000 holds two decimals from bit 20, three integer places from bit 16 and the old
  // sign display 2 from bit 13, which stands for the model's 0. The stored digits are padded with
  // zeros, the integers on the left to 13 places and the decimals on the right to 5. The size 80
  // becomes a width of 8 cells.
  const Bytes expected = Cat({{0x1E, 7}, U16(76), U16(8), U16(19), U32(0x4329),
                              U32(0x20000), {0, 0}, U16(0), U16(0), U16(0), U16(0), U16(-1), U16(28),
                              NumeralData(0x234000, false, "0000000000123", "45000"),
                              {0x1E, 0x80}, U16(18), U16(6), U16(0), U16(64), U16(64), Text("123.45")});
  EXPECT_EQ(FirstRecord(body), expected);

  Editor back(frame_);
  LoadAs(back, 4, body);
  const std::vector<Field> fields = Fields(back);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].kind, 50);
  EXPECT_EQ(fields[0].flags, 0x88060Fu);
  EXPECT_EQ(fields[0].size, 80);
  EXPECT_EQ(fields[0].payload, NumeralPayload(0, 3, 2, false, {1, 2, 3}, {4, 5}));
  EXPECT_EQ(value_field::NumeralValueText(fields[0].payload), u"123.45");
  EXPECT_EQ(fields[0].shown, u"123.45");
  EXPECT_EQ(fields[0].partFlags, 1);
}

// The old sign display 0-3 is the model's 1, 2, 0, 0, and back 1, 2, 0 give 0, 1, 2.
TEST_F(OldFieldTest, TheSignDisplayOfANumeralMapsBetweenItsOldAndItsModelValues) {
  const struct {
    std::uint32_t stored;
    std::uint16_t model;
    std::uint32_t savedBack;
  } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 0, 2}, {3, 0, 2}};
  for (const auto& c : cases) {
    Editor e(frame_);
    // Bit 16 asks for one integer place and no decimals, so of the 13 stored digits only the final
    // 7 belongs to the value.
    const Bytes record = FieldRecord(19, 6, 0x4329, 0x20000, -1,
                                     NumeralData(c.stored << 13 | 0x10000, true, "0000000000007", "00000"),
                                     Text("-7"), 2);
    LoadAs(e, 4, Cat({{'a'}, record, {'b'}}));
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 1u) << c.stored;
    EXPECT_EQ(fields[0].payload[3] >> 13, c.model) << c.stored;
    EXPECT_EQ(value_field::NumeralValueText(fields[0].payload), u"-7") << c.stored;
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    ASSERT_GE(saved.size(), 37u);
    // Bytes 32 and 33 are the low half of the format word, so shifting by 13 leaves the sign
    // display alone; the digit counts lie in the upper half.
    EXPECT_EQ((saved[32] | saved[33] << 8) >> 13, c.savedBack) << c.stored;
    EXPECT_EQ(saved[36], 1) << "negative";
  }
}

// A damaged digit count reads as many digits as the record holds.
TEST_F(OldFieldTest, ANumeralRecordsDigitCountsAreKeptToWhatTheRecordHolds) {
  Editor e(frame_);
  // The word 0xFF0000 claims 15 integer places and 15 decimals, while the record holds 13 and 5.
  // The counts are brought down to those, and payload unit 4 becomes 13 + 16 * 5 = 93.
  const Bytes record = FieldRecord(19, 6, 0x4329, 0x20000, -1,
                                   NumeralData(0xFF0000, false, "1234567890123", "45678"), Text("x"), 1);
  LoadAs(e, 4, record);
  const std::vector<Field> fields = Fields(e);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].payload[4], 13 + 16 * 5);
  EXPECT_EQ(value_field::NumeralValueText(fields[0].payload), u"1234567890123.45678");
}

TEST_F(OldFieldTest, APlaceholderOrACurrentValueGetsItsTextAnewFromTheValue) {
  const Bytes numeral = NumeralData(0x234000, false, "0000000000123", "45000");
  struct Case {
    const char* name;
    Bytes record;
    std::u16string shown;
  };
  // The records share the value 123.45, so the shown text tells whether it was made anew. The
  // "stored" case keeps 99 although the value differs, which shows that an ordinary text is not
  // recomputed. The last two cases stand on either side of the limit: 1024 equals signs are
  // replaced, 1025 stay as they are.
  const Case cases[] = {
      {"equals", FieldRecord(19, 8, 0x4329, 0x20000, -1, numeral, Text("====="), 5), u"123.45"},
      {"merge", FieldRecord(19, 8, 0x4229, 0x30000, 4, numeral, Text("%%"), 2), u"%123.45%"},
      {"stored", FieldRecord(19, 8, 0x4329, 0x20000, -1, numeral, Text("99"), 2), u"99"},
      // A stored text is looked at as a placeholder up to 1 KB only.
      {"equals of 1 KB", FieldRecord(19, 8, 0x4329, 0x20000, -1, numeral, Bytes(1024, '='), 1024), u"123.45"},
      {"equals over 1 KB", FieldRecord(19, 8, 0x4329, 0x20000, -1, numeral, Bytes(1025, '='), 1025),
       std::u16string(1025, u'=')},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    LoadAs(e, 4, c.record);
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 1u) << c.name;
    EXPECT_EQ(fields[0].shown, c.shown) << c.name;
  }
}

TEST_F(OldFieldTest, ADateOfTodayShowsTodayAndHasTheDocumentRenewItsFields) {
  const std::time_t clock = std::time(nullptr);
  std::tm t{};
  localtime_r(&clock, &t);
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  const value_field::DateValue today{static_cast<std::int16_t>(t.tm_year + 1900), static_cast<std::int16_t>(t.tm_mon + 1),
                                     static_cast<std::int16_t>(t.tm_mday)};
  // Format 1, four-digit years, "/", zero-filled numbers.
  constexpr std::uint32_t kFormat = 0x1 | 0x2 << 4 | 0x1 << 7 | 0x1 << 9 | 0x2 << 13;
  for (const bool current : {true, false}) {
    Editor e(frame_);
    // The state flags are cleared first, so that bit 0x400 seen after the load can only come from
    // loading this record.
    e.Control().SetDocumentStateFlags(0);
    // Bit 17 marks the date as today's. The stored date is 1999/12/31 in both rounds, so a shown
    // text or a value of this year proves that the stored one was passed over.
    const Bytes data = DateData(kFormat | (current ? 0x20000 : 0), "1999", "12", "31");
    LoadAs(e, 4, FieldRecord(20, 10, 0x4329, 0x20000, -1, data, Text("1999/12/31"), 10));
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].kind, 51);
    EXPECT_EQ(fields[0].flags, current ? 0x98040Fu : 0x88060Fu);
    EXPECT_EQ(value_field::InputWay(fields[0].payload), current ? 2 : 1);
    // Today's date in the field's own format, or the stored text.
    EXPECT_EQ(fields[0].shown, current ? value_field::FormatDate(fields[0].payload, today) : u"1999/12/31");
    if (current) {
      EXPECT_EQ(value_field::ReadDate(fields[0].payload).year, today.year);
    }
    EXPECT_EQ((e.Control().GetDocumentStateFlags() & 0x400u) != 0, current);
    if (!current) {
      EXPECT_EQ(value_field::ReadDate(fields[0].payload).year, 1999);
      EXPECT_EQ(value_field::ReadDate(fields[0].payload).day, 31);
    }
    // Saved again: the stored date and whether it is today's.
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    ASSERT_GE(saved.size(), 48u);
    // The format word starts at byte 32, so bytes 34 and 35 are its upper half and bit 17 appears
    // there as 0x2.
    EXPECT_EQ((saved[34] | saved[35] << 8) & 0x2, current ? 2 : 0) << "format bit 17";
    if (!current) {
      // Bytes 36 to 45 are the year, a zero, the month, a zero and the day. They are compared only
      // for the fixed date, as a renewed one depends on the day of the run.
      EXPECT_EQ(Bytes(saved.begin() + 36, saved.begin() + 46), Cat({Text("1999"), {0}, Text("12"), {0}, Text("31")}));
    }
  }
}

TEST_F(OldFieldTest, MergeTargetsOfAVersion3LayoutAreNumberedInReadingOrder) {
  const Bytes numeral = NumeralData(0x234000, false, "0000000000123", "45000");
  // The two records carry the merge numbers 40 and 41. A version 4 load keeps them, while a
  // version 3 load numbers the fields 1 and 2 in the order they stand in the text. The character
  // record has no fixed data and so passes the head flags 5.
  const Bytes body = Cat({FieldRecord(18, 4, 0x4329, 0x10000, 40, {}, Text("ab"), 2, 5), {'-'},
                          FieldRecord(19, 8, 0x4229, 0x30000, 41, numeral, Text("1"), 1)});
  for (const int version : {3, 4}) {
    Editor e(frame_);
    LoadAs(e, version, body);
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].kind, 49);
    EXPECT_EQ(fields[0].payload, (std::u16string{1, static_cast<char16_t>(version == 3 ? 1 : 40)}));
    EXPECT_EQ(fields[1].payload[0] & 1, 1);
    EXPECT_EQ(fields[1].payload[1], version == 3 ? 2 : 41);
    EXPECT_EQ(fields[1].flags, 0x98040Fu);
  }
}

TEST_F(OldFieldTest, ACharacterFieldsAlignmentTakesTheFirstAssignmentAndPositionBit) {
  struct Case {
    std::uint32_t oldFlags;
    std::uint16_t partFlags;
  };
  // The old bits 0x400 and 0x800 read as part flags 0x02 and 0x04, and 0x1000 and 0x2000 as 0x08
  // and 0x10, with bit 0x01 set throughout. When both bits of a pair are set the lower one wins:
  // 0xC00 gives 0x03 and not 0x07.
  const Case reads[] = {{0x400, 0x03}, {0x800, 0x05}, {0xC00, 0x03}, {0x1000, 0x09}, {0x2000, 0x11}, {0x3000, 0x09}};
  for (const Case& c : reads) {
    Editor e(frame_);
    LoadAs(e, 4, FieldRecord(18, 4, 0x4329 | c.oldFlags, 0, -1, {}, Text("ab"), 2, 5));
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].partFlags, c.partFlags) << std::hex << c.oldFlags;
    EXPECT_EQ(fields[0].flags, 0x80060Fu);
    EXPECT_EQ(fields[0].shown, u"ab");
    EXPECT_EQ(fields[0].keyword, u"");
  }
  // Assignment 1 with position 2 keeps the assignment only.
  Editor e(frame_);
  InsertField(e, 0, 49, 0x80060F, 40, std::u16string{0, 0xFFFF}, u"ab", 0x02 | 0x08 | 1);
  int result = 0;
  const Bytes saved = FirstRecord(Save(e, 0, result));
  ASSERT_EQ(result, 1);
  // The assignment shows as 0x400 in the head flags, 0x4329 + 0x400 = 0x4729, and again in the
  // part's last two words, 64 + 1024 = 1088. The position bit 0x1000 is absent, although the part
  // flags 0x0B held 0x08 as well.
  const Bytes expected = Cat({{0x1E, 5}, U16(44), U16(4), U16(18), U32(0x4729),
                              U32(0), {0, 0}, U16(0), U16(0), U16(0), U16(0), U16(-1), U16(0),
                              {0x1E, 0x80}, U16(14), U16(2), U16(0), U16(1088), U16(1088), Text("ab")});
  EXPECT_EQ(saved, expected);
}

TEST_F(OldFieldTest, TextWiderThanItsFieldIsCutOrBecomesAPlaceholder) {
  {
    // A character field keeps what fits; a half-size double-byte character counts one cell.
    Editor e(frame_);
    // The text is four cells wide: "a", the double-byte character halved by the three control
    // bytes before it, "b" and "c". The field has two cells, so the save keeps "a" and the halved
    // character together with its control bytes.
    const Bytes text = {'a', 0x12, 0x01, 0x00, 0x82, 0xA0, 'b', 'c'};
    LoadAs(e, 4, FieldRecord(18, 2, 0x4329, 0, -1, {}, text, 4, 5));
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    ASSERT_GE(saved.size(), 42u);
    EXPECT_EQ(Bytes(saved.begin() + 42, saved.end()), (Bytes{'a', 0x12, 0x01, 0x00, 0x82, 0xA0}));
    EXPECT_EQ(saved[34] | saved[35] << 8, 2) << "the kept text's width";
  }
  {
    Editor e(frame_);
    // The size 30 stands for three cells, so "abc" of the five characters is kept.
    InsertField(e, 0, 49, 0x80060F, 30, std::u16string{0, 0xFFFF}, u"abcde");
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Bytes(saved.begin() + 42, saved.end()), Text("abc"));
  }
  {
    // A date of 12 cells in a field of 10.
    Editor e(frame_);
    std::u16string payload(16, 0);
    payload[0] = 2;  // typed
    payload[1] = 0xFFFF;
    // Unlike a character field, a date that does not fit is not cut: the ten cells are filled with
    // equals signs instead.
    InsertField(e, 0, 51, 0x88060F, 100, payload, u"2024-01-02xx");
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    // The text starts at 60 because a date has 18 bytes of fixed data: 30 + 18 + 12.
    ASSERT_GE(saved.size(), 60u);
    EXPECT_EQ(Bytes(saved.begin() + 60, saved.end()), Text("=========="));
    EXPECT_EQ(saved[4], 10);
  }
}

// A field sized in layout units is as many cells wide as the laid-out
// line's pitch (3.7 mm on a new document) goes into its size; without a
// layout to count in, the save stops as not done.
// A field's text holds no note and no index entry in the older body: the
// save stops with the element's own code instead of writing it there.
TEST_F(OldFieldTest, ANoteOrAnIndexEntryInAFieldsTextStopsTheSaveWithItsCode) {
  const struct {
    const char* what;
    bool note;
    int result;
  } cases[] = {{"a footnote", true, -174}, {"an index entry", false, -175}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    InsertField(e, 0, 49, 0x80060F, 100, std::u16string{0, 0xFFFF}, u"abcde");
    CTextElements elements(&e.Main());
    // Both elements go in one unit after the start of the shown text, so they stand behind the
    // "a", inside part 0 and not beside the field.
    const std::int32_t content = elements.GetPartContentStart(elements.FindPart(0, 0));
    ASSERT_GT(content, 0);
    CElementEditor editor(&e.Main(), &Model(e));
    if (c.note) {
      ModelFootnoteLinks* links = Model(e).FootnoteLinks(0);
      ASSERT_NE(links, nullptr);
      // Link 3 is put into the table before the element that names it in its payload is inserted.
      ASSERT_TRUE(links->AddLink(3, false, 0, 0));
      const char16_t link = 3;
      ASSERT_GT(editor.InsertElement(content + 1, 14, 0x100187, 0, &link, 1, 0, 1, 2, u"*1", &kDefaultCharAttr,
                                     nullptr),
                0);
    } else {
      const char16_t payload[] = {1, 0, 1, 0, 0};
      // The index entry wraps the two units "bc" of the shown text and has "kw" as its own part.
      ASSERT_GT(editor.WrapRangeWithParts(content + 1, 2, 17, 0x3A7, 0, payload, 5, 0, 1, 1, 0, u"kw"), 0);
    }
    int result = 0;
    static_cast<void>(Save(e, 0, result));  // a stopped save's bytes are not looked at
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(OldFieldTest, AFieldSizedInLayoutUnitsTakesTheLaidOutPitchesAsItsCells) {
  // A pitch of 3.7 mm is 370 units: 740 holds exactly two of them, and 739 holds one, as the rest
  // is dropped and not rounded up.
  for (const auto& [size, cells] : {std::pair{740, 2}, std::pair{739, 1}}) {
    SCOPED_TRACE(size);
    Editor e(frame_);
    // Flag 0x10 marks the size as given in layout units; without it the tests' sizes count ten to
    // a cell.
    InsertField(e, 0, 49, 0x80060F | 0x10, static_cast<std::uint16_t>(size), std::u16string{0, 0xFFFF}, u"abcde");
    int laidOut = 0;
    const Bytes saved = FirstRecord(SaveLaidOut(e, laidOut));
    ASSERT_EQ(laidOut, 1);
    ASSERT_GE(saved.size(), 42u);
    EXPECT_EQ(saved[4] | saved[5] << 8, cells);
    EXPECT_EQ(Bytes(saved.begin() + 42, saved.end()), Text(cells == 2 ? "ab" : "a"));
    int result = 0;
    // The document is laid out by now, but Save gives its codec no document side, so the pitch
    // cannot be asked for and the result is -32.
    static_cast<void>(Save(e, 0, result));
    EXPECT_EQ(result, -32);
  }
}

TEST_F(OldFieldTest, ADocumentInformationRecordReadsAsItsFieldWithTheModelsItemName) {
  for (const bool editable : {true, false}) {
    Editor e(frame_);
    e.Control().SetDocumentStateFlags(0);
    // Item flag 0x40000 decides whether the field may be edited. The head flags are 0x4229 in both
    // rounds, so the differing element flags and payload unit 4 come from the item flag alone.
    const Bytes record =
        FieldRecord(37, 6, 0x4229, 0x100, -1, DocInfoData(kFolderOld, editable ? 0x40000 : 0), Text("C:\\doc"), 6);
    LoadAs(e, 4, Cat({{'x'}, record}));
    const std::vector<Field> fields = Fields(e);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].kind, 54);
    EXPECT_EQ(fields[0].flags, editable ? 0x80060Fu : 0x90040Fu);
    EXPECT_EQ(fields[0].payload, std::u16string({0, 0, 0, 0, static_cast<char16_t>(editable ? 1024 : 0), 0, 0, 0, 0, 0}));
    EXPECT_EQ(fields[0].shown, u"C:\\doc");
    EXPECT_EQ(fields[0].keyword, u"DOCINFO");
    EXPECT_EQ(fields[0].item, kFolderItem);
    EXPECT_NE(e.Control().GetDocumentStateFlags() & 0x400u, 0u);
    // And back: the old item name, the shown text in the fixed data.
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    ASSERT_EQ(saved.size(), 30u + 322 + 12 + 6);
    EXPECT_EQ(Bytes(saved.begin() + 32, saved.begin() + 32 + 9), kFolderOld);
    // The item flags start 34 bytes into the fixed data, so the byte at 36 holds bits 16 to 23,
    // where 0x40000 appears as 4.
    EXPECT_EQ(saved[30 + 36], editable ? 4 : 0);
    // The editable field does not get back the head flags it was loaded with: it is saved with
    // 0x4329, the other one with 0x4229 as before.
    EXPECT_EQ(saved[8] | saved[9] << 8, editable ? 0x4329 : 0x4229);
    EXPECT_EQ(saved[30 + 42], 6);
    // The shown text is written twice, here at 50 in the fixed data with its size at 42, and again
    // as the record's part, which makes up the last 6 bytes of the size checked above.
    EXPECT_EQ(Bytes(saved.begin() + 30 + 50, saved.begin() + 30 + 56), Text("C:\\doc"));
  }
}

TEST_F(OldFieldTest, DatesAndTimesOfTheLastPrintingSaveAsInformationRecords) {
  {
    // A time of the last printing reads back as an information field of that name.
    Editor e(frame_);
    std::u16string payload(25, 0);
    // Unit 0 keeps the way of input above bit 0, which marks a merge field. Way 3, the last
    // printing, therefore gives 6, where the typed date further up has 2.
    payload[0] = 3 << 1;
    payload[1] = 0xFFFF;
    InsertField(e, 0, 52, 0x88060F, 50, payload, u"12:30");
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1);
    const Bytes saved = FirstRecord(body);
    ASSERT_GE(saved.size(), 40u);
    // The record has the information kind 37 and not one for times, so the round trip changes the
    // element: kind 52 goes out and kind 54 comes back, with the item name telling what it was.
    EXPECT_EQ(saved[6], 37);
    Editor back(frame_);
    LoadAs(back, 4, body);
    const std::vector<Field> fields = Fields(back);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].kind, 54);
    EXPECT_EQ(fields[0].item, u"前回印刷時刻");
    EXPECT_EQ(fields[0].shown, u"12:30");
  }
  {
    // 14 cells in a field of 10: nine cells of text, then ">".
    Editor e(frame_);
    std::u16string payload(16, 0);
    payload[0] = 3 << 1;
    payload[1] = 0xFFFF;
    InsertField(e, 0, 51, 0x88060F, 100, payload, u"2024-01-02 Tue");
    int result = 0;
    const Bytes saved = FirstRecord(Save(e, 0, result));
    ASSERT_EQ(result, 1);
    // The text starts at 30 + 322 + 12 = 364 and the part's head at 352, as for other information
    // records.
    ASSERT_GE(saved.size(), 364u);
    EXPECT_EQ(Bytes(saved.begin() + 364, saved.end()), Text("2024-01-0>"));
    // Bit 0x8000 of the head flags is set on this record, whose text was cut to the field's width.
    EXPECT_EQ((saved[8] | saved[9] << 8) & 0x8000, 0x8000);
    EXPECT_EQ(saved[352 + 4], 10) << "the part's width";
  }
}

TEST_F(OldFieldTest, DamagedFieldRecordsFailTheLoad) {
  const Bytes numeral = NumeralData(0x234000, false, "0000000000123", "45000");
  const Bytes shortData(10, 0);
  // Each record is well formed but for one thing: 10 bytes where a numeral needs 28, 100 where an
  // information record needs 322, and head flags of 1, which declare no parts although the bytes
  // of one follow.
  const Bytes cases[] = {
      FieldRecord(19, 8, 0x4329, 0x20000, -1, shortData, Text("1"), 1),  // fixed data too short for a numeral
      FieldRecord(37, 8, 0x4229, 0x100, -1, Bytes(100, 0), Text("1"), 1),  // information data too short
      FieldRecord(19, 8, 0x4329, 0x20000, -1, numeral, Text("1"), 1, 1),  // no parts
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Editor e(frame_);
    LoadAs(e, 4, cases[i], kLoadFailed);
  }
  // A merge field of a box row is stepped over whole, whatever it holds.
  Editor e(frame_);
  // The record is a 12-byte head and 8 filler bytes. Its stated length of 20 is what carries the
  // load past them, so that "b" follows "a" directly and no element is left.
  LoadAs(e, 4, Cat({{'a'}, ElementHeadOnly(29, 0x20000, 20), {'b'}}));
  EXPECT_EQ(e.MainText().substr(0, 2), u"ab");
  EXPECT_TRUE(Fields(e).empty());
}

// An annotation's record: the author, the date and time, the note's text as
// its part and its note's number + 1; a note the table cannot give back
// leaves nothing, its mark's text included.
TEST_F(OldFieldTest, AnAnnotationSavesItsNoteAndReadsBackIntoTheNoteTable) {
  Editor e(frame_);
  e.Type(u"ab");
  CNoteTable* notes = Model(e).GetNotes(1);
  ASSERT_NE(notes, nullptr);
  const int note = notes->AddNote(u"Kato");
  ASSERT_GE(note, 0);
  ASSERT_EQ(notes->SetText(static_cast<std::int16_t>(note), u"see"), 1);
  // None of the date and time numbers may be 30, which is 0x1E: the count of record marks in the
  // saved body further down would take it for another record.
  const std::uint8_t date[4] = {99, 12, 31, 5};
  const std::uint8_t time[3] = {23, 58, 7};
  ASSERT_EQ(notes->SetHeaderFromOld(static_cast<std::int16_t>(note), "Kato", date, time), 0);
  ASSERT_GT(comment_element::InsertIntoText(e.Main(), 1, static_cast<std::int16_t>(note)), 0);
  // This mark stands after the "b" and names note 40, which the table does not have. The save must
  // write nothing for it, neither a record nor its text.
  ASSERT_GT(comment_element::InsertIntoText(e.Main(), e.Main().Count() - 1, 40), 0) << "a note nobody holds";
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  // The fixed data is 73 bytes: the author in the first 65, padded with zeros, the four date bytes
  // at 65 and the time at 69, with a zero behind it.
  Bytes data(73, 0);
  std::copy_n("Kato", 4, data.begin());
  std::copy_n(date, 4, data.begin() + 65);
  std::copy_n(time, 3, data.begin() + 69);
  const Bytes expected = Cat({{'a'},
                              {0x1E, 7}, U16(30 + 73 + 12 + 3), U16(3), U16(27), U32(0xC),
                              U32(0x80002), {0, 0}, U16(0), U16(0), U16(0), U16(0), U16(note + 1), U16(73), data,
                              {0x1E, 0x80}, U16(15), U16(3), U16(0), U16(69), U16(69), Text("see"),
                              {'b'}});
  ASSERT_GE(body.size(), expected.size());
  // The expected bytes are searched for and not compared with the whole body, so anything the save
  // writes around them does not matter.
  const auto at = std::search(body.begin(), body.end(), expected.begin(), expected.end());
  EXPECT_NE(at, body.end());
  EXPECT_EQ(std::count(body.begin(), body.end(), std::uint8_t{0x1E}), 2) << "one record and its part";

  // Read into a document whose table has the note's text but not its header.
  Editor back(frame_);
  CNoteTable* table = Model(back).GetNotes(1);
  ASSERT_NE(table, nullptr);
  // The new table has to give the note the same number as in the first document, because the
  // record refers to the note by number and the load fills in the header of that one.
  ASSERT_EQ(table->AddNote(u""), note);
  ASSERT_EQ(table->SetText(static_cast<std::int16_t>(note), u"see"), 1);
  LoadAs(back, 4, body);
  std::string author;
  std::uint8_t readDate[4] = {};
  std::uint8_t readTime[4] = {};
  ASSERT_EQ(table->GetHeaderAsOld(static_cast<std::int16_t>(note), author, readDate, readTime), 0);
  EXPECT_EQ(author, "Kato");
  EXPECT_EQ(Bytes(readDate, readDate + 3), Bytes(date, date + 3));
  EXPECT_EQ(Bytes(readTime, readTime + 3), Bytes(time, time + 3));
  CTextElements elements(&back.Main());
  std::int32_t pos = 0;
  ASSERT_TRUE(elements.FindNextElement(pos, back.Main().Count()));
  EXPECT_EQ(elements.GetElementType(pos), 25);
  char16_t payload = 0;
  ASSERT_EQ(elements.ReadElementPayload(pos, &payload, 1), 1);
  // The record stores the note's number + 1, while the element's payload has the number itself.
  EXPECT_EQ(payload, note);
  pos = elements.GetElementEnd(pos);
  EXPECT_FALSE(elements.FindNextElement(pos, back.Main().Count()));
}

// ---- Records that shape a line's text ------------------------------------------------------

// A record with the 12-byte head and one part.
Bytes ShortRecord(std::uint16_t kind, std::uint16_t width, std::uint32_t flags, const Bytes& text,
                  std::uint16_t textWidth) {
  // Without tail and fixed data the part follows the head at 12 and its text starts at 24. For
  // "abc" the whole record is 27 bytes and the part 15.
  return Cat({{0x1E, 4}, U16(static_cast<std::int32_t>(24 + text.size())), U16(width), U16(kind), U32(flags),
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + text.size())), U16(textWidth), U16(0), U16(1024),
              U16(1024), text});
}

TEST_F(OldFieldTest, EvenlySpacingReadsAsItsElementAndSavesToTheSameBytes) {
  Editor e(frame_);
  // The text fills three of the six cells. The spare width belongs to the element, as size 60, and
  // is not turned into spaces, which is why the saved record equals the loaded one byte for byte.
  const Bytes record = ShortRecord(7, 6, 0x708, Text("abc"), 3);
  LoadAs(e, 4, Cat({{'x'}, record, {'y'}}));
  const std::vector<Field> fields = Fields(e);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].kind, 7);
  EXPECT_EQ(fields[0].flags, 0x20Du);
  EXPECT_EQ(fields[0].size, 60);
  EXPECT_EQ(fields[0].partFlags, 3);
  EXPECT_EQ(fields[0].shown, u"abc");
  int result = 0;
  EXPECT_EQ(FirstRecord(Save(e, 0, result)), record);
  EXPECT_EQ(result, 1);

  // Text wider than the spacing's width stops the save.
  Editor wide(frame_);
  LoadAs(wide, 4, ShortRecord(7, 6, 0x708, Text("abcdefgh"), 8));
  static_cast<void>(Save(wide, 0, result));
  EXPECT_EQ(result, -180);
}

// Evenly spacing sized in layout units is as wide as the laid-out pitches
// its size holds: three pitches take "abc", a little less stops the save.
TEST_F(OldFieldTest, EvenlySpacingSizedInLayoutUnitsTakesTheLaidOutPitchesAsItsWidth) {
  // At 370 units a pitch, 1110 holds three, just enough for "abc". 1100 holds two whole ones, and
  // the save stops with -180, where a character field would have been cut.
  for (const auto& [size, result] : {std::pair{1110, 1}, std::pair{1100, -180}}) {
    SCOPED_TRACE(size);
    Editor e(frame_);
    Insert(e, 0, u"xy");
    CElementEditor editor(&e.Main(), &Model(e));
    ASSERT_GT(editor.InsertElement(1, 7, 0x20D | 0x10, static_cast<std::uint16_t>(size), nullptr, 0, 0, 3, 3, u"abc",
                                   &kDefaultCharAttr, nullptr),
              0);
    int laidOut = 0;
    const Bytes body = SaveLaidOut(e, laidOut);
    EXPECT_EQ(laidOut, result);
    if (result == 1) {
      EXPECT_EQ(FirstRecord(body), ShortRecord(7, 3, 0x708, Text("abc"), 3));
    }
  }
}

TEST_F(OldFieldTest, TheOlderSpacingFormIsItsTextPaddedOrCutToItsWidth) {
  const Bytes three = {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4};
  const Bytes six = {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6, 0x82, 0xA8, 0x82, 0xA9};
  const struct {
    Bytes text;
    std::u16string shown;
  } cases[] = {{three, u"\u3042\u3044\u3046    "}, {six, u"\u3042\u3044\u3046\u3048\u304A"}};
  // The width is 10 cells and a double-byte character takes two. Three characters leave four
  // cells, filled with spaces; six would take 12, so the last is dropped. The "z" directly behind
  // shows that the text ends exactly there, and no element remains.
  for (const auto& c : cases) {
    Editor e(frame_);
    const Bytes record = FieldRecord(6, 10, 0, 0, -1, {}, c.text, 0, 5);
    LoadAs(e, 4, Cat({record, {'z'}}));
    EXPECT_EQ(e.MainText().substr(0, c.shown.size() + 1), c.shown + u"z");
    EXPECT_TRUE(Fields(e).empty());
  }
}

TEST_F(OldFieldTest, ARegionsCharactersCarryItsMarkTheLastOneItsEnd) {
  Editor e(frame_);
  LoadAs(e, 4, Cat({{'a'}, ShortRecord(8, 3, 0x900, Text("xyz"), 3), {'b'}}));
  ASSERT_EQ(e.MainText().substr(0, 5), u"axyzb");
  CharAttr attrs[5];
  ASSERT_EQ(e.Main().ReadCharAttrs(0, 5, attrs), 5);
  // Bits 22 and 23 of the flags hold the region mark: 0 outside, 2 inside and 3 on the last
  // character, so "x", "y", "z" read 2, 2, 3.
  const auto region = [](const CharAttr& a) { return (a.flags >> 22) & 3; };
  EXPECT_EQ(region(attrs[0]), 0u);
  EXPECT_EQ(region(attrs[1]), 2u);
  EXPECT_EQ(region(attrs[2]), 2u);
  EXPECT_EQ(region(attrs[3]), 3u);
  EXPECT_EQ(region(attrs[4]), 0u);
  EXPECT_EQ((attrs[3].flags >> 20) & 3, 3u);
}

TEST_F(OldFieldTest, AFillerIsItsTextFilledUpWithItsFillCharacter) {
  const struct {
    Bytes data;
    std::u16string shown;
  } cases[] = {
      {Cat({Text("first"), {0}, Text("ab"), {0}}), u"ab----"},
      {Cat({Text("first"), {0}, {0}}), u"------"},
      {Cat({Text("first"), {0}, Text("abcdefgh"), {0}}), u"abcdef"},
  };
  // The fixed data holds two zero-ended texts, of which the second is shown, while the part's text
  // "-" is the fill character. In a width of 6, "ab" gets four dashes, an empty text six, and
  // "abcdefgh" loses its last two characters. The seventh unit compared is the full stop after the
  // record.
  for (const auto& c : cases) {
    Editor e(frame_);
    LoadAs(e, 4, Cat({FieldRecord(64, 6, 0, 0, -1, c.data, Text("-"), 6), {'.'}}));
    EXPECT_EQ(e.MainText().substr(0, 7), c.shown + u".");
  }
}

}  // namespace
}  // namespace mavo::ovmavo

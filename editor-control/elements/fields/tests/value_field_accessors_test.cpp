// Date, time and page-number fields of older records, made straight in a
// store.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/elements/fields/page_number_field_accessor.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Supplies the text store and the document model that the fields are inserted into and read back
// from.
class InsertInStoreTest : public testing::TextPartFixture {};

TEST_F(InsertInStoreTest, OlderDateAndTimeRecordsBecomeFieldsThatShowTheirValue) {
  const CFieldValueFormatter::Now now{{1998, 1, 5}, {9, 5, 3}};
  // Kinds 2 and 4 show the given moment and follow the clock; 1 and 3 stand for the last printing
  // and show zeros. The year has two digits and the time no seconds, so 1998/1/5 9:05:03 gives
  // 98/01/05 and 09:05.
  const struct {
    int recordKind;
    std::uint16_t kind;
    const char16_t* shown;
    const char16_t* keyWord;
    bool followsClock;
  } cases[] = {
      {2, 51, u"98/01/05", u"%D", true},
      {4, 52, u"09:05", u"%T", true},
      {1, 51, u"00/00/00", u"%D", false},  // the last printing is not known
      {3, 52, u"00:00", u"%T", false},
  };
  for (const auto& c : cases) {
    const std::int32_t before = mainText()->Count();
    std::int32_t length = -1;
    // Starts as the opposite of what is expected, and length as -1, so a call that leaves its
    // outputs unset fails.
    bool followsClock = !c.followsClock;
    // Each field goes in at position 0 in front of those from earlier rows, so the checks below
    // find the new one there.
    ASSERT_EQ(InsertInStore(*mainText(), 0, c.recordKind, now, length, followsClock), 1) << c.recordKind;
    EXPECT_EQ(mainText()->Count() - before, length);
    EXPECT_EQ(followsClock, c.followsClock);
    CElementEditor editor(mainText(), &model());
    ASSERT_TRUE(editor.IsElementAt(0));
    EXPECT_EQ(editor.GetElementType(0), c.kind);
    EXPECT_EQ(editor.GetElementSubtype(0), 0);
    std::uint32_t flags = 0;
    ASSERT_TRUE(editor.GetElementFlags(0, flags));
    EXPECT_EQ(flags, 0x0198000Fu);
    std::u16string shown, keyWord;
    // Part 0 is the text on show and part 1 the keyword.
    ASSERT_GE(editor.GetPartText(0, 0, shown), 0);
    ASSERT_GE(editor.GetPartText(0, 1, keyWord), 0);
    EXPECT_EQ(shown, c.shown) << c.recordKind;
    EXPECT_EQ(keyWord, c.keyWord);
  }
  // A kind that is not a date or time must still clear both outputs and leave the store's length
  // unchanged.
  for (int other : {0, 5, -1}) {
    std::int32_t length = -1;
    bool followsClock = true;
    const std::int32_t before = mainText()->Count();
    EXPECT_EQ(InsertInStore(*mainText(), 0, other, now, length, followsClock), 0) << other;
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(followsClock);
    EXPECT_EQ(mainText()->Count(), before);
  }
}

TEST_F(InsertInStoreTest, AnOlderPageNumberRecordBecomesThePlainNumberOfItsPage) {
  // The second pass gives no model, so there is no document to take a numbering from, and the
  // field must show 1 all the same.
  for (const bool withDocument : {true, false}) {
    SCOPED_TRACE(withDocument);
    const std::int32_t before = mainText()->Count();
    std::int32_t length = -1;
    const CharAttr look{.fontId = 9};
    ASSERT_EQ(CPageNumberFieldAccessor::InsertInStore(*mainText(), 0, 6, withDocument ? &model() : nullptr, &look,
                                                      length),
              1);
    EXPECT_EQ(mainText()->Count() - before, length);
    CElementEditor editor(mainText(), &model());
    ASSERT_TRUE(editor.IsElementAt(0));
    EXPECT_EQ(editor.GetElementType(0), 53);
    std::uint32_t flags = 0;
    ASSERT_TRUE(editor.GetElementFlags(0, flags));
    // Against kRangeFlags, the caret form has 0x01000000 set and 0x400 clear.
    EXPECT_EQ(flags, 0x0190008Du);
    // Filled with x so that the zeros expected in units 0 and 1 must come from the payload. Unit 2
    // is the display mode, and 1 means the plain number.
    std::u16string payload(3, u'x');
    ASSERT_EQ(editor.GetElementPayloadLength(0), 3);
    ASSERT_EQ(editor.ReadElementPayload(0, payload.data(), 3), 3);
    EXPECT_EQ(payload, (std::u16string{0, 0, 1})) << "the number alone";
    std::u16string shown, keyWord;
    ASSERT_GE(editor.GetPartText(0, 0, shown), 0);
    ASSERT_GE(editor.GetPartText(0, 1, keyWord), 0);
    EXPECT_EQ(shown, u"1") << "the first page's number";
    EXPECT_EQ(keyWord, u"%P");
    CharAttr record{};
    // Read where the content of the first part starts, not at the start of the field, since it is
    // the shown number that has to carry the look.
    ASSERT_TRUE(mainText()->GetCharAttr(editor.GetPartContentStart(editor.GetFirstPartPos(0)), record));
    EXPECT_EQ(record.fontId, 9);
    // Taking out exactly the reported length removes the field, so the second pass starts from the
    // same text as the first.
    ASSERT_EQ(mainText()->DeleteUnits(0, length), length);
  }
  // 5 and 7 are the neighbours of the one kind accepted, 6.
  for (int other : {0, 5, 7, -1}) {
    std::int32_t length = -1;
    const std::int32_t before = mainText()->Count();
    EXPECT_EQ(CPageNumberFieldAccessor::InsertInStore(*mainText(), 0, other, &model(), nullptr, length), 0) << other;
    EXPECT_EQ(length, 0);
    EXPECT_EQ(mainText()->Count(), before);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

// Which element may hold which: the kinds' classes, the two tables read
// through the checks, and the walk over a range's elements.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editor-control/elements/element_nesting.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace element_nesting;

TEST(ElementNestingTest, TheGeneratedTablesHoldTheRowsTheyWereGiven) {
  int entries[2] = {0, 0};
  const NestingTable* tables[2] = {&InnerTable(), &OuterTable()};
  for (int t = 0; t < 2; ++t) {
    for (const auto& row : *tables[t]) {
      for (std::int32_t cell : row) entries[t] += cell != kNoEntry ? 1 : 0;
    }
  }
  // Inner: rows 0-3 of 16 entries and row 17's six. Outer: rows 0, 1 and 3 of 16, row 2's five.
  EXPECT_EQ(entries[0], 4 * 16 + 6);
  EXPECT_EQ(entries[1], 3 * 16 + 5);
  EXPECT_EQ(ClassOf(72), 17);
  EXPECT_EQ(ClassOf(34), -1) << "a document button has no class";
  EXPECT_EQ(ClassOf(11), 5);
}

TEST(ElementNestingTest, TheChecksAnswerTheTablesAndTheirExceptions) {
  const struct {
    std::int32_t kind, other;
    bool enclosed;
    std::int32_t code;
  } cases[] = {
      {5, 7, true, 0x01010FDF},      // ruby around evenly spacing
      {5, 5, true, 0x01010FE2},      // ruby around ruby
      {17, 17, true, 0x01010FD6},    // index entry around index entry
      {7, 65, true, 0x01010FDA},     // evenly spacing around a correction
      {72, 10, true, 0},             // a hyperlink around a numbering
      {72, 72, true, 0x01010FD9},    // a hyperlink in a hyperlink, though its cell reads 0
      {72, 5, true, 0x01010FD9},     // no entry
      {49, 65, true, 0x01010FDA},    // a field holds no correction
      {50, 25, true, 0},             // but a note
      {5, 15, true, 0x01010FA2},     // a footnote-text mark, whatever the new kind
      {49, 15, true, 0x01010FA2},
      {34, 10, true, 0x01010FD9},    // a kind without a class
      {5, 90, true, 0x01010FD9},     // a code past the known ones
      {49, 7, false, 0},             // a field inside evenly spacing only
      {49, 5, false, 0x01010FD9},
      {7, 7, false, 0x01010FE9},
      {17, 66, false, 0x01010FED},
      {5, 10, false, 0x01010FD9},    // ruby's outer row holds no entry there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.enclosed ? CheckEnclosedKind(c.kind, c.other) : CheckEnclosingKind(c.kind, c.other), c.code)
        << c.kind << (c.enclosed ? " around " : " inside ") << c.other;
  }
}

class RangeContentsTest : public testing::TextPartFixture {
 protected:
  void Element(std::int32_t pos, std::uint16_t type, std::u16string_view text) {
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(pos, type, 0x7, 0, nullptr, 0, 0, 1, static_cast<std::int32_t>(text.size()),
                                   text.data(), nullptr, nullptr),
              0);
  }
  void Put(std::u16string_view text) {
    ASSERT_EQ(mainText()->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
};

TEST_F(RangeContentsTest, AFieldOverACorrectionOrAFootnoteTextMarkIsRefused) {
  Put(u"abcdef");
  Element(2, 65, u"xy");
  const std::int32_t end = mainText()->Count() - 1;
  EXPECT_EQ(CheckRangeContents(*mainText(), 49, 0, 0, end, 4, nullptr), 0x01010FDA);
  EXPECT_EQ(CheckRangeContents(*mainText(), 49, 0, 0, 2, 4, nullptr), 0) << "the correction lies after the range";
  EXPECT_EQ(CheckRangeContents(*mainText(), 49, 0, 0, end, 2, nullptr), 0) << "the enclosed check skipped";
  const std::int32_t inText = 2 + 12 + 7;  // after the correction's header and open tag
  EXPECT_EQ(CheckRangeContents(*mainText(), 5, 0, inText, inText + 1, 4, nullptr), 0x01010FED)
      << "ruby inside a correction";
  Element(0, 15, u"*");
  EXPECT_EQ(CheckRangeContents(*mainText(), 72, 0, 0, mainText()->Count() - 1, 4, nullptr), 0x01010FA2);
}

TEST_F(RangeContentsTest, AFrameAnchorIsJudgedByItsFramesKindAndRefusedWithoutIt) {
  Put(u"abc");
  CElementEditor editor(mainText(), &model());
  const char16_t index = 3;
  ASSERT_GT(editor.InsertElement(1, 48, 0x7, 0, &index, 1, 0, 1, 1, u"\x20", nullptr, nullptr), 0);
  struct Frames : FrameAnchorCheck {
    std::int32_t asked = -1;
    std::int32_t Code(std::int32_t frameIndex) override {
      asked = frameIndex;
      return 0x01010FE1;
    }
  } frames;
  const std::int32_t end = mainText()->Count() - 1;
  EXPECT_EQ(CheckRangeContents(*mainText(), 49, 0, 0, end, 4, &frames), 0x01010FE1);
  EXPECT_EQ(frames.asked, 3);
  EXPECT_EQ(CheckRangeContents(*mainText(), 49, 0, 0, end, 4, nullptr), 0x01010FD9);
}

TEST(WorkerFrameAnchorsTest, EachFrameKindHasItsRefusalAndAMissingFrameItsOwn) {
  const std::pair<std::int32_t, std::int32_t> kinds[] = {
      {0, 0x01010FD2}, {1, 0x01010FE7}, {2, 0x01010FE1}, {3, 0x01010FD7}, {4, 0x01010FDD}, {5, 0x01010FD9}, {-1, 0x01010FD9},
  };
  for (const auto& [kind, code] : kinds) EXPECT_EQ(WorkerFrameAnchors::CodeOfKind(kind), code) << kind;
  WorkerFrameAnchors none(static_cast<EditCommandWorkers*>(nullptr));
  EXPECT_EQ(none.Code(3), 0x01010FD9) << "without workers the anchor is not let in";
}

}  // namespace
}  // namespace mavo::ovmavo

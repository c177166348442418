/*
 * Gives hand-built stores to ExtractSummaryText and compares both halves of its answer: the text
 * for the summarizer and, for each unit of it, the store position it came from. Skipped tags and
 * paragraphs show as gaps in the positions, so these tell more than the text alone. Check makes
 * the comparison and adds the closing entry itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/language/summary_text.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::StoreWith;
using testing::Units;

// A bare mark tag (kind 32) with its code.
Units Mark(char16_t code) { return Units{28, 32, 12, 0, code, 0, 0, 0, 12, 0, 32, 31}; }
Units Of(std::u16string_view s) { return Units(s.begin(), s.end()); }

struct Expected {
  std::u16string text;
  std::vector<std::int32_t> positions;  // without the closing entry
};

void Check(CTextStore& store, const Expected& e) {
  const SummaryExtraction x = ExtractSummaryText(store);
  EXPECT_EQ(x.text, e.text);
  std::vector<std::int32_t> positions = e.positions;
  // The list is one longer than the text. Its last entry comes from the store's count, so it marks
  // the end even when the tail is skipped.
  positions.push_back(store.Count() - 1);
  EXPECT_EQ(x.positions, positions);
}

TEST(SummaryTextTest, BreaksBecomeLineFeedsControlsSpacesAndSomeUnitsStayOut) {
  // a LF b 2 c CR 7 6 あ FF 4 d 16 e 14 f 18 11
  auto store = StoreWith(Units{u'a', 10, u'b', 2, u'c', 13, 7, 6, u'あ', 12, 4, u'd', 16, u'e', 14, u'f', 18, 11});
  // Units 10, 13, 12, 16, 18 and 11 become line feeds and 7 a space; 2, 6, 4 and 14 drop out with
  // their positions, hence the step from 2 to 4.
  Check(*store, {u"a\nbc\n \u3042\nd\nef\n\n", {0, 1, 2, 4, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17}});
}

TEST(SummaryTextTest, SummaryBlocksAndRuledLineSpansNeverReachTheSummarizer) {
  // For 16 and 17 only the tags are left out. Each takes 12 units: x at 0, "in" at 13 and 14, y at
  // 27.
  const struct {
    char16_t open, close;
    bool skipped;
  } cases[] = {{96, 97, true}, {48, 49, true}, {64, 65, true}, {16, 17, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.open));
    auto store = StoreWith(Of(u"x") + Mark(c.open) + Of(u"in") + Mark(c.close) + Of(u"y"));
    if (c.skipped) {
      Check(*store, {u"xy", {0, 27}});
    } else {
      Check(*store, {u"xiny", {0, 13, 14, 27}});
    }
  }
  // Without its closing tag the span runs to the end of the text.
  auto open = StoreWith(Of(u"x") + Mark(96) + Of(u"rest"));
  Check(*open, {u"x", {0}});
}

TEST(SummaryTextTest, HiddenElementsAreSkippedWholeVisibleOnesGiveTheirShownParts) {
  // The two headers of this test differ only in the lowest bit of their second argument; without
  // it even part 0 is skipped.
  const Units element = Header(20, 0x4, Units{}) + Part(0, Of(u"zz"), 1) + Part(1, Of(u"qq"), 0);
  auto hidden = StoreWith(Of(u"a") + element + Of(u"b"));
  Check(*hidden, {u"ab", {0, static_cast<std::int32_t>(1 + element.size())}});
  const Units shown = Header(20, 0x5, Units{}) + Part(0, Of(u"zz"), 1) + Part(1, Of(u"qq"), 0);
  auto visible = StoreWith(Of(u"a") + shown + Of(u"b"));
  // a, header 12 units, part open 7: "zz" at 20 and 21; part 1 is left out whole.
  Check(*visible, {u"azzb", {0, 20, 21, static_cast<std::int32_t>(1 + shown.size())}});
}

TEST(SummaryTextTest, ParagraphsMarkedOutOfTheSummaryAreSkippedToTheirEnd) {
  // Code 45 excludes by its value, 143 even with value 0.
  const struct {
    std::uint16_t code;
    char16_t value;
    bool excluded;
  } cases[] = {{45, 1, true}, {45, 0, false}, {143, 0, true}, {36, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code * 10 + c.value);
    auto store = StoreWith(Of(u"p1\nq2\nr3"));
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(*store, 3, c.code, 1, &c.value, nullptr, delta), 1);
    ASSERT_GT(delta, 0);
    // The record goes in front of the second paragraph's text and pushes it back by delta.
    // Excluding the paragraph drops q, 2 and the line feed, so r follows at q + 3.
    const std::int32_t q = 3 + delta;
    if (c.excluded) {
      Check(*store, {u"p1\nr3", {0, 1, 2, q + 3, q + 4}});
    } else {
      Check(*store, {u"p1\nq2\nr3", {0, 1, 2, q, q + 1, q + 2, q + 3, q + 4}});
    }
  }
}

TEST(SummaryTextTest, AnEmptyTextGivesOnlyTheClosingEntry) {
  auto store = StoreWith(Units{});
  const SummaryExtraction x = ExtractSummaryText(*store);
  EXPECT_TRUE(x.Empty());
  EXPECT_EQ(x.positions, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Exercises CKeisenTags on small texts in which a tag is a run of ordinary units between 28 and
 * 31. Each test builds its CTextStore from units spelled out by hand, calls the tag methods by
 * position, then compares the whole text unit by unit, so damage to a neighbouring unit shows too.
 * Positions go stale once a tag grows or shrinks, which is why insertion and replacement report
 * how many units were added.
 */
#include "editor-control/textstore/keisen_tags.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// A bare tag takes 12 units. Text adds a count unit and its own units, so "xy" gives 12 + 1 + 2 =
// 15, and that length stands both near the front and near the end. Flag bit 0 follows the text,
// not the caller: 0x0030 with text is stored as 0x0031, and 0x0031 without text as 0x0030.
TEST(KeisenTagsTest, InsertWritesTheTagUnitByUnit) {
  const struct {
    const char* what;
    std::uint16_t flags;
    Units text;
    Units expected;
  } cases[] = {
      {"without text", 0x0030, {}, {28, 48, 12, 0, 1, 2, 3, 0x0030, 12, 0, 48, 31}},
      {"flag bit 0 without text is cleared", 0x0031, {}, {28, 48, 12, 0, 1, 2, 3, 0x0030, 12, 0, 48, 31}},
      {"with text", 0x0030, {u'x', u'y'}, {28, 48, 15, 0, 1, 2, 3, 0x0031, 2, u'x', u'y', 15, 0, 48, 31}},
  };
  for (const auto& c : cases) {
    auto store = StoreWith({u'a', u'b'});
    CKeisenTags tags(store.get());
    CharAttr first;
    first.charSize = 321;
    const auto t = static_cast<std::int32_t>(c.text.size());
    EXPECT_EQ(tags.InsertTag(1, 1, 2, 3, c.flags, c.text.data(), t, &first), static_cast<int>(c.expected.size()))
        << c.what;
    EXPECT_EQ(UnitsOf(*store), Units{u'a'} + c.expected + Units{u'b'}) << c.what;
    CharAttr records[2];
    store->ReadCharAttrs(1, 2, records);
    EXPECT_EQ(records[0].charSize, 321) << c.what;  // the caller's record on unit 0 only
    EXPECT_EQ(records[1], kDefaultCharAttr) << c.what;
    KeisenTagInfo info;
    CharAttr record;
    ASSERT_TRUE(tags.ReadTag(1, info, &record)) << c.what;
    EXPECT_EQ(info.value1, 1);
    EXPECT_EQ(info.value2, 2);
    EXPECT_EQ(info.value3, 3);
    EXPECT_EQ(info.textLength, t);
    EXPECT_EQ(record.charSize, 321);
    char16_t text[4] = {};
    EXPECT_EQ(tags.ReadText(1, text, 4), t) << c.what;
    EXPECT_EQ(Units(text, text + t), c.text) << c.what;
    EXPECT_EQ(tags.GetTagLength(1), static_cast<int>(c.expected.size()));
  }
}

TEST(KeisenTagsTest, ValuesAreChangedInPlaceAndTextByReplacingTheTag) {
  auto store = StoreWith({u'a', u'b'});
  CKeisenTags tags(store.get());
  CharAttr first;
  first.charColor = 0x123456;
  ASSERT_EQ(tags.InsertTag(1, 1, 2, 3, 0, nullptr, 0, &first), 12);
  EXPECT_TRUE(tags.SetValue2(1, 0x22));
  EXPECT_EQ(tags.GetValue2(1), 0x22);
  std::int32_t delta = 0;
  ASSERT_TRUE(tags.ReplaceTag(1, u"klm", 3, nullptr, delta));
  // The tag grows from 12 units to 12 + 1 + 3 = 16, hence 4. Later positions in the text must be
  // moved by this delta.
  EXPECT_EQ(delta, 4);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', 28, 48, 16, 0, 1, 0x22, 3, 1, 3, u'k', u'l', u'm', 16, 0, 48, 31, u'b'}));
  CharAttr kept;
  store->GetCharAttr(1, kept);
  EXPECT_EQ(kept.charColor, 0x123456u);  // unit 0 keeps its record
  // Null text of length 0 takes out the count unit along with the three text units and clears flag
  // bit 0, so the tag is back to 12 units.
  ASSERT_TRUE(tags.ReplaceTag(1, nullptr, 0, nullptr, delta));
  EXPECT_EQ(delta, -4);
  EXPECT_EQ(tags.GetFlags(1), 0);
  EXPECT_EQ(tags.DeleteTag(1), 12);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', u'b'}));
  // The result tells two refusals apart: 1 on a plain unit, but 0 on a unit 28 that starts a
  // malformed tag, as the next test shows. Neither changes the text.
  EXPECT_EQ(tags.DeleteTag(0), 1);  // no tag there
  EXPECT_FALSE(tags.SetValue1(0, 5));
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', u'b'}));
}

// Each case breaks one rule. In the third, a length of 14 leaves room for 14 - 12 - 1 = 1 text
// unit while the count unit claims 9.
TEST(KeisenTagsTest, MalformedTagsReadAsNoTag) {
  const struct {
    const char* what;
    Units units;
  } cases[] = {
      {"length past the end", {28, 48, 200, 0, 1, 2, 3, 0, 12, 0, 48, 31}},
      {"length below the bare tag", {28, 48, 11, 0, 1, 2, 3, 0, 11, 0, 48, 31}},
      {"text longer than the tag", {28, 48, 14, 0, 1, 2, 3, 1, 9, u'x', 14, 0, 48, 31}},
      {"cut off", {28, 48, 12, 0, 1}},
  };
  for (const auto& c : cases) {
    auto store = StoreWith(c.units);
    CKeisenTags tags(store.get());
    EXPECT_EQ(tags.GetValue1(0), CKeisenTags::kNoTag) << c.what;
    EXPECT_EQ(tags.GetTextLength(0), CKeisenTags::kNoTag) << c.what;
    char16_t text[16];
    EXPECT_EQ(tags.ReadText(0, text, 16), CKeisenTags::kNoTag) << c.what;
    EXPECT_EQ(tags.GetTagLength(0), -1) << c.what;
    EXPECT_EQ(tags.DeleteTag(0), 0) << c.what;
    EXPECT_EQ(UnitsOf(*store), c.units) << c.what;
  }
}

TEST(KeisenTagsTest, AFailedInsertOrReplaceKeepsTheText) {
  // A text in blocks, so that every insertion allocates; every point of failure is tried.
  const Units before = Text(120) + Units{28, 48, 12, 0, 1, 2, 3, 0, 12, 0, 48, 31};
  for (bool replace : {false, true}) {
    bool sawFailure = false;
    for (int successes = 0; successes < 8; ++successes) {
      auto store = StoreWith(before);
      CKeisenTags tags(store.get());
      CharAttr first;
      first.charSize = 5;
      std::int32_t delta = 0;
      // Armed only after the store is built, so that the fixture itself cannot fail.
      platform::FailAllocationAfter(successes);
      const bool ok = replace ? tags.ReplaceTag(120, u"longer text", 11, nullptr, delta)
                              : tags.InsertTag(3, 7, 8, 9, 0, u"tt", 2, &first) != 0;
      platform::ClearAllocationFailure();
      if (!ok) {
        sawFailure = true;
        EXPECT_EQ(UnitsOf(*store), before) << successes << (replace ? " replace" : " insert");
      }
    }
    // Without this the test would pass even if no allocation had ever failed.
    EXPECT_TRUE(sawFailure);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Builds tagged texts, runs CElementFlattener over them and compares the units left in the store
 * with the expected ones. FlattenAll is checked on single stores and on a model's main text, where
 * one undo must bring the whole markup back. The walking calls SetPosition, NextTag and ParseTag
 * are checked apart from it and must leave the text as it was. A malformed element has to make
 * FlattenAll return false with the units unchanged.
 */
#include "editor-control/model/element_flattener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::LongTag;
using testing::operator+;
using testing::Part;
using testing::StoreWith;
using testing::UnitsOf;
using FlatUnits = testing::Units;

FlatUnits Plain(std::u16string_view s) { return FlatUnits(s.begin(), s.end()); }

TEST(ElementFlattenerTest, EachKindOfMarkupLeavesWhatAReaderSees) {
  struct Case {
    const char* what;
    FlatUnits text;
    FlatUnits flat;
  };
  // The third argument of Part carries the keep bit, so with 0 the part's text goes along with its
  // tags. In the type 71 case part 0 goes although it is built just like the kept part 1: a, *,
  // 12, b becomes a12b.
  const Case cases[] = {
      {"a part that keeps its text", Plain(u"ab") + Header(3, 4, {}) + Part(0, Plain(u"xy")) + Plain(u"cd"),
       Plain(u"abxycd")},
      {"a part without the keep bit goes whole", Plain(u"ab") + Header(3, 4, {}) + Part(0, Plain(u"xy"), 0) + Plain(u"c"),
       Plain(u"abc")},
      {"parts of one element each by its bit",
       Header(40, 4, {5, 6}) + Part(0, Plain(u"ruby"), 0) + Part(1, Plain(u"base")) + Part(2, Plain(u"tail")),
       Plain(u"basetail")},
      {"a horizontal run drops its placeholder part", Plain(u"a") + Header(71, 4, {}) + Part(0, Plain(u"*")) +
                                                          Part(1, Plain(u"12")) + Plain(u"b"),
       Plain(u"a12b")},
      {"nested elements in kept text go too",
       Header(3, 4, {}) + Part(0, Plain(u"o") + Header(3, 4, {}) + Part(0, Plain(u"in")) + Plain(u"o")),
       Plain(u"oino")},
      {"tags of other kinds go whole", Plain(u"p") + LongTag(16, 20) + Plain(u"q") + LongTag(48, 9) + Plain(u"r"),
       Plain(u"pqr")},
      {"a text without tags stays", Plain(u"plain"), Plain(u"plain")},
  };
  // A fresh store and flattener per case keep positions and edits from carrying over, and EXPECT
  // lets the loop go on to the next case after a mismatch.
  for (const Case& c : cases) {
    auto store = StoreWith(c.text);
    CElementFlattener f;
    f.SetStore(store.get());
    EXPECT_TRUE(f.FlattenAll()) << c.what;
    EXPECT_EQ(UnitsOf(*store), c.flat) << c.what;
  }
}

TEST(ElementFlattenerTest, TheWalkerReadsTagsWithoutChangingTheText) {
  // The offsets below follow from this layout: ab at 0, a 12-unit header at 2, a 7-unit open tag
  // at 14, x at 21, a 5-unit close tag at 22, the long tag at 27, z at 37 and the end unit at 38.
  const FlatUnits text = Plain(u"ab") + Header(3, 4, {}) + Part(0, Plain(u"x")) + LongTag(32, 10) + Plain(u"z");
  auto store = StoreWith(text);
  CElementFlattener f;
  f.SetStore(store.get());
  EXPECT_FALSE(f.SetPosition(-1));
  EXPECT_FALSE(f.SetPosition(store->Count() - 1));  // the end unit
  ASSERT_TRUE(f.NextTag());
  EXPECT_EQ(f.Position(), 2);
  EXPECT_TRUE(f.AtTag());
  EXPECT_EQ(f.TagKind(), 0);
  // An element's length spans its header and its parts with their tags, 25 units here, while a
  // part's open tag below counts just its own 7.
  EXPECT_EQ(f.TagLength(), 12 + 7 + 1 + 5);
  // Inside the element the next tag is its part's open tag.
  ASSERT_TRUE(f.SetPosition(3));
  ASSERT_TRUE(f.NextTag());
  EXPECT_EQ(f.Position(), 2 + 12);
  EXPECT_EQ(f.TagKind(), 1);
  EXPECT_EQ(f.TagLength(), 7);
  // One unit past the open tag's start: the walk passes the text and the close tag and stops next
  // at 27.
  ASSERT_TRUE(f.SetPosition(2 + 13));
  ASSERT_TRUE(f.NextTag());
  EXPECT_EQ(f.Position(), 2 + 25);
  EXPECT_EQ(f.TagKind(), 32);
  EXPECT_EQ(f.TagLength(), 10);
  ASSERT_TRUE(f.SetPosition(2 + 25 + 10));
  EXPECT_FALSE(f.NextTag());
  // On plain text ParseTag fails and the kind becomes -1, so the kind of the tag read before does
  // not linger.
  ASSERT_TRUE(f.SetPosition(0));
  EXPECT_FALSE(f.ParseTag());
  EXPECT_EQ(f.TagKind(), -1);
  EXPECT_EQ(UnitsOf(*store), text);
  // Another store starts over at its beginning.
  auto other = StoreWith(Plain(u"q") + LongTag(16, 8));
  f.SetStore(other.get());
  EXPECT_EQ(f.Position(), 0);
  ASSERT_TRUE(f.NextTag());
  EXPECT_EQ(f.Position(), 1);
}

TEST(ElementFlattenerTest, AnElementThatDoesNotHoldTogetherStopsTheWalkAndIsLeft) {
  // The part's open tag claims a length the text does not have.
  FlatUnits broken = Plain(u"ab") + Header(3, 4, {}) + FlatUnits{28, 1, 7, 0, 0, 1, 29} + Plain(u"xy");
  auto store = StoreWith(broken);
  CElementFlattener f;
  f.SetStore(store.get());
  EXPECT_FALSE(f.FlattenAll());
  EXPECT_EQ(UnitsOf(*store), broken);
}

TEST(ElementFlattenerTest, AMainTextOfTensOfThousandsOfUnitsFlattensAndOneUndoGivesTheMarkupBack) {
  testing::ModelOwner owner;
  CTextStore* store = owner.model.GetTextStore(TextId{TextId::kMain});
  ASSERT_NE(store, nullptr);
  FlatUnits text;
  FlatUnits flat;
  // A round adds 5 + 12 + 14 + 16 = 47 units, and every hundredth round 24 more: 94000 + 480 =
  // 94480 in all, of which 2000 * 7 = 14000 stay.
  for (int i = 0; i < 2000; ++i) {
    const std::u16string word = u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    text = text + Plain(u"text ") + Header(3, 4, {}) + Part(0, Plain(word)) + Part(1, Plain(u"note"), 0);
    flat = flat + Plain(u"text ") + Plain(word);
    if (i % 100 == 0) {
      text = text + LongTag(16, 24);
    }
  }
  ASSERT_GT(text.size(), 50000u);
  ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  // Closes the insertion as a step of its own, so that the undo below takes back the flattening
  // and not the text.
  ASSERT_EQ(owner.log.EndStep(), 1);

  CElementFlattener f;
  f.Init(&owner.model);
  EXPECT_FALSE(f.FlattenAll(TextId{TextId::kFrame, 12345}));  // no such text
  ASSERT_TRUE(f.FlattenAll(TextId{TextId::kMain}));
  EXPECT_EQ(UnitsOf(*store), flat);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(UnitsOf(*store), text);
}

}  // namespace
}  // namespace mavo::ovmavo

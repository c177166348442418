/*
 * Tests the object that writes, finds, changes and deletes tagged elements inside a text of 16-bit
 * units. An element is a header tag of 12 units plus its payload, followed by parts of 12 units
 * plus their content. Insert, ReadAt and the find calls bind an ElementHeader to a position, and
 * the calls that read or edit then work on the bound element. The tests compare the whole text
 * after an edit, so a wrong length, a misplaced part or a half-finished change shows up.
 */
#include "editor-control/textstore/element_header.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

TEST(ElementHeaderTest, InsertWritesTheHeaderAndPayloadAndBinds) {
  auto store = StoreWith({u'a', u'b'});
  ElementHeader h(store.get());
  CharAttr payloadRecords[2];
  payloadRecords[0].charSize = 7;
  payloadRecords[1].charSize = 8;
  const char16_t payload[2] = {0x1234, 0x5678};
  std::int32_t length = 0;
  ASSERT_TRUE(h.Insert(1, 10, 0x00030004, 6, payload, 2, payloadRecords, length));
  EXPECT_EQ(length, 14);
  // The length 14 stands near both ends of the tag, 12 units of frame and 2 of payload. The flags
  // 0x00030004 are stored low unit first, as 4 and then 3.
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', 28, 0, 14, 0, 10, 6, 4, 3, 0x1234, 0x5678, 14, 0, 0, 31, u'b'}));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(h.Type(), 10);
  EXPECT_EQ(h.Subtype(), 6);
  EXPECT_EQ(h.Flags(), 0x00030004u);
  EXPECT_EQ(h.PayloadLength(), 2);
  CharAttr a;
  store->GetCharAttr(1, a);
  // The units of the tag's frame carry the default record; the records passed to Insert belong to
  // the payload units alone.
  EXPECT_EQ(a, kDefaultCharAttr);
  char16_t unit = 0;
  CharAttr record;
  ASSERT_TRUE(h.ReadPayload(1, 1, &unit, &record));
  EXPECT_EQ(unit, 0x5678);
  EXPECT_EQ(record.charSize, 8);
  // Offset 1 and count 2 would end at 3, past the two payload units. Such a read is refused whole
  // and not shortened.
  EXPECT_FALSE(h.ReadPayload(1, 2, &unit));
  EXPECT_FALSE(h.ReadPayload(-1, 1, &unit));

  // Without a payload the header is the 12 units alone.
  ElementHeader bare(store.get());
  ASSERT_TRUE(bare.Insert(0, 65, 0, 0, nullptr, 0, nullptr, length));
  EXPECT_EQ(length, 12);
  EXPECT_EQ(UnitsOf(*store).size(), 12u + 16u);
  // The first header now starts at 13, after the 12 new units and the a. A failed ReadAt also
  // drops the binding that Insert had made.
  EXPECT_FALSE(bare.ReadAt(14));  // the other header's middle
  EXPECT_FALSE(bare.IsBound());
}

TEST(ElementHeaderTest, AFailedInsertLeavesTheTextAsItWas) {
  // A text in blocks, so that every insertion allocates; every point of failure is tried.
  const Units before = Text(150);
  bool sawFailure = false;
  bool sawSuccess = false;
  const char16_t payload[40] = {};
  // Each round lets one more allocation succeed before the failure, on a fresh store. The two
  // flags checked after the loop prove that the range reached from failing inserts to a complete
  // one.
  for (int successes = 0; successes < 12; ++successes) {
    auto store = StoreWith(before);
    ASSERT_TRUE(store->IsMovable());
    ElementHeader h(store.get());
    std::int32_t length = 0;
    platform::FailAllocationAfter(successes);
    const bool ok = h.Insert(5, 10, 4, 0, payload, 40, nullptr, length);
    platform::ClearAllocationFailure();
    if (ok) {
      sawSuccess = true;
      // The element measures 12 + 40 units, and Count() is one more than the units of the text.
      EXPECT_EQ(store->Count(), 150 + 52 + 1);
    } else {
      sawFailure = true;
      EXPECT_EQ(UnitsOf(*store), before) << successes;
      EXPECT_FALSE(h.IsBound());
    }
  }
  EXPECT_TRUE(sawFailure);
  EXPECT_TRUE(sawSuccess);
}

TEST(ElementHeaderTest, SetPartKeepsPartsInIdOrder) {
  const Units head = Header(5, 4, {});
  // A new part changes the length by 12 plus its content, so one unit gives 13. Replacing a part
  // changes it by the difference in content only: three units replaced by one give -2. The 3 in
  // the expected parts is the second argument of SetPart, which a replaced part takes over too.
  const struct {
    const char* what;
    Units parts;
    std::uint16_t id;
    Units text;
    Units expected;
    int delta;
  } cases[] = {
      {"after the last part", Part(0, {u'a'}) + Part(1, {}), 2, {u'z'},
       Part(0, {u'a'}) + Part(1, {}) + Part(2, {u'z'}, 3), 13},
      {"between two parts", Part(0, {}) + Part(2, {u'c'}), 1, {u'y', u'y'},
       Part(0, {}) + Part(1, {u'y', u'y'}, 3) + Part(2, {u'c'}), 14},
      {"before the first part", Part(4, {}), 1, {}, Part(1, {}, 3) + Part(4, {}), 12},
      {"into an element without parts", {}, 0, {u'q'}, Part(0, {u'q'}, 3), 13},
      {"replacing longer content", Part(0, {u'a', u'b', u'c'}) + Part(1, {}), 0, {u'q'},
       Part(0, {u'q'}, 3) + Part(1, {}), -2},
      {"replacing shorter content", Part(0, {u'a'}), 0, {u'x', u'y', u'z'}, Part(0, {u'x', u'y', u'z'}, 3), 2},
      {"filling an empty part", Part(0, {}) + Part(1, {}), 1, {u'x'}, Part(0, {}) + Part(1, {u'x'}, 3), 1},
      {"emptying a part", Part(0, {u'a', u'b'}) + Part(1, {u'c'}), 0, {}, Part(0, {}, 3) + Part(1, {u'c'}), -2},
  };
  for (const auto& c : cases) {
    auto store = StoreWith(Units{u'<'} + head + c.parts + Units{u'>'});
    ElementHeader h(store.get());
    ASSERT_TRUE(h.ReadAt(1)) << c.what;
    // Neither 0 nor any expected value, so that a delta left unset is noticed.
    std::int32_t delta = 99;
    ASSERT_TRUE(h.SetPart(c.id, 3, c.text.data(), static_cast<std::int32_t>(c.text.size()), nullptr, delta))
        << c.what;
    EXPECT_EQ(delta, c.delta) << c.what;
    EXPECT_EQ(UnitsOf(*store), Units{u'<'} + head + c.expected + Units{u'>'}) << c.what;
    // The end is worked out from the edited text: 1 for the leading character, 12 for the header,
    // then the parts.
    EXPECT_EQ(h.GetEnd(), 1 + 12 + static_cast<int>(c.expected.size())) << c.what;
  }
}

TEST(ElementHeaderTest, DeletingRemovesExactlyTheElement) {
  // An element with one empty part measures 12 + n + 12.
  auto store = StoreWith(Units{u'a'} + Header(10, 4, {9, 9, 9}) + Part(0, {}) + Units{u'b'});
  ElementHeader h(store.get());
  ASSERT_TRUE(h.ReadAt(1));
  EXPECT_EQ(h.GetEnd(), 1 + 12 + 3 + 12);
  std::int32_t length = 0;
  EXPECT_EQ(h.DeleteElement(length), 1);
  EXPECT_EQ(length, 27);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', u'b'}));
  EXPECT_FALSE(h.IsBound());
  // The first deletion dropped the binding, so a second one finds no element, removes nothing and
  // sets the length back to 0.
  EXPECT_EQ(h.DeleteElement(length), 0);
  EXPECT_EQ(length, 0);

  store = StoreWith(Units{u'a'} + Header(10, 4, {}) + Part(0, {u'x'}) + Part(1, {u'y', u'y'}) + Units{u'b'});
  // The assignment above replaced the store that h was working on. A new ElementHeader is needed
  // before the next call.
  h = ElementHeader(store.get());
  ASSERT_TRUE(h.ReadAt(1));
  // Parts are named by their position in the text. This one starts at 13, right after the header,
  // and measures 12 + 1 units.
  EXPECT_EQ(h.DeletePart(1 + 12), 13);
  EXPECT_EQ(UnitsOf(*store), Units{u'a'} + Header(10, 4, {}) + Part(1, {u'y', u'y'}) + Units{u'b'});
  EXPECT_EQ(h.DeletePart(1), 0);  // a header is no part
  EXPECT_EQ(h.DeleteElement(length), 1);
  // The header's 12 units and the remaining part's 12 + 2.
  EXPECT_EQ(length, 26);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', u'b'}));

  // A part that never closes is neither measured nor deleted.
  const Units broken = Units{u'a'} + Header(10, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29, u'x'};
  store = StoreWith(broken);
  h = ElementHeader(store.get());
  ASSERT_TRUE(h.ReadAt(1));
  EXPECT_EQ(h.GetEnd(), -1);
  EXPECT_EQ(h.DeletePart(13), 0);
  std::int32_t delta = 0;
  // Part 1 does not exist, but finding its place means passing the unclosed part 0. The call fails
  // before it writes anything.
  EXPECT_FALSE(h.SetPart(1, 1, u"z", 1, nullptr, delta));
  EXPECT_EQ(UnitsOf(*store), broken);
}

TEST(ElementHeaderTest, FindNextStepsOverWholeTags) {
  // An element after `lead` units of text: its head may straddle the first
  // 128-unit window or have its kind unit in the window's last slot.
  for (int lead : {0, 1, 124, 125, 126, 127, 128}) {
    const Units text = Text(static_cast<std::size_t>(lead)) + Header(10, 4, {}) + Part(0, {u'x'}) +
                       LongTag(32, 12) + Header(20, 4, {}) + Part(0, {});
    auto store = StoreWith(text);
    ElementHeader h(store.get());
    // The last argument says whether an element standing exactly at the start position counts. An
    // end of -1 means up to the end of the text.
    ASSERT_EQ(h.FindNext(0, -1, true), 1) << lead;
    EXPECT_EQ(h.Position(), lead) << lead;
    EXPECT_EQ(h.Type(), 10);
    // The first header, its part with one unit (13) and the long tag of 12 units lie between the
    // two elements.
    const int second = lead + 12 + 13 + 12;
    ASSERT_EQ(h.FindNext(lead, -1, false), 1) << lead;
    EXPECT_EQ(h.Position(), second) << lead;
    EXPECT_EQ(h.FindNext(second, -1, false), 0) << lead;
    EXPECT_EQ(h.FindNext(lead + 1, second, false), 0) << lead;  // `to` reached first
    // The element of type 10 comes first and has to be passed over.
    ASSERT_EQ(h.FindNextOfType(0, -1, 20, true), 1) << lead;
    EXPECT_EQ(h.Position(), second);
    EXPECT_EQ(h.FindNextOfType(0, -1, 30, true), 0) << lead;
  }
  // A part's content is searched as well (an element nested in it).
  auto store = StoreWith(Header(5, 4, {}) + Part(0, Header(10, 4, {}) + Part(0, {})));
  ElementHeader h(store.get());
  ASSERT_EQ(h.FindNextOfType(0, -1, 10, true), 1);
  // The outer header takes 12 units and the head of its part 7, so the nested element starts at
  // 19.
  EXPECT_EQ(h.Position(), 12 + 7);
  // A tag whose length is below its head ends the scan.
  store = StoreWith(Units{u'a', 28, 32, 1, 0, u'b'} + Header(10, 4, {}) + Part(0, {}));
  h = ElementHeader(store.get());
  EXPECT_EQ(h.FindNext(0, -1, true), 0);
}

}  // namespace
}  // namespace mavo::ovmavo

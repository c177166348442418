/*
 * Covers CPageControlTags, which writes, binds to, reads and deletes tags of kind 32 held as units
 * in a CTextStore. An object works on one tag at a time: Bind or InsertTag selects it, and
 * GetHeader, ReadPayload and DeleteTag then act on it. Page breaks go through a static call that
 * needs no object.
 */
#include "editor-control/textstore/page_control_tags.h"

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// The length word says 12 because it leaves out the unit 10 that follows the tag. The value is
// split low half first: 0x00020003 is stored as 3, 2.
TEST(PageControlTagsTest, PageBreaksAreThirteenUnits) {
  const struct {
    std::uint32_t value;
    Units expected;
  } cases[] = {
      {0, {28, 32, 12, 0, 1, 0, 0, 0, 12, 0, 32, 31, 10}},
      {0x00020003, {28, 32, 12, 0, 0, 3, 2, 0, 12, 0, 32, 31, 10}},
  };
  for (const auto& c : cases) {
    auto store = StoreWith({u'a'});
    ASSERT_TRUE(CPageControlTags::InsertPageBreakTag(1, store.get(), c.value));
    EXPECT_EQ(UnitsOf(*store), Units{u'a'} + c.expected);
    CPageControlTags tag;
    ASSERT_TRUE(tag.Bind(store.get(), 1));
    PageControlHeader h;
    tag.GetHeader(h);
    EXPECT_EQ(h.value32, c.value);
    EXPECT_EQ(h.payloadLength, 0);
  }
  EXPECT_FALSE(CPageControlTags::InsertPageBreakTag(0, nullptr, 0));
}

TEST(PageControlTagsTest, TagsAreInsertedReadAndDeleted) {
  auto store = StoreWith({u'a', u'b'});
  CPageControlTags tag(store.get());
  std::int32_t length = 0;
  const char16_t payload[3] = {7, 8, 9};
  // Insertion also binds the object to the new tag, so the header is read below without a call to
  // Bind. The payload has no count unit: its size is the tag length less 12, here 15 - 12 = 3.
  ASSERT_TRUE(tag.InsertTag(1, 4, 0x00050006, 0x77, payload, 3, length));
  EXPECT_EQ(length, 15);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', 28, 32, 15, 0, 4, 6, 5, 0x77, 7, 8, 9, 15, 0, 32, 31, u'b'}));
  PageControlHeader h;
  tag.GetHeader(h);
  EXPECT_EQ(h.subtype, 4);
  EXPECT_EQ(h.value32, 0x00050006u);
  EXPECT_EQ(h.value16, 0x77);
  EXPECT_EQ(h.payloadLength, 3);
  // A read must lie wholly inside the payload and is refused, not clamped, otherwise. Reading 0
  // units at offset 3, the very end, is still allowed.
  const struct {
    int offset;
    int n;
    bool ok;
  } reads[] = {{0, 3, true}, {1, 2, true}, {3, 0, true}, {2, 2, false}, {-1, 1, false}, {0, -1, false}};
  for (const auto& r : reads) {
    char16_t out[3] = {};
    EXPECT_EQ(tag.ReadPayload(r.offset, r.n, out), r.ok) << r.offset << "+" << r.n;
    // The empty read at offset 3 succeeds, but payload[3] would be past the array.
    if (r.ok && r.n > 0) {
      EXPECT_EQ(out[0], payload[r.offset]);
    }
  }
  ASSERT_TRUE(tag.DeleteTag(length));
  EXPECT_EQ(length, 15);
  EXPECT_EQ(UnitsOf(*store), (Units{u'a', u'b'}));
  // The deletion above ended the binding, so there is no tag left to delete.
  EXPECT_FALSE(tag.DeleteTag(length));
  // Detaching hands the store back and leaves the object without one, so the insertion below is
  // refused.
  EXPECT_EQ(tag.DetachStore(), store.get());
  EXPECT_FALSE(tag.InsertTag(0, 0, 0, 0, nullptr, 0, length));
}

// A failed Bind leaves the object unbound, so the DeleteTag after it must refuse and leave the
// text alone.
TEST(PageControlTagsTest, MalformedTagsDoNotBind) {
  const struct {
    const char* what;
    Units units;
  } cases[] = {
      {"another kind", {28, 48, 12, 0, 0, 0, 0, 0, 12, 0, 48, 31}},
      {"length below the bare tag", {28, 32, 8, 0, 0, 0, 0, 0, 8, 0, 32, 31}},
      {"length past the end", {28, 32, 40, 0, 0, 0, 0, 0, 12, 0, 32, 31}},
      {"cut off", {28, 32, 12, 0, 0}},
  };
  for (const auto& c : cases) {
    auto store = StoreWith(c.units);
    CPageControlTags tag;
    EXPECT_FALSE(tag.Bind(store.get(), 0)) << c.what;
    std::int32_t length = 0;
    EXPECT_FALSE(tag.DeleteTag(length)) << c.what;
    EXPECT_EQ(UnitsOf(*store), c.units) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

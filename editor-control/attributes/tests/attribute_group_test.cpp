/*
 * Exercises two stores that keep raw group payloads by tag, the style name coding and the walk
 * over a group sequence. KeepUnknownGroup and KeepWholeGroup each build their list in an empty
 * unique_ptr on first use; GetKeptGroup and WriteKeptGroups hand the bytes back. Integers in the
 * streams are big-endian. Calls answer 1 for success and 0 or kGroupReadError for failure, while
 * EncodeStyleName answers the number of bytes written.
 */
#include "editor-control/attributes/attribute_group.h"

#include <gtest/gtest.h>

#include <array>

#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/tests/group_test_support.h"

namespace mavo::ovmavo {
namespace {

using test::Bytes;

// The tag is the identity here: 0x5001 is stored with 3 bytes, then with 2, and the list still has
// two entries. A tag that was not stored answers length 0.
TEST(KeyedBlobListTest, KeepsOneEntryPerTagAndReplacesItsBytes) {
  std::unique_ptr<CKeyedBlobList> slot;
  std::uint32_t kept = 0;
  auto first = Bytes({1, 2, 3});
  ASSERT_EQ(KeepUnknownGroup(first, slot, 0x5001, kept), 1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(kept, 3u);
  auto other = Bytes({9});
  ASSERT_EQ(KeepUnknownGroup(other, slot, 0x5004, kept), 1);
  auto second = Bytes({7, 8});
  ASSERT_EQ(KeepUnknownGroup(second, slot, 0x5001, kept), 1);
  ASSERT_EQ(slot->Entries().size(), 2u);
  EXPECT_EQ(slot->GetKeptLength(0x5001), 2u);
  EXPECT_EQ(slot->GetKeptLength(0x5002), 0u);

  std::array<std::uint8_t, 4> out{};
  std::uint32_t length = 0;
  ASSERT_EQ(GetKeptGroup(out, slot.get(), 0x5001, length), 1);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[1], 8);
  std::array<std::uint8_t, 1> small{};
  EXPECT_EQ(GetKeptGroup(small, slot.get(), 0x5001, length), 0);
}

// Unlike in the keyed list, a tag may come twice and nothing is replaced. Each group costs a
// two-byte tag, a two-byte length and its payload, so the three take 5 + 6 + 5 = 16 bytes.
TEST(KeptGroupListTest, WritesGroupsBackInReadOrderWithRepeatedTags) {
  std::unique_ptr<CKeptGroupList> slot;
  std::uint32_t length = 0;
  auto a = Bytes({0xAA});
  auto b = Bytes({0xBB, 0xCC});
  ASSERT_EQ(KeepWholeGroup(a, slot, 0x10F0, length), 1);
  ASSERT_EQ(KeepWholeGroup(b, slot, 0x10F1, length), 1);
  ASSERT_EQ(KeepWholeGroup(a, slot, 0x10F0, length), 1);

  std::array<std::uint8_t, 32> buffer{};
  BigEndianWriter out(buffer);
  std::size_t count = 0;
  ASSERT_EQ(WriteKeptGroups(out, slot.get(), count), 1);
  EXPECT_EQ(count, 16u);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 16),
            Bytes({0x10, 0xF0, 0, 1, 0xAA, 0x10, 0xF1, 0, 2, 0xBB, 0xCC, 0x10, 0xF0, 0, 1, 0xAA}));

  // Seven bytes take the first group's 5 and leave 2 for a group of 6. After the failure count
  // still reports the groups written completely.
  std::array<std::uint8_t, 7> tooSmall{};
  BigEndianWriter shortOut(tooSmall);
  EXPECT_EQ(WriteKeptGroups(shortOut, slot.get(), count), 0);
  EXPECT_EQ(count, 5u);  // the first group fitted, the second did not
}

// The count includes the NUL: three characters give 4, and 2 + 4 * 2 = 10 bytes.
TEST(StyleNameTest, StoresCountWithNulThenBigEndianUnits) {
  std::array<std::uint8_t, 16> buffer{};
  BigEndianWriter out(buffer);
  ASSERT_EQ(EncodeStyleName(out, u"ab\u3042"), 10u);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 10),
            Bytes({0, 4, 0, 'a', 0, 'b', 0x30, 0x42, 0, 0}));

  BigEndianReader in(std::span<const std::uint8_t>(buffer.data(), 10));
  std::u16string name;
  std::size_t size = 0;
  ASSERT_EQ(DecodeStyleName(in, kStyleNameUnits, name, size), 1);
  EXPECT_EQ(name, u"ab\u3042");
  EXPECT_EQ(size, 10u);
}

TEST(StyleNameTest, RefusesCountsItsBufferOrInputCannotHold) {
  struct Case {
    std::uint16_t count;
    std::size_t capacity;
    std::size_t unitsPresent;
  } cases[] = {
      {0, kStyleNameUnits, 0},                      // no room even for the NUL
      {34, kStyleNameUnits, 34},                    // one unit over the chunk readers' buffer
      {257, kUndoNameUnits, 257},                   // over the undo name block
      {5, kStyleNameUnits, 4},                      // count beyond the input
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(c.count >> 8), static_cast<std::uint8_t>(c.count)};
    bytes.resize(2 + 2 * c.unitsPresent, 0x41);
    BigEndianReader in(bytes);
    std::u16string name;
    std::size_t size = 0;
    EXPECT_EQ(DecodeStyleName(in, c.capacity, name, size), kGroupReadError) << c.count;
  }
  // The accepted side of the limit: 255 units of 0x3030 with no zero unit among them, so decoding
  // goes by the count and does not insist on a closing NUL.
  std::vector<std::uint8_t> longest{0, 0xFF};
  longest.resize(2 + 2 * 255, 0x30);
  BigEndianReader in(longest);
  std::u16string name;
  std::size_t size = 0;
  EXPECT_EQ(DecodeStyleName(in, kUndoNameUnits, name, size), 1);
}

// consumed covers the end group too: 0x5007 with one payload byte takes 5 and the end group 4,
// giving 9. The end group is not passed to the callback, hence 0 calls when it stands alone.
TEST(GroupSequenceTest, EndGroupLengthAndGroupLengthsAreChecked) {
  auto sequenceOf = [](const std::vector<std::uint8_t>& bytes) {
    std::size_t consumed = 0;
    int calls = 0;
    int ok = DecodeGroupSequence(bytes, UnknownGroup::kEndDecoding, consumed,
                                 [&](std::uint16_t, std::span<const std::uint8_t>) {
                                   ++calls;
                                   return GroupResult::kDecoded;
                                 });
    return std::tuple{ok, consumed, calls};
  };
  EXPECT_EQ(sequenceOf(Bytes({0xFF, 0xFF, 0, 0})), std::tuple(1, std::size_t{4}, 0));
  EXPECT_EQ(std::get<0>(sequenceOf(Bytes({0xFF, 0xFF, 0, 1, 0}))), 0);
  // A group that claims more payload than is left, and a truncated header.
  EXPECT_EQ(std::get<0>(sequenceOf(Bytes({0x50, 0x07, 0, 5, 1, 2}))), 0);
  EXPECT_EQ(std::get<0>(sequenceOf(Bytes({0x50, 0x07, 0}))), 0);
  EXPECT_EQ(sequenceOf(Bytes({0x50, 0x07, 0, 1, 0, 0xFF, 0xFF, 0, 0})), std::tuple(1, std::size_t{9}, 1));
}

}  // namespace
}  // namespace mavo::ovmavo

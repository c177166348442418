/*
 * Tests the free functions that find tag boundaries in a CTextStore from a single position. Most
 * walk backwards, from the last unit of a trailer or close tag to the start it belongs to,
 * stepping over nested elements by their stored lengths; two count forward to the next close tag.
 * One fixed text with a nested element serves the backward tests, and the positions in its comment
 * are the ones used in the table.
 */
#include "editor-control/textstore/tag_positions.h"

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// "ab"; at 2 an element of type 5 (header 2-15) whose part 0 (16-68) holds
// "x", a nested element (24-62: header to 36, parts 37-49 and 50-62) and "y",
// and whose part 1 (69-80) is empty; a page control tag at 81-92; "z".
const Units kNested = Header(10, 4, {7}) + Part(0, {u'p'}) + Part(1, {u'q'});
const Units kText = Units{u'a', u'b'} + Header(5, 4, {1, 2}) + Part(0, Units{u'x'} + kNested + Units{u'y'}) +
                    Part(1, {}) + LongTag(32, 12) + Units{u'z'};

// Part 0 is 7 units of open tag, "x", 39 nested units, "y" and 5 units of close tag, 53 in all, so
// from 68 it starts at 68 - 53 + 1 = 16. GetTagStartFromTrailer gives the position before the
// element: 1 for the element at 2. The open and close tag helpers step over a fixed 7 or 5 units,
// as in 22 - 7 = 15 and 64 + 5 = 69.
TEST(TagPositionsTest, BackwardHelpersFindTheStartsTheyName) {
  auto store = StoreWith(kText);
  CTextStore& s = *store;
  const struct {
    const char* what;
    // The helpers share this signature, so one table can drive them all. They answer -1 when the
    // position is not of the kind they expect.
    std::int32_t (*helper)(CTextStore&, std::int32_t);
    int from;
    int answer;
  } cases[] = {
      {"element from its trailer", ElementStartFromTrailer, 15, 2},
      {"nested element from its trailer", ElementStartFromTrailer, 36, 24},
      {"element from a close tag's end", ElementStartFromTrailer, 68, -1},
      {"element from text", ElementStartFromTrailer, 23, -1},
      {"page tag trailer is no element", ElementStartFromTrailer, 92, -1},
      {"part length over a nested element", PartLengthBackward, 68, 53},
      {"nested second part length", PartLengthBackward, 62, 13},
      {"empty part length", PartLengthBackward, 80, 12},
      {"part length from text", PartLengthBackward, 63, -1},
      {"part start", PartStartFromCloseEnd, 68, 16},
      {"element from its last part", ElementStartFromCloseEnd, 80, 2},
      {"element from its first part", ElementStartFromCloseEnd, 68, 2},
      {"nested element from its last part", ElementStartFromCloseEnd, 62, 24},
      {"element from its header trailer", ElementStartFromCloseEnd, 15, -1},
      {"tag start after parts", GetTagStartFromTrailer, 80, 1},
      {"tag start after a header", GetTagStartFromTrailer, 36, 23},
      {"tag start after another tag", GetTagStartFromTrailer, 92, -1},
      {"before a close tag", BeforeCloseTag, 68, 63},
      {"before a close tag, not its end", BeforeCloseTag, 67, -1},
      {"after a close tag", AfterCloseTag, 64, 69},
      {"after a close tag, not its start", AfterCloseTag, 65, -1},
      {"before an open tag", BeforeOpenTag, 22, 15},
      {"before an open tag, from a trailer", BeforeOpenTag, 15, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.helper(s, c.from), c.answer) << c.what;
}

// In the last case the walk from 23 steps over the 12 units of the part to the trailer at 11,
// whose length 12 leads to position 0. The head there says 13, so the two lengths disagree and the
// element is rejected.
TEST(TagPositionsTest, MalformedTagsEndTheWalk) {
  const struct {
    const char* what;
    Units units;
    int from;
  } cases[] = {
      {"close tag without an open tag", Units{u'a', u'b'} + Units{30, 5, 0, 1, 31}, 6},
      {"trailer longer than the text before it", Units{u'a', 28, 16, 40, 0, 40, 0, 16, 31} + Units{30, 5, 0, 1, 31},
       13},
      {"header trailer whose head disagrees", Units{28, 0, 13, 0, 5, 0, 4, 0, 12, 0, 0, 31} + Part(0, {}), 23},
  };
  for (const auto& c : cases) {
    auto store = StoreWith(c.units);
    EXPECT_EQ(ElementStartFromCloseEnd(*store, c.from), -1) << c.what;
    EXPECT_EQ(GetTagStartFromTrailer(*store, c.from), -1) << c.what;
  }
}

// The two functions differ only when no close tag is found: CountToClose gives 0, the same as for
// an empty part, while DistanceToClose gives -1. A caller that must tell these apart needs the
// second.
TEST(TagPositionsTest, CountToCloseCountsToTheNextUnit30) {
  const struct {
    const char* what;
    Units units;
    int from;
    int count;
    int distance;
  } cases[] = {
      {"plain part", Units{u'x', u'y'} + Units{30, 5, 0, 1, 31}, 0, 2, 2},
      {"empty part", Units{30, 5, 0, 1, 31}, 0, 0, 0},
      {"across windows", Text(300) + Units{30, 5, 0, 1, 31}, 0, 300, 300},
      {"at a window's last slot", Text(127) + Units{30, 5, 0, 1, 31}, 0, 127, 127},
      {"no close before the end", Text(200), 10, 0, -1},
      {"outside the text", Text(3), 7, 0, -1},
  };
  for (const auto& c : cases) {
    auto store = StoreWith(c.units);
    EXPECT_EQ(CountToClose(*store, c.from), c.count) << c.what;
    EXPECT_EQ(DistanceToClose(*store, c.from), c.distance) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

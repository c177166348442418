// The preferred hit record and the strip before a layout box.

#include "editor-control/views/view_hit_helpers.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

// Records are a kind and a value. Kind 1 is text and kind 4 an object, and a list with neither
// gives null. In the mixed list the answer is 22, the last object, even though text 23 comes after
// it.
TEST(ViewHitHelpers, AnObjectHitIsTakenOverTextAndTheLastOfAKindWins) {
  const CHitArray none{{2, 1}, {3, 2}};
  EXPECT_EQ(PickPreferredHit(none), nullptr);
  const CHitArray text{{1, 10}, {2, 11}, {1, 12}};
  ASSERT_NE(PickPreferredHit(text), nullptr);
  EXPECT_EQ(PickPreferredHit(text)->value, 12);
  const CHitArray both{{4, 20}, {1, 21}, {4, 22}, {1, 23}};
  EXPECT_EQ(PickPreferredHit(both)->value, 22);
}

TEST(ViewHitHelpers, AClickInTheStripAboveATextBoxHitsIt) {
  LayoutBoxNode box;
  box.kind = 2;
  box.rect = {1000, 5000, 4000, 8000};
  const std::vector<LayoutBoxNode> page{box};
  BoxStripRules vertical;
  vertical.verticalWriting = true;
  const struct {
    // The box's top is at 5000. The strip starts 800 above it, with 4200 still a hit, and reaches
    // 30 into the box, where 5029 hits and 5030 does not.
    std::int32_t y;
    bool hit;
  } cases[] = {{5000 - 500, true}, {5000 - 900, false}, {5000 - 800, true}, {5000 + 29, true}, {5000 + 30, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindBoxInStrip(page, {2000, c.y}, vertical) != nullptr, c.hit) << c.y;
  }
  vertical.pageLayoutFlag = 1;
  EXPECT_EQ(FindBoxInStrip(page, {2000, 5010}, vertical), nullptr) << "no reach into the box with the flag set";
  // Horizontal writing: the strip lies to the box's left.
  BoxStripRules horizontal;
  EXPECT_NE(FindBoxInStrip(page, {1000 - 500, 6000}, horizontal), nullptr);
  EXPECT_EQ(FindBoxInStrip(page, {1000 - 900, 6000}, horizontal), nullptr);
}

TEST(ViewHitHelpers, TheDeepestBoxIsTakenAndAShallowTextBoxHasANarrowerStrip) {
  LayoutBoxNode inner;
  inner.kind = 4;
  inner.rect = {1000, 5200, 2000, 6000};
  LayoutBoxNode outer;
  outer.kind = 9;
  outer.rect = {1000, 5000, 4000, 8000};
  // The child is copied into the outer box, so it has to be complete before this call.
  outer.children.push_back(inner);
  const std::vector<LayoutBoxNode> page{outer};
  BoxStripRules rules;
  rules.verticalWriting = true;
  // y 5000 lies in both strips, 4200 to 5029 for the outer box and 4400 to 5229 for the inner one,
  // so only the depth decides.
  const LayoutBoxNode* hit = FindBoxInStrip(page, {1500, 5000}, rules);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->kind, 4);

  LayoutBoxNode text;
  text.kind = 2;
  text.rect = {0, 5000, 1000, 6000};
  text.lineCount = 3;
  text.count = 1;
  // A depth of 300 moves the strip's start to 4700: 4600 misses and 4750 hits.
  rules.shallowDepth = [](const LayoutBoxNode&) { return 300; };
  const std::vector<LayoutBoxNode> lines{text};
  EXPECT_EQ(FindBoxInStrip(lines, {500, 4600}, rules), nullptr);
  EXPECT_NE(FindBoxInStrip(lines, {500, 4750}, rules), nullptr);
  // The callback's 5000 is cut to 800, so the strip starts at 4200 and 4100 stays outside.
  rules.shallowDepth = [](const LayoutBoxNode&) { return 5000; };
  EXPECT_EQ(FindBoxInStrip(lines, {500, 4100}, rules), nullptr) << "never deeper than 800";
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Switches the caret of a test engine between its numbered modes and checks what each switch
 * leaves behind. A switch shows in three places that the tests compare: the numbered flags in
 * host.flags, the helper objects the caret holds, and its mode number and status. Failures are
 * brought about on purpose, either by refusing the next start of a mode object or by making the
 * host's load fail. The last tests cover when the caret mark may show and how locations compare.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

class CaretModeTest : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    Build(u"あいう\nえお");
    caret = engine->GetCaret();
  }
  CEditCaret* caret = nullptr;
};

TEST_F(CaretModeTest, EnteringAndLeavingEachModeSetsItsFlagsObjectsAndCaretKind) {
  // The flag sets are exact: a watched flag that is set but not listed fails the row just as a
  // missing one does. Mode 2 is the odd row, since it sets nothing on entry and leaves flag 64
  // behind.
  const struct {
    int mode;
    std::set<std::uint32_t> setOnEntry;
    std::set<std::uint32_t> setAfterLeave;
    int kind;
  } cases[] = {
      {1, {}, {}, CEditCaret::kTextCaret},
      {2, {}, {64}, CEditCaret::kGridCaret},
      {3, {35}, {}, CEditCaret::kObjectCaret},
      {4, {}, {}, CEditCaret::kTextCaret},
      {5, {35}, {}, CEditCaret::kObjectCaret},
      {6, {1}, {}, CEditCaret::kTextCaret},
      {7, {1}, {}, CEditCaret::kTextCaret},
      {10, {}, {}, CEditCaret::kTextCaret},
      {11, {}, {}, CEditCaret::kObjectCaret},
      {12, {1, 35}, {}, CEditCaret::kObjectCaret},
      {14, {}, {}, CEditCaret::kTextCaret},
      {15, {129}, {}, CEditCaret::kTextCaret},
  };
  // Only these four flags are compared; whatever else a mode does to host.flags does not count
  // here.
  const std::set<std::uint32_t> watched{1, 35, 64, 129};
  const auto watchedFlags = [&] {
    std::set<std::uint32_t> out;
    for (std::uint32_t f : host.flags) {
      if (watched.count(f)) out.insert(f);
    }
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(caret->SetMode(0), 1);
    // Leaving mode 2 leaves flag 64 set, and the row for mode 3 expects {35} alone, so it is taken
    // out between rows.
    host.flags.erase(64);
    ASSERT_EQ(caret->SetMode(c.mode), 1);
    EXPECT_EQ(caret->GetCaretMode(), c.mode);
    EXPECT_EQ(caret->GetCaretKind(), c.kind);
    EXPECT_EQ(watchedFlags(), c.setOnEntry);
    EXPECT_EQ(caret->GetKeisenController() != nullptr, c.mode == 2);
    // Modes 3 and 5 share one kind of object and are told apart by its variant, 1 for mode 3 and 2
    // for mode 5.
    EXPECT_EQ(caret->GetFrameUnit() != nullptr, c.mode == 3 || c.mode == 5);
    if (caret->GetFrameUnit()) {
      EXPECT_EQ(caret->GetFrameUnit()->GetVariant(), c.mode == 3 ? 1 : 2);
    }
    EXPECT_EQ(caret->GetZoomFrame() != nullptr, c.mode == 11);
    EXPECT_EQ(caret->GetRectUnit() != nullptr, c.mode == 12);
    EXPECT_EQ((caret->StateWord() & CEditCaret::kRectangleDesignation) != 0, c.mode == 12);
    EXPECT_EQ(caret->GetWorkText() != nullptr, c.mode == 15);
    if (c.mode == 6) {
      EXPECT_NE(caret->GetOpenRange(), nullptr);
    }
    if (c.mode == 5) {
      EXPECT_EQ(caret->GetOpenRange(), nullptr) << "frame selection ends range selection";
    }
    ASSERT_EQ(caret->SetMode(0), 1);
    EXPECT_EQ(watchedFlags(), c.setAfterLeave);
    EXPECT_EQ(caret->GetKeisenController(), nullptr);
    EXPECT_EQ(caret->GetFrameUnit(), nullptr);
    EXPECT_EQ(caret->GetRectUnit(), nullptr);
    EXPECT_EQ(caret->GetWorkText(), nullptr);
  }
}

TEST_F(CaretModeTest, FrameSelectionHidesTheCaretWindowAndLeavingReactivatesIt) {
  // Both start out true, so the false values after the switch can only come from mode 5.
  host.caretWindowActive = true;
  host.caretShown = true;
  ASSERT_EQ(caret->SetMode(5), 1);
  EXPECT_FALSE(host.caretWindowActive);
  EXPECT_FALSE(host.caretShown);
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_TRUE(host.caretWindowActive);
}

TEST_F(CaretModeTest, TextModeClearsTheSurroundingsFlags) {
  // Flag 99 is the control: text mode has to clear particular flags, not empty the whole set.
  // Three of the others are sampled afterwards.
  for (std::uint32_t f : {12u, 13u, 37u, 27u, 44u, 36u, 24u, 23u, 26u, 131u, 42u, 99u}) host.flags.insert(f);
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_EQ(host.flags.count(12) + host.flags.count(131) + host.flags.count(42), 0u);
  EXPECT_EQ(host.flags.count(99), 1u);
}

TEST_F(CaretModeTest, ARangeTypeFiveTakesTheGridCaretAndFlag35) {
  // The range has to be open before mode 6 is entered. Without a rectangle range the same mode
  // takes the text caret and sets flag 1 only, as the table in the first test shows.
  ASSERT_EQ(caret->StartRange(CRangeUnit::kRectangle), 1);
  ASSERT_EQ(caret->SetMode(6), 1);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kGridCaret);
  EXPECT_TRUE(host.flags.count(35));
  EXPECT_TRUE(host.flags.count(1));
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_FALSE(host.flags.count(1));
  EXPECT_TRUE(host.flags.count(35)) << "leaving mode 6 clears flag 1 only";
}

// A switch can fail at two points with different traces. When the new object does not start, the
// status is kStatusNoModeObject; when the load fails after that, it is kStatusModeSwitchFailed,
// with the old object gone and the new one in place. Either way SetMode answers 0 and the mode
// number is still the old one, so the number alone does not tell which objects exist.
TEST_F(CaretModeTest, AFailedSwitchLeavesTheOldModeButKeepsItsNumber) {
  ASSERT_EQ(caret->SetMode(3), 1);
  // The frame unit of the new mode does not start.
  ASSERT_EQ(caret->SetMode(1), 1);
  RefuseNextStartForTests(CaretModeObject::kFrameUnit);
  EXPECT_EQ(caret->SetMode(3), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoModeObject);
  EXPECT_EQ(caret->GetCaretMode(), 1);
  EXPECT_EQ(caret->GetFrameUnit(), nullptr);

  // From ruled-line drawing: the controller is gone and flag 64 set, the mode stays 2.
  ASSERT_EQ(caret->SetMode(2), 1);
  host.failLoad = true;
  EXPECT_EQ(caret->SetMode(12), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusModeSwitchFailed);
  EXPECT_EQ(caret->GetCaretMode(), 2);
  EXPECT_EQ(caret->GetKeisenController(), nullptr);
  EXPECT_TRUE(host.flags.count(64));
  EXPECT_NE(caret->GetRectUnit(), nullptr) << "the new mode's object stays";
  host.failLoad = false;

  RefuseNextStartForTests(CaretModeObject::kKeisenController);
  // Mode 1 starts no ruled-line controller, so the refusal armed above is still waiting when mode
  // 2 asks for one.
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_EQ(caret->SetMode(2), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoModeObject);
}

// The point flag decides whether mode 7 wants a holder. Unlike the frame unit of mode 3, a holder
// that does not start is no failure: SetMode answers 1 and only the status reports it.
TEST_F(CaretModeTest, PointDesignationGoesOnWithoutAHolder) {
  ASSERT_EQ(caret->SetMode(7), 1);
  EXPECT_EQ(caret->GetLocationHolder(), nullptr) << "no holder while the point flag is clear";
  EXPECT_TRUE(host.flags.count(1));
  ASSERT_EQ(caret->SetMode(1), 1);
  caret->SetPointFlag(true);
  RefuseNextStartForTests(CaretModeObject::kLocationHolder);
  EXPECT_EQ(caret->SetMode(7), 1);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoModeObject);
  EXPECT_EQ(caret->GetLocationHolder(), nullptr);
  EXPECT_EQ(caret->GetCaretMode(), 7);
  ASSERT_EQ(caret->SetMode(1), 1);
  // Set again because leaving mode 7 clears the flag, as the end of this test checks.
  caret->SetPointFlag(true);
  ASSERT_EQ(caret->SetMode(7), 1);
  EXPECT_NE(caret->GetLocationHolder(), nullptr);
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_FALSE(caret->PointFlag());
}

TEST_F(CaretModeTest, FrameModesNeedATextArea) {
  host.linesPerPage = 0;  // the layout shows no line any more
  caret->RecomputeIfStale();
  CEditLocation nowhere;
  nowhere.line = 0;
  caret->SetLocationForTests(nowhere);
  caret->MarkStale();
  EXPECT_EQ(caret->SetMode(11), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoTextArea);
  // Still the mode a new caret starts in, as no switch has succeeded.
  EXPECT_EQ(caret->GetCaretMode(), 0);
}

TEST_F(CaretModeTest, TheMarkShowsOnlyWhereTheTableAllowsAndNotWhenSuppressed) {
  ASSERT_EQ(caret->SetMode(1), 1);
  EXPECT_TRUE(caret->CanShowCaret());
  caret->SetStateBits(CEditCaret::kMarkSuppressed, true);
  EXPECT_FALSE(caret->CanShowCaret());
  caret->SetStateBits(CEditCaret::kMarkSuppressed, false);
  host.focus = false;
  EXPECT_FALSE(caret->CanShowCaret());
  // Focus or an active caret window is enough by itself; the mark was hidden just before because
  // both were missing. Mode 14 then hides it although the window is active.
  host.caretWindowActive = true;
  EXPECT_TRUE(caret->CanShowCaret());
  ASSERT_EQ(caret->SetMode(14), 1);
  EXPECT_FALSE(caret->CanShowCaret());
}

TEST_F(CaretModeTest, LocationsCompareWithoutPagePositionAndUnit) {
  CEditLocation a;
  a.line = 3;
  a.column = 2;
  CEditLocation b = a;
  b.page = 7;
  b.position = -1;
  b.unitIndex = 2;
  EXPECT_TRUE(a.IsSame(b));
  // halfCell does take part in the comparison, unlike the three fields changed above.
  b.halfCell = 1;
  EXPECT_FALSE(a.IsSame(b));
}

}  // namespace
}  // namespace mavo::ovmavo

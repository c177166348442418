/*
 * Checks where the shared text window lies after lookups and edits, and that reads agree with the
 * store's own text. The tests fill stores so that a unit's value is its position, ask for slots
 * through Map and compare GetTextWindowState with worked numbers. The window is one state shared
 * by the stores, so the fixture sets it up before a test and deletes it afterwards. Slots are
 * served once a store numbered 0 exists, which is why the tests after the first construct that one
 * before any other.
 */
#include "editor-control/textstore/text_window_cache.h"

#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mavo::ovmavo {
namespace {

class TextWindowCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { InitTextWindowCache(); }
  void TearDown() override { DeleteTextWindowCache(); }

  // The value wraps at 0xF000, far above the 10000 units used at most, so unit p holds p and a
  // wrong position shows in the value. The checks are EXPECT because gtest's ASSERT cannot be used
  // in a function that returns a value.
  static std::unique_ptr<CTextStore> MovableStore(std::uint16_t number, int units) {
    auto s = std::make_unique<CTextStore>(nullptr, number, false);
    std::vector<char16_t> u(static_cast<std::size_t>(units));
    for (int i = 0; i < units; ++i) u[i] = static_cast<char16_t>(i % 0xF000);
    EXPECT_EQ(s->InsertUnitsDefault(0, units, u.data()), units);
    EXPECT_TRUE(s->ConvertStorage(1));
    return s;
  }

  // The lock ends with the call, so the result is a number to compare and no way into the window.
  // -1 means that nothing was served.
  static int Map(CTextStore& s, int pos) {
    TextWindowCacheLock lock;
    return s.MapToCache(pos);
  }
};

// Slot 0 stands for position base, and lead, valid and tail add up to 1024. For {372, 500, 128,
// 128, 768} the lead is 500 - 372 = 128.
struct Window {
  int base, first, valid, lead, tail;
};

void ExpectWindow(const Window& w) {
  const TextWindowState st = GetTextWindowState();
  EXPECT_EQ(st.base, w.base);
  EXPECT_EQ(st.first, w.first);
  EXPECT_EQ(st.valid, w.valid);
  EXPECT_EQ(st.leadRoom, w.lead);
  EXPECT_EQ(st.tailRoom, w.tail);
}

TEST_F(TextWindowCacheTest, LookupsServeNothingBeforeAMainTextExists) {
  auto s = MovableStore(5, 1000);
  EXPECT_FALSE(IsTextWindowCacheEnabled());
  EXPECT_EQ(Map(*s, 10), -1);
  EXPECT_EQ(s->GetUnit(10), 10);  // straight from the block
  CTextStore main(nullptr, 0, false);
  EXPECT_TRUE(IsTextWindowCacheEnabled());
  EXPECT_EQ(Map(*s, 10), 10);
}

TEST_F(TextWindowCacheTest, LookupsFillAndMoveTheWindowAsDescribed) {
  CTextStore main(nullptr, 0, false);
  auto s = MovableStore(5, 10000);
  const struct {
    std::vector<int> lookups;  // the last one is checked
    int slot;
    Window window;
  } cases[] = {
      {{500}, 128, {372, 500, 128, 128, 768}},
      {{500, 300}, 128, {172, 300, 128, 128, 768}},
      // 380 lies below first inside the window: extend down by 128, capped at the lead room.
      {{500, 380}, 8, {372, 372, 256, 0, 768}},
      {{40}, 40, {0, 0, 128, 0, 896}},
      // Above the valid units: extend up in steps of 128.
      {{500, 700}, 328, {372, 500, 256, 128, 640}},
  };
  for (const auto& c : cases) {
    // Without this the window of the case before would decide whether a lookup refills or extends.
    s->InvalidateCache();
    int slot = -2;
    for (int pos : c.lookups) slot = Map(*s, pos);
    EXPECT_EQ(slot, c.slot) << c.lookups.back();
    ExpectWindow(c.window);
  }
}

TEST_F(TextWindowCacheTest, TheLastUnitComesFromTheLookAheadSlot) {
  CTextStore main(nullptr, 0, false);
  auto s = MovableStore(5, 59);
  EXPECT_EQ(s->InsertUnitsDefault(0, 0, nullptr), 0);
  ASSERT_TRUE(s->IsMovable());
  ASSERT_EQ(s->Count(), 60);
  EXPECT_EQ(Map(*s, 59), 59);
  // 59 valid units cover slots 0 to 58; the end unit is served from slot 59, just behind them.
  ExpectWindow({0, 0, 59, 0, 965});
  EXPECT_EQ(s->GetUnit(59), kEndUnit);
}

TEST_F(TextWindowCacheTest, AnotherStoreTakesTheWindowOver) {
  CTextStore main(nullptr, 0, false);
  auto a = MovableStore(5, 1000);
  auto b = MovableStore(6, 1000);
  Map(*a, 10);
  const auto* ownerA = GetTextWindowState().owner;
  Map(*b, 10);
  // Both stores hold the same values, so the owner is what tells whose text fills the window.
  EXPECT_NE(GetTextWindowState().owner, ownerA);
  const int slot = Map(*a, 900);
  EXPECT_EQ(slot, 900 - GetTextWindowState().base);
  EXPECT_EQ(GetTextWindowState().owner, ownerA);
  CharAttr record;
  char16_t unit = 0;
  ASSERT_TRUE(a->GetUnitAndCharAttr(899, unit, record));
  EXPECT_EQ(unit, 899);
}

// A long insert goes into the blocks in one piece and drops the window; what
// the window served before and after it agrees with the blocks.
TEST_F(TextWindowCacheTest, ALongInsertOfTheOwnerLeavesNoStaleWindow) {
  CTextStore main(nullptr, 0, false);
  auto s = MovableStore(5, 10000);
  ASSERT_EQ(Map(*s, 500), 128);
  const std::vector<char16_t> u(1000, 0xABCD);
  ASSERT_EQ(s->InsertUnitsDefault(520, 1000, u.data()), 1000);
  EXPECT_EQ(GetTextWindowState().owner, nullptr);
  std::vector<CharAttr> records(3000);
  std::vector<char16_t> units(3000);
  ASSERT_EQ(s->ReadUnitsAndCharAttrs(400, 3000, units.data(), records.data()), 3000);
  for (int p = 400; p < 3400; ++p) {
    // Position 1519 shows the last inserted unit and 1520 shows the old unit 520.
    const char16_t expected = p < 520 ? p : p < 1520 ? 0xABCD : p - 1000;
    ASSERT_EQ(units[p - 400], expected) << p;
    ASSERT_EQ(s->GetUnit(p), expected) << p;
    ASSERT_TRUE(records[p - 400] == kDefaultCharAttr) << p;
  }
}

TEST_F(TextWindowCacheTest, EditsOfTheOwnerKeepTheWindowRight) {
  CTextStore main(nullptr, 0, false);
  // The window starts with base 372 and valid units 500 to 627. An edit inside changes valid by n,
  // one before base moves first by n, and one that touches the lead room or crosses base drops the
  // window.
  const struct {
    const char* what;
    int pos, n;
    bool insert;
    bool reset;
    int first, valid;
  } cases[] = {
      {"insert inside", 520, 3, true, false, 500, 131},
      {"insert before base", 100, 4, true, false, 504, 128},
      {"insert in the lead room", 400, 4, true, true, -1, 0},
      {"delete inside", 520, 3, false, false, 500, 125},
      {"delete before base", 100, 50, false, false, 450, 128},
      {"delete from before base into the valid units", 300, 250, false, true, -1, 0},
  };
  for (const auto& c : cases) {
    auto s = MovableStore(5, 10000);
    ASSERT_EQ(Map(*s, 500), 128);
    if (c.insert) {
      std::vector<char16_t> u(c.n, 0xABCD);
      static_cast<void>(s->InsertUnitsDefault(c.pos, c.n, u.data()));  // each case checks the cache, not the count
    } else {
      static_cast<void>(s->DeleteUnits(c.pos, c.n));  // each case checks the cache, not the count
    }
    const TextWindowState st = GetTextWindowState();
    EXPECT_EQ(st.first, c.first) << c.what;
    EXPECT_EQ(st.valid, c.valid) << c.what;
    EXPECT_EQ(st.owner == nullptr, c.reset) << c.what;
    // Whatever the window kept, reads agree with the blocks.
    for (int p = 450; p < 700; ++p) {
      // Deleting 3 units at 520 makes position 520 show 523; inserting 4 at 100 makes 504 show
      // 500.
      const char16_t expected = c.insert ? (p < c.pos ? p : p < c.pos + c.n ? 0xABCD : p - c.n)
                                         : (p < c.pos ? p : p + c.n);
      ASSERT_EQ(s->GetUnit(p), expected) << c.what << " at " << p;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo

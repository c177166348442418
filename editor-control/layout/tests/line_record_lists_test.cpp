/*
 * Checks the storage behind the line records: two list types that save room for short lists, the
 * values that few lines set, and the pool that hands out the records. The lists are held against
 * std::vector, since they must behave like it whatever their storage does. The records are checked
 * for independent copies, for defaults that return, and for addresses that stay the same while the
 * composer inserts and removes lines around them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_record_lists.h"
#include "editor-control/layout/line_record_pool.h"

namespace mavo::ovmavo {
namespace {

// The defaulted comparison covers each of the three members, so comparing two vectors of items
// compares their whole contents.
struct Item {
  std::int32_t a = -1;
  std::int32_t b = 0;
  std::int32_t c = 0;
  bool operator==(const Item&) const = default;
};

// Copies through begin and end of a const list, so the comparisons also exercise the list's const
// iterators.
template <class List>
std::vector<Item> Contents(const List& list) {
  return std::vector<Item>(list.begin(), list.end());
}

// Each case runs the same steps on the list and on a std::vector; the two
// must hold the same items after every step.
struct Step {
  // kPushOwnFirst and kAssignOwn pass the list its own items, while kCopy and kMove send the
  // contents through a second list and back.
  enum Kind { kPush, kPushOwnFirst, kResize, kAssign, kAssignOwn, kClear, kCopy, kMove } kind;
  // Used by kResize and kAssign alone.
  std::size_t n = 0;
};

struct ListCase {
  // Printed with a failed check, to tell which sequence went wrong.
  const char* name;
  std::vector<Step> steps;
};

// The sequences cross the border between one item, held in place, and several, held on the heap,
// in both directions. List and model start empty for each case.
TEST(LineRecordListsTest, OneInPlaceListFollowsAVectorThroughItsSteps) {
  using S = Step;
  const ListCase cases[] = {
      {"one item stays in place", {{S::kPush}}},
      {"a second item moves both to the heap", {{S::kPush}, {S::kPush}, {S::kPush}}},
      {"back to one after many", {{S::kPush}, {S::kPush}, {S::kPush}, {S::kResize, 1}, {S::kPush}}},
      {"resize from none to many and to none", {{S::kResize, 5}, {S::kResize, 0}, {S::kPush}}},
      {"assign many then one", {{S::kAssign, 4}, {S::kAssign, 1}, {S::kAssign, 3}}},
      {"an own item pushed while the storage moves", {{S::kPush}, {S::kPushOwnFirst}, {S::kPushOwnFirst}, {S::kPushOwnFirst}}},
      {"an own range assigned", {{S::kPush}, {S::kPush}, {S::kPush}, {S::kAssignOwn}}},
      {"copies and moves in place and on the heap", {{S::kPush}, {S::kCopy}, {S::kMove}, {S::kPush}, {S::kCopy}, {S::kMove}}},
      {"cleared and used again", {{S::kPush}, {S::kPush}, {S::kClear}, {S::kPush}, {S::kClear}}},
  };
  for (const ListCase& c : cases) {
    InlineOneVector<Item> list;
    std::vector<Item> model;
    std::int32_t next = 0;
    for (const Step& step : c.steps) {
      // Each step has its own values, so a lost or swapped item shows. In the third case the last
      // push is step 4 and adds {4, 8, 12} behind the one item that the resize left.
      const Item fresh{next, 2 * next, 3 * next};
      ++next;
      switch (step.kind) {
        case S::kPush: list.push_back(fresh); model.push_back(fresh); break;
        case S::kPushOwnFirst: {
          // The argument refers into the list's own storage. If growing released that storage
          // before copying the item, the new entry would be read from freed memory.
          list.push_back(list.front());
          const Item first = model.front();
          model.push_back(first);
          break;
        }
        // The new items are copies of fresh; when the list shrinks, fresh is not used.
        case S::kResize: list.resize(step.n, fresh); model.resize(step.n, fresh); break;
        case S::kAssign: list.assign(step.n, fresh); model.assign(step.n, fresh); break;
        case S::kAssignOwn: list.assign(list.begin() + 1, list.end()); model.assign(model.begin() + 1, model.end()); break;
        case S::kClear: list.clear(); model.clear(); break;
        case S::kCopy: {
          const InlineOneVector<Item> copy = list;
          list.push_back(fresh);  // the copy owns its own items
          EXPECT_EQ(Contents(copy), model) << c.name;
          // Takes the extra push back, so the step leaves list and model equal, and tests
          // assignment over a list that already holds items.
          list = copy;
          break;
        }
        case S::kMove: {
          InlineOneVector<Item> moved = std::move(list);
          EXPECT_EQ(Contents(moved), model) << c.name;
          // The list was moved from; assigning to it must make it fully usable for the steps that
          // follow.
          list = std::move(moved);
          break;
        }
      }
      // A wrong size ends the test here, before the items are compared.
      ASSERT_EQ(list.size(), model.size()) << c.name;
      EXPECT_EQ(Contents(list), model) << c.name;
      EXPECT_EQ(list.empty(), model.empty()) << c.name;
      // back and rbegin need at least one item.
      if (!model.empty()) {
        EXPECT_EQ(list.back(), model.back()) << c.name;
        EXPECT_EQ(*list.rbegin(), model.back()) << c.name;
      }
    }
  }
}

// The list must pass for a std::vector, also by reference and also while it is empty and holds no
// block.
TEST(LineRecordListsTest, AListThatCostsAPointerWhileEmptyReadsAsAVector) {
  EmptyCheapVector<Item> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  for (Item& item : list) item.a = 7;  // walking an empty list makes no block
  // Binding to a const vector has to work with no block behind the list, so something empty must
  // stand in for it.
  const std::vector<Item>& none = list;
  EXPECT_TRUE(none.empty());

  list.push_back({1, 2, 3});
  list.emplace_back(Item{4, 5, 6});
  // The pushed item lies in the list itself, so growing must not lose it before it is copied.
  list.push_back(list.front());
  EXPECT_EQ(Contents(list), (std::vector<Item>{{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}));
  const EmptyCheapVector<Item> copy = list;
  list.at(0).a = 9;
  EXPECT_EQ(copy.at(0).a, 1) << "a copy owns its own items";
  // Three items make 2 the last valid index.
  EXPECT_THROW(static_cast<void>(list.at(3)), std::out_of_range);
  const std::vector<Item>& seen = copy;
  EXPECT_EQ(seen.size(), 3u);

  list = std::vector<Item>{};
  EXPECT_TRUE(list.empty());
  list = {{8, 8, 8}};
  EXPECT_EQ(list.back().a, 8);
  // A cleared list must read as empty even though it held an item a moment ago.
  list.clear();
  EXPECT_EQ(list.size(), 0u);
}

// Each setter of a value a plain line leaves at its default, with its reader
// and the default a fresh record answers.
struct RareValue {
  const char* name;
  // Pointers to members let one loop run the same checks on each value.
  void (CLayoutLine::*set)(std::int32_t);
  std::int32_t (CLayoutLine::*get)() const;
  std::int32_t fresh;
};

TEST(LineRecordListsTest, TheValuesFewLinesCarryReadBackAsSetAndCopiesOwnThem) {
  const RareValue values[] = {
      {"pending shift", &CLayoutLine::SetPendingShift, &CLayoutLine::PendingShift, 0},
      {"pending units", &CLayoutLine::SetPendingUnits, &CLayoutLine::PendingUnits, 0},
      {"space before", &CLayoutLine::SetSpaceBefore, &CLayoutLine::SpaceBefore, 0},
      {"space after", &CLayoutLine::SetSpaceAfter, &CLayoutLine::SpaceAfter, 0},
      {"spacing value", &CLayoutLine::SetSpacingValue, &CLayoutLine::SpacingValue, 0},
      {"start depth", &CLayoutLine::SetStartDepth, &CLayoutLine::StartDepth, 0},
      {"interval span", &CLayoutLine::SetIntervalSpan, &CLayoutLine::IntervalSpan, -1},
  };
  for (const RareValue& v : values) {
    CLayoutLine line;
    // Read before anything is set, so the answer comes from the default and not from a stored
    // value.
    EXPECT_EQ((line.*v.get)(), v.fresh) << v.name;
    (line.*v.set)(v.fresh);
    EXPECT_EQ((line.*v.get)(), v.fresh) << v.name;
    (line.*v.set)(-70000);
    // -70000 does not fit into 16 bits, so a narrower store would give back another number.
    EXPECT_EQ((line.*v.get)(), -70000) << v.name;
    // The other values keep their defaults beside a set one.
    for (const RareValue& other : values) {
      // Compared by address, which works because both loops walk the same array by reference.
      if (&other != &v) {
        EXPECT_EQ((line.*other.get)(), other.fresh) << v.name << " / " << other.name;
      }
    }
    CLayoutLine copy = line;
    (copy.*v.set)(5);
    EXPECT_EQ((line.*v.get)(), -70000) << v.name << ": a copy owns its values";
    // Assigns over a record that already carries the value, where the first copy was made into a
    // new one.
    line = copy;
    EXPECT_EQ((line.*v.get)(), 5) << v.name;
    (line.*v.set)(v.fresh);
    // Setting the default again on one record must not reach the other, which keeps its 5.
    EXPECT_EQ((line.*v.get)(), v.fresh) << v.name << ": back to the default";
    EXPECT_EQ((copy.*v.get)(), 5) << v.name;
  }
  CLayoutLine line;
  EXPECT_EQ(line.SpacingMode(), 0);
  EXPECT_EQ(line.PageControlSubtype(), CLayoutLine::kNone16);
  EXPECT_EQ(line.ParagraphValue(), CLayoutLine::kNone16);
  line.SetSpacingMode(7);
  line.SetPageControlSubtype(2);
  // 0xFFFE is 65534 and must come back as that, not as the -2 it would be in a signed 16-bit
  // value.
  line.SetParagraphValue(0xFFFE);
  const CLayoutLine moved = std::move(line);
  EXPECT_EQ(moved.SpacingMode(), 7);
  EXPECT_EQ(moved.PageControlSubtype(), 2);
  EXPECT_EQ(moved.ParagraphValue(), 0xFFFE);
}

// A record given back is handed out again fresh; the records of a long text
// stay where they are while lines are inserted before them.
TEST(LineRecordListsTest, ThePoolHandsOutFreshRecordsThatStayPut) {
  LineRecordPool pool;
  std::vector<CLayoutLine*> lines;
  for (int i = 0; i < 3000; ++i) {
    CLayoutLine* line = pool.New();
    line->SetStartPosition(i);
    // A fresh record already has one segment, so a leftover would show in the check of
    // SegmentCount below.
    line->segments.push_back({});
    line->keisenCells.emplace_back();
    line->SetSpaceBefore(i + 1);
    lines.push_back(line);
  }
  // Gives back the records with even numbers. Their pointers in the list must not be used from
  // here on.
  for (int i = 0; i < 3000; i += 2) pool.Delete(lines[static_cast<std::size_t>(i)]);
  CLayoutLine* again = pool.New();
  EXPECT_EQ(again->SegmentCount(), 1);
  EXPECT_EQ(again->StartPosition(), -1);
  EXPECT_TRUE(again->keisenCells.empty());
  EXPECT_EQ(again->SpaceBefore(), 0);
  EXPECT_EQ(again->state, CLayoutLine::kToCompose);
  // The odd records are read through the pointers from the start, so they must neither have moved
  // nor been reset.
  for (int i = 1; i < 3000; i += 2) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i)]->StartPosition(), i);
    EXPECT_EQ(lines[static_cast<std::size_t>(i)]->SpaceBefore(), i + 1);
  }
  // The record may be one of those given back above, so it is returned through this pointer and
  // the loop below takes the odd ones only.
  pool.Delete(again);
  for (int i = 1; i < 3000; i += 2) pool.Delete(lines[static_cast<std::size_t>(i)]);

  // Appending, inserting and removing lines needs neither of the two objects that are passed as
  // null here.
  CLineComposer composer(nullptr, nullptr);
  ASSERT_EQ(composer.Init(0), 1);
  while (composer.GetLineCount() < 2000) ASSERT_TRUE(composer.AppendLine());
  CLayoutLine* last = composer.GetLine(1999);
  last->SetStartPosition(1999);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(composer.InsertLineAt(1));
  // 500 lines inserted before it move the index from 1999 to 2499, while the record keeps its
  // address.
  EXPECT_EQ(composer.GetLine(2499), last);
  EXPECT_EQ(last->StartPosition(), 1999);
  composer.RemoveLines(1, 2498);
  EXPECT_EQ(composer.GetLine(1), last);
  // Back to two lines, with the second starting at 1. The pointer last is not used after this.
  composer.ResetLines();
  EXPECT_EQ(composer.GetLineCount(), 2);
  EXPECT_EQ(composer.GetLine(1)->StartPosition(), 1);
}

}  // namespace
}  // namespace mavo::ovmavo

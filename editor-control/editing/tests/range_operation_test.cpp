/*
 * Runs range operations with workers that write down each call, and checks which worker is reached
 * and what the caller gets back. The fixture places the caret and closes ranges into the engine's
 * list; an operation then runs on one range, on the whole list or through the engine. The tests
 * also follow what a run leaves behind, such as dropped ranges, a lock that holds back
 * revalidation and an open range that is opened again. The last test needs no engine and checks
 * the attribute rule on bare character records.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_reading.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tables/tracked_range_table.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Transfers that keep what they were asked and answer a set code; when asked,
// a cut or clear removes the range's span from the text as a transfer would.
class TransferWorkers final : public EditCommandWorkers {
 public:
  // Keeps only a reference to the workers, so they must outlive it; the fixture holds them as a
  // member for the whole test.
  struct Access final : EditElementAccess {
    explicit Access(TransferWorkers& w) : w(w) {}
    int Run(AccessorOperation op, void*) override {
      w.calls.push_back("accessor " + std::to_string(static_cast<int>(op)));
      if (w.throwInWorker) throw std::runtime_error("worker");
      return 1;
    }
    TransferWorkers& w;
  };
  // The log tells an accessor that attaches from one that is merely made. Refusal concerns
  // attaching only and is told by a null pointer, after the attempt has been logged.
  std::unique_ptr<EditElementAccess> MakeAccessor(AccessorKind, const CEditLocation&, bool attach) override {
    calls.push_back(attach ? "attach" : "make");
    if (attach && refuseAttach) return nullptr;
    return std::make_unique<Access>(*this);
  }
  std::int32_t ReadFragment(std::int32_t, const CEditLocation&, FragmentCommandRecord&) override { return 1; }
  std::int32_t FragmentTest(std::int32_t) override { return 0; }
  int PlaceComment(std::int16_t, const CEditLocation&) override { return 0; }
  std::int32_t RemoveCommentAt(std::uint16_t, std::int32_t) override { return -1; }

  // The call is logged before the exception or the removal, so a failed transfer shows in the log
  // too. Type 0 is a copy and never removes text; other types remove it only when asked to and
  // when the answer is 1.
  std::int32_t TransferRange(CRangeUnit& range, int type) override {
    calls.push_back("range " + std::to_string(type));
    if (throwInWorker) throw std::runtime_error("writer");
    if (removes && code == 1 && type != 0) Remove(range);
    return code;
  }
  std::int32_t TransferRanges(CEditRange& list, int type) override {
    calls.push_back("ranges " + std::to_string(type) + " of " + std::to_string(list.Count()));
    return code;
  }
  // Succeeds whatever code holds, so a block cut that fails does so at the copy. With code -92 the
  // log ends at "copy block" and nothing is cleared.
  std::int32_t PrepareBlockCut(CRangeUnit&) override {
    calls.push_back("prepare block");
    return 1;
  }
  std::int32_t CopyBlock(CRangeUnit&) override {
    calls.push_back("copy block");
    return code;
  }
  // The kind is logged as it arrives: clear targets 3 and 6 come through unchanged, and a block
  // cut ends with kind 7.
  std::int32_t ClearBlock(CRangeUnit&, int kind) override {
    calls.push_back("clear " + std::to_string(kind));
    return code;
  }
  // Works on the normalized ends, so the direction in which the range was drawn does not matter,
  // and an empty span removes nothing. The end is exclusive: columns 1 to 4 of "abcdef" lose
  // "bcd".
  void Remove(CRangeUnit& range) {
    CEditText* text = range.Text();
    const std::int32_t from = range.NormalizedStart().position;
    const std::int32_t to = range.NormalizedEnd().position;
    if (!text || to <= from) return;
    static_cast<void>(text->DeleteSpan(from, to - from, true));  // the test reads the text
    // The test's model hears of no deletion: the tracked ranges are told here.
    if (tracked) tracked->OnUnitsDeleted(0, from, to - from);
  }

  std::vector<std::string> calls;
  // The answer of the transfers and of the block copy and clear: 1 means done, and the tests use
  // negative codes for failures.
  std::int32_t code = 1;
  bool throwInWorker = false;
  bool refuseAttach = false;
  bool removes = false;
  CTrackedRangeTable* tracked = nullptr;
};

class RangeOperationTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text) {
    host.linesPerPage = 20;
    host.workers = &workers;
    Build(text);
    workers.tracked = model().GetTrackedRanges(1);
    caret = engine->GetCaret();
    list = engine->GetRangeList();
    ASSERT_NE(caret, nullptr);
    ASSERT_NE(list, nullptr);
  }
  // SetLocation takes the column before the line, the reverse of this helper. The open range is
  // told after the move, so that it follows the caret to the new place.
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
  }
  // A range of a unit from one place to another, closed into the list.
  CRangeUnit* List(int unit, std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to) {
    // The start must be placed before StartRange and the end before EndRange, for the range takes
    // its ends from the caret. List(kUnitCharacter, 0, 1, 0, 4) thus covers "bcd" of "abcdef".
    Place(line, from);
    EXPECT_EQ(caret->StartRange(unit), 1);
    Place(toLine, to);
    EXPECT_EQ(caret->EndRange(0), 1);
    return list->LastRange();
  }
  std::u16string Text() {
    CEditText text(engine);
    std::u16string out(static_cast<std::size_t>(text.GetTextLength()), u'\0');
    EXPECT_EQ(text.ReadUnits(0, text.GetTextLength(), out.data()), text.GetTextLength());
    return out;
  }

  TransferWorkers workers;
  CEditCaret* caret = nullptr;
  CEditRange* list = nullptr;
};

TEST_F(RangeOperationTest, TransfersAnswerTheirCodeThroughTheIntegerAndOneOnlyWhenDone) {
  Open(u"abcdef\nghij");
  const struct {
    int unit;
    std::int32_t op;
    // What the workers answer, against what the caller sees in the next two fields. A worker's -97
    // comes out as code -97 with result 0; a 1 comes out as 1 in both.
    std::int32_t workerCode;
    std::uint32_t documentFlags;
    std::int32_t code, result;
    std::vector<std::string> calls;
  } cases[] = {
      {kUnitCharacter, range_op::kCopy, 1, 0, 1, 1, {"range 0"}},
      {kUnitCharacter, range_op::kCopy, -97, 0, -97, 0, {"range 0"}},
      {kUnitLine, range_op::kClear, 1, 0, 1, 1, {"range 2"}},
      // A block: no clear without a target, nothing at all while corrections are recorded.
      {kUnitBlock, range_op::kClear, 1, 0, 1, 1, {}},
      {kUnitBlock, range_op::kCopy, 1, 0x2, -99, 0, {}},
      {kUnitBlock, range_op::kClear, 1, 0x2, -99, 0, {}},
      {kUnitBlock, range_op::kCopy, 1, 0, 1, 1, {"copy block"}},
      {kUnitBlock, range_op::kCut, 1, 0, 1, 1, {"prepare block", "copy block", "clear 7"}},
      {kUnitBlock, range_op::kCut, -92, 0, -92, 0, {"prepare block", "copy block"}},
      // Clear targets go to the block clearer for characters, words and blocks only.
      {kUnitCharacter, 3, 1, 0, 1, 1, {"clear 3"}},
      {kUnitBlock, 6, 1, 0, 1, 1, {"clear 6"}},
      {kUnitLine, 4, 1, 0, -19, 0, {}},
      {kUnitParagraph, 5, 1, 0, -19, 0, {}},
  };
  for (const auto& c : cases) {
    caret->CancelRanges(false, 0);
    CRangeUnit* range = List(c.unit, 0, 1, 1, 3);
    ASSERT_NE(range, nullptr);
    // Cleared after the range is listed, so that only the calls made by Execute are compared.
    workers.calls.clear();
    workers.code = c.workerCode;
    host.documentFlags = c.documentFlags;
    // Starts from a number no case expects, so an operation that fails to write its code is
    // noticed.
    std::int32_t code = 12345;
    EXPECT_EQ(range->Execute(c.op, &code), c.result) << c.unit << " " << c.op;
    EXPECT_EQ(code, c.code) << c.unit << " " << c.op;
    EXPECT_EQ(workers.calls, c.calls) << c.unit << " " << c.op;
  }
  EXPECT_EQ(Text(), u"abcdef\nghij") << "the transfers here change no text";
  // Every edit operation begun on the host must have been ended, on the refusing paths as well.
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(RangeOperationTest, NumbersOutsideTheTableAndTheExecutabilityTestAnswerZero) {
  Open(u"abcdef");
  CRangeUnit* range = List(kUnitCharacter, 0, 0, 0, 3);
  ASSERT_NE(range, nullptr);
  for (std::int32_t op : {7, 9, 13, 15, 26, 28, 250, -1}) {
    // The values show whether a number that answers 0 has still written into the caller's record.
    std::int32_t record[4] = {11, 22, 33, 44};
    EXPECT_EQ(range->RunOperation(op, record), 0) << op;
    EXPECT_EQ(record[0], 11) << op;
    EXPECT_EQ(record[3], 44) << op;
  }
  // The executability test answers 0 and tells in its record.
  RangeCheckRecord check;
  check.command = 999;
  // Starts at -1 so that the 0 below proves that the test wrote its answer.
  check.result = -1;
  EXPECT_EQ(range->Execute(range_op::kIsExecutable, &check), 0);
  EXPECT_EQ(check.result, 0) << "no check of that number";
  EXPECT_TRUE(workers.calls.empty());
  EXPECT_EQ(list->Count(), 1) << "a sound range stays listed";
}

TEST_F(RangeOperationTest, ElementOperationsAttachWhereTheTableSaysAndRunTheAccessor) {
  Open(u"abcdef");
  CRangeUnit* range = List(kUnitCharacter, 0, 0, 0, 3);
  ASSERT_NE(range, nullptr);
  const struct {
    std::int32_t op;
    // First how the accessor was obtained, then the operation it ran. kSetRuby and
    // kSetCharacterField both run accessor operation 0 and differ only in whether the accessor is
    // attached.
    std::vector<std::string> calls;
  } cases[] = {
      {range_op::kSetRuby, {"attach", "accessor 0"}},
      {range_op::kSetCharacterField, {"make", "accessor 0"}},
      {172, {"make", "accessor 1"}},
      {range_op::kCancelField, {"attach", "accessor 2"}},
      {range_op::kGetFirstField, {"attach", "accessor 6"}},
      {range_op::kHasHyperlink, {"attach", "accessor 7"}},
      {range_op::kChangeHyperlink, {"attach", "accessor 1"}},
  };
  for (const auto& c : cases) {
    workers.calls.clear();
    EXPECT_EQ(range->RunOperation(c.op, nullptr), 1) << c.op;
    EXPECT_EQ(workers.calls, c.calls) << c.op;
  }
  // An accessor that cannot attach runs nothing.
  workers.refuseAttach = true;
  workers.calls.clear();
  EXPECT_EQ(range->RunOperation(range_op::kSetHyperlink, nullptr), 0);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"attach"}));
}

TEST_F(RangeOperationTest, AWorkersExceptionAnswersZeroAndEndsTheEditOperation) {
  Open(u"abcdef");
  CRangeUnit* range = List(kUnitCharacter, 0, 0, 0, 3);
  ASSERT_NE(range, nullptr);
  workers.throwInWorker = true;
  std::int32_t code = 0;
  // The copy throws from the transfer worker, the ruby operation below from inside the accessor.
  // Both exceptions must be caught within RunOperation and turned into 0; one that escaped would
  // fail the test.
  EXPECT_EQ(range->RunOperation(range_op::kCopy, &code), 0);
  EXPECT_EQ(range->RunOperation(range_op::kCancelRuby, nullptr), 0);
  EXPECT_EQ(host.operationDepth, 0);
  EXPECT_EQ(engine->LineGeometry().Line(), LineGeometryCache::kOff) << "the operation's caches went with it";
}

TEST_F(RangeOperationTest, RunningAnOperationDropsTheRangesItBrokeAndEveryListedBlock) {
  Open(u"abcdef\nghij");
  workers.removes = true;
  host.functionMode = 4;  // a block is listed beside others only in range mode
  CRangeUnit* block = List(kUnitBlock, 0, 1, 1, 3);
  CRangeUnit* chars = List(kUnitCharacter, 1, 1, 1, 3);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(chars, nullptr);
  ASSERT_EQ(list->Count(), 2);
  std::int32_t code = 0;
  // A copy changes nothing, yet the block is never tracked: it goes for good.
  EXPECT_EQ(block->RunOperation(range_op::kCopy, &code), 1);
  // The copied text is unchanged, so the character range stays as the same object. The block has
  // been released, and its pointer must not be used from here on.
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetRange(0, false), chars);
  EXPECT_FALSE(list->Revive()) << "a released block never comes back";
  // A cut removes the range's text: the range goes from the list.
  CRangeUnit* again = List(kUnitCharacter, 0, 1, 0, 4);
  ASSERT_NE(again, nullptr);
  // Counted after the new range is listed, so the comparison below sees only what the cut takes
  // away.
  const std::int32_t before = list->Count();
  EXPECT_EQ(again->RunOperation(range_op::kCut, &code), 1);
  EXPECT_EQ(Text(), u"aef\nghij");
  EXPECT_EQ(list->Count(), before - 1);
  // While the list is locked the broken range waits.
  CRangeUnit* locked = List(kUnitCharacter, 1, 0, 1, 2);
  ASSERT_NE(locked, nullptr);
  list->PutLump(1);
  const std::int32_t held = list->Count();
  // The cut empties the range, but under lock 1 it still counts. Ending the lock makes up for the
  // delayed check, and the count falls by one.
  EXPECT_EQ(locked->RunOperation(range_op::kCut, &code), 1);
  EXPECT_EQ(list->Count(), held);
  list->PutLump(0);
  EXPECT_EQ(list->Count(), held - 1);
}

TEST_F(RangeOperationTest, TheRunnerOverTheListTransfersOnceAndRunsOthersRangeByRange) {
  Open(u"abcdef\nghij");
  std::int32_t code = 0;
  // An empty list: nothing to transfer, yet the run counts as done.
  for (std::int32_t op : {range_op::kCopy, range_op::kCut, range_op::kClear}) {
    // Reset on each round, so that every operation has to write the code itself.
    code = 0;
    EXPECT_EQ(list->RunOperation(op, &code), 1);
    EXPECT_EQ(code, range_op::kNothingToTransfer);
  }
  EXPECT_TRUE(workers.calls.empty());
  ASSERT_NE(List(kUnitCharacter, 0, 0, 0, 2), nullptr);
  EXPECT_EQ(list->RunOperation(range_op::kCopy, &code), 1);
  // A list of one range goes to the worker for a single range; with two ranges, the worker for
  // lists is called once for both.
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"range 0"}));
  ASSERT_NE(List(kUnitCharacter, 1, 0, 1, 2), nullptr);
  workers.calls.clear();
  workers.code = -95;
  // The worker's code reaches the caller through the integer, while the run itself answers 0.
  EXPECT_EQ(list->RunOperation(range_op::kCopy, &code), 0);
  EXPECT_EQ(code, -95);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"ranges 0 of 2"}));
  // Any other operation runs per range and stops at the first failure.
  workers.calls.clear();
  workers.code = 1;
  EXPECT_EQ(list->RunOperation(range_op::kCancelRuby, nullptr), 1);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"attach", "accessor 2", "attach", "accessor 2"}));
  workers.calls.clear();
  workers.refuseAttach = true;
  EXPECT_EQ(list->RunOperation(range_op::kCancelRuby, nullptr), 0);
  // The first range cannot attach, and the second is not tried: one entry instead of two.
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"attach"}));
  // Three runs over the empty list, two copies and two ruby runs make seven. Runs with nothing to
  // do and runs that fail count as well.
  EXPECT_EQ(host.compositionsCompleted, 7) << "each run completes the composition first";
}

TEST_F(RangeOperationTest, TheLumpLockDefersRevalidationAndKeepsRecordedLinesUntilItsEnd) {
  Open(u"abcdef\nghij");
  ASSERT_NE(List(kUnitCharacter, 0, 0, 0, 2), nullptr);
  // Events pile up in the host during the test, so the cases compare the count before and after a
  // change of lock.
  const auto revalidations = [this] {
    return std::count(host.events.begin(), host.events.end(), testing::EngineHost::Event{9, 1, 2});
  };
  const struct {
    std::int32_t from, to;
    // Going from lock 1 or 2 to 0 revalidates the ranges once; going there from 0, 3 or 4 does
    // not.
    bool revalidates;
  } cases[] = {{1, 0, true}, {2, 0, true}, {4, 0, false}, {0, 0, false}, {3, 0, false}};
  for (const auto& c : cases) {
    list->PutLump(c.from);
    const auto before = revalidations();
    list->PutLump(c.to);
    EXPECT_EQ(revalidations() - before, c.revalidates ? 1 : 0) << c.from << " -> " << c.to;
    EXPECT_EQ(list->GetLock(), 0);
  }
  // Lock 2 records lines, one record per part, widened; 1 or 4 keeps them unreplayed.
  list->PutLump(2);
  EXPECT_TRUE(list->RecordLines(0, 3, 4));
  EXPECT_TRUE(list->RecordLines(0, 1, 2));
  EXPECT_FALSE(list->RecordLines(0, 1, -1)) << "no last line: laid out at once";
  ASSERT_EQ(list->Recorded().size(), 1u);
  EXPECT_EQ(list->Recorded()[0].first, 1);
  EXPECT_EQ(list->Recorded()[0].last, 4);
  list->PutLump(4);
  EXPECT_FALSE(list->RecordLines(0, 0, 0));
  EXPECT_EQ(list->Recorded().size(), 1u);
  list->PutLump(0);
  EXPECT_EQ(list->Recorded().size(), 1u) << "only the end of lock 2 replays them";
  // Starting lock 2 again throws away the record left from before, so recording begins with an
  // empty list.
  list->PutLump(2);
  EXPECT_TRUE(list->Recorded().empty());
  EXPECT_TRUE(list->RecordLines(0, 0, 1));
  list->PutLump(0);
  EXPECT_TRUE(list->Recorded().empty());
}

TEST_F(RangeOperationTest, TheEnginesListOperationClosesTheOpenRangeAndOpensItAgain) {
  Open(u"abcdef\nghij");
  ASSERT_NE(List(kUnitCharacter, 0, 0, 0, 2), nullptr);
  // This second range is started but not ended, so the caret holds it open while the list holds
  // just the first.
  Place(1, 0);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(1, 2);
  ASSERT_TRUE(caret->HasOpenRange());
  host.documentFlags = 0x40000000;
  workers.calls.clear();
  std::int32_t code = 0;
  // The copy of two ranges puts the modified bits back.
  workers.code = 1;
  EXPECT_EQ(engine->RunRangeListOperation(range_op::kCopy, &code), 1);
  // Two ranges although one is listed: the open range is closed into the list for the run.
  // Afterwards it is open again, and the list is back to one.
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"ranges 0 of 2"}));
  EXPECT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(host.documentFlags, 0x40000000u);
  // Without an open range and outside range mode the ranges go afterwards.
  caret->CancelRanges(false, 0);
  ASSERT_NE(List(kUnitCharacter, 0, 0, 0, 2), nullptr);
  EXPECT_EQ(engine->RunRangeListOperation(range_op::kCopy, &code), 1);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(caret->HasOpenRange());
}

TEST_F(RangeOperationTest, TheCaretIsInsideTheFirstRangeOnItsLinesOfTheSameArea) {
  Open(u"abcdef\nghij\nklm");
  EXPECT_FALSE(engine->IsCaretInsideRange()) << "no range";
  ASSERT_NE(List(kUnitCharacter, 1, 0, 1, 2), nullptr);
  for (const auto& [line, inside] : {std::pair{0, false}, {1, true}, {2, false}}) {
    Place(line, 1);
    EXPECT_EQ(engine->IsCaretInsideRange(), inside) << line;
  }
}

TEST(RangeReadingTest, ACharacterHasNoAttributesOfItsOwnOnlyAsTheFlagRuleSays) {
  CharAttr plain;
  // A record for which the rule answers 0, with 3 in bits 26-27 and 28-29. It is not the default
  // record, which answers 1, so each case below changes this one.
  plain.charColor = 0xFFFFFFFFu;
  plain.flags = (3u << 26) | (3u << 28);
  plain.charSize = 0;
  const struct {
    const char* what;
    void (*change)(CharAttr&);
    // 0 for a character that counts as plain, otherwise 1. In bits 12-13 the values 1 and 2 count
    // as attributes, while 3 is treated like 0; bit 5 and the style key do not count.
    std::int16_t flag;
  } cases[] = {
      {"plain", [](CharAttr&) {}, 0},
      {"default record", [](CharAttr& r) { r = CharAttr{}; }, 1},
      {"colour", [](CharAttr& r) { r.charColor = 0xFF; }, 1},
      {"bits 26-27 hold 0", [](CharAttr& r) { r.flags &= ~(3u << 26); }, 1},
      {"bits 28-29 hold 1", [](CharAttr& r) { r.flags &= ~(2u << 28); }, 1},
      {"bit 4", [](CharAttr& r) { r.flags |= 0x10; }, 1},
      {"bit 6", [](CharAttr& r) { r.flags |= 0x40; }, 1},
      {"bit 5 alone", [](CharAttr& r) { r.flags |= 0x20; }, 0},
      {"bits 12-13 hold 1", [](CharAttr& r) { r.flags |= 1u << 12; }, 1},
      {"bits 12-13 hold 2", [](CharAttr& r) { r.flags |= 2u << 12; }, 1},
      {"bits 12-13 hold 3", [](CharAttr& r) { r.flags |= 3u << 12; }, 0},
      {"size", [](CharAttr& r) { r.charSize = 100; }, 1},
      {"style key", [](CharAttr& r) { r.charStyleKey = 3; }, 0},
  };
  for (const auto& c : cases) {
    // Each case changes a fresh copy, so the changes do not add up and each answer belongs to one
    // change.
    CharAttr r = plain;
    c.change(r);
    EXPECT_EQ(range_reading::CharFlag(r), c.flag) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

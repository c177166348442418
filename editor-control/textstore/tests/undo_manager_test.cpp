/*
 * Drives the undo log through edits of a text store and checks both the text it gives back and the
 * bytes it holds. EndStep writes a boundary, edits append records behind it, and Undo reads them
 * back from the newest, passing types of other subsystems to replay hooks while the counterparts
 * go to the redo stream. Nothing is recorded before the first boundary, so the tests close a step
 * once before the changes they mean to undo. The tests that compare bytes depend on the frame
 * spelled out in the first test.
 */
#include "editor-control/textstore/undo_manager.h"

#include "editor-control/attributes/attribute_undo_replay.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/caret/caret_undo_replay.h"
#include "editor-control/elements/element_undo_replay.h"
#include "editor-control/frames/frame_undo_replay.h"
#include "editor-control/language/language_undo_replay.h"
#include "editor-control/layout/layout_undo_replay.h"
#include "editor-control/model/model_undo_replay.h"
#include "editor-control/rendering/view_undo_replay.h"
#include "editor-control/rulelines/keisen_undo_replay.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/language/kelmo_if.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mavo::ovmavo {
namespace {

using testing::RecordFor;
using testing::Snapshot;
using testing::Take;
using testing::TestOwner;

// Puts the lowest byte first, as the stream holds its words: 0xFFF0 becomes F0 FF 00 00.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> b;
  for (std::uint32_t w : words) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  }
  return b;
}

// The owner is a member, so its stores still exist when TearDown deletes the window cache. A fatal
// failure in SetUp makes gtest skip the test body, so the tests can use main without checking it.
class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_TRUE(owner.table.CreateInitialStores());
    ASSERT_TRUE(owner.table.GetStore(0, main));
  }
  void TearDown() override {
    // A test that an ASSERT ends early may leave the failure armed, and it would then hit the next
    // test.
    platform::ClearAllocationFailure();
    DeleteTextWindowCache();
  }

  // A negative position means in front of the end unit, which stays last: in an empty store Count
  // is 1 and the text goes to 0. An ASSERT that fails here leaves this helper only; the calling
  // test runs on.
  void Type(const std::u16string& text, int pos = -1) {
    std::vector<CharAttr> records(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) records[i] = RecordFor(static_cast<int>(i));
    ASSERT_EQ(main->InsertUnits(pos < 0 ? main->Count() - 1 : pos, static_cast<int>(text.size()), text.data(),
                                records.data()),
              static_cast<int>(text.size()));
  }

  TestOwner owner;
  CTextStore* main = nullptr;
};

TEST_F(UndoTest, EntriesAreFramedByTheMarkerAndTheirLengthOnBothSides) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.Record(5, "ab", 2), 1);  // before the first boundary: ignored
  EXPECT_TRUE(log.UndoStreamData().IsEmpty());
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.UndoCount(), 1u);
  // The type word, the framed 56-byte state and that state's own type word make 4 + 72 + 4 = 80
  // bytes, a size that later tests use as a plain number.
  const std::uint32_t boundarySize = 4 + (56 + 16) + 4;
  ASSERT_EQ(log.UndoStreamData().Size(), boundarySize);
  EXPECT_EQ(log.Record(16), 1);
  const std::uint8_t data[3] = {0xA1, 0xA2, 0xA3};
  EXPECT_EQ(log.Record(78, data, 3), 1);
  // The first word, 16, is the bare type recorded before. The length counts the four frame words
  // as well as the data: 3 + 16 = 19. It stands on both sides so that the entry can be stepped
  // over from either end.
  std::vector<std::uint8_t> expected = Words({16, 0xFFF0, 19});
  expected.insert(expected.end(), {0xA1, 0xA2, 0xA3});
  const auto tail = Words({19, 0xFFF0, 78});
  expected.insert(expected.end(), tail.begin(), tail.end());
  const auto bytes = log.UndoStreamData().Bytes();
  ASSERT_EQ(bytes.size(), boundarySize + expected.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + boundarySize, bytes.end()), expected);
  // The stream starts with the boundary: type 0, then the step state record.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), Words({0, 0xFFF0, 72}));
}

TEST_F(UndoTest, StepRulesHold) {
  CUndoManager& log = owner.log;
  // Two closes with nothing between leave one boundary.
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.UndoCount(), 1u);
  EXPECT_EQ(log.UndoStreamData().Size(), 80u);
  // Trimming keeps at most the maximum, whole steps, a boundary first.
  log.SetMaxUndoCount(3);
  // With a maximum of 3, the later passes have to drop old steps. A cut in the middle of a step
  // would leave some other word than a boundary's 0 at the start of the stream.
  for (int i = 0; i < 6; ++i) {
    Type(u"xy");
    EXPECT_EQ(log.EndStep(), 1);
    EXPECT_LE(log.UndoCount(), 3u);
    std::uint32_t first = 1;
    ASSERT_TRUE(log.UndoStreamData().ReadWord(0, first));
    EXPECT_EQ(first, 0u);
  }
  // Locked twice needs two unlocks.
  log.EnableUndoStorage(false);
  log.EnableUndoStorage(false);
  log.EnableUndoStorage(true);
  const auto size = log.UndoStreamData().Size();
  // A locked log answers 1 as well, so the unchanged size is the sign that nothing was written.
  EXPECT_EQ(log.Record(16), 1);
  EXPECT_EQ(log.UndoStreamData().Size(), size);
  log.EnableUndoStorage(true);
  EXPECT_EQ(log.Record(16), 1);
  EXPECT_EQ(log.UndoStreamData().Size(), size + 4);
}

TEST_F(UndoTest, ARecordAfterAnUndoGoesToBothStreamsUntilTheNextStepCloses) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"one");
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"two");
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  const auto redoBefore = log.RedoStreamData().Size();
  const auto undoBefore = log.UndoStreamData().Size();
  EXPECT_EQ(log.Record(16), 1);
  EXPECT_EQ(log.RedoStreamData().Size(), redoBefore + 4);
  EXPECT_EQ(log.UndoStreamData().Size(), undoBefore + 4);
  // Closing the step does not yet discard the redo stream; the first record after the close does.
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_FALSE(log.RedoStreamData().IsEmpty());
  EXPECT_EQ(log.Record(16), 1);
  EXPECT_TRUE(log.RedoStreamData().IsEmpty());
}

// An owner that reads its record the way every owner does during a replay.
class ReadingOwner : public TestOwner {
 public:
  std::vector<std::uint32_t> answers;
  // The hook runs inside Undo, the one time when these calls have something to read. It returns
  // true just for the type it handles, and false leaves other types to whoever else takes them.
  bool ReplayDocumentTableUndo(CUndoManager& log, std::uint32_t type) override {
    if (type != undo::kMarkTagFirst) return false;
    std::uint8_t shortBuffer[2] = {};
    // The buffer gets the first 2 of the 6 bytes, yet the whole entry is taken. Were the other 4
    // left behind, the PeekType below would read data as a type.
    answers.push_back(log.PopRecordData(shortBuffer, sizeof shortBuffer));  // 6 bytes held, 2 wanted
    answers.push_back(shortBuffer[1]);
    answers.push_back(log.PeekType());
    answers.push_back(log.PopRecordData(shortBuffer, sizeof shortBuffer));  // a type entry: nothing
    answers.push_back(log.PeekType());
    return true;
  }
};

TEST(UndoReadingTest, PopRecordDataTakesWholeDataEntriesOnly) {
  ReadingOwner owner;
  CUndoManager& log = owner.log;
  EXPECT_EQ(log.PopRecordData(nullptr, 0), undo::kNotReading);
  EXPECT_EQ(log.PeekType(), undo::kNotReading);
  EXPECT_EQ(log.EndStep(), 1);
  // Recorded first, so it lies under the tagged entry when the log is read backwards, and PeekType
  // must find it once the data is gone.
  EXPECT_EQ(log.Record(undo::kOperationMarker), 1);
  const std::uint8_t data[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(log.Record(undo::kMarkTagFirst, data, sizeof data), 1);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(owner.answers, (std::vector<std::uint32_t>{2, 2, undo::kOperationMarker, 0, undo::kOperationMarker}));
}

// Every text change undone and redone, checked byte for byte against the
// store's contents at each step.
TEST_F(UndoTest, RandomEditsUndoAndRedoExactly) {
  CUndoManager& log = owner.log;
  // The fixed seed repeats the same edits on each run, so a failing step can be reached again.
  std::mt19937 rng(11);
  for (int round = 0; round < 3; ++round) {
    log.Clear();
    // Far more than the 61 boundaries a round can write. Trimming would otherwise hold the count
    // still, and the comparison below would take a recorded step for an empty one.
    log.SetMaxUndoCount(1000);
    // Typed before the first boundary and therefore not recorded: undoing the whole round stops at
    // this text. Later rounds add it to what the round before left behind.
    Type(u"seed text");
    EXPECT_EQ(log.EndStep(), 1);
    std::vector<Snapshot> states{Take(*main)};
    std::vector<bool> modified{main->IsModified()};
    const int steps = 60;
    for (int step = 0; step < steps; ++step) {
      const int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits; ++e) {
        const int count = main->Count();
        // Count includes the end unit, so a position may fall on it, and position plus length may
        // run past the end. Such calls are wanted here: a refused one must leave a log that still
        // undoes correctly.
        const int pos = static_cast<int>(rng() % count);
        const int n = 1 + static_cast<int>(rng() % (rng() % 3 == 0 ? 400 : 30));
        std::vector<char16_t> units(n, static_cast<char16_t>(0x4E00 + step));
        std::vector<CharAttr> records(n, RecordFor(step * 10 + e));
        const int op = static_cast<int>(rng() % 6);
        switch (op) {
          case 0: static_cast<void>(main->InsertUnits(pos, n, units.data(), records.data())); break;  // a random step may be refused; the log is checked after it
          case 1: static_cast<void>(main->DeleteUnits(pos, n)); break;  // a random step may be refused; the log is checked after it
          case 2: static_cast<void>(main->WriteUnits(pos, n, units.data())); break;  // a random step may be refused; the log is checked after it
          case 3: static_cast<void>(main->WriteCharAttrs(pos, n, records.data())); break;  // a random step may be refused; the log is checked after it
          case 4: static_cast<void>(main->WriteUnitsAndCharAttrs(pos, n, units.data(), records.data())); break;  // a random step may be refused; the log is checked after it
          case 5: {
            std::int32_t old = 1 + static_cast<int>(rng() % 40);
            // a random step may be refused; the log is checked after it
            static_cast<void>(main->Replace(pos, old, static_cast<int>(rng() % n), units.data(), records.data()));
            break;
          }
        }
      }
      const auto boundaries = log.UndoCount();
      EXPECT_EQ(log.EndStep(), 1);
      // A step that recorded nothing merges into the boundary before it.
      if (log.UndoCount() == boundaries) {
        // If nothing was recorded, nothing may have changed, since undo could not bring such a
        // change back.
        ASSERT_EQ(Take(*main), states.back());
        continue;
      }
      states.push_back(Take(*main));
      modified.push_back(main->IsModified());
    }
    const int recorded = static_cast<int>(states.size()) - 1;
    // Guards the test itself: if most steps were refused, the loops below would prove little.
    ASSERT_GT(recorded, steps / 2);
    // states[k] is the text after recorded step k and states[0] the seed, so undoing step k must
    // give states[k - 1], with the modified flag it had then.
    for (int step = recorded; step > 0; --step) {
      ASSERT_EQ(log.Undo(), 1);
      ASSERT_EQ(Take(*main), states[step - 1]) << "undo to " << step - 1 << " round " << round;
      ASSERT_EQ(main->IsModified(), modified[step - 1]);
    }
    for (int step = 1; step <= recorded; ++step) {
      ASSERT_EQ(log.Redo(), 1);
      ASSERT_EQ(Take(*main), states[step]) << "redo to " << step;
    }
    // And back once more, to check the redone steps undo too.
    ASSERT_EQ(log.Undo(), 1);
    ASSERT_EQ(Take(*main), states[recorded - 1]);
  }
}

TEST_F(UndoTest, UndoAfterAFailedReplaceGivesTheTextAsItWas) {
  CUndoManager& log = owner.log;
  EXPECT_EQ(log.EndStep(), 1);
  Type(std::u16string(200, u'a'));
  EXPECT_EQ(log.EndStep(), 1);
  const Snapshot afterFirstStep = Take(*main);
  ASSERT_TRUE(main->IsMovable());
  const std::u16string longer(30, u'b');
  std::vector<CharAttr> records(30, RecordFor(3));
  std::int32_t old = 5;
  // With 0 the very next allocation fails, so Replace runs out of memory on the way. Whatever it
  // had recorded by then must not disturb the undo further down.
  platform::FailAllocationAfter(0);
  EXPECT_FALSE(main->Replace(10, old, 30, longer.data(), records.data()));
  platform::ClearAllocationFailure();
  EXPECT_EQ(Take(*main), afterFirstStep);
  // A later edit in the same step makes Undo read back over anything the failed call left in the
  // log.
  ASSERT_EQ(main->WriteUnits(0, 3, u"xyz"), 3);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Take(*main), afterFirstStep);
}

TEST_F(UndoTest, ABoundaryThatCannotBeWrittenEndsTheStepWithAFailureAndAnEmptyLog) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  log.Clear();
  ASSERT_EQ(log.EndStep(), 1);
  const std::uint32_t first = log.UndoStreamData().Size();
  const std::uint8_t one = 7;
  ASSERT_EQ(log.RecordBlock(&one, 1), 1);
  const std::uint32_t withOne = log.UndoStreamData().Size();
  // The cost of a frame is measured with a one-byte block, so the filler reaches 1022 without the
  // frame's size being written down here.
  const std::uint32_t overhead = withOne - first - 1;
  // The stream's tail is filled to two bytes short of its capacity: the
  // boundary's first word has to go into memory that cannot be had.
  const std::vector<std::uint8_t> filler(1022 - withOne - overhead, 1);
  ASSERT_EQ(log.RecordBlock(filler.data(), filler.size()), 1);
  ASSERT_EQ(log.UndoStreamData().Size(), 1022u);
  platform::FailAllocationAfter(0);
  // A half-written boundary would break the framing for later reads, so the log empties itself and
  // reports 0 instead of keeping the part that fitted.
  EXPECT_EQ(log.EndStep(), 0);
  platform::ClearAllocationFailure();
  EXPECT_EQ(log.UndoStreamData().Size(), 0u) << "the log was cleared";
  EXPECT_EQ(log.UndoCount(), 0u);
  EXPECT_EQ(log.EndStep(), 1) << "and takes steps again";
}

TEST_F(UndoTest, RollbackReversesTheOpenStepAndKeepsTheStepsBefore) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"kept");
  EXPECT_EQ(log.EndStep(), 1);
  const Snapshot kept = Take(*main);
  Type(u" dropped");
  ASSERT_EQ(main->DeleteUnits(0, 2), 2);
  // Reverses the delete first and then the insert, back to the boundary that closed "kept".
  ASSERT_EQ(log.RollbackStep(true), 1);
  EXPECT_EQ(Take(*main), kept);
  // The boundary before "kept" and the one after it. The second must survive, because the step
  // typed next begins there.
  EXPECT_EQ(log.UndoCount(), 2u);
  Type(u" again");
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Take(*main), kept);
  ASSERT_EQ(log.Undo(), 1);
  // Just the end unit is left.
  EXPECT_EQ(main->Count(), 1);
}

TEST_F(UndoTest, AnUndoRightAfterARollbackTakesBackTheStepBefore) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.EndStep(), 1);
  const Snapshot empty = Take(*main);
  Type(u"kept");
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.EndStep(), 1);  // a command closes the step before it changes anything
  // Had the rollback left an empty step behind, the Undo below would use it up and the text would
  // still read "kept".
  Type(u" dropped");
  ASSERT_EQ(log.RollbackStep(true), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Take(*main), empty);
}

TEST_F(UndoTest, StoreCreationAndRemovalAreUndone) {
  CUndoManager& log = owner.log;
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.EndStep(), 1);
  std::uint16_t number = 0;
  CTextStore* s = nullptr;
  ASSERT_TRUE(owner.table.CreateStore(0, number, s));
  EXPECT_EQ(number, 2);  // 0 and 1 are taken
  EXPECT_EQ(log.EndStep(), 1);
  // Kept in a step of its own, apart from the creation, so that one Undo can empty the store and
  // the next can remove it.
  ASSERT_EQ(s->InsertUnits(0, 3, u"abc", std::vector<CharAttr>(3, RecordFor(1)).data()), 3);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_TRUE(owner.table.RemoveStore(number));
  EXPECT_FALSE(owner.table.FindStore(number, s));
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  // The pointer is fetched again after the undo, since the one from before the removal must not be
  // relied on.
  ASSERT_TRUE(owner.table.FindStore(number, s));
  EXPECT_EQ(s->Count(), 4);
  EXPECT_EQ(s->GetUnit(2), u'c');
  CharAttr a;
  ASSERT_TRUE(s->GetCharAttr(1, a));
  EXPECT_EQ(a, RecordFor(1));
  ASSERT_EQ(log.Redo(), 1);
  EXPECT_FALSE(owner.table.FindStore(number, s));
  ASSERT_EQ(log.Undo(), 1);
  // This second Undo takes back the insert and leaves the end unit; the third takes back the
  // creation.
  ASSERT_EQ(log.Undo(), 1);
  ASSERT_TRUE(owner.table.FindStore(number, s));
  EXPECT_EQ(s->Count(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_FALSE(owner.table.FindStore(number, s));
  EXPECT_FALSE(owner.table.RemoveStore(0));
  EXPECT_FALSE(owner.table.RemoveStore(0xFFFF));
}

// Owners of other subsystems, present or absent, take exactly their data.
class OwnersPresent : public TestOwner {
 public:
  CEditCaret caret;
  CALayoutManager layout;
  CFrameTable frames;
  CFigureManager figures;
  CStyleTable styles;
  CPageRefLinkTable pageRefs;
  CPageIndexLinkTable pageIndex;
  CNumberingLinkTable numbering;
  CFootnoteLinkTable footnotes;
  CIKelmoIf proofread;
  CSmIFace summarizer;
  CRankDisplayState rank;

  // The style format that the framed type 40 record below names.
  OwnersPresent() {
    RegisterAttributeReplay(log, [this] { return &styles; }, [this] { return &pageRefs; }, [this] { return &pageIndex; });
    RegisterModelReplay(log, [this] { return &rank; });
    RegisterElementReplay(log, [this] { return &numbering; }, [this] { return &footnotes; });
    RegisterFrameReplay(log, [this] { return &frames; }, [this] { return &figures; });
    // Answers null even here, so rule line records meet an absent model in both runs.
    RegisterKeisenReplay(log, [] { return static_cast<CDocumentModel*>(nullptr); });
    RegisterLanguageReplay(log, [this] { return &proofread; }, [this] { return &summarizer; });
    RegisterLayoutReplay(log, [this] { return &layout; });
    RegisterCaretReplay(log, [this] { return &caret; });
    RegisterViewReplay(log);
    StyleFormatRecord record{};
    InitStyleFormatRecord(record);
    (void)styles.AddStyleFormat(record, u"S", nullptr, kStyleKey);
  }
  static constexpr std::uint16_t kStyleKey = 5;
};

// The foreign record lies between two text inserts. If a handler takes too many or too few bytes,
// Undo cannot read the older insert correctly and the text does not return to its end unit. The
// run without owners checks that the data is skipped just as exactly when nobody wants it.
TEST(UndoOwnersTest, ForeignRecordsKeepTheLogFramed) {
  const struct {
    std::uint32_t type;
    std::vector<std::uint32_t> dataSizes;  // data entries written before the type, oldest first
  } cases[] = {
      {16, {}},       {24, {12}},     {28, {8, 8}},   {30, {28}},     {31, {56}},    {39, {8}},
      {40, {}},       {42, {}},       {40, {2, 1}},       {43, {16}},     {50, {4, 40}},  {60, {}},      {65, {6}},
      {66, {8}},      {67, {6}},      {68, {6}},      {69, {6}},      {71, {80}},    {73, {}},
      {75, {680}},    {76, {20}},     {77, {52}},     {78, {4}},      {79, {12}},    {81, {24}},
      {88, {12}},     {89, {}},       {91, {4}},      {92, {4}},      {93, {16}},    {94, {396}},
      {95, {200}},    {96, {368}},    {97, {}},       {98, {64}},     {99, {28}},    {101, {16}},
      {102, {10}},    {103, {}},      {104, {4}},     {106, {8 + 6}}, {113, {8 + 2}}, {115, {4}},
      {119, {12}},    {121, {30}},    {124, {}},      {126, {2}},     {127, {2}},
  };
  for (bool present : {true, false}) {
    for (const auto& c : cases) {
      // There is no fixture in this test, so each pass sets up its own cache and must delete it on
      // both ways out of the loop body.
      InitTextWindowCache();
      std::unique_ptr<TestOwner> owner = present ? std::make_unique<OwnersPresent>() : std::make_unique<TestOwner>();
      ASSERT_TRUE(owner->table.CreateInitialStores());
      CTextStore* main = nullptr;
      ASSERT_TRUE(owner->table.GetStore(0, main));
      CUndoManager& log = owner->log;
      EXPECT_EQ(log.EndStep(), 1);
      ASSERT_EQ(main->InsertUnits(0, 2, u"ab", std::vector<CharAttr>(2).data()), 2);
      // Blocks go in before their type because Undo reads from the end: for type 50 it meets the
      // type, then the 40 bytes, then the 4.
      for (std::uint32_t size : c.dataSizes) {
        std::vector<std::uint8_t> data(size, 0);
        // The byte at offset 4 must agree with the size: it counts the two-byte items behind the
        // first 8 bytes. For 8 + 6 it is 3, for 8 + 2 it is 1.
        if (c.type >= 106 && c.type <= 113) data[4] = static_cast<std::uint8_t>((size - 8) / 2);
        // A style format added: its key, then its kind (2).
        if (c.type == 40) data[0] = size == 2 ? OwnersPresent::kStyleKey : 2;
        // an empty block is refused; each case checks the log after
        static_cast<void>(log.RecordBlock(data.data(), size));
      }
      EXPECT_EQ(log.Record(c.type), 1);
      EXPECT_EQ(main->InsertUnits(0, 1, u"c", std::vector<CharAttr>(1).data()), 1);
      EXPECT_EQ(log.EndStep(), 1);
      // Applies to the bare records of types 40 and 42, and just when the style table exists;
      // without an owner the same records undo normally.
      if (present && c.type >= 40 && c.type <= 42 && c.dataSizes.empty()) {
        // The style table refuses a record without its blocks; the log empties itself.
        EXPECT_EQ(log.Undo(), 0) << "type " << c.type;
        EXPECT_EQ(log.UndoStreamData().Size(), 0u) << "type " << c.type;
        DeleteTextWindowCache();
        continue;
      }
      // The stream ends empty after a good undo too, so the answer 1 and the text are what set
      // this apart from a log that emptied itself.
      ASSERT_EQ(log.Undo(), 1) << "type " << c.type << (present ? " with owner" : " without owner");
      EXPECT_EQ(main->Count(), 1) << "type " << c.type;
      EXPECT_EQ(log.UndoStreamData().Size(), 0u) << "type " << c.type;
      DeleteTextWindowCache();
    }
  }
}

// Lets expected streams be put together from words and framed entries. The left operand is a copy,
// so the inputs stay usable for the next comparison.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The undo stream after its first boundary (a type 0 and a 56-byte step state).
std::vector<std::uint8_t> AfterFirstBoundary(const CUndoManager& log) {
  const auto bytes = log.UndoStreamData().Bytes();
  return bytes.size() < 80 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(bytes.begin() + 80, bytes.end());
}

TEST_F(UndoTest, RemoveMarkTakesOutTheNewestMarkAlone) {
  CUndoManager& log = owner.log;
  EXPECT_EQ(log.RemoveMark(), 1);  // fewer than 4 bytes held
  EXPECT_EQ(log.EndStep(), 1);
  const auto one = Words({1});  // data that looks like a mark must not be taken for one
  EXPECT_EQ(log.PutMark(), 1);
  EXPECT_EQ(log.Record(16), 1);
  EXPECT_EQ(log.PutMark(), 1);
  EXPECT_EQ(log.Record(78, one.data(), one.size()), 1);
  // The payload is the word 1, the same as a mark, and its length is 4 + 16 = 20. A backward
  // search has to use that length to step over the payload.
  const auto dataRecord = Words({0xFFF0, 20, 1, 20, 0xFFF0, 78});
  EXPECT_EQ(log.RemoveMark(), 1);
  EXPECT_EQ(AfterFirstBoundary(log), Words({1, 16}) + dataRecord);
  EXPECT_EQ(log.RemoveMark(), 1);
  EXPECT_EQ(AfterFirstBoundary(log), Words({16}) + dataRecord);
  // The 0 separates a search that found no mark from the nearly empty stream above, which answers
  // 1. The stream is left as it was.
  EXPECT_EQ(log.RemoveMark(), 0);  // the start is reached first
  EXPECT_EQ(AfterFirstBoundary(log), Words({16}) + dataRecord);
}

// While undoing, a mark is taken from the redo stream, where the replay writes.
class MarkingOwner : public TestOwner {
 public:
  // -1 is neither answer of RemoveMark, so it shows if the hook was never called.
  int answer = -1;
  std::uint32_t undoBefore = 0, undoAfter = 0;
  std::vector<std::uint8_t> redoAfter;
  bool ReplayDocumentTableUndo(CUndoManager& log, std::uint32_t type) override {
    if (type != undo::kMarkTagFirst) return false;
    EXPECT_EQ(log.PutMark(), 1);
    EXPECT_EQ(log.Record(undo::kOperationMarker), 1);
    // Taken after the mark and the marker are written, so an equal size afterwards shows that the
    // removal did not reach into the undo stream.
    undoBefore = log.UndoStreamData().Size();
    answer = log.RemoveMark();
    undoAfter = log.UndoStreamData().Size();
    redoAfter = log.RedoStreamData().Bytes();
    return true;
  }
};

TEST(UndoMarkTest, WhileUndoingRemoveMarkWorksOnTheRedoStream) {
  MarkingOwner owner;
  CUndoManager& log = owner.log;
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.PutMark(), 1);  // a mark in the step being undone stays where it is
  EXPECT_EQ(log.Record(undo::kMarkTagFirst), 1);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(owner.answer, 1);
  EXPECT_EQ(owner.undoAfter, owner.undoBefore);
  // The redo stream's own boundary takes 80 bytes and the marker 4. With the mark still there it
  // would be 88.
  ASSERT_EQ(owner.redoAfter.size(), 80u + 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(owner.redoAfter.begin() + 80, owner.redoAfter.end()), Words({16}));
}

TEST_F(UndoTest, KeepLastStepDropsEverythingBeforeTheNewestBoundary) {
  CUndoManager& log = owner.log;
  log.KeepLastStep();  // no boundary at all: nothing happens
  EXPECT_EQ(log.UndoCount(), 0u);
  log.SetMaxUndoCount(100);
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"one");
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"two");
  EXPECT_EQ(log.EndStep(), 1);
  const Snapshot two = Take(*main);
  Type(u"three");  // the open step is kept with its boundary
  const auto openStep = log.UndoStreamData().Bytes();
  log.KeepLastStep();
  EXPECT_EQ(log.UndoCount(), 1u);
  const auto kept = log.UndoStreamData().Bytes();
  ASSERT_GT(kept.size(), 80u);
  // What is kept must be the unchanged tail of the old stream, so it is compared from the end
  // backwards.
  EXPECT_EQ(kept, std::vector<std::uint8_t>(openStep.end() - static_cast<std::ptrdiff_t>(kept.size()), openStep.end()));
  EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.begin() + 4), Words({0}));
  log.KeepLastStep();  // the stream begins with its boundary: nothing happens
  EXPECT_EQ(log.UndoStreamData().Bytes(), kept);
  EXPECT_EQ(log.EndStep(), 1);
  EXPECT_EQ(log.UndoCount(), 2u);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Take(*main), two);
  // Undo still answers 1 here, so the unchanged text is what shows that "one" and "two" can no
  // longer be undone.
  ASSERT_EQ(log.Undo(), 1);  // the earlier steps are gone
  EXPECT_EQ(Take(*main), two);

  // After a closed step the flag is cleared: the next close adds a boundary
  // instead of replacing the kept one.
  log.Clear();
  EXPECT_EQ(log.EndStep(), 1);
  Type(u"four");
  EXPECT_EQ(log.EndStep(), 1);
  log.KeepLastStep();
  EXPECT_EQ(log.UndoStreamData().Size(), 80u);
  EXPECT_EQ(log.EndStep(), 1);
  // Two closes in a row normally share a boundary, as in the step rules test; after KeepLastStep
  // the kept one has to stay, which gives 2 × 80 = 160 bytes.
  EXPECT_EQ(log.UndoCount(), 2u);
  EXPECT_EQ(log.UndoStreamData().Size(), 160u);
}

// Words are stored lowest byte first, so offsets 0 and 4 are the low bytes of the two words that
// are compared. extra marks which of two merged references survived.
ChangedRange Range(std::uint8_t first, std::uint8_t second, std::uint8_t extra, std::int32_t firstLine,
                   std::int32_t lastLine) {
  ChangedRange r;
  r.area[0] = first;   // the first two words name the area
  r.area[4] = second;
  r.area[12] = extra;  // the rest of the reference does not
  r.firstLine = firstLine;
  r.lastLine = lastLine;
  return r;
}

// The type 30 records written when the step closed, oldest first.
std::vector<ChangedRange> WrittenRanges(const CUndoManager& log) {
  const auto b = AfterFirstBoundary(log);
  std::vector<ChangedRange> out;
  auto word = [&](std::size_t at) {
    // The top byte is made unsigned before the shift, because a value of 0x80 or more would not
    // fit a signed int. A last line of -1 thus comes back whole.
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
  };
  // One record takes 48 bytes: two frame words, 20 bytes of area, two lines, two frame words and
  // the type. The stored length is 28 + 16 = 44. The walk ends at the closing boundary, whose
  // first word is 0 and not the marker.
  for (std::size_t at = 0; at + 48 <= b.size() && word(at) == 0xFFF0 && word(at + 4) == 44; at += 48) {
    if (word(at + 44) != 30) break;
    ChangedRange r;
    std::copy(b.begin() + static_cast<std::ptrdiff_t>(at + 8), b.begin() + static_cast<std::ptrdiff_t>(at + 28),
              r.area);
    r.firstLine = static_cast<std::int32_t>(word(at + 28));
    r.lastLine = static_cast<std::int32_t>(word(at + 32));
    out.push_back(r);
  }
  return out;
}

// Every byte of the area reference and both lines, for comparing.
std::vector<std::int64_t> Fields(const std::vector<ChangedRange>& ranges) {
  std::vector<std::int64_t> out;
  for (const ChangedRange& r : ranges) {
    for (std::uint8_t b : r.area) out.push_back(b);
    out.push_back(r.firstLine);
    out.push_back(r.lastLine);
  }
  return out;
}

TEST_F(UndoTest, ChangedRangesOfOneAreaMerge) {
  // A merge takes the smaller first line and the larger last line, with -1 above any number: 10 to
  // 20 and 5 to 15 give 5 to 20. The area comes from the newer range unless its first line is
  // larger. A merged range keeps its place in the list, as the last case shows.
  const struct {
    const char* what;
    std::vector<ChangedRange> added;
    std::vector<ChangedRange> written;
  } cases[] = {
      {"a smaller first line brings its area", {Range(1, 1, 7, 10, 20), Range(1, 1, 8, 5, 15)},
       {Range(1, 1, 8, 5, 20)}},
      {"a larger first line keeps the area", {Range(1, 1, 7, 5, 15), Range(1, 1, 8, 10, 30)},
       {Range(1, 1, 7, 5, 30)}},
      {"an equal first line brings its area", {Range(1, 1, 7, 5, 15), Range(1, 1, 8, 5, 10)},
       {Range(1, 1, 8, 5, 15)}},
      {"to the end of the area stays", {Range(1, 1, 7, 5, -1), Range(1, 1, 7, 7, 30)}, {Range(1, 1, 7, 5, -1)}},
      {"to the end of the area wins", {Range(1, 1, 7, 5, 30), Range(1, 1, 7, 7, -1)}, {Range(1, 1, 7, 5, -1)}},
      {"another area is appended",
       {Range(1, 1, 7, 5, 6), Range(1, 2, 7, 1, 2), Range(2, 1, 7, 3, 4), Range(1, 2, 9, 0, 9)},
       {Range(1, 1, 7, 5, 6), Range(1, 2, 9, 0, 9), Range(2, 1, 7, 3, 4)}},
  };
  CUndoManager& log = owner.log;
  for (const auto& c : cases) {
    // Clearing also takes away the boundary, so the range added next falls before the first step
    // again.
    log.Clear();
    log.AddChangedRange(c.added[0]);  // before the first boundary: ignored
    EXPECT_EQ(log.PendingRangeCount(), 0u) << c.what;
    EXPECT_EQ(log.EndStep(), 1);
    for (const ChangedRange& r : c.added) log.AddChangedRange(r);
    EXPECT_EQ(log.PendingRangeCount(), c.written.size()) << c.what;
    // Closing the step turns the pending ranges into records in front of the new boundary, so the
    // count drops to 0 and the bytes can be read back.
    EXPECT_EQ(log.EndStep(), 1);
    EXPECT_EQ(log.PendingRangeCount(), 0u) << c.what;
    EXPECT_EQ(Fields(WrittenRanges(log)), Fields(c.written)) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

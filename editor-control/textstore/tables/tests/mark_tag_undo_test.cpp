// Mark tags under a control-like owner: the text stores' notifications move
// them, and every change of theirs is undone and redone through the real log.

#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/tests/mark_tag_contents.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using testing::Snapshot;
using testing::Take;
using testing::Contents;
using testing::Placed;

// Routes what the stores report to the tags, as the control does for its document.
class TagOwner : public testing::TestOwner {
 public:
  CMarkTagTable tags{this};
  std::uint32_t stateFlags = 0;

  CMarkTagTable* GetMarkTagTable(bool) override { return &tags; }
  bool ReplayDocumentTableUndo(CUndoManager& log, std::uint32_t type) override { return tags.ReplayUndo(log, type); }
  void OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count) override {
    tags.FollowInsert(static_cast<std::int16_t>(store), pos, count);
  }
  void OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count, std::int32_t) override {
    tags.FollowDelete(static_cast<std::int16_t>(store), pos, count);
  }
  void OnTextReplaced(std::uint16_t store, std::int32_t pos, std::int32_t oldCount, std::int32_t newCount,
                      std::int32_t) override {
    tags.FollowReplace(static_cast<std::int16_t>(store), pos, oldCount, newCount);
  }
  void OnStoreAppended(std::uint16_t target, std::uint16_t source, std::int32_t pos) override {
    tags.MoveStore(static_cast<std::int16_t>(source), static_cast<std::int16_t>(target), pos);
  }
  void OnStoreDropped(std::uint16_t store) override { tags.DropStore(static_cast<std::int16_t>(store)); }
  std::uint32_t GetDocumentStateFlags() override { return stateFlags; }
  void SetDocumentStateFlags(std::uint32_t flags) override { stateFlags = flags; }
};

struct State {
  std::vector<Placed> tags;
  Snapshot main;
  Snapshot foot;
  friend bool operator==(const State&, const State&) = default;
};

class MarkTagUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_TRUE(owner.table.CreateInitialStores());
    ASSERT_TRUE(owner.table.GetStore(0, main));
    ASSERT_TRUE(owner.table.GetStore(1, foot));
    owner.log.Clear();
    owner.log.SetMaxUndoCount(100);
    Insert(*main, 0, u"0123456789");  // before the first step: not recorded
  }
  void TearDown() override { DeleteTextWindowCache(); }

  static void Insert(CTextStore& store, std::int32_t pos, std::u16string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    std::vector<CharAttr> records(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) records[i] = testing::RecordFor(static_cast<int>(i));
    ASSERT_EQ(store.InsertUnits(pos, n, text.data(), records.data()), n);
  }

  State Now() { return {Contents(owner.tags), Take(*main), Take(*foot)}; }

  TagOwner owner;
  CTextStore* main = nullptr;
  CTextStore* foot = nullptr;
};

TEST_F(MarkTagUndoTest, UndoAllGivesTheOriginalTagsAndRedoAllTheFinalOnes) {
  CMarkTagTable& tags = owner.tags;
  ASSERT_EQ(tags.AddOrMove(0, 3, u"A"), 0u);
  ASSERT_EQ(tags.AddOrMove(0, 8, u"B"), 0u);
  ASSERT_EQ(tags.AddOrMove(0, 6, u"C"), 0u);
  ASSERT_EQ(tags.AddOrMove(1, 1, u"F"), 0u);
  const std::vector<Placed> original = {{0, 0, 3, u"A"}, {1, 0, 8, u"B"}, {2, 0, 6, u"C"}, {3, 1, 1, u"F"}};
  ASSERT_EQ(Contents(tags), original);
  EXPECT_EQ(owner.log.EndStep(), 1);

  const std::u16string alpha = u"Alpha", d = u"D";
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"add", [&] { EXPECT_EQ(tags.AddOrMove(0, 5, u"D"), 0u); }},                    // key 4 (0,5)
      {"delete", [&] { EXPECT_EQ(tags.DeleteByName(u"B"), 0u); }},                    // key 1 goes
      {"rename and move", [&] { EXPECT_TRUE(tags.SetEntry(0, 0, 4, &alpha)); }},   // key 0 "Alpha" (0,4)
      {"move by name", [&] { EXPECT_EQ(tags.AddOrMove(0, 1, u"C"), 0u); }},           // key 2 (0,1)
      {"insert", [&] { Insert(*main, 0, u"xy"); }},                    // Alpha 6, C 3, D 7
      {"delete text", [&] { EXPECT_EQ(main->DeleteUnits(5, 2), 2); }},               // Alpha goes, D 5
      {"replace", [&] {                                                // C goes, D 6
         std::int32_t old = 2;
         const char16_t units[] = u"pqr";
         ASSERT_TRUE(main->ReplaceDefault(2, old, 3, units));
       }},
      {"move a range", [&] { tags.MovePositions(0, 6, 1, 0); }},      // D 0
      {"append a store", [&] { ASSERT_TRUE(main->AppendStore(*foot)); }},  // F (0, 11 + 1)
      {"add under a used name", [&] { EXPECT_TRUE(tags.SetEntry(1, 0, 2, &d)); }},  // key 1 "D~2"
  };
  std::vector<State> states{Now()};
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    const auto before = owner.log.UndoCount();
    EXPECT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.UndoCount(), before + 1);
    states.push_back(Now());
  }
  const std::vector<Placed> final = {{1, 0, 2, u"D~2"}, {3, 0, 12, u"F"}, {4, 0, 0, u"D"}};
  ASSERT_EQ(Contents(tags), final);
  EXPECT_TRUE(tags.IsAutoNamed(1));
  EXPECT_EQ(owner.stateFlags & CMarkTagTable::kModifiedStateBits, CMarkTagTable::kModifiedStateBits);

  for (std::size_t step = steps.size(); step > 0; --step) {
    SCOPED_TRACE(steps[step - 1].first);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Now(), states[step - 1]);
  }
  EXPECT_EQ(Contents(tags), original);
  for (std::size_t step = 1; step <= steps.size(); ++step) {
    SCOPED_TRACE(steps[step - 1].first);
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Now(), states[step]);
  }
  EXPECT_EQ(Contents(tags), final);
}

// A move takes its tags out of the source store and lands them in the target;
// undoing it must put them back where they were, redoing it land them again,
// also when the text lands at the same offset of the other store.
TEST_F(MarkTagUndoTest, UndoingAMoveOfTextPutsItsTagsBackInTheSourceStore) {
  for (std::int32_t target : {1, 4}) {
    SCOPED_TRACE(target);
    owner.log.Clear();
    owner.log.SetMaxUndoCount(100);
    owner.tags.DestroyAll();
    ASSERT_EQ(owner.tags.AddOrMove(0, 5, u"M"), 0u);
    EXPECT_EQ(owner.log.EndStep(), 1);
    const State before = Now();
    owner.tags.DetachRange(0, 4, 3);
    ASSERT_EQ(main->DeleteUnits(4, 3), 3);
    Insert(*foot, target, u"456");
    owner.tags.ReattachDetached(1, target - 4);
    EXPECT_EQ(owner.log.EndStep(), 1);
    const State after = Now();
    ASSERT_EQ(after.tags, (std::vector<Placed>{{0, 1, target + 1, u"M"}}));
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Now(), before);
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Now(), after);
    // The text of the move went back too: clean up for the next case.
    ASSERT_EQ(owner.log.Undo(), 1);
  }
}

// A name record whose data does not match its length is refused whole: the
// tag keeps its name and the log reads on.
TEST_F(MarkTagUndoTest, ANameRecordWithAWrongLengthIsRefused) {
  for (std::uint32_t length : {5u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(length);
    owner.log.Clear();
    owner.log.SetMaxUndoCount(100);
    owner.tags.DestroyAll();
    ASSERT_EQ(owner.tags.AddOrMove(0, 2, u"N"), 0u);
    EXPECT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.tags.AddOrMove(0, 7, u"N"), 0u);  // a good record before the bad one
    const std::uint8_t units[2] = {'Q', 0};
    ASSERT_EQ(owner.log.RecordBlock(units, sizeof units), 1);
    std::uint8_t body[12] = {};
    PutLE32(body + 8, length);
    ASSERT_EQ(owner.log.Record(24, body, sizeof body), 1);
    EXPECT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Contents(owner.tags), (std::vector<Placed>{{0, 0, 2, u"N"}}));
  }
}

// A saved tag position is only as good as the text it points into: one
// outside the store makes the position table damaged, and no tag is placed
// where a later insertion would carry it past the largest position.
TEST_F(MarkTagUndoTest, LoadedPositionsOutsideTheTextAreDamage) {
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  const std::int32_t endUnit = main->Count() - 1;  // 10 units, then the end unit
  struct Case {
    std::int32_t position;
    bool loads;
  };
  for (const Case c : {Case{0, true}, Case{endUnit, true}, Case{endUnit + 1, false}, Case{-1, false},
                       Case{0x7FFFFFFE, false}, Case{INT32_MIN, false}}) {
    SCOPED_TRACE(c.position);
    CMarkTagTable& tags = owner.tags;
    tags.DestroyAll();
    testing::ImageBuilder names;
    names.D(0x4D61726B).D(0x562E3031).W(1).W(4).D(1).Text(u"T");
    std::shared_ptr<platform::Stream> nameStream;
    ASSERT_EQ(root->CreateStream(u"MarkTag", platform::STGM_CREATE | testing::kStreamReadWrite, &nameStream),
              platform::S_OK);
    ASSERT_EQ(nameStream->Write(names.bytes.data(), static_cast<std::uint32_t>(names.bytes.size())), platform::S_OK);
    ASSERT_EQ(nameStream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    ASSERT_EQ(tags.ReadStream(*nameStream), 1);

    std::shared_ptr<platform::Stream> s;
    ASSERT_EQ(root->CreateStream(u"Positions", platform::STGM_CREATE | testing::kStreamReadWrite, &s), platform::S_OK);
    {
      CChunkedStream out;
      ASSERT_TRUE(out.Open(s.get(), false, CChunkedStream::kWritable));
      ASSERT_TRUE(out.OpenChunkForWrite(0));
      CStreamChunkWriter w(&out);
      w.WriteInt32(0x54436E74);  // "TCnt"
      w.WriteInt32(0x562E3031);
      w.WriteInt16(0);
      w.WriteInt32(0x4D61726B);
      w.WriteInt32(0x562E3031);
      w.WriteInt16(4);
      w.WriteInt32(c.position);
      w.WriteInt16(-1);
      w.WriteInt16(-1);
      w.FlushAndDetach();
      ASSERT_TRUE(out.CloseChunk());
      ASSERT_TRUE(out.Close(true));
    }
    CChunkedStream in;
    ASSERT_TRUE(in.Open(s.get(), true, CChunkedStream::kReadOnly));
    EXPECT_EQ(main->LoadPositionTable(in, 0), c.loads);
    EXPECT_TRUE(in.Close(false));
    std::int16_t store = 0;
    std::int32_t position = 0;
    ASSERT_TRUE(tags.GetPosition(4, store, position));
    if (!c.loads) {
      EXPECT_EQ(store, -1) << "a damaged position places no tag";
      continue;
    }
    EXPECT_EQ(store, 0);
    EXPECT_EQ(position, c.position);
    Insert(*main, 0, u"ab");
    ASSERT_TRUE(tags.GetPosition(4, store, position));
    EXPECT_EQ(position, c.position + 2);
    ASSERT_EQ(main->DeleteUnits(0, 2), 2);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

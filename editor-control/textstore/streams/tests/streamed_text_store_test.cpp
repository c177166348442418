/*
 * Saves and loads texts through CStreamedTextStore and checks the stored bytes, the moment at
 * which parts of a text are read, and how damage is met. A short text sits in chunk 0 with its
 * records; a longer one has a table of runs there and its units in further chunks.
 * OneBlockPerChunk wraps such chunk contents into a full stream image. In the tests of lazy
 * loading a byte is changed in the stream after the load, and the text then shows whether that run
 * had been read already. The last tests save real texts, whole and incrementally, and load them
 * back.
 */
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/streamed_text_store.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class StreamedTextStoreTest : public testing::CompoundFixture {
 protected:
  // A chunked stream of block size 256 whose chunks each fit one block,
  // chunk k in block k.
  static Bytes OneBlockPerChunk(const std::vector<Bytes>& chunks) {
    ImageBuilder b;
    const auto n = static_cast<std::uint32_t>(chunks.size());
    b.D(0x53736D67).D(0x562E3031).D(n).D(256).D(n);
    // A chunk may be at most 256 bytes long: beyond that the unsigned subtraction wraps round to a
    // huge fill count.
    for (const Bytes& c : chunks) b.Raw(c).Fill(256 - c.size(), 0);
    for (std::uint32_t k = 0; k < n; ++k) {
      // The entry gives id k, a zero, the content's length without padding, one block in use, one
      // listed, and block k.
      b.D(k).D(0).D(static_cast<std::uint32_t>(chunks[k].size())).D(1).D(1).D(k);
    }
    return b.D(0).bytes;
  }

  // An 'x' written over the first unit of the chunk in block k of the text's
  // stream, as a change after the load; the stream stays open with the caller.
  std::shared_ptr<platform::Stream> ChangeFirstUnitOfBlock(std::int64_t k) {
    auto s = OpenStream(u"DocumentText");
    const std::uint8_t x = 'x';
    // The header takes 20 bytes and a block 256; one more byte skips the high half of the
    // big-endian unit, which is 0 for these letters. For block 2 that is offset 533. This fits run
    // chunks, which begin with their units, but not chunk 0, which begins with a signature.
    EXPECT_EQ(s->Seek(20 + k * 256 + 1, platform::SeekOrigin::Set), platform::S_OK);
    EXPECT_EQ(s->Write(&x, 1), platform::S_OK);
    return s;
  }

  static std::u16string Text(CTextStore& s) {
    // Count includes the end unit, which is left out here. Reading the whole text also brings in
    // the runs still waiting in the stream, so checks on loaded runs belong before this call.
    std::u16string out(static_cast<std::size_t>(s.Count() - 1), u'\0');
    EXPECT_EQ(s.ReadUnits(0, s.Count() - 1, out.data()), s.Count() - 1);
    return out;
  }
};

TEST_F(StreamedTextStoreTest, ShortTextIsOneTextChunkWithItsRecordRuns) {
  CStreamedTextStore store(nullptr, 0, false);
  CharAttr narrow;
  narrow.horzRatio = 50;
  const char16_t units[] = {u'A', u'B'};
  const CharAttr records[] = {narrow, narrow};
  ASSERT_EQ(store.InsertUnits(0, 2, units, records), 2);
  auto s = NewStream(u"DocumentText");
  ASSERT_TRUE(store.SaveToStorageStream(*s, false));
  RoundTrip();

  ImageBuilder chunk;
  // The chunk opens with the signature \"Text\", the version and the number of units; the units
  // follow, and then the items that describe their records.
  chunk.D(0x54657874).D(0x562E3031).D(2).Text(u"AB");
  chunk.B(0xFE).B(4).B(1).B(50).B(0xFF).B(0);  // the first unit's record: byte 8 differs
  chunk.B(0x00).D(1);                          // the second unit repeats it
  EXPECT_EQ(ReadAll(u"DocumentText"), OneBlockPerChunk({chunk.bytes}));

  CStreamedTextStore back(nullptr, 0, false);
  ASSERT_TRUE(back.LoadFromStorageStream(OpenStream(u"DocumentText"), false));
  EXPECT_EQ(Text(back), u"AB");
  CharAttr r;
  ASSERT_TRUE(back.GetCharAttr(1, r));
  EXPECT_EQ(r, narrow);
}

TEST_F(StreamedTextStoreTest, DefaultRecordsWriteOneSameItemAndAnEmptyTextLeavesChunkZeroEmpty) {
  {
    CStreamedTextStore store(nullptr, 0, false);
    ASSERT_EQ(store.InsertUnitsDefault(0, 3, u"xyz"), 3);
    auto s = NewStream(u"DocumentText");
    ASSERT_TRUE(store.SaveToStorageStream(*s, false));
    ImageBuilder chunk;
    // A single item of kind 0x00 covers all three units. The first one can count as a repeat too,
    // because the comparison starts from the default record.
    chunk.D(0x54657874).D(0x562E3031).D(3).Text(u"xyz").B(0x00).D(3);
    EXPECT_EQ(ReadAll(u"DocumentText"), OneBlockPerChunk({chunk.bytes}));
  }
  {
    CStreamedTextStore empty(nullptr, 0, false);
    auto s = NewStream(u"Empty");
    ASSERT_TRUE(empty.SaveToStorageStream(*s, false));
    ImageBuilder image;
    // One chunk and no blocks, then the entry of chunk 0 with length 0 and nothing listed, then a
    // free count of 0. No signature is written for an empty text.
    image.D(0x53736D67).D(0x562E3031).D(1).D(256).D(0).D(0).D(0).D(0).D(0).D(0).D(0);
    EXPECT_EQ(ReadAll(u"Empty"), image.bytes);
    CStreamedTextStore back(nullptr, 0, false);
    ASSERT_TRUE(back.LoadFromStorageStream(OpenStream(u"Empty"), true));
    // The end unit is there even without text.
    EXPECT_EQ(back.Count(), 1);
  }
}

Bytes RunTableImage(std::uint32_t lastAtOnce) {
  ImageBuilder table;
  // Two runs, given as length and chunk: 3 units in chunk 1 and 2 units in chunk 2. The last value
  // is the index of the last run to read during the load, so 0 brings in the first run and 1
  // brings in both.
  table.D(0x514C5354).D(0x562E3031).D(2).D(3).D(1).D(2).D(2).D(lastAtOnce);
  return table.bytes;
}

TEST_F(StreamedTextStoreTest, LazyLoadReadsFurtherRunsOnlyWhenTouched) {
  ImageBuilder run1, run2;
  // A run's chunk has no signature and no count of its own; its length stands in the table, so the
  // two must agree.
  run1.Text(u"abc").B(0).D(3);
  run2.Text(u"de").B(0).D(2);
  NewStream(u"DocumentText", OneBlockPerChunk({RunTableImage(0), run1.bytes, run2.bytes}));
  RoundTrip();

  CStreamedTextStore store(nullptr, 0, false);
  ASSERT_TRUE(store.LoadFromStorageStream(OpenStream(u"DocumentText"), true));
  // The count is 3 + 2 + 1 for the end unit: it comes from the table, before the second run has
  // been read.
  EXPECT_EQ(store.Count(), 6);
  EXPECT_EQ(store.LoadedRunCount(), 1u);
  EXPECT_TRUE(store.IsStreamAttached());
  EXPECT_EQ(store.GetUnit(2), u'c');
  EXPECT_EQ(store.LoadedRunCount(), 1u);

  // The second run is read only now: a change made to its chunk after the
  // load shows up.
  const auto changed = ChangeFirstUnitOfBlock(2);
  EXPECT_EQ(store.GetUnit(4), u'e');
  EXPECT_EQ(store.LoadedRunCount(), 2u);
  // With the last run in memory nothing more is needed from the stream, and the store lets go of
  // it.
  EXPECT_FALSE(store.IsStreamAttached());
  EXPECT_EQ(Text(store), u"abcxe");
}

// A walk through the text brings its runs in one after another from the
// stream it stays attached to, each when it is first touched.
TEST_F(StreamedTextStoreTest, AWalkThroughManyRunsBringsEachInWhenItIsTouched) {
  ImageBuilder table, run1, run2, run3, run4;
  // Four runs of 3, 2, 3 and 2 units in chunks 1 to 4, with the first read at once. They start at
  // positions 0, 3, 5 and 8, and the end unit makes the count 11.
  table.D(0x514C5354).D(0x562E3031).D(4).D(3).D(1).D(2).D(2).D(3).D(3).D(2).D(4).D(0);
  run1.Text(u"abc").B(0).D(3);
  run2.Text(u"de").B(0).D(2);
  run3.Text(u"fgh").B(0).D(3);
  run4.Text(u"ij").B(0).D(2);
  NewStream(u"DocumentText", OneBlockPerChunk({table.bytes, run1.bytes, run2.bytes, run3.bytes, run4.bytes}));
  RoundTrip();

  CStreamedTextStore store(nullptr, 0, false);
  ASSERT_TRUE(store.LoadFromStorageStream(OpenStream(u"DocumentText"), true));
  EXPECT_EQ(store.Count(), 11);
  const struct {
    std::int32_t pos;
    char16_t unit;
    std::size_t loaded;
  } steps[] = {{1, u'b', 1}, {3, u'd', 2}, {4, u'e', 2}, {7, u'h', 3}, {2, u'c', 3}, {5, u'f', 3}};
  for (const auto& step : steps) {
    EXPECT_EQ(store.GetUnit(step.pos), step.unit) << step.pos;
    EXPECT_EQ(store.LoadedRunCount(), step.loaded) << step.pos;
    EXPECT_TRUE(store.IsStreamAttached()) << step.pos;
  }
  // The last run is read as its chunk stands when it is touched.
  const auto changed = ChangeFirstUnitOfBlock(4);
  // Asking for the second unit, j, brings in the whole run, so the changed first unit at position
  // 8 shows up as x in the text.
  EXPECT_EQ(store.GetUnit(9), u'j');
  EXPECT_EQ(store.LoadedRunCount(), 4u);
  EXPECT_FALSE(store.IsStreamAttached());
  EXPECT_EQ(Text(store), u"abcdefghxj");
}

TEST_F(StreamedTextStoreTest, AReadAheadStopsAtTheRunsInMemoryAndALoadChangesTheStamp) {
  ImageBuilder run1, run2;
  run1.Text(u"abc").B(0).D(3);
  run2.Text(u"de").B(0).D(2);
  NewStream(u"DocumentText", OneBlockPerChunk({RunTableImage(0), run1.bytes, run2.bytes}));
  RoundTrip();

  CStreamedTextStore store(nullptr, 0, false);
  ASSERT_TRUE(store.LoadFromStorageStream(OpenStream(u"DocumentText"), true));
  char16_t units[8] = {};
  CharAttr records[8];
  // The first run covers positions 0 to 2. From 1 that leaves two units, and the answer stays
  // short of the 8 asked for because a read-ahead does not load what lies beyond its starting run.
  EXPECT_EQ(store.ReadAhead(1, 8, units, records), 2) << "b and c: the second run waits in its chunk";
  EXPECT_EQ(std::u16string(units, 2), u"bc");
  EXPECT_EQ(store.LoadedRunCount(), 1u);
  // Taken after a call that loaded nothing and before one that does, so the difference below comes
  // from the load of the second run.
  const std::uint64_t before = store.ChangeStamp();
  EXPECT_EQ(store.ReadAhead(4, 8, units, records), 2) << "e and the end unit; the position itself is brought in";
  EXPECT_EQ(units[0], u'e');
  EXPECT_EQ(units[1], kEndUnit);
  EXPECT_EQ(store.LoadedRunCount(), 2u);
  EXPECT_NE(store.ChangeStamp(), before);
  // The valid positions are 0 to 5, the end unit being 5. Outside them the answer is 0 on both
  // sides, with no error.
  EXPECT_EQ(store.ReadAhead(6, 8, units, records), 0) << "past the end unit";
  EXPECT_EQ(store.ReadAhead(-1, 8, units, records), 0);
}

TEST_F(StreamedTextStoreTest, DamagedTextIsRefusedAndLeavesAnEmptyStore) {
  ImageBuilder run1, shortRun, toTable;
  run1.Text(u"abc").B(0).D(3);
  shortRun.Text(u"d");  // says 2 units, holds 1
  ImageBuilder badCount;
  // The count claims 0x7FFFFFFF units where two follow. Twice that count no longer fits a signed
  // 32-bit integer, so a check in bytes needs a wider type.
  badCount.D(0x54657874).D(0x562E3031).D(0x7FFFFFFF).Text(u"ab");
  ImageBuilder badItem;
  badItem.D(0x54657874).D(0x562E3031).D(2).Text(u"ab").B(0).D(5);  // covers more units than there are
  ImageBuilder selfRun;
  selfRun.D(0x514C5354).D(0x562E3031).D(1).D(3).D(0).D(0);  // a run stored in the table's own chunk
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"run chunk too short", OneBlockPerChunk({RunTableImage(1), run1.bytes, shortRun.bytes})},
      {"unit count beyond the chunk", OneBlockPerChunk({badCount.bytes})},
      {"same-record count beyond the units", OneBlockPerChunk({badItem.bytes})},
      {"run in chunk 0", OneBlockPerChunk({selfRun.bytes})},
      {"truncated directory", Bytes{0x53, 0x73, 0x6D, 0x67, 0x56}},
  };
  for (const auto& [what, image] : cases) {
    SCOPED_TRACE(what);
    NewStream(u"DocumentText", image);
    CStreamedTextStore store(nullptr, 0, false);
    EXPECT_FALSE(store.LoadFromStorageStream(OpenStream(u"DocumentText"), true));
    // One is the end unit alone: nothing of the damaged text stays behind, not even a first run
    // that was sound.
    EXPECT_EQ(store.Count(), 1);
  }
}

std::u16string Pattern(std::int32_t n) {
  std::u16string s(static_cast<std::size_t>(n), u'\0');
  // The letters repeat every 26 units, and 16384 is not a multiple of 26: the unit at that
  // position is E and not A, so runs put back in the wrong order would show.
  for (std::int32_t i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'A' + i % 26);
  return s;
}

TEST_F(StreamedTextStoreTest, TextsAreCutIntoRunsFromTwiceTheRunLength) {
  const struct {
    std::int32_t units;
    std::vector<std::int32_t> runs;
  } cases[] = {{32767, {}}, {32768, {16384, 16384}}, {49153, {16384, 16384, 16385}}};
  // Runs are 16384 units long. At 32767, one short of two runs, the text stays in one chunk with
  // no runs. At 49153, which is three runs and one unit, the odd unit joins the last run, making
  // 16385, and gets no run of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    CStreamedTextStore store(nullptr, 0, false);
    const std::u16string text = Pattern(c.units);
    ASSERT_EQ(store.InsertUnitsDefault(0, c.units, text.data()), c.units);
    auto s = NewStream(u"DocumentText");
    ASSERT_TRUE(store.SaveToStorageStream(*s, false));
    std::vector<std::int32_t> lengths;
    for (const auto& run : store.Runs()) lengths.push_back(run.length);
    EXPECT_EQ(lengths, c.runs);
    CStreamedTextStore back(nullptr, 0, false);
    ASSERT_TRUE(back.LoadFromStorageStream(OpenStream(u"DocumentText"), false));
    EXPECT_EQ(Text(back), text);
  }
}

TEST_F(StreamedTextStoreTest, IncrementalSaveRewritesOnlyTheChangedRun) {
  CStreamedTextStore store(nullptr, 0, false);
  std::u16string text = Pattern(40000);
  ASSERT_EQ(store.InsertUnitsDefault(0, 40000, text.data()), 40000);
  auto s = NewStream(u"DocumentText");
  ASSERT_TRUE(store.SaveToStorageStream(*s, false));
  std::vector<std::int32_t> firstBlocks;
  std::int32_t inUse = 0;
  Bytes before;
  {
    CChunkedStream cs;
    ASSERT_TRUE(cs.Open(s.get(), true, CChunkedStream::kReadOnly));
    // Notes which blocks hold the first run, since the check after the second save is made on the
    // file's bytes and not through the store.
    ASSERT_TRUE(cs.ChunkBlocks(static_cast<std::uint32_t>(store.Runs()[0].chunk), firstBlocks, inUse));
    ASSERT_TRUE(cs.Close(false));
    before = ReadAll(u"DocumentText");
  }
  // Position 30000 lies in the second run, so that run alone may be marked as changed; the mark is
  // what lets the save pass over the first.
  ASSERT_EQ(store.WriteUnits(30000, 3, u"xyz"), 3);
  EXPECT_EQ(store.Runs()[0].flags & CStreamedTextStore::kRunChanged, 0u);
  EXPECT_NE(store.Runs()[1].flags & CStreamedTextStore::kRunChanged, 0u);
  // With true the save works on the stream's present content and keeps the chunks of unchanged
  // runs.
  ASSERT_TRUE(store.SaveToStorageStream(*s, true));
  text.replace(30000, 3, u"xyz");

  const Bytes after = ReadAll(u"DocumentText");
  for (std::int32_t block : firstBlocks) {
    // Block n starts behind the 20-byte header at 20 + 256 * n. Comparing at the same offset in
    // both images shows that the first run was neither rewritten with other bytes nor moved.
    const auto at = static_cast<std::size_t>(20 + 256 * block);
    // Ends the test if the new file is too short to hold the block, before the comparison would
    // read past its end.
    ASSERT_LE(at + 256, after.size());
    EXPECT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(at),
                           before.begin() + static_cast<std::ptrdiff_t>(at + 256),
                           after.begin() + static_cast<std::ptrdiff_t>(at)))
        << "block " << block;
  }
  RoundTrip();
  CStreamedTextStore back(nullptr, 0, false);
  ASSERT_TRUE(back.LoadFromStorageStream(OpenStream(u"DocumentText"), false));
  EXPECT_EQ(Text(back), text);
}

TEST_F(StreamedTextStoreTest, InsertingAtTheStartOfAnUnloadedRunLoadsItFirst) {
  ImageBuilder run1, run2;
  run1.Text(u"abc").B(0).D(3);
  run2.Text(u"de").B(0).D(2);
  NewStream(u"DocumentText", OneBlockPerChunk({RunTableImage(0), run1.bytes, run2.bytes}));
  CStreamedTextStore store(nullptr, 0, false);
  ASSERT_TRUE(store.LoadFromStorageStream(OpenStream(u"DocumentText"), true));
  // Position 3 is both the end of the first run and the start of the second, which is still in its
  // chunk. The new unit has to land before d, and the second run's own units must still come in
  // whole behind it.
  ASSERT_EQ(store.InsertUnitsDefault(3, 1, u"-"), 1);
  EXPECT_EQ(Text(store), u"abc-de");
}

}  // namespace
}  // namespace mavo::ovmavo

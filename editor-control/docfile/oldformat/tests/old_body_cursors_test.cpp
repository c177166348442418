/*
 * Exercises the buffered cursors that read and write an old body, which is held as two parallel
 * blocks: one byte per position and one 32-bit decoration word beside it. The helpers build bodies
 * whose values follow from their positions, so an expected byte or word can be worked out from an
 * index alone. Readers are attached with a limit, fetch through a small buffer and raise
 * CodecError when asked for more than buffer or limit allows. Writers gather units in a buffer and
 * insert it when full or flushed, so a test has to tell the cursor's position from the block's
 * count. The phrase item and text store cursors are put through the same kinds of steps on their
 * own storage.
 */
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_body_reader.h"
#include "editor-control/docfile/oldformat/old_body_writer.h"
#include "editor-control/docfile/oldformat/text_store_cursors.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/text_store.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint32_t>;

// A body of n bytes 0, 1, 2, ... with the decoration word 1000 + i beside byte i.
struct BodyBlocks {
  // The member initialisers below run before this body, so both blocks exist when Insert is
  // called. Bytes wrap at 256 while words do not: position 299 holds byte 43 and word 1299. With n
  // of 0 nothing is inserted and the blocks stay empty.
  explicit BodyBlocks(std::size_t n) {
    Bytes b(n);
    Words w(n);
    for (std::size_t i = 0; i < n; ++i) {
      b[i] = static_cast<std::uint8_t>(i);
      w[i] = static_cast<std::uint32_t>(1000 + i);
    }
    EXPECT_TRUE(n == 0 || bytes->Insert(0, n, b.data()));
    EXPECT_TRUE(n == 0 || words->Insert(0, n, w.data()));
  }
  std::unique_ptr<platform::MovableBlock> bytes = platform::MovableBlock::Create(1);
  std::unique_ptr<platform::MovableBlock> words = platform::MovableBlock::Create(4);
};

// Counts how often the buffer is refilled.
class CountingReader : public BlockPairBodyReader {
 public:
  // Counts calls, not successes: the override adds one before it hands over to the base class, so
  // a refill that fails is counted too.
  int reads = 0;

 protected:
  std::int32_t ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) override {
    ++reads;
    return BlockPairBodyReader::ReadBytes(position, count, out);
  }
};

TEST(OldBodyReader, NeedRefusesMoreThanTheBufferAndThePastTheLimit) {
  BodyBlocks body(300);
  BlockPairBodyReader reader;
  ASSERT_TRUE(reader.Attach(body.bytes.get(), body.words.get(), 300));
  EXPECT_THROW(static_cast<void>(reader.Need(129)), CodecError) << "even with the body long enough";
  const std::uint8_t* p = reader.Need(128);
  EXPECT_EQ(p[127], 127);
  reader.Advance(100);
  p = reader.Need(50);  // crosses the buffer's end: refilled from position 100
  EXPECT_EQ(p[0], 100);
  EXPECT_EQ(p[49], 149);
  EXPECT_EQ(reader.PeekDecoration(), 1100u);
  // The limit is inclusive of its last byte: 290 + 11 = 301 passes 300 and throws, while 290 + 10
  // = 300 just fits and ends on byte 299, stored as 43.
  reader.Seek(290);
  EXPECT_THROW(static_cast<void>(reader.Need(11)), CodecError) << "past the limit";
  EXPECT_EQ(reader.Need(10)[9], static_cast<std::uint8_t>(299));
  // Standing at the limit is allowed; the fetch is what throws, and it leaves the position where
  // it was.
  reader.Seek(300);
  EXPECT_THROW(static_cast<void>(reader.PeekByte()), CodecError) << "a refill at the end";
  EXPECT_EQ(reader.Position(), 300);
}

TEST(OldBodyReader, SeekingToThePositionKeepsTheBuffer) {
  BodyBlocks body(300);
  CountingReader reader;
  ASSERT_TRUE(reader.Attach(body.bytes.get(), body.words.get(), 300));
  EXPECT_EQ(reader.PeekByte(), 0);
  reader.Advance(5);
  EXPECT_EQ(reader.Seek(5), 5);
  EXPECT_EQ(reader.PeekByte(), 5);
  EXPECT_EQ(reader.reads, 1);
  // Seek returns the position it leaves, not the one it reaches: 5 here, although the reader now
  // stands at 7. The earlier Seek(5) cannot show the difference.
  EXPECT_EQ(reader.Seek(7), 5);
  EXPECT_EQ(reader.PeekByte(), 7);
  EXPECT_EQ(reader.reads, 2) << "another position empties the buffer";
  reader.Advance(-3);
  EXPECT_EQ(reader.PeekByte(), 4) << "stepping back refills from there";
  // 4 - 10 gives -6. Advance accepts a position before the body; the error comes with the next
  // fetch.
  reader.Advance(-10);
  EXPECT_THROW(static_cast<void>(reader.PeekByte()), CodecError) << "before the body";
}

TEST(OldBodyReader, CopiesReadPastTheBufferFromTheSource) {
  BodyBlocks body(300);
  BlockPairBodyReader reader;
  // The limit of 290 is below the 300 bytes held, so the copy is bounded by the limit and not by
  // the block's end: 290 - 10 = 280 bytes, the last from position 289, stored as 33.
  ASSERT_TRUE(reader.Attach(body.bytes.get(), body.words.get(), 290));
  reader.Advance(10);
  Bytes bytes(400);
  EXPECT_EQ(reader.CopyBytes(bytes.data(), 400), 280) << "no further than the limit";
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[279], static_cast<std::uint8_t>(289));
  Words words(200);
  EXPECT_EQ(reader.CopyDecorations(words.data(), 200), 200);
  // Index 199 counted from position 10 is position 209, whose word is 1000 + 209.
  EXPECT_EQ(words[199], 1209u);
  EXPECT_EQ(reader.Position(), 10) << "copies do not advance";

  const std::uint32_t marks[2] = {7, 8};
  // The marks land on positions 10 and 11. The first is checked through the reader and the second
  // straight from the block, so both the reader's view and the stored words must have changed.
  reader.RewriteDecorations(marks, 2);
  EXPECT_EQ(reader.PeekDecoration(), 7u);
  std::uint32_t stored = 0;
  EXPECT_EQ(body.words->Read(11, 1, &stored), 1u);
  EXPECT_EQ(stored, 8u);
}

TEST(OldBodyReader, APairWithOtherElementSizesIsRefused) {
  // An element size of 2 where the byte block needs 1. A refused Attach reports false instead of
  // throwing, and the reader then has no source, so a later fetch raises.
  auto wide = platform::MovableBlock::Create(2);
  auto words = platform::MovableBlock::Create(4);
  BlockPairBodyReader reader;
  EXPECT_FALSE(reader.Attach(wide.get(), words.get(), 0));
  EXPECT_FALSE(reader.Attach(nullptr, words.get(), 0));
  EXPECT_THROW(static_cast<void>(reader.PeekByte()), CodecError);
}

// Lays out one item: 16 filler bytes, the length at offset 16 with its low byte first, the body at
// 18, then four bytes per word, low byte first. Three body bytes and three words give 18 + 3 + 12
// = 33 bytes. The length is independent of body.size(), which lets a test claim more than the item
// holds.
Bytes PhraseItem(std::uint16_t length, const Bytes& body, const Words& words) {
  Bytes item(16, 'n');
  item.push_back(static_cast<std::uint8_t>(length));
  item.push_back(static_cast<std::uint8_t>(length >> 8));
  item.insert(item.end(), body.begin(), body.end());
  for (std::uint32_t w : words) {
    for (int k = 0; k < 4; ++k) item.push_back(static_cast<std::uint8_t>(w >> (8 * k)));
  }
  return item;
}

// A block array whose array 0 holds the item.
std::unique_ptr<platform::MovableBlock> ItemBlock(const Bytes& item, BlockArrayRef& ref) {
  // ref is given a raw pointer to this block, so the caller must keep the returned owner alive for
  // as long as it uses ref. Moving the unique_ptr out does not move the block itself.
  auto block = platform::MovableBlock::Create(1);
  EXPECT_EQ(ref.Attach(block.get(), 0), 1);
  EXPECT_EQ(ref.EnsureArray(0, 1), 1);
  EXPECT_EQ(ref.Insert(0, 0, static_cast<std::uint32_t>(item.size()), item.data()), item.size());
  return block;
}

TEST(PhraseItemBodyReader, ReadsTheBodyAndItsWordsFromTheItem) {
  BlockArrayRef ref;
  const auto block = ItemBlock(PhraseItem(3, {'a', 'b', 'c'}, {0x11223344, 5, 0xFFFFFFFF}), ref);
  PhraseItemBodyReader reader;
  ASSERT_TRUE(reader.Open(&ref, 0));
  EXPECT_EQ(reader.Limit(), 3);
  EXPECT_EQ(reader.PeekByte(), 'a');
  // The words start right after the body, at 18 + 3 = 21; the word for position 2 is therefore at
  // 21 + 8 = 29.
  EXPECT_EQ(reader.PeekDecoration(), 0x11223344u);
  reader.Advance(2);
  EXPECT_EQ(reader.PeekByte(), 'c');
  EXPECT_EQ(reader.PeekDecoration(), 0xFFFFFFFFu);
  EXPECT_FALSE(reader.Open(nullptr, 0));
  EXPECT_FALSE(reader.Open(&ref, 1)) << "no such item";
}

TEST(PhraseItemBodyReader, AnItemShorterThanItsLengthRaises) {
  BlockArrayRef ref;
  // Claims 50 body bytes; holds 3 and no words.
  const auto block = ItemBlock(PhraseItem(50, {'a', 'b', 'c'}, {}), ref);
  PhraseItemBodyReader reader;
  // Open needs just the length field, so it succeeds here. The claim would take 18 + 50 + 4 * 50 =
  // 268 bytes and the item has 21, which shows up at the first fetch.
  ASSERT_TRUE(reader.Open(&ref, 0));
  EXPECT_THROW(static_cast<void>(reader.PeekByte()), CodecError);
  BlockArrayRef tiny;
  // The length takes offsets 16 and 17, so 17 bytes hold half of it.
  const auto cut = ItemBlock(Bytes(17, 0), tiny);
  EXPECT_FALSE(reader.Open(&tiny, 0)) << "the length itself is cut";
}

Bytes ReadAll(const platform::MovableBlock& block) {
  Bytes out(block.Count());
  EXPECT_EQ(block.Read(0, out.size(), out.data()), out.size());
  return out;
}

TEST(OldBodyWriter, BufferedAndDirectRunsLandInOrder) {
  BodyBlocks body(0);
  OldBodyWriter writer;
  ASSERT_TRUE(writer.Attach(body.bytes.get(), body.words.get()));
  // After 130 units, 128 are in the block and two are still pending in the writer.
  for (int i = 0; i < 130; ++i) writer.Put(static_cast<std::uint8_t>('a'), static_cast<std::uint32_t>(i));
  EXPECT_EQ(body.bytes->Count(), 128u) << "a full buffer is flushed";
  const Bytes run(200, 'b');
  // The two pending units have to go in ahead of this run, or the 'b's would land at 128 instead
  // of 130.
  writer.PutPlainRun(run.data(), 200);
  const std::uint8_t three[] = {'c', 'c', 'c'};
  const std::uint32_t marks[] = {9, 9, 9};
  writer.PutRun(three, marks, 3);
  // Position counts pending units as well: 130 + 200 + 3 = 333. Flush then returns 3, the units it
  // had left to insert, which shows that the earlier ones were already in the blocks.
  EXPECT_EQ(writer.Position(), 333);
  EXPECT_EQ(writer.Flush(), 3);
  ASSERT_EQ(body.bytes->Count(), 333u);
  ASSERT_EQ(body.words->Count(), 333u);
  Bytes expected(130, 'a');
  expected.insert(expected.end(), 200, 'b');
  expected.insert(expected.end(), 3, 'c');
  EXPECT_EQ(ReadAll(*body.bytes), expected);
  std::uint32_t w[3] = {};
  EXPECT_EQ(writer.ReadDecorationsAt(129, 3, w), 3);
  EXPECT_EQ(w[0], 129u);
  EXPECT_EQ(w[1], 0u) << "a plain run has no decorations";

  // Deletes from both blocks, keeping a word's index equal to its byte's: 333 - 130 = 203 in each.
  // Deleting four from 200 would reach 204, hence the refusal below.
  writer.DeleteAt(0, 130);
  EXPECT_EQ(writer.Position(), 203);
  EXPECT_EQ(body.words->Count(), 203u);
  EXPECT_THROW(writer.DeleteAt(200, 4), CodecError) << "past the end";
  const std::uint8_t x = 'x';
  const std::uint32_t xw = 1;
  writer.InsertAt(0, 1, &x, &xw);
  std::uint8_t first = 0;
  EXPECT_EQ(writer.ReadBytesAt(0, 1, &first), 1);
  EXPECT_EQ(first, 'x');
  const std::uint32_t rewrite[2] = {5, 6};
  // Positions 1 and 2 get 5 and 6, while position 0 keeps the word 1 inserted with 'x'.
  writer.RewriteDecorationsAt(1, 2, rewrite);
  EXPECT_EQ(writer.ReadDecorationsAt(0, 3, w), 3);
  EXPECT_EQ(w[0], 1u);
  EXPECT_EQ(w[2], 6u);
}

TEST(OldBodyWriter, AFailedInsertLeavesBothBlocksAlike) {
  BodyBlocks body(0);
  OldBodyWriter writer;
  ASSERT_TRUE(writer.Attach(body.bytes.get(), body.words.get()));
  const Bytes run(5000, 'b');
  const Words words(5000, 3);
  platform::FailAllocationAfter(1);  // the byte block grows, the word block does not
  // EXPECT instead of ASSERT, so that the armed allocation failure is cleared even when this check
  // fails. The bytes that did go in must be taken out again; otherwise 5000 bytes would stand
  // beside no words.
  EXPECT_THROW(writer.PutRun(run.data(), words.data(), 5000), CodecError);
  platform::ClearAllocationFailure();
  EXPECT_EQ(body.bytes->Count(), 0u);
  EXPECT_EQ(body.words->Count(), 0u);
}

TEST(OldBodyWriter, MeasuresWidthsByTheItemTable) {
  // A single byte measures 1 and a double-byte character 2; end is where measuring stopped. With
  // limit 2, 'A' gives 1 and the next character would make 3, so width and end are both 1. A
  // pending scale applies to one character: in the attribute case 'A' counts 2 and 'B' 1, giving
  // 3. The element record has length 8 at its bytes 2 and 3 and width 5 in the next two, so with
  // 'A' it measures 6 and ends at 9.
  struct Case {
    const char* what;
    Bytes bytes;
    std::int32_t limit;  // -1: none
    std::int32_t width;
    std::int32_t end;
  } cases[] = {
      {"single bytes, tab and katakana", {'A', 0x09, 0xB1}, -1, 3, 3},
      {"a trailing lead measures 2 and ends", {'A', 0x82}, -1, 3, 2},
      {"a whole double-byte character", {0x82, 0xA0, 0xE0, 0x40}, -1, 4, 4},
      {"an absolute size word keeps the pending scale", {0x12, 0x02, 0x00, 0x12, 0x00, 0x80, 'A'}, -1, 2, 7},
      {"a second size escape replaces the first", {0x12, 0x02, 0x00, 0x12, 0x01, 0x00, 0x82, 0xA0}, -1, 1, 8},
      {"an attribute escape keeps the scale for the next character",
       {0x12, 0x02, 0x00, 0x11, 0x00, 0x00, 'A', 'B'}, -1, 3, 8},
      {"a limit equal to the width measures all", {'A', 'B', 'C'}, 3, 3, 3},
      {"a limit stops before the item that passes it", {'A', 0x82, 0xA0, 'C'}, 2, 1, 1},
      {"an element record by its head", {0x1E, 0x00, 0x08, 0x00, 0x05, 0x00, 0x00, 0x00, 'A'}, -1, 6, 9},
      {"a line record has no width", {0x1F, 0x00, 0x06, 0x00, 0x00, 0x00, 'A'}, -1, 1, 7},
      {"external characters", {0x1C, 0x22, 0x41, 0x1C, 0x50, 0x41}, -1, 3, 6},
      {"after 0xFD", {0xFD, 0x85, 0xFD, 0x41}, -1, 3, 4},
      {"an element head cut by the end", {'A', 0x1E, 0x00, 0x08}, -1, 1, 1},
      {"a record shorter than its head ends the measure", {'A', 0x1E, 0x00, 0x00, 0x00, 0x05, 0x00, 'B'}, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BodyBlocks body(0);
    OldBodyWriter writer;
    ASSERT_TRUE(writer.Attach(body.bytes.get(), body.words.get()));
    writer.PutPlainRun(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
    // A copy, because MeasureWidth takes the limit by pointer and writes the width reached back
    // into it.
    std::int32_t limit = c.limit;
    // No case expects -5, so an end that was left unwritten would be noticed.
    std::int32_t end = -5;
    const std::int32_t width =
        writer.MeasureWidth(0, static_cast<std::int32_t>(c.bytes.size()), c.limit < 0 ? nullptr : &limit, &end);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(end, c.end);
    if (c.limit >= 0) {
      EXPECT_EQ(limit, c.width);
    }
  }
}

TEST(OldBodyWriter, MeasuresAStretchPartlyFlushed) {
  BodyBlocks body(0);
  OldBodyWriter writer;
  ASSERT_TRUE(writer.Attach(body.bytes.get(), body.words.get()));
  const Bytes flushed(100, 'a');
  writer.PutPlainRun(flushed.data(), 100);
  EXPECT_EQ(writer.Flush(), 100);
  // A double-byte character across the flushed edge.
  writer.PutByte(0x82);
  writer.PutByte(0xA0);
  writer.PutByte('b');
  std::int32_t end = 0;
  // The stretch covers positions 95 to 102: five bytes come from the block and three from the
  // writer's buffer, with the double-byte character counting 2.
  EXPECT_EQ(writer.MeasureWidth(95, 8, nullptr, &end), 5 + 2 + 1);
  EXPECT_EQ(end, 103);
}

std::u16string TextOf(CTextStore& store) {
  // Count includes the end unit, so the text returned has one unit more than was written.
  std::u16string out(static_cast<std::size_t>(store.Count()), u'\0');
  EXPECT_EQ(store.ReadUnits(0, store.Count(), out.data()), store.Count());
  return out;
}

TEST(TextStoreCursors, AWriterAtMinusOneInsertsBeforeTheEndUnit) {
  CTextStore store(nullptr, 3, false);
  ASSERT_EQ(store.Count(), 1) << "only its end unit";
  const char16_t endUnit = store.GetUnit(0);
  TextStoreWriter writer;
  // -1 asks for the place just before the end unit, which in a store holding nothing else is
  // position 0.
  ASSERT_TRUE(writer.Attach(&store, -1));
  EXPECT_EQ(writer.Position(), 0);
  EXPECT_EQ(writer.StoreNumber(), 3);
  CharAttr big;
  big.charSize = 50;
  // Of the 40 units, 32 are inserted and eight stay pending; with the end unit the store counts
  // 33. Letters repeat after 26, so unit 30 is 'e'.
  for (int i = 0; i < 40; ++i) writer.Put(static_cast<char16_t>(u'a' + i % 26), i == 33 ? big : kDefaultCharAttr);
  EXPECT_EQ(store.Count(), 33) << "one buffer of 32 went in";
  const std::u16string run(50, u'z');
  writer.PutDefaultRun(run.data(), 50);
  // Detach inserts what is pending and hands the store back: 40 + 50 + 1 = 91. Afterwards the
  // writer has no store, so StoreNumber raises until the next Attach.
  EXPECT_EQ(writer.Detach(), &store);
  EXPECT_EQ(store.Count(), 91);
  const std::u16string text = TextOf(store);
  EXPECT_EQ(text.substr(0, 3), u"abc");
  EXPECT_EQ(text.substr(40, 50), run);
  EXPECT_EQ(text.back(), endUnit);
  EXPECT_THROW(static_cast<void>(writer.StoreNumber()), CodecError);

  TextStoreReader reader;
  ASSERT_TRUE(reader.Attach(&store, 30));
  EXPECT_EQ(*reader.PeekUnit(), u'e');
  reader.Advance(3);
  // 30 + 3 is position 33, the unit that was put with the larger size.
  EXPECT_EQ(reader.PeekAttr()->charSize, 50);
  EXPECT_THROW(static_cast<void>(reader.NeedUnits(33)), CodecError);
  // 32 is the most the buffer can supply at once. From 33 it reaches position 64, well inside the
  // run of 'z' that begins at 40.
  EXPECT_EQ(reader.NeedUnits(32)[31], u'z');
  std::u16string copy(100, u'\0');
  EXPECT_EQ(reader.CopyUnits(copy.data(), 100), 91 - 33) << "no further than the store";
  // The end unit at 90 is readable; 91 is one past it.
  reader.Seek(91);
  EXPECT_THROW(static_cast<void>(reader.PeekUnit()), CodecError);

  ASSERT_TRUE(writer.Attach(&store, 0));
  // Removes exactly the 40 single units, leaving the run of 50 and the end unit.
  writer.DeleteAt(0, 40);
  EXPECT_EQ(store.Count(), 51);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat

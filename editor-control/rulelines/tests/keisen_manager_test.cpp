// Free ruled-line pieces: their table in a text store's position tables,
// their moves with the text, the range search of the piece list, and their
// travel through copy, paste and the line composer's collapses.

#include "editor-control/rulelines/keisen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/rulelines/keisen_piece_list.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/rulelines/keisen_position_table.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

// The arguments run as start position, edge and x, then the same for the end. Edge 2 is the lower
// edge of a row, which comes after edge 1 at the same position. Everything else keeps the piece's
// defaults, so a test that needs marks, a colour or a direction sets them on the result.
CKeisenPiece Line(std::uint32_t store, std::int32_t p0, std::uint16_t e0, std::int32_t x0, std::int32_t p1,
                  std::uint16_t e1, std::int32_t x1) {
  CKeisenPiece p;
  p.store = store;
  p.start = {p0, e0, x0};
  p.end = {p1, e1, x1};
  return p;
}

// Builds a brace whose ends share x 4, so for a standing direction its length lies in the
// positions. For a brace startMark holds the state of the tip, and tipOffset counts from the
// start: Brace(0, 10, 30, 12) has its tip at position 22.
CKeisenPiece Brace(std::uint32_t store, std::int32_t p0, std::int32_t p1, std::int32_t tip, std::uint8_t direction = 0) {
  CKeisenPiece p = Line(store, p0, 1, 4, p1, 1, 4);
  p.SetType(CKeisenPiece::kBrace);
  p.startMark = CKeisenPiece::kTipPlaced;
  p.endMark = 1;
  p.tipOffset = tip;
  p.direction = direction;
  return p;
}

class PiecesTest : public testing::CompoundFixture {
 protected:
  // The stores must exist before a test reaches text through the manager, so the manager is tied
  // to the owner last. TearDown gives back the window cache that is set up here.
  void SetUp() override {
    CompoundFixture::SetUp();
    InitTextWindowCache();
    owner.log.SetMaxUndoCount(50);
    ASSERT_TRUE(owner.table.CreateInitialStores());
    manager.Init(&owner);
  }
  void TearDown() override { DeleteTextWindowCache(); }

  // Asks the store for the insert index, so tests may add pieces in any order and still get a
  // sorted list. A failed ASSERT here leaves only this helper, not the calling test, which then
  // runs on without the piece.
  void Add(const CKeisenPiece& piece) {
    ASSERT_NE(manager.EnsureStore(), nullptr);
    std::int32_t at = 0;
    ASSERT_EQ(manager.Store()->FindInsertIndex(at, piece), 1);
    ASSERT_EQ(manager.InsertPiece(at, piece), 1);
  }
  // Returns the pieces of all stores in list order, so an index into the result is the same index
  // GetPiece takes.
  std::vector<CKeisenPiece> All() {
    std::vector<CKeisenPiece> out(static_cast<std::size_t>(manager.GetPieceCount()));
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(manager.GetPiece(static_cast<std::int32_t>(i), out[i]), 1);
    return out;
  }
  // Returns the bytes SaveTable produced, and through wrote whether it reported a table at all. An
  // empty result alone would not show what SaveTable returned.
  Bytes Saved(std::uint16_t store, bool* wrote = nullptr) {
    auto s = NewStream(u"t");
    {
      // The writer has a block of its own: it must flush and be gone before ReadAll looks at the
      // stream, or buffered bytes could be missing from the result.
      CStreamWriter out(s.get());
      const bool w = manager.SaveTable(out, store);
      if (wrote) *wrote = w;
      out.FlushAndDetach();
    }
    return ReadAll(u"t");
  }
  // Reads a table image whose kind word is already taken off.
  bool Load(const Bytes& image, std::uint16_t store, std::int32_t length) {
    // The image starts at the piece count, not at the kind. The length given here is the text
    // length to which the loaded positions are held.
    auto s = NewStream(u"in", image);
    CStreamReader in(s.get());
    return manager.LoadTable(in, store, length);
  }

  testing::TestOwner owner;
  // Declared after owner and therefore destroyed before it, so the owner whose address Init
  // received outlives the manager.
  CKeisenManager manager;
};

// A free line and a brace as the table holds them.
ImageBuilder& FreeLineEntry(ImageBuilder& b) {
  // Field order: start and end position, both edges, both x values, type, direction, start mark,
  // end mark, tip offset, line kind, colour, back colour. The values match the line built in the
  // first test, and changing either one alone breaks the comparison.
  return b.D(3).D(12).B(1).B(2).W(5).W(0xFFF0).B(1).B(0).B(1).B(1).D(0).W(2).D(0x00FF0000).B(1);
}
ImageBuilder& BraceEntry(ImageBuilder& b) {
  // The same field order as a free line, but the entry is 30 bytes long instead of 29. A reader
  // must therefore know the type before it can find where the next entry begins.
  return b.D(20).D(30).B(1).B(1).W(4).W(4).B(2).B(2).B(2).W(2).D(6).W(3).D(0).B(0);
}

TEST_F(PiecesTest, AStoresPiecesAreItsKindOneTableByteForByte) {
  CKeisenPiece line = Line(0, 3, 1, 5, 12, 2, 0xFFF0);
  line.startMark = 1;
  line.endMark = 1;
  line.lineKind = 2;
  line.colour = 0x00FF0000;
  line.backColour = 1;
  CKeisenPiece brace = Brace(0, 20, 30, 6, 2);
  brace.endMark = 2;
  brace.lineKind = 3;
  // The brace starts at 20 and is added first, the line starts at 3 and is added second. The
  // expected table has the line first, so this also shows that entries are written in list order
  // and not in the order of adding.
  Add(brace);
  Add(line);
  Add(Line(1, 0, 1, 0, 0, 1, 8));  // another store's piece stays out of store 0's table

  ImageBuilder expected;
  // The header is the kind 1, the count 2 and the constant 36, eight bytes in all. The count
  // covers store 0 alone, although the manager holds three pieces.
  expected.W(1).D(2).W(36);
  FreeLineEntry(expected);
  BraceEntry(expected);
  EXPECT_EQ(expected.bytes.size(), 8u + 29u + 30u);
  bool wrote = false;
  EXPECT_EQ(Saved(0, &wrote), expected.bytes);
  EXPECT_TRUE(wrote);

  // Read back into another document, the table gives the same pieces and the same bytes.
  CKeisenManager other;
  other.Init(&owner);
  // Drops the two bytes of the kind, because LoadTable expects a reader that already stands on the
  // count.
  const Bytes body(expected.bytes.begin() + 2, expected.bytes.end());
  auto s = NewStream(u"back", body);
  CStreamReader in(s.get());
  ASSERT_TRUE(other.LoadTable(in, 0, 100));
  ASSERT_EQ(other.GetPieceCount(), 2);
  CKeisenPiece got;
  ASSERT_EQ(other.GetPiece(0, got), 1);
  // The end x of 0xFFF0 must come back as 65520. Sign extension would make it -16, and the
  // comparison with the original piece would fail.
  EXPECT_EQ(got, line) << "x is read back unsigned";
  ASSERT_EQ(other.GetPiece(1, got), 1);
  EXPECT_EQ(got, brace);
}

TEST_F(PiecesTest, NoPiecesNoTable) {
  // Starts as true so that the false checked below can only come from SaveTable's own result.
  bool wrote = true;
  EXPECT_TRUE(Saved(0, &wrote).empty());
  EXPECT_FALSE(wrote) << "a document without pieces";
  Add(Line(1, 0, 1, 0, 4, 1, 0));
  EXPECT_TRUE(Saved(0, &wrote).empty());
  EXPECT_FALSE(wrote) << "a store without pieces";
}

TEST_F(PiecesTest, LoadedEntriesAreOrderedClampedAndKeptUpToADamagedOne) {
  ImageBuilder b;
  // Announces four entries, of which the last breaks off after its positions and one more value.
  b.D(4).W(0);  // the header's constant is not checked
  b.D(9).D(2).B(1).B(1).W(1).W(3).B(1).B(0).B(0).B(0).D(0).W(1).D(0).B(0);           // end before start
  b.D(-5).D(900).B(1).B(2).W(1).W(1).B(1).B(0).B(0).B(0).D(0).W(1).D(0).B(0);         // outside the text
  // The unknown type 7 is laid out like a brace entry. Line kind 5 and colour 9 are still read
  // correctly below, so the longer layout was used to step through it, while the brace-only values
  // are thrown away.
  b.D(4).D(6).B(1).B(1).W(2).W(2).B(7).B(3).B(1).W(1).D(3).W(5).D(9).B(1);            // a type it does not know
  b.D(4).D(5).B(1);                                                                    // cut short
  // A false result does not mean that nothing was loaded. Entries are inserted as they are read,
  // and a failure further on does not take them out again.
  EXPECT_FALSE(Load(b.bytes, 0, 50));
  const std::vector<CKeisenPiece> pieces = All();
  ASSERT_EQ(pieces.size(), 3u) << "the entries before the damaged one stay";
  // The entry that stood second in the image comes first here: its start -5 is raised to 0, which
  // sorts before 2 and 4. Its end 900 is lowered to 49, the last unit.
  EXPECT_EQ(pieces[0].start.position, 0);
  EXPECT_EQ(pieces[0].end.position, 49) << "held inside a text of 50 units";
  // The first entry was stored as 9 to 2. The loader swaps the positions so that start never lies
  // after end, and the piece sorts by 2.
  EXPECT_EQ(pieces[1].start.position, 2);
  EXPECT_EQ(pieces[1].end.position, 9) << "exchanged";
  EXPECT_EQ(pieces[2].type, CKeisenPiece::kFreeLine);
  EXPECT_EQ(pieces[2].direction, 0);
  EXPECT_EQ(pieces[2].startMark, 0);
  EXPECT_EQ(pieces[2].tipOffset, 0);
  EXPECT_EQ(pieces[2].lineKind, 5);
  EXPECT_EQ(pieces[2].colour, 9u);

  ImageBuilder negative;
  // As a signed 32-bit count this is negative. The load must refuse it before reading entries, and
  // the pieces loaded earlier stay as they were.
  negative.D(0x80000000u).W(36);
  EXPECT_FALSE(Load(negative.bytes, 0, 50));
  EXPECT_EQ(manager.GetPieceCount(), 3);
}

// One text change with its expected outcome. The length is that of the text after the change. The
// expected positions count only when the piece is kept, startMark only for a brace, and tip only
// while the tip is still placed.
struct ShiftCase {
  const char* name;
  CKeisenPiece piece;
  bool boundary;
  std::int32_t position, removed, inserted, length;
  bool kept;
  std::int32_t start, end, tip;
  std::uint8_t startMark;
};

TEST_F(PiecesTest, PiecesFollowTheTextOfTheirStore) {
  // Both ends share a position and an edge and differ only in x. A deletion that pulls both
  // positions to 8 therefore still leaves a visible line from x 2 to x 8, and the piece stays.
  const CKeisenPiece horizontal = Line(0, 10, 1, 2, 10, 1, 8);
  // The ends lie on different edges, 1 and 2. That keeps the piece alive even when both ends fall
  // on one position, except when the whole text is emptied, where a length of 0 removes it.
  const CKeisenPiece vertical = Line(0, 10, 1, 4, 20, 2, 4);
  // The tip stands at 22. Four units put in at 15 move it to 26 while the start stays at 10, so
  // the offset grows to 16. Put in at 2, they move start and tip together and the offset stays 12.
  const CKeisenPiece tall = Brace(0, 10, 30, 12);
  // An insertion exactly at a piece's start normally leaves the start and moves only the end, so
  // 10..20 becomes 10..23. With the boundary flag set the start moves too, giving 13..23. Removing
  // 4 units at 20 pulls a tip at 22 back to 20, offset 10. Removing 13 units at 10 drops the tip
  // onto the start, and the brace keeps its span but loses the tip.
  const ShiftCase cases[] = {
      {"insert before", vertical, false, 5, 0, 3, 100, true, 13, 23, 0, 0},
      {"insert at the start", vertical, false, 10, 0, 3, 100, true, 10, 23, 0, 0},
      {"insert at the start, boundary set", vertical, true, 10, 0, 3, 100, true, 13, 23, 0, 0},
      {"insert after", vertical, false, 21, 0, 3, 100, true, 10, 20, 0, 0},
      {"insert between start and tip", tall, false, 15, 0, 4, 100, true, 10, 34, 16, 2},
      {"insert before the brace", tall, false, 2, 0, 4, 100, true, 14, 34, 12, 2},
      {"delete both ends of a line on one edge", Line(0, 10, 1, 4, 14, 1, 4), false, 8, 8, 0, 100, false, 0, 0, 0, 0},
      {"delete both ends of a horizontal line", horizontal, false, 8, 4, 0, 100, true, 8, 8, 0, 0},
      {"delete where a vertical line's ends meet", Line(0, 10, 1, 4, 12, 2, 4), false, 10, 2, 0, 100, true, 10, 10, 0, 0},
      {"delete before", vertical, false, 2, 3, 0, 100, true, 7, 17, 0, 0},
      {"delete the tip onto the start", tall, false, 10, 13, 0, 100, true, 10, 17, 12, 0},
      {"delete across the tip", tall, false, 20, 4, 0, 100, true, 10, 26, 10, 2},
      {"empty the store", vertical, false, 0, 40, 0, 0, false, 0, 0, 0, 0},
      {"replace with more", vertical, false, 5, 1, 3, 100, true, 12, 22, 0, 0},
      {"replace with as many", vertical, false, 5, 2, 2, 100, true, 10, 20, 0, 0},
  };
  for (const ShiftCase& c : cases) {
    // Calling Init again empties the list, so each case starts without the pieces of the one
    // before.
    manager.Init(&owner);
    Add(c.piece);
    Add(Line(1, 0, 1, 0, 50, 2, 0));  // the change is another store's business
    // The flag belongs to the manager and not to the single change. It is cleared right after the
    // call so that it does not reach into the next case.
    manager.SetBoundaryFlag(c.boundary);
    manager.OnTextChanged(0, c.position, c.removed, c.inserted, c.length);
    manager.SetBoundaryFlag(false);
    const std::vector<CKeisenPiece> pieces = All();
    ASSERT_EQ(pieces.size(), c.kept ? 2u : 1u) << c.name;
    // The store 1 piece sorts last, so back() finds it whether or not the piece under test
    // survived.
    EXPECT_EQ(pieces.back().start.position, 0) << c.name;
    EXPECT_EQ(pieces.back().end.position, 50) << c.name;
    if (!c.kept) continue;
    EXPECT_EQ(pieces[0].start.position, c.start) << c.name;
    EXPECT_EQ(pieces[0].end.position, c.end) << c.name;
    if (c.piece.type == CKeisenPiece::kBrace) {
      EXPECT_EQ(pieces[0].startMark, c.startMark) << c.name;
      if (c.startMark == CKeisenPiece::kTipPlaced) {
        EXPECT_EQ(pieces[0].tipOffset, c.tip) << c.name;
      }
    }
  }
}

// Column c has its centre at x 2c + 1, so two columns are a shift of 4 x units. Without the range
// only ends exactly on the column line x 9 move when columns go in; with it, every end from 9 to
// 12 moves. Taking columns out brings x 13 back to 9.
TEST_F(PiecesTest, PiecesFollowColumnsPutInOrTakenOutOfTheirRows) {
  // Columns 4 and 5 (x 9 to 12) of the rows 10..30.
  struct Case {
    const char* name;
    CKeisenPiece piece;
    bool right, range, keep;
    bool kept;
    std::int32_t startX, endX;
    std::uint8_t direction;
  };
  // Direction 1 makes the brace lie along its row, so tipOffset counts x units here and not text
  // positions: 5 + 4 puts the tip on x 9, the line where columns go in.
  CKeisenPiece wide = Line(0, 20, 1, 5, 20, 1, 11);
  wide.SetType(CKeisenPiece::kBrace);
  wide.direction = 1;
  wide.startMark = CKeisenPiece::kTipPlaced;
  wide.tipOffset = 4;  // tip at x 9
  // When a moved start passes its end, the x values are exchanged and the direction changes. From
  // 9..11 the start goes to 13, and the piece is stored as 11..13 with direction 1, so start.x
  // stays the smaller value while the slope is kept. When columns go out, 9 and 12 both land on 9
  // and the piece is removed.
  const Case cases[] = {
      {"an end on the line goes right", Line(0, 12, 1, 3, 14, 1, 9), true, false, false, true, 3, 13, 0},
      {"one right of the line stays without the range", Line(0, 12, 1, 3, 14, 1, 11), true, false, false, true, 3, 11, 0},
      {"with the range every end in the columns goes", Line(0, 12, 1, 10, 14, 1, 12), true, true, false, true, 14, 16, 0},
      {"a kept line keeps its end", Line(0, 12, 1, 3, 14, 1, 9), true, false, true, true, 3, 9, 0},
      {"outside the rows nothing moves", Line(0, 40, 1, 9, 44, 1, 9), true, true, false, true, 9, 9, 0},
      {"a line whose start passes its end turns", Line(0, 12, 1, 9, 14, 1, 11), true, false, false, true, 11, 13, 1},
      {"the line right of the columns taken out comes left", Line(0, 12, 1, 3, 14, 1, 13), false, false, false, true, 3,
       9, 0},
      {"ends inside the columns taken out gather at their start", Line(0, 12, 1, 3, 14, 1, 11), false, true, false,
       true, 3, 9, 0},
      {"a line wholly inside them goes", Line(0, 12, 1, 9, 14, 1, 12), false, true, false, false, 0, 0, 0},
      {"a tall brace moves whole or not at all", Brace(0, 12, 28, 4), true, true, false, true, 4, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.Init(&owner);
    Add(c.piece);
    // The rows are given as text positions 10 to 30, so a piece at 40..44 is left alone even
    // though its x lies on the line.
    const int done = c.right ? manager.ShiftColumnsRight(0, 10, 30, 4, 0, 2, c.range, c.keep)
                             : manager.ShiftColumnsLeft(0, 10, 30, 4, 0, 2, c.range);
    ASSERT_EQ(done, 1);
    const std::vector<CKeisenPiece> pieces = All();
    ASSERT_EQ(pieces.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    EXPECT_EQ(pieces[0].start.x, c.startX);
    EXPECT_EQ(pieces[0].end.x, c.endX);
    EXPECT_EQ(pieces[0].direction, c.direction);
  }

  // A wide brace's tip on the line goes with it; taken out with its start, it is dropped.
  manager.Init(&owner);
  Add(wide);
  ASSERT_EQ(manager.ShiftColumnsRight(0, 10, 30, 4, 0, 2, false, false), 1);
  std::vector<CKeisenPiece> pieces = All();
  ASSERT_EQ(pieces.size(), 1u);
  // The offset is relative to start.x, so the sum is compared: the tip has to move from x 9 to x
  // 13 wherever the start ends up.
  EXPECT_EQ(pieces[0].start.x + pieces[0].tipOffset, 13);
  EXPECT_EQ(pieces[0].startMark, CKeisenPiece::kTipPlaced);
  manager.Init(&owner);
  CKeisenPiece early = wide;
  early.start.x = 9;
  early.end.x = 15;
  early.tipOffset = 2;  // tip at x 11, inside the columns taken out
  Add(early);
  // Ends and tips from x 9 to 12 gather at 9. The tip at 11 meets the start at 9, its offset would
  // be 0, and the brace stays as a plain bow.
  ASSERT_EQ(manager.ShiftColumnsLeft(0, 10, 30, 4, 0, 2, true), 1);
  pieces = All();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].start.x, 9);
  EXPECT_EQ(pieces[0].startMark, CKeisenPiece::kBow) << "a tip falling on the start is dropped";
}

TEST_F(PiecesTest, ARemovedStoreTakesItsPiecesAlong) {
  Add(Line(0, 1, 1, 0, 2, 1, 0));
  Add(Line(2, 1, 1, 0, 2, 1, 0));
  Add(Line(2, 5, 1, 0, 6, 1, 0));
  Add(Line(3, 1, 1, 0, 2, 1, 0));
  // The later stores are not renumbered: the piece of store 3 still carries 3 afterwards.
  manager.RemoveStorePieces(2);
  const std::vector<CKeisenPiece> pieces = All();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].store, 0u);
  EXPECT_EQ(pieces[1].store, 3u);
}

// The list is sorted by store first and by start position within a store. The searches by store
// rely on this, since a store's pieces have to be one unbroken run.
TEST_F(PiecesTest, PiecesKeepTheirOrderByStoreAndStart) {
  Add(Line(1, 9, 1, 0, 9, 1, 2));
  Add(Line(0, 7, 1, 0, 8, 1, 2));
  Add(Line(1, 3, 1, 0, 3, 1, 2));
  CKeisenPiece second = Line(1, 9, 2, 0, 9, 2, 2);
  Add(second);
  const std::vector<CKeisenPiece> pieces = All();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].store, 0u);
  EXPECT_EQ(pieces[1].start.position, 3);
  EXPECT_EQ(pieces[2].start.edge, 1);
  EXPECT_EQ(pieces[3], second) << "an equal start goes after the ones there";
  std::int32_t first = -1;
  EXPECT_EQ(manager.FindStoreStart(1, first), 1);
  EXPECT_EQ(first, 1);
  // With no pieces for the store the result is 0, but first is still set: to 4, the end of the
  // list, where pieces of store 5 would belong.
  EXPECT_EQ(manager.FindStoreStart(5, first), 0);
  EXPECT_EQ(first, 4);
}

// A piece meets the rows 5 to 10 when it overlaps them, not only when it lies inside. So 7..20 and
// 9..12 are found although they run on past 10, while 1..4 ends too early and 30..31 starts too
// late.
TEST_F(PiecesTest, TheRangeSearchWalksTheStoresPiecesThatMeetTheRows) {
  Add(Line(0, 1, 1, 0, 3, 1, 2));
  Add(Line(1, 1, 1, 0, 4, 1, 2));
  Add(Line(1, 6, 1, 0, 8, 1, 2));
  Add(Brace(1, 7, 20, 3));
  Add(Line(1, 9, 1, 0, 12, 1, 2));
  Add(Line(1, 30, 1, 0, 31, 1, 2));
  Add(Line(2, 8, 1, 0, 9, 1, 2));
  ModelObjectPtr owned(new CKeisenPieceList(&manager));
  // The reference borrows from owned, which must stay alive as long as list is used.
  auto& list = static_cast<CKeisenPieceList&>(*owned);
  EXPECT_EQ(list.GetCount(), 7);
  CKeisenPiece piece;
  std::int32_t index = -1;
  std::vector<std::int32_t> starts, indexes;
  for (int r = list.FindFirstInRange(1, 5, 10, piece, index); r == 1; r = list.FindNextInRange(piece, index)) {
    starts.push_back(piece.start.position);
    indexes.push_back(index);
  }
  EXPECT_EQ(starts, (std::vector<std::int32_t>{6, 7, 9}));
  // These indexes count within store 1, not in the whole list. Store 0 has one piece in front, so
  // local index 2 is global index 3, which GetGlobalIndex confirms below.
  EXPECT_EQ(indexes, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(manager.Store()->WindowEnabled()) << "the search let the window go";
  EXPECT_EQ(list.FindFirstInRange(3, 0, 100, piece, index), 0);
  std::int32_t global = -1;
  ASSERT_EQ(list.GetGlobalIndex(1, 2, global), 1);
  EXPECT_EQ(global, 3);
  EXPECT_EQ(list.GetGlobalIndex(4, 0, global), 0);
  // Takes the store and the local index, like GetGlobalIndex. The piece it reaches is the brace at
  // global index 3, and losing the mark turns it into a bow.
  ASSERT_EQ(list.ClearStartMark(1, 2), 1);
  ASSERT_EQ(manager.GetPiece(3, piece), 1);
  EXPECT_EQ(piece.startMark, CKeisenPiece::kBow);
}

// Each line is drawn with a start mark and no end mark. Horizontal and vertical lines keep
// direction 0, so when their ends are exchanged the marks are exchanged as well. Slanted lines
// record the drawing sense in the direction, and their marks stay as drawn.
TEST(PieceDrawing, ALineDrawnBackwardsIsStoredInOrder) {
  const struct {
    const char* name;
    KeisenPoint from, to;
    std::uint8_t direction, startMark, endMark;
    std::int32_t startX, endX;
  } cases[] = {
      {"horizontal, right to left", {5, 1, 9}, {5, 1, 3}, 0, 0, 1, 3, 9},
      {"vertical, upwards", {9, 2, 4}, {5, 1, 4}, 0, 0, 1, 4, 4},
      {"down to the right", {5, 1, 3}, {9, 1, 9}, 0, 1, 0, 3, 9},
      {"down to the left", {5, 1, 9}, {9, 1, 3}, 1, 1, 0, 3, 9},
      {"up to the left", {9, 1, 9}, {5, 1, 3}, 2, 1, 0, 3, 9},
      {"up to the right", {9, 1, 3}, {5, 1, 9}, 3, 1, 0, 3, 9},
  };
  for (const auto& c : cases) {
    const CKeisenPiece p = CKeisenPiece::DrawnLine(c.from, c.to, 1, 0);
    EXPECT_EQ(p.direction, c.direction) << c.name;
    EXPECT_EQ(p.startMark, c.startMark) << c.name;
    EXPECT_EQ(p.endMark, c.endMark) << c.name;
    EXPECT_LE(p.start.position, p.end.position) << c.name;
    EXPECT_EQ(p.start.x, c.startX) << c.name;
    EXPECT_EQ(p.end.x, c.endX) << c.name;
    KeisenPoint a, b;
    CKeisenManager::GetPiecePoints(p, a, b);
    // GetPiecePoints gives the upper end first. For directions 1 and 3 that end has the larger x,
    // although start.x stores the smaller one: drawn from (5, x 9) to (9, x 3), the piece stores x
    // 3..9 and the first point has x 9. Reading start.x directly would mirror such a line.
    if (c.direction != 0) {
      EXPECT_EQ(a.x, c.direction == 1 ? c.from.x : c.to.x) << c.name;
    }
  }
}

// ---- transfers ----------------------------------------------------------------------

class RowsOfTen final : public KeisenLineIndex {
 public:
  std::int32_t LineOfPosition(std::int32_t position) const override { return position / 10; }
};

// Only pieces lying wholly in the span are taken: 12..14 is, while 16..40 reaches beyond it.
// Copied positions are stored relative to the span's start, so 12..14 becomes 2..4.
TEST_F(PiecesTest, ACharacterSpanCarriesNoPiecesAndALineSpanTakesThoseInside) {
  Add(Line(0, 2, 1, 0, 4, 1, 2));
  Add(Line(0, 12, 1, 0, 14, 1, 2));
  Add(Line(0, 16, 1, 0, 40, 1, 2));
  CKeisenPositionTable& table = *manager.GetPositionTable();
  table.SetTransferMode(17);
  EXPECT_EQ(table.TransferRange(0, nullptr, 10, 20, 0, 0, {}), 1);
  EXPECT_TRUE(table.Pending().empty());
  table.SetTransferMode(33);
  EXPECT_EQ(table.TransferRange(0, nullptr, 10, 20, 0, 0, {}), 1);
  ASSERT_EQ(table.Pending().size(), 1u);
  EXPECT_EQ(table.Pending()[0].start, 2) << "relative to the span";
  EXPECT_EQ(table.Pending()[0].end, 4);
  table.SetTransferMode(33);
  EXPECT_TRUE(table.Pending().empty()) << "a new transfer starts empty";
  EXPECT_EQ(table.TransferRange(0, nullptr, 10, -1, 0, 0, {}), 1);
  EXPECT_EQ(table.Pending().size(), 2u) << "-1: everything after the start";
  // Mode 8 ends the transfer. After a copy it only drops the pending entries; after a paste, as
  // the next test shows, it turns them into pieces.
  table.SetTransferMode(8);
  EXPECT_TRUE(table.Pending().empty());
  EXPECT_EQ(manager.GetPieceCount(), 3) << "ending a copy commits nothing";
}

// The order matters: the paste mode is set before the table is loaded, so entries go to the
// pending list; TransferRange then adds the paste position 100 to 2..4; ending the transfer
// inserts the piece at 102..104.
TEST_F(PiecesTest, APastedLineSpanIsAnchoredAtThePasteAndCommittedAtTheEnd) {
  CKeisenPositionTable& table = *manager.GetPositionTable();
  table.SetTransferMode(36);
  ImageBuilder b;
  b.D(1).W(36).D(2).D(4).B(1).B(1).W(1).W(3).B(1).B(0).B(0).B(0).D(0).W(1).D(0).B(0);
  ASSERT_TRUE(Load(b.bytes, 0, 1000));
  EXPECT_EQ(manager.GetPieceCount(), 0) << "a paste's table waits in the pending list";
  ASSERT_EQ(table.CountPending(0), 1);
  EXPECT_EQ(table.TransferRange(0, nullptr, 100, 0, 0, 0, {}), 1);
  table.SetTransferMode(8);
  ASSERT_EQ(manager.GetPieceCount(), 1);
  CKeisenPiece piece;
  ASSERT_EQ(manager.GetPiece(0, piece), 1);
  EXPECT_EQ(piece.start.position, 102);
  EXPECT_EQ(piece.end.position, 104);
}

TEST_F(PiecesTest, ARectangleTravelsByLinesAndColumns) {
  const RowsOfTen rows;
  CKeisenPiece brace = Brace(0, 21, 45, 10);  // tip on the line of position 31
  // Moves both ends from the helper's x 4 to x 8, so that the x stored relative to the rectangle's
  // left side (x 4) is not 0.
  brace.start.x = brace.end.x = 8;
  Add(brace);
  Add(Line(0, 22, 1, 6, 33, 1, 9));
  Add(Line(0, 22, 1, 2, 33, 1, 9));  // starts left of the rectangle
  CKeisenPositionTable& table = *manager.GetPositionTable();
  table.SetTransferMode(65);
  EXPECT_EQ(table.TransferRange(0, &rows, 4, 10, 2, 4, {}), 1);
  ASSERT_EQ(table.Pending().size(), 2u);
  const KeisenPieceEntry copiedBrace = table.Pending()[0];
  EXPECT_EQ(copiedBrace.start, 0);
  EXPECT_EQ(copiedBrace.end, 2);
  EXPECT_EQ(copiedBrace.tipOffset, 1) << "the tip's line, relative";
  EXPECT_EQ(copiedBrace.startX, 4);
  const KeisenPieceEntry copiedLine = table.Pending()[1];

  // In a rectangle paste the entries hold line numbers and relative x values. They mean nothing as
  // text positions until TransferRange has matched them with the pasted lines.
  table.SetTransferMode(68);
  ASSERT_EQ(table.AddEntry(copiedBrace), 1);
  ASSERT_EQ(table.AddEntry(copiedLine), 1);
  const KeisenPastedLine lines[] = {{200, 0, false}, {230, 235, true}, {260, 0, false}};
  EXPECT_EQ(table.TransferRange(0, nullptr, 6, 0, 0, 0, lines), 1);
  table.SetTransferMode(8);
  const std::vector<CKeisenPiece> pieces = All();
  // The three originals are still there. They start near 21, so the two pasted pieces, both at
  // 200, follow them at indexes 3 and 4.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[3].start.position, 200);
  EXPECT_EQ(pieces[3].end.position, 260);
  EXPECT_EQ(pieces[3].tipOffset, 30) << "the tip's line start, never its alternative";
  // The paste's left side is x 6: the brace's relative 4 becomes 10, and the line's relative 2 and
  // 5 become 8 and 11.
  EXPECT_EQ(pieces[3].start.x, 10);
  EXPECT_EQ(pieces[4].start.position, 200);
  EXPECT_EQ(pieces[4].end.position, 235);
  EXPECT_EQ(pieces[4].start.x, 8);
  EXPECT_EQ(pieces[4].end.x, 11);
}

// Pending entries follow stricter rules than stored pieces. An insertion at the start moves the
// start without a boundary flag, and a brace whose tip falls onto its start is removed where a
// stored one would stay as a bow.
TEST_F(PiecesTest, PendingPiecesFollowThePastesOwnChanges) {
  CKeisenPositionTable& table = *manager.GetPositionTable();
  table.SetTransferMode(36);
  KeisenPieceEntry line;
  line.start = 10;
  line.end = 20;
  KeisenPieceEntry brace = line;
  brace.type = CKeisenPiece::kBrace;
  brace.startMark = CKeisenPiece::kTipPlaced;
  brace.tipOffset = 5;
  ASSERT_EQ(table.AddEntry(line), 1);
  ASSERT_EQ(table.AddEntry(brace), 1);
  table.ShiftPending(0, 0, 10, 2);
  EXPECT_EQ(table.Pending()[0].start, 12) << "a pending start at the insertion moves";
  EXPECT_EQ(table.Pending()[0].end, 22);
  EXPECT_EQ(table.Pending()[1].tipOffset, 5) << "the insertion was not after the brace's start";
  // After the first shift the brace runs from 12 to 22 with its tip at 17. One unit put in at 14
  // lies between start and tip, so only the tip and the end move on.
  table.ShiftPending(0, 0, 14, 1);
  EXPECT_EQ(table.Pending()[1].tipOffset, 6);
  // The second argument selects a removal here instead of an insertion. Six units go out from 12,
  // so the tip at 18 lands on the start 12, and the line's end goes from 23 to 17.
  table.ShiftPending(0, 1, 12, 6);
  ASSERT_EQ(table.Pending().size(), 1u) << "the brace whose tip fell onto its start is gone";
  EXPECT_EQ(table.Pending()[0].start, 12);
  EXPECT_EQ(table.Pending()[0].end, 17);
  // Renumbering while entries are pending decides which store they are committed to, so it has to
  // happen before the transfer ends.
  EXPECT_EQ(table.RenumberPending(0, 3), 1);
  EXPECT_EQ(table.CountPending(3), 1);
  EXPECT_EQ(table.CountPending(0), 0);
  table.SetTransferMode(8);
  ASSERT_EQ(manager.GetPieceCount(), 1) << "ending a paste commits its pieces";
  CKeisenPiece piece;
  ASSERT_EQ(manager.GetPiece(0, piece), 1);
  EXPECT_EQ(piece.store, 3u);
}

// The footnote text's last position is its length minus 2: a piece pasted
// there must start and end at or before it; the main text has no such bound.
TEST_F(PiecesTest, APasteIntoTheFootnoteTextKeepsOnlyThePiecesEndingWithinIt) {
  CTextStore* footnote = nullptr;
  ASSERT_TRUE(owner.table.GetStore(CTextStoreTable::kFootnoteText, footnote));
  ASSERT_EQ(footnote->InsertUnitsDefault(0, 8, u"abcdefg\n"), 8);
  // Taken from the store's real count, because the store may hold more than the eight units
  // inserted here. The check below makes sure that the case 2..3 lies inside the bound.
  const std::int32_t last = footnote->Count() - 2;
  ASSERT_GT(last, 3);
  struct Case {
    std::uint32_t store;
    std::int32_t start, end;
    bool kept;
  };
  const Case cases[] = {
      {1, 0, last, true},        {1, 2, 3, true},
      {1, 2, last + 1, false},   {1, last + 1, last + 1, false},
      {0, last + 5, last + 9, true},  // the main text is not bounded by the footnote text
  };
  CKeisenPositionTable& table = *manager.GetPositionTable();
  table.SetTransferMode(36);
  for (const Case& c : cases) {
    KeisenPieceEntry e;
    e.store = c.store;
    e.start = c.start;
    e.end = c.end;
    e.endX = 6;
    ASSERT_EQ(table.AddEntry(e), 1);
  }
  table.SetTransferMode(8);
  std::vector<std::pair<std::uint32_t, std::int32_t>> kept;
  for (const CKeisenPiece& p : All()) kept.emplace_back(p.store, p.end.position);
  std::vector<std::pair<std::uint32_t, std::int32_t>> expected;
  for (const Case& c : cases) {
    if (c.kept) expected.emplace_back(c.store, c.end);
  }
  // Committed pieces come back in list order, the cases stand in the order they were written. Both
  // sides are sorted so that only the set of surviving pieces is compared.
  std::sort(expected.begin(), expected.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, expected);
  EXPECT_TRUE(table.Pending().empty()) << "the pending list is freed once committed";
}

TEST_F(PiecesTest, ACollapseLeavesALowerEdgeEndUnlessHard) {
  for (const bool hard : {false, true}) {
    manager.Init(&owner);
    Add(Line(0, 10, 1, 4, 14, 2, 4));
    // Positions 12 to 20 collapse to 11. The line's end at 14 is on the lower edge, so a soft
    // collapse leaves it there and a hard one moves it to 11. The start at 10 lies before the
    // range and does not move.
    KeisenCollapse range{0, 12, 20, 11, hard};
    ASSERT_EQ(manager.CollapseRange(range), 1);
    CKeisenPiece piece;
    ASSERT_EQ(manager.GetPiece(0, piece), 1);
    EXPECT_EQ(piece.start.position, 10);
    EXPECT_EQ(piece.end.position, hard ? 11 : 14) << hard;
  }
  manager.Init(&owner);
  Add(Brace(0, 10, 30, 5));
  // The tip at 15 lies in the range and goes to 12, which leaves an offset of 2 from the start at
  // 10. The next collapse takes 12 to 10, and the offset would be 0.
  ASSERT_EQ(manager.CollapseRange({0, 14, 16, 12, false}), 1);
  CKeisenPiece piece;
  ASSERT_EQ(manager.GetPiece(0, piece), 1);
  EXPECT_EQ(piece.tipOffset, 2);
  ASSERT_EQ(manager.CollapseRange({0, 10, 13, 10, false}), 1);
  ASSERT_EQ(manager.GetPiece(0, piece), 1);
  EXPECT_EQ(piece.startMark, CKeisenPiece::kBow) << "a tip collapsing onto the start";
  // The result is 0 when the store has no pieces, so callers must not take every result other than
  // 1 for damage.
  EXPECT_EQ(manager.CollapseRange({5, 0, 10, 0, false}), 0) << "a store without pieces";
}

}  // namespace
}  // namespace mavo::ovmavo

// ---- drawing, restyling and erasing between located points ---------------------------------

namespace mavo::ovmavo {
namespace {

// Rows of ten units: line n holds positions 10n .. 10n + 9.
KeisenRowPoint At(std::int32_t line, std::int32_t column, std::uint16_t edge = KeisenPoint::kCentre,
                  std::int32_t half = 0) {
  // The position stops at the row's last unit, but x does not: At(7, 20) has position 79 and x 41.
  // Points to the right of the text can be given this way. A half of 1 moves x by half a column.
  KeisenRowPoint p;
  p.line = line;
  p.first = 10 * line;
  p.last = 10 * line + 9;
  p.position = 10 * line + std::min(column, 9);
  p.edge = edge;
  p.x = 2 * column + half + 1;
  return p;
}

// Does the work of the fixture's All() for any manager, since several tests below build a new one
// for each case.
std::vector<CKeisenPiece> PiecesOf(CKeisenManager& m) {
  std::vector<CKeisenPiece> out;
  for (std::int32_t i = 0; i < m.GetPieceCount(); ++i) {
    CKeisenPiece p;
    EXPECT_EQ(m.GetPiece(i, p), 1);
    out.push_back(p);
  }
  return out;
}

TEST_F(PiecesTest, ALineDrawnBetweenLocatedPointsKeepsHowItWasDrawn) {
  struct Case {
    KeisenRowPoint from, to;
    std::uint8_t direction;
    std::uint8_t startMark, endMark;  // drawn with a start arrow only
    std::int32_t upperX;              // x of the end on the upper row
  } const cases[] = {
      {At(1, 2), At(3, 6), 0, 1, 0, 5},   // down to the right
      {At(1, 6), At(3, 2), 1, 1, 0, 13},  // down to the left
      {At(3, 6), At(1, 2), 2, 1, 0, 5},   // up to the left
      {At(3, 2), At(1, 6), 3, 1, 0, 13},  // up to the right
      {At(2, 7), At(2, 1), 0, 0, 1, 3},   // along a row from the right: the arrows change ends
      {At(4, 3), At(2, 3), 0, 0, 1, 7},   // straight up
      // The lower edge of a row comes after its centre.
      {At(2, 3, KeisenPoint::kLower), At(2, 5), 3, 1, 0, 11},
  };
  for (const Case& c : cases) {
    CKeisenManager m;
    m.Init(&owner);
    ASSERT_EQ(m.DrawFreeLine(0, c.from, c.to, {3, 0xFF, 0}, 1, 0), 1);
    const std::vector<CKeisenPiece> pieces = PiecesOf(m);
    ASSERT_EQ(pieces.size(), 1u);
    const CKeisenPiece& p = pieces[0];
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.line) + " to " + std::to_string(c.to.x));
    EXPECT_EQ(p.direction, c.direction);
    EXPECT_EQ(p.startMark, c.startMark);
    EXPECT_EQ(p.endMark, c.endMark);
    EXPECT_LE(p.start.x, p.end.x);
    EXPECT_LE(p.start.position, p.end.position);
    EXPECT_EQ(p.lineKind, 3);
    EXPECT_EQ(p.colour, 0xFFu);
    KeisenPoint s, e;
    CKeisenManager::GetPiecePoints(p, s, e);
    EXPECT_EQ(s.x, c.upperX);
  }
}

// Two free lines count as the same when both end points agree, whichever way they were drawn. A
// different end (36 against 37) or a different type makes another piece.
TEST_F(PiecesTest, DrawingOverTheSameEndsReplacesAndErasingTakesOnlyExactEnds) {
  ASSERT_EQ(manager.DrawFreeLine(0, At(1, 2), At(3, 6), {}, 1, 0), 1);
  ASSERT_EQ(manager.DrawFreeLine(0, At(1, 2), At(3, 7), {}, 0, 0), 1);
  // The same two ends, drawn the other way: it takes the first one's place.
  ASSERT_EQ(manager.DrawFreeLine(0, At(3, 6), At(1, 2), {}, 0, 1), 1);
  std::vector<CKeisenPiece> pieces = PiecesOf(manager);
  ASSERT_EQ(pieces.size(), 2u);
  // Both lines start at 12. The redrawn one is inserted again behind the line to 37, so it is now
  // at index 1, with the direction and marks of the second drawing.
  EXPECT_EQ(pieces[1].direction, 2);
  EXPECT_EQ(pieces[1].endMark, 1);
  // A brace over the same ends is another piece.
  ASSERT_EQ(manager.DrawBrace(0, At(1, 2), At(3, 2), {}, {}, 0), 1);
  EXPECT_EQ(manager.GetPieceCount(), 3);
  // Finding nothing to erase is not an error: the call still returns 1, and the unchanged count is
  // what shows that no piece was touched.
  ASSERT_EQ(manager.ErasePieces(0, At(1, 2), At(3, 5), kKeisenFreeLines), 1);
  EXPECT_EQ(manager.GetPieceCount(), 3) << "no line ends there";
  // The ends may be given in either order. This line was drawn from row 1 to row 3 and is erased
  // from row 3 to row 1.
  ASSERT_EQ(manager.ErasePieces(0, At(3, 7), At(1, 2), kKeisenFreeLines), 1);
  EXPECT_EQ(manager.GetPieceCount(), 2);
  ASSERT_EQ(manager.ErasePieces(0, At(1, 2), At(3, 2), kKeisenBraces), 1);
  pieces = PiecesOf(manager);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].type, CKeisenPiece::kFreeLine);
}

// Height counts rows and width counts columns. Row 1 to 2 with columns 2 to 4 is exactly twice as
// wide as high and still stands, with direction 0 or 2. Row 2 to 3 with columns 1 to 9 lies down,
// with direction 1 or 3.
TEST_F(PiecesTest, ABraceStandsOrLiesByItsExtentAndKeepsATipOnlyBetweenItsEnds) {
  struct Case {
    KeisenRowPoint from, to, tip;
    std::uint8_t kind;
    std::uint8_t direction;
    std::uint8_t keptKind;
    std::int32_t tipOffset;
  } const cases[] = {
      // Exactly as wide as twice its height: it stands, on the start's x.
      {At(1, 2), At(2, 4), {}, 0, 0, 0, 0},
      {At(1, 6), At(4, 2), {}, 0, 2, 0, 0},
      // Wider: it lies on the start's row.
      {At(2, 1), At(3, 9), {}, 1, 1, 1, 0},
      {At(3, 9), At(2, 1), {}, 1, 3, 1, 0},
      // A tip between the rows of a standing brace, from the start's position.
      {At(1, 4), At(5, 4), At(3, 8), 2, 2, 2, 24},
      // A tip on an end row leaves a bow.
      {At(1, 4), At(5, 4), At(5, 8), 2, 2, 0, 0},
      // A lying brace's tip is an x offset.
      {At(2, 1), At(2, 9), At(2, 5), 2, 3, 2, 8},
  };
  for (const Case& c : cases) {
    CKeisenManager m;
    m.Init(&owner);
    ASSERT_EQ(m.DrawBrace(0, c.from, c.to, c.tip, {}, c.kind), 1);
    const std::vector<CKeisenPiece> pieces = PiecesOf(m);
    ASSERT_EQ(pieces.size(), 1u);
    const CKeisenPiece& p = pieces[0];
    SCOPED_TRACE(std::to_string(c.from.line) + "," + std::to_string(c.from.x) + " to " + std::to_string(c.to.line) +
                 "," + std::to_string(c.to.x));
    EXPECT_EQ(p.type, CKeisenPiece::kBrace);
    EXPECT_EQ(p.direction, c.direction);
    EXPECT_EQ(p.startMark, c.keptKind);
    EXPECT_EQ(p.tipOffset, c.tipOffset);
    // Even directions stand and odd ones lie. The brace is straightened along its axis, so the
    // other coordinate must be equal at both ends.
    const bool standing = c.direction == 0 || c.direction == 2;
    if (standing) {
      EXPECT_EQ(p.start.x, p.end.x);
    } else {
      EXPECT_EQ(p.start.position, p.end.position);
      EXPECT_LT(p.start.x, p.end.x);
    }
  }
}

TEST_F(PiecesTest, ALineChangeRestylesOrErasesThePiecesWithAnEndInItsRegion) {
  ASSERT_EQ(manager.DrawFreeLine(0, At(1, 2), At(3, 6), {1, 0x10, 0}, 0, 0), 1);
  ASSERT_EQ(manager.DrawFreeLine(0, At(5, 2), At(6, 6), {1, 0x10, 0}, 0, 0), 1);
  // Its start lies left of the region, its end on the lower edge of line 3: below a region ending at its centre.
  ASSERT_EQ(manager.DrawFreeLine(0, At(2, 1), At(3, 9, KeisenPoint::kLower), {1, 0x10, 0}, 0, 0), 1);
  // The corners may come in any order. They span rows 2 to 3 and x 11 to 19, and one end inside is
  // enough. The flags choose whether line kind and colour are changed.
  ASSERT_EQ(manager.RestylePieces(0, At(3, 9), At(2, 5), true, true, {4, 0x20, 0}), 1);
  std::vector<CKeisenPiece> pieces = PiecesOf(manager);
  // The pieces are listed by start position, 12, 21, 52, and not in the order they were drawn.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].lineKind, 4) << "its end lies inside";
  EXPECT_EQ(pieces[0].colour, 0x20u);
  EXPECT_EQ(pieces[1].lineKind, 1) << "neither end inside";
  EXPECT_EQ(pieces[2].lineKind, 1) << "below the region";
  // The back-colour flag keeps the colour.
  ASSERT_EQ(manager.RestylePieces(0, At(1, 0), At(7, 20), false, true, {9, 0x30, 1}), 1);
  for (const CKeisenPiece& p : PiecesOf(manager)) EXPECT_NE(p.colour, 0x30u);
  // Asked for both, it changes the kind only.
  const std::vector<CKeisenPiece> coloured = PiecesOf(manager);
  ASSERT_EQ(manager.RestylePieces(0, At(1, 0), At(7, 20), true, true, {9, 0x30, 1}), 1);
  const std::vector<CKeisenPiece> restyled = PiecesOf(manager);
  ASSERT_EQ(restyled.size(), coloured.size());
  for (std::size_t i = 0; i < restyled.size(); ++i) {
    EXPECT_EQ(restyled[i].lineKind, 9) << i;
    EXPECT_EQ(restyled[i].colour, coloured[i].colour) << i;
  }
  // The region covers rows 4 to 7 and x 1 to 5. The line from 52 has only its start there, at x 5,
  // and is deleted whole.
  ASSERT_EQ(manager.DeletePiecesInRegion(0, At(4, 0), At(7, 2)), 1);
  pieces = PiecesOf(manager);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].start.position, 12);
  EXPECT_EQ(pieces[1].start.position, 21);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A point matches only when position, edge and x all agree. For slanted lines the real end points
// are compared and not the stored fields: the line from (46, x 13) to (62, x 5) is stored with
// start.x 5 but is found at x 13.
TEST_F(PiecesTest, APieceIsFoundByAnEndExactlyWhereItWasDrawn) {
  ASSERT_EQ(manager.DrawFreeLine(0, At(1, 2), At(3, 6), {}, 1, 0), 1);
  // Drawn down to the left: its upper end has the larger x.
  ASSERT_EQ(manager.DrawFreeLine(0, At(4, 6), At(6, 2), {}, 0, 1), 1);
  ASSERT_EQ(manager.DrawBrace(0, At(1, 8), At(5, 8), {}, {}, CKeisenPiece::kBow), 1);
  struct Case {
    const char* name;
    KeisenRowPoint at;
    int has;
  } const cases[] = {
      {"a line's start", At(1, 2), 1},
      {"a line's end", At(3, 6), 1},
      {"the lower edge under an end", At(3, 6, KeisenPoint::kLower), 0},
      {"half a column off", At(3, 6, KeisenPoint::kCentre, 1), 0},
      {"the upper end of a line drawn leftwards", At(4, 6), 1},
      {"where its stored start x lies", At(4, 2), 0},
      {"a brace's end", At(5, 8), 1},
      {"on no end", At(2, 4), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(manager.HasPieceEndAt(0, c.at), c.has) << c.name;
  EXPECT_EQ(manager.HasPieceEndAt(1, At(1, 2)), 0) << "another store's point";

  KeisenEndMatch match;
  // The match is told from the end that was asked for: other is the opposite end, nearMark belongs
  // to the end found and farMark to the opposite one. The arrow was drawn at the start, so seen
  // from the end it is the far mark.
  ASSERT_EQ(manager.FindPieceAtEnd(0, At(3, 6), kKeisenFreeLines, match), 1);
  EXPECT_TRUE(match.atEnd);
  EXPECT_EQ(match.other.position, 12);
  EXPECT_EQ(match.other.x, 5);
  EXPECT_EQ(match.nearMark, 0) << "the marks as seen from the end found";
  EXPECT_EQ(match.farMark, 1);
  KeisenEndMatch brace;
  EXPECT_EQ(manager.FindPieceAtEnd(0, At(3, 6), kKeisenBraces, brace), 0);
  ASSERT_EQ(manager.FindPieceAtEnd(0, At(1, 8), kKeisenBraces, brace), 1);
  EXPECT_FALSE(brace.atEnd);
  EXPECT_EQ(brace.other.position, 58);

  // One matching end is enough to delete the whole piece. The brace from 18 and the line from 46
  // remain, in that order.
  ASSERT_EQ(manager.DeletePiecesAt(0, At(3, 6), kKeisenAllPieces), 1);
  const std::vector<CKeisenPiece> left = PiecesOf(manager);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].type, CKeisenPiece::kBrace);
  EXPECT_EQ(left[1].start.position, 46);
}

// Tracking brackets a text change: BeginTrack notes the pieces anchored to the rows, OnTextChanged
// shifts positions as usual, and EndTrack then corrects the noted ends. EndTrack also clears the
// boundary flag, so later insertions follow the ordinary rule again.
TEST_F(PiecesTest, RowsPutInCarryThePiecesAnchoredWhereTheyWentIn) {
  // Lines of ten units: line 1 holds positions 10 to 19.
  const KeisenTrackRows line1{10, 19, 10, 19};
  const CKeisenPiece fromStart = Line(0, 10, 1, 3, 30, 1, 3);
  const CKeisenPiece toBoundary = Line(0, 0, 1, 5, 15, 2, 5);
  struct Case {
    const char* name;
    bool onBoundary;
    std::int32_t at;  // ten units go in here while the rows are tracked
    // At the centre, a start at 10 goes to 20, where an ordinary insertion at 10 would leave it.
    // Under the boundary, the insertion at 20 would not touch the lower-edge end at 15, but
    // tracking carries it to 20, while the start at 10 stays.
    std::int32_t fromStart, fromStartEnd, boundaryEnd;
  } const cases[] = {
      // At the centre: the first line's text goes down, its pieces with it.
      {"at the centre", false, 10, 20, 40, 25},
      // Under the line: only what ended on its lower boundary goes down.
      {"under the boundary", true, 20, 10, 40, 20},
  };
  for (const Case& c : cases) {
    manager.Init(&owner);
    Add(fromStart);
    Add(toBoundary);
    manager.BeginTrack(0, line1, c.onBoundary);
    ASSERT_TRUE(manager.Tracking()) << c.name;
    manager.OnTextChanged(0, c.at, 0, 10, 110);
    ASSERT_EQ(manager.EndTrack(), 1) << c.name;
    EXPECT_FALSE(manager.Tracking()) << c.name;
    EXPECT_FALSE(manager.BoundaryFlag()) << c.name;
    const std::vector<CKeisenPiece> pieces = All();
    ASSERT_EQ(pieces.size(), 2u) << c.name;
    // The two pieces are told apart by x, which this change does not alter, and not by index,
    // which depends on the starts after the move.
    const auto& moved = pieces[0].start.x == 3 ? pieces[0] : pieces[1];
    const auto& other = pieces[0].start.x == 3 ? pieces[1] : pieces[0];
    EXPECT_EQ(moved.start.position, c.fromStart) << c.name;
    EXPECT_EQ(moved.end.position, c.fromStartEnd) << c.name;
    EXPECT_EQ(other.end.position, c.boundaryEnd) << c.name;
    EXPECT_EQ(other.end.edge, KeisenPoint::kLower) << c.name;
  }
  // Nothing is tracked in a document without pieces.
  CKeisenManager empty;
  empty.Init(&owner);
  empty.BeginTrack(0, line1, true);
  EXPECT_FALSE(empty.Tracking());
  EXPECT_FALSE(empty.BoundaryFlag());
}

// Runs before the text itself is deleted, so positions after the rows are still the old ones: the
// brace still ends at 45 and the last line still starts at 50. The later OnTextChanged for the
// deletion shifts them.
TEST_F(PiecesTest, RowsTakenOutTakeTheirPiecesAndPullEndsUpToTheLineAbove) {
  const KeisenTrackRows rows{20, 29, 30, 39};  // lines 2 and 3
  Add(Line(0, 22, 1, 3, 35, 1, 3));            // inside: goes
  Add(Line(0, 5, 1, 5, 25, 1, 5));             // ends inside: pulled up to line 1's last unit
  Add(Line(0, 25, 1, 7, 45, 1, 7));            // starts inside: left to the text's deletion
  Add(Brace(0, 6, 45, 19));                    // its tip inside: a bow
  Add(Line(0, 50, 1, 2, 60, 1, 2));            // after: untouched
  ASSERT_EQ(manager.ApplyRowRemoval(0, rows, 19, false), 1);
  const std::vector<CKeisenPiece> pieces = All();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].end.position, 19);
  EXPECT_EQ(pieces[1].type, CKeisenPiece::kBrace);
  EXPECT_EQ(pieces[1].startMark, CKeisenPiece::kBow);
  EXPECT_EQ(pieces[1].end.position, 45);
  EXPECT_EQ(pieces[2].start.position, 25);
  EXPECT_EQ(pieces[3].start.position, 50);

  // Taken out under a boundary line: a piece ending on the last row's lower edge stays.
  manager.Init(&owner);
  Add(Line(0, 22, 1, 9, 33, 2, 9));
  Add(Line(0, 22, 1, 4, 33, 1, 4));
  // With the boundary flag set, the end at 33 on the lower edge counts as lying on the boundary
  // line and not in the rows, so that piece stays unchanged. The other has the same positions but
  // ends on edge 1, and goes with the rows.
  ASSERT_EQ(manager.ApplyRowRemoval(0, rows, 19, true), 1);
  const std::vector<CKeisenPiece> kept = All();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].end, (KeisenPoint{33, KeisenPoint::kLower, 9}));
}

}  // namespace
}  // namespace mavo::ovmavo

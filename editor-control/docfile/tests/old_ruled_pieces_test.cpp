// Ruled-line pieces of an older-format file: a version-4 file saved by the
// live control gets a piece list beside its body, and a load by the control
// puts each piece on the text positions of its lines.

#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/ruled_pieces.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

// Drives the piece list in both directions through real editors and in-memory storages. For
// loading, hand-made eight-word records are put in a storage beside a body saved by one editor,
// and a second editor opens it, so what it shows can only have come from the storage. For saving,
// pieces are added to a live store, the raw records are compared word for word, and the same
// storage is then loaded again. The body must be saved before the pieces mean anything, because a
// record names lines and a loaded piece names text positions.
constexpr std::uint32_t kStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The eight 16-bit words of a piece record.
struct Words {
  // The order of these members is the order in the file, and the brace-initialised cases below
  // depend on it.
  std::uint16_t code, grid1, line1, grid2, line2, flags, kind, last;
};

oldformat::FixedRecord RecordOf(const Words& w) {
  const std::uint16_t words[] = {w.code, w.grid1, w.line1, w.grid2, w.line2, w.flags, w.kind, w.last};
  std::uint8_t bytes[16];
  // Each word is stored low byte first, so code 0x9101 becomes the bytes 01 91.
  for (int i = 0; i < 8; ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(words[i]);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  oldformat::FixedRecord record(oldformat::FixedLayoutId::kSideRecord23);
  EXPECT_EQ(record.Decode(bytes, sizeof bytes), sizeof bytes);
  return record;
}

class OldRuledPiecesTest : public DocumentFileTest {
 protected:
  // Three paragraphs of one line each, at text positions 0, 4 and 8.
  static std::shared_ptr<Storage> SavedWithPieces(HWND frame, const std::vector<Words>& pieces) {
    // This editor is gone when the function returns; only the storage is handed on, and the caller
    // loads it into an editor of its own.
    Editor source(frame);
    CTextStore& main = source.Main();
    const std::u16string text = u"one\ntwo\nsix\n";
    // The text goes in before the store's last unit, hence Count() - 1.
    EXPECT_EQ(main.InsertUnitsDefault(main.Count() - 1, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    // A fatal assertion needs a function returning void, so failures here are recorded with EXPECT
    // and a null result lets the caller stop with its own ASSERT.
    if (!root) return nullptr;
    EXPECT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
    // The piece list as the codec writes stream 23.
    oldformat::CRecordCodec codec(source.Control().GetDocumentModel());
    // 0xFFFF is the value that signals a record was not added, so each record must return
    // something else.
    for (const Words& w : pieces) EXPECT_NE(codec.AddRuledLinePiece(0, RecordOf(w)), 0xFFFF);
    auto stream = codec.CreateStream(*root, oldformat::kMainPieceStream);
    EXPECT_NE(stream, nullptr);
    if (stream) {
      EXPECT_EQ(codec.WriteRuledLinePieces(0, stream.get()), 1);
    }
    return root;
  }
  // Reads the loaded pieces by index in the order the manager holds them. If the store is not a
  // CKeisenManager the list is empty, and the size checks of the callers fail instead of a null
  // pointer being used.
  static std::vector<CKeisenPiece> PiecesOf(Editor& e) {
    auto* manager = dynamic_cast<CKeisenManager*>(e.Control().GetDocumentModel()->GetKeisenStore());
    std::vector<CKeisenPiece> out;
    if (!manager) return out;
    for (std::int32_t i = 0; i < manager->GetPieceCount(); ++i) {
      CKeisenPiece piece;
      EXPECT_EQ(manager->GetPiece(i, piece), 1);
      out.push_back(piece);
    }
    return out;
  }
};

TEST_F(OldRuledPiecesTest, PiecesOfAFileStandOnTheTextPositionsOfTheirLines) {
  // One record and the piece it must load as. A KeisenPoint lists text position, edge and x, where
  // edge 2 is the lower one.
  struct Case {
    const char* what;
    Words record;
    KeisenPoint start, end;
    std::uint16_t type;
    std::uint8_t direction, startMark;
    std::uint16_t endMark;
    std::int32_t tipOffset;
    std::uint16_t lineKind;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"grid word 3 with flag bit 0 is position 8; lower edges from bits 1 and 3",
       {0x9101, 3, 0, 5, 2, 0x1 | 0x2 | 0x8, 0x32, 0}, {0, 2, 8}, {8, 2, 11}, 1, 0, 0, 0, 0, 2, oldformat::ColourOfCode(3)},
      {"a line's two arrows and its direction; no colour with bit 7",
       {0x9101, 0, 1, 2, 1, 0x4000 | 0x4, 0x85, 0x0011}, {4, 1, 1}, {4, 1, 6}, 1, 1, 1, 1, 0, 5, 0},
      {"a brace of end kind 1 has no depth", {0x8102, 1, 0, 1, 2, 0x8000, 0x1, 0x4005}, {0, 1, 3}, {8, 1, 3}, 2, 2, 1, 0, 0,
       1, oldformat::ColourOfCode(0)},
      {"a brace across rows measures its depth in lines", {0x8102, 1, 0, 1, 2, 0, 0x1, 0x8003}, {0, 1, 3}, {8, 1, 3}, 2, 0,
       2, 2, 4, 1, oldformat::ColourOfCode(0)},
      {"a brace across columns has twice the value", {0x8102, 1, 1, 4, 1, 0x4000 | 0x2, 0x1, 0x8005}, {4, 2, 3}, {4, 1, 9},
       2, 1, 2, 2, 10, 1, oldformat::ColourOfCode(0)},
  };
  // Every case gets a fresh storage and a fresh editor, so no piece carries over from the case
  // before.
  for (const Case& c : cases) {
    const auto root = SavedWithPieces(frame_, {c.record});
    ASSERT_NE(root, nullptr);
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1) << c.what;
    const auto pieces = PiecesOf(back);
    ASSERT_EQ(pieces.size(), 1u) << c.what;
    const CKeisenPiece& p = pieces[0];
    EXPECT_EQ(p.store, 0u) << c.what;
    EXPECT_EQ(p.start, c.start) << c.what;
    EXPECT_EQ(p.end, c.end) << c.what;
    EXPECT_EQ(p.type, c.type) << c.what;
    EXPECT_EQ(p.direction, c.direction) << c.what;
    EXPECT_EQ(p.startMark, c.startMark) << c.what;
    EXPECT_EQ(p.endMark, c.endMark) << c.what;
    EXPECT_EQ(p.tipOffset, c.tipOffset) << c.what;
    EXPECT_EQ(p.lineKind, c.lineKind) << c.what;
    EXPECT_EQ(p.colour, c.colour) << c.what;
  }
}

TEST_F(OldRuledPiecesTest, APieceOnALineTheBodyDoesNotHaveIsPassedOverAndTheRestKeepTheirOrder) {
  const auto root = SavedWithPieces(frame_, {{0x9101, 0, 2, 3, 2, 0, 1, 0},
                                             {0x9101, 0, 99, 3, 0, 0, 1, 0},
                                             {0x9101, 0, 0, 3, 1, 0, 1, 0},
                                             {0x8102, 0, 0, 0, 1, 0, 1, 0x8000 | 0x3FFF}});
  ASSERT_NE(root, nullptr);
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  const auto pieces = PiecesOf(back);
  ASSERT_EQ(pieces.size(), 2u) << "line 99 and a depth past the last line name no text";
  EXPECT_EQ(pieces[0].start.position, 0) << "ordered by their start positions";
  EXPECT_EQ(pieces[0].end.position, 4);
  EXPECT_EQ(pieces[1].start.position, 8);
  EXPECT_EQ(back.MainText(), u"one\ntwo\nsix\n");
}

// The piece list stream of a saved file as records of eight words.
std::vector<std::vector<std::uint16_t>> PieceRecords(Storage& root) {
  // Raw records are read without a document model, so the words are seen before any line is turned
  // into a position. A missing stream or a failed read gives an empty list, which the comparison
  // with the expected records catches.
  oldformat::CRecordCodec codec(nullptr);
  std::vector<std::vector<std::uint16_t>> out;
  auto stream = codec.OpenStream(root, oldformat::kMainPieceStream);
  if (!stream || codec.ReadRuledLinePieces(stream.get(), 0) != 1) return out;
  for (int i = 0; i < codec.RuledLinePieceCount(0); ++i) {
    oldformat::FixedRecord record(oldformat::FixedLayoutId::kSideRecord23);
    EXPECT_EQ(codec.GetRuledLinePiece(0, record, i), 1);
    std::vector<std::uint16_t> words;
    // Value takes a byte offset, so the eight words are at 0, 2 and so on up to 14.
    for (std::size_t at = 0; at < 16; at += 2) words.push_back(static_cast<std::uint16_t>(record.Value(at)));
    out.push_back(words);
  }
  return out;
}

TEST_F(OldRuledPiecesTest, ASavedDocumentsPiecesAreWrittenOnTheirLinesAndComeBack) {
  Editor source(frame_);
  CTextStore& main = source.Main();
  const std::u16string text = u"one\ntwo\nsix\n";
  ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  KeisenStore& store = *source.Control().GetDocumentModel()->GetKeisenStore();
  const auto line = [](std::int32_t from, std::int32_t fromX, std::int32_t to, std::int32_t toX) {
    KeisenPieceValues v;
    v.startPosition = from;
    v.startX = fromX;
    v.endPosition = to;
    v.endX = toX;
    v.lineKind = 2;
    return v;
  };
  // Between grid positions 7 and 3 on lines 0 and 2; between 0 and 4 on line
  // 1 with its lower edges and arrows; a point on line 1; a brace on line 2
  // whose tip stands a line lower (line 0 to 2, tip on the lower edge of 1).
  KeisenPieceValues arrows = line(5, 0, 6, 4);
  arrows.startEdge = arrows.endEdge = 2;
  arrows.startMark = 1;
  arrows.direction = 3;
  KeisenPieceValues brace = line(1, 5, 9, 5);
  brace.type = 2;
  brace.startMark = 2;
  brace.endMark = 2;
  brace.tipOffset = 4;
  // The brace is added last but starts at position 1, before the arrows at 5, so it is expected as
  // the second record.
  for (const KeisenPieceValues& v : {line(0, 3, 8, 7), arrows, line(5, 5, 5, 5), brace}) {
    ASSERT_TRUE(store.AddLoadedPiece(0, v));
  }
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);

  const auto records = PieceRecords(*root);
  const auto kind = static_cast<std::uint16_t>(2 | (oldformat::CodeOfColour(0) << 4));
  // An odd x is stored as (x - 1) / 2, so 3 and 7 become 1 and 3. The arrows' end x of 4 becomes 1
  // with half bit 0x4, while their start x of 0 is below the smallest value a record can express
  // and is stored as grid word 0 with no half bit.
  const std::vector<std::vector<std::uint16_t>> expected = {
      // code, P1, line, P2, line, flags, kind and colour, last
      {0x9101, 1, 0, 3, 2, 0x0000, kind, 0x0000},
      {0x8102, 2, 0, 2, 2, 0x0000, kind, 0x8003},
      {0x9101, 0, 1, 1, 1, 0x4000 | 0x4 | 0x2 | 0x8, kind, 0x0010},
  };
  EXPECT_EQ(records, expected) << "the point piece is not stored";

  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  const auto pieces = PiecesOf(back);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].start, (KeisenPoint{0, 1, 3}));
  EXPECT_EQ(pieces[0].end, (KeisenPoint{8, 1, 7}));
  EXPECT_EQ(pieces[1].type, CKeisenPiece::kBrace);
  EXPECT_EQ(pieces[1].tipOffset, 4) << "the tip's line less the first line's position";
  EXPECT_EQ(pieces[1].endMark, 2);
  EXPECT_EQ(pieces[2].start, (KeisenPoint{4, 2, 1}));
  EXPECT_EQ(pieces[2].end, (KeisenPoint{4, 2, 4}));
  EXPECT_EQ(pieces[2].direction, 1) << "direction 3 is stored as 1 with its arrows exchanged";
  EXPECT_EQ(pieces[2].startMark, 0);
  EXPECT_EQ(pieces[2].endMark, 1);
}

}  // namespace
}  // namespace mavo::ovmavo

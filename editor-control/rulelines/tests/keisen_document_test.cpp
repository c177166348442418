// Free lines and braces in a live document: saved with the main text's
// position tables, loaded back, moved by typing and taken back by undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_result.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

constexpr std::u16string_view kPositionTables = u"DocumentTextPositionTables";
constexpr std::uint32_t kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
// In transacted mode what is written reaches the file only with Commit on the root storage.
constexpr std::uint32_t kWriteMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;

// A file that cannot be opened is reported as a test failure, but a stream that cannot be opened
// just gives an empty result. Callers notice that case when they search or compare the bytes.
Bytes StreamOf(const std::filesystem::path& file, std::u16string_view name) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(OpenCompoundFile(file, kReadMode, &root), S_OK);
  std::shared_ptr<Stream> s;
  if (!root || Failed(root->OpenStream(name, kReadMode, &s))) return {};
  ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), S_OK);
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  if (!bytes.empty()) {
    EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
  }
  return bytes;
}

// An ASSERT in here ends only this helper, not the test that called it. The storage and stream are
// released on return, so the file can be opened exclusively again by the load that follows.
void ReplaceStream(const std::filesystem::path& file, std::u16string_view name, const Bytes& bytes) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, kWriteMode, &root), S_OK);
  std::shared_ptr<Stream> s;
  // STGM_CREATE replaces the stream of that name, so no bytes of a longer old one stay behind the
  // new content.
  ASSERT_EQ(root->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s), S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
}

// The document model hands out its ruled-line store through a more general type, so the cast is
// needed to reach the pieces and the insert calls.
CKeisenManager& ManagerOf(Editor& e) {
  auto* manager = dynamic_cast<CKeisenManager*>(e.Control().GetDocumentModel()->GetKeisenStore());
  EXPECT_NE(manager, nullptr);
  return *manager;
}

// Pieces come back in store order, which matters because the tests compare whole vectors.
std::vector<CKeisenPiece> PiecesOf(Editor& e) {
  CKeisenManager& m = ManagerOf(e);
  std::vector<CKeisenPiece> out(static_cast<std::size_t>(m.GetPieceCount()));
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(m.GetPiece(static_cast<std::int32_t>(i), out[i]), 1);
  return out;
}

class KeisenDocumentTest : public DocumentFileTest {
 protected:
  // A document with a free line and a brace on the lines of "def" and "ghi".
  std::filesystem::path SavedWithPieces(const char* name) {
    const std::filesystem::path file = folder_ / name;
    Editor e(frame_);
    e.Type(u"abc\ndef\nghi");
    // The offset is looked up in the text instead of being counted by hand, so the pieces stay on
    // their letters whatever precedes them in the main text.
    const auto d = static_cast<std::int32_t>(e.MainText().find(u'd'));
    // The line is drawn from the later position back to the earlier one. The piece afterwards has
    // its start at d and its end at d + 5, which the expected bytes of the first test depend on.
    line_ = CKeisenPiece::DrawnLine({d + 5, 2, 7}, {d, 1, 3}, 1, 0);
    line_.lineKind = 2;
    line_.colour = 0x123456;
    brace_.SetType(CKeisenPiece::kBrace);
    brace_.start = {d + 1, 1, 9};
    brace_.end = {d + 6, 2, 9};
    brace_.startMark = CKeisenPiece::kTipPlaced;
    brace_.endMark = 2;
    brace_.tipOffset = 4;
    brace_.direction = 1;
    CKeisenManager& m = ManagerOf(e);
    EXPECT_NE(m.EnsureStore(), nullptr);
    for (const CKeisenPiece& p : {line_, brace_}) {
      std::int32_t at = 0;
      // The index is asked for just before each insertion, because the piece added before may have
      // changed where the next one belongs.
      EXPECT_EQ(m.Store()->FindInsertIndex(at, p), 1);
      EXPECT_EQ(m.InsertPiece(at, p), 1);
    }
    EXPECT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    return file;
  }

  // Both pieces are kept as members so that a test can compare them with what a second editor
  // loads.
  CKeisenPiece line_;
  CKeisenPiece brace_;
};

TEST_F(KeisenDocumentTest, ASavedDocumentsPiecesLoadAndSaveBackByteForByte) {
  const std::filesystem::path file = SavedWithPieces("pieces.omd");
  const std::int32_t d = line_.start.position;
  ImageBuilder table;
  // The table's head is its kind 1, the count 2 and a further word. Numbers are stored high byte
  // first, as the byte patterns searched for in the damage tests show.
  table.W(1).D(2).W(36);
  // The free line was drawn up and to the left: stored downwards, direction 2, its arrow where it began.
  table.D(d).D(d + 5).B(1).B(2).W(3).W(7).B(1).B(2).B(1).B(0).D(0).W(2).D(0x123456).B(0);
  table.D(d + 1).D(d + 6).B(1).B(2).W(9).W(9).B(2).B(1).B(2).W(2).D(4).W(0).D(0).B(0);
  // The stream can hold other tables around this one, so the expected bytes are searched for
  // instead of compared with the whole.
  const Bytes saved = StreamOf(file, kPositionTables);
  EXPECT_NE(std::search(saved.begin(), saved.end(), table.bytes.begin(), table.bytes.end()), saved.end())
      << "the main text's position tables hold the kind-1 table";

  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(PiecesOf(back), (std::vector<CKeisenPiece>{line_, brace_}));
  const std::filesystem::path copy = folder_ / "copy.omd";
  ASSERT_EQ(back.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  // Equal bytes after load and save show that nothing in the stream was lost or reordered,
  // including what the pieces' comparison does not cover.
  EXPECT_EQ(StreamOf(copy, kPositionTables), saved);
}

TEST_F(KeisenDocumentTest, TypingMovesThePiecesAndUndoAndRedoTakeThemAlong) {
  const std::filesystem::path file = SavedWithPieces("typing.omd");
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::vector<CKeisenPiece> loaded = PiecesOf(e);
  ASSERT_EQ(loaded.size(), 2u);
  // With the caret at the very beginning, the two typed units go in ahead of both pieces. Each
  // start and end therefore moves by exactly 2, and nothing else in a piece may change.
  ASSERT_EQ(e.Control().GetEditCaret()->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  testing::TypeAtCaret(e.Control(), u"xy");
  std::vector<CKeisenPiece> moved = loaded;
  for (CKeisenPiece& p : moved) {
    p.start.position += 2;
    p.end.position += 2;
  }
  EXPECT_EQ(PiecesOf(e), moved);
  // One undo takes back both typed letters as far as the pieces are concerned, and one redo moves
  // them by 2 again.
  ASSERT_EQ(e.Control().GetUndoManager()->Undo(), 1);
  EXPECT_EQ(PiecesOf(e), loaded);
  ASSERT_EQ(e.Control().GetUndoManager()->Redo(), 1);
  EXPECT_EQ(PiecesOf(e), moved);
}

TEST_F(KeisenDocumentTest, DamagedPieceTablesFailTheLoadClearly) {
  const std::filesystem::path file = SavedWithPieces("damaged.omd");
  const Bytes saved = StreamOf(file, kPositionTables);
  const Bytes head = {0, 1, 0, 0, 0, 2, 0, 36};
  const auto at = std::search(saved.begin(), saved.end(), head.begin(), head.end());
  ASSERT_NE(at, saved.end());
  // The count follows the two-byte kind, hence the 2 added to where the head was found.
  const std::size_t count = static_cast<std::size_t>(at - saved.begin()) + 2;
  const struct {
    const char* name;
    std::size_t offset;
    Bytes bytes;
  } cases[] = {
      {"a count past the data", count, {0x7F, 0xFF, 0xFF, 0xFF}},
      {"a negative count", count, {0xFF, 0xFF, 0xFF, 0xFE}},
  };
  for (const auto& c : cases) {
    Bytes damaged = saved;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.offset));
    const std::filesystem::path bad = folder_ / "bad.omd";
    // The good file is copied afresh for each case, so the damage of one does not carry over to
    // the next, and the original remains for the last check.
    std::filesystem::copy_file(file, bad, std::filesystem::copy_options::overwrite_existing);
    ReplaceStream(bad, kPositionTables, damaged);
    Editor e(frame_);
    EXPECT_NE(e.Call(u"Load", {U16(bad)}).ToLong(), 0) << c.name;
  }
  // Loading the undamaged file last shows that the refusals came from the changed count and not
  // from the fixture or the file.
  Editor good(frame_);
  ASSERT_EQ(good.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(PiecesOf(good).size(), 2u);
}


TEST_F(KeisenDocumentTest, ATableOfAnUnknownKindEndsTheReading) {
  const std::filesystem::path file = SavedWithPieces("unknown.omd");
  Bytes tables = StreamOf(file, kPositionTables);
  const Bytes head = {0, 1, 0, 0, 0, 2, 0, 36};
  const auto at = std::search(tables.begin(), tables.end(), head.begin(), head.end());
  ASSERT_NE(at, tables.end());
  // The end word after the free line (29 bytes) and the brace (30 bytes) becomes kind 7.
  const auto end = at + static_cast<std::ptrdiff_t>(head.size() + 29 + 30);
  // This guards the offset of 8 + 29 + 30 = 67 bytes: should a record change its length, the test
  // stops here instead of overwriting some other field.
  ASSERT_EQ(Bytes(end, end + 2), (Bytes{0xFF, 0xFF}));
  // The high byte comes first, so 0 and then 7 make the word 7.
  end[1] = 7;
  end[0] = 0;
  ReplaceStream(file, kPositionTables, tables);
  Editor e(frame_);
  // Unlike a bad count, an unknown kind is no reason to refuse the document: the load succeeds and
  // the pieces read before it are kept.
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(PiecesOf(e), (std::vector<CKeisenPiece>{line_, brace_}));
}

}  // namespace
}  // namespace mavo::ovmavo

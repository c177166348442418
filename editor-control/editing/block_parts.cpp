/*
 * Finds what a block covers apart from its text. One function has the rectangle list gather frame
 * ids between two corner places, and the other walks a store's ruled-line pieces and deletes those
 * lying wholly within the given bounds. They share no state, and both report a failure apart from
 * an empty result.
 */
#include "editor-control/editing/block_parts.h"

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/rect_line_list.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece.h"

namespace mavo::ovmavo {
namespace {

// The rectangle list's kind for frames.
constexpr std::int32_t kFrameRectKind = 13;
// The flows the rectangle list walks: the main text's.
constexpr std::int32_t kMainFlowStore = 0;

// All four bounds count as inside, the right one too: with left 4 and right 10, a point at x 10
// passes and one at 11 does not.
bool Inside(const KeisenPoint& p, std::int32_t from, std::int32_t to, std::int32_t left, std::int32_t right) {
  return p.position >= from && p.position <= to && p.x >= left && p.x <= right;
}

}  // namespace

bool ListBlockFrames(CEditText& text, const BlockRect& block, std::vector<std::int32_t>& frames) {
  frames.clear();
  CTextFlow* flow = text.GetFlow();
  if (!flow || !flow->GetManager()) return false;
  // Frames stand in the main text's areas only.
  if (text.GetPartNumber() != kMainFlowStore) return true;
  const CRectLineList::Place start{kMainFlowStore, block.page, block.firstLine, block.left};
  const CRectLineList::Place end{kMainFlowStore, block.page, block.lastLine, block.right};
  CRectLineList list;
  if (list.CollectBetween(flow->GetManager(), start, end, kFrameRectKind) != 1) return false;
  for (std::int32_t id = list.First(); id >= 0; id = list.Next()) frames.push_back(id);
  return true;
}

std::int32_t RemoveBlockPieces(KeisenStore* pieces, std::uint16_t store, std::int32_t from, std::int32_t to,
                               std::int32_t left, std::int32_t right) {
  auto* manager = dynamic_cast<CKeisenManager*>(pieces);
  if (!manager || !manager->Store()) return 0;
  std::int32_t removed = 0;
  std::int32_t index = 0;
  if (manager->FindStoreStart(store, index) < 0) return -1;
  manager->BeginBatch();
  for (;;) {
    CKeisenPiece piece;
    const int found = manager->FindPieceInRange(store, from, to, index, kKeisenAllPieces, &piece);
    if (found <= 0) {
      manager->EndBatch();
      return found < 0 ? -1 : removed;
    }
    KeisenPoint a;
    KeisenPoint b;
    CKeisenManager::GetPiecePoints(piece, a, b);
    if (!Inside(a, from, to, left, right) || !Inside(b, from, to, left, right)) {
      // Only a kept piece moves the index on; after a deletion the search resumes at the same
      // index.
      ++index;
      continue;
    }
    // The batch has to be closed on every way out of the loop. A failure here does not bring back
    // pieces deleted in earlier rounds.
    if (manager->DeletePiece(index) != 1) {
      manager->EndBatch();
      return -1;
    }
    ++removed;
  }
}

}  // namespace mavo::ovmavo

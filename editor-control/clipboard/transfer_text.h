#pragma once
// The block clearer: what lies inside a block's rectangle goes (text,
// frames, ruled-line pieces, or a choice of them) while the text right of
// the rectangle keeps its place, removed text giving way to blanks of its
// width. Made on the stack by the clear, the block cut and the block move.

#include <cstdint>
#include <vector>

#include "editor-control/clipboard/copy_line_text.h"

namespace mavo::ovmavo {

class CRangeUnit;
class CUndoManager;
class FragmentHost;

class CTransferText final : public CCopyLineText {
 public:
  // Clear kinds: IRange.Clear's modes 1-4, and the cut or move of a block.
  static constexpr int kClearAll = 3;
  static constexpr int kClearText = 4;
  static constexpr int kClearRuledLines = 5;
  static constexpr int kClearFrames = 6;
  static constexpr int kClearCut = 7;

  CTransferText(CEditPublic* edit, FragmentHost& host);

  // 1; -90 for a range that is not a block, -1 when its part has no lines,
  // -100 for text in a fields-only document, which the clear does not take.
  // On ruled-line lines the text of each cell goes, its tags stay. A frame or ruled-line
  // step that cannot be done ends it with 1 and the text untouched; a line
  // that cannot be cleared stops the walk, the lines before it stay cleared.
  [[nodiscard]] std::int32_t ClearBlock(CRangeUnit& range, int kind);
  // Inside a block move the mover keeps the undo step: the clear leaves it open.
  void SetInsideMove(bool on) { insideMove_ = on; }

 private:
  [[nodiscard]] std::int32_t BeginBlockClear(CRangeUnit& range);
  void SaveCaretCell();
  [[nodiscard]] bool ClearBlockFrames();
  [[nodiscard]] bool ClearBlockRuledLines();
  [[nodiscard]] bool ClearBlockTextLines();
  [[nodiscard]] bool ClearBlockLine(std::int32_t line);
  // Deletes count units at position and puts blanks half-width blanks there; false when either fails.
  [[nodiscard]] bool DeleteAndPad(std::int32_t position, std::int32_t count, std::int32_t blanks);
  void RestoreCaretAfterClear();

  FragmentHost& host_;
  CUndoManager* log_ = nullptr;
  std::uint16_t part_ = 0;
  std::int32_t page_ = 0;
  std::int32_t firstLine_ = 0;
  std::int32_t lastLine_ = 0;
  std::int32_t left_ = 0;   // half-width cells [left_, right_)
  std::int32_t right_ = 0;
  std::uint32_t state_ = 0;
  std::int32_t caretLine_ = -1;
  std::int32_t caretPoint_ = 0;
  bool insideMove_ = false;
  bool fullRefresh_ = false;
};

}  // namespace mavo::ovmavo

#pragma once
// The edit caret, as far as the undo log and the text streams need it so far:
// the replay of its mode records and the page it stands on. The caret engine
// grows around it.

#include <cstdint>

#include "editor-control/shell/char_scale_state.h"

namespace mavo::ovmavo {

class CUndoManager;

class CEditCaret {
 public:
  static constexpr std::uint32_t kModeRecordSize = 80;  // types 71 and 72

  // Types 71-74; false for any other type.
  bool ReplayModeUndo(std::uint32_t type, CUndoManager& log);
  // Appends the caret's mode records after a step boundary; none yet.
  void RecordModeUndo(CUndoManager& log);
  // 0-based page of the caret; negative when it stands on none (no layout yet).
  std::int32_t GetPage() const { return page_; }
  void SetPage(std::int32_t page) { page_ = page; }

  // The caret mode the edit mode sets; it selects the accelerator table.
  int GetCaretMode() const { return caretMode_; }
  void SetCaretMode(int mode) { caretMode_ = mode; }
  // The state in which the arrow keys move the cursor only.
  bool IsMoveCursorState() const { return moveCursorState_; }
  void SetMoveCursorState(bool on) { moveCursorState_ = on; }
  // The frame form of edit mode 16.
  bool IsFrameForm() const { return frameForm_; }
  void SetFrameForm(bool on) { frameForm_ = on; }
  void Redisplay() { ++redisplays_; }
  int Redisplays() const { return redisplays_; }
  // Ends the ruled-line operation of a compatibility sub-mode.
  void EndRuledLineOperation() { ++ruledLineEnds_; }
  int RuledLineEnds() const { return ruledLineEnds_; }
  // The state of the current ruled-line object (2: being drawn).
  int RuledLineObjectState() const { return ruledLineState_; }
  void SetRuledLineObjectStateForTests(int state) { ruledLineState_ = state; }
  CCharScaleState& CharScale() { return charScale_; }
  // The scale of the character input attribute.
  CharScaleBytes& InputScale() { return inputScale_; }

 private:
  int caretMode_ = 0;
  bool moveCursorState_ = false;
  bool frameForm_ = false;
  int redisplays_ = 0;
  int ruledLineEnds_ = 0;
  int ruledLineState_ = 0;
  CCharScaleState charScale_;
  CharScaleBytes inputScale_;
  std::int32_t page_ = -1;
};

}  // namespace mavo::ovmavo

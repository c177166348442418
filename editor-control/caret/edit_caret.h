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

  // Range designation: the range unit (internal numbers 0-7), the mask of the
  // units the host allows, the unit a new range starts with, the ranges set.
  int RangeUnit() const { return rangeUnit_; }
  void SetRangeUnit(int unit) { rangeUnit_ = unit; }
  std::uint32_t EnabledRangeUnits() const { return enabledUnits_; }
  void SetEnabledRangeUnits(std::uint32_t mask) { enabledUnits_ = mask; }
  int RangeStartUnit() const { return rangeStartUnit_; }
  void SetRangeStartUnit(int unit) { rangeStartUnit_ = unit; }
  // Starts a range at a position (-2: the caret); 1 when started.
  int StartRange(std::int32_t position);
  bool HasRange() const { return rangeCount_ > 0; }
  void ResetRangeState() { rangeCount_ = 0; }
  void CancelRanges() { rangeCount_ = 0; }
  // Steps the range back in one direction (forward) or the other; true when done.
  bool StepRangeBack(bool forward);
  int RangeBackSteps() const { return rangeBackSteps_; }

  // Keyboard frame operation of the frame unit.
  bool IsFrameUnitKeyMode() const { return frameKeyMode_; }
  // Nonzero when it could start.
  int StartFrameKeyMode();
  void EndFrameKeyMode() { frameKeyMode_ = false; }
  void RefuseFrameKeyModeForTests(bool refuse) { refuseFrameKeyMode_ = refuse; }
  // The frame-selection word.
  std::uint32_t FrameSelectionWord() const { return frameSelection_; }
  void SetFrameSelectionWord(std::uint32_t word) { frameSelection_ = word; }
  // The operation of edit mode 3, and the operation marked pending.
  void EndCaretMode3() { ++mode3Ends_; }
  int Mode3Ends() const { return mode3Ends_; }
  bool HasPendingOperation() const { return pendingOperation_; }
  void SetPendingOperation(bool on) { pendingOperation_ = on; }
  void EndPendingCaretOperation() { pendingOperation_ = false; }
  // The move-cursor mode word (0 none, 1 on, 2 being switched off).
  std::int32_t MoveCursorModeWord() const { return moveCursorMode_; }
  void SetMoveCursorModeWord(std::int32_t word) { moveCursorMode_ = word; }
  // The character pitch of the line part at the caret, in half units.
  std::int32_t CharPitchX2() const { return charPitchX2_; }
  void SetCharPitchX2ForTests(std::int32_t pitch) { charPitchX2_ = pitch; }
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
  int rangeUnit_ = 0;
  std::uint32_t enabledUnits_ = 0xFF;
  int rangeStartUnit_ = 0;
  int rangeCount_ = 0;
  int rangeBackSteps_ = 0;
  bool frameKeyMode_ = false;
  bool refuseFrameKeyMode_ = false;
  std::uint32_t frameSelection_ = 0;
  int mode3Ends_ = 0;
  bool pendingOperation_ = false;
  std::int32_t moveCursorMode_ = 0;
  std::int32_t charPitchX2_ = 0;
};

}  // namespace mavo::ovmavo

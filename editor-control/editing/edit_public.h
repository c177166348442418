#pragma once
// The editing engine of one control: the caret and the edit operations the
// control calls. Made by the control's engine creation and destroyed with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CEditCaret;
class CFrameController;
class CTileManager;
class CVantorControl;
class CViewCaret;

class CEditPublic {
 public:
  // The engine after its first initialisation; null when it cannot be made.
  static CEditPublic* Create(CVantorControl& control, CViewCaret* viewCaret, CTileManager* tiles);
  static void Destroy(CEditPublic* engine);
  // The next Create answers null, once.
  static void FailNextCreateForTests();

  CEditCaret* GetCaret() { return caret_.get(); }
  // 1 when the engine was reset for another document.
  int ResetForDocument();
  void RefreshViewState();
  int RefreshAfterChange(int mode);
  // Nonzero when the clipboard holds a format the engine can paste.
  int CanPaste(std::uint32_t* format, std::uint32_t* medium);
  // The switch that makes a typed tab move the caret.
  bool TabJump() const { return tabJump_; }

  // The command handlers' work, by command number.
  void ExecuteCommand(std::uint16_t command) { commands_.push_back(command); }
  const std::vector<std::uint16_t>& ExecutedCommands() const { return commands_; }
  // One typed character, inserted with undo.
  void InsertCharacter(char16_t c) { typed_.push_back(c); }
  const std::u16string& TypedText() const { return typed_; }
  void CopySelection() { ++copies_; }
  int Copies() const { return copies_; }
  void RedrawAllPanes() { ++redraws_; }
  int Redraws() const { return redraws_; }

  // The frame controller: its mode (1 while a frame is selected), its drag
  // flag and the shortcut-menu kind of the point under the mouse.
  int FrameControllerMode() const { return frameMode_; }
  void SetFrameControllerMode(int mode) { frameMode_ = mode; }
  void EndFrameControllerMode(int mode) {
    if (frameMode_ == mode) frameMode_ = 0;
  }
  void ClearFrameDragFlag() { frameDrag_ = false; }
  bool FrameDragFlag() const { return frameDrag_; }
  void SetFrameDragFlagForTests(bool on) { frameDrag_ = on; }
  int ShortcutMenuKind() const { return shortcutKind_; }
  void SetShortcutMenuKindForTests(int kind) { shortcutKind_ = kind; }
  // The range being built through IRanges, and its list of pending ranges.
  bool IsBuildingRange() const { return buildingRange_; }
  void SetBuildingRangeForTests(bool on) { buildingRange_ = on; }
  // Starts the range being built at a position (-2: the caret); 1 on success.
  int StartRangeBuild(std::int32_t position);
  void CancelRangeBuild() { buildingRange_ = false; }
  int PendingRangeEntries() const { return pendingRanges_; }
  void SetPendingRangeEntriesForTests(int n) { pendingRanges_ = n; }
  void CancelPendingRanges() { pendingRanges_ = 0; }
  // The frame-selection flag the document's FrameSelectMode gives.
  void SetFrameSelectFlag(bool on) { frameSelectFlag_ = on; }
  bool FrameSelectFlag() const { return frameSelectFlag_; }
  // Applies the caret's move-cursor mode word.
  void ApplyMoveCursorMode() { ++moveCursorApplications_; }
  int MoveCursorApplications() const { return moveCursorApplications_; }
  // The frame controller; null while it has not been made.
  CFrameController* GetFrameController() { return frameController_.get(); }
  void MakeFrameControllerForTests();

  // The frame editor of edit mode 10 offered a message first; true when it took it.
  bool FrameEditorTakes(std::uint32_t) { return false; }

 private:
  std::vector<std::uint16_t> commands_;
  std::u16string typed_;
  int copies_ = 0;
  int redraws_ = 0;
  int frameMode_ = 0;
  bool frameDrag_ = false;
  int shortcutKind_ = 0;
  explicit CEditPublic(CVantorControl& control);
  ~CEditPublic();

  CVantorControl& control_;
  std::unique_ptr<CEditCaret> caret_;
  bool tabJump_ = false;
  bool buildingRange_ = false;
  int pendingRanges_ = 0;
  bool frameSelectFlag_ = false;
  int moveCursorApplications_ = 0;
  std::unique_ptr<CFrameController> frameController_;
};

}  // namespace mavo::ovmavo

#pragma once
// The control's side of ruled-line editing: what the caret's ruled-line edit
// controller asks of the control (errors, status flags, macro records, the
// undo log, the document's ruled-line part, outlines), the maker and
// modifier slots of the Edit object, and the four Ctrl+Shift+arrow commands.
// The control owns one for its life and hands it to its editing engine.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/keisen_key_commands.h"
#include "editor-control/editing/keisen_object_slots.h"
#include "editor-control/model/model_object.h"
#include "editor-control/shell/edit_hosts/keisen_engine_host.h"

namespace mavo::ovmavo {

class KeisenOperationTextSource;

class CVantorControl;

class CControlKeisenSide final : public KeisenControlSide, public KeisenSlotHost, public KeisenKeyCommandHost {
 public:
  // Group codes of the macro recorder.
  static constexpr std::int32_t kMacroGroupStart = static_cast<std::int32_t>(0x80000000u);
  static constexpr std::int32_t kMacroCancel = static_cast<std::int32_t>(0x80000001u);
  static constexpr std::int32_t kMacroGroupEnd = static_cast<std::int32_t>(0x80000002u);
  // The button set refusals are shown with.
  static constexpr std::int32_t kErrorButtonSet = 1;

  explicit CControlKeisenSide(CVantorControl& control);
  ~CControlKeisenSide() override;
  CControlKeisenSide(const CControlKeisenSide&) = delete;
  CControlKeisenSide& operator=(const CControlKeisenSide&) = delete;

  CKeisenObjectSlots& Slots() { return slots_; }

  // ---- KeisenControlSide ----
  bool HasPendingErrorDisplay() override;
  void ReportError(std::int32_t result) override;
  void SetStatusFlag(std::uint32_t n) override;
  void ClearStatusFlag(std::uint32_t n) override;
  void BeginMacroGroup() override;
  void EndMacroGroup() override;
  void RecordMacroCancel() override;
  void RecordMacro(std::int32_t function, const std::vector<std::int32_t>& args) override;
  void EndUndoStep() override;
  void RollbackUndoStep() override;
  CKeisenCommands* OpenRuledLinePart() override;
  void ReleaseRuledLinePart(CKeisenCommands* part) override;
  KeisenOutline* MakeOutline(int kind) override;
  void RemoveOutline(KeisenOutline* outline) override;
  void GetLineAreas(std::uint32_t part, std::int32_t first, std::int32_t last,
                    std::vector<KeisenOutlineArea>& out) override;
  KeisenEngineHost* EngineHost() override { return &engineHost_; }
  int GetPen() override;
  void ResetPen() override;
  bool SetFunctionMode(int mode) override;
  void RefreshBars() override;

  // ---- KeisenSlotHost ----
  void CancelRanges() override;
  int GetStartOption() override;
  void SetStartOption(int option) override;
  bool SwitchToRuledLineMode() override;
  void SyncController() override;
  void OnKeisenObjectDeleted() override;
  CKeisenEditController* Controller() override;
  void GetEditObject(automation::MacroValue& out) override;
  int FinishKeisenEdit(int mode, int confirm) override;

  // ---- KeisenKeyCommandHost ----
  bool MayRunKeisenKeys() override;
  void SetSubMode(std::int32_t subMode) override;
  void LeaveSubMode() override;
  bool AreShiftAndCtrlDown() override;
  bool IsVerticalWriting() override;
  int RunOperation(KeisenKeyOperation operation) override;
  void RunArrowCommand(std::uint32_t command) override;

 private:
  CVantorControl& control_;
  CControlKeisenEngineHost engineHost_;
  CKeisenObjectSlots slots_;
  ModelObjectPtr part_;
  // Where the ruled-line part's operations find the text of a part.
  std::unique_ptr<KeisenOperationTextSource> textSource_;
  // The outlines handed out, each over a feedback of the control's overlay list.
  std::vector<std::unique_ptr<KeisenOutline>> outlines_;
};

// The control's ruled-line side, made on first use.
[[nodiscard]] CControlKeisenSide& KeisenSideOf(CVantorControl& control);
// The control's ruled-line side, made among its parts.
[[nodiscard]] std::unique_ptr<KeisenControlSide> MakeControlKeisenSide(CVantorControl& control);

}  // namespace mavo::ovmavo

#pragma once
// The control's side of its tile manager's splits, bar drags and links.
// Owned by the control.

#include <memory>

#include "editor-control/views/tile_manager_host.h"

namespace mavo::ovmavo {

class CVantorControl;

class CControlTileHost final : public TileManagerHost {
 public:
  explicit CControlTileHost(CVantorControl& control) : control_(control) {}
  CUndoManager* UndoLog() override;
  [[nodiscard]] std::int32_t EditMode() override;
  void SwitchEditMode(std::int32_t mode) override;
  void FireLock(bool focus, bool menu) override;
  [[nodiscard]] std::int32_t InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) override;
  void RedisplayCaret() override;
  void FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) override;
  [[nodiscard]] bool IsStatusFlagSet(std::uint32_t flag) override;
  void SetStatusFlag(std::uint32_t flag, bool on) override;
  void FirePaneActivation(bool after) override;
  void FireMessageSlotClicked(std::int32_t kind) override;
  [[nodiscard]] std::uint32_t DocumentStateWord() override;
  [[nodiscard]] bool CaretRangeMode() override;
  [[nodiscard]] std::uint32_t SummarizerFlags() override;

 private:
  CVantorControl& control_;
};

// The control's tile host, as the control is made with it.
std::unique_ptr<TileManagerHost> MakeControlTileHost(CVantorControl& control);

}  // namespace mavo::ovmavo

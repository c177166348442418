#pragma once
// What the tile manager's splits, bar drags and pane links need of the
// control: its undo log, its edit mode, the lock event, the host's answer to
// a refused split and the caret's redisplay. The control implements it and
// hands it to its tile manager; without one nothing is recorded or fired.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CUndoManager;

class TileManagerHost {
 public:
  virtual ~TileManagerHost() = default;
  // Null while the control has no undo log.
  virtual CUndoManager* UndoLog() = 0;
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  virtual void SwitchEditMode(std::int32_t mode) = 0;
  // xovLock (Focus, Menu).
  virtual void FireLock(bool focus, bool menu) = 0;
  // Asks the host through xovInquireInstruction; answers its choice.
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) = 0;
  virtual void RedisplayCaret() = 0;
  // xovShortcutMenuRequired (kind, screen point).
  virtual void FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) = 0;
  [[nodiscard]] virtual bool IsStatusFlagSet(std::uint32_t flag) = 0;
  virtual void SetStatusFlag(std::uint32_t flag, bool on) = 0;
  // xovBeforeDeactivatePane (after false) or xovActivatePane (after true) around a bar's activation of its pane.
  virtual void FirePaneActivation(bool after) = 0;
  // xovMessageSlotClicked (kind 1 to 7).
  virtual void FireMessageSlotClicked(std::int32_t kind) = 0;
  // The document's state word (bit value 1 field mode, 2 correction mode); 0 without a document.
  [[nodiscard]] virtual std::uint32_t DocumentStateWord() = 0;
  // Whether the caret's range mode is on.
  [[nodiscard]] virtual bool CaretRangeMode() = 0;
  // The summarizer's state flags; 0 without one.
  [[nodiscard]] virtual std::uint32_t SummarizerFlags() = 0;
};

}  // namespace mavo::ovmavo

#pragma once
// The system settings dialog: whether the standard DSF is taken without
// asking and whether list items may be dragged (written to SystemEnv on OK),
// and how markup shows (the display flags: element names, aliases, entity
// names, processing instructions), stored as the start values only by its
// "記憶(&M)" button.

#include <cstdint>
#include <functional>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

// The display flags' nibbles.
inline constexpr std::uint32_t kElementNibbleMask = 0xF;
inline constexpr std::uint32_t kEntityNibbleShift = 4;
inline constexpr std::uint32_t kPiNibbleShift = 8;

class CSystemSettingsDlg final : public platform::DialogWindow {
 public:
  // flags -1: the display flags come from the registry. dragChanged hears a
  // changed drag-and-drop switch on OK (the palette's).
  CSystemSettingsDlg(std::int32_t flags, std::function<void(bool)> dragChanged);
  // The chosen display flags after OK.
  [[nodiscard]] std::int32_t Flags() const { return flags_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  void ShowDisplayFlags(std::uint32_t flags);
  [[nodiscard]] std::uint32_t PackedFlags() const;
  void StoreDisplay();

  std::int32_t flags_;
  std::int32_t dragState_ = 1;
  std::function<void(bool)> dragChanged_;
};

// EditSystemSettings: TRUE with the chosen flags in result after OK.
[[nodiscard]] std::int32_t RunSystemSettings(std::int32_t flags, std::int32_t* result,
                                             const std::function<void(bool)>& dragChanged);

}  // namespace mavo::sgml

/*
 * Edits two stored switches and a set of display flags packed as nibbles in one number.
 * OnInitDialog takes the flags from the caller or, for -1, from the registry; ShowDisplayFlags
 * spreads them over the check boxes and PackedFlags gathers them again. OnOK writes only the two
 * switches and leaves the flags to be fetched with Flags(). StoreDisplay alone writes the flags to
 * the registry, and what it wrote stays even if the dialog is then cancelled.
 */
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/database/system_settings_dialog.h"

#include <optional>

#include "platform/settings/registry_key.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr std::int32_t kDefaultDsfBox = 1224;
constexpr std::int32_t kDragDropBox = 1225;
constexpr std::int32_t kElementBox = 1226;
constexpr std::int32_t kAliasBox = 1227;
constexpr std::int32_t kEntityBox = 1228;
constexpr std::int32_t kPiBox = 1229;
constexpr std::int32_t kStoreButton = 1136;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kSettingsHelp = 13036;

constexpr char kDefaultDsfValue[] = "DefaultDSF";
constexpr char kDragDropValue[] = "DragDrop";

// A value absent answers nothing.
std::optional<std::uint32_t> ValueOf(const RegistryKey& key, const char* name) {
  std::uint32_t v = 0;
  if (key.GetDword(name, v) != platform::ERROR_SUCCESS) return std::nullopt;
  return v;
}

}  // namespace

CSystemSettingsDlg::CSystemSettingsDlg(std::int32_t flags, std::function<void(bool)> dragChanged)
    : DialogWindow(SgmlUiDialog(kSystemSettingsDialog)), flags_(flags), dragChanged_(std::move(dragChanged)) {}

bool CSystemSettingsDlg::OnInitDialog() {
  RegistryKey key;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, kSystemEnvKey, key) != platform::ERROR_SUCCESS) {
    SetCheck(kDefaultDsfBox, false);
    // dragState_ keeps its initial 1 on this path, which matches the checked box, so an untouched
    // OK reports no drag change.
    for (std::int32_t id : {kDragDropBox, kElementBox, kEntityBox, kPiBox}) SetCheck(id, true);
    // The document's own flags show even before anything was stored: the
    // defaults would otherwise be taken for the user's choice on OK.
    if (flags_ != -1) ShowDisplayFlags(static_cast<std::uint32_t>(flags_));
  } else {
    const auto defaultDsf = ValueOf(key, kDefaultDsfValue);
    // With the key present, an absent value counts as switched on; only a stored 0 clears the box.
    // The drag switch below is read the same way.
    SetCheck(kDefaultDsfBox, !defaultDsf || *defaultDsf != 0);
    const auto drag = ValueOf(key, kDragDropValue);
    dragState_ = !drag || *drag != 0 ? 1 : 0;
    SetCheck(kDragDropBox, dragState_ != 0);
    if (flags_ == -1) {
      // "Tag" values past 2 read as 0 (names shown)
      std::uint32_t element = ValueOf(key, kTagValue).value_or(0);
      if (element > 2) element = 0;
      std::uint32_t entity = ValueOf(key, kEntityValue).value_or(0);
      std::uint32_t pi = ValueOf(key, kPiValue).value_or(0);
      // from the registry only 0 and absent show entities and instructions
      if (entity != 0) entity = 1;
      if (pi != 0) pi = 1;
      // The reduction to 0 or 1 matters here: ShowDisplayFlags takes only 1 as hidden, and a
      // stored value above 15 would run into the next nibble. Element 2, entity 1 and instructions
      // 0 give 0x012.
      ShowDisplayFlags(element | (entity << kEntityNibbleShift) | (pi << kPiNibbleShift));
    } else {
      ShowDisplayFlags(static_cast<std::uint32_t>(flags_));
    }
  }
  // Has to follow the display flags, since they decide whether the element box is checked.
  EnableItem(kAliasBox, IsChecked(kElementBox));
  return true;
}

// In each nibble 1 means hidden. For 0x102 the element nibble is 2, so the element and alias boxes
// are checked; the entity nibble 0 checks its box, and the instruction nibble 1 clears its own.
void CSystemSettingsDlg::ShowDisplayFlags(std::uint32_t flags) {
  const std::uint32_t element = flags & kElementNibbleMask;
  SetCheck(kElementBox, element != 1);
  SetCheck(kAliasBox, element == 2);
  SetCheck(kEntityBox, ((flags >> kEntityNibbleShift) & 0xF) != 1);
  SetCheck(kPiBox, ((flags >> kPiNibbleShift) & 0xF) != 1);
}

std::uint32_t CSystemSettingsDlg::PackedFlags() const {
  // The alias box can still be checked while disabled, so the element box is asked first: element
  // off with alias on gives 1, not 2.
  const std::uint32_t element = !IsChecked(kElementBox) ? 1 : IsChecked(kAliasBox) ? 2 : 0;
  const std::uint32_t entity = IsChecked(kEntityBox) ? 0 : 1;
  const std::uint32_t pi = IsChecked(kPiBox) ? 0 : 1;
  return element | (entity << kEntityNibbleShift) | (pi << kPiNibbleShift);
}

void CSystemSettingsDlg::StoreDisplay() {
  if (platform::MessageBox(Window(), SgmlUiString(8010), u"", platform::MB_YESNO | platform::MB_ICONQUESTION) !=
      platform::IDYES) {
    return;
  }
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, kSystemEnvKey, key) != platform::ERROR_SUCCESS) return;
  const std::uint32_t f = PackedFlags();
  // Each nibble is shifted down into a value of its own, the form OnInitDialog reads: 0x112 is
  // stored as 2, 1 and 1.
  static_cast<void>(key.SetDword(kTagValue, f & kElementNibbleMask));
  static_cast<void>(key.SetDword(kEntityValue, (f >> kEntityNibbleShift) & 0xF));
  static_cast<void>(key.SetDword(kPiValue, (f >> kPiNibbleShift) & 0xF));
}

void CSystemSettingsDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kElementBox && code == platform::BN_CLICKED) {
    // the alias box keeps its check mark while disabled
    EnableItem(kAliasBox, IsChecked(kElementBox));
    return;
  }
  if (id == kStoreButton && code == platform::BN_CLICKED) return StoreDisplay();
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kSettingsHelp);
  DialogWindow::OnCommand(id, code);
}

void CSystemSettingsDlg::OnOK() {
  const std::int32_t drag = IsChecked(kDragDropBox) ? 1 : 0;
  // The callback hears only a real difference from the state shown at the start, and it runs
  // before the registry is written, so the stored value is still the old one at that moment.
  if (drag != dragState_) {
    dragState_ = drag;
    if (dragChanged_) dragChanged_(drag != 0);
  }
  // Set before the registry is tried, so the caller gets the chosen flags even if the key can't be
  // created. After a cancel Flags() still gives the constructor's value.
  flags_ = static_cast<std::int32_t>(PackedFlags());
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, kSystemEnvKey, key) == platform::ERROR_SUCCESS) {
    static_cast<void>(key.SetDword(kDefaultDsfValue, IsChecked(kDefaultDsfBox) ? 1 : 0));
    static_cast<void>(key.SetDword(kDragDropValue, static_cast<std::uint32_t>(drag)));
  }
  EndDialog(platform::IDOK);
}

// Returns 0 and leaves result untouched unless the dialog ends with OK. A null result is allowed,
// and so is an empty dragChanged, which OnOK tests before calling.
std::int32_t RunSystemSettings(std::int32_t flags, std::int32_t* result, const std::function<void(bool)>& dragChanged) {
  CSystemSettingsDlg dialog(flags, dragChanged);
  if (dialog.DoModal(platform::HWND{}) != platform::IDOK) return 0;
  if (result) *result = dialog.Flags();
  return 1;
}

}  // namespace mavo::sgml

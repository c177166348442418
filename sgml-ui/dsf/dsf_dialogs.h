#pragma once
// The templates of the DSF editor and its sub-dialogs, written from
// tools/data/sgml_ui_dsf_dialogs.tsv, and their control ids.

#include <cstdint>
#include <span>

#include "platform/window/dialogs/dialog_template.h"

namespace mavo::sgml {

inline constexpr std::int32_t kDsfEditDialog = 153;
inline constexpr std::int32_t kTemplateEditDialog = 150;
inline constexpr std::int32_t kTagInputDialog = 151;
inline constexpr std::int32_t kCharReplaceDialog = 156;

[[nodiscard]] std::span<const platform::DialogTemplate> DsfDialogTemplates();
// The template of id; the table holds every id above.
[[nodiscard]] const platform::DialogTemplate& DsfDialog(std::int32_t id);

// The icon list's events and item types, as the DSF dialogs give them.
inline constexpr std::int32_t kIconListClick = -600;
inline constexpr std::int16_t kItemEmphasized = 0x0001;
inline constexpr std::int16_t kItemMark = 0x0010;
inline constexpr std::int16_t kItemLocked = 0x0020;
inline constexpr std::int16_t kItemPicture = 0x0100;
inline constexpr std::int16_t kItemCheckBox = 0x0200;

}  // namespace mavo::sgml

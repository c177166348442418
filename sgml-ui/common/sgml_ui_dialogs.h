#pragma once
// The templates of the user interface's dialogs (131 the palette, 136 tag attributes, 139
// and 196 entity texts, 140 entity declarations, 176 error information,
// 193 system settings),
// written from tools/data/sgml_ui_dialogs.tsv, and the texts of its string
// table that the dialogs show.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window/dialogs/dialog_template.h"

namespace mavo::sgml {

inline constexpr std::int32_t kPaletteDialog = 131;
inline constexpr std::int32_t kTagAttributeDialog = 136;
inline constexpr std::int32_t kInternalEntityDialog = 139;
inline constexpr std::int32_t kEntityDeclarationDialog = 140;
inline constexpr std::int32_t kErrorInfoDialog = 176;
inline constexpr std::int32_t kSystemSettingsDialog = 193;
inline constexpr std::int32_t kExternalEntityDialog = 196;
// The database dialogs: the DTD/DSF list, the DTD information, the database settings.
inline constexpr std::int32_t kDTDDSFListDialog = 157;
inline constexpr std::int32_t kDTDInfoDialog = 163;
inline constexpr std::int32_t kDatabaseSettingsDialog = 197;
// The element information, the document structure and its search settings.
inline constexpr std::int32_t kElementInfoDialog = 138;
inline constexpr std::int32_t kDocStructureDialog = 166;
inline constexpr std::int32_t kStructureSearchDialog = 180;

[[nodiscard]] std::span<const platform::DialogTemplate> SgmlUiDialogTemplates();
// The template of id; the table holds every id above.
[[nodiscard]] const platform::DialogTemplate& SgmlUiDialog(std::int32_t id);

// The string table's text of id (3000-5106, 8000-8010); empty for an id it lacks.
[[nodiscard]] std::u16string_view SgmlUiString(std::int32_t id);
// The number of texts the string table holds.
[[nodiscard]] std::size_t SgmlUiStringCount();
// The text of a parser error code (1-7, 1001-1043, 1101-1112, 2001); empty
// for a code it lacks.
[[nodiscard]] std::u16string_view SgmlErrorText(std::int32_t code);
[[nodiscard]] std::size_t SgmlErrorTextCount();

}  // namespace mavo::sgml

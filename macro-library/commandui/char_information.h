#pragma once
// The attributes of the character at the caret shown where the user looks:
// the tool box's font-name, size and style boxes and its decoration buttons,
// the status bar's one-line summary in "OV_MENU_HELP", and the tool box's
// document name and hyperlink buttons.

#include <cstdint>
#include <string>

#include "macro-library/appshell/shell_services.h"

namespace mavo::mavolib {

// The sixteen switches in the order of DISPLAYINFORMATION_CMBBX's arguments.
void ShowCharacterInformation(const CharacterInformationFlags& flags);
// Font, size and style switches; what is not refreshed keeps what it showed.
void ShowCharacterSummary(std::int32_t font, std::int32_t size, std::int32_t style);
[[nodiscard]] bool IsCharInformationDisplayed();
void ShowDocumentNameInToolBox();
void ShowDocumentNameText(const std::u16string& text);
void RefreshHyperlinkButtons();
// The current window's "xovBrowseContext", 0 when there is no window or the
// window does not know it.
[[nodiscard]] std::int32_t GetBrowseContext();
// The size text of a size in millimetres as the editor answers it: points
// to one decimal ("10.5").
[[nodiscard]] std::u16string CharacterSizeText(double millimetres);

void ResetCharacterSummaryForTests();

void BindCharInformationFunctions();

}  // namespace mavo::mavolib

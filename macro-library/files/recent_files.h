#pragma once
// What follows a load or a save: the recent-file list in the settings
// (newest first, never more than its "Count" places), the File menus'
// history items rebuilt after each write of it, the search text handed in
// with an open request jumped to, and the window named after its document.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

// A rebuilt history holds "Path1" to "Path9".
inline constexpr std::int32_t kHistoryMostEntries = 9;
// The display width of a history entry's path.
inline constexpr std::int32_t kHistoryPathWidth = 300;

// description: a load description or a path text; anything else is left.
void AddRecentFile(const platform::MacroValueRecord& description);
// numbers: one entry number or an array of them.
void RemoveRecentFiles(const platform::MacroValueRecord& numbers);
// history's "Path1" to "Path9" rebuilt with entry at number.
void SetHistoryEntry(automation::MacroValue& history, std::int32_t number, const platform::MacroValueRecord& entry);
// history: the history array, or empty to read the stored one.
void RefreshHistoryMenus(const platform::MacroValueRecord& history);
// 1 when the bar's File menu had a history block.
std::int32_t RefreshHistoryMenu(platform::IUvraObject* menuBar, const platform::MacroValueRecord& history,
                                std::int32_t mode, bool present);
// The stored search text taken (and cleared); searched for after a load of 0.
void JumpToStoredText(std::int32_t result);
void SetDocumentWindowCaption(const std::u16string& name, bool numbered, bool fromPath);
void MakeHistoryPathText(std::u16string& out, const std::u16string& path);
// The element "FILE" of the macro engine's "SplitPath"(path); empty when the
// engine splits nothing.
[[nodiscard]] std::u16string EngineFileName(const std::u16string& path);

// Binds MAVOINSERTFILELIST, MAVOREMOVEFILELIST and SMISTATUSCHANGED, and
// the load's recent-file, caption and jump steps.
void BindRecentFileFunctions();

}  // namespace mavo::mavolib

#pragma once
// What the library keeps about the host's tool bars: the records that mirror
// the tool-box file, which tool boxes had their macros read in, the flags the
// system project's tool-box macros set and test while they build, customise
// and drag, and the count of tool bars still shown from their saved images.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The block's reset: both tables empty, the flags cleared, the image count
// 0; the drop-permission text stays. Body of TBX_INFOINIT.
void ResetToolBarTables();
// The load-time values again (the image count -1), for a library that is
// unloading or a test that starts afresh.
void ReleaseToolBoxState();

// ---- The tool-box records ------------------------------------------------------
[[nodiscard]] const platform::MacroValueRecord& ToolBoxTable();
void SetToolBoxTableEntry(std::int32_t index, const platform::MacroValueRecord& record);
[[nodiscard]] std::int32_t GetToolBoxTableCount();
// A copy that owns its records.
void CopyToolBoxRecords(automation::MacroValue& out);
// The record's "ORG" when it is a text, else its "Name".
[[nodiscard]] std::u16string GetToolBoxTableName(std::int32_t index);
// The record's "Name", "" when it has none.
[[nodiscard]] std::u16string GetToolBoxGroupName(std::int32_t index);
[[nodiscard]] bool GetToolBoxGroupVisible(std::int32_t index);
void SetToolBoxGroupVisible(std::int32_t index, bool visible);
// The first record whose "Name" the engine's "Exact"(name, record name, 1)
// accepts; 0 when none.
[[nodiscard]] std::int32_t FindToolBarIndex(std::u16string_view name);
[[nodiscard]] std::int32_t GetToolBarIdByName(std::u16string_view name);
// out[ID] = {"Name", "Visible", "Fixed"} for every record.
void BuildToolBarStateTable(automation::MacroValue& out);

// ---- The read table --------------------------------------------------------------
void SetToolBarReadEntry(std::u16string_view name, bool read);
// false for a name never read in.
[[nodiscard]] bool IsToolBoxRead(std::u16string_view name);
// Whether the read table holds the name at all.
[[nodiscard]] bool HasToolBoxReadEntry(std::u16string_view name);
[[nodiscard]] const platform::MacroValueRecord& ToolBoxReadTable();

// ---- Flags and counts --------------------------------------------------------------
[[nodiscard]] const std::u16string& GetToolBoxPermission();
void SetToolBoxPermission(std::u16string text);
void SetToolBoxModified();
[[nodiscard]] bool IsToolBoxModified();
void SetToolBoxReadDone(bool done);
[[nodiscard]] bool IsToolBoxReadDone();
[[nodiscard]] bool IsUserIconOpened();
void SetUserIconOpened(bool opened);
[[nodiscard]] std::int32_t ImageToolBoxCount();
// CountToolBarBuilt: one more tool bar shown from its saved images.
void CountToolBarBuilt();
// Lowered while above 0, the read-in done once it reaches 0; a count below 0
// (no reset yet) stays.
void DecrementImageToolBoxCount();
void SetFontListEntryFlag(bool entered);
[[nodiscard]] bool IsFontListEntered();
// The drag between tool bars: the flag and the control dropped last
// (borrowed, not counted, until the next drop).
void SetDroppedControl(bool dropped, platform::IUvraObject* control);
[[nodiscard]] bool IsControlDropped();
[[nodiscard]] platform::IUvraObject* DroppedControl();
void ClearDroppedFlag();
// The control the customise menu was opened on (borrowed).
void SetCustomizeTarget(platform::IUvraObject* control);
void SetToolBoxListBusy(bool busy);
[[nodiscard]] bool IsToolBoxListBusy();
[[nodiscard]] bool GetToolBoxCustomMode();
[[nodiscard]] std::int32_t SavedHintMode();
void SetSavedHintMode(std::int32_t mode);
void SetUrlListEntered(bool entered);
[[nodiscard]] bool IsUrlListEntered();
[[nodiscard]] bool IsNewSource();

// 1 when the name may not be a tool box's: the text check refuses it, or it
// holds "\\", "/", ":", ".", "!" or a half-width katakana unit.
[[nodiscard]] bool IsUnacceptableToolBoxName(std::u16string_view name);

// Binds the tool-box state's names (TBX_INFOINIT, TBX_GETTEST, ...).
void BindToolBoxStateFunctions();

}  // namespace mavo::mavolib

#pragma once
// The save command: how the active document is saved (in place, in the
// current format beside its old file, or under a new name through the save
// dialog), the plain save in place, and the save options read from the
// settings.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageNotEditable = 0x01030874;
inline constexpr std::uint32_t kMessageSaveDialogEnded = 0x01052722;
inline constexpr std::int32_t kNoWindowToSave = 1;

// errorOut, when given, receives message numbers instead of their boxes.
// 0 saved, 1 no window, -1 refused or cancelled, else a message number.
[[nodiscard]] std::int32_t SaveActiveDocument(std::int32_t* errorOut);
[[nodiscard]] std::int32_t SaveInCurrentFormat(const std::u16string& path, std::int32_t typeCode, bool backup,
                                               bool autoTitle, std::int32_t* errorOut);
// 0 saved, else the failure's message number (shown).
[[nodiscard]] std::int32_t SaveDocumentInPlace(bool makeBackup, std::int32_t* errorOut, bool record);
// The "\File\Option" group whole (empty when it is absent).
void ReadFileOptions(automation::MacroValue& out);
[[nodiscard]] std::int32_t IsBackupOnSave();

// Binds EXECUTEDOCUMENTSAVE.
void BindSaveCommandFunctions();

}  // namespace mavo::mavolib

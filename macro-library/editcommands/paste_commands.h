#pragma once
// Content through the clipboard: the paste at the caret or at a designated
// point, the paste-special dialog's choice, moving and copying designated
// ranges to a designated destination, cutting or copying them alone,
// designating ranges ahead of a later command, and the paste-times dialog.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

void PasteAtPoint(const std::u16string& command, std::int32_t pointMode);
void PasteSpecialFromDialog(const platform::MacroValueRecord& dialogData);
// kind 1 cuts, 2 copies, any other neither.
void MoveDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind);
void CopyDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind);
void ClipDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind);
void SelectRangesAhead(const std::u16string& command, std::int32_t unit);

void ResetPasteCommandsForTests();

void BindPasteCommandFunctions();

}  // namespace mavo::mavolib

#pragma once
// The attribute copies: the character or paragraph attributes at a
// position the user points at are parked in the attribute dialog's stored
// data, then put on the designated ranges, replacing theirs or, when the
// options dialog was confirmed during the designation, added to them.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

void CharAttributeCopy(const std::u16string& commandName);
void ParaAttributeCopy(const std::u16string& commandName);
// The copies' options dialogs, run by F10 during the designation.
void OpenCharAttributeCopyOptions();
void OpenParaAttributeCopyOptions();

// The parked dialog values put on every designated range; the reference's
// base position (value b, reference r) set unless r says it was mixed.
void ApplyCopiedCharAttributes(const platform::MacroValueRecord& dialogValues, std::int32_t reference,
                               std::int32_t basePosition);
void ApplyCopiedParaAttributes(const platform::MacroValueRecord& dialogValues);

// CHARATTRIBUTECOPY, PARAATTRIBUTECOPY, OPENCHRATTRCPYDLG, OPENPRGATTRCPYDLG.
void BindAttributeCopyFunctions();

}  // namespace mavo::mavolib

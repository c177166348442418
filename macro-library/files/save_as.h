#pragma once
// A document saved under a description of its target: the read-only
// question, the editor's save, the answer reported, the recent files and the
// window caption brought up to date, and the old file of an older release
// offered for removal once its document was written in the current format
// beside it. Also the save types the document utility offers and the tests
// of codes, names and extensions against them.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageSaveReadOnly = 0x01030866;
inline constexpr std::uint32_t kMessageRemoveOlderVersion = 0x01030872;
inline constexpr std::int32_t kSaveCancelled = -1;

// description: the 14 elements of a save (1 the target path or a
// document-file object). 0 saved, -1 declined at the read-only question,
// else the failure's message number.
[[nodiscard]] std::int32_t SaveDocumentAs(const platform::MacroValueRecord& description);
// A save's answer (a long, or an array of "ErrorCode", "SubResult1" and
// "SubResult2") shown; its message number returned (0 saved).
[[nodiscard]] std::int32_t ReportSaveResult(const platform::MacroValueRecord& answer);
// Entries [code, shown name, suffix, type name], built on first use; borrowed.
[[nodiscard]] const platform::MacroValueRecord& GetSaveTypeInfo();
[[nodiscard]] bool IsSaveTypeCode(std::int32_t code);
[[nodiscard]] bool IsSaveTypeName(const std::u16string& name);
// The code of the save type whose suffix the path's extension is; -2 for an
// empty path, -1 for none.
[[nodiscard]] std::int32_t SaveTypeOfExtension(const std::u16string& path);
[[nodiscard]] bool HasSameStem(const std::u16string& a, const std::u16string& b);
void DeleteLowerVersion(const std::u16string& label, const std::u16string& oldPath);
// 1 removed (or kept as the "$" copy), 0 no such file or a failure.
[[nodiscard]] std::int32_t RemoveOldFile(const std::u16string& base, const char16_t* extension);
// The save-type table forgotten (library shutdown).
void ForgetSaveTypeInfo();

// Binds FILERSAVEAS, FILERGETSAVETYPEINFO, FILERISCORRESPONDTOSAVETYPE,
// FILERGETEXTTYPE and FILERDELETELOWERVERSION.
void BindSaveAsFunctions();

}  // namespace mavo::mavolib

#pragma once
// Document type names and codes, load type names and codes, and the names a
// save prepares: a file name given the extension of its save type, trailing
// periods and blanks trimmed, names tested for the older file systems, and
// the automatic title from the document's first text.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kTypeMavoV8 = 0;
inline constexpr std::int32_t kTypeMavoV8Template = 1;
inline constexpr std::int32_t kTypeText = 10;
inline constexpr std::int32_t kTypeMavoLink2 = 12;
inline constexpr std::int32_t kTypeMavoFootnote = 13;
inline constexpr std::int32_t kTypeHtml = 16;
inline constexpr std::int32_t kNoTypeCode = -1;

// The code of the first row of that exact name; -1 for none.
[[nodiscard]] std::int32_t DocumentTypeCode(const std::u16string& name);
// The name of the first row of the code; none for a code of no row.
[[nodiscard]] std::optional<std::u16string> DocumentTypeName(std::int32_t code);
[[nodiscard]] std::int32_t LoadTypeCode(const std::u16string& name);
[[nodiscard]] std::optional<std::u16string> LoadTypeName(std::int32_t code);
// How many rows the two tables hold.
[[nodiscard]] std::size_t DocumentTypeRowCount();
[[nodiscard]] std::size_t LoadTypeRowCount();

// The number from the first decimal digit on (0 without one).
[[nodiscard]] std::int32_t ParseVersionNumber(const std::u16string& text);

[[nodiscard]] std::u16string ReformNameBySaveType(const std::u16string& name, std::int32_t type);
// True when something was removed from the end of name.
bool TrimNameEnd(std::u16string& name, std::int32_t type);
// 0 usable, -4 a forbidden character, -5 not a short name.
[[nodiscard]] std::int32_t CheckNameBeforeVer6(const std::u16string& name);
[[nodiscard]] std::u16string MakeAutoTitle();

// Binds FILERREFORMBYSAVETYPE, FILERCUTLASTPERIODANDSPACE,
// FILERCHECKBEFOREVER6 and FILERGETAUTOCOMMENT.
void BindTypeNameFunctions();

}  // namespace mavo::mavolib

#pragma once
// The code conversion of text files on load: the caller's text code set, or
// the set detected from the bytes, turns the file into what the plain-text
// importer reads (the ANSI code page, or UTF-16 with its mark).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

inline constexpr char16_t kCodeSetThrough[] = u"Through";
inline constexpr char16_t kCodeSetShiftJis[] = u"ShiftJIS";
inline constexpr char16_t kCodeSetUnicode[] = u"Unicode";
inline constexpr char16_t kCodeSetUtf8[] = u"UTF-8";

// The conversion a load asks for: the text code set, or "Through" when none
// is given or it is "NOCONVERT".
std::u16string LoadConversionName(const std::optional<std::u16string>& textCodeSet);
// The set of a text file's bytes: "Unicode" for a UTF-16 mark, "UTF-8" for
// its mark or for bytes that are UTF-8 with at least one multi-byte
// character, else "ShiftJIS".
std::u16string DetectTextCodeSet(const std::vector<std::uint8_t>& bytes);
// Whether the bytes start with a UTF-16 mark (what makes DetectTextCodeSet
// answer "Unicode"), without reading the rest of them.
[[nodiscard]] bool HasUnicodeMark(const std::vector<std::uint8_t>& bytes);
// Converts bytes in place for the importer under the conversion name
// ("Through" detects first; a name not of this program's own goes to the
// conversion library); usedName gets the set read. False for a name nothing
// converts.
[[nodiscard]] bool ConvertTextForImport(const std::u16string& name, std::vector<std::uint8_t>& bytes,
                                        std::u16string& usedName);

// Whether a text save in the named set writes the ANSI code page: no name,
// "ShiftJIS", "NOCONVERT" or "Through".
[[nodiscard]] bool SavesInCodePage(const std::optional<std::u16string>& textCodeSet);
// Turns a text export in UTF-16 with its mark into the named set in place
// ("Unicode" keeps it, "UTF-8" is written without a mark); false for a name
// no conversion here writes.
[[nodiscard]] bool ConvertTextForSave(const std::u16string& name, std::vector<std::uint8_t>& bytes);

}  // namespace mavo::ovmavo

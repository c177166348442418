#pragma once
// The small text routines the fixed-form tool and its dialogs share: the
// document type text, the escaping of structure names and property texts,
// token readers, the entity-reference test and path tests. Folders end at
// '\' or '/' alike (this system's paths use either).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

struct FixedFormDoctype {
  std::u16string name;
  std::u16string kind;  // "0" PUBLIC, "1" SYSTEM, "9" another keyword
  std::u16string identifier;
};

// The first position at or after pos that is neither a blank nor a tab.
[[nodiscard]] std::size_t SkipBlanks(std::u16string_view text, std::size_t pos);
// The text after the last "." (empty when there is none).
[[nodiscard]] std::u16string_view FileExtension(std::u16string_view path);
// The text after the last "\" or "/" (the whole text when there is none).
[[nodiscard]] std::u16string_view NameAfterBackslash(std::u16string_view path);
[[nodiscard]] bool FileExists(std::u16string_view path);
// The folder (without case) begins the path and the rest holds no separator.
[[nodiscard]] bool IsDirectlyInFolder(std::u16string_view path, std::u16string_view folder);
// The folder (without case) begins the path and the rest holds a separator.
[[nodiscard]] bool IsInSubfolder(std::u16string_view path, std::u16string_view folder);

// Name, keyword and identifier; none when the text cannot be split so.
[[nodiscard]] std::optional<FixedFormDoctype> ParseDoctype(std::u16string_view text);
// strict: none unless all three are given and the kind is "0" or "1".
[[nodiscard]] std::optional<std::u16string> ComposeDoctype(std::u16string_view name, std::u16string_view kind,
                                                           std::u16string_view identifier, bool strict);

// A "\" before every double quote, "\" and "]".
[[nodiscard]] std::u16string EscapeText(std::u16string_view text);
// Every "\" removed, the character after it taken literally.
[[nodiscard]] std::u16string UnescapeText(std::u16string_view text);
// The text up to the next blank; *pos moves past that blank (or to the end).
[[nodiscard]] std::u16string ReadToken(std::u16string_view text, std::size_t* pos);
// The unescaped text between double quotes at *pos (empty when none opens
// there); *pos moves past the closing quote and the separator after it.
[[nodiscard]] std::u16string ReadQuoted(std::u16string_view text, std::size_t* pos);
// Every "&" reference ends with ";" before a line feed, quote, "&", "<", ">".
[[nodiscard]] bool EntityReferencesClosed(std::u16string_view text);

// The parser's class answer 1-5 as 101-105; -1 for anything else.
[[nodiscard]] std::int32_t ElementClass(std::int32_t answer);
// The parser's class of "<" + name and the list of what may come inside.
struct ElementAnswer {
  std::int32_t cls = -1;  // 101-105, -1
  std::optional<std::u16string> list;
};
[[nodiscard]] ElementAnswer AskParser(ovmavo::ISGMLParserAccess* parser, std::u16string_view path, std::int32_t flags = 0);
// The element may repeat where the model of its parent names it: before any
// "," of the model, followed by "+" or "*" directly or after its group closes.
[[nodiscard]] bool MayRepeatIn(ovmavo::ISGMLParserAccess* parser, std::u16string_view element, std::u16string_view parent);
// The element may hold character data: class 102 or 103, or 101 with a list
// that starts "<#".
[[nodiscard]] bool TakesCharacterData(ovmavo::ISGMLParserAccess* parser, std::u16string_view name);

}  // namespace mavo::sgml

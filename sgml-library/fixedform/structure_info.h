#pragma once
// The structure information of a fixed form: one text of entries that maps
// the SGML structure of the form's documents onto the form's ruled cells,
// fixed texts and controls. An entry reads
//   level ":" "[" name "]:" operation ":" code ":" flag [":" frame ":" options ":"]
// and the reduced form older readers know ends after the flag. The text's own
// escapes (a backslash taking the next character) are not SGML escapes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

enum StructureEntryKind : std::int32_t {
  kMalformedEntry = -1,
  kEndOfStructure = 0,
  ElementEntry = 1,     // "+"
  AttributeEntry = 2,   // "<" or ">"
  CellEntry = 3,        // "-"
  FixedTextEntry = 4,   // "="
  LabelTextEntry = 5,   // "*"
  ControlEntry = 6,     // "#"
  IgnoredEntry = 7,     // "?"
};

// Names longer than this are cut (the records of the form hold 500 units).
inline constexpr std::size_t kStructureNameLimit = 499;

struct StructureEntry {
  std::u16string name;  // escapes removed
  std::int32_t level = 0;
  std::int32_t code = 0;
};

// Parses the entry at *pos and advances past it. The frame and option
// texts are copied out when asked for (left empty for an entry in
// reduced form).
StructureEntryKind ParseStructureEntry(std::u16string_view text, std::size_t* pos, StructureEntry* entry,
                                       std::u16string* frame, std::u16string* options);
// The form cell a name refers to: at least two of "#", "+", "<", "?" and then
// the number up to "." ("#+12.Name" is cell 12); -1 otherwise.
std::int32_t GetCellNumber(std::u16string_view name);
// A backslash before every double quote, backslash and "]".
std::u16string EscapeStructureText(std::u16string_view text);
// Every backslash removed, the character after it kept.
std::u16string UnescapeStructureText(std::u16string_view text);
// The characters up to a blank; the position after the blank (or the end).
std::size_t ReadWord(std::u16string_view text, std::size_t pos, std::u16string* word);
// The double-quoted string at pos unescaped (empty when pos is not at a
// quote); the position past the closing quote and one separator.
std::size_t ReadQuoted(std::u16string_view text, std::size_t pos, std::u16string* out);
// The structure information reduced to each entry's first five fields, one
// blank between entries.
std::u16string ReduceStructureInfo(std::u16string_view full);
// The decimal value at the start of text (leading blanks and a sign read as
// the platform's conversion reads them).
std::int32_t StructureDecimal(std::u16string_view text);

// The pointer lists an import keeps: items not owned, grown ten at a time.
using PointerList = std::vector<void*>;
// -1 for no list.
std::int32_t GetListCount(const PointerList* list);
// Null out of range or without a list.
void* GetListItem(const PointerList* list, std::int32_t index);
// Appends, making the list when there is none; false when memory runs out.
bool AppendListItem(std::unique_ptr<PointerList>* list, void* item);

// The option text of an entry, read by its kind.
class FieldOptions {
 public:
  FieldOptions(StructureEntryKind kind, const std::u16string* optionText);

  StructureEntryKind kind() const { return kind_; }
  // The flag of a fixed or label text, "0" when there is none.
  std::u16string GetFlag() const { return flag_.empty() ? std::u16string(u"0") : flag_; }
  const std::u16string& subtype() const { return subtype_; }
  const std::u16string& text1() const { return text1_; }
  const std::u16string& text2() const { return text2_; }
  const std::u16string& text3() const { return text3_; }
  const std::u16string& word() const { return word_; }
  const std::vector<std::u16string>& choices() const { return choices_; }
  std::int32_t pairCount() const { return pairCount_; }
  const std::u16string& extra1() const { return extra1_; }
  const std::u16string& extra2() const { return extra2_; }
  // Null out of range.
  const std::u16string* GetKey(std::int32_t index) const;
  const std::u16string* GetValue(std::int32_t index) const;
  // The value of the first key equal to key (exact in case); null when none.
  const std::u16string* FindValue(std::u16string_view key) const;

 private:
  StructureEntryKind kind_;
  std::u16string flag_, subtype_, text1_, text2_, text3_, word_, extra1_, extra2_;
  std::vector<std::u16string> choices_, keys_, values_;
  std::int32_t pairCount_ = 0;
};

}  // namespace mavo::sgml

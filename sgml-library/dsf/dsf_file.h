/*
 * Holds the data model that the parser fills, the format compiler reads and callers query. A
 * CDSFFile owns its entries and compiled records by value or unique pointer and hands out raw
 * pointers to them, so those pointers last only until the owning list or string changes. Parse has
 * to run before look-ups of functions or formats can find anything, whereas the setters and adders
 * work on their own.
 */
#pragma once
// The loaded tag-editing DSF: the style file's text read into its entries
// (element formats, aliases, notes, search texts, character replacements)
// and each element's formats compiled into format records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sgml-library/dsf/dsf_formats.h"

namespace mavo::sgml {

inline constexpr std::int32_t kDsfArgString = 1;
inline constexpr std::int32_t kDsfArgInteger = 2;

// The order of these numbers matters: ReadForm compares levels with < so that a paragraph function
// can't lower a page entry.
inline constexpr std::int32_t kDsfLevelNone = 0;
inline constexpr std::int32_t kDsfLevelCharacter = 1;
inline constexpr std::int32_t kDsfLevelParagraph = 2;
inline constexpr std::int32_t kDsfLevelPage = 3;

// The type decides which member is meaningful; the other keeps its default.
struct DSFArgument {
  std::int32_t type = kDsfArgInteger;
  std::u16string text;  // type 1
  std::int32_t value = 0;  // type 2
};

struct DSFFormatItem {
  std::int32_t code = 0;
  std::vector<DSFArgument> arguments;
  [[nodiscard]] std::int32_t ArgumentCount() const { return static_cast<std::int32_t>(arguments.size()); }
  // Null for an index out of range, which is how the converters recognise a missing argument.
  [[nodiscard]] const DSFArgument* Argument(std::int32_t i) const {
    return i >= 0 && i < ArgumentCount() ? &arguments[static_cast<std::size_t>(i)] : nullptr;
  }
};

struct DSFElementEntry {
  std::u16string name;
  // An absent text and an empty one are different: the getters give null for the first and an
  // empty string for the second.
  std::optional<std::u16string> alias, note, search;
  // Stays none for an entry made by an Alias, Note or Search line; a Form line sets it to
  // character at least.
  std::int32_t level = kDsfLevelNone;
  std::vector<DSFFormatItem> formats;
};

// Unit 0 the kind (1 XChr, 0 YChr), unit 1 the code, then the replacement.
using DSFCharEntry = std::u16string;

struct DSFFunction {
  std::int32_t code;
  std::u16string name;
};

class CDSFFile {
 public:
  // The look-up function and its context pointer are kept and used while Parse compiles, so the
  // context must still be valid then.
  explicit CDSFFile(DsfFontSource fonts = {}) : fonts_(fonts) {}

  // Reads a whole DSF text; 0 (also for null), -1 when memory runs out, else
  // the result of compiling the element formats.
  std::int32_t Parse(const char16_t* text);

  // The one setter whose value survives Parse; name, doctype and DTD file are reset there.
  bool SetPath(const char16_t* text, std::int32_t n = -1) { return Set(path_, text, n); }
  bool SetName(const char16_t* text, std::int32_t n = -1) { return Set(name_, text, n); }
  bool SetDoctype(const char16_t* text, std::int32_t n = -1) { return Set(doctype_, text, n); }
  bool SetDTDFile(const char16_t* text, std::int32_t n = -1) { return Set(dtdFile_, text, n); }
  bool AddInitLine(const char16_t* text);
  bool AddOtherLine(const char16_t* text);
  // The DTD value read as three tokens; false (three nulls) without a value.
  bool SplitDoctype(std::u16string* first, std::u16string* second, std::u16string* third) const;

  // Null when unset; otherwise valid until the field is set again or the object goes away.
  [[nodiscard]] const char16_t* Path() const { return Text(path_); }
  [[nodiscard]] const char16_t* Name() const { return Text(name_); }
  [[nodiscard]] const char16_t* Doctype() const { return Text(doctype_); }
  [[nodiscard]] const char16_t* DtdFile() const { return Text(dtdFile_); }
  [[nodiscard]] const std::vector<std::u16string>& InitLines() const { return initLines_; }
  [[nodiscard]] const std::vector<std::u16string>& OtherLines() const { return otherLines_; }

  [[nodiscard]] std::int32_t ElementCount() const { return static_cast<std::int32_t>(elements_.size()); }
  [[nodiscard]] const DSFElementEntry* ElementAt(std::int32_t i) const;
  [[nodiscard]] const DSFElementEntry* FindElement(const char16_t* name) const;
  [[nodiscard]] const DSFElementEntry* FindElementBySearch(const char16_t* search) const;
  // Gives write access to the new entry, but formats added to it have no compiled record, because
  // only Parse runs the compiler.
  DSFElementEntry* AddElement(const std::u16string& name);

  [[nodiscard]] std::int32_t CharCount() const { return static_cast<std::int32_t>(chars_.size()); }
  [[nodiscard]] const DSFCharEntry* CharAt(std::int32_t i) const;
  [[nodiscard]] const DSFCharEntry* FindChar(char16_t code) const;
  [[nodiscard]] std::u16string XChrCodes() const;

  [[nodiscard]] std::int32_t FindFunction(const std::u16string& name) const;
  [[nodiscard]] const std::vector<DSFFunction>& Functions() const { return functions_; }
  [[nodiscard]] const DSFElementFormat* FindFormat(const char16_t* element) const;
  [[nodiscard]] const std::vector<std::unique_ptr<DSFElementFormat>>& Formats() const { return formats_; }

  [[nodiscard]] const char16_t* ElementAlias(const char16_t* e) const;
  [[nodiscard]] const char16_t* ElementNote(const char16_t* e) const;
  [[nodiscard]] const char16_t* ElementSearch(const char16_t* e) const;
  [[nodiscard]] std::int32_t ElementFormKind(const char16_t* e) const;

 private:
  static bool Set(std::optional<std::u16string>& field, const char16_t* text, std::int32_t n);
  static const char16_t* Text(const std::optional<std::u16string>& s) { return s ? s->c_str() : nullptr; }
  void LoadFunctions();
  void ReadLine(const char16_t*& pos);
  void ReadForm(const char16_t*& pos);
  void ReadElementText(std::int32_t keyword, const char16_t*& pos);
  void ReadChar(bool xchr, const char16_t*& pos);
  std::int32_t CompileFormats();

  DsfFontSource fonts_;
  std::vector<std::u16string> initLines_, otherLines_;
  std::optional<std::u16string> path_, name_, dtdFile_, doctype_;
  // In file order, which decides between entries of the same name. There may be several, such as
  // one from an Alias line and a later one from a Form line.
  std::vector<DSFElementEntry> elements_;
  std::vector<DSFCharEntry> chars_;
  // Rebuilt on each Parse, before any line is read, since ReadForm resolves names through it.
  std::vector<DSFFunction> functions_;
  // Held by pointer, so a record's address stays the same while the list grows.
  std::vector<std::unique_ptr<DSFElementFormat>> formats_;
};

}  // namespace mavo::sgml

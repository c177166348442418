#pragma once
// The loaded tag-editing DSF. Here in the form the library makes when a DTD
// is set for tag editing without a DSF file: a DSF of no text, no heading and
// no element entries, so that every look-up finds nothing.

#include <string>

namespace mavo::sgml {

class CDSFFile {
 public:
  // Null for what the DSF does not name; an empty DSF names nothing.
  [[nodiscard]] const char16_t* Path() const { return path_.empty() ? nullptr : path_.c_str(); }
  [[nodiscard]] const char16_t* Name() const { return nullptr; }
  [[nodiscard]] const char16_t* Doctype() const { return nullptr; }
  [[nodiscard]] const char16_t* DtdFile() const { return nullptr; }
  [[nodiscard]] const char16_t* ElementAlias(const char16_t*) const { return nullptr; }
  [[nodiscard]] const char16_t* ElementNote(const char16_t*) const { return nullptr; }
  [[nodiscard]] const char16_t* ElementSearch(const char16_t*) const { return nullptr; }
  [[nodiscard]] int ElementFormKind(const char16_t*) const { return 0; }

 private:
  std::u16string path_;
};

}  // namespace mavo::sgml

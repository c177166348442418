#pragma once
// The identification of a DSF (file name, heading, document type, DTD file),
// its template lines, the lines its reader did not recognise, and the text
// form it was read in. Owned by the DSF editor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

class CDSFHeader {
 public:
  using Field = std::optional<std::u16string>;

  // A copy of the text (null clears the field), all of it for a length < 0.
  bool SetFileName(const char16_t* text, std::int32_t n = -1) { return Set(fileName_, text, n); }
  bool SetHeading(const char16_t* text, std::int32_t n = -1) { return Set(heading_, text, n); }
  bool SetDoctype(const char16_t* text, std::int32_t n = -1) { return Set(doctype_, text, n); }
  bool SetDtdFile(const char16_t* text, std::int32_t n = -1) { return Set(dtdFile_, text, n); }
  [[nodiscard]] const Field& FileName() const { return fileName_; }
  [[nodiscard]] const Field& Heading() const { return heading_; }
  [[nodiscard]] const Field& Doctype() const { return doctype_; }
  [[nodiscard]] const Field& DtdFile() const { return dtdFile_; }

  void AddInitLine(std::u16string_view text) { initLines_.emplace_back(text); }
  void ClearInitLines() { initLines_.clear(); }
  [[nodiscard]] const std::vector<std::u16string>& InitLines() const { return initLines_; }
  void AddUnrecognisedLine(std::u16string_view text) { unrecognised_.emplace_back(text); }
  [[nodiscard]] const std::vector<std::u16string>& UnrecognisedLines() const { return unrecognised_; }

  // 0 the ANSI code page, 0xFEFF UTF-16 little-endian, 0xFFFE big-endian.
  void SetEncodingMark(std::uint32_t mark) { mark_ = mark; }
  [[nodiscard]] std::uint32_t EncodingMark() const { return mark_; }

 private:
  static bool Set(Field& field, const char16_t* text, std::int32_t n);
  std::vector<std::u16string> initLines_;
  std::vector<std::u16string> unrecognised_;
  Field fileName_, heading_, doctype_, dtdFile_;
  std::uint32_t mark_ = 0;
};

}  // namespace mavo::sgml

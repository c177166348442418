#pragma once
// The fixed-form document object: writes SGML for a form from its structure
// information — the sample text (the structure alone, for checking it
// against the DTD), the skeleton (placeholders where the fields go) and the
// document text, filled from the ruled cells of the form's editor document.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sgml-library/fixedform/format_map.h"
#include "sgml-library/fixedform/structure_info.h"
#include "sgml-library/fixedform/system_variables.h"

namespace mavo::platform {
class IUnknown;
}
namespace mavo::ovmavo {
struct SGMLCharAttributes;
}

namespace mavo::sgml {

// Writer errors.
inline constexpr std::int32_t kFormWriterFailed = -8;
inline constexpr std::int32_t kFormCellNumberBad = -3;
inline constexpr std::int32_t kFormCellFailed = -1;
inline constexpr std::int32_t kSampleEndWithoutElement = 201;
inline constexpr std::int32_t kSampleLevelSkipped = 202;
// The maker's processing instruction that separates values and marks fields.
inline constexpr char16_t kFieldMark[] = u"<?ORVANE>";

class COVSFDDOC {
 public:
  COVSFDDOC();
  ~COVSFDDOC();
  COVSFDDOC(const COVSFDDOC&) = delete;
  COVSFDDOC& operator=(const COVSFDDOC&) = delete;

  // The editor document's host, asked for its ruled cells; not owned.
  void SetHostDocument(platform::IUnknown* host) { host_ = host; }
  // The DTD's tag answers; not owned.
  void SetTagQuery(FixedFormTagQuery* query) { query_ = query; }
  // The moment system variables are expanded at; the clock when not set.
  void SetTime(std::optional<SystemVariableTime> when) { time_ = when; }

  // None on an error (its code in *error when asked).
  std::optional<std::u16string> GenerateSampleText(std::u16string_view structure, std::u16string_view doctype,
                                                   std::u16string_view comment, std::int32_t* error = nullptr);
  // Mode 1: the comment and the skeleton; other modes: the comment and the
  // document text. The text ends with two NUL units.
  std::optional<std::u16string> GenerateText(std::int32_t mode, std::u16string_view structure,
                                             std::u16string_view doctype, std::u16string_view comment,
                                             std::int32_t* error = nullptr);
  std::int32_t WriteComment(std::u16string& out, std::u16string_view comment);
  std::int32_t WriteDocumentBody(std::u16string& out, std::u16string_view structure);
  std::int32_t WriteSkeletonBody(std::u16string& out, std::u16string_view structure);

  // Ruled cells of the host document: -1 without one.
  std::int32_t GetCellCount();
  // The SGML text of cell number (from 1) into *out; 0 or -1.
  std::int32_t ConvertCell(std::int32_t number, std::u16string* out);

  static std::u16string EscapeText(std::u16string_view text);
  static bool IsSingleLine(std::u16string_view text);
  static std::u16string RemoveCarriageReturns(std::u16string_view text);

  void SetTagText(std::u16string_view name) { tagText_ = std::u16string(name); }
  void AddTagAttribute(std::u16string_view name);
  void AddTagValue(std::u16string_view value);
  std::optional<std::u16string> GetStartTagText() const;
  std::optional<std::u16string> GetEndTagText() const;

 private:
  enum class Writer { Sample, Skeleton, Document };
  struct Walk;
  std::int32_t WriteBody(Writer writer, std::u16string& out, std::u16string_view structure);
  std::u16string ConvertElement(const char16_t* units, std::size_t n, std::size_t* pos,
                                const ovmavo::SGMLCharAttributes* attributes, bool* endCell);
  bool Available(const std::u16string& path);
  SystemVariableTime Now() const;

  platform::IUnknown* host_ = nullptr;
  FixedFormTagQuery* query_ = nullptr;
  std::optional<SystemVariableTime> time_;
  std::unique_ptr<FieldOptions> options_;
  std::unique_ptr<FormatMap> map_;
  std::u16string tagText_;
  std::u16string context_;
};

}  // namespace mavo::sgml

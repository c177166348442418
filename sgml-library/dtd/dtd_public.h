#pragma once
// The library's current DTD: binds the outside parser, reads a DTD file or
// text into it, answers the library's DTD questions and is at the same time
// the DTD automation object of the document's SGML object. Reference
// counted; its library object holds one reference and ends it (Detach) when
// it replaces or ends it, after which members needing the owner fail.

#include <cstdint>
#include <memory>

#include "editor-control/automation/automation_target.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "sgml-library/dtd/parser_binding.h"

namespace mavo::platform {
struct SgmlTagInfo;
struct SgmlAttributeInfo;
}  // namespace mavo::platform

namespace mavo::sgml {

class DtdOwner;

// Results of the DTD operations.
inline constexpr std::int32_t kDtdOk = 0;
inline constexpr std::int32_t kDtdFailed = -1;
inline constexpr std::int32_t kDtdNone = -3;
inline constexpr std::int32_t kDtdNoParser = -4;
inline constexpr std::int32_t kDtdRefused = -7;
inline constexpr std::int32_t kDtdNotSet = -9;
inline constexpr std::size_t kDtdPathUnits = 260;
// The kinds of an attribute record the library tells apart, and the flags of
// its own tag queries.
inline constexpr std::int32_t kDeclaredGroup = 1;
inline constexpr std::int32_t kDefaultGiven = 1;
inline constexpr std::int32_t kDefaultFixed = 2;
inline constexpr std::int32_t kQueryFlags = 1;

// The DTD object's attribute record: the kinds as the library counts them.
using DtdAttributeInfo = ovmavo::SGMLAttributeInfo;

class CDTDPublic : public automation::CAutomationTarget {
 public:
  explicit CDTDPublic(DtdOwner* owner);
  ~CDTDPublic() override;

  // The owner lets go: members that need it fail from now on.
  void Detach() { owner_ = nullptr; }

  // HGLOBAL* outputs: null asks the block to be freed at once.
  [[nodiscard]] std::int32_t EnumTagNames(platform::HGLOBAL* list, std::int32_t* count);
  [[nodiscard]] std::int32_t GetParserLastError();
  [[nodiscard]] std::int32_t SetDTD(const char16_t* text, platform::HGLOBAL* errors, const char16_t* name);
  void ReleaseDTD();
  [[nodiscard]] std::int32_t GetDTDPath(platform::HGLOBAL* path);
  [[nodiscard]] std::int32_t GetDoctypeName(platform::HGLOBAL* name);
  // 1-5, -1.
  [[nodiscard]] std::int32_t QueryAvailTag(const char16_t* path, platform::HGLOBAL* list, std::int32_t* extra,
                                           std::int32_t flags);
  [[nodiscard]] std::int32_t GetTagInfo(const char16_t* element, platform::SgmlTagInfo* info);
  [[nodiscard]] std::int32_t GetTagItem(std::int32_t tagId, platform::HGLOBAL* text);
  [[nodiscard]] std::int32_t GetTagName(std::int32_t tagId, platform::HGLOBAL* name);
  [[nodiscard]] std::int32_t EnumTagIDs(platform::HGLOBAL* ids, std::int32_t* count);
  [[nodiscard]] std::int32_t GetTagAttributes(std::int32_t tagId, platform::HGLOBAL* list, std::int32_t* count);
  [[nodiscard]] std::int32_t GetAttributeInfo(std::int32_t tagId, const char16_t* attribute, DtdAttributeInfo* info);
  [[nodiscard]] std::int32_t GetGeneralEntity(const char16_t* name, std::int32_t* flags, platform::HGLOBAL* text,
                                              platform::HGLOBAL* second);
  [[nodiscard]] std::int32_t AddGeneralEntity(const char16_t* name, const char16_t* text, std::int32_t flags,
                                              const char16_t* second);
  [[nodiscard]] std::int32_t RemoveGeneralEntity(const char16_t* name);
  [[nodiscard]] std::int32_t GetGeneralEntityList(platform::HGLOBAL* list, std::int32_t* count);
  [[nodiscard]] std::int32_t GetSGMLInfo(void* info);
  [[nodiscard]] std::int32_t QueryAvailTagList(const char16_t* names, const char16_t* unused, std::int32_t* result,
                                               platform::HGLOBAL* list, std::int32_t flags);

  // Reads the DTD file; 0 whether or not the parser took it (the errors
  // judge it), -3 when the file gives no text, -4 without the parser.
  // named false: the stored name is dropped.
  [[nodiscard]] std::int32_t LoadDTDFile(const char16_t* path, platform::HGLOBAL* errors, const char16_t* name,
                                         bool named = true);
  // As SetDTD on a loaded parser, answering nothing.
  void SetDTDText(const char16_t* text, platform::HGLOBAL* errors, const char16_t* name);
  // A parse handle on the DTD; 0 when the entry is missing.
  [[nodiscard]] std::intptr_t ParseStart(std::int32_t flags);
  [[nodiscard]] bool HasDTD() const { return dtd_ != 0; }
  [[nodiscard]] const char16_t* DtdPath() const { return path_; }
  // The document type name the DTD was loaded with; null without one.
  [[nodiscard]] const char16_t* StoredName() const { return name_; }
  // The parser's own entries, for the pass-through slots.
  [[nodiscard]] SGMLParserBinding& Parser() { return parser_; }

  // Automation members.
  void MemberErrors(automation::MacroArgList&, automation::MacroValue& result);
  void MemberErrorCount(automation::MacroArgList&, automation::MacroValue& result);
  void MemberTagNameCount(automation::MacroArgList&, automation::MacroValue& result);
  void MemberEntityNameCount(automation::MacroArgList&, automation::MacroValue& result);
  void MemberGetEnableTagList(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetErrorPos(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberTagName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberTagNote(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberStartTagOmission(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEndTagOmission(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberTagElement(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAttributeNameCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAttributeName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberValueType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEnumValueCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEnumValue(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberCurrentValue(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutCurrentValue(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDefaultValueType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDefaultValue(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEntityName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEntityType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEntityValue(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberNotSupported(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  [[nodiscard]] bool LoadParser();
  void StoreName(const char16_t* name);
  [[nodiscard]] std::int32_t TagId(const char16_t* element);
  // Attribute record of element's attribute; false (nothing to free) when it cannot be read.
  [[nodiscard]] bool Attribute(const char16_t* element, const char16_t* attribute, DtdAttributeInfo& info);

  char16_t path_[kDtdPathUnits] = {};
  char16_t* name_ = nullptr;
  std::intptr_t dtd_ = 0;
  SGMLParserBinding parser_;
  DtdOwner* owner_;
};

// The list block's strings in place: n 0 joins them with single blanks, n >= 1
// moves the n-th to the front, n < 0 keeps the first. 0, -1 (no bytes), -3
// (no block, or no n-th string).
[[nodiscard]] std::int32_t SelectListItem(platform::HGLOBAL block, std::int32_t n);
// The strings before the empty one.
[[nodiscard]] std::int32_t CountListItems(platform::HGLOBAL list);

}  // namespace mavo::sgml

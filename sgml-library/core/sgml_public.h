#pragma once
// The automation object of one library object: the document's SGML property
// hands it to macros. Made by SetHost and ended (Detach) when the library
// replaces or ends it; after that its members answer their failure.

#include <cstdint>
#include <optional>
#include <string>

#include "editor-control/automation/automation_target.h"

namespace mavo::sgml {

class CSGMLCore;

class CSGMLPublic : public automation::CAutomationTarget {
 public:
  explicit CSGMLPublic(CSGMLCore* library);

  void Detach() { library_ = nullptr; }

  void MemberDTD(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberLoadDTD(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberStyleFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKindOfDSF(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDTDFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDTDPath(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberErrorCount(automation::MacroArgList& args, automation::MacroValue& result);
  // Members of the document and its tags (sgml_public_members.cpp).
#define MAVO_SGML_MEMBER(name) void Member##name(automation::MacroArgList& args, automation::MacroValue& result);
  MAVO_SGML_MEMBER(Errors)
  MAVO_SGML_MEMBER(GetDOCTYPE)
  MAVO_SGML_MEMBER(LoadTemplate)
  MAVO_SGML_MEMBER(InsertTag)
  MAVO_SGML_MEMBER(Formatting)
  MAVO_SGML_MEMBER(Verify)
  MAVO_SGML_MEMBER(GetTagType)
  MAVO_SGML_MEMBER(GetTagName)
  MAVO_SGML_MEMBER(GetTagAttributesCount)
  MAVO_SGML_MEMBER(GetTagAttributes)
  MAVO_SGML_MEMBER(CollectTags)
  MAVO_SGML_MEMBER(GetEnableTagListCount)
  MAVO_SGML_MEMBER(GetEnableTagList)
  MAVO_SGML_MEMBER(InsertEntity)
  MAVO_SGML_MEMBER(GetEntity)
  MAVO_SGML_MEMBER(GetErrorCode)
  MAVO_SGML_MEMBER(GetErrorPos)
  MAVO_SGML_MEMBER(Load)
  MAVO_SGML_MEMBER(Save)
  MAVO_SGML_MEMBER(SaveAs)
  MAVO_SGML_MEMBER(SetMarkForError)
  MAVO_SGML_MEMBER(JumpError)
  MAVO_SGML_MEMBER(SelectionType)
  MAVO_SGML_MEMBER(SelectContent)
  MAVO_SGML_MEMBER(PreviousTag)
  MAVO_SGML_MEMBER(NextTag)
  MAVO_SGML_MEMBER(EditEntityDeclaration)
  MAVO_SGML_MEMBER(EditDSF)
  MAVO_SGML_MEMBER(MaintainDB)
  MAVO_SGML_MEMBER(ReplaceTag)
  MAVO_SGML_MEMBER(ReferToEntity)
  MAVO_SGML_MEMBER(SetEnv)
  MAVO_SGML_MEMBER(TreeView)
  MAVO_SGML_MEMBER(SearchTag)
  MAVO_SGML_MEMBER(Show)
  MAVO_SGML_MEMBER(Hide)
  MAVO_SGML_MEMBER(IsVisible)
  MAVO_SGML_MEMBER(Activate)
  MAVO_SGML_MEMBER(Deactivate)
  // The preparation (sgml_preload.cpp).
  MAVO_SGML_MEMBER(PreLoad)
  MAVO_SGML_MEMBER(PreLoadEx)
  MAVO_SGML_MEMBER(PreLoadEx2)
#undef MAVO_SGML_MEMBER

  // The preparation's steps.
  std::int32_t PreLoad(const std::u16string& file);
  std::int32_t PreLoadEx2(const std::u16string& file, const std::u16string& dsf, const std::u16string& dtd,
                          const std::u16string& doctype, std::int32_t flags);

  // The members whose work the library does not have yet.
  void MemberNotSupported(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // Verifies the document, sets its error marks and shows or hides the error list.
  bool RunVerify();
  bool LoadDTDWithErrors(const std::u16string& path, const std::u16string& name);
  [[nodiscard]] std::optional<std::u16string> LoadDSFForDTD(const std::u16string& path, bool* loaded);
  std::int32_t ResultOfMode(bool newDocument);
  std::int32_t PreLoadWithFiles(const std::u16string& document, const std::u16string& dsf, const std::u16string& dtd,
                                const std::u16string& doctype);
  std::int32_t PreLoadWithoutDocument(const std::u16string& dsf, const std::u16string& dtd,
                                      const std::u16string& doctype);
  std::int32_t LoadDTDOnly(const std::u16string& dtd, const std::u16string& doctype);
  bool ShowPreLoadMessage(std::uint32_t status, std::uint32_t flags);
  void SetReadOnlyMode(bool on);
  // The message box of the preparation's table; its answer (0 when boxes are off).
  int Message(std::int32_t id, std::uint32_t type);
  void SetMode(std::int16_t mode);
  [[nodiscard]] std::int16_t ModeKind();

  CSGMLCore* library_;
  std::uint32_t preloadFlags_ = 0;
};

}  // namespace mavo::sgml

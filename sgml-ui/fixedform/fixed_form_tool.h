#pragma once
// The fixed-form DSF tool ("OV.FDDSFTOOL"): given a fixed-form DSF, or a
// DTD for a new one, it makes the three SGML service objects, checks the
// files, runs the tool's dialog and, on OK, registers the DSF in the SGML
// database. It owns the service objects and the structure list until it
// goes; the editor's library of the user-interface object that made it (the
// field dialogs reach the document through it) is not owned.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {
class ISGMLLibrary;
class ISGMLParserAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class ISGMLDatabase;
class ISGMLFixedForm;
class StructureInfoList;

// The answers of Edit.
inline constexpr std::int16_t kToolOk = 0;
inline constexpr std::int16_t kToolNotDsfOrDtd = 1;
inline constexpr std::int16_t kToolNoPath = 2;
inline constexpr std::int16_t kToolFileMissing = 3;
inline constexpr std::int16_t kToolNoDtd = 4;
inline constexpr std::int16_t kToolNotCompound = 5;
inline constexpr std::int16_t kToolDtdErrors = 6;
inline constexpr std::int16_t kToolNoList = 7;
inline constexpr std::int16_t kToolFormRefused = 9;
inline constexpr std::int16_t kToolNoService = 10;
inline constexpr std::int16_t kToolException = 99;

class CFdDSFTool final : public automation::CAutomationTarget {
 public:
  explicit CFdDSFTool(ovmavo::ISGMLLibrary* ownerLibrary = nullptr);
  ~CFdDSFTool() override;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) { return ExternalQueryInterface(iid, out); }
  std::uint32_t AddRef() { return ExternalAddRef(); }
  std::uint32_t Release() { return ExternalRelease(); }

  // The whole edit; true when no error code was set.
  bool Edit(const std::u16string& path);
  [[nodiscard]] std::u16string DSFFile() const { return newFromDtd_ ? std::u16string() : dsfName_; }
  [[nodiscard]] std::u16string DTDFile() const { return newFromDtd_ ? dtdName_ : std::u16string(); }
  [[nodiscard]] std::int16_t ErrorCode() const { return error_; }
  void SetSGMLEnv(const std::u16string& text) {
    if (environment_.empty()) environment_ = text;
  }

  // What the dialog reads.
  [[nodiscard]] ISGMLFixedForm* FixedForm() const { return form_; }
  [[nodiscard]] ISGMLDatabase* Database() const { return db_; }
  [[nodiscard]] ovmavo::ISGMLParserAccess* Parser() const { return parser_; }
  [[nodiscard]] StructureInfoList& Structure() const { return *structure_; }
  [[nodiscard]] bool NewFromDtd() const { return newFromDtd_; }
  [[nodiscard]] ovmavo::ISGMLLibrary* OwnerLibrary() const { return ownerLibrary_; }

  void MemberEdit(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDSFFile(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDTDFile(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetSGMLEnv(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  void MakeServices();
  void ReleaseServices();
  [[nodiscard]] std::int16_t PrepareDtd(const std::u16string& path);
  [[nodiscard]] std::int16_t CheckDtd(const std::u16string& path);
  [[nodiscard]] std::int16_t PrepareDsf(const std::u16string& path);
  void CompleteDoctype();
  void Register();

  ovmavo::ISGMLLibrary* ownerLibrary_;  // none when the class factory made the tool
  std::unique_ptr<StructureInfoList> structure_;
  ISGMLDatabase* db_ = nullptr;
  ovmavo::ISGMLLibrary* library_ = nullptr;      // owned; its parser serves the DTD queries
  ovmavo::ISGMLParserAccess* parser_ = nullptr;  // the library's
  ISGMLFixedForm* form_ = nullptr;
  std::u16string dsfPath_, dtdPath_, environment_, dsfName_, dtdName_;
  std::int16_t error_ = kToolOk;
  bool newFromDtd_ = false;
};

// The class factory's creation: a new tool with one reference, asked for iid.
[[nodiscard]] platform::HRESULT CreateFixedFormTool(const platform::IID& iid, void** out);

}  // namespace mavo::sgml

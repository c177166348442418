#include "sgml-library/core/sgml_public.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

std::u16string Arg(MacroArgList& args, std::uint32_t i) {
  if (i >= args.GetCount()) return {};
  automation::MacroStringRef s;
  args.GetArg(i)->ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

void SetText(MacroValue& result, const char16_t* text) {
  automation::MacroStringRef r(text);
  result.SetString(r);
}

constexpr std::int32_t kFileKindText = 1;
constexpr std::int32_t kFileKindCompound = 2;

}  // namespace

void CSGMLPublic::MemberDTD(MacroArgList&, MacroValue& result) {
  CDTDPublic* dtd = library_ ? library_->Dtd() : nullptr;
  if (!dtd) return result.SetObject(nullptr, 0);
  dtd->ExternalAddRef();
  result.SetObject(dtd->GetDispatch(), automation::kObjectHandOver);
}

// Sets the DSF and the DTD for tag editing. A DSF name loads the DSF, then
// the DTD when one is named; without a DSF the DTD alone is loaded, with an
// empty DSF. Either way the mode word follows the DSF's kind.
void CSGMLPublic::MemberLoadDTD(MacroArgList& args, MacroValue& result) {
  if (!library_) return static_cast<void>(result.SetBool(0));
  const std::u16string dsf = Arg(args, 0);
  const std::u16string dtd = Arg(args, 1);
  const std::u16string third = Arg(args, 2);
  const char16_t* name = args.GetCount() > 2 ? third.c_str() : nullptr;
  ovmavo::ISGMLHost* host = library_->Host();
  platform::HGLOBAL errors = nullptr;
  std::int32_t r = kDtdNone;
  if (!dsf.empty()) {
    r = library_->LoadDSFFile(dsf.c_str());
    if (r == 0 && !dtd.empty()) r = library_->LoadEditingDTD(dtd.c_str(), name, &errors);
    const std::int32_t kind = library_->GetFileKind(dsf.c_str());
    if (host && kind == kFileKindText) host->SetSGMLMode(kModeTagEditing);
    if (host && kind == kFileKindCompound) host->SetSGMLMode(kModeFixedForm);
  } else if (!dtd.empty()) {
    r = library_->LoadEditingDTD(dtd.c_str(), name, &errors);
    if (r == kDtdOk && host) host->SetSGMLMode(kModeTagEditing);
  }
  // The list takes the block, or frees it when it cannot be made.
  const bool handed = r == kDtdOk;
  if (handed && !library_->StoreErrors(errors, kErrorsOfDtd)) r = kDtdFailed;
  if (r != kDtdOk) {
    if (!handed) platform::GlobalFree(errors);
    if (host) host->SetSGMLMode(kModeNone);
    return static_cast<void>(result.SetBool(0));
  }
  if (host) host->SetFileFormat(kStatusDtdLoaded);
  static_cast<void>(result.SetBool(1));
}

void CSGMLPublic::MemberStyleFileName(MacroArgList&, MacroValue& result) {
  const char16_t* path = library_ ? library_->GetDSFPath() : nullptr;
  SetText(result, path ? path : u"");
}

// "B" for a text DSF, "C" for a compound file, empty when it cannot be read.
void CSGMLPublic::MemberGetKindOfDSF(MacroArgList& args, MacroValue& result) {
  const std::u16string file = Arg(args, 0);
  const std::int32_t kind = library_ && !file.empty() ? library_->GetFileKind(file.c_str()) : 0;
  SetText(result, kind == kFileKindText ? u"B" : kind == kFileKindCompound ? u"C" : u"");
}

void CSGMLPublic::MemberDTDFileName(MacroArgList&, MacroValue& result) {
  const CDTDPublic* dtd = library_ ? library_->Dtd() : nullptr;
  SetText(result, dtd ? dtd->DtdPath() : u"");
}

// A DTD named relative to nothing is taken from the SGML database folder; a
// name from this file system's root is as absolute as one with a drive.
void CSGMLPublic::MemberDTDPath(MacroArgList&, MacroValue& result) {
  const CDTDPublic* dtd = library_ ? library_->Dtd() : nullptr;
  const char16_t* name = dtd ? dtd->DtdPath() : nullptr;
  if (!name || !name[0]) return SetText(result, u"");
  if (name[0] == u'/' || IsAbsolutePath(name)) return SetText(result, name);
  char16_t* resolved = ResolveDatabasePath(name);
  SetText(result, resolved ? resolved : u"");
  FreeWideString(resolved);
}

// Only a document's errors count; a DTD's are the DTD object's to list.
void CSGMLPublic::MemberErrorCount(MacroArgList&, MacroValue& result) {
  std::int16_t kind = 0;
  const std::int32_t count = library_ ? library_->GetErrorCount(&kind) : 0;
  if (count < 0) return static_cast<void>(result.SetLong(-1));
  static_cast<void>(result.SetLong(kind == kErrorsOfDocument ? count : 0));
}

void CSGMLPublic::MemberNotAvailable(MacroArgList&, MacroValue&) { platform::MacroRaise(platform::E_NOTIMPL); }

void CSGMLPublic::MemberNotSupported(MacroArgList&, MacroValue&) { platform::MacroRaise(platform::E_NOTIMPL); }

namespace {

using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;
using platform::kUvraKindMethod;
using platform::kUvraKindProperty;
using platform::kUvraTypeAnyValue;
using platform::kUvraTypeBool;
using platform::kUvraTypeObject;
using platform::kUvraTypeString;
using platform::UvraEntry;
using platform::UvraParams;

constexpr std::uint32_t kMin2 = 2;
constexpr UvraParams kNone{0, 0, nullptr};
constexpr UvraParams kLoadDtdParams{2, 3, nullptr};
constexpr UvraParams kAnyArgs{0, 5, nullptr};
constexpr std::uint8_t kObject[] = {kUvraTypeObject};
constexpr std::uint8_t kBoolOfThreeStrings[] = {kUvraTypeBool, kUvraTypeString, kUvraTypeString, kUvraTypeString};
constexpr std::uint8_t kAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                 kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};

constexpr UvraEntry kDtd{Fn<CSGMLPublic, &CSGMLPublic::MemberDTD>, &kMin0, &kNone, kObject};
constexpr UvraEntry kLoadDtd{Fn<CSGMLPublic, &CSGMLPublic::MemberLoadDTD>, &kMin2, &kLoadDtdParams,
                             kBoolOfThreeStrings};
constexpr UvraParams kOneString{1, 1, nullptr};
constexpr std::uint8_t kString[] = {kUvraTypeString};
constexpr std::uint8_t kStringOfString[] = {kUvraTypeString, kUvraTypeString};
constexpr UvraEntry kStyleFileName{Fn<CSGMLPublic, &CSGMLPublic::MemberStyleFileName>, &kMin0, &kNone, kString};
constexpr std::uint32_t kMin1 = 1;
constexpr UvraEntry kGetKindOfDsf{Fn<CSGMLPublic, &CSGMLPublic::MemberGetKindOfDSF>, &kMin1, &kOneString,
                                  kStringOfString};
constexpr std::uint8_t kLong[] = {platform::kUvraTypeLong};
constexpr UvraEntry kDtdFileName{Fn<CSGMLPublic, &CSGMLPublic::MemberDTDFileName>, &kMin0, &kNone, kString};
constexpr UvraEntry kDtdPath{Fn<CSGMLPublic, &CSGMLPublic::MemberDTDPath>, &kMin0, &kNone, kString};
constexpr UvraEntry kErrorCount{Fn<CSGMLPublic, &CSGMLPublic::MemberErrorCount>, &kMin0, &kNone, kLong};
constexpr UvraEntry kNotAvailable{Fn<CSGMLPublic, &CSGMLPublic::MemberNotAvailable>, &kMin0, &kAnyArgs, kAny};
constexpr UvraEntry kNotSupported{Fn<CSGMLPublic, &CSGMLPublic::MemberNotSupported>, &kMin0, &kAnyArgs, kAny};

constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;
constexpr const UvraEntry* N = &kNotAvailable;

// The whole dispatch map in its order, so that dispatch ids never move as
// members are built; properties are read-only.
constexpr MemberSpec kPublicMembers[] = {
    {u"DTD", &kDtd, &kNotSupported, P},
    {u"StyleFileName", &kStyleFileName, &kNotSupported, P},
    {u"DTDFileName", &kDtdFileName, &kNotSupported, P},
    {u"Errors", N, &kNotSupported, P},
    {u"ErrorCount", &kErrorCount, &kNotSupported, P},
    {u"DTDPath", &kDtdPath, &kNotSupported, P},
    {u"SelectionType", N, &kNotSupported, P},
    {u"GetDOCTYPE", N, nullptr, M},
    {u"GetKindOfDSF", &kGetKindOfDsf, nullptr, M},
    {u"LoadDTD", &kLoadDtd, nullptr, M},
    {u"LoadTemplate", N, nullptr, M},
    {u"InsertTag", N, nullptr, M},
    {u"Formatting", N, nullptr, M},
    {u"Verify", N, nullptr, M},
    {u"GetTagType", N, nullptr, M},
    {u"GetTagName", N, nullptr, M},
    {u"GetTagAttributesCount", N, nullptr, M},
    {u"GetTagAttributes", N, nullptr, M},
    {u"CollectTags", N, nullptr, M},
    {u"GetEnableTagListCount", N, nullptr, M},
    {u"GetEnableTagList", N, nullptr, M},
    {u"InsertEntity", N, nullptr, M},
    {u"GetEntity", N, nullptr, M},
    {u"GetErrorCode", N, nullptr, M},
    {u"GetErrorPos", N, nullptr, M},
    {u"Load", N, nullptr, M},
    {u"Save", N, nullptr, M},
    {u"SaveAs", N, nullptr, M},
    {u"SetMarkForError", N, nullptr, M},
    {u"JumpError", N, nullptr, M},
    {u"PreviousTag", N, nullptr, M},
    {u"NextTag", N, nullptr, M},
    {u"EditEntityDeclaration", N, nullptr, M},
    {u"EditDSF", N, nullptr, M},
    {u"PreLoad", N, nullptr, M},
    {u"MaintainDB", N, nullptr, M},
    {u"ReplaceTag", N, nullptr, M},
    {u"ReferToEntity", N, nullptr, M},
    {u"SetEnv", N, nullptr, M},
    {u"TreeView", N, nullptr, M},
    {u"SearchTag", N, nullptr, M},
    {u"SelectContent", N, nullptr, M},
    {u"Show", N, nullptr, M},
    {u"Hide", N, nullptr, M},
    {u"IsVisible", N, nullptr, M},
    {u"Activate", N, nullptr, M},
    {u"Deactivate", N, nullptr, M},
    {u"PreLoadEx", N, nullptr, M},
    {u"PreLoadEx2", N, nullptr, M},
};
static_assert(std::size(kPublicMembers) == 49);
// {8CB8F158-4DBE-11D0-9673-00C04FD5EDA4}
constexpr platform::IID kPublicIid{0x8CB8F158, 0x4DBE, 0x11D0, {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};
using PublicClass = automation::MemberClass<kPublicMembers, kPublicIid>;

}  // namespace

CSGMLPublic::CSGMLPublic(CSGMLCore* library) : CAutomationTarget(&PublicClass::info), library_(library) {}

}  // namespace mavo::sgml

/*
 * Answers the macro members that load and describe a library's DSF and DTD, and builds the table
 * through which macros reach the members of CSGMLPublic. A call arrives by name or dispatch id, is
 * matched to a row of the table, and runs a member that reads its arguments from a MacroArgList
 * and leaves its answer in a MacroValue. The members here keep no results of their own: they ask
 * the CSGMLCore behind library_ each time, and that pointer becomes null once the object is
 * detached. Loading also drives the host, whose SGML mode has to agree with the kind of DSF or DTD
 * that was loaded.
 */
#include "sgml-library/core/sgml_public.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "sgml-library/core/public_values.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// Arguments come back as owned strings, so a caller must keep the string in a local for as long as
// it passes on its c_str().
std::u16string Arg(MacroArgList& args, std::uint32_t i) { return PublicArg(args, i); }
void SetText(MacroValue& result, const char16_t* text) { PublicText(result, text); }

// The two answers of GetFileKind that are acted on here. With another value MemberLoadDTD leaves
// the host's mode as it was, and MemberGetKindOfDSF gives empty text.
constexpr std::int32_t kFileKindText = 1;
constexpr std::int32_t kFileKindCompound = 2;

}  // namespace

// Hands the library's DTD object to the macro. Without a library or a DTD the result is a null
// object, not a raised error, so a macro can test for it.
void CSGMLPublic::MemberDTD(MacroArgList&, MacroValue& result) {
  CDTDPublic* dtd = library_ ? library_->Dtd() : nullptr;
  if (!dtd) return result.SetObject(nullptr, 0);
  // The external reference is taken before the dispatch pointer goes into the result, so that the
  // macro's hold on the DTD object is counted from the start.
  dtd->ExternalAddRef();
  result.SetObject(dtd->GetDispatch(), automation::kObjectHandOver);
}

// Sets the DSF and the DTD for tag editing. A DSF name loads the DSF, then
// the DTD when one is named; without a DSF the DTD alone is loaded, with an
// empty DSF. Either way the mode word follows the DSF's kind.
void CSGMLPublic::MemberLoadDTD(MacroArgList& args, MacroValue& result) {
  // The cast drops what SetBool gives back, which lets a void member store its answer and leave in
  // one statement.
  if (!library_) return static_cast<void>(result.SetBool(0));
  const std::u16string dsf = Arg(args, 0);
  const std::u16string dtd = Arg(args, 1);
  // Held in a local because the pointer taken from it below has to stay valid through the load.
  const std::u16string third = Arg(args, 2);
  // An omitted third argument becomes a null pointer, while one that is given but empty becomes a
  // pointer to empty text. LoadEditingDTD can therefore tell the two cases apart.
  const char16_t* name = args.GetCount() > 2 ? third.c_str() : nullptr;
  ovmavo::ISGMLHost* host = library_->Host();
  platform::HGLOBAL errors = nullptr;
  // This start value stands when both names are empty: neither branch runs, and the call ends in
  // the failure path below.
  std::int32_t r = kDtdNone;
  if (!dsf.empty()) {
    r = library_->LoadDSFFile(dsf.c_str());
    // The DTD is tried only after the DSF has loaded, so a failed DSF keeps its own result code
    // and errors stays null.
    if (r == 0 && !dtd.empty()) r = library_->LoadEditingDTD(dtd.c_str(), name, &errors);
    // The kind is asked for whatever the load gave. If the load failed, the mode set here does not
    // last, because the failure path sets kModeNone afterwards.
    const std::int32_t kind = library_->GetFileKind(dsf.c_str());
    if (host && kind == kFileKindText) host->SetSGMLMode(kModeTagEditing);
    if (host && kind == kFileKindCompound) host->SetSGMLMode(kModeFixedForm);
  } else if (!dtd.empty()) {
    r = library_->LoadEditingDTD(dtd.c_str(), name, &errors);
    // With no DSF there is no kind to go by, so a loaded DTD by itself means tag editing.
    if (r == kDtdOk && host) host->SetSGMLMode(kModeTagEditing);
  }
  // The list takes the block, or frees it when it cannot be made.
  const bool handed = r == kDtdOk;
  // Storing the errors is part of success: if the list cannot be stored, the whole call turns into
  // a failure. handed was fixed before this, so the failure path knows that StoreErrors has
  // already dealt with the block and does not free it a second time.
  if (handed && !library_->StoreErrors(errors, kErrorsOfDtd)) r = kDtdFailed;
  if (r != kDtdOk) {
    if (!handed) platform::GlobalFree(errors);
    // A failed load leaves the host in no SGML mode at all, even if it was in tag editing before
    // the call.
    if (host) host->SetSGMLMode(kModeNone);
    return static_cast<void>(result.SetBool(0));
  }
  if (host) host->SetFileFormat(kStatusDtdLoaded);
  static_cast<void>(result.SetBool(1));
}

// A library without a DSF path gives a null pointer, which is turned into empty text, so a macro
// gets a string in either case.
void CSGMLPublic::MemberStyleFileName(MacroArgList&, MacroValue& result) {
  const char16_t* path = library_ ? library_->GetDSFPath() : nullptr;
  SetText(result, path ? path : u"");
}

// "B" for a text DSF, "C" for a compound file, empty when it cannot be read.
void CSGMLPublic::MemberGetKindOfDSF(MacroArgList& args, MacroValue& result) {
  const std::u16string file = Arg(args, 0);
  // The file is not looked at when the name is empty or the library is gone; the kind is then 0,
  // which matches neither constant and gives empty text.
  const std::int32_t kind = library_ && !file.empty() ? library_->GetFileKind(file.c_str()) : 0;
  SetText(result, kind == kFileKindText ? u"B" : kind == kFileKindCompound ? u"C" : u"");
}

// Gives the DTD's name just as the DTD object holds it, which may be relative. MemberDTDPath is
// the member that turns it into a full path.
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
  // Such a name goes back unchanged: "/dtd/a.dtd" stays as it is, while "a.dtd" goes on to
  // ResolveDatabasePath.
  if (name[0] == u'/' || IsAbsolutePath(name)) return SetText(result, name);
  char16_t* resolved = ResolveDatabasePath(name);
  SetText(result, resolved ? resolved : u"");
  // The resolved string belongs to this member, so it is released here, and only after SetText has
  // used it.
  FreeWideString(resolved);
}

// Only a document's errors count; a DTD's are the DTD object's to list.
void CSGMLPublic::MemberErrorCount(MacroArgList&, MacroValue& result) {
  std::int16_t kind = 0;
  // GetErrorCount gives the number and, through kind, whose errors they are. With 4 errors of a
  // DTD in the list the answer is 0, with 4 of the document it is 4, and a negative count is
  // reported as -1.
  const std::int32_t count = library_ ? library_->GetErrorCount(&kind) : 0;
  if (count < 0) return static_cast<void>(result.SetLong(-1));
  static_cast<void>(result.SetLong(kind == kErrorsOfDocument ? count : 0));
}


// Raises a macro error instead of filling the result. The table puts it in the second slot of
// every property, so an assignment to one raises E_NOTIMPL.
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

// Least argument counts are named constants because an entry stores a pointer to its count, and a
// literal has no address.
constexpr std::uint32_t kMin2 = 2;
constexpr UvraParams kNone{0, 0, nullptr};
// The fewest and the most arguments. LoadDTD needs both file names, though either may be empty,
// and takes an optional third. The lower number must agree with the kMin constant used in the same
// entry.
constexpr UvraParams kLoadDtdParams{2, 3, nullptr};
constexpr UvraParams kAnyArgs{0, 5, nullptr};
constexpr std::uint8_t kObject[] = {kUvraTypeObject};
constexpr std::uint8_t kBoolOfThreeStrings[] = {kUvraTypeBool, kUvraTypeString, kUvraTypeString, kUvraTypeString};
// Six types, one for the result and five for the arguments, to match the upper bound of 5 in
// kAnyArgs.
constexpr std::uint8_t kAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                 kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};

// An entry ties together the member to call, its least argument count, its argument range and its
// signature. The last three are held by address, so they must be objects of static storage, as
// these namespace constants are.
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
constexpr UvraEntry kNotSupported{Fn<CSGMLPublic, &CSGMLPublic::MemberNotSupported>, &kMin0, &kAnyArgs, kAny};

// Signatures: the result's type, then the arguments'.
constexpr std::uint8_t kSigBool[] = {kUvraTypeBool};
// For members that leave no result, such as Activate and EditEntityDeclaration.
constexpr std::uint8_t kSigNone[] = {platform::kUvraTypeNone};
constexpr std::uint8_t kSigShort[] = {platform::kUvraTypeShort};
constexpr std::uint8_t kSigLong[] = {platform::kUvraTypeLong};
constexpr std::uint8_t kSigString[] = {kUvraTypeString};
constexpr std::uint8_t kSigBoolOfString[] = {kUvraTypeBool, kUvraTypeString};
constexpr std::uint8_t kSigLongOfString[] = {platform::kUvraTypeLong, kUvraTypeString};
constexpr std::uint8_t kSigLongOfLong[] = {platform::kUvraTypeLong, platform::kUvraTypeLong};
constexpr std::uint8_t kSigBoolOfLong[] = {kUvraTypeBool, platform::kUvraTypeLong};
constexpr std::uint8_t kSigStringOfLong[] = {kUvraTypeString, platform::kUvraTypeLong};
constexpr std::uint8_t kSigStringOfShort[] = {kUvraTypeString, platform::kUvraTypeShort};
constexpr std::uint8_t kSigBoolOfBool[] = {kUvraTypeBool, kUvraTypeBool};
// A result and three arguments. InsertTag may be called with the first argument alone, as
// kInsertTagParams has the range 1 to 3.
constexpr std::uint8_t kSigInsertTag[] = {kUvraTypeBool, kUvraTypeString, kUvraTypeString, platform::kUvraTypeShort};
// Four argument types follow the result, which has to agree with kFourArgs and kMin4.
constexpr std::uint8_t kSigPreLoadEx[] = {platform::kUvraTypeLong, kUvraTypeString, kUvraTypeString, kUvraTypeString,
                                          platform::kUvraTypeLong};
// One string more than kSigPreLoadEx, so five arguments, to go with kFiveArgs and kMin5.
constexpr std::uint8_t kSigPreLoadEx2[] = {platform::kUvraTypeLong, kUvraTypeString, kUvraTypeString,
                                           kUvraTypeString,         kUvraTypeString, platform::kUvraTypeLong};
constexpr UvraParams kOneArg{1, 1, nullptr};
constexpr UvraParams kInsertTagParams{1, 3, nullptr};
constexpr UvraParams kFourArgs{4, 4, nullptr};
constexpr UvraParams kFiveArgs{5, 5, nullptr};
constexpr std::uint32_t kMin4 = 4;
constexpr std::uint32_t kMin5 = 5;

// Builds one entry from its parts. It adds the & to min and params itself, so both must be names
// of constants, and it brings its own semicolon, so the uses below have none.
#define MAVO_ENTRY(id, member, min, params, sig) \
  constexpr UvraEntry id{Fn<CSGMLPublic, &CSGMLPublic::member>, &min, &params, sig};
MAVO_ENTRY(kErrors, MemberErrors, kMin0, kNone, kObject)
MAVO_ENTRY(kGetDoctype, MemberGetDOCTYPE, kMin1, kOneArg, kStringOfString)
MAVO_ENTRY(kLoadTemplate, MemberLoadTemplate, kMin0, kNone, kSigBool)
MAVO_ENTRY(kInsertTag, MemberInsertTag, kMin1, kInsertTagParams, kSigInsertTag)
MAVO_ENTRY(kFormatting, MemberFormatting, kMin0, kNone, kSigBool)
MAVO_ENTRY(kVerify, MemberVerify, kMin0, kNone, kSigBool)
MAVO_ENTRY(kGetTagType, MemberGetTagType, kMin0, kNone, kSigShort)
MAVO_ENTRY(kGetTagName, MemberGetTagName, kMin0, kNone, kSigString)
MAVO_ENTRY(kGetTagAttributesCount, MemberGetTagAttributesCount, kMin0, kNone, kSigLong)
MAVO_ENTRY(kGetTagAttributes, MemberGetTagAttributes, kMin1, kOneArg, kSigStringOfLong)
MAVO_ENTRY(kCollectTags, MemberCollectTags, kMin1, kOneArg, kSigStringOfShort)
MAVO_ENTRY(kGetEnableTagListCount, MemberGetEnableTagListCount, kMin0, kNone, kSigShort)
MAVO_ENTRY(kGetEnableTagList, MemberGetEnableTagList, kMin0, kNone, kSigString)
MAVO_ENTRY(kInsertEntity, MemberInsertEntity, kMin1, kOneArg, kSigBoolOfString)
MAVO_ENTRY(kGetEntity, MemberGetEntity, kMin0, kNone, kSigString)
MAVO_ENTRY(kGetErrorCode, MemberGetErrorCode, kMin1, kOneArg, kSigLongOfLong)
MAVO_ENTRY(kGetErrorPos, MemberGetErrorPos, kMin1, kOneArg, kSigLongOfLong)
MAVO_ENTRY(kLoad, MemberLoad, kMin1, kOneArg, kSigLongOfString)
MAVO_ENTRY(kSave, MemberSave, kMin0, kNone, kSigLong)
MAVO_ENTRY(kSaveAs, MemberSaveAs, kMin1, kOneArg, kSigLongOfString)
MAVO_ENTRY(kSetMarkForError, MemberSetMarkForError, kMin0, kNone, kSigBool)
MAVO_ENTRY(kJumpError, MemberJumpError, kMin1, kOneArg, kSigBoolOfLong)
MAVO_ENTRY(kPreviousTag, MemberPreviousTag, kMin0, kNone, kSigBool)
MAVO_ENTRY(kNextTag, MemberNextTag, kMin0, kNone, kSigBool)
MAVO_ENTRY(kEditEntityDeclaration, MemberEditEntityDeclaration, kMin0, kNone, kSigNone)
MAVO_ENTRY(kEditDsf, MemberEditDSF, kMin0, kNone, kSigBool)
MAVO_ENTRY(kPreLoad, MemberPreLoad, kMin1, kOneArg, kSigLongOfString)
MAVO_ENTRY(kMaintainDb, MemberMaintainDB, kMin0, kNone, kSigBool)
MAVO_ENTRY(kReplaceTag, MemberReplaceTag, kMin0, kNone, kSigBool)
MAVO_ENTRY(kReferToEntity, MemberReferToEntity, kMin0, kNone, kSigBool)
MAVO_ENTRY(kSetEnv, MemberSetEnv, kMin0, kNone, kSigBool)
MAVO_ENTRY(kTreeView, MemberTreeView, kMin0, kNone, kSigBool)
MAVO_ENTRY(kSearchTag, MemberSearchTag, kMin1, kOneArg, kSigBoolOfBool)
MAVO_ENTRY(kShow, MemberShow, kMin0, kNone, kSigBool)
MAVO_ENTRY(kHide, MemberHide, kMin0, kNone, kSigBool)
MAVO_ENTRY(kIsVisible, MemberIsVisible, kMin0, kNone, kSigBool)
MAVO_ENTRY(kActivate, MemberActivate, kMin0, kNone, kSigNone)
MAVO_ENTRY(kDeactivate, MemberDeactivate, kMin0, kNone, kSigNone)
MAVO_ENTRY(kPreLoadEx, MemberPreLoadEx, kMin4, kFourArgs, kSigPreLoadEx)
MAVO_ENTRY(kPreLoadEx2, MemberPreLoadEx2, kMin5, kFiveArgs, kSigPreLoadEx2)
MAVO_ENTRY(kSelectionType, MemberSelectionType, kMin0, kNone, kSigLong)
MAVO_ENTRY(kSelectContent, MemberSelectContent, kMin1, kOneArg, kSigBoolOfLong)
#undef MAVO_ENTRY

constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;

// The whole dispatch map in its order, so that dispatch ids never move as
// members are built; properties are read-only.
constexpr MemberSpec kPublicMembers[] = {
    {u"DTD", &kDtd, &kNotSupported, P},
    {u"StyleFileName", &kStyleFileName, &kNotSupported, P},
    {u"DTDFileName", &kDtdFileName, &kNotSupported, P},
    {u"Errors", &kErrors, &kNotSupported, P},
    {u"ErrorCount", &kErrorCount, &kNotSupported, P},
    {u"DTDPath", &kDtdPath, &kNotSupported, P},
    {u"SelectionType", &kSelectionType, &kNotSupported, P},
    {u"GetDOCTYPE", &kGetDoctype, nullptr, M},
    {u"GetKindOfDSF", &kGetKindOfDsf, nullptr, M},
    {u"LoadDTD", &kLoadDtd, nullptr, M},
    {u"LoadTemplate", &kLoadTemplate, nullptr, M},
    {u"InsertTag", &kInsertTag, nullptr, M},
    {u"Formatting", &kFormatting, nullptr, M},
    {u"Verify", &kVerify, nullptr, M},
    {u"GetTagType", &kGetTagType, nullptr, M},
    {u"GetTagName", &kGetTagName, nullptr, M},
    {u"GetTagAttributesCount", &kGetTagAttributesCount, nullptr, M},
    {u"GetTagAttributes", &kGetTagAttributes, nullptr, M},
    {u"CollectTags", &kCollectTags, nullptr, M},
    {u"GetEnableTagListCount", &kGetEnableTagListCount, nullptr, M},
    {u"GetEnableTagList", &kGetEnableTagList, nullptr, M},
    {u"InsertEntity", &kInsertEntity, nullptr, M},
    {u"GetEntity", &kGetEntity, nullptr, M},
    {u"GetErrorCode", &kGetErrorCode, nullptr, M},
    {u"GetErrorPos", &kGetErrorPos, nullptr, M},
    {u"Load", &kLoad, nullptr, M},
    {u"Save", &kSave, nullptr, M},
    {u"SaveAs", &kSaveAs, nullptr, M},
    {u"SetMarkForError", &kSetMarkForError, nullptr, M},
    {u"JumpError", &kJumpError, nullptr, M},
    {u"PreviousTag", &kPreviousTag, nullptr, M},
    {u"NextTag", &kNextTag, nullptr, M},
    {u"EditEntityDeclaration", &kEditEntityDeclaration, nullptr, M},
    {u"EditDSF", &kEditDsf, nullptr, M},
    {u"PreLoad", &kPreLoad, nullptr, M},
    {u"MaintainDB", &kMaintainDb, nullptr, M},
    {u"ReplaceTag", &kReplaceTag, nullptr, M},
    {u"ReferToEntity", &kReferToEntity, nullptr, M},
    {u"SetEnv", &kSetEnv, nullptr, M},
    {u"TreeView", &kTreeView, nullptr, M},
    {u"SearchTag", &kSearchTag, nullptr, M},
    {u"SelectContent", &kSelectContent, nullptr, M},
    {u"Show", &kShow, nullptr, M},
    {u"Hide", &kHide, nullptr, M},
    {u"IsVisible", &kIsVisible, nullptr, M},
    {u"Activate", &kActivate, nullptr, M},
    {u"Deactivate", &kDeactivate, nullptr, M},
    {u"PreLoadEx", &kPreLoadEx, nullptr, M},
    {u"PreLoadEx2", &kPreLoadEx2, nullptr, M},
};
// Catches a row added or dropped by accident, which would shift the dispatch ids after it. Two
// rows that change places keep the count at 49 and are not caught, so new rows belong at the end.
static_assert(std::size(kPublicMembers) == 49);
// {8CB8F158-4DBE-11D0-9673-00C04FD5EDA4}
constexpr platform::IID kPublicIid{0x8CB8F158, 0x4DBE, 0x11D0, {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};
using PublicClass = automation::MemberClass<kPublicMembers, kPublicIid>;

}  // namespace

// The class description is shared by all objects of this type; what differs is the library
// pointer. It is a plain pointer that is not owned, so the library has to call Detach before it
// goes away.
CSGMLPublic::CSGMLPublic(CSGMLCore* library) : CAutomationTarget(&PublicClass::info), library_(library) {}

}  // namespace mavo::sgml

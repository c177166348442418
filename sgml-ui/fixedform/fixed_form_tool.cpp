/*
 * Gives macros an object that edits one fixed-form DSF, or starts one from a DTD. Edit makes new
 * service objects, picks PrepareDsf or PrepareDtd by the file's extension, runs the dialog, and on
 * OK lets Register enter the result in the SGML database. Both ways of preparing end in CheckDtd,
 * which hands the DTD to the parser that the dialog then queries. The dialog reaches the form,
 * database, parser and structure list through the tool, so they must stay until it closes. The
 * checks answer with codes that Edit stores in error_, where the macro member ErrorCode reads
 * them.
 */
#include "sgml-ui/fixedform/fixed_form_tool.h"

#include <fstream>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/database_search.h"
#include "sgml-ui/common/sgml_database_interface.h"
#include "sgml-ui/common/sgml_fixed_form_interface.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/text_file.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"
#include "sgml-ui/fixedform/fixed_form_tool_dialog.h"
#include "sgml-ui/fixedform/structure_info_list.h"

namespace mavo::sgml {
namespace {

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;

constexpr char kFixedFormProgId[] = "OV.SGMLFD";
constexpr char16_t kKindFixedForm[] = u"C";
constexpr char16_t kKindFixedFormStandard[] = u"CS";
constexpr std::uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr platform::UvraParams kNone{0, 0, nullptr};
constexpr platform::UvraParams kOne{1, 1, nullptr};
// The result type stands first and the argument type second: Edit answers a bool for one string,
// SetSGMLEnv answers nothing for one.
constexpr std::uint8_t kBoolOfString[] = {platform::kUvraTypeBool, platform::kUvraTypeString};
constexpr std::uint8_t kNoneOfString[] = {platform::kUvraTypeNone, platform::kUvraTypeString};
constexpr platform::UvraEntry kEdit{Fn<CFdDSFTool, &CFdDSFTool::MemberEdit>, &kMin1, &kOne, kBoolOfString};
constexpr platform::UvraEntry kDSFFile{Fn<CFdDSFTool, &CFdDSFTool::MemberDSFFile>, &kMin0, &kNone, automation::kTypesString};
constexpr platform::UvraEntry kDTDFile{Fn<CFdDSFTool, &CFdDSFTool::MemberDTDFile>, &kMin0, &kNone, automation::kTypesString};
constexpr platform::UvraEntry kErrorCode{Fn<CFdDSFTool, &CFdDSFTool::MemberErrorCode>, &kMin0, &kNone, automation::kTypesShort};
constexpr platform::UvraEntry kSetSGMLEnv{Fn<CFdDSFTool, &CFdDSFTool::MemberSetSGMLEnv>, &kMin1, &kOne, kNoneOfString};
// Dispatch ids 1-5 in this order.
constexpr MemberSpec kToolMembers[] = {
    {u"Edit", &kEdit, nullptr, platform::kUvraKindMethod},
    {u"DSFFile", &kDSFFile, nullptr, platform::kUvraKindMethod},
    {u"DTDFile", &kDTDFile, nullptr, platform::kUvraKindMethod},
    {u"ErrorCode", &kErrorCode, nullptr, platform::kUvraKindMethod},
    {u"SetSGMLEnv", &kSetSGMLEnv, nullptr, platform::kUvraKindMethod},
};
// {A4EDCB46-45E6-11D1-BEA2-00805F4AA7CE}
constexpr platform::IID kToolDispatchIid{0xA4EDCB46, 0x45E6, 0x11D1, {0xBE, 0xA2, 0x00, 0x80, 0x5F, 0x4A, 0xA7, 0xCE}};
using ToolClass = automation::MemberClass<kToolMembers, kToolDispatchIid>;

// Takes over a text that has to go back through FreeWideString, so it is copied first; null
// becomes an empty string.
std::u16string Taken(char16_t* text) {
  if (!text) return {};
  std::u16string out(text);
  FreeWideString(text);
  return out;
}

std::u16string ArgText(automation::MacroArgList& args, std::uint32_t i) {
  // A missing argument becomes an empty text, which Edit then refuses with kToolNoPath.
  if (i >= args.GetCount()) return {};
  automation::MacroStringRef s;
  args.GetArg(i)->ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

void SetText(automation::MacroValue& result, const std::u16string& text) {
  automation::MacroStringRef r(text.c_str());
  result.SetString(r);
}

bool IsCompoundFile(const std::u16string& path) {
  std::ifstream in(HostPath(path), std::ios::binary);
  char head[sizeof kCompoundSignature] = {};
  // A file shorter than the signature, or one that cannot be read, fails here and counts as not
  // compound.
  if (!in.read(head, sizeof head)) return false;
  for (std::size_t i = 0; i < sizeof head; ++i) {
    if (static_cast<std::uint8_t>(head[i]) != kCompoundSignature[i]) return false;
  }
  return true;
}

// A path as the database lists it: behind the database folder when it lies
// under it, else as it is.
std::u16string DatabaseForm(const std::u16string& path) {
  // With the folder "C:\db\", "C:\db\sub\a.dtd" becomes "sub\a.dtd" and "C:\db\a.dtd" becomes
  // "a.dtd". Cutting by the folder's length works because the match was made unit by unit.
  const std::u16string folder = Taken(GetSGMLDatabaseFolder());
  if (IsInSubfolder(path, folder)) return path.substr(folder.size());
  if (IsDirectlyInFolder(path, folder)) return std::u16string(NameAfterBackslash(path));
  return path;
}

// Borrows the pointer and turns null into an empty literal, so callers may look at the first
// character without a test.
const char16_t* OrEmpty(const char16_t* text) { return text ? text : u""; }

}  // namespace

// No reference is taken on ownerLibrary, so whoever passes it has to keep it alive while the tool
// uses it.
CFdDSFTool::CFdDSFTool(ovmavo::ISGMLLibrary* ownerLibrary)
    : CAutomationTarget(&ToolClass::info), ownerLibrary_(ownerLibrary) {}

CFdDSFTool::~CFdDSFTool() { ReleaseServices(); }

// The parser belongs to the library, so its pointer is only cleared. Clearing all of them lets
// MakeServices and the destructor both call this without releasing anything twice.
void CFdDSFTool::ReleaseServices() {
  if (form_) form_->Release();
  if (db_) db_->Release();
  if (library_) library_->Release();
  form_ = nullptr;
  db_ = nullptr;
  library_ = nullptr;
  parser_ = nullptr;
  structure_.reset();
}

// A service that cannot be made leaves its pointer null and reports nothing here; Edit tests the
// pointers afterwards.
void CFdDSFTool::MakeServices() {
  ReleaseServices();
  platform::IUnknown* unknown = nullptr;
  if (platform::Succeeded(platform::CreateObject(kFixedFormProgId, ISGMLFixedForm::kIid, reinterpret_cast<void**>(&unknown))) &&
      unknown) {
    form_ = static_cast<ISGMLFixedForm*>(unknown);
    // A form that refuses to initialize is dropped at once, so a non-null form_ means a usable
    // one.
    if (!form_->Initialize()) {
      form_->Release();
      form_ = nullptr;
    }
  }
  db_ = CreateSGMLDatabase();
  // This replaces an earlier SetSGMLEnv text, and a later one takes effect only if the database
  // folder is empty.
  if (db_) environment_ = OrEmpty(db_->GetDatabaseFolder());
  unknown = nullptr;
  if (platform::Succeeded(platform::CreateObject(ovmavo::kSGMLLibraryProgId, ovmavo::ISGMLLibrary::kIid,
                                                 reinterpret_cast<void**>(&unknown))) &&
      unknown) {
    library_ = static_cast<ovmavo::ISGMLLibrary*>(unknown);
    parser_ = library_->GetParserAccess();
  }
  structure_ = std::make_unique<StructureInfoList>();
}

bool CFdDSFTool::Edit(const std::u16string& path) {
  if (path.empty()) {
    error_ = kToolNoPath;
    return false;
  }
  try {
    // Each edit starts with new services, so nothing of an earlier form or DTD carries over into
    // this one.
    MakeServices();
    if (!structure_) {
      error_ = kToolNoList;
      return false;
    }
    if (!db_ || !parser_ || !form_) {
      error_ = kToolNoService;
      return false;
    }
    const std::u16string extension(FileExtension(path));
    // This answer stands when the extension is neither DSF nor DTD; the comparison ignores case.
    std::int16_t prepared = kToolNotDsfOrDtd;
    if (CompareWideNoCase(extension.c_str(), u"DSF") == 0) prepared = PrepareDsf(path);
    else if (CompareWideNoCase(extension.c_str(), u"DTD") == 0) prepared = PrepareDtd(path);
    if (prepared != kToolOk) {
      error_ = prepared;
      return false;
    }
    // Closing the dialog in another way is no error: nothing is registered and no code is set.
    if (RunFixedFormToolDialog(*this) == platform::IDOK) Register();
  } catch (...) {
    // A code that was set earlier is kept, as it says more than the exception code.
    if (error_ == kToolOk) error_ = kToolException;
  }
  return error_ == kToolOk;
}

std::int16_t CFdDSFTool::PrepareDtd(const std::u16string& path) {
  // The name has to be set before CheckDtd runs, because CompleteDoctype looks the DTD up in the
  // database by it.
  dtdName_ = DatabaseForm(path);
  dtdPath_ = path;
  newFromDtd_ = true;
  return CheckDtd(path);
}

std::int16_t CFdDSFTool::CheckDtd(const std::u16string& path) {
  if (!FileExists(path)) return kToolNoDtd;
  if (!parser_) return kToolNoService;
  const char16_t* text = LoadTextFile(path.c_str(), nullptr);
  // A text that cannot be loaded shares its code with a missing structure list.
  if (!text) return kToolNoList;
  platform::HGLOBAL errors = nullptr;
  const std::int32_t taken = parser_->SetDTD(text, &errors, nullptr);
  FreeTextFile(text);
  // Only the presence of an error text matters, so the block is freed before a message box can
  // hold things up.
  const bool warned = errors != nullptr;
  platform::GlobalFree(errors);
  if (taken != 0) {
    static_cast<void>(platform::MessageBox(platform::HWND{}, FixedFormString(8011), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
    return kToolDtdErrors;
  }
  // A DTD that was accepted with complaints needs the user's Yes; a No gives the same code as a
  // refused DTD.
  if (warned && platform::MessageBox(platform::HWND{}, FixedFormString(8012), u"", platform::MB_YESNO | platform::MB_ICONEXCLAMATION) !=
                    platform::IDYES) {
    return kToolDtdErrors;
  }
  CompleteDoctype();
  return kToolOk;
}

std::int16_t CFdDSFTool::PrepareDsf(const std::u16string& path) {
  dsfName_ = DatabaseForm(path);
  dsfPath_ = path;
  newFromDtd_ = false;
  if (!FileExists(path)) return kToolFileMissing;
  // The signature is tested before the form loads the file, so a foreign file with the DSF
  // extension gets a code of its own.
  if (!IsCompoundFile(path)) return kToolNotCompound;
  // the fixed form opens files by this file system's names
  const std::u16string hostPath = platform::Utf8ToUtf16(HostPath(path).string());
  if (!form_->SetName(path.c_str()) || !form_->LoadFile(hostPath.c_str())) return kToolFormRefused;
  const std::u16string dtd = OrEmpty(form_->GetDTD());
  if (dtd.empty()) return kToolNoDtd;
  const std::u16string folder = Taken(GetSGMLDatabaseFolder());
  // The form may name its DTD relative to the database folder. A leading "/" counts as absolute
  // beside what IsAbsolutePath accepts, and dtd[0] exists because the empty name has returned
  // above.
  const std::u16string absolute =
      IsAbsolutePath(dtd.c_str()) || dtd[0] == u'/' ? dtd : Taken(JoinDatabasePath(dtd.c_str(), folder.c_str()));
  if (!FileExists(absolute)) return kToolFileMissing;
  dtdPath_ = absolute;
  return CheckDtd(absolute);
}

void CFdDSFTool::CompleteDoctype() {
  // A form that already has a document type keeps it, and its DTD name is then left alone as well.
  if (OrEmpty(form_->GetDoctype())[0]) return;
  const std::int32_t index = FindDatabaseDTDByName(db_, dtdName_.c_str(), -1);
  const char16_t *kind = nullptr, *identifier = nullptr, *name = nullptr, *file = nullptr;
  if (index < 0 || db_->GetDTDInfo(index, &kind, &identifier, &name, &file) != 0) return;
  const std::u16string k = OrEmpty(kind);
  // The database record is used only when it is complete: BOOK, kind "0" and abc give BOOK PUBLIC
  // "abc".
  if (OrEmpty(name)[0] && (k == u"0" || k == u"1") && OrEmpty(identifier)[0]) {
    if (const auto text = ComposeDoctype(name, k, identifier, true)) static_cast<void>(form_->SetDoctype(text->c_str()));
  }
  if (!OrEmpty(form_->GetDTD())[0]) static_cast<void>(form_->SetDTD(dtdName_.c_str()));
}

// Runs after OK, when the dialog has stored its values in the form and saved the file. A failure
// ends the registration before Save but sets no error code.
void CFdDSFTool::Register() {
  const auto d = ParseDoctype(OrEmpty(form_->GetDoctype()));
  if (!d) return;
  std::int32_t dtd = db_->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
  if (dtd < 0) {
    if (platform::Failed(db_->AddDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str(), OrEmpty(form_->GetDTD())))) return;
    // AddDTD is asked only for success or failure, so the new record's index comes from a second
    // search.
    dtd = db_->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
    if (dtd < 0) return;
  }
  const char16_t* heading = OrEmpty(form_->GetDSFName());
  // The heading is searched under both kinds, so a DSF already listed as kKindFixedFormStandard is
  // not entered again as kKindFixedForm.
  if (db_->FindDSF(dtd, kKindFixedForm, heading) < 0 && db_->FindDSF(dtd, kKindFixedFormStandard, heading) < 0 &&
      platform::Failed(db_->AddDSF(dtd, kKindFixedForm, heading, OrEmpty(form_->GetName()), OrEmpty(form_->GetDTD())))) {
    return;
  }
  static_cast<void>(db_->Save(0));
}

void CFdDSFTool::MemberEdit(automation::MacroArgList& args, automation::MacroValue& result) {
  static_cast<void>(result.SetBool(Edit(ArgText(args, 0)) ? 1 : 0));
}
void CFdDSFTool::MemberDSFFile(automation::MacroArgList&, automation::MacroValue& result) { SetText(result, DSFFile()); }
void CFdDSFTool::MemberDTDFile(automation::MacroArgList&, automation::MacroValue& result) { SetText(result, DTDFile()); }
void CFdDSFTool::MemberErrorCode(automation::MacroArgList&, automation::MacroValue& result) { result.SetShort(error_); }
void CFdDSFTool::MemberSetSGMLEnv(automation::MacroArgList& args, automation::MacroValue&) { SetSGMLEnv(ArgText(args, 0)); }

platform::HRESULT CreateFixedFormTool(const platform::IID& iid, void** out) {
  // A failed allocation is answered as a result code rather than thrown at the class factory's
  // caller.
  auto* tool = new (std::nothrow) CFdDSFTool();
  if (!tool) return platform::E_OUTOFMEMORY;
  const platform::HRESULT hr = tool->QueryInterface(iid, out);
  // Drops the creation reference: after a successful query the caller's reference keeps the tool,
  // after a failed one the tool goes here.
  tool->Release();
  return hr;
}

}  // namespace mavo::sgml

#include "sgml-library/core/sgml_core.h"
#include "sgml-library/options/option_producer.h"

#include <new>
#include <string>

#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "sgml-library/core/sgml_public.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/elements/doctype_declaration.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using platform::HGLOBAL;
using platform::HRESULT;

namespace {

constexpr std::int32_t kFailed = kLibraryFailed;

template <class T>
void ReleaseInterface(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// Ends an automation object of the library: it forgets the library, and
// goes when the last outside holder lets it go.
template <class T>
void EndObject(T*& object) {
  if (!object) return;
  object->Detach();
  static_cast<void>(object->ExternalRelease());
  object = nullptr;
}

int gAnchor;

}  // namespace

platform::ModuleLifetime& SgmlLibraryLifetime() {
  static platform::ModuleLifetime lifetime;
  return lifetime;
}

CSGMLCore::CSGMLCore() : module_(SgmlLibraryLifetime()) {}

CSGMLCore::~CSGMLCore() { End(); }

HRESULT CSGMLCore::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (iid == platform::IID_IUnknown || iid == ovmavo::ISGMLLibrary::kIid) {
    *out = static_cast<ovmavo::ISGMLLibrary*>(this);
  } else if (iid == ovmavo::ISGMLParserAccess::kIid) {
    *out = static_cast<ovmavo::ISGMLParserAccess*>(this);
  } else if (iid == ISGMLFormSupport::kIid) {
    *out = static_cast<ISGMLFormSupport*>(this);
  } else {
    // The style access has no identifier: it is reached through GetStyleAccess only.
    return platform::E_NOINTERFACE;
  }
  AddRef();
  return platform::S_OK;
}

std::uint32_t CSGMLCore::AddRef() { return ++refs_; }

std::uint32_t CSGMLCore::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

std::string CSGMLCore::ModuleFolder() {
  std::string path = platform::ModulePathOf(&gAnchor);
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// ---- Binding and ending ---------------------------------------------------------

HRESULT CSGMLCore::SetHost(platform::IUnknown* host) {
  if (ended_) {
    if (host) host->Release();  // the reference handed over has no one to keep it
    return kFailed;
  }
  if (!host) {
    // The editor ends SGML editing: everything goes now, whatever references
    // are outstanding; the object itself stays until its last Release.
    End();
    return platform::S_OK;
  }
  auto* automation = new (std::nothrow) CSGMLPublic(this);
  auto* dtd = new (std::nothrow) CDTDPublic(this);
  if (!automation || !dtd) {
    EndObject(automation);
    EndObject(dtd);
    host->Release();
    return kFailed;
  }
  ReleaseInterface(host_);
  fullHost_ = nullptr;
  EndObject(automation_);
  EndObject(dtd_);
  host_ = host;
  ovmavo::ISGMLHost* full = nullptr;
  if (host->QueryInterface(ovmavo::ISGMLHost::kIid, reinterpret_cast<void**>(&full)) == platform::S_OK && full) {
    // Only a host handed over as the full interface is used as one.
    if (static_cast<platform::IUnknown*>(full) == host) fullHost_ = full;
    full->Release();
  }
  automation_ = automation;
  dtd_ = dtd;
  static_cast<void>(GetUserInterface());  // its absence does not fail the binding
  return platform::S_OK;
}

void CSGMLCore::End() {
  if (ended_) return;
  ended_ = true;
  EndObject(automation_);
  EndObject(dtd_);
  errorList_.reset();
  ReleaseInterface(userInterface_);
  // The editor handed over its reference with the host; it goes back here.
  ReleaseInterface(host_);
  fullHost_ = nullptr;
  formatter_.reset();
  doctype_.reset();
  dsf_.reset();
  EndFixedForm();
  optionProducer_.reset();
}

CDTDPublic* CSGMLCore::MakeDtd() {
  if (!dtd_ && !ended_) dtd_ = new (std::nothrow) CDTDPublic(this);
  return dtd_;
}

ISGMLUserInterface* CSGMLCore::GetUserInterface() {
  if (userInterface_ || ended_) return userInterface_;
  ISGMLUserInterface* ui = nullptr;
  if (platform::Failed(platform::CreateObject(kSGMLUIProgId, ISGMLUserInterface::kIid, reinterpret_cast<void**>(&ui))) ||
      !ui) {
    return nullptr;  // the next call tries again
  }
  userInterface_ = ui;
  ui->SetLibrary(this);
  return ui;
}

void CSGMLCore::ActivateWindows() {
  if (userInterface_) userInterface_->Activate();
}

void CSGMLCore::DeactivateWindows() {
  if (userInterface_) userInterface_->Deactivate();
}

std::int16_t CSGMLCore::ModeWord() { return fullHost_ ? fullHost_->GetSGMLMode() : kModeNone; }

// ---- Settings and display modes ----------------------------------------------------

std::int32_t CSGMLCore::ReadSystemSettings() {
  platform::RegistryKey key;
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kSystemEnvKey, key) != platform::ERROR_SUCCESS) {
    return 1;
  }
  const auto value = [&key](const char* name) {
    std::uint32_t v = 0;
    return key.GetDword(name, v) == platform::ERROR_SUCCESS ? static_cast<std::int64_t>(v) : -1;
  };
  std::uint32_t modes = displayModes_ & ~((kModeFieldMask << kTagModeShift) | (kModeFieldMask << kEntityModeShift) |
                                          (kModeFieldMask << kPiModeShift));
  const std::int64_t tag = value(kTagValue);
  if (tag == 1 || tag == 2) modes |= static_cast<std::uint32_t>(tag) << kTagModeShift;
  if (value(kEntityValue) == 1) modes |= 1u << kEntityModeShift;
  if (value(kPiValue) == 1) modes |= 1u << kPiModeShift;
  displayModes_ = modes;
  return 1;
}

void CSGMLCore::SetDisplayModes(std::uint32_t flags) {
  if (flags == displayModes_) return;
  const auto field = [](std::uint32_t f, std::uint32_t shift) {
    return static_cast<std::int16_t>((f >> shift) & kModeFieldMask);
  };
  const auto changed = [&](std::uint32_t shift) {
    return field(flags, shift) != field(displayModes_, shift) ? field(flags, shift) : std::int16_t{-1};
  };
  static_cast<void>(ApplyDisplayModes(changed(kTagModeShift), changed(kEntityModeShift), changed(kPiModeShift)));
  displayModes_ = flags;
}

namespace {

// Tag kinds as the display rule tells them apart (the formatter's).
constexpr std::int32_t kKindStandAlone = kKindStandAloneTag;
constexpr std::int16_t kElementKindTag = 63;
constexpr std::int16_t kElementKindEntity = 64;
constexpr std::int32_t kDisplayPart = 0;
constexpr std::int32_t kNamePart = 1;
constexpr std::int32_t kAliasPart = 2;
constexpr std::uint16_t kDisplayWord = 5;
constexpr std::int32_t kPartOverhead = 12;
constexpr std::int32_t kPartSizeFloor = 10;
constexpr std::int32_t kPayloadOffset = 8;

// The tag kind of a tag element, from the first unit of its payload (read
// alone: a payload's length is the element's to say).
std::int32_t TagKindAt(ovmavo::ISGMLHost& host, std::int32_t p) {
  char16_t unit = 0;
  std::int32_t got = 0;
  if (host.GetTextUnits(p + kPayloadOffset, 1, &unit, &got) != 0 || got != 1) return 0;
  switch (unit) {
    case 0: return kKindStartTag;
    case 1: return kKindEndTag;
    case 2: return kKindStandAlone;
    case 4: return kKindInstruction;
    default: return 0;
  }
}

void RewriteDisplay(ovmavo::ISGMLHost& host, std::int32_t p, std::int16_t mode) {
  if (mode == 1) {
    static_cast<void>(host.SetElementPartText(p, kDisplayPart, kDisplayWord, 2, u"  "));
    return;
  }
  if (mode != 0 && mode != 2) return;
  const std::int32_t part = mode == 0 ? kNamePart : kAliasPart;
  const std::int32_t size = host.GetElementPartSize(p, part);
  if (size - kPartSizeFloor <= 0) return;  // no such part: the element keeps its text
  std::u16string text(static_cast<std::size_t>(size - kPartOverhead + 1), u'\0');
  const std::int32_t got = host.CopyElementPartText(p, part, text.data());
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  const std::u16string shown = u" " + text + u" ";
  static_cast<void>(
      host.SetElementPartText(p, kDisplayPart, kDisplayWord, static_cast<std::int32_t>(shown.size()), shown.c_str()));
}

}  // namespace

std::int32_t CSGMLCore::ApplyDisplayModes(std::int16_t tagMode, std::int16_t entityMode, std::int16_t piMode) {
  if (tagMode == -1 && entityMode == -1 && piMode == -1) return 1;
  if (!fullHost_) return 1;
  ovmavo::ISGMLHost& host = *fullHost_;
  host.SetCaretPosition(0);
  std::int32_t p = 0;
  std::int32_t end = -1;
  while (host.FindNextElementAny(&p, &end) == 1) {
    const std::int16_t kind = host.GetElementKind(p);
    std::int16_t mode = -1;
    if (kind == kElementKindTag) {
      const std::int32_t tagKind = TagKindAt(host, p);
      if (tagKind >= kKindStartTag && tagKind <= kKindStandAlone) mode = tagMode;
      if (tagKind == kKindInstruction && piMode <= 1) mode = piMode;
    } else if (kind == kElementKindEntity && entityMode <= 1) {
      mode = entityMode;
    }
    if (mode >= 0) RewriteDisplay(host, p, mode);
    const std::int32_t length = host.GetElementLength(p);
    if (length <= 0) break;
    p += length;
    end = -1;
  }
  host.UpdateDisplay(1);
  return 1;
}

// ---- Plain slots ------------------------------------------------------------------------

platform::IUvraObject* CSGMLCore::GetAutomationObject(std::int32_t addRef) {
  if (ended_ || !automation_) return nullptr;
  if (addRef) automation_->ExternalAddRef();
  return automation_->GetDispatch();
}

platform::IUnknown* CSGMLCore::GetHost() {
  platform::IUnknown* host = nullptr;
  if (ended_ || !host_ ||
      host_->QueryInterface(ovmavo::ISGMLHost::kIid, reinterpret_cast<void**>(&host)) != platform::S_OK) {
    return nullptr;
  }
  return host;
}

ovmavo::ISGMLParserAccess* CSGMLCore::GetParserAccess() { return ended_ ? nullptr : this; }

ovmavo::ISGMLStyleAccess* CSGMLCore::GetStyleAccess() { return ended_ ? nullptr : this; }

std::int32_t CSGMLCore::PreTranslateMessage(const platform::MSG* msg) {
  return !ended_ && userInterface_ ? userInterface_->PreTranslateMessage(msg) : 0;
}

std::int32_t CSGMLCore::GetLineNumber(std::int32_t position) {
  return fullHost_ ? fullHost_->GetLineNumber(position, 1) + 1 : kFailed;
}

platform::HWND CSGMLCore::GetHostWindow() { return fullHost_ ? fullHost_->GetWindowHandle() : platform::HWND{}; }

void CSGMLCore::SetModified() {
  if (fullHost_) fullHost_->SetModified();
}

void CSGMLCore::SetSaved() {
  if (fullHost_) fullHost_->SetSaved();
}

void CSGMLCore::SetCaretPosition(std::int32_t position) {
  if (fullHost_) fullHost_->SetCaretPosition(position);
}

std::int16_t CSGMLCore::GetModeKind() {
  const std::int16_t kind = static_cast<std::int16_t>(ModeWord() & kModeKindMask);
  return kind == kKindDtd || kind == kKindTag ? kind : std::int16_t{0};
}

// ---- Errors --------------------------------------------------------------------------

bool CSGMLCore::StoreErrors(platform::HGLOBAL block, std::int16_t kind) {
  if (!errorList_) errorList_.reset(new (std::nothrow) SGMLErrorList);
  if (!errorList_) {
    platform::GlobalFree(block);
    return false;
  }
  errorList_->SetErrors(block, kind);
  return true;
}

std::int32_t CSGMLCore::GetErrorCount(std::int16_t* kind) {
  if (ended_ || !errorList_) return 0;
  const std::int16_t k = errorList_->GetKind();
  if (kind) *kind = k;
  if (k != kErrorsOfDtd && k != kErrorsOfDocument) return kFailed;
  return errorList_->GetCount();
}

std::int32_t CSGMLCore::GetErrorPosition(std::int32_t index) {
  return !ended_ && errorList_ ? errorList_->GetPosition(index) : 0;
}

std::int32_t CSGMLCore::GetErrorCode(std::int32_t index) {
  return !ended_ && errorList_ ? errorList_->GetCode(index) : 0;
}

// ---- The formatter's slots ------------------------------------------------------------

std::int32_t CSGMLCore::FormatElementRange(std::int32_t start, std::int32_t end, const char16_t* element) {
  CSGMLFormatter* f = Formatter();
  return f ? f->FormatElementRange(start, end, element) : kFailed;
}

std::int32_t CSGMLCore::FormatDocument() {
  CSGMLFormatter* f = Formatter();
  return f ? f->FormatDocument() : kFailed;
}

std::int32_t CSGMLCore::ShowAliases() {
  CSGMLFormatter* f = Formatter();
  return f ? f->ShowAliases() : kFailed;
}

std::int32_t CSGMLCore::SearchTag(std::int32_t forward) {
  CSGMLFormatter* f = Formatter();
  return f ? f->FindMatchingTag(forward != 0) : kFailed;
}

char16_t* CSGMLCore::GetSGMLText() {
  CSGMLFormatter* f = Formatter();
  HGLOBAL block = nullptr;
  if (!f || f->WriteSGML(&block, false) != 0) return nullptr;
  char16_t* text = DupWideString(std::u16string(platform::GlobalTextOf(block)).c_str());
  platform::GlobalFree(block);
  return text;
}

std::int32_t CSGMLCore::InsertTag(const char16_t* element, const char16_t* attributes, std::int32_t format) {
  CSGMLFormatter* f = Formatter();
  return f && f->InsertTag(element, attributes, format != 0) ? 1 : 0;
}

std::int32_t CSGMLCore::InsertEntity(const char16_t* name) {
  CSGMLFormatter* f = Formatter();
  return f && f->InsertEntity(name) ? 1 : 0;
}

std::int32_t CSGMLCore::InsertSGMLText(const char16_t* text) {
  CSGMLFormatter* f = Formatter();
  return f && f->InsertSGMLText(text) ? 1 : 0;
}

std::int32_t CSGMLCore::Verify() {
  CSGMLFormatter* f = Formatter();
  return f ? f->VerifyDocument() : kFailed;
}

std::int32_t CSGMLCore::JumpError(std::int32_t index) {
  if (ended_ || !fullHost_) return 0;
  static_cast<void>(fullHost_->GetSGMLMode());
  return fullHost_->JumpToErrorMark(index) == 0 ? 1 : 0;
}

// ---- The DSF's read access -------------------------------------------------------------
// LoadDSF reads text DSF files (sgml_core_files.cpp); the empty DSF of a DTD
// set for tag editing names nothing.

const char16_t* CSGMLCore::GetDSFName() { return dsf_ ? dsf_->Name() : nullptr; }
const char16_t* CSGMLCore::GetDSFPath() { return dsf_ ? dsf_->Path() : nullptr; }
const char16_t* CSGMLCore::GetDSFDoctype() {
  if (fixedForm_ && (!dsf_ || (ModeWord() & kModeKindMask) == kModeKindFixedForm)) return fixedForm_->GetDoctype();
  return dsf_ ? dsf_->Doctype() : nullptr;
}
const char16_t* CSGMLCore::GetDSFDTDFile() { return dsf_ ? dsf_->DtdFile() : nullptr; }
const char16_t* CSGMLCore::GetElementAlias(const char16_t* e) { return dsf_ ? dsf_->ElementAlias(e) : nullptr; }
const char16_t* CSGMLCore::GetElementNote(const char16_t* e) { return dsf_ ? dsf_->ElementNote(e) : nullptr; }
const char16_t* CSGMLCore::GetElementSearch(const char16_t* e) { return dsf_ ? dsf_->ElementSearch(e) : nullptr; }
std::int32_t CSGMLCore::GetElementFormKind(const char16_t* e) { return dsf_ ? dsf_->ElementFormKind(e) : 0; }

}  // namespace mavo::sgml

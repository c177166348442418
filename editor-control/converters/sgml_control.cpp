#include "editor-control/converters/sgml_control.h"

#include <new>

#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_control_link.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_open.h"
#include "platform/com/module_loader.h"
#include "platform/macro/uvra_object.h"

namespace mavo::ovmavo {

namespace {

using automation::MemberSpec;
using platform::kUvraKindMethod;
using platform::kUvraKindProperty;

// The working members are the library's automation object's; these answer Empty.
constexpr std::uint32_t kMin0 = 0;
constexpr platform::UvraParams kAnyArgs{0, 6, nullptr};
constexpr std::uint8_t kAnyTypes[] = {platform::kUvraTypeAnyValue, platform::kUvraTypeAnyValue,
                                      platform::kUvraTypeAnyValue, platform::kUvraTypeAnyValue,
                                      platform::kUvraTypeAnyValue, platform::kUvraTypeAnyValue,
                                      platform::kUvraTypeAnyValue};
constexpr platform::UvraEntry kEmpty{automation::Fn<CSGMLControl, &CSGMLControl::MemberAnswerEmpty>, &kMin0,
                                     &kAnyArgs, kAnyTypes};
constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;

constexpr MemberSpec kSgmlMembers[] = {
    {u"DTD", &kEmpty, &kEmpty, P},
    {u"StyleFileName", &kEmpty, &kEmpty, P},
    {u"DTDFileName", &kEmpty, &kEmpty, P},
    {u"Errors", &kEmpty, nullptr, P},
    {u"ErrorCount", &kEmpty, nullptr, P},
    {u"GetDOCTYPE", &kEmpty, nullptr, M},
    {u"GetKindOfDSF", &kEmpty, nullptr, M},
    {u"SetMarkForError", &kEmpty, nullptr, M},
    {u"JumpError", &kEmpty, nullptr, M},
    {u"PreviousTag", &kEmpty, nullptr, M},
    {u"NextTag", &kEmpty, nullptr, M},
    {u"SearchTag", &kEmpty, nullptr, M},
    {u"LoadDTD", &kEmpty, nullptr, M},
    {u"LoadTemplate", &kEmpty, nullptr, M},
    {u"Formatting", &kEmpty, nullptr, M},
    {u"Verify", &kEmpty, nullptr, M},
    {u"InsertTag", &kEmpty, nullptr, M},
    {u"GetTagType", &kEmpty, nullptr, M},
    {u"GetTagName", &kEmpty, nullptr, M},
    {u"GetTagAttributesCount", &kEmpty, nullptr, M},
    {u"GetTagAttributes", &kEmpty, nullptr, M},
    {u"ReplaceTag", &kEmpty, nullptr, M},
    {u"CollectTags", &kEmpty, nullptr, M},
    {u"GetEnableTagListCount", &kEmpty, nullptr, M},
    {u"GetEnableTagList", &kEmpty, nullptr, M},
    {u"InsertEntity", &kEmpty, nullptr, M},
    {u"GetEntity", &kEmpty, nullptr, M},
    {u"GetErrorInfo", &kEmpty, nullptr, M},
};
constexpr platform::IID kSgmlIid{0x6F1B52A4, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};
using SgmlClass = automation::MemberClass<kSgmlMembers, kSgmlIid>;

template <class T>
void ReleaseInterface(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// The mode's status flags: the other three cleared, then the mode's own set.
struct ModeFlags {
  std::uint32_t cleared[3];
  std::uint32_t set;
};

ModeFlags FlagsOfMode(std::uint16_t mode) {
  switch (mode) {
    case 0: return {{kFlagSgmlErrorMarks, kFlagSgmlTagEditing, kFlagSgmlFixedForm}, kFlagSgmlNone};
    case 2: return {{kFlagSgmlFixedForm, kFlagSgmlNone, kFlagSgmlErrorMarks}, kFlagSgmlTagEditing};
    case 3: return {{kFlagSgmlTagEditing, kFlagSgmlNone, kFlagSgmlErrorMarks}, kFlagSgmlFixedForm};
    default: return {{kFlagSgmlTagEditing, kFlagSgmlFixedForm, kFlagSgmlNone}, kFlagSgmlErrorMarks};
  }
}

}  // namespace

CSGMLControl::CSGMLControl(std::unique_ptr<SGMLControlLink> control)
    : CAutomationTarget(&SgmlClass::info), control_(std::move(control)) {}

CSGMLControl::~CSGMLControl() { ReleaseLibrary(); }

void CSGMLControl::Detach() {
  control_.reset();
  static_cast<void>(ExternalRelease());  // the count left is the other holders'
}

bool CSGMLControl::CreateLibrary() {
  platform::IUnknown* unknown = nullptr;
  if (platform::Failed(platform::CreateObject(kSGMLLibraryProgId, platform::IID_IUnknown,
                                              reinterpret_cast<void**>(&unknown)))) {
    return false;
  }
  ISGMLLibrary* library = nullptr;
  if (platform::Failed(unknown->QueryInterface(ISGMLLibrary::kIid, reinterpret_cast<void**>(&library)))) {
    unknown->Release();
    return false;
  }
  CSGMLOpen* host = new (std::nothrow) CSGMLOpen(this);
  if (!host) {
    library->Release();
    unknown->Release();
    return false;
  }
  host_ = host;
  ISGMLParserAccess* parser = nullptr;
  const bool full = library->QueryInterface(ISGMLParserAccess::kIid, reinterpret_cast<void**>(&parser)) == platform::S_OK;
  if (parser) parser->Release();
  platform::IUnknown* part = nullptr;
  const bool queried = platform::Succeeded(
      host->QueryInterface(full ? ISGMLHost::kIid : ISGMLHostBase::kIid, reinterpret_cast<void**>(&part)));
  library_ = library;
  // The query's reference goes to the library, which gives it back when told to drop the host.
  // Its answer is its own; the binding stands on the host it was given.
  static_cast<void>(library->SetHost(queried ? part : nullptr));
  unknown->Release();
  return queried;
}

void CSGMLControl::OnSGMLModeChanged(std::uint16_t mode) {
  if (!control_) return;
  const ModeFlags flags = FlagsOfMode(mode);
  for (std::uint32_t n : flags.cleared) control_->ClearStatusFlag(n);
  control_->SetStatusFlag(flags.set);
}

bool CSGMLControl::PreTranslateMessage(const platform::MSG& msg) {
  return library_ && library_->PreTranslateMessage(&msg) != 0;
}

std::int32_t CSGMLControl::InsertDroppedItem(std::int32_t position, platform::Storage& item) {
  return library_ ? library_->InsertDroppedItem(position, &item) : -1;
}

platform::IUvraObject* CSGMLControl::GetAutomationObject() {
  return library_ ? library_->GetAutomationObject(1) : nullptr;
}

void CSGMLControl::MemberAnswerEmpty(automation::MacroArgList&, automation::MacroValue&) {}

void CSGMLControl::ReleaseLibrary() {
  // The library drops its host before the host goes.
  if (library_) static_cast<void>(library_->SetHost(nullptr));
  ReleaseInterface(library_);
  if (host_) {
    host_->Orphan();
    host_->Release();
    host_ = nullptr;
  }
}

void CSGMLControl::OnFinalRelease() {
  control_.reset();
  ReleaseLibrary();
  delete this;
}

}  // namespace mavo::ovmavo

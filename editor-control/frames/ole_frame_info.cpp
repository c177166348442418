// What an embedded-object frame's item tells macros of its object: its type,
// class names and verbs, and running a verb with the item's status codes.

#include <algorithm>
#include <new>

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/ole_misc_status.h"
#include "platform/com/class_registry.h"
#include "platform/com/ole_registry.h"
#include "platform/com/ole_storage.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

constexpr platform::HRESULT MK_E_CANTOPENFILE = platform::MakeResult(0x800401EA);

// Statuses of the item's operations.
constexpr std::int16_t kOk = 1;
constexpr std::int16_t kNoMemory = -7;
constexpr std::int16_t kNoClass = -130;
constexpr std::int16_t kVerbFailed = -135;
constexpr std::int16_t kCannotOpenFile = -136;
constexpr std::int16_t kNoProgId = -137;
constexpr std::int16_t kStaticObject = -134;

constexpr std::int32_t kNoSuchVerb = -100;

}  // namespace

std::int32_t EmbeddedStatusToControlError(std::int32_t status) {
  switch (status) {
    case -145:
    case -133:
    case -7:
    case -1:
      return 0x0101000A;
    case -140:
      return 0x01011432;
    case -139:
    case -138:
    case -135:
      return 0x01011454;
    case -137:
      return 0x01011457;
    case -136:
      return 0x01011453;
    case -134:
      return 0x01011452;
    case -132:
      return 0x0101146E;
    case -130:
      return 0x01010001;
    default:
      return 0;
  }
}

std::int32_t COelFrameInfo::ToControlError() const { return EmbeddedStatusToControlError(lastStatus_); }

std::int16_t COelFrameInfo::GetObjectType() const {
  switch (type_) {
    case ItemType::kLink:
      return 1;
    case ItemType::kEmbedded:
      return 2;
    case ItemType::kStatic:
      return 3;
  }
  return 0;
}

bool COelFrameInfo::GetProgID(std::u16string& out) {
  out.clear();
  const platform::CLSID clsid = GetClassId();
  if (clsid == platform::GUID_NULL) {
    // A static picture has no class to name.
    lastStatus_ = type_ == ItemType::kStatic ? kOk : kNoClass;
    return false;
  }
  std::string progId;
  if (platform::Failed(platform::ProgIDFromCLSID(clsid, progId))) {
    lastStatus_ = kNoProgId;
    return false;
  }
  out = platform::AnsiToUnicode(progId);
  lastStatus_ = kOk;
  return true;
}

bool COelFrameInfo::GetUserTypeName(std::u16string& out, bool appendObject) {
  out.clear();
  if (type_ == ItemType::kStatic) return false;
  lastStatus_ = kOk;
  const platform::CLSID clsid = GetClassId();
  if (clsid != platform::GUID_NULL && platform::Succeeded(platform::OleRegGetUserType(clsid, out)) && !out.empty()) {
    return true;
  }
  std::uint16_t format = 0;
  if (storage_ && platform::Succeeded(platform::ReadFmtUserTypeStg(*storage_, format, out)) && !out.empty()) {
    return true;
  }
  out = appendObject ? u"不明オブジェクト" : u"不明";
  return true;
}

HRESULT COelFrameInfo::EnumVerbs(std::vector<platform::OleVerb>& out) {
  out.clear();
  if (!object_) return platform::E_UNEXPECTED;
  HRESULT hr = object_->EnumVerbs(out);
  if (hr == platform::OLE_S_USEREG) {
    platform::CLSID clsid{};
    if (platform::Failed(object_->GetUserClassID(&clsid))) return platform::E_FAIL;
    hr = platform::OleRegEnumVerbs(clsid, out);
  }
  if (platform::Failed(hr)) return hr;
  std::erase_if(out, [](const platform::OleVerb& verb) { return verb.verb < 0; });
  return platform::S_OK;
}

int COelFrameInfo::GetVerbNames(std::vector<std::u16string>& out) {
  out.clear();
  std::vector<platform::OleVerb> verbs;
  if (platform::Failed(EnumVerbs(verbs))) return 0;
  for (const platform::OleVerb& verb : verbs) out.push_back(verb.name);
  lastStatus_ = kOk;
  return static_cast<int>(out.size());
}

int COelFrameInfo::GetVerbCount() {
  std::vector<platform::OleVerb> verbs;
  const HRESULT hr = EnumVerbs(verbs);
  if (hr == platform::OLEOBJ_E_NOVERBS) return 0;
  if (platform::Failed(hr)) return -1;
  return static_cast<int>(verbs.size());
}

std::int32_t COelFrameInfo::FindVerb(std::u16string_view name) {
  std::vector<platform::OleVerb> verbs;
  const HRESULT hr = EnumVerbs(verbs);
  if (hr == platform::OLEOBJ_E_NOVERBS) return 0;
  if (platform::Failed(hr)) return kNoSuchVerb;
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const platform::OleVerb& v) { return v.name == name; });
  return found == verbs.end() ? 0 : found->verb;
}

std::int32_t COelFrameInfo::GetVerbByIndex(std::int32_t index) {
  std::vector<platform::OleVerb> verbs;
  if (index < 1 || platform::Failed(EnumVerbs(verbs)) || index > static_cast<std::int32_t>(verbs.size())) {
    return kNoSuchVerb;
  }
  return verbs[static_cast<std::size_t>(index - 1)].verb;
}

namespace {

// The verb that shows a control's properties, not its user interface.
constexpr std::int32_t kPropertiesVerb = -7;
// A status the maker's objects report while they hold work of their own open.
constexpr std::int32_t kPrivateWorkOpen = 1;

}  // namespace

platform::ComPtr<platform::IMakerPrivate> COelFrameInfo::GetPrivateInterface() {
  if (!privateAsked_ && object_) {
    privateAsked_ = true;
    // most objects have none
    static_cast<void>(object_->QueryInterface(platform::IMakerPrivate::kIid, private_.PutVoid()));
  }
  return private_;
}

void COelFrameInfo::ReleaseObject(std::uint32_t closeOption) {
  private_.Reset();
  privateAsked_ = false;
  COvClientItem::ReleaseObject(closeOption);
}

bool COelFrameInfo::MayUIActivate(const std::uint32_t* contentStatus) {
  if (GetPositionRect().IsEmpty()) return false;
  if (platform::ComPtr<platform::IMakerPrivate> own = GetPrivateInterface()) {
    bool busy = false;
    std::int32_t status = 0;
    std::u16string name;
    // an answer not given is no objection
    if (platform::Succeeded(own->IsBusy(&busy)) && busy) return false;
    if (platform::Succeeded(own->GetStatus(&status)) && status == kPrivateWorkOpen) return false;
    return !(platform::Succeeded(own->GetName(&name)) && !name.empty());
  }
  const std::uint32_t misc = contentStatus ? *contentStatus : GetMiscStatusFlags();
  return (misc & platform::OLEMISC_NOUIACTIVATE) == 0;
}

void COelFrameInfo::ResizeToFrame(const platform::WindowRect* rect, bool update) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  std::uint32_t misc = 0;
  if (!owner || !owner->HasFrames() || !object_ || !ReadContentMiscStatus(object_.Get(), GetClassId(), misc) ||
      (misc & kMiscRecomposeOnResize) == 0) {
    return;
  }
  platform::WindowRect target{0, 0, dataWidth_, dataHeight_};
  if (rect) {
    target = *rect;
  } else if (owner->ItemFrameRect(itemNumber_, target) && target.IsEmpty()) {
    target.right = target.left + dataWidth_;
    target.bottom = target.top + dataHeight_;
  }
  const std::int32_t width = target.right - target.left;
  const std::int32_t height = target.bottom - target.top;
  owner->SetFramesSizing(true);
  // an object that will not run keeps its extent, and the presentation the one it reports
  if (!platform::OleIsRunning(object_.Get())) static_cast<void>(platform::OleRun(object_.Get()));
  static_cast<void>(object_->SetExtent(request_.aspect, width, height));  // as above
  std::int32_t takenWidth = 0;
  std::int32_t takenHeight = 0;
  if (platform::Succeeded(object_->GetExtent(request_.aspect, &takenWidth, &takenHeight))) {
    extentWidth_ = takenWidth;
    extentHeight_ = takenHeight;
    presentationWidth_ = takenWidth;
    presentationHeight_ = takenHeight;
  }
  owner->SetFramesSizing(false);
  if (update) UpdateFromObject();
}

bool COelFrameInfo::IsRecomposing() {
  std::uint32_t misc = 0;
  return IsControlClass() && ReadContentMiscStatus(object_.Get(), GetClassId(), misc) &&
         (misc & kMiscRecomposeOnResize) != 0;
}

HRESULT COelFrameInfo::OnActivateUI() {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (COvClientItem* other = document_ ? document_->FindUIActiveItem() : nullptr; owner && other && other != this) {
    if (auto* framed = dynamic_cast<COelFrameInfo*>(other)) framed->SetSkipNextUIDeactivation();
    owner->DeactivateInPlaceObject();
  }
  const HRESULT hr = COvClientItem::OnActivateUI();
  if (serverWindow_) {
    // a window gone meanwhile has nothing to raise
    static_cast<void>(platform::SetWindowPos(serverWindow_, 0, 0, 0, 0,
                                             platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE));
  }
  if (owner && owner->HasFrames()) owner->OnItemUIActiveChanged(itemNumber_, true, IsGrabHandleClass());
  return hr;
}

HRESULT COelFrameInfo::OnDeactivateUI(bool undoable) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (owner && owner->OwnerClosing()) return COvClientItem::OnDeactivateUI(undoable);
  deactivationPending_ = true;
  if (skipNextUIDeactivation_) {
    skipNextUIDeactivation_ = false;
  } else if (owner) {
    const std::int32_t index = owner->SelectItemFrame(itemNumber_);
    if (index < 0) {
      owner->EnterTextEditMode();
    } else {
      ReleaseConvertedPicture();
      static_cast<void>(owner->RedrawFrame(index));  // a frame not laid out shows nothing to redraw
    }
  }
  const HRESULT hr = COvClientItem::OnDeactivateUI(undoable);
  if (owner && owner->HasFrames()) owner->OnItemUIActiveChanged(itemNumber_, false, IsGrabHandleClass());
  return hr;
}

HRESULT COelFrameInfo::OnDeactivate() {
  const HRESULT hr = COvClientItem::OnDeactivate();
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames()) return hr;
  if (IsControlClass()) {
    if (deactivationPending_) ResizeToFrame(nullptr, true);
    deactivationPending_ = false;
    return hr;
  }
  deactivationPending_ = false;
  // A picture that gives no extent leaves the sizes.
  static_cast<void>(UpdateExtentFromPicture(true));
  if (extentWidth_ != 0 && extentHeight_ != 0 && (extentWidth_ != dataWidth_ || extentHeight_ != dataHeight_)) {
    RescaleToExtent();
  }
  return hr;
}

HRESULT COelFrameInfo::RefreshExtentAfterSave() {
  if (IsControlClass()) ResizeToFrame(nullptr, false);
  const HRESULT saved = SaveObject();
  if (platform::Failed(saved)) return saved;
  // An object that gives no extent keeps its sizes.
  if (platform::Failed(UpdateExtentFromObject(false, false, false))) return saved;
  if (extentWidth_ != 0 && extentHeight_ != 0 && (extentWidth_ != dataWidth_ || extentHeight_ != dataHeight_)) {
    RescaleToExtent();
  }
  return saved;
}

void COelFrameInfo::TakeActiveExtent() {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if ((state_ != ItemState::kActive && state_ != ItemState::kUIActive) || !owner || !object_) return;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (platform::Failed(object_->GetExtent(platform::DVASPECT_CONTENT, &width, &height))) return;
  if (width == dataWidth_ && height == dataHeight_) return;
  SyncDataSize(width, height);
  presentationWidth_ = dataWidth_;
  presentationHeight_ = dataHeight_;
  ApplyPresentationToFrame();
  platform::PositionRect position;
  platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject();
  if (object && owner->ItemPlacementAtSize(itemNumber_, width, height, position)) {
    static_cast<void>(object->SetObjectRects(position, GetClipRect()));  // the object is only told
  }
}

bool COelFrameInfo::DoVerb(std::int32_t verb) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames()) {
    lastStatus_ = kNoClass;
    return false;
  }
  owner->ReleaseEditButton();
  if (type_ == ItemType::kStatic) {
    lastStatus_ = kStaticObject;
    return false;
  }
  try {
    // One object at a time is active in place.
    if (COvClientItem* active = document_->FindActiveItem(); active && active != this && active->object_) {
      // a server that will not close stays running
      static_cast<void>(active->object_->Close(platform::OLECLOSE_NOSAVE));
    }
    if (IsControlClass()) {
      // A control that may not take its user interface shows no user
      // interface on a verb that would bring one up.
      std::uint32_t misc = 0;
      const bool read = ReadContentMiscStatus(object_.Get(), GetClassId(), misc);
      if (!read || (verb < 1 && verb != kPropertiesVerb && !MayUIActivate(&misc))) {
        lastStatus_ = kOk;
        return true;
      }
      ResizeToFrame(nullptr, false);
    }
    owner->FireBeforeInplaceClient();
    const HRESULT hr = DoItemVerb(verb);
    if (platform::Failed(hr)) {
      lastStatus_ = hr == platform::REGDB_E_CLASSNOTREG ? kNoProgId
                    : hr == MK_E_CANTOPENFILE           ? kCannotOpenFile
                    : hr == platform::E_OUTOFMEMORY     ? kNoMemory
                                                        : kVerbFailed;
      return false;
    }
    owner->OnVerbDone();
    // An object not saved yet may have taken another size while it ran.
    if (dirty_) static_cast<void>(UpdateExtentFromObject(false, false, true));  // an object without an extent keeps its size
    if (type_ == ItemType::kLink && linkUpdate_ == 1) UpdateFromObject();
    lastStatus_ = kOk;
    return true;
  } catch (const std::bad_alloc&) {
    lastStatus_ = kNoMemory;
    return false;
  } catch (const COleException&) {
    lastStatus_ = kNoMemory;
    return false;
  }
}

}  // namespace mavo::ovmavo

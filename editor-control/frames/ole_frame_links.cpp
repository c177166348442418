// What a frame's link item tells macros of its source and how it follows it:
// the update and lock options, the source's file and item names, a new
// source, breaking the link into a picture, and refreshing from the source.

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/links.h"

#include <optional>

namespace mavo::ovmavo {
namespace {

using platform::ComPtr;

constexpr std::int16_t kOk = 1;
constexpr std::int16_t kNoObject = -130;
constexpr std::int16_t kNotLink = -131;
constexpr std::int16_t kSourceNotChanged = -140;

// A moniker split into the file it names and the items inside that file.
struct SourceNames {
  std::u16string file;
  std::u16string items;
};

std::u16string DisplayName(platform::IMoniker& moniker) {
  ComPtr<platform::IBindCtx> context;
  if (platform::Failed(platform::CreateBindCtx(reinterpret_cast<platform::IBindCtx**>(context.PutVoid())))) {
    throw COleException(platform::E_OUTOFMEMORY);
  }
  std::u16string name;
  if (const platform::HRESULT hr = moniker.GetDisplayName(context.Get(), &name); platform::Failed(hr)) {
    throw COleException(hr);
  }
  return name;
}

SourceNames SplitSource(platform::IMoniker& source) {
  SourceNames names;
  std::vector<ComPtr<platform::IMoniker>> parts;
  if (source.Enum(&parts) != platform::S_OK || parts.empty()) {
    names.file = DisplayName(source);
    return names;
  }
  for (const ComPtr<platform::IMoniker>& part : parts) {
    std::uint32_t kind = platform::MKSYS_NONE;
    if (platform::Failed(part->IsSystemMoniker(&kind))) continue;
    if (kind == platform::MKSYS_FILEMONIKER) {
      names.file = DisplayName(*part.Get());
    } else if (kind == platform::MKSYS_ITEMMONIKER) {
      names.items += DisplayName(*part.Get());
    }
  }
  return names;
}

}  // namespace

ComPtr<platform::IOleLink> COelFrameInfo::Link() const {
  ComPtr<platform::IOleLink> link;
  if (object_) static_cast<void>(object_->QueryInterface(platform::IOleLink::kIid, link.PutVoid()));  // none: no link
  return link;
}

void COelFrameInfo::ApplyLinkOptions(std::optional<std::uint32_t> options) {
  ComPtr<platform::IOleLink> link = Link();
  if (options && link) static_cast<void>(link->SetUpdateOptions(*options));  // both options are the link's own
  if (IClientItemOwner* owner = document_ ? document_->Owner() : nullptr) owner->MarkDocumentChanged();
}

bool COelFrameInfo::GetAutoUpdate(std::uint32_t& flag) const {
  if (type_ != ItemType::kLink) return false;
  flag = linkUpdate_;
  return true;
}

bool COelFrameInfo::SetAutoUpdate(std::uint32_t flag) {
  if (type_ != ItemType::kLink) return false;
  linkUpdate_ = flag;
  // A locked link keeps taking its source on call.
  ApplyLinkOptions(linkHold_ != 0 ? std::nullopt
                                  : std::optional(flag == 1 ? platform::OLEUPDATE_ALWAYS : platform::OLEUPDATE_ONCALL));
  return true;
}

bool COelFrameInfo::GetLinkLock(std::uint32_t& flag) const {
  if (type_ != ItemType::kLink) return false;
  flag = linkHold_;
  return true;
}

bool COelFrameInfo::SetLinkLock(std::uint32_t flag) {
  if (type_ != ItemType::kLink) return false;
  const std::uint32_t locked = flag != 0 ? 1 : 0;
  // Locking what is locked, or unlocking what is not, changes only the document's mark.
  if (locked == linkHold_) {
    ApplyLinkOptions(std::nullopt);
    return true;
  }
  linkHold_ = locked;
  ApplyLinkOptions(locked != 0 || linkUpdate_ == 0 ? platform::OLEUPDATE_ONCALL : platform::OLEUPDATE_ALWAYS);
  return true;
}

bool COelFrameInfo::GetLinkNames(int part, std::u16string* out, bool classCheck) {
  if (type_ != ItemType::kLink || !object_ || !out) return false;
  if (classCheck && GetClassId() == platform::GUID_NULL) return false;
  ComPtr<platform::IOleLink> link = Link();
  if (!link) return false;
  ComPtr<platform::IMoniker> source;
  if (platform::Failed(link->GetSourceMoniker(reinterpret_cast<platform::IMoniker**>(source.PutVoid()))) || !source) {
    return false;
  }
  SourceNames names;
  try {
    names = SplitSource(*source.Get());
  } catch (const COleException&) {
    return false;
  }
  switch (part) {
    case 1:
      *out = std::move(names.file);
      return true;
    case 2:
      *out = std::move(names.items);
      return true;
    case 3:
      *out = names.file + names.items;
      return true;
    default:
      return false;
  }
}

bool COelFrameInfo::GetLinkName(int part, std::u16string& out) {
  out.clear();
  if (type_ != ItemType::kLink) {
    lastStatus_ = kNotLink;
    return false;
  }
  if (!GetLinkNames(part, &out, false)) throw COleException(platform::E_OUTOFMEMORY);
  lastStatus_ = kOk;
  return true;
}

bool COelFrameInfo::GetLinkFileName(std::u16string& out) { return GetLinkName(1, out); }
bool COelFrameInfo::GetLinkItemName(std::u16string& out) { return GetLinkName(2, out); }

bool COelFrameInfo::SetLinkSource(std::u16string_view file) {
  if (type_ != ItemType::kLink) {
    lastStatus_ = kNotLink;
    return false;
  }
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!object_ || file.empty() || !owner || !owner->HasFrames()) {
    lastStatus_ = kNoObject;
    return false;
  }
  if (RelinkToFile(file) != platform::S_OK) {
    lastStatus_ = kSourceNotChanged;
    return false;
  }
  lastStatus_ = kOk;
  owner->RelayoutFrame(frameIndex_);
  changed_ = true;
  // The new link keeps the item's update and lock options; this also marks
  // the document changed, so the new source is saved.
  ApplyLinkOptions(linkHold_ != 0 || linkUpdate_ == 0 ? platform::OLEUPDATE_ONCALL : platform::OLEUPDATE_ALWAYS);
  static_cast<void>(owner->RedrawFrame(frameIndex_));  // a frame not laid out shows the new picture when it is
  return true;
}

bool COelFrameInfo::BreakLink() {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames() || type_ != ItemType::kLink) return false;
  if (object_ && platform::OleIsRunning(object_.Get())) {
    // the link is let go below whatever the source answers
    static_cast<void>(object_->DoVerb(platform::OLEIVERB_HIDE, nullptr, 0, nullptr));
    static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));
  }
  if (drawAspect_ == platform::DVASPECT_ICON) {
    static_cast<void>(SetContentPicture(false));  // without a fetch the aspect always changes
    displayAsIcon_ = false;
  }
  if (FreezeToPicture() == 0) return false;
  static_cast<void>(owner->RedrawFrame(frameIndex_));  // as above
  owner->MarkDocumentChanged();
  return true;
}

void COelFrameInfo::UpdateFromObject() {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames() || !object_ || drawAspect_ == platform::DVASPECT_ICON ||
      type_ == ItemType::kStatic || (type_ == ItemType::kLink && linkHold_ != 0)) {
    return;
  }
  // a source that gives no picture leaves the last one
  static_cast<void>(RefreshPicture(true, true));
  try {
    static_cast<void>(SaveToOwnStorage());  // failures raise
  } catch (const COleException&) {
    // the item keeps the picture it has; its storage is written again at the next save
  }
  changed_ = true;
  owner->RelayoutFrame(frameIndex_);
  if (state_ != ItemState::kActive && state_ != ItemState::kUIActive) {
    static_cast<void>(owner->RedrawFrame(frameIndex_));  // as above
  }
}

}  // namespace mavo::ovmavo

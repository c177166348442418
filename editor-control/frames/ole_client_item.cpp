/*
 * Runs one embedded, linked or static OLE item of a document: creates its object over an in-memory
 * storage, keeps a picture and extent of it, activates it, saves it and reads or writes its
 * 64-byte record. The class, data and file creation paths choose request_ first, then pass through
 * MakeObject, which numbers the item and makes its storage before CompleteCreation hooks up the
 * site, advices and events. Calls from the server come in through Site and the two dispatch parts,
 * which forward them to the item. state_, request_, picture_ and the extent are shared by these
 * paths, so the order in which they change matters.
 */
#include "editor-control/frames/ole_client_item.h"

#include <algorithm>
#include <functional>
#include <new>

#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/item_data_source.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_data_formats.h"
#include "editor-control/frames/ole_misc_status.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/file_class.h"
#include "platform/com/link_from_data.h"
#include "platform/com/links.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_registry.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

using platform::ComPtr;
using platform::FormatEtc;
using platform::HRESULT;
using platform::StgMedium;

namespace {

// The picture every object can give: a metafile in global memory.
FormatEtc MetafileRequest() {
  // Format and medium have to agree, because a metafile picture travels as TYMED_MFPICT. The
  // aspect, index and target device stay at FormatEtc's defaults; callers that want an icon set
  // the aspect themselves.
  FormatEtc request;
  request.format = platform::CF_METAFILEPICT;
  request.tymed = platform::TYMED_MFPICT;
  return request;
}

// The verb that opens an object in its own window.
constexpr std::int32_t kOpenVerb = -3;

// A dispatch part of the item: its identity and lifetime are the item's
// site's, and it answers how many type descriptions it has.
class DispatchPart : public platform::IDispatch {
 public:
  // Holds the site by reference, so the site has to exist before the part and outlive it.
  DispatchPart(platform::IUnknown& site, std::uint32_t typeInfoCount) : site_(site), typeInfoCount_(typeInfoCount) {}
  // The site answers for the part, so that asking either one for IUnknown gives the same pointer.
  // COM's identity rule depends on that.
  HRESULT QueryInterface(const platform::IID& iid, void** out) override { return site_.QueryInterface(iid, out); }
  // Fixed answers, not a count: the item owns the part through a unique_ptr, and a client's
  // Release cannot end it. A pointer to the part is therefore good only as long as the item is.
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }
  // The count is 1 for the event sink, which can describe its interface, and 0 for the ambient
  // part, whose GetTypeInfo declines.
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (!count) return platform::E_POINTER;
    *count = typeInfoCount_;
    return platform::S_OK;
  }

 private:
  platform::IUnknown& site_;
  std::uint32_t typeInfoCount_;
};

}  // namespace

// The sink of a control's events: a dispatch interface of the control's
// default source interface, which the item answers by its id.
class COvClientItem::EventSink final : public DispatchPart {
 public:
  EventSink(COvClientItem& item, platform::IUnknown& site) : DispatchPart(site, 1), item_(item) {}
  HRESULT GetTypeInfo(std::uint32_t, platform::ITypeInfo** info) override {
    if (!info) return platform::E_POINTER;
    *info = nullptr;
    // Asked of the item's present object on each call, not cached. Detach hands the reference
    // over, so the caller releases it.
    platform::ComPtr<platform::ITypeInfo> events = GetEventTypeInfo(item_.object_.Get());
    if (!events) return platform::E_NOTIMPL;
    *info = events.Detach();
    return platform::S_OK;
  }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>&, std::int32_t*) override { return platform::E_NOTIMPL; }
  HRESULT Invoke(std::int32_t id, std::uint16_t, const std::vector<platform::DispValue>& args,
                 platform::DispValue*) override {
    // An exception must not cross the COM boundary into the control that fired the event, so it is
    // turned into a plain failure code here.
    try {
      item_.OnControlEvent(id, args);
    } catch (...) {
      return platform::E_FAIL;
    }
    return platform::S_OK;
  }

 private:
  COvClientItem& item_;
};

// The ambient properties the item offers its control.
class COvClientItem::AmbientDispatch final : public DispatchPart {
 public:
  AmbientDispatch(COvClientItem& item, platform::IUnknown& site) : DispatchPart(site, 0), item_(item) {}
  HRESULT GetTypeInfo(std::uint32_t, platform::ITypeInfo** info) override {
    if (info) *info = nullptr;
    return platform::E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    if (!ids) return platform::E_POINTER;
    // One id is written per name, so the caller's array needs room for names.size() entries.
    for (std::size_t i = 0; i < names.size(); ++i) ids[i] = item_.GetAmbientDispatchId(names[i]);
    return platform::S_OK;
  }
  HRESULT Invoke(std::int32_t id, std::uint16_t, const std::vector<platform::DispValue>&,
                 platform::DispValue* result) override {
    platform::DispValue value;
    // A throwing getter is answered like a property the item does not have, which leaves the
    // control to use its own default.
    try {
      item_.GetAmbientProperty(id, value);
    } catch (...) {
      return platform::DISP_E_MEMBERNOTFOUND;
    }
    // An unanswered property leaves the caller's value as it was.
    if (std::holds_alternative<std::monostate>(value)) return platform::DISP_E_MEMBERNOTFOUND;
    // A caller may pass no result and still learn from S_OK that the property is answered.
    if (result) *result = std::move(value);
    return platform::S_OK;
  }

 private:
  COvClientItem& item_;
};

// The item's client site and advise sink: interface parts of the item, which
// owns their lifetime, so their counts never delete.
class COvClientItem::Site final : public platform::IOleClientSite,
                                  public platform::IAdviseSink,
                                  public platform::IOleInPlaceSite,
                                  public platform::IPropertyNotifySink {
 public:
  explicit Site(COvClientItem& item) : item_(item) {}
  HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    // Each cast picks one base, because the bases of a multiply derived object lie at different
    // addresses. IUnknown has to come from the same base every time, here IOleClientSite. There
    // are two dispatch interfaces: plain IDispatch gives the ambient properties, while the
    // control's own event interface gives the sink. The GUID_NULL test keeps an item without an
    // event interface from matching a null id. No AddRef is needed, as the counts are fixed.
    if (iid == platform::IUnknown::kIid || iid == platform::IOleClientSite::kIid) {
      *out = static_cast<platform::IOleClientSite*>(this);
    } else if (iid == platform::IAdviseSink::kIid) {
      *out = static_cast<platform::IAdviseSink*>(this);
    } else if (iid == platform::IOleInPlaceSite::kIid) {
      *out = static_cast<platform::IOleInPlaceSite*>(this);
    } else if (iid == platform::IPropertyNotifySink::kIid) {
      *out = static_cast<platform::IPropertyNotifySink*>(this);
    } else if (iid == platform::IDispatch::kIid) {
      *out = static_cast<platform::IDispatch*>(item_.ambient_.get());
    } else if (item_.eventIid_ != platform::GUID_NULL && iid == item_.eventIid_) {
      *out = static_cast<platform::IDispatch*>(item_.eventSink_.get());
    } else {
      return platform::E_NOINTERFACE;
    }
    return platform::S_OK;
  }
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }

  // Property notices of a control.
  HRESULT OnChanged(std::int32_t id) override { return item_.OnControlPropertyChanged(id); }
  HRESULT OnRequestEdit(std::int32_t id) override { return item_.OnControlRequestEdit(id); }

  HRESULT SaveObject() override { return item_.SaveObject(); }
  HRESULT ShowObject() override { return platform::S_OK; }
  // The object shows in its server's own window (open) or leaves it.
  HRESULT OnShowWindow(bool show) override {
    // A hide notice counts only when the item was open in its server's window. For an item active
    // in place it must not push the state back to loaded. A notice that changes nothing is dropped
    // further down, so OnChange runs once per real change.
    if (!show && item_.state_ != ItemState::kOpen) return platform::S_OK;
    const ItemState now = show ? ItemState::kOpen : ItemState::kLoaded;
    if (item_.state_ == now) return platform::S_OK;
    item_.state_ = now;
    item_.OnChange(ChangeCode::kStateChanged, static_cast<std::uint32_t>(now));
    return platform::S_OK;
  }

  void OnDataChange(const FormatEtc& format, const StgMedium& medium) override { item_.OnDataChange(format, medium); }
  void OnViewChange(std::uint32_t aspect, std::int32_t) override { item_.OnChange(ChangeCode::kChanged, aspect); }
  void OnSave() override {
    // Ends the "as stored" condition that ReadClientItemRecord sets: after the server has saved,
    // the storage no longer matches what was loaded.
    item_.changed_ = true;
    item_.OnChange(ChangeCode::kSaved, 0);
  }
  void OnClose() override { item_.OnChange(ChangeCode::kClosed, 0); }

  // In-place site. Failures never leave as exceptions: they answer codes.
  HRESULT GetWindow(platform::HWND* out) override {
    if (!out) return platform::E_POINTER;
    *out = item_.GetActivationWindow();
    return *out ? platform::S_OK : platform::E_FAIL;
  }
  HRESULT ContextSensitiveHelp(bool enter) override {
    platform::IOleInPlaceSite* owner = OwnerSite();
    return owner && platform::Succeeded(owner->ContextSensitiveHelp(enter)) ? platform::S_OK : platform::E_UNEXPECTED;
  }
  // S_FALSE is a success code that means "no"; a failure code would say that the question itself
  // went wrong.
  HRESULT CanInPlaceActivate() override { return item_.CanActivateInPlace() ? platform::S_OK : platform::S_FALSE; }
  HRESULT OnInPlaceActivate() override {
    if (!OwnerSite()) return platform::E_UNEXPECTED;
    // The state moves without a notice here. OnActivateUI, OnDeactivateUI and OnDeactivate send
    // one with theirs.
    item_.state_ = ItemState::kActive;
    return platform::S_OK;
  }
  HRESULT OnUIActivate() override {
    if (!OwnerSite()) return platform::E_UNEXPECTED;
    return item_.OnActivateUI();
  }
  HRESULT GetWindowContext(platform::IOleInPlaceFrame** frame, platform::PositionRect* position,
                           platform::PositionRect* clip, platform::InPlaceFrameInfo* info) override {
    // The rectangles are filled before the owner is checked, and the frame pointer is nulled, so a
    // refused call leaves no stale frame with the caller. A COelFrameInfo that is not shown
    // answers {1, 1, 1, 1}, whose width and height are 1 - 1 = 0, and is refused as empty.
    if (!frame || !position || !clip || !info) return platform::E_POINTER;
    *frame = nullptr;
    *position = item_.GetPositionRect();
    *clip = item_.GetClipRect();
    IClientItemOwner* owner = Owner();
    if (position->IsEmpty() || clip->IsEmpty() || !owner) return platform::E_UNEXPECTED;
    if (!owner->OwnerFrameInfo(*info)) return platform::E_UNEXPECTED;
    platform::IOleInPlaceFrame* ownFrame = owner->OwnerInPlaceFrame();
    if (!ownFrame) return platform::E_FAIL;
    // The reference belongs to the caller, who releases the frame; the owner's pointer is only
    // borrowed.
    ownFrame->AddRef();
    *frame = ownFrame;
    return platform::S_OK;
  }
  HRESULT OnUIDeactivate(bool undoable) override { return item_.OnDeactivateUI(undoable); }
  HRESULT OnInPlaceDeactivate() override { return item_.OnDeactivate(); }
  HRESULT DiscardUndoState() override {
    platform::IOleInPlaceSite* owner = OwnerSite();
    return owner ? owner->DiscardUndoState() : platform::E_UNEXPECTED;
  }
  HRESULT DeactivateAndUndo() override {
    platform::IOleInPlaceSite* owner = OwnerSite();
    return owner ? owner->DeactivateAndUndo() : platform::E_UNEXPECTED;
  }
  HRESULT OnPosRectChange(const platform::PositionRect& position) override {
    // A server can ask for a new place while it is starting or leaving. Outside in-place
    // activation the request is ignored with S_OK, so the server sees no failure.
    if (item_.state_ != ItemState::kActive && item_.state_ != ItemState::kUIActive) return platform::S_OK;
    return item_.OnChangeItemPosition(position);
  }

 private:
  IClientItemOwner* Owner() const { return item_.document_ ? item_.document_->Owner() : nullptr; }
  platform::IOleInPlaceSite* OwnerSite() const {
    IClientItemOwner* owner = Owner();
    return owner ? owner->OwnerInPlaceSite() : nullptr;
  }

  COvClientItem& item_;
};

// Both dispatch parts dereference site_, so site_ has to be built before them. Members are
// initialised in the order the class declares them, not in the order of this list, so moving the
// declarations can break this.
COvClientItem::COvClientItem(COvClientDoc* document)
    : document_(document),
      site_(std::make_unique<Site>(*this)),
      eventSink_(std::make_unique<EventSink>(*this, *static_cast<platform::IOleClientSite*>(site_.get()))),
      ambient_(std::make_unique<AmbientDispatch>(*this, *static_cast<platform::IOleClientSite*>(site_.get()))) {
  // The snapshot formats are copied once, for choosing and comparing picture requests. The record
  // code asks the document for them instead. Without a document they keep their initial values.
  if (document_) {
    snapShotFormat_ = document_->SnapShotFormat();
    snapShot32Format_ = document_->SnapShot32Format();
  }
}

// Closes without saving, so edits the object still holds are lost unless SaveToOwnStorage ran
// before. The site and the dispatch parts are still there while the object is let go, since
// members are destroyed only after this body.
COvClientItem::~COvClientItem() {
  ReleaseConvertedPicture();
  if (object_) ReleaseObject(platform::OLECLOSE_NOSAVE);
}

// Reached when the server takes over the user interface. It answers S_OK even when the object
// gives no window, because the activation itself has taken place.
platform::HRESULT COvClientItem::OnActivateUI() {
  state_ = ItemState::kUIActive;
  OnChange(ChangeCode::kStateChanged, 4);
  // Cleared first, and again when GetWindow fails, so serverWindow_ is either the window the
  // object named just now or none.
  serverWindow_ = {};
  platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject();
  if (object && platform::Failed(object->GetWindow(&serverWindow_))) serverWindow_ = {};
  return platform::S_OK;
}

// Takes the item from UI-active to active, gives the interface back to the owner and then, unless
// a deactivation is already under way, saves the item and ends in-place activation as well. The
// server's answer to InPlaceDeactivate arrives through OnDeactivate, which sets the state to
// loaded.
platform::HRESULT COvClientItem::OnDeactivateUI(bool /*undoable*/) {
  state_ = ItemState::kActive;
  OnChange(ChangeCode::kStateChanged, 3);
  serverWindow_ = {};
  if (IClientItemOwner* owner = document_ ? document_->Owner() : nullptr) {
    if (owner->OwnerWindowVisible()) {
      static_cast<void>(owner->ReactivateUI());  // the owner is only told
    } else {
      owner->ReactivateHidden();
    }
  }
  // Leaving the user interface leaves in-place activation: never active without it.
  if (!busy_) {
    busy_ = true;
    // The save comes before InPlaceDeactivate, while the object is still active and holds the
    // latest edits.
    static_cast<void>(SaveToOwnStorage());  // failures raise
    if (platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject()) {
      static_cast<void>(object->InPlaceDeactivate());  // the server is only told
    }
    busy_ = false;
  }
  return platform::S_OK;
}

// The owner takes its interface back only when it is visible, not closing, and no other item of
// the document is UI-active. Otherwise, when the user goes straight from one item to another, the
// owner would take the interface away from the item just entered.
platform::HRESULT COvClientItem::OnDeactivate() {
  state_ = ItemState::kLoaded;
  OnChange(ChangeCode::kStateChanged, 1);
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (owner && owner->OwnerWindowVisible() && !owner->OwnerClosing() && document_ &&
      !document_->FindUIActiveItem()) {
    return owner->ReactivateUI();
  }
  return platform::S_OK;
}

// These three give the same Site object through different bases. The pointers are borrowed and end
// with the item.
platform::IOleClientSite* COvClientItem::ClientSite() { return site_.get(); }
platform::IAdviseSink* COvClientItem::AdviseSink() { return site_.get(); }
platform::IOleInPlaceSite* COvClientItem::InPlaceSite() { return site_.get(); }

// Asked of the object on each call and not kept, so there is nothing to reset in ReleaseObject. A
// null result is an ordinary answer, and callers test for it.
platform::ComPtr<platform::IOleInPlaceObject> COvClientItem::InPlaceObject() {
  platform::ComPtr<platform::IOleInPlaceObject> object;
  // an object without the interface gives none
  if (object_) static_cast<void>(object_->QueryInterface(platform::IOleInPlaceObject::kIid, object.PutVoid()));
  return object;
}

// All conditions have to hold. A link's content belongs to another file and an icon has no content
// to edit in place, so neither activates here; an empty rectangle leaves nowhere to show it. The
// owner is tested for null before its methods are called, so keep that order.
bool COvClientItem::CanActivateInPlace() const {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  return type_ != ItemType::kLink && drawAspect_ != platform::DVASPECT_ICON && !GetPositionRect().IsEmpty() && owner &&
         owner->AllowsInPlaceActivation() && owner->OwnerInPlaceSite() && owner->HasWindow();
}

std::uint32_t COvClientItem::GetNewItemNumber() const {
  // Without a document there is no other item to collide with, so the number is 1.
  return document_ ? document_->SmallestFreeItemNumber() : 1;
}

// Made in memory, so creating an item does not touch the document's file. Null means failure, and
// callers have to test for it.
std::shared_ptr<platform::Storage> COvClientItem::CreateItemStorage() {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kCreateReadWriteExclusive, &storage))) return nullptr;
  return storage;
}

// The number is set even when the storage cannot be made. After false the item is half-made and is
// not meant to be kept.
bool COvClientItem::PrepareNewItem() {
  itemNumber_ = GetNewItemNumber();
  storage_ = CreateItemStorage();
  return storage_ != nullptr;
}

// IsDirty answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so the
// comparison has to be with S_OK; Succeeded would call each object dirty. An object without
// IPersistStorage counts as unchanged.
bool COvClientItem::ObjectIsDirty() {
  ComPtr<platform::IPersistStorage> persist;
  return object_ && platform::Succeeded(object_->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid())) &&
         persist->IsDirty() == platform::S_OK;
}

// Kept after the first query and lent to the caller, who must not release it. It has to be reset
// whenever object_ is let go, or it would go on naming the old object.
platform::IDataObject* COvClientItem::DataObject() {
  if (!dataObject_ && object_) {
    static_cast<void>(object_->QueryInterface(platform::IDataObject::kIid, dataObject_.PutVoid()));  // as above
  }
  return dataObject_.Get();
}

// Only the format is taken from the argument. The medium is labelled with the tymed request_
// already has, so the caller's data must be of that kind. The converted picture was made from the
// old one and goes first.
void COvClientItem::SetPicture(const FormatEtc& format, StgMedium medium) {
  ReleaseConvertedPicture();
  request_.format = format.format;
  medium.tymed = request_.tymed;
  picture_ = std::move(medium);
}

// The shared path for objects made by OLE's create functions. The item's number and storage come
// first, because the callers' lambdas read storage_ at the moment they are run. Any success code
// of create becomes S_OK, which callers rely on when they compare with S_OK. An object that does
// not offer IOleObject leaves object_ empty and comes back as E_OUTOFMEMORY.
platform::HRESULT COvClientItem::MakeObject(const std::function<platform::HRESULT(void** out)>& create) {
  if (!PrepareNewItem()) return platform::E_OUTOFMEMORY;
  ComPtr<platform::IUnknown> created;
  const HRESULT hr = create(created.PutVoid());
  if (platform::Failed(hr)) return hr;
  object_.Reset();
  // an object without the interface fails the completion below
  static_cast<void>(created->QueryInterface(platform::IOleObject::kIid, object_.PutVoid()));
  return CompleteCreation(hr) ? platform::S_OK : platform::E_OUTOFMEMORY;
}

platform::HRESULT COvClientItem::CreateByClass(const platform::CLSID& clsid, const FormatEtc* request,
                                               const std::vector<std::uint8_t>* icon, bool activate) {
  if (clsid == platform::GUID_NULL) return platform::E_INVALIDARG;
  // An icon outranks the caller's request, and the request outranks the class's preferred format.
  // The choice has to stand before the object is made, since RefreshPicture asks for the picture
  // in this format.
  if (icon) {
    request_ = MetafileRequest();
  } else if (request) {
    request_ = *request;
  } else {
    CClassFormatLookup().PreferredPresentationFormat(clsid, request_);
  }
  if (const HRESULT hr = MakeObject([&](void** out) {
        return platform::OleCreate(clsid, platform::IUnknown::kIid, ClientSite(), storage_, out);
      });
      hr != platform::S_OK) {
    return hr;
  }
  if (icon) {
    static_cast<void>(ApplyIconPicture(icon));  // an icon not applied leaves the object's picture
  } else {
    // A new object may have nothing to draw yet, so OLE_E_BLANK is accepted. Other failures, such
    // as a server that will not run, end the creation.
    const HRESULT refreshed = RefreshPicture(false, true);
    if (refreshed != platform::S_OK && refreshed != platform::OLE_E_BLANK) return refreshed;
    // A picture below the smallest extent in either direction says little about the object's size,
    // so the object is asked for its own.
    if (extentWidth_ < kSmallestPictureExtent || extentHeight_ < kSmallestPictureExtent) {
      static_cast<void>(UpdateExtentFromObject(true, false, true));  // an object without an extent keeps the picture's
    }
  }
  // A failed activation does not undo the creation. The extent is read again only after success,
  // since showing the object can change its size.
  if (activate && ActivateItem(platform::OLEIVERB_SHOW) == platform::S_OK) {
    static_cast<void>(UpdateExtentFromObject(true, false, true));  // as above
  }
  // A new item counts as changed and never saved; SaveToOwnStorage clears both flags.
  dirty_ = true;
  notYetSaved_ = true;
  return platform::S_OK;
}

// Performs the creation steps one by one instead of going through MakeObject, because a control
// can require its client site before InitNew. Unlike CreateByClass, the answer of the activation
// is the answer of the creation.
platform::HRESULT COvClientItem::CreateControl(const platform::CLSID& clsid, const std::vector<std::uint8_t>* icon,
                                               bool activate) {
  request_ = icon ? MetafileRequest() : FormatEtc{};
  if (!icon) CClassFormatLookup().PreferredPresentationFormat(clsid, request_);
  platform::CLSID created = clsid;
  // A class registered as converted to another one is created as that other class. When none is
  // registered, the class asked for is used. The picture request above was still chosen by the
  // original class.
  if (platform::CLSID converted{}; platform::Succeeded(platform::OleGetAutoConvert(clsid, converted))) created = converted;
  HRESULT hr = platform::CreateInstance(created, platform::IOleObject::kIid, object_.PutVoid());
  if (platform::Failed(hr)) return hr;
  if (!object_) return platform::E_OUTOFMEMORY;
  const std::uint32_t misc = GetMiscStatusFlags();
  // A control with this flag reads ambient properties while it initialises, so the site has to be
  // there before InitNew. Other controls get it right after. CompleteCreation sets the site once
  // more in either case.
  const bool siteFirst = (misc & platform::OLEMISC_SETCLIENTSITEFIRST) != 0;
  if (siteFirst) {
    if (hr = object_->SetClientSite(ClientSite()); platform::Failed(hr)) return hr;
  }
  if (!PrepareNewItem()) return platform::E_OUTOFMEMORY;
  // Without IPersistStorage the control cannot keep its state in the item's storage, so it is
  // refused.
  ComPtr<platform::IPersistStorage> persist;
  if (platform::Failed(object_->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid()))) {
    return platform::E_OUTOFMEMORY;
  }
  if (hr = persist->InitNew(storage_); platform::Failed(hr)) return hr;
  if (!siteFirst) {
    if (hr = object_->SetClientSite(ClientSite()); platform::Failed(hr)) return hr;
  }
  if (!CompleteCreation(platform::S_OK)) return platform::E_OUTOFMEMORY;
  if (icon) {
    static_cast<void>(ApplyIconPicture(icon));  // an icon not applied leaves the object's picture
  } else {
    static_cast<void>(RefreshPicture(false, true));  // a picture not taken leaves none; the object draws later
    OnExtentChanged();
  }
  if (activate) {
    // A control that must not become UI-active is only activated in place, the others with their
    // user interface. With the flag set the verb is INPLACEACTIVATE, without it UIACTIVATE.
    return ActivateItem((misc & platform::OLEMISC_NOUIACTIVATE) ? platform::OLEIVERB_INPLACEACTIVATE
                                                                : platform::OLEIVERB_UIACTIVATE);
  }
  return platform::S_OK;
}

platform::HRESULT COvClientItem::CreateEmbeddedFromData(COleDataFormats* data, const FormatEtc* request,
                                                       const std::vector<std::uint8_t>* icon) {
  if (!data || !data->DataObject()) return platform::E_INVALIDARG;
  // The lambda reads storage_ only when MakeObject calls it, after PrepareNewItem has made the
  // storage. A copy taken here would still be the old pointer.
  return CreateFromData(data, request, icon, [&](void** out) {
    return platform::OleCreateFromData(data->DataObject(), platform::IUnknown::kIid, ClientSite(), storage_, out);
  });
}

platform::HRESULT COvClientItem::CreateLinkedFromData(COleDataFormats* data, const FormatEtc* request,
                                                     const std::vector<std::uint8_t>* icon) {
  if (!data || !data->DataObject()) return platform::E_INVALIDARG;
  // Set before the object is made, because CompleteCreation sets up the data advice only for
  // links.
  type_ = ItemType::kLink;
  return CreateFromData(data, request, icon, [&](void** out) {
    return platform::OleCreateLinkFromData(data->DataObject(), platform::IUnknown::kIid, ClientSite(), storage_, out);
  });
}

// Fetches the picture from the offered data before it makes the object, so data without any usable
// picture is refused before a number, storage or object is taken. Three attempts are made in turn:
// the chosen format, a metafile, then the icon aspect. If a bitmap request fails, for example, a
// metafile of the content is tried, and after that the same metafile request as an icon. The data
// pointer must not be null; the callers check it.
platform::HRESULT COvClientItem::CreateFromData(COleDataFormats* data, const FormatEtc* request,
                                               const std::vector<std::uint8_t>* icon,
                                               const std::function<platform::HRESULT(void** out)>& create) {
  if (icon) {
    request_ = MetafileRequest();
  } else if (request) {
    request_ = *request;
  } else if (!data->ChoosePresentationFormat(request_)) {
    request_ = MetafileRequest();
  }
  if (request_.aspect == platform::DVASPECT_ICON) drawAspect_ = platform::DVASPECT_ICON;
  if (!icon) {
    // The palette, picture and extent of the item change only after a successful fetch, so a
    // failed attempt leaves them for the next one.
    const auto fetch = [&] {
      StgMedium medium;
      std::int32_t extent[2] = {0, 0};
      platform::Palette palette;
      if (!data->FetchPresentation(request_, medium, extent, &palette, false, nullptr)) return false;
      palette_ = std::move(palette);
      ReleaseConvertedPicture();
      // A medium without a kind is labelled with the requested one, because the end of this method
      // and other code take TYMED_NULL to mean "no picture".
      if (medium.tymed == platform::TYMED_NULL) medium.tymed = request_.tymed;
      picture_ = std::move(medium);
      if (extent[0] != extentWidth_ || extent[1] != extentHeight_) {
        extentWidth_ = extent[0];
        extentHeight_ = extent[1];
        OnExtentChanged();
      }
      return true;
    };
    bool fetched = fetch();
    // Skipped when a metafile was what just failed; the next attempt is then the icon.
    if (!fetched && request_.format != platform::CF_METAFILEPICT) {
      request_ = MetafileRequest();
      fetched = fetch();
    }
    if (!fetched) {
      request_.aspect = platform::DVASPECT_ICON;
      drawAspect_ = platform::DVASPECT_ICON;
      if (!fetch()) return platform::OLE_E_BLANK;
    }
  }
  if (const HRESULT hr = MakeObject(create); hr != platform::S_OK) {
    return hr;
  }
  if (icon) {
    // The picture is taken again from an object that is already running. RefreshPicture closes
    // only a server it started itself, so this one goes on running despite the close argument.
    static_cast<void>(ApplyIconPicture(icon));  // an icon not applied leaves the object's picture
  } else if (platform::OleIsRunning(object_.Get()) && request_.format == platform::CF_METAFILEPICT) {
    static_cast<void>(RefreshPicture(true, true));  // the answer below is whether a picture is there
  }
  // Success is judged by the picture alone: an object was made, but an item with nothing to show
  // is reported as blank.
  return picture_.tymed != platform::TYMED_NULL ? platform::S_OK : platform::OLE_E_BLANK;
}

// A caller that already knows the file's class passes it and saves a second look into the file, as
// CreateLinkedToFile does. A file whose class cannot be found keeps the metafile request.
void COvClientItem::SetFileRequest(std::u16string_view path, const FormatEtc* request,
                                   const std::vector<std::uint8_t>* icon, const platform::CLSID* fileClass) {
  if (icon) {
    request_ = MetafileRequest();
  } else if (request) {
    request_ = *request;
  } else {
    // A class's own picture format is kept only when it is one of the snapshots.
    request_ = MetafileRequest();
    platform::CLSID clsid{};
    if (fileClass) clsid = *fileClass;
    if (fileClass || platform::Succeeded(platform::GetClassFile(path, clsid))) {
      FormatEtc preferred;
      CClassFormatLookup().PreferredPresentationFormat(clsid, preferred);
      if (preferred.format == snapShotFormat_ || preferred.format == snapShot32Format_) request_ = preferred;
    }
  }
}

// Ends both file creation paths: the item stands only if it has a picture. Otherwise a server
// still running is closed without saving, so that it does not outlive the refused item.
platform::HRESULT COvClientItem::FinishFileItem(const std::vector<std::uint8_t>* icon) {
  if (icon) {
    static_cast<void>(ApplyIconPicture(icon));  // an icon not applied leaves the object's picture
  } else {
    static_cast<void>(RefreshPicture(true, true));  // the answer below is whether a picture is there
  }
  if (picture_.tymed != platform::TYMED_NULL) return platform::S_OK;
  if (platform::OleIsRunning(object_.Get())) {
    static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));  // the item is refused either way
  }
  return platform::OLE_E_BLANK;
}

platform::HRESULT COvClientItem::CreateEmbeddedFromFile(std::u16string_view path, const FormatEtc* request,
                                                       const std::vector<std::uint8_t>* icon) {
  if (path.empty()) return platform::E_INVALIDARG;
  SetFileRequest(path, request, icon);
  if (const HRESULT hr = MakeObject([&](void** out) {
        // The null class leaves it to OLE to find the class from the file.
        return platform::OleCreateFromFile(platform::GUID_NULL, path, platform::IUnknown::kIid, ClientSite(), storage_,
                                           out);
      });
      hr != platform::S_OK) {
    return hr;
  }
  return FinishFileItem(icon);
}

platform::HRESULT COvClientItem::CreateLinkedToFile(std::u16string_view path, const FormatEtc* request,
                                                   const std::vector<std::uint8_t>* icon) {
  if (path.empty()) return platform::E_INVALIDARG;
  platform::CLSID clsid{};
  // The class is looked up before the type, number or storage of the item change. The lookup's own
  // code is replaced by CO_E_APPNOTFOUND.
  if (platform::Failed(platform::GetClassFile(path, clsid))) return platform::CO_E_APPNOTFOUND;
  SetFileRequest(path, request, icon, &clsid);
  type_ = ItemType::kLink;
  if (const HRESULT hr = MakeObject([&](void** out) {
        return platform::OleCreateLinkToFileOfClass(path, clsid, platform::IUnknown::kIid, ClientSite(), storage_, out);
      });
      hr != platform::S_OK) {
    return hr;
  }
  return FinishFileItem(icon);
}

// Points a link at another file and goes back to the old link if that fails. The item keeps its
// number, and an item shown as an icon keeps its icon and request. E_FAIL after the attempt means
// the old link was put back as far as it loads.
platform::HRESULT COvClientItem::RelinkToFile(std::u16string_view path) {
  if (path.empty()) return platform::E_INVALIDARG;
  if (!object_ || type_ != ItemType::kLink) return platform::E_FAIL;
  // The old storage is held until the new link stands, since it is what the way back loads from.
  // The new storage is made before the old object is released, so running out of memory here
  // leaves the link as it was.
  std::shared_ptr<platform::Storage> oldStorage = storage_;
  storage_ = CreateItemStorage();
  if (!storage_) {
    storage_ = std::move(oldStorage);
    return platform::E_OUTOFMEMORY;
  }
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  const FormatEtc oldRequest = request_;
  if (drawAspect_ != platform::DVASPECT_ICON) SetFileRequest(path, nullptr, nullptr);
  ComPtr<platform::IUnknown> created;
  HRESULT hr = platform::OleCreateLinkToFile(path, platform::IUnknown::kIid, ClientSite(), storage_, created.PutVoid());
  if (platform::Succeeded(hr)) {
    // an object without the interface fails the completion below
    static_cast<void>(created->QueryInterface(platform::IOleObject::kIid, object_.PutVoid()));
    hr = CompleteCreation(hr) ? platform::S_OK : platform::E_FAIL;
  }
  // The new link has to yield a picture to count as made; an icon does not depend on the target's
  // content and skips this.
  if (hr == platform::S_OK && drawAspect_ != platform::DVASPECT_ICON) hr = RefreshPicture(true, true);
  if (hr == platform::S_OK) {
    try {
      static_cast<void>(SaveToOwnStorage());  // failures raise; the new link stands either way
    } catch (const COleException&) {
    }
    return platform::S_OK;
  }
  // The order matters: the new object goes while storage_ is still its own storage, then the
  // request and the storage return, and only then is the old link loaded from them.
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  request_ = oldRequest;
  storage_ = std::move(oldStorage);
  ComPtr<platform::IUnknown> reloaded;
  if (platform::Succeeded(platform::OleLoad(storage_, platform::IUnknown::kIid, ClientSite(), reloaded.PutVoid()))) {
    // as at creation
    static_cast<void>(reloaded->QueryInterface(platform::IOleObject::kIid, object_.PutVoid()));
    static_cast<void>(CompleteCreation(platform::S_OK));  // the old link is back as far as it loads
  }
  return platform::E_FAIL;
}

// Makes a static item: a number, a storage and a picture, but no object. The request is required
// and there is no fallback to another format. After OLE_E_BLANK the number, storage and type are
// already set, so the item is not to be kept.
platform::HRESULT COvClientItem::CreatePictureFromData(COleDataFormats* data, const FormatEtc* request) {
  if (!data || !request) return platform::E_INVALIDARG;
  request_ = *request;
  if (!PrepareNewItem()) return platform::E_OUTOFMEMORY;
  type_ = ItemType::kStatic;
  FormatEtc asked = request_;
  StgMedium medium;
  std::int32_t extent[2] = {0, 0};
  platform::Palette palette;
  if (!data->FetchPresentation(asked, medium, extent, &palette, false, nullptr)) return platform::OLE_E_BLANK;
  palette_ = std::move(palette);
  ReleaseConvertedPicture();
  // The picture's real medium replaces the requested one, because later code reads picture_ by
  // request_.tymed.
  request_.tymed = medium.tymed;
  picture_ = std::move(medium);
  if (extent[0] != extentWidth_ || extent[1] != extentHeight_) {
    extentWidth_ = extent[0];
    extentHeight_ = extent[1];
    OnExtentChanged();
  }
  return platform::S_OK;
}

// The last step for each object, whether created, relinked or loaded again. It fails only on a
// failed code or a missing object; a refused advice or site leaves the item usable, since its
// picture can be fetched on request. Embedded objects get no data advice here: RefreshPicture and
// DoItemVerb set it up when they need it.
bool COvClientItem::CompleteCreation(HRESULT created) {
  if (platform::Failed(created) || !object_) return false;
  if (type_ != ItemType::kStatic) {
    if (drawAspect_ != platform::DVASPECT_ICON) {
      // a link without the advice is refreshed when asked
      if (type_ == ItemType::kLink) static_cast<void>(SetUpDataAdvise());
    }
    static_cast<void>(object_->SetClientSite(ClientSite()));  // the server is only told
    // an object that gives no advice is refreshed when asked
    static_cast<void>(object_->Advise(AdviseSink(), &adviseCookie_));
    SetHostNames();
  }
  state_ = ItemState::kLoaded;
  static_cast<void>(ConnectControlEvents());  // a control without events is still an object
  return true;
}

// Asks to be told when the object's data changes in the format of request_. A static item or an
// icon has nothing to follow, which counts as success. With ADVF_PRIMEFIRST the data is sent at
// once, so OnDataChange can run before this method returns.
bool COvClientItem::SetUpDataAdvise() {
  if (type_ == ItemType::kStatic || drawAspect_ == platform::DVASPECT_ICON) return true;
  if (!object_) return false;
  platform::IDataObject* data = DataObject();
  if (!data) return false;
  ComPtr<platform::IDataAdviseHolder> holder;
  if (platform::Failed(data->QueryInterface(platform::IDataAdviseHolder::kIid, holder.PutVoid()))) return false;
  std::uint32_t cookie = 0;
  HRESULT hr = holder->DAdvise(request_, platform::ADVF_PRIMEFIRST, AdviseSink(), &cookie);
  // An object may refuse a picture made for a particular device, so it is asked once more without
  // one. The device stays cleared in request_ for later fetches too.
  if (platform::Failed(hr) && !request_.targetDevice.empty()) {
    request_.targetDevice.clear();
    hr = holder->DAdvise(request_, platform::ADVF_PRIMEFIRST, AdviseSink(), &cookie);
  }
  if (platform::Failed(hr)) return false;
  // The old advice goes only once the new one is granted, so a refusal leaves the item with the
  // advice it had.
  RemoveDataAdvise();
  dataAdvise_ = cookie;
  return true;
}

// A cookie of 0 means no advice. Call this before object_ or dataObject_ is let go, as the advice
// can be withdrawn only through them. The cookie is cleared whatever the object answers.
void COvClientItem::RemoveDataAdvise() {
  if (!dataAdvise_) return;
  if (platform::IDataObject* data = DataObject()) {
    ComPtr<platform::IDataAdviseHolder> holder;
    if (platform::Succeeded(data->QueryInterface(platform::IDataAdviseHolder::kIid, holder.PutVoid()))) {
      static_cast<void>(holder->DUnadvise(dataAdvise_));  // an advice already gone is no failure
    }
  }
  dataAdvise_ = 0;
}

// Fetches the object's present picture into picture_, running the server if needed, and brings the
// extent into line. If no picture comes, the last one stays and the answer is OLE_E_BLANK,
// whatever the cause was.
platform::HRESULT COvClientItem::RefreshPicture(bool closeAfter, bool preferPictureExtent, std::uint32_t closeOption) {
  if (!document_ || !object_) return platform::E_UNEXPECTED;
  platform::IDataObject* data = DataObject();
  if (!data) return platform::E_UNEXPECTED;
  // without the advice the picture is read below
  if (!IsControlClass() && !dataAdvise_) static_cast<void>(SetUpDataAdvise());
  // Remembers whether the server was started here. One that was already running, perhaps with the
  // user working in it, is not closed even when closeAfter is set.
  bool started = false;
  if (!platform::OleIsRunning(object_.Get())) {
    if (const HRESULT hr = platform::OleRun(object_.Get()); platform::Failed(hr)) return hr;
    started = true;
    if (request_.format == snapShotFormat_ && type_ == ItemType::kEmbedded) {
      SetHostNames();
    }
  }
  StgMedium medium;
  HRESULT hr = data->GetData(request_, &medium);
  if (platform::Failed(hr) && !request_.targetDevice.empty()) {
    request_.targetDevice.clear();
    hr = data->GetData(request_, &medium);
    static_cast<void>(SetUpDataAdvise());  // as above
  }
  if (platform::Succeeded(hr)) {
    // Reached only with new data in hand, so a failed fetch costs neither the old picture nor its
    // converted form.
    ReleaseConvertedPicture();
    medium.tymed = medium.tymed == platform::TYMED_NULL ? request_.tymed : medium.tymed;
    picture_ = std::move(medium);
    if (preferPictureExtent) {
      // an object without an extent keeps the item's
      if (!UpdateExtentFromPicture(true)) static_cast<void>(UpdateExtentFromObject(true, false, true));
    } else if (UpdateExtentFromObject(true, false, true) == platform::S_OK) {
      static_cast<void>(UpdateExtentFromPicture(true));  // a picture without an extent keeps the object's
    }
  }
  // a server that will not close stays running
  if (started && closeAfter) static_cast<void>(object_->Close(closeOption));
  return platform::Succeeded(hr) ? platform::S_OK : platform::OLE_E_BLANK;
}

// S_OK does not promise a new extent: an icon, or an object that is not running and may not be
// started, also answers S_OK and keeps the item's size. Static items have no object to ask and
// answer OLE_E_STATIC.
platform::HRESULT COvClientItem::UpdateExtentFromObject(bool runIfNeeded, bool closeAfter, bool notify) {
  if (type_ == ItemType::kStatic) return platform::OLE_E_STATIC;
  if (drawAspect_ == platform::DVASPECT_ICON) return platform::S_OK;
  if (!object_) return platform::E_UNEXPECTED;
  bool started = false;
  if (!platform::OleIsRunning(object_.Get())) {
    if (!runIfNeeded) return platform::S_OK;
    if (const HRESULT hr = platform::OleRun(object_.Get()); platform::Failed(hr)) return hr;
    started = true;
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (const HRESULT hr = object_->GetExtent(drawAspect_, &width, &height); platform::Failed(hr)) return hr;
  // An answer of 0 by 0 counts as no extent. An unchanged size sends no notice: an item of 2540 by
  // 1270 that is told 2540 by 1270 stays quiet.
  if ((width != 0 || height != 0) && (width != extentWidth_ || height != extentHeight_)) {
    extentWidth_ = width;
    extentHeight_ = height;
    if (notify) OnExtentChanged();
  }
  if (started && closeAfter) static_cast<void>(object_->Close(platform::OLECLOSE_SAVEIFDIRTY));  // as above
  return platform::S_OK;
}

// The result says whether the picture has an extent, not whether the item's size changed. Callers
// use false to fall back on the object or to refuse an icon.
bool COvClientItem::UpdateExtentFromPicture(bool notify) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!CPresentationConverter().GetPresentationExtent(request_, picture_, width, height)) return false;
  if ((width != 0 || height != 0) && (width != extentWidth_ || height != extentHeight_)) {
    extentWidth_ = width;
    extentHeight_ = height;
    if (notify) OnExtentChanged();
  }
  return true;
}

// Turns the item into an icon. Without icon data only the request and the aspect change, and the
// picture already there stays. The answer is 1 even when the icon gives no extent; SetIconPicture
// is the variant that refuses such an icon.
int COvClientItem::ApplyIconPicture(const std::vector<std::uint8_t>* icon) {
  request_ = FormatEtc{};
  request_.format = platform::CF_METAFILEPICT;
  request_.aspect = platform::DVASPECT_ICON;
  request_.tymed = platform::TYMED_MFPICT;
  if (icon) {
    ReleaseConvertedPicture();
    picture_ = StgMedium{};
    picture_.tymed = platform::TYMED_MFPICT;
    picture_.global = *icon;
  }
  drawAspect_ = platform::DVASPECT_ICON;
  // The object's content must no longer replace the icon, so the advice ends. It comes before the
  // reset, because withdrawing it goes through the data object.
  RemoveDataAdvise();
  dataObject_.Reset();
  static_cast<void>(UpdateExtentFromPicture(true));  // an icon without an extent keeps the item's
  return 1;
}

// Like ApplyIconPicture, but it puts the old request and picture back when the new icon has no
// readable extent. They have to be swapped in first, because UpdateExtentFromPicture reads the
// members. The aspect, the advice and the converted picture are touched only after success.
int COvClientItem::SetIconPicture(const std::vector<std::uint8_t>* icon) {
  if (!icon) return 0;
  const FormatEtc oldRequest = request_;
  StgMedium oldPicture = picture_;
  request_ = FormatEtc{};
  request_.format = platform::CF_METAFILEPICT;
  request_.aspect = platform::DVASPECT_ICON;
  request_.tymed = platform::TYMED_MFPICT;
  picture_ = StgMedium{};
  picture_.tymed = platform::TYMED_MFPICT;
  picture_.global = *icon;
  if (!UpdateExtentFromPicture(true)) {
    request_ = oldRequest;
    picture_ = std::move(oldPicture);
    return 0;
  }
  drawAspect_ = platform::DVASPECT_ICON;
  RemoveDataAdvise();
  ReleaseConvertedPicture();
  return 1;
}

// Goes back from an icon to the content. The aspects change before the fetch, since RefreshPicture
// asks by them. Without fetch only the aspects change and picture_ stays as it is until someone
// refreshes it. A failed fetch restores the request, picture and aspect.
int COvClientItem::SetContentPicture(bool fetch) {
  const FormatEtc oldRequest = request_;
  StgMedium oldPicture = picture_;
  const std::uint32_t oldAspect = drawAspect_;
  request_.aspect = platform::DVASPECT_CONTENT;
  drawAspect_ = platform::DVASPECT_CONTENT;
  if (!fetch || RefreshPicture(true, true) == platform::S_OK) return 1;
  request_ = oldRequest;
  picture_ = std::move(oldPicture);
  drawAspect_ = oldAspect;
  return 0;
}

// Only a running object is resized; none is started for it. The size is passed on unconverted, so
// the rectangle has to be in HIMETRIC, the unit of IOleObject: left 100 and right 2640 ask for
// 2540, one inch.
int COvClientItem::SetObjectExtent(const platform::PositionRect& rect) {
  if (!object_ || !platform::OleIsRunning(object_.Get())) return 0;
  return platform::Succeeded(object_->SetExtent(request_.aspect, rect.right - rect.left, rect.bottom - rect.top)) ? 1 : 0;
}

// Asks the object for its size, where Extent gives the one the item keeps. The outputs are written
// only when both measures are positive.
bool COvClientItem::NaturalSize(std::int32_t& width, std::int32_t& height) {
  if (!object_) return false;
  std::int32_t w = 0, h = 0;
  if (platform::Failed(object_->GetExtent(drawAspect_, &w, &h)) || w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

namespace {
// The renderings of an item's own data: its class names the descriptor and
// the user type.
class ItemClipboardSource final : public CItemDataSource {
 public:
  explicit ItemClipboardSource(const platform::CLSID& clsid) : clsid_(clsid) {}
  // The answer 0 means no class is known, though out is still written, with the null class.
  int GetClassId(platform::CLSID& out) override {
    out = clsid_;
    return clsid_ == platform::GUID_NULL ? 0 : 1;
  }
  // The copy has no document name of its own: the descriptor takes the user type.
  int GetSourceName(std::u16string& out) override {
    out.clear();
    return 1;
  }

 private:
  platform::CLSID clsid_;
};
}  // namespace

// Renders the item's data at once and puts the results into the data source. hold and the two
// measures go into the object descriptor: where the item was grabbed, and its size. True means at
// least one format was handed over.
bool COvClientItem::OfferClipboardData(platform::DataSource& into, platform::WindowPoint hold, std::int32_t width,
                                       std::int32_t height) {
  if (!storage_) return false;
  // An object changed since it last wrote its storage would be copied as it was.
  if (type_ != ItemType::kStatic && object_ && ObjectIsDirty()) {
    try {
      static_cast<void>(SaveToOwnStorage());  // failures raise
    } catch (const COleException&) {
      return false;
    }
  }
  // A copy of the object's storage: what the drop takes cannot touch the document's.
  const platform::CLSID clsid = GetClassId();
  std::shared_ptr<platform::Storage> copy = CopyStorageToMemory(*storage_);
  // The copy is stamped with the item's class, which tells the receiver which server the storage
  // belongs to.
  if (!copy || platform::Failed(copy->SetClass(clsid))) return false;
  platform::ComPtr<ItemClipboardSource> source;
  // The nothrow form gives null when memory runs out, which is tested next, so this failure ends
  // as false and not as an exception.
  source.Attach(new (std::nothrow) ItemClipboardSource(clsid));
  if (!source) return false;
  const DescriptorPoint at{hold.x, hold.y};
  const DescriptorPoint size{width, height};
  static_cast<void>(source->OfferStorage(std::move(copy), true, false, &at, &size));  // always 1
  // An empty palette is passed as none. An item without a picture still offers its storage.
  if (picture_.tymed != platform::TYMED_NULL) source->OfferPicture(request_, picture_, palette_.empty() ? nullptr : &palette_);
  // Each rendering the item can make now is handed over; those it cannot are not offered.
  bool given = false;
  for (const platform::FormatEtc& format : source->Offered()) {
    platform::StgMedium medium;
    if (platform::Failed(source->GetData(format, &medium))) continue;
    into.CacheData(format.format, std::move(medium));
    given = true;
  }
  return given;
}

// An extent not yet known, zero in either direction, is answered with false and leaves the outputs
// alone.
bool COvClientItem::Extent(std::int32_t& width, std::int32_t& height) {
  if (extentWidth_ <= 0 || extentHeight_ <= 0) return false;
  width = extentWidth_;
  height = extentHeight_;
  return true;
}

// Hands out the picture as metafile records, converting it first when it has another format. The
// logical rectangle starts at 0, 0 and takes the decoded picture's width and height; one of 300 by
// 200 gives {0, 0, 300, 200}. The records are written only on success, while the rectangle may
// already have changed on false.
bool COvClientItem::PictureRecords(platform::PictureRecords& records, platform::GciRect& logical) {
  if (picture_.tymed == platform::TYMED_NULL || picture_.global.empty()) return false;
  FormatEtc format;
  StgMedium medium;
  MetafilePict picture;
  if (!CPresentationConverter().RenderAsMetafilePict(request_, picture_, &palette_, format, medium) ||
      !DecodeMetafilePict(medium.global, picture)) {
    return false;
  }
  logical = platform::GciRect{0, 0, picture.bits.width, picture.bits.height};
  if (logical.IsEmpty()) return false;
  records = std::move(picture.bits.records);
  return true;
}

// The converted picture is derived from picture_ and request_, so code that replaces the picture
// calls this. The medium and its request are cleared together, as one is meaningless without the
// other.
void COvClientItem::ReleaseConvertedPicture() {
  converted_ = StgMedium{};
  convertedRequest_ = FormatEtc{};
}

// Only kSaved has an effect here; state, data and close notices end without one. Nothing happens
// for a frozen item, or while the owner is absent or suppresses notices, so dirty_ then stays as
// it was.
void COvClientItem::OnChange(ChangeCode code, std::uint32_t) {
  if (frozen_ || !document_ || !document_->Owner() || document_->Owner()->SuppressesNotifications()) return;
  if (code != ChangeCode::kSaved) return;
  notYetSaved_ = false;
  ReleaseConvertedPicture();
  // a picture not taken leaves none; the object draws later
  if (picture_.tymed == platform::TYMED_NULL) static_cast<void>(RefreshPicture(true, true, platform::OLECLOSE_NOSAVE));
  dirty_ = false;
}

void COvClientItem::OnDataChange(const FormatEtc& format, const StgMedium& medium) {
  // Data sent while the item is frozen, open in its own window or being saved is dropped. The
  // saving_ test matters because a server can send data from within the save.
  if (frozen_ || opened_ || saving_) return;
  if (medium.tymed != request_.tymed || request_.aspect == platform::DVASPECT_ICON) return;
  // A link follows its source only when linkUpdate_ is not 0 and linkHold_ is 0.
  if (type_ == ItemType::kLink && (linkUpdate_ == 0 || linkHold_ != 0)) return;
  // The medium belongs to the sender and is good only during this call, so it is duplicated. The
  // copy is complete before the old picture is touched; if copying fails, the old one stays.
  StgMedium copy;
  FormatEtc asked = request_;
  asked.format = format.format;
  if (!CPresentationConverter::DuplicateMedium(asked, medium, copy)) return;
  changed_ = true;
  ReleaseConvertedPicture();
  copy.tymed = request_.tymed;
  picture_ = std::move(copy);
  static_cast<void>(UpdateExtentFromPicture(true));  // a picture without an extent keeps the item's
  OnChange(ChangeCode::kChanged, 0);
}

// The server's own request to save, reached through the client site. Failures go back as codes,
// unlike SaveToOwnStorage, which throws. A frozen item answers S_OK and writes nothing, so the
// server can close without an error.
platform::HRESULT COvClientItem::SaveObject() {
  if (frozen_) return platform::S_OK;
  if (!object_ || !storage_) return platform::E_UNEXPECTED;
  ComPtr<platform::IPersistStorage> persist;
  if (platform::Failed(object_->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid()))) {
    return platform::E_UNEXPECTED;
  }
  // OleSave also writes the class into the storage. When it fails, the object is asked directly to
  // write its content.
  HRESULT hr = platform::OleSave(persist.Get(), storage_, true);
  if (platform::Failed(hr)) hr = persist->Save(storage_, true);
  // After a save an object may not write to its storage until it hears SaveCompleted. Null tells
  // it to go on with the storage it already has.
  static_cast<void>(persist->SaveCompleted(nullptr));  // the save's own answer is returned; the object is only told
  // A save that was not committed is not kept: the server hears it failed.
  if (const HRESULT committed = storage_->Commit(platform::STGC_ONLYIFCURRENT);
      platform::Succeeded(hr) && platform::Failed(committed)) {
    hr = committed;
  }
  changed_ = true;
  if (platform::Succeeded(hr)) notYetSaved_ = false;
  OnChange(ChangeCode::kSaved, 0);
  return hr;
}

// Writes the object into the item's storage and commits it, throwing COleException on failure. A
// static item has no object, so it is only committed; an item without storage has nothing to save
// and answers S_OK.
platform::HRESULT COvClientItem::SaveToOwnStorage() {
  if (!document_) throw COleException(platform::E_UNEXPECTED);
  if (!storage_) return platform::S_OK;
  saving_ = true;
  // Clears the flag on each way out, thrown exceptions included. Were saving_ left set,
  // OnDataChange would ignore the object from then on.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{saving_};
  if (type_ != ItemType::kStatic) {
    ComPtr<platform::IPersistStorage> persist;
    if (!object_ || platform::Failed(object_->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid()))) {
      throw COleException(platform::E_FAIL);
    }
    // The result is thrown only after SaveCompleted, so that even after a failed save the object
    // is released from the state in which it may not write.
    HRESULT hr = platform::OleSave(persist.Get(), storage_, true);
    if (platform::Failed(hr)) hr = persist->Save(storage_, true);
    static_cast<void>(persist->SaveCompleted(nullptr));  // the save's answer was checked above; the object is only told
    ThrowIfFailed(hr);
  }
  ThrowIfFailed(storage_->Commit(platform::STGC_ONLYIFCURRENT));
  dirty_ = false;
  // Saved once, the object has content of its own: closing it later must
  // not take it for one closed before it held anything.
  notYetSaved_ = false;
  return platform::S_OK;
}

// Lets the object go in a fixed order: close it if it is showing, withdraw events and advices,
// take the site back, close again and release. The site must go before the last reference, or a
// server that lives on would keep a pointer into the item. The picture, storage and number stay,
// which RelinkToFile and FreezeToPicture build on.
void COvClientItem::ReleaseObject(std::uint32_t closeOption) {
  if (!object_) return;
  // An object that is open or active is closed without saving, so closeOption cannot rescue its
  // edits. Callers who want them save first.
  if (state_ == ItemState::kOpen || state_ == ItemState::kActive || state_ == ItemState::kUIActive) {
    static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));  // the object is let go below either way
    state_ = ItemState::kLoaded;
  }
  DisconnectControlEvents();
  RemoveDataAdvise();
  dataObject_.Reset();
  if (adviseCookie_) static_cast<void>(object_->Unadvise(adviseCookie_));  // as above
  adviseCookie_ = 0;
  static_cast<void>(object_->SetClientSite(nullptr));  // as above
  ReleaseConvertedPicture();
  static_cast<void>(object_->Close(closeOption));  // as above
  object_.Reset();
  state_ = ItemState::kEmpty;
}

// For an item active in place: takes the picture while the object still runs, saves it, then
// closes it. Closing without saving loses nothing at that point, because the save has just
// succeeded or has thrown.
void COvClientItem::DeactivateAndSave() {
  if ((state_ != ItemState::kActive && state_ != ItemState::kUIActive) || !object_) return;
  dirty_ = false;
  // Keeps OnDeactivateUI, which the close below can set off, from saving and deactivating once
  // more.
  busy_ = true;
  static_cast<void>(RefreshPicture(false, true));  // a picture not taken leaves the last one
  static_cast<void>(SaveToOwnStorage());  // failures raise
  static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));  // a server that will not close stays running
  state_ = ItemState::kLoaded;
  busy_ = false;
}

void COvClientItem::SetFrozen(bool frozen) {
  // Set before the close, so that a save or data notice the server sends while closing is already
  // ignored. The running server is closed when an item is unfrozen as well.
  frozen_ = frozen;
  // as above
  if (object_ && platform::OleIsRunning(object_.Get())) static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));
}

// Turns the item into a static one whose content is the picture it has. The fresh storage is made
// before the object is released, so a failure leaves the object working. An item without an object
// keeps its storage if it has one; otherwise it gets a number and a storage now.
int COvClientItem::FreezeToPicture() {
  if (object_) {
    std::shared_ptr<platform::Storage> fresh = CreateItemStorage();
    if (!fresh) return 0;
    ReleaseObject(platform::OLECLOSE_NOSAVE);
    storage_ = std::move(fresh);
  } else if (!storage_) {
    itemNumber_ = GetNewItemNumber();
    storage_ = CreateItemStorage();
    if (!storage_) return 0;
  }
  type_ = ItemType::kStatic;
  return 1;
}

// Whatever item is UI-active gives up the interface before this one's verb runs, as the owner's
// window can host only one at a time.
platform::HRESULT COvClientItem::ActivateItem(std::int32_t verb) {
  if (!object_ || !document_) return platform::E_UNEXPECTED;
  document_->DeactivateUIActiveItem();
  return DoItemVerb(verb);
}

platform::HRESULT COvClientItem::DoItemVerb(std::int32_t verb) {
  if (!object_) return platform::E_UNEXPECTED;
  if (!dataAdvise_) static_cast<void>(SetUpDataAdvise());  // without the advice the picture is read when asked
  const platform::PositionRect position = GetPositionRect();
  SetHostNames();
  // Set before the verb runs, because the server can send data during the call and OnDataChange
  // has to know already that the object is open. Another verb that succeeds clears it.
  if (verb == kOpenVerb) opened_ = true;
  if (verb == platform::OLEIVERB_SHOW) {
    // An inside-out object is activated in place when it is to be shown. INSIDEOUT alone turns
    // SHOW into UIACTIVATE, INSIDEOUT with NOUIACTIVATE into INPLACEACTIVATE; without INSIDEOUT
    // the verb stays SHOW.
    const std::uint32_t misc = GetMiscStatusFlags();
    if (misc & platform::OLEMISC_INSIDEOUT) {
      verb = (misc & platform::OLEMISC_NOUIACTIVATE) ? platform::OLEIVERB_INPLACEACTIVATE
                                                     : platform::OLEIVERB_UIACTIVATE;
    }
  }
  // An item that is not shown passes no rectangle rather than an empty one.
  const HRESULT hr = object_->DoVerb(verb, ClientSite(), -1, position.IsEmpty() ? nullptr : &position);
  linkUnavailable_ = hr < 0;
  if (platform::Succeeded(hr)) opened_ = verb == kOpenVerb;
  busy_ = false;
  return hr;
}

bool ReadContentMiscStatus(platform::IOleObject* object, const platform::CLSID& clsid, std::uint32_t& status) {
  status = 0;
  if (!object) return false;
  const platform::HRESULT hr = object->GetMiscStatus(platform::DVASPECT_CONTENT, &status);
  // OLE_S_USEREG is a success code that means "look in the registry", so it has to be singled out
  // before Succeeded is asked. The status is zeroed again so that nothing the object wrote
  // survives a failed lookup.
  if (hr != platform::OLE_S_USEREG) return platform::Succeeded(hr);
  status = 0;
  return platform::Succeeded(platform::OleRegGetMiscStatus(clsid, platform::DVASPECT_CONTENT, status));
}

std::uint32_t COvClientItem::GetMiscStatusFlags() {
  if (!object_) return 0;
  std::uint32_t status = 0;
  // an object or class that does not say has no flags
  static_cast<void>(ReadContentMiscStatus(object_.Get(), GetClassId(), status));
  return status;
}

// The object's own answer comes first, then the class stamped on the storage. With neither, the
// result is the null class, which callers have to expect.
platform::CLSID COvClientItem::GetClassId() {
  platform::CLSID clsid{};
  if (object_) {
    static_cast<void>(object_->GetUserClassID(&clsid));  // an object that does not say reads as the null class
  } else if (storage_) {
    static_cast<void>(platform::ReadClassStg(*storage_, clsid));  // a storage without a class reads as the null class
  }
  return clsid;
}

bool COvClientItem::IsControlClass() { return object_ && platform::IsRegisteredControlClass(GetClassId()); }

platform::HRESULT COvClientItem::OnChangeItemPosition(const platform::PositionRect& position) {
  const platform::PositionRect clip = GetClipRect();
  // The overlap of position and clip. Position {10, 10, 210, 110} with clip {0, 0, 150, 100} gives
  // {10, 10, 150, 100}. Position {200, 10, 300, 50} lies outside that clip and gives left 200,
  // right 150, which is empty, so the object is not moved.
  const platform::PositionRect clipped{std::max(position.left, clip.left), std::max(position.top, clip.top),
                                       std::min(position.right, clip.right), std::min(position.bottom, clip.bottom)};
  if (clipped.IsEmpty()) return platform::S_OK;
  if (platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject()) {
    return object->SetObjectRects(clipped, clip);
  }
  return platform::S_OK;
}

platform::PositionRect COelFrameInfo::GetPositionRect() const {
  // A frame not shown still answers a place, an empty one away from the corner.
  constexpr platform::PositionRect kNotShown{1, 1, 1, 1};
  platform::PositionRect rect;
  platform::HWND window{};
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  // The owner finds the frame by itemNumber_, so the item needs its final number before it is
  // shown.
  if (!owner || !owner->ItemPlacement(itemNumber_, rect, window)) return kNotShown;
  return rect;
}

// Here the item lives in a frame of the owner, so a move requested by the object moves that frame
// first and then tells the object where it ended up.
platform::HRESULT COelFrameInfo::OnChangeItemPosition(const platform::PositionRect& position) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames()) return platform::E_UNEXPECTED;
  if (owner->FramesSizing()) {
    // While the object takes its frame's size the frame stays: the object is told where it shows.
    platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject();
    return object ? object->SetObjectRects(GetPositionRect(), GetClipRect()) : platform::E_UNEXPECTED;
  }
  // Only a reversed rectangle is refused. One of zero width, such as {10, 10, 10, 50}, passes;
  // {20, 10, 10, 50} does not.
  if (position.right < position.left || position.bottom < position.top) return platform::E_INVALIDARG;
  platform::PositionRect placed = position;
  if (!owner->MoveItemFrame(itemNumber_, placed)) return platform::E_FAIL;
  platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject();
  return object ? object->SetObjectRects(placed, GetClipRect()) : platform::E_UNEXPECTED;
}

platform::HWND COelFrameInfo::GetActivationWindow() const {
  platform::PositionRect rect;
  platform::HWND window{};
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->ItemPlacement(itemNumber_, rect, window)) return {};
  return window;
}

void COvClientItem::SetHostNames() {
  if (object_) static_cast<void>(object_->SetHostNames(u"AAA", u"BBB"));  // the server is only told
}

// The item record.

std::uint32_t COvClientItem::StoredFormat(std::uint32_t registered) const {
  // Ids of registered clipboard formats differ between sessions, so the file holds fixed codes for
  // the two snapshot formats and other ids as they are. The zero test matters when the document
  // has no snapshot format: its 0 would otherwise match an empty request.
  if (registered != 0 && registered == document_->SnapShotFormat()) return kStoredSnapShotFormat;
  if (registered != 0 && registered == document_->SnapShot32Format()) return kStoredSnapShot32Format;
  return registered;
}

std::uint32_t COvClientItem::RegisteredFormat(std::uint32_t stored) const {
  // The reverse of StoredFormat, giving the ids valid in this session.
  if (stored == kStoredSnapShotFormat) return document_->SnapShotFormat();
  if (stored == kStoredSnapShot32Format) return document_->SnapShot32Format();
  return stored;
}

// Appends one record. Its fields take 48 bytes and the reserved tail 16, which makes the 64 of a
// list record. The order and widths must match ReadClientItemRecord, or each field after the
// difference is misread.
void COvClientItem::WriteClientItemRecord(std::vector<std::uint8_t>& archive) const {
  if (!document_) throw COleException(platform::E_UNEXPECTED);
  platform::LeWriter w(archive);
  w.U32(kItemRecordVersion);
  w.U32(static_cast<std::uint32_t>(type_));
  w.U32(itemNumber_);
  w.U16(monikerAssigned_ ? 1 : 0);
  w.U32(drawAspect_);
  w.I32(extentWidth_);
  w.I32(extentHeight_);
  w.U32(StoredFormat(request_.format));
  // Holds the place of the target device, which is not stored; the reader takes the value in and
  // ignores it.
  w.U32(0);
  w.U32(request_.aspect);
  w.I32(request_.index);
  w.U32(request_.tymed);
  w.U16(viewAdvise_);
  const std::uint8_t reserved[16] = {};
  w.Bytes(reserved);
}

// Reads the whole record into locals before it changes the item, so a record that ends early
// throws and leaves the item as it was. An unknown version is told apart from a short record by
// the exception's cause.
void COvClientItem::ReadClientItemRecord(platform::LeReader& archive, bool keepSourceNumber) {
  if (!document_) throw COleException(platform::E_UNEXPECTED);
  std::uint32_t version = 0;
  std::uint32_t type = 0;
  std::uint32_t number = 0;
  std::uint16_t moniker = 0;
  std::uint32_t aspect = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t format = 0;
  std::uint32_t device = 0;
  std::uint32_t requestAspect = 0;
  std::int32_t index = 0;
  std::uint32_t tymed = 0;
  std::uint16_t view = 0;
  std::span<const std::uint8_t> reserved;
  if (!archive.U32(version)) throw CArchiveException(CArchiveException::kEndOfFile);
  if (version != kItemRecordVersion) throw CArchiveException(CArchiveException::kGeneric);
  if (!archive.U32(type) || !archive.U32(number) || !archive.U16(moniker) || !archive.U32(aspect) ||
      !archive.I32(width) || !archive.I32(height) || !archive.U32(format) || !archive.U32(device) ||
      !archive.U32(requestAspect) || !archive.I32(index) || !archive.U32(tymed) || !archive.U16(view) ||
      !archive.Bytes(16, reserved)) {
    throw CArchiveException(CArchiveException::kEndOfFile);
  }
  type_ = static_cast<ItemType>(type);
  if (keepSourceNumber) sourceNumber_ = number;
  // Two items must not share a number. If the record says 3 and another item has 3, this one gets
  // a new number, and sourceNumber_, when asked for, still holds 3. The item itself is left out of
  // the check, and 0 is kept as read.
  itemNumber_ = number != 0 && document_->IsItemNumberUsed(number, this) ? GetNewItemNumber() : number;
  monikerAssigned_ = moniker != 0;
  drawAspect_ = aspect;
  extentWidth_ = width;
  extentHeight_ = height;
  // Translated while still 32 bits wide, because the stored codes are compared at that width; only
  // the resulting id is narrowed to 16 bits.
  format = RegisteredFormat(format);
  request_ = FormatEtc{};
  request_.format = static_cast<std::uint16_t>(format);
  request_.aspect = requestAspect;
  request_.index = index;
  request_.tymed = tymed;
  viewAdvise_ = view;
  // As stored: a save copies its storage until it changes.
  changed_ = false;
}

}  // namespace mavo::ovmavo

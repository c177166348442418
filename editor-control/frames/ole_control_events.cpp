// A control's events, property notices and type information, and a control
// loaded from its storage.

#include "editor-control/frames/ole_client_item.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_registry.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {

using platform::ComPtr;
using platform::HRESULT;

namespace {

platform::IConnectionPoint** PointSlot(ComPtr<platform::IConnectionPoint>& ptr) {
  return reinterpret_cast<platform::IConnectionPoint**>(ptr.PutVoid());
}

}  // namespace

ComPtr<platform::ITypeInfo> COvClientItem::GetEventTypeInfo(platform::IUnknown* object) {
  return platform::DefaultSourceTypeInfo(object);
}

void COvClientItem::LoadEventNames() {
  // an object without a default source has no events to name
  static_cast<void>(platform::ReadDefaultSourceEvents(object_.Get(), eventIid_, eventNames_));
}

HRESULT COvClientItem::ConnectControlEvents() {
  // A second connection would leave the first one's sinks advised.
  DisconnectControlEvents();
  LoadEventNames();
  if (!object_) return platform::E_UNEXPECTED;
  ComPtr<platform::IConnectionPointContainer> container;
  if (const HRESULT hr = object_->QueryInterface(platform::IConnectionPointContainer::kIid, container.PutVoid());
      platform::Failed(hr)) {
    return hr;
  }
  if (eventIid_ != platform::GUID_NULL &&
      platform::Succeeded(container->FindConnectionPoint(eventIid_, PointSlot(eventPoint_))) && eventPoint_) {
    if (platform::Failed(eventPoint_->Advise(ClientSite(), &eventCookie_))) {
      eventCookie_ = 0;
    }
  }
  // Without events the control is still hosted: its property notices connect it.
  if (platform::Succeeded(container->FindConnectionPoint(platform::IPropertyNotifySink::kIid, PointSlot(notifyPoint_))) &&
      notifyPoint_) {
    if (platform::Failed(notifyPoint_->Advise(static_cast<platform::IOleClientSite*>(ClientSite()), &notifyCookie_))) {
      notifyCookie_ = 0;
    }
    controlConnected_ = true;
  }
  return platform::S_OK;
}

void COvClientItem::DisconnectControlEvents() {
  // a connection already gone is no failure
  if (eventPoint_ && eventCookie_) static_cast<void>(eventPoint_->Unadvise(eventCookie_));
  eventPoint_.Reset();
  eventCookie_ = 0;
  if (notifyPoint_ && notifyCookie_) static_cast<void>(notifyPoint_->Unadvise(notifyCookie_));  // as above
  notifyPoint_.Reset();
  notifyCookie_ = 0;
  eventNames_.clear();
}

const ControlEventName* COvClientItem::FindEventName(std::int32_t id) const {
  for (const ControlEventName& entry : eventNames_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

HRESULT COvClientItem::LoadControlFromStorage(const std::shared_ptr<platform::Storage>& storage,
                                              const platform::IID& iid, platform::IOleClientSite* site, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (!storage) return platform::E_INVALIDARG;
  platform::ElementStat stat;
  if (platform::Failed(storage->Stat(&stat))) return platform::E_NOINTERFACE;
  platform::CLSID clsid = stat.clsid;
  if (platform::CLSID converted{}; platform::Succeeded(platform::OleGetAutoConvert(clsid, converted))) clsid = converted;
  // Only classes of the program folder's registered modules are created.
  ComPtr<platform::IOleObject> object;
  if (const HRESULT hr = platform::CreateInstance(clsid, platform::IOleObject::kIid, object.PutVoid());
      platform::Failed(hr)) {
    return hr;
  }
  std::uint32_t misc = 0;
  if (object->GetMiscStatus(platform::DVASPECT_CONTENT, &misc) == platform::OLE_S_USEREG) {
    misc = 0;
    // an unregistered class has no flags
    static_cast<void>(platform::OleRegGetMiscStatus(clsid, platform::DVASPECT_CONTENT, misc));
  }
  const bool siteFirst = (misc & platform::OLEMISC_SETCLIENTSITEFIRST) != 0;
  if (siteFirst) {
    if (const HRESULT hr = object->SetClientSite(site); platform::Failed(hr)) return hr;
  }
  ComPtr<platform::IPersistStorage> persist;
  if (const HRESULT hr = object->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid());
      platform::Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = persist->Load(storage); platform::Failed(hr)) return hr;
  if (!siteFirst) {
    if (const HRESULT hr = object->SetClientSite(site); platform::Failed(hr)) return hr;
  }
  return object->QueryInterface(iid, out);
}

}  // namespace mavo::ovmavo

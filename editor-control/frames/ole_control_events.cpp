// A control's events, property notices and type information, and a control
// loaded from its storage.

#include <new>

#include "editor-control/frames/ole_client_item.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_registry.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {

using platform::ComPtr;
using platform::HRESULT;

namespace {

// The default source interface: flags default and source, nothing else of the low three bits.
constexpr std::int32_t kImplFlagsMask = 7;
constexpr std::int32_t kDefaultSource = platform::IMPLTYPEFLAG_FDEFAULT | platform::IMPLTYPEFLAG_FSOURCE;

platform::ITypeInfo** TypeInfoSlot(ComPtr<platform::ITypeInfo>& ptr) {
  return reinterpret_cast<platform::ITypeInfo**>(ptr.PutVoid());
}

platform::IConnectionPoint** PointSlot(ComPtr<platform::IConnectionPoint>& ptr) {
  return reinterpret_cast<platform::IConnectionPoint**>(ptr.PutVoid());
}

}  // namespace

ComPtr<platform::ITypeInfo> COvClientItem::GetEventTypeInfo(platform::IUnknown* object) {
  ComPtr<platform::ITypeInfo> none;
  if (!object) return none;
  ComPtr<platform::IProvideClassInfo> provider;
  if (platform::Failed(object->QueryInterface(platform::IProvideClassInfo::kIid, provider.PutVoid()))) return none;
  ComPtr<platform::ITypeInfo> classInfo;
  if (platform::Failed(provider->GetClassInfo(TypeInfoSlot(classInfo))) || !classInfo) return none;
  platform::TypeAttr attr;
  if (platform::Failed(classInfo->GetTypeAttr(&attr))) return none;
  for (std::uint32_t i = 0; i < attr.implTypeCount; ++i) {
    std::int32_t flags = 0;
    if (platform::Failed(classInfo->GetImplTypeFlags(i, &flags)) || (flags & kImplFlagsMask) != kDefaultSource) continue;
    std::uint32_t href = 0;
    ComPtr<platform::ITypeInfo> events;
    if (platform::Succeeded(classInfo->GetRefTypeOfImplType(i, &href)) &&
        platform::Succeeded(classInfo->GetRefTypeInfo(href, TypeInfoSlot(events)))) {
      return events;
    }
    return none;
  }
  return none;
}

void COvClientItem::LoadEventNames() {
  eventNames_.clear();
  eventIid_ = platform::GUID_NULL;
  ComPtr<platform::ITypeInfo> events = GetEventTypeInfo(object_.Get());
  if (!events) return;
  platform::TypeAttr attr;
  if (platform::Failed(events->GetTypeAttr(&attr))) return;
  eventIid_ = attr.guid;
  try {
    eventNames_.resize(attr.funcCount);
    for (std::uint32_t i = 0; i < attr.funcCount; ++i) {
      platform::FuncDesc desc;
      if (platform::Failed(events->GetFuncDesc(i, &desc))) continue;
      ControlEventName& entry = eventNames_[i];
      entry.id = desc.memberId;
      entry.paramCount = desc.paramCount < 0 ? 0 : static_cast<std::uint32_t>(desc.paramCount);
      std::vector<std::u16string> names;
      if (platform::Succeeded(events->GetNames(desc.memberId, entry.paramCount + 1, &names))) {
        entry.names = std::move(names);
      }
    }
  } catch (const std::bad_alloc&) {
    // The table ends where memory did.
  }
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

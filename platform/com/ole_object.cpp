#include "platform/com/ole_object.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/links.h"
#include "platform/com/module_loader.h"
#include "platform/com/package_object.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/storage.h"

namespace mavo::platform {
namespace {

constexpr std::string_view kAutoConvertToKey = "AutoConvertTo";

std::string ClassKeyPath(const CLSID& clsid) { return std::string(kClsidKey) + "\\" + GuidToString(clsid); }

constexpr std::string_view kTreatAsKey = "TreatAs";

// The created class, after its automatic conversion and the class that
// stands in for it.
CLSID CreatedClass(const CLSID& clsid) {
  CLSID converted{};
  if (Failed(OleGetAutoConvert(clsid, converted))) converted = clsid;
  CLSID emulated{};
  static_cast<void>(CoGetTreatAsClass(converted, emulated));  // S_FALSE gives the class itself
  return emulated;
}

// The class named by the default value of the class key's subkey.
HRESULT ReadClassSubkey(const CLSID& clsid, std::string_view subkey, CLSID& out) {
  RegistryKey key;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassKeyPath(clsid) + "\\" + std::string(subkey), key) !=
      ERROR_SUCCESS) {
    return REGDB_E_CLASSNOTREG;
  }
  std::string text;
  if (key.GetString("", text) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  const std::optional<GUID> named = GuidFromString(text);
  if (!named || *named == GUID_NULL) return REGDB_E_CLASSNOTREG;
  out = *named;
  return S_OK;
}

HRESULT SetSiteAndQuery(IUnknown* object, IOleClientSite* site, const IID& iid, void** out) {
  if (site) {
    ComPtr<IOleObject> ole;
    if (Succeeded(object->QueryInterface(IOleObject::kIid, ole.PutVoid()))) {
      if (const HRESULT hr = ole->SetClientSite(site); Failed(hr)) return hr;
    }
  }
  return object->QueryInterface(iid, out);
}

}  // namespace

HRESULT ReadClassStg(const Storage& storage, CLSID& out) {
  ElementStat stat;
  const HRESULT hr = storage.Stat(&stat);
  if (Failed(hr)) return hr;
  out = stat.clsid;
  return S_OK;
}

HRESULT WriteClassStg(Storage& storage, const CLSID& clsid) { return storage.SetClass(clsid); }

HRESULT OleGetAutoConvert(const CLSID& clsid, CLSID& out) { return ReadClassSubkey(clsid, kAutoConvertToKey, out); }

HRESULT CoTreatAsClass(const CLSID& clsid, const CLSID& treatAs) {
  if (clsid == GUID_NULL) return E_INVALIDARG;
  RegistryKey classKey;
  if (treatAs == GUID_NULL || treatAs == clsid) {
    if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassKeyPath(clsid), classKey) != ERROR_SUCCESS) return S_OK;
    static_cast<void>(classKey.DeleteSubKey(kTreatAsKey));  // a class that emulated none stays so
    return S_OK;
  }
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::ClassesRoot, ClassKeyPath(clsid) + "\\" + std::string(kTreatAsKey), key) !=
      ERROR_SUCCESS) {
    return REGDB_E_WRITEREGDB;
  }
  return key.SetString("", GuidToString(treatAs)) == ERROR_SUCCESS ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT CoGetTreatAsClass(const CLSID& clsid, CLSID& out) {
  if (Succeeded(ReadClassSubkey(clsid, kTreatAsKey, out))) return S_OK;
  out = clsid;
  return S_FALSE;
}

bool IsRegisteredControlClass(const CLSID& clsid) {
  if (clsid == GUID_NULL) return false;
  RegistryKey key;
  return RegistryKey::Open(RegistryRoot::ClassesRoot, ClassKeyPath(clsid) + "\\" + std::string(kControlKey), key) ==
         ERROR_SUCCESS;
}

HRESULT OleCreate(const CLSID& clsid, const IID& iid, IOleClientSite* site, const std::shared_ptr<Storage>& storage,
                  void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!storage) return E_INVALIDARG;
  ComPtr<IPersistStorage> persist;
  if (const HRESULT hr = CreateInstance(CreatedClass(clsid), IPersistStorage::kIid, persist.PutVoid()); Failed(hr)) {
    return hr;
  }
  CLSID own{};
  if (const HRESULT hr = persist->GetClassID(&own); Failed(hr)) return hr;
  if (const HRESULT hr = WriteClassStg(*storage, own); Failed(hr)) return hr;
  if (const HRESULT hr = persist->InitNew(storage); Failed(hr)) return hr;
  return SetSiteAndQuery(persist.Get(), site, iid, out);
}

HRESULT OleCreateFromData(IDataObject* data, const IID& iid, IOleClientSite* site,
                          const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!data || !storage) return E_INVALIDARG;
  for (const char16_t* name : {u"Embed Source", u"Embedded Object"}) {
    FormatEtc format;
    format.format = RegisterClipboardFormat(name);
    format.tymed = TYMED_ISTORAGE;
    StgMedium medium;
    if (Failed(data->GetData(format, &medium)) || medium.tymed != TYMED_ISTORAGE || !medium.storage) continue;
    if (const HRESULT hr = medium.storage->CopyTo(*storage); Failed(hr)) return hr;
    CLSID clsid{};
    if (const HRESULT hr = ReadClassStg(*medium.storage, clsid); Failed(hr)) return hr;
    if (const HRESULT hr = WriteClassStg(*storage, clsid); Failed(hr)) return hr;
    return OleLoad(storage, iid, site, out);
  }
  return DV_E_FORMATETC;
}

HRESULT OleLoad(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!storage) return E_INVALIDARG;
  if (IsLinkStorage(*storage)) return LoadLink(storage, iid, site, out);
  CLSID clsid{};
  if (const HRESULT hr = ReadClassStg(*storage, clsid); Failed(hr)) return hr;
  if (clsid == GUID_NULL) return REGDB_E_CLASSNOTREG;
  if (clsid == CLSID_Package) return LoadPackage(storage, iid, site, out);
  ComPtr<IPersistStorage> persist;
  if (const HRESULT hr = CreateInstance(CreatedClass(clsid), IPersistStorage::kIid, persist.PutVoid()); Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = persist->Load(storage); Failed(hr)) return hr;
  return SetSiteAndQuery(persist.Get(), site, iid, out);
}

HRESULT OleSave(IPersistStorage* persist, const std::shared_ptr<Storage>& storage, bool sameAsLoad) {
  if (!persist || !storage) return E_INVALIDARG;
  CLSID clsid{};
  if (const HRESULT hr = persist->GetClassID(&clsid); Failed(hr)) return hr;
  if (const HRESULT hr = WriteClassStg(*storage, clsid); Failed(hr)) return hr;
  return persist->Save(storage, sameAsLoad);
}

HRESULT OleRun(IUnknown* object) {
  if (!object) return E_INVALIDARG;
  ComPtr<IRunnableObject> runnable;
  if (Failed(object->QueryInterface(IRunnableObject::kIid, runnable.PutVoid()))) return S_OK;
  return runnable->Run();
}

bool OleIsRunning(IUnknown* object) {
  if (!object) return false;
  ComPtr<IRunnableObject> runnable;
  if (Failed(object->QueryInterface(IRunnableObject::kIid, runnable.PutVoid()))) return true;
  return runnable->IsRunning();
}

}  // namespace mavo::platform

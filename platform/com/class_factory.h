#pragma once
// The class factory of one default-constructible class T of a module, and the
// DllGetClassObject answer for a module with such classes.

#include "platform/com/com_object.h"
#include "platform/com/module_lifetime.h"

#include <new>

namespace mavo::platform {

template <typename T>
class ClassFactory final : public ComObject<IClassFactory> {
 public:
  explicit ClassFactory(ModuleLifetime& module) : module_(module) {}

  [[nodiscard]] HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    T* object = nullptr;
    try {
      object = new T();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }

  [[nodiscard]] HRESULT LockServer(bool lock) override {
    if (lock) {
      module_.Lock();
    } else {
      module_.Unlock();
    }
    return S_OK;
  }

 private:
  ModuleLifetime& module_;
};

// The factory of T when clsid is T's class, else CLASS_E_CLASSNOTAVAILABLE.
template <typename T>
[[nodiscard]] HRESULT ServeClassObject(const CLSID& own, const GUID* clsid, const GUID* iid, void** out,
                         ModuleLifetime& module) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return E_INVALIDARG;
  if (!(*clsid == own)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) ClassFactory<T>(module);
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(*iid, out);
  factory->Release();
  return hr;
}

}  // namespace mavo::platform

#pragma once
// The class factory of one class T of a module, and the DllGetClassObject
// answer for a module with such classes. T is made by its default constructor,
// or by the maker the factory is given (for a class made with what its module
// hands it).

#include "platform/com/com_object.h"
#include "platform/com/module_lifetime.h"

#include <new>

namespace mavo::platform {

template <typename T>
class ClassFactory final : public ComObject<IClassFactory> {
 public:
  // A new T with one reference; throws std::bad_alloc.
  using Maker = T* (*)();
  explicit ClassFactory(ModuleLifetime& module, Maker make = &MakeByDefault) : module_(module), make_(make) {}

  [[nodiscard]] HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    T* object = nullptr;
    try {
      object = make_();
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
  static T* MakeByDefault() { return new T(); }

  ModuleLifetime& module_;
  Maker make_;
};

// The factory of T when clsid is T's class, else CLASS_E_CLASSNOTAVAILABLE.
// With a maker (ClassFactory<T>::Maker) after the module, the factory makes T by it.
template <typename T, typename... Maker>
[[nodiscard]] HRESULT ServeClassObject(const CLSID& own, const GUID* clsid, const GUID* iid, void** out,
                         ModuleLifetime& module, Maker... make) {
  static_assert(sizeof...(Maker) <= 1, "one maker at most");
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return E_INVALIDARG;
  if (!(*clsid == own)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) ClassFactory<T>(module, make...);
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(*iid, out);
  factory->Release();
  return hr;
}

}  // namespace mavo::platform

#pragma once
// The class factories of an SGML module and their registration, over the
// module's table of classes.

#include <new>
#include <span>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace mavo::sgml {

// A new object answering iid, in out; the failure's code otherwise.
using CreateClass = platform::HRESULT (*)(const platform::IID& iid, void** out);

struct ModuleClass {
  const platform::CLSID* clsid;
  const char* progId;
  const char* typeName;
  CreateClass create;
};

// DllGetClassObject's answer: the factory of the class, which locks the module.
[[nodiscard]] platform::HRESULT ServeModuleClass(std::span<const ModuleClass> classes,
                                                 platform::ModuleLifetime& lifetime, const platform::GUID* clsid,
                                                 const platform::GUID* iid, void** out);
// Registers every class in the module's file; the first failure is answered.
[[nodiscard]] platform::HRESULT RegisterModuleClasses(std::span<const ModuleClass> classes,
                                                      const std::string& modulePath);
// The creation of a class made with its default constructor and one
// reference, asked for iid.
template <class T>
[[nodiscard]] platform::HRESULT CreateByDefault(const platform::IID& iid, void** out) {
  T* object = new (std::nothrow) T;
  if (!object) return platform::E_OUTOFMEMORY;
  const platform::HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

// The creation of a class whose object is not built yet.
[[nodiscard]] platform::HRESULT ClassNotBuiltYet(const platform::IID& iid, void** out);

}  // namespace mavo::sgml

// The module's exports: the factories of its controls and pages, and their
// registration with the type library.

#include <vector>

#include "platform/com/module_exports.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/shell/tag_ls_module.h"

namespace {

// Keeps only the ModuleClass part of each registration row, in table order; property pages are
// included.
std::vector<mavo::sgml::ModuleClass> ServedClasses() {
  std::vector<mavo::sgml::ModuleClass> out;
  for (const mavo::tagls::TagLSClass& c : mavo::tagls::TagLSClasses()) out.push_back(c.cls);
  return out;
}

}  // namespace

extern "C" {

MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out) {
  using namespace mavo::tagls;
  // Copied from the registration table on the first call and reused by every later one.
  static const std::vector<mavo::sgml::ModuleClass> classes = ServedClasses();
  // Called for its effect alone: the module object, with its help path, exists before a class is
  // served.
  static_cast<void>(CTagLSModule::Instance());
  return mavo::sgml::ServeModuleClass(classes, TagLSLifetime(), clsid, iid, out);
}

// Asks the same lifetime object that DllGetClassObject hands to ServeModuleClass.
MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::tagls::TagLSLifetime().CanUnloadNow(); }

MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer() { return mavo::tagls::CTagLSModule::Instance().Register(); }

MAVO_EXPORT mavo::platform::HRESULT DllUnregisterServer() { return mavo::tagls::CTagLSModule::Instance().Unregister(); }

}  // extern "C"

// The module's exports: the class factories of its three classes and their
// registration.

#include <new>
#include <string>

#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/sgml_library_app.h"
#include "sgml-library/core/sgml_library_ids.h"
#include "sgml-library/database/sgml_database_object.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-ui/common/module_classes.h"

namespace mavo::sgml {
namespace {

// Its address lies inside this module's image, which is how ModulePathOf can find the path to
// register; the value itself is never used.
int gAnchor;

// The class takes the module lifetime in its constructor, so it has a creator of its own. Release
// gives up the creating reference once QueryInterface has run: on success the caller's reference
// keeps the object alive, and when iid is refused the object goes here and the error is returned.
platform::HRESULT CreateFixedForm(const platform::IID& iid, void** out) {
  auto* object = new (std::nothrow) COVSFDCtrl(SgmlLibraryLifetime());
  if (!object) return platform::E_OUTOFMEMORY;
  const platform::HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

platform::HRESULT CreateDatabase(const platform::IID& iid, void** out) {
  auto* object = new (std::nothrow) CSGMLDBIF(SgmlLibraryLifetime());
  if (!object) return platform::E_OUTOFMEMORY;
  const platform::HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

// Both DllGetClassObject and DllRegisterServer work from this table, so a row added here is served
// and registered alike.
const ModuleClass kLibraryClasses[] = {
    {&kLibraryClsid, kLibraryProgId, "Mavo SGML Library", &CreateByDefault<CSGMLCore>},
    {&kDatabaseClsid, kDatabaseProgId, "Mavo SGML Database", &CreateDatabase},
    {&kFixedFormClsid, kFixedFormProgId, "Mavo SGML Fixed Form", &CreateFixedForm},
};

}  // namespace
}  // namespace mavo::sgml

extern "C" {

MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out) {
  using namespace mavo::sgml;
  static_cast<void>(TheSGMLLibraryApp());  // the help path is set when the module starts
  return ServeModuleClass(kLibraryClasses, SgmlLibraryLifetime(), clsid, iid, out);
}

// Answers from the same lifetime that the creators above hand to their objects.
MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::sgml::SgmlLibraryLifetime().CanUnloadNow(); }

MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer() {
  using namespace mavo::sgml;
  return RegisterModuleClasses(kLibraryClasses, mavo::platform::ModulePathOf(&gAnchor));
}

}  // extern "C"

/*
 * Builds the module's application object on first use, finding the module's path from the address
 * of gAnchor, a variable inside the module.
 */
#include "sgml-library/core/sgml_library_app.h"

#include "platform/com/module_loader.h"
#include "sgml-ui/common/help_path.h"

namespace mavo::sgml {

namespace {

int gAnchor;

}  // namespace

SGMLLibraryApp::SGMLLibraryApp(const std::string& modulePath) : helpPath_(HelpPathOf(modulePath)) {}

const SGMLLibraryApp& TheSGMLLibraryApp() {
  static const SGMLLibraryApp app(platform::ModulePathOf(&gAnchor));
  return app;
}

}  // namespace mavo::sgml

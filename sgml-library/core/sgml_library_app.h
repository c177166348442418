#pragma once
// The module's application object: made when the module loads, it keeps the
// help file path (the module's own folder, then the help file and its window).

#include <string>

namespace mavo::sgml {

class SGMLLibraryApp {
 public:
  // modulePath: the module's own file; empty leaves no help path.
  explicit SGMLLibraryApp(const std::string& modulePath);
  [[nodiscard]] const std::u16string& HelpPath() const { return helpPath_; }

 private:
  std::u16string helpPath_;
};

// The module's one application object.
const SGMLLibraryApp& TheSGMLLibraryApp();

}  // namespace mavo::sgml

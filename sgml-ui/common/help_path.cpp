#include "sgml-ui/common/help_path.h"

#include "platform/com/module_loader.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

namespace {

constexpr std::size_t kLongestModulePath = 260;
// Built into each module on its own, so its address names that module.
int gHelpAnchor;

}  // namespace

std::u16string HelpPathOf(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() > kLongestModulePath) return {};
  const std::size_t cut = modulePath.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {};
  return platform::Utf8ToUtf16(modulePath.substr(0, cut + 1)) + kHelpFileTail;
}

const std::u16string& OwnHelpPath() {
  static const std::u16string path = HelpPathOf(platform::ModulePathOf(&gHelpAnchor));
  return path;
}

void ShowModuleHelp(std::uint32_t context) { platform::ShowHelp(OwnHelpPath(), platform::kHelpContextCommand, context); }

}  // namespace mavo::sgml

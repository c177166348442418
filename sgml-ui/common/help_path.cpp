#include "sgml-ui/common/help_path.h"

#include "platform/text/codepage.h"

namespace mavo::sgml {

namespace {

constexpr std::size_t kLongestModulePath = 260;

}  // namespace

std::u16string HelpPathOf(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() > kLongestModulePath) return {};
  const std::size_t cut = modulePath.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {};
  return platform::Utf8ToUtf16(modulePath.substr(0, cut + 1)) + kHelpFileTail;
}

}  // namespace mavo::sgml

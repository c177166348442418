#pragma once
// Our HTML parser library: writes a document or a fragment from the text
// engine's three blocks. A parser starts only with a rule file it can read
// (WriteHtmlRuleFile makes one). Reading markup into blocks is not built:
// those functions are not exported, so their callers fail in order.

#include <string>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& HtmlParserImage();

// The rule file's name beside the libraries.
inline constexpr char kHtmlRuleFileName[] = "ovhp.rul";
// Writes the rule file at path; false when it cannot be written.
[[nodiscard]] bool WriteHtmlRuleFile(const std::string& path);

}  // namespace mavo::platform

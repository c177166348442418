#pragma once
// Our HTML parser library: reads markup into three blocks for the text
// engine (html_markup_reader.h), and writes a document or a fragment from
// the engine's three blocks. A parser starts only with a rule file it can
// read (WriteHtmlRuleFile makes one).

#include <string>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& HtmlParserImage();

// The rule file's name beside the libraries.
inline constexpr char kHtmlRuleFileName[] = "ovhp.rul";
// Writes the rule file at path; false when it cannot be written.
[[nodiscard]] bool WriteHtmlRuleFile(const std::string& path);

}  // namespace mavo::platform

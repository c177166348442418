// The HTML import: any bytes, read as code page text into a document's main
// text, parsed and built into the document as an opened HTML file is. The
// import answers one of its codes and leaves a text that ends with its end
// unit, whose tags and elements read whole from start to end.

#include <cstdint>
#include <filesystem>
#include <string>

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/shell/document/members/html_document_link.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"
#include "platform/makers/html_parser.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

// The rule file and its setting in the input's fresh settings home.
bool SetUpRule() {
  const std::filesystem::path rule = std::filesystem::path(fuzzing::FreshSettingsHome()) / platform::kHtmlRuleFileName;
  if (!platform::WriteHtmlRuleFile(rule.string())) return false;
  platform::RegistryKey key;
  return platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key) ==
             platform::ERROR_SUCCESS &&
         key.SetString(kHtmlRuleValue, rule.string()) == platform::ERROR_SUCCESS;
}

// Tags and elements step whole from the text's start to its end unit.
bool ReadsWhole(CTextStore& text) {
  const std::int32_t n = text.Count();
  std::int32_t p = 0;
  while (p < n - 1) {
    const char16_t u = text.GetUnit(p);
    if (u == 28) {
      if (p + 3 >= n) return false;
      const std::uint32_t length = text.GetUnit(p + 2) | (static_cast<std::uint32_t>(text.GetUnit(p + 3)) << 16);
      if (length < 5 || length > static_cast<std::uint32_t>(n - 1 - p)) return false;
      p += static_cast<std::int32_t>(length);
    } else if (u == 30) {
      p += 5;
    } else {
      ++p;
    }
  }
  return p == n - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Require(SetUpRule(), "the rule file cannot be set up");
  fuzzing::Editor editor;
  std::u16string text = platform::AnsiToUnicode(std::string(reinterpret_cast<const char*>(data), size));
  // The plain-text reader keeps no control but tab and line ends.
  std::erase_if(text, [](char16_t c) { return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFF; });
  fuzzing::TypeAtEnd(*editor, text);
  CVantorDocument* document = DocumentOf(*editor);
  fuzzing::Require(document != nullptr, "the control has no document");
  CHtmlDocumentLink link(*document, *editor);
  CHtmlConversion conversion;
  fuzzing::Require(conversion.Initialize(link) == kHtmlStarted, "the libraries do not start");
  const int parsed = conversion.ParseForImport();
  fuzzing::Require(parsed == kHtmlImportFailed || parsed == kHtmlImportParsed || parsed == kHtmlImportNotHtml ||
                       parsed == kHtmlImportNoText,
                   "the parse answered a code it does not have");
  if (parsed == kHtmlImportParsed) static_cast<void>(conversion.BuildDocument());  // may refuse objects
  if (parsed == kHtmlImportParsed || parsed == kHtmlImportNoText) {
    fuzzing::Require(conversion.DownloadResources() == 1, "the downloads do not answer 1");
  }
  conversion.EndImport();
  CDocumentModel* model = editor->GetDocumentModel();
  CTextStore* store = nullptr;
  fuzzing::Require(model && model->GetTextStoreTable()->GetStore(0, store) && store, "the main text is gone");
  CTextStore& main = *store;
  fuzzing::Require(main.Count() >= 1 && main.GetUnit(main.Count() - 1) == kEndUnit,
                   "the text does not end with its end unit");
  if (parsed == kHtmlImportParsed) fuzzing::Require(ReadsWhole(main), "a tag or element of the text is cut");
  return 0;
}

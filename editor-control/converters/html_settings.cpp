/*
 * Reads the converter's string and number settings from the registry and answers small questions
 * about addresses, character sets and the export target. Each setting read opens the key afresh,
 * checks the value's type before fetching its data, and turns a failure into 0 without a reason.
 * What belongs to the document is asked of HtmlDocumentHost, and nothing is kept between calls.
 */
#include "editor-control/converters/html_settings.h"

#include <array>

#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/url_path_helper.h"
#include "platform/makers/html_records.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kReadBufferBytes = 1024;
constexpr std::uint32_t kUploadBit = 0x2;

bool OpenSettings(platform::RegistryKey& key) {
  return platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key) ==
         platform::ERROR_SUCCESS;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (platform::ToUpperUnit(text[i]) != platform::ToUpperUnit(prefix[i])) return false;
  }
  return true;
}

}  // namespace

int ReadHtmlSettingString(std::string_view name, std::u16string& out, std::size_t bufferBytes) {
  platform::RegistryKey key;
  if (!OpenSettings(key)) return 0;
  platform::RegValueType type{};
  std::uint32_t size = 0;
  // This query passes no data buffer, so type and byte size are known before anything is fetched;
  // a wrong type or an oversized value ends here.
  if (key.QueryValue(name, &type, nullptr, &size) != platform::ERROR_SUCCESS || type != platform::RegValueType::String ||
      size > kReadBufferBytes) {
    return 0;
  }
  std::string bytes;
  if (key.GetString(name, bytes) != platform::ERROR_SUCCESS) return 0;
  std::u16string text = platform::AnsiToUnicode(bytes);
  // The limit counts UTF-16 bytes with the terminator: 620 bytes admit 309 units, since (309 + 1)
  // * 2 = 620. out is written only past this test, so a caller's default survives a 0.
  if ((text.size() + 1) * sizeof(char16_t) > bufferBytes) return 0;
  out = std::move(text);
  return 1;
}

int ReadHtmlSettingDword(std::string_view name, std::uint32_t& out) {
  platform::RegistryKey key;
  platform::RegValueType type{};
  if (!OpenSettings(key) || key.GetValueType(name, type) != platform::ERROR_SUCCESS ||
      type != platform::RegValueType::Dword) {
    return 0;
  }
  return key.GetDword(name, out) == platform::ERROR_SUCCESS ? 1 : 0;
}

int IsResolvableUrl(std::u16string_view address) {
  static constexpr std::array<std::u16string_view, 7> kKept = {u"mailto:", u"news:", u"telnet:", u"https:",
                                                               u"gopher:", u"nntp:", u"wais:"};
  if (address.empty()) return 0;
  for (std::u16string_view scheme : kKept) {
    // The compare ignores case, so "MAILTO:x" gives 0 as well. Schemes outside the list, and
    // relative paths, give 1.
    if (StartsWith(address, scheme)) return 0;
  }
  return 1;
}

std::int32_t GetDocumentCharset(HtmlDocumentHost& host) {
  const std::u16string name = host.HtmlCharsetName();
  if (name == u"ShiftJIS") return platform::html_charset::kShiftJis;
  if (name == u"JIS") return platform::html_charset::kJis;
  if (name == u"EUC") return platform::html_charset::kEuc;
  if (name == u"Unicode") return platform::html_charset::kUnicode;
  return platform::html_charset::kOther;
}

// The bytes go in the set the markup declares.
const char* HtmlOutputCodeSet(std::int32_t code) { return platform::HtmlCharsetName(code); }

int GetHtmlTargetMode(HtmlDocumentHost& host, std::u16string_view target) {
  // A file: target settles the mode before the host is asked, so an unreadable property matters
  // only for other targets.
  if (CUrlPathHelper::GetSchemeKind(target) == url_kind::kFile) return kHtmlTargetUpload;
  std::uint32_t value = 0;
  if (host.ReadHtmlUploadProperty(value) != 1) return 0;
  return (value & kUploadBit) ? kHtmlTargetUpload : kHtmlTargetFolder;
}

}  // namespace mavo::ovmavo

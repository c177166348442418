// The third generation's "ctl" companion (and the password copy a layout-3
// document holds): whatever bytes they hold, the password check answers one
// of its statuses, and a password only matches what the bytes store.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "editor-control/docfile/old_version_converters.h"
#include "fuzz/fuzz_support.h"
#include "platform/text/codepage.h"

using namespace mavo;
using namespace mavo::ovmavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  const std::filesystem::path folder = std::filesystem::path(fuzzing::FreshSettingsHome()) / "companion";
  std::filesystem::create_directories(folder);
  const std::filesystem::path document = folder / "doc.oxw";
  // Selector bit 0: the same bytes also stand for the document's own copy.
  std::ofstream(folder / "doc.ctl", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
  std::ofstream(document, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>((selector & 1) ? rest.size() : 0));
  const std::u16string path = platform::Utf8ToUtf16(document.string());
  const std::optional<std::u16string> passwords[] = {std::nullopt, u"a", u"abcdefgh", u"abcdefghi"};
  for (const std::optional<std::u16string>& password : passwords) {
    const int status = CheckVersion3Password(path, password);
    fuzzing::Require(status == 0 || status == 11 || status == 34 || status == 35 || status == 36,
                     "the password check answers a status it does not have");
    fuzzing::Require(!(password && password->size() > 8 && status == 0), "a nine-character password matched");
  }
  return 0;
}

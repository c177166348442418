#include "editor-control/elements/document_button_tag.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/makers/maker_library.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::document_button {
namespace {

// The converter's input buffer, with its terminator.
constexpr std::size_t kInputBytes = 256;

}  // namespace

std::optional<std::u16string> Convert(std::string_view exportName, std::u16string_view text, std::size_t maxUnits) {
  const platform::MakerLibraryHandle library = platform::LoadProgramFolderLibrary(kConverterFile);
  if (!library) return std::nullopt;
  std::optional<std::u16string> out;
  if (const platform::MakerFunction convert = platform::GetMakerFunction(library, exportName)) {
    std::vector<char> in(kInputBytes, '\0');
    const std::string bytes = platform::UnicodeToAnsi(text);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kInputBytes - 1), in.begin());
    const std::intptr_t arg = reinterpret_cast<std::intptr_t>(in.data());
    if (char* answer = reinterpret_cast<char*>(convert(&arg, 1))) {
      std::u16string back = platform::AnsiToUnicode(answer);
      if (back.size() > maxUnits) back.resize(maxUnits);
      out = std::move(back);
      std::free(answer);  // the library allocates it with the run-time's malloc
    }
  }
  static_cast<void>(platform::FreeMakerLibrary(library));  // loaded for this use only
  return out;
}

}  // namespace mavo::ovmavo::document_button

/*
 * Makes one call into a maker library: loads it, copies the text into a private buffer, calls the
 * export, takes over its answer and frees the library on the way out.
 */
#include "platform/makers/maker_text_call.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

std::optional<std::string> CallMakerTextExport(std::string_view libraryFile, std::string_view exportName,
                                               std::span<const std::intptr_t> leading, std::string_view text,
                                               std::size_t bufferBytes) {
  // Zero would make bufferBytes - 1 below wrap to a huge count.
  if (bufferBytes == 0) return std::nullopt;
  const MakerLibraryHandle library = LoadProgramFolderLibrary(libraryFile);
  if (!library) return std::nullopt;
  std::optional<std::string> out;
  if (const MakerFunction call = GetMakerFunction(library, exportName)) {
    // Filled with zeros, so the text is terminated without another write: "abcdef" with
    // bufferBytes 4 leaves "abc" and a zero.
    std::vector<char> in(bufferBytes, '\0');
    std::copy_n(text.begin(), std::min(text.size(), bufferBytes - 1), in.begin());
    std::vector<std::intptr_t> args(leading.begin(), leading.end());
    args.push_back(reinterpret_cast<std::intptr_t>(in.data()));
    if (auto* answer = reinterpret_cast<char*>(call(args.data(), args.size()))) {
      // Copied first, because the answer's memory is released on the next line.
      out = std::string(answer);
      std::free(answer);  // the library allocates it with the run-time's malloc
    }
  }
  static_cast<void>(FreeMakerLibrary(library));  // loaded for this call only
  return out;
}

}  // namespace mavo::platform

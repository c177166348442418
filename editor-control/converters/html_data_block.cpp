/*
 * Resets and releases the parser's and engine's data blocks; release ends in the same state a
 * fresh block starts in.
 */
#include "editor-control/converters/html_data_block.h"

#include <cstdlib>

#include "editor-control/converters/html_library_calls.h"

namespace mavo::ovmavo {

void InitDataBlock(HtmlDataBlock& block) { block = HtmlDataBlock{}; }

void ReleaseDataBlock(HtmlLibraryCalls& calls, HtmlDataBlock& block) {
  std::free(block.data);
  for (std::uint32_t handle : block.tagData) {
    // the engine's answer tells nothing the release needs
    static_cast<void>(calls.Call("HteGlobalFreeTagUniqueDataALL", {static_cast<std::intptr_t>(handle)}));
  }
  // The reset comes last because it wipes the pointer and handles just used.
  InitDataBlock(block);
}

}  // namespace mavo::ovmavo

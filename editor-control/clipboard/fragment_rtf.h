#pragma once
// The Rich Text Format rendering of a copied fragment, asked for by the
// clipboard after the copy, through the converters' RTF export: the one
// place the clipboard reaches it.

#include <cstdint>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

// The fragment's RTF text; false when there is none to give.
[[nodiscard]] bool ExportFragmentRtf(platform::Storage& fragment, std::vector<std::uint8_t>& rtf);

}  // namespace mavo::ovmavo

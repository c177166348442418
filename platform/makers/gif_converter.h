#pragma once
// Our GIF converter: an 8-bit device-independent bitmap with its 256-colour
// table becomes the bytes of a GIF file (one image, the table as its global
// colour table, LZW-coded rows). Reached through the maker-library table
// under its file name.

#include <cstdint>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& GifConverterImage();

// The result record GFCConvertBmpToGif fills: the converter's buffer stays
// its own until GFCReleaseBmpToGif.
struct GifConversionResult {
  std::int32_t count = 0;
  std::uint8_t* data = nullptr;
  std::int32_t status = 0;  // kGifConversionFailed on failure
};
inline constexpr std::int32_t kGifConversionFailed = -2;

}  // namespace mavo::platform

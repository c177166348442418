#pragma once
// Icons kept in files. An icon file is an icon directory: reserved word 0,
// type 1, the entry count, then 16-byte entries (width, height, colours,
// reserved, planes, bits, image size, image offset) each naming one icon of
// the file, in order. An image is a packed DIB of twice the icon's height:
// the colour rows, then a 1-bit mask whose set bits leave the ground showing.
// Programs and libraries on this system carry no icons of their own; an icon
// file names them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/picture_objects.h"

namespace mavo::platform {

struct IconImage {
  Bitmap colours;
  std::vector<bool> transparent;  // one per pixel, top row first
};

// The index-th icon of the bytes of an icon file; false when there is none
// there or its entry or image does not fit the bytes.
[[nodiscard]] bool ReadIcon(std::span<const std::uint8_t> file, std::int32_t index, IconImage& out);
// The index-th icon of the file at path; false when the file cannot be read.
[[nodiscard]] bool ExtractIcon(const std::string& path, std::int32_t index, IconImage& out);
// An icon file of the given icons, every pixel shown.
[[nodiscard]] std::vector<std::uint8_t> EncodeIconFile(const std::vector<Bitmap>& icons);

}  // namespace mavo::platform

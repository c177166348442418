#include "editor-control/docfile/oldformat/element_heads.h"

namespace mavo::ovmavo::oldformat {

std::size_t DecodeElementHead(const std::uint8_t* bytes, std::size_t available, ElementHead& head) {
  if (!bytes || available < kElementHeadSize) return 0;
  head.marker = bytes[0];
  head.headFlags = bytes[1];
  head.length = ReadLe16(bytes + 2);
  head.width = ReadLe16(bytes + 4);
  head.kind = ReadLe16(bytes + 6);
  head.flags = ReadLe32(bytes + 8) & kElementFlagsMask;
  return kElementHeadSize;
}

std::size_t DecodeSizeWord(const std::uint8_t* bytes, std::size_t available, SizeSpec& size) {
  if (!bytes || available < 2) return 0;
  const std::uint16_t w = ReadLe16(bytes);
  size = SizeSpec{};
  size.absolute = (w & 0x8000) != 0;
  if (size.absolute) {
    size.pointSize = w & 0x0FFF;
    size.bit14 = (w & 0x4000) != 0;
  } else {
    size.widthCode = w & 0x0F;
    size.heightCode = (w >> 4) & 0x0F;
    size.bit8 = (w & 0x100) != 0;
    size.twoThirds = (w & 0x200) != 0;
  }
  return 2;
}

}  // namespace mavo::ovmavo::oldformat

#include "editor-control/frames/frame.h"

#include <span>

#include "editor-control/attributes/big_endian_cursor.h"

namespace mavo::ovmavo {

void CFrame::GetUndoData(std::uint8_t* out16) const {
  BigEndianWriter out(std::span<std::uint8_t>(out16, 16));
  out.PutU32(static_cast<std::uint32_t>(kind_));
  out.PutU32(static_cast<std::uint32_t>(id_));
  out.PutU32(flags_);
  out.PutU32(static_cast<std::uint32_t>(orderKey));
}

}  // namespace mavo::ovmavo

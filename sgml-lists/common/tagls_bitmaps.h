#pragma once
// The module's shared bitmaps, made from their pictures when a control draws:
// the check box strip (203) of the check list and the icon list box, the
// two-state picture with its mask (201) of the icon list box and the tag
// list's element rows, and the tag list's kind pictures (205, 207, 208).

#include <cstdint>
#include <memory>

namespace mavo::platform {
class DeviceContext;
class DrawTarget;
}

namespace mavo::tagls {

inline constexpr std::int32_t kPictureBitmap = 201;
inline constexpr std::int32_t kCheckBoxBitmap = 203;
// The tag list's pictures, each cell with its mask in the row below: the
// declared-value kinds (17 cells of 10 x 10), the default-value kinds (7 of
// 10 x 10) and the entity types (10 of 20 x 10).
inline constexpr std::int32_t kDeclaredKindBitmap = 205;
inline constexpr std::int32_t kDefaultKindBitmap = 207;
inline constexpr std::int32_t kEntityTypeBitmap = 208;

// The strip's cells, 11 pixels apart: clear, checked, locked, locked and
// checked, then the mask (all black).
inline constexpr std::int32_t kCheckCellClear = 0;
inline constexpr std::int32_t kCheckCellChecked = 11;
inline constexpr std::int32_t kCheckCellLocked = 22;
inline constexpr std::int32_t kCheckCellLockedChecked = 33;
inline constexpr std::int32_t kCheckCellMask = 44;

// The colours the pictures are drawn in (0x00BBGGRR).
inline constexpr std::uint32_t kBoxFrame = 0x00808080;
inline constexpr std::uint32_t kBoxFace = 0x00FFFFFF;
inline constexpr std::uint32_t kLockedFace = 0x00C0C0C0;
inline constexpr std::uint32_t kTickBlue = 0x00FF0000;
inline constexpr std::uint32_t kTickGrey = 0x00808080;

// A new bitmap of id (null for an id the module does not carry).
[[nodiscard]] std::unique_ptr<platform::DrawTarget> MakeTagLSBitmap(std::int32_t id);

// Puts a w x h cell of the bitmap at (x, y) through its mask: the mask at
// maskX anded with what lies there, then the cell at cellX ored in.
bool PutMaskedCell(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t maskX, std::int32_t cellX,
                   std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y);
// The same from any row: the cell at (cellX, cellY), its mask at (maskX, maskY).
bool PutMaskedPicture(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t cellX, std::int32_t cellY, std::int32_t maskX,
                      std::int32_t maskY, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y);
// Stretches the bitmap's sw x sh pixels from (sx, 0), black on white, into
// the w x h rectangle at (x, y): anded, ored, or (the check list's way) both
// from the same pixels.
enum class StretchPut { kAnd, kOr, kAndThenOr };
bool PutStretchedCell(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t sx, std::int32_t sw, std::int32_t sh,
                      std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, StretchPut put);

}  // namespace mavo::tagls

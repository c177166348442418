#pragma once
// Recorded pictures: one record language serves the metafile's bits, the
// enhanced metafile, the graphics stream of the maker's graphics library and
// its older form. A record draws a packed DIB stretched over a rectangle,
// fills a rectangle, or creates or selects a palette; coordinates are the
// picture's logical units. Each container names its logical space:
//   metafile bits      "MWMF", window extent (w, h), records
//   enhanced metafile  88-byte header (frame in 1/100 mm, total size at 48,
//                      record count, palette entries at 68), records, end
//                      record holding the palette entries
//   graphics stream    "MGS2", bounds (l, t, r, b), mapping (8 words), records
//   older form         "MGS1", extent (w, h) in 1/40 mm, records
// The player renders any of them onto pixels on a white ground.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/gci_library.h"
#include "platform/graphics/picture_objects.h"

namespace mavo::platform {

inline constexpr std::uint32_t kRecordStretchDib = 1;
inline constexpr std::uint32_t kRecordFillRect = 2;
inline constexpr std::uint32_t kRecordCreatePalette = 3;
inline constexpr std::uint32_t kRecordSelectPalette = 4;
inline constexpr std::uint32_t kRecordText = 5;
inline constexpr std::uint32_t kRecordComment = 6;

// Text alignment: the point is the left or the centre of the line's top.
inline constexpr std::uint32_t kTextAlignLeftTop = 0;
inline constexpr std::uint32_t kTextAlignCentreTop = 6;

// The logical font a text record is set in: its cell height (negative: the
// character height), its half-width cell width (0: half the height), weight,
// character set and face.
struct PictureFont {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t weight = 400;
  std::uint8_t charSet = 0;
  std::u16string face;
  friend bool operator==(const PictureFont&, const PictureFont&) = default;
};

struct PictureRecord {
  std::uint32_t type = kRecordStretchDib;
  GciRect rect;                    // stretch, fill
  std::uint32_t colour = 0;        // fill: 0x00RRGGBB
  std::uint32_t index = 0;         // select: the palette's handle number
  std::vector<std::uint8_t> dib;   // stretch
  Palette palette;                 // create
  // Text: written from at, aligned as align says, clipped to rect, in colour
  // over a ground left as it is; bytes are the text in the ANSI code page.
  // Comment: bytes are the comment's data.
  GciPoint at;
  std::uint32_t align = kTextAlignLeftTop;
  PictureFont font;
  std::vector<std::uint8_t> bytes;
};
using PictureRecords = std::vector<PictureRecord>;

// Windows metafile bits.
struct MetafileBits {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PictureRecords records;
};
[[nodiscard]] std::vector<std::uint8_t> EncodeMetafileBits(const MetafileBits& metafile);
[[nodiscard]] bool DecodeMetafileBits(std::span<const std::uint8_t> bytes, MetafileBits& out);

inline constexpr std::size_t kEnhMetaHeaderSize = 88;
inline constexpr std::size_t kEnhMetaTotalSizeAt = 48;
struct EnhMetafile {
  GciRect frame;  // 1/100 mm; records are in the same units
  PictureRecords records;
  Palette palette;
};
[[nodiscard]] std::vector<std::uint8_t> EncodeEnhMetafile(const EnhMetafile& metafile);
// False when the header's total size is not the bytes given, or a record runs past them.
[[nodiscard]] bool DecodeEnhMetafile(std::span<const std::uint8_t> bytes, EnhMetafile& out);

struct GraphicsStream {
  GciRect bounds;
  GciResolution mapping;
  PictureRecords records;
};
[[nodiscard]] std::vector<std::uint8_t> EncodeGraphicsStream(const GraphicsStream& stream);
[[nodiscard]] bool DecodeGraphicsStream(std::span<const std::uint8_t> bytes, GraphicsStream& out);

struct LegacyStream {
  std::int32_t width = 0;   // 1/40 mm
  std::int32_t height = 0;
  PictureRecords records;
};
[[nodiscard]] std::vector<std::uint8_t> EncodeLegacyStream(const LegacyStream& stream);
[[nodiscard]] bool DecodeLegacyStream(std::span<const std::uint8_t> bytes, LegacyStream& out);

// The pixels a line of text takes on the screen in a font: the sum of its
// characters' advances and the cell height.
struct TextExtent {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
[[nodiscard]] TextExtent MeasureTextLine(const PictureFont& font, std::u16string_view text);

// Records drawn from the logical rectangle onto width x height pixels.
[[nodiscard]] bool PlayRecords(const PictureRecords& records, const GciRect& logical, std::int32_t width,
                               std::int32_t height, Bitmap& out);
// The palette the records select first among those they created, or none.
[[nodiscard]] Palette FirstSelectedPalette(const PictureRecords& records);
// Records moved and scaled from one logical rectangle into another.
[[nodiscard]] PictureRecords MapRecords(const PictureRecords& records, const GciRect& from, const GciRect& to);

}  // namespace mavo::platform

#pragma once
// Converts an embedded object's picture (its presentation) between the six
// formats objects and the clipboard exchange, measures it, derives palettes,
// wraps the 16-bit snapshot and reads and writes presentation streams. A
// plain object made on the stack; every result belongs to the caller.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/com/data_transfer.h"
#include "platform/graphics/picture_objects.h"
#include "platform/graphics/picture_records.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

using Block = std::vector<std::uint8_t>;

inline constexpr char16_t kSnapShotFormatName[] = u"OVSnapShot";
inline constexpr char16_t kSnapShot32FormatName[] = u"OVSnapShot32";
inline constexpr char16_t kEmbeddedObjectFormatName[] = u"Embedded Object";
inline constexpr char16_t kObjectDescriptorFormatName[] = u"Object Descriptor";
inline constexpr char16_t kEmbedSourceFormatName[] = u"Embed Source";
inline constexpr char16_t kLinkSourceFormatName[] = u"Link Source";
inline constexpr char16_t kLinkSourceDescriptorFormatName[] = u"Link Source Descriptor";

// The 16-bit snapshot block: allocated size, header, payload length, payload.
inline constexpr std::size_t kSnapShotHeaderSize = 476;
inline constexpr std::size_t kSnapShotLengthAt = 480;
inline constexpr std::size_t kSnapShotPayloadAt = 484;
inline constexpr std::size_t kSnapShotSlack = 485;
inline constexpr std::uint16_t kSnapShotVersion = 1;
inline constexpr std::uint16_t kSnapShotKind = 32;
// The payload document's one element.
inline constexpr std::uint16_t kSnapShotElementWords[4] = {32, 12, 0xFFFF, 1};

// A presentation stream's tag field.
inline constexpr std::size_t kPresentationTagSize = 32;
// A metafile picture's record before its bits.
inline constexpr std::size_t kMetafilePictRecordSize = 16;
inline constexpr std::int32_t kMappingAnisotropic = 8;

// Hundredths of a millimetre measured when a metafile gives no size.
inline constexpr std::int32_t kDefaultMetafileExtent = 10000;
inline constexpr std::int32_t kUnmeasuredStreamExtent = 1000;
// An "OVSnapShot" header extent at or below this is measured from the content.
inline constexpr std::int32_t kSmallestHeaderExtent = 200;
// A target rectangle re-renders an older stream only beyond this.
inline constexpr std::int32_t kSmallestRerenderExtent = 100;

// The medium a presentation format travels in.
[[nodiscard]] std::uint32_t PresentationTymed(std::uint16_t format);

// A metafile picture held apart: mapping mode, extents and the metafile.
struct MetafilePict {
  std::int32_t mapMode = kMappingAnisotropic;
  std::int32_t xExt = 0;
  std::int32_t yExt = 0;
  platform::MetafileBits bits;
};
[[nodiscard]] Block EncodeMetafilePict(const MetafilePict& picture);
// False when the record is short or the bits are no metafile.
[[nodiscard]] bool DecodeMetafilePict(std::span<const std::uint8_t> block, MetafilePict& out);

class CPresentationConverter {
 public:
  CPresentationConverter();

  [[nodiscard]] std::uint16_t SnapShotFormat() const { return snapShot_; }
  [[nodiscard]] std::uint16_t SnapShot32Format() const { return snapShot32_; }

  // Every operation answers nonzero on success and leaves its outputs cleared on failure.
  [[nodiscard]] int RenderAsMetafilePict(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                         const platform::Palette* palette, platform::FormatEtc& outFormat,
                                         platform::StgMedium& out) const;
  [[nodiscard]] int RenderAsSnapShot32(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                       const platform::Palette* palette, platform::FormatEtc& outFormat,
                                       platform::StgMedium& out) const;
  // The form kept in an item's storage: never an enhanced metafile nor a 32-bit snapshot.
  [[nodiscard]] int PrepareStoredPresentation(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                              platform::FormatEtc& outFormat, platform::StgMedium& out) const;
  [[nodiscard]] int WritePresentation(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                      const platform::Palette* palette, platform::Stream& stream) const;
  [[nodiscard]] int ReadPresentation(platform::Stream& stream, platform::FormatEtc& outFormat, platform::StgMedium& out,
                                     platform::Palette* palette) const;
  // Hundredths of a millimetre.
  [[nodiscard]] int GetPresentationExtent(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                          std::int32_t& width, std::int32_t& height) const;
  // The picture in the requested format, made from the held one (the data
  // source's palette beside a bitmap); 0 for formats not rendered.
  [[nodiscard]] int RenderPresentation(std::uint16_t requested, const platform::FormatEtc& held,
                                       const platform::StgMedium& medium, const platform::Palette* palette,
                                       platform::StgMedium& out) const;
  [[nodiscard]] static int DuplicateMedium(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                           platform::StgMedium& out);

  // header null: one is built from the older stream's extent. Empty on failure.
  [[nodiscard]] static Block WrapSnapShot(std::span<const std::uint8_t> legacy, const std::uint8_t* header);
  // rect, when given: {x, y, x + width, y + height} of the header.
  [[nodiscard]] static Block UnwrapSnapShot(std::span<const std::uint8_t> block, platform::GciRect* rect);

  // Pairwise conversions; an empty block on failure.
  [[nodiscard]] static Block BitmapToDib(std::span<const std::uint8_t> bitmap, const platform::Palette* palette,
                                         bool keepHighColour);
  [[nodiscard]] static Block DibToBitmap(std::span<const std::uint8_t> dib, const platform::Palette* palette);
  [[nodiscard]] static Block BitmapToMetafilePict(std::span<const std::uint8_t> bitmap, const platform::Palette* palette);
  [[nodiscard]] static Block DibToMetafilePict(std::span<const std::uint8_t> dib, const platform::Palette* palette);
  [[nodiscard]] static Block MetafilePictToEnhMetafile(std::span<const std::uint8_t> picture);
  [[nodiscard]] static Block MetafilePictToBitmap(std::span<const std::uint8_t> picture, const platform::Palette* palette);
  [[nodiscard]] static Block EnhMetafileToBitmap(std::span<const std::uint8_t> metafile, const platform::Palette* palette);
  [[nodiscard]] static Block EnhMetafileToMetafilePict(std::span<const std::uint8_t> metafile);
  [[nodiscard]] static Block EnhMetafileToGraphicsStream(std::span<const std::uint8_t> metafile);
  [[nodiscard]] static Block GraphicsStreamToMetafilePict(std::span<const std::uint8_t> stream);
  [[nodiscard]] static Block GraphicsStreamToDib(std::span<const std::uint8_t> stream);
  [[nodiscard]] static Block GraphicsStreamToLegacyStream(std::span<const std::uint8_t> stream);
  // rect in 1/40 mm, or null.
  [[nodiscard]] static Block LegacyStreamToGraphicsStream(std::span<const std::uint8_t> legacy,
                                                          const platform::GciRect* rect);
  // A graphics stream's extent in hundredths; false when it has none.
  [[nodiscard]] static bool GraphicsStreamExtent(std::span<const std::uint8_t> stream, std::int32_t& width,
                                                 std::int32_t& height);

  // Palettes; empty is none.
  [[nodiscard]] static platform::Palette CreateDevicePalette(std::int32_t bitsPerPixel);
  [[nodiscard]] static platform::Palette PaletteFromDib(std::span<const std::uint8_t> dib);
  [[nodiscard]] static platform::Palette PaletteFromMetafilePict(std::span<const std::uint8_t> picture);
  [[nodiscard]] static platform::Palette PaletteFromEnhMetafile(std::span<const std::uint8_t> metafile);
  [[nodiscard]] static platform::Palette CopyPalette(const platform::Palette& palette);

  // An OLE storage as the byte image of a temporary document, and back.
  [[nodiscard]] static Block SaveStorageImage(const platform::Storage& storage);
  [[nodiscard]] static std::shared_ptr<platform::Storage> OpenStorageImage(std::span<const std::uint8_t> image);

 private:
  [[nodiscard]] bool IsSnapShot(std::uint16_t f) const { return f == snapShot_; }
  [[nodiscard]] Block ToMetafilePict(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                     const platform::Palette* palette) const;
  [[nodiscard]] Block ToGraphicsStream(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                       const platform::Palette* palette) const;
  [[nodiscard]] Block ToDib(std::uint16_t held, const Block& data, const platform::Palette* palette) const;
  [[nodiscard]] Block ToBitmap(std::uint16_t held, const Block& data, const platform::Palette* palette) const;
  [[nodiscard]] platform::Palette ToPalette(std::uint16_t held, const Block& data, const platform::Palette* palette) const;

  std::uint16_t embeddedObject_;
  std::uint16_t objectDescriptor_;
  std::uint16_t embedSource_;
  std::uint16_t linkSource_;
  std::uint16_t linkSourceDescriptor_;
  std::uint16_t snapShot_;
  std::uint16_t snapShot32_;
};

}  // namespace mavo::ovmavo

/*
 * Converts a presentation between bitmap objects, DIBs, metafile pictures, enhanced metafiles and
 * two snapshot formats, and stores it as a tagged stream. The pairwise conversions do one step at
 * a time; methods such as ToDib chain them by the format held, and RenderPresentation picks the
 * chain by the format requested. Failure travels as an empty block, which Give turns into 0 at the
 * end of a chain. Sizes are brought to hundredths of a millimetre, except inside the legacy
 * stream, which has its own unit. The constructor registers the clipboard formats, and the
 * rendering methods compare against those numbers.
 */
#include "editor-control/frames/presentation_converter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/element_document.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

using platform::Bitmap;
using platform::FormatEtc;
using platform::GciRect;
using platform::Palette;
using platform::StgMedium;

namespace {

constexpr std::uint32_t kWorkingMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE;
// Header fields of the 16-bit snapshot, from the header's start.
constexpr std::size_t kHeaderSizeAt = 2;
// These offsets count from the header, which starts 4 bytes into the block: the width at 72 is
// byte 76 of the block, and the height follows 4 bytes later.
constexpr std::size_t kHeaderKindAt = 4;
constexpr std::size_t kHeaderXAt = 64;
constexpr std::size_t kHeaderWidthAt = 72;
// Pixels per metre at the screen: those of 100000 hundredths of a millimetre.
constexpr std::int32_t kHimetricPerMetre = 100000;
constexpr std::int32_t kHimetricPerMillimetre = 100;
// Legacy streams count 40 units to the millimetre, so 4000 units are 100 mm or 10000 hundredths.
constexpr std::int32_t kLegacyPerMillimetre = 40;

// Tags stand at the head of a stream in a zero-filled field of kPresentationTagSize bytes, which
// the longest one, 12 characters, has to fit. Reading compares the whole text up to the first
// zero, so OVSnapShot is not mistaken for OVSnapShot32.
constexpr std::string_view kTagSnapShot32 = "OVSnapShot32";
constexpr std::string_view kTagSnapShot = "OVSnapShot";
constexpr std::string_view kTagDib = "DIB";
constexpr std::string_view kTagMetafile = "METAFILE";
constexpr std::string_view kTagBitmap = "BITMAP";
constexpr std::string_view kTagEnhMetafile = "ENHMETA";

// The 20 static colours of the system palette, in their order.
constexpr platform::PaletteEntry kStaticColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
// 8 red x 8 green x 4 blue levels make the 256 colours of the cube.
constexpr std::uint8_t kCubeLevels[8] = {0, 64, 96, 128, 160, 192, 224, 255};
constexpr std::uint8_t kCubeBlueLevels[4] = {0, 128, 192, 255};

}  // namespace

// Names the medium that goes with a format. The tag does not move the data: Give puts the bytes in
// the medium's global block whatever the answer.
std::uint32_t PresentationTymed(std::uint16_t format) {
  switch (format) {
    case platform::CF_BITMAP:
    case platform::CF_PALETTE:
      return platform::TYMED_GDI;
    case platform::CF_METAFILEPICT:
      return platform::TYMED_MFPICT;
    case platform::CF_ENHMETAFILE:
      return platform::TYMED_ENHMF;
    default:
      return platform::TYMED_HGLOBAL;
  }
}

namespace {

std::uint32_t TymedOf(std::uint16_t format) { return PresentationTymed(format); }

FormatEtc ContentFormat(std::uint16_t format) {
  FormatEtc f;
  f.format = format;
  f.tymed = TymedOf(format);
  return f;
}

// Common end of the conversions: an empty block means that some step failed, and the caller then
// gets 0 and an emptied medium.
int Give(std::uint16_t format, Block data, StgMedium& out) {
  out = {};
  if (data.empty()) return 0;
  out.tymed = TymedOf(format);
  out.global = std::move(data);
  return 1;
}

// The depth a raster of the screen takes.
std::uint16_t ScreenRasterDepth() {
  const std::int32_t bits = platform::kScreenBitsPerPixel;
  return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
}

// A stream's mapping of so many units to the millimetre both ways.
platform::GciResolution MetricMapping(std::int32_t unitsPerMillimetre) {
  platform::GciResolution m;
  // Units and millimetres stand as a pair for each axis: 40 and 1 read as 40 units to 1 mm.
  m.values[0] = unitsPerMillimetre;
  m.values[1] = 1;
  m.values[2] = unitsPerMillimetre;
  m.values[3] = 1;
  m.values[4] = platform::kUnitKindMetric;
  return m;
}

std::int32_t PelsPerMetre() { return platform::HimetricToPixels(kHimetricPerMetre); }

// A bitmap's pixels recorded as one raster stretched over (0, 0, w, h).
platform::PictureRecords RasterRecords(const Block& dib, const Palette* palette, std::int32_t w, std::int32_t h) {
  platform::PictureRecords records;
  // The palette must be created and selected before the raster is drawn, and index 0 names it
  // because it is the first object of the picture. Without colours the picture is the one raster
  // record.
  if (palette && !palette->empty()) {
    platform::PictureRecord create;
    create.type = platform::kRecordCreatePalette;
    create.palette = *palette;
    records.push_back(create);
    platform::PictureRecord select;
    select.type = platform::kRecordSelectPalette;
    select.index = 0;
    records.push_back(select);
  }
  platform::PictureRecord stretch;
  stretch.type = platform::kRecordStretchDib;
  stretch.rect = {0, 0, w, h};
  stretch.dib = dib;
  records.push_back(std::move(stretch));
  return records;
}

Block MetafilePictOf(std::int32_t w, std::int32_t h, platform::PictureRecords records) {
  MetafilePict picture;
  // Extents and window get the same size, so records laid out in (0, 0, w, h) fill the picture.
  picture.xExt = w;
  picture.yExt = h;
  picture.bits.width = w;
  picture.bits.height = h;
  picture.bits.records = std::move(records);
  return EncodeMetafilePict(picture);
}

// The size a metafile picture is drawn at: its extents, else its window's.
void MetafileSize(const MetafilePict& m, std::int32_t& w, std::int32_t& h) {
  w = m.xExt > 0 ? m.xExt : m.bits.width;
  h = m.yExt > 0 ? m.yExt : m.bits.height;
}

Block PixelsToBitmapObject(Bitmap pixels) {
  pixels.planes = 1;
  pixels.bitsPerPixel = static_cast<std::uint16_t>(platform::kScreenBitsPerPixel);
  return platform::EncodeBitmapObject(pixels);
}

Block PlayToBitmap(const platform::PictureRecords& records, const GciRect& logical, std::int32_t w, std::int32_t h) {
  Bitmap pixels;
  // PlayRecords takes the size in pixels, while w and h arrive in hundredths of a millimetre;
  // logical is the space the records were drawn in.
  if (!platform::PlayRecords(records, logical, platform::HimetricToPixels(w), platform::HimetricToPixels(h), pixels)) {
    return {};
  }
  return PixelsToBitmapObject(std::move(pixels));
}

bool ReadExactly(platform::Stream& stream, std::size_t count, Block& out) {
  // The stream call takes a 32-bit count, so a larger one is refused instead of being cut. A short
  // read is a failure even when the call itself succeeds.
  if (count > UINT32_MAX) return false;
  out.assign(count, 0);
  std::uint32_t read = 0;
  return platform::Succeeded(stream.Read(out.data(), static_cast<std::uint32_t>(count), &read)) && read == count;
}

bool WriteExactly(platform::Stream& stream, std::span<const std::uint8_t> bytes) {
  if (bytes.size() > UINT32_MAX) return false;
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

}  // namespace

Block EncodeMetafilePict(const MetafilePict& picture) {
  // Layout: map mode at 0, extents at 4 and 8, zeros up to kMetafilePictRecordSize, then the
  // metafile bits.
  Block out(kMetafilePictRecordSize, 0);
  platform::PutLe32(&out[0], static_cast<std::uint32_t>(picture.mapMode));
  platform::PutLe32(&out[4], static_cast<std::uint32_t>(picture.xExt));
  platform::PutLe32(&out[8], static_cast<std::uint32_t>(picture.yExt));
  const Block bits = platform::EncodeMetafileBits(picture.bits);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

bool DecodeMetafilePict(std::span<const std::uint8_t> block, MetafilePict& out) {
  if (block.size() < kMetafilePictRecordSize) return false;
  MetafilePict m;
  m.mapMode = static_cast<std::int32_t>(platform::GetLe32(&block[0]));
  m.xExt = static_cast<std::int32_t>(platform::GetLe32(&block[4]));
  m.yExt = static_cast<std::int32_t>(platform::GetLe32(&block[8]));
  if (!platform::DecodeMetafileBits(block.subspan(kMetafilePictRecordSize), m.bits)) return false;
  // out is touched only after both parts have decoded, so a failed call leaves the caller's
  // picture as it was.
  out = std::move(m);
  return true;
}

// The registered numbers are known only at run time, so they cannot be case labels; the methods
// below test them with if, outside their switch.
CPresentationConverter::CPresentationConverter()
    : embeddedObject_(platform::RegisterClipboardFormat(kEmbeddedObjectFormatName)),
      objectDescriptor_(platform::RegisterClipboardFormat(kObjectDescriptorFormatName)),
      embedSource_(platform::RegisterClipboardFormat(kEmbedSourceFormatName)),
      linkSource_(platform::RegisterClipboardFormat(kLinkSourceFormatName)),
      linkSourceDescriptor_(platform::RegisterClipboardFormat(kLinkSourceDescriptorFormatName)),
      snapShot_(platform::RegisterClipboardFormat(kSnapShotFormatName)),
      snapShot32_(platform::RegisterClipboardFormat(kSnapShot32FormatName)) {}

// ---- pairwise conversions

Block CPresentationConverter::BitmapToDib(std::span<const std::uint8_t> bitmap, const Palette* palette,
                                          bool keepHighColour) {
  Bitmap b;
  if (!platform::DecodeBitmapObject(bitmap, b)) return {};
  // Planes count too: 4 planes of 1 bit make a depth of 4. Depths up to 8 round up to 1, 4 or 8
  // and get a colour table; above that the result is 24, or 32 when keepHighColour is set and the
  // depth is over 24.
  const int depth = b.planes * b.bitsPerPixel;
  std::uint16_t bits = 24;
  if (depth <= 1) {
    bits = 1;
  } else if (depth <= 4) {
    bits = 4;
  } else if (depth <= 8) {
    bits = 8;
  } else if (keepHighColour) {
    bits = depth <= 16 ? 16 : depth <= 24 ? 24 : 32;
  }
  if (bits == 16) bits = 24;  // rows of 5-5-5 are read but not written here
  // The caller's palette comes first, otherwise the device palette for the chosen depth. For 24
  // and 32 bits the table is worked out but not passed on.
  const Palette table = palette && !palette->empty() ? *palette : CreateDevicePalette(bits <= 1 ? 1 : bits <= 4 ? 4 : 8);
  return platform::MakeDib(b, bits, bits <= 8 ? table : Palette{}, PelsPerMetre());
}

Block CPresentationConverter::DibToBitmap(std::span<const std::uint8_t> dib, const Palette*) {
  Bitmap pixels;
  if (!platform::DibPixels(dib, pixels)) return {};
  return PixelsToBitmapObject(std::move(pixels));
}

Block CPresentationConverter::BitmapToMetafilePict(std::span<const std::uint8_t> bitmap, const Palette* palette) {
  Bitmap b;
  if (!platform::DecodeBitmapObject(bitmap, b)) return {};
  const Block dib = platform::MakeDib(b, 24, {}, PelsPerMetre());
  const std::int32_t w = platform::PixelsToHimetric(b.width);
  const std::int32_t h = platform::PixelsToHimetric(b.height);
  return MetafilePictOf(w, h, RasterRecords(dib, palette, w, h));
}

Block CPresentationConverter::DibToMetafilePict(std::span<const std::uint8_t> dib, const Palette* palette) {
  platform::DibInfo info;
  if (!platform::ParseDib(dib, info)) return {};
  const std::int32_t w = platform::PixelsToHimetric(info.width);
  // A negative height marks a DIB stored from the top row down; an extent has to be positive, so
  // -480 counts as 480 rows.
  const std::int32_t h = platform::PixelsToHimetric(info.height < 0 ? -info.height : info.height);
  return MetafilePictOf(w, h, RasterRecords(Block(dib.begin(), dib.end()), palette, w, h));
}

Block CPresentationConverter::MetafilePictToEnhMetafile(std::span<const std::uint8_t> picture) {
  MetafilePict m;
  if (!DecodeMetafilePict(picture, m)) return {};
  std::int32_t w = 0;
  std::int32_t h = 0;
  MetafileSize(m, w, h);
  if (w <= 0 || h <= 0) return {};
  platform::EnhMetafile e;
  e.frame = {0, 0, w, h};
  // Moves the records from the picture's window to the new frame: with a window of 500 x 250 and
  // extents of 1000 x 500 the coordinates double.
  e.records = platform::MapRecords(m.bits.records, {0, 0, m.bits.width, m.bits.height}, e.frame);
  return platform::EncodeEnhMetafile(e);
}

Block CPresentationConverter::MetafilePictToBitmap(std::span<const std::uint8_t> picture, const Palette*) {
  MetafilePict m;
  if (!DecodeMetafilePict(picture, m)) return {};
  std::int32_t w = 0;
  std::int32_t h = 0;
  MetafileSize(m, w, h);
  return PlayToBitmap(m.bits.records, {0, 0, m.bits.width, m.bits.height}, w, h);
}

Block CPresentationConverter::EnhMetafileToBitmap(std::span<const std::uint8_t> metafile, const Palette*) {
  platform::EnhMetafile e;
  if (!platform::DecodeEnhMetafile(metafile, e)) return {};
  return PlayToBitmap(e.records, e.frame, e.frame.Width(), e.frame.Height());
}

Block CPresentationConverter::EnhMetafileToMetafilePict(std::span<const std::uint8_t> metafile) {
  platform::EnhMetafile e;
  if (!platform::DecodeEnhMetafile(metafile, e) || e.frame.IsEmpty()) return {};
  const std::int32_t w = e.frame.Width();
  const std::int32_t h = e.frame.Height();
  // Shifts the picture to the origin: a frame of (100, 200, 1100, 700) becomes a window of (0, 0,
  // 1000, 500).
  return MetafilePictOf(w, h, platform::MapRecords(e.records, e.frame, {0, 0, w, h}));
}

Block CPresentationConverter::EnhMetafileToGraphicsStream(std::span<const std::uint8_t> metafile) {
  platform::EnhMetafile e;
  if (!platform::DecodeEnhMetafile(metafile, e) || e.frame.IsEmpty() || e.records.empty()) return {};
  platform::GraphicsStream s;
  s.bounds = e.frame;
  s.mapping = MetricMapping(kHimetricPerMillimetre);
  s.records = std::move(e.records);
  return platform::EncodeGraphicsStream(s);
}

bool CPresentationConverter::GraphicsStreamExtent(std::span<const std::uint8_t> stream, std::int32_t& width,
                                                  std::int32_t& height) {
  // The result is in hundredths of a millimetre, and width and height are written only on success.
  platform::GraphicsStream s;
  if (!platform::DecodeGraphicsStream(stream, s) || s.bounds.IsEmpty()) return false;
  std::int64_t w = s.bounds.Width();
  std::int64_t h = s.bounds.Height();
  const std::int32_t* m = s.mapping.values;
  if (m[4] == platform::kUnitKindPixel) {
    w = platform::PixelsToHimetric(static_cast<std::int32_t>(w));
    h = platform::PixelsToHimetric(static_cast<std::int32_t>(h));
  } else if (m[4] == platform::kUnitKindMetric) {
    // Bounds already in hundredths pass unchanged; the check multiplies rather than divides, so
    // 200 units to 2 mm counts as well.
    const bool hundredths = m[0] == kHimetricPerMillimetre * m[1] && m[2] == kHimetricPerMillimetre * m[3];
    if (!hundredths && m[0] != 0 && m[2] != 0) {
      // Dividing first drops what is less than m[0] units: at 40 to 1, a width of 4030 gives 100 x
      // 1 x 100 = 10000.
      w = w / m[0] * m[1] * kHimetricPerMillimetre;
      h = h / m[2] * m[3] * kHimetricPerMillimetre;
    }
  }
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
  width = static_cast<std::int32_t>(w);
  height = static_cast<std::int32_t>(h);
  return true;
}

Block CPresentationConverter::GraphicsStreamToMetafilePict(std::span<const std::uint8_t> stream) {
  platform::GraphicsStream s;
  // There are two outcomes without a drawing: an undecodable stream gives an empty block, while a
  // decodable one without an extent gives a picture of kUnmeasuredStreamExtent a side with no
  // records.
  if (!platform::DecodeGraphicsStream(stream, s)) return {};
  std::int32_t w = 0;
  std::int32_t h = 0;
  // Without an extent there is no space to place the records in.
  if (!GraphicsStreamExtent(stream, w, h)) return MetafilePictOf(kUnmeasuredStreamExtent, kUnmeasuredStreamExtent, {});
  return MetafilePictOf(w, h, platform::MapRecords(s.records, s.bounds, {0, 0, w, h}));
}

Block CPresentationConverter::GraphicsStreamToDib(std::span<const std::uint8_t> stream) {
  platform::GraphicsStream s;
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (!platform::DecodeGraphicsStream(stream, s) || !GraphicsStreamExtent(stream, w, h)) return {};
  Bitmap pixels;
  if (!platform::PlayRecords(s.records, s.bounds, platform::HimetricToPixels(w), platform::HimetricToPixels(h), pixels)) {
    return {};
  }
  const std::uint16_t depth = ScreenRasterDepth();
  return platform::MakeDib(pixels, depth, depth <= 8 ? CreateDevicePalette(depth) : Palette{}, PelsPerMetre());
}

Block CPresentationConverter::GraphicsStreamToLegacyStream(std::span<const std::uint8_t> stream) {
  platform::GraphicsStream s;
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (!platform::DecodeGraphicsStream(stream, s) || !GraphicsStreamExtent(stream, w, h)) return {};
  platform::LegacyStream legacy;
  // From 100 units to the millimetre down to 40: 10000 becomes 4000. The product is taken in 64
  // bits because an extent times 40 can pass 32 bits.
  legacy.width = static_cast<std::int32_t>(static_cast<std::int64_t>(w) * kLegacyPerMillimetre / kHimetricPerMillimetre);
  legacy.height = static_cast<std::int32_t>(static_cast<std::int64_t>(h) * kLegacyPerMillimetre / kHimetricPerMillimetre);
  legacy.records = platform::MapRecords(s.records, s.bounds, {0, 0, legacy.width, legacy.height});
  return platform::EncodeLegacyStream(legacy);
}

Block CPresentationConverter::LegacyStreamToGraphicsStream(std::span<const std::uint8_t> legacyBytes,
                                                           const GciRect* rect) {
  platform::LegacyStream legacy;
  if (!platform::DecodeLegacyStream(legacyBytes, legacy) || legacy.width <= 0 || legacy.height <= 0) return {};
  platform::GraphicsStream s;
  s.bounds = {0, 0, legacy.width, legacy.height};
  s.mapping = MetricMapping(kLegacyPerMillimetre);
  s.records = std::move(legacy.records);
  // A rectangle counts as a request for another size only when both sides pass
  // kSmallestRerenderExtent and at least one differs from the stream's. Otherwise the stream keeps
  // its 40 units to the millimetre.
  if (rect && rect->Width() > kSmallestRerenderExtent && rect->Height() > kSmallestRerenderExtent &&
      (rect->Width() != legacy.width || rect->Height() != legacy.height)) {
    const GciRect to{0, 0, rect->Width() / kLegacyPerMillimetre * kHimetricPerMillimetre,
                     rect->Height() / kLegacyPerMillimetre * kHimetricPerMillimetre};
    // The mapping must run while s.bounds still holds the old space. With a rectangle of 8000 x
    // 4000 the target is 8000 / 40 x 100 = 20000 by 10000, after which bounds and mapping have to
    // change together.
    s.records = platform::MapRecords(s.records, s.bounds, to);
    s.bounds = to;
    s.mapping = MetricMapping(kHimetricPerMillimetre);
  }
  return platform::EncodeGraphicsStream(s);
}

// ---- the 16-bit snapshot

Block CPresentationConverter::WrapSnapShot(std::span<const std::uint8_t> legacy, const std::uint8_t* header) {
  // Builds the block: total size at 0, header at 4, payload length at kSnapShotLengthAt, payload
  // at kSnapShotPayloadAt. The payload is a document image with the legacy stream as its one
  // element, stored under the four kSnapShotElementWords.
  if (legacy.empty()) return {};
  platform::ElementDocument document;
  document.Write({kSnapShotElementWords[0], kSnapShotElementWords[1], kSnapShotElementWords[2], kSnapShotElementWords[3]},
                 legacy);
  const Block payload = document.Image();
  Block block(kSnapShotSlack + payload.size(), 0);
  platform::PutLe32(&block[0], static_cast<std::uint32_t>(block.size()));
  std::uint8_t* head = &block[4];
  // A given header must hold kSnapShotHeaderSize bytes and is copied unread. A made one sets
  // version, header size, kind and the stream's extents; x and y stay 0, and if the stream does
  // not decode the header stays zero.
  if (header) {
    std::copy(header, header + kSnapShotHeaderSize, head);
  } else {
    platform::LegacyStream decoded;
    if (platform::DecodeLegacyStream(legacy, decoded)) {
      platform::PutLe16(head, kSnapShotVersion);
      platform::PutLe16(head + kHeaderSizeAt, kSnapShotHeaderSize);
      platform::PutLe16(head + kHeaderKindAt, kSnapShotKind);
      platform::PutLe32(head + kHeaderWidthAt, static_cast<std::uint32_t>(decoded.width));
      platform::PutLe32(head + kHeaderWidthAt + 4, static_cast<std::uint32_t>(decoded.height));
    }
  }
  platform::PutLe32(&block[kSnapShotLengthAt], static_cast<std::uint32_t>(payload.size()));
  std::copy(payload.begin(), payload.end(), block.begin() + kSnapShotPayloadAt);
  return block;
}

Block CPresentationConverter::UnwrapSnapShot(std::span<const std::uint8_t> block, GciRect* rect) {
  // The payload length is the block's word to trust, and only when the block holds it.
  if (block.size() < kSnapShotPayloadAt) return {};
  const std::uint32_t length = platform::GetLe32(&block[kSnapShotLengthAt]);
  if (length > block.size() - kSnapShotPayloadAt) return {};
  if (rect) {
    const std::uint8_t* head = &block[4];
    // Header words are read as signed, so a negative origin survives. The rectangle takes edges,
    // not sizes: x 100 and width 400 give a right edge of 500.
    const auto word = [&](std::size_t at) { return static_cast<std::int32_t>(platform::GetLe32(head + at)); };
    const std::int32_t x = word(kHeaderXAt);
    const std::int32_t y = word(kHeaderXAt + 4);
    *rect = {x, y, x + word(kHeaderWidthAt), y + word(kHeaderWidthAt + 4)};
  }
  platform::ElementDocument document;
  if (!platform::ElementDocument::FromImage(block.subspan(kSnapShotPayloadAt, length), document)) return {};
  // The search fixes the second word to the one WrapSnapShot stores. The element found belongs to
  // the local document, so its bytes are copied out before that goes.
  const Block* element = document.Find({platform::kAnyElementWord, kSnapShotElementWords[1], 0, 0});
  return element ? *element : Block{};
}

// ---- palettes

Palette CPresentationConverter::CreateDevicePalette(std::int32_t bitsPerPixel) {
  Palette palette;
  // Below 1 bit or from 16 up there is no palette, and RenderPresentation answers 0 when it ends
  // up with an empty one. 1 bit gives black and white, 2 to 4 the 20 static colours, 5 to 15 the
  // cube.
  if (bitsPerPixel < 1 || bitsPerPixel >= 16) return palette;
  if (bitsPerPixel == 1) return {{0, 0, 0, 0}, {255, 255, 255, 0}};
  if (bitsPerPixel <= 4) return Palette(std::begin(kStaticColours), std::end(kStaticColours));
  // Brightest first: entry 0 is (255, 255, 255), entry 1 (255, 255, 192), and the last is black.
  // Blue runs fastest.
  for (int r = 7; r >= 0; --r) {
    for (int g = 7; g >= 0; --g) {
      for (int b = 3; b >= 0; --b) palette.push_back({kCubeLevels[r], kCubeLevels[g], kCubeBlueLevels[b], 0});
    }
  }
  return palette;
}

Palette CPresentationConverter::PaletteFromDib(std::span<const std::uint8_t> dib) { return platform::DibTable(dib); }

Palette CPresentationConverter::PaletteFromMetafilePict(std::span<const std::uint8_t> picture) {
  MetafilePict m;
  if (!DecodeMetafilePict(picture, m)) return {};
  return platform::FirstSelectedPalette(m.bits.records);
}

Palette CPresentationConverter::PaletteFromEnhMetafile(std::span<const std::uint8_t> metafile) {
  platform::EnhMetafile e;
  if (!platform::DecodeEnhMetafile(metafile, e)) return {};
  if (!e.palette.empty()) return e.palette;
  return platform::FirstSelectedPalette(e.records);
}

Palette CPresentationConverter::CopyPalette(const Palette& palette) { return palette; }

// ---- storage images

Block CPresentationConverter::SaveStorageImage(const platform::Storage& storage) {
  std::shared_ptr<platform::Storage> root;
  Block image;
  // The steps depend on their order, and the chain stops at the first failure: the copy goes into
  // a fresh in-memory root, which is committed before its bytes are taken.
  if (platform::Failed(platform::CreateMemoryCompoundFile(kWorkingMode, &root)) ||
      platform::Failed(storage.CopyTo(*root)) || platform::Failed(root->Commit()) ||
      platform::Failed(platform::SaveToBytes(*root, &image))) {
    return {};
  }
  return image;
}

std::shared_ptr<platform::Storage> CPresentationConverter::OpenStorageImage(std::span<const std::uint8_t> image) {
  std::shared_ptr<platform::Storage> root;
  if (platform::Failed(platform::OpenMemoryCompoundFile(image, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE,
                                                        &root))) {
    return nullptr;
  }
  return root;
}

// ---- medium conversions

int CPresentationConverter::DuplicateMedium(const FormatEtc&, const StgMedium& medium, StgMedium& out) {
  // out is cleared before medium is read, so the two must be different objects.
  out = {};
  if (medium.global.empty() && !medium.storage && !medium.stream) return 0;
  out = medium;
  return 1;
}

Block CPresentationConverter::ToMetafilePict(const FormatEtc& format, const StgMedium& medium,
                                             const Palette* palette) const {
  const Block& data = medium.global;
  Palette own;
  // Chooses the caller's palette, else the derived one, else null. The derived palette is parked
  // in own because the returned pointer has to outlive the lambda.
  const auto ownOr = [&](Palette derived) -> const Palette* {
    if (palette) return palette;
    own = std::move(derived);
    return own.empty() ? nullptr : &own;
  };
  switch (format.format) {
    case platform::CF_BITMAP:
      return BitmapToMetafilePict(data, palette);
    case platform::CF_METAFILEPICT:
      return data;
    case platform::CF_DIB:
      return DibToMetafilePict(data, ownOr(PaletteFromDib(data)));
    case platform::CF_ENHMETAFILE:
      return EnhMetafileToMetafilePict(data);
    default:
      break;
  }
  if (format.format == snapShot32_) return GraphicsStreamToMetafilePict(data);
  if (format.format == snapShot_) {
    GciRect rect;
    const Block legacy = UnwrapSnapShot(data, &rect);
    // The header's rectangle goes along, so a snapshot whose header asks for another size is
    // scaled on the way.
    return legacy.empty() ? Block{} : GraphicsStreamToMetafilePict(LegacyStreamToGraphicsStream(legacy, &rect));
  }
  return {};
}

Block CPresentationConverter::ToGraphicsStream(const FormatEtc& format, const StgMedium& medium,
                                               const Palette* palette) const {
  const Block& data = medium.global;
  switch (format.format) {
    case platform::CF_BITMAP:
      // Pixels reach a stream in three steps: the bitmap becomes a raster record in a metafile
      // picture, then an enhanced metafile, and its records then go into the stream.
      return EnhMetafileToGraphicsStream(MetafilePictToEnhMetafile(BitmapToMetafilePict(data, palette)));
    case platform::CF_DIB: {
      const Palette own = palette ? Palette{} : PaletteFromDib(data);
      const Palette* use = palette ? palette : own.empty() ? nullptr : &own;
      return EnhMetafileToGraphicsStream(MetafilePictToEnhMetafile(DibToMetafilePict(data, use)));
    }
    case platform::CF_METAFILEPICT:
      return EnhMetafileToGraphicsStream(MetafilePictToEnhMetafile(data));
    case platform::CF_ENHMETAFILE:
      return EnhMetafileToGraphicsStream(data);
    default:
      break;
  }
  if (format.format == snapShot32_) return data;
  if (format.format == snapShot_) {
    GciRect rect;
    const Block legacy = UnwrapSnapShot(data, &rect);
    return legacy.empty() ? Block{} : LegacyStreamToGraphicsStream(legacy, &rect);
  }
  return {};
}

int CPresentationConverter::RenderAsMetafilePict(const FormatEtc& format, const StgMedium& medium,
                                                 const Palette* palette, FormatEtc& outFormat, StgMedium& out) const {
  // The format is set before the conversion, so it is filled in even when the result is 0.
  outFormat = ContentFormat(platform::CF_METAFILEPICT);
  return Give(platform::CF_METAFILEPICT, ToMetafilePict(format, medium, palette), out);
}

int CPresentationConverter::RenderAsSnapShot32(const FormatEtc& format, const StgMedium& medium, const Palette* palette,
                                               FormatEtc& outFormat, StgMedium& out) const {
  outFormat = ContentFormat(snapShot32_);
  return Give(snapShot32_, ToGraphicsStream(format, medium, palette), out);
}

int CPresentationConverter::PrepareStoredPresentation(const FormatEtc& format, const StgMedium& medium,
                                                      FormatEtc& outFormat, StgMedium& out) const {
  if (format.format == snapShot32_) {
    // A 32-bit snapshot is stored as the 16-bit kind, with a header made from the stream, and an
    // enhanced metafile as a metafile picture. Other formats are duplicated as they are.
    outFormat = ContentFormat(snapShot_);
    const Block legacy = GraphicsStreamToLegacyStream(medium.global);
    return Give(snapShot_, legacy.empty() ? Block{} : WrapSnapShot(legacy, nullptr), out);
  }
  if (format.format == platform::CF_ENHMETAFILE) {
    outFormat = ContentFormat(platform::CF_METAFILEPICT);
    return Give(platform::CF_METAFILEPICT, EnhMetafileToMetafilePict(medium.global), out);
  }
  outFormat = format;
  return DuplicateMedium(format, medium, out);
}

Block CPresentationConverter::ToDib(std::uint16_t held, const Block& data, const Palette* palette) const {
  switch (held) {
    case platform::CF_DIB:
      return data;
    case platform::CF_BITMAP:
      return BitmapToDib(data, palette, false);
    case platform::CF_METAFILEPICT: {
      // The metafile's own palette is used here and the palette argument is not: the picture is
      // played to pixels first, and its palette then supplies the table for a DIB of 8 bits or
      // less.
      const Palette own = PaletteFromMetafilePict(data);
      return BitmapToDib(MetafilePictToBitmap(data, own.empty() ? nullptr : &own), own.empty() ? nullptr : &own, false);
    }
    case platform::CF_ENHMETAFILE: {
      const Palette own = PaletteFromEnhMetafile(data);
      return BitmapToDib(EnhMetafileToBitmap(data, own.empty() ? nullptr : &own), own.empty() ? nullptr : &own, false);
    }
    default:
      break;
  }
  if (held == snapShot32_) return GraphicsStreamToDib(data);
  if (held == snapShot_) {
    GciRect rect;
    const Block legacy = UnwrapSnapShot(data, &rect);
    return legacy.empty() ? Block{} : GraphicsStreamToDib(LegacyStreamToGraphicsStream(legacy, &rect));
  }
  return {};
}

Block CPresentationConverter::ToBitmap(std::uint16_t held, const Block& data, const Palette* palette) const {
  switch (held) {
    case platform::CF_BITMAP:
      return data;
    case platform::CF_DIB:
      return DibToBitmap(data, nullptr);
    case platform::CF_METAFILEPICT:
      return MetafilePictToBitmap(data, nullptr);
    case platform::CF_ENHMETAFILE:
      return EnhMetafileToBitmap(data, nullptr);
    default:
      break;
  }
  if (held == snapShot32_) return DibToBitmap(GraphicsStreamToDib(data), nullptr);
  if (held == snapShot_) return DibToBitmap(ToDib(held, data, nullptr), palette);
  return {};
}

Palette CPresentationConverter::ToPalette(std::uint16_t held, const Block& data, const Palette* palette) const {
  // Three sources in turn: the caller's palette, the one found in the data, and the device
  // palette. A held bitmap has none of its own and goes straight to the third, which is empty on a
  // screen of 16 bits or more.
  if (palette && !palette->empty()) return CopyPalette(*palette);
  Palette derived;
  if (held == snapShot32_ || held == snapShot_) {
    // A snapshot yields colours through its DIB, which is given a table just when the screen
    // raster is 8 bits or less.
    derived = PaletteFromDib(ToDib(held, data, nullptr));
  } else if (held == platform::CF_ENHMETAFILE) {
    derived = PaletteFromEnhMetafile(data);
  } else if (held == platform::CF_METAFILEPICT) {
    derived = PaletteFromMetafilePict(data);
  } else if (held == platform::CF_DIB) {
    derived = PaletteFromDib(data);
  }
  return derived.empty() ? CreateDevicePalette(platform::kScreenBitsPerPixel) : derived;
}

int CPresentationConverter::RenderPresentation(std::uint16_t requested, const FormatEtc& held, const StgMedium& medium,
                                               const Palette* palette, StgMedium& out) const {
  out = {};
  if (medium.global.empty()) return 0;
  const Block& data = medium.global;
  // The caller's palette is left out, so a held DIB falls back on its own table.
  if (requested == snapShot32_) return Give(requested, ToGraphicsStream(held, medium, nullptr), out);
  if (requested == snapShot_) {
    if (held.format == snapShot_) return Give(requested, data, out);
    if (held.format != snapShot32_) return 0;
    const Block legacy = GraphicsStreamToLegacyStream(data);
    return Give(requested, legacy.empty() ? Block{} : WrapSnapShot(legacy, nullptr), out);
  }
  switch (requested) {
    case platform::CF_METAFILEPICT:
      // Only a bitmap, which carries no colour table of its own, gets the caller's palette; for a
      // DIB it would displace the DIB's own table.
      return Give(requested, ToMetafilePict(held, medium, held.format == platform::CF_BITMAP ? palette : nullptr), out);
    case platform::CF_DIB:
      return Give(requested, ToDib(held.format, data, palette), out);
    case platform::CF_BITMAP:
      return Give(requested, ToBitmap(held.format, data, palette), out);
    case platform::CF_PALETTE: {
      const Palette made = ToPalette(held.format, data, palette);
      return made.empty() ? 0 : Give(requested, platform::EncodePaletteObject(made), out);
    }
    default:
      return 0;
  }
}

// ---- extent

int CPresentationConverter::GetPresentationExtent(const FormatEtc& format, const StgMedium& medium, std::int32_t& width,
                                                  std::int32_t& height) const {
  const Block& data = medium.global;
  std::int64_t w = 0;
  std::int64_t h = 0;
  if (format.format == snapShot_) {
    if (data.size() < kSnapShotPayloadAt) return 0;
    // Multiplying before dividing keeps the fraction: 4030 x 100 / 40 = 10075. The 64-bit type
    // makes room for the product.
    w = static_cast<std::int64_t>(static_cast<std::int32_t>(platform::GetLe32(&data[4 + kHeaderWidthAt]))) * 100 / 40;
    h = static_cast<std::int64_t>(static_cast<std::int32_t>(platform::GetLe32(&data[4 + kHeaderWidthAt + 4]))) * 100 / 40;
    // Header extents this small are not used, and the size is read from the stream itself. That
    // path divides first, so 4030 gives 10000.
    if (w <= kSmallestHeaderExtent || h <= kSmallestHeaderExtent) {
      platform::LegacyStream legacy;
      if (!platform::DecodeLegacyStream(UnwrapSnapShot(data, nullptr), legacy)) return 0;
      w = static_cast<std::int64_t>(legacy.width) / 40 * 100;
      h = static_cast<std::int64_t>(legacy.height) / 40 * 100;
    }
  } else if (format.format == snapShot32_) {
    std::int32_t sw = 0;
    std::int32_t sh = 0;
    if (!GraphicsStreamExtent(data, sw, sh)) return 0;
    w = sw;
    h = sh;
  } else if (format.format == platform::CF_METAFILEPICT) {
    if (data.size() < kMetafilePictRecordSize) return 0;
    const std::int32_t x = static_cast<std::int32_t>(platform::GetLe32(&data[4]));
    const std::int32_t y = static_cast<std::int32_t>(platform::GetLe32(&data[8]));
    if (x >= 1 && y >= 1) {
      w = x;
      h = y;
    } else if (x < 0 && y < 0) {
      // The extents give only the aspect ratio.
      w = kDefaultMetafileExtent;
      // Extents of -200 and -100 give a height of half the default width. Negating in 64 bits
      // matters, as the lowest 32-bit number has no positive counterpart.
      h = static_cast<std::int64_t>(kDefaultMetafileExtent) * -static_cast<std::int64_t>(y) / -static_cast<std::int64_t>(x);
    } else {
      // A zero or mixed signs give neither size nor ratio, so the picture counts as a square.
      w = h = kDefaultMetafileExtent;
    }
  } else if (format.format == platform::CF_BITMAP) {
    Bitmap b;
    if (!platform::DecodeBitmapObject(data, b)) return 0;
    w = platform::PixelsToHimetric(b.width);
    h = platform::PixelsToHimetric(b.height);
  } else if (format.format == platform::CF_DIB) {
    platform::DibInfo info;
    if (!platform::ParseDib(data, info)) return 0;
    w = platform::PixelsToHimetric(info.width);
    h = platform::PixelsToHimetric(info.height < 0 ? -info.height : info.height);
  } else if (format.format == platform::CF_ENHMETAFILE) {
    platform::EnhMetafile e;
    if (!platform::DecodeEnhMetafile(data, e)) return 0;
    w = e.frame.Width();
    h = e.frame.Height();
  } else {
    return 0;
  }
  // The results are written once the numbers are known to fit; on 0 the caller's width and height
  // stay as they were.
  if (w > INT32_MAX || h > INT32_MAX || w < INT32_MIN || h < INT32_MIN) return 0;
  width = static_cast<std::int32_t>(w);
  height = static_cast<std::int32_t>(h);
  return 1;
}

// ---- presentation streams

int CPresentationConverter::WritePresentation(const FormatEtc& format, const StgMedium& medium, const Palette* palette,
                                              platform::Stream& stream) const {
  if (medium.global.empty()) return 0;
  std::string_view tag;
  Block converted;
  // payload looks into medium.global or into converted, so converted has to live until the last
  // write.
  std::span<const std::uint8_t> payload = medium.global;
  if (format.format == snapShot32_) {
    tag = kTagSnapShot32;
  } else if (format.format == snapShot_) {
    tag = kTagSnapShot;
  } else if (format.format == platform::CF_DIB) {
    tag = kTagDib;
  } else if (format.format == platform::CF_METAFILEPICT) {
    MetafilePict m;
    if (!DecodeMetafilePict(payload, m)) return 0;
    tag = kTagMetafile;
  } else if (format.format == platform::CF_BITMAP) {
    tag = kTagBitmap;
    // Bitmaps travel as DIBs, which ReadPresentation turns back. The depth is at most 24 here,
    // since high colour is not kept.
    converted = BitmapToDib(payload, palette, false);
    if (converted.empty()) return 0;
    payload = converted;
  } else if (format.format == platform::CF_ENHMETAFILE) {
    // The size written in the header must equal the bytes held; the minimum size is tested first
    // because the field is read from inside the header.
    if (payload.size() < platform::kEnhMetaHeaderSize ||
        platform::GetLe32(&payload[platform::kEnhMetaTotalSizeAt]) != payload.size()) {
      return 0;
    }
    tag = kTagEnhMetafile;
  } else {
    return 0;
  }
  std::uint8_t field[kPresentationTagSize] = {};
  std::copy(tag.begin(), tag.end(), field);
  // The tag goes out first, and the payload is not tried if that fails. A failed payload leaves
  // the tag in the stream.
  return WriteExactly(stream, field) && WriteExactly(stream, payload) ? 1 : 0;
}

int CPresentationConverter::ReadPresentation(platform::Stream& stream, FormatEtc& outFormat, StgMedium& out,
                                             Palette* palette) const {
  out = {};
  if (palette) palette->clear();
  platform::ElementStat stat;
  Block field;
  // A stream holding a tag and nothing more is refused too. The rest is counted from the whole
  // size, so the position must be at the start: further on, the reads would come up short.
  if (platform::Failed(stream.Stat(&stat)) || stat.size <= kPresentationTagSize ||
      !ReadExactly(stream, kPresentationTagSize, field)) {
    return 0;
  }
  const std::string_view tag(reinterpret_cast<const char*>(field.data()),
                             std::find(field.begin(), field.end(), 0) - field.begin());
  const std::size_t rest = static_cast<std::size_t>(stat.size - kPresentationTagSize);
  Block data;
  if (!ReadExactly(stream, rest, data)) return 0;
  std::uint16_t format = 0;
  if (tag == kTagSnapShot32) {
    format = snapShot32_;
  } else if (tag == kTagSnapShot) {
    // The same length rule as in UnwrapSnapShot, applied here so that a block it would reject is
    // not handed out.
    if (data.size() < kSnapShotPayloadAt ||
        platform::GetLe32(&data[kSnapShotLengthAt]) > data.size() - kSnapShotPayloadAt) {
      return 0;
    }
    format = snapShot_;
  } else if (tag == kTagDib) {
    platform::DibInfo info;
    if (!platform::ParseDib(data, info)) return 0;
    format = platform::CF_DIB;
  } else if (tag == kTagMetafile) {
    MetafilePict m;
    if (!DecodeMetafilePict(data, m)) return 0;
    std::fill(data.begin() + 12, data.begin() + kMetafilePictRecordSize, 0);  // the stored handle means nothing
    format = platform::CF_METAFILEPICT;
  } else if (tag == kTagEnhMetafile) {
    platform::EnhMetafile e;
    if (!platform::DecodeEnhMetafile(data, e)) return 0;
    format = platform::CF_ENHMETAFILE;
  } else if (tag == kTagBitmap) {
    // Takes the colour table while data is still the DIB; after the next line it is a bitmap
    // object.
    if (palette) *palette = PaletteFromDib(data);
    data = DibToBitmap(data, palette);
    if (data.empty()) {
      if (palette) palette->clear();
      return 0;
    }
    format = platform::CF_BITMAP;
  } else {
    return 0;
  }
  // Reached when the checks have passed, so outFormat keeps its old value on a failure, while out
  // and palette have been cleared.
  outFormat = ContentFormat(format);
  return Give(format, std::move(data), out);
}

}  // namespace mavo::ovmavo

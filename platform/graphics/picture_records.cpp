#include "platform/graphics/picture_records.h"

#include <algorithm>

#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

constexpr std::uint32_t kMetafileMagic = 0x464D574D;  // "MWMF"
constexpr std::uint32_t kStreamMagic = 0x3253474D;    // "MGS2"
constexpr std::uint32_t kLegacyMagic = 0x3153474D;    // "MGS1"
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kEmfVersion = 0x10000;
// More records than this is not a picture we made.
constexpr std::uint32_t kMaxRecords = 1u << 20;

void WriteRect(LeWriter& w, const GciRect& r) {
  w.I32(r.left);
  w.I32(r.top);
  w.I32(r.right);
  w.I32(r.bottom);
}

bool ReadRect(LeReader& r, GciRect& out) { return r.I32(out.left) && r.I32(out.top) && r.I32(out.right) && r.I32(out.bottom); }

// A record: type, payload size, payload.
void WriteRecord(LeWriter& w, const PictureRecord& record) {
  std::vector<std::uint8_t> payload;
  LeWriter p(payload);
  switch (record.type) {
    case kRecordStretchDib:
      WriteRect(p, record.rect);
      p.Bytes(record.dib);
      break;
    case kRecordFillRect:
      WriteRect(p, record.rect);
      p.U32(record.colour);
      break;
    case kRecordCreatePalette:
      p.Bytes(EncodePaletteObject(record.palette));
      break;
    case kRecordSelectPalette:
      p.U32(record.index);
      break;
    default:
      break;
  }
  w.U32(record.type);
  w.U32(static_cast<std::uint32_t>(payload.size()));
  w.Bytes(payload);
}

bool ReadRecord(LeReader& r, PictureRecord& out) {
  std::uint32_t size = 0;
  std::span<const std::uint8_t> payload;
  if (!r.U32(out.type) || !r.U32(size) || !r.Bytes(size, payload)) return false;
  LeReader p(payload);
  switch (out.type) {
    case kRecordStretchDib: {
      std::span<const std::uint8_t> dib;
      if (!ReadRect(p, out.rect) || !p.Bytes(p.Left(), dib)) return false;
      out.dib.assign(dib.begin(), dib.end());
      return true;
    }
    case kRecordFillRect:
      return ReadRect(p, out.rect) && p.U32(out.colour) && p.Left() == 0;
    case kRecordCreatePalette:
      return DecodePaletteObject(payload, out.palette);
    case kRecordSelectPalette:
      return p.U32(out.index) && p.Left() == 0;
    default:
      return false;
  }
}

void WriteRecords(LeWriter& w, const PictureRecords& records) {
  w.U32(static_cast<std::uint32_t>(records.size()));
  for (const PictureRecord& record : records) WriteRecord(w, record);
}

bool ReadRecords(LeReader& r, PictureRecords& out) {
  std::uint32_t count = 0;
  if (!r.U32(count) || count > kMaxRecords) return false;
  PictureRecords records;
  for (std::uint32_t i = 0; i < count; ++i) {
    PictureRecord record;
    if (!ReadRecord(r, record)) return false;
    records.push_back(std::move(record));
  }
  out = std::move(records);
  return true;
}

// The containers that are a magic word, a size and the records.
std::vector<std::uint8_t> EncodeSized(std::uint32_t magic, std::int32_t width, std::int32_t height,
                                      const PictureRecords& records) {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(magic);
  w.I32(width);
  w.I32(height);
  WriteRecords(w, records);
  return out;
}

// Leaves the outputs as they were unless the whole container reads.
bool DecodeSized(std::span<const std::uint8_t> bytes, std::uint32_t magic, std::int32_t& width, std::int32_t& height,
                 PictureRecords& records) {
  LeReader r(bytes);
  std::uint32_t found = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  PictureRecords read;
  if (!r.U32(found) || found != magic || !r.I32(w) || !r.I32(h) || !ReadRecords(r, read) || r.Left() != 0) return false;
  width = w;
  height = h;
  records = std::move(read);
  return true;
}

std::int32_t Scale(std::int64_t v, std::int64_t num, std::int64_t den) {
  return den == 0 ? 0 : static_cast<std::int32_t>(v * num / den);
}

}  // namespace

std::vector<std::uint8_t> EncodeMetafileBits(const MetafileBits& metafile) {
  return EncodeSized(kMetafileMagic, metafile.width, metafile.height, metafile.records);
}

bool DecodeMetafileBits(std::span<const std::uint8_t> bytes, MetafileBits& out) {
  return DecodeSized(bytes, kMetafileMagic, out.width, out.height, out.records);
}

std::vector<std::uint8_t> EncodeEnhMetafile(const EnhMetafile& metafile) {
  std::vector<std::uint8_t> records;
  LeWriter body(records);
  WriteRecords(body, metafile.records);
  std::vector<std::uint8_t> end = EncodePaletteObject(metafile.palette);

  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kEmrHeader);
  w.U32(kEnhMetaHeaderSize);
  WriteRect(w, {HimetricToPixels(metafile.frame.left), HimetricToPixels(metafile.frame.top),
                HimetricToPixels(metafile.frame.right), HimetricToPixels(metafile.frame.bottom)});
  WriteRect(w, metafile.frame);
  w.U32(kEmfSignature);
  w.U32(kEmfVersion);
  w.U32(static_cast<std::uint32_t>(kEnhMetaHeaderSize + records.size() + 8 + end.size()));
  w.U32(static_cast<std::uint32_t>(metafile.records.size() + 2));
  w.U16(static_cast<std::uint16_t>(std::count_if(metafile.records.begin(), metafile.records.end(),
                                                 [](const PictureRecord& r) { return r.type == kRecordCreatePalette; }) + 1));
  w.U16(0);
  w.U32(0);  // no description
  w.U32(0);
  w.U32(static_cast<std::uint32_t>(metafile.palette.size()));
  w.I32(HimetricToPixels(21000));  // the reference device: an A4 screen page
  w.I32(HimetricToPixels(29700));
  w.I32(210);
  w.I32(297);
  w.Bytes(records);
  w.U32(kEmrEof);
  w.U32(static_cast<std::uint32_t>(end.size()));
  w.Bytes(end);
  return out;
}

bool DecodeEnhMetafile(std::span<const std::uint8_t> bytes, EnhMetafile& out) {
  if (bytes.size() < kEnhMetaHeaderSize || GetLe32(&bytes[0]) != kEmrHeader || GetLe32(&bytes[40]) != kEmfSignature ||
      GetLe32(&bytes[kEnhMetaTotalSizeAt]) != bytes.size()) {
    return false;
  }
  LeReader head(bytes.subspan(24, 16));
  EnhMetafile m;
  if (!ReadRect(head, m.frame)) return false;
  LeReader r(bytes.subspan(kEnhMetaHeaderSize));
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  std::span<const std::uint8_t> end;
  if (!ReadRecords(r, m.records) || !r.U32(type) || type != kEmrEof || !r.U32(size) || !r.Bytes(size, end) ||
      r.Left() != 0 || !DecodePaletteObject(end, m.palette)) {
    return false;
  }
  out = std::move(m);
  return true;
}

std::vector<std::uint8_t> EncodeGraphicsStream(const GraphicsStream& stream) {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kStreamMagic);
  WriteRect(w, stream.bounds);
  for (std::int32_t v : stream.mapping.values) w.I32(v);
  WriteRecords(w, stream.records);
  return out;
}

bool DecodeGraphicsStream(std::span<const std::uint8_t> bytes, GraphicsStream& out) {
  LeReader r(bytes);
  std::uint32_t magic = 0;
  GraphicsStream s;
  if (!r.U32(magic) || magic != kStreamMagic || !ReadRect(r, s.bounds)) return false;
  for (std::int32_t& v : s.mapping.values) {
    if (!r.I32(v)) return false;
  }
  if (!ReadRecords(r, s.records) || r.Left() != 0) return false;
  out = std::move(s);
  return true;
}

std::vector<std::uint8_t> EncodeLegacyStream(const LegacyStream& stream) {
  return EncodeSized(kLegacyMagic, stream.width, stream.height, stream.records);
}

bool DecodeLegacyStream(std::span<const std::uint8_t> bytes, LegacyStream& out) {
  return DecodeSized(bytes, kLegacyMagic, out.width, out.height, out.records);
}

PictureRecords MapRecords(const PictureRecords& records, const GciRect& from, const GciRect& to) {
  PictureRecords mapped = records;
  const auto mx = [&](std::int32_t x) { return to.left + Scale(x - from.left, to.Width(), from.Width()); };
  const auto my = [&](std::int32_t y) { return to.top + Scale(y - from.top, to.Height(), from.Height()); };
  for (PictureRecord& r : mapped) r.rect = {mx(r.rect.left), my(r.rect.top), mx(r.rect.right), my(r.rect.bottom)};
  return mapped;
}

bool PlayRecords(const PictureRecords& records, const GciRect& logical, std::int32_t width, std::int32_t height,
                 Bitmap& out) {
  if (width <= 0 || height <= 0 || logical.Width() == 0 || logical.Height() == 0 ||
      static_cast<std::int64_t>(width) * height > 64LL * 1024 * 1024) {
    return false;
  }
  Bitmap canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.pixels.assign(static_cast<std::size_t>(width) * height, 0x00FFFFFF);
  const PictureRecords onPixels = MapRecords(records, logical, {0, 0, width, height});
  for (const PictureRecord& r : onPixels) {
    if (r.type != kRecordStretchDib && r.type != kRecordFillRect) continue;
    const GciRect dest = NormalizeRect(r.rect);
    Bitmap source;
    if (r.type == kRecordStretchDib && !DibPixels(r.dib, source)) return false;
    const GciRect clip = IntersectRects(dest, {0, 0, width, height});
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
      for (std::int32_t x = clip.left; x < clip.right; ++x) {
        std::uint32_t rgb = r.colour;
        if (r.type == kRecordStretchDib) {
          const std::int32_t sx = Scale(x - dest.left, source.width, dest.Width());
          const std::int32_t sy = Scale(y - dest.top, source.height, dest.Height());
          rgb = source.pixels[static_cast<std::size_t>(sy) * source.width + sx];
        }
        canvas.pixels[static_cast<std::size_t>(y) * width + x] = rgb;
      }
    }
  }
  out = std::move(canvas);
  return true;
}

Palette FirstSelectedPalette(const PictureRecords& records) {
  std::vector<const Palette*> handles;
  for (const PictureRecord& r : records) {
    if (r.type == kRecordCreatePalette) handles.push_back(&r.palette);
    if (r.type == kRecordSelectPalette && r.index < handles.size()) return *handles[r.index];
  }
  return {};
}

}  // namespace mavo::platform

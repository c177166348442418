/*
 * Turns recorded pictures into bytes and back for four containers, and plays records onto pixels.
 * All containers share one record list format, written by WriteRecords and read by ReadRecords,
 * and differ in what stands around it. Decoders read into locals and hand over the result only
 * when the whole block has been read, so a refused block leaves the caller's object alone. Playing
 * first maps each record from logical units to canvas pixels with MapRecords, then paints in list
 * order. Text is measured and drawn through the same TextOffsets, so both agree on where
 * characters stand.
 */
#include "platform/graphics/picture_records.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/fonts/text_library.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Numbers go out low byte first, so 0x464D574D lands in the block as the letters M, W, M, F in
// reading order.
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

// A short read can leave out partly filled, so callers pass a rectangle inside an object they drop
// on failure.
bool ReadRect(LeReader& r, GciRect& out) { return r.I32(out.left) && r.I32(out.top) && r.I32(out.right) && r.I32(out.bottom); }

// Longer faces than a logical font holds are cut as the font would cut them.
constexpr std::size_t kFaceUnits = 31;

void WriteCounted(LeWriter& w, std::span<const std::uint8_t> bytes) {
  w.U32(static_cast<std::uint32_t>(bytes.size()));
  w.Bytes(bytes);
}

// out changes only once the length and all of its bytes have been read.
bool ReadCounted(LeReader& r, std::vector<std::uint8_t>& out) {
  std::uint32_t size = 0;
  std::span<const std::uint8_t> bytes;
  if (!r.U32(size) || !r.Bytes(size, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Field order and widths must stay in step with ReadFont. The face is cut before its length is
// written, because ReadFont refuses a length above kFaceUnits: a 40-unit face is stored as 31
// units.
void WriteFont(LeWriter& w, const PictureFont& font) {
  w.I32(font.height);
  w.I32(font.width);
  w.I32(font.weight);
  w.U32(font.charSet);
  const std::u16string_view face = std::u16string_view(font.face).substr(0, kFaceUnits);
  w.U32(static_cast<std::uint32_t>(face.size()));
  for (const char16_t unit : face) w.U16(unit);
}

bool ReadFont(LeReader& r, PictureFont& out) {
  std::uint32_t charSet = 0;
  std::uint32_t units = 0;
  // The character set travels as 32 bits but is kept in 8, so a value above 0xFF is refused here,
  // not silently narrowed. The unit count is bounded before the loop below relies on it.
  if (!r.I32(out.height) || !r.I32(out.width) || !r.I32(out.weight) || !r.U32(charSet) || charSet > 0xFF ||
      !r.U32(units) || units > kFaceUnits) {
    return false;
  }
  out.charSet = static_cast<std::uint8_t>(charSet);
  out.face.clear();
  for (std::uint32_t i = 0; i < units; ++i) {
    std::uint16_t unit = 0;
    if (!r.U16(unit)) return false;
    out.face.push_back(static_cast<char16_t>(unit));
  }
  return true;
}

// Uses the same cut as WriteFont, so a long face is looked up under the same name before and after
// a trip through a container.
TexFontBlock BlockOf(const PictureFont& font) {
  TexFontBlock block;
  block.height = font.height;
  block.width = font.width;
  block.weight = font.weight;
  block.charSet = font.charSet;
  const std::u16string_view face = std::u16string_view(font.face).substr(0, kFaceUnits);
  std::copy(face.begin(), face.end(), block.faceName);
  return block;
}

// Where each character starts, from the line's start, and where the last ends.
std::vector<std::int32_t> TextOffsets(const PictureFont& font, std::u16string_view text) {
  // One more entry than there are units, so back() is valid even for empty text and is always the
  // line's full width.
  std::vector<std::int32_t> offsets(text.size() + 1, 0);
  const std::int64_t em = std::llabs(static_cast<std::int64_t>(font.height));
  if (text.empty() || em == 0) return offsets;
  // Advances come in fractions of kTexFullSquare, and unit is the pixel size of one full square.
  // font.width is the width of a half-width cell, so a full square is twice that; without a width
  // the square is as wide as the em.
  const std::int64_t unit = font.width > 0 ? 2 * static_cast<std::int64_t>(font.width) : em;
  std::vector<std::int32_t> widths(text.size(), 0);
  // A face whose file cannot be read is measured on the grid, which fills the widths.
  static_cast<void>(TexMeasureRun(BlockOf(font), text.data(), static_cast<int>(text.size()), widths.data()));
  std::int64_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    run += widths[i];
    // The running sum is rounded, not each advance, so errors do not pile up along the line. With
    // unit 15 and two advances of exactly half a square the offsets are 0, 8, 15; rounding each
    // advance would end at 16. The cap keeps a huge font or a very long line within 32 bits.
    offsets[i + 1] = static_cast<std::int32_t>(std::min<std::int64_t>((run * unit + kTexFullSquare / 2) / kTexFullSquare,
                                                                      0x3FFFFFFF));
  }
  return offsets;
}

// A record: type, payload size, payload.
void WriteRecord(LeWriter& w, const PictureRecord& record) {
  // The size word goes before the payload, so the payload is built in its own buffer first. A fill
  // has 16 bytes of rectangle and 4 of colour, giving a size of 20 and a record of 28 bytes.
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
    case kRecordText:
      WriteRect(p, record.rect);
      p.I32(record.at.x);
      p.I32(record.at.y);
      p.U32(record.align);
      p.U32(record.colour);
      WriteFont(p, record.font);
      WriteCounted(p, record.bytes);
      break;
    case kRecordComment:
      p.Bytes(record.bytes);
      break;
    default:
      break;
  }
  w.U32(record.type);
  w.U32(static_cast<std::uint32_t>(payload.size()));
  w.Bytes(payload);
}

// Fields are read through a reader over this record's payload alone, so a bad field cannot run
// into the next record. Fixed layouts must also use the payload up, hence the Left() == 0 tests. A
// type not listed fails the read, and with it the whole container.
bool ReadRecord(LeReader& r, PictureRecord& out) {
  std::uint32_t size = 0;
  std::span<const std::uint8_t> payload;
  if (!r.U32(out.type) || !r.U32(size) || !r.Bytes(size, payload)) return false;
  LeReader p(payload);
  switch (out.type) {
    case kRecordStretchDib: {
      std::span<const std::uint8_t> dib;
      // A packed DIB has no length of its own here: it is whatever follows the rectangle. Its
      // contents are not examined until DibPixels reads them in PlayRecords.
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
    case kRecordText:
      return ReadRect(p, out.rect) && p.I32(out.at.x) && p.I32(out.at.y) && p.U32(out.align) && p.U32(out.colour) &&
             ReadFont(p, out.font) && ReadCounted(p, out.bytes) && p.Left() == 0;
    case kRecordComment:
      out.bytes.assign(payload.begin(), payload.end());
      return true;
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
  // The list grows as records are really read, and no room is set aside from count. A large count
  // over a short block therefore stops at the first record that is not there.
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
  // Bytes left over after the last record refuse the block, just as missing ones do.
  if (!r.U32(found) || found != magic || !r.I32(w) || !r.I32(h) || !ReadRecords(r, read) || r.Left() != 0) return false;
  width = w;
  height = h;
  records = std::move(read);
  return true;
}

// Multiplies before dividing, in 64 bits, and drops the fraction towards zero: 5 * 100 / 30 gives
// 16, and -5 gives -16. A zero divisor yields 0, so a rectangle without extent maps every
// coordinate onto the target's edge.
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
  // The records and the closing palette are encoded first, because the header carries the total
  // size and comes before both.
  std::vector<std::uint8_t> records;
  LeWriter body(records);
  WriteRecords(body, metafile.records);
  std::vector<std::uint8_t> end = EncodePaletteObject(metafile.palette);

  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kEmrHeader);
  w.U32(kEnhMetaHeaderSize);
  // The same frame is stored twice: here in screen pixels, then in hundredths of a millimetre.
  // DecodeEnhMetafile takes only the second.
  WriteRect(w, {HimetricToPixels(metafile.frame.left), HimetricToPixels(metafile.frame.top),
                HimetricToPixels(metafile.frame.right), HimetricToPixels(metafile.frame.bottom)});
  WriteRect(w, metafile.frame);
  w.U32(kEmfSignature);
  w.U32(kEmfVersion);
  // The 8 is the end record's own type and size words. This sum must equal the length of out,
  // since DecodeEnhMetafile compares the two.
  w.U32(static_cast<std::uint32_t>(kEnhMetaHeaderSize + records.size() + 8 + end.size()));
  // The header and the end record count as records too, so three drawn records are stored as 5.
  // The body starts with its own count, without these two, and ReadRecords goes by that one.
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
  // The length test has to come first: the reads at fixed offsets after it rely on a full header
  // being present.
  if (bytes.size() < kEnhMetaHeaderSize || GetLe32(&bytes[0]) != kEmrHeader || GetLe32(&bytes[40]) != kEmfSignature ||
      GetLe32(&bytes[kEnhMetaTotalSizeAt]) != bytes.size()) {
    return false;
  }
  // The frame sits at offset 24, behind the type and size words (8 bytes) and the pixel rectangle
  // (16 bytes).
  LeReader head(bytes.subspan(24, 16));
  EnhMetafile m;
  if (!ReadRect(head, m.frame)) return false;
  LeReader r(bytes.subspan(kEnhMetaHeaderSize));
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  std::span<const std::uint8_t> end;
  // The end record must follow the last record directly and finish the block exactly, and its
  // payload must decode as a palette object.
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
  // The mapping words carry no count. DecodeGraphicsStream loops over the same array, so changing
  // its length changes the stream's layout.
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

// The layout is that of the metafile bits; the magic word alone tells them apart, so each decoder
// refuses the other's blocks.
std::vector<std::uint8_t> EncodeLegacyStream(const LegacyStream& stream) {
  return EncodeSized(kLegacyMagic, stream.width, stream.height, stream.records);
}

bool DecodeLegacyStream(std::span<const std::uint8_t> bytes, LegacyStream& out) {
  return DecodeSized(bytes, kLegacyMagic, out.width, out.height, out.records);
}

PictureRecords MapRecords(const PictureRecords& records, const GciRect& from, const GciRect& to) {
  PictureRecords mapped = records;
  // Offsets are taken from the source's edge, scaled, then added to the target's edge. From
  // 100..300 to 0..100, x = 150 becomes 0 + 50 * 100 / 200 = 25.
  const auto mx = [&](std::int32_t x) { return to.left + Scale(x - from.left, to.Width(), from.Width()); };
  const auto my = [&](std::int32_t y) { return to.top + Scale(y - from.top, to.Height(), from.Height()); };
  for (PictureRecord& r : mapped) {
    r.rect = {mx(r.rect.left), my(r.rect.top), mx(r.rect.right), my(r.rect.bottom)};
    if (r.type != kRecordText) continue;
    r.at = {mx(r.at.x), my(r.at.y)};
    // The extents are taken without sign, so a flipped rectangle does not turn the font height's
    // sign over; that sign tells a cell height from a character height.
    r.font.height = Scale(r.font.height, std::abs(to.Height()), std::abs(from.Height()));
    r.font.width = Scale(r.font.width, std::abs(to.Width()), std::abs(from.Width()));
  }
  return mapped;
}

TextExtent MeasureTextLine(const PictureFont& font, std::u16string_view text) {
  return {TextOffsets(font, text).back(), text.empty() ? 0 : static_cast<std::int32_t>(std::abs(font.height))};
}

namespace {

// A text record already on pixels: its glyphs blended over the canvas.
void PlayText(const PictureRecord& r, Bitmap& canvas) {
  const std::u16string codes =
      AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  const std::int32_t em = static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(std::int64_t{r.font.height}), 4096));
  if (codes.empty() || em == 0) return;
  const std::vector<std::int32_t> offsets = TextOffsets(r.font, codes);
  const std::int32_t left = r.align == kTextAlignCentreTop ? r.at.x - offsets.back() / 2 : r.at.x;
  Shape s;
  s.kind = Shape::Kind::kText;
  s.family = TexFamilyOfFace(r.font.face);
  TexFaceFile file;
  if (TexFindFaceFile(BlockOf(r.font), &file)) {
    s.fontFile = file.path;
    s.fontIndex = file.index;
    s.bold = file.emboldened;
    s.italic = file.slanted;
  }
  s.pixelHeight = em;
  s.pixelWidth = std::min(r.font.width, 4096);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // A surrogate pair is one character at its first unit's place.
    if (i > 0 && codes[i] >= 0xDC00 && codes[i] <= 0xDFFF && codes[i - 1] >= 0xD800 && codes[i - 1] <= 0xDBFF) continue;
    s.origins.push_back({double(left + offsets[i]), double(r.at.y)});
  }
  s.codes = CharactersOf(codes);
  GciRect limit{0, 0, canvas.width, canvas.height};
  // An empty rectangle means the text is not clipped, so the limit stays the whole canvas.
  if (!NormalizeRect(r.rect).IsEmpty()) limit = IntersectRects(limit, NormalizeRect(r.rect));
  if (limit.IsEmpty()) return;
  const PixelRegion cover = RasterizeShape(s, limit);
  const auto blend = [](std::uint32_t under, std::uint32_t over, std::uint32_t alpha, int shift) {
    const std::uint32_t a = (under >> shift) & 0xFF;
    const std::uint32_t b = (over >> shift) & 0xFF;
    // A weighted mean rounded by the added 127. Alpha 255 gives the text colour exactly; black
    // over white at alpha 128 gives (255 * 127 + 127) / 255 = 127.
    return ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  };
  for (std::int32_t y = limit.top; y < limit.bottom; ++y) {
    for (std::int32_t x = limit.left; x < limit.right; ++x) {
      const std::uint32_t alpha = cover.Coverage(x, y);
      if (alpha == 0) continue;
      std::uint32_t& pixel = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
      pixel = blend(pixel, r.colour, alpha, 16) | blend(pixel, r.colour, alpha, 8) | blend(pixel, r.colour, alpha, 0);
    }
  }
}

}  // namespace

bool PlayRecords(const PictureRecords& records, const GciRect& logical, std::int32_t width, std::int32_t height,
                 Bitmap& out) {
  // The product is taken in 64 bits so it cannot wrap before the test. The limit is 67,108,864
  // pixels: 8192 x 8192 is accepted, one column more is not. A logical rectangle without width or
  // height has no scale and is refused.
  if (width <= 0 || height <= 0 || logical.Width() == 0 || logical.Height() == 0 ||
      static_cast<std::int64_t>(width) * height > 64LL * 1024 * 1024) {
    return false;
  }
  Bitmap canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.pixels.assign(static_cast<std::size_t>(width) * height, 0x00FFFFFF);
  const PictureRecords onPixels = MapRecords(records, logical, {0, 0, width, height});
  // Later records paint over earlier ones, so list order matters, for text as well.
  for (const PictureRecord& r : onPixels) {
    if (r.type == kRecordText) PlayText(r, canvas);
    if (r.type != kRecordStretchDib && r.type != kRecordFillRect) continue;
    // A flipped logical rectangle can swap a record's edges in mapping; the loops and the scaling
    // below need them in ascending order.
    const GciRect dest = NormalizeRect(r.rect);
    Bitmap source;
    // One unreadable DIB fails the whole picture, even if its rectangle lies off the canvas. out
    // is still untouched at this point.
    if (r.type == kRecordStretchDib && !DibPixels(r.dib, source)) return false;
    const GciRect clip = IntersectRects(dest, {0, 0, width, height});
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
      for (std::int32_t x = clip.left; x < clip.right; ++x) {
        std::uint32_t rgb = r.colour;
        if (r.type == kRecordStretchDib) {
          // Takes the nearest source pixel without blending: 2 source columns over 4 give 0, 0, 1,
          // 1. Offsets count from dest, not clip, so a picture partly off the canvas keeps its
          // scale. They stay below dest's size, which keeps sx and sy inside the source.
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
  // A palette's handle is its place among the create records, from 0: after creating A and B,
  // selecting 1 returns B. The pointers refer into records, which does not change during the loop.
  std::vector<const Palette*> handles;
  for (const PictureRecord& r : records) {
    if (r.type == kRecordCreatePalette) handles.push_back(&r.palette);
    // A select that names a palette not yet created at that point is passed over, and the search
    // goes on to the next one.
    if (r.type == kRecordSelectPalette && r.index < handles.size()) return *handles[r.index];
  }
  return {};
}

}  // namespace mavo::platform

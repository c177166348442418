#include "platform/graphics/draw_target.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace mavo::platform {

void TraceShape(cairo_t* cr, const Shape& shape);

namespace {

std::uint32_t Blend(std::uint32_t dst, GciColor colour, std::uint8_t cover) {
  if (cover == 255) return colour & 0x00FFFFFFu;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t d = (dst >> shift) & 0xFF;
    const std::uint32_t c = (colour >> shift) & 0xFF;
    out |= ((d * (255 - cover) + c * cover + 127) / 255) << shift;
  }
  return out;
}

void MixCoverage(WindowPixels& px, const PixelRegion& cover, GciColor colour, int mix, const PixelRegion* clip) {
  GciRect area = IntersectRects(cover.Bounds(), {0, 0, px.width, px.height});
  if (clip) area = IntersectRects(area, clip->Bounds());
  // A pixel copied at full cover takes the colour whatever it held: most of
  // a page's pixels are painted so, by fills and the solid parts of glyphs.
  const std::uint32_t solid = colour & 0x00FFFFFFu;
  // Row by row: a rectangle (cover or clip) has no row and covers every pixel.
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = px.pixels + static_cast<std::ptrdiff_t>(y) * px.stride;
    const std::uint8_t* coverRow = cover.Row(y);
    const std::uint8_t* clipRow = clip ? clip->Row(y) : nullptr;
    const std::int32_t coverLeft = cover.Bounds().left;
    const std::int32_t clipLeft = clip ? clip->Bounds().left : 0;
    if (mix == kMixCopyPen && !clipRow) {
      if (!coverRow) {
        std::fill(row + area.left, row + area.right, solid);
        continue;
      }
      for (std::int32_t x = area.left; x < area.right; ++x) {
        const std::uint8_t c = coverRow[x - coverLeft];
        if (c == 255) {
          row[x] = solid;
        } else if (c != 0) {
          row[x] = Blend(row[x] == kUnpaintedPixel ? 0x00FFFFFFu : row[x], colour, c);
        }
      }
      continue;
    }
    for (std::int32_t x = area.left; x < area.right; ++x) {
      const std::uint8_t c = coverRow ? coverRow[x - coverLeft] : 255;
      if (c == 0 || (clipRow && clipRow[x - clipLeft] < 128)) continue;
      // Nothing painted yet reads as the window colour.
      const std::uint32_t dst = row[x] == kUnpaintedPixel ? 0x00FFFFFFu : row[x];
      if (mix == kMixCopyPen) {
        row[x] = Blend(dst, colour, c);
      } else if (c >= 128) {
        row[x] = MixPixel(dst, colour, mix);
      }
    }
  }
}

class PixelTarget : public DrawTarget {
 public:
  void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) override {
    GciRect limit = Extent();
    if (clip) limit = IntersectRects(limit, clip->Bounds());
    if (limit.IsEmpty()) return;
    const PixelRegion cover = RasterizeShape(shape, limit);
    static_cast<void>(AccessPixels([&](WindowPixels& px) { MixCoverage(px, cover, colour, mix, clip); }));  // a pixel target always has them
  }
  void PaintRegion(const PixelRegion& region, GciColor colour, int mix, const PixelRegion* clip) override {
    static_cast<void>(AccessPixels([&](WindowPixels& px) { MixCoverage(px, region, colour, mix, clip); }));  // a pixel target always has them
  }
};

class WindowTarget final : public PixelTarget {
 public:
  explicit WindowTarget(HWND hwnd) : hwnd_(hwnd) {}
  GciRect Extent() const override {
    GciRect extent;
    // a window without an image has an empty extent
    static_cast<void>(DrawOnWindowImage(hwnd_, [&](WindowPixels& px) { extent = {0, 0, px.width, px.height}; }));
    return extent;
  }
  bool AccessPixels(const std::function<void(WindowPixels&)>& fn) override { return DrawOnWindowImage(hwnd_, fn); }

 private:
  HWND hwnd_;
};

class BitmapTarget final : public PixelTarget {
 public:
  BitmapTarget(std::int32_t width, std::int32_t height, GciColor background)
      : width_(std::max(width, 0)), height_(std::max(height, 0)),
        pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background & 0x00FFFFFFu) {}
  GciRect Extent() const override { return {0, 0, width_, height_}; }
  bool AccessPixels(const std::function<void(WindowPixels&)>& fn) override {
    WindowPixels px{pixels_.data(), width_, height_, width_};
    fn(px);
    return true;
  }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint32_t> pixels_;
};

void SetSource(cairo_t* cr, GciColor colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

// A vector page clips to the region's box; a box holding all the shape may
// touch clips nothing, and cairo is spared a clip per run of text.
void ClipTo(cairo_t* cr, const PixelRegion* clip, const GciRect& extent) {
  if (!clip) return;
  const GciRect box = clip->Box();
  if (!extent.IsEmpty() && IntersectRects(box, extent) == extent) return;
  cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
  cairo_clip(cr);
}

// A vector page: colours are set as they are; a PDF has no bitwise mixes, so
// XOR and mask steps are left out (they only show feedback on screens).
class PdfTarget final : public DrawTarget {
 public:
  PdfTarget(const std::string& path, std::int32_t width, std::int32_t height)
      : width_(width), height_(height),
        surface_(cairo_pdf_surface_create(path.c_str(), width * 72.0 / 96.0, height * 72.0 / 96.0)),
        cr_(cairo_create(surface_)) {
    cairo_scale(cr_, 72.0 / 96.0, 72.0 / 96.0);
  }
  ~PdfTarget() override { Finish(); }
  GciRect Extent() const override { return {0, 0, width_, height_}; }
  void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) override {
    if (!cr_ || mix != kMixCopyPen) return;
    cairo_save(cr_);
    ClipTo(cr_, clip, shape.Extent());
    SetSource(cr_, colour);
    TraceShape(cr_, shape);
    cairo_restore(cr_);
  }
  void PaintRegion(const PixelRegion& region, GciColor colour, int mix, const PixelRegion* clip) override {
    if (!cr_ || mix != kMixCopyPen) return;
    cairo_save(cr_);
    ClipTo(cr_, clip, region.Bounds());
    SetSource(cr_, colour);
    const GciRect& b = region.Bounds();
    if (region.IsRectangle()) {
      cairo_rectangle(cr_, b.left, b.top, b.Width(), b.Height());
    } else {
      for (std::int32_t y = b.top; y < b.bottom; ++y) {
        for (std::int32_t x = b.left; x < b.right; ++x) {
          if (region.Contains(x, y)) cairo_rectangle(cr_, x, y, 1, 1);
        }
      }
    }
    cairo_fill(cr_);
    cairo_restore(cr_);
  }
  bool NextPage(std::int32_t width, std::int32_t height) override {
    if (!cr_ || width <= 0 || height <= 0) return false;
    cairo_show_page(cr_);
    cairo_pdf_surface_set_size(surface_, width * 72.0 / 96.0, height * 72.0 / 96.0);
    width_ = width;
    height_ = height;
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  }
  bool Finish() override {
    if (!cr_) return ok_;
    cairo_show_page(cr_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    ok_ = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return ok_;
  }

 private:
  std::int32_t width_;
  std::int32_t height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  bool ok_ = false;
};

class PictureTarget final : public DrawTarget {
 public:
  explicit PictureTarget(Picture* picture) : picture_(picture) {}
  GciRect Extent() const override { return picture_->frame; }
  void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) override {
    PictureStep step{shape, {}, colour, mix, {}};
    if (clip) step.clip = *clip;
    picture_->steps.push_back(std::move(step));
  }
  void PaintRegion(const PixelRegion& region, GciColor colour, int mix, const PixelRegion* clip) override {
    PictureStep step{std::nullopt, region, colour, mix, {}};
    if (clip) step.clip = *clip;
    picture_->steps.push_back(std::move(step));
  }

 private:
  Picture* picture_;
};

Shape Scaled(const Shape& in, double sx, double sy, double dx, double dy) {
  Shape s = in;
  for (auto& c : s.contours) {
    for (auto& p : c) p = {p.x * sx + dx, p.y * sy + dy};
  }
  for (auto& p : s.origins) p = {p.x * sx + dx, p.y * sy + dy};
  s.lineWidth = std::max(1.0, s.lineWidth * std::min(sx, sy));
  s.pixelHeight *= sy;
  s.pixelWidth *= sx;
  return s;
}

}  // namespace

std::unique_ptr<DrawTarget> MakeWindowTarget(HWND hwnd) { return std::make_unique<WindowTarget>(hwnd); }

std::unique_ptr<DrawTarget> MakeBitmapTarget(std::int32_t width, std::int32_t height, GciColor background) {
  return std::make_unique<BitmapTarget>(width, height, background);
}

std::unique_ptr<DrawTarget> MakePdfTarget(const std::string& path, std::int32_t width, std::int32_t height) {
  return std::make_unique<PdfTarget>(path, width, height);
}

std::unique_ptr<DrawTarget> MakePictureTarget(Picture* picture) { return std::make_unique<PictureTarget>(picture); }

void PlayPicture(const Picture& picture, DrawTarget& target, const GciRect& destination, const PixelRegion* clip) {
  const GciRect& f = picture.frame;
  const double sx = f.Width() > 0 ? double(destination.Width()) / f.Width() : 1.0;
  const double sy = f.Height() > 0 ? double(destination.Height()) / f.Height() : 1.0;
  const double dx = destination.left - f.left * sx;
  const double dy = destination.top - f.top * sy;
  for (const auto& step : picture.steps) {
    if (step.shape) {
      target.Paint(Scaled(*step.shape, sx, sy, dx, dy), step.colour, step.mix, clip);
    } else {
      PixelRegion r = step.region;
      r.Offset(static_cast<std::int32_t>(std::lround(dx)), static_cast<std::int32_t>(std::lround(dy)));
      target.PaintRegion(r, step.colour, step.mix, clip);
    }
  }
}

namespace {

// Rows deflated apart, each strip on a thread of its own: the fastest level
// of the library on unfiltered rows (a text page comes out smaller so than
// with any filter), joined into the one stream the file holds.
constexpr std::int32_t kRowsPerStrip = 64;
constexpr unsigned kMostEncoderThreads = 4;
// Pixels a side that readers take without a setting of their own.
constexpr std::int32_t kMostPngSide = 1000000;

struct PngStrip {
  std::int32_t firstRow = 0;
  std::int32_t rows = 0;
  bool last = false;
  std::vector<unsigned char> deflated;
  uLong adler = 0;
  uLong rawLength = 0;
  bool ok = false;
};

void DeflateStripRows(const WindowPixels& px, PngStrip& strip) {
  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(px.width);
  std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(strip.rows));
  for (std::int32_t r = 0; r < strip.rows; ++r) {
    const std::uint32_t* from = px.pixels + static_cast<std::ptrdiff_t>(strip.firstRow + r) * px.stride;
    unsigned char* to = raw.data() + rowBytes * static_cast<std::size_t>(r);
    *to++ = 0;  // the row's filter: none
    // Pixels are 0x00BBGGRR; nothing painted yet is the window colour, white,
    // which the unpainted mark's colour bytes already are.
    static_assert((kUnpaintedPixel & 0x00FFFFFFu) == 0x00FFFFFFu);
    for (std::int32_t x = 0; x < px.width; ++x) {
      const std::uint32_t v = from[x];
      to[3 * x] = static_cast<unsigned char>(v & 0xFF);
      to[3 * x + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
      to[3 * x + 2] = static_cast<unsigned char>((v >> 16) & 0xFF);
    }
  }
  strip.rawLength = static_cast<uLong>(raw.size());
  strip.adler = adler32(adler32(0, Z_NULL, 0), raw.data(), static_cast<uInt>(raw.size()));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  struct EndDeflate {
    z_stream& z;
    ~EndDeflate() { deflateEnd(&z); }
  } end{z};
  // A strip ends on a byte with an empty stored block (a sync flush), the last with the stream's end.
  strip.deflated.resize(deflateBound(&z, strip.rawLength) + 16);
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = strip.deflated.data();
  z.avail_out = static_cast<uInt>(strip.deflated.size());
  const int result = deflate(&z, strip.last ? Z_FINISH : Z_SYNC_FLUSH);
  strip.ok = (strip.last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0) && z.avail_in == 0;
  strip.deflated.resize(z.total_out);
}

// Strips are made on helper threads too: a strip short of memory is a
// failed one, so the file is given up instead of the program.
void DeflateStrip(const WindowPixels& px, PngStrip& strip) noexcept {
  try {
    DeflateStripRows(px, strip);
  } catch (const std::bad_alloc&) {
    strip.ok = false;
  }
}

void PutBigEndian(unsigned char* to, std::uint32_t v) {
  to[0] = static_cast<unsigned char>(v >> 24);
  to[1] = static_cast<unsigned char>(v >> 16);
  to[2] = static_cast<unsigned char>(v >> 8);
  to[3] = static_cast<unsigned char>(v);
}

bool WriteChunk(std::FILE* file, const char (&type)[5], const unsigned char* data, std::size_t size) {
  unsigned char head[8];
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(crc32(0, Z_NULL, 0), head + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  unsigned char tail[4];
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
         std::fwrite(tail, 1, 4, file) == 4;
}

bool EncodePng(std::FILE* file, const WindowPixels& px) {
  std::vector<PngStrip> strips(static_cast<std::size_t>((px.height + kRowsPerStrip - 1) / kRowsPerStrip));
  for (std::size_t i = 0; i < strips.size(); ++i) {
    strips[i].firstRow = static_cast<std::int32_t>(i) * kRowsPerStrip;
    strips[i].rows = std::min(kRowsPerStrip, px.height - strips[i].firstRow);
  }
  strips.back().last = true;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < strips.size(); i = next++) DeflateStrip(px, strips[i]);
  };
  const unsigned helpers =
      std::min<unsigned>({std::max(std::thread::hardware_concurrency(), 1u), kMostEncoderThreads,
                          static_cast<unsigned>(strips.size())}) - 1;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads do the same strips
    }
  }
  work();
  for (std::thread& t : threads) t.join();
  uLong adler = adler32(0, Z_NULL, 0);
  for (const PngStrip& strip : strips) {
    if (!strip.ok) return false;
    adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawLength));
  }

  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char header[13] = {};
  PutBigEndian(header, static_cast<std::uint32_t>(px.width));
  PutBigEndian(header + 4, static_cast<std::uint32_t>(px.height));
  header[8] = 8;  // bits a channel
  header[9] = 2;  // RGB; compression, filter method and interlace all 0
  // The stream's head: deflate with a 32 K window, the fastest level.
  static constexpr unsigned char kStreamHead[2] = {0x78, 0x01};
  unsigned char streamTail[4];
  PutBigEndian(streamTail, static_cast<std::uint32_t>(adler));
  bool ok = std::fwrite(kSignature, 1, 8, file) == 8 && WriteChunk(file, "IHDR", header, sizeof header) &&
            WriteChunk(file, "IDAT", kStreamHead, sizeof kStreamHead);
  for (std::size_t i = 0; ok && i < strips.size(); ++i) {
    ok = WriteChunk(file, "IDAT", strips[i].deflated.data(), strips[i].deflated.size());
  }
  return ok && WriteChunk(file, "IDAT", streamTail, sizeof streamTail) && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace

bool WritePixelsPng(const std::string& path, const WindowPixels& px) {
  if (px.width <= 0 || px.height <= 0 || px.width > kMostPngSide || px.height > kMostPngSide) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = EncodePng(file, px);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool WriteTargetPng(DrawTarget& target, const std::string& path) {
  bool ok = false;
  static_cast<void>(target.AccessPixels([&](WindowPixels& px) { ok = WritePixelsPng(path, px); }));  // no pixels leaves ok false
  return ok;
}

}  // namespace mavo::platform

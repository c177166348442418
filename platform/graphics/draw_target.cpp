#include "platform/graphics/draw_target.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graphics/cairo_trace.h"
#include "platform/storage/file_replace.h"

namespace mavo::platform {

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

// A row of cover copied in the pen's colour: runs of eight pixels the cover
// leaves alone or covers fully are taken at once.
void CopyPenRow(std::uint32_t* row, const std::uint8_t* cover, std::int32_t width, GciColor colour) {
  const std::uint32_t solid = colour & 0x00FFFFFFu;
  constexpr std::int32_t kRun = 8;
  for (std::int32_t x = 0; x < width;) {
    const std::int32_t n = std::min(kRun, width - x);
    if (n == kRun) {
      std::uint64_t run = 0;
      std::memcpy(&run, cover + x, kRun);
      if (run == 0) {
        x += kRun;
        continue;
      }
      if (run == ~std::uint64_t{0}) {
        std::fill(row + x, row + x + kRun, solid);
        x += kRun;
        continue;
      }
    }
    for (const std::int32_t end = x + n; x < end; ++x) {
      const std::uint8_t c = cover[x];
      if (c == 255) {
        row[x] = solid;
      } else if (c != 0) {
        row[x] = Blend(row[x] == kUnpaintedPixel ? 0x00FFFFFFu : row[x], colour, c);
      }
    }
  }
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
      CopyPenRow(row + area.left, coverRow + (area.left - coverLeft), area.Width(), colour);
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
  // The pixels are reached once, their size being the target's extent.
  void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) override {
    static_cast<void>(AccessPixels([&](WindowPixels& px) {  // a pixel target always has them
      GciRect limit{0, 0, px.width, px.height};
      if (clip) limit = IntersectRects(limit, clip->Bounds());
      if (limit.IsEmpty()) return;
      MixCoverage(px, RasterizeShapeInk(shape, limit), colour, mix, clip);
    }));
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
bool ClipsShape(const PixelRegion* clip, const GciRect& extent, GciRect& box) {
  if (!clip) return false;
  box = clip->Box();
  return extent.IsEmpty() || IntersectRects(box, extent) != extent;
}

void ClipTo(cairo_t* cr, const PixelRegion* clip, const GciRect& extent) {
  GciRect box;
  if (!ClipsShape(clip, extent, box)) return;
  cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
  cairo_clip(cr);
}

// A vector page: colours are set as they are; a PDF has no bitwise mixes, so
// XOR and mask steps are left out (they only show feedback on screens).
class PdfTarget final : public DrawTarget {
 public:
  // The file is written through our own stream: a write the disk refuses
  // is kept with its reason, where cairo's own file writer would let a
  // truncated file pass as finished.
  PdfTarget(const std::string& path, std::int32_t width, std::int32_t height)
      : path_(path), file_((errno = 0, std::fopen(path.c_str(), "wb"))), writeError_(file_ ? 0 : errno != 0 ? errno : EIO),
        width_(width), height_(height),
        surface_(cairo_pdf_surface_create_for_stream(&PdfTarget::Write, this, width * 72.0 / 96.0,
                                                     height * 72.0 / 96.0)),
        cr_(cairo_create(surface_)) {
    cairo_scale(cr_, 72.0 / 96.0, 72.0 / 96.0);
  }
  ~PdfTarget() override { Finish(); }
  GciRect Extent() const override { return {0, 0, width_, height_}; }
  void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) override {
    if (!cr_ || mix != kMixCopyPen) return;
    GciRect box;
    // Text leaves nothing in the context but its font, which the next run
    // mostly shares: unclipped runs go without a saved state and keep it.
    if (shape.kind == Shape::Kind::kText && (!clip || !ClipsShape(clip, shape.Extent(), box))) {
      SetSource(cr_, colour);
      TraceShape(cr_, shape, &font_);
      return;
    }
    // Set inside a saved state, a font is gone again after it, so the kept one still holds.
    cairo_save(cr_);
    if (clip) ClipTo(cr_, clip, shape.Extent());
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
    ok_ = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && writeError_ == 0;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (file_) {
      errno = 0;
      if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
      file_ = nullptr;
      ok_ = ok_ && writeError_ == 0;
    }
    if (writeError_ != 0) NoteFileWriteFailure(path_, writeError_);
    return ok_;
  }

 private:
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfTarget*>(closure);
    if (self->writeError_ != 0 || !self->file_) return CAIRO_STATUS_WRITE_ERROR;
    errno = 0;
    if (std::fwrite(data, 1, length, self->file_) != length) {
      self->writeError_ = errno != 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  std::string path_;
  std::FILE* file_;
  // Before the surface: its creation may write already.
  int writeError_ = 0;
  std::int32_t width_;
  std::int32_t height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  TracedFont font_;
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

bool WriteTargetPng(DrawTarget& target, const std::string& path) {
  bool ok = false;
  static_cast<void>(target.AccessPixels([&](WindowPixels& px) { ok = WritePixelsPng(path, px); }));  // no pixels leaves ok false
  return ok;
}

}  // namespace mavo::platform

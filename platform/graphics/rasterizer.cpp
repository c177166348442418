// Rasterises shapes with cairo into coverage masks; the pixels themselves are
// mixed by our own code, since cairo knows no bitwise raster operations.
#include "platform/graphics/cairo_trace.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace mavo::platform {
namespace {

// One character that ShownAsGlyph let through (never a surrogate half).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void SetDash(cairo_t* cr, int dash, double width) {
  const double u = std::max(width, 1.0);
  switch (dash) {
    case kDashDot: {
      const double d[] = {u, u};
      cairo_set_dash(cr, d, 2, 0);
      break;
    }
    case kDashDash: {
      const double d[] = {6 * u, 2 * u};
      cairo_set_dash(cr, d, 2, 0);
      break;
    }
    case kDashDashDot: {
      const double d[] = {6 * u, 2 * u, u, 2 * u};
      cairo_set_dash(cr, d, 4, 0);
      break;
    }
    case kDashDashDotDot: {
      const double d[] = {6 * u, 2 * u, u, 2 * u, u, 2 * u};
      cairo_set_dash(cr, d, 6, 0);
      break;
    }
    default: cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void AddContours(cairo_t* cr, const Shape& shape) {
  for (const auto& contour : shape.contours) {
    if (contour.empty()) continue;
    cairo_move_to(cr, contour[0].x, contour[0].y);
    for (std::size_t i = 1; i < contour.size(); ++i) cairo_line_to(cr, contour[i].x, contour[i].y);
    if (shape.closed) cairo_close_path(cr);
  }
}

// Faces made from font files, kept for the process and given back at its end
// (before cairo's own caches) so that nothing of them is left over.
class FileFaces {
 public:
  cairo_font_face_t* Get(const Shape& shape) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto key = std::make_tuple(shape.fontFile, shape.fontIndex, shape.bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    if (FcPattern* pattern = FcPatternCreate()) {
      FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(shape.fontFile.c_str()));
      FcPatternAddInteger(pattern, FC_INDEX, shape.fontIndex);
      FcPatternAddBool(pattern, FC_EMBOLDEN, shape.bold ? FcTrue : FcFalse);
      face = cairo_ft_font_face_create_for_pattern(pattern);
      FcPatternDestroy(pattern);
      if (face && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        face = nullptr;
      }
    }
    faces_.emplace(key, face);
    return face;
  }
  void Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& [key, face] : faces_) {
      if (face) cairo_font_face_destroy(face);
    }
    faces_.clear();
  }

 private:
  std::mutex lock_;
  std::map<std::tuple<std::string, int, bool>, cairo_font_face_t*> faces_;
};

FileFaces& Faces() {
  static FileFaces faces;
  return faces;
}

void ReleaseFacesAtExit() {
  static const bool registered = [] {
    Faces();
    std::atexit([] {
      Faces().Clear();
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  (void)registered;
}

// The slant given to an upright face asked to be italic.
constexpr double kSyntheticSlant = 0.2;

void SetText(cairo_t* cr, const Shape& shape) {
  ReleaseFacesAtExit();
  cairo_font_face_t* face = shape.fontFile.empty() ? nullptr : Faces().Get(shape);
  if (face) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, shape.family.c_str(),
                           shape.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           shape.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_matrix_t m;
  const double h = std::max(shape.pixelHeight, 1.0);
  const double w = shape.pixelWidth > 0 ? shape.pixelWidth * 2 : h;
  const double shear = face && shape.italic ? -kSyntheticSlant * h : 0.0;
  cairo_matrix_init(&m, w, 0, shear, h, 0, 0);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// How a glyph of a vertical line stands in its cell.
enum class VerticalForm { kUpright, kTurned, kRaised };

// Half-width characters and the full-width ones that run along the line
// (brackets, dashes, the long vowel mark) are turned a quarter clockwise;
// the full-width comma and full stop move to the upper right of the cell.
VerticalForm VerticalFormOf(char32_t c) {
  if (c < 0x2000 || (c >= 0xFF61 && c <= 0xFF9F)) return VerticalForm::kTurned;
  if (c >= 0x10000) return VerticalForm::kUpright;
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E:
      return VerticalForm::kRaised;
    case 0x2015: case 0x2025: case 0x2026: case 0x3008: case 0x3009: case 0x300A: case 0x300B:
    case 0x300C: case 0x300D: case 0x300E: case 0x300F: case 0x3010: case 0x3011: case 0x3014:
    case 0x3015: case 0x301C: case 0x30FC: case 0xFF08: case 0xFF09: case 0xFF0D: case 0xFF1C:
    case 0xFF1D: case 0xFF1E: case 0xFF3B: case 0xFF3D: case 0xFF5B: case 0xFF5D: case 0xFF5E:
      return VerticalForm::kTurned;
    default:
      return VerticalForm::kUpright;
  }
}

// A code that is no character (a lone surrogate half, a noncharacter such as
// a text's end unit) is refused by cairo, and the refusal stays with the
// context: nothing drawn on that page afterwards would show.
bool ShownAsGlyph(char32_t code) {
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  if (code >= 0xFDD0 && code <= 0xFDEF) return false;
  if (code > 0x10FFFF) return false;
  return (code & 0xFFFE) != 0xFFFE;
}

// Placed glyphs, and for each the index of its code in the shape.
struct GlyphRun {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<std::size_t> codes;
  void Clear() {
    glyphs.clear();
    codes.clear();
  }
};

// The run in one call, with its characters beside the glyphs (one each), so
// that a PDF keeps the text of glyphs its font cannot map back.
void ShowGlyphs(cairo_t* cr, const Shape& shape, const GlyphRun& run) {
  if (run.glyphs.empty()) return;
  const int count = static_cast<int>(run.glyphs.size());
  if (shape.edgeWidth > 0) {
    cairo_glyph_path(cr, run.glyphs.data(), count);
    return;
  }
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
  clusters.reserve(run.codes.size());
  for (const std::size_t i : run.codes) {
    const std::size_t before = utf8.size();
    AppendUtf8(utf8, shape.codes[i]);
    clusters.push_back({static_cast<int>(utf8.size() - before), 1});
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), run.glyphs.data(), count, clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

// The glyphs cairo makes of UTF-8 text in the context's font.
std::vector<cairo_glyph_t> GlyphsOfUtf8(cairo_t* cr, const std::string& utf8) {
  cairo_glyph_t* glyphs = nullptr;
  int made = 0;
  std::vector<cairo_glyph_t> out;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       &glyphs, &made, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
    out.assign(glyphs, glyphs + made);
  }
  cairo_glyph_free(glyphs);
  return out;
}

// The glyph each character got from a scaled font, kept with the font so
// that it goes when cairo lets the font go; -1 where the font gave none.
// Fonts are shared by every context, and a background print draws on a
// thread of its own.
using GlyphIndexCache = std::unordered_map<char32_t, long>;
cairo_user_data_key_t glyphCacheKey;
std::mutex glyphCacheLock;

GlyphIndexCache* GlyphCacheOf(cairo_scaled_font_t* font) {
  if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return nullptr;
  if (void* kept = cairo_scaled_font_get_user_data(font, &glyphCacheKey)) return static_cast<GlyphIndexCache*>(kept);
  auto cache = std::make_unique<GlyphIndexCache>();
  const auto release = [](void* p) { delete static_cast<GlyphIndexCache*>(p); };
  if (cairo_scaled_font_set_user_data(font, &glyphCacheKey, cache.get(), release) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return cache.release();
}

// The shape's characters as glyphs of the context's font, in the shape's
// order, not yet placed; a character the font gives no glyph is left out.
// cairo maps text one character to one glyph, so each character is asked
// once per font and its answer kept: a page asks for the same few thousand.
GlyphRun GlyphsOf(cairo_t* cr, const Shape& shape) {
  GlyphRun run;
  const std::size_t count = std::min(shape.codes.size(), shape.origins.size());
  run.glyphs.reserve(count);
  run.codes.reserve(count);
  const auto ask = [cr](char32_t code) -> long {
    std::string one;
    AppendUtf8(one, code);
    const std::vector<cairo_glyph_t> g = GlyphsOfUtf8(cr, one);
    return g.empty() ? -1 : static_cast<long>(g.front().index);
  };
  std::lock_guard<std::mutex> hold(glyphCacheLock);
  GlyphIndexCache* cache = GlyphCacheOf(cairo_get_scaled_font(cr));
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t code = shape.codes[i];
    if (code == 0 || !ShownAsGlyph(code)) continue;
    long index = -1;
    if (cache) {
      const auto [at, added] = cache->try_emplace(code, -1);
      if (added) at->second = ask(code);
      index = at->second;
    } else {
      index = ask(code);
    }
    if (index < 0) continue;
    run.glyphs.push_back(cairo_glyph_t{static_cast<unsigned long>(index), 0, 0});
    run.codes.push_back(i);
  }
  return run;
}

// The cell is pixelHeight across the column; a turned glyph keeps its
// baseline parallel to the column, its descent at the column's left. Glyphs
// standing upright go out together, and so do the turned ones that follow
// each other, in the rotation of the first of them (a column of Latin words
// is one call a run, not one a letter); each kind ends the group of the
// other before it, so that the column keeps its order.
void ShowVerticalGlyphs(cairo_t* cr, const Shape& shape, const cairo_font_extents_t& fe, const GlyphRun& all) {
  const double h = std::max(shape.pixelHeight, 1.0);
  const double fh = std::max(fe.height, 1.0);
  const double ascent = fe.ascent * h / fh;
  GlyphRun group;
  GlyphRun turned;
  ShapePoint turnedAt{};
  const auto showTurned = [&] {
    if (turned.glyphs.empty()) return;
    cairo_save(cr);
    cairo_translate(cr, turnedAt.x, turnedAt.y);
    cairo_rotate(cr, M_PI / 2);
    ShowGlyphs(cr, shape, turned);
    cairo_restore(cr);
    turned.Clear();
  };
  for (std::size_t k = 0; k < all.glyphs.size(); ++k) {
    cairo_glyph_t g = all.glyphs[k];
    const std::size_t i = all.codes[k];
    const ShapePoint o = shape.origins[i];
    const VerticalForm form = VerticalFormOf(shape.codes[i]);
    if (form != VerticalForm::kTurned) showTurned();
    switch (form) {
      case VerticalForm::kTurned: {
        ShowGlyphs(cr, shape, group);
        group.Clear();
        // The glyph's own origin, turned a quarter clockwise about the first
        // one's: down the column is along the turned baseline.
        const ShapePoint at{o.x + (h - ascent), o.y};
        if (turned.glyphs.empty()) turnedAt = at;
        g.x = at.y - turnedAt.y;
        g.y = turnedAt.x - at.x;
        turned.glyphs.push_back(g);
        turned.codes.push_back(i);
        continue;
      }
      case VerticalForm::kRaised:
        g.x = o.x + h * 0.6;
        g.y = o.y + ascent - h * 0.6;
        break;
      case VerticalForm::kUpright:
        g.x = o.x;
        g.y = o.y + ascent;
        break;
    }
    group.glyphs.push_back(g);
    group.codes.push_back(i);
  }
  showTurned();
  ShowGlyphs(cr, shape, group);
}

bool SameFont(const TracedFont& kept, const Shape& shape) {
  return kept.set && kept.pixelHeight == shape.pixelHeight && kept.pixelWidth == shape.pixelWidth &&
         kept.bold == shape.bold && kept.italic == shape.italic && kept.fontIndex == shape.fontIndex &&
         kept.fontFile == shape.fontFile && kept.family == shape.family;
}

}  // namespace

std::u32string CharactersOf(std::u16string_view units) {
  std::u32string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out += u;
    }
  }
  return out;
}

// Replays a shape onto any cairo context: used for masks and vector surfaces.
void TraceShape(cairo_t* cr, const Shape& shape, TracedFont* kept) {
  switch (shape.kind) {
    case Shape::Kind::kStroke:
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_set_line_width(cr, std::max(shape.lineWidth, 1.0));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      SetDash(cr, shape.dash, shape.lineWidth);
      AddContours(cr, shape);
      cairo_stroke(cr);
      break;
    case Shape::Kind::kFill:
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_set_fill_rule(cr, shape.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      AddContours(cr, shape);
      cairo_fill(cr);
      break;
    case Shape::Kind::kText: {
      cairo_font_extents_t fe;
      if (kept && SameFont(*kept, shape)) {
        fe = kept->extents;
      } else {
        SetText(cr, shape);
        cairo_font_extents(cr, &fe);
        if (kept) *kept = TracedFont{true, shape.family, shape.fontFile, shape.fontIndex, shape.bold,
                                     shape.italic, shape.pixelHeight, shape.pixelWidth, fe};
      }
      GlyphRun run = GlyphsOf(cr, shape);
      if (shape.vertical) {
        ShowVerticalGlyphs(cr, shape, fe, run);
      } else {
        for (std::size_t k = 0; k < run.glyphs.size(); ++k) {
          const ShapePoint o = shape.origins[run.codes[k]];
          run.glyphs[k].x = o.x;
          run.glyphs[k].y = shape.baseline ? o.y : o.y + fe.ascent * shape.pixelHeight / std::max(fe.height, 1.0);
        }
        ShowGlyphs(cr, shape, run);
      }
      if (shape.edgeWidth > 0) {
        cairo_set_line_width(cr, shape.edgeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_stroke(cr);
      }
      break;
    }
  }
}

namespace {

// The first and one past the last byte of row that are not 0; first == last for none.
void InkedSpan(const unsigned char* row, std::int32_t width, std::int32_t& first, std::int32_t& last) {
  std::int32_t x = 0;
  for (std::uint64_t word = 0; x + 8 <= width; x += 8) {
    std::memcpy(&word, row + x, 8);
    if (word != 0) break;
  }
  while (x < width && row[x] == 0) ++x;
  first = last = x;
  if (x == width) return;
  std::int32_t end = width;
  while (end > x && row[end - 1] == 0) --end;
  last = end;
}

// Draws the shape into a coverage surface over area, then copies the part
// of it inside the box to keep (the whole area, or only its inked pixels).
PixelRegion Rasterize(const Shape& shape, const GciRect& area, bool inkedOnly) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, area.Width(), area.Height());
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -area.left, -area.top);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  TraceShape(cr, shape);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  GciRect keep = {0, 0, area.Width(), area.Height()};
  if (inkedOnly) {
    keep = {area.Width(), area.Height(), 0, 0};
    for (std::int32_t y = 0; y < area.Height(); ++y) {
      std::int32_t first = 0, last = 0;
      InkedSpan(data + static_cast<std::ptrdiff_t>(y) * stride, area.Width(), first, last);
      if (first == last) continue;
      keep = {std::min(keep.left, first), std::min(keep.top, y), std::max(keep.right, last), y + 1};
    }
    if (keep.IsEmpty()) keep = {};
  }
  PixelRegion out =
      PixelRegion::Blank({area.left + keep.left, area.top + keep.top, area.left + keep.right, area.top + keep.bottom});
  for (std::int32_t y = keep.top; y < keep.bottom; ++y) {
    std::memcpy(out.MutableRow(area.top + y), data + static_cast<std::ptrdiff_t>(y) * stride + keep.left,
                static_cast<std::size_t>(keep.Width()));
  }
  cairo_surface_destroy(surface);
  return out;
}

// A fill of one rectangle on whole pixels (backgrounds, erased lines: most
// fills) covers exactly its pixels, fully, without being drawn.
bool IsWholePixelRectangle(const Shape& shape, GciRect& rect) {
  if (shape.kind != Shape::Kind::kFill || shape.contours.size() != 1 || shape.contours[0].size() != 4) return false;
  const auto& c = shape.contours[0];
  for (const ShapePoint& p : c) {
    if (p.x != std::floor(p.x) || p.y != std::floor(p.y) || std::fabs(p.x) > 1e8 || std::fabs(p.y) > 1e8) return false;
  }
  // Corners in order, the first edge across or down: the first and third corners are opposite.
  const bool acrossFirst = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
  const bool downFirst = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
  if (!acrossFirst && !downFirst) return false;
  rect = NormalizeRect({static_cast<std::int32_t>(c[0].x), static_cast<std::int32_t>(c[0].y),
                        static_cast<std::int32_t>(c[2].x), static_cast<std::int32_t>(c[2].y)});
  return true;
}

}  // namespace

PixelRegion RasterizeShape(const Shape& shape, const GciRect& limit) {
  const GciRect area = IntersectRects(IntersectRects(shape.Extent(), limit), kRasterLimit);
  if (area.IsEmpty()) return PixelRegion::Blank(area);
  return Rasterize(shape, area, false);
}

PixelRegion RasterizeShapeInk(const Shape& shape, const GciRect& limit) {
  if (GciRect rect; IsWholePixelRectangle(shape, rect)) {
    const GciRect inked = IntersectRects(rect, limit);
    return inked.IsEmpty() ? PixelRegion{} : PixelRegion::FromRect(inked);
  }
  const GciRect area = IntersectRects(IntersectRects(shape.Extent(), limit), kRasterLimit);
  if (area.IsEmpty()) return {};
  return Rasterize(shape, area, true);
}

GciRect Shape::Extent() const {
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
  auto take = [&](double x, double y, double grow) {
    l = std::min(l, x - grow);
    t = std::min(t, y - grow);
    r = std::max(r, x + grow);
    b = std::max(b, y + grow);
  };
  if (kind == Kind::kText) {
    const double h = std::max(pixelHeight, 1.0);
    const double w = pixelWidth > 0 ? pixelWidth * 2 : h;
    for (const auto& o : origins) {
      take(o.x, o.y, edgeWidth);
      take(o.x + 2 * w, o.y + 2 * h, 0);
      take(o.x - w, o.y - 2 * h, 0);
    }
  } else {
    const double grow = kind == Kind::kStroke ? lineWidth + 2 : 1;
    for (const auto& c : contours) {
      for (const auto& p : c) take(p.x, p.y, grow);
    }
  }
  if (l > r) return {};
  const auto clampi = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -1e8, 1e8)); };
  return {clampi(std::floor(l)), clampi(std::floor(t)), clampi(std::ceil(r)) + 1, clampi(std::ceil(b)) + 1};
}

Shape PixelStroke(const std::vector<GciPoint>& points, bool closed, int width, int dash) {
  Shape s;
  s.kind = Shape::Kind::kStroke;
  s.closed = closed;
  s.lineWidth = std::max(width, 1);
  s.dash = dash;
  // Odd widths centre on the pixel so that a one-pixel line covers one row.
  const double half = (static_cast<int>(s.lineWidth) % 2 == 1) ? 0.5 : 0.0;
  std::vector<ShapePoint> c;
  for (const auto& p : points) c.push_back({p.x + half, p.y + half});
  s.contours.push_back(std::move(c));
  return s;
}

Shape RectFill(const GciRect& rect) {
  Shape s;
  s.kind = Shape::Kind::kFill;
  s.closed = true;
  const GciRect r = NormalizeRect(rect);
  s.contours.push_back({{double(r.left), double(r.top)}, {double(r.right), double(r.top)},
                        {double(r.right), double(r.bottom)}, {double(r.left), double(r.bottom)}});
  return s;
}

}  // namespace mavo::platform

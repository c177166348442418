/*
 * Builds the font record that text is drawn with, either from a face and size or from a run's
 * format. For a run, PrepareRunFormat settles colours, effect widths and scales on a copy, and
 * BuildFromFormat then derives the record's kind, geometry, edge and fill blocks from that copy.
 * Both routes clear the whole record first, so the colour, face, placement and vertical setters
 * have to be called after an Init method, or their values are lost.
 */
#include "editor-control/rendering/gci_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {

namespace {

// Clears the whole array first so that no tail of a longer earlier name is left, and copies at
// most size - 1 units so that a terminator remains; a longer name is cut.
void CopyFace(platform::TexFontBlock& font, std::u16string_view face) {
  std::fill(std::begin(font.faceName), std::end(font.faceName), u'\0');
  const std::size_t n = std::min(face.size(), std::size(font.faceName) - 1);
  std::copy_n(face.begin(), n, font.faceName);
}

}  // namespace

void CGciText::SetFaceName(std::u16string_view face) { CopyFace(record_.font, face); }

bool CGciText::InitKind(std::int32_t kind, std::int32_t size) {
  record_ = {};
  record_.font.height = size;
  if (kind == 0) CopyFace(record_.font, kFaceMincho);
  if (kind == 1) CopyFace(record_.font, kFacePGothic);
  record_.geometry.size = size;
  valid_ = true;
  return true;
}

bool CGciText::InitMincho(std::int32_t widthSize, std::int32_t heightSize, std::int32_t ignored) {
  (void)ignored;  // kept for the callers' argument order; the two sizes decide
  record_ = {};
  CopyFace(record_.font, kFaceMincho);
  record_.font.width = widthSize;
  record_.font.height = heightSize;
  record_.geometry.size = heightSize;
  valid_ = true;
  return true;
}

namespace {

// Colours of one part under the context: paper-coloured text takes its
// effect form, and an effect of two lines keeps a gap over the first.
void PrepareGeometry(FormatGeometry& g, const FontCacheContext& context, bool reverse) {
  // A colour of 0 counts as unset, so a part with explicit black text also takes the context's
  // colour.
  if (g.textColour == 0) g.textColour = context.charColour;
  const COLORREF paper = context.paperColour;
  if (g.effect2 == 0) {
    g.secondColour = g.textColour;
    if (reverse) g.textColour = paper;
    return;
  }
  if (reverse) {
    g.secondColour = g.textColour;
    g.textColour = paper;
  } else {
    g.secondColour = paper;
  }
  g.lineWidth = 16;
  // The second line has to reach past the first: with effect1 20 and effect2 10, effect2 becomes
  // 50 and scales of 1000 drop to 950. An effect2 already above effect1 is kept and nothing
  // shrinks.
  if (g.effect2 <= g.effect1) {
    const std::int32_t cut = ClampedAdd(static_cast<std::int32_t>(g.effect1), 30);
    g.xScale = ClampedSub(g.xScale, cut);
    g.yScale = ClampedSub(g.yScale, cut);
    g.effect2 = g.effect1 + 30;
  }
}

platform::GciFontGeometry GeometryBlock(const FormatGeometry& g, std::int32_t size) {
  platform::GciFontGeometry b;
  b.size = size;
  // Turns per mille into 1024ths, multiplying in 64 bits so that the product cannot overflow: 1000
  // gives 1024 and 950 gives 972.
  b.xScale = ClampToInt32(std::int64_t(g.xScale) * 1024 / 1000);
  b.yScale = ClampToInt32(std::int64_t(g.yScale) * 1024 / 1000);
  b.offset1 = g.offset1;
  b.offset2 = g.offset2;
  b.angle = g.angle;
  b.effect1 = static_cast<std::int32_t>(g.effect1);
  b.effect2 = static_cast<std::int32_t>(g.effect2);
  b.mode = (g.effect1 != 0 || g.effect2 != 0) ? 3 : 2;
  return b;
}

// The edge of a part: the second colour at the effect's own width when it
// has a second line, else the text colour at the plain width.
platform::GciFontLineBlock EdgeBlock(const FormatGeometry& g) {
  constexpr std::int32_t kPlainEdgeWidth = 16;
  if (g.effect2 != 0) return {g.secondColour, -1, 0, g.lineWidth, 0, {}};
  return {g.textColour, -1, 0, kPlainEdgeWidth, 0, {}};
}

platform::GciFontLineBlock FillBlock(const FormatGeometry& g) { return {g.textColour, 1, 0, 0, 2, {}}; }

// The turn of a combined format: angle in tenths of a degree, the size
// scaled by the x scale (per mille).
platform::GciFontRotation RotationBlock(const FormatGeometry& g, std::int32_t size) {
  const double a = g.angle * std::numbers::pi / 1800.0;
  // Size 200 at x scale 1000 and angle 900 gives a cosine part of 0 and a sine part of 200.
  const double s = static_cast<double>(size) * g.xScale * 0.001;
  platform::GciFontRotation r;
  r.cosPart = ClampDoubleToInt32(std::round(std::cos(a) * s));
  r.sinPart = ClampDoubleToInt32(std::round(std::sin(a) * s));
  return r;
}

}  // namespace

// Works on a copy, so the same spec can be prepared again under another context with its unset
// colours still unset.
TextFormatBlock PrepareRunFormat(const FontCacheContext& context, const CharFontSpec& spec) {
  TextFormatBlock f = spec.format;
  f.vertical = context.vertical == 1 ? 1 : 0;
  f.derived = ClampedAdd(spec.derivedA, spec.derivedB);
  f.flagByte = 0;
  PrepareGeometry(f.geometry, context, spec.reverse != 0);
  if (f.twoPart != 0) PrepareGeometry(f.secondGeometry, context, spec.reverse != 0);
  return f;
}

bool CGciText::BuildFromFormat(const TextFormatBlock& format, const platform::TexFontBlock& font) {
  const FormatGeometry& g = format.geometry;
  record_ = {};
  record_.colour = g.textColour;
  record_.secondColour = g.secondColour;
  const bool decorated = g.offset1 != 0 || g.offset2 != 0 || g.effect1 != 0 || g.effect2 != 0;
  // Two parts outrank decoration. A turn alone decorates only when the format is rotatable and the
  // angle is no quarter turn: 450 does, 900 and 1800 do not.
  if (format.twoPart != 0) {
    record_.kind = platform::kFontTwoPart;
  } else if (decorated || (format.rotatable != 0 && g.angle % 900 != 0)) {
    record_.kind = platform::kFontDecorated;
  }
  record_.font = font;
  record_.vertical = format.vertical;
  record_.sizeValue = format.size;
  record_.placement = format.placement;
  record_.geometry = GeometryBlock(g, format.size);
  if (record_.kind == platform::kFontTwoPart) {
    record_.secondGeometry = GeometryBlock(format.secondGeometry, format.size);
    record_.rotation = RotationBlock(g, format.size);
  }
  if (record_.kind != platform::kFontPlain) {
    // Indexed like the record's edge and fill arrays, so Parts() must not exceed two here.
    const FormatGeometry* parts[2] = {&g, &format.secondGeometry};
    for (int p = 0; p < record_.Parts(); ++p) {
      record_.edge[p] = EdgeBlock(*parts[p]);
      record_.fill[p] = FillBlock(*parts[p]);
    }
  }
  valid_ = true;
  return true;
}

// Follows the choice made in EdgeBlock: a part with a second line has its edge in the second
// colour, so only its fill changes here. A plain record has no blocks to update.
void CGciText::SetTextColour(COLORREF colour) {
  record_.colour = colour;
  if (record_.kind == platform::kFontPlain) return;
  const platform::GciFontGeometry* parts[2] = {&record_.geometry, &record_.secondGeometry};
  for (int p = 0; p < record_.Parts(); ++p) {
    record_.fill[p].colour = colour;
    if (parts[p]->effect2 == 0) record_.edge[p].colour = colour;
  }
}

bool CGciText::InitFromFormat(const FontCacheContext& context, const CharFontSpec& spec) {
  return BuildFromFormat(PrepareRunFormat(context, spec), spec.font);
}

}  // namespace mavo::ovmavo

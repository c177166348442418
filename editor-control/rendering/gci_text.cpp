#include "editor-control/rendering/gci_text.h"

#include <algorithm>
#include <string_view>

namespace mavo::ovmavo {

namespace {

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
  (void)ignored;
  record_ = {};
  CopyFace(record_.font, kFaceMincho);
  record_.font.width = widthSize;
  record_.font.height = heightSize;
  record_.geometry.size = heightSize;
  valid_ = true;
  return true;
}

TextFormatBlock PrepareRunFormat(const FontCacheContext& context, const CharFontSpec& spec) {
  TextFormatBlock f = spec.format;
  FormatGeometry& g = f.geometry;
  f.vertical = context.vertical == 1 ? 1 : 0;
  f.derived = spec.derivedA + spec.derivedB;
  f.flagByte = 0;
  if (g.textColour == 0) g.textColour = context.charColour;
  const COLORREF paper = context.paperColour;
  if (g.effect2 == 0) {
    g.secondColour = g.textColour;
    if (spec.reverse != 0) g.textColour = paper;
    return f;
  }
  if (spec.reverse != 0) {
    g.secondColour = g.textColour;
    g.textColour = paper;
  } else {
    g.secondColour = paper;
  }
  g.lineWidth = 16;
  if (g.effect2 <= g.effect1) {
    const std::int32_t cut = static_cast<std::int32_t>(g.effect1) + 30;
    g.xScale -= cut;
    g.yScale -= cut;
    g.effect2 = g.effect1 + 30;
  }
  return f;
}

bool CGciText::BuildFromFormat(const TextFormatBlock& format, const platform::TexFontBlock& font) {
  const FormatGeometry& g = format.geometry;
  record_ = {};
  record_.colour = g.textColour;
  record_.secondColour = g.secondColour;
  const bool decorated = g.offset1 != 0 || g.offset2 != 0 || g.effect1 != 0 || g.effect2 != 0;
  if (format.twoPart != 0) {
    record_.kind = 2;
  } else if (decorated || (format.rotatable != 0 && g.angle % 900 != 0)) {
    record_.kind = 1;
  }
  record_.font = font;
  record_.vertical = format.vertical;
  record_.sizeValue = format.size;
  record_.placement = format.placement;
  platform::GciFontGeometry& b = record_.geometry;
  b.size = format.size;
  b.xScale = static_cast<std::int32_t>(std::int64_t(g.xScale) * 1024 / 1000);
  b.yScale = static_cast<std::int32_t>(std::int64_t(g.yScale) * 1024 / 1000);
  b.offset1 = g.offset1;
  b.offset2 = g.offset2;
  b.angle = g.angle;
  b.effect1 = static_cast<std::int32_t>(g.effect1);
  b.effect2 = static_cast<std::int32_t>(g.effect2);
  b.mode = (g.effect1 != 0 || g.effect2 != 0) ? 3 : 2;
  valid_ = true;
  return true;
}

bool CGciText::InitFromFormat(const FontCacheContext& context, const CharFontSpec& spec) {
  return BuildFromFormat(PrepareRunFormat(context, spec), spec.font);
}

}  // namespace mavo::ovmavo

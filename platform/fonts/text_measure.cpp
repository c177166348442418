// Run measurement: the face a font block names is found through fontconfig
// and its advances read with FreeType, unhinted, in font units scaled to the
// 1/1024 square the layout counts in.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/fonts/text_library.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

constexpr std::int32_t kBoldFrom = 600;
constexpr std::int32_t kUnknown = -1;
constexpr std::int32_t kNoGlyph = -2;

// The Japanese faces the library offers stand for the IPA outline fonts.
struct FaceMapping {
  std::u16string_view face;
  const char* family;
};
constexpr FaceMapping kFaceFamilies[] = {
    {u"IPA明朝", "IPAMincho"},
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"IPAゴシック", "IPAGothic"},
    {u"ＭＳ ゴシック", "IPAGothic"},
};
constexpr const char* kFallbackFamily = "IPAMincho";

std::atomic<TexMetric> currentMetric{TexMetric::kOutline};

std::string FamilyOf(const TexFontBlock& font) {
  const std::u16string_view name(font.faceName,
                                 std::find(std::begin(font.faceName), std::end(font.faceName), u'\0') - font.faceName);
  for (const FaceMapping& m : kFaceFamilies) {
    if (m.face == name) return m.family;
  }
  return name.empty() ? std::string(kFallbackFamily) : Utf16ToUtf8(name);
}

// Loaded faces by (family, bold, italic); a face that could not be had is
// kept as null so that it is not looked for again.
class FaceCache {
 public:
  ~FaceCache() {
    for (auto& [key, face] : faces_) {
      if (face) FT_Done_Face(face);
    }
    if (library_) FT_Done_FreeType(library_);
    // Hands back what fontconfig keeps for the process.
    if (fcStarted_) FcFini();
  }

  std::mutex& Lock() { return lock_; }

  // Advances of a face by code, measured once: -1 not yet, -2 no glyph.
  std::vector<std::int32_t>& Advances(FT_Face face) {
    std::vector<std::int32_t>& known = advances_[face];
    if (known.empty()) known.assign(0x10000, kUnknown);
    return known;
  }

  FT_Face Find(const std::string& family, bool bold, bool italic) {
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    FT_Face face = Load(family, bold, italic);
    faces_.emplace(key, face);
    return face;
  }

 private:
  FT_Face Load(const std::string& family, bool bold, bool italic) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
    if (!fcStarted_ && !(fcStarted_ = FcInit())) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FT_Face face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
    }
    FcPatternDestroy(match);
    if (face && face->units_per_EM == 0) {
      FT_Done_Face(face);
      face = nullptr;
    }
    return face;
  }

  std::mutex lock_;
  bool fcStarted_ = false;
  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FT_Face> faces_;
  std::map<FT_Face, std::vector<std::int32_t>> advances_;
};

FaceCache& Faces() {
  static FaceCache cache;
  return cache;
}

void MeasureOnGrid(const char16_t* codes, int count, std::int32_t* widths, bool* full) {
  for (int i = 0; i < count; ++i) {
    widths[i] = TexFixedGridAdvance(codes[i], kTexFullSquare);
    if (full) full[i] = widths[i] == kTexFullSquare;
  }
}

}  // namespace

void TexSetMetric(TexMetric metric) { currentMetric = metric; }

TexMetric TexGetMetric() { return currentMetric; }

bool TexMeasureRun(const TexFontBlock& font, const char16_t* codes, int count, std::int32_t* widths, bool* full) {
  if (count <= 0) return true;
  if (!codes || !widths) return false;
  if (currentMetric == TexMetric::kFixedGrid) {
    MeasureOnGrid(codes, count, widths, full);
    return true;
  }
  FaceCache& cache = Faces();
  std::lock_guard<std::mutex> hold(cache.Lock());
  FT_Face face = cache.Find(FamilyOf(font), font.weight >= kBoldFrom, font.italic != 0);
  if (!face) {
    MeasureOnGrid(codes, count, widths, full);
    return false;
  }
  const std::int64_t em = face->units_per_EM;
  std::vector<std::int32_t>& known = cache.Advances(face);
  for (int i = 0; i < count; ++i) {
    std::int32_t& advance = known[codes[i]];
    if (advance == kUnknown) {
      const FT_UInt glyph = FT_Get_Char_Index(face, codes[i]);
      const bool loaded = glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0;
      advance = loaded ? static_cast<std::int32_t>((face->glyph->advance.x * kTexFullSquare + em / 2) / em) : kNoGlyph;
    }
    widths[i] = advance == kNoGlyph ? TexFixedGridAdvance(codes[i], kTexFullSquare) : advance;
    if (full) full[i] = widths[i] >= kTexFullSquare;
  }
  return true;
}

}  // namespace mavo::platform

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
#include <optional>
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

// The faces the library offers and the outline families they are set in.
struct FaceMapping {
  std::u16string_view face;
  const char* family;
};
constexpr FaceMapping kFaceFamilies[] = {
    {u"IPA明朝", "IPAMincho"},        {u"ＭＳ 明朝", "IPAMincho"},       {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"IPAゴシック", "IPAGothic"},     {u"ＭＳ ゴシック", "IPAGothic"},    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"OrvaEditMark", "IPAGothic"},
};
constexpr const char* kFallbackFamily = "IPAMincho";
constexpr std::u16string_view kEditMarkFace = u"OrvaEditMark";

// The edit marks and the symbols they are shown as; every symbol is one the
// IPA Gothic face holds (the return mark takes the down-left arrow for that).
struct EditMark {
  char16_t code;
  char16_t symbol;
};
constexpr EditMark kEditMarks[] = {
    {54, u'□'}, {65, u'↙'}, {66, u'↓'}, {67, u'←'}, {68, u'→'}, {69, u'↑'}, {70, u'□'}, {71, u'■'},
    {72, u'△'}, {73, u'▲'}, {74, u'▽'}, {75, u'▼'}, {76, u'◇'}, {77, u'◆'}, {112, u'▶'}, {113, u'◀'},
};

std::atomic<TexMetric> currentMetric{TexMetric::kOutline};

std::u16string_view UnturnedFace(std::u16string_view face) {
  if (!face.empty() && face[0] == u'@') face.remove_prefix(1);
  return face;
}

std::u16string_view FaceNameOf(const TexFontBlock& font) {
  return {font.faceName,
          static_cast<std::size_t>(std::find(std::begin(font.faceName), std::end(font.faceName), u'\0') -
                                   font.faceName)};
}

std::string FamilyOf(const TexFontBlock& font) { return TexFamilyOfFace(FaceNameOf(font)); }

// The file fontconfig offers for a family in the Japanese language, with
// what the drawing must make of weight and slant.
bool MatchFaceFile(const std::string& family, bool bold, bool italic, TexFaceFile* out) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  bool found = false;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    TexFaceFile f;
    f.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
    // The match carries the weight and slant asked for; what the file lacks
    // the configuration asks to be made (emboldening, a shearing matrix).
    FcBool embolden = FcFalse;
    FcMatrix* shear = nullptr;
    f.emboldened = bold && FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
    f.slanted = italic && FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch && shear &&
                shear->xy != 0;
    *out = std::move(f);
    found = true;
  }
  FcPatternDestroy(match);
  return found;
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
    FT_Face face = Load(key);
    faces_.emplace(key, face);
    return face;
  }

  // The file of a family, looked up once.
  const TexFaceFile* File(const std::string& family, bool bold, bool italic) {
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = files_.find(key); it != files_.end()) return it->second ? &*it->second : nullptr;
    std::optional<TexFaceFile> file;
    if (fcStarted_ || (fcStarted_ = FcInit())) {
      TexFaceFile f;
      if (MatchFaceFile(family, bold, italic, &f)) file = std::move(f);
    }
    auto& kept = files_.emplace(key, std::move(file)).first->second;
    return kept ? &*kept : nullptr;
  }

 private:
  using Key = std::tuple<std::string, bool, bool>;

  FT_Face Load(const Key& key) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
    const TexFaceFile* file = File(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    if (!file) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file->path.c_str(), file->index, &face) != 0) return nullptr;
    if (face->units_per_EM == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  std::mutex lock_;
  bool fcStarted_ = false;
  FT_Library library_ = nullptr;
  std::map<Key, FT_Face> faces_;
  std::map<Key, std::optional<TexFaceFile>> files_;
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

std::string TexFamilyOfFace(std::u16string_view face) {
  face = UnturnedFace(face);
  for (const FaceMapping& m : kFaceFamilies) {
    if (m.face == face) return m.family;
  }
  return face.empty() ? std::string(kFallbackFamily) : Utf16ToUtf8(face);
}

bool TexIsEditMarkFace(std::u16string_view face) { return UnturnedFace(face) == kEditMarkFace; }

char16_t TexEditMarkSymbol(char16_t code) {
  for (const EditMark& m : kEditMarks) {
    if (m.code == code) return m.symbol;
  }
  return code;
}

bool TexFindFaceFile(const TexFontBlock& font, TexFaceFile* out) {
  if (!out) return false;
  FaceCache& cache = Faces();
  std::lock_guard<std::mutex> hold(cache.Lock());
  const TexFaceFile* file = cache.File(FamilyOf(font), font.weight >= kBoldFrom, font.italic != 0);
  if (!file) return false;
  *out = *file;
  return true;
}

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

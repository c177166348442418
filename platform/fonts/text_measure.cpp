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

// The pattern a family is asked for by, in the Japanese language; the
// caller destroys it.
FcPattern* FamilyPattern(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// The file of a matched font, with what the drawing must make of weight and
// slant: the match carries the weight and slant asked for, and what the file
// lacks the configuration asks to be made (emboldening, a shearing matrix).
bool FaceFileOf(FcPattern* match, bool bold, bool italic, TexFaceFile* out) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  TexFaceFile f;
  f.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
  FcBool embolden = FcFalse;
  FcMatrix* shear = nullptr;
  f.emboldened = bold && FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
  f.slanted = italic && FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch && shear &&
              shear->xy != 0;
  *out = std::move(f);
  return true;
}

// The file fontconfig offers for a family in the Japanese language.
bool MatchFaceFile(const std::string& family, bool bold, bool italic, TexFaceFile* out) {
  FcPattern* pattern = FamilyPattern(family, bold, italic);
  if (!pattern) return false;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  const bool found = FaceFileOf(match, bold, italic, out);
  FcPatternDestroy(match);
  return found;
}

// The first font of fontconfig's order for the family whose coverage holds
// the character: the face a character the family lacks is set in.
bool MatchLendingFile(const std::string& family, bool bold, bool italic, char32_t c, TexFaceFile* out) {
  FcPattern* pattern = FamilyPattern(family, bold, italic);
  if (!pattern) return false;
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  bool found = false;
  for (int i = 0; sorted && !found && i < sorted->nfont; ++i) {
    FcCharSet* coverage = nullptr;
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &coverage) != FcResultMatch || !coverage ||
        !FcCharSetHasChar(coverage, c)) {
      continue;
    }
    if (FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i])) {
      found = FaceFileOf(prepared, bold, italic, out);
      FcPatternDestroy(prepared);
    }
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  return found;
}

std::int32_t GlyphAdvance(FT_Face face, char32_t c) {
  const FT_UInt glyph = FT_Get_Char_Index(face, c);
  const bool loaded = glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0;
  const std::int64_t em = face->units_per_EM;
  return loaded ? static_cast<std::int32_t>((face->glyph->advance.x * kTexFullSquare + em / 2) / em) : kNoGlyph;
}

// A character past the 16-bit range takes a full square on the grid.
std::int32_t GridAdvance(char32_t c) {
  return c < 0x10000 ? TexFixedGridAdvance(static_cast<char16_t>(c), kTexFullSquare) : kTexFullSquare;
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

  // The face a block is set in and its advances; null when it cannot be had.
  FT_Face FaceOf(const TexFontBlock& font, std::vector<std::int32_t>*& advances) {
    FT_Face face = nullptr;
    if (!FindLastMeasured(font, face, advances)) {
      face = Find(FamilyOf(font), font.weight >= kBoldFrom, font.italic != 0);
      advances = face ? &Advances(face) : nullptr;
      NoteLastMeasured(font, face, advances);
    }
    return face;
  }

  // Runs come one after another in few faces: the blocks measured last
  // answer without the family's name being made again.
  bool FindLastMeasured(const TexFontBlock& font, FT_Face& face, std::vector<std::int32_t>*& advances) const {
    const bool bold = font.weight >= kBoldFrom;
    const bool italic = font.italic != 0;
    for (const LastMeasured& m : last_) {
      if (m.valid && m.bold == bold && m.italic == italic &&
          std::equal(std::begin(font.faceName), std::end(font.faceName), std::begin(m.faceName))) {
        face = m.face;
        advances = m.advances;
        return true;
      }
    }
    return false;
  }
  void NoteLastMeasured(const TexFontBlock& font, FT_Face face, std::vector<std::int32_t>* advances) {
    LastMeasured& m = last_[nextLast_];
    nextLast_ = (nextLast_ + 1) % std::size(last_);
    std::copy(std::begin(font.faceName), std::end(font.faceName), std::begin(m.faceName));
    m.bold = font.weight >= kBoldFrom;
    m.italic = font.italic != 0;
    m.face = face;
    m.advances = advances;
    m.valid = true;
  }

  // A character's advance in a face: from the face's table in the 16-bit
  // range, else measured once.
  std::int32_t AdvanceOf(FT_Face face, std::vector<std::int32_t>& known, char32_t c) {
    if (c < 0x10000) {
      std::int32_t& advance = known[c];
      if (advance == kUnknown) advance = GlyphAdvance(face, c);
      return advance;
    }
    const auto [at, added] = wideAdvances_.try_emplace({face, c}, kUnknown);
    if (added) at->second = GlyphAdvance(face, c);
    return at->second;
  }

  // The face that lends a character the family lacks, looked up once; null
  // when no face has it.
  const TexFaceFile* LendingFile(const std::string& family, bool bold, bool italic, char32_t c) {
    const auto key = std::make_tuple(family, bold, italic, c);
    if (auto it = lending_.find(key); it != lending_.end()) return it->second ? &*it->second : nullptr;
    std::optional<TexFaceFile> file;
    if (fcStarted_ || (fcStarted_ = FcInit())) {
      TexFaceFile f;
      if (MatchLendingFile(family, bold, italic, c, &f)) file = std::move(f);
    }
    auto& kept = lending_.emplace(key, std::move(file)).first->second;
    return kept ? &*kept : nullptr;
  }

  // The advance of a character the block's face lacks: in the face that
  // lends it, else on the grid. Kept for the block's face.
  std::int32_t LentAdvance(FT_Face own, const TexFontBlock& font, char32_t c) {
    const auto [at, added] = lentAdvances_.try_emplace({own, c}, kUnknown);
    if (!added) return at->second;
    std::int32_t advance = GridAdvance(c);
    // A control stands for a line end or a mark, measured on the grid.
    const TexFaceFile* file =
        c < 0x20 ? nullptr : LendingFile(FamilyOf(font), font.weight >= kBoldFrom, font.italic != 0, c);
    if (file) {
      if (FT_Face lender = FindByFile(*file)) {
        const std::int32_t lent = AdvanceOf(lender, Advances(lender), c);
        if (lent != kNoGlyph) advance = lent;
      }
    }
    at->second = advance;
    return advance;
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
    const TexFaceFile* file = File(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    return file ? LoadFile(*file) : nullptr;
  }

  FT_Face LoadFile(const TexFaceFile& file) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) return nullptr;
    if (face->units_per_EM == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // A lending face by its file; measured in the same units as any other.
  FT_Face FindByFile(const TexFaceFile& file) {
    const auto key = std::make_tuple(file.path, file.index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    FT_Face face = LoadFile(file);
    byFile_.emplace(key, face);
    if (face) faces_.emplace(std::make_tuple("\x01" + file.path, false, false), face);  // freed with the others
    return face;
  }

  std::mutex lock_;
  bool fcStarted_ = false;
  FT_Library library_ = nullptr;
  std::map<Key, FT_Face> faces_;
  std::map<Key, std::optional<TexFaceFile>> files_;
  std::map<FT_Face, std::vector<std::int32_t>> advances_;
  std::map<std::pair<FT_Face, char32_t>, std::int32_t> wideAdvances_;
  std::map<std::pair<FT_Face, char32_t>, std::int32_t> lentAdvances_;
  std::map<std::tuple<std::string, bool, bool, char32_t>, std::optional<TexFaceFile>> lending_;
  std::map<std::tuple<std::string, int>, FT_Face> byFile_;
  struct LastMeasured {
    bool valid = false;
    char16_t faceName[sizeof(TexFontBlock::faceName) / sizeof(char16_t)] = {};
    bool bold = false;
    bool italic = false;
    FT_Face face = nullptr;
    std::vector<std::int32_t>* advances = nullptr;
  } last_[4];
  std::size_t nextLast_ = 0;
};

FaceCache& Faces() {
  static FaceCache cache;
  return cache;
}

bool StartsPair(const char16_t* codes, int count, int i) {
  return TexIsHighSurrogate(codes[i]) && i + 1 < count && TexIsLowSurrogate(codes[i + 1]);
}

void MeasureOnGrid(const char16_t* codes, int count, std::int32_t* widths, bool* full) {
  for (int i = 0; i < count; ++i) {
    widths[i] = TexFixedGridAdvance(codes[i], kTexFullSquare);
    if (full) full[i] = widths[i] == kTexFullSquare;
    if (StartsPair(codes, count, i)) {
      ++i;
      widths[i] = 0;
      if (full) full[i] = full[i - 1];
    }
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
  std::vector<std::int32_t>* advances = nullptr;
  FT_Face face = cache.FaceOf(font, advances);
  if (!face) {
    MeasureOnGrid(codes, count, widths, full);
    return false;
  }
  std::vector<std::int32_t>& known = *advances;
  for (int i = 0; i < count; ++i) {
    const char16_t unit = codes[i];
    if (!StartsPair(codes, count, i)) {
      std::int32_t& advance = known[unit];
      if (advance == kUnknown) advance = GlyphAdvance(face, unit);
      widths[i] = advance == kNoGlyph ? cache.LentAdvance(face, font, unit) : advance;
      if (full) full[i] = widths[i] >= kTexFullSquare;
      continue;
    }
    const char32_t c = TexCodePoint(unit, codes[i + 1]);
    const std::int32_t advance = cache.AdvanceOf(face, known, c);
    widths[i] = advance == kNoGlyph ? cache.LentAdvance(face, font, c) : advance;
    if (full) full[i] = widths[i] >= kTexFullSquare;
    // The second unit goes with the first: set the same way, taking no room.
    ++i;
    widths[i] = 0;
    if (full) full[i] = full[i - 1];
  }
  return true;
}

void TexFallbackFaces(const TexFontBlock& font, const char32_t* characters, int count, int* faceOf,
                      std::vector<TexFaceFile>* faces) {
  if (!characters || !faceOf || !faces) return;
  std::fill_n(faceOf, std::max(count, 0), -1);
  if (count <= 0 || currentMetric == TexMetric::kFixedGrid) return;
  FaceCache& cache = Faces();
  std::lock_guard<std::mutex> hold(cache.Lock());
  std::vector<std::int32_t>* advances = nullptr;
  FT_Face face = cache.FaceOf(font, advances);
  if (!face) return;
  std::string family;
  for (int i = 0; i < count; ++i) {
    const char32_t c = characters[i];
    if (c < 0x20 || cache.AdvanceOf(face, *advances, c) != kNoGlyph) continue;
    if (family.empty()) family = FamilyOf(font);
    const TexFaceFile* file = cache.LendingFile(family, font.weight >= kBoldFrom, font.italic != 0, c);
    if (!file) continue;
    const auto at = std::find(faces->begin(), faces->end(), *file);
    faceOf[i] = static_cast<int>(at - faces->begin());
    if (at == faces->end()) faces->push_back(*file);
  }
}

}  // namespace mavo::platform

namespace mavo::platform {

bool TexTextMetrics(const TexFontBlock& font, TexTextMetricsRecord* out) {
  if (!out) return false;
  const std::int64_t asked = font.height < 0 ? -static_cast<std::int64_t>(font.height) : font.height;
  const std::int64_t size = asked == 0 ? kTexDefaultTextHeight : std::min<std::int64_t>(asked, kTexLongestTextHeight);
  // The grid's face: the character height is the em, a half-width cell half of it.
  const auto grid = [&] {
    out->height = static_cast<std::int32_t>(size);
    out->aveCharWidth = static_cast<std::int32_t>(size / 2);
    return true;
  };
  if (currentMetric == TexMetric::kFixedGrid) return grid();
  FaceCache& cache = Faces();
  std::lock_guard<std::mutex> hold(cache.Lock());
  std::vector<std::int32_t>* advances = nullptr;
  FT_Face face = cache.FaceOf(font, advances);
  if (!face || face->units_per_EM == 0) return !grid();
  const std::int64_t unitsPerEm = face->units_per_EM;
  const std::int64_t cell = static_cast<std::int64_t>(face->ascender) - face->descender;
  if (cell <= 0) return !grid();
  // A negative height asks for the character (em) height, a positive one for the cell's.
  const std::int64_t em = font.height > 0 ? size * unitsPerEm / cell : size;
  out->height = static_cast<std::int32_t>((cell * em + unitsPerEm / 2) / unitsPerEm);
  const std::int32_t x = GlyphAdvance(face, U'x');
  const std::int64_t xWidth = x == kNoGlyph ? kTexFullSquare / 2 : x;
  out->aveCharWidth = static_cast<std::int32_t>((xWidth * em + kTexFullSquare / 2) / kTexFullSquare);
  return true;
}

}  // namespace mavo::platform

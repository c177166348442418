// The families come from fontconfig's list of fonts; a font's character sets
// from the languages its coverage serves.

#include "platform/fonts/font_families.h"

#include <fontconfig/fontconfig.h>

#include <map>

#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Ties a fontconfig language tag to the character-set bit that a font covering that language
// earns.
struct LanguageSet {
  const char* language;
  std::uint32_t bit;
};
constexpr LanguageSet kLanguageSets[] = {
    {"en", kFontSetAnsi},    {"ja", kFontSetShiftJis}, {"zh-cn", kFontSetGb2312}, {"ko", kFontSetHangeul},
    {"zh-tw", kFontSetBig5}, {"el", kFontSetGreek},    {"ru", kFontSetRussian},
};

// Takes the first language set of the font, which stays owned by the pattern and is not freed
// here. The answer is never 0, so a font always leaves at least kFontSetOther on its family.
std::uint32_t SetsOf(FcPattern* font) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch || !languages) return kFontSetOther;
  std::uint32_t sets = 0;
  for (const LanguageSet& l : kLanguageSets) {
    // Only an exact match counts: fontconfig answers "different territory" when zh-cn is asked of
    // a zh-tw font, and accepting that would mix the two Chinese sets.
    if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(l.language)) == FcLangEqual) sets |= l.bit;
  }
  return sets ? sets : kFontSetOther;
}

}  // namespace

std::vector<FontFamily> ListFontFamilies() {
  std::vector<FontFamily> out;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
  FcFontSet* fonts = all && wanted ? FcFontList(nullptr, all, wanted) : nullptr;
  std::map<std::string, std::size_t> seen;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    const std::string name(reinterpret_cast<const char*>(family));
    // The map holds the index the family gets in out. A second font of a family finds the first
    // one's index, so its sets are added there and no entry is repeated.
    const auto [at, fresh] = seen.emplace(name, out.size());
    if (fresh) out.push_back({Utf8ToUtf16(name), 0});
    out[at->second].charSets |= SetsOf(fonts->fonts[i]);
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (wanted) FcObjectSetDestroy(wanted);
  if (all) FcPatternDestroy(all);
  return out;
}

}  // namespace mavo::platform

#pragma once
// The font choices of a page setup by name: the three special numbers
// (standard, Japanese, roman font) and the document's fonts, with the style
// words the host's font lists show.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CFontTable;

// Kinds of a page font lookup.
enum PageFontKind : int { kPageFontJapanese = 1, kPageFontKana, kPageFontRoman, kPageFontNumeric, kPageFontAny };

// "標準", "和文ﾌｫﾝﾄ", "欧文ﾌｫﾝﾄ" for the special numbers; else the face name
// with ",太字 斜体", ",斜体" or ",太字" by the font's style; empty for a
// number the table does not hold.
[[nodiscard]] std::u16string PageFontName(CFontTable* fonts, std::uint16_t font);

// The number of a name: the special names always; a font the table holds
// whatever the kind; else a face the text library knows and that suits the
// kind, added to the table. False, out untouched, otherwise.
[[nodiscard]] bool LookupPageFont(CFontTable& fonts, std::u16string_view name, int kind, std::uint16_t& out);

}  // namespace mavo::ovmavo

#pragma once
// The items an HTML import keeps aside while it builds the document: the
// objects the engine reported and the tables cut from the text, as the
// bytes the item store holds; the list markers of list paragraphs; the
// placeholder helpers over a text store; and the rule element.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::platform {
struct HtmlParsedSolid;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CHtmlConversion;
class CTextStore;
struct HtmlTextArea;

// An object: the tag-data handles of its parsed form and of its map (0
// none), its hyperlink, the map's base and the solid's own base.
struct HtmlImportItem {
  std::uint32_t solid = 0;
  std::uint32_t map = 0;
  std::u16string address, second, mapBase, base;
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const;
  [[nodiscard]] bool Read(const std::vector<std::uint8_t>& bytes);
};

// What an object's entry in the download list keeps for the set-up after
// the fetch: the use type (0 picture or movie, 1 picture with a map, 2
// plug-in, 3 applet), the item, and the kind it was kept under.
struct HtmlImportUse {
  std::int32_t type = 0;
  std::int32_t kind = 0;
  HtmlImportItem item;
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const;
  [[nodiscard]] bool Read(const std::vector<std::uint8_t>& bytes);
};

// An HTML width or height: unit 1 screen pixels, 2 percent; a value of 0
// (or another unit) is not given.
struct HtmlLength {
  std::int32_t value = 0;
  std::int32_t unit = 0;
};
// The length an attribute gives ("120", "50%").
[[nodiscard]] HtmlLength HtmlLengthOf(std::u16string_view attribute);

// An object's shown size in hundredths of a millimetre from its HTML width
// and height and its own size, on a page of that text area; inside a
// ruled-line cell of cell grid positions (0: none) the cell's share of the
// width. Percentages above 100 count as 100, and the size is fitted into
// the width and the page's text height.
void ComputeObjectSize(const HtmlTextArea& page, std::int32_t cell, HtmlLength width, HtmlLength height,
                       std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t& outWidth,
                       std::int32_t& outHeight);
// The same, unlimited and unfitted: the size an image map's numbers refer to.
void ComputeMapImageSize(const HtmlTextArea& page, std::int32_t cell, HtmlLength width, HtmlLength height,
                         std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t& outWidth,
                         std::int32_t& outHeight);
// Screen pixels as hundredths of a millimetre.
[[nodiscard]] std::int32_t HtmlPixelsToHundredths(std::int32_t pixels);

// A table: the engine's table data (a tag-data handle), its first and last
// position in the engine's text, and a copy of its units and records.
struct HtmlImportTableItem {
  std::uint32_t data = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::vector<char16_t> units;
  std::vector<CharAttr> records;
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const;
  [[nodiscard]] bool Read(const std::vector<std::uint8_t>& bytes);
};

// The marker of list item number (from 1) of a list type 12-19; empty for
// another type.
[[nodiscard]] std::u16string HtmlListMarker(std::int32_t type, std::int32_t number);

// Placeholder elements over a text store.
[[nodiscard]] int FindNextPlaceholder(CTextStore& text, std::int32_t from, std::int32_t& position);
[[nodiscard]] int ReadPlaceholder(CTextStore& text, std::int32_t position, std::int32_t& kind, std::int32_t& key,
                                  std::int32_t& third);
// Marks at the position move past the placeholder first; 1 when its 18
// units went.
[[nodiscard]] int RemovePlaceholder(CTextStore& text, CDocumentModel* model, std::int32_t position);

// The rule element (type 9, 30 units) for an HR at position: 1, also when a
// width of 0 inserts nothing; 0 when it cannot go in.
[[nodiscard]] int BuildHtmlRule(const CHtmlConversion& conversion, CTextStore& text,
                                const platform::HtmlParsedSolid& rule, std::int32_t position);
// The thickness class of a rule's size: 1 up to 2, 2 for 3 or 4, 3 above.
[[nodiscard]] std::int32_t HtmlRuleThicknessClass(std::int32_t size);

}  // namespace mavo::ovmavo

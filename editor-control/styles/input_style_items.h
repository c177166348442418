#pragma once
// The attribute items of the input style, as the IInputStyle members reach
// them by number: each item's set, removal and reading on a character record,
// and the events a change fires.

#include <cstdint>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

enum InputStyleItem : int {
  kItemCharSize, kItemCharAdjustment, kItemCharVRatio, kItemCharHRatio, kItemFontName, kItemItalic, kItemBold,
  kItemJapaneseFontName, kItemKanaFontName, kItemRomanFontName, kItemNumericFontName, kItemUnderLine, kItemPattern,
  kItemUpperLine, kItemStrikeThrough, kItemCharBorder, kItemOpenFaceEdge, kItemOpenFacePattern, kItemReverse,
  kItemRotateAngle, kItemCharColor, kItemShadow, kItemShadowColor, kItemAsideDot, kItemDecoColor,
  kInputStyleItems
};

class CInputStyleItems {
 public:
  [[nodiscard]] static bool IsFontItem(int item) {
    return item == kItemFontName || (item >= kItemJapaneseFontName && item <= kItemNumericFontName);
  }
  // Whether the record itself gives the attribute (switches non-zero,
  // decorations with their presence bit).
  [[nodiscard]] static bool Holds(const CharAttr& r, int item);
  // The item's value in the record as its member answers it (the size in
  // hundredths of a millimetre); false for the font items.
  [[nodiscard]] static bool Read(const CharAttr& r, int item, std::int32_t& value);
  // Stores the value where the attribute is not pending or differs (a plain
  // store for the items that fire nothing); answers the event items to fire,
  // a bit each in xovInputStyleChanged's order.
  [[nodiscard]] static std::uint16_t Set(CharAttr& r, int item, std::int32_t value);
  // Returns the attribute to its unset value; answers the event items.
  // `rured` keeps a removed ratio at 100, as the classical-text mode types.
  [[nodiscard]] static std::uint16_t Clear(CharAttr& r, int item, bool rured);
};

}  // namespace mavo::ovmavo

/*
 * Answers the input style's questions about character classes and font kinds by forwarding both to
 * CEditAttrText; only an empty run is answered here.
 */
#include "editor-control/styles/input_unit_classes.h"

#include "editor-control/styles/edit_attr_text.h"

namespace mavo::ovmavo {

// ClassifyUnit returns the engine's class value unconverted, so a renumbering on either side has
// to fail to compile.
static_assert(InputUnitClasses::kSpecial == kClassSpecial && InputUnitClasses::kTab == kClassTab &&
              InputUnitClasses::kUnitFour == kClassFour);

std::uint32_t CAttrTextUnitClasses::ClassifyUnit(const char16_t* units, std::size_t available,
                                                 std::int32_t& length) const {
  length = 1;
  if (available == 0) return 0;
  return CEditAttrText::ClassifyUnit(units, available, length);
}

bool CAttrTextUnitClasses::FontSuitsKind(const platform::TexFontBlock& block, int kind) const {
  return CEditAttrText::FontSuitsKind(block, kind);
}

}  // namespace mavo::ovmavo

#pragma once
// The character attribute engine's unit classes and font scripts as the
// input style below it asks for them. Stateless; the control keeps one.

#include "editor-control/editing/edit_children.h"

namespace mavo::ovmavo {

class CAttrTextUnitClasses final : public InputUnitClasses {
 public:
  [[nodiscard]] std::uint32_t ClassifyUnit(const char16_t* units, std::size_t available,
                                           std::int32_t& length) const override;
  [[nodiscard]] bool FontSuitsKind(const platform::TexFontBlock& block, int kind) const override;
};

}  // namespace mavo::ovmavo

// The character's own record over the format it is laid out by.

#include "editor-control/layout/char_layout_format.h"

#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_rules.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kPerMille = 1000;
}  // namespace

CharFormat CharLayoutFormat(CTextPart& part) {
  CharFormat f = part.GetCharFormat();
  // A form 0 shift is in thousandths of the size: 250 at size 400 gives 100. It is resolved before
  // the early return so that this path hands out page units too.
  if (f.baseShiftForm == 0) f.baseShift = static_cast<std::int16_t>(f.baseShift * f.charSize / kPerMille);
  if (!part.HasDirectAttributes() || part_rules::IsBreakUnit(part.GetCurrentUnit())) return f;
  // The character's own size has to be in place first, as the relative shift below is taken of it.
  f.charSize = part.GetCharCellWidth();
  f.horzRatio = static_cast<std::uint16_t>(part.GetCharHorzRatio());
  f.vertRatio = static_cast<std::uint16_t>(part.GetCharVertRatio());
  f.rotation = static_cast<std::int16_t>(part.GetRotateAngle());
  f.basePosition = static_cast<std::uint8_t>(part.GetBasePosition());
  f.prohibitDivide = static_cast<std::uint8_t>(part.GetProhibitDivide());
  f.switch18 = static_cast<std::uint8_t>(part.GetCharSwitch18());
  const FormValue shift = part.GetBaseShift();
  f.baseShiftForm = static_cast<std::uint8_t>(shift.form);
  // The format's shift is replaced, not added to: 250 at an own size of 800 gives 200.
  f.baseShift = static_cast<std::int16_t>(shift.form == 0 ? shift.value * f.charSize / kPerMille : shift.value);
  return f;
}

std::int16_t CharLayoutFont(CTextPart& part, char16_t& unit) {
  // Unlike in CharLayoutFormat, a break unit with its own record is not set apart here.
  const int mode = part.HasDirectAttributes() ? 0 : -1;
  return static_cast<std::int16_t>(part.GetCurrentFont(mode, unit));
}

}  // namespace mavo::ovmavo

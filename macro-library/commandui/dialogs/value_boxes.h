#pragma once
// Numeric boxes of the dialogs beside their unit buttons: lengths kept in
// millimetres and shown in the unit the button names (millimetres, inches,
// points, quarter millimetres) or in the dialog's relative unit (percent,
// characters, lines), checked against their range when editing ends.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// Units: 0 mm, 1 in, 2 P, 3 H, 4 the kind's relative unit.
inline constexpr std::int32_t kRelativeUnit = 4;

// x from one unit to another; relative values are never converted.
[[nodiscard]] double ConvertUnitValue(std::int32_t from, double x, std::int32_t to);
// x converted, rounded to the decimals of (to, kind) and written with them.
[[nodiscard]] std::u16string FormatUnitValue(std::int32_t from, double x, std::int32_t to, std::int32_t kind);
// The decimals a box shows in that unit for that kind; -1 for none known.
[[nodiscard]] std::int32_t GetUnitDecimals(std::int32_t unit, std::int32_t kind);
[[nodiscard]] std::u16string GetUnitCaptionText(std::int32_t unit, std::int32_t kind);

// Binds the CU_ and APLIB_DLG value-box names.
void BindValueBoxFunctions();

// Lets go of the two labels a combo's range was shown in.
void ReleaseRangeLabels();

}  // namespace mavo::mavolib

#pragma once
// What the edit commands and the Edit object ask of the caret engine: the
// overlay worker, the highlight switch and the point of a column.

#include <cstdint>

namespace mavo::ovmavo {

class CEditCaret;
class CRangeUnit;

namespace caret_services {

// The overlay worker: changes the overlay of the caret's place to a mode;
// nonzero on success with result 0, else 0 with the check's message id in
// result, or kOverlayChangeNotDone where the overlay's lines could not change.
inline constexpr std::int32_t kOverlayChangeNotDone = -1;
[[nodiscard]] int ChangeOverlay(CEditCaret& caret, std::int16_t mode, std::int32_t& result);
// 0 when the overlay of the caret's place may change (it stands on an
// overlay paper of the main text), else the host's message id.
[[nodiscard]] std::int32_t TestOverlay(CEditCaret& caret);
// 0 when the range's pages may become overlay pages, else the host's message id.
[[nodiscard]] std::int32_t TestOverlayRange(CEditCaret& caret, CRangeUnit& range);
// The range's pages made overlay pages of a mode: marked in the text, their
// papers flipped and the view refreshed. 1, or 0 with the refusal's message
// id in result.
[[nodiscard]] int SetOverlayRange(CEditCaret& caret, CRangeUnit& range, std::int16_t mode, std::int32_t& result);
// Switches the highlight; 0 or more on success.
[[nodiscard]] int SwitchHighlight(CEditCaret& caret, bool on);
// The page point of a column of a line of the caret's text (hundredths of a
// millimetre); option 1 adds the line's height; false when there is none.
[[nodiscard]] bool PointOfColumn(CEditCaret& caret, std::int32_t column, std::int32_t line, std::int32_t option,
                                 std::int32_t& x, std::int32_t& y);

}  // namespace caret_services
}  // namespace mavo::ovmavo

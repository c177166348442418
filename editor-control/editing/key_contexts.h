#pragma once
// What the Tab and the down-to-field keys mean at the caret: the context
// each key's worker acts on.

namespace mavo::ovmavo {

class CEditPublic;

// Tab: 0 nothing, 1 ordinary text, 2 on a field, 3 field jumping is on, 4 in
// a ruled-line table. The ruled-line edit modes know tables only.
inline constexpr int kTabNothing = 0;
inline constexpr int kTabText = 1;
inline constexpr int kTabOnField = 2;
inline constexpr int kTabFieldJumping = 3;
inline constexpr int kTabRuledLine = 4;
[[nodiscard]] int ClassifyTabContext(CEditPublic& edit, int controlMode);

// The down-to-field key in text: 1 the caret's column ends with a field,
// else 2 while field jumping is off, 3 while it is on.
inline constexpr int kDownOnField = 1;
inline constexpr int kDownText = 2;
inline constexpr int kDownFieldJumping = 3;
[[nodiscard]] int ClassifyDownContext(CEditPublic& edit);

}  // namespace mavo::ovmavo

#pragma once
// Engine services the caret's pointer handling and the paste engine call.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;

// The pointer stands on a markup element: with the document's markup-click
// state bit the control fires xovSGMLTagClicked (3, 8, 8) and 1 is given; else 0.
[[nodiscard]] int FireSgmlTagClicked(CEditPublic& engine);

}  // namespace mavo::ovmavo

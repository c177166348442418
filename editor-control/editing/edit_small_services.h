#pragma once
// Engine services the caret's pointer handling and the paste engine call.

#include <cstdint>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CEditPublic;

// A dragged SGML list item at a main text position through the document's
// SGML library; the lines it changed are laid out again. The units inserted,
// -1 without the library or when it refuses.
[[nodiscard]] std::int32_t InsertSgmlItem(CEditPublic& engine, std::int32_t position, platform::Storage& item);

// The pointer stands on a markup element: with the document's markup-click
// state bit the control fires xovSGMLTagClicked (3, 8, 8) and 1 is given; else 0.
[[nodiscard]] int FireSgmlTagClicked(CEditPublic& engine);

}  // namespace mavo::ovmavo

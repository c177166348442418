#pragma once
// A frame's decoration as automation exchanges it: one runtime array of
// 37 + 2n values (thirteen lengths in millimetres, seventeen integers, the
// outline kind and value, five polygon integers and the n points).

#include "editor-control/frames/frame_attributes.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::ovmavo {

void DecorationToArray(const FrameDecoration& decoration, automation::MacroValue& out);

// Which outline parts a put takes: both the outline value and the polygon,
// or only what the array's outline kind selects (kind 1 the value, kind 2
// the polygon).
enum class OutlineParts { kBoth, kByKind };
// False when the value is no array (the decoration is left as it was).
[[nodiscard]] bool ArrayToDecoration(const automation::MacroValue& array, FrameDecoration& decoration,
                                     OutlineParts parts);

}  // namespace mavo::ovmavo

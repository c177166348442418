#pragma once
// An embedded object's item given a frame of its own at the caret.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

class CFrameController;
class COelFrameInfo;

// The frame takes the object's own size and the name given; making it is one
// undo step. The frame's index, or -1 after the item was deleted.
[[nodiscard]] std::int32_t FrameObjectItem(CFrameController& frames, COelFrameInfo& item, std::u16string_view name = {});

}  // namespace mavo::ovmavo

#pragma once
// Removing content from designated ranges: the cut to the clipboard, the
// clear of one kind of content from a designated block, and the dialog that
// chooses what the clear removes (kept in the "消去" dialog data).

#include <cstdint>
#include <string>

namespace mavo::mavolib {

void CutDesignatedRanges(const std::u16string& command, std::int32_t unit);
// Target 0 takes the one the dialog data keeps.
void ClearDesignatedRange(const std::u16string& command, std::int32_t target);
// The kept target's name in "FUNC2_1" while the block is designated.
void ShowClearTarget();

void BindClearCommandFunctions();

}  // namespace mavo::mavolib

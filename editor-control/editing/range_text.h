#pragma once
// Reading the text of a stretch of one text part in the forms the range
// readers and the fragment writer take: plain (variable spaces as tabs,
// leaders and control units as spaces, optionally stopping at a line end)
// and display (variable spaces and leaders as spaces, the dropped controls
// left out).

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CEditText;

enum class RangeTextForm { kPlain, kPlainToLineEnd, kDisplay };

// The text of [start, end) of the text's current part; false when the part
// cannot be read. stoppedAt (when given) receives where a line end stopped
// the plain reading, else end.
[[nodiscard]] bool ReadRangeText(CEditText& text, std::int32_t start, std::int32_t end, RangeTextForm form,
                                 std::u16string& out, std::int32_t* stoppedAt = nullptr);

}  // namespace mavo::ovmavo

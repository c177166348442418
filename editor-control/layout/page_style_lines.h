#pragma once
// Whether lines of a flow may pass under another page style: the ruled-line
// rows among them must fit the lines that style gives. Nothing is changed.

#include <cstdint>

namespace mavo::ovmavo {

class CALayoutManager;
class CTextFlow;
struct PageStyleRecord;

// Nonzero when page style `key` with `record` can be applied to lines
// first..last (every row among them fits its lines); 0 when a row would not
// fit or a needed object cannot be made.
[[nodiscard]] int CanApplyPageStyleToLines(CALayoutManager& layout, CTextFlow* flow, std::int32_t first,
                                           std::int32_t last, std::uint16_t key, const PageStyleRecord& record);
// Nonzero when lines first..last can go back to the document's own page style.
[[nodiscard]] int CanRemovePageStylesFromLines(CALayoutManager& layout, CTextFlow* flow, std::int32_t first,
                                               std::int32_t last);

}  // namespace mavo::ovmavo

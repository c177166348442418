#pragma once
// Whether the layout shows a paragraph in a view: the outline level the view
// shows and the ranges expanded under it, the contents extraction and the
// summary ranges decide together.

#include <cstdint>

namespace mavo::ovmavo {

class CLayoutParagraph;
class CParagraphFilter;
class ViewSettings;

// 1 shown, 0 hidden; fills in the paragraph's shown, outside-summary and tested flags.
[[nodiscard]] int IsParagraphShown(CParagraphFilter& filter, CLayoutParagraph& paragraph, const ViewSettings& view);

}  // namespace mavo::ovmavo

#pragma once
// Numbering elements, references to them and page references put into the
// text at designated points, the style of numbering references chosen, and
// the caret's jump from such an element (or a footnote mark) to its
// counterpart.

namespace mavo::mavolib {

void BindNumberingCommandFunctions();

}  // namespace mavo::mavolib

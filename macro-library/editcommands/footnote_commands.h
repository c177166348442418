#pragma once
// Footnotes put into the text at designated points with the document's
// footnote format, the footnote area opened where the pane shows none, and
// the texts the next recorded insertion carries.

namespace mavo::mavolib {

void ResetFootnoteCommandsForTests();
void BindFootnoteCommandFunctions();

}  // namespace mavo::mavolib

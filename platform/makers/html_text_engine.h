#pragma once
// Our HTML text engine: keeps a text's paragraph and character styles,
// hyperlinks, solids and markup ranges while its caller edits the text, and
// makes the parser's three blocks from them (html_records.h). Text is
// escaped as it goes into markup; a paragraph range of kind 20 passes its
// units through untouched for the caller to replace. Reached through the
// maker-library table under its file name.

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& HtmlTextEngineImage();

}  // namespace mavo::platform

#pragma once
// The unit in which the HTML parser and the text engine hand data to each
// other. Whoever releases a block owns it; a copy is a plain copy.

#include "platform/makers/html_records.h"

namespace mavo::ovmavo {

class HtmlLibraryCalls;

using HtmlDataBlock = platform::HtmlDataBlock;

void InitDataBlock(HtmlDataBlock& block);
// Frees the data, releases each of the six tag-data handles (0 included)
// through the engine and zero-fills the block.
void ReleaseDataBlock(HtmlLibraryCalls& calls, HtmlDataBlock& block);

}  // namespace mavo::ovmavo

#pragma once
// The settings records of the small document each linked frame chain is
// written as: the head frame's text layout as its page layout, and fixed
// defaults for the rest.

#include <cstddef>

#include "editor-control/docfile/oldformat/fixed_records.h"

namespace mavo::ovmavo::oldformat {

class HeldSettings;

// The switches record 0x3069 and the extended block 0x3079 as a chain
// document has them; also what a document that never came from an older
// file writes.
[[nodiscard]] FixedRecord DefaultSwitchesRecord();
[[nodiscard]] FixedRecord DefaultExtendedRecord();

// The line-break sets every chain document carries: characters that may
// not begin a line, and those that may not end one.
inline constexpr char16_t kChainNoLineStart[] =
    u"、。，．？！）〕］｝〉》」』】､｡,.?!)]}｣ﾞﾟ";
inline constexpr char16_t kChainNoLineEnd[] = u"（〔［｛〈《「『【([{｢";

// Fills held from the head frame's record (its text layout block at `at`,
// written by WriteFrameTextLayout) and the defaults; outerTabs, when given,
// is the outer document's tab record. The extended block goes only with
// format codes 4 and 9. False when a record cannot be held.
[[nodiscard]] bool FillChainDocumentSettings(const FixedRecord& headFrame, std::size_t at, int formatCode,
                                             const FixedRecord* outerTabs, HeldSettings& held);

}  // namespace mavo::ovmavo::oldformat

#pragma once
// The accessors of the element kinds that work the text themselves; the
// field kinds have theirs in fields/.

#include <cstdint>
#include <memory>

#include "editor-control/common/element_access.h"
#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

// Ruby, variable spaces, leaders, footnotes and hyperlinks; null for other kinds or when memory runs out.
[[nodiscard]] std::unique_ptr<CElementAccessor> MakeKindAccessor(AccessorKind kind, WorkJournal& journal,
                                                                 CEditPublic& edit);

// The element kinds a jump goes from: numbering, numbering reference, page
// reference, footnote mark and footnote text.
inline constexpr std::uint16_t kJumpKinds[] = {10, 11, 13, 14, 15};

// A jump target's position for "the main text area of the page the caret
// stands on": a footnote whose link id is -1 has no counterpart of its own.
inline constexpr std::int32_t kJumpToPagesMainText = -1;

// Where a jump from the element of a jump kind nearest the place in its cell
// goes: the part and the position of its counterpart. kind gets the
// element's kind, 0 when the cell holds none of them; false when there is
// nothing to go to.
[[nodiscard]] bool FindJumpTarget(WorkJournal& journal, CEditPublic& edit, const CEditLocation& at,
                                  std::uint16_t& kind, std::uint16_t& part, std::int32_t& position);

}  // namespace mavo::ovmavo

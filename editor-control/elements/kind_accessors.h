#pragma once
// The accessors of the element kinds that work the text themselves; the
// field kinds have theirs in fields/.

#include <memory>

#include "editor-control/common/element_access.h"
#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

// Ruby, variable spaces, leaders, footnotes and hyperlinks; null for other kinds or when memory runs out.
[[nodiscard]] std::unique_ptr<CElementAccessor> MakeKindAccessor(AccessorKind kind, WorkJournal& journal,
                                                                 CEditPublic& edit);

}  // namespace mavo::ovmavo

#pragma once
// Ruby set on designated ranges through the ruby dialog, changed at a
// point, cancelled on ranges or in the whole document, and set, replaced
// or cancelled on every occurrence of a text from a point on, with a
// question per occurrence when the user asks for one. The editor keeps the
// ruby; these commands designate, ask and record.

#include <cstdint>

namespace mavo::mavolib {

// True when the view shows only part of the document (a select list, a
// rank display or picked-out contents outside the outline screen): the
// occurrences must then be walked one by one.
[[nodiscard]] bool IsFilteredView();

void BindRubyCommandFunctions();

}  // namespace mavo::mavolib

#pragma once
// The tool box's style box: the name picked or typed there (with its kind
// prefix or without) put on the designated ranges, or, for a paragraph
// style with nothing designated, on the caret's paragraph; recorded, and
// the keyboard given back to the document window.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// apply 0 only gives the focus back. The name as the box shows it; its
// prefix is cut and "標準" read as the standard paragraph style.
void ApplyToolboxStyle(std::u16string name, std::int32_t apply);

// The style box's commit handed to this command.
void BindToolboxStyleFunctions();

}  // namespace mavo::mavolib

#pragma once
// EXECUTEINPUTATTRIBUTE: the input attribute dialog's character values
// written to the document's input style; no text changes, no range is
// asked for, and a failure passes out to the calling macro.

namespace mavo::mavolib {

void BindInputAttributeFunctions();

}  // namespace mavo::mavolib

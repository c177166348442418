#pragma once
// Embedded objects made from the object dialog (a new object of a type the
// object server lists, or one made from a file, embedded or linked), the
// first selected object converted, activated as another type or shown as an
// icon, and a linked file's path or item shortened to fit a field.

namespace mavo::mavolib {

void BindObjectCommandFunctions();

}  // namespace mavo::mavolib

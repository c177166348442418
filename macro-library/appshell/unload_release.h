#pragma once
// The objects the library keeps for reuse, let go and their slots emptied
// when the library object is destroyed: the font history, the document
// utility and the backup directory, the album objects. An empty slot is
// skipped; rooms not built yet keep nothing to let go.

namespace mavo::mavolib {

void ReleaseCachedObjects();

}  // namespace mavo::mavolib

#pragma once
// The file commands that work on files beside the document's own load and
// save, as the library module binds and releases them: the external
// converters' list and menus, the dialogs' popup menus, the print merge
// and picture commands.

namespace mavo::mavolib {

void BindFileOperationFunctions();
// The converter list and the module's converter and shortcut objects
// (library shutdown).
void ReleaseFileOperationObjects();
// The same between the tests of one process, which keep the library loaded.
void ResetFileOperationsForTests();

}  // namespace mavo::mavolib

#pragma once
// The document-file commands as the library module binds and releases them:
// the open check, the kind checks, the type names, the installed
// components, the load dispatcher and the load commands.

namespace mavo::mavolib {

void BindDocumentFileCommandFunctions();
// The shared document-file object, the pending load type and the installed
// components read (library shutdown).
void ReleaseDocumentFileObjects();

}  // namespace mavo::mavolib

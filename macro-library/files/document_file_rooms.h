#pragma once
// The document-file commands as the library module binds and releases them:
// the open check, the kind checks, the type names, the installed
// components, the load dispatcher and the load commands, the saves, the
// recent files and captions, the KEB save and dial-up step, and the opens
// into new windows.

namespace mavo::mavolib {

void BindDocumentFileCommandFunctions();
// The shared document-file object, the pending load type, the installed
// components read and the save types (library shutdown).
void ReleaseDocumentFileObjects();

}  // namespace mavo::mavolib

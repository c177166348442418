/*
 * Gathers the bind and release steps of the document-file modules into two calls, one for library
 * start and one for shutdown.
 */
#include "macro-library/files/document_file_rooms.h"

#include "macro-library/appshell/shell_services.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/installed_components.h"
#include "macro-library/files/keb_dialup.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/files/new_window_open.h"
#include "macro-library/files/recent_files.h"
#include "macro-library/files/save_as.h"
#include "macro-library/files/save_as_commands.h"
#include "macro-library/files/save_command.h"
#include "macro-library/files/type_names.h"

namespace mavo::mavolib {

void BindDocumentFileCommandFunctions() {
  BindDocumentOpenCheckFunctions();
  BindDocumentKindFunctions();
  BindTypeNameFunctions();
  BindInstalledComponentFunctions();
  BindDocumentLoadFunctions();
  BindLoadCommandFunctions();
  BindSaveAsFunctions();
  BindSaveCommandFunctions();
  BindSaveAsCommandFunctions();
  BindRecentFileFunctions();
  BindKebDialupFunctions();
  BindNewWindowOpenFunctions();
  // The shell services reach the shared document file through this function pointer, so that they
  // can ask for the object without calling this module by name. The object itself is not made
  // here; only the address of its getter is stored.
  ShellServices().ovDocumentObject = &GetSharedDocumentFile;
}

// Covers only the modules that keep something between calls.
void ReleaseDocumentFileObjects() {
  ReleaseSharedDocumentFile();
  ReleaseDocumentLoadState();
  ForgetInstalledComponents();
  ForgetSaveTypeInfo();
}

}  // namespace mavo::mavolib

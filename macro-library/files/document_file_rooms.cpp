#include "macro-library/files/document_file_rooms.h"

#include "macro-library/appshell/shell_services.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/installed_components.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/files/type_names.h"

namespace mavo::mavolib {

void BindDocumentFileCommandFunctions() {
  BindDocumentOpenCheckFunctions();
  BindDocumentKindFunctions();
  BindTypeNameFunctions();
  BindInstalledComponentFunctions();
  BindDocumentLoadFunctions();
  BindLoadCommandFunctions();
  ShellServices().ovDocumentObject = &GetSharedDocumentFile;
}

void ReleaseDocumentFileObjects() {
  ReleaseSharedDocumentFile();
  ReleaseDocumentLoadState();
  ForgetInstalledComponents();
}

}  // namespace mavo::mavolib

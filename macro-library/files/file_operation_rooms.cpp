#include "macro-library/files/file_operation_rooms.h"

#include "macro-library/files/converter_menus.h"
#include "macro-library/files/file_dialog_popups.h"
#include "macro-library/files/file_find.h"
#include "macro-library/files/file_view_operations.h"
#include "macro-library/files/merge_picture_commands.h"
#include "macro-library/files/property_view.h"
#include "macro-library/files/send_to.h"
#include "macro-library/files/sgml_documents.h"

namespace mavo::mavolib {

void BindFileOperationFunctions() {
  BindConverterMenuFunctions();
  BindFileDialogPopupFunctions();
  BindFileViewOperationFunctions();
  BindPropertyViewFunctions();
  BindMergePictureFunctions();
  BindSendToFunctions();
  BindSgmlDocumentFunctions();
  BindFileFindFunctions();
}

void ReleaseFileOperationObjects() {
  ReleaseConverterMenuObjects();
  ReleaseFileResources();
  ReleaseFileFindProject();
}

void ResetFileOperationsForTests() { ReleaseFileOperationObjects(); }

}  // namespace mavo::mavolib

#include "macro-library/files/file_operation_rooms.h"

#include "macro-library/files/converter_menus.h"
#include "macro-library/files/file_dialog_popups.h"
#include "macro-library/files/merge_picture_commands.h"

namespace mavo::mavolib {

void BindFileOperationFunctions() {
  BindConverterMenuFunctions();
  BindFileDialogPopupFunctions();
  BindMergePictureFunctions();
}

void ReleaseFileOperationObjects() { ReleaseConverterMenuObjects(); }

void ResetFileOperationsForTests() { ReleaseFileOperationObjects(); }

}  // namespace mavo::mavolib

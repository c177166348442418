#include "macro-library/files/document_object_bodies.h"

#include "macro-library/appshell/editor_windows.h"
#include "macro-library/core/document_file_ops.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/files/save_as_commands.h"
#include "macro-library/files/save_command.h"

namespace mavo::mavolib {

namespace {

// The open body: a new window, the load into it, the window closed again
// when the load fails; out the load's code or the failure's message.
std::int32_t OpenIntoNewWindow(const platform::MacroValueRecord& params, std::int32_t* out) {
  *out = 0;
  return LoadInNewWindow(params, out);
}

// The save in place: non-zero when the save ended without saving.
std::int32_t SaveActive(std::int32_t* message) {
  *message = 0;
  return SaveActiveDocument(message);
}

}  // namespace

void BindDocumentObjectBodies() {
  DocumentFileServices& files = DocumentFiles();
  files.openDocument = &OpenIntoNewWindow;
  files.saveActiveDocument = &SaveActive;
  files.saveDocumentAs = &SaveAsFromDialogData;
  files.canOpenAnotherWindow = &CanOpenAnotherWindow;
  files.createEditorWindow = &CreateEditorWindow;
  files.documentProbe = &GetSharedDocumentFile;
  files.documentUtility = &GetDocumentUtility;
  files.setFilerValue = &SetFilerGlobal;
  files.getFilerValue = &GetFilerGlobal;
}

}  // namespace mavo::mavolib

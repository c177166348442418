#include "macro-library/editcommands/edit_command_rooms.h"

#include "macro-library/editcommands/clear_commands.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/marked_text.h"
#include "macro-library/editcommands/paste_commands.h"
#include "macro-library/editcommands/point_designation.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/editcommands/selection_restore.h"

namespace mavo::mavolib {

void BindEditCommandFunctions() {
  BindRangeDesignationFunctions();
  BindPointDesignationFunctions();
  BindDesignationQueryFunctions();
  BindMarkedTextFunctions();
  BindSelectionRestoreFunctions();
  BindClearCommandFunctions();
  BindPasteCommandFunctions();
}

void ResetEditCommandsForTests() {
  ResetDesignationForTests();
  ResetPasteCommandsForTests();
  ReleaseSelectedContent();
}

void ReleaseEditCommandObjects() { ReleaseSelectedContent(); }

}  // namespace mavo::mavolib

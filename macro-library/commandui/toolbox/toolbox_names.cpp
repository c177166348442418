#include "macro-library/commandui/toolbox/toolbox_names.h"

#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/toolbox_display.h"
#include "macro-library/commandui/toolbox/toolbox_file.h"
#include "macro-library/commandui/toolbox/toolbox_save.h"
#include "macro-library/commandui/toolbox/toolbox_startup.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"

namespace mavo::mavolib {

void BindToolBoxFunctions() {
  BindToolBoxStateFunctions();
  BindControlListFunctions();
  BindToolBoxDisplayFunctions();
  BindToolBoxFileFunctions();
  BindToolBoxStartupFunctions();
  BindToolBoxSaveFunctions();
  BindProjectFileChecks();
  BindMenuStartup();
}

void ReleaseToolBoxObjects() {
  FreeControlTable();
  ReleaseIconTableObject();
}

void ReleaseToolBoxFunctions() {
  ReleaseToolBoxState();
  ResetProjectFileFlags();
  ReleaseMenuBarTable();
}

}  // namespace mavo::mavolib

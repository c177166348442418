/*
 * Joins the binding calls of the tool-box and menu modules into one function and their clean-up
 * into two, so the library deals with three entry points instead of the separate modules. Letting
 * go of held objects is kept apart from resetting stored values, because the two belong to
 * different moments in the library's life.
 */
#include "macro-library/commandui/toolbox/toolbox_names.h"

#include "macro-library/commandui/menus/addon_bars.h"
#include "macro-library/commandui/menus/inplace_menus.h"
#include "macro-library/commandui/menus/menu_cache.h"
#include "macro-library/commandui/menus/menu_files.h"
#include "macro-library/commandui/menus/menu_merge.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/menus/submenu_loading.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/menus/menu_refresh.h"
#include "macro-library/commandui/menus/shortcut_menus.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox/drawing_buttons.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/commandui/toolbox/toolbox_combos.h"
#include "macro-library/commandui/toolbox/toolbox_events.h"
#include "macro-library/commandui/toolbox/toolbox_timers.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/toolbox_display.h"
#include "macro-library/commandui/toolbox/toolbox_file.h"
#include "macro-library/commandui/toolbox/toolbox_save.h"
#include "macro-library/commandui/toolbox/toolbox_startup.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"

namespace mavo::mavolib {

// A module's macro names work only after its Bind function has run, so a new module of this group
// needs its call added to this list.
void BindToolBoxFunctions() {
  BindToolBoxStateFunctions();
  BindControlListFunctions();
  BindToolBoxDisplayFunctions();
  BindToolBoxFileFunctions();
  BindToolBoxStartupFunctions();
  BindToolBoxSaveFunctions();
  BindProjectFileChecks();
  BindMenuStartup();
  BindMenuFiles();
  BindMenuCache();
  BindInPlaceMenus();
  BindSubMenuLoading();
  BindAddOnBars();
  BindMenuRefreshFunctions();
  BindShortcutMenuFunctions();
  BindScreenControlFunctions();
  BindToolBoxComboFunctions();
  BindControlTableCommandFunctions();
  BindToolBoxEventFunctions();
  BindDrawingButtonFunctions();
  BindToolBoxTimerFunctions();
}

// Covers held objects alone; the flags and tables are left for ReleaseToolBoxFunctions.
void ReleaseToolBoxObjects() {
  FreeControlTable();
  ReleaseIconTableObject();
  ReleaseProofreadingObjects();
}

void ReleaseToolBoxFunctions() {
  ReleaseToolBoxState();
  ResetProjectFileFlags();
  ReleaseMenuBarTable();
  ReleaseMergeState();
  // Despite its name, this call is part of the ordinary release and not limited to tests.
  ResetMergeTableForTests();
}

}  // namespace mavo::mavolib

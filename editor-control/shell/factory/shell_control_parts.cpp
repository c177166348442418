#include "editor-control/shell/factory/shell_control_parts.h"

#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/undo_replay_owners.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "editor-control/shell/view_hosts/control_print_host.h"
#include "editor-control/shell/view_hosts/control_tile_host.h"

namespace mavo::ovmavo {

ControlPartMakers ShellControlParts() {
  ControlPartMakers parts;
  parts.printOutput = &MakeControlPrintOutput;
  parts.undoReplay = &RegisterUndoReplay;
  parts.tileHost = &MakeControlTileHost;
  parts.arrowCommand = &RunArrowCommandOfRow;
  parts.container = &MakeControlContainer;
  return parts;
}

CVantorControl* NewVantorControl() { return new CVantorControl(ShellControlParts()); }

}  // namespace mavo::ovmavo

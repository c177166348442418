#include "editor-control/shell/factory/shell_control_parts.h"

#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/styles/system_file.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/shell/edit_hosts/ruler_document_host.h"
#include "editor-control/shell/edit_hosts/undo_replay_owners.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/layout_hosts/control_layout_hosts.h"
#include "editor-control/shell/objects/memo.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "editor-control/shell/view_hosts/control_draft_host.h"
#include "editor-control/shell/view_hosts/control_print_host.h"
#include "editor-control/shell/view_hosts/control_tile_host.h"
#include "editor-control/shell/view_hosts/control_zoom_host.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"

namespace mavo::ovmavo {

ControlPartMakers ShellControlParts() {
  ControlPartMakers parts;
  parts.printOutput = &MakeControlPrintOutput;
  parts.undoReplay = &RegisterUndoReplay;
  parts.tileHost = &MakeControlTileHost;
  parts.layoutHosts = &MakeControlLayoutHosts;
  parts.arrowCommand = &RunArrowCommandOfRow;
  parts.container = &MakeControlContainer;
  parts.document = &MakeControlDocument;
  parts.panes = &MakeControlPanes;
  parts.systemFile = &MakeControlSystemFile;
  parts.memo = &MakeControlMemo;
  parts.mouse = &MakeControlMouse;
  parts.zoom = &MakeControlZoom;
  parts.draft = &MakeControlDraft;
  parts.viewSettings = &MakeControlViewSettings;
  parts.keisenSide = &MakeControlKeisenSide;
  parts.rulerDocument = &MakeControlRulerDocument;
  return parts;
}

CVantorControl* NewVantorControl() { return new CVantorControl(ShellControlParts()); }

}  // namespace mavo::ovmavo

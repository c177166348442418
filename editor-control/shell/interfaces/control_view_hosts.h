#pragma once
// The view hosts the control hands its tiles, sheets and painting, as its
// core sees them: the zoom host (the sheets' zoom and the edit mode's zoom
// for painting) and the host of the view settings store and of the panes'
// redraw locks. The view hosts' folder implements them and makes them, and
// the draft view's host, among the control's parts.

#include "editor-control/rendering/paint_context.h"
#include "editor-control/views/pane_redraw_lock.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/views/view_settings_store.h"

namespace mavo::ovmavo {

class ControlZoom : public SheetZoomHost, public EditModeZoomSource {};

class ControlViewSettings : public ViewSettingsStoreHost, public PaneRedrawHost {
 public:
  virtual ~ControlViewSettings() = default;
};

}  // namespace mavo::ovmavo

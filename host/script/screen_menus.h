#pragma once
// The Screen's shortcut menus and the mouse on a control's inner windows.
// Screen:Menu(id) queues the user's choice in the next shortcut menu (0
// dismisses it); Screen:Menus() gives the menus shown since the last call
// ({x, y, chosen, items = {{id, text, grayed, separator}}}); Screen:Windows()
// the titles of the modeless dialogs shown; Screen:EnableFrames(on) enables
// or disables every top-level window that is not a dialog (as a modal dialog
// of the host disables its frame). A dialog's
// Mouse(id, kind, x, y[, child]) sends the mouse to the control of id, or to
// the window of control id child inside it, at a point of that window's
// client area ('down', 'up', 'move' with the left button held, 'hover'
// without, 'rdown', 'rup', 'dbl'); Rect(id[, child]) is that window's
// "x y width height" in its parent; Pixel(id, x, y[, child]) the colour its
// image shows there once painted; Image(id, path[, child]) saves that image
// as PNG; RowMouse(id, child, row, kind) the mouse on a row of that list,
// ListTop(id, child) its top row, RowRect(id, child, row) the row's
// "left top right bottom".

#include <cstdint>
#include <functional>

#include "platform/macro/macro_records.h"
#include "platform/window/window_types.h"

namespace mavo::host {

class HostObject;

void AddScreenMenuMembers(HostObject& screen);
void AddInnerWindowMembers(HostObject& dialog, std::function<platform::HWND(const platform::MacroValueRecord&)> control);

}  // namespace mavo::host

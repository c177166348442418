#pragma once
// The Screen's members for the list controls and their dialogs, beside the
// ones of screen_object.cpp: Help() gives the help topics asked for since
// the last call ({file, command, data}); Save(object) gives a control's
// persisted properties as hexadecimal bytes, Load(object, hex) hands them
// back (its result code); a sited control's Pixel(x, y) is the colour its
// window shows there once painted (-1 where nothing was painted), Height()
// the height the control took. A dialog's
// Rows(id), RowData(id, row), RowSelect(id, row or text) and RowDblClick(id, row) read, choose and double-click
// the rows of the list inside the control of id (a hosted control's own
// list box shown of the lowest id, or the control when it is a list); Control(id) the automation
// object of a hosted control; Place() the window's "x y width height";
// SelectText(id, from, to) selects in an edit and Selection(id) reads it;
// Chars(id, text) types characters on a
// control. Screen:HoldKey(key, down) holds a key for the key-state
// questions; Screen:Pump() runs the message loop until it is idle.

#include <cstdint>
#include <functional>

#include "platform/macro/macro_records.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class IUnknown;
}

namespace mavo::host {

class HostObject;

void AddScreenControlMembers(HostObject& screen);
void AddSitedControlMembers(HostObject& sited, std::function<platform::HWND()> window);
void AddDialogControlMembers(HostObject& dialog, std::function<platform::HWND(const platform::MacroValueRecord&)> control,
                             std::function<platform::IUnknown*(std::int32_t)> hosted, std::function<platform::HWND()> window);

}  // namespace mavo::host

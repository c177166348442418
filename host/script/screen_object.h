#pragma once
// The global Screen of the headless host: what the user would see and
// answer. Answer(n) queues the answer to the next message box or dialog left
// to the queue; Boxes() gives the boxes shown since the last call, each with
// its text, caption and type. OnDialog(id, name) has the script's function
// of that name answer each modal dialog of template id as a user would, by control id (Text, SetText,
// Check, Checked, CheckState, Select, Selected, Items, Data, Enabled, Visible, Click,
// DblClick, Key, Close); Window(title) gives the same object for a shown
// modeless dialog; Site(object, w, h) sites a control made by CreateObject
// in a window of its own (Click(0, x, y), Events()); Dialogs() the dialogs
// shown; Open(path) answers the next file dialog; Shell(n) the next shell
// open, Shell() the opens asked for.

namespace mavo::host {

class HostObject;

// A new Screen with its one reference.
[[nodiscard]] HostObject* MakeScreenObject();

}  // namespace mavo::host

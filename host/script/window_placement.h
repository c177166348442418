#pragma once
// What the host's windows and window collection answer of their frames and
// the host's standard library object: a window's width and height (kept as
// given, as its place is), whether a window keeps itself open when asked to
// close (a script's way to stand for a window whose close handler refused),
// the arrangement asked of the collection, and the process's current folder.

#include <functional>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

using PlacementNote = std::function<void(std::string)>;

void AddWindowPlacementMembers(HostObject& window);
// True when the script asked the window to stay open at its next close.
[[nodiscard]] bool WindowKeepsOpen(HostObject& window);
void AddWindowsArrangeMember(HostObject& windows, PlacementNote note);
// "Stdlib": GetCurrentDirectory(n) answers the current folder ending in "/".
[[nodiscard]] Held<HostObject> MakeStdlibObject();

}  // namespace mavo::host

#pragma once
// The two ruled-line objects a window keeps for the library's ruled-line
// mode ("KeisenMakeObject", "KeisenModifyObject"): each holds what was last
// put on it, and each put is journalled with its kind ("Set" for a put by
// reference), so that a script can see an object handed over and emptied;
// a test can make the next put fail.

#include <functional>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

void AddKeisenWindowMembers(HostObject& window, std::function<void(std::string)> note);

}  // namespace mavo::host

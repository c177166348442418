#pragma once
// The host members the deferred start-up step asks for, noted in the
// journal: Application.Printer(), Dialogs.Macros.ReadFrom(source) and
// WorkPlace.DialogIME.

#include <functional>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

void AddStartupStepMembers(HostObject& application, HostObject& dialogs, HostObject& workPlace,
                           std::function<void(std::string)> note);

}  // namespace mavo::host

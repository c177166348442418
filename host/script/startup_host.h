#pragma once
// What the library's start-up asks of the host, headless: the system
// project's elements ("APPLICATION", "Windows", "MenuBars", "StatusBar",
// "Project_Setting", "MavoProject_Command", "StBarCTRL", "ButtonPush",
// "HelpPush"), each answering Get and Script; the Macros whose ReadFrom takes
// an element; the command set's ReadFrom, Attach and Detach; the work area's
// LoadSettings; the application's placement and its stationary-manager
// question; the macro engine's reference list and raised errors; the
// registration of add-on components and the answer to an instruction the
// control asked; "InitMacrosManage". Each call is
// journalled. A test removes an element, refuses the reference list, lets
// Raise return or sets the registration it wants.

#include <functional>
#include <string_view>

#include "host/script/host_registry.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HostObject;

struct StartupHostObjects {
  HostObject& application;
  HostObject& windows;
  HostObject& macroEngine;
  HostObject& systemProject;
  // A global of the host by name (borrowed), null when there is none.
  std::function<HostObject*(std::u16string_view)> global;
};

void AddStartupMembers(const StartupHostObjects& objects, HostNote note);
[[nodiscard]] platform::MacroGlobalFunction StartupHostFunction(std::u16string_view name, HostNote note);

}  // namespace mavo::host

#include "host/script/window_placement.h"

#include <filesystem>
#include <system_error>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

void AddWindowPlacementMembers(HostObject& window) {
  for (const char16_t* name : {u"Width", u"Height", u"KeepOpenOnClose"}) window.AddProperty(name, Stored(NewValue()));
}

bool WindowKeepsOpen(HostObject& window) {
  MacroValueRecord kept{kTagEmpty, 0, {}};
  const bool keep = Succeeded(MacroGetProperty(window, u"KeepOpenOnClose", kept)) && HostBool(kept);
  MacroResetValue(kept);
  return keep;
}

void AddWindowsArrangeMember(HostObject& windows, PlacementNote note) {
  windows.AddMethod(u"Arrange", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("Windows.Arrange " + std::to_string(HostLong(HostArg(args, 0))));
  });
}

Held<HostObject> MakeStdlibObject() {
  Held<HostObject> stdlib = Make<HostObject>();
  stdlib->AddMethod(u"GetCurrentDirectory", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    SetHostText(r, Utf8ToUtf16(folder));
  });
  return stdlib;
}

}  // namespace mavo::host

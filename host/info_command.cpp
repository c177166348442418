/*
 * Creates the editor control from its registered ProgID and prints what came of each stage.
 * RunInfo sets the order: it attaches a ControlHost, ShowEngine then makes the window and pumps
 * messages, and ShowEvents last lists what the host recorded. These steps share one control
 * pointer, given up only after the host is gone, and the unload check follows that. A missing
 * registration or a failed creation ends with 1; a refused session or a failed window is only
 * printed, and the run goes on.
 */
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "host/commands.h"
#include "host/control_host.h"
#include "host/module_list.h"
#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/window/window_system.h"

#include <cstdio>
#include <string>

namespace mavo::host {
namespace {

constexpr char kFrameClass[] = "MavoInfoFrame";
constexpr platform::WindowRect kControlRect{0, 0, 640, 480};
// Flags the control sets by the time its window exists.
constexpr std::uint32_t kShownFlags[] = {8, 18, 25, 28, 38, 39, 59, 64};

// Gives the control a window in a frame of the host, and shows what it made and told.
void ShowEngine(platform::IUnknown* control, ControlHost& host) {
  ovmavo::IOVMavoEmbedding* embedding = nullptr;
  if (platform::Failed(control->QueryInterface(ovmavo::IOVMavoEmbedding::kIid, reinterpret_cast<void**>(&embedding)))) {
    std::printf("window:  the control offers no embedding\n");
    return;
  }
  // The class must be registered before CreateWindow names it in frame.className.
  platform::RegisterWindowClass(kFrameClass, &platform::DefWindowProc);
  platform::CreateWindowParams frame;
  frame.className = kFrameClass;
  frame.rect = kControlRect;
  const platform::HWND parent = platform::CreateWindow(frame);
  platform::HWND window;
  const bool made = platform::Succeeded(embedding->CreateControlWindow(parent, kControlRect, &window));
  std::printf("window:  %s\n", made ? "created" : "failed");
  std::printf("engine:  the objects the control made:");
  embedding->ListEngineObjects([](const char* name, void*) { std::printf(" %s", name); }, nullptr);
  std::printf("\n");
  embedding->Release();
  // Lets messages queued while the window was made run before the flags are read; a flag set by
  // such a message would otherwise be missing below.
  platform::PumpUntilIdle();
  std::printf("flags:   the session flags set once the window exists:");
  for (std::uint32_t n : kShownFlags) {
    // Prints only the numbers that are set: with 8 and 25 alone, the line ends in "8 25".
    if (host.IsFlagSet(n)) std::printf(" %u", n);
  }
  std::printf("\n");
  platform::DestroyWindow(parent);
}

void ShowEvents(const ControlHost& host) {
  std::printf("events:  %zu raised to the host (dispatch id, name, arguments)\n", host.Events().size());
  for (const RecordedEvent& e : host.Events()) {
    std::printf("  %d %s(", e.dispid, e.name.c_str());
    for (std::size_t i = 0; i < e.args.size(); ++i) std::printf("%s%s", i ? ", " : "", e.args[i].c_str());
    std::printf(")\n");
  }
}

}  // namespace

int RunInfo() {
  platform::CLSID clsid;
  if (platform::Failed(platform::CLSIDFromProgID(kEditorControlProgId, clsid))) {
    std::fprintf(stderr, "mavo: %s is not registered; run 'mavo register' first\n",
                 std::string(kEditorControlProgId).c_str());
    return 1;
  }
  std::string modulePath;
  // the class was found above; an entry without a path prints empty
  static_cast<void>(platform::InprocServerPath(clsid, modulePath));
  std::printf("ProgID:  %s\nCLSID:   %s\nmodule:  %s\n", std::string(kEditorControlProgId).c_str(),
              platform::GuidToString(clsid).c_str(), modulePath.c_str());

  platform::IUnknown* control = nullptr;
  platform::HRESULT hr = platform::CreateObject(kEditorControlProgId, platform::IID_IUnknown,
                                                reinterpret_cast<void**>(&control));
  if (platform::Failed(hr) || control == nullptr) {
    std::fprintf(stderr, "mavo: creating the editor control failed: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("created: editor control (module loaded: %s)\n",
              platform::IsModuleLoaded(modulePath) ? "yes" : "no");
  {
    // The inner block ends the host's life before RunInfo releases its control.
    ControlHost host;
    const bool attached = host.Attach(control);
    std::printf("session: %s (control %u)\n", attached ? "established" : "refused", host.ControlNumber());
    ShowEngine(control, host);
    ShowEvents(host);
  }
  control->Release();
  // Has to come after Release, which gives up the object from the module, and before the next
  // line, which reports whether the module went.
  platform::FreeUnusedLibraries();
  std::printf("released: module unloaded: %s\n", platform::IsModuleLoaded(modulePath) ? "no" : "yes");
  return 0;
}

}  // namespace mavo::host

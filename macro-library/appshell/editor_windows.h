#pragma once
// Editor windows: the host's Windows makes each one with an editor control
// in it; the library decides whether another may open, opens the first of a
// start, forwards a further start of the program, makes a window current by
// its caption, forms the caption of an embedded document and gives a loaded
// window its saved settings.

#include <cstdint>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageTooManyWindows = 0x1030961;
inline constexpr std::uint32_t kMessageNoHyperlinkStart = 0x1031236;
inline constexpr std::int16_t kMostWindows = 31;
inline constexpr std::uint32_t kLeastFreeResources = 15;
inline constexpr std::uint32_t kLeastAvailableMemory = 0x500000;
inline constexpr char16_t kEditorControlProgId[] = u"OV.MavoCtrl.1";

[[nodiscard]] std::int32_t HasEnoughSystemResources();
[[nodiscard]] std::int32_t HasEnoughMemory();
// 1 when another window may open; else 0 after the refusal's message, whose
// number goes to error when given.
[[nodiscard]] std::int32_t CanOpenAnotherWindow(std::uint32_t* error);
// Requests a window of the host (kind: the automatic macro to run after);
// 1 when requested, 0 when refused.
std::int32_t NewEditorWindow(std::int32_t kind, std::uint32_t* error);
std::int32_t CreateEditorWindow(std::int32_t kind, std::uint32_t* error);
// The first window of a start; 1 once "AutoExec" has run.
[[nodiscard]] std::int32_t OpenStartupWindow();
// Whether that window was opened blank for the edit tool's document.
[[nodiscard]] bool EditToolStartWindowOpened();

void ApplyHostNames(const std::u16string& application, const std::u16string& object);
// The two names ONSETHOSTNAMES stored, as it stored them.
struct HostContainerNames {
  std::u16string application;
  std::u16string object;
};
[[nodiscard]] HostContainerNames HostContainerNamesStored();
void ApplyWindowSettings(platform::IUvraObject* window);
void SetCharInformationDisplay(bool on);
void LoadEditSetup(automation::MacroArgList& args, automation::MacroValue& result);

// The application's main window, none when the host has none.
[[nodiscard]] platform::HWND HostMainWindow();
// The window Load handling establishes the host session once the status
// object accepted it.
void SetHostSessionEstablished(std::int32_t value);

void BindEditorWindowFunctions();

struct EditorWindowState {
  std::int32_t editToolStartWindowOpen;
  std::int32_t hostSessionEstablished;
  std::u16string hostContainerApp;
  std::u16string hostContainerObject;
};
[[nodiscard]] EditorWindowState EditorWindowStateForTests();
void ResetEditorWindowsForTests();

}  // namespace mavo::mavolib

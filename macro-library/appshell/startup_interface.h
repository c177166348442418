#pragma once
// The visible user interface start-up builds through the host's objects: the
// status bar's controls and the two rows of the function-key bar, the
// user's menu file (once replaced by the home folder's own when it fails),
// and the check that brings a menu or tool-box file up to date with the
// add-on components registered now.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageMenuFileFailed = 0x1030034;
inline constexpr std::int32_t kSettingsKindMenu = 1;
inline constexpr std::int32_t kSettingsKindToolBox = 2;
inline constexpr char16_t kHomeMenuFileName[] = u"MAVO_STK.MNU";

// INITSL's body: the controls, the function-key rows, then the function-key
// bar's row height (the first control's height plus 6). No handler: a
// failing member ends it by the runtime's exception.
void InitializeStatusBar();

// 0, 0x1030034 or a failing set-up step's code; never raises.
[[nodiscard]] std::int32_t InitializeMenus();
[[nodiscard]] std::int32_t LoadMenuFile(const std::u16string& file);
// (project, kind 1 menu or 2 tool box, the file's metadata array): the file
// updated and saved when the registered components changed since; a code.
// The project is reopened to write and back: the caller's pointer (whose
// reference it holds) then names the project open now.
[[nodiscard]] std::int32_t CheckQuadRegistration(platform::IUvraObject*& project, std::int32_t kind,
                                                 platform::MacroValueRecord& metadata);
// Every tool bar removed; unless mode is 1 their status first goes under
// "Status" of the status array.
void ClearToolBars(platform::MacroValueRecord& status, std::int32_t mode);

struct QuadCheckState {
  std::int32_t menuChecked;
  std::int32_t toolBoxChecked;
};
[[nodiscard]] QuadCheckState QuadCheckStateForTests();

void BindStartupInterfaceFunctions();
// The registration array lives as long as the library's image.
void ReleaseQuadRegistrationInfo();
// The add-on components' registration (number -> installed), asked of the
// status object once.
[[nodiscard]] const platform::MacroValueRecord& QuadRegistration();
void ResetStartupInterfaceForTests();

}  // namespace mavo::mavolib

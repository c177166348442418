#pragma once
// The start of the macro system, in the fixed order the host's start-up
// macro relies on: the system project's macros joined to the host's objects,
// the macro engine's type-library reference, then the variable table, the
// function mode, the grey-out library, the status bar, the macro list, the
// tool-box file, the caption, the menus and the operation settings. A step's
// failure code is raised through the macro engine's error object, so that
// the steps after it do not run.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageMacroListFailed = 0x103213B;
inline constexpr std::uint32_t kMessageMacroListFailedLater = 0x1032401;
inline constexpr std::uint32_t kMessageMacroSiteFailed = 0x103213C;
// The runtime's code for a macro file whose list cannot be read.
inline constexpr std::int32_t kMacroListUnreadable = static_cast<std::int32_t>(0x8007000Au);
inline constexpr char16_t kProductName[] = u"Mavo";
// The type library the system project's macros use through the host.
inline constexpr char16_t kHostTypeLibraryId[] = u"{7A3C1F20-5B4E-4D61-8E2A-9C0B1D2E3F40}";
inline constexpr std::int32_t kHostTypeLibraryMajor = 8;
inline constexpr std::int32_t kHostTypeLibraryMinor = 0;
inline constexpr std::int32_t kStartupGrayoutCommand = 193;

// The application's IsStationaryManager, asked once for the process.
[[nodiscard]] bool IsStationaryManagerModeOnce();
// A macro file's list asked of the macro site: 0, 0x103213B (0x1032401 once
// start-up completed) for an unreadable list, 0x103213C for any other failure.
[[nodiscard]] std::int32_t LoadMacroList(const std::u16string& file);
// The code as a raised macro error, through MacroEngine.CreateErrorObject.
void RaiseStartupFailure(std::int32_t code);

void BindStartupFunctions();

struct StartupState {
  std::int32_t stationaryManagerKnown;
  std::int32_t stationaryManager;
};
[[nodiscard]] StartupState StartupStateForTests();
void ResetStartupForTests();

}  // namespace mavo::mavolib

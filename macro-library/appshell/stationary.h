#pragma once
// The resident ("stationary") application's icon messages, the named-event
// signal that tells another process a document was closed, and the system
// window: a small captionless message window centred on the screen that long
// start-up work shows.

#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

inline constexpr char kSystemWindowClass[] = "APLIB_SystemWindow";
// The icon's mouse messages the library answers.
inline constexpr std::int32_t kStationaryLeftButtonDown = 513;
inline constexpr std::int32_t kStationaryDoubleClick = 515;
// The longest path whose close is signalled, in bytes of the system code page.
inline constexpr std::size_t kLongestClosedDocumentPath = 511;

// The icon's menu at a point: the command user interface's, bound when it lands.
using StationaryMenuTracker = void (*)(std::int32_t x, std::int32_t y);
void SetStationaryMenuTracker(StationaryMenuTracker tracker);

// Shows text (bytes of the system code page) in the system window, replacing
// a window already shown.
void ShowSystemWindow(std::string_view text);
// Removes the window and its text, and dispels the host's work place.
void CloseSystemWindow();
// The window's handle, 0 for none.
[[nodiscard]] std::uint32_t SystemWindowHandle();
// The library's unload: the window goes, and the class with its procedure.
void ForgetSystemWindowClass();

// Binds EVENT_STATIONARYMSG and APLIB_KEBINFORMCLOSEDOCUMENT.
void BindStationaryFunctions();

}  // namespace mavo::mavolib

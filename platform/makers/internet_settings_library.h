#pragma once
// Our internet-settings library "OVVAMGR.DLL": the internet options kept as
// values of one settings group (kInternetSettingsKey). Every argument is a
// machine word, texts NUL-terminated Shift-JIS. There is no page cache here:
// the cache operations answer true and do nothing. A text read takes
// (buffer, size): at most size bytes of text are written and a zero after
// them, and the answer is the length the whole text needs.

#include "platform/makers/maker_library.h"

namespace mavo::platform {

inline constexpr char kInternetSettingsLibraryName[] = "OVVAMGR.DLL";
inline constexpr char kInternetSettingsKey[] = "Software\\Orvane\\Common\\Internet";

const MakerLibraryImage& InternetSettingsLibraryImage();

// While hidden the library is not found under its name (a machine without it).
void SetInternetSettingsLibraryHiddenForTests(bool hidden);
[[nodiscard]] bool IsInternetSettingsLibraryHidden();

}  // namespace mavo::platform

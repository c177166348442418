#pragma once
// Our hyperlink library "OVHLINK.DLL": browse contexts, each with one
// navigation list of entries (file name, location, title and 32 bytes of
// option data the caller keeps there), and the list of typed URLs, kept in
// the settings under kTypedUrlKey. Every argument is a machine word; texts
// are NUL-terminated Shift-JIS, and texts handed out stay the library's,
// valid until its next call.
//
// Navigation flags, as this library reads them:
//   0x80000000  the move stays inside the caller's document: only the list
//               changes, nothing is opened
//   8, 4        forward and back to the neighbour entry
//   16          a jump kept out of the context's history: the target opens
//               under a new context of its own
//   0           a jump recorded after the current entry (later entries go)
// A move that leaves the document asks the navigator (the host) to bring the
// target up, with the parameter "<context>/<file>[#<location>]" that the
// start-up option "/HLINK/<context>/\"<file>[#<location>]\"" carries back
// to "OVHL_SplitOption". Without a navigator such a move fails.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

inline constexpr char kHyperlinkLibraryName[] = "OVHLINK.DLL";
inline constexpr char kTypedUrlKey[] = "Software\\Orvane\\Common\\HyperLink\\InputURL";
inline constexpr std::size_t kHyperlinkOptionBytes = 32;
// The typed URLs kept, the oldest dropped first.
inline constexpr std::size_t kTypedUrlLimit = 25;

inline constexpr std::uint32_t kNavigateInsideDocument = 0x80000000u;
inline constexpr std::uint32_t kNavigateForward = 8;
inline constexpr std::uint32_t kNavigateBack = 4;
inline constexpr std::uint32_t kNavigateWithoutHistory = 16;

// Non-zero when the host brought the target up; the parameter is Shift-JIS.
using HyperlinkNavigator = std::int32_t (*)(const std::string& parameter);

const MakerLibraryImage& HyperlinkLibraryImage();

void SetHyperlinkNavigator(HyperlinkNavigator navigator);

// Every context and list forgotten (the typed URLs stay in the settings).
void ResetHyperlinkLibraryForTests();
// While hidden the library is not found under its name (a machine without it).
void SetHyperlinkLibraryHiddenForTests(bool hidden);
[[nodiscard]] bool IsHyperlinkLibraryHidden();

}  // namespace mavo::platform

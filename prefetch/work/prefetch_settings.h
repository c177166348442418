#pragma once
// What the prefetch reads once when it is loaded: the machine's memory and
// platform, the two folders its lists name files in, and the flags value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::prefetch {

inline constexpr std::string_view kFolderKey = "SOFTWARE\\Orvane\\Common\\SETUP\\Folder";
inline constexpr std::string_view kSharedFolderValue = "Ovlib32";  // folder '0'
inline constexpr std::string_view kProductFolderValue = "Mavowin8";  // folder '1'
inline constexpr std::string_view kFlagsKey = "SOFTWARE\\Orvane\\Mavo\\8.0\\User\\System";
inline constexpr std::string_view kFlagsValue = "MAVOFAST";
// A folder's buffer, its terminator included, and the most a folder value may hold.
inline constexpr std::size_t kFolderBufferBytes = 260;
inline constexpr std::uint32_t kFolderValueLimit = 257;

// Flags: bit 0 makes stages '3' to '6' behave as on a small machine, bit 1
// switches them off.
inline constexpr std::uint32_t kFlagSmallMachine = 1;
inline constexpr std::uint32_t kFlagStagesOff = 2;

struct PrefetchSettings {
  std::uint32_t memory = 0;  // bytes of physical memory, at most 32 bits' worth
  std::uint32_t platformId = 0;
  // Each with its closing "\", or empty when not set.
  std::string sharedFolder;
  std::string productFolder;
  std::uint32_t flags = 0;
};

// From the machine and the machine's settings, now.
[[nodiscard]] PrefetchSettings ReadPrefetchSettings();

// The loaded module's own, read once by InitPrefetchSettings.
void InitPrefetchSettings();
[[nodiscard]] const PrefetchSettings& ModuleSettings();
// The product folder as one NUL-ended text that lives as long as the module.
[[nodiscard]] const char* ProductFolderText();

// The file an entry of a list names: its folder's text and the rest of the
// entry, "\" a separator; empty when that folder is empty or the path would
// not be absolute, so that nothing is looked for on a search path.
[[nodiscard]] std::string ListedFilePath(const PrefetchSettings& settings, const char* entry);

}  // namespace mavo::prefetch

#pragma once
// The menu-bar grey-out cache handed to the host's status object: the main
// menu's top-level entries and every command below each, as a run of the
// status object's calls; and the cache written into the menu file.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageMenuCacheSaveFailed = 0x01030034;

// Mode 1 the main bar by its file name, 2 "WorkMenu", else the main bar.
void CacheMainMenu(std::int32_t mode);
void CacheMenuItems(platform::IUvraObject* menus);
// 0, or 0x01030034 when the file could not be written.
[[nodiscard]] std::int32_t SaveMenuCacheFile(const std::u16string& path, platform::IUvraObject* mainBar);

void BindMenuCache();

}  // namespace mavo::mavolib

#pragma once
// What the link jumps need of rooms that are not built yet: opening a
// document into a window of its own (with the flags the link start-up
// passes) and the refresh of every tool-box control. Each is a slot its room
// binds when it lands; an unbound slot raises "not done" (E_NOTIMPL).

#include <cstdint>
#include <string>

namespace mavo::mavolib {

struct LinkServiceSlots {
  // (path, maximize, form, load mode, direct) -> 0 when the document opened.
  std::int32_t (*newOpenDocument)(const std::u16string& path, std::int32_t maximize, std::int32_t form,
                                  std::int32_t loadMode, bool direct) = nullptr;
  void (*refreshAllToolBoxControls)() = nullptr;
};
LinkServiceSlots& LinkServices();

}  // namespace mavo::mavolib

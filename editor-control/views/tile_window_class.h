#pragma once
// The window procedure every tile shares: the tile object binds to its window
// on WM_NCCREATE, takes its own messages and goes with the window on
// WM_NCDESTROY. For the tile classes' sources only.

#include <memory>

#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

class TileWindowClass {
 public:
  static platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam);
  // Makes the window of className (registered on first use) for the tile;
  // null when no window was made, and the tile then goes.
  template <class Tile>
  static Tile* Create(std::unique_ptr<Tile> tile, const char* className, platform::HWND parent, std::int32_t id,
                      const platform::WindowRect& rect, std::uint32_t style) {
    platform::RegisterWindowClass(className, &Procedure);
    platform::CreateWindowParams params;
    params.className = className;
    params.style = style;
    params.rect = rect;
    params.parent = parent;
    params.id = id;
    Binding binding{tile.get()};
    params.createParam = &binding;
    const platform::HWND window = platform::CreateWindow(params);
    // Once bound, the tile is deleted with its window.
    Tile* made = binding.bound ? tile.release() : nullptr;
    if (!window || !made) return nullptr;
    static_cast<void>(made->SetupCanvas());  // a window without a canvas paints nothing until one is set up
    return made;
  }

 private:
  struct Binding {
    CTilePane* tile;
    bool bound = false;
  };
};

}  // namespace mavo::ovmavo

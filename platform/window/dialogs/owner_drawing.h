#pragma once
// What the owner of an owner-drawn list or combo box draws its items with,
// as the window system gives it: the font of the dialog's text and the
// dotted focus rectangle.

#include "platform/fonts/text_library.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

class DeviceContext;

// The system's face at 12 pixels, as a dialog's controls show their text.
[[nodiscard]] const TexFontBlock& DialogTextFont();
// The dotted frame of the focused item, drawn by inverting every other pixel
// from the top left: a second call takes it away.
void DrawFocusRect(DeviceContext& dc, const WindowRect& rect);

}  // namespace mavo::platform

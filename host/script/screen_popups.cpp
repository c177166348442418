/*
 * Lets a script feed mouse, key and menu input to the option fields' popups and look at the
 * result. Input is posted and not sent, so it waits in the message queue until a popup's loop
 * takes it, and a script can line up its steps before the popup opens. The left button's held
 * state is separate from the messages and lives in the simulated key state. The input window and
 * the held flag are static and outlive a Screen, so adding the members to a new one first clears
 * what is left in them. The reading methods find the popup list by its window class on each call.
 */
#include "host/script/screen_popups.h"

#include "platform/window/cursor_shape.h"

#include <string>
#include <utility>

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/system_colors.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

constexpr char kInputClass[] = "MavoScreenInput";
// The option fields' popup list, by its window class.
constexpr char kPopupListClass[] = "OVSGMLOptionPopupList";
// Its popup menu's items are numbered from here.
constexpr std::uint32_t kFirstMenuId = 100;

// A hidden window over the whole screen: what is queued for it stands for
// the user's input anywhere outside the popups, its client points being
// screen points.
HWND& InputWindowSlot() {
  // Kept apart from InputWindow so that the cleanup for a new screen can look at the window
  // without creating it.
  static HWND window;
  return window;
}

// Remembers that a script pressed the button through Input, so that the next screen releases only
// what was pressed here.
bool& ButtonHeld() {
  static bool held = false;
  return held;
}

HWND InputWindow() {
  HWND& window = InputWindowSlot();
  // Made on first use, and again if the window has been destroyed since. Without WS_VISIBLE it
  // stays hidden. The result is null when creation fails, which Input checks.
  if (window && IsWindow(window)) return window;
  static_cast<void>(RegisterWindowClass(kInputClass, &DefWindowProc));
  CreateWindowParams params;
  params.className = kInputClass;
  params.rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  window = CreateWindow(params);
  return window;
}

// The popup list window: the one shown, else the last made.
HWND PopupList() {
  HWND found;
  EnumWindows([&](HWND w) {
    if (GetClassName(w) != kPopupListClass) return true;
    // Overwritten at each match until a visible one stops the search. With A hidden, B visible and
    // C hidden the answer is B; with all three hidden it is C, the last enumerated.
    found = w;
    return !IsWindowVisible(w);
  });
  return found;
}

// Makes the slot an array on its first key and then adds to it. The slot is not reset here, which
// is why Popup resets its result beforehand.
MacroValueRecord& Keyed(MacroValueRecord& slot, std::u16string_view key) {
  if (MacroTypeOf(slot.tag) != MacroTypeOf(kTagArrayOwned)) {
    MacroMakeArray(slot);
    slot.tag = kTagArrayOwned;
  }
  return *MacroArraySlotByKey(slot, key);
}

}  // namespace

void AddScreenPopupMembers(HostObject& screen) {
  // A new screen starts from nothing: what an earlier script queued and no
  // popup took is dropped, and a button it kept down is let go.
  if (const HWND window = InputWindowSlot(); window && IsWindow(window)) {
    MSG msg;
    // Takes out everything queued for this window without dispatching it, so old input has no
    // effect; messages for other windows stay in the queue.
    while (PeekMessage(msg, window, 0, 0, PM_REMOVE)) {
    }
  }
  if (std::exchange(ButtonHeld(), false)) SetKeyStateForTests(VK_LBUTTON, false);
  screen.AddMethod(u"Cursor", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetCursorPos({HostLong(HostArg(args, 0)), HostLong(HostArg(args, 1))});
    SetHostBool(r, true);
  });
  // Pointer(): the shape the pointer shows now (a cursor resource id).
  screen.AddMethod(u"Pointer", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, GetCursorShape()); });
  screen.AddMethod(u"Input", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string kind = HostText(HostArg(args, 0));
    // Changes only the key state and posts nothing, so code that asks whether the button is down
    // sees it at once, ahead of any input still queued.
    if (kind == u"held" || kind == u"free") {
      ButtonHeld() = kind == u"held";
      SetKeyStateForTests(VK_LBUTTON, ButtonHeld());
      return SetHostBool(r, true);
    }
    if (kind == u"menu") {
      // the popup menu's item of that entry (from 0), chosen when the menu next opens
      const HWND list = PopupList();
      // The choice is posted to the list window itself, so a popup list must already have been
      // made, though it may be hidden.
      if (!list) MacroRaise(E_UNEXPECTED);
      // Entry 2 is posted as command 102.
      return SetHostBool(r, PostMessage(list, WM_COMMAND, static_cast<WPARAM>(kFirstMenuId + HostLong(HostArg(args, 1))), 0));
    }
    const HWND target = InputWindow();
    if (!target) MacroRaise(E_FAIL);
    if (kind == u"key") return SetHostBool(r, PostMessage(target, WM_KEYDOWN, static_cast<WPARAM>(HostLong(HostArg(args, 1))), 0));
    std::uint32_t message = 0;
    if (kind == u"down") message = WM_LBUTTONDOWN;
    if (kind == u"up") message = WM_LBUTTONUP;
    if (kind == u"rdown") message = WM_RBUTTONDOWN;
    if (kind == u"move") message = WM_MOUSEMOVE;
    // Zero still means that no kind matched, since none of the mouse messages has that number. An
    // unknown kind raises instead of being ignored.
    if (!message) MacroRaise(E_INVALIDARG);
    // Screen coordinates, cut to 16 bits each to fit the two halves of the LPARAM.
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(HostLong(HostArg(args, 1))),
                                 static_cast<std::uint16_t>(HostLong(HostArg(args, 2))));
    // Only the down message carries MK_LBUTTON, the 1. A move carries 0 even while the button is
    // held; that state is given by the held kind.
    SetHostBool(r, PostMessage(target, message, message == WM_LBUTTONDOWN ? 1 : 0, at));
  });
  screen.AddMethod(u"Popup", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    const HWND list = PopupList();
    if (!list) return SetHostObject(r, nullptr);
    WindowRect rect;
    static_cast<void>(GetWindowRect(list, rect));
    bool scroll = false;
    EnumChildWindows(list, [&](HWND child) {
      // Tests the scroll bar's own style bit and not IsWindowVisible, which would also be false
      // whenever the list around it is hidden.
      if (GetClassName(child) == kScrollBarClassName && (GetWindowStyle(child) & WS_VISIBLE)) scroll = true;
      return true;
    });
    // Clears the result first, as Keyed expects, before the keys are added one by one.
    MacroResetValue(r);
    SetHostBool(Keyed(r, u"shown"), IsWindowVisible(list));
    SetHostLong(Keyed(r, u"left"), rect.left);
    SetHostLong(Keyed(r, u"top"), rect.top);
    SetHostLong(Keyed(r, u"right"), rect.right);
    SetHostLong(Keyed(r, u"bottom"), rect.bottom);
    SetHostBool(Keyed(r, u"scroll"), scroll);
  });
  screen.AddMethod(u"PopupPixel", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    COLORREF colour = 0;
    const HWND list = PopupList();
    if (!list || !GetWindowPixel(list, {HostLong(HostArg(args, 0)), HostLong(HostArg(args, 1))}, colour)) {
      // Also the answer when there is no list. It cannot be mistaken for an ordinary colour,
      // because a COLORREF of red, green and blue leaves the top byte clear.
      return SetHostLong(r, -1);
    }
    SetHostLong(r, static_cast<std::int32_t>(colour));
  });
  // Counts the pixels between two rows that are neither window background, selection colour nor
  // unpainted, which shows whether something is drawn there. The top row is included and the
  // bottom one is not; without a list the count is 0.
  screen.AddMethod(u"PopupInk", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = PopupList();
    std::int32_t ink = 0;
    const std::int32_t top = HostLong(HostArg(args, 0));
    const std::int32_t bottom = HostLong(HostArg(args, 1));
    if (list) {
      const COLORREF window = GetSysColor(COLOR_WINDOW);
      const COLORREF selection = GetSysColor(COLOR_HIGHLIGHT);
      static_cast<void>(DrawOnWindowImage(list, [&](WindowPixels& p) {
        // Clamped to the image: rows -5 to 500 of an image 120 high are read as 0 to 119. A bottom
        // at or above the top reads nothing.
        for (std::int32_t y = std::max(0, top); y < std::min(bottom, p.height); ++y) {
          for (std::int32_t x = 0; x < p.width; ++x) {
            // Rows lie stride pixels apart, which need not equal the width: with a stride of 64, x
            // 3 in row 2 is pixel 131.
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.stride) + static_cast<std::size_t>(x)];
            if (c != window && c != selection && c != kUnpaintedPixel) ++ink;
          }
        }
      }));
    }
    SetHostLong(r, ink);
  });
}

}  // namespace mavo::host

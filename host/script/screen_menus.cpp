/*
 * Lets a script answer popup menus and look at them afterwards, and reach windows nested in a
 * dialog's controls with mouse input and questions about place and pixels. A menu answer is queued
 * before the action that opens the menu; Menus then reports what was shown. The dialog methods
 * look up the control by id at each call and, where a child id is given, go on to a window inside
 * it through Inner. Mouse messages are sent, not posted, so the window has handled them when the
 * method returns. Slot and Row build the nested arrays of the answers.
 */
#include "host/script/screen_menus.h"

#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "platform/com/dispatch_errors.h"
#include "platform/graphics/draw_target.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/popup_menu.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

// A value that is no array yet is made one first, so a fresh record can be filled by key at once;
// an existing array keeps its other entries.
MacroValueRecord& Slot(MacroValueRecord& array, std::u16string_view key) {
  if (MacroTypeOf(array.tag) != MacroTypeOf(kTagArrayOwned)) {
    MacroMakeArray(array);
    array.tag = kTagArrayOwned;
  }
  return *MacroArraySlotByKey(array, key);
}

// i counts from 0 and is moved by the array's lower bound: with a bound of 1, i = 0 is index 1. A
// value that is no array is reset first, so what it held is gone.
MacroValueRecord& Row(MacroValueRecord& array, std::size_t i) {
  if (MacroTypeOf(array.tag) != MacroTypeOf(kTagArrayOwned)) {
    MacroResetValue(array);
    MacroMakeArray(array);
    array.tag = kTagArrayOwned;
  }
  return *MacroArraySlotByIndex(array, MacroArrayLowerBound(array) + static_cast<std::int32_t>(i));
}

// The window of control id child at any depth inside top.
HWND Inner(HWND top, std::int32_t child) {
  HWND found;
  EnumChildWindows(top, [&](HWND w) {
    // true goes on to the next window and false ends the walk, so the first match wins when an id
    // occurs twice. top itself is not tested.
    if (GetDlgCtrlID(w) != child) return true;
    found = w;
    return false;
  });
  return found;
}

// Gives the message for a kind and sets keys to its wParam. "move" is a drag with the left button
// held, "hover" a move with none; both are WM_MOUSEMOVE. The comma form sets keys first and
// returns the message: "down" gives MK_LBUTTON and WM_LBUTTONDOWN. An unknown kind raises
// E_INVALIDARG.
std::uint32_t MouseMessage(std::u16string_view kind, WPARAM& keys) {
  keys = 0;
  if (kind == u"down") return keys = MK_LBUTTON, WM_LBUTTONDOWN;
  if (kind == u"up") return WM_LBUTTONUP;
  if (kind == u"move") return keys = MK_LBUTTON, WM_MOUSEMOVE;
  if (kind == u"hover") return WM_MOUSEMOVE;
  if (kind == u"rdown") return WM_RBUTTONDOWN;
  if (kind == u"rup") return WM_RBUTTONUP;
  if (kind == u"dbl") return keys = MK_LBUTTON, WM_LBUTTONDBLCLK;
  MacroRaise(E_INVALIDARG);
}

}  // namespace

void AddScreenMenuMembers(HostObject& screen) {
  screen.AddMethod(u"Menu", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // The answer waits for a menu that opens later, so a script calls this before the action that
    // opens one.
    QueuePopupMenuAnswer(HostLong(HostArg(args, 0)));
    SetHostBool(r, true);
  });
  // Windows(): the titles of the shown modeless dialogs.
  screen.AddMethod(u"Windows", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    std::vector<std::u16string> titles;
    EnumWindows([&](HWND w) {
      // A hidden dialog is left out and one without a title gives an empty text; the order is that
      // of EnumWindows.
      if (GetClassName(w) == kDialogClass && IsWindowVisible(w)) titles.push_back(GetWindowText(w));
      return true;
    });
    MacroResetValue(r);
    // Made before the loop so that no dialogs give an empty array; Row would not be called then.
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    for (std::size_t i = 0; i < titles.size(); ++i) SetHostText(Row(r, i), titles[i]);
  });
  // EnableFrames(enable): every top-level window that is not a dialog
  // enabled or disabled, as a modal dialog of the host disables its frame.
  screen.AddMethod(u"EnableFrames", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const bool enable = HostBool(HostArg(args, 0));
    std::int32_t n = 0;
    EnumWindows([&](HWND w) {
      if (GetClassName(w) != kDialogClass) {
        static_cast<void>(EnableWindow(w, enable));
        // Counts the windows reached, whether or not their state changed, so asking twice for the
        // same state gives the same number.
        ++n;
      }
      return true;
    });
    SetHostLong(r, n);
  });
  screen.AddMethod(u"Menus", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    const std::vector<PopupMenuRecord> log = TakePopupMenuLog();
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    for (std::size_t i = 0; i < log.size(); ++i) {
      MacroValueRecord& menu = Row(r, i);
      SetHostLong(Slot(menu, u"x"), log[i].at.x);
      SetHostLong(Slot(menu, u"y"), log[i].at.y);
      SetHostLong(Slot(menu, u"chosen"), log[i].chosen);
      // Asked for after menu's other keys, so no slot is added to menu while this reference is in
      // use.
      MacroValueRecord& items = Slot(menu, u"items");
      // Made an array even for a menu without items, so a script can walk it without a test.
      MacroMakeArray(items);
      items.tag = kTagArrayOwned;
      for (std::size_t j = 0; j < log[i].items.size(); ++j) {
        const PopupMenuItem& item = log[i].items[j];
        MacroValueRecord& row = Row(items, j);
        SetHostLong(Slot(row, u"id"), item.id);
        SetHostText(Slot(row, u"text"), item.text);
        SetHostBool(Slot(row, u"grayed"), item.grayed);
        SetHostBool(Slot(row, u"separator"), item.separator);
      }
    }
  });
}

void AddInnerWindowMembers(HostObject& dialog, std::function<HWND(const MacroValueRecord&)> control) {
  // Picks the window a method works on: the control itself, or a window inside it when the
  // argument at childArg is given. Mouse(id, kind, x, y) has four arguments and works on the
  // control; a fifth, at index 4, names the child. A child that is not found raises, so the
  // methods never go on with an empty inner handle.
  const auto target = [control](MacroArgFrame& args, std::uint32_t childArg) {
    const HWND c = control(HostArg(args, 0));
    if (args.count <= childArg) return c;
    const HWND inner = Inner(c, HostLong(HostArg(args, childArg)));
    if (!inner) MacroRaise(DISP_E_BADINDEX);
    return inner;
  };
  dialog.AddMethod(u"Mouse", [target](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND w = target(args, 4);
    WPARAM keys = 0;
    const std::uint32_t message = MouseMessage(HostText(HostArg(args, 1)), keys);
    // A mouse message holds 16 bits for each coordinate. Going through the signed type keeps a
    // point left of or above the window: -5 travels as 0xFFFB and reads back as -5.
    const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(HostLong(HostArg(args, 2))));
    const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(HostLong(HostArg(args, 3))));
    // the window that holds the mouse gets it, as on a screen
    const HWND captured = GetCapture();
    HWND to = w;
    LPARAM at = MAKELPARAM(x, y);
    if (captured && captured != w) {
      // The point belongs to w's client area and must be moved into that of the capturing window.
      // With client origins at (100, 100) for w and (80, 90) for captured, (5, 5) becomes (25,
      // 15).
      WindowPoint p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      static_cast<void>(ClientToScreen(w, p));
      static_cast<void>(ScreenToClient(captured, p));
      to = captured;
      at = MAKELPARAM(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y));
    }
    static_cast<void>(SendMessage(to, message, keys, at));
    SetHostBool(r, true);
  });
  // RowMouse(id, child, row, kind): the mouse at the middle of a row of the
  // list of control id child inside the control of id.
  dialog.AddMethod(u"RowMouse", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = Inner(control(HostArg(args, 0)), HostLong(HostArg(args, 1)));
    WindowRect row;
    // A missing child or row answers false, while an unknown kind raises in MouseMessage.
    if (!list || SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(HostLong(HostArg(args, 2))), reinterpret_cast<LPARAM>(&row)) ==
                     LB_ERR) {
      return SetHostBool(r, false);
    }
    WPARAM keys = 0;
    const std::uint32_t message = MouseMessage(HostText(HostArg(args, 3)), keys);
    // The point is 30 pixels in and half way down: a row with left 0, top 16 and bottom 32 gets it
    // at (30, 24).
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(row.left + 30), static_cast<std::uint16_t>((row.top + row.bottom) / 2));
    // This goes to the list itself whichever window holds the mouse; Mouse is the method that
    // follows the capture.
    static_cast<void>(SendMessage(list, message, keys, at));
    SetHostBool(r, true);
  });
  // RowRect(id, child, row): "left top right bottom" of the row in its list.
  dialog.AddMethod(u"RowRect", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = Inner(control(HostArg(args, 0)), HostLong(HostArg(args, 1)));
    WindowRect row;
    if (!list || SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(HostLong(HostArg(args, 2))), reinterpret_cast<LPARAM>(&row)) ==
                     LB_ERR) {
      return SetHostText(r, u"");
    }
    // These are client coordinates of the list, so the same row gives other numbers once the list
    // has scrolled.
    SetHostText(r, Utf8ToUtf16(std::to_string(row.left) + " " + std::to_string(row.top) + " " + std::to_string(row.right) + " " +
                               std::to_string(row.bottom)));
  });
  // ListTop(id, child): the top row of that list.
  dialog.AddMethod(u"ListTop", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = Inner(control(HostArg(args, 0)), HostLong(HostArg(args, 1)));
    // -1 stands for a missing child, since 0 is a list that shows its first row at the top.
    SetHostLong(r, list ? static_cast<std::int32_t>(SendMessage(list, LB_GETTOPINDEX, 0, 0)) : -1);
  });
  dialog.AddMethod(u"Rect", [target](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND w = target(args, 1);
    WindowRect rect;
    if (!GetWindowRect(w, rect)) return SetHostText(r, u"");
    WindowPoint origin{rect.left, rect.top};
    // The place is given within the parent's client area: a parent with its client origin at (200,
    // 100) and a window at (210, 130) give "10 30". A window without a parent keeps its screen
    // position.
    if (const HWND parent = GetParent(w)) static_cast<void>(ScreenToClient(parent, origin));
    SetHostText(r, Utf8ToUtf16(std::to_string(origin.x) + " " + std::to_string(origin.y) + " " + std::to_string(rect.Width()) +
                               " " + std::to_string(rect.Height())));
  });
  dialog.AddMethod(u"Pixel", [target](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND w = target(args, 3);
    // Paints what is still due, so the colour read is not left over from an earlier state.
    static_cast<void>(UpdateWindow(w));
    COLORREF colour = 0;
    const WindowPoint at{HostLong(HostArg(args, 1)), HostLong(HostArg(args, 2))};
    SetHostLong(r, GetWindowPixel(w, at, colour) ? static_cast<std::int32_t>(colour) : -1);
  });
  dialog.AddMethod(u"Image", [target](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND w = target(args, 2);
    static_cast<void>(UpdateWindow(w));
    const std::string path = Utf16ToUtf8(HostText(HostArg(args, 1)));
    // Set only inside the callback, so the answer stays false when no image is drawn on, as well
    // as when the PNG cannot be written.
    bool written = false;
    static_cast<void>(DrawOnWindowImage(w, [&](WindowPixels& pixels) { written = WritePixelsPng(path, pixels); }));
    SetHostBool(r, written);
  });
}

}  // namespace mavo::host

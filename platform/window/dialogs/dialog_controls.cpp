/*
 * Gives the dialog controls their behaviour from one state record per window, made at WM_NCCREATE
 * and dropped at WM_NCDESTROY. A window procedure for each class passes its kind to ControlProc,
 * which handles text and focus and leaves list-like controls to ListMessage. The functions at the
 * end act as the user would: they check that the control can be used, focus it, change it and
 * notify the parent. The lock covers the map but not the records, because the messages sent while
 * a record is in use look up records themselves.
 */
#include "platform/window/dialogs/dialog_controls.h"

#include "platform/window/dialogs/tree_view_control.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ime/ime_library.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

enum class Kind { kStatic, kEdit, kButton, kList, kCombo, kListView, kTab, kStatus };

// The data word belongs to the caller and is stored and handed back without being read. A status
// bar keeps its parts as items too and uses just their text.
struct Item {
  std::u16string text;
  std::uintptr_t data = 0;
};

// One record serves all kinds, so a field can mean different things: check is a button's mark (0,
// 1, or 2 for indeterminate) but an edit's read-only flag. A selection of -1 means none.
struct ControlState {
  Kind kind = Kind::kStatic;
  std::int32_t check = 0;
  std::size_t limit = 30000;  // bytes of the code page
  std::vector<Item> items;
  std::int32_t selection = -1;
  // The first row shown. Row i is drawn at (i - top) * itemHeight, and ItemAt reverses that sum.
  std::int32_t top = 0;
  std::int32_t itemHeight = 16;
  std::int32_t buttonType = -1;  // the kind BM_SETSTYLE gave a button, -1: its window style's
  std::uint32_t selStart = 0;    // an edit's selection, in units of its text
  std::uint32_t selEnd = 0;
  std::vector<ListViewColumn> columns;  // a list view's headers
  std::vector<std::int32_t> tabStops;  // a list's, in dialog units; empty: the system's
};

// A button's kind: the one its code set, else its window style's.
std::uint32_t ButtonTypeOf(HWND hwnd, const ControlState& state) {
  return state.buttonType >= 0 ? static_cast<std::uint32_t>(state.buttonType) : (GetWindowStyle(hwnd) & 0xF);
}

bool IsThreeState(std::uint32_t type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

struct States {
  std::mutex lock;
  // Map nodes stay in place while others come and go, so a pointer from StateOf holds until that
  // window's own entry is erased.
  std::map<std::uint32_t, ControlState> byWindow;
};

States& TheStates() {
  static States s;
  return s;
}

// Null for a window of another class and for one already destroyed, so callers must test the
// result.
ControlState* StateOf(HWND hwnd) {
  auto& s = TheStates();
  std::lock_guard g(s.lock);
  const auto it = s.byWindow.find(hwnd.id());
  return it == s.byWindow.end() ? nullptr : &it->second;
}

// The parent's handler runs before this returns and may query the control, so callers update the
// state first and notify afterwards.
void Notify(HWND control, std::uint16_t code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  static_cast<void>(SendMessage(parent, WM_COMMAND,
                                MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID(control)), code), control.ToParam()));
}

void NotifyHeaderTo(HWND control, std::int32_t code, std::int32_t item) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  // The header lives on this stack frame: the parent may read it during the message but must not
  // keep the pointer.
  NotifyHeader header{control, GetDlgCtrlID(control), code, item};
  static_cast<void>(SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(header.id), reinterpret_cast<LPARAM>(&header)));
}

// Folds ASCII and full-width Latin capitals and nothing else. The length does not change, which
// lets FindItem compare prefixes unit by unit.
std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c >= u'Ａ' && c <= u'Ｚ') c = static_cast<char16_t>(c - u'Ａ' + u'ａ');
  }
  return out;
}

// List boxes and combo boxes have a sort style of their own each; list views and tabs are never
// sorted here.
bool Sorted(HWND hwnd, Kind kind) {
  const std::uint32_t style = GetWindowStyle(hwnd);
  return kind == Kind::kList ? (style & LBS_SORT) != 0 : kind == Kind::kCombo && (style & CBS_SORT) != 0;
}

// Where a new item goes: at the end, or in a sorted list after the items
// that sort before or with it.
std::int32_t InsertItem(HWND hwnd, ControlState& state, std::int32_t at, std::u16string_view text) {
  std::int32_t count = static_cast<std::int32_t>(state.items.size());
  if (at < 0 || at > count) at = count;
  // A sorted list ignores the wanted position. Adding "B" to "a", "b", "c" gives position 2,
  // behind the equal "b", so equal items stay in the order they were added.
  if (Sorted(hwnd, state.kind)) {
    const std::u16string key = FoldCase(text);
    at = 0;
    while (at < count && FoldCase(state.items[static_cast<std::size_t>(at)].text) <= key) ++at;
  }
  state.items.insert(state.items.begin() + at, Item{std::u16string(text), 0});
  // Keeps the selection on the same item: with item 2 selected, an insertion at 2 makes it 3.
  // Without a selection the test fails, as -1 is below any position.
  if (state.selection >= at) ++state.selection;
  return at;
}

// Starts behind the given item and wraps round, trying that item last: with three items and after
// = 1 the order is 2, 0, 1. An index out of range starts at item 0. An empty text matches the
// first item tried in a prefix search.
std::int32_t FindItem(const ControlState& state, std::int32_t after, std::u16string_view text, bool exact) {
  const std::int32_t count = static_cast<std::int32_t>(state.items.size());
  if (count == 0) return -1;
  const std::u16string key = FoldCase(text);
  std::int32_t start = after < -1 || after >= count ? -1 : after;
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::int32_t i = (start + n) % count;
    const std::u16string item = FoldCase(state.items[static_cast<std::size_t>(i)].text);
    if (exact ? item == key : item.compare(0, key.size(), key) == 0) return i;
  }
  return -1;
}

// WPARAM is unsigned, so an index of -1 arrives as a huge number and fails this one test.
bool ValidIndex(const ControlState& state, WPARAM index) { return index < state.items.size(); }

// An owner-drawn list asks to draw an item; the request goes to the list
// first (reflected), whose own handling passes it to its owner.
constexpr std::uint32_t kReflectedDrawItem = 0x2000 + WM_DRAWITEM;

// An index out of range draws nothing, so ChangeSelection can pass the old selection even when it
// was -1.
void DrawListItem(HWND hwnd, const ControlState& state, std::int32_t index, std::uint32_t action) {
  if (!(GetWindowStyle(hwnd) & LBS_OWNERDRAWFIXED) || index < 0 || index >= static_cast<std::int32_t>(state.items.size())) {
    return;
  }
  DrawItemInfo info;
  info.controlId = GetDlgCtrlID(hwnd);
  info.item = hwnd;
  info.index = index;
  info.action = action;
  // The look is taken from the state as it is now, so the selection has to be changed before the
  // item is drawn.
  info.state = (index == state.selection ? ODS_SELECTED : 0) | (GetFocus() == hwnd ? ODS_FOCUS : 0);
  WindowRect client;
  static_cast<void>(GetClientRect(hwnd, client));
  // With top = 2 and rows of 16, item 5 covers 48 to 64.
  info.rect = {0, (index - state.top) * state.itemHeight, client.right, (index - state.top + 1) * state.itemHeight};
  info.data = state.items[static_cast<std::size_t>(index)].data;
  static_cast<void>(SendMessage(hwnd, kReflectedDrawItem, 0, reinterpret_cast<LPARAM>(&info)));
}

// An owner-drawn list paints its background and asks for each row it shows.
void PaintOwnerDrawnList(HWND hwnd, const ControlState& state) {
  PaintInfo paint;
  if (!BeginPaint(hwnd, paint)) return;
  WindowRect client;
  static_cast<void>(GetClientRect(hwnd, client));
  static_cast<void>(FillWindowRect(hwnd, client, GetSysColor(COLOR_WINDOW)));
  const std::int32_t count = static_cast<std::int32_t>(state.items.size());
  // Rounded up so that a row cut off by the lower edge is drawn too: a height of 100 with rows of
  // 16 gives (100 + 15) / 16 = 7 rows.
  const std::int32_t rows = state.itemHeight > 0 ? (client.Height() + state.itemHeight - 1) / state.itemHeight : 0;
  for (std::int32_t i = state.top; i < count && i < state.top + rows; ++i) DrawListItem(hwnd, state, i, ODA_DRAWENTIRE);
  EndPaint(hwnd, paint);
}

bool OwnerDrawnCombo(HWND hwnd, const ControlState& state) {
  return state.kind == Kind::kCombo && (GetWindowStyle(hwnd) & CBS_OWNERDRAWFIXED) != 0;
}

// An owner-drawn combo box paints its face and asks for its chosen item
// there, selected while the box has the focus.
void PaintOwnerDrawnCombo(HWND hwnd, const ControlState& state) {
  PaintInfo paint;
  if (!BeginPaint(hwnd, paint)) return;
  WindowRect client;
  static_cast<void>(GetClientRect(hwnd, client));
  // The face is one item high, or less in a lower window; what lies below it is not painted here.
  const WindowRect face{0, 0, client.right, std::min(client.bottom, state.itemHeight)};
  static_cast<void>(FillWindowRect(hwnd, face, GetSysColor(COLOR_WINDOW)));
  if (state.selection >= 0 && state.selection < static_cast<std::int32_t>(state.items.size())) {
    DrawItemInfo info;
    info.controlId = GetDlgCtrlID(hwnd);
    info.item = hwnd;
    info.index = state.selection;
    info.action = ODA_DRAWENTIRE;
    // ODS_COMBOBOXEDIT tells the owner that it draws the face of the box and not a row of its
    // list.
    info.state = ODS_COMBOBOXEDIT | (GetFocus() == hwnd ? ODS_SELECTED | ODS_FOCUS : 0);
    info.rect = face;
    info.data = state.items[static_cast<std::size_t>(state.selection)].data;
    static_cast<void>(SendMessage(hwnd, kReflectedDrawItem, 0, reinterpret_cast<LPARAM>(&info)));
  }
  EndPaint(hwnd, paint);
}

// A selection the code or the user makes: the old and the new item are drawn
// again; only the user's choice is told to the parent.
void ChangeSelection(HWND hwnd, ControlState& state, std::int32_t index) {
  const std::int32_t old = state.selection;
  // Set before any drawing: the old item must find itself unselected and the new one selected. The
  // index must be valid or -1, since the text of a combo box is read through it unchecked.
  state.selection = index;
  if (state.kind == Kind::kCombo) {
    static_cast<void>(SetWindowText(hwnd, index >= 0 ? std::u16string_view(state.items[static_cast<std::size_t>(index)].text)
                                                     : std::u16string_view()));
    // A combo box is marked for a later repaint, while the two rows of a list are drawn at once.
    if (OwnerDrawnCombo(hwnd, state)) static_cast<void>(InvalidateRect(hwnd, nullptr, true));
  }
  if (state.kind == Kind::kList && old != index) {
    DrawListItem(hwnd, state, old, ODA_SELECT);
    DrawListItem(hwnd, state, index, ODA_SELECT);
  }
}

// The parent is told after the change, so a handler that asks for the selection gets the new one.
// A list box stays silent without LBS_NOTIFY; the other kinds need no such style.
void UserSelects(HWND hwnd, ControlState& state, std::int32_t index) {
  ChangeSelection(hwnd, state, index);
  switch (state.kind) {
    case Kind::kList:
      if (GetWindowStyle(hwnd) & LBS_NOTIFY) Notify(hwnd, LBN_SELCHANGE);
      break;
    case Kind::kCombo: Notify(hwnd, CBN_SELCHANGE); break;
    case Kind::kListView: NotifyHeaderTo(hwnd, LVN_ITEMCHANGED, index); break;
    case Kind::kTab: NotifyHeaderTo(hwnd, TCN_SELCHANGE, index); break;
    default: break;
  }
}

// Kinds that do not switch themselves keep their mark and just report the click, leaving the
// change to the parent. A group box does not even report.
void PressButton(HWND hwnd, ControlState& state) {
  const std::uint32_t type = ButtonTypeOf(hwnd, state);
  if (type == BS_GROUPBOX) return;
  if (type == BS_AUTOCHECKBOX) state.check = state.check ? 0 : 1;
  // unchecked, checked, indeterminate, and round again
  if (type == BS_AUTO3STATE) state.check = (state.check + 1) % 3;
  if (type == BS_AUTORADIOBUTTON) {
    // The radio buttons of one group: from the group's first control (the
    // one with WS_GROUP) up to the next group.
    const HWND parent = GetParent(hwnd);
    std::vector<HWND> siblings;
    EnumChildWindows(parent, [&](HWND child) {
      // The enumeration also reaches children of children; only direct ones can share a radio
      // group.
      if (GetParent(child) == parent) siblings.push_back(child);
      return true;
    });
    // in the order they were made (handles grow with each window)
    std::sort(siblings.begin(), siblings.end(), [](HWND a, HWND b) { return a.id() < b.id(); });
    std::vector<HWND> group;
    bool found = false;
    for (HWND child : siblings) {
      // A group start before the pressed button throws away what was gathered; one after it ends
      // the search. With A (group), B, C (group), D and D pressed, A and B are dropped and C and D
      // remain.
      if (GetWindowStyle(child) & WS_GROUP) {
        if (found) break;
        group.clear();
      }
      group.push_back(child);
      if (child == hwnd) found = true;
    }
    for (HWND other : group) {
      // Labels and other buttons can stand within the group, and their marks must not be cleared.
      if (other == hwnd || (GetWindowStyle(other) & 0xF) != BS_AUTORADIOBUTTON) continue;
      if (ControlState* s = StateOf(other)) s->check = 0;
    }
    state.check = 1;
  }
  // Sent last, so the parent finds the marks of the whole group settled.
  Notify(hwnd, BN_CLICKED);
}

// Gives the item under the point, or -1 above the client area or below the last item. With top = 3
// and rows of 16, y = 40 gives 3 + 2 = 5. The horizontal position affects just the outside flag,
// which a caller may decline by passing null.
std::int32_t ItemAt(HWND hwnd, const ControlState& state, LPARAM point, bool* outside) {
  const std::int32_t x = GET_X_LPARAM(point);
  const std::int32_t y = GET_Y_LPARAM(point);
  WindowRect client;
  static_cast<void>(GetClientRect(hwnd, client));
  if (outside) *outside = x < client.left || x >= client.right || y < client.top || y >= client.bottom;
  // Division rounds towards zero, so without this test y = -5 would hit the top row. A height of 0
  // would divide by zero.
  if (y < 0 || state.itemHeight <= 0) return -1;
  const std::int32_t i = state.top + y / state.itemHeight;
  return i < static_cast<std::int32_t>(state.items.size()) ? i : -1;
}

// Serves list box, combo box, list view and tab together, since they share items and a selection.
// Changes asked for by message go through ChangeSelection and stay silent; those made by mouse or
// key go through UserSelects and reach the parent.
LRESULT ListMessage(HWND hwnd, ControlState& state, std::uint32_t message, WPARAM w, LPARAM l) {
  // Reads the parameter as zero-terminated text, null as empty. It runs when called, so messages
  // whose parameter is something else are not misread.
  const auto text = [l] { return l ? std::u16string_view(reinterpret_cast<const char16_t*>(l)) : std::u16string_view(); };
  const bool combo = state.kind == Kind::kCombo;
  switch (message) {
    case LB_ADDSTRING:
    case CB_ADDSTRING:
    case LVM_INSERTITEMW:
    case TCM_INSERTITEMW: {
      // These two bring a position in w; for the add messages -1 stands for the end.
      const bool positioned = message == LVM_INSERTITEMW || message == TCM_INSERTITEMW;
      const std::int32_t at = InsertItem(hwnd, state, positioned ? static_cast<std::int32_t>(w) : -1, text());
      // The first tab put in becomes the chosen one, without a notification.
      if (state.kind == Kind::kTab && state.selection < 0) state.selection = 0;
      return at;
    }
    case LB_INSERTSTRING:
    case CB_INSERTSTRING: {
      const std::int32_t count = static_cast<std::int32_t>(state.items.size());
      const std::int32_t at = static_cast<std::int32_t>(w) < 0 || static_cast<std::int32_t>(w) > count
                                  ? count
                                  : static_cast<std::int32_t>(w);
      // The position is taken as given even in a list with a sort style, unlike the add messages.
      state.items.insert(state.items.begin() + at, Item{std::u16string(text()), 0});
      if (state.selection >= at) ++state.selection;
      return at;
    }
    case LB_DELETESTRING:
    case CB_DELETESTRING: {
      if (!ValidIndex(state, w)) return LB_ERR;
      state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(w));
      // The selection stays with its item: if 3 is selected, deleting 1 makes it 2, while deleting
      // 3 leaves none. The parent is not told.
      if (state.selection == static_cast<std::int32_t>(w)) {
        state.selection = -1;
      } else if (state.selection > static_cast<std::int32_t>(w)) {
        --state.selection;
      }
      return static_cast<LRESULT>(state.items.size());
    }
    case LB_RESETCONTENT:
    case CB_RESETCONTENT:
    case LVM_DELETEALLITEMS:
      // The data words go with the items. Whatever they refer to remains the caller's to release.
      state.items.clear();
      state.selection = -1;
      state.top = 0;
      if (combo) static_cast<void>(SetWindowText(hwnd, u""));
      return 0;
    case LVM_INSERTCOLUMNW: {
      if (state.kind != Kind::kListView || !l) return -1;
      // A position beyond the last column appends, and the answer is the place really taken.
      const std::size_t at = std::min(static_cast<std::size_t>(w), state.columns.size());
      state.columns.insert(state.columns.begin() + static_cast<std::ptrdiff_t>(at), *reinterpret_cast<const ListViewColumn*>(l));
      return static_cast<LRESULT>(at);
    }
    case LVM_GETCOLUMNW:
      if (!l || static_cast<std::size_t>(w) >= state.columns.size()) return 0;
      *reinterpret_cast<ListViewColumn*>(l) = state.columns[static_cast<std::size_t>(w)];
      return 1;
    case LB_GETCOUNT:
    case CB_GETCOUNT:
    case LVM_GETITEMCOUNT:
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(state.items.size());
    case LB_SETCURSEL:
    case CB_SETCURSEL:
    case TCM_SETCURSEL: {
      const std::int32_t index = ValidIndex(state, w) ? static_cast<std::int32_t>(w) : -1;
      ChangeSelection(hwnd, state, index);
      // Asking for -1 is the normal way to clear the selection and answers -1. Any other bad index
      // clears it too, but answers LB_ERR.
      return index < 0 && static_cast<std::int32_t>(w) != -1 ? LB_ERR : index;
    }
    case LVM_SETITEMSTATE:
      if (!ValidIndex(state, w)) return 0;
      // Here l is a plain flag: nonzero selects item w, and zero clears the selection even if
      // another item holds it.
      ChangeSelection(hwnd, state, l ? static_cast<std::int32_t>(w) : -1);
      return 1;
    case LB_GETCURSEL:
    case CB_GETCURSEL:
    case TCM_GETCURSEL: return state.selection;
    case LVM_GETNEXTITEM:
      // At most one item is selected, so the next one after w is the selection itself if it lies
      // further down. Starting from -1 finds it wherever it is.
      return state.selection > static_cast<std::int32_t>(static_cast<std::intptr_t>(w)) ? state.selection : -1;
    case LB_GETTEXT:
    case CB_GETLBTEXT:
    case LVM_GETITEMTEXTW:
      // The parameter points to a std::u16string and not to a character buffer, so the caller
      // needs no length in advance.
      if (!ValidIndex(state, w) || !l) return LB_ERR;
      *reinterpret_cast<std::u16string*>(l) = state.items[w].text;
      return static_cast<LRESULT>(state.items[w].text.size());
    case LB_GETTEXTLEN:
    case CB_GETLBTEXTLEN: return ValidIndex(state, w) ? static_cast<LRESULT>(state.items[w].text.size()) : LB_ERR;
    case LB_GETITEMDATA:
    case CB_GETITEMDATA: return ValidIndex(state, w) ? static_cast<LRESULT>(state.items[w].data) : LB_ERR;
    case LB_SETITEMDATA:
    case CB_SETITEMDATA:
      if (!ValidIndex(state, w)) return LB_ERR;
      state.items[w].data = static_cast<std::uintptr_t>(l);
      return 0;
    case LB_FINDSTRING:
    case CB_FINDSTRING: return FindItem(state, static_cast<std::int32_t>(w), text(), false);
    case LB_FINDSTRINGEXACT:
    case CB_FINDSTRINGEXACT: return FindItem(state, static_cast<std::int32_t>(w), text(), true);
    case CB_SELECTSTRING: {
      // Matches by prefix. Without a match the old selection stays, and the parent is not told in
      // either case.
      const std::int32_t i = FindItem(state, static_cast<std::int32_t>(w), text(), false);
      if (i >= 0) ChangeSelection(hwnd, state, i);
      return i;
    }
    case CB_LIMITTEXT:
      // A limit of 0 asks for no practical limit.
      state.limit = w ? static_cast<std::size_t>(w) : 0x7FFFFFFE;
      return 1;
    case LB_SETITEMHEIGHT:
    case CB_SETITEMHEIGHT:
      // Heights of zero and below are refused because rows are found by dividing by the height.
      if (l <= 0 || l > 255) return LB_ERR;
      state.itemHeight = static_cast<std::int32_t>(l);
      if (combo) static_cast<void>(InvalidateRect(hwnd, nullptr, true));
      return 0;
    case LB_GETITEMHEIGHT:
    case CB_GETITEMHEIGHT: return state.itemHeight;
    case LB_SETTABSTOPS: {
      if (combo || !(GetWindowStyle(hwnd) & LBS_USETABSTOPS)) return 0;
      const auto* stops = reinterpret_cast<const std::int32_t*>(l);
      // At most 256 stops are taken, and a null pointer counts as none, which brings back the
      // system's.
      const std::size_t count = stops ? std::min<std::size_t>(w, 256) : 0;
      state.tabStops.assign(stops, stops + count);
      return 1;
    }
    case LB_GETTOPINDEX: return state.top;
    case LB_SETTOPINDEX:
      if (!ValidIndex(state, w)) return LB_ERR;
      state.top = static_cast<std::int32_t>(w);
      return 0;
    case LB_GETITEMRECT: {
      if (!ValidIndex(state, w) || !l) return LB_ERR;
      WindowRect client;
      static_cast<void>(GetClientRect(hwnd, client));
      // Counted from the top row, so an item scrolled out above gets a negative rectangle.
      const std::int32_t row = static_cast<std::int32_t>(w) - state.top;
      *reinterpret_cast<WindowRect*>(l) = {0, row * state.itemHeight, client.right, (row + 1) * state.itemHeight};
      return 0;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const std::int32_t i = ItemAt(hwnd, state, l, &outside);
      // A point that hits no item answers the last one, with bit 16 set to say so: below five
      // items that is 0x10004. An empty list answers item 0 with the same bit.
      const std::int32_t shown = i < 0 ? std::max<std::int32_t>(0, static_cast<std::int32_t>(state.items.size()) - 1) : i;
      return static_cast<LRESULT>(static_cast<std::uint32_t>(shown & 0xFFFF) | ((outside || i < 0) ? 0x10000u : 0u));
    }
    case WM_PAINT:
      if (state.kind == Kind::kList && (GetWindowStyle(hwnd) & LBS_OWNERDRAWFIXED)) {
        PaintOwnerDrawnList(hwnd, state);
        return 0;
      }
      if (OwnerDrawnCombo(hwnd, state)) {
        PaintOwnerDrawnCombo(hwnd, state);
        return 0;
      }
      break;
    case kReflectedDrawItem:
      // the list's own handling: the owner draws
      if (const HWND parent = GetParent(hwnd)) return SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), l);
      return 0;
    case WM_LBUTTONDOWN: {
      // Focus comes first, so that the rows drawn by the selection already show it.
      static_cast<void>(SetFocus(hwnd));
      const std::int32_t i = ItemAt(hwnd, state, l, nullptr);
      // A click on the item already selected changes nothing and sends no notification.
      if (i >= 0 && i != state.selection) UserSelects(hwnd, state, i);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (state.kind == Kind::kList && (GetWindowStyle(hwnd) & LBS_NOTIFY)) Notify(hwnd, LBN_DBLCLK);
      if (state.kind == Kind::kListView) NotifyHeaderTo(hwnd, LVN_DBLCLK, state.selection);
      return 0;
    case WM_KEYDOWN: {
      const std::int32_t count = static_cast<std::int32_t>(state.items.size());
      if (count == 0) return 0;
      // With no selection, Up and Down both lead to item 0: max(0, -2) and min(count - 1, 0). At
      // either end the selection stays put instead of wrapping, and the parent hears nothing.
      std::int32_t to = state.selection;
      if (w == VK_UP) to = std::max(0, state.selection - 1);
      if (w == VK_DOWN) to = std::min(count - 1, state.selection + 1);
      if (w == VK_HOME) to = 0;
      if (w == VK_END) to = count - 1;
      if (to != state.selection) UserSelects(hwnd, state, to);
      return 0;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, w, l);
}

// Handles what the kinds have in common first, then branches by kind. What neither part answers
// goes to the default procedure.
LRESULT ControlProc(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l, Kind kind) {
  if (message == WM_NCCREATE) {
    auto& s = TheStates();
    std::lock_guard g(s.lock);
    // The index operator makes the record here; every later message finds it through StateOf.
    s.byWindow[hwnd.id()].kind = kind;
    // as every window that takes typing, with the input method's default context
    if (kind == Kind::kEdit || kind == Kind::kCombo) ImeGiveDefaultContext(hwnd);
    return 1;
  }
  ControlState* state = StateOf(hwnd);
  // Without a record there is nothing to act on, as for a message after WM_NCDESTROY.
  if (!state) return DefWindowProc(hwnd, message, w, l);
  switch (message) {
    case WM_NCDESTROY: {
      auto& s = TheStates();
      std::lock_guard g(s.lock);
      // The state pointer is dead after this, so the case returns at once.
      s.byWindow.erase(hwnd.id());
      return 0;
    }
    case WM_SETTEXT: {
      const std::u16string_view text = l ? std::u16string_view(reinterpret_cast<const char16_t*>(l)) : std::u16string_view();
      static_cast<void>(SetWindowText(hwnd, text));
      // The old selection could lie beyond the new text, so it goes back to the start before the
      // parent is told.
      state->selStart = state->selEnd = 0;
      if (kind == Kind::kEdit) Notify(hwnd, EN_CHANGE);
      return 1;
    }
    case WM_GETTEXT:
      if (l) *reinterpret_cast<std::u16string*>(l) = GetWindowText(hwnd);
      // The length is answered with or without a string to fill.
      return static_cast<LRESULT>(GetWindowText(hwnd).size());
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(GetWindowText(hwnd).size());
    case WM_SETFOCUS:
      if (kind == Kind::kEdit) Notify(hwnd, EN_SETFOCUS);
      if (kind == Kind::kCombo) Notify(hwnd, CBN_SETFOCUS);
      // The face shows its item as selected only while the box has the focus, so gaining or losing
      // it needs a repaint.
      if (OwnerDrawnCombo(hwnd, *state)) static_cast<void>(InvalidateRect(hwnd, nullptr, true));
      return 0;
    case WM_KILLFOCUS:
      if (kind == Kind::kEdit) Notify(hwnd, EN_KILLFOCUS);
      if (kind == Kind::kCombo) Notify(hwnd, CBN_KILLFOCUS);
      if (OwnerDrawnCombo(hwnd, *state)) static_cast<void>(InvalidateRect(hwnd, nullptr, true));
      return 0;
    default: break;
  }
  switch (kind) {
    case Kind::kButton:
      if (message == BM_GETCHECK) return state->check;
      if (message == BM_SETCHECK) {
        // The indeterminate mark is granted to three-state buttons alone; on others the request
        // ends as unchecked.
        state->check = w == BST_CHECKED ? 1 : (w == BST_INDETERMINATE && IsThreeState(ButtonTypeOf(hwnd, *state))) ? 2 : 0;
        return 0;
      }
      // The answer lets a dialog tell the default push button from an ordinary one, and both from
      // check boxes and the like.
      if (message == WM_GETDLGCODE) {
        const std::uint32_t type = ButtonTypeOf(hwnd, *state);
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        return type == BS_PUSHBUTTON ? DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON : DLGC_BUTTON;
      }
      if (message == BM_SETSTYLE) {
        // The low four bits are the button's kind. From here on ButtonTypeOf prefers this value to
        // the window style.
        state->buttonType = static_cast<std::int32_t>(w & 0xF);
        // a box that loses its third state shows it as unchecked
        if (!IsThreeState(ButtonTypeOf(hwnd, *state)) && state->check == 2) state->check = 0;
        return 0;
      }
      if (message == BM_CLICK || message == WM_LBUTTONUP || (message == WM_KEYDOWN && w == VK_SPACE)) {
        // A disabled button takes the click or key and does nothing with it.
        if (IsWindowEnabled(hwnd)) PressButton(hwnd, *state);
        return 0;
      }
      break;
    case Kind::kEdit:
      if (message == EM_LIMITTEXT) {
        state->limit = w ? static_cast<std::size_t>(w) : 0x7FFFFFFE;
        return 0;
      }
      if (message == EM_GETLIMITTEXT) return static_cast<LRESULT>(state->limit);
      // Start in the low word and end in the high word: a selection from 3 to 7 answers 0x70003.
      if (message == EM_GETSEL) return static_cast<LRESULT>(state->selStart | (state->selEnd << 16));
      if (message == EM_SETSEL) {
        const auto length = static_cast<std::uint32_t>(GetWindowText(hwnd).size());
        // An end of -1 becomes the largest unsigned number and is cut to the length, so 0 and -1
        // select the whole text. The ends may come in either order.
        const auto a = std::min(static_cast<std::uint32_t>(w), length);
        const auto b = std::min(static_cast<std::uint32_t>(l), length);
        state->selStart = std::min(a, b);
        state->selEnd = std::max(a, b);
        return 0;
      }
      if (message == EM_REPLACESEL) {
        std::u16string text = GetWindowText(hwnd);
        const std::u16string_view with = l ? std::u16string_view(reinterpret_cast<const char16_t*>(l)) : std::u16string_view();
        // Bounded again because TypeControlText can shorten the text and leave the selection as it
        // was.
        const std::size_t from = std::min<std::size_t>(state->selStart, text.size());
        const std::size_t to = std::min<std::size_t>(state->selEnd, text.size());
        text.replace(from, to - from, with);
        static_cast<void>(SetWindowText(hwnd, text));
        // Leaves an empty selection behind the inserted text: "abcd" with 1 to 3 replaced by "X"
        // becomes "aXd", and the position is 2.
        state->selStart = state->selEnd = static_cast<std::uint32_t>(from + with.size());
        Notify(hwnd, EN_CHANGE);
        return 0;
      }
      if (message == EM_SETREADONLY) {
        // The style word is the window system's; the state keeps the flag.
        state->check = w ? 1 : 0;
        return 1;
      }
      break;
    case Kind::kList:
    case Kind::kCombo:
    case Kind::kListView:
    case Kind::kTab: return ListMessage(hwnd, *state, message, w, l);
    case Kind::kStatus:
      if (message == SB_SETPARTS) {
        // Keeps between 1 and 256 parts; texts of parts that remain are kept.
        state->items.resize(std::clamp<std::size_t>(w, 1, 256));
        return 1;
      }
      if (message == SB_SETTEXTW) {
        const std::size_t part = w & 0xFF;
        // Setting a part beyond the present ones adds it, with empty parts in between.
        if (part >= state->items.size()) state->items.resize(part + 1);
        state->items[part].text = l ? std::u16string(reinterpret_cast<const char16_t*>(l)) : std::u16string();
        return 1;
      }
      if (message == SB_GETTEXTW) {
        const std::size_t part = w & 0xFF;
        if (part >= state->items.size() || !l) return 0;
        *reinterpret_cast<std::u16string*>(l) = state->items[part].text;
        return static_cast<LRESULT>(state->items[part].text.size());
      }
      break;
    case Kind::kStatic: break;
  }
  return DefWindowProc(hwnd, message, w, l);
}

// The kind is a template argument because registration takes a plain function, and ControlProc
// needs the kind at WM_NCCREATE, before a record exists.
template <Kind kind>
LRESULT ProcOf(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  return ControlProc(hwnd, message, w, l, kind);
}

// Either the window style or the flag from EM_SETREADONLY is enough. The kind is tested first
// because check means something else on a button.
bool ReadOnly(HWND control, const ControlState& state) {
  return state.kind == Kind::kEdit && ((GetWindowStyle(control) & ES_READONLY) != 0 || state.check != 0);
}

bool Usable(HWND control) { return IsWindow(control) && IsWindowEnabled(control) && IsWindowVisible(control); }

}  // namespace

// Asked at every use: a registration made before answers false and changes
// nothing, and a window system started over has lost the first.
void RegisterDialogControlClasses() {
  static_cast<void>(RegisterWindowClass(kStaticClass, &ProcOf<Kind::kStatic>));
  static_cast<void>(RegisterWindowClass(kEditClass, &ProcOf<Kind::kEdit>));
  static_cast<void>(RegisterWindowClass(kButtonClass, &ProcOf<Kind::kButton>));
  static_cast<void>(RegisterWindowClass(kListBoxClass, &ProcOf<Kind::kList>));
  static_cast<void>(RegisterWindowClass(kComboBoxClass, &ProcOf<Kind::kCombo>));
  static_cast<void>(RegisterWindowClass(kListViewClass, &ProcOf<Kind::kListView>));
  static_cast<void>(RegisterWindowClass(kTabClass, &ProcOf<Kind::kTab>));
  static_cast<void>(RegisterWindowClass(kStatusBarClass, &ProcOf<Kind::kStatus>));
  // Tree views are handled by another module, which is why the functions below ask for their class
  // by name first.
  RegisterTreeViewClass();
}

// A kanji counts two bytes, a half-width katakana one, and a character the code page lacks one,
// for its '?'.
std::size_t CodePageLength(std::u16string_view text) { return UnicodeToAnsi(text).size(); }

std::u16string CutToCodePageBytes(std::u16string_view text, std::size_t limit) {
  std::u16string out;
  std::size_t bytes = 0;
  for (char16_t c : text) {
    const std::size_t n = CodePageLength(std::u16string_view(&c, 1));
    // The cut falls between characters: with a limit of 3, two hiragana of two bytes each leave
    // just the first. Nothing after the first one that does not fit is taken, even if it is
    // narrower.
    if (bytes + n > limit) break;
    bytes += n;
    out.push_back(c);
  }
  return out;
}

std::u16string ControlText(HWND control) { return GetWindowText(control); }

// Replaces the whole text and answers false, with nothing changed, if the user could not type
// there.
bool TypeControlText(HWND control, std::u16string_view text) {
  ControlState* state = StateOf(control);
  if (!state || !Usable(control) || ReadOnly(control, *state)) return false;
  const bool combo = state->kind == Kind::kCombo;
  // The low two bits of the style tell the kinds of combo box apart; typing is accepted in the
  // drop-down kind.
  if (state->kind != Kind::kEdit && !(combo && (GetWindowStyle(control) & 0x3) == CBS_DROPDOWN)) return false;
  static_cast<void>(SetFocus(control));
  const std::u16string kept = CutToCodePageBytes(text, state->limit);
  static_cast<void>(SetWindowText(control, kept));
  if (combo) {
    // Typed text is not a chosen item, even when it equals one.
    state->selection = -1;
    Notify(control, CBN_EDITCHANGE);
  } else {
    Notify(control, EN_CHANGE);
    // Tells the parent that part of the text was cut off, after it has heard of the change.
    if (kept.size() < text.size()) Notify(control, EN_MAXTEXT);
  }
  return true;
}

// Goes through the same PressButton as a mouse click or the space bar, so marks and notifications
// come out alike.
bool ClickControl(HWND control) {
  ControlState* state = StateOf(control);
  if (!state || !Usable(control) || state->kind != Kind::kButton) return false;
  static_cast<void>(SetFocus(control));
  PressButton(control, *state);
  return true;
}

// An index of 0 or more decides alone and the text is ignored; a negative one asks for a search by
// text.
bool SelectControlItem(HWND control, std::int32_t index, std::u16string_view text) {
  if (GetClassName(control) == kTreeViewClass) return SelectTreeViewItem(control, index, text);
  ControlState* state = StateOf(control);
  if (!state || !Usable(control)) return false;
  if (state->kind != Kind::kList && state->kind != Kind::kCombo && state->kind != Kind::kListView &&
      state->kind != Kind::kTab) {
    return false;
  }
  if (index < 0) {
    // the item of exactly that text, else one that differs only in case
    for (std::size_t i = 0; i < state->items.size() && index < 0; ++i) {
      // Tried before the search that ignores case, so that of "abc" and "ABC" the one meant is
      // found and not just the first.
      if (state->items[i].text == text) index = static_cast<std::int32_t>(i);
    }
    if (index < 0) index = FindItem(*state, -1, text, true);
  }
  if (index < 0 || index >= static_cast<std::int32_t>(state->items.size())) return false;
  static_cast<void>(SetFocus(control));
  // The parent is notified even if the item was selected already, unlike after a mouse click.
  UserSelects(control, *state, index);
  return true;
}

std::vector<std::u16string> ControlItems(HWND control) {
  if (GetClassName(control) == kTreeViewClass) return TreeViewItems(control);
  std::vector<std::u16string> out;
  if (ControlState* state = StateOf(control)) {
    for (const Item& item : state->items) out.push_back(item.text);
  }
  return out;
}

std::vector<std::int32_t> ListTabStops(HWND list) {
  std::vector<std::int32_t> out;
  const ControlState* state = StateOf(list);
  if (!state || state->kind != Kind::kList) return out;
  for (const std::int32_t stop : state->tabStops) {
    // The stop goes into a horizontal field, so that MapDialogRect scales it by the horizontal
    // dialog unit.
    WindowRect r{0, 0, stop, 0};
    MapDialogRect(r);
    out.push_back(r.right);
  }
  return out;
}

std::int32_t ControlCheck(HWND control) {
  ControlState* state = StateOf(control);
  // On an edit the same field is the read-only flag, so anything but a button answers 0.
  return state && state->kind == Kind::kButton ? state->check : 0;
}

}  // namespace mavo::platform

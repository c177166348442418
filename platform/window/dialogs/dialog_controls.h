#pragma once
// The dialog controls of the headless window system: static, edit, button
// (push, check box, radio, group), list box (sorted, owner-drawn, with tab
// stops), combo box (drop-down, drop-down list, owner-drawn), list view, tab
// and status bar. Edits and combo boxes take typing with the input method's
// default context (platform/ime). Each keeps its
// state with its window and tells its parent what the user did with the
// usual notifications (WM_COMMAND with the control id and the code in the
// high word; WM_NOTIFY for the list view and the tab).
//
// Texts travel in messages as NUL-terminated UTF-16 (lParam a const
// char16_t*); texts read back go into a std::u16string (lParam a
// std::u16string*), so no buffer is filled without its length. The system's
// dialogs are ANSI: a limit counts bytes of the code page, two for a
// full-width character.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {

// Registers the control classes (again after the window system was reset).
void RegisterDialogControlClasses();

inline constexpr char kStaticClass[] = "STATIC";
inline constexpr char kEditClass[] = "EDIT";
inline constexpr char kButtonClass[] = "BUTTON";
inline constexpr char kListBoxClass[] = "LISTBOX";
inline constexpr char kComboBoxClass[] = "COMBOBOX";
inline constexpr char kListViewClass[] = "SysListView32";
inline constexpr char kTabClass[] = "SysTabControl32";
inline constexpr char kStatusBarClass[] = "msctls_statusbar32";

constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_GROUP = 0x00020000;

// Buttons.
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_CHECKBOX = 0x2;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
constexpr std::uint32_t BS_3STATE = 0x5;
constexpr std::uint32_t BS_AUTO3STATE = 0x6;
constexpr std::uint32_t BS_GROUPBOX = 0x7;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr std::uint32_t BM_GETCHECK = 0x00F0;
constexpr std::uint32_t BM_SETCHECK = 0x00F1;
constexpr std::uint32_t BM_SETSTYLE = 0x00F4;  // wParam the button's new kind (BS_...)
constexpr std::uint32_t BM_CLICK = 0x00F5;
constexpr std::uint16_t BN_CLICKED = 0;
constexpr std::uint16_t BN_DOUBLECLICKED = 5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;  // three-state boxes only
// What a control answers WM_GETDLGCODE with: a push button says whether it
// is the dialog's default one.
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Edits.
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_READONLY = 0x0800;
constexpr std::uint32_t EM_SETREADONLY = 0x00CF;
constexpr std::uint32_t EM_LIMITTEXT = 0x00C5;
constexpr std::uint32_t EM_GETLIMITTEXT = 0x00D5;
// The selection in units of the text: EM_GETSEL answers start | end << 16,
// EM_SETSEL takes start and end (-1: to the end), EM_REPLACESEL puts lParam's
// text in its place.
constexpr std::uint32_t EM_GETSEL = 0x00B0;
constexpr std::uint32_t EM_SETSEL = 0x00B1;
constexpr std::uint32_t EM_REPLACESEL = 0x00C2;
constexpr std::uint16_t EN_SETFOCUS = 0x0100;
constexpr std::uint16_t EN_KILLFOCUS = 0x0200;
constexpr std::uint16_t EN_CHANGE = 0x0300;
constexpr std::uint16_t EN_MAXTEXT = 0x0501;

// Text of any control.
constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;

// List boxes.
constexpr std::uint32_t LBS_NOTIFY = 0x0001;
constexpr std::uint32_t LBS_SORT = 0x0002;
constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010;
constexpr std::uint32_t LBS_HASSTRINGS = 0x0040;
constexpr std::uint32_t LBS_USETABSTOPS = 0x0080;
constexpr std::uint32_t LB_ADDSTRING = 0x0180;
constexpr std::uint32_t LB_INSERTSTRING = 0x0181;
constexpr std::uint32_t LB_DELETESTRING = 0x0182;
constexpr std::uint32_t LB_RESETCONTENT = 0x0184;
constexpr std::uint32_t LB_SETCURSEL = 0x0186;
constexpr std::uint32_t LB_GETCURSEL = 0x0188;
constexpr std::uint32_t LB_GETTEXT = 0x0189;
constexpr std::uint32_t LB_GETTEXTLEN = 0x018A;
constexpr std::uint32_t LB_GETCOUNT = 0x018B;
constexpr std::uint32_t LB_GETTOPINDEX = 0x018E;
constexpr std::uint32_t LB_FINDSTRING = 0x018F;
// wParam the number of stops, lParam a const std::int32_t* of that many, in
// dialog units (0 stops: every 32 units; 1: every that many). Only a list
// with LBS_USETABSTOPS takes them (1), another answers 0.
constexpr std::uint32_t LB_SETTABSTOPS = 0x0192;
constexpr std::uint32_t LB_SETTOPINDEX = 0x0197;
constexpr std::uint32_t LB_GETITEMRECT = 0x0198;  // lParam a WindowRect*
constexpr std::uint32_t LB_GETITEMDATA = 0x0199;
constexpr std::uint32_t LB_SETITEMDATA = 0x019A;
constexpr std::uint32_t LB_SETITEMHEIGHT = 0x01A0;
constexpr std::uint32_t LB_GETITEMHEIGHT = 0x01A1;
constexpr std::uint32_t LB_FINDSTRINGEXACT = 0x01A2;
constexpr std::uint32_t LB_ITEMFROMPOINT = 0x01A9;  // high word 1 when outside the client area
constexpr LRESULT LB_ERR = -1;
constexpr std::uint16_t LBN_SELCHANGE = 1;
constexpr std::uint16_t LBN_DBLCLK = 2;

// Combo boxes.
constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr std::uint32_t CBS_OWNERDRAWFIXED = 0x0010;  // the owner draws the chosen item (WM_DRAWITEM)
constexpr std::uint32_t CBS_SORT = 0x0100;
constexpr std::uint32_t CBS_HASSTRINGS = 0x0200;
constexpr std::uint32_t CB_LIMITTEXT = 0x0141;
constexpr std::uint32_t CB_ADDSTRING = 0x0143;
constexpr std::uint32_t CB_DELETESTRING = 0x0144;
constexpr std::uint32_t CB_GETCOUNT = 0x0146;
constexpr std::uint32_t CB_GETCURSEL = 0x0147;
constexpr std::uint32_t CB_GETLBTEXT = 0x0148;
constexpr std::uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr std::uint32_t CB_INSERTSTRING = 0x014A;
constexpr std::uint32_t CB_RESETCONTENT = 0x014B;
constexpr std::uint32_t CB_FINDSTRING = 0x014C;
constexpr std::uint32_t CB_SELECTSTRING = 0x014D;
constexpr std::uint32_t CB_SETCURSEL = 0x014E;
constexpr std::uint32_t CB_GETITEMDATA = 0x0150;
constexpr std::uint32_t CB_SETITEMDATA = 0x0151;
constexpr std::uint32_t CB_SETITEMHEIGHT = 0x0153;  // lParam the height of an owner-drawn item
constexpr std::uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr std::uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_ERR = -1;
constexpr std::uint16_t CBN_SELCHANGE = 1;
constexpr std::uint16_t CBN_SETFOCUS = 3;
constexpr std::uint16_t CBN_KILLFOCUS = 4;
constexpr std::uint16_t CBN_EDITCHANGE = 5;

// List views (one column of texts with item data), tabs and status bars.
constexpr std::uint32_t LVM_GETITEMCOUNT = 0x1004;
constexpr std::uint32_t LVM_DELETEALLITEMS = 0x1009;
constexpr std::uint32_t LVM_GETNEXTITEM = 0x100C;  // LVNI_SELECTED: the selected item after wParam
constexpr std::uint32_t LVM_SETITEMSTATE = 0x102B;  // wParam the item, lParam 1 selects it
constexpr std::uint32_t LVM_GETITEMTEXTW = 0x1073;  // lParam a std::u16string*
constexpr std::uint32_t LVM_INSERTITEMW = 0x104D;  // wParam the position, lParam the text
// A report view's column headers: LVM_INSERTCOLUMNW (wParam the position,
// lParam a const ListViewColumn*) answers the column's index, -1 when it is
// refused; LVM_GETCOLUMNW (wParam the index, lParam a ListViewColumn*)
// answers 1, 0 for a column that is not there.
constexpr std::uint32_t LVM_GETCOLUMNW = 0x105F;
constexpr std::uint32_t LVM_INSERTCOLUMNW = 0x1061;
struct ListViewColumn {
  std::u16string text;
  std::int32_t width = 0;
};
constexpr std::int32_t LVN_ITEMCHANGED = -101;
constexpr std::int32_t LVN_DBLCLK = -3;  // NM_DBLCLK
constexpr std::uint32_t TCM_GETITEMCOUNT = 0x1304;
constexpr std::uint32_t TCM_GETCURSEL = 0x130B;
constexpr std::uint32_t TCM_SETCURSEL = 0x130C;
constexpr std::uint32_t TCM_INSERTITEMW = 0x133E;  // wParam the position, lParam the text
constexpr std::int32_t TCN_SELCHANGE = -551;
constexpr std::uint32_t SB_SETPARTS = 0x0404;   // wParam the number of parts
constexpr std::uint32_t SB_SETTEXTW = 0x040B;   // wParam the part, lParam the text
constexpr std::uint32_t SB_GETTEXTW = 0x040D;   // wParam the part, lParam a std::u16string*

// The header of WM_NOTIFY (lParam points at it).
struct NotifyHeader {
  HWND from;
  std::int32_t id = 0;
  std::int32_t code = 0;
  std::int32_t item = -1;
};

// What an owner-drawn list box or combo box asks of its owner (WM_DRAWITEM,
// lParam points at it). The headless system draws nothing; the owner hears
// each request as it would on a screen. A combo box asks for its chosen item
// in the box's face (ODS_COMBOBOXEDIT), selected while the box has the focus.
constexpr std::uint32_t WM_DRAWITEM = 0x002B;
constexpr std::uint32_t ODA_DRAWENTIRE = 1;
constexpr std::uint32_t ODA_SELECT = 2;
constexpr std::uint32_t ODS_SELECTED = 1;
constexpr std::uint32_t ODS_FOCUS = 0x10;
constexpr std::uint32_t ODS_COMBOBOXEDIT = 0x1000;
struct DrawItemInfo {
  std::int32_t controlId = 0;
  HWND item;
  std::int32_t index = -1;
  std::uint32_t action = 0;
  std::uint32_t state = 0;
  WindowRect rect;
  std::uintptr_t data = 0;
};

// ---- What the user does, and what a dialog's code reads ----------------

// The control's text, as the user sees it (a combo box: its edit field or
// the chosen item).
[[nodiscard]] std::u16string ControlText(HWND control);
// The user types text into the control (it gets the focus first): an edit
// or a drop-down combo takes it, cut at its limit, and tells its parent.
// False for a control that does not take typing or is disabled or read-only.
bool TypeControlText(HWND control, std::u16string_view text);
// The user clicks the control: a button is pressed, a check box or radio
// button changes as its kind says. False when it is disabled or hidden.
bool ClickControl(HWND control);
// The user chooses an item of a list box, combo box, list view or tab by its
// index or (index -1) by its text. False when there is none or the control
// is disabled.
bool SelectControlItem(HWND control, std::int32_t index, std::u16string_view text);
// The texts of a list's items, in the order shown.
[[nodiscard]] std::vector<std::u16string> ControlItems(HWND control);
// Where a TAB in a list's item moves the text on to, in pixels from the
// item's left (the stops LB_SETTABSTOPS gave, by the dialog base units);
// empty for a list that keeps the system's stops or has none.
[[nodiscard]] std::vector<std::int32_t> ListTabStops(HWND list);
// Check box and radio button state (0, 1; 2 for a three-state box's third).
[[nodiscard]] std::int32_t ControlCheck(HWND control);

// The byte count of text in the code page.
[[nodiscard]] std::size_t CodePageLength(std::u16string_view text);
// The text's first characters that take at most limit bytes of the code page.
[[nodiscard]] std::u16string CutToCodePageBytes(std::u16string_view text, std::size_t limit);

}  // namespace mavo::platform

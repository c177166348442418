/*
 * Draws and runs a scrolling list whose rows hold a text, a picture or check box and a number for
 * the host. The items live in store_, which the first AddItem makes and Clear drops, so a null
 * store_ stands for an empty list. selection_ and top_ count display rows, while the store counts
 * items; ItemOfRow and RowOfItem turn one into the other when the list is sorted. Keys, the mouse
 * and ListIndex move the selection through SelectRow, which scrolls the row into view, can fire
 * Click and ends in Redraw. Redraw forces a paint, and Paint works out visibleRows_ and the scroll
 * bar afresh before it draws rows.
 */
#include "sgml-lists/lists/icon_list_control.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/system_colors.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "sgml-lists/common/tagls_bitmaps.h"
#include "platform/window/dialogs/owner_drawing.h"
#include "sgml-lists/common/tagls_drawing.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/common/tagls_members.h"

namespace mavo::tagls {
namespace {

using automation::Fn;
using automation::kMin0;
using automation::MacroArgList;
using automation::MacroValue;
using automation::MemberSpec;
using namespace platform;
using namespace members;

using C = CObrelLSCtrl;
constexpr std::uint8_t kPutAny[] = {kUvraTypeNone, kUvraTypeAnyValue};
constexpr std::uint8_t kFontArg[] = {kUvraTypeNone, kUvraTypeObject};
// In these type lists the result comes first and the arguments follow: AddItem answers a Long and
// takes a String, a Short and a value of any type.
constexpr std::uint8_t kAddItemTypes[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeShort, kUvraTypeAnyValue};
constexpr std::uint8_t kTextOfLong[] = {kUvraTypeString, kUvraTypeLong};
constexpr std::uint8_t kShortOfText[] = {kUvraTypeShort, kUvraTypeString};
constexpr std::uint8_t kLongOfLong[] = {kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kShortOfLong[] = {kUvraTypeShort, kUvraTypeLong};
constexpr std::uint8_t kPutByLong[] = {kUvraTypeNone, kUvraTypeLong, kUvraTypeLong};

// The name is pasted into both the entry and the member function, so MAVO_ICON_GET(Count, ...)
// makes kCount from C::MemberCount. Methods without arguments, such as Clear and Refresh, use it
// too.
#define MAVO_ICON_GET(name, types) constexpr UvraEntry k##name{Fn<C, &C::Member##name>, &kMin0, &kNone, types};
#define MAVO_ICON_PUT(name, types) \
  constexpr UvraEntry kSet##name{Fn<C, &C::MemberSet##name>, &kMin0, &automation::kOneValue, types};
MAVO_ICON_GET(Unique, kBoolValue)
MAVO_ICON_PUT(Unique, kPutBool)
MAVO_ICON_GET(HScroll, kBoolValue)
MAVO_ICON_PUT(HScroll, kPutBool)
MAVO_ICON_GET(ShowIcon, kBoolValue)
MAVO_ICON_PUT(ShowIcon, kPutBool)
MAVO_ICON_GET(Count, kLongValue)
MAVO_ICON_PUT(Count, kPutLong)
MAVO_ICON_GET(TopItem, kLongValue)
MAVO_ICON_PUT(TopItem, kPutLong)
MAVO_ICON_GET(ListIndex, kLongValue)
MAVO_ICON_PUT(ListIndex, kPutLong)
MAVO_ICON_GET(Sorted, kBoolValue)
MAVO_ICON_PUT(Sorted, kPutBool)
MAVO_ICON_GET(Freeze, kBoolValue)
MAVO_ICON_PUT(Freeze, kPutBool)
MAVO_ICON_GET(Clear, kNothing)
MAVO_ICON_GET(Text, kTextValue)
MAVO_ICON_PUT(Text, kPutAny)
MAVO_ICON_GET(Refresh, kNothing)
MAVO_ICON_GET(Enabled, kBoolValue)
MAVO_ICON_PUT(Enabled, kPutBool)
MAVO_ICON_GET(ForeColor, kLongValue)
MAVO_ICON_PUT(ForeColor, kPutLong)
MAVO_ICON_GET(BackColor, kLongValue)
MAVO_ICON_PUT(BackColor, kPutLong)
MAVO_ICON_GET(HWnd, kLongValue)
#undef MAVO_ICON_GET
#undef MAVO_ICON_PUT
constexpr UvraEntry kSetListFont{Fn<C, &C::MemberSetListFont>, &kMin1, &kOneArg, kFontArg};
constexpr UvraEntry kAddItem{Fn<C, &C::MemberAddItem>, &kMin3, &kThreeArgs, kAddItemTypes};
constexpr UvraEntry kFindItem{Fn<C, &C::MemberFindItem>, &kMin1, &kOneArg, kLongOfText};
constexpr UvraEntry kGetItem{Fn<C, &C::MemberGetItem>, &kMin1, &kOneArg, kTextOfLong};
constexpr UvraEntry kItemType{Fn<C, &C::MemberItemType>, &kMin1, &kOneArg, kShortOfText};
// An indexed setting gets the key first and the new value last, which is why its member reads
// GetArg(0) for the one and Last for the other.
constexpr UvraEntry kSetItemType{Fn<C, &C::MemberSetItemType>, &kMin1, &kIndexedPut, kPutByText};
constexpr UvraEntry kItemData{Fn<C, &C::MemberItemData>, &kMin1, &kOneArg, kLongOfText};
constexpr UvraEntry kSetItemData{Fn<C, &C::MemberSetItemData>, &kMin1, &kIndexedPut, kPutByText};
constexpr UvraEntry kItemDataX{Fn<C, &C::MemberItemDataX>, &kMin1, &kOneArg, kLongOfLong};
constexpr UvraEntry kSetItemDataX{Fn<C, &C::MemberSetItemDataX>, &kMin1, &kIndexedPut, kPutByLong};
constexpr UvraEntry kItemTypeX{Fn<C, &C::MemberItemTypeX>, &kMin1, &kOneArg, kShortOfLong};
constexpr UvraEntry kSetItemTypeX{Fn<C, &C::MemberSetItemTypeX>, &kMin1, &kIndexedPut, kPutByLong};

// The table below marks its rows with these. A null setter there means the member has none, as
// with hWnd; Count and Text do have one, but it only raises kSetNotSupported.
constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;
// _DObrelLS in its order (1 to 17), then the stock members.
constexpr MemberSpec kIconListMembers[] = {
    {u"Unique", &kUnique, &kSetUnique, P},
    {u"HScroll", &kHScroll, &kSetHScroll, P},
    {u"ShowIcon", &kShowIcon, &kSetShowIcon, P},
    {u"Count", &kCount, &kSetCount, P},
    {u"TopItem", &kTopItem, &kSetTopItem, P},
    {u"ListIndex", &kListIndex, &kSetListIndex, P},
    {u"Sorted", &kSorted, &kSetSorted, P},
    {u"Freeze", &kFreeze, &kSetFreeze, P},
    {u"Clear", &kClear, nullptr, M},
    {u"SetListFont", &kSetListFont, nullptr, M},
    {u"AddItem", &kAddItem, nullptr, M},
    {u"FindItem", &kFindItem, nullptr, M},
    {u"GetItem", &kGetItem, nullptr, M},
    {u"ItemType", &kItemType, &kSetItemType, P},
    {u"ItemData", &kItemData, &kSetItemData, P},
    {u"ItemDataX", &kItemDataX, &kSetItemDataX, P},
    {u"ItemTypeX", &kItemTypeX, &kSetItemTypeX, P},
    {u"Text", &kText, &kSetText, P},
    {u"Refresh", &kRefresh, nullptr, M},
    {u"Enabled", &kEnabled, &kSetEnabled, P},
    {u"ForeColor", &kForeColor, &kSetForeColor, P},
    {u"BackColor", &kBackColor, &kSetBackColor, P},
    {u"hWnd", &kHWnd, nullptr, P},
};
// {1C280881-209E-11CF-9718-0020AFD806F4}
constexpr IID kIconListDispatchIid{0x1C280881, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
using IconListClass = automation::MemberClass<kIconListMembers, kIconListDispatchIid>;

constexpr char kIconListWindowClass[] = "MavoTagLSIconList";
constexpr std::int32_t kScrollBarId = 1;
constexpr std::uintptr_t kDragTimer = 1;
// The interval at which a drag held above or below the window moves the selection by one more row.
constexpr std::uint32_t kDragTimerMs = 10;
// The top and bottom insets of 3 that UpdateScrollRange takes off, so a snapped window holds whole
// rows between its edges.
constexpr std::int32_t kFrame = 6;
constexpr std::int32_t kPictureWidth = 20;
constexpr std::int32_t kBoxWidth = 11;
// How far the text moves right to clear the picture: its width of 20 and a gap of 2. For the box
// it is 11 and 4.
constexpr std::int32_t kPictureShift = 22;
constexpr std::int32_t kBoxShift = 15;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr LRESULT kWantsArrowsAndChars = 0x81;
// The framework's answer to a setting of a read-only property.
constexpr HRESULT kSetNotSupported = MakeResult(0x800A017F);
constexpr std::int32_t kPointsPerInch = 72;
constexpr std::int32_t kPixelsPerInch = 96;

// The value of a property setting is its last argument, with or without an index before it, so
// plain and indexed settings share this. At least one argument must be there.
std::int32_t Last(MacroArgList& args) { return args.GetArg(args.GetCount() - 1)->ToLong(); }
bool LastBool(MacroArgList& args) { return Last(args) != 0; }

// Each channel halfway between the two colours.
std::uint32_t HalfColour(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  // Each channel is masked out before the addition, so a carry can't run into its neighbour:
  // 0x000000 and 0xFFFFFF give 255 / 2 = 127 in each, or 0x7F7F7F.
  for (int shift = 0; shift <= 16; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

}  // namespace

CObrelLSCtrl::CObrelLSCtrl() : CTagLSControl(&IconListClass::info) { font_ = platform::DialogTextFont(); }

CObrelLSCtrl::~CObrelLSCtrl() {
  // The window procedure captures this, so the window has to go while the members it uses are
  // still alive.
  DestroyControlWindow();
}

std::int32_t CObrelLSCtrl::RowHeight() const {
  // A font height may be negative, which in Windows means the character height without the
  // internal leading; only its size counts here. Zero falls back to 12, so the result is above 0
  // and callers can divide by it.
  const std::int32_t h = font_.height < 0 ? -font_.height : font_.height;
  return h > 0 ? h : 12;
}

std::int32_t CObrelLSCtrl::SnappedHeight(std::int32_t height) const {
  const std::int32_t row = RowHeight();
  if (row <= 0) return height;
  // Whole rows plus the frame: with rows of 16, a height of 100 becomes 6 * 16 + 6 = 102, so the
  // result can be larger than what was asked for.
  return height / row * row + kFrame;
}

// The container's rectangle with its height snapped: the control asks for
// the snapped one before it takes it.
HRESULT CObrelLSCtrl::CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) {
  if (!out) return E_POINTER;
  // One live window per control: a second call fails and leaves the first window as it was.
  if (IsWindow(window_)) return E_FAIL;
  // The class itself has only the default procedure. Messages sent while CreateWindow runs
  // therefore don't reach Procedure, which takes over once SetWindowProc has been called below.
  static_cast<void>(RegisterWindowClass(kIconListWindowClass, &DefWindowProc));
  CreateWindowParams params;
  params.className = kIconListWindowClass;
  params.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  params.rect = {rect.left, rect.top, rect.right, rect.top + SnappedHeight(rect.Height())};
  params.parent = parent;
  params.id = id;
  window_ = CreateWindow(params);
  if (!window_) return E_FAIL;
  static_cast<void>(SetWindowProc(window_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(hwnd, m, w, l); }));
  WindowRect client;
  static_cast<void>(GetClientRect(window_, client));
  const std::int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
  scrollBar_ = CreateScrollBarControl(SBS_VERT, {client.right - barWidth, 0, client.right, client.bottom}, window_, kScrollBarId);
  if (scrollBar_) {
    // The bar starts hidden with an empty range; SyncScrollBar shows it when there are more rows
    // than fit.
    static_cast<void>(ShowWindow(scrollBar_, SW_HIDE));
    static_cast<void>(SetScrollBarRange(scrollBar_, 0, 0, false));
    static_cast<void>(SetScrollBarPosition(scrollBar_, 0, false));
  }
  // Sets visibleRows_ for the first time, so that SelectRow and Scroll have a row count to work
  // with before the first paint.
  static_cast<void>(UpdateScrollRange(client, false));
  *out = window_;
  return S_OK;
}

void CObrelLSCtrl::Redraw() {
  if (!IsWindow(window_)) return;
  // No erasing, as Paint fills the whole client area itself. UpdateWindow then paints at once
  // instead of waiting for the message loop, so a host that changes several members sees each
  // change drawn.
  static_cast<void>(InvalidateRect(window_, nullptr, false));
  static_cast<void>(UpdateWindow(window_));
}

std::int32_t CObrelLSCtrl::ItemOfRow(std::int32_t row) const {
  if (!store_ || row < 0 || row >= store_->Count()) return -1;
  // If the store has item 1 at position 0, row 0 is item 1 in a sorted list and item 0 in an
  // unsorted one. A row out of range gives -1, which callers test before they touch the store.
  return sorted_ ? store_->AtPosition(row) : row;
}

std::int32_t CObrelLSCtrl::RowOfItem(std::int32_t index) const {
  if (!store_ || index < 0 || index >= store_->Count()) return -1;
  return sorted_ ? store_->PositionOf(index) : index;
}

void CObrelLSCtrl::SyncScrollBar() {
  if (!scrollBar_) return;
  const std::int32_t count = Count();
  // Ten rows with six visible show the bar with the range 0 to 4; when all rows fit, the bar is
  // hidden and the range is empty.
  static_cast<void>(ShowWindow(scrollBar_, visibleRows_ < count ? SW_SHOW : SW_HIDE));
  static_cast<void>(SetScrollBarRange(scrollBar_, 0, std::max(count - visibleRows_, 0), false));
  static_cast<void>(SetScrollBarPosition(scrollBar_, top_, false));
}

WindowRect CObrelLSCtrl::UpdateScrollRange(WindowRect rect, bool keepTop) {
  // Only the returned copy is inset, and callers lay out their rows in it. With an inset of 3, a
  // height of 102 leaves 96, which is 6 rows of 16.
  const std::int32_t inset = borderStyle_ == 1 ? 2 : 3;
  rect = {rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
  visibleRows_ = std::max(0, rect.Height()) / RowHeight();
  const std::int32_t count = Count();
  // Pulls the top back when blank rows would show under the last one: 10 rows, 6 visible and a top
  // of 7 give 4. Paint passes keepTop, or it would undo the blank row that SB_BOTTOM and TopItem
  // allow.
  if (!keepTop && count < top_ + visibleRows_ && count >= visibleRows_) top_ = count - visibleRows_;
  SyncScrollBar();
  return rect;
}

void CObrelLSCtrl::SelectRow(std::int32_t row, bool fire) {
  const std::int32_t count = Count();
  // A row out of range is ignored, not clamped. Callers count on this: HitTest's -1, a drag past
  // either end and any key in an empty list change nothing.
  if (row < 0 || row >= count) return;
  if (row != selection_) {
    selection_ = row;
    if (row < top_) {
      top_ = row;
    } else if (row >= top_ + visibleRows_) {
      // Scrolls just far enough to make the row the last visible one: row 8 with 6 visible gives a
      // top of 3. The second bound keeps the list from running past its end.
      top_ = std::min(row - visibleRows_ + 1, count - visibleRows_);
    }
    if (scrollBar_) static_cast<void>(SetScrollBarPosition(scrollBar_, top_, false));
    // Click goes out before the redraw and only when the selection moved, so a host that reads
    // ListIndex in its handler gets the new row.
    if (fire) Fire(kIconEventClick);
  }
  Redraw();
}

std::int32_t CObrelLSCtrl::HitTest(std::int32_t y) const {
  // Counts rows from the top one shown: y = 50 with rows of 16 and a top of 4 is 48 / 16 + 4 = row
  // 7. The blank area under the last row gives -1.
  const std::int32_t row = (y - 2) / RowHeight() + top_;
  return row >= Count() ? -1 : row;
}

void CObrelLSCtrl::ToggleSelected(bool toggle, bool fire, bool redraw) {
  if (selection_ < 0 || !store_) return;
  const std::int32_t item = ItemOfRow(selection_);
  if (toggle && !freeze_) {
    const std::int32_t type = store_->Type(item).value_or(0);
    // Only an unlocked check box can be flipped by the user, and Freeze stops even that. The XOR
    // changes the state bit alone and leaves the item's other type bits as they are.
    if ((type & kIconCheckBox) && !(type & kIconLocked)) {
      static_cast<void>(store_->SetType(item, type ^ kIconState));
      if (redraw) Redraw();
    }
  }
  if (fire) Fire(kIconEventClick);
}

void CObrelLSCtrl::Paint() {
  PaintInfo paint;
  if (!BeginPaint(window_, paint)) return;
  WindowRect bounds;
  static_cast<void>(GetClientRect(window_, bounds));
  static_cast<void>(FillWindowRect(window_, bounds, kWhite));
  if (std::unique_ptr<DeviceContext> dc = DeviceContext::ForWindow(window_)) {
    static_cast<void>(dc->SetBkMode(kBkTransparent));
    // the top a scroll or TopItem chose stands, one empty row at the end included
    const WindowRect inner = UpdateScrollRange(bounds, true);
    // Rounded up, so a row that fits only in part at the bottom is drawn as well: a height of 100
    // with rows of 16 draws 7 rows, though visibleRows_ is 6.
    const std::int32_t rowHeight = RowHeight();
    const std::int32_t rows = (inner.Height() + rowHeight - 1) / rowHeight;
    for (std::int32_t row = top_; row < Count() && row < top_ + rows; ++row) {
      const std::int32_t y = inner.top + (row - top_) * rowHeight;
      DrawRow(*dc, row, {inner.left, y, inner.right, y + rowHeight});
    }
    // With no row selected there is no row to carry the focus mark, so the first line's place gets
    // it, even in an empty list.
    if (!(store_ && Count() > 0 && selection_ >= 0) && GetFocus() == window_) {
      platform::DrawFocusRect(*dc, {inner.left, inner.top, inner.right, inner.top + rowHeight});
    }
    // the sunken edge: shadows at the top and left, lights at the bottom and right
    const WindowRect& b = bounds;
    // The edge is drawn after the rows, so it covers whatever of a partly shown last row reaches
    // into it.
    static_cast<void>(FillWindowRect(window_, {b.left, b.top, b.right, b.top + 1}, GetSysColor(COLOR_3DSHADOW)));
    static_cast<void>(FillWindowRect(window_, {b.left, b.top, b.left + 1, b.bottom}, GetSysColor(COLOR_3DSHADOW)));
    static_cast<void>(FillWindowRect(window_, {b.left + 1, b.top + 1, b.right - 1, b.top + 2}, GetSysColor(COLOR_3DDKSHADOW)));
    static_cast<void>(FillWindowRect(window_, {b.left + 1, b.top + 1, b.left + 2, b.bottom - 1}, GetSysColor(COLOR_3DDKSHADOW)));
    static_cast<void>(FillWindowRect(window_, {b.left, b.bottom - 1, b.right, b.bottom}, GetSysColor(COLOR_3DHIGHLIGHT)));
    static_cast<void>(FillWindowRect(window_, {b.right - 1, b.top, b.right, b.bottom}, GetSysColor(COLOR_3DHIGHLIGHT)));
    static_cast<void>(FillWindowRect(window_, {b.left + 1, b.bottom - 2, b.right - 1, b.bottom - 1}, GetSysColor(COLOR_3DLIGHT)));
    static_cast<void>(FillWindowRect(window_, {b.right - 2, b.top + 1, b.right - 1, b.bottom - 1}, GetSysColor(COLOR_3DLIGHT)));
  }
  EndPaint(window_, paint);
}

void CObrelLSCtrl::DrawRow(DeviceContext& dc, std::int32_t row, const WindowRect& r) {
  const std::int32_t item = ItemOfRow(row);
  if (item < 0) return;
  const std::int32_t type = store_->Type(item).value_or(0);
  const std::u16string text = store_->Text(item).value_or(std::u16string());
  const std::uint32_t fore = OleColorToColor(foreColor_);
  const std::uint32_t half = HalfColour(fore, OleColorToColor(backColor_));
  // The icon's shift is taken off the scroll offset, so the text starts at r.left + 22 - offset_
  // beside a picture: with r.left = 3 and an offset of 10 that is 15. The icon itself stays at
  // r.left and does not scroll sideways.
  std::int32_t shift = hScroll_ ? offset_ : 0;
  WindowRect t = r;
  if (showIcon_ && (type & (kIconPicture | kIconCheckBox))) {
    const bool picture = (type & kIconPicture) != 0;
    t.left += picture ? kPictureShift : kBoxShift;
    shift -= picture ? kPictureShift : kBoxShift;
    const std::int32_t bitmap = picture ? kPictureBitmap : kCheckBoxBitmap;
    // A picture with the state bit uses the cell at 0, one without it the cell at 40, each with
    // its mask 20 further on. The check box adds its locked and checked offsets together and has
    // one mask for all four cases.
    const std::int32_t cell = picture ? ((type & kIconState) ? 0 : 40)
                                      : ((type & kIconLocked) ? kCheckCellLocked : 0) + ((type & kIconState) ? kCheckCellChecked : 0);
    const std::int32_t mask = picture ? cell + kPictureWidth : kCheckCellMask;
    const std::int32_t width = picture ? kPictureWidth : kBoxWidth;
    if (r.Height() > kBoxWidth) {
      // A row taller than 11 takes the icon at its own size, centred: in a row of 16 it starts 2
      // below the top.
      static_cast<void>(PutMaskedCell(dc, bitmap, mask, cell, width, picture ? 12 : kBoxWidth, r.left, r.top + r.Height() / 2 - 6));
    } else {
      // stretched to the row's height, mask first, then the picture
      static_cast<void>(PutStretchedCell(dc, bitmap, mask, width, kBoxWidth, r.left, r.top, picture ? 21 : kBoxWidth, r.Height(),
                                         StretchPut::kAnd));
      // The AND with the mask has to come first: it clears the icon's shape in the row, and the OR
      // then fills in the colours without touching the pixels around it.
      static_cast<void>(PutStretchedCell(dc, bitmap, cell, width, kBoxWidth, r.left, r.top, picture ? 21 : kBoxWidth, r.Height(),
                                         StretchPut::kOr));
    }
  }
  const std::int32_t x = r.left - shift;
  const bool emphasized = (type & kIconEmphasized) != 0;
  // Emphasis takes three passes: a half-tone shadow one pixel right and down, then the text twice,
  // one pixel apart, which thickens its strokes. The shadow must go first so the text lies over
  // it.
  if (emphasized) static_cast<void>(DrawTextLine(dc, font_, x + 1, r.top + 1, text, half, t));
  const std::uint32_t ink = enabled_ ? fore : half;
  if (emphasized) static_cast<void>(DrawTextLine(dc, font_, x + 1, r.top, text, ink, t));
  static_cast<void>(DrawTextLine(dc, font_, x, r.top, text, ink, t));
  if (row == selection_) {
    // t starts after the icon, so the inversion marks the text area and leaves the icon's colours
    // alone. It comes after the text, since it works on the pixels already drawn.
    dc.InvertRect(t);
    if (GetFocus() == window_) platform::DrawFocusRect(dc, t);
  }
}

void CObrelLSCtrl::KeyDown(WPARAM key) {
  const std::int32_t count = Count();
  const std::int32_t half = visibleRows_ / 2;
  const std::int32_t step = std::max(1, TextLineWidth(font_, u"x"));
  switch (key) {
    case VK_SPACE: ToggleSelected(true, true, true); break;
    // Page keys move by half a page: with 6 rows visible, row 7 goes to row 4 or 10, held within
    // the list.
    case VK_PRIOR: SelectRow(std::max(selection_ - half, 0), true); break;
    case VK_NEXT: SelectRow(std::min(selection_ + half, count - 1), true); break;
    case VK_END: SelectRow(count - 1, true); break;
    case VK_HOME:
      // The offset needs no redraw of its own here, since SelectRow redraws even when row 0 is
      // already selected.
      offset_ = 0;
      SelectRow(0, true);
      break;
    case VK_LEFT:
      if (hScroll_) {
        offset_ = std::max(offset_ - step, 0);
        Redraw();
      }
      break;
    case VK_RIGHT:
      if (hScroll_) {
        offset_ += step;
        Redraw();
      }
      break;
    case VK_UP:
      // With nothing selected, Up starts from the row just above the visible ones and Down from
      // the top visible one.
      SelectRow(selection_ >= 0 ? std::max(selection_ - 1, 0) : std::max(top_ - 1, 0), true);
      // Fired here too, so that the host hears of the key on the first row, where SelectRow sees
      // no change and stays silent.
      Fire(kIconEventClick);
      break;
    case VK_DOWN:
      SelectRow(selection_ >= 0 ? std::min(selection_ + 1, count - 1) : top_, true);
      Fire(kIconEventClick);
      break;
    default: break;
  }
  // Shift counts 1 and Ctrl 2, so both together give 3. The event follows the key's own action, so
  // the host already sees the new selection, and it is sent for keys the switch ignores as well.
  const std::int32_t shiftState = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0);
  Fire(kIconEventKeyDown, {DispValue(static_cast<std::int32_t>(key)), DispValue(shiftState)});
}

void CObrelLSCtrl::Scroll(std::uint16_t code, std::int32_t position) {
  if (!IsWindow(window_) || !scrollBar_) return;
  const std::int32_t count = Count();
  std::int32_t top = top_;
  switch (code) {
    case SB_LINEUP:
      if (top > 0) --top;
      break;
    case SB_LINEDOWN:
      if (top + visibleRows_ < count) ++top;
      break;
    case SB_PAGEUP: top = std::max(top - visibleRows_ / 2, 0); break;
    // Half a page again, but stopped where the last row reaches the bottom: 10 rows with 6 visible
    // go no further than a top of 4.
    case SB_PAGEDOWN: top = std::min(top + visibleRows_ / 2, count - visibleRows_); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = position; break;
    case SB_TOP: top = 0; break;
    // one empty row may show at the end
    case SB_BOTTOM: top = std::max(count - visibleRows_ + 1, 0); break;
    default: return;
  }
  // Thumb tracking can report the same position many times over; this saves a repaint for each.
  if (top == top_) return;
  top_ = top;
  static_cast<void>(SetScrollBarPosition(scrollBar_, top_, false));
  Redraw();
}

void CObrelLSCtrl::MouseMoved(LPARAM point) {
  WindowRect client;
  static_cast<void>(GetClientRect(window_, client));
  const std::int32_t x = GET_X_LPARAM(point);
  const std::int32_t y = GET_Y_LPARAM(point);
  if (y >= client.top && y < client.bottom && x >= client.left && x < client.right) {
    const std::int32_t hit = HitTest(y);
    // Leaving the pressed row cancels the toggle for good: coming back to it before the release
    // doesn't bring it back.
    if (pressedRow_ >= 0 && pressedRow_ != hit) pressedRow_ = -1;
    SelectRow(hit, true);
    // Inside the window mouse messages are enough, so the repeating steps stop.
    static_cast<void>(KillTimer(window_, kDragTimer));
    return;
  }
  pressedRow_ = -1;
  if (x < client.left || x >= client.right) return;
  // Above or below the window the selection goes one row on, and the timer calls back here through
  // WM_TIMER for as long as the button is held. At either end of the list SelectRow refuses the
  // next row, so the steps come to nothing.
  SelectRow(y < client.top ? selection_ - 1 : selection_ + 1, true);
  static_cast<void>(SetTimer(window_, kDragTimer, kDragTimerMs));
}

bool CObrelLSCtrl::PreTranslateMessage(const MSG& msg) {
  if (!IsWindow(window_) || msg.hwnd != window_) return false;
  const bool arrow = msg.wParam == VK_LEFT || msg.wParam == VK_UP || msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN;
  if (!arrow || (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)) return false;
  // The arrows are sent straight to the window, and true marks them as used up, so that the caller
  // doesn't go on to treat them as dialog navigation.
  static_cast<void>(SendMessage(window_, msg.message, msg.wParam, msg.lParam));
  return true;
}

LRESULT CObrelLSCtrl::Procedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  // These bits mean key states only in mouse messages; the value is used only by the mouse helper
  // below, which those messages call.
  const std::int32_t shift = static_cast<std::int32_t>((w & MK_SHIFT ? 1 : 0) | (w & MK_CONTROL ? 2 : 0));
  const auto mouse = [&](std::int32_t id, std::int32_t which) {
    Fire(id, {DispValue(which), DispValue(shift), DispValue(static_cast<std::int32_t>(GET_X_LPARAM(l))),
              DispValue(static_cast<std::int32_t>(GET_Y_LPARAM(l)))});
  };
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    // Without this answer a dialog would keep the arrow keys for moving between its controls.
    case WM_GETDLGCODE: return kWantsArrowsAndChars;
    case WM_LBUTTONDOWN: {
      pressedRow_ = -1;
      const std::int32_t hit = HitTest(GET_Y_LPARAM(l));
      // A press arms the toggle only on the row that was selected already, so the first click on a
      // check box row selects it and a second one flips the box on release.
      if (hit >= 0 && hit == selection_) pressedRow_ = hit;
      if (hit < 0) {
        selection_ = -1;
      } else {
        // No Click on the press: the release sends it, and both together would report one click
        // twice.
        SelectRow(hit, false);
      }
      // then the framework's: the focus, the capture, MouseDown
      static_cast<void>(SetFocus(window_));
      static_cast<void>(SetCapture(window_));
      mouse(kIconEventMouseDown, 1);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == window_ && (w & MK_LBUTTON)) MouseMoved(l);
      return 0;
    case WM_TIMER:
      // A still mouse sends no move messages, so the timer asks for the cursor itself. A tick that
      // arrives after the button or the capture is gone does nothing.
      if (w == kDragTimer && GetCapture() == window_ && GetKeyState(VK_LBUTTON) < 0) {
        WindowPoint at = GetCursorPos();
        static_cast<void>(ScreenToClient(window_, at));
        // Above the window y is negative: -5 is packed as 0xFFFB, and GET_Y_LPARAM in MouseMoved
        // extends the sign to give -5 again.
        MouseMoved(MAKELPARAM(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y)));
      }
      return 0;
    case WM_LBUTTONUP: {
      static_cast<void>(KillTimer(window_, kDragTimer));
      // The toggle fires nothing itself, as the Click at the end of this case tells the host; by
      // then the item has its new state.
      if (pressedRow_ >= 0 && pressedRow_ == selection_) ToggleSelected(true, false, true);
      pressedRow_ = -1;
      // Read before the release of the capture, since afterwards GetCapture no longer names this
      // window.
      const bool held = GetCapture() == window_;
      if (held) static_cast<void>(ReleaseCapture());
      mouse(kIconEventMouseUp, 1);
      WindowRect client;
      static_cast<void>(GetClientRect(window_, client));
      const std::int32_t x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
      // Click follows MouseUp, and only for a press that began here and ended inside the client
      // area; dragging off the control gives MouseUp alone.
      if (held && x >= 0 && y >= 0 && x < client.right && y < client.bottom) Fire(kIconEventClick);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      Fire(kIconEventDblClick);
      return 0;
    case WM_RBUTTONDOWN: {
      const std::int32_t hit = HitTest(GET_Y_LPARAM(l));
      // The right button selects a row but never clears the selection, arms no toggle and takes no
      // capture.
      if (hit >= 0) SelectRow(hit, false);
      pressedRow_ = -1;
      mouse(kIconEventMouseDown, 2);
      return 0;
    }
    case WM_KEYDOWN:
      KeyDown(w);
      return 0;
    case WM_VSCROLL:
      // The message carries just 16 bits of the thumb's position, so the bar is asked for it when
      // there is one.
      Scroll(LOWORD(w), scrollBar_ ? ScrollBarTrackPosition(scrollBar_) : HIWORD(w));
      return 0;
    case WM_SETFOCUS:
      // Gives the keyboard a row to start from, without a Click. A click under the last row that
      // also brings the focus passes through here, so it ends with row 0 selected.
      if (selection_ < 0 && Count() > 0) selection_ = 0;
      Redraw();
      return 0;
    case WM_KILLFOCUS: {
      const HWND parent = GetParent(window_);
      if (parent) {
        // The header lives on the stack, which holds only because SendMessage returns after the
        // parent has dealt with it; a posted message would find it gone.
        NotifyHeader header{window_, GetDlgCtrlID(window_), kIconKillFocusCode, -1};
        static_cast<void>(SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(header.id), reinterpret_cast<LPARAM>(&header)));
      }
      Redraw();
      return 0;
    }
    case WM_SIZE:
      // Still null while the window is being made. visibleRows_ is not touched here; the next
      // paint works it out from the new size.
      if (scrollBar_) {
        WindowRect client;
        static_cast<void>(GetClientRect(window_, client));
        const std::int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
        static_cast<void>(MoveWindow(scrollBar_, client.right - barWidth, 0, barWidth, client.bottom));
      }
      return 0;
    case WM_NCDESTROY: {
      // The default handling comes first, while the handle still counts. Clearing both handles
      // afterwards makes the IsWindow and scrollBar_ tests elsewhere skip the window, so members
      // can still be called on a control without one.
      const LRESULT r = DefWindowProc(hwnd, message, w, l);
      window_ = HWND{};
      scrollBar_ = HWND{};
      return r;
    }
    default: return DefWindowProc(hwnd, message, w, l);
  }
}

// ---- Members -------------------------------------------------------------------------

void C::MemberUnique(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(unique_)); }
// TRUE is not taken while the list holds items; FALSE always is.
void C::MemberSetUnique(MacroArgList& args, MacroValue&) {
  const bool on = LastBool(args);
  // unique_ is looked at only when an item is added, so turning it on over a filled list could
  // leave duplicates in place.
  if (on && Count() > 0) return;
  unique_ = on;
}
void C::MemberHScroll(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(hScroll_)); }
void C::MemberSetHScroll(MacroArgList& args, MacroValue&) {
  hScroll_ = LastBool(args);
  Redraw();
}
void C::MemberShowIcon(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(showIcon_)); }
void C::MemberSetShowIcon(MacroArgList& args, MacroValue&) {
  showIcon_ = LastBool(args);
  Redraw();
}
void C::MemberCount(MacroArgList&, MacroValue& r) { r.SetLong(Count()); }
void C::MemberSetCount(MacroArgList&, MacroValue&) { MacroRaise(kSetNotSupported); }

void C::MemberTopItem(MacroArgList&, MacroValue& r) {
  if (!store_) return r.SetLong(-1);
  // The answer is an item index, or -1 without a store; in a sorted list it differs from the
  // display row in top_.
  r.SetLong(sorted_ ? ItemOfRow(top_) : top_);
}

// A display row, kept so that one empty row may show at the end.
void C::MemberSetTopItem(MacroArgList& args, MacroValue&) {
  // Ten items with six visible allow 0 to 5; when everything fits, only 0 is left.
  top_ = std::clamp(Last(args), 0, std::max(0, Count() - visibleRows_ + 1));
  if (scrollBar_) static_cast<void>(SetScrollBarPosition(scrollBar_, top_, false));
  Redraw();
}

void C::MemberListIndex(MacroArgList&, MacroValue& r) {
  if (!store_) return r.SetLong(-1);
  r.SetLong(sorted_ && selection_ >= 0 ? ItemOfRow(selection_) : selection_);
}

void C::MemberSetListIndex(MacroArgList& args, MacroValue&) {
  // Too large an index means the last item, so 99 in a list of 10 selects item 9. The limit is
  // applied before the mapping because it is an item index, not a row. A negative one is ignored
  // by SelectRow, so it doesn't clear the selection.
  std::int32_t index = std::min(Last(args), Count() - 1);
  if (sorted_) index = RowOfItem(index);
  SelectRow(index, true);
}

void C::MemberSorted(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(sorted_)); }
void C::MemberSetSorted(MacroArgList& args, MacroValue&) {
  const bool on = LastBool(args);
  if (on == sorted_) return;
  sorted_ = on;
  if (!IsWindow(window_)) return;
  const std::int32_t row = selection_;
  // Clearing the selection makes SelectRow treat the same row as a change, so it scrolls there and
  // fires Click. The row number is what stays: another item may now stand in it.
  selection_ = -1;
  SelectRow(row, true);
  Redraw();
}
void C::MemberFreeze(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(freeze_)); }
void C::MemberSetFreeze(MacroArgList& args, MacroValue&) { freeze_ = LastBool(args); }

void C::MemberClear(MacroArgList&, MacroValue&) {
  // Dropping the store empties the list, and the next AddItem makes a new one. The scroll bar
  // follows in the paint that Redraw forces. No event is fired.
  store_.reset();
  selection_ = -1;
  top_ = 0;
  Redraw();
}

// A font object's size in points, as the rows' pixel height.
void C::MemberSetListFont(MacroArgList& args, MacroValue&) {
  const MacroValue* given = args.GetArg(0);
  // Anything but an object, or an empty object reference, leaves the font as it is.
  if (MacroTypeOf(given->tag) != kMacroObject || !given->payload.object) return;
  MacroValueRecord size{kTagEmpty, 0, {}};
  if (Succeeded(MacroGetProperty(*given->payload.object, u"Size", size))) {
    const std::int32_t points = MacroRoutinesFor(size.tag).toLong(size);
    // Rounded to the nearest pixel, up to the whole division: 12 points are (12 * 96 + 36) / 72 =
    // 16. The minus sign asks Windows for a character height, and RowHeight drops it again.
    if (points > 0) font_.height = -((points * kPixelsPerInch + kPointsPerInch / 2) / kPointsPerInch);
  }
  // Done whether or not the call succeeded, so that whatever the value came to hold is given back.
  MacroResetValue(size);
  Redraw();
}

void C::MemberAddItem(MacroArgList& args, MacroValue& r) {
  const std::u16string text = ArgText(args, 0);
  // Cut to 16 bits with its sign, as ItemType hands it out as a Short.
  const std::int32_t type = static_cast<std::int16_t>(args.GetArg(1)->ToLong());
  const MacroValue* value = args.GetArg(2);
  const auto t = MacroTypeOf(value->tag);
  // Only a Short or a Long is taken as item data; text, an empty value or another type counts as 0
  // and the item is added all the same.
  const std::int32_t data = t == MacroTypeOf(kTagShort) || t == MacroTypeOf(kTagLong) ? value->ToLong() : 0;
  if (!store_) store_ = std::make_unique<IconListStore>();
  const std::int32_t index = store_->Add(text, type, data, unique_);
  // A negative index means nothing was added; the host gets it unchanged and the view needs no
  // update.
  if (index < 0) return r.SetLong(index);
  SyncScrollBar();
  Redraw();
  r.SetLong(index);
}

// Find answers with a position in the store's order, not an item index: the members below pass the
// same answer through AtPosition before they read the item.
void C::MemberFindItem(MacroArgList& args, MacroValue& r) { r.SetLong(store_ ? store_->Find(ArgText(args, 0)) : -1); }

void C::MemberGetItem(MacroArgList& args, MacroValue& r) {
  SetResultText(r, store_ ? store_->Text(args.GetArg(0)->ToLong()).value_or(std::u16string()) : std::u16string());
}

void C::MemberItemType(MacroArgList& args, MacroValue& r) {
  const std::int32_t at = store_ ? store_->Find(ArgText(args, 0)) : -1;
  // An unknown text gives -1 here, whereas ItemData gives 0, which the host can't tell from a
  // stored 0.
  r.SetShort(static_cast<std::int16_t>(at < 0 ? -1 : store_->Type(store_->AtPosition(at)).value_or(-1)));
}

void C::MemberSetItemType(MacroArgList& args, MacroValue&) {
  const std::int32_t at = store_ ? store_->Find(ArgText(args, 0)) : -1;
  if (at < 0) return;
  static_cast<void>(store_->SetType(store_->AtPosition(at), static_cast<std::int16_t>(Last(args))));
  Redraw();
}

void C::MemberItemData(MacroArgList& args, MacroValue& r) {
  const std::int32_t at = store_ ? store_->Find(ArgText(args, 0)) : -1;
  r.SetLong(at < 0 ? 0 : store_->Data(store_->AtPosition(at)).value_or(0));
}

void C::MemberSetItemData(MacroArgList& args, MacroValue&) {
  const std::int32_t at = store_ ? store_->Find(ArgText(args, 0)) : -1;
  if (at >= 0) static_cast<void>(store_->SetData(store_->AtPosition(at), Last(args)));
}

void C::MemberItemDataX(MacroArgList& args, MacroValue& r) {
  r.SetLong(store_ ? store_->Data(args.GetArg(0)->ToLong()).value_or(0) : 0);
}

void C::MemberSetItemDataX(MacroArgList& args, MacroValue&) {
  if (store_) static_cast<void>(store_->SetData(args.GetArg(0)->ToLong(), Last(args)));
}

void C::MemberItemTypeX(MacroArgList& args, MacroValue& r) {
  // Before the first item the answer is 0; after that, an index for which the store has no type
  // gives -1.
  if (!store_) return r.SetShort(0);
  r.SetShort(static_cast<std::int16_t>(store_->Type(args.GetArg(0)->ToLong()).value_or(-1)));
}

void C::MemberSetItemTypeX(MacroArgList& args, MacroValue&) {
  if (store_) static_cast<void>(store_->SetType(args.GetArg(0)->ToLong(), static_cast<std::int16_t>(Last(args))));
}

void C::MemberText(MacroArgList&, MacroValue& r) {
  // With nothing selected ItemOfRow gives -1 and the text is empty. An item of 0 or more also
  // proves that store_ is set.
  const std::int32_t item = ItemOfRow(selection_);
  SetResultText(r, item >= 0 ? store_->Text(item).value_or(std::u16string()) : std::u16string());
}

void C::MemberSetText(MacroArgList&, MacroValue&) { MacroRaise(kSetNotSupported); }
void C::MemberRefresh(MacroArgList&, MacroValue&) { Redraw(); }
void C::MemberEnabled(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(enabled_)); }
void C::MemberSetEnabled(MacroArgList& args, MacroValue&) {
  enabled_ = LastBool(args);
  if (IsWindow(window_)) static_cast<void>(EnableWindow(window_, enabled_));
  // The bar is a window of its own and is switched along with the list; the redraw then shows the
  // texts in the half tone DrawRow uses when enabled_ is off.
  if (scrollBar_) static_cast<void>(EnableWindow(scrollBar_, enabled_));
  Redraw();
}
void C::MemberForeColor(MacroArgList&, MacroValue& r) { r.SetLong(static_cast<std::int32_t>(foreColor_)); }
void C::MemberSetForeColor(MacroArgList& args, MacroValue&) {
  // Kept as the host gave it and turned into a real colour at each draw, so a system colour
  // follows a change of scheme. Read back as a Long, a value such as 0x80000008 is negative:
  // -2147483640.
  foreColor_ = static_cast<std::uint32_t>(Last(args));
  Redraw();
}
void C::MemberBackColor(MacroArgList&, MacroValue& r) { r.SetLong(static_cast<std::int32_t>(backColor_)); }
void C::MemberSetBackColor(MacroArgList& args, MacroValue&) {
  backColor_ = static_cast<std::uint32_t>(Last(args));
  Redraw();
}
void C::MemberHWnd(MacroArgList&, MacroValue& r) { r.SetLong(static_cast<std::int32_t>(window_.id())); }

}  // namespace mavo::tagls

/*
 * Turns a plain owner-drawn list box into a list with check boxes and offers it to hosts as a COM
 * control with dispatch members and stored colours. CreateControlWindow makes the list box and
 * puts Procedure in front of its own procedure, so mouse, key and draw messages pass through here
 * first. A click or Space reaches ToggleCheck, which flips a bit in the item's data word,
 * invalidates the row and tells the host; the repaint comes back to Procedure as a reflected draw
 * request for DrawItem. Check and lock live in the list box's item data alone, so a host that
 * changes them there needs no call to this class. The item members need the window and leave the
 * list alone before it exists.
 */
#include "sgml-lists/lists/check_list_control.h"

#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/fonts/text_library.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/system_colors.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "sgml-lists/common/tagls_bitmaps.h"
#include "platform/window/dialogs/owner_drawing.h"
#include "sgml-lists/common/tagls_drawing.h"
#include "sgml-lists/common/tagls_dialogs.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/common/tagls_members.h"

namespace mavo::tagls {
namespace {

using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;
using namespace platform;
using namespace members;

// The result's type stands first, then the arguments' types in order.
constexpr std::uint8_t kBoolOfStringLong[] = {kUvraTypeBool, kUvraTypeString, kUvraTypeLong};

// MemberAddItem reads arguments 0 and 1 without looking at the count, so the entry has to ask for
// two.
constexpr UvraEntry kAddItem{Fn<CCheckListCtrl, &CCheckListCtrl::MemberAddItem>, &kMin2, &kTwoArgs, kBoolOfStringLong};
constexpr UvraEntry kClear{Fn<CCheckListCtrl, &CCheckListCtrl::MemberClear>, &kMin0, &kNone, kNothing};
constexpr UvraEntry kRefresh{Fn<CCheckListCtrl, &CCheckListCtrl::MemberRefresh>, &kMin0, &kNone, kNothing};
constexpr UvraEntry kBackColor{Fn<CCheckListCtrl, &CCheckListCtrl::MemberBackColor>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kSetBackColor{Fn<CCheckListCtrl, &CCheckListCtrl::MemberSetBackColor>, &kMin0, &automation::kOneValue, kPutLong};
constexpr UvraEntry kForeColor{Fn<CCheckListCtrl, &CCheckListCtrl::MemberForeColor>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kSetForeColor{Fn<CCheckListCtrl, &CCheckListCtrl::MemberSetForeColor>, &kMin0, &automation::kOneValue, kPutLong};
constexpr UvraEntry kAboutBox{Fn<CCheckListCtrl, &CCheckListCtrl::MemberAboutBox>, &kMin0, &kNone, kNothing};

// _DovChkLS in its order: AddItem 1, Clear 2, then the stock members.
constexpr MemberSpec kCheckListMembers[] = {
    {u"AddItem", &kAddItem, nullptr, kUvraKindMethod},
    {u"Clear", &kClear, nullptr, kUvraKindMethod},
    {u"Refresh", &kRefresh, nullptr, kUvraKindMethod},
    {u"BackColor", &kBackColor, &kSetBackColor, kUvraKindProperty},
    {u"ForeColor", &kForeColor, &kSetForeColor, kUvraKindProperty},
    {u"AboutBox", &kAboutBox, nullptr, kUvraKindMethod},
};
// {A0A0FF66-08BA-11D1-A162-00C04FDB64B2}
constexpr IID kCheckListDispatchIid{0xA0A0FF66, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
using CheckListClass = automation::MemberClass<kCheckListMembers, kCheckListDispatchIid>;

// An owner-drawn list's request as it comes back to the control.
constexpr std::uint32_t kReflectedDrawItem = 0x2000 + WM_DRAWITEM;

// Both bits count independently, so four states give four cells of the strip: data 0x00 gives 0,
// and 0x30, checked and locked, gives the sum of both offsets, 33. Other bits of the data word
// have no influence.
std::int32_t CellOf(std::uintptr_t data) {
  return ((data & kItemLocked) ? kCheckCellLocked : 0) + ((data & kItemChecked) ? kCheckCellChecked : 0);
}

// The drawing reads an item's text into a buffer of 256 bytes.
constexpr std::size_t kItemTextBytes = 255;
// Items at least this high get the box at its own size; lower ones stretch it.
constexpr std::int32_t kBoxRowHeight = 12;
// Serves as source and as target width, so a low row squeezes the box in height only.
constexpr std::int32_t kStretchedBoxWidth = 21;

}  // namespace

CCheckListCtrl::CCheckListCtrl() : CTagLSControl(&CheckListClass::info) {}

// The window's procedure holds a bare this, so the window has to go while the members that
// Procedure uses still exist.
CCheckListCtrl::~CCheckListCtrl() {
  DestroyControlWindow();
}

// Goes to the external version as AddRef and Release do, so a caller gets the same answers and the
// same count through either base.
HRESULT CCheckListCtrl::QueryInterface(const IID& iid, void** out) { return ExternalQueryInterface(iid, out); }

HRESULT CCheckListCtrl::ExternalQueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  // The base class does not derive from this interface, so it is answered here. The cast matters:
  // this part of the object has an address of its own, and a plain this would hand out the wrong
  // method table.
  if (iid == IPersistStreamInit::kIid) {
    *out = static_cast<IPersistStreamInit*>(this);
    // The caller gets a reference of its own and has to release it.
    ExternalAddRef();
    return S_OK;
  }
  return CTagLSControl::ExternalQueryInterface(iid, out);
}

// Fails without touching out when a window already exists or none can be made. The control owns
// the window through window_ until WM_NCDESTROY clears it.
HRESULT CCheckListCtrl::CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) {
  if (!out) return E_POINTER;
  if (IsWindow(window_)) return E_FAIL;  // one window per control
  // Has to come before CreateWindow, which names the list box class.
  RegisterDialogControlClasses();
  CreateWindowParams params;
  params.className = kListBoxClass;
  params.style = kCheckListStyle;
  params.rect = rect;
  params.parent = parent;
  params.id = id;
  window_ = CreateWindow(params);
  if (!window_) return E_FAIL;
  // The procedure replaced here is kept, as Procedure hands on to it whatever it does not settle
  // itself. Messages sent during the creation do not reach Procedure.
  listProc_ = SetWindowProc(window_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(hwnd, m, w, l); });
  *out = window_;
  return S_OK;
}

// The arrows stay with the list, where a dialog would move the focus by
// them, and Tab goes to the parent window, which takes nothing from it.
bool CCheckListCtrl::PreTranslateMessage(const MSG& msg) {
  // False leaves the message to the host's usual handling.
  if (!IsWindow(window_) || msg.hwnd != window_) return false;
  // wParam is a key code in key messages only, so this result means nothing until the message is
  // tested with it.
  const bool arrow = msg.wParam == VK_LEFT || msg.wParam == VK_UP || msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN;
  if (arrow && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)) {
    // Sent straight to the window, which brings it to Procedure's key handling. Press and release
    // are both taken, so the dialog never sees half a keystroke.
    static_cast<void>(SendMessage(window_, msg.message, msg.wParam, msg.lParam));
    return true;
  }
  if (msg.wParam == VK_TAB && msg.message == WM_KEYDOWN) {
    static_cast<void>(SendMessage(GetParent(window_), msg.message, msg.wParam, msg.lParam));
    return true;
  }
  return false;
}

HRESULT CCheckListCtrl::GetClassID(CLSID* out) {
  if (!out) return E_POINTER;
  *out = kCheckListClsid;
  return S_OK;
}

// The defaults count as nothing to save: IsDirty answers S_FALSE until a colour is set.
HRESULT CCheckListCtrl::InitNew() {
  foreColor_ = kDefaultForeColor;
  backColor_ = kDefaultBackColor;
  dirty_ = false;
  return S_OK;
}

// Reads the 12 bytes that Save writes: version, ForeColor, BackColor. Everything is checked before
// a field is set, so a failed load leaves the old colours. Only the version's upper half must
// agree: 0x00010005 would be accepted, 0x00020000 refused.
HRESULT CCheckListCtrl::Load(Stream* stream) {
  if (!stream) return E_POINTER;
  std::uint8_t bytes[12] = {};
  std::uint32_t read = 0;
  const HRESULT hr = stream->Read(bytes, sizeof bytes, &read);
  if (Failed(hr)) return hr;
  // A stream may report success and still deliver fewer bytes than asked for.
  if (read < sizeof bytes) return STG_E_READFAULT;
  // a set of another major version is not ours to read
  if ((GetLe32(bytes) >> 16) != (kCheckListPropertyVersion >> 16)) return E_FAIL;
  foreColor_ = GetLe32(bytes + 4);
  backColor_ = GetLe32(bytes + 8);
  dirty_ = false;
  // The window may exist already and show the old text colour.
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
  return S_OK;
}

// The layout must stay in step with Load and GetSizeMax. The dirty flag falls only after all 12
// bytes are written and if the caller asks for it; a caller that passes false leaves the control
// marked as changed.
HRESULT CCheckListCtrl::Save(Stream* stream, bool clearDirty) {
  if (!stream) return E_POINTER;
  std::uint8_t bytes[12];
  PutLe32(bytes, kCheckListPropertyVersion);
  PutLe32(bytes + 4, foreColor_);
  PutLe32(bytes + 8, backColor_);
  std::uint32_t written = 0;
  const HRESULT hr = stream->Write(bytes, sizeof bytes, &written);
  if (Failed(hr)) return hr;
  if (written != sizeof bytes) return STG_E_WRITEFAULT;
  if (clearDirty) dirty_ = false;
  return S_OK;
}

HRESULT CCheckListCtrl::GetSizeMax(std::uint64_t* size) {
  if (!size) return E_POINTER;
  *size = 12;
  return S_OK;
}

// Gives the row under a client point. Callers must look at outside before they use the index,
// since a point beyond the window can still yield one.
std::int32_t CCheckListCtrl::ItemFromPoint(LPARAM point, bool& outside) const {
  if (TagLSNewShell()) {
    // the new shell's question to the list box itself
    const LRESULT answer = SendMessage(window_, LB_ITEMFROMPOINT, 0, point);
    // The list box answers with the nearest item in the low word and a flag in the next:
    // 0x00010003 means item 3, but the point lies outside.
    outside = (answer >> 16) != 0;
    return static_cast<std::int32_t>(answer & 0xFFFF);
  }
  // the older shell's arithmetic on the rows' height (the first row's)
  WindowRect client;
  static_cast<void>(GetClientRect(window_, client));
  // Taken as signed numbers, since a point left of or above the client area has negative
  // coordinates.
  const std::int32_t x = GET_X_LPARAM(point);
  const std::int32_t y = GET_Y_LPARAM(point);
  outside = x < client.left || x > client.right || y < client.top || y > client.bottom;
  if (y < client.top || y > client.bottom) return -1;
  // With rows 16 high, top row 5 and y = 40 the answer is 5 + 40 / 16 = 7. It may lie past the
  // last item; ToggleCheck drops such an index.
  const auto height = static_cast<std::int32_t>(SendMessage(window_, LB_GETITEMHEIGHT, 0, 0));
  const auto top = static_cast<std::int32_t>(SendMessage(window_, LB_GETTOPINDEX, 0, 0));
  return height > 0 ? top + y / height : -1;
}

void CCheckListCtrl::ToggleCheck(std::int32_t index) {
  const LRESULT data = SendMessage(window_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  // a position without item answers LB_ERR, whose lock bit is set
  if (static_cast<std::uintptr_t>(data) & kItemLocked) return;
  // Only the check bit flips, and what else the host keeps in the word survives: 0x105 becomes
  // 0x115, and 0x105 again the next time.
  static_cast<void>(SendMessage(window_, LB_SETITEMDATA, static_cast<WPARAM>(index),
                                static_cast<LPARAM>(static_cast<std::uintptr_t>(data) ^ kItemChecked)));
  WindowRect r;
  if (SendMessage(window_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR) {
    static_cast<void>(InvalidateRect(window_, &r, true));
  }
  // Comes after the new word is stored, so a host that reads the item's data in its handler sees
  // the new state.
  Fire(kEventStatChanged, {DispValue(static_cast<std::int32_t>(index))});
}

LRESULT CCheckListCtrl::Procedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  // A call and not a fixed step, because each case decides whether the list box acts at all, and
  // whether before or after the event.
  const auto base = [&] { return listProc_ ? listProc_(hwnd, message, w, l) : DefWindowProc(hwnd, message, w, l); };
  // Has a meaning in the mouse cases only; elsewhere l is something else.
  const std::int32_t x = GET_X_LPARAM(l);
  switch (message) {
    case kReflectedDrawItem: {
      if (!l) return 0;
      const auto& info = *reinterpret_cast<const DrawItemInfo*>(l);
      // forwarded to itself with the control id 0: another id is not its own
      if (info.index < 0) return base();
      DrawItem(info);
      // The selection event is taken from the drawing: a select action on a row that now has the
      // selected state means the row has just gained it. Thus it also covers a selection made by
      // LB_SETCURSEL, and the row losing the selection fires nothing.
      if ((info.action & ODA_SELECT) && (info.state & ODS_SELECTED)) Fire(kEventSelChanged);
      return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
      if (x <= kCheckBoxColumn) return 0;  // a click on a box neither selects nor drags
      return base();
    case WM_LBUTTONUP:
      // The check changes on release, as the press in this column was swallowed above. The list
      // box gets the release in either case.
      if (x <= kCheckBoxColumn) {
        bool outside = false;
        const std::int32_t item = ItemFromPoint(l, outside);
        if (!outside) ToggleCheck(item);
      }
      return base();
    case WM_LBUTTONDBLCLK: {
      // The list box finishes first, so the host's handler finds the selection settled.
      const LRESULT r = base();
      Fire(kEventDblClick);
      return r;
    }
    case WM_KEYDOWN: {
      // LB_GETCURSEL gives -1 when no row is selected; the cases below count on that.
      const std::int32_t selected = static_cast<std::int32_t>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
      const std::int32_t count = static_cast<std::int32_t>(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
      switch (w) {
        case VK_SPACE:
          if (selected >= 0) ToggleCheck(selected);
          return base();
        case VK_UP: {
          // With no selection, -1, the first row is chosen; from the first row Up stays there.
          const std::int32_t to = selected <= 0 ? 0 : selected - 1;
          static_cast<void>(SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(to), 0));
          return 0;
        }
        case VK_DOWN:
          // From no selection this gives -1 + 1 = 0, the first row; on the last row nothing moves,
          // and in an empty list 0 < 0 fails.
          if (selected + 1 < count) static_cast<void>(SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(selected + 1), 0));
          return 0;
        // Swallowed, as a list box would otherwise move the selection by them like Up and Down.
        case VK_LEFT:
        case VK_RIGHT: return 0;
        default: return base();
      }
    }
    case WM_KILLFOCUS: {
      const LRESULT r = base();
      Fire(kEventLostFocus);
      return r;
    }
    case WM_NCDESTROY: {
      // The last message a window gets. The handle is cleared after the list box is done, so the
      // IsWindow tests fail from here on and CreateControlWindow may run again.
      const LRESULT r = base();
      window_ = HWND{};
      return r;
    }
    default: return base();
  }
}

void CCheckListCtrl::DrawItem(const DrawItemInfo& info) {
  // Set ahead of the early return below, so LastDrawnCell is right even when no device context
  // could be had.
  lastCell_ = CellOf(info.data);
  std::u16string text;
  // The message fills a std::u16string here, not a raw character buffer.
  static_cast<void>(SendMessage(window_, LB_GETTEXT, static_cast<WPARAM>(info.index), reinterpret_cast<LPARAM>(&text)));
  text = CutToCodePageBytes(text, kItemTextBytes);
  std::unique_ptr<DeviceContext> dc = DeviceContext::ForWindow(window_);
  if (!dc) return;
  static_cast<void>(dc->SetBkMode(kBkTransparent));
  const WindowRect& r = info.rect;
  COLORREF ink = 0;
  // The background is filled before the focus frame, the box and the text, which would otherwise
  // be painted over. A selected row takes the system's highlight colours, whatever ForeColor says.
  if (info.state & ODS_SELECTED) {
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    static_cast<void>(FillWindowRect(window_, r, GetSysColor(COLOR_HIGHLIGHT)));
    if (GetFocus() == window_) platform::DrawFocusRect(*dc, r);
  } else {
    ink = IsWindowEnabled(window_) ? OleColorToColor(foreColor_) : GetSysColor(COLOR_GRAYTEXT);
    static_cast<void>(FillWindowRect(window_, r, GetSysColor(COLOR_WINDOW)));
  }
  const std::int32_t height = r.Height();
  // Centres the box of height 12: a row 16 high puts it at 16 / 2 - 6 = 2 below the row's top.
  if (height >= kBoxRowHeight) {
    static_cast<void>(PutMaskedCell(*dc, kCheckBoxBitmap, kCheckCellMask, lastCell_, kBoxRowHeight, 11, r.left,
                                    r.top + height / 2 - 6));
  } else {
    // the strip's first pixels, as a low row has no room for the box
    static_cast<void>(PutStretchedCell(*dc, kCheckBoxBitmap, 0, kStretchedBoxWidth, kBoxRowHeight, r.left, r.top,
                                       kStretchedBoxWidth, height, StretchPut::kAndThenOr));
  }
  // The text begins where the box column ends, the same limit that Procedure uses for clicks.
  static_cast<void>(DrawTextLine(*dc, platform::DialogTextFont(), r.left + kCheckBoxColumn, r.top, text, ink, r));
}

void CCheckListCtrl::MemberAddItem(automation::MacroArgList& args, automation::MacroValue& result) {
  automation::MacroStringRef text;
  args.GetArg(0)->ToString(text);
  // Copied by length into a string of its own, which supplies the closing zero the message needs.
  const std::u16string item(text.GetText(), text.GetLength());
  const std::int32_t data = args.GetArg(1)->ToLong();
  if (IsWindow(window_)) {
    const LRESULT at = SendMessage(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // The list is sorted, so the new item can land anywhere and its data must go to the returned
    // index. A negative answer means nothing was added. Data 0x10 adds a checked item, 0x30 a
    // checked and locked one.
    if (at >= 0) static_cast<void>(SendMessage(window_, LB_SETITEMDATA, static_cast<WPARAM>(at), data));
  }
  static_cast<void>(result.SetBool(1));
}

void CCheckListCtrl::MemberClear(automation::MacroArgList&, automation::MacroValue&) {
  // The data words go with the texts, so all checks are lost too; StatChanged is not fired.
  if (IsWindow(window_)) static_cast<void>(SendMessage(window_, LB_RESETCONTENT, 0, 0));
}

void CCheckListCtrl::MemberRefresh(automation::MacroArgList&, automation::MacroValue&) {
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
}

void CCheckListCtrl::MemberBackColor(automation::MacroArgList&, automation::MacroValue& result) {
  // The 32 bits go out as a signed number: the default 0x80000005 reads as -2147483643, and the
  // setter's cast turns it back.
  result.SetLong(static_cast<std::int32_t>(backColor_));
}

void CCheckListCtrl::MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue&) {
  backColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong());
  dirty_ = true;
}

void CCheckListCtrl::MemberForeColor(automation::MacroArgList&, automation::MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(foreColor_));
}

void CCheckListCtrl::MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue&) {
  // In a property put the new value is the last argument.
  foreColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong());
  dirty_ = true;
  // Unselected rows of an enabled list are written in this colour.
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
}

void CCheckListCtrl::MemberAboutBox(automation::MacroArgList&, automation::MacroValue&) {
  ShowAboutBox(kCheckListAboutBox);
}

}  // namespace mavo::tagls

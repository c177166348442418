/*
 * Shows errors and warnings as rows under a header that the control paints itself.
 * CreateControlWindow makes the outer window; the inner list box comes with the first SetKind
 * after that, and only then can AddRow store anything. A row's data word packs the level in the
 * upper 16 bits and the position in the lower 16, and DrawRow takes it apart when the list box
 * asks its parent to draw. kind_ decides the columns for header and rows alike: 1 has level,
 * position and message, 2 has no level. Keys of both windows meet in ListKey, which keeps the
 * sideways scroll in offset_.
 */
#include "sgml-lists/lists/error_list_control.h"

#include <memory>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/system_colors.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "sgml-lists/common/tagls_dialogs.h"
#include "platform/window/dialogs/owner_drawing.h"
#include "sgml-lists/common/tagls_drawing.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/common/tagls_members.h"

namespace mavo::tagls {
namespace {

using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;
using namespace platform;
using namespace members;

// The first type is the result: AddItem returns the new row's index.
constexpr std::uint8_t kLongOfStringLong[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeLong};

using C = CErrorListCtrl;
constexpr UvraEntry kKind{Fn<C, &C::MemberKind>, &kMin0, &kNone, kShortValue};
constexpr UvraEntry kSetKind{Fn<C, &C::MemberSetKind>, &kMin0, &automation::kOneValue, kPutShort};
constexpr UvraEntry kCurSel{Fn<C, &C::MemberCurSel>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kSetCurSel{Fn<C, &C::MemberSetCurSel>, &kMin0, &automation::kOneValue, kPutLong};
constexpr UvraEntry kAddItem{Fn<C, &C::MemberAddItem>, &kMin2, &kTwoArgs, kLongOfStringLong};
constexpr UvraEntry kForeColor{Fn<C, &C::MemberForeColor>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kSetForeColor{Fn<C, &C::MemberSetForeColor>, &kMin0, &automation::kOneValue, kPutLong};
constexpr UvraEntry kBackColor{Fn<C, &C::MemberBackColor>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kSetBackColor{Fn<C, &C::MemberSetBackColor>, &kMin0, &automation::kOneValue, kPutLong};
constexpr UvraEntry kHWnd{Fn<C, &C::MemberHWnd>, &kMin0, &kNone, kLongValue};
constexpr UvraEntry kAboutBox{Fn<C, &C::MemberAboutBox>, &kMin0, &kNone, kNothing};

// _DovErrList in its order: Kind 1, CurSel 2, AddItem 3, then the stock members.
constexpr MemberSpec kErrorListMembers[] = {
    {u"Kind", &kKind, &kSetKind, kUvraKindProperty},
    {u"CurSel", &kCurSel, &kSetCurSel, kUvraKindProperty},
    {u"AddItem", &kAddItem, nullptr, kUvraKindMethod},
    {u"ForeColor", &kForeColor, &kSetForeColor, kUvraKindProperty},
    {u"BackColor", &kBackColor, &kSetBackColor, kUvraKindProperty},
    {u"hWnd", &kHWnd, nullptr, kUvraKindProperty},
    {u"AboutBox", &kAboutBox, nullptr, kUvraKindMethod},
};
// {1C280885-209E-11CF-9718-0020AFD806F4}
constexpr IID kErrorListDispatchIid{0x1C280885, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
using ErrorListClass = automation::MemberClass<kErrorListMembers, kErrorListDispatchIid>;

constexpr char kErrorListWindowClass[] = "MavoTagLSErrorList";
constexpr std::uint32_t kBorderStyle = 0x00800000;
constexpr LRESULT kWantsAllKeys = 0x0004;
constexpr std::int32_t kErrorListAboutBox = 3;
constexpr std::int32_t kFrameHeight = 17;
constexpr std::int32_t kTextInset = 3;
// From one column's start to the next. The header's frames are 47 wide at 0 and 48, which leaves a
// pixel between them, so header and rows must change together.
constexpr std::int32_t kColumnWidth = 48;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// "Error" and "warning", written in the level column of kind 1.
constexpr char16_t kErrorWord[] = u"ｴﾗｰ";
constexpr char16_t kWarningWord[] = u"警告";
// The header's captions: level, position, explanation.
constexpr char16_t kLevelCaption[] = u"ﾚﾍﾞﾙ";
constexpr char16_t kPositionCaption[] = u"位置";
constexpr char16_t kMessageCaption[] = u"説明";

// For data 0x0002000C the level is 2, and the low half, 12, is the position. The cast drops the
// upper bits of a wider word first.
std::uint32_t LevelOf(std::uintptr_t data) { return (static_cast<std::uint32_t>(data) >> 16) & 0xFFFF; }

std::u16string Decimal(std::uint32_t n) {
  // Digits are plain ASCII, so each char widens to one UTF-16 unit.
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A frame with a white top and left edge, a black bottom and right one.
void DrawFrame(HWND hwnd, std::int32_t x, std::int32_t width) {
  // The last column takes what the window leaves over, which can be nothing: at a client width of
  // 90 it is 90 - 97 = -7.
  if (width <= 0) return;
  static_cast<void>(FillWindowRect(hwnd, {x, 0, x + width, 1}, kWhite));
  static_cast<void>(FillWindowRect(hwnd, {x, 0, x + 1, kFrameHeight}, kWhite));
  // Drawn after the white edges, so the corners they share, top right and bottom left, end up
  // black.
  static_cast<void>(FillWindowRect(hwnd, {x, kFrameHeight - 1, x + width, kFrameHeight}, kBlack));
  static_cast<void>(FillWindowRect(hwnd, {x + width - 1, 0, x + width, kFrameHeight}, kBlack));
}

}  // namespace

CErrorListCtrl::CErrorListCtrl() : CTagLSControl(&ErrorListClass::info) {}

// Both window procedures hold a bare this, so the windows must go while the members still exist.
// The list box is a child and goes with the outer window.
CErrorListCtrl::~CErrorListCtrl() {
  DestroyControlWindow();
}

// Makes the outer window only; until SetKind is called there is no list box and AddRow answers -1.
HRESULT CErrorListCtrl::CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) {
  if (!out) return E_POINTER;
  if (IsWindow(window_)) return E_FAIL;
  RegisterDialogControlClasses();
  // The result is ignored because an earlier control may have registered the class already.
  static_cast<void>(RegisterWindowClass(kErrorListWindowClass, &DefWindowProc));
  CreateWindowParams params;
  params.className = kErrorListWindowClass;
  // the new shell's client edge, else a plain border
  params.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (TagLSNewShell() ? 0 : kBorderStyle);
  params.rect = rect;
  params.parent = parent;
  params.id = id;
  window_ = CreateWindow(params);
  if (!window_) return E_FAIL;
  // The replaced procedure need not be kept: the class was registered with DefWindowProc, which
  // Procedure calls directly.
  static_cast<void>(SetWindowProc(window_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(hwnd, m, w, l); }));
  *out = window_;
  return S_OK;
}

// The first call with a window makes the list box; later calls keep it and drop its rows. A kind
// set before the window exists is remembered, but the list box needs another call once the window
// is there.
void CErrorListCtrl::SetKind(std::int16_t kind) {
  kind_ = kind;
  if (IsWindow(list_)) {
    static_cast<void>(SendMessage(list_, LB_RESETCONTENT, 0, 0));
    return;
  }
  if (!IsWindow(window_)) return;
  WindowRect client;
  static_cast<void>(GetClientRect(window_, client));
  CreateWindowParams params;
  params.className = kListBoxClass;
  params.style = kErrorListBoxStyle;
  // The lower edge is held at the header's height at least, so a window lower than its header
  // gives an empty rectangle and not an inverted one.
  params.rect = {0, kErrorHeaderHeight, client.right, std::max(client.bottom, kErrorHeaderHeight)};
  params.parent = window_;
  params.id = kErrorListBoxId;
  list_ = CreateWindow(params);
  if (!list_) return;
  // Kept for two uses: ListProcedure passes messages on to it, and Procedure hands it the focus
  // messages.
  listProc_ = SetWindowProc(list_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return ListProcedure(hwnd, m, w, l); });
  // The header has to be painted again, now with the columns of the kind.
  static_cast<void>(InvalidateRect(window_, nullptr, true));
}

// Returns the row's index, or a negative number when there is no list box, the kind is neither 1
// nor 2, or the list box refuses the row.
std::int32_t CErrorListCtrl::AddRow(std::u16string_view text, std::uint32_t data) {
  if (!IsWindow(list_) || (kind_ != 1 && kind_ != 2)) return -1;
  // A string_view need not end in a zero, which the list box messages require.
  const std::u16string row(text);
  LRESULT at = -1;
  if (kind_ == 1 && LevelOf(data) >= kErrorLevel) {
    // before the first warning: errors first, each kind in the order added
    const auto count = static_cast<std::int32_t>(SendMessage(list_, LB_GETCOUNT, 0, 0));
    // Stays -1 when there is no warning, and LB_INSERTSTRING takes -1 as the end of the list. With
    // rows error, warning, warning the loop stops at 1, and the new error goes between the first
    // two.
    std::int32_t before = -1;
    for (std::int32_t i = 0; i < count && before < 0; ++i) {
      if (LevelOf(static_cast<std::uintptr_t>(SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(i), 0))) < kErrorLevel) before = i;
    }
    at = SendMessage(list_, LB_INSERTSTRING, static_cast<WPARAM>(before), reinterpret_cast<LPARAM>(row.c_str()));
  } else {
    // Taken by warnings, and by every row of kind 2, where the level has no effect.
    at = SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  if (at < 0) return static_cast<std::int32_t>(at);
  // The row exists before its data does, so the whole list is invalidated afterwards: a drawing in
  // between would have shown no proper level or position.
  static_cast<void>(SendMessage(list_, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data)));
  static_cast<void>(InvalidateRect(list_, nullptr, true));
  return static_cast<std::int32_t>(at);
}

// Right and Left scroll the message column by the font's average character
// width (never before its start); other keys are the list's own.
bool CErrorListCtrl::ListKey(WPARAM key) {
  // False tells the caller that the key is still to be handled.
  if (key != VK_RIGHT && key != VK_LEFT) return false;
  // At least 1, so a key press moves the text even if the measured width is 0.
  const std::int32_t step = std::max(1, TextLineWidth(platform::DialogTextFont(), u"x"));
  // With step 7 and offset 3, Left gives max(0, -4) = 0. There is no limit to the right.
  offset_ = key == VK_RIGHT ? offset_ + step : std::max(0, offset_ - step);
  if (IsWindow(list_)) {
    static_cast<void>(InvalidateRect(list_, nullptr, true));
    // Paints at once instead of when the queue is empty, so a held key scrolls visibly.
    static_cast<void>(UpdateWindow(list_));
  }
  return true;
}

LRESULT CErrorListCtrl::ListProcedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  const auto base = [&] { return listProc_ ? listProc_(hwnd, message, w, l) : DefWindowProc(hwnd, message, w, l); };
  switch (message) {
    case WM_KEYDOWN:
      // A scroll key must not reach the list box, which would move the selection by it.
      if (ListKey(w)) return 0;
      return base();
    case WM_LBUTTONDBLCLK:
      // the first click has selected the row already
      Fire(kErrorEventDblClick);
      return 0;
    case WM_NCDESTROY: {
      const LRESULT r = base();
      // Once cleared, the IsWindow tests fail and SetKind can make a new list box.
      list_ = HWND{};
      return r;
    }
    default: return base();
  }
}

LRESULT CErrorListCtrl::Procedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      PaintHeader();
      return 0;
    case WM_DRAWITEM:
      // The list box is owner-drawn and sends these requests to its parent, this window.
      if (l) DrawRow(*reinterpret_cast<const DrawItemInfo*>(l));
      return 1;
    case WM_LBUTTONUP:
      // the control's own window is what the list leaves uncovered: the header
      Fire(kErrorEventClick);
      return 0;
    case WM_KEYDOWN:
      // Comes here when the outer window has the focus. A key that ListKey used is not sent on, as
      // ListProcedure would scroll a second time.
      if (!ListKey(w) && IsWindow(list_)) static_cast<void>(SendMessage(list_, WM_KEYDOWN, w, l));
      return 0;
    // Without this answer a dialog would keep the arrows for moving between its controls.
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Goes to the list box's original procedure, so the list box takes itself as focused or not
      // while the real focus stays with the outer window. DrawRow accepts either window for its
      // focus frame.
      if (IsWindow(list_) && listProc_) static_cast<void>(listProc_(list_, message, w, l));
      return 0;
    case WM_SIZE:
      if (IsWindow(list_)) {
        // WM_SIZE carries the new client width in the low word and the height in the high one. The
        // list gets what is left under the header, never less than 0.
        const std::int32_t width = LOWORD(static_cast<std::uintptr_t>(l));
        const std::int32_t height = HIWORD(static_cast<std::uintptr_t>(l));
        static_cast<void>(MoveWindow(list_, 0, kErrorHeaderHeight, width, std::max(0, height - kErrorHeaderHeight)));
      }
      return 0;
    case WM_NCDESTROY: {
      const LRESULT r = DefWindowProc(hwnd, message, w, l);
      window_ = HWND{};
      return r;
    }
    default: return DefWindowProc(hwnd, message, w, l);
  }
}

void CErrorListCtrl::PaintHeader() {
  PaintInfo paint;
  // The BeginPaint and EndPaint pair marks the window as painted; without it WM_PAINT would be
  // sent again and again.
  if (!BeginPaint(window_, paint)) return;
  WindowRect client;
  static_cast<void>(GetClientRect(window_, client));
  static_cast<void>(FillWindowRect(window_, {0, 0, client.right, kErrorHeaderHeight}, OleColorToColor(backColor_)));
  const std::int32_t right = client.right;
  struct Column {
    std::int32_t x;
    std::int32_t width;
    const char16_t* caption;
  };
  // Stays empty for any other kind, which leaves a bare strip in the background colour.
  std::vector<Column> columns;
  // At a client width of 300 the message column runs from 96 for 203 pixels, to 299; in kind 2
  // from 48 for 251, to 299 as well.
  if (kind_ == 1) columns = {{0, 47, kLevelCaption}, {48, 47, kPositionCaption}, {96, right - 97, kMessageCaption}};
  if (kind_ == 2) columns = {{0, 47, kPositionCaption}, {48, right - 49, kMessageCaption}};
  if (std::unique_ptr<DeviceContext> dc = DeviceContext::ForWindow(window_)) {
    static_cast<void>(dc->SetBkMode(kBkTransparent));
    for (const Column& c : columns) {
      DrawFrame(window_, c.x, c.width);
      // The clip keeps a long caption inside its frame. Its width is held at 0, as DrawFrame's own
      // test does not protect this call.
      static_cast<void>(DrawTextLine(*dc, platform::DialogTextFont(), c.x + kTextInset, kTextInset, c.caption,
                                     OleColorToColor(foreColor_), {c.x, 0, c.x + std::max(c.width, 0), kFrameHeight}));
    }
  }
  EndPaint(window_, paint);
}

void CErrorListCtrl::DrawRow(const DrawItemInfo& info) {
  // A list box without rows may ask for a drawing with index -1, to show the focus.
  if (info.index < 0 || !IsWindow(list_)) return;
  std::u16string text;
  static_cast<void>(SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(info.index), reinterpret_cast<LPARAM>(&text)));
  const std::uint32_t data = static_cast<std::uint32_t>(info.data);
  // Sixteen bits hold a position from 0 to 65535.
  const std::u16string position = Decimal(data & 0xFFFF);
  std::unique_ptr<DeviceContext> dc = DeviceContext::ForWindow(list_);
  if (!dc) return;
  static_cast<void>(dc->SetBkMode(kBkTransparent));
  const WindowRect& r = info.rect;
  COLORREF ink = 0;
  if (info.state & ODS_SELECTED) {
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // The fill goes first; focus frame and texts lie on top of it.
    static_cast<void>(FillWindowRect(list_, r, GetSysColor(COLOR_HIGHLIGHT)));
    const HWND focus = GetFocus();
    if (focus == window_ || focus == list_) platform::DrawFocusRect(*dc, r);
  } else {
    // The stored colours may name a system colour instead of a value, so they are resolved at each
    // drawing and follow a change of the system's colours.
    ink = OleColorToColor(foreColor_);
    static_cast<void>(FillWindowRect(list_, r, OleColorToColor(backColor_)));
  }
  const TexFontBlock& font = platform::DialogTextFont();
  const std::int32_t y = r.top + kTextInset;
  if (kind_ == 1) {
    static_cast<void>(DrawTextLine(*dc, font, kTextInset, y, LevelOf(data) >= kErrorLevel ? kErrorWord : kWarningWord, ink, r));
    // 48 for the level column plus an inset of 11, the same inset as in kind 2, where the position
    // comes first.
    static_cast<void>(DrawTextLine(*dc, font, 59, y, position, ink, r));
    // The clip starts at the column and not at the text: with offset_ 20 the text begins at 96 -
    // 20 = 76, and the part before 96 is cut off instead of covering the position.
    const WindowRect clip{r.left + 2 * kColumnWidth, r.top, r.right, r.bottom};
    static_cast<void>(DrawTextLine(*dc, font, r.left + 2 * kColumnWidth - offset_, y, text, ink, clip));
  } else if (kind_ == 2) {
    static_cast<void>(DrawTextLine(*dc, font, 11, y, position, ink, r));
    // The same scrolling with one column less in front, so the limit is 48.
    const WindowRect clip{r.left + kColumnWidth, r.top, r.right, r.bottom};
    static_cast<void>(DrawTextLine(*dc, font, r.left + kColumnWidth - offset_, y, text, ink, clip));
  }
}

void CErrorListCtrl::MemberKind(automation::MacroArgList&, automation::MacroValue& result) { result.SetShort(kind_); }

void CErrorListCtrl::MemberSetKind(automation::MacroArgList& args, automation::MacroValue&) {
  // The new value is the last argument, cut to 16 bits.
  SetKind(static_cast<std::int16_t>(args.GetArg(args.GetCount() - 1)->ToLong()));
}

void CErrorListCtrl::MemberCurSel(automation::MacroArgList&, automation::MacroValue& result) {
  // Without a list box the answer is -1, the same as for no selection.
  result.SetLong(IsWindow(list_) ? static_cast<std::int32_t>(SendMessage(list_, LB_GETCURSEL, 0, 0)) : -1);
}

void CErrorListCtrl::MemberSetCurSel(automation::MacroArgList& args, automation::MacroValue&) {
  const std::int32_t row = args.GetArg(args.GetCount() - 1)->ToLong();
  // Row -1 takes the selection away.
  if (IsWindow(list_)) static_cast<void>(SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
}

void CErrorListCtrl::MemberAddItem(automation::MacroArgList& args, automation::MacroValue& result) {
  automation::MacroStringRef text;
  args.GetArg(0)->ToString(text);
  const auto data = static_cast<std::uint32_t>(args.GetArg(1)->ToLong());
  // The view points into text, which lives until the call is over; AddRow makes its own copy.
  result.SetLong(AddRow(std::u16string_view(text.GetText(), text.GetLength()), data));
}

void CErrorListCtrl::MemberForeColor(automation::MacroArgList&, automation::MacroValue& result) {
  // A system colour has its top bit set, so it reads as a negative number; the setter's cast
  // restores it.
  result.SetLong(static_cast<std::int32_t>(foreColor_));
}

void CErrorListCtrl::MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue&) {
  foreColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong());
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
}

void CErrorListCtrl::MemberBackColor(automation::MacroArgList&, automation::MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(backColor_));
}

void CErrorListCtrl::MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue&) {
  backColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong());
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
}

void CErrorListCtrl::MemberHWnd(automation::MacroArgList&, automation::MacroValue& result) {
  // The handle is an object here, so a caller gets its id as the number.
  result.SetLong(static_cast<std::int32_t>(window_.id()));
}

void CErrorListCtrl::MemberAboutBox(automation::MacroArgList&, automation::MacroValue&) {
  ShowAboutBox(kErrorListAboutBox);
}

}  // namespace mavo::tagls

/*
 * Builds dialogs from templates as real windows with child controls, passes their messages to
 * handler methods, and closes modal ones without a user at a screen. DoModal and CreateModeless
 * both go through Make, which creates the frame, installs Procedure, makes the controls and then
 * calls OnInitDialog; DoModal goes on to get an answer, log it and destroy the window. Keys arrive
 * through IsDialogMessage or PressDialogKey, which share the same Tab, Enter, Esc handling.
 * Answers, logs and the map from window to dialog sit in one process-wide store behind one mutex.
 * Queued answers have to be there before the file dialog or shell call that uses them.
 */
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/popup_menu.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/com/module_loader.h"
#include "platform/shell/shell_execute.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

// The lock guards every field and is not recursive: code that holds it must not call Log,
// FromWindow or another function here that takes it.
struct Answers {
  std::mutex lock;
  DialogAnswerer answerer;
  std::vector<DialogRecord> log;
  std::deque<std::u16string> paths;
  std::deque<int> shellAnswers;
  std::vector<ShellRecord> shellLog;
  std::vector<HelpRecord> helpLog;
  // Keyed by window id; the pointers do not own. Make adds an entry and WM_DESTROY in Procedure
  // removes it.
  std::map<std::uint32_t, DialogWindow*> dialogs;
};

Answers& TheAnswers() {
  static Answers a;
  return a;
}

void Log(DialogRecord record) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.log.push_back(std::move(record));
}

constexpr std::uint32_t kDialogFrameStyle = 0x80000000u | 0x00C00000u;  // popup, caption

// Asked at every use, as the control classes are: a window system started
// over has lost the first registration.
void RegisterDialogClass() {
  RegisterDialogControlClasses();
  // This procedure serves only until Make installs the dialog's own, so messages sent while the
  // frame is being created get default handling.
  static_cast<void>(RegisterWindowClass(kDialogClass, [](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) -> LRESULT {
    return DefWindowProc(hwnd, m, w, l);
  }));
}

}  // namespace

// Horizontal dialog units are quarters of the base unit, vertical ones eighths. Multiplying first
// keeps the fraction: 3 units at a base of 6 give 18 / 4 = 4, where 6 / 4 first would give 3.
// Edges are mapped, not sizes, so two controls that share an edge in the template still meet.
void MapDialogRect(WindowRect& rect) {
  const DialogBaseUnits units = GetDialogBaseUnits();
  rect.left = rect.left * units.horizontal / 4;
  rect.right = rect.right * units.horizontal / 4;
  rect.top = rect.top * units.vertical / 8;
  rect.bottom = rect.bottom * units.vertical / 8;
}

// The site a hosted control fires its events into: the dialog's handler
// with the control's id.
class DialogWindow::Site final : public IControlSite {
 public:
  // Holds the dialog by reference, so a site must not outlive it; the dialog owns its sites in
  // sites_. The control must not be null, as the destructor calls it.
  Site(DialogWindow& dialog, std::int32_t id, ComPtr<IHostedControl> control)
      : dialog_(dialog), id_(id), control_(std::move(control)) {}
  // Others may still hold a reference to the control, so it has to forget the site before the
  // site's memory goes.
  ~Site() { control_->SetControlSite(nullptr); }
  // A copy's destructor would detach the control while the other site still counted on its events.
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  void FireControlEvent(std::int32_t dispatchId, const std::vector<DispValue>& args) override {
    dialog_.OnControlEvent(id_, dispatchId, args);
  }
  [[nodiscard]] std::int32_t Id() const { return id_; }
  [[nodiscard]] IHostedControl* Control() const { return control_.Get(); }

 private:
  DialogWindow& dialog_;
  std::int32_t id_;
  ComPtr<IHostedControl> control_;
};

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate) : template_(dialogTemplate) {}

DialogWindow::~DialogWindow() {
  // The window's procedure captures this object, so the window has to go first. Derived parts are
  // already destroyed by now, so an override in a derived class does not hear this WM_DESTROY;
  // call DestroyModeless earlier where it must.
  if (IsWindow(window_)) static_cast<void>(DestroyWindow(window_));
  DropHosted();
}

void DialogWindow::DropHosted() { sites_.clear(); }

DialogWindow* DialogWindow::FromWindow(HWND hwnd) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  // Null for a window that is no dialog or has already had its WM_DESTROY. The lock covers the
  // lookup only, not the caller's use of the pointer.
  const auto it = a.dialogs.find(hwnd.id());
  return it == a.dialogs.end() ? nullptr : it->second;
}

// On failure nothing is left standing: window, map entry and sites are gone. On success the frame
// still has to be shown by the caller.
bool DialogWindow::Make(HWND parent) {
  RegisterDialogClass();
  // Reset here so that one object can be shown again, and before OnInitDialog, which may itself
  // call EndDialog; DoModal then asks for no answer.
  ended_ = false;
  result_ = 0;
  WindowRect frame{0, 0, template_.cx, template_.cy};
  MapDialogRect(frame);
  CreateWindowParams params;
  params.className = kDialogClass;
  params.title = title_ ? std::u16string_view(*title_) : template_.title;
  params.style = kDialogFrameStyle;
  params.rect = frame;
  window_ = CreateWindow(params);
  if (!window_) return false;
  static_cast<void>(parent);  // the window system has no owned windows: the dialog stands on its own
  {
    auto& a = TheAnswers();
    std::lock_guard g(a.lock);
    // Entered before any control is made, so FromWindow works in OnInitDialog and in messages the
    // controls cause while they are created.
    a.dialogs[window_.id()] = this;
  }
  // The lambda keeps this, so the object must stay at its address while the window lives.
  // Installed before the controls so that their first notifications reach Procedure.
  static_cast<void>(SetWindowProc(window_, [this](HWND, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(m, w, l); }));
  for (const DialogItemTemplate& item : template_.items) {
    // The template gives position and size, the rectangle wants edges: x 10 with cx 50 becomes
    // left 10, right 60, and only then is it mapped to pixels.
    WindowRect rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(rect);
    if (item.clsid) {
      ComPtr<IHostedControl> control;
      HWND made;
      // The order of the tests matters: the control is used only after its creation succeeded and
      // gave a pointer.
      if (Failed(CreateInstance(*item.clsid, IHostedControl::kIid, control.PutVoid())) || !control ||
          Failed(control->CreateControlWindow(window_, rect, item.id, &made))) {
        // a dialog whose control cannot be made is not shown
        DestroyWindow(window_);
        // Cleared only after DestroyWindow, because the WM_DESTROY case removes the map entry by
        // window_'s id.
        window_ = HWND{};
        DropHosted();
        return false;
      }
      // The control keeps the raw address of the site. The unique_ptr keeps that address fixed
      // when sites_ grows.
      auto site = std::make_unique<Site>(*this, item.id, control);
      control->SetControlSite(site.get());
      sites_.push_back(std::move(site));
      // The control makes its own window, so the template's visible and disabled bits are applied
      // afterwards; ordinary controls get them through their creation style.
      if (!(item.style & WS_VISIBLE)) static_cast<void>(ShowWindow(made, SW_HIDE));
      if (item.style & WS_DISABLED) static_cast<void>(EnableWindow(made, false));
      continue;
    }
    CreateWindowParams c;
    c.className = item.className;
    c.title = item.text;
    c.style = item.style | WS_CHILD;
    c.rect = rect;
    c.parent = window_;
    c.id = item.id;
    if (!CreateWindow(c)) {
      DestroyWindow(window_);
      window_ = HWND{};
      DropHosted();
      return false;
    }
  }
  const bool focusDefault = OnInitDialog();
  // Skipped when OnInitDialog answers false or when a window already has the focus.
  if (focusDefault && !GetFocus()) {
    // the first control that takes the focus
    EnumChildWindows(window_, [](HWND child) {
      if ((GetWindowStyle(child) & WS_TABSTOP) && IsWindowEnabled(child) && IsWindowVisible(child)) {
        static_cast<void>(SetFocus(child));
        return false;
      }
      return true;
    });
  }
  return true;
}

// Runs no message loop: the answer is given at once, within this call. Returns -1 when the dialog
// could not be made, otherwise what EndDialog was given.
std::intptr_t DialogWindow::DoModal(HWND parent) {
  if (!Make(parent)) return -1;
  static_cast<void>(ShowWindow(window_, SW_SHOW));
  DialogAnswerer answerer;
  {
    auto& a = TheAnswers();
    std::lock_guard g(a.lock);
    // Copied so that it runs without the lock; an answerer may open further dialogs, and those
    // take the lock themselves.
    answerer = a.answerer;
  }
  if (!ended_) {
    if (answerer) {
      answerer(*this);
    } else {
      PressDialogButton(*this, TakeQueuedAnswer(2));
    }
  }
  // Left open: closed as by its close box; one that refuses even that ends cancelled.
  if (!ended_) OnCommand(2, BN_CLICKED);
  if (!ended_) EndDialog(2);
  // Logged while the window still exists, since its title is read from it. A modal dialog opened
  // by the answerer therefore stands in the log before this one.
  Log({template_.id, GetWindowText(window_), true, result_, {}});
  DestroyModeless();
  return result_;
}

// Returns with the dialog open and asks no answerer. True also for a dialog made hidden.
bool DialogWindow::CreateModeless(HWND parent) {
  if (!Make(parent)) return false;
  // logged as shown: one made hidden is the code's until it shows it
  if (template_.style & WS_VISIBLE) {
    static_cast<void>(ShowWindow(window_, SW_SHOW));
    Log({template_.id, GetWindowText(window_), false, 0, {}});
  }
  return true;
}

void DialogWindow::DestroyModeless() {
  if (IsWindow(window_)) static_cast<void>(DestroyWindow(window_));
  // Emptied after the destruction for the same reason as in Make: WM_DESTROY still needs the id.
  window_ = HWND{};
  DropHosted();
}

// Only marks and hides. Window and controls stay readable, so a caller can still fetch their
// texts, until DestroyModeless removes them. A later call replaces the result.
void DialogWindow::EndDialog(std::intptr_t result) {
  ended_ = true;
  result_ = result;
  if (IsWindow(window_)) static_cast<void>(ShowWindow(window_, SW_HIDE));
}

LRESULT DialogWindow::Procedure(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The id travels as 16 unsigned bits, so a control with id -1 arrives here as 65535.
      OnCommand(static_cast<std::int32_t>(LOWORD(wParam)), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      if (lParam) OnNotify(*reinterpret_cast<const NotifyHeader*>(lParam));
      return 0;
    case WM_DRAWITEM:
      if (lParam) OnDrawItem(*reinterpret_cast<const DrawItemInfo*>(lParam));
      return 1;
    case WM_CLOSE:
      // Closing goes the way of the cancel button, and the window is not destroyed here: OnCommand
      // decides whether the dialog ends.
      OnCommand(2, BN_CLICKED);
      return 0;
    case WM_TIMER:
      OnTimer(static_cast<std::uintptr_t>(wParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam), HWND::FromParam(lParam));
      return 0;
    case WM_CONTEXTMENU:
      OnContextMenu(HWND::FromParam(static_cast<LPARAM>(wParam)), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SIZE:
      OnSize(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_GETMINMAXINFO:
      if (lParam) OnGetMinMaxInfo(*reinterpret_cast<MinMaxInfo*>(lParam));
      return 0;
    case DM_GETDEFID: {
      const std::int32_t id = DefaultButton();
      // The high word marks a real answer, the low word carries the id; 0 means no default button.
      // DialogNavigationKey unpacks the same form.
      return id ? static_cast<LRESULT>(MAKELPARAM(static_cast<std::uint16_t>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
      SetDefaultButton(static_cast<std::int32_t>(LOWORD(wParam)));
      return 1;
    case WM_DESTROY: {
      // Called before the lock is taken and the entry erased, so the handler can still find the
      // dialog with FromWindow.
      OnDestroy();
      auto& a = TheAnswers();
      std::lock_guard g(a.lock);
      a.dialogs.erase(window_.id());
      return 0;
    }
    default: return DefWindowProc(window_, message, wParam, lParam);
  }
}

std::int32_t DialogWindow::DefaultButton() const {
  // An id set by SetDefaultButton wins. Otherwise the first direct child that reports itself as
  // the default push button is taken; 0 when there is none.
  if (defaultId_ || !window_) return defaultId_;
  std::int32_t found = 0;
  EnumChildWindows(window_, [&](HWND child) {
    if (GetParent(child) != window_ || !(SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) return true;
    found = GetDlgCtrlID(child);
    return false;
  });
  return found;
}

// The old default button loses its style and the new one takes it, as the
// user sees the frame move.
void DialogWindow::SetDefaultButton(std::int32_t id) {
  // Looked up before defaultId_ changes, or the old button could no longer be found. The dialog
  // code tests keep BM_SETSTYLE to push buttons, since it would turn a check box into one.
  const HWND old = Item(DefaultButton());
  if (old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
    static_cast<void>(SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, 1));
  }
  defaultId_ = id;
  const HWND now = Item(id);
  if (now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    static_cast<void>(SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1));
  }
}

void DialogWindow::OnCommand(std::int32_t id, std::uint16_t code) {
  // Other notifications, such as an edit's EN_CHANGE, carry the same ids and must not close the
  // dialog.
  if (code != BN_CLICKED) return;
  if (id == 1) OnOK();
  if (id == 2) OnCancel();
}

bool DialogWindow::PreTranslateHosted(const MSG& msg) const {
  // Asked in template order; the first control that takes the message ends the search.
  for (const auto& site : sites_) {
    if (site->Control()->PreTranslateMessage(msg)) return true;
  }
  return false;
}

void DialogWindow::MoveToTabStop(bool backwards) {
  if (!window_) return;
  std::vector<HWND> stops;
  // a hosted control's window is made by the control: its template says whether it is a stop
  const auto stop = [this](HWND child) {
    if (GetWindowStyle(child) & WS_TABSTOP) return true;
    const std::int32_t id = GetDlgCtrlID(child);
    return std::any_of(template_.items.begin(), template_.items.end(), [id](const DialogItemTemplate& item) {
      return item.clsid && item.id == id && (item.style & WS_TABSTOP);
    });
  };
  EnumChildWindows(window_, [&](HWND child) {
    // Only direct children count, so windows nested inside a control are not stops of the dialog.
    if (GetParent(child) == window_ && stop(child) && IsWindowEnabled(child) && IsWindowVisible(child)) {
      stops.push_back(child);
    }
    return true;
  });
  if (stops.empty()) return;
  // in the order the controls were made (handles grow with each window)
  std::sort(stops.begin(), stops.end(), [](HWND a, HWND b) { return a.id() < b.id(); });
  const HWND focus = GetFocus();
  const auto at = std::find(stops.begin(), stops.end(), focus);
  // With the focus on none of the stops, forwards starts at the first and backwards at the last.
  std::size_t next = 0;
  if (at != stops.end()) {
    const std::size_t here = static_cast<std::size_t>(at - stops.begin());
    // Wraps at both ends. The size is added before subtracting because the index is unsigned: back
    // from 0 of 3 stops gives (0 + 3 - 1) % 3 = 2.
    next = backwards ? (here + stops.size() - 1) % stops.size() : (here + 1) % stops.size();
  } else if (backwards) {
    next = stops.size() - 1;
  }
  static_cast<void>(SetFocus(stops[next]));
}

HWND DialogWindow::Item(std::int32_t id) const { return window_ ? GetDlgItem(window_, id) : HWND{}; }

// The pointer is borrowed: no reference is added for the caller, who must take one to keep the
// control past DropHosted.
IUnknown* DialogWindow::HostedControl(std::int32_t id) const {
  for (const auto& site : sites_) {
    if (site->Id() == id) return site->Control();
  }
  return nullptr;
}

std::u16string DialogWindow::ItemText(std::int32_t id) const { return GetWindowText(Item(id)); }

void DialogWindow::SetItemText(std::int32_t id, std::u16string_view text) {
  // A view need not end in NUL, and WM_SETTEXT carries no length.
  const std::u16string copy(text);
  static_cast<void>(SendMessage(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

// The third state of a three-state box (2) counts as not checked.
bool DialogWindow::IsChecked(std::int32_t id) const { return SendItem(id, BM_GETCHECK, 0, 0) == 1; }

void DialogWindow::SetCheck(std::int32_t id, bool checked) {
  static_cast<void>(SendItem(id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0));
}

void DialogWindow::EnableItem(std::int32_t id, bool enable) { static_cast<void>(EnableWindow(Item(id), enable)); }

void DialogWindow::ShowItem(std::int32_t id, bool show) { static_cast<void>(ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE)); }

bool DialogWindow::IsItemEnabled(std::int32_t id) const { return IsWindowEnabled(Item(id)); }

bool DialogWindow::IsItemVisible(std::int32_t id) const {
  const HWND item = Item(id);
  // Reads the item's own style bit, so the answer does not depend on whether the dialog itself is
  // shown.
  return item && (GetWindowStyle(item) & WS_VISIBLE) != 0;
}

// Answers 0 for a missing item, which a caller cannot tell from a control's own 0.
LRESULT DialogWindow::SendItem(std::int32_t id, std::uint32_t message, WPARAM wParam, LPARAM lParam) const {
  const HWND item = Item(id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

void DialogWindow::FocusItem(std::int32_t id) {
  if (const HWND item = Item(id)) static_cast<void>(SetFocus(item));
}

std::int32_t DialogWindow::FocusedItem() const {
  const HWND focus = GetFocus();
  // 0 also when the focus is deeper than a direct child, as in a window inside a hosted control.
  return focus && window_ && GetParent(focus) == window_ ? GetDlgCtrlID(focus) : 0;
}

void SetDialogAnswerer(DialogAnswerer answerer) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.answerer = std::move(answerer);
}

std::vector<DialogRecord> TakeDialogLog() {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  return std::exchange(a.log, {});
}

void PressDialogButton(DialogWindow& dialog, std::int32_t id) {
  const HWND button = dialog.Item(id);
  if (button && ClickControl(button)) return;
  // no such button, or one the user cannot reach: what closing the window does
  if (!button && (id == 1 || id == 2)) SendMessage(dialog.Window(), WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(id), BN_CLICKED), 0);
}

namespace {

// Tab, Enter and Esc as the dialog handles them; false for another key.
bool DialogNavigationKey(DialogWindow& dialog, WPARAM key) {
  const HWND window = dialog.Window();
  switch (key) {
    // GetKeyState is negative while the key is held, so Shift+Tab goes backwards.
    case VK_TAB: dialog.MoveToTabStop(GetKeyState(VK_SHIFT) < 0); return true;
    case VK_RETURN: {
      const auto answer = static_cast<std::uintptr_t>(SendMessage(window, DM_GETDEFID, 0, 0));
      // Without a default button Enter acts as id 1.
      PressDialogButton(dialog, HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : 1);
      return true;
    }
    case VK_ESCAPE:
      static_cast<void>(SendMessage(window, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), 0));
      return true;
    default: return false;
  }
}

// The letter a control's text underlines ("&x"; "&&" is a plain "&"), in
// lower case; 0 when it has none.
char16_t MnemonicOf(std::u16string_view text) {
  // Stops one short of the end, so a lone "&" in last place is no mnemonic. In "A && &B" the pair
  // is stepped over and the result is 'b'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    const char16_t c = text[i + 1];
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
  return 0;
}

// Alt with a control's underlined letter: a button is pressed, a label gives
// the focus to the control made after it. False when no control has it.
bool DialogMnemonic(DialogWindow& dialog, char16_t typed) {
  const HWND window = dialog.Window();
  const char16_t wanted = typed >= u'A' && typed <= u'Z' ? static_cast<char16_t>(typed - u'A' + u'a') : typed;
  std::vector<HWND> children;
  EnumChildWindows(window, [&](HWND child) {
    if (GetParent(child) == window) children.push_back(child);
    return true;
  });
  // A label belongs to the control made after it, so the children have to stand in creation order.
  std::sort(children.begin(), children.end(), [](HWND a, HWND b) { return a.id() < b.id(); });
  const auto usable = [](HWND c) { return IsWindowEnabled(c) && IsWindowVisible(c); };
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND c = children[i];
    // The first usable match decides; a later control with the same letter is not tried.
    if (!usable(c) || MnemonicOf(GetWindowText(c)) != wanted) continue;
    if (GetClassName(c) == kButtonClass) return ClickControl(c);
    // For a label "&Name" followed by an edit, Alt+N focuses the edit. Further labels and controls
    // that are disabled or hidden are passed over.
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      if (!usable(children[j]) || GetClassName(children[j]) == kStaticClass) continue;
      static_cast<void>(SetFocus(children[j]));
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace

// True means the message is used up, and the caller must not dispatch it again. Only keyboard
// messages for the dialog or its children are taken.
bool IsDialogMessage(DialogWindow& dialog, const MSG& msg) {
  const HWND window = dialog.Window();
  if (!window || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
  // Hosted controls come first, so one that needs Tab or Enter itself can claim it before the
  // dialog does.
  if (dialog.PreTranslateHosted(msg)) return true;
  if (msg.message == WM_KEYDOWN && DialogNavigationKey(dialog, msg.wParam)) return true;
  if (msg.message == WM_SYSCHAR && DialogMnemonic(dialog, static_cast<char16_t>(msg.wParam))) return true;
  // a key the dialog does not handle reaches its window, typed
  static_cast<void>(TranslateMessage(msg));
  static_cast<void>(DispatchMessage(msg));
  return true;
}

// Sends the key straight to the handlers, without a message queue and without TranslateMessage.
void PressDialogKey(DialogWindow& dialog, std::uint16_t virtualKey) {
  const HWND focus = GetFocus();
  const bool inside = focus && IsChild(dialog.Window(), focus);
  MSG down;
  down.hwnd = inside ? focus : dialog.Window();
  down.message = WM_KEYDOWN;
  down.wParam = virtualKey;
  MSG up = down;
  up.message = WM_KEYUP;
  if (dialog.PreTranslateKey(down)) {
    // Whoever takes the key down is given the key up as well.
    static_cast<void>(dialog.PreTranslateKey(up));
    return;
  }
  if (inside) {
    const bool took = dialog.PreTranslateHosted(down);
    // The key up call stands first so that it is made even when the key down was taken.
    if (dialog.PreTranslateHosted(up) || took) return;
  }
  // With the focus outside the dialog the navigation keys still work; any other key is dropped.
  if (DialogNavigationKey(dialog, virtualKey) || !inside) return;
  static_cast<void>(SendMessage(focus, WM_KEYDOWN, virtualKey, 0));
  static_cast<void>(SendMessage(focus, WM_KEYUP, virtualKey, 0));
}

bool RunFileDialog(const FileDialogRequest& request, std::u16string& path) {
  std::u16string answer;
  {
    auto& a = TheAnswers();
    std::lock_guard g(a.lock);
    if (!a.paths.empty()) {
      answer = std::move(a.paths.front());
      a.paths.pop_front();
    }
  }
  Log({0, request.title, true, answer.empty() ? 2 : 1, answer});
  // No queued path, or an empty one, counts as cancelled: logged with 2 and path left untouched.
  if (answer.empty()) return false;
  path = answer;
  return true;
}

void QueueFileDialogAnswer(std::u16string_view path) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.paths.emplace_back(path);
}

int ShellOpen(std::u16string_view file, std::u16string_view folder) {
  // An optional, so that a queued 0 is still an answer and does not start the real call.
  std::optional<int> queued;
  {
    auto& a = TheAnswers();
    std::lock_guard g(a.lock);
    if (!a.shellAnswers.empty()) {
      queued = a.shellAnswers.front();
      a.shellAnswers.pop_front();
    }
  }
  // ShellExecute runs between two separate locks, so other threads can use the store meanwhile.
  const int answer = queued ? *queued : ShellExecute(file, folder);
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.shellLog.push_back({u"open", std::u16string(file), std::u16string(folder), answer});
  return answer;
}

void QueueShellAnswer(int answer) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.shellAnswers.push_back(answer);
}

std::vector<ShellRecord> TakeShellLog() {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  return std::exchange(a.shellLog, {});
}

void ResetDialogs() {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  a.answerer = {};
  a.log.clear();
  a.paths.clear();
  a.shellAnswers.clear();
  a.shellLog.clear();
  a.helpLog.clear();
  // Runs with the lock held, so it must not call back into functions here that take it. Open
  // dialogs keep their map entries, which go with their windows.
  ResetPopupMenus();
}

void ShowHelp(std::u16string_view file, std::uint32_t command, std::uint32_t data) {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  // The request is only recorded; no help is opened.
  a.helpLog.push_back({std::u16string(file), command, data});
}

std::vector<HelpRecord> TakeHelpLog() {
  auto& a = TheAnswers();
  std::lock_guard g(a.lock);
  return std::exchange(a.helpLog, {});
}

}  // namespace mavo::platform

#include "editor-control/rendering/print_progress_dialog.h"

#include <atomic>

#include "editor-control/rendering/print_host.h"
#include "platform/print/print_document.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::HWND;

constexpr std::string_view kItemClass = "MavoPrintProgressItem";
constexpr char16_t kCaption[] = u"印刷";
constexpr char16_t kPrintingText[] = u"印刷中です．．．";
constexpr char16_t kCancelText[] = u"ｷｬﾝｾﾙ";
// The host's question after a printer that wants the user: stop or go on.
constexpr std::int32_t kAskStopAfterPrinterError = 0x01010A2F;
constexpr std::int32_t kButtonsYesNo = 1;
constexpr std::int32_t kAnswerYes = 6;

struct DialogItem {
  std::int32_t id;
  const char16_t* text;
  std::int32_t x, y, cx, cy;  // dialog units
};
constexpr DialogItem kItems[] = {
    {CPrintProgressDialog::kCancelButton, kCancelText, 45, 49, 31, 12},
    {CPrintProgressDialog::kPrintingText, kPrintingText, 10, 10, 49, 8},
    {CPrintProgressDialog::kNameText, u"", 10, 25, 100, 8},
    {CPrintProgressDialog::kSheetText, u"", 64, 10, 47, 8},
};
constexpr std::int32_t kDialogWidth = 123;
constexpr std::int32_t kDialogHeight = 70;

// The callbacks read these without a lock: one foreground print at a time,
// and the print manager calls back on the printing thread.
std::atomic<bool> gCancel{false};
std::atomic<bool> gStopped{false};
std::atomic<int> gStopCode{0};
std::atomic<std::uint32_t> gDialog{0};
std::atomic<PrintHost*> gHost{nullptr};

platform::WindowRect DialogRect(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
  const platform::DialogBaseUnits units = platform::GetDialogBaseUnits();
  const auto h = [&](std::int32_t v) { return v * units.horizontal / 4; };
  const auto v = [&](std::int32_t w) { return w * units.vertical / 8; };
  return {h(x), v(y), h(x + cx), v(y + cy)};
}

void CloseDialog(HWND dialog) {
  const HWND parent = platform::GetParent(dialog);
  if (parent) static_cast<void>(platform::EnableWindow(parent, true));  // a parent that is gone needs nothing
  static_cast<void>(platform::DestroyWindow(dialog));  // a dialog already gone is what was wanted
}

platform::LRESULT DialogProc(HWND hwnd, std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == platform::WM_COMMAND && (wParam & 0xFFFF) == CPrintProgressDialog::kCancelButton) {
    gCancel = true;
    CloseDialog(hwnd);
    return 0;
  }
  if (message == platform::WM_DESTROY && gDialog.load() == hwnd.id()) gDialog = 0;
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterClasses() {
  // Registered once a process; a second registration answers false, harmlessly.
  static_cast<void>(platform::RegisterWindowClass(CPrintProgressDialog::kClassName, &DialogProc));
  static_cast<void>(platform::RegisterWindowClass(kItemClass, &platform::DefWindowProc));  // registered already: still usable
}

}  // namespace

CPrintProgressDialog::CPrintProgressDialog(int mode, HWND parent) : parent_(parent) {
  gCancel = false;
  gStopped = false;
  gStopCode = 0;
  constexpr int kForeground = 1;
  if (mode != kForeground) return;
  RegisterClasses();
  platform::CreateWindowParams p;
  p.className = kClassName;
  p.title = kCaption;
  p.rect = DialogRect(0, 0, kDialogWidth, kDialogHeight);
  p.parent = parent;
  p.id = kDialogId;
  window_ = platform::CreateWindow(p);
  if (!window_) return;
  for (const DialogItem& item : kItems) {
    platform::CreateWindowParams c;
    c.className = kItemClass;
    c.title = item.text;
    c.style = platform::WS_CHILD | platform::WS_VISIBLE;
    c.rect = DialogRect(item.x, item.y, item.cx, item.cy);
    c.parent = window_;
    c.id = item.id;
    static_cast<void>(platform::CreateWindow(c));  // a missing item shows less, the print goes on
  }
}

CPrintProgressDialog::~CPrintProgressDialog() {
  if (gDialog.load() == window_.id()) gDialog = 0;
  if (window_ && platform::IsWindow(window_)) CloseDialog(window_);
}

void CPrintProgressDialog::Show(const std::u16string& name) {
  if (!window_) return;
  if (parent_) static_cast<void>(platform::EnableWindow(parent_, false));  // a parent that is gone stays so
  static_cast<void>(platform::ShowWindow(window_, platform::SW_SHOW));  // answers the old visibility
  static_cast<void>(platform::UpdateWindow(window_));  // nothing to paint in a headless dialog is no failure
  gDialog = window_.id();
  // a dialog without the item shows no name
  static_cast<void>(platform::SetWindowText(platform::GetDlgItem(window_, kNameText), name));
}

void CPrintProgressDialog::SetSheet(const std::u16string& text) {
  if (!window_ || !platform::IsWindow(window_)) return;
  static_cast<void>(platform::SetWindowText(platform::GetDlgItem(window_, kSheetText), text));  // as above
}

namespace foreground_print {

bool Cancelled() { return gCancel; }
bool Stopped() { return gStopped; }
int StopCode() { return gStopCode; }
platform::HWND DialogWindow() { return HWND(gDialog.load()); }
void Begin(PrintHost* host) { gHost = host; }
void End() { gHost = nullptr; }

int PrintAbortProc(int code) {
  if ((code & 0xFFFF) != 0) gCancel = true;
  // Only the dialog's own messages: a pane painted between two sheets would
  // lay its page decorations out for the screen's page, and the next sheet
  // would print their fields with that page's numbers.
  const HWND dialog = DialogWindow();
  if (!dialog) return gCancel ? 0 : 1;
  platform::MSG msg;
  while (!gCancel && platform::PeekMessage(msg, dialog, 0, 0, platform::PM_REMOVE)) {
    static_cast<void>(platform::TranslateMessage(msg));  // a message without a character is no failure
    static_cast<void>(platform::DispatchMessage(msg));  // answers the window's own reply
  }
  return gCancel ? 0 : 1;
}

int PrintErrorCallback(int code) {
  if (code == platform::kPrintNeedsUser) {
    PrintHost* host = gHost;
    const std::int32_t answer = host ? host->InquireInstruction(kAskStopAfterPrinterError, kButtonsYesNo) : -1;
    if (answer != kAnswerYes) return 1;
    gStopCode = kStoppedByUser;
    gStopped = true;
    return 0;
  }
  gStopCode = code;
  gStopped = true;
  return 0;
}

}  // namespace foreground_print

int FormatPageNumber(std::u16string& out, std::int32_t value) {
  out.clear();
  const std::int16_t v = static_cast<std::int16_t>(value);
  if (v <= 0) return 0;
  for (char c : std::to_string(v)) out.push_back(static_cast<char16_t>(c));
  return static_cast<int>(out.size());
}

}  // namespace mavo::ovmavo

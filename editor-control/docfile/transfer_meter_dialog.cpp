/*
 * Runs a file copy behind a modal window with its own message loop. Creating the window also
 * starts the copy, and the service's reports come back as posted messages that the window
 * procedure turns into stored amounts, display text and an end flag. The loop watches that flag,
 * then the window is destroyed and the outcome becomes a status. A copy that was stopped or failed
 * is also cancelled at the service.
 */
#include "editor-control/docfile/transfer_meter_dialog.h"

#include <memory>
#include <string>

#include "editor-control/docfile/transfer_meter.h"
#include "platform/storage/storage_transfer.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer_meter;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

constexpr char kItemClass[] = "OVTransferMeterItem";
constexpr char16_t kStopText[] = u"中止";
constexpr char16_t kLabelText[] = u"データ転送中・・・";

std::uint32_t High(std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); }
std::uint32_t Low(std::uint64_t v) { return static_cast<std::uint32_t>(v); }
// Each half is cut to 32 bits first, so a sign-extended low half cannot spill into the high one.
std::uint64_t Join(WPARAM high, LPARAM low) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
}

// The meter item: shows the percent it was last given.
class COVMeter {
 public:
  void Bind(HWND window) { window_ = window; }
  void SetValue(std::int16_t percent) {
    value_ = percent;
    if (window_) {
      const std::string text = std::to_string(percent);
      static_cast<void>(platform::SetWindowText(window_, std::u16string(text.begin(), text.end())));  // a gone item shows nothing
    }
  }
  [[nodiscard]] std::int16_t Value() const { return value_; }

 private:
  HWND window_;
  std::int16_t value_ = 0;
};

// Lives on the stack of RunTransferMeter while its window holds a plain pointer to it, so DoModal
// destroys the window before it returns.
class CTransferMeterDialog {
 public:
  CTransferMeterDialog(std::filesystem::path file, bool load, std::uint32_t mode)
      : file_(std::move(file)), load_(load), mode_(mode) {}

  // Runs the dialog until the copy ends or the user stops it: the button
  // that ended it (2 for 中止), or -1 when it never opened.
  int DoModal(HWND owner);
  [[nodiscard]] platform::HRESULT Result() const { return result_; }
  // The class's procedure: creation binds the window to its dialog.
  static LRESULT ClassProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Proc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
  bool OnCreate(HWND hwnd);
  // Only marks the end. The loop in DoModal sees the flag once the current message is handled, and
  // the window stays valid until then.
  void End(int button) {
    ended_ = true;
    endButton_ = button;
  }

  COVMeter meter_;
  std::filesystem::path file_;
  bool load_;
  std::uint64_t copied_ = 0;
  std::uint64_t total_ = 0;
  // Stays 0 unless the start fails or a finish message brings a code, so a user stop normally
  // leaves 0 here.
  platform::HRESULT result_ = 0;
  std::uint32_t mode_;
  // The four message numbers are 0 until OnCreate registers them. Proc tests for that, so a
  // message numbered 0 is never taken for a report.
  std::uint32_t progressMessage_ = 0;
  std::uint32_t finishMessage_ = 0;
  std::uint32_t copySizeMessage_ = 0;
  std::uint32_t totalSizeMessage_ = 0;
  HWND window_;
  bool ended_ = false;
  int endButton_ = 0;
};

void RegisterClasses() {
  // each registration fails only when the class is there already
  static_cast<void>(platform::RegisterWindowClass(kDialogClass, &CTransferMeterDialog::ClassProc));
  static_cast<void>(platform::RegisterWindowClass(kItemClass, &platform::DefWindowProc));  // registered already: still usable
  static_cast<void>(platform::RegisterWindowClass(kMeterClass, &platform::DefWindowProc));  // registered already: still usable
}

LRESULT CTransferMeterDialog::ClassProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == platform::WM_CREATE) {
    const platform::CreateWindowParams* params = platform::CreateParamsOf(lParam);
    auto* dialog = params ? static_cast<CTransferMeterDialog*>(params->createParam) : nullptr;
    if (!dialog) return -1;
    // From here on the window's messages go to Proc of this dialog. It is set before OnCreate, so
    // the handler is in place before the service can post its first report.
    platform::SetWindowProc(hwnd, [dialog](HWND h, std::uint32_t m, WPARAM w, LPARAM l) { return dialog->Proc(h, m, w, l); });
    return dialog->OnCreate(hwnd) ? 0 : -1;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

bool CTransferMeterDialog::OnCreate(HWND hwnd) {
  window_ = hwnd;
  progressMessage_ = platform::RegisterWindowMessage("WM_VDAPROGRESS");
  finishMessage_ = platform::RegisterWindowMessage("WM_VDAFINISH");
  copySizeMessage_ = platform::RegisterWindowMessage("WM_COPYSIZE");
  totalSizeMessage_ = platform::RegisterWindowMessage("WM_TOTALSIZE");
  const auto item = [hwnd](const char* cls, std::int32_t id, std::u16string_view text, platform::WindowRect rect) {
    platform::CreateWindowParams p;
    p.className = cls;
    p.title = text;
    p.style = platform::WS_CHILD | platform::WS_VISIBLE;
    p.rect = rect;
    p.parent = hwnd;
    p.id = id;
    return platform::CreateWindow(p);
  };
  // Dialog units of the template, doubled.
  item(kItemClass, kLabel, kLabelText, {26, 34, 148, 50});
  meter_.Bind(item(kMeterClass, kMeter, u"0", {26, 88, 298, 120}));
  item(kItemClass, kAmounts, u"", {26, 122, 298, 154});
  item(kItemClass, kStopButton, kStopText, {112, 158, 212, 186});
  // DoModal creates the window with the load caption, so only a save has to change it.
  if (!load_) static_cast<void>(platform::SetWindowText(hwnd, kSaveCaption));  // the window was just made
  const std::shared_ptr<platform::StorageTransferService> service = platform::StorageTransfer();
  if (!service) {
    // Set before creation is refused, so that the caller sees a failure code, which becomes 45,
    // and not the 0 of a stopped copy.
    result_ = platform::E_FAIL;
    return false;
  }
  // Posted, never sent: the service may report from a thread of its own.
  const std::uint32_t finish = finishMessage_, copySize = copySizeMessage_, totalSize = totalSizeMessage_,
                      progress = progressMessage_;
  // The callback copies the window handle and the message numbers and holds no pointer to the
  // dialog, so a late report touches none of its members.
  platform::TransferCallback report = [hwnd, finish, copySize, totalSize, progress](const platform::TransferEvent& e) {
    const auto post = [hwnd](std::uint32_t message, WPARAM wParam, LPARAM lParam) {
      static_cast<void>(platform::PostMessage(hwnd, message, wParam, lParam));  // a dialog that is gone takes no more reports
    };
    switch (e.kind) {
      case platform::kTransferFinished:
        // The signed code travels as its 32-bit pattern, and Proc casts it back, so a negative
        // code arrives negative.
        post(finish, static_cast<WPARAM>(static_cast<std::uint32_t>(e.finishCode)), 0);
        break;
      case platform::kTransferProgress:
      case platform::kTransferMoreProgress: {
        // The amounts are posted before the percent because the progress handler builds the amount
        // line from the stored values. In the other order the line would lag one report behind the
        // meter.
        post(copySize, High(e.copied), static_cast<LPARAM>(Low(e.copied)));
        post(totalSize, High(e.total), static_cast<LPARAM>(Low(e.total)));
        post(progress, PercentOfTransfer({e.state, e.total, e.copied}), 0);
        break;
      }
      case platform::kTransferDone:
      case platform::kTransferAllDone:
        post(finish, 0, 0);
        break;
      default: break;
    }
  };
  // The caller's mode counts only for copying in; copying out uses the cache flag.
  const platform::HRESULT started = load_ ? service->StartCopyIn(file_, mode_, std::move(report))
                                          : service->StartCopyOut(file_, platform::kCopyUseCache, std::move(report));
  if (platform::Failed(started)) {
    result_ = started;
    return false;
  }
  return true;
}

LRESULT CTransferMeterDialog::Proc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == progressMessage_ && progressMessage_ != 0) {
    // PercentOfTransfer caps the value at 100, so it fits in 16 bits.
    meter_.SetValue(static_cast<std::int16_t>(wParam));
    // the item lives as long as the dialog
    static_cast<void>(platform::SetWindowText(platform::GetDlgItem(hwnd, kAmounts), MeterAmountText(copied_, total_)));
    return 0;
  }
  if (message == finishMessage_ && finishMessage_ != 0) {
    result_ = static_cast<platform::HRESULT>(static_cast<std::uint32_t>(wParam));
    End(1);
    return 0;
  }
  if (message == copySizeMessage_ && copySizeMessage_ != 0) {
    copied_ = Join(wParam, lParam);
    return 0;
  }
  if (message == totalSizeMessage_ && totalSizeMessage_ != 0) {
    total_ = Join(wParam, lParam);
    return 0;
  }
  // Closing the window counts as pressing the stop button. The message is not passed on, since the
  // default handling of WM_CLOSE would destroy the window that DoModal still uses.
  if ((message == platform::WM_COMMAND && platform::LOWORD(wParam) == kStopButton) || message == platform::WM_CLOSE) {
    End(kStopButton);
    return 0;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

int CTransferMeterDialog::DoModal(HWND owner) {
  RegisterClasses();
  platform::CreateWindowParams p;
  p.className = kDialogClass;
  p.title = kLoadCaption;
  p.style = platform::WS_VISIBLE;
  p.rect = {0, 0, 326, 222};
  p.parent = owner;
  p.createParam = this;
  const HWND dialog = platform::CreateWindow(p);
  if (!dialog) return -1;
  // The control takes no input while the copy runs.
  const bool disabled = owner && platform::IsWindowEnabled(owner);
  if (disabled) static_cast<void>(platform::EnableWindow(owner, false));  // answers its old state, known above
  while (!ended_) {
    platform::MSG msg;
    // With no window filter the loop serves all windows of this thread, so the control behind can
    // still repaint. An answer of 0 means a quit request.
    if (platform::GetMessage(msg, HWND(), 0, 0) == 0) {
      // The program is ending: the quit request stays for the outer loop.
      platform::PostQuitMessage(static_cast<int>(msg.wParam));
      End(kStopButton);
      break;
    }
    static_cast<void>(platform::TranslateMessage(msg));  // keys typed into the dialog
    static_cast<void>(platform::DispatchMessage(msg));  // answers the window's own reply
  }
  // The owner is enabled before the dialog goes, because a disabled window cannot take the
  // activation and another program's window could come to the front.
  if (disabled) static_cast<void>(platform::EnableWindow(owner, true));  // answers its old state, known above
  static_cast<void>(platform::DestroyWindow(dialog));  // made above, still there
  return endButton_;
}

}  // namespace

int RunTransferMeter(HWND owner, const std::filesystem::path& file, bool load, std::uint32_t copyMode) {
  CTransferMeterDialog dialog(file, load, copyMode);
  const int button = dialog.DoModal(owner);
  const bool stopped = button == kStopButton;
  if (!stopped && button != -1 && dialog.Result() >= 0) return 0;
  // The service is told to drop the copy after a stop and after a failure, a failed start
  // included. When the service itself is absent there is nothing to cancel.
  if (stopped || dialog.Result() < 0) {
    if (const std::shared_ptr<platform::StorageTransferService> service = platform::StorageTransfer()) {
      if (load) {
        service->CancelCopyIn(file);
      } else {
        service->CancelCopyOut(file);
      }
    }
  }
  // A stop with result 0 gives 37; a finish or start that brought kNoConnection gives 44.
  return MeterOutcomeStatus(stopped || button == -1, dialog.Result());
}

}  // namespace mavo::ovmavo

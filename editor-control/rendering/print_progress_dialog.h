#pragma once
// The foreground print's modeless progress dialog (resource 241) and the
// process-wide state its callbacks share with the print manager: the cancel
// and stop flags, the dialog and the print being run. One foreground print
// runs at a time.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class PrintHost;

class CPrintProgressDialog {
 public:
  static constexpr std::int32_t kDialogId = 241;
  static constexpr std::int32_t kCancelButton = 2;
  static constexpr std::int32_t kPrintingText = 206;
  static constexpr std::int32_t kNameText = 207;
  static constexpr std::int32_t kSheetText = 208;
  // The class of the dialog window, for finding it.
  static constexpr std::string_view kClassName = "MavoPrintProgress241";

  // Clears the cancel and stop flags; in the foreground mode also creates the
  // dialog, hidden, on parent.
  CPrintProgressDialog(int mode, platform::HWND parent);
  // Destroys a dialog still shown and enables its parent again.
  ~CPrintProgressDialog();
  CPrintProgressDialog(const CPrintProgressDialog&) = delete;
  CPrintProgressDialog& operator=(const CPrintProgressDialog&) = delete;

  // Disables the parent, shows the dialog with the document's name.
  void Show(const std::u16string& name);
  void SetSheet(const std::u16string& text);
  [[nodiscard]] platform::HWND Window() const { return window_; }

 private:
  platform::HWND window_;
  platform::HWND parent_;
};

// The state of the foreground print.
namespace foreground_print {
// Set by the dialog's cancel button and by the print manager's abort code.
[[nodiscard]] bool Cancelled();
// Set when the print stopped after a print-manager error; the code is the
// device code, or kStoppedByUser when the user chose to stop.
[[nodiscard]] bool Stopped();
[[nodiscard]] int StopCode();
inline constexpr int kStoppedByUser = -1;
// The dialog of the running foreground print; empty when none is shown.
[[nodiscard]] platform::HWND DialogWindow();
void Begin(PrintHost* host);
void End();

// The print manager's callbacks of a foreground job.
int PrintAbortProc(int code);
int PrintErrorCallback(int code);
}  // namespace foreground_print

// Decimal digits of value taken as signed 16-bit; nothing for a negative
// value or 0. Answers the digit count.
int FormatPageNumber(std::u16string& out, std::int32_t value);

}  // namespace mavo::ovmavo

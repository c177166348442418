#pragma once
// Dialog windows made from templates, modal and modeless, on the headless
// window system. A dialog is a window of the class "#32770" with its
// controls placed by their dialog units (MapDialogRect on the system's base
// units); controls of a class id are hosted objects whose events reach the
// dialog's OnControlEvent.
//
// Nothing waits on a real screen: a modal dialog, once initialised and
// shown, is handed to the installed answerer (the host's script), which
// works its controls as a user would; a dialog it leaves open is closed as
// by its close box. Without an answerer the next queued message-box answer
// presses that button (IDCANCEL when none is queued). Every dialog shown is
// logged with its end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/window/dialogs/dialog_template.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

class IHostedControl;

inline constexpr char kDialogClass[] = "#32770";

// The dialog's default push button: DM_GETDEFID answers its id in the low
// word with DC_HASDEFID in the high one (0 when it has none); DM_SETDEFID
// (wParam the id) makes another button the default, restyling both.
inline constexpr std::uint32_t DM_GETDEFID = 0x0400;
inline constexpr std::uint32_t DM_SETDEFID = 0x0401;
inline constexpr std::uint16_t DC_HASDEFID = 0x534B;

// Dialog units into pixels: x and widths by a quarter of the horizontal
// base unit, y and heights by an eighth of the vertical one.
void MapDialogRect(WindowRect& rect);

class DialogWindow {
 public:
  explicit DialogWindow(const DialogTemplate& dialogTemplate);
  virtual ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Runs the dialog modally; answers the result EndDialog gave, -1 when the
  // window cannot be made.
  std::intptr_t DoModal(HWND parent);
  // Makes the dialog as a modeless window (shown and logged when the
  // template's style has WS_VISIBLE); false when it cannot be made.
  bool CreateModeless(HWND parent);
  void DestroyModeless();
  // The title the window is made with, in place of the template's.
  void SetTitle(std::u16string_view title) { title_ = std::u16string(title); }
  // Ends a modal run with result (a modeless dialog is hidden).
  void EndDialog(std::intptr_t result);

  [[nodiscard]] HWND Window() const { return window_; }
  [[nodiscard]] HWND Item(std::int32_t id) const;
  [[nodiscard]] std::int32_t TemplateId() const { return template_.id; }
  [[nodiscard]] bool Ended() const { return ended_; }
  // The hosted object of a control made by class id; null for another.
  [[nodiscard]] IUnknown* HostedControl(std::int32_t id) const;

  // The dialog's own code on its controls (not the user's: no typing
  // notifications beyond what the control sends for WM_SETTEXT).
  [[nodiscard]] std::u16string ItemText(std::int32_t id) const;
  void SetItemText(std::int32_t id, std::u16string_view text);
  [[nodiscard]] bool IsChecked(std::int32_t id) const;
  void SetCheck(std::int32_t id, bool checked);
  void EnableItem(std::int32_t id, bool enable);
  void ShowItem(std::int32_t id, bool show);
  [[nodiscard]] bool IsItemEnabled(std::int32_t id) const;
  [[nodiscard]] bool IsItemVisible(std::int32_t id) const;
  LRESULT SendItem(std::int32_t id, std::uint32_t message, WPARAM wParam, LPARAM lParam) const;
  void FocusItem(std::int32_t id);
  [[nodiscard]] std::int32_t FocusedItem() const;

  // The hosted controls' pre-translation of a key message; true when one took it.
  bool PreTranslateHosted(const MSG& msg) const;
  // Tab's move: the focus to the next (or previous) enabled, visible tab stop.
  void MoveToTabStop(bool backwards);

  // The dialog found by its window; null for another window.
  [[nodiscard]] static DialogWindow* FromWindow(HWND hwnd);

 protected:
  // After the controls are made; false leaves the focus where it was set.
  virtual bool OnInitDialog() { return true; }
  // A control's notification; the default sends IDOK and IDCANCEL to
  // OnOK and OnCancel.
  virtual void OnCommand(std::int32_t id, std::uint16_t code);
  virtual void OnOK() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  virtual void OnNotify(const struct NotifyHeader& /*header*/) {}
  virtual void OnDrawItem(const struct DrawItemInfo& /*info*/) {}
  // An event a hosted control fired.
  virtual void OnControlEvent(std::int32_t /*id*/, std::int32_t /*dispatchId*/, const std::vector<DispValue>& /*args*/) {}
  virtual void OnDestroy() {}
  virtual void OnTimer(std::uintptr_t /*id*/) {}
  // WM_ACTIVATE: the state (WA_*) and the window losing or gaining the activation.
  virtual void OnActivate(std::uint16_t /*state*/, HWND /*other*/) {}
  virtual void OnSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
  // WM_CONTEXTMENU: the window clicked and the point on the screen.
  virtual void OnContextMenu(HWND /*window*/, WindowPoint /*screenPoint*/) {}
  // WM_GETMINMAXINFO: the sizes the user's drag of the frame keeps within.
  virtual void OnGetMinMaxInfo(struct MinMaxInfo& /*limits*/) {}

 public:
  // A key message for the dialog before its controls' and its own key
  // handling (the host's pre-translation of a modeless dialog's keys);
  // true when it was taken.
  virtual bool PreTranslateKey(const MSG& /*msg*/) { return false; }

 private:
  class Site;
  bool Make(HWND parent);
  LRESULT Procedure(std::uint32_t message, WPARAM wParam, LPARAM lParam);
  void DropHosted();
  [[nodiscard]] std::int32_t DefaultButton() const;
  void SetDefaultButton(std::int32_t id);

  const DialogTemplate& template_;
  std::optional<std::u16string> title_;
  HWND window_;
  bool ended_ = false;
  std::intptr_t result_ = 0;
  std::vector<std::unique_ptr<Site>> sites_;
  std::int32_t defaultId_ = 0;  // set by DM_SETDEFID; before it, the template's default button
};

// ---- The answerer, the log, file dialogs and the shell ------------------

// The host's script: called with each modal dialog once it is shown.
using DialogAnswerer = std::function<void(DialogWindow& dialog)>;
void SetDialogAnswerer(DialogAnswerer answerer);

struct DialogRecord {
  std::int32_t templateId = 0;  // 0 for a file or folder dialog
  std::u16string title;
  bool modal = true;
  std::intptr_t result = 0;
  std::u16string path;  // a file or folder dialog's answer
};
// The dialogs shown since the last call, oldest first.
std::vector<DialogRecord> TakeDialogLog();

// The dialog's own keyboard handling of a key message (WM_KEYDOWN ...
// WM_KEYLAST) for one of its windows, as a message loop offers it: the
// hosted controls first, then Tab (Shift held: backwards) moves the focus,
// Enter presses the default push button (IDOK when there is none), Esc
// cancels, Alt with a control's underlined letter presses that button or
// moves to the control after that label; any other key message is
// translated and dispatched to its window. False for a message that is not
// the dialog's.
bool IsDialogMessage(DialogWindow& dialog, const MSG& msg);

// What the user does in a modal dialog for the answerer: press the button
// of id (a click, or the dialog's own close when it has none).
void PressDialogButton(DialogWindow& dialog, std::int32_t id);
// A key on the dialog: the focused hosted control may take it first; then
// Enter presses the default button (IDOK), Esc cancels, Tab moves the focus
// (Shift held: backwards); other keys go to the focused control.
void PressDialogKey(DialogWindow& dialog, std::uint16_t virtualKey);

// The open and save file dialogs and the folder browser. The answer is the
// next queued path; an empty or missing one cancels.
struct FileDialogRequest {
  std::u16string title;
  std::u16string filter;
  std::u16string defaultExtension;
  std::u16string initialPath;
  bool save = false;
  bool folder = false;
};
[[nodiscard]] bool RunFileDialog(const FileDialogRequest& request, std::u16string& path);
void QueueFileDialogAnswer(std::u16string_view path);

// Opening a document with its program: the next queued answer when the
// script queued one, else the desktop's (platform/shell). Each call is
// logged with its answer.
struct ShellRecord {
  std::u16string verb;
  std::u16string file;
  std::u16string folder;
  int answer = 0;
};
[[nodiscard]] int ShellOpen(std::u16string_view file, std::u16string_view folder);
void QueueShellAnswer(int answer);
std::vector<ShellRecord> TakeShellLog();

// The help engine: a topic of a help file asked for (kHelpContextCommand:
// data is the topic's context number). Headless, each request is logged.
inline constexpr std::uint32_t kHelpContextCommand = 1;
struct HelpRecord {
  std::u16string file;
  std::uint32_t command = 0;
  std::uint32_t data = 0;
};
void ShowHelp(std::u16string_view file, std::uint32_t command, std::uint32_t data);
std::vector<HelpRecord> TakeHelpLog();

// Clears the answerer, the queues and the logs: a new screen starts from
// nothing.
void ResetDialogs();

}  // namespace mavo::platform

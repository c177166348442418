// What the control window does with the messages the host's loop delivers:
// the pre-translation step, the message map and the background timer.

#include <mutex>

#include "editor-control/language/kelmo_if.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/frames/figure_control_item.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rendering/control_palette.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/view_hosts/control_zoom_host.h"
#include "editor-control/shell/keys/accelerator_tables.h"
#include "editor-control/shell/keys/host_keys.h"
#include "editor-control/shell/objects/variant_array.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_caret.h"
#include "platform/fonts/text_library.h"
#include "platform/text/codepage.h"
#include "platform/window/accelerators.h"
#include "platform/window/drop_files.h"
#include "platform/window/message_box.h"
#include "platform/window/registered_messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <algorithm>

namespace mavo::ovmavo {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

constexpr std::uint16_t kCommandBackspace = 32768;
constexpr std::uint16_t kCommandShortcutMenu = 33102;
constexpr std::uint16_t kKeyHalfFullWidth = 0xE0;
// The editing engine's typed input that a Tab asks for.
constexpr int kTypedTab = 0;
constexpr std::uint32_t kDocumentModified = 0x80000000;
constexpr std::int32_t kFileTypeBackgroundLayout = 18;
constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModeFigure = 10;
constexpr std::int32_t kModeOperation = 11;
// Cleared from the flags of WM_IME_SETCONTEXT so that the system draws no composition window of
// its own; the input method object handles the composition messages.
constexpr std::uint32_t kImeShowCompositionWindow = 0x80000000;
// The input method deletes its previous result one character at a time; a
// count beyond any composition is not taken from it.
constexpr WPARAM kMaxUndoResultCount = 0xFFFF;
// Message-box texts of a background print error.
constexpr std::u16string_view kPrintErrorCaption = u"印刷";
constexpr std::u16string_view kPrintErrorText =
    u"バックグラウンド印刷中にエラーが発生しました。\nバックグラウンド印刷をOFFにして、再実行してください。";
constexpr std::size_t kPrintErrorBufferBytes = 512;
constexpr std::size_t kDropNameBytes = 512;
// Client item states of an embedded object active in place (UI active or not).
constexpr std::int32_t kItemActiveInPlace = 3;
constexpr std::int32_t kItemUiActive = 4;

// Registered message numbers are handed out at run time, so they cannot be case labels; WindowProc
// compares them before the switch is reached. The number is asked for once and kept for all
// controls.
std::uint32_t UndoResultStringMessage() {
  static const std::uint32_t message = platform::RegisterWindowMessage(kUndoResultStringName);
  return message;
}

bool KeyDown(int key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

// An embedded object's item active in place inside the control keeps the
// keyboard to itself.
bool IsItemActiveInPlace(CEditPublic* edit) {
  const CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  const CFrameTable* table = frames ? frames->GetFrameTable() : nullptr;
  const std::int32_t n = table ? table->FrameCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const CFrameBase* frame = table->GetFrame(i);
    const ClientItemState* item = frame && frame->Kind() == CFrameBase::kEmbeddedObject ? frame->GetClientItem() : nullptr;
    if (item && (item->state == kItemActiveInPlace || item->state == kItemUiActive)) return true;
  }
  return false;
}

bool IsArrowKey(WPARAM key) {
  return key == platform::VK_LEFT || key == platform::VK_UP || key == platform::VK_RIGHT || key == platform::VK_DOWN;
}

}  // namespace

// The key state follows the messages taken from the queue, so the bits match the key message being
// handled, not the keyboard at this instant.
std::uint8_t CVantorControl::CurrentShiftState() const {
  std::uint8_t shift = 0;
  if (KeyDown(platform::VK_SHIFT)) shift |= kShiftStateShift;
  if (KeyDown(platform::VK_CONTROL)) shift |= kShiftStateCtrl;
  if (KeyDown(platform::VK_MENU)) shift |= kShiftStateAlt;
  return shift;
}

bool CVantorControl::IsFocused() const {
  const HWND focus = platform::GetFocus();
  return focus && (focus == window_ || platform::IsChild(window_, focus));
}

// ---- Pre-translation ---------------------------------------------------------------

bool CVantorControl::PreTranslateMessage(const platform::MSG& msg) {
  // A container whose user interface is dead gets no input from the control.
  if (!windowCreated_ || !platform::IsWindow(window_) || userInterfaceDead_) return false;
  // Messages for windows outside the control go to the SGML library alone; the control's
  // accelerators and key events do not see them.
  if (msg.hwnd != window_ && !platform::IsChild(window_, msg.hwnd)) {
    // The SGML library's own windows.
    CSGMLControl* sgml = GetSGMLControl();
    return document_ && DocumentOf(*this)->TranslateKeyEvent() && sgml && sgml->PreTranslateMessage(msg);
  }
  if (!document_ || !DocumentOf(*this)->TranslateKeyEvent()) return false;
  // The figure editor comes before the accelerators, so a message it takes cannot also start a
  // command.
  if (editMode_ == kModeFigure && edit_ && edit_->FrameEditorTakes(msg.message)) return true;
  if (AcceleratorTableId() != 0 &&
      platform::TranslateAccelerator(window_, FindAcceleratorTable(acceleratorId_), msg)) {
    return true;
  }
  if (msg.message != platform::WM_KEYDOWN && msg.message != platform::WM_SYSKEYDOWN) return false;
  // In a sub mode key presses stop here and do not reach OnKeyDown. Key releases were let through
  // by the line above, so OnKeyUp can still end the sub mode.
  if (subMode_ != 0) return true;

  const std::uint8_t shift = CurrentShiftState();
  const auto key = static_cast<std::uint16_t>(msg.wParam);
  // These keys step the character scale, Shift choosing the other direction. They are used up even
  // when the mode or the state bits forbid the step, so they are not offered to the host as key
  // events below.
  if (compatibilityMode_ &&
      (key == kKeyHalfFullWidth || key == platform::VK_OEM_AUTO || key == platform::VK_OEM_ENLW)) {
    CEditCaret* caret = GetEditCaret();
    if (editMode_ == kModeNormal && caret && (GetDocumentStateFlags() & 0x3) == 0) {
      CEditSetup* setup = edit_ ? edit_->GetSetup() : nullptr;
      CInputStyle* style = setup ? setup->MakeInputStyle() : nullptr;
      const CharScaleBytes pending = style ? style->Scale() : CharScaleBytes{};
      // a message handler has no one to pass an answer to
      static_cast<void>(caret->CharScale().Step(false, (shift & kShiftStateShift) == 0, pending));
      if (style) style->ApplySizePreset(caret->CharScale());
      caret->Redisplay();
      ReportCharScale(true);
    }
    return true;
  }
  if (key == 0 || !IsHostKey(key, shift)) return false;
  const CFrameController* frames = edit_ ? CFrameController::Of(edit_->GetFrameController()) : nullptr;
  // During a frame selection Ctrl+G and Ctrl+J are not offered to the host but left to the window.
  // The test is for Ctrl alone: Ctrl+Shift+G can still go to the host.
  if ((key == platform::VK_G || key == platform::VK_J) && shift == kShiftStateCtrl && frames &&
      frames->IsFrameSelectionActive()) {
    return false;
  }
  return FireKeyEventToHost(key, shift);
}

bool CVantorControl::FireKeyEventToHost(std::uint16_t key, std::uint8_t shift) {
  // Cleared first, so a nonzero value after the call can only have been set while FireEvent ran.
  // The key travels by reference to the local code, which must outlive the call.
  keyEventDisposed_ = 0;
  automation::MacroValue code, args[2];
  code.SetLong(key);
  args[0].SetReference(&code);
  args[1].SetLong(shift);
  FireEvent(kEventKeyEvent, args, 2);
  return keyEventDisposed_ != 0;
}

// ---- Window procedure ----------------------------------------------------------------

LRESULT CVantorControl::WindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  // A handler must not destroy the control under its caller.
  AddRef();
  // Gives the reference back on every way out, early returns included. This may be the last one,
  // so no member may be touched after it.
  struct Hold {
    CVantorControl* c;
    ~Hold() { c->Release(); }
  } hold{this};

  const std::uint32_t undoResult = UndoResultStringMessage();
  if (!postFireEventMessage_) postFireEventMessage_ = platform::RegisterWindowMessage(kPostFireEventName);
  if (message == platform::WM_HELP) return 0;
  if (message == undoResult) return OnUndoResultString(wParam);
  if (message == postFireEventMessage_) return OnPostedEvent(wParam, lParam);

  LRESULT answer = 0;
  // No exception may leave a window procedure, because the caller is system code. A failed message
  // is answered with its wParam.
  try {
    answer = RouteMessage(hwnd, message, wParam, lParam);
  } catch (...) {
    answer = static_cast<LRESULT>(wParam);
  }
  ShowPendingError();
  return answer;
}

LRESULT CVantorControl::RouteMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  using namespace platform;
  // A failed registration gives 0, which is also WM_NULL; without the second test such a message
  // would be taken for a print error.
  if (message == PrintErrorDispMessage() && message != 0) return OnPrintError(lParam);
  switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_SIZE: {
      const LRESULT answer = DefWindowProc(hwnd, message, wParam, lParam);
      OnSize(static_cast<std::uint32_t>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
             HIWORD(static_cast<std::uintptr_t>(lParam)));
      return answer;
    }
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_INPUTLANGCHANGE:
      platform::TexNotifyInputLanguage(static_cast<std::uint32_t>(wParam), static_cast<std::uintptr_t>(lParam));
      return 1;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_ACTIVATE:
      NotifyHostActivation(LOWORD(wParam) != 0);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DESTROY:
      // The order matters: the input method lets go and the highlights are dropped while the
      // engine still exists, then the engine goes, then the panes.
      if (inputMethod_) inputMethod_->Detach();
      if (proofread_) proofread_->DropHighlights();  // its region is shown by the engine
      CEditPublic::Destroy(edit_);
      edit_ = nullptr;
      // Sent, not posted: a posted command would not be handled before the window is gone.
      if (HasUiLock()) SendMessage(window_, WM_COMMAND, kCommandCancelLock, 0);
      if (tiles_) tiles_->DestroyPanes();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      // Posted, so the lock is cancelled after the position change and not in the middle of it.
      if (HasUiLock()) PostMessage(window_, WM_COMMAND, kCommandCancelLock, 0);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PARENTNOTIFY:
      OnParentNotify(wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return OnEraseBackground();
    case WM_QUERYNEWPALETTE:
      GetPalette()->Realize(window_);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_HELPHITTEST: return HelpContextOf(HitTestArea({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    case WM_NCDESTROY: {
      const LRESULT answer = DefWindowProc(hwnd, message, wParam, lParam);
      // Cleared only after the default handling of the window's last message; from then on the
      // IsWindow tests elsewhere fail.
      window_ = HWND();
      return answer;
    }
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_LBUTTONDOWN:
      if (edit_) edit_->ClearFrameDragFlag();
      if (tiles_) tiles_->OnLeftButtonDown(static_cast<std::uint32_t>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
      if (edit_) edit_->ClearFrameDragFlag();
      return 0;
    case WM_RBUTTONDOWN: OnRightButtonDown(wParam, lParam); return 0;
    case WM_RBUTTONUP: OnRightButtonUp(lParam); return 0;
    case WM_RBUTTONDBLCLK: OnRightButtonDoubleClick(wParam, lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // OnKeyDown gets wParam by reference, so a key replaced by the host is what the default
      // handling sees. False means the key is used up.
      return OnKeyDown(message, wParam, lParam) ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnKeyUp(wParam) ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    case WM_CHAR: OnChar(wParam); return 0;
    case WM_CONTEXTMENU: {
      // A keyboard request carries -1 for both coordinates. The second test catches a packed
      // 0xFFFFFFFF that was not sign-extended and so differs from -1 in a wider LPARAM.
      const bool keyboard = lParam == -1 || (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1);
      const bool fromSelf = HWND::FromParam(static_cast<LPARAM>(wParam)) == window_;
      // With figures only the keyboard asks for the menu here; in the other modes the request must
      // come from this very window, by key or mouse, and not in kModeOperation.
      if (editMode_ == kModeFigure ? keyboard : (fromSelf && editMode_ != kModeOperation)) {
        OnCommand(kCommandShortcutMenu);
      }
      return 0;
    }
    case WM_DROPFILES: OnDropFiles(wParam); return 0;
    case WM_IME_STARTCOMPOSITION: return inputMethod_ ? inputMethod_->OnStartComposition() : 0;
    case WM_IME_COMPOSITION:
      return inputMethod_ ? inputMethod_->OnComposition(static_cast<std::uint32_t>(lParam)) : 0;
    case WM_IME_ENDCOMPOSITION: return inputMethod_ ? inputMethod_->OnEndComposition() : 0;
    case WM_IME_SETCONTEXT:
      return DefWindowProc(hwnd, message, wParam,
                           static_cast<LPARAM>(static_cast<std::uint32_t>(lParam) & ~kImeShowCompositionWindow));
    case WM_COPY:
      if (edit_) edit_->CopySelection();
      return 0;
    case WM_MOUSEWHEEL:
      // Measured before each scroll so that the wheel works with the present line height.
      UpdateWheelLineHeight();
      // a message handler has no one to pass an answer to
      if (tiles_) static_cast<void>(tiles_->OnMouseWheel(wParam, lParam));
      return 0;
    case WM_MOUSEACTIVATE:
    case WM_PALETTECHANGED:
    case WM_IME_NOTIFY: return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CANCELMODE: OnCancelMode(); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---- Handlers ---------------------------------------------------------------------

LRESULT CVantorControl::OnUndoResultString(WPARAM count) {
  if (document_) document_->BeginOperation();
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? GetPaneSheet(pane->Window()) : nullptr;
  // The window handle is kept since the sheet pointer may be dangling after the commands.
  const HWND sheetWindow = sheet ? sheet->Window() : HWND();
  if (sheet) sheet->BeginCompositionUndo();
  const WPARAM n = std::min(count, kMaxUndoResultCount);
  // A count of 3 runs the backspace three times. edit_ is tested in each round because a command
  // may end with the engine destroyed.
  for (WPARAM i = 0; i < n && edit_; ++i) OnCommand(kCommandBackspace);
  // Looked up again: the commands may have taken the sheet with its window.
  if (auto* still = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(sheetWindow))) still->EndCompositionUndo();
  if (document_) document_->EndOperation();
  return 1;
}

// Every identifier the accelerators produce is bound in the command table.
void CVantorControl::OnCommand(std::uint16_t command) {
  // a WM_COMMAND the table does not bind is none of the control's commands: it is ignored
  static_cast<void>(RunCommand(*this, command));
}

void CVantorControl::OnSetFocus() {
  // The object keeps the focus to itself: the host is not told, and neither the caret nor the
  // timer is started.
  if (IsItemActiveInPlace(edit_)) return;
  NotifyHostFocus(1);
  platform::TexNotifyFocus();
  if (inputMethod_ && editMode_ == kModeNormal) static_cast<void>(inputMethod_->PopState());  // nothing saved is fine
  ReplaceActivePaneSheets();
  if (viewCaret_ && ActivePaneHoldsCaret()) {
    // Another window may have taken the system caret while the focus was away.
    if (viewCaret_->IsCreated()) viewCaret_->RestoreOnFocus();
    viewCaret_->Show();
  }
  // Has no effect while the timer already runs or has been switched off by OnBackgroundTimer.
  SetTimer(kBackgroundTimerElapse);
  if (compatibilityMode_ && editMode_ == kModeNormal) ReportCharScale((GetDocumentStateFlags() & 0x3) == 0);
  FireEvent(kEventSetFocus, nullptr, 0);
}

void CVantorControl::OnKillFocus() {
  NotifyHostFocus(0);
  if (viewCaret_) viewCaret_->Hide();
  if (CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr) {
    if (CTileSheet* sheet = GetPaneSheet(pane->Window())) sheet->OnFocusLost();
  }
  if (inputMethod_) inputMethod_->OnFocusLost();
  CEditCaret* caret = GetEditCaret();
  // Sub modes 1 to 4 do not outlive the focus while the ruled-line object state is 2; sub mode 5
  // stays.
  if (subMode_ >= 1 && subMode_ <= 4 && caret && caret->RuledLineObjectState() == 2) SetSubMode(0);
  FireEvent(kEventBeforeKillFocus, nullptr, 0);
}

void CVantorControl::SetTimer(std::uint32_t elapseMs) {
  // One timer at most: a second call while it runs keeps the old interval. To change the interval,
  // the timer must first be stopped as OnBackgroundTimer does.
  if (!timerEnabled_ || timerRunning_ || !platform::IsWindow(window_)) return;
  timerRunning_ = platform::SetTimer(window_, kBackgroundTimerId, elapseMs) != 0;
}

bool CVantorControl::UpdateWheelLineHeight() {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  return !sheet || MeasureWheelLineHeight(model_.get(), *sheet);
}

namespace {

// A temporary main text part at its first paragraph; null without one.
ModelObjectPtr MainTextPart(CDocumentModel* model) {
  ModelObjectPtr object;
  const TextId main{};
  if (!model || model->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return {};
  // The part is owned by object, so callers keep the returned pointer for as long as they use the
  // part.
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return {};
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  static_cast<void>(part->SelectParagraph(0));  // the text always has its first paragraph
  return object;
}

// A spacing rule of another form gives no length; the character's height stands for it.
std::int32_t LineFeedOf(CTextPart& part) {
  const FormValue feed = part.ComputeLineFeed();
  return feed.form == 0 ? feed.value : part.GetVertScaledCharSize();
}

}  // namespace

bool MeasureWheelLineHeight(CDocumentModel* model, CTileSheet& sheet) {
  const ModelObjectPtr object = MainTextPart(model);
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return true;
  const std::int32_t height = LineFeedOf(*part);
  // Compared before the new height is stored; afterwards the two would be equal. Without a text
  // part the sheet keeps its old height and true is answered.
  const bool unchanged = height == sheet.WheelLineHeight();
  sheet.SetWheelLineHeight(height);
  return unchanged;
}

// Zero means there is no main text, -1 that it runs vertically; otherwise the unit is one cell
// width plus one line feed, so 100 and 180 give 280. The sum is clamped rather than allowed to
// overflow.
std::int32_t MainTextLineScrollUnit(CDocumentModel* model) {
  const ModelObjectPtr object = MainTextPart(model);
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return 0;
  if (part->IsVertical()) return -1;
  return ClampedAdd(part->GetCharCellWidth(), LineFeedOf(*part));
}

void CVantorControl::OnTimer(std::uintptr_t id) {
  if (id == kCaretBlinkTimerId) {
    if (viewCaret_) viewCaret_->BlinkSoftCaret();
    return;
  }
  if (id == kBackgroundTimerId) OnBackgroundTimer();
}

void CVantorControl::OnBackgroundTimer() {
  // timerRunning_ must be cleared with the timer, or the restart below would be refused by
  // SetTimer.
  const auto stop = [this] {
    platform::KillTimer(window_, kBackgroundTimerId);
    timerRunning_ = false;
  };
  // With several live controls only the focused one works on; a lone control also works without
  // focus. The stopped timer comes back with OnSetFocus.
  if (LiveControlCount() != 1 && !IsFocused()) {
    stop();
    return;
  }
  const bool busy = platform::GetCapture() || (inputMethod_ && inputMethod_->IsDragRunning()) ||
                    KeyDown(platform::VK_LEFT) || KeyDown(platform::VK_UP) || KeyDown(platform::VK_RIGHT) ||
                    KeyDown(platform::VK_DOWN) || KeyDown(platform::VK_PRIOR) || KeyDown(platform::VK_NEXT);
  // The timer is left running, so the work is tried again at the next tick.
  if (busy) return;
  stop();
  const bool wanted = document_ && (GetDocumentStateFlags() & kDocumentModified) == 0 &&
                      DocumentOf(*this)->CurrentFileType() == kFileTypeBackgroundLayout;
  if (wanted) {
    CALayoutManager* layout = GetLayoutManager();
    // One page at a time, looking for waiting messages in between, so the host's loop stays
    // responsive. PM_NOREMOVE leaves the message in the queue for that loop.
    while (!layout->IsLayoutComplete()) {
      platform::MSG waiting;
      if (platform::PeekMessage(waiting, HWND(), 0, 0, platform::PM_NOREMOVE)) {
        const std::uint32_t m = waiting.message;
        const bool soon = m == platform::WM_SETCURSOR || m == platform::WM_NCHITTEST || m == platform::WM_TIMER ||
                          m == platform::WM_SYSTIMER || m == platform::WM_MOUSEMOVE;
        // A passing message such as a mouse move asks for the next tick as soon as possible; other
        // messages bring the full wait before layout goes on.
        SetTimer(soon ? 0 : kBackgroundTimerElapse);
        return;
      }
      // a message handler has no one to pass an answer to
      static_cast<void>(layout->LayoutNextPage());
    }
  }
  // Reached when the layout is complete or not wanted; SetTimer then does nothing until the flag
  // is set again.
  timerEnabled_ = false;
}

// The drawing control edits the figures in its own window: it hears of Shift
// to change its own drag feedback.
void CVantorControl::ForwardKeyToFigureEditor(std::uint32_t message, WPARAM key, LPARAM flags) {
  // edit_ is used unchecked: OnKeyDown calls this only with an engine.
  CFrameController* frames = CFrameController::Of(edit_->GetFrameController());
  CFigureHost* figures = frames ? frames->GetFigureHost() : nullptr;
  const FigureControlItem* item = figures ? figures->CurrentItem() : nullptr;
  if (!item || !platform::IsWindow(item->Window())) return;
  static_cast<void>(platform::SendMessage(item->Window(), message, key, flags));  // the editor's answer changes nothing here
}

bool CVantorControl::OnKeyDown(std::uint32_t message, WPARAM& key, LPARAM flags) {
  if (key == platform::VK_SHIFT || key == platform::VK_CONTROL) {
    UpdateDragFeedback();
    if (key == platform::VK_SHIFT && editMode_ == kModeFigure && edit_) ForwardKeyToFigureEditor(message, key, flags);
  }
  // Does not return: a first press of this key still raises the KeyDown event below.
  if (key == platform::VK_APPS) OnCommand(kCommandShortcutMenu);
  const bool repeat = (static_cast<std::uint32_t>(flags) & platform::kKeyPreviouslyDown) != 0;
  // Auto-repeat and keys the input method has taken raise no event but still get the default
  // handling.
  if (repeat || key == platform::VK_PROCESSKEY || key == 0) return true;
  automation::MacroValue code, args[2];
  code.SetShort(static_cast<std::int16_t>(key));
  args[0].SetReference(&code);
  args[1].SetShort(CurrentShiftState());
  FireEvent(kEventKeyDown, args, 2);
  // The handler may have destroyed the window, cleared the key or put another in its place.
  if (!platform::IsWindow(window_) || code.ToLong() == 0) return false;
  key = static_cast<std::uint16_t>(code.ToShort());
  return true;
}

bool CVantorControl::OnKeyUp(WPARAM key) {
  // Releasing Shift ends sub mode 1, releasing Ctrl ends 2 and either one ends 5. That release is
  // used up: it gets neither the KeyUp event nor the default handling.
  if (compatibilityMode_ && subMode_ != 0 && GetEditCaret()) {
    const bool shift = key == platform::VK_SHIFT;
    const bool ctrl = key == platform::VK_CONTROL;
    const bool ends = (shift && (subMode_ == 1 || subMode_ == 3 || subMode_ == 4)) || (ctrl && subMode_ == 2) ||
                      ((shift || ctrl) && subMode_ == 5);
    if (ends && (subMode_ == 1 || subMode_ == 2 || subMode_ == 5)) {
      SetSubMode(0);
      return false;
    }
  }
  if (key == platform::VK_SHIFT || key == platform::VK_CONTROL) UpdateDragFeedback();
  if (IsArrowKey(key)) {
    CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
    if (CTileSheet* sheet = pane ? GetPaneSheet(pane->Window()) : nullptr) {
      sheet->OnArrowKeyUp(static_cast<std::uint16_t>(key));
    }
  }
  // During a composition the key belongs to the input method, so the host hears nothing of it.
  if (inputMethod_ && inputMethod_->HasComposition()) return true;
  automation::MacroValue code, args[2];
  code.SetShort(static_cast<std::int16_t>(key));
  args[0].SetReference(&code);
  args[1].SetShort(CurrentShiftState());
  FireEvent(kEventKeyUp, args, 2);
  // The host can clear the code to stop the default handling, but a changed code is not passed on
  // as in OnKeyDown.
  return code.ToLong() != 0;
}

void CVantorControl::OnDropFiles(WPARAM wParam) {
  const platform::HDROP drop(static_cast<std::uint32_t>(wParam));
  // An empty drop is still finished, or its handle would stay behind.
  const std::uint32_t count = platform::DragQueryFile(drop, platform::kDropFileCount, nullptr, 0);
  platform::SetFocus(window_);
  // Created on the heap because the host may hold references to it; the control gives up its own
  // after the event instead of deleting it.
  auto* files = new CVariantArray;
  for (std::uint32_t i = 0; i < count; ++i) {
    char name[kDropNameBytes];
    const std::uint32_t n = platform::DragQueryFile(drop, i, name, sizeof name);
    files->AppendString(platform::AnsiToUnicode(std::string_view(name, n)));
  }
  platform::WindowPoint point;
  platform::DragQueryPoint(drop, point);
  // Frees the memory behind the handle, so all names and the point are read before it.
  platform::DragFinish(drop);
  automation::MacroValue args[4];
  // Capped at 0x7FFF because a short would turn negative: 40000 files give 32767 here, while the
  // array still holds all the names.
  args[0].SetShort(static_cast<std::int16_t>(std::min<std::uint32_t>(count, 0x7FFF)));
  args[1].SetObject(files->GetDispatch(), 0);
  args[2].SetShort(static_cast<std::int16_t>(point.x));
  args[3].SetShort(static_cast<std::int16_t>(point.y));
  FireEvent(kEventDropFiles, args, 4);
  files->ExternalRelease();
}

// The host sees each character first, as the stock KeyPress, and may change
// or clear it before the control inserts it.
void CVantorControl::OnChar(WPARAM wParam) {
  automation::MacroValue code, arg;
  code.SetShort(static_cast<std::int16_t>(wParam));
  arg.SetReference(&code);
  FireEvent(kEventKeyPress, &arg, 1);
  if (!platform::IsWindow(window_)) return;
  const auto c = static_cast<char16_t>(code.ToShort());
  if (c != 0) OnTypedCharacter(c);
}

void CVantorControl::OnTypedCharacter(char16_t c) {
  if (!edit_ || !IsTextInputMode(editMode_) || c == 0xFFFF) return;
  // Control characters put nothing into the text here: of them only Tab has an effect, while Enter
  // (0x0D) and Backspace (0x08) are dropped.
  if (c < 0x20) {
    if (c == u'\t') static_cast<void>(InputControl(kTypedTab));  // a refusal has beeped
    return;
  }
  static_cast<void>(edit_->InputChars(&c, 1, 1));  // a refusal has beeped
}

// ---- Background print errors -----------------------------------------------------

namespace {
// Print workers fill the controls' error texts, their windows take them: one
// lock for all, since errors are rare.
std::mutex& PrintErrorsLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

// Called from any thread.
bool CVantorControl::PostPrintError(std::string_view ansiText) {
  const std::uint32_t message = PrintErrorDispMessage();
  if (message == 0 || !platform::IsWindow(window_)) return false;
  std::uint32_t id = 0;
  {
    // The text must be in the map before the message is posted, since the window's thread may take
    // it at once. The guard ends with this block because the failure path locks the same mutex
    // again.
    std::lock_guard guard(PrintErrorsLock());
    id = ++nextPrintError_;
    printErrors_[id] = std::string(ansiText);
  }
  if (platform::PostMessage(window_, message, 0, static_cast<LPARAM>(id))) return true;
  std::lock_guard guard(PrintErrorsLock());
  printErrors_.erase(id);
  return false;
}

// The block is one this control handed to the print job; anything else that
// arrives with the message is ignored.
LRESULT CVantorControl::OnPrintError(LPARAM lParam) {
  // lParam is the number under which PostPrintError stored the text, not a pointer.
  std::string text;
  {
    std::lock_guard guard(PrintErrorsLock());
    auto it = printErrors_.find(static_cast<std::uint32_t>(lParam));
    if (lParam <= 0 || it == printErrors_.end()) return 0;
    // Moved out and erased under the lock, so each text is shown once. The message box comes after
    // the lock is released; otherwise it would hold up the print workers for as long as the user
    // leaves it open.
    text = std::move(it->second);
    printErrors_.erase(it);
  }
  // Composed as the 512-byte ANSI buffer would hold it: the block's text cut so
  // that the line break and the fixed text still fit.
  const std::string fixed = platform::UnicodeToAnsi(kPrintErrorText);
  // One byte is kept for the ending zero and one for the line break. With a fixed text of 100
  // bytes room is 410. The fixed text must not exceed 510 bytes, or the unsigned subtraction would
  // wrap.
  const std::size_t room = kPrintErrorBufferBytes - 1 - 1 - fixed.size();
  if (text.size() > room) text.resize(room);
  std::u16string composed = platform::AnsiToUnicode(text);
  composed += u'\n';
  composed += kPrintErrorText;
  platform::MessageBox(window_, composed, kPrintErrorCaption, platform::MB_OK);
  return 0;
}

std::int32_t CVantorControl::HelpContextOf(std::int32_t area) const {
  // Searched in order, so with a repeated area code the first entry wins; an unlisted area has
  // context 0.
  for (const auto& [code, context] : helpTable_) {
    if (code == area) return context;
  }
  return 0;
}

}  // namespace mavo::ovmavo

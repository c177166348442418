#pragma once
// The input-method handler of a control window: made when the window is
// created, started then and stopped when it goes. Takes the composition
// messages of the window.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CInputMethodHandler {
 public:
  void Start() { started_ = true; }
  void Stop() { started_ = false; }
  [[nodiscard]] bool IsStarted() const { return started_; }

  // WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION and WM_IME_ENDCOMPOSITION.
  std::intptr_t OnImeMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    (void)wParam;  // the message alone is kept until the input method is built
    (void)lParam;  // the message alone is kept until the input method is built
    messages_.push_back(message);
    return 0;
  }
  const std::vector<std::uint32_t>& ImeMessages() const { return messages_; }
  [[nodiscard]] bool IsComposing() const { return composing_; }
  void SetComposingForTests(bool on) { composing_ = on; }
  // A drag started from the composition window is running.
  [[nodiscard]] bool IsDragRunning() const { return dragRunning_; }
  void SetDragRunningForTests(bool on) { dragRunning_ = on; }

  // Completes a running composition into the text.
  void CompleteComposition() {
    if (composing_) ++completions_;
    composing_ = false;
  }
  [[nodiscard]] int Completions() const { return completions_; }
  // Drops a running composition after a refused input, so that the user sees the refusal.
  void CancelComposition() {
    ++cancellations_;
    composing_ = false;
  }
  [[nodiscard]] int Cancellations() const { return cancellations_; }

  void EnableInputMethod() { enabled_ = true; }
  // Closes the composition and disables the input method.
  void CloseAndDisable() {
    composing_ = false;
    enabled_ = false;
  }
  [[nodiscard]] bool IsInputMethodEnabled() const { return enabled_; }
  void OnFocusLost() { ++focusLosses_; }
  [[nodiscard]] int FocusLosses() const { return focusLosses_; }
  void OnRightButton() { ++rightButtons_; }
  [[nodiscard]] int RightButtons() const { return rightButtons_; }

 private:
  bool started_ = false;
  bool composing_ = false;
  bool dragRunning_ = false;
  bool enabled_ = true;
  int focusLosses_ = 0;
  int rightButtons_ = 0;
  int completions_ = 0;
  int cancellations_ = 0;
  std::vector<std::uint32_t> messages_;
};

}  // namespace mavo::ovmavo

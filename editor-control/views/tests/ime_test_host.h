#pragma once
// A control window for the input context in view tests: its composition
// messages go to the context, and the host records what the context asked
// of the control.

#include <set>
#include <string>
#include <vector>

#include "editor-control/views/ime_context.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo::testing {

struct ImeTestHost final : ImeContextHost {
  platform::HWND window;
  CViewCaret* caret = nullptr;
  CImeContext* context = nullptr;  // for the window's messages
  std::int32_t editMode = 1;
  bool dead = false;
  bool vertical = false;
  bool hasEngine = true;
  std::set<std::int32_t> flags;
  int operations = 0;
  std::vector<std::u16string> results;
  std::vector<int> completionsDuringInsert;
  std::vector<std::u16string> albumRequests;
  int redisplays = 0;
  int flushes = 0;
  // The document's faces at the caret, half-width and full-width; none when empty.
  std::u16string halfFace, fullFace;
  std::uint8_t halfSet = 0, fullSet = 0;

  platform::HWND ImeWindow() const override { return window; }
  bool IsUserInterfaceDead() const override { return dead; }
  std::int32_t ImeEditMode() const override { return editMode; }
  bool IsImeStatusFlagSet(std::int32_t flag) override { return flags.contains(flag); }
  void BeginImeOperation() override { ++operations; }
  void EndImeOperation() override { --operations; }
  bool HasEditingEngine() const override { return hasEngine; }
  int InsertResult(const std::u16string& text) override {
    results.push_back(text);
    // The engine completes any composition before it types: none may be finished now.
    if (context) completionsDuringInsert.push_back(context->CompleteComposition());
    return 1;
  }
  int InsertResultWithReading(const std::u16string& text, const std::u16string& reading) override {
    results.push_back(text + u"/" + reading);
    return 1;
  }
  bool RequestAlbumContent(const std::u16string& name) override {
    albumRequests.push_back(name);
    return false;
  }
  bool IsCaretVerticalWriting() override { return vertical; }
  CViewCaret* ImeCaretHolder() override { return caret; }
  void FlushPendingCaretDisplay() override { ++flushes; }
  void RedisplayCaret() override { ++redisplays; }
  bool CompositionFontFace(bool fullWidth, std::u16string& face, std::uint8_t& charSet) override {
    face = fullWidth ? fullFace : halfFace;
    charSet = fullWidth ? fullSet : halfSet;
    return !face.empty();
  }
};

// A window whose composition messages go to the host's context.
inline platform::HWND CreateImeTestWindow(ImeTestHost& host, platform::HWND parent) {
  static ImeTestHost* current = nullptr;
  current = &host;
  static_cast<void>(platform::RegisterWindowClass(  // already there after the first test
      "ImeTestWindow", [](platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
        CImeContext* ime = current ? current->context : nullptr;
        if (ime && message == platform::WM_IME_STARTCOMPOSITION) return ime->OnStartComposition();
        if (ime && message == platform::WM_IME_COMPOSITION) return ime->OnComposition(static_cast<std::uint32_t>(lParam));
        if (ime && message == platform::WM_IME_ENDCOMPOSITION) return ime->OnEndComposition();
        return platform::DefWindowProc(hwnd, message, wParam, lParam);
      }));
  platform::CreateWindowParams p;
  p.className = "ImeTestWindow";
  p.rect = {0, 0, 10, 10};
  p.parent = parent;
  p.style = platform::WS_CHILD;
  host.window = platform::CreateWindow(p);
  return host.window;
}

}  // namespace mavo::ovmavo::testing

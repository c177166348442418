/*
 * Holds the process's one caret and its blink time behind a mutex. Nothing tells this code that a
 * window was destroyed; instead the calls that use the caret ask whether its owner is still a
 * window, and treat a caret without one as absent.
 */
#include "platform/window/system_caret.h"

#include <mutex>

#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Caret {
  HWND owner;
  std::int32_t width = 0;
  std::int32_t height = 0;
  WindowPoint position;
  // Hidden while below 1; a new caret starts at 0, as hidden once.
  int showLevel = 0;
};

constexpr std::uint32_t kDefaultBlinkTime = 530;

struct State {
  std::mutex lock;
  Caret caret;
  std::uint32_t blinkTime = kDefaultBlinkTime;
};

State& S() {
  static State s;
  return s;
}

// A caret whose owner was destroyed is gone with it.
bool Alive(const Caret& c) { return c.owner && IsWindow(c.owner); }

}  // namespace

bool CreateCaret(HWND owner, std::int32_t width, std::int32_t height) {
  if (!IsWindow(owner) || width < 1 || height < 1) return false;
  auto& s = S();
  std::lock_guard g(s.lock);
  // The whole record is replaced, so the position returns to 0, 0 and the show level to 0.
  s.caret = Caret{owner, width, height, {}, 0};
  return true;
}

std::uint32_t GetCaretBlinkTime() {
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.blinkTime;
}

void SetCaretBlinkTimeForTests(std::uint32_t ms) {
  auto& s = S();
  std::lock_guard g(s.lock);
  s.blinkTime = ms;
}

bool DestroyCaret() {
  auto& s = S();
  std::lock_guard g(s.lock);
  const bool had = Alive(s.caret);
  // Cleared even when the owner is already gone, which drops the stale handle.
  s.caret = Caret{};
  return had;
}

bool SetCaretPos(std::int32_t x, std::int32_t y) {
  auto& s = S();
  std::lock_guard g(s.lock);
  if (!Alive(s.caret)) return false;
  s.caret.position = {x, y};
  return true;
}

bool GetCaretPos(WindowPoint& out) {
  auto& s = S();
  std::lock_guard g(s.lock);
  if (!Alive(s.caret)) return false;
  out = s.caret.position;
  return true;
}

bool ShowCaret(HWND window) {
  auto& s = S();
  std::lock_guard g(s.lock);
  if (!Alive(s.caret) || (window && window != s.caret.owner)) return false;
  // Shows do not pile up above 1, while hides count down without a floor. From level 1, two hides
  // give -1, and two shows are then needed before the caret is seen again.
  if (s.caret.showLevel < 1) ++s.caret.showLevel;
  return true;
}

bool HideCaret(HWND window) {
  auto& s = S();
  std::lock_guard g(s.lock);
  if (!Alive(s.caret) || (window && window != s.caret.owner)) return false;
  --s.caret.showLevel;
  return true;
}

bool GetSystemCaret(SystemCaretInfo& out) {
  auto& s = S();
  std::lock_guard g(s.lock);
  if (!Alive(s.caret)) return false;
  const Caret& c = s.caret;
  out.owner = c.owner;
  // Right and bottom lie one past the caret: a 2 by 16 caret at 10, 20 gives 10, 20, 12, 36.
  out.rect = {c.position.x, c.position.y, c.position.x + c.width, c.position.y + c.height};
  out.shown = c.showLevel >= 1;
  return true;
}

}  // namespace mavo::platform

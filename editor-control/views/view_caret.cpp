#include "editor-control/views/view_caret.h"

#include <algorithm>
#include <cstdlib>

#include "editor-control/views/tile_windows.h"
#include "platform/window/system_caret.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

CViewCaret::~CViewCaret() { Destroy(); }

CTileSheet* CViewCaret::Sheet() const {
  return window_ ? dynamic_cast<CTileSheet*>(CTilePane::FromWindow(window_)) : nullptr;
}

// Shown and hidden through the window system only while the caret exists, so
// every show it was given is matched by one hide.
void CViewCaret::Show() {
  if (created_ && !shown_) static_cast<void>(platform::ShowCaret(window_));  // the shown flag follows the request; the system caret may already show
  shown_ = true;
}

void CViewCaret::Hide() {
  if (created_ && shown_) static_cast<void>(platform::HideCaret(window_));  // the shown flag follows the request; the system caret may already be hidden
  shown_ = false;
}

void CViewCaret::SetWindow(platform::HWND window) {
  if (window == window_) return;
  const bool wasCreated = created_;
  const bool wasShown = shown_;
  Destroy();
  window_ = window;
  shown_ = wasShown;
  if (wasCreated) Relocate();
}

void CViewCaret::Destroy() {
  if (!created_) return;
  const bool wasShown = shown_;
  Hide();
  shown_ = wasShown;
  static_cast<void>(platform::DestroyCaret());  // no caret to destroy is no failure
  created_ = false;
}

int CViewCaret::CreateCaretOfKind(int kind, std::int32_t paper, std::int32_t width, std::int32_t height) {
  CTileSheet* sheet = Sheet();
  if (!sheet) return 0;
  const bool wasShown = shown_;
  Destroy();
  shown_ = false;
  kind_ = kind;
  paper_ = paper;
  width_ = width;
  height_ = height;
  // The size in device pixels as the sheet maps the paper now.
  const DrawHint hint{0, paper};
  const platform::WindowPoint a = sheet->PageToClient(hint, 0, 0);
  const platform::WindowPoint b = sheet->PageToClient(hint, width, height);
  std::int32_t w = std::max(std::abs(b.x - a.x), 1);
  std::int32_t h = std::max(std::abs(b.y - a.y), 1);
  if (kind == kVerticalBar) w = kBarPixels;
  if (kind == kHorizontalBar) h = kBarPixels;
  if (!platform::CreateCaret(sheet->Window(), w, h)) return 0;
  created_ = true;
  static_cast<void>(wasShown);  // the caller shows it again once it stands
  return 1;
}

void CViewCaret::MoveTo(std::int32_t paper, std::int32_t x, std::int32_t y) {
  CTileSheet* sheet = Sheet();
  if (!sheet) return;
  paper_ = paper;
  x_ = x;
  y_ = y;
  client_ = sheet->PageToClient(DrawHint{0, paper}, x, y);
  if (created_) static_cast<void>(platform::SetCaretPos(client_.x, client_.y));  // a caret the system lost is placed again when it is made
}

void CViewCaret::Relocate() {
  const bool wasShown = shown_;
  if (!CreateCaretOfKind(kind_, paper_, width_, height_)) return;
  MoveTo(paper_, x_, y_);
  if (wasShown) Show();
}

}  // namespace mavo::ovmavo

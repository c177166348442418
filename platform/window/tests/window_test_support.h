#pragma once
// A window class that records every message it gets, for the window system's
// tests. Each test starts from an empty window system on a manual clock.

#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mavo::platform {

struct SeenMessage {
  HWND hwnd;
  std::uint32_t message;
  WPARAM wParam;
  LPARAM lParam;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    UseManualClockForTests(1000);
    RegisterWindowClass("Recorder", [this](HWND h, std::uint32_t m, WPARAM w, LPARAM l) -> LRESULT {
      seen.push_back({h, m, w, l});
      if (answer) {
        if (auto r = answer(h, m, w, l)) return *r;
      }
      return DefWindowProc(h, m, w, l);
    });
  }
  void TearDown() override {
    answer = nullptr;
    ResetWindowSystemForTests();
    UseSystemClock();
  }

  HWND Make(HWND parent = HWND(), std::int32_t id = 0, WindowRect rect = {0, 0, 100, 50},
            std::uint32_t style = WS_VISIBLE) {
    CreateWindowParams p;
    p.className = "Recorder";
    p.parent = parent;
    p.id = id;
    p.rect = rect;
    p.style = style | (parent ? WS_CHILD : 0);
    return CreateWindow(p);
  }

  // The messages of one kind seen so far, in order.
  std::vector<SeenMessage> Seen(std::uint32_t message) const {
    std::vector<SeenMessage> out;
    for (const auto& s : seen) {
      if (s.message == message) out.push_back(s);
    }
    return out;
  }
  std::vector<std::uint32_t> SeenKinds(HWND hwnd) const {
    std::vector<std::uint32_t> out;
    for (const auto& s : seen) {
      if (s.hwnd == hwnd) out.push_back(s.message);
    }
    return out;
  }

  // Every pixel of the window's backing image, row by row.
  static std::vector<std::uint32_t> ImageOf(HWND hwnd) {
    std::vector<std::uint32_t> out;
    DrawOnWindowImage(hwnd, [&](WindowPixels& px) {
      out.assign(px.pixels, px.pixels + static_cast<std::ptrdiff_t>(px.stride) * px.height);
    });
    return out;
  }

  std::vector<SeenMessage> seen;
  // A procedure's own answer for a message; nullopt falls back to the default.
  std::function<std::optional<LRESULT>(HWND, std::uint32_t, WPARAM, LPARAM)> answer;
};

}  // namespace mavo::platform

#pragma once
// Message boxes without a screen: every box is recorded and answered by a
// script of answers that the host or a test queues, else by a default.

#include "platform/window/window_types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

// Button sets (low four bits of the type).
constexpr std::uint32_t MB_OK = 0x0;
constexpr std::uint32_t MB_OKCANCEL = 0x1;
constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
constexpr std::uint32_t MB_YESNO = 0x4;
constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
constexpr std::uint32_t MB_ICONHAND = 0x10;
constexpr std::uint32_t MB_ICONQUESTION = 0x20;
constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr std::uint32_t MB_ICONASTERISK = 0x40;
constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRecord {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  std::uint32_t type = 0;
  int answer = 0;
};

// Answers the next queued answer; without one the default answer, or when
// that is 0 the box's default button.
int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, std::uint32_t type);

void QueueMessageBoxAnswer(int answer);
// The next queued answer, taken; fallback when none is queued (a dialog
// answered from the same queue as the boxes).
[[nodiscard]] int TakeQueuedAnswer(int fallback);
// A host without a screen shows each box this way as it is answered (null:
// boxes are only recorded).
using MessageBoxEcho = void (*)(const MessageBoxRecord& box);
void SetMessageBoxEcho(MessageBoxEcho echo);
// 0 returns to the box's default button.
void SetMessageBoxDefaultAnswer(int answer);
// The boxes shown since the last call, oldest first.
std::vector<MessageBoxRecord> TakeMessageBoxLog();
// Clears the queue, the default and the log.
void ResetMessageBoxesForTests();

}  // namespace mavo::platform

#include "platform/window/message_box.h"

#include <array>
#include <deque>
#include <mutex>
#include <utility>

namespace mavo::platform {
namespace {

struct Script {
  std::mutex lock;
  std::deque<int> answers;
  int defaultAnswer = 0;
  std::vector<MessageBoxRecord> log;
  MessageBoxEcho echo = nullptr;
};

Script& TheScript() {
  static Script s;
  return s;
}

int DefaultButton(std::uint32_t type) {
  static constexpr std::array<std::array<int, 3>, 6> kButtons{{
      {IDOK, IDOK, IDOK},
      {IDOK, IDCANCEL, IDCANCEL},
      {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO, IDNO},
      {IDRETRY, IDCANCEL, IDCANCEL},
  }};
  const std::uint32_t set = type & 0xF;
  const std::uint32_t which = (type >> 8) & 0xF;
  if (set >= kButtons.size()) return IDOK;
  return kButtons[set][which < 3 ? which : 0];
}

}  // namespace

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, std::uint32_t type) {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  int answer = s.defaultAnswer ? s.defaultAnswer : DefaultButton(type);
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
  }
  s.log.push_back({owner, std::u16string(text), std::u16string(caption), type, answer});
  if (s.echo) s.echo(s.log.back());
  return answer;
}

void QueueMessageBoxAnswer(int answer) {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  s.answers.push_back(answer);
}

int TakeQueuedAnswer(int fallback) {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  if (s.answers.empty()) return fallback;
  const int answer = s.answers.front();
  s.answers.pop_front();
  return answer;
}

void SetMessageBoxEcho(MessageBoxEcho echo) {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  s.echo = echo;
}

void SetMessageBoxDefaultAnswer(int answer) {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  s.defaultAnswer = answer;
}

std::vector<MessageBoxRecord> TakeMessageBoxLog() {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  return std::exchange(s.log, {});
}

void ResetMessageBoxesForTests() {
  auto& s = TheScript();
  std::lock_guard g(s.lock);
  s.answers.clear();
  s.defaultAnswer = 0;
  s.log.clear();
}

}  // namespace mavo::platform

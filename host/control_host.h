#pragma once
// What the reference host offers an editor control: an event sink that records
// every event, the session entry "COMMAND" this program exports (it keeps the
// status flags while a session exists), and the answers it gives to inquiries.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {
class IUnknown;
}

namespace mavo::host {

struct RecordedEvent {
  std::int32_t dispid;
  std::string name;
  std::vector<std::string> args;
};

// The body of the exported "COMMAND".
[[nodiscard]] std::int32_t HostCommand(std::uint32_t session, std::uint32_t cookie, std::uint32_t operation, void* input,
                         void* output);

// The host's side of one control: sink, session and answers.
class ControlHost {
 public:
  ControlHost();
  ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  // Connects the sink and establishes the session; false when either fails.
  [[nodiscard]] bool Attach(platform::IUnknown* control);
  void Detach();

  // The answer given to every xovInquireInstruction (as the host's result).
  void SetInquireAnswer(std::int32_t answer) { inquireAnswer_ = answer; }

  const std::vector<RecordedEvent>& Events() const { return events_; }
  // The session's flags as the host keeps them.
  [[nodiscard]] bool IsFlagSet(std::uint32_t n) const;
  [[nodiscard]] std::uint32_t SessionCookie() const { return cookie_; }
  [[nodiscard]] std::uint32_t ControlNumber() const { return controlNumber_; }

 private:
  class Sink;
  friend std::int32_t HostCommand(std::uint32_t, std::uint32_t, std::uint32_t, void*, void*);
  void OnEvent(std::int32_t dispid, void* args, std::uint32_t count);

  Sink* sink_ = nullptr;
  platform::IUnknown* control_ = nullptr;
  std::uint32_t sinkCookie_ = 0;
  std::uint32_t cookie_ = 0;
  std::uint32_t controlNumber_ = 0;
  std::uint32_t editorModule_ = 0;
  std::int32_t inquireAnswer_ = 1;
  std::uint32_t flags_[9] = {};
  std::vector<RecordedEvent> events_;
};

}  // namespace mavo::host

#pragma once
// Named events between processes, each a POSIX named semaphore. An event's
// name (bytes of the system code page) is escaped into the system's own
// prefix, so a caller reaches only events of this system, never another
// program's semaphore; a name too long to escape whole is known by a digest.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {

// The semaphore name the event of that name lives under.
[[nodiscard]] std::string NamedEventObjectName(std::string_view eventName);

// Opens the event when it exists, sets it and closes it again; false (and
// nothing set) when no such event exists.
[[nodiscard]] bool SignalNamedEvent(std::string_view eventName);

// The creating side: the event exists while its holder lives, unset at first.
class NamedEvent {
 public:
  explicit NamedEvent(std::string_view eventName);
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  [[nodiscard]] bool IsOpen() const { return handle_ != nullptr; }
  // Waits until the event is set or timeoutMs passed; true when it was set
  // (the setting is taken).
  [[nodiscard]] bool Wait(std::uint32_t timeoutMs);

 private:
  std::string objectName_;
  void* handle_ = nullptr;
};

}  // namespace mavo::platform

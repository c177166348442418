#include "platform/system/named_events.h"

#include <fcntl.h>
#include <semaphore.h>
#include <time.h>

#include <cerrno>
#include <cstdio>

namespace mavo::platform {
namespace {

constexpr char kPrefix[] = "/mavo-event-";
// Room for a semaphore name (NAME_MAX less the library's "sem." prefix).
constexpr std::size_t kLongestObjectName = 250;

bool KeptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

// 64-bit FNV-1a: stable across processes and builds.
std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

std::string NamedEventObjectName(std::string_view eventName) {
  std::string name = kPrefix;
  for (const unsigned char c : eventName) {
    if (KeptAsIs(c)) {
      name.push_back(static_cast<char>(c));
      continue;
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    name += escaped;
  }
  if (name.size() <= kLongestObjectName) return name;
  char digest[40];
  std::snprintf(digest, sizeof digest, "%%%016llx-%zu", static_cast<unsigned long long>(Digest(eventName)),
                eventName.size());
  return kPrefix + std::string(digest);
}

bool SignalNamedEvent(std::string_view eventName) {
  // Opened only, never made: an event nobody waits on does not exist.
  sem_t* event = ::sem_open(NamedEventObjectName(eventName).c_str(), 0);
  if (event == SEM_FAILED) return false;
  int value = 0;
  // An event that is set already stays set once.
  if (::sem_getvalue(event, &value) != 0 || value <= 0) static_cast<void>(::sem_post(event));
  ::sem_close(event);
  return true;
}

NamedEvent::NamedEvent(std::string_view eventName) : objectName_(NamedEventObjectName(eventName)) {
  sem_t* event = ::sem_open(objectName_.c_str(), O_CREAT | O_EXCL, 0600, 0);
  if (event == SEM_FAILED && errno == EEXIST) {
    // Left by a process that ended without removing it: start afresh.
    ::sem_unlink(objectName_.c_str());
    event = ::sem_open(objectName_.c_str(), O_CREAT | O_EXCL, 0600, 0);
  }
  if (event != SEM_FAILED) handle_ = event;
}

NamedEvent::~NamedEvent() {
  if (!handle_) return;
  ::sem_close(static_cast<sem_t*>(handle_));
  ::sem_unlink(objectName_.c_str());
}

bool NamedEvent::Wait(std::uint32_t timeoutMs) {
  if (!handle_) return false;
  timespec until{};
  ::clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += static_cast<time_t>(timeoutMs / 1000);
  until.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  while (::sem_timedwait(static_cast<sem_t*>(handle_), &until) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace mavo::platform

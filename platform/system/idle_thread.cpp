#include "platform/system/idle_thread.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace mavo::platform {
namespace {

std::mutex gLock;
std::condition_variable gChanged;
bool gHold = false;
bool gFail = false;
std::uint32_t gRunning = 0;
std::uint32_t gStarted = 0;
thread_local bool tIdle = false;

// A load of the module holding address, so that it stays while the thread
// runs; null when the address is the program's own.
void* PinModuleOf(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return nullptr;
  return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

void Run(IdleWork work, void* pin) {
  tIdle = true;
  // Below every normal thread: the work waits for idle processors.
  sched_param none{};
  static_cast<void>(::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none));  // a refused policy keeps the work running
  {
    std::unique_lock<std::mutex> hold(gLock);
    gChanged.wait(hold, [] { return !gHold; });
  }
  work();
  // Released from this library's code, never from the work's.
  if (pin) ::dlclose(pin);
  const std::lock_guard<std::mutex> hold(gLock);
  --gRunning;
  gChanged.notify_all();
}

}  // namespace

bool StartIdleThread(IdleWork work) {
  if (!work) return false;
  {
    const std::lock_guard<std::mutex> hold(gLock);
    if (gFail) return false;
  }
  void* pin = PinModuleOf(reinterpret_cast<const void*>(work));
  {
    const std::lock_guard<std::mutex> hold(gLock);
    ++gRunning;
    ++gStarted;
  }
  try {
    std::thread(&Run, work, pin).detach();
  } catch (const std::system_error&) {
    if (pin) ::dlclose(pin);
    const std::lock_guard<std::mutex> hold(gLock);
    --gRunning;
    --gStarted;
    gChanged.notify_all();
    return false;
  }
  return true;
}

bool OnIdleThread() { return tIdle; }

void HoldIdleThreadsForTests(bool hold) {
  const std::lock_guard<std::mutex> lock(gLock);
  gHold = hold;
  gChanged.notify_all();
}

void FailIdleThreadStartsForTests(bool fail) {
  const std::lock_guard<std::mutex> lock(gLock);
  gFail = fail;
}

void WaitForIdleThreadsForTests() {
  std::unique_lock<std::mutex> lock(gLock);
  gChanged.wait(lock, [] { return gRunning == 0; });
}

std::uint32_t IdleThreadsStartedForTests() {
  const std::lock_guard<std::mutex> lock(gLock);
  return gStarted;
}

}  // namespace mavo::platform

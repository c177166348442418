#pragma once
// Background work that runs only when nothing else wants the processor: one
// thread a call, at the lowest priority. The module holding the work stays
// loaded until the work returns, whoever unloads it meanwhile: its code is
// never taken away from under the thread.

#include <cstdint>

namespace mavo::platform {

using IdleWork = void (*)();

// True when the thread started; the caller does not wait for it.
[[nodiscard]] bool StartIdleThread(IdleWork work);
// True on an idle thread.
[[nodiscard]] bool OnIdleThread();

// Tests: hold new threads at their start until released (a start latch);
// make starts fail; wait until every started thread has ended; count starts.
void HoldIdleThreadsForTests(bool hold);
void FailIdleThreadStartsForTests(bool fail);
void WaitForIdleThreadsForTests();
[[nodiscard]] std::uint32_t IdleThreadsStartedForTests();

}  // namespace mavo::platform

#include "platform/window/beep.h"

#include <atomic>

namespace mavo::platform {
namespace {
std::atomic<std::uint32_t> gBeeps{0};
}

void MessageBeep(std::uint32_t) { ++gBeeps; }

std::uint32_t TakeBeepCount() { return gBeeps.exchange(0); }

}  // namespace mavo::platform

#pragma once
// The bridge to the SGML library attached to a control's document. The
// library's own windows live outside the control; their messages pass the
// control's pre-translation and are offered to the library first.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CSGMLControl {
 public:
  // True when the library consumed the message.
  [[nodiscard]] bool PreTranslateMessage(const platform::MSG& msg);

  // Until the library is attached for real: whether it consumes what it is
  // offered, and what it was offered.
  void SetConsumesForTests(bool on) { consumes_ = on; }
  const std::vector<std::uint32_t>& Offered() const { return offered_; }

 private:
  bool consumes_ = false;
  std::vector<std::uint32_t> offered_;
};

}  // namespace mavo::ovmavo

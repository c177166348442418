#pragma once
// Brings a frame on screen up to date after a member changed it: its text
// laid out again when asked, then the frame or its whole chain redrawn.
// Made on the stack of the member that changed the frame.

#include <cstdint>

namespace mavo::ovmavo {

class CFrameController;

class CFrameRedisplayScope {
 public:
  CFrameRedisplayScope(CFrameController& controller, std::int32_t index) : controller_(controller), index_(index) {}
  // relayout: the text of a layout box or merge field is laid out again
  // along its chain; wholeChain: every frame of the chain is redrawn.
  void End(bool relayout, bool wholeChain);

 private:
  CFrameController& controller_;
  std::int32_t index_;
};

}  // namespace mavo::ovmavo

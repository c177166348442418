#pragma once
// A frame's decoration changed as one undoable step: a working copy of its
// main and outline blocks and of its align-as-decoration flag, written back
// together.

#include <cstdint>

#include "editor-control/frames/frame_attributes.h"

namespace mavo::ovmavo {

class CFrameController;

class CFrameDecorationEditor {
 public:
  // False when the frame has no decoration.
  [[nodiscard]] bool Init(CFrameController& controller, std::int32_t index);
  FrameDecoration& Working() { return working_; }
  [[nodiscard]] std::int16_t AlongDecoration() const { return alongDecoration_; }
  void SetAlongDecoration(std::int16_t v) { alongDecoration_ = v; }
  // Writes the blocks and the flag back; a frame whose flag stays clear is
  // only redrawn, else laid out again. False when the frame is gone.
  [[nodiscard]] bool Apply();

 private:
  CFrameController* controller_ = nullptr;
  std::int32_t index_ = -1;
  FrameDecoration working_{};
  std::int16_t alongDecoration_ = 0;
};

}  // namespace mavo::ovmavo

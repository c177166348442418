#pragma once
// What the layout asks of the control: the frames of its document and the
// panes that hear of new papers.

#include "editor-control/layout/layout_manager.h"

namespace mavo::ovmavo {

class CVantorControl;

class ControlLayoutLinks final : public LayoutFrames, public LayoutPagesSink {
 public:
  explicit ControlLayoutLinks(CVantorControl& control) : control_(control) {}
  [[nodiscard]] std::int32_t GetFrameMode(std::int32_t id) const override;
  [[nodiscard]] bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const override;
  void OnPapersChanged() override;

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo

#pragma once
// What the frame list asks of the layout when frames go or change: the
// layout implements it, the frame list calls it without knowing the layout.

#include <cstdint>

namespace mavo::ovmavo {

class FrameLayoutSink {
 public:
  virtual void RelayoutFrame(std::uint32_t frameId) = 0;
  // Removes the laid-out items of the frame at index from the pages.
  virtual void DropFrameItems(std::int32_t frameId) = 0;
  // How far the frame's laid-out text reaches from its text area's corner
  // (width and height on the page); false when the text is not laid out.
  [[nodiscard]] virtual bool GetFrameTextExtent(std::int32_t frameId, std::int32_t& width,
                                                std::int32_t& height) const = 0;

 protected:
  ~FrameLayoutSink() = default;
};

}  // namespace mavo::ovmavo

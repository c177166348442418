#pragma once
// The control's layout as a frame operation asks it: pages, the areas under
// a point and where the frames lie, in page coordinates. An area handed out
// is named by a small handle that is looked up again on every question, so
// a relayout between two questions never leaves a stale pointer.

#include <cstdint>
#include <vector>

#include "editor-control/frames/frame_operation.h"
#include "editor-control/layout/area_ref.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CLayoutArea;
class CFrameTable;
class CVantorControl;

class CControlOperationLayout final : public FrameOperationLayout {
 public:
  explicit CControlOperationLayout(CVantorControl& control) : control_(control) {}

  [[nodiscard]] bool GetBodyRect(std::int32_t page, platform::WindowRect& out) override;
  [[nodiscard]] std::int32_t FramePage(std::int32_t index) override;
  [[nodiscard]] bool GetPageRect(std::int32_t page, platform::WindowRect& out) override;
  [[nodiscard]] bool AreaAt(std::int32_t page, platform::WindowPoint point, bool pageArea, Area& out) override;
  [[nodiscard]] bool AreaById(std::int32_t id, Area& out) override;
  [[nodiscard]] bool FrameRect(std::int32_t index, std::int32_t page, platform::WindowRect& out) override;
  [[nodiscard]] bool FrameArea(std::int32_t index, Area& out) override;
  [[nodiscard]] bool IsTextCut(std::int32_t index) override;
  [[nodiscard]] std::int32_t AnchorAreaKind(std::int32_t index) override;
  // Objects and merge fields are areas of their own, named by their frame.
  [[nodiscard]] std::int32_t FrameAt(std::int32_t page, platform::WindowPoint point) override;
  // The page and reference of an area handed out; false for an unknown handle.
  [[nodiscard]] bool Resolve(std::int32_t id, std::int32_t& page, AreaRef& ref) const;

 private:
  struct Named {
    std::int32_t page;
    AreaRef ref;
  };
  [[nodiscard]] CALayoutManager* Layout() const;
  [[nodiscard]] bool Describe(CLayoutArea& area, std::int32_t page, Area& out);
  [[nodiscard]] std::int32_t Name(std::int32_t page, const AreaRef& ref);

  CVantorControl& control_;
  std::vector<Named> named_;
};

}  // namespace mavo::ovmavo

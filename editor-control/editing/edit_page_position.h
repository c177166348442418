#pragma once
// The engine's current page and area in the layout.

#include <cstdint>

#include "editor-control/editing/area_ref.h"

namespace mavo::ovmavo {

class CEditPagePosition {
 public:
  void Position(std::int32_t page, const AreaRef& area) {
    page_ = page;
    area_ = area;
  }
  [[nodiscard]] std::int32_t GetPage() const { return page_; }
  const AreaRef& GetArea() const { return area_; }

 private:
  std::int32_t page_ = -1;
  AreaRef area_;
};

}  // namespace mavo::ovmavo

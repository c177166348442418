#pragma once
// What the editing engine reads from a page area's reference.

#include <cstdint>

#include "editor-control/layout/area_ref.h"

namespace mavo::ovmavo {

// The class of an area for the caret's area tables: 0-6. A kind above the
// known ones gets the class of "any other kind" and never indexes the tables.
[[nodiscard]] int AreaClass(const AreaRef* area);

// An area with what the engine caches of it.
struct LayoutAreaFacts {
  AreaRef area;
  std::int32_t firstLine = -1;
  std::int32_t lastLine = -1;
  std::int32_t page = -1;
  std::int32_t pageIndex = -1;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool vertical = false;
};

}  // namespace mavo::ovmavo

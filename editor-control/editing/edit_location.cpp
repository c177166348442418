/*
 * Selects the location's part in a temporary text and looks up its line's area; either failure
 * gives a default AreaRef.
 */
#include "editor-control/editing/edit_location.h"

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

AreaRef CEditLocation::GetArea(CEditPublic& engine) const {
  CEditText text(&engine);
  AreaRef area;
  if (!text.SelectPart(PartNumber()) || !text.GetLineAreaCopy(area, line)) return AreaRef{};
  return area;
}

}  // namespace mavo::ovmavo

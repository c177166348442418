#include "editor-control/editing/edit_location.h"

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

EditAreaRef CEditLocation::GetArea(CEditPublic& engine) const {
  CEditText text(&engine);
  EditAreaRef area;
  if (!text.SelectPart(PartNumber()) || !text.GetLineAreaCopy(area, line)) return EditAreaRef{};
  return area;
}

}  // namespace mavo::ovmavo

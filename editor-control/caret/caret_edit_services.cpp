#include "editor-control/caret/caret_edit_services.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/field_text.h"

namespace mavo::ovmavo {

int CEditWorkText::ClearField() {
  CEditPublic* engine = GetEngine();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  std::int32_t position = -1;
  if (!caret || !SelectPart(caret->GetPartNumber()) ||
      !ClearFieldText(*this, caret->GetLine(), caret->GetColumn(), &position)) {
    return 0;
  }
  // The caret stays before the emptied field; a refused placement keeps it where it stood.
  static_cast<void>(caret->JumpToPosition(position, CEditCaret::kPlaceByMove));
  return 1;
}

namespace caret_services {

int ChangeOverlay(CEditCaret& caret, std::int16_t mode, std::int32_t& result) {
  const int done = caret.Requests().Request("ChangeOverlay", {mode});
  result = caret.Requests().Query("OverlayResult");
  return done;
}

std::int32_t TestOverlay(CEditCaret& caret) { return caret.Requests().Query("OverlayTest"); }

int SwitchHighlight(CEditCaret& caret, bool on) { return caret.SwitchHighlight(on ? 1 : 0); }

bool PointOfColumn(CEditCaret& caret, std::int32_t column, std::int32_t line, std::int32_t option, std::int32_t& x,
                   std::int32_t& y) {
  if (!caret.Requests().Request("PointOfColumn", {column, line, option})) return false;
  x = caret.Requests().Query("PointX");
  y = caret.Requests().Query("PointY");
  return true;
}

}  // namespace caret_services
}  // namespace mavo::ovmavo

#include "editor-control/caret/document_button_click.h"

#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {

bool PostDocumentButtonClick(CVantorControl& control, std::int32_t tagType, std::u16string_view tag) {
  return control.PostDocumentButtonEvent(tagType, tag);
}

}  // namespace mavo::ovmavo

#include "editor-control/caret/document_button_click.h"

namespace mavo::ovmavo {

bool PostDocumentButtonClick(DocumentButtonTarget& control, std::int32_t tagType, std::u16string_view tag) {
  return control.PostDocumentButtonEvent(tagType, tag);
}

}  // namespace mavo::ovmavo

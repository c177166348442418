/*
 * Reads the button at the caret when the click is run and hands its tag to the control for
 * posting, answering false when either step fails.
 */
#include "editor-control/caret/document_button_click.h"

#include "editor-control/caret/edit_caret.h"

namespace mavo::ovmavo {

bool PostDocumentButtonClick(DocumentButtonTarget& control, std::int32_t tagType, std::u16string_view tag) {
  return control.PostDocumentButtonEvent(tagType, tag);
}

bool CDocumentButtonClick::Run() {
  std::u16string text;
  std::int32_t tagType = 0;
  if (!caret_.ReadDocumentButton(text, tagType)) return false;
  return PostDocumentButtonClick(control_, tagType, text);
}

}  // namespace mavo::ovmavo

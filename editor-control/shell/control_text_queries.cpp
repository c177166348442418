// What the texts and their parts ask the control of its caret and layout:
// how far the caret's page reaches (a text streamed in from a file loads up
// to there at once), the page style of a page, pasted footnote links.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {

std::int32_t CVantorControl::CaretPageEnd(std::uint16_t textNumber) {
  CEditCaret* caret = GetEditCaret();
  CEditPublic* engine = GetEditPublic();
  if (!caret || !engine) return -1;
  CEditText text(engine);
  if (!text.SelectPart(textNumber)) return -1;
  std::int32_t line = -1;
  for (std::int32_t page = caret->GetPage(); page >= 0 && line < 0; --page) line = text.GetPageLastLine(page);
  if (line < 0 || text.SetLine(line + 1) < 0) return -1;
  return text.GetLineStart();
}

std::uint16_t CVantorControl::PageStyleNumberOf(std::int32_t page) {
  CALayoutManager* layout = GetLayoutManager();
  return layout ? layout->GetPageStyleNumber(page) : 0;
}

void CVantorControl::OnFootnoteLinksChanged() {
  if (CALayoutManager* layout = GetLayoutManager()) layout->SetFootnoteLinksChanged();
}

}  // namespace mavo::ovmavo

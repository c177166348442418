// What the texts and their parts ask the control of its caret and layout:
// how far the caret's page reaches (a text streamed in from a file loads up
// to there at once), the page style of a page, pasted footnote links.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/core/vantor_control.h"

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

bool CVantorControl::PageNumberStart(bool pageStyleStart, std::int32_t& start) {
  // A print numbers its pages from the control's start, as its page offset does.
  const bool printing = printOutput_ && printOutput_->IsBusy();
  const CDocumentModel* model = GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  start = pageStyleStart && !printing && styles ? styles->DocumentPageStyle().StartPageNumber : firstPageNumber_;
  return true;
}

void CVantorControl::OnFootnoteLinksChanged() {
  if (CALayoutManager* layout = GetLayoutManager()) layout->SetFootnoteLinksChanged();
}

}  // namespace mavo::ovmavo

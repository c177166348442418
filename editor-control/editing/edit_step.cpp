/*
 * Reaches the undo log by way of host, document model and store owner, and takes a finished change
 * of lines through line table, layout, repaint and caret, in that order.
 */
#include "editor-control/editing/edit_step.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {

CUndoManager* EngineUndoLog(CEditPublic& engine) {
  CDocumentModel* model = engine.Host().GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  return owner ? owner->GetUndoManager() : nullptr;
}

void FinishLineChange(CEditText& text, std::int32_t first, std::int32_t last, std::int32_t change) {
  const std::int32_t start = text.Lines().LineStart(first);
  // Comes before the relayout so that it finds the later lines already moved: with change 3, a
  // line after last that started at 200 starts at 203.
  static_cast<void>(text.OnTextInserted(start, last, change));  // ruled pieces follow on their own
  static_cast<void>(text.RelayoutLineSpan(first, CEditText::kToTextEnd));  // answers 1
  CEditPublic* engine = text.GetEngine();
  if (!engine) return;
  engine->Host().RepaintLines(text.GetPartNumber(), first, -1, -1);
  if (CEditCaret* caret = engine->GetCaret()) {
    caret->MarkStale();
    caret->RecomputeIfStale();
  }
}

}  // namespace mavo::ovmavo

/*
 * Gives the shell plain functions for creating, clearing and reading the document model. The
 * clearing and reading functions accept a null model and then do nothing or answer null or false,
 * so a caller need not check first.
 */
#include "editor-control/shell/document_model_link.h"

#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/model/document_model.h"

#include <new>

namespace mavo::ovmavo {

// Deleting needs the complete class, which is included here.
void DocumentModelDeleter::operator()(CDocumentModel* model) const { delete model; }

DocumentModelPtr CreateDocumentModel(CVantorControl& control) {
  // The smart pointer owns the model before Init runs, so a failed Init frees it when the
  // exception leaves. Callers therefore get an initialized model or bad_alloc, and no null.
  DocumentModelPtr model(new CDocumentModel);
  if (!model->Init(&control)) throw std::bad_alloc();
  return model;
}

void ClearDocumentModel(CDocumentModel* model) {
  if (model) model->Clear();
}

void ClearDocumentKeepingTables(CDocumentModel* model) {
  if (model) model->ClearDocument();
}

// The style table reads its registry defaults when it is built.
void LoadDecoDefaults(CDocumentModel*, int) {}

CTextStoreTable* GetTextStoreTable(CDocumentModel* model) { return model ? model->GetTextStoreTable() : nullptr; }
CStyleTable* GetStyleTable(CDocumentModel* model) { return model ? model->GetStyleTable() : nullptr; }
CFontTable* GetFontTable(CDocumentModel* model) { return model ? model->GetFontTable() : nullptr; }
CMarkTagTable* GetMarkTagTable(CDocumentModel* model, bool create) {
  return model ? model->GetMarkTags(create ? 1 : 0) : nullptr;
}
KeisenStore* GetKeisenStore(CDocumentModel* model) { return model ? model->GetKeisenStore() : nullptr; }
bool ReplayTableUndo(CDocumentModel* model, CUndoManager& log, std::uint32_t type) {
  return model && model->ReplayTableUndo(log, type);
}

}  // namespace mavo::ovmavo

// No document model is built yet: the control runs without one, and every call
// on it does nothing.

#include "editor-control/shell/document_model_link.h"

namespace mavo::ovmavo {

void DocumentModelDeleter::operator()(CDocumentModel*) const {}

DocumentModelPtr CreateDocumentModel(CVantorControl&) { return nullptr; }

void ClearDocumentModel(CDocumentModel*) {}
void ClearDocumentKeepingTables(CDocumentModel*) {}
void LoadDecoDefaults(CDocumentModel*, int) {}
CTextStoreTable* GetTextStoreTable(CDocumentModel*) { return nullptr; }
CStyleTable* GetStyleTable(CDocumentModel*) { return nullptr; }

}  // namespace mavo::ovmavo

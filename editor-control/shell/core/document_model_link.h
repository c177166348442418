#pragma once
// The one place the control meets the document model's complete type: making
// it, destroying it and the few calls the control makes on it. Every call takes
// a null model (none made) and then does nothing.

#include <cstdint>
#include <memory>
#include <string_view>

namespace mavo::ovmavo {

class CDocumentModel;
class CFontTable;
class CMarkTagTable;
class CStyleTable;
class CTextStoreTable;
class CUndoManager;
class CVantorControl;
class KeisenStore;

struct DocumentModelDeleter {
  void operator()(CDocumentModel* model) const;
};
using DocumentModelPtr = std::unique_ptr<CDocumentModel, DocumentModelDeleter>;

// Makes the model and initialises it for the control; raises std::bad_alloc
// when either fails. May answer null while no model is built.
DocumentModelPtr CreateDocumentModel(CVantorControl& control);

// Empties the model for a new document; false when it could not be made
// whole again (its stores, its style table or its figures), true without a model.
[[nodiscard]] bool ClearDocumentModel(CDocumentModel* model);
// Empties the document while keeping most of the model's tables.
void ClearDocumentKeepingTables(CDocumentModel* model);
// Marks every footnote link of the document, when it has any, for renumbering.
void MarkFootnoteLinksForRenumber(CDocumentModel* model);
// The footnote and page-reference formats that name style format `from` name `to`.
void RenameStyleReferences(CDocumentModel* model, std::u16string_view from, std::u16string_view to);
// Page-decoration defaults of the style table: mode 0 from the registry, 1 the
// document-information fields refreshed.
void LoadDecoDefaults(CDocumentModel* model, int mode);

CTextStoreTable* GetTextStoreTable(CDocumentModel* model);
CStyleTable* GetStyleTable(CDocumentModel* model);
CFontTable* GetFontTable(CDocumentModel* model);
CMarkTagTable* GetMarkTagTable(CDocumentModel* model, bool create);
KeisenStore* GetKeisenStore(CDocumentModel* model);
// Undo records of the document's side tables (MarkTag, named ranges ...).
[[nodiscard]] bool ReplayTableUndo(CDocumentModel* model, CUndoManager& log, std::uint32_t type);

}  // namespace mavo::ovmavo

/*
 * Ties the control to its document model: it builds the model, forwards calls to it behind null
 * checks, and passes on notices of text changes. Creation gives the model the control and the
 * shared parts, then hooks a renewer for decoration fields into the style table. Notices reach the
 * model first; inserts, deletions, replacements and their replays then also mark the document's
 * ruled cells as changed. The notices use the control's own model_, while the free functions take
 * the model as a pointer that may be null.
 */
#include "editor-control/shell/core/document_model_link.h"

#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/document_model_parts.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

#include <new>

namespace mavo::ovmavo {

// The delete stands here because the model's type is complete in this file. The header only
// declares the class, and deleting through an incomplete type would not run its destructor
// reliably.
void DocumentModelDeleter::operator()(CDocumentModel* model) const { delete model; }

namespace {

// A decoration text that shows document information (or that cannot be
// found) makes the document one with fields to renew; its fields are
// renewed at once, without a layout.
bool RenewSetUpDecoration(CVantorControl& control, std::uint16_t number) {
  constexpr std::uint16_t kDocumentInformation = 54;
  constexpr std::uint32_t kFieldsToRenew = 0x400;
  CDocumentModel* model = control.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  // Both the answer and the pointer are tested. Without a store there is no text to renew, so
  // setting the flag is all that can be done.
  if (!stores || !stores->FindStore(number, store) || !store) {
    control.SetDocumentStateFlags(control.GetDocumentStateFlags() | kFieldsToRenew);
    return true;
  }
  std::int32_t at = 0;
  // Its terminating unit alone is no text.
  if (store->Count() > 1 && CTextElements(store).FindElementOfType(at, -1, kDocumentInformation)) {
    // This call sets the fields-to-renew flag itself. A text without such a field leaves the
    // document's flags as they were.
    RenewDecorationFields(control, *store);
  }
  // Every path answers true, so the answer does not tell whether a field was found or renewed.
  return true;
}

}  // namespace

DocumentModelPtr CreateDocumentModel(CVantorControl& control) {
  DocumentModelPtr model(new CDocumentModel);
  // When Init fails, model still owns the object, so the throw deletes it on the way out.
  if (!model->Init(&control, &DocumentModelParts())) throw std::bad_alloc();
  if (CStyleTable* styles = model->GetStyleTable()) {
    // Rank formats start from the user's paragraph style file.
    styles->SetStyleFileFactory(&MakeStyleFile);
    // The lambda holds the control by reference, so the control must outlive the style table's use
    // of it. It asks the control for its model when it runs; if the control has none at that
    // moment, only the flag is set.
    styles->SetDecorationFieldRenewer(
        [&control](std::uint16_t store, int) { return RenewSetUpDecoration(control, store); });
  }
  return model;
}

// Clear answers a number, and 1 alone counts as success.
bool ClearDocumentModel(CDocumentModel* model) { return !model || model->Clear() == 1; }

void MarkFootnoteLinksForRenumber(CDocumentModel* model) {
  constexpr std::int32_t kExistingOnly = 1;
  // Only the numbered marks are made again: a literal one keeps its text.
  if (CFootnoteLinkTable* links = model ? FootnoteLinksOf(*model, kExistingOnly) : nullptr) links->MarkForRenumber(0);
}

void RenameStyleReferences(CDocumentModel* model, std::u16string_view from, std::u16string_view to) {
  constexpr std::int32_t kExistingOnly = 1;
  if (!model) return;
  if (CFootnoteLinkTable* links = FootnoteLinksOf(*model, kExistingOnly)) links->RenameStyle(from, to);
  // The table holds one format name, replaced only on a full match: renaming "A" to "B" changes a
  // format named "A" but leaves one named "A1".
  if (CPageRefLinkTable* refs = model->GetPageRefLinks(kExistingOnly); refs && refs->FormatStyleName() == from) {
    refs->SetFormatStyleName(std::u16string(to));
  }
}

// Calls ClearDocument, where ClearDocumentModel calls Clear, and reports nothing back to the
// caller.
void ClearDocumentKeepingTables(CDocumentModel* model) {
  // the member's answer does not carry this step's result
  if (model) static_cast<void>(model->ClearDocument());
}

void LoadDecoDefaults(CDocumentModel* model, int mode) {
  // missing defaults leave the built-in decorations
  if (model && model->GetStyleTable()) static_cast<void>(model->GetStyleTable()->LoadDecoDefaults(mode));
}

// A null from these getters may mean that there is no model or that the model answered null, so
// callers test the pointer before use.
CTextStoreTable* GetTextStoreTable(CDocumentModel* model) { return model ? model->GetTextStoreTable() : nullptr; }
CStyleTable* GetStyleTable(CDocumentModel* model) { return model ? model->GetStyleTable() : nullptr; }
CFontTable* GetFontTable(CDocumentModel* model) { return model ? model->GetFontTable() : nullptr; }
// Without a model the answer is null even when create is true.
CMarkTagTable* GetMarkTagTable(CDocumentModel* model, bool create) {
  return model ? model->GetMarkTags(create ? 1 : 0) : nullptr;
}
KeisenStore* GetKeisenStore(CDocumentModel* model) { return model ? model->GetKeisenStore() : nullptr; }
// Answers false without a model, whereas ClearDocumentModel answers true there.
bool ReplayTableUndo(CDocumentModel* model, CUndoManager& log, std::uint32_t type) {
  return model && model->ReplayTableUndo(log, type);
}

namespace {

// The ruled-cell list follows every change of the text.
void MarkKeisenCellsChanged(ControlDocument* document) {
  if (document) document->MarkKeisenCellsChanged();
}

}  // namespace

// The two steps are checked separately, so the cells are marked even while there is no model.
void CVantorControl::OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (model_) model_->OnTextInserted(store, pos, count);
  MarkKeisenCellsChanged(GetDocument());
}
void CVantorControl::OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count,
                                   std::int32_t storeCount) {
  if (model_) model_->OnTextDeleted(store, pos, count, storeCount);
  MarkKeisenCellsChanged(GetDocument());
}
// A replacement arrives as one notice with both counts, so the cells are marked once.
void CVantorControl::OnTextReplaced(std::uint16_t store, std::int32_t pos, std::int32_t oldCount,
                                    std::int32_t newCount, std::int32_t storeCount) {
  if (model_) model_->OnTextReplaced(store, pos, oldCount, newCount, storeCount);
  MarkKeisenCellsChanged(GetDocument());
}
// Goes to the model alone; marking the cells is left to OnTextDeleted.
void CVantorControl::OnMainTextDeleting(std::int32_t pos, std::int32_t count) {
  if (model_) model_->OnMainTextDeleting(pos, count);
}
// Replayed edits have their own calls on the model but change the text all the same, so they mark
// the cells too.
void CVantorControl::OnInsertReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (model_) model_->OnInsertReplayed(store, pos, count);
  MarkKeisenCellsChanged(GetDocument());
}
void CVantorControl::OnDeleteReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (model_) model_->OnDeleteReplayed(store, pos, count);
  MarkKeisenCellsChanged(GetDocument());
}
// Appending or dropping a store marks no cells here.
void CVantorControl::OnStoreAppended(std::uint16_t target, std::uint16_t source, std::int32_t pos) {
  if (model_) model_->OnStoreAppended(target, source, pos);
}
void CVantorControl::OnStoreDropped(std::uint16_t store) {
  if (model_) model_->OnStoreDropped(store);
}

}  // namespace mavo::ovmavo

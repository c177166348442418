/*
 * Builds the concrete objects behind the abstract parts of a document model, so the model can be
 * put together without naming these classes. Each Make method returns a new object that belongs to
 * the caller. CreateDocumentModel hands the one shared factory to the model's Init.
 */
#include "editor-control/shell/core/document_model_parts.h"

#include <memory>

#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_list.h"

namespace mavo::ovmavo {

std::unique_ptr<ModelFrameList> CDocumentModelParts::MakeFrameList() const { return std::make_unique<CFrameTable>(); }

std::unique_ptr<ModelNumberingLinks> CDocumentModelParts::MakeNumberingLinks() const {
  return std::make_unique<CNumberingFormatTable>();
}

std::unique_ptr<ModelFootnoteLinks> CDocumentModelParts::MakeFootnoteLinks() const {
  return std::make_unique<CFootnoteLinkTable>();
}

ModelObjectPtr CDocumentModelParts::MakeKeisenCommands(TextStoreOwner* control) const {
  return std::make_unique<CKeisenCommands>(control);
}

ModelObjectPtr CDocumentModelParts::MakeKeisenPieceList(KeisenStore* store) const {
  return std::make_unique<CKeisenPieceList>(store);
}

// The concrete store is CKeisenManager; MakeKeisenPieceList takes a store by its KeisenStore base.
std::unique_ptr<KeisenStore> CDocumentModelParts::MakeKeisenStore() const {
  return std::make_unique<CKeisenManager>();
}

std::unique_ptr<ModelFieldFormatting> CDocumentModelParts::MakeFieldFormatting() const {
  return std::make_unique<CFieldValueFormatter>();
}

const ModelParts& DocumentModelParts() {
  // Made on the first call and kept until the program ends. The language runs this initialisation
  // once, even when several threads arrive together.
  static const CDocumentModelParts parts;
  return parts;
}

}  // namespace mavo::ovmavo

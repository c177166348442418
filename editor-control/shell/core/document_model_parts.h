#pragma once
// The parts of a document model that the rooms above it build (the frame list,
// the numbering and footnote link tables, the ruled-line command objects, the
// field formatting), as the control hands them to every model it makes.
// Stateless; one for all.

#include "editor-control/model/model_parts.h"

namespace mavo::ovmavo {

class CDocumentModelParts final : public ModelParts {
 public:
  [[nodiscard]] std::unique_ptr<ModelFrameList> MakeFrameList() const override;
  [[nodiscard]] std::unique_ptr<ModelNumberingLinks> MakeNumberingLinks() const override;
  [[nodiscard]] std::unique_ptr<ModelFootnoteLinks> MakeFootnoteLinks() const override;
  [[nodiscard]] ModelObjectPtr MakeKeisenCommands(TextStoreOwner* control) const override;
  [[nodiscard]] ModelObjectPtr MakeKeisenPieceList(KeisenStore* store) const override;
  [[nodiscard]] std::unique_ptr<KeisenStore> MakeKeisenStore() const override;
  [[nodiscard]] std::unique_ptr<ModelFieldFormatting> MakeFieldFormatting() const override;
};

// The parts every model of the module is made with.
const ModelParts& DocumentModelParts();

}  // namespace mavo::ovmavo

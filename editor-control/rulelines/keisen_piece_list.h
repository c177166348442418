#pragma once
// A list of ruled-line pieces, made for one replay of a type 60 record, or
// by the document model's factory over the document's ruled-line store; its
// maker lets go of it through Destroy.

#include <cstdint>

#include "editor-control/model/model_object.h"

namespace mavo::ovmavo {

class CUndoManager;
class KeisenStore;

class CKeisenPieceList : public CModelObject {
 public:
  explicit CKeisenPieceList(KeisenStore* store = nullptr) : store_(store) {}
  KeisenStore* Store() const { return store_; }

  // Type 60 carries no data.
  [[nodiscard]] bool ReplayUndo(CUndoManager& log);

 private:
  KeisenStore* store_ = nullptr;
};

}  // namespace mavo::ovmavo

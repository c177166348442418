#pragma once
// The ruled-line command part of a document: the entry through which views,
// the caret and the make engine run ruled-line operations. Made by the
// document model's factory with the control; its maker lets go of it
// through Destroy.

#include <cstdint>

#include "editor-control/model/model_object.h"
#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {

class TextStoreOwner;
class KeisenOperationTextSource;

class CKeisenCommands : public CModelObject {
 public:
  explicit CKeisenCommands(TextStoreOwner* control) : control_(control) {}

  TextStoreOwner* Control() const { return control_; }
  // The error code of the last operation that failed; 0 before any.
  [[nodiscard]] std::int32_t LastError() const { return lastError_; }
  // Where the operations find the text of a part (not owned); without one
  // they cannot run.
  void SetTextSource(KeisenOperationTextSource* source) { source_ = source; }
  // Writes an engine's finished operation into the document; 0 with the
  // engine's error code set when it cannot.
  [[nodiscard]] virtual int RunEngineOperation(CKeisenEngine& engine);

 private:
  TextStoreOwner* control_ = nullptr;
  KeisenOperationTextSource* source_ = nullptr;
  std::int32_t lastError_ = 0;
};

}  // namespace mavo::ovmavo

#pragma once
// The control's Document automation object: the document's state word and its
// file. Made by the control's engine creation; the control holds one reference.

#include <cstdint>

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CVantorDocument : public automation::CAutomationTarget {
 public:
  explicit CVantorDocument(CVantorControl& control);

  // Makes the document's file and file-information objects; false when it cannot.
  bool Initialize();
  // Back to an empty document; keep leaves the document file as it is.
  void Reset(bool keep);

  std::uint32_t GetStateFlags() const { return stateFlags_; }
  void SetStateFlags(std::uint32_t flags) { stateFlags_ = flags; }

  // Brackets of one document operation (a single undo step).
  void BeginOperation() { ++operationDepth_; }
  void EndOperation() {
    if (operationDepth_ > 0) --operationDepth_;
  }
  int OperationDepth() const { return operationDepth_; }
  // The TranslateKeyEvent property: keys go through the control's translation.
  bool TranslateKeyEvent() const { return translateKeyEvent_; }
  void SetTranslateKeyEvent(bool on) { translateKeyEvent_ = on; }
  // The file type committed by the last load.
  std::int32_t CurrentFileType() const { return fileType_; }
  void SetCurrentFileType(std::int32_t type) { fileType_ = type; }

 private:
  int operationDepth_ = 0;
  bool translateKeyEvent_ = true;
  std::int32_t fileType_ = 0;
  CVantorControl& control_;
  std::uint32_t stateFlags_ = 0;
};

}  // namespace mavo::ovmavo

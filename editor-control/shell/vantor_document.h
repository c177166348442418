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

 private:
  CVantorControl& control_;
  std::uint32_t stateFlags_ = 0;
};

}  // namespace mavo::ovmavo

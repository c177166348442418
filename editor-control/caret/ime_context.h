#pragma once
// The input method's composition of the control's window, as the caret
// engine completes it before an operation that must see the typed text.

#include "editor-control/editing/edit_engine_host.h"

namespace mavo::ovmavo {

class CImeContext {
 public:
  explicit CImeContext(EditEngineHost& host) : host_(host) {}
  // True when there was a composition, now in the text.
  [[nodiscard]] bool CompleteComposition() {
    if (!host_.HasPendingComposition()) return false;
    host_.CompleteComposition();
    return true;
  }

 private:
  EditEngineHost& host_;
};

}  // namespace mavo::ovmavo

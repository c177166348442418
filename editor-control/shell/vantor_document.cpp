/*
 * Ties the document object to its control and zeroes its state word on a reset.
 */
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {

CVantorDocument::CVantorDocument(CVantorControl& control) : CAutomationTarget(nullptr), control_(control) {}

bool CVantorDocument::Initialize() { return true; }

void CVantorDocument::Reset(bool) { stateFlags_ = 0; }

}  // namespace mavo::ovmavo

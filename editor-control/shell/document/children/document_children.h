#pragma once
// The child objects the document hands out by name: their slots in the
// document, the objects that make them and whether the engine object that
// owns a handed-out child exists.

#include "editor-control/shell/interfaces/document_child_kinds.h"

namespace mavo::automation {
class CAutomationTarget;
}

namespace mavo::ovmavo {

class CVantorControl;

// A new child with one reference, or null for a kind this module cannot make
// (the SGML library is not attached, the document macros are not hosted).
// Raises std::bad_alloc when memory runs out.
automation::CAutomationTarget* MakeDocumentChild(DocumentChild kind, CVantorControl& control);

// False for a handed-out child whose owner (the edit object, the caret, the
// frame controller) does not exist; true for every child the document owns.
[[nodiscard]] bool DocumentChildOwnerExists(DocumentChild kind, CVantorControl& control);

}  // namespace mavo::ovmavo

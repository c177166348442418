// What the editing engine reads of the document's correction settings.

#include "editor-control/editing/correction_marks.h"
#include "editor-control/shell/document/children/document_child_setups.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"

namespace mavo::ovmavo {

// The lookup makes the correction setup if the document has none yet. On false, out keeps what it
// held.
bool CVantorControl::GetCorrectionSettings(CorrectionSettings& out) {
  CVantorDocument* document = DocumentOf(*this);
  CCorrectionSetup* setup = document ? document->GetCorrectionSetupObject() : nullptr;
  if (!setup) return false;
  out.corrector = setup->Corrector();
  // The index order 0 to 4 is that of the value rows in the setup's macro table, so both must
  // change together.
  out.insertCharColor = setup->ValueAt(0);
  out.insertUnderLineType = setup->ValueAt(1);
  out.insertUnderLineColor = setup->ValueAt(2);
  out.deleteStrikeThroughType = setup->ValueAt(3);
  out.deleteStrikeThroughColor = setup->ValueAt(4);
  return true;
}

}  // namespace mavo::ovmavo

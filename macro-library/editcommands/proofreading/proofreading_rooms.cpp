/*
 * Binds the proofreading functions room by room and lets go of what the rooms keep, either for
 * tests or along with the library object.
 */
#include "macro-library/editcommands/proofreading/proofreading_rooms.h"

#include "macro-library/editcommands/calculation_binding.h"
#include "macro-library/editcommands/calculation_names.h"
#include "macro-library/editcommands/proofreading/hyphenation.h"
#include "macro-library/editcommands/proofreading/kelmo_dictionaries.h"
#include "macro-library/editcommands/proofreading/kelmo_messages.h"
#include "macro-library/editcommands/proofreading/kelmo_styles.h"

namespace mavo::mavolib {

void BindProofreadingFunctions() {
  BindKelmoStyleFunctions();
  BindKelmoDictionaryFunctions();
  BindKelmoMessageFunctions();
  BindHyphenationFunctions();
  BindCalculationNameFunctions();
}

void ResetProofreadingForTests() {
  FreeCalcLibraries();
  ResetKelmoStylesForTests();
  ResetKelmoDictionariesForTests();
  ResetHyphenationForTests();
}

// Differs from the test reset in both directions: it also releases the page style dialog and
// splitter objects, but leaves the hyphenation state alone.
void ReleaseProofreadingRoomObjects() {
  ResetKelmoStylesForTests();
  ResetKelmoDictionariesForTests();
  FreeCalcLibraries();
  ReleasePageStyleDialogObject();
  ReleaseSplitterObject();
}

}  // namespace mavo::mavolib

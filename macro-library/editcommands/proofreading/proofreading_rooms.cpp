#include "macro-library/editcommands/proofreading/proofreading_rooms.h"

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
}

void ResetProofreadingForTests() {
  ResetKelmoStylesForTests();
  ResetKelmoDictionariesForTests();
  ResetHyphenationForTests();
}

void ReleaseProofreadingRoomObjects() {
  ResetKelmoStylesForTests();
  ResetKelmoDictionariesForTests();
}

}  // namespace mavo::mavolib

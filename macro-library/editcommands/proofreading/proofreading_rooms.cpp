#include "macro-library/editcommands/proofreading/proofreading_rooms.h"

#include "macro-library/editcommands/proofreading/kelmo_styles.h"

namespace mavo::mavolib {

void BindProofreadingFunctions() { BindKelmoStyleFunctions(); }

void ResetProofreadingForTests() { ResetKelmoStylesForTests(); }

void ReleaseProofreadingRoomObjects() { ResetKelmoStylesForTests(); }

}  // namespace mavo::mavolib

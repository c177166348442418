#pragma once
// File find, a macro project of its own ("OVFFIND" in "ovffind.mpj" of the
// shared libraries' folder): loaded into the host's projects when one of its
// dialogs is first asked for, with its dialog library, help file and message
// table, and closed again on request.

namespace mavo::mavolib {

inline constexpr char16_t kFindProjectName[] = u"OVFFIND";

// Binds OFINDOPENDIALOG2, OFINDOPENDIALOG3 and CLOSEOFINDPROJFILE2.
void BindFileFindFunctions();
// Lets go of the find project the library holds (the unload release).
void ReleaseFileFindProject();

}  // namespace mavo::mavolib

#pragma once
// One automatic macro of the system collection run when it exists, the
// user's macro file loaded into the collection first when none is yet.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kUserMacroFileName[] = u"MAVO_STK.MCR";

void RunAutomaticMacroOf(platform::IUvraObject* macros, const char16_t* name, std::int32_t grayId, std::int32_t kind);
// 1 once "AutoExec" ran from a freshly loaded macro file.
[[nodiscard]] std::int32_t AutoExecRanFlag();
void ResetAutoMacrosForTests();

void BindAutoMacroFunctions();

}  // namespace mavo::mavolib

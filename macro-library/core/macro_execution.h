#pragma once
// How the library runs a macro of the outside engine: a macro's project is
// prepared (the four standard libraries loaded, the defined-object list put,
// the project pushed on the host's stack), the macro run with its run flag
// (172, or 236 under the debugger) and the project ended in the reverse
// order, also when the run raises. The macro engine's effect exception is no
// error: its code goes to the host. The three shared function objects are
// made once through the macro engine and kept until the library object goes.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroStringRef;
}

namespace mavo::mavolib {

using platform::IUvraObject;

inline constexpr std::int32_t kRunFlagNormal = 172;
inline constexpr std::int32_t kRunFlagDebug = 236;

void PrepareMacro(IUvraObject* macro);
void PrepareProject(IUvraObject* project);
void EndMacro(IUvraObject* macro);
void EndProject(IUvraObject* project);
void SetDefinedObjectList(IUvraObject* project);
// Prepare, run, end; an error of the run passes on after the end.
void RunMacroObject(IUvraObject* macro, std::int32_t debugFlag);
void RunProject(IUvraObject* project, const automation::MacroStringRef& script);

// The shared objects, borrowed (the cache holds them); null when the engine
// cannot make one.
[[nodiscard]] IUvraObject* GetMacroFunctionObject();
[[nodiscard]] IUvraObject* GetOldStyleFunctionObject();
[[nodiscard]] IUvraObject* GetAppFunctionObject();
// The cached ones without making them.
[[nodiscard]] IUvraObject* CachedMacroFunctionObject();
[[nodiscard]] IUvraObject* CachedOldStyleFunctionObject();
// Releases the three (the library object's destruction).
void ReleaseSharedFunctionObjects();

void BindMacroExecutionFunctions();

}  // namespace mavo::mavolib

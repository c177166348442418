#pragma once
// The global macro functions a macro or a library calls by name. Three
// layers answer a name, in this order: the running script's own functions,
// the host's, then the function library's by-name table. Names compare
// without regard to case ("GetRegEditSetup" finds GETREGEDITSETUP). One
// registry per process, on the user-interface thread.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {

class IUvraObject;
struct MacroArgFrame;
struct MacroValueRecord;

// A function's body: the call's arguments and its result; errors are raised
// (MacroRuntimeError).
using MacroGlobalFunction = std::function<void(MacroArgFrame& args, MacroValueRecord& result)>;
// A layer's lookup: the function of a name, or an empty function.
using MacroFunctionFinder = std::function<MacroGlobalFunction(std::u16string_view name)>;

enum class MacroFunctionLayer { kScript = 0, kHost = 1, kLibrary = 2 };

// Installs (or with an empty finder removes) a layer's lookup.
void MacroSetFunctionFinder(MacroFunctionLayer layer, MacroFunctionFinder finder);
// A finder over an object's methods by name (a function library object); it
// holds a reference to the object for as long as it is installed.
[[nodiscard]] MacroFunctionFinder MacroFunctionsOfObject(IUvraObject* object);

// The first layer's function of the name; empty when no layer has it.
[[nodiscard]] MacroGlobalFunction MacroFindGlobalFunction(std::u16string_view name);
// Calls it; raises DISP_E_UNKNOWNNAME when no layer has the name.
void MacroCallGlobalFunction(std::u16string_view name, MacroArgFrame& args, MacroValueRecord& result);
// The same from outside a call: never throws, answers the code and leaves it
// in the error state (MacroLastError), as call by name does.
[[nodiscard]] HRESULT MacroCallGlobal(std::u16string_view name, const MacroValueRecord* args, std::uint32_t count,
                                      MacroValueRecord& result);

}  // namespace mavo::platform

#pragma once
// The macro runtime seen from Lua: automation objects as userdata reached by
// member name (obj.Member, obj.Member = v, obj:Method(...); a property with
// arguments as obj:GetMember(args...) and obj:SetMember(args..., v)), values converted
// between Lua and the runtime's tagged values, runtime errors raised as Lua
// errors that carry the result code, the member and the argument. Nothing is
// bound per member: every access goes through the runtime's call by name.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/result.h"

struct lua_State;

namespace mavo::platform {
class IUnknown;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::host {

// Installs the metatables, the globals CreateObject, ByRef and Bytes, and the lookup
// of unknown global names in the application object.
void OpenMacroBinding(lua_State* L);

// Makes the state's global functions the runtime's script functions: a
// global macro function call by name finds them first, in any case. One
// state at a time; RemoveScriptFunctions takes them away.
void InstallScriptFunctions(lua_State* L);
void RemoveScriptFunctions();
// The state whose functions are installed, null when none is.
lua_State* InstalledScriptState();

// A macro's source run as a chunk of that state, with the script's globals:
// its error passes on as the runtime's error (a mavo error keeps its code
// and class), and a chunk that states an effect (SetPendingMacroEffect,
// then an error) ends with MacroEffect. Raise E_NOTIMPL without a state.
void RunMacroChunk(std::u16string_view source, std::u16string_view name);
// Compiles the source only; raises "SyntaxError" when it cannot run.
void CheckMacroChunk(std::u16string_view source, std::u16string_view name);
void SetPendingMacroEffect(std::int32_t code);

// Converts the Lua value at index into out (taken as holding nothing), which
// then owns what it holds. A by-reference box is accepted only when
// allowReference is set (arguments, not array elements). Answers
// DISP_E_TYPEMISMATCH for a value with no runtime form, E_INVALIDARG for
// tables nested too deep or with keys that are neither strings nor integers
// within 32 bits.
[[nodiscard]] platform::HRESULT ToMacroValue(lua_State* L, int index, platform::MacroValueRecord& out, bool allowReference);

// Pushes value as Lua sees it (one value, or nothing on failure): empty and
// Nothing as nil; arrays as tables (first element at index 1, keyed ones by
// their keys); objects and enumerators as userdata holding a reference.
[[nodiscard]] platform::HRESULT PushMacroValue(lua_State* L, const platform::MacroValueRecord& value);

// Pushes object as a Lua object, with a reference of its own. An object that
// does not answer the dispatch interface is still wrapped; member access on
// it raises an error.
void PushMacroObject(lua_State* L, platform::IUnknown* object);

// The message of a result code as the binding reports it, e.g.
// "unknown name (0x80020006)".
std::string MacroErrorText(platform::HRESULT code);

}  // namespace mavo::host

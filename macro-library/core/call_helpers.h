#pragma once
// The library's calls by name: typed argument descriptors turned into macro
// values, members of any runtime object looked up by name and invoked with an
// invoke-flag word, global macro functions called by name, array elements
// read and written by index path, and the temporary values those calls use.
// What callers rely on: an unknown member answers 0 and raises nothing
// (GetPropertyByName keeps the result, CallMethodByName has emptied a given
// one, the ANSI forms keep it); an error inside a member or a global function
// passes on as the runtime's exception; an unknown global object is null with
// the runtime's error clear; GetArrayElement turns the runtime's element
// error alone into 0. The object arguments are borrowed: no reference is
// added or released.

#include <cstdint>
#include <initializer_list>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUnknown;
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroArgList;
class MacroObjectRef;
class MacroStringRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

using platform::IUvraObject;
using platform::MacroValueRecord;

// A typed argument for one call; it borrows what it points at.
struct MacroCallArg {
  std::uint32_t type = 1;
  std::uint32_t subKind = 1;
  union {
    std::int32_t scalar;
    double number;
    const void* pointer;
  } payload{0};

  static MacroCallArg Empty();
  static MacroCallArg Bool(bool value);
  static MacroCallArg Short(std::int16_t value);
  static MacroCallArg Long(std::int32_t value);
  static MacroCallArg Double(double value);
  static MacroCallArg Text(const char16_t* text);  // NUL-terminated
  static MacroCallArg String(const automation::MacroStringRef& text);
  static MacroCallArg Object(IUvraObject* object);  // null gives Nothing
  static MacroCallArg Array(const MacroValueRecord* array);
  static MacroCallArg Reference(MacroValueRecord* target);  // an output argument
  static MacroCallArg Object23(platform::IUnknown* object);  // null gives an empty value
  // A raw buffer (type 15): the call gets a copy of the block's bytes.
  static MacroCallArg DataBlock(const platform::MacroDataBlockHandle* buffer);
};

using MacroCallArgs = std::initializer_list<MacroCallArg>;

// Writes the descriptor's value into slot, taken as holding nothing; a type
// the runtime cannot form leaves slot untouched.
void CallArgToValue(MacroValueRecord& slot, const MacroCallArg& arg);
void CallArgsToValues(MacroValueRecord* first, std::uint32_t n, const MacroCallArg* args);
void CallArgsToArgList(automation::MacroArgList& list, std::uint32_t n, const MacroCallArg* args);

// The process's temporary values: at least n empty values, the block kept and
// grown on demand. A block a call still uses is never freed under it.
MacroValueRecord* AcquireTempValues(std::uint32_t n);
void ClearTempValues(std::uint32_t n);
[[nodiscard]] std::uint32_t TempValueCapacity();
// Destroys the block's values and frees it, as the library object goes;
// refused (false) while a call still uses it.
bool ReleaseTempValues();
// Back to no block and a capacity of 2; refused (false) while a call uses it.
[[nodiscard]] bool ResetTempValuesForTests();
// While one lives, a growing pool keeps the blocks handed out before.
class TempValuesInUse {
 public:
  TempValuesInUse();
  ~TempValuesInUse();
  TempValuesInUse(const TempValuesInUse&) = delete;
  TempValuesInUse& operator=(const TempValuesInUse&) = delete;
};

// ---- Members by name: 1 when the object knows the name, else 0 ------------
[[nodiscard]] int GetPropertyByNameV(IUvraObject* object, const char16_t* name, MacroValueRecord& result,
                                     std::uint32_t n, const MacroCallArg* args);
[[nodiscard]] int CallMethodByNameV(IUvraObject* object, const char16_t* name, MacroValueRecord* result,
                                    std::uint32_t n, const MacroCallArg* args);
[[nodiscard]] int PutPropertyByNameV(IUvraObject* object, const char16_t* name, std::uint32_t n,
                                     const MacroCallArg* args);
[[nodiscard]] int PutPropertyRefByNameV(IUvraObject* object, const char16_t* name, std::uint32_t n,
                                        const MacroCallArg* args);
[[nodiscard]] int GetPropertyByName(IUvraObject* object, const char16_t* name, MacroValueRecord& result,
                                    MacroCallArgs args = {});
// A null result is discarded.
[[nodiscard]] int CallMethodByName(IUvraObject* object, const char16_t* name, MacroValueRecord* result,
                                   MacroCallArgs args = {});
[[nodiscard]] int PutPropertyByName(IUvraObject* object, const char16_t* name, MacroCallArgs args);
[[nodiscard]] int PutPropertyRefByName(IUvraObject* object, const char16_t* name, MacroCallArgs args);

// The object's default member (number 0) as a method.
void CallDefaultMember(IUvraObject* object, MacroValueRecord& result, MacroCallArgs args = {});
void CallDefaultMemberWithArgs(IUvraObject* object, automation::MacroArgList& args, MacroValueRecord& result);

// ANSI (multibyte) names, with an argument list the caller holds or none. A
// name that does not fit 63 characters once converted is unknown (0).
[[nodiscard]] int GetPropertyByNameA(IUvraObject* object, const char* name, automation::MacroArgList* args,
                                     MacroValueRecord& result);
[[nodiscard]] int CallMethodByNameA(IUvraObject* object, const char* name, automation::MacroArgList* args,
                                    MacroValueRecord* result);
[[nodiscard]] int PutPropertyByNameA(IUvraObject* object, const char* name, automation::MacroArgList& args);
[[nodiscard]] int PutPropertyRefByNameA(IUvraObject* object, const char* name, automation::MacroArgList& args);

// ---- Global functions: no answer, failures raise ---------------------------
void CallGlobalFunction(const char16_t* name, MacroValueRecord* result, MacroCallArgs args = {});
void CallGlobalFunctionV(const automation::MacroStringRef& name, MacroValueRecord* result, std::uint32_t n,
                         const MacroCallArg* args);
void CallGlobalFunctionA(const char* name, automation::MacroArgList* args, MacroValueRecord* result);

// ---- Global objects ----------------------------------------------------------
// With a reference for the caller, or null (the runtime's error cleared).
[[nodiscard]] IUvraObject* GetGlobalObject(const char16_t* name);
[[nodiscard]] IUvraObject* FindGlobalObject(const automation::MacroStringRef& name);
// Borrowed: valid while the runtime keeps the global.
[[nodiscard]] IUvraObject* FindGlobalObjectA(const char* name);
[[nodiscard]] IUvraObject* GetApplicationObject();
[[nodiscard]] IUvraObject* PeekApplicationObject();
// The macro engine's CreateObject: a new object of the ProgID with a
// reference for the caller, or null when the engine or the object is missing.
[[nodiscard]] IUvraObject* CreateEngineObject(const char16_t* progId);

// The object a value holds, into holder (a reference of its own); null, and
// holder empty, when the value holds none or Nothing.
IUvraObject* TakeObject(const MacroValueRecord& value, automation::MacroObjectRef& holder);

// ---- Arrays --------------------------------------------------------------------
void SetArrayElement(MacroValueRecord& array, const MacroCallArg& value, MacroCallArgs indices);
[[nodiscard]] int GetArrayElement(const MacroValueRecord& array, MacroValueRecord& result, MacroCallArgs indices);
[[nodiscard]] int ArrayPathExists(const MacroValueRecord& array, MacroCallArgs indices);

// ---- The library's own functions ---------------------------------------------
// The function bound to the name, called with the arguments; "not
// implemented" while the name's slot is unbound.
void CallLibraryFunction(const char16_t* name, automation::MacroValue& result, MacroCallArgs args = {});
void CallLibraryFunction(const char16_t* name, automation::MacroArgList& args, automation::MacroValue& result);

// ---- Files the settings name -------------------------------------------------
// What the registered files' group gives for kind (read with its repair);
// the macro-list loader raises "not implemented" until it is built.
void GetGeneralFilesText(const char16_t* kind, automation::MacroStringRef& out);
void GetMacroFilePath(automation::MacroStringRef& out);
// The general-operation setting of the name as an integer.
[[nodiscard]] std::int32_t GetGeneralOperationSetting(const char16_t* name);
[[nodiscard]] std::int32_t LoadMacroFileList();

}  // namespace mavo::mavolib

#pragma once
// Dispatch over the class tables and call by name on any automation object.
//
// The Uvra* functions are the runtime's services behind a dispatch object's
// slots; they raise MacroRuntimeError. The Macro* call functions are the
// entry for hosts and script bindings: they never throw, answer a result code
// and leave the code, the argument it names and the member in the error state.
// A binding needs nothing per member: it asks MemberKind for a name and calls
// by name with values built through the runtime.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {

class IUvraObject;
struct MacroArgFrame;
struct MacroDispParams;
struct MacroExcepInfo;
struct MacroValueRecord;
struct UvraClassInfo;

// ---- Services over the tables ------------------------------------------
// Checks the arguments against the member's records (counts, defaults, types,
// ranges) and calls its get or put entry with owner.
void UvraInvoke(void* owner, const UvraClassInfo& info, std::int32_t member, std::uint32_t flags,
                MacroArgFrame& args, MacroValueRecord& result);
[[nodiscard]] std::int32_t UvraMemberKind(const UvraClassInfo& info, std::int32_t member);
[[nodiscard]] HRESULT UvraGetIDsOfNames(const UvraClassInfo& info, const char16_t* const* names, std::uint32_t count,
                          std::int32_t* ids);
// Dispatch-style invoke: arguments in call order; a raised error becomes the
// answer, with the argument it names in argErr (0-based) and excep.
[[nodiscard]] HRESULT UvraDispatchInvoke(IUvraObject& self, std::int32_t id, std::uint16_t flags, MacroDispParams* params,
                           MacroValueRecord* result, MacroExcepInfo* excep, std::uint32_t* argErr);

// ---- Error state ----------------------------------------------------------
struct MacroErrorState {
  HRESULT code = S_OK;
  std::uint32_t argument = 0;  // 1-based, 0 when no argument is named
  std::u16string member;
  std::u16string_view errorClass;  // the class's name; empty while code is S_OK
};
const MacroErrorState& MacroLastError();
// Forgets the last error: a caller that handled it.
void MacroClearLastError();

// ---- Call by name ---------------------------------------------------------
// The arguments are copied into a frame on the value stack; a reference value
// (type 22) among them lets the member write back into the caller's value.
// result is emptied first and stays empty on failure; the caller owns it.
[[nodiscard]] HRESULT MacroCallByNumber(IUvraObject& object, std::int32_t member, std::u16string_view name, std::uint32_t flags,
                          const MacroValueRecord* args, std::uint32_t count, MacroValueRecord& result);
[[nodiscard]] HRESULT MacroCallByName(IUvraObject& object, std::u16string_view name, std::uint32_t flags,
                        const MacroValueRecord* args, std::uint32_t count, MacroValueRecord& result);
// The frame and the never-throwing answer around call: the arguments copied
// onto the value stack, a raised error caught into the error state under
// name. What MacroCallByNumber does around a member, for any callee.
[[nodiscard]] HRESULT MacroCallGuarded(std::u16string_view name, const MacroValueRecord* args, std::uint32_t count,
                                       MacroValueRecord& result, const std::function<void(MacroArgFrame&)>& call);
[[nodiscard]] HRESULT MacroGetProperty(IUvraObject& object, std::u16string_view name, MacroValueRecord& result);
[[nodiscard]] HRESULT MacroPutProperty(IUvraObject& object, std::u16string_view name, const MacroValueRecord& value);

}  // namespace mavo::platform

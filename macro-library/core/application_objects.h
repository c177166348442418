#pragma once
// What the application objects (documents, windows, ruled-table samples)
// share beside their guard: the table entries of a getter, a setter and a
// method, the application object as a result, the value a put assigns, the
// unexpected-failure raise, and a guarded call that keeps the object alive
// while its member runs.

#include <cstdint>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/object_errors.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

constexpr platform::UvraEntry GetEntry(platform::UvraMemberFn fn) {
  return {fn, &automation::kMin0, &automation::kNoParams, automation::kTypesAny};
}
constexpr platform::UvraEntry PutEntry(platform::UvraMemberFn fn) {
  return {fn, &automation::kMin0, &automation::kOneValue, automation::kTypesPutAny};
}
constexpr platform::UvraEntry MethodEntry(platform::UvraMemberFn fn, const std::uint32_t* least,
                                          const platform::UvraParams* params) {
  return {fn, least, params, automation::kTypesAny};
}

// A member with one optional argument.
inline constexpr platform::UvraParams kOptionalArgument{0, 1, nullptr};
// The collections' special members: the item (0) is the default, the
// enumerator is -4.
inline constexpr std::int32_t kCollectionSpecials[platform::kUvraSpecialCount] = {-1, -1, 0, -1, -4, -1, -1};

// The application object with the reference the result owns; empty without one.
void SetApplicationResult(automation::MacroValue& result);
// The value a put assigns: its last argument.
[[nodiscard]] const automation::MacroValue& PutValueOf(const automation::MacroArgList& args);
// The OLE exception RPC_E_UNEXPECTED.
[[noreturn]] void RaiseUnexpected();

// The member under the guard of kind; the object holds a reference of its
// own meanwhile, so a member that closes what held it finishes first.
void GuardedInvoke(automation::CAutomationTarget& object, GuardedObjectKind kind, bool usable, std::int32_t member,
                   const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                   platform::MacroValueRecord& result);

}  // namespace mavo::mavolib

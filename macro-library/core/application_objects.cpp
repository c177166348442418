/*
 * Gives the application objects their shared steps: handing out the application object, picking a
 * put's value, and running a member under ObjectCallGuard while the object holds a reference.
 */
#include "macro-library/core/application_objects.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

namespace {
constexpr platform::HRESULT kUnexpected = static_cast<platform::HRESULT>(0x8001FFFFu);  // RPC_E_UNEXPECTED
}  // namespace

void SetApplicationResult(automation::MacroValue& result) {
  if (IUvraObject* app = GetApplicationObject()) result.SetObject(app, automation::kObjectHandOver);
}

const automation::MacroValue& PutValueOf(const automation::MacroArgList& args) {
  // Three arguments give index 2; with none, index 0 is asked for, since count - 1 would fall
  // below zero.
  return *args.GetArg(args.GetCount() == 0 ? 0 : args.GetCount() - 1);
}

void RaiseUnexpected() { platform::MacroRaise(kUnexpected); }

void GuardedInvoke(automation::CAutomationTarget& object, GuardedObjectKind kind, bool usable, std::int32_t member,
                   const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                   platform::MacroValueRecord& result) {
  object.ExternalAddRef();
  struct Release {
    automation::CAutomationTarget& object;
    ~Release() { object.ExternalRelease(); }
  } release{object};
  // The qualified name runs the base's InvokeMember, so an override that calls GuardedInvoke is
  // not entered again.
  ObjectCallGuard(kind, usable, [&] { object.CAutomationTarget::InvokeMember(member, name, flags, args, result); });
}

}  // namespace mavo::mavolib

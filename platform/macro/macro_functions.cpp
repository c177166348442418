#include "platform/macro/macro_functions.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::platform {

namespace {

std::array<MacroFunctionFinder, 3>& Finders() {
  static std::array<MacroFunctionFinder, 3> finders;
  return finders;
}

}  // namespace

void MacroSetFunctionFinder(MacroFunctionLayer layer, MacroFunctionFinder finder) {
  // Out of the table before it goes: a finder's object may call functions as it dies.
  MacroFunctionFinder gone = std::exchange(Finders()[static_cast<std::size_t>(layer)], std::move(finder));
}

MacroFunctionFinder MacroFunctionsOfObject(IUvraObject* object) {
  if (!object) return {};
  object->AddRef();
  std::shared_ptr<IUvraObject> held(object, [](IUvraObject* o) { o->Release(); });
  return [held](std::u16string_view name) -> MacroGlobalFunction {
    const std::u16string text(name);
    const std::int32_t member = held->MemberNumberOfName(text.c_str());
    if (member == kUvraNoMember || held->MemberKind(member) != std::int32_t(kUvraKindMethod)) return {};
    return [held, member, text](MacroArgFrame& args, MacroValueRecord& result) {
      held->InvokeMember(member, text.c_str(), kInvokeMethod, args, result);
    };
  };
}

MacroGlobalFunction MacroFindGlobalFunction(std::u16string_view name) {
  if (name.empty()) return {};
  for (const MacroFunctionFinder& finder : Finders()) {
    if (!finder) continue;
    if (MacroGlobalFunction f = finder(name)) return f;
  }
  return {};
}

void MacroCallGlobalFunction(std::u16string_view name, MacroArgFrame& args, MacroValueRecord& result) {
  const MacroGlobalFunction f = MacroFindGlobalFunction(name);
  if (!f) MacroRaise(DISP_E_UNKNOWNNAME);
  f(args, result);
}

HRESULT MacroCallGlobal(std::u16string_view name, const MacroValueRecord* args, std::uint32_t count,
                        MacroValueRecord& result) {
  return MacroCallGuarded(name, args, count, result,
                          [&](MacroArgFrame& frame) { MacroCallGlobalFunction(name, frame, result); });
}

}  // namespace mavo::platform

#include "editor-control/automation/macro_arg_list.h"

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::automation {

using namespace platform;

std::uint32_t PushValueStack(std::uint32_t n) {
  MacroValueStack& stack = MacroStack();
  const std::uint32_t old = stack.top;
  if (n > kMacroStackLimit - old) MacroRaise(kMacroErrorOutOfMemory);
  const std::uint32_t newTop = old + n;
  if (newTop > stack.capacity) return MacroStackGrow(stack, newTop);
  stack.top = newTop;
  return old;
}

void PopValueStack(std::uint32_t index) {
  MacroValueStack& stack = MacroStack();
  if (index < stack.top) MacroStackPop(stack, index);
}

void ArgErrorScope::Enter(std::uint32_t n) {
  Save();
  SetArgument(n);
}

void ArgErrorScope::SetArgument(std::uint32_t n) { MacroCurrentErrorContext() = {0, n + 1}; }

void ArgErrorScope::Save() { saved_ = MacroCurrentErrorContext(); }

void ArgErrorScope::Restore() { MacroCurrentErrorContext() = saved_; }

void MacroArgList::Init(std::uint16_t n, std::uint16_t second) {
  count = n;
  secondCount = second;
  reserved = 0;
  base = PushValueStack(n);
}

void MacroArgList::Release() { PopValueStack(base); }

const MacroValue* MacroArgList::GetArg(std::uint32_t i) const {
  if (i >= count) return &MacroValue::SharedEmpty();
  return Slot(i);
}

const MacroValue* MacroArgList::GetArgNamed(std::uint32_t i) const {
  MacroCurrentErrorContext() = {0, i + 1};
  return GetArg(i);
}

MacroValue* MacroArgList::Slot(std::uint32_t i) const {
  return static_cast<MacroValue*>(MacroStackSlot(MacroStack(), base + i));
}

void MacroArgList::Truncate(std::uint16_t n) {
  if (n >= count) return;
  PopValueStack(base + n);
  count = n;
}

int MacroArgList::IsArgEmpty(std::uint32_t i) const {
  return (i >= count || (GetArg(i)->tag & 0xFF) == kMacroEmpty) ? 1 : 0;
}

void MacroArgList::ViewArgChecked(MacroValue& out, std::uint32_t i, std::uint32_t mask) const {
  ArgErrorScope scope(i);
  out.ViewChecked(*GetArg(i), mask);
}

void MacroArgList::CopyArg(std::uint32_t i, const MacroValueRecord& value) const {
  ArgErrorScope scope(i);
  if (i >= count) MacroRaise(DISP_E_PARAMNOTFOUND);
  MacroCheckedAssign(*Slot(i), value);
}

}  // namespace mavo::automation

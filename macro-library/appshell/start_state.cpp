/*
 * Keeps the start's values in one process-wide object, which C++ code reads and changes through a
 * reference and macros read through library functions. Those functions answer only after
 * BindStartStateFunctions has run, and they read the object at the time of the call, so values set
 * after binding are seen too.
 */
#include "macro-library/appshell/start_state.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

StartState gStart;

void GetTsrFlag(MacroArgList&, MacroValue& result) { result.SetBool(gStart.tsrFlag != 0 ? 1 : 0); }

// The forum text goes into the caller's by-reference argument.
void GetForumInf(MacroArgList& args, MacroValue& result) {
  const MacroValue* target = args.GetArg(0);
  // An argument that is not a reference, or refers to nothing, gets no text; the flag is still
  // answered.
  if (target->Type() == platform::kMacroReference && target->payload.ref.target) {
    MacroValue text;
    MacroStringRef s(gStart.forumInfText.c_str());
    text.SetString(s);
    // The new text is complete before the caller's old value is cleared to make room for it.
    platform::MacroResetValue(*target->payload.ref.target);
    platform::MacroMoveValue(*target->payload.ref.target, text);
  }
  result.SetBool(gStart.forumInfFlag != 0 ? 1 : 0);
}

void GetKebExecFullName(MacroArgList&, MacroValue& result) {
  MacroStringRef s(gStart.kebExecFullName.c_str());
  result.SetString(s);
}

}  // namespace

StartState& StartValues() { return gStart; }
// Assigns over the same object, so a reference taken earlier from StartValues stays valid and sees
// the defaults.
void ResetStartStateForTests() { gStart = StartState{}; }

void SetEditToolMode(std::int32_t value) {
  // Open (1) followed by new (16) gives 17. Bits above the low sixteen are masked off, so adding
  // 0x10000 changes nothing.
  gStart.editToolMode = value != 0 ? ((gStart.editToolMode | value) & 0xFFFF) : 0;
}

void BindStartStateFunctions() {
  MacroNeighbours().editToolMode = [] { return gStart.editToolMode; };
  static_cast<void>(BindLibraryFunction(u"GETTSRFLAG", &GetTsrFlag));
  static_cast<void>(BindLibraryFunction(u"GETFORUMINF", &GetForumInf));
  static_cast<void>(BindLibraryFunction(u"MAVO_GETKEBEXECFULLNAME", &GetKebExecFullName));
}

}  // namespace mavo::mavolib

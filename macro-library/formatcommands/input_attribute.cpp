#include "macro-library/formatcommands/input_attribute.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/compat_input_attributes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/formatcommands/value_args.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The by-name calls are not guarded: what raises reaches the macro engine,
// and the members written before it stay written.
void ExecuteInputAttributeFunction(MacroArgList& args, MacroValue&) {
  MacroValue values;
  static_cast<void>(GetArrayElement(ResolvedValue(*args.GetArg(0)), values, {MacroCallArg::Long(3)}));
  MacroObjectRef documentHolder, inputHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  ApplyInputCharacterValues(document, InputStyleObject(inputHolder), values);
  if (IsMacroRecording()) RecordInputCharacterStatement();
}

}  // namespace

void BindInputAttributeFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEINPUTATTRIBUTE", &ExecuteInputAttributeFunction));
}

}  // namespace mavo::mavolib

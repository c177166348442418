#include "macro-library/formatcommands/modal_flag.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

bool gModalFlag = false;

void GetModalFlagFunction(MacroArgList&, MacroValue& result) { result.SetBool(gModalFlag); }
void SetModalFlagFunction(MacroArgList& args, MacroValue&) { gModalFlag = !args.IsArgEmpty(0) && args.GetArg(0)->ToBool(); }

}  // namespace

bool ModalFlag() { return gModalFlag; }
void SetModalFlag(bool flag) { gModalFlag = flag; }
void ResetModalFlagForTests() { gModalFlag = false; }

void BindModalFlagFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVGETMODALFLAG", &GetModalFlagFunction));
  static_cast<void>(BindLibraryFunction(u"XOVSETMODALFLAG", &SetModalFlagFunction));
}

}  // namespace mavo::mavolib

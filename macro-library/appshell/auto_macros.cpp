#include "macro-library/appshell/auto_macros.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kFullName[] = u"FullName";
constexpr char16_t kDocumentProgId[] = u"OV.Document.1";
constexpr char16_t kOpen[] = u"Open";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kGetList[] = u"xovGetList";
constexpr char16_t kLoad[] = u"Load";
constexpr char16_t kHomeFunction[] = u"GETUSERHOMEDIRECTORY";
constexpr char16_t kFilePlaceholder[] = u"FILE";
constexpr std::int32_t kMessageUserMacroFile = 0x1032403;
constexpr std::int32_t kOpenMakeAnew = 1;

std::int32_t gAutoExecRan = 0;

// The open code of the file, the document object closed at once.
std::int32_t OpenCode(const std::u16string& file) {
  MacroObjectRef document;
  document.Attach(CreateEngineObject(kDocumentProgId), false);
  if (!document.Get()) platform::MacroRaise(platform::E_NOTIMPL);
  MacroValue code;
  static_cast<void>(CallMethodByName(document.Get(), kOpen, &code, {MacroCallArg::Text(file.c_str())}));
  static_cast<void>(CallMethodByName(document.Get(), kClose, nullptr));
  return code.ToLong();
}

bool Usable(std::int32_t code) { return code == 0 || code == -16 || code == -17; }

// The macro file to load, or empty when there is none to run from.
std::u16string MacroFileToLoad() {
  MacroStringRef registered;
  GetMacroFilePath(registered);
  const std::u16string f(registered.GetText(), registered.GetLength());
  const std::int32_t code = OpenCode(f);
  if (Usable(code)) return f;
  if (code == kOpenMakeAnew) {
    CallShellService(ShellServices().saveNewMacroFile, f);
    return {};
  }
  MacroValue home;
  CallLibrarySetting(kHomeFunction, nullptr, nullptr, home);
  const std::u16string f2 = ValueText(home) + kUserMacroFileName;
  const std::int32_t second = OpenCode(f2);
  if (second == kOpenMakeAnew) {
    CallShellService(ShellServices().saveNewMacroFile, f2);
  } else if (!Usable(second)) {
    return {};
  }
  MacroValue placeholders;
  placeholders.MakeArray();
  SetArrayElement(placeholders, MacroCallArg::Text(f2.c_str()), {MacroCallArg::Text(kFilePlaceholder)});
  static_cast<void>(ShowErrorMessage(kMessageUserMacroFile, &placeholders, 1, false));
  static_cast<void>(SetMacroFileName(f2.c_str()));
  return f2;
}

void RunGreyedOut(const char16_t* name, std::int32_t grayId, std::int32_t kind) {
  SetRunningAutoMacroKind(kind);
  bool queued = false;
  try {
    SetGrayoutQueueIds({grayId});
    queued = true;
    MacroArgList args(2);
    MacroStringRef text(name);
    args.Slot(0)->SetString(text);
    args.Slot(1)->SetLong(0);
    MacroValue ignored;
    RunSystemMacroByName(args, ignored);
    ResetGrayoutQueueIds({grayId});
    SetRunningAutoMacroKind(0);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    if (queued) ResetGrayoutQueueIds({grayId});
  }
}

}  // namespace

std::int32_t AutoExecRanFlag() { return gAutoExecRan; }
void ResetAutoMacrosForTests() { gAutoExecRan = 0; }

void RunAutomaticMacroOf(IUvraObject* macros, const char16_t* name, std::int32_t grayId, std::int32_t kind) {
  if (!macros) return;
  if (!GetTextProperty(macros, kFullName).empty()) {
    if (CallDefaultMemberChecked(macros, name) == 0) return;
    RunGreyedOut(name, grayId, kind);
    return;
  }
  const std::u16string file = MacroFileToLoad();
  if (file.empty()) return;
  bool listed = false;
  try {
    MacroValue list;
    static_cast<void>(CallMethodByName(macros, kGetList, &list, {MacroCallArg::Text(file.c_str())}));
    listed = platform::MacroTypeOf(list.tag) == platform::kMacroArray && ArrayPathExists(list, {MacroCallArg::Text(name)});
    if (listed) static_cast<void>(CallMethodByName(macros, kLoad, nullptr, {MacroCallArg::Text(file.c_str())}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return;
  }
  if (!listed) return;
  if (kind == kAutoExec) {
    // The rest of start-up runs before the macro itself.
    SetRunningAutoMacroKind(kind);
    CallShellService(ShellServices().completeStartup);
    gAutoExecRan = 1;
  }
  RunGreyedOut(name, grayId, kind);
}

void BindAutoMacroFunctions() {
  MacroNeighbours().runAutomaticMacro = &RunAutomaticMacroOf;
  ShellServices().autoExecRan = &AutoExecRanFlag;
}

}  // namespace mavo::mavolib

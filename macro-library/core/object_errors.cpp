#include "macro-library/core/object_errors.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/object_error_table_data.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::HRESULT;

static_assert(sizeof(kObjectErrorRows) / sizeof(kObjectErrorRows[0]) == kObjectErrorRowCount);

namespace {

std::int32_t gObjectCallFlag = 0;

constexpr char16_t kBreakKeySave[] = u"GetBreakKeySave";
constexpr char16_t kProjects[] = u"Projects";
constexpr char16_t kItem[] = u"Item";
constexpr char16_t kSystemProject[] = u"Mavo";
constexpr char16_t kTemporaryChangeCurrent[] = u"TemporaryChangeCurrent";
constexpr char16_t kRunStatement[] = u"MAVO_RunStatement";
constexpr char16_t kRunFileMacro[] = u"MAVO_RunFileMacro";

// A run of message numbers that map to consecutive rows from firstRow.
struct MessageRun {
  std::int32_t first;
  std::int32_t last;
  std::int32_t firstRow;
};

constexpr MessageRun kMessageRuns[] = {
    {0x010104D7, 0x010104D7, 3},  {0x01010838, 0x0101083B, 4},  {0x0101083E, 0x0101083E, 11},
    {0x01010855, 0x01010855, 12}, {0x01010867, 0x01010867, 13}, {0x01010868, 0x01010868, 91},
    {0x01010869, 0x01010869, 14}, {0x0101086B, 0x0101086F, 27}, {0x01010875, 0x01010875, 32},
    {0x01010876, 0x01010877, 15}, {0x01010878, 0x01010878, 33}, {0x01010898, 0x010108AC, 34},
    {0x010108AE, 0x010108C1, 55}, {0x010108C2, 0x010108C2, 17}, {0x010108C3, 0x010108C4, 75},
    {0x010108FC, 0x010108FD, 77}, {0x01010907, 0x01010908, 18}, {0x01010960, 0x01010960, 79},
    {0x01010A28, 0x01010A29, 81}, {0x01010A2A, 0x01010A2A, 91}, {0x01010A2B, 0x01010A2B, 1},
    {0x01010A2C, 0x01010A2D, 83}, {0x01010A2F, 0x01010A30, 85}, {0x0103000C, 0x0103000C, 90},
    {0x010307CF, 0x010307CF, 22}, {0x010307D0, 0x010307D0, 20}, {0x010307D1, 0x010307D1, 9},
    {0x010307D2, 0x010307D2, 25}, {0x010307DC, 0x010307DC, 21}, {0x010307E2, 0x010307E2, 8},
    {0x01030849, 0x01030849, 4},  {0x0103084D, 0x0103084D, 18}, {0x0103084E, 0x0103084E, 26},
    {0x0103084F, 0x0103084F, 23}, {0x01030870, 0x01030870, 10}, {0x01030874, 0x01030874, 24},
    {0x01030961, 0x01030961, 79}, {0x01030962, 0x01030962, 89}, {0x01030A2E, 0x01030A2E, 80},
    {0x01052722, 0x01052722, 1},
};

// Numbers that are not rows but OLE exceptions of a status.
struct MessageException {
  std::int32_t message;
  HRESULT status;
};

constexpr MessageException kMessageExceptions[] = {
    {0x010307D3, static_cast<HRESULT>(0x8007000Fu)},
    {0x010307D8, static_cast<HRESULT>(0x80030002u)},  // STG_E_FILENOTFOUND
    {0x010307DE, static_cast<HRESULT>(0x80030003u)},  // STG_E_PATHNOTFOUND
    {0x01052711, platform::DISP_E_BADINDEX},
};
constexpr std::int32_t kOutOfMemoryMessages[] = {0x01010A36, 0x0103000A};
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x8001FFFFu);  // RPC_E_UNEXPECTED

constexpr std::int32_t kMaxCountArgument = 1;
constexpr std::int32_t kCloseParamLowest = 1;
constexpr std::int32_t kCloseParamHighest = 3;

enum RunKind : std::int32_t { kRunSystemMacro = 1, kRunStatementKind = 3, kRunFileKind = 9 };

// ---- By-name functions --------------------------------------------------

void RaiseMavoObjectError(MacroArgList& args, MacroValue&) { RaiseObjectError(args.GetArg(0)->ToLong()); }

void GetMavoCloseParam(MacroArgList& args, MacroValue& result) {
  if (args.GetArg(0)->ToLong() > kMaxCountArgument) {
    platform::MacroRaiseStandardError(platform::kMacroErrorWrongArgumentCount);
  }
  const std::int32_t value = args.GetArg(1)->ToLong();
  if (value < kCloseParamLowest || value > kCloseParamHighest) {
    platform::MacroRaiseStandardError(platform::kMacroErrorInvalidArgumentValue);
  }
  result.SetLong(value);
}

void CheckMaxArgNum(MacroArgList& args, MacroValue&) {
  if (args.GetArg(0)->ToLong() > args.GetArg(1)->ToLong()) {
    platform::MacroRaiseStandardError(platform::kMacroErrorWrongArgumentCount);
  }
}

// ONRUNSYSMACRO (text, kind): a system macro by name, a statement or a
// macro file, in the system project and under the object-call flag.
void OnRunSysMacro(MacroArgList& args, MacroValue&) {
  MacroValue project;
  SwitchToSystemProject(project);
  ObjectCallScope flag;
  automation::MacroStringRef text;
  args.GetArg(0)->ToString(text);
  switch (args.GetArg(1)->ToLong()) {
    case kRunSystemMacro: {
      MacroArgList run(2);
      run.Slot(0)->SetString(text);
      run.Slot(1)->SetBool(0);
      MacroValue scratch;
      RunSystemMacroByName(run, scratch);
      return;
    }
    case kRunStatementKind:
      CallGlobalFunction(kRunStatement, nullptr, {MacroCallArg::String(text), MacroCallArg::Bool(false)});
      return;
    case kRunFileKind:
      CallGlobalFunction(kRunFileMacro, nullptr, {MacroCallArg::String(text), MacroCallArg::Bool(false)});
      return;
    default:
      return;
  }
}

}  // namespace

const ObjectErrorRow* ObjectErrorOfRow(std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= kObjectErrorRowCount) return nullptr;
  return &kObjectErrorRows[static_cast<std::size_t>(row)];
}

void RaiseObjectError(std::int32_t row) {
  if (!ObjectErrorOfRow(row)) row = kObjectErrorFailed;
  const ObjectErrorRow& e = *ObjectErrorOfRow(row);
  platform::MacroErrorDetails details;
  details.number = kObjectErrorNumberBase + row;
  details.description = std::u16string(e.message);
  details.status = e.status;
  details.errorCode = e.code;
  details.helpFile = kLibraryHelpFile;
  details.helpContext = kObjectErrorHelpContextBase + row;
  details.helpValue = kObjectErrorHelpValue;
  const platform::MacroErrorClass* errorClass = platform::MacroErrorClassByIndex(e.errorClass);
  platform::MacroRaiseDescribed(errorClass ? *errorClass : platform::MacroErrorClassOfCode(e.status),
                                static_cast<HRESULT>(e.status), std::move(details));
}

std::int32_t MapMessageToObjectError(std::int32_t message) {
  if (message == 0) return -1;
  for (const MessageRun& run : kMessageRuns) {
    if (message >= run.first && message <= run.last) return run.firstRow + (message - run.first);
  }
  for (const std::int32_t m : kOutOfMemoryMessages) {
    if (message == m) throw std::bad_alloc();
  }
  for (const MessageException& e : kMessageExceptions) {
    if (message == e.message) platform::MacroRaise(e.status);
  }
  platform::MacroRaise(kUnexpected);
}

std::int32_t ObjectCallFlag() { return gObjectCallFlag; }

std::int32_t SetObjectCallFlag(std::int32_t value) {
  gObjectCallFlag = value;
  return value;
}

bool IsObjectCallActive() { return gObjectCallFlag == 1; }

void ObjectCallGuard(GuardedObjectKind kind, bool usable, const std::function<void()>& invoke) {
  if (kind == GuardedObjectKind::kKeisenTableName) {
    if (usable) invoke();
    return;
  }
  if (!usable && kind != GuardedObjectKind::kDocuments) RaiseObjectError(kObjectErrorInvalidObject);
  if (kind == GuardedObjectKind::kDocument || kind == GuardedObjectKind::kDocuments) {
    MacroObjectRef engine;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMacroEngine, engine), kBreakKeySave, nullptr,
                                       {MacroCallArg::Bool(false)}));
  }
  const std::int32_t savedMode = GetLibraryWarningMode();
  // Both come back however the member ends.
  struct Restore {
    std::int32_t mode;
    ~Restore() { SetLibraryWarningMode(mode); }
  } restore{savedMode};
  SetLibraryWarningMode(1);
  ObjectCallScope flag;
  invoke();
}

void SwitchToSystemProject(platform::MacroValueRecord& holder) {
  MacroObjectRef application;
  IUvraObject* app = GetApplicationObject();
  if (!app) return;
  application.Attach(app, false);
  MacroObjectRef projects, project;
  IUvraObject* system = GetObjectProperty(GetObjectProperty(app, kProjects, projects), kItem, project,
                                          {MacroCallArg::Text(kSystemProject)});
  static_cast<void>(CallMethodByName(system, kTemporaryChangeCurrent, &holder));
}

void BindObjectErrorFunctions() {
  static_cast<void>(BindLibraryFunction(u"RAISEMAVOOBJECTERROR", &RaiseMavoObjectError));
  static_cast<void>(BindLibraryFunction(u"GETMAVOCLOSEPARAM", &GetMavoCloseParam));
  static_cast<void>(BindLibraryFunction(u"CHECKMAXARGNUM", &CheckMaxArgNum));
  static_cast<void>(BindLibraryFunction(u"ONRUNSYSMACRO", &OnRunSysMacro));
}

}  // namespace mavo::mavolib

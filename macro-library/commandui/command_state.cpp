#include "macro-library/commandui/command_state.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kInitializeGrayout[] = u"InitializeGrayoutLibrary";
constexpr char16_t kFreeGrayout[] = u"FreeGrayoutLibrary";
constexpr char16_t kSetQueue[] = u"SetGrayoutQueue";
constexpr char16_t kResetQueue[] = u"ResetGrayoutQueue";
constexpr char16_t kSetWindowQueue[] = u"SetWindowGrayoutQueue";
constexpr char16_t kResetWindowQueue[] = u"ResetWindowGrayoutQueue";
constexpr char16_t kMenubarGrayout[] = u"DisableMenubarGrayout";
constexpr char16_t kInterface[] = u"Interface";
constexpr char16_t kEstablishSession[] = u"EstablishSession";
constexpr char16_t kWindowHandle[] = u"WindowHandle";

std::int32_t gGrayoutOff = 0;

void QueueEach(const char16_t* member, MacroArgList& ids) {
  MacroObjectRef status;
  IUvraObject* object = TakeGlobalObject(kHostMavoStatus, status);
  for (std::uint32_t i = 0; i < ids.GetCount(); ++i) {
    static_cast<void>(CallMethodByName(object, member, nullptr, {MacroCallArg::Long(ids.GetArg(i)->ToLong())}));
  }
}

// The window that is active at each identifier's call: its handle is read
// afresh every time, and the last one read stays in result.
void QueueEachForWindow(const char16_t* member, MacroArgList& ids, MacroValue& result) {
  MacroObjectRef status;
  IUvraObject* object = TakeGlobalObject(kHostMavoStatus, status);
  for (std::uint32_t i = 0; i < ids.GetCount(); ++i) {
    std::int32_t handle = 0;
    {
      MacroObjectRef window;
      static_cast<void>(GetPropertyByName(TakeGlobalObject(kHostWindow, window), kWindowHandle, result));
      handle = result.ToLong();
    }
    const std::int32_t id = ids.GetArg(i)->ToLong();
    static_cast<void>(CallMethodByName(object, member, nullptr, {MacroCallArg::Long(handle), MacroCallArg::Long(id)}));
  }
}

// ---- The by-name functions ---------------------------------------------------

void InitMavoStatusFunction(MacroArgList&, MacroValue& result) { result.SetBool(InitializeStatusObject()); }

void FreeMavoStatusFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kFreeGrayout, nullptr));
}

void AttachMavoStatusFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef control;
  result.SetBool(EstablishHostSession(ArgumentObject(*args.GetArg(0), control)));
}

void SetGrayoutModeFunction(MacroArgList& args, MacroValue&) { SetGrayoutQueueIds(args); }
void ResetGrayoutModeFunction(MacroArgList& args, MacroValue&) { ResetGrayoutQueueIds(args); }
void SetGrayoutModeWinFunction(MacroArgList& args, MacroValue& result) { QueueEachForWindow(kSetWindowQueue, args, result); }
void ResetGrayoutModeWinFunction(MacroArgList& args, MacroValue& result) {
  QueueEachForWindow(kResetWindowQueue, args, result);
}

void DisableGrayoutFunction(MacroArgList& args, MacroValue& result) {
  result.SetBool(SetGrayoutOff(args.GetArg(0)->ToBool() ? 1 : 0));
}

void DisableMenubarGrayoutFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef status;
  IUvraObject* object = TakeGlobalObject(kHostMavoStatus, status);
  MacroValue before;
  static_cast<void>(GetPropertyByName(object, kMenubarGrayout, before));
  static_cast<void>(PutPropertyByName(object, kMenubarGrayout, {MacroCallArg::Bool(args.GetArg(0)->ToBool())}));
}

}  // namespace

std::int32_t InitializeStatusObject() {
  gGrayoutOff = 0;
  MacroObjectRef status;
  try {
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kInitializeGrayout, nullptr));
    return 1;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

void SetGrayoutQueueIds(MacroArgList& ids) { QueueEach(kSetQueue, ids); }

void ResetGrayoutQueueIds(MacroArgList& ids) { QueueEach(kResetQueue, ids); }

std::int32_t SetGrayoutOff(std::int32_t value) {
  const std::int32_t previous = gGrayoutOff;
  gGrayoutOff = value;
  return previous;
}

std::int32_t GrayoutOff() { return gGrayoutOff; }

// The session record passes as it is: the handles it holds, never a pointer
// into this library.
std::int32_t EstablishHostSession(IUvraObject* window) {
  try {
    MacroObjectRef status;
    MacroValue session;
    static_cast<void>(GetPropertyByName(TakeGlobalObject(kHostMavoStatus, status), kInterface, session));
    platform::MacroDataBlockHandle buffer{};
    platform::MacroFillDataBlock(session, buffer);
    if (!window) platform::MacroRaise(platform::kMacroErrorInvalidValue);
    static_cast<void>(CallMethodByName(window, kEstablishSession, nullptr, {MacroCallArg::DataBlock(&buffer)}));
    return 1;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

void BindCommandStateFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITMAVOSTATUS", &InitMavoStatusFunction));
  static_cast<void>(BindLibraryFunction(u"FREEMAVOSTATUS", &FreeMavoStatusFunction));
  static_cast<void>(BindLibraryFunction(u"ATTACHMAVOSTATUS", &AttachMavoStatusFunction));
  static_cast<void>(BindLibraryFunction(u"SETGRAYOUTMODE", &SetGrayoutModeFunction));
  static_cast<void>(BindLibraryFunction(u"RESETGRAYOUTMODE", &ResetGrayoutModeFunction));
  static_cast<void>(BindLibraryFunction(u"SETGRAYOUTMODEWIN", &SetGrayoutModeWinFunction));
  static_cast<void>(BindLibraryFunction(u"RESETGRAYOUTMODEWIN", &ResetGrayoutModeWinFunction));
  static_cast<void>(BindLibraryFunction(u"DISABLEGRAYOUT", &DisableGrayoutFunction));
  static_cast<void>(BindLibraryFunction(u"DISABLEMENUBARGRAYOUT", &DisableMenubarGrayoutFunction));
}

}  // namespace mavo::mavolib

#include "macro-library/appshell/wait_cursor.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {

constexpr char16_t kCreateCursorFunction[] = u"CreateCursor";
// The host's own meaning; passed as they are.
constexpr std::int32_t kCursorKind = 11;
constexpr std::int32_t kCursorMode = 2;

platform::IUvraObject* gStartupWaitCursor = nullptr;

}  // namespace

platform::IUvraObject* CreateWaitCursor() {
  automation::MacroValue answer;
  CallGlobalFunction(kCreateCursorFunction, &answer, {MacroCallArg::Long(kCursorKind), MacroCallArg::Long(kCursorMode)});
  automation::MacroObjectRef holder;
  platform::IUvraObject* object = TakeObject(answer, holder);
  if (object) object->AddRef();
  return object;
}

// A second hold (the operation settings applied again) lets the first one
// go: otherwise its reference would keep the cursor up past CLEARWAITCURSOR.
void HoldStartupWaitCursor(platform::IUvraObject* object) {
  if (object) object->AddRef();
  platform::IUvraObject* before = gStartupWaitCursor;
  gStartupWaitCursor = object;
  if (before) before->Release();
}

bool HoldsStartupWaitCursor() { return gStartupWaitCursor != nullptr; }

void ReleaseStartupWaitCursor() {
  platform::IUvraObject* held = gStartupWaitCursor;
  gStartupWaitCursor = nullptr;
  if (held) held->Release();
}

void ClearWaitCursorFunction(automation::MacroArgList&, automation::MacroValue&) { ReleaseStartupWaitCursor(); }

void GetWaitCursorObjectFunction(automation::MacroArgList&, automation::MacroValue& result) {
  platform::IUvraObject* cursor = CreateWaitCursor();
  if (!cursor) return;
  result.SetObject(cursor, automation::kObjectAddRef);
  cursor->Release();
}

}  // namespace mavo::mavolib

#include "macro-library/appshell/progress_and_fitting.h"

#include <cstdint>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kMeterProgId[] = u"OV.MeterCtrl.1";
constexpr char16_t kMeterName[] = u"Progress";
constexpr char16_t kMeterCaption[] = u" ";
constexpr char16_t kPlacedBy[] = u"InputMode";
constexpr char16_t kInsertedAfter[] = u"Guidance2";
constexpr std::int32_t kMeterLeft = -1;
constexpr std::int32_t kMeterWidth = 107;
constexpr std::int32_t kMeterLinkSpace = 5;

// The meter's control, into holder; null when the bar has none.
IUvraObject* FindMeter(IUvraObject* controls, MacroObjectRef& holder) {
  try {
    MacroValue got;
    CallDefaultMember(controls, got, {MacroCallArg::Text(kMeterName)});
    return TakeObject(got, holder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return nullptr;
  }
}

IUvraObject* InsertMeter(IUvraObject* controls, std::int32_t top, std::int32_t height, MacroObjectRef& holder) {
  MacroValue made;
  static_cast<void>(CallMethodByName(controls, u"InsertAfter", &made,
                                     {MacroCallArg::Text(kMeterProgId), MacroCallArg::Text(kMeterName),
                                      MacroCallArg::Text(kMeterCaption), MacroCallArg::Long(kMeterLeft),
                                      MacroCallArg::Long(top), MacroCallArg::Long(kMeterWidth),
                                      MacroCallArg::Long(height), MacroCallArg::Text(kInsertedAfter)}));
  IUvraObject* meter = TakeObject(made, holder);
  PutBoolMember(meter, u"Visible", true);
  PutLongMember(meter, u"BorderStyle", 0);
  PutLongMember(meter, u"Link", 1);
  PutLongMember(meter, u"LinkSpace", kMeterLinkSpace);
  PutBoolMember(meter, u"VariableSize", false);
  return meter;
}

}  // namespace

void ShowProgressMeter(std::int32_t status, std::int32_t percent) {
  if (status != kProgressRunning && status != kProgressEnded) return;
  MacroObjectRef bar, controlsHolder;
  IUvraObject* statusBar = TakeGlobalObject(kHostStatusBar, bar);
  IUvraObject* controls = GetObjectProperty(statusBar, u"Controls", controlsHolder);
  if (status == kProgressEnded) {
    static_cast<void>(CallMethodByName(controls, u"Remove", nullptr, {MacroCallArg::Text(kMeterName)}));
    static_cast<void>(CallMethodByName(statusBar, u"Refresh", nullptr));
    return;
  }
  MacroValue placedBy;
  CallDefaultMember(controls, placedBy, {MacroCallArg::Text(kPlacedBy)});
  MacroObjectRef gadgetHolder;
  IUvraObject* gadget = TakeObject(placedBy, gadgetHolder);
  const std::int32_t top = HeldLength(static_cast<std::int64_t>(GetLongProperty(gadget, u"Top")) + 1);
  const std::int32_t height = HeldLength(static_cast<std::int64_t>(GetLongProperty(gadget, u"Height")) - 2);
  MacroObjectRef meterHolder;
  IUvraObject* meter = FindMeter(controls, meterHolder);
  if (!meter) meter = InsertMeter(controls, top, height, meterHolder);
  MacroObjectRef inner;
  IUvraObject* control = GetObjectProperty(meter, u"Control", inner);
  PutLongMember(control, u"Appearance", 1);
  PutLongMember(control, u"BorderStyle", 0);
  PutBoolMember(control, u"DrawPercentage", false);
  PutLongMember(control, u"Value", percent);
}

}  // namespace mavo::mavolib

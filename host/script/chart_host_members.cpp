/*
 * Adds ChartFormats to the application object and supplies the ThisDateTime function, both by
 * calling into the macro engine. The formats collection is created at the first read of the
 * property and then held by the property's closure, so later reads share one object. ThisDateTime
 * is put together from two engine functions at each call. Failed creations and failed engine calls
 * are raised as macro errors.
 */
#include "host/script/chart_host_members.h"

#include <memory>
#include <string>

#include "host/script/host_object.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kFormatsProgId[] = "OV.ChartFormats.1";

IUvraObject* MakeFormats() {
  IUnknown* unknown = nullptr;
  if (Failed(CreateObject(kFormatsProgId, IID_IUnknown, reinterpret_cast<void**>(&unknown))) || !unknown) {
    MacroRaise(REGDB_E_CLASSNOTREG);
  }
  // The query takes the reference it is given.
  IUvraObject* formats = QueryUvraObject(unknown);
  if (!formats) MacroRaise(E_NOINTERFACE);
  return formats;
}

// The text a clock function of the engine answers.
std::u16string ClockText(std::u16string_view function) {
  MacroValueRecord r{kTagEmpty, 0, {}};
  const HRESULT hr = MacroCallGlobal(function, nullptr, 0, r);
  // The text is taken before the reset, and the reset comes before the raise, which would
  // otherwise skip it.
  std::u16string text = Failed(hr) ? std::u16string() : HostText(r);
  MacroResetValue(r);
  if (Failed(hr)) MacroRaise(hr);
  return text;
}

}  // namespace

void AddChartFormatsMember(HostObject& application) {
  auto formats = std::make_shared<Held<IUvraObject>>();
  application.AddProperty(u"ChartFormats", [formats](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // A creation that raises leaves the holder empty, so the next read tries again.
    if (!formats->get()) *formats = Held<IUvraObject>(MakeFormats());
    if (args.count == 0) return SetHostObject(r, formats->get());
    MacroResetValue(r);
    const HRESULT hr = MacroCallByName(*formats->get(), u"Item", kInvokeMethod | kInvokeGet, &HostArg(args, 0), 1, r);
    if (Failed(hr)) MacroRaise(hr);
  });
}

MacroGlobalFunction ChartHostFunction(std::u16string_view name) {
  if (UvraSameName(name, u"ThisDateTime")) {
    return [](MacroArgFrame&, MacroValueRecord& r) {
      const std::u16string date = ClockText(u"ThisDate");
      std::u16string time = ClockText(u"ThisTime");
      // The engine's time may come with its date before it.
      if (const std::size_t space = time.rfind(u' '); space != std::u16string::npos) time = time.substr(space + 1);
      // "2024/05/06" and "1899/12/30 09:08:07" give "2024/05/06 09:08:07"; a time without a space
      // is used whole.
      SetHostText(r, date + u" " + time);
    };
  }
  return {};
}

}  // namespace mavo::host

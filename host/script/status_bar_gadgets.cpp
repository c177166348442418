#include "host/script/status_bar_gadgets.h"

#include <array>
#include <cstdio>

#include "host/script/host_object.h"
#include "host/script/journal_control.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kSampleProgId[] = u"OV.TxtAtrSampleCtrl.1";

constexpr std::array<const char16_t*, 13> kSeeded{
    u"StartGadget", u"Guidance",    u"Guidance2",   u"ComHistory",  u"RIGHT",       u"F1_5",       u"F1_10",
    u"OV_MENU_HELP", u"Zudozu", u"ZudozuKei_1", u"ZudozuKei_2", u"ZudozuKei_3", u"ZudozuKei_4"};

// A long the sample keeps; each put journalled.
HostObject::Body JournalledLong(std::vector<std::string>& journal, std::string shown) {
  auto value = std::make_shared<std::int32_t>(0);
  std::vector<std::string>* j = &journal;
  return [j, shown, value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, *value);
    *value = HostLong(HostPutValue(args));
    j->push_back(shown + "=" + std::to_string(*value));
  };
}

}  // namespace

std::span<const char16_t* const> SeededStatusBarControls() { return kSeeded; }

HostObject* MakeHostedStatusControl(std::vector<std::string>& journal, const std::string& prefix,
                                    std::u16string_view progId) {
  if (!UvraSameName(progId, kSampleProgId)) return new JournalControl(journal, prefix);
  // The sample draws a line style or a fill pattern in a colour; it has no
  // other member.
  auto* sample = new HostObject();
  for (const char16_t* name : {u"DisplayType", u"LineStyle", u"PatternType", u"COLOR"}) {
    sample->AddProperty(name, JournalledLong(journal, prefix + "." + Utf16ToUtf8(name)));
  }
  return sample;
}

void AddKeysByName(HostObject& keys, std::function<IUvraObject*()> table) {
  const auto item = [&keys, table](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    IUvraObject* t = table();
    MacroValueRecord mode{kTagEmpty, 0, {}};
    if (Failed(MacroGetProperty(keys, u"Mode", mode))) MacroResetValue(mode);
    MacroValueRecord ignored{kTagEmpty, 0, {}};
    static_cast<void>(MacroCallByName(*t, u"Mode", kInvokePut, &mode, 1, ignored));
    MacroResetValue(mode);
    MacroResetValue(ignored);
    MacroValueRecord name{kTagEmpty, 0, {}};
    SetHostText(name, HostText(HostArg(args, 0)));
    MacroValueRecord found{kTagEmpty, 0, {}};
    const HRESULT hr = MacroCallByName(*t, u"Item", kInvokeMethod, &name, 1, found);
    MacroResetValue(name);
    if (Failed(hr)) {
      MacroResetValue(found);
      MacroRaise(hr);
    }
    if (MacroTypeOf(found.tag) == kMacroObject) {
      SetHostCopy(r, found);
    } else {
      SetHostObject(r, nullptr);
    }
    MacroResetValue(found);
  };
  keys.SetDefault(item);
  keys.AddMethod(u"Item", item);
}


}  // namespace mavo::host

#include "host/script/link_navigator.h"

#include <string>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/hyperlink_library.h"
#include "platform/text/codepage.h"

namespace mavo::host {

namespace {

using namespace platform;

constexpr char16_t kParseCommandLine[] = u"MAVOPARSECOMMANDLINE";
constexpr std::int32_t kSecondPass = 2;

// Non-zero when the library took the option without an error.
std::int32_t Navigate(const std::string& parameter) {
  const std::u16string text = AnsiToUnicode(parameter);
  // The hyperlink library never hands a parameter with a quote in it.
  if (text.find(u'"') != std::u16string::npos) return 0;
  MacroValueRecord args[2] = {{kTagEmpty, 0, {}}, {kTagEmpty, 0, {}}};
  SetHostText(args[0], u"/HLINK \"" + text + u"\"");
  SetHostLong(args[1], kSecondPass);
  MacroValueRecord answer{kTagEmpty, 0, {}};
  const HRESULT hr = MacroCallGlobal(kParseCommandLine, args, 2, answer);
  for (MacroValueRecord& a : args) MacroResetValue(a);
  MacroResetValue(answer);
  return Succeeded(hr) ? 1 : 0;
}

}  // namespace

void InstallLinkNavigator() { SetHyperlinkNavigator(&Navigate); }

void UninstallLinkNavigator() { SetHyperlinkNavigator(nullptr); }

}  // namespace mavo::host

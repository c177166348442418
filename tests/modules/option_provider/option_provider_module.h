#pragma once
// The test module libmavooptionprovider.so: an option provider class that
// the fixed-form tests register under a ProgID. What it answers follows the
// query text it is given:
//   OpenOptionList(q)   the parts of q between "|" as the list's strings
//   SelectOption(q ...) q "notimpl": E_NOTIMPL; "cancel": S_FALSE; "long":
//                       a counted string of 300 units "x"; else the
//                       counted string "選択:" + the current value
//   Query(w, q, out)    with out: S_OK and q + "+"; without: S_OK
//   GetProviderName     "試験の提供元"
// Every call is counted; CallCount() of the module answers the count.

#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"

namespace mavo::tests::optionprovider {

inline constexpr char kModuleFileName[] = "libmavooptionprovider.so";
inline constexpr platform::CLSID kClsid{0x7E3A41C0, 0x2B6D, 0x4F18, {0x9A, 0x51, 0x0C, 0x3E, 0x72, 0xD4, 0x18, 0x65}};

[[nodiscard]] inline platform::HRESULT RegisterUnder(const std::string& progId) {
  platform::ControlClassRegistration reg;
  reg.modulePath = platform::ProgramFolder() + "/" + kModuleFileName;
  reg.clsid = kClsid;
  reg.progId = progId;
  reg.typeName = "Mavo Option Provider Test";
  return platform::RegisterControlClass(reg);
}

}  // namespace mavo::tests::optionprovider

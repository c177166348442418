#pragma once
// The automation object's argument and result helpers.

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"

namespace mavo::sgml {

// Argument i as text; empty when it is missing.
inline std::u16string PublicArg(automation::MacroArgList& args, std::uint32_t i) {
  if (i >= args.GetCount()) return {};
  automation::MacroStringRef s;
  args.GetArg(i)->ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

inline std::int32_t PublicLong(automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? args.GetArg(i)->ToLong() : 0;
}

inline void PublicText(automation::MacroValue& result, const char16_t* text) {
  automation::MacroStringRef r(text ? text : u"");
  result.SetString(r);
}

inline void PublicBool(automation::MacroValue& result, bool value) { static_cast<void>(result.SetBool(value ? 1 : 0)); }

}  // namespace mavo::sgml

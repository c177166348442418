/*
 * Turns a value into short text by testing its type, the special kinds first, and leaves what
 * remains to the general text conversion. Arrays call back into the same function for each
 * element, and a call's arguments are joined from the same texts.
 */
#include "host/script/journal_text.h"

#include <cstdio>

#include "host/script/host_object.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

std::string JournalText(const MacroValueRecord& v) {
  const std::uint32_t type = MacroTypeOf(v.tag);
  if (type == kMacroObject) {
    // Nothing has the object type too, so its address is compared before a member is asked for.
    if (v.payload.object == MacroNothing()) return "nothing";
    // The engine's error object shows its code.
    MacroValueRecord code{kTagEmpty, 0, {}};
    std::string shown = "object";
    if (v.payload.object->MemberNumberOfName(u"Code") >= 0 && Succeeded(MacroGetProperty(*v.payload.object, u"Code", code))) {
      char hex[16];
      // Unsigned, so a failure code of -2147352567 shows as 80020009.
      std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(HostLong(code)));
      shown = std::string("error ") + hex;
    }
    MacroResetValue(code);
    return shown;
  }
  if (type == kMacroArray) {
    std::string s = "{";
    bool first = true;
    // Index and key are dropped: True followed by an empty array gives "{True,{}}".
    MacroArrayVisit(v, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
      s += (first ? "" : ",") + JournalText(e);
      first = false;
    });
    return s + "}";
  }
  if (type == kMacroDataBlock) return "buffer of " + std::to_string(MacroDataBlockBytes(v.payload.data.block).size());
  if (type == MacroTypeOf(kTagEmpty)) return "empty";
  if (type == MacroTypeOf(kTagBool)) return HostBool(v) ? "True" : "False";
  return Utf16ToUtf8(HostText(v));
}

std::string JournalArgs(const MacroArgFrame& args) {
  std::string s;
  for (std::uint32_t i = 0; i < args.count; ++i) s += (i ? "," : "") + JournalText(HostArg(args, i));
  return s;
}

}  // namespace mavo::host

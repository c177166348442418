/*
 * Gives a window two properties that store what is put on them, and a method that makes one coming
 * put fail. All three share one flag, so whichever property is put next takes the refusal, while
 * each keeps a value of its own.
 */
#include "host/script/keisen_window_members.h"

#include <memory>

#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

std::string ShownKind(const MacroValueRecord& v) {
  switch (MacroTypeOf(v.tag)) {
    case kMacroEmpty: return "Empty";
    case kMacroObject: return v.payload.object && v.payload.object != MacroNothing() ? "object" : "Nothing";
    default: return "value";
  }
}

}  // namespace

void AddKeisenWindowMembers(HostObject& window, std::function<void(std::string)> note) {
  auto refuse = std::make_shared<bool>(false);
  // The test's own: RefuseNextKeisenPut() makes the next put of either
  // property raise, as a window that is going away does.
  window.AddMethod(u"RefuseNextKeisenPut", [refuse](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { *refuse = true; });
  for (const char16_t* name : {u"KeisenMakeObject", u"KeisenModifyObject"}) {
    auto value = NewValue();
    const std::string shown = "Window." + Utf16ToUtf8(name);
    window.AddProperty(name, [value, shown, note, refuse](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      // A get writes no line and leaves a pending refusal standing.
      if (!IsPut(flags)) return SetHostCopy(r, *value);
      // The flag is cleared before the raise, so one put fails and the value stored earlier stays.
      if (*refuse) {
        *refuse = false;
        note(shown + " refused");
        MacroRaise(E_FAIL);
      }
      const MacroValueRecord& put = HostPutValue(args);
      // An object put by reference reads "Window.KeisenMakeObject Set object".
      note(shown + ((flags & kInvokePutRef) != 0 ? " Set " : "=") + ShownKind(put));
      MacroResetValue(*value);
      MacroCopyValue(*value, put);
    });
  }
}

}  // namespace mavo::host

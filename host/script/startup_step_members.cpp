#include "host/script/startup_step_members.h"

#include "host/script/journal_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// A source's Name when it has one (a project element's macros), else how
// the journal shows the value.
std::string SourceName(const MacroValueRecord& source) {
  if (MacroTypeOf(source.tag) == kMacroObject && source.payload.object && source.payload.object != MacroNothing()) {
    MacroValueRecord name{kTagEmpty, 0, {}};
    if (Succeeded(MacroGetProperty(*source.payload.object, u"Name", name))) {
      const std::string shown = JournalText(name);
      MacroResetValue(name);
      return shown;
    }
    MacroResetValue(name);
  }
  return JournalText(source);
}

}  // namespace

void AddStartupStepMembers(HostObject& application, HostObject& dialogs, HostObject& workPlace,
                           std::function<void(std::string)> note) {
  application.AddMethod(u"Printer", [note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note("Application.Printer"); });
  Held<HostObject> macros = Make<HostObject>();
  macros->AddMethod(u"ReadFrom", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("Dialogs.Macros.ReadFrom " + SourceName(HostArg(args, 0)));
  });
  dialogs.AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, macros.get());
  });
  auto ime = NewValue();
  workPlace.AddProperty(u"DialogIME", [ime, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *ime);
    MacroResetValue(*ime);
    MacroCopyValue(*ime, HostPutValue(args));
    note("WorkPlace.DialogIME=" + JournalText(*ime));
  });
}

}  // namespace mavo::host

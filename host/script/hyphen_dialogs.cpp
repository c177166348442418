/*
 * Gives macros dialog objects that draw nothing: they keep the values put into them and report
 * puts and method calls as text through the note callback. MakeHyphenDialog builds the dialog, and
 * its Controls property makes controls on demand. A put to the meter's Value also calls the macro
 * function named in OnMeter, through a value the dialog and its controls share.
 */
#include "host/script/hyphen_dialogs.h"

#include <map>
#include <memory>

#include "host/script/journal_text.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kProgressDialog[] = u"Kelmo進捗";
constexpr char16_t kCandidateDialog[] = u"Hyphen2";
constexpr char16_t kMeter[] = u"Meter1";
// Where the candidate dialog stands, in screen units.
constexpr std::int32_t kPlace[] = {400, 300, 320, 180};

using Note = std::function<void(std::string)>;

// A property whose puts are noted as "<owner>.<name>=<value>".
HostObject::Body NotedProperty(const std::string& owner, const std::string& name, const Note& note,
                               std::function<void(const MacroValueRecord&)> after = nullptr) {
  // Get and put share this value through the captured pointer. A put stores, then notes, then runs
  // after, so the journal has its line even when after raises.
  auto value = NewValue();
  return [value, owner, name, note, after](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *value);
    MacroResetValue(*value);
    MacroCopyValue(*value, HostPutValue(args));
    note(owner + "." + name + "=" + JournalText(*value));
    if (after) after(*value);
  };
}

}  // namespace

// Notes carry the name as the caller spelled it, so the meter's value is noted as
// "<name>.Meter1.Value=" and the text.
HostObject* MakeHyphenDialog(std::u16string_view name, Note note) {
  const bool progress = UvraSameName(name, kProgressDialog);
  if (!progress && !UvraSameName(name, kCandidateDialog)) return nullptr;
  const std::string shown = Utf16ToUtf8(name);
  auto* dialog = new HostObject();
  auto onMeter = NewValue();
  auto controls = std::make_shared<std::map<std::u16string, Held<HostObject>>>();
  dialog->AddProperty(u"Name", [n = std::u16string(name)](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostText(r, n);
  });
  for (const char16_t* p : {u"Caption", u"Lock"}) dialog->AddProperty(p, NotedProperty(shown, Utf16ToUtf8(p), note));
  dialog->AddProperty(u"OnMeter", Stored(onMeter));
  dialog->AddProperty(u"Controls", [controls, shown, note, onMeter](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string control = HostText(HostArg(args, 0));
    auto& made = (*controls)[control];
    // A control is made at its first request and kept, so later requests for that name find the
    // same object with its values.
    if (!made.get()) {
      made = Make<HostObject>();
      const std::string owner = shown + "." + Utf16ToUtf8(control);
      const bool meter = UvraSameName(control, kMeter);
      made->AddProperty(u"Caption", NotedProperty(owner, "Caption", note));
      made->AddProperty(u"Value", NotedProperty(owner, "Value", note, [meter, onMeter](const MacroValueRecord& v) {
        // OnMeter is looked at on each put, so a macro may set it after fetching the meter. A
        // value that is not text means no call.
        if (!meter || MacroTypeOf(onMeter->tag) != kMacroString) return;
        MacroValueRecord arg{kTagEmpty, 0, {}};
        MacroCopyValue(arg, v);
        MacroValueRecord answer{kTagEmpty, 0, {}};
        const HRESULT hr = MacroCallGlobal(HostText(*onMeter), &arg, 1, answer);
        // Both records are reset before the raise, which would otherwise leave without releasing
        // them.
        MacroResetValue(arg);
        MacroResetValue(answer);
        if (Failed(hr)) MacroRaise(hr);
      }));
    }
    SetHostObject(r, made.get());
  });
  const char16_t* places[] = {u"Left", u"Top", u"Width", u"Height"};
  for (int i = 0; i < 4; ++i) {
    const std::int32_t at = kPlace[i];
    // Both dialogs answer with the same fixed place; the flags are ignored, so a put does not move
    // them.
    dialog->AddProperty(places[i], [at](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, at); });
  }
  // Closing is just noted; the object and its controls go on working while referenced.
  dialog->AddMethod(u"Close", [shown, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(shown + ".Close"); });
  dialog->AddMethod(u"DispResult", [shown, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    note(shown + ".DispResult");
  });
  return dialog;
}

}  // namespace mavo::host

/*
 * Builds scriptable dialogs whose buttons, boxes and answers exist only as values, with no window
 * of their own. MakeSearchDialog checks the name, then hangs a few fixed members on a
 * FreeVariables object, which grows further properties as macros name them. A macro reaches
 * controls through Controls(name), which has MakeControl build one on the first ask and hands back
 * the same one afterwards. The members of a control are closures over one shared BoxState, so what
 * one writes the others read. DoModal runs the macro named by OnModal first and only then takes an
 * answer from MessageBox. Focus, enabling and modal answers are reported through note.
 */
#include "host/script/search_dialogs.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "host/script/journal_control.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"

namespace mavo::host {

using namespace platform;

namespace {

// MakeSearchDialog compares these exactly, not with UvraSameName as the member and control names
// are.
constexpr std::u16string_view kDialogNames[] = {u"検索01", u"検索11", u"Jump06", u"検索02", u"検索05"};

// A dialog or control that keeps whatever is put under a name it lacks.
class FreeVariables final : public HostObject {
 public:
  // The lookup itself creates the member, so merely asking for an unknown name adds a property and
  // returns its new number. Null and empty names never create one.
  [[nodiscard]] std::int32_t MemberNumberOfName(const char16_t* name) override {
    const std::int32_t known = HostObject::MemberNumberOfName(name);
    if (known != kNoMember || !name || !*name) return known;
    // GetName/SetName with arguments stay the property Name's.
    const std::u16string_view n(name);
    // The length test keeps a bare "Get" or "Set" usable as a variable name. "Settings" also
    // starts with "Set", but no member "tings" exists, so it becomes a variable like any other.
    if (n.size() > 3 && (UvraSameName(n.substr(0, 3), u"Get") || UvraSameName(n.substr(0, 3), u"Set")) &&
        HostObject::MemberNumberOfName(std::u16string(n.substr(3)).c_str()) != kNoMember) {
      return kNoMember;
    }
    AddProperty(name, StoredValueBody());
    return HostObject::MemberNumberOfName(name);
  }
};

// The state behind one control, kept alive by the closures that hold it. Positions count UTF-16
// units. Clamp must follow every change of text, caret or selStart: with caret 5 in "abcdef",
// putting "abc" moves the caret to 3. It leaves selLength as it is.
struct BoxState {
  std::u16string text;
  std::int32_t caret = 0;
  std::int32_t selStart = 0;
  std::int32_t selLength = 0;
  bool enabled = true;
  std::int32_t focused = 0;  // how often SetFocus ran
  std::vector<std::u16string> entries;
  void Clamp() {
    const auto n = static_cast<std::int32_t>(text.size());
    caret = std::clamp(caret, 0, n);
    selStart = std::clamp(selStart, 0, n);
  }
};

// Into the call's by-reference argument i; a value passed by value takes nothing.
void WriteLongThrough(const MacroArgFrame& args, std::uint32_t i, std::int32_t n) {
  // A macro may pass fewer arguments than the method writes; the missing ones are skipped without
  // an error.
  if (i >= args.count) return;
  MacroValueRecord* slot = MacroStackSlot(MacroStack(), args.base + i);
  if (MacroTypeOf(slot->tag) != kMacroReference || !slot->payload.ref.target) return;
  // The caller's variable may hold a value of another type, so that is reset before the number
  // goes in.
  MacroResetValue(*slot->payload.ref.target);
  SetHostLong(*slot->payload.ref.target, n);
}

// Every control gets the full set of members whatever its name, so text, button and list behaviour
// need no separate types. The shown text, dialog and control name joined by a dot, only labels the
// notes.
Held<HostObject> MakeControl(const std::string& shown, const std::function<void(std::string)>& note) {
  Held<HostObject> control(new FreeVariables());
  auto s = std::make_shared<BoxState>();
  const auto text = [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostText(r, s->text);
    s->text = HostText(HostPutValue(args));
    s->Clamp();
  };
  control->AddProperty(u"Text", text);
  control->AddMethod(u"GetUnicodeText", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, s->text); });
  control->AddMethod(u"SetUnicodeText", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    s->text = HostText(HostArg(args, 0));
    s->Clamp();
  });
  // (line, index) by reference: a one-line box answers line 0.
  control->AddMethod(u"GetCaretPosition", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    WriteLongThrough(args, 0, 0);
    WriteLongThrough(args, 1, s->caret);
  });
  // Argument 0, the line, is ignored; the index is argument 1. Clamp pulls an index of -1 to 0 and
  // one past the end to the text's length.
  control->AddMethod(u"SetCaretPosition", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    s->caret = HostLong(HostArg(args, 1));
    s->Clamp();
  });
  control->AddProperty(u"SelStart", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, s->selStart);
    s->selStart = HostLong(HostPutValue(args));
    s->Clamp();
  });
  control->AddProperty(u"SelLength", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, s->selLength);
    // A negative length becomes 0.
    s->selLength = std::max(0, HostLong(HostPutValue(args)));
  });
  control->AddMethod(u"SetFocus", [s, shown, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    ++s->focused;
    note(shown + ".SetFocus");
  });
  // Answers the count of SetFocus calls rather than a yes or no, so a script can tell a second
  // focus from the first.
  control->AddProperty(u"Focused", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, s->focused); });
  control->AddProperty(u"Enabled", [s, shown, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostBool(r, s->enabled);
    s->enabled = HostBool(HostPutValue(args));
    // Only a put is noted, for instance as "検索01.CommandButton1.Enabled=False"; a read returns
    // before this.
    note(shown + ".Enabled=" + (s->enabled ? "True" : "False"));
  });
  control->AddMethod(u"RemoveAll", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { s->entries.clear(); });
  control->AddMethod(u"AddTail", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    s->entries.push_back(HostText(HostArg(args, 0)));
    // The new count is also the number under which Entry finds the text just added.
    SetHostLong(r, static_cast<std::int32_t>(s->entries.size()));
  });
  control->AddMethod(u"GetCount", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(s->entries.size()));
  });
  control->AddMethod(u"Entry", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    // With three entries, 1 to 3 answer and 0 or 4 raise; the check has to come before the index
    // is lowered by one for the vector.
    if (i < 1 || i > static_cast<std::int32_t>(s->entries.size())) MacroRaise(DISP_E_BADINDEX);
    SetHostText(r, s->entries[static_cast<std::size_t>(i - 1)]);
  });
  return control;
}

}  // namespace

HostObject* MakeSearchDialog(std::u16string_view name, std::function<void(std::string)> note) {
  if (std::none_of(std::begin(kDialogNames), std::end(kDialogNames), [name](std::u16string_view n) { return n == name; })) {
    return nullptr;
  }
  // The single reference from new passes to the caller on return.
  auto dialog = new FreeVariables();
  const std::u16string own(name);
  const std::string shown = Utf16ToUtf8(own);
  // Shared with the Controls closure, so the list outlives this function and holds a reference to
  // each control made.
  auto controls = std::make_shared<std::vector<std::pair<std::u16string, Held<HostObject>>>>();
  dialog->AddProperty(u"Name", [own](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, own); });
  dialog->AddProperty(u"Controls", [controls, shown, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string wanted = HostText(HostArg(args, 0));
    for (auto& [n, c] : *controls) {
      // Handing back the stored object is what lets text or focus set through one Controls call be
      // seen through the next.
      if (UvraSameName(n, wanted)) return SetHostObject(r, c.get());
    }
    controls->push_back({wanted, MakeControl(shown + "." + Utf16ToUtf8(wanted), note)});
    SetHostObject(r, controls->back().second.get());
  });
  // The dialog's own macro runs while it is shown: the script function
  // its OnModal names (as the sub-dialogs put TextBack into their parent).
  dialog->AddMethod(u"DoModal", [dialog, own, shown, note](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // The closure uses the plain dialog pointer because the dialog itself stores the closure; a
    // counted reference here would keep the dialog alive for ever.
    MacroValueRecord handler{kTagEmpty, 0, {}};
    const std::u16string macro = Succeeded(MacroGetProperty(*dialog, u"OnModal", handler)) ? HostText(handler) : u"";
    MacroResetValue(handler);
    if (!macro.empty()) {
      MacroValueRecord ignored{kTagEmpty, 0, {}};
      const HRESULT hr = MacroCallGlobal(macro, nullptr, 0, ignored);
      // Reset before the failure test, so the value is released on both paths. A failed macro
      // raises here, before any box is asked for an answer or a note written.
      MacroResetValue(ignored);
      if (Failed(hr)) MacroRaise(hr);
    }
    // The dialog's name is the box's text. The raw answer goes into the note, but only IDOK makes
    // the macro's result true.
    const int answer = MessageBox(HWND{}, own, u"", MB_OKCANCEL);
    note(shown + ".DoModal " + std::to_string(answer));
    SetHostBool(r, answer == IDOK);
  });
  return dialog;
}

}  // namespace mavo::host

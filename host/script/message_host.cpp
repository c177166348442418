/*
 * Answers the message box and small text functions of a host script with recording objects, so
 * that a run leaves its trace in a journal. One state block, made with the host, owns the work
 * place, the status bar and the keys object, and the script's globals and the application's
 * members hand out those same objects. A message box is built as a dialog with named controls; the
 * script sets captions on them, and the modal call gathers the visible lines and returns the
 * answer. Screen metrics are read once at construction and put back on destruction, because a
 * script may change them in between. Most bodies refer back to the state block, so it must outlive
 * their calls.
 */
#include "host/script/message_host.h"

#include <string>

#include "host/script/host_object.h"
#include "host/script/journal_control.h"
#include "host/script/status_bar_gadgets.h"
#include "host/script/status_bar_object.h"
#include "platform/com/module_loader.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/uvra_tables.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/char_width.h"
#include "platform/text/codepage.h"
#include "platform/window/beep.h"
#include "platform/window/message_box.h"
#include "platform/window/window_metrics.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kAlertDialog[] = u"MsgBox";
constexpr char16_t kConfirmDialog[] = u"MsgCfm";
// The selectors a script passes to DialogUnit: 3 asks for the horizontal unit, 4 for the vertical
// one.
constexpr std::int32_t kHorizontalUnit = 3;
constexpr std::int32_t kVerticalUnit = 4;
// The fixed grid of the tests: a half-width character is half an em.
constexpr std::int32_t kEmPixels = 16;
constexpr char16_t kHiraganaFirst = 0x3041, kHiraganaLast = 0x3096;
constexpr char16_t kHiraganaIteration = 0x309D, kHiraganaIterationVoiced = 0x309E;
constexpr char16_t kKatakanaOffset = 0x60;

// An owned reference.
struct Ref {
  HostObject* p = nullptr;
  Ref() = default;
  // Takes over the reference the caller holds and adds none, so a freshly made object goes in
  // directly; a borrowed pointer would be released once too often.
  explicit Ref(HostObject* o) : p(o) {}
  Ref(const Ref& o) : p(o.p) {
    if (p) p->AddRef();
  }
  Ref& operator=(const Ref& o) {
    // The new reference is taken before the old one is dropped; in a self-assignment with a single
    // reference left, the other order would destroy the object first.
    if (o.p) o.p->AddRef();
    if (p) p->Release();
    p = o.p;
    return *this;
  }
  ~Ref() {
    if (p) p->Release();
  }
};

// Gives a value as journal text, calling itself for array elements. An array holding 1 and, under
// the key a, 2 comes out as {1,a=2}; an empty array as {}.
std::string Shown(const MacroValueRecord& v) {
  const MacroValueRecord* value = &v;
  // One level of reference is followed, so a variable passed by reference shows its value; a
  // reference without a target is left as it is.
  if (MacroTypeOf(value->tag) == kMacroReference && value->payload.ref.target) value = value->payload.ref.target;
  if (MacroTypeOf(value->tag) != kMacroArray) return Utf16ToUtf8(HostText(*value));
  std::string out = "{";
  bool first = true;
  MacroArrayVisit(*value, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& e) {
    if (!first) out += ",";
    first = false;
    if (!key.empty()) out += Utf16ToUtf8(key) + "=";
    out += Shown(e);
  });
  return out + "}";
}

// Shifts hiragana to katakana by a fixed distance: 0x3042 becomes 0x30A2. The codes from 0x3097 to
// 0x309C lie between the two tested ranges and stay unchanged, as does all other text.
std::u16string Katakana(std::u16string s) {
  for (char16_t& c : s) {
    if ((c >= kHiraganaFirst && c <= kHiraganaLast) || c == kHiraganaIteration || c == kHiraganaIterationVoiced) {
      c = static_cast<char16_t>(c + kKatakanaOffset);
    }
  }
  return s;
}

std::u16string HalfWidth(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) {
    char16_t made[2] = {};
    // Each character is converted alone into room for two, since a voiced katakana letter becomes
    // a half-width letter followed by a separate sound mark.
    const int n = ConvertWidth(&c, 1, kWidthToHalf, made);
    out.append(made, static_cast<std::size_t>(n));
  }
  return out;
}

std::u16string LowerCase(std::u16string s) {
  for (char16_t& c : s) {
    // Covers the ASCII capitals and the full-width ones, where the same distance holds: 0xFF21
    // becomes 0xFF41. Accented, Greek and Cyrillic capitals stay as they are.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A)) c = static_cast<char16_t>(c + 0x20);
  }
  return s;
}

// Strips spaces, tabs and the full-width space from both ends; line breaks stay. Text made of
// nothing else gives an empty string, which the early return handles before last is used.
std::u16string Trimmed(const std::u16string& s) {
  const auto first = s.find_first_not_of(u" \t　");
  if (first == std::u16string::npos) return {};
  const auto last = s.find_last_not_of(u" \t　");
  return s.substr(first, last - first + 1);
}

}  // namespace

// Adds 8 pixels for an ASCII or half-width character and 16 for any other, so one Latin letter and
// one kanji measure 24. It counts UTF-16 units, and control characters below 0x80 count as 8 too.
std::int32_t HostPixelWidth(std::u16string_view text) {
  std::int32_t w = 0;
  for (char16_t c : text) w += c < 0x80 || TestCharClass(c, char_class::kHalfWidth) ? kEmPixels / 2 : kEmPixels;
  return w;
}

namespace {

void SetKeyedLong(MacroValueRecord& array, const char16_t* key, std::int32_t value) {
  SetHostLong(*MacroArraySlotByKey(array, key), value);
}

// Makes a property body with a fixed answer. The text is copied into the body, so the caller's
// string may go; the flags are ignored, so a put stores nothing.
HostObject::Body Text(std::u16string text) {
  return [text](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, text); };
}

}  // namespace

// Bodies made here keep this or a reference to the state, so it has to stay at one address; the
// host holds it by unique_ptr for that.
struct MessageHost::State {
  std::vector<std::string>& journal;
  std::int32_t ux, uy;
  std::int32_t screenWidth, screenHeight;  // as they were before the job
  HostStatusBar statusBar{journal};
  Ref workPlace, keys;

  explicit State(std::vector<std::string>& j) : journal(j) {
    const DialogBaseUnits base = GetDialogBaseUnits();
    ux = base.horizontal;
    uy = base.vertical;
    // The metrics must be read before MakeWorkPlace, which takes them as the first Width and
    // Height, and before a script can change them, since Restore writes these values back.
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);
    MakeWorkPlace();
    SeedStatusBar();
    keys = Ref(new HostObject());
    keys.p->AddProperty(u"Mode", StoredValueBody());
  }

  void Note(std::string line) { journal.push_back(std::move(line)); }

  void MakeWorkPlace() {
    workPlace = Ref(new JournalControl(journal, "WorkPlace"));
    HostObject& w = *workPlace.p;
    w.AddMethod(u"DialogUnit", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::int32_t which = HostLong(HostArg(args, 0));
      // The units are looked up at each call, so a value given through SetDialogUnit shows at
      // once; a selector other than 3 or 4 gives 0.
      SetHostLong(r, which == kHorizontalUnit ? ux : which == kVerticalUnit ? uy : 0);
    });
    // The test's own: SetDialogUnit(3 or 4, pixels).
    w.AddMethod(u"SetDialogUnit", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      const std::int32_t which = HostLong(HostArg(args, 0));
      (which == kHorizontalUnit ? ux : uy) = HostLong(HostArg(args, 1));
    });
    for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height"}) {
      // Each name gets a number of its own, shared by the copies of its body. Left and Top start
      // at 0. Width and Height start at the screen's size but are then independent: SetScreenSize
      // does not move them.
      auto value = std::make_shared<std::int32_t>(0);
      if (UvraSameName(name, u"Width")) *value = screenWidth;
      if (UvraSameName(name, u"Height")) *value = screenHeight;
      w.AddProperty(name, [value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
        if (IsPut(flags)) {
          *value = HostLong(HostPutValue(args));
          return;
        }
        SetHostLong(r, *value);
      });
    }
  }

  // The bar's controls a script finds without building them; the first
  // keys "F1_5" and "F1_10" are visible while their layout is.
  void SeedStatusBar() {
    for (const char16_t* name : SeededStatusBarControls()) {
      // The compatibility mode's line gadget holds a line sample, as the
      // start-up's status line makes it.
      statusBar.Seed(name, UvraSameName(name, u"ZudozuKei_2") ? u"OV.TxtAtrSampleCtrl.1" : u"");
    }
  }

  // Makes a recording control whose journal lines begin with prefix. Its Macros object is made
  // once and kept by the property's body, so repeated reads give the same object.
  Ref MakeControl(const std::string& prefix) {
    Ref c(new JournalControl(journal, prefix));
    Ref macros(new HostObject());
    macros.p->AddMethod(u"ReadFrom", [this, prefix](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      std::string from;
      const MacroValueRecord& source = HostArg(args, 0);
      // An argument that is no object, or is the Nothing object, leaves the name empty; the line
      // is journalled all the same.
      if (MacroTypeOf(source.tag) == kMacroObject && source.payload.object && source.payload.object != MacroNothing()) {
        MacroValueRecord name{kTagEmpty, 0, {}};
        if (Succeeded(MacroGetProperty(*source.payload.object, u"Name", name))) from = Utf16ToUtf8(HostText(name));
        MacroResetValue(name);
      }
      Note(prefix + ".Macros.ReadFrom " + from);
    });
    c.p->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      SetHostObject(r, macros.p);
    });
    c.p->AddMethod(u"SetFocus", [this, prefix](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      Note(prefix + ".SetFocus");
    });
    return c;
  }

  // The captions of the visible line labels, a line each.
  static std::u16string ShownLines(const std::vector<std::pair<std::u16string, Ref>>& controls) {
    std::u16string text;
    for (const auto& [n, c] : controls) {
      // Tests the start of the name only, so Static1 to Static4 pass while Label1, the buttons and
      // the timer are skipped.
      if (n.rfind(u"Static", 0) != 0) continue;
      MacroValueRecord visible{kTagEmpty, 0, {}}, line{kTagEmpty, 0, {}};
      if (Succeeded(MacroGetProperty(*c.p, u"Visible", visible)) && HostBool(visible) &&
          Succeeded(MacroGetProperty(*c.p, u"Caption", line))) {
        // With Static1 "A", Static2 hidden and Static3 "B" the result is "A", a line break, "B".
        // An empty visible caption keeps its line after other text, but leaves no trace at the
        // front.
        text += (text.empty() ? u"" : u"\n") + HostText(line);
      }
      // Both values are reset on every pass, also when a read failed or the label is hidden, so
      // that nothing they hold is leaked.
      MacroResetValue(visible);
      MacroResetValue(line);
    }
    return text;
  }

  // Builds a new dialog and passes its reference to the caller. MsgBox gets Label1, four lines and
  // six buttons; any other name gets four lines and Timer1.
  HostObject* MakeBox(std::u16string_view name) {
    const std::string shown = Utf16ToUtf8(name);
    auto* dialog = new JournalControl(journal, shown);
    // The list is shared by the Controls and DoModal bodies, so captions a script sets through
    // Controls are the ones DoModal shows, and it lives as long as either body.
    auto controls = std::make_shared<std::vector<std::pair<std::u16string, Ref>>>();
    const auto add = [&](const std::u16string& control) {
      controls->push_back({control, MakeControl(shown + "." + Utf16ToUtf8(control))});
    };
    if (UvraSameName(name, kAlertDialog)) add(u"Label1");
    for (int i = 1; i <= 4; ++i) add(u"Static" + Utf8ToUtf16(std::to_string(i)));
    if (UvraSameName(name, kAlertDialog)) {
      for (int i = 1; i <= 6; ++i) add(u"CommandButton" + Utf8ToUtf16(std::to_string(i)));
    } else {
      add(u"Timer1");
    }
    dialog->AddProperty(u"Name", Text(std::u16string(name)));
    dialog->AddProperty(u"Controls", [controls](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::u16string wanted = HostText(HostArg(args, 0));
      for (auto& [n, c] : *controls) {
        if (UvraSameName(n, wanted)) {
          SetHostObject(r, c.p);
          return;
        }
      }
      // An unknown control name gives a null object instead of an error.
      SetHostObject(r, nullptr);
    });
    // The pressed button's number comes from the one queue of answers; the
    // box is recorded with the lines it shows.
    const std::u16string caption(name);
    dialog->AddMethod(u"DoModal", [this, caption, shown, controls](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      // The captions are gathered at the moment of the call, and the journal line follows once the
      // answer is known, for example "MsgBox.DoModal 1".
      const int answer = MessageBox(HWND{}, ShownLines(*controls), caption, MB_OK);
      Note(shown + ".DoModal " + std::to_string(answer));
      SetHostLong(r, answer);
    });
    return dialog;
  }
};

MessageHost::MessageHost(std::vector<std::string>& journal) : state_(std::make_unique<State>(journal)) {}

// Restore reads the state, so it runs in the destructor's body, before the members are destroyed.
MessageHost::~MessageHost() { Restore(); }

// Gives a new dialog for the two known box names and null for any other, so the caller can look
// elsewhere.
HostObject* MessageHost::MakeDialog(std::u16string_view name) {
  if (!UvraSameName(name, kAlertDialog) && !UvraSameName(name, kConfirmDialog)) return nullptr;
  return state_->MakeBox(name);
}

void MessageHost::AddKeyMembers(const std::function<void(HostObject&)>& add) { add(*state_->keys.p); }

void MessageHost::AddApplicationMembers(HostObject& application) {
  State& s = *state_;
  // The program's folder; a test may name another one (the merge table's).
  auto path = NewValue();
  SetHostText(*path, Utf8ToUtf16(ProgramFolder() + "/"));
  application.AddProperty(u"Path", Stored(path));
  application.AddProperty(u"WorkPlace", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, s.workPlace.p);
  });
  application.AddProperty(u"StatusBar", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, s.statusBar.Object());
  });
  application.AddMethod(u"Activate", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    s.Note("Application.Activate");
  });
}

// Projects.SystemCurrent.Elements(name):Get() gives the element's macros,
// which a control's Macros:ReadFrom takes.
void MessageHost::AddSystemProjectMembers(HostObject& system) {
  // Any name is accepted without a lookup, and each read makes a new element. The name travels in
  // the Get body to the source's Name, which ReadFrom writes to the journal.
  system.AddProperty(u"Elements", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(args, 0));
    Ref element(new HostObject());
    element.p->AddMethod(u"Get", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& got) {
      Ref source(new HostObject());
      source.p->AddProperty(u"Name", Text(name));
      SetHostObject(got, source.p);
    });
    // The local Ref drops its reference on return, so this relies on SetHostObject taking one for
    // the result.
    SetHostObject(r, element.p);
  });
}

// The pointers are borrowed from the state. WorkPlace and StatusBar are the objects the
// application's members return, so a change made by either way is seen by both.
std::vector<std::pair<const char16_t*, HostObject*>> MessageHost::Globals() const {
  return {{u"WorkPlace", state_->workPlace.p}, {u"StatusBar", state_->statusBar.Object()}, {u"Keys", state_->keys.p}};
}

MacroGlobalFunction MessageHost::Function(std::u16string_view name) {
  State& s = *state_;
  // Wraps a text conversion as a script function of one argument. Katakana and LowerCase take
  // their string by value and do not fit this pointer type, hence the small lambdas around them
  // below.
  const auto text = [](std::u16string (*convert)(const std::u16string&)) {
    return [convert](MacroArgFrame& args, MacroValueRecord& r) { SetHostText(r, convert(HostText(HostArg(args, 0)))); };
  };
  if (UvraSameName(name, u"Trim")) return text(&Trimmed);
  if (UvraSameName(name, u"Kata")) return text([](const std::u16string& t) { return Katakana(t); });
  if (UvraSameName(name, u"Han")) return text(&HalfWidth);
  if (UvraSameName(name, u"Lower")) return text([](const std::u16string& t) { return LowerCase(t); });
  if (UvraSameName(name, u"StringPixelSize")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      // The result is cleared before it becomes an array, so that whatever it held is let go.
      // Height is 16 for any text, even an empty one.
      MacroResetValue(r);
      MacroMakeArray(r);
      r.tag = kTagArrayOwned;
      SetKeyedLong(r, u"Width", HostPixelWidth(HostText(HostArg(args, 0))));
      SetKeyedLong(r, u"Height", kEmPixels);
    };
  }
  if (UvraSameName(name, u"CRTGraphWidth")) {
    // Read at the call, so it follows SetScreenSize, unlike WorkPlace's Width.
    return [](MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, GetSystemMetrics(SM_CXSCREEN)); };
  }
  if (UvraSameName(name, u"CRTGraphHeight")) {
    return [](MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, GetSystemMetrics(SM_CYSCREEN)); };
  }
  // The test's own: SetScreenSize(width, height) in pixels, for this job.
  if (UvraSameName(name, u"SetScreenSize")) {
    return [](MacroArgFrame& args, MacroValueRecord&) {
      SetSystemMetricForTests(SM_CXSCREEN, HostLong(HostArg(args, 0)));
      SetSystemMetricForTests(SM_CYSCREEN, HostLong(HostArg(args, 1)));
    };
  }
  if (UvraSameName(name, u"GetIcon")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      SetHostText(r, u"icon " + Utf8ToUtf16(std::to_string(HostLong(HostArg(args, 0)))));
    };
  }
  if (UvraSameName(name, u"DebugMsgBox")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) { s.Note("DebugMsgBox " + Shown(HostArg(args, 0))); };
  }
  if (UvraSameName(name, u"DialogOK") || UvraSameName(name, u"DialogCancel")) {
    // The name is copied because the function outlives this call and the view may not; the journal
    // gets the spelling the caller used.
    const std::string called = Utf16ToUtf8(name);
    return [&s, called](MacroArgFrame&, MacroValueRecord&) { s.Note(called); };
  }
  // A script that runs as a macro says so with a function of its own.
  if (UvraSameName(name, u"MAVO_IsMacroExecute")) {
    return [](MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, 0); };
  }
  if (UvraSameName(name, u"TakenBeeps")) {
    return [](MacroArgFrame&, MacroValueRecord& r) {
      std::string all;
      // Beep types are joined by spaces: 16 and 48 give "16 48", and no beeps give an empty text.
      for (std::uint32_t type : TakeBeepTypes()) all += (all.empty() ? "" : " ") + std::to_string(type);
      SetHostText(r, Utf8ToUtf16(all));
    };
  }
  // An empty function means the name is not known here; the caller has to test for it before
  // calling.
  return {};
}

// Writes back the sizes read at construction. Calling it again does no harm, as the stored values
// do not change.
void MessageHost::Restore() {
  SetSystemMetricForTests(SM_CXSCREEN, state_->screenWidth);
  SetSystemMetricForTests(SM_CYSCREEN, state_->screenHeight);
}

}  // namespace mavo::host

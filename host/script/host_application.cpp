/*
 * Plays the application around a macro library: it builds the objects, dialogs, timers and
 * functions that scripts call, and records what they were told as lines of one journal. The
 * constructor makes a single State and fills its objects with lambdas that work on that State's
 * window, timer and dialog lists. Scripts reach none of it by name until Install registers the
 * globals and a function finder. From then on a call by name lands in one of those lambdas, or
 * goes through HostFunction, which asks the parts in turn. Uninstall withdraws the names before it
 * closes windows and drops the lists, and the destructor runs it before State goes.
 */
#include "host/script/host_application.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/script/chart_host_members.h"
#include "host/script/clipboard_object.h"
#include "host/script/command_host.h"
#include "host/script/command_line_parser.h"
#include "host/script/host_enumerator.h"
#include "host/script/keisen_window_members.h"
#include "host/script/host_key_table.h"
#include "host/script/file_view_control.h"
#include "host/script/host_object.h"
#include "host/script/drop_files.h"
#include "host/script/file_functions.h"
#include "host/script/text_functions.h"
#include "host/script/edit_host.h"
#include "host/script/help_host.h"
#include "host/script/pane_host.h"
#include "host/script/host_registry.h"
#include "host/script/screen_object.h"
#include "host/script/host_dialog_controls.h"
#include "host/script/field_dialogs.h"
#include "host/script/search_dialogs.h"
#include "host/script/hyphen_dialogs.h"
#include "host/script/spell_checker.h"
#include "host/script/startup_step_members.h"
#include "host/script/host_settings_objects.h"
#include "host/script/journal_control.h"
#include "host/script/link_navigator.h"
#include "host/script/live_proxy.h"
#include "host/script/macro_engine_host.h"
#include "host/script/message_host.h"
#include "host/script/script_engine.h"
#include "host/script/shell_end_objects.h"
#include "host/script/shell_host.h"
#include "host/script/status_bar_gadgets.h"
#include "host/script/toolbox_functions.h"
#include "host/script/startup_host.h"
#include "host/script/system_project.h"
#include "host/script/object_stand_ins.h"
#include "host/script/open_projects.h"
#include "host/script/window_placement.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "platform/window/window_system.h"

namespace mavo::host {

using namespace platform;

namespace {

// The one ProgID that Windows.New accepts; another raises CO_E_CLASSSTRING.
constexpr char16_t kEditorControlProgId[] = u"OV.MavoCtrl.1";
// CreateObject answers this ProgID with the one recorder kept in State, so two callers share the
// same object.
constexpr char16_t kRecorderProgId[] = u"OV.MavoMacRec.1";
// A form made under this name gets a line editor, named by the next constant, without any
// AddControl call.
constexpr char16_t kRecorderDialog[] = u"RECMACRO";
constexpr char16_t kRecorderEditor[] = u"TextEditor1";
// The global macro that Timers.Fire calls, with the timer as its single argument.
constexpr char16_t kTimerEvent[] = u"EVENT_TIMER";


// Journal lines are UTF-8 while script values give UTF-16 text, so a value passes through here
// before it is joined to a line.
std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

}  // namespace

// Lives on the heap behind state_, so its address is fixed and the lambdas may capture it as a
// bare pointer. Members are built in the order written and destroyed in reverse, which matters
// where one is handed to another.
struct HostApplication::State {
  // Lines stand in the order in which things happened. It is declared ahead of the parts that are
  // constructed with it, so it exists before them and is destroyed after them.
  std::vector<std::string> journal;
  // Shared with the cursors: one the library keeps may outlive the job.
  std::shared_ptr<std::int32_t> liveCursors = std::make_shared<std::int32_t>(0);
  // window and document are proxies that find their target when used, as is cursor below. recorder
  // stays empty until a script first asks for it.
  Held<HostObject> application, windows, macroEngine, timers, dialogs, recorder, window, document;
  Held<HostObject> registry, projects, cursor;
  Held<HostObject> screen;
  Held<HostObject> stdlib = MakeStdlibObject();
  // The document proxy's lookup returns a bare pointer; this reference keeps the object alive
  // until the next lookup replaces it.
  Held<IUvraObject> currentDocument;  // the current window's, as last asked
  // Holds the caret for the cursor proxy in the same way, until the next lookup.
  Held<IUvraObject> currentCursor;    // its caret, as last asked
  // One editor window: the wrapper scripts see, the control it forwards unknown names to, and the
  // native frame around that control.
  struct Window {
    Held<HostObject> object;
    Held<IUvraObject> control;
    // A bare handle that nothing releases by itself; CloseWindow destroys it.
    HWND frame;
  };
  // The order gives the numbers scripts use: entry 0 is window 1. Closing a window moves those
  // behind it down by one.
  std::vector<Window> windowList;
  // Counts from 0. It is also 0 when the list is empty, which is why CurrentWindow tests it
  // against the size first.
  std::size_t current = 0;
  // Names are compared with UvraSameName, and Timers.Add returns the existing timer for a known
  // name, so a name stands here once.
  std::vector<std::pair<std::u16string, Held<HostObject>>> timerList;
  // The open dialogs in the order they were added; a script can ask for one by name or by its
  // number from 1.
  std::vector<std::pair<std::u16string, Held<HostObject>>> forms;
  // Command number to the type a script gave it; a number without an entry reads as 0.
  std::map<std::int32_t, std::int32_t> recorderTypes;
  // A script that reads statements by element asks for the gaps' indices.
  bool recorderMarksGaps = false;
  // Starts true and is changed through GetBreakKeySave, which answers with the value from before
  // the change.
  bool breakKeySave = true;
  bool journalTimerPuts = false;
  MessageHost messages{journal};
  ShellHost shell{journal};
  // The status object, the command set, the menu and tool bars.
  CommandHost commands{journal};
  // The application key table the status object loads and saves.
  HostKeyTable keyTable{journal};
  // The engine's parts that run, debug and manage macros.
  std::unique_ptr<MacroEngineHost> engine;
  // The help commander, the range dialog and the help viewer's stand-in.
  HelpHost help{[this](std::string line) { Note(std::move(line)); }, [this]() -> IUvraObject* { return document.get(); }};
  // The current window's panes and the pane in use.
  PaneHost panes{[this]() -> IUvraObject* { return CurrentWindow(); }};
  // The work area's Revolve, the window's mouse and events, the editing
  // commands' engine functions.
  EditHost edit{[this](std::string line) { Note(std::move(line)); }, [this]() -> IUvraObject* { return document.get(); }};

  void Note(std::string line) { journal.push_back(std::move(line)); }

  // The pointer is borrowed from windowList, so it is good only while the window stays open; null
  // means there is no window.
  HostObject* CurrentWindow() const {
    return current < windowList.size() ? windowList[current].object.get() : nullptr;
  }

  // Runs once, from the constructor, when the member initialisers are done. The engine is null
  // until it has run.
  void MakeAll();
  Held<HostObject> MakeWindow();
  Held<HostObject> MakeTimer(std::u16string name);
  Held<HostObject> MakeForm(std::u16string name);
  Held<HostObject> MakePlainControl(std::u16string form, std::u16string name);
  Held<HostObject> MakeListControl();
  Held<HostObject> MakeLineEditor();
  Held<HostObject> MakeRecorder();
  void CloseWindow(HostObject* window);
  MacroGlobalFunction HostFunction(std::u16string_view name);
};

// ---- Windows ------------------------------------------------------------------

Held<HostObject> HostApplication::State::MakeWindow() {
  // A failed call and a success without a control are treated alike. Both raise before windowList
  // is touched, so scripts never see a half-made window.
  IUnknown* unknown = nullptr;
  HWND frame;
  if (Failed(CreateControlInFrame(&unknown, frame)) || !unknown) MacroRaise(REGDB_E_CLASSNOTREG);
  Held<IUvraObject> control(QueryUvraObject(unknown));
  // Without this interface the wrapper would have nothing to forward to. The frame is destroyed
  // here because it is not in windowList yet, so CloseWindow could not find it later.
  if (!control.get()) {
    if (IsWindow(frame)) DestroyWindow(frame);
    MacroRaise(E_NOINTERFACE);
  }
  Held<HostObject> w = Make<HostObject>();
  // Close and InformFontChanged capture this bare pointer instead of w: a wrapper whose own
  // methods held a reference to it would never be freed.
  HostObject* self = w.get();
  // The wrapper answers these names from values of its own, empty at first; a put on one of them
  // does not reach the control.
  for (const char16_t* name : {u"Caption", u"WindowState", u"Modal", u"Left", u"Top", u"CanAutoMacro",
                               u"DispAutoLoadMsg", u"FormatInitialized", u"xovBrowseContext", u"xovOvEditInfo", u"Visible",
                               u"MacroRecording"}) {
    w->AddProperty(name, Stored(NewValue()));
  }
  // The window's event macros: what ReadFrom was given is journalled.
  Held<HostObject> macros = Make<HostObject>();
  // The journal line ends with the Name of the object given. It ends after the blank when the
  // argument is no object, is Nothing, or has no Name that can be read.
  macros->AddMethod(u"ReadFrom", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const MacroValueRecord& source = HostArg(args, 0);
    std::string name;
    // Nothing also carries the object tag, with a pointer of its own, so the tag and the null test
    // alone would let it through.
    if (MacroTypeOf(source.tag) == kMacroObject && source.payload.object && source.payload.object != MacroNothing()) {
      MacroValueRecord got{kTagEmpty, 0, {}};
      if (Succeeded(MacroGetProperty(*source.payload.object, u"Name", got))) name = Shown(got);
      MacroResetValue(got);
    }
    Note("Window.Macros.ReadFrom " + name);
  });
  // The lambda's reference keeps the macros object alive as long as the window has this property.
  w->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, macros.get()); });
  // Asked with a truth value the window runs embedded from then on (the
  // container's start); asked without one it answers whether it does.
  auto embedded = NewValue();
  // The call is journalled in both forms. With an argument it replaces the stored value and
  // answers nothing; without one it answers a copy, which is an empty value until the first
  // setting.
  w->AddMethod(u"RunEmbedded", [this, embedded](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    Note("Window.RunEmbedded " + Shown(HostArg(args, 0)));
    if (args.count > 0) {
      MacroResetValue(*embedded);
      SetHostCopy(*embedded, HostArg(args, 0));
    } else {
      SetHostCopy(r, *embedded);
    }
  });
  AddWindowPlacementMembers(*w.get());
  AddKeisenWindowMembers(*w.get(), [this](std::string line) { Note(std::move(line)); });
  w->AddMethod(u"Close", [this, self](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    // The question comes before any change, so after a refusal the window is still listed, still
    // current if it was, and still forwards.
    if (WindowKeepsOpen(*self)) return Note("Window.Close refused");
    CloseWindow(self);
  });
  edit.AddWindowMembers(*w.get(), control.get());
  // The font change reaches the control; the journal says which window heard it.
  IUvraObject* heard = control.get();
  // The number is looked up at the time of the call because it shifts: after window 1 of three is
  // closed, the former third one reports as "Window2".
  w->AddMethod(u"InformFontChanged", [this, self, heard](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    for (std::size_t i = 0; i < windowList.size(); ++i) {
      if (windowList[i].object.get() == self) Note("Window" + std::to_string(i + 1) + ".InformFontChanged");
    }
    MacroValueRecord ignored{kTagEmpty, 0, {}};
    // The result is dropped, so a control that fails the call or has no such method does not stop
    // the script.
    static_cast<void>(MacroCallByName(*heard, u"InformFontChanged", kInvokeMethod, nullptr, 0, ignored));
    MacroResetValue(ignored);
  });
  w->ForwardTo(control.get());  // every other name is the control's
  // The list takes its own references and w is returned as another. The new window becomes
  // current, whichever was current before.
  windowList.push_back({w, control, frame});
  current = windowList.size() - 1;
  return w;
}

// Takes one window out of the list and tears it down. A window that is not listed, such as one
// closed before, is left alone and leaves no journal line.
void HostApplication::State::CloseWindow(HostObject* window) {
  for (std::size_t i = 0; i < windowList.size(); ++i) {
    if (windowList[i].object.get() != window) continue;
    Note("Window.Close");
    // The list may hold the last references, so this copy keeps the wrapper and the control alive
    // for the steps after erase. Erasing first means that whatever runs during the teardown no
    // longer finds the window in the list.
    Window gone = windowList[i];
    windowList.erase(windowList.begin() + static_cast<std::ptrdiff_t>(i));
    // Forwarding is cut before the control is released: a script may still hold the wrapper, and a
    // forwarded name must not lead to a control that is gone.
    gone.object->ForwardTo(nullptr);
    gone.control.Reset();
    // The frame goes after the control was let go. The test covers a frame that has already been
    // destroyed by then.
    if (IsWindow(gone.frame)) DestroyWindow(gone.frame);
    // The last window becomes current even if another one was current. With windows 1 to 3 and the
    // first current, closing the second leaves two entries and current 1, which is the former
    // third.
    current = windowList.empty() ? 0 : windowList.size() - 1;
    return;
  }
}

// ---- Timers -------------------------------------------------------------------

Held<HostObject> HostApplication::State::MakeTimer(std::u16string name) {
  // A timer only stores what it is given; no clock runs behind it. Its event comes from
  // Timers.Fire, which reads Enable and pays no heed to Interval.
  Held<HostObject> t = Make<HostObject>();
  // Once the script asks (Timers:JournalPuts(true)) each put is journalled,
  // so that a test reads when a timer was switched.
  for (const char16_t* member : {u"Interval", u"Enable"}) {
    // Made inside the loop so that Interval and Enable have a value each; the lambda shares
    // ownership of it and keeps it for the timer's life.
    auto value = NewValue();
    const std::string shown = "Timer " + Utf16ToUtf8(name) + "." + Utf16ToUtf8(member);
    // A put is stored whether or not it is journalled, and the line shows the value as stored. For
    // a timer named "T" that would read "Timer T.Interval=500".
    t->AddProperty(member, [this, value, shown](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *value);
      MacroResetValue(*value);
      MacroCopyValue(*value, HostPutValue(args));
      if (journalTimerPuts) Note(shown + "=" + Shown(*value));
    });
  }
  t->AddProperty(u"Tag", Stored(NewValue()));
  // Puts are not told apart from reads, so assigning to Name does not rename the timer. Lookups go
  // by the name in timerList anyway.
  t->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  return t;
}

// ---- Dialogs ------------------------------------------------------------------

Held<HostObject> HostApplication::State::MakePlainControl(std::u16string form, std::u16string name) {
  // The label joins form and control, such as "Find.Ok", so that equal control names on two forms
  // can be told apart in the journal.
  return Held<HostObject>(new JournalControl(journal, Utf16ToUtf8(form) + "." + Utf16ToUtf8(name)));
}

// Builds a list whose cells and focus live in shared storage owned by its lambdas. They need
// nothing from State, so a list a script still holds keeps working by itself. Focus 0 means no
// cell; 1 to the count names one.
Held<HostObject> HostApplication::State::MakeListControl() {
  auto cells = std::make_shared<std::vector<Held<HostObject>>>();
  auto focus = std::make_shared<std::int32_t>(0);
  Held<HostObject> list = Make<HostObject>();
  // Answers the new cell's number, which equals the count after adding: the first cell gives 1.
  list->AddMethod(u"AddTail", [cells](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    Held<HostObject> cell = Make<HostObject>();
    // The caption is copied into a value of the cell's own, so it no longer depends on the
    // caller's argument.
    auto caption = NewValue();
    MacroCopyValue(*caption, HostArg(args, 0));
    cell->AddProperty(u"Caption", Stored(caption));
    cell->AddProperty(u"Selected", Stored(NewValue()));
    cells->push_back(cell);
    SetHostLong(r, static_cast<std::int32_t>(cells->size()));
  });
  // The focus goes back to 0 with the cells, since an old number would point past the end. A cell
  // that a script still holds lives on outside the list.
  list->AddMethod(u"RemoveAll", [cells, focus](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    cells->clear();
    *focus = 0;
  });
  list->AddMethod(u"GetCount", [cells](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(cells->size()));
  });
  // Takes a number from 1 to the count; with three cells, 0 and 4 both raise DISP_E_BADINDEX.
  list->AddProperty(u"Cells", [cells](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 1 || i > static_cast<std::int32_t>(cells->size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, (*cells)[static_cast<std::size_t>(i - 1)].get());
  });
  list->AddMethod(u"GetFocusIndex", [focus](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, *focus); });
  // Unlike Cells this accepts 0, which takes the focus away.
  list->AddMethod(u"SetFocusIndex", [focus, cells](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 0 || i > static_cast<std::int32_t>(cells->size())) MacroRaise(DISP_E_BADINDEX);
    *focus = i;
  });
  return list;
}

// The recorder dialog's line editor: lines counted from 1, a cursor of line
// and column, a selection of whole lines [start, end).
Held<HostObject> HostApplication::State::MakeLineEditor() {
  // The editor's state. There is at least one line, line is a valid number, and column lies
  // between 1 and the line's length plus 1. The methods index lines[line - 1] without a test and
  // rely on this, so a change to lines or cursor must end with it restored.
  struct Text {
    std::vector<std::u16string> lines{std::u16string()};
    std::int32_t line = 1, column = 1, selectStart = 1, selectEnd = 1;
    void Clamp() {
      if (line < 1) line = 1;
      if (line > static_cast<std::int32_t>(lines.size())) line = static_cast<std::int32_t>(lines.size());
      const auto width = static_cast<std::int32_t>(lines[static_cast<std::size_t>(line - 1)].size());
      if (column < 1) column = 1;
      if (column > width + 1) column = width + 1;
    }
  };
  auto t = std::make_shared<Text>();
  Held<HostObject> e = Make<HostObject>();
  // Makes the body for either cursor property from a pointer to its field. A put clamps both
  // fields, so moving from column 6 to a line of two characters also brings the column back to 3.
  const auto number = [t](std::int32_t Text::*field) {
    return [t, field](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) {
        SetHostLong(r, (*t).*field);
        return;
      }
      (*t).*field = HostLong(HostPutValue(args));
      t->Clamp();
    };
  };
  e->AddProperty(u"CursorLine", number(&Text::line));
  e->AddProperty(u"CursorColumn", number(&Text::column));
  // The selection bounds are kept just as given, even out of range; Delete limits them when it
  // uses them.
  e->AddProperty(u"SelectStartLine", [t](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) t->selectStart = HostLong(HostPutValue(args)); else SetHostLong(r, t->selectStart);
  });
  e->AddProperty(u"SelectEndLine", [t](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) t->selectEnd = HostLong(HostPutValue(args)); else SetHostLong(r, t->selectEnd);
  });
  e->AddProperty(u"LineCount", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(t->lines.size()));
  });
  // Line breaks stand between lines and not after the last one, so a final empty line shows as a
  // trailing break.
  e->AddProperty(u"Text", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    std::u16string all;
    for (std::size_t i = 0; i < t->lines.size(); ++i) all += (i ? u"\n" : u"") + t->lines[i];
    SetHostText(r, all);
  });
  e->AddMethod(u"Delete", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    const auto count = static_cast<std::int32_t>(t->lines.size());
    const std::int32_t from = std::max(1, t->selectStart);
    // The end is exclusive, so the largest useful value is one past the last line: with three
    // lines an end of 9 becomes 4, and the last line can go too.
    const std::int32_t to = std::min(count + 1, t->selectEnd);
    if (to > from) {
      t->lines.erase(t->lines.begin() + (from - 1), t->lines.begin() + (to - 1));
      // Deleting everything leaves one empty line, which keeps lines[line - 1] valid.
      if (t->lines.empty()) t->lines.emplace_back();
    }
    t->line = from;
    t->column = 1;
    t->Clamp();
  });
  e->AddMethod(u"PreviousLine", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    if (t->line > 1) --t->line;
    t->column = 1;
    SetHostLong(r, t->line);
  });
  e->AddMethod(u"CursorLineString", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostText(r, t->lines[static_cast<std::size_t>(t->line - 1)]);
  });
  e->AddMethod(u"EndOfLine", [t](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    t->column = static_cast<std::int32_t>(t->lines[static_cast<std::size_t>(t->line - 1)].size()) + 1;
  });
  e->AddMethod(u"InsertString", [t](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string text = HostText(HostArg(args, 0));
    // This reference is used only up to the loop. Inserting a line can move the vector's storage,
    // so the loop indexes the current line afresh for each character.
    std::u16string& at = t->lines[static_cast<std::size_t>(t->line - 1)];
    std::u16string tail = at.substr(static_cast<std::size_t>(t->column - 1));
    at.erase(static_cast<std::size_t>(t->column - 1));
    for (char16_t c : text) {
      // Only a line feed starts a new line; a carriage return would be kept as an ordinary
      // character.
      if (c != u'\n') {
        t->lines[static_cast<std::size_t>(t->line - 1)].push_back(c);
        continue;
      }
      // line counts from 1, so as an offset from begin() it names the place right after the
      // current line.
      t->lines.insert(t->lines.begin() + t->line, std::u16string());
      ++t->line;
    }
    std::u16string& last = t->lines[static_cast<std::size_t>(t->line - 1)];
    // Measured before the tail is put back, so that the cursor ends behind the inserted text and
    // not at the end of the line.
    t->column = static_cast<std::int32_t>(last.size()) + 1;
    last += tail;
  });
  return e;
}

// Offers the name to the parts with dialogs of their own, and the first that returns an object
// wins; otherwise a general form is built here. The form is not entered in forms: Dialogs.Add does
// that, while a tab form made by AddControl stays reachable through its parent alone.
Held<HostObject> HostApplication::State::MakeForm(std::u16string name) {
  if (HostObject* box = messages.MakeDialog(name)) return Held<HostObject>(box);
  if (HostObject* range = help.MakeDialog(name)) return Held<HostObject>(range);
  if (HostObject* search = MakeSearchDialog(name, [this](std::string line) { Note(std::move(line)); })) {
    return Held<HostObject>(search);
  }
  if (HostObject* hyphen = MakeHyphenDialog(name, [this](std::string line) { Note(std::move(line)); })) {
    return Held<HostObject>(hyphen);
  }
  // Owned jointly by the form's lambdas. Names are not checked for duplicates: a second control of
  // the same name counts in the collection and can be reached by number, while a lookup by name
  // finds the first.
  auto controls = std::make_shared<std::vector<std::pair<std::u16string, Held<HostObject>>>>();
  Held<HostObject> form = Make<HostObject>();
  form->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  // A script makes the dialog modal or locked.
  form->AddProperty(u"Modal", Stored(NewValue()));
  form->AddProperty(u"Lock", Stored(NewValue()));
  // The page a tab form shows, and the values a dialog was opened with.
  form->AddProperty(u"Tab", Stored(NewValue()));
  form->AddProperty(u"OpenDialogData", Stored(NewValue()));
  // Dies with the form's members, so that a control a script still holds
  // never answers a form that is gone as its Parent.
  auto formAlive = std::make_shared<bool>(true);
  form->AddProperty(u"Controls", [controls, formAlive](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // Without a name: the controls as a collection, in the order they were added.
    if (args.count == 0) {
      // A new collection object for each read, but on the same vector, so one that a script keeps
      // also shows controls added later.
      Held<HostObject> all = Make<HostObject>();
      all->AddProperty(u"Count", [controls](std::uint32_t, MacroArgFrame&, MacroValueRecord& out) {
        SetHostLong(out, static_cast<std::int32_t>(controls->size()));
      });
      all->AddMethod(u"Item", [controls](std::uint32_t, MacroArgFrame& a, MacroValueRecord& out) {
        const std::int32_t i = HostLong(HostArg(a, 0));
        // Numbers run from 1 to Count; others raise instead of answering nothing.
        if (i < 1 || i > static_cast<std::int32_t>(controls->size())) MacroRaise(DISP_E_BADINDEX);
        SetHostObject(out, (*controls)[static_cast<std::size_t>(i - 1)].second.get());
      });
      SetHostObject(r, all.get());
      return;
    }
    const std::u16string wanted = HostText(HostArg(args, 0));
    for (auto& [n, c] : *controls) {
      if (UvraSameName(n, wanted)) {
        SetHostObject(r, c.get());
        return;
      }
    }
    // An unknown name answers nothing and does not raise, so a script can ask whether a control
    // exists.
    SetHostObject(r, nullptr);
  });
  // AddControl(name, kind): "list", "editor", "fileview", "form" (a tab form
  // or tab holding controls of its own), a dialog control's ProgID or a
  // plain control.
  HostObject* self = form.get();
  // A tab's Control is the dialog that holds the tab's controls: here the form itself.
  form->AddProperty(u"Control", [self](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, self); });
  // Makes a control, gives it its Parent and enters it in the form; AddControl and the preset
  // field dialogs both use it. It holds the form as a bare pointer, because it lives inside the
  // form's own method and a reference would keep the form alive for ever.
  const auto place = [this, controls, name, self, formAlive](const std::u16string& control, const std::u16string& kind) {
    // A "form" goes back through MakeForm under the control's name, so tabs can nest, and a name
    // that one of the special dialogs claims gives that dialog.
    Held<HostObject> made = UvraSameName(kind, u"list")       ? MakeListControl()
                            : UvraSameName(kind, u"editor")   ? MakeLineEditor()
                            : UvraSameName(kind, u"fileview") ? MakeFileViewControl(*self, name, [this](const std::string& l) { Note(l); })
                            : UvraSameName(kind, u"form")     ? MakeForm(control)
                                                              : Held<HostObject>();
    // Other kinds are tried as a ProgID. One that nothing recognises does not fail but ends as a
    // plain journalling control, as an empty kind does.
    if (!made.get() && !kind.empty()) made = Held<HostObject>(MakeDialogControl(kind, [this](std::string line) { Note(std::move(line)); }));
    if (!made.get()) made = MakePlainControl(name, control);
    // Weak on purpose: a strong reference inside the control would keep the flag alive after the
    // form has gone, and Parent would then answer with a dead pointer.
    const std::weak_ptr<bool> alive = formAlive;
    made->AddProperty(u"Parent", [self, alive](std::uint32_t, MacroArgFrame&, MacroValueRecord& out) {
      SetHostObject(out, alive.expired() ? nullptr : self);
    });
    controls->push_back({control, made});
    return made;
  };
  form->AddMethod(u"AddControl", [place](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const Held<HostObject> made = place(HostText(HostArg(args, 0)), HostText(HostArg(args, 1)));
    SetHostObject(r, made.get());
  });
  // A form whose name has a preset list of controls gets them at once, before a script can see it.
  for (const FieldDialogControl& c : FieldDialogControls(name)) static_cast<void>(place(c.name, c.progId));
  // A dialog shown is answered from the one queue of boxes and dialogs.
  form->AddMethod(u"Show", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // The dialog's name goes in as the box's text with an empty caption, and the script receives
    // the button code, such as IDOK or IDCANCEL.
    SetHostLong(r, MessageBox(HWND{}, name, u"", MB_OKCANCEL));
  });
  // Entered directly and not through place, so this editor is given no Parent property.
  if (UvraSameName(name, kRecorderDialog)) controls->push_back({kRecorderEditor, MakeLineEditor()});
  return form;
}

// ---- The recorder's stand-in --------------------------------------------------

// Statements read "C<command>(<elements>)" (after MarkGaps(true), an element
// after a gap with its index: "[3]=10"); a command's type is what the script
// set with SetMacroType, 0 otherwise.
Held<HostObject> HostApplication::State::MakeRecorder() {
  // Keeps its types and the gap setting in State and not in the object itself, where the lambdas
  // reach them through this.
  Held<HostObject> rec = Make<HostObject>();
  rec->AddMethod(u"SetMacroType", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    recorderTypes[HostLong(HostArg(args, 0))] = HostLong(HostArg(args, 1));
  });
  // Uses find because the index operator would add an entry for every number that is merely asked
  // about.
  rec->AddMethod(u"GetMacroType", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const auto it = recorderTypes.find(HostLong(HostArg(args, 0)));
    SetHostLong(r, it == recorderTypes.end() ? 0 : it->second);
  });
  rec->AddMethod(u"MarkGaps", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    recorderMarksGaps = HostLong(HostArg(args, 0)) != 0;
  });
  // Command 12 with the elements 5 and 7 reads "C12(5,7)". A second argument that is not an array
  // gives empty brackets, "C12()".
  rec->AddMethod(u"MakeRecordString", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    std::u16string s = u"C" + Utf8ToUtf16(std::to_string(HostLong(HostArg(args, 0)))) + u"(";
    // A nested array (a table's column) is written {a;b;...}; an element
    // after a gap says its index: "[3]=10".
    const std::function<std::u16string(const MacroValueRecord&, char16_t, bool)> elements =
        [&](const MacroValueRecord& array, char16_t separator, bool marksGaps) {
          std::u16string t;
          bool first = true;
          // The index the next element has if nothing was left out. It starts at the array's lower
          // bound, so a gap before the first element is noticed too.
          std::int32_t expected = kMacroArrayLowerBound;
          MacroArrayVisit(array, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
            if (!first) t += separator;
            first = false;
            // After an element with index 1 the expected index is 2, so one at index 3 is written
            // with "[3]=" in front. An element with a key gets no mark, though it still moves the
            // expected index on.
            if (marksGaps && key.empty() && index != expected) t += u"[" + Utf8ToUtf16(std::to_string(index)) + u"]=";
            expected = index + 1;
            // Calls itself for an array inside the array: 1 followed by the array 2, 3 reads
            // "1,{2;3}". Gaps are not marked inside the braces.
            t += MacroTypeOf(e.tag) == kMacroArray ? u"{" + elements(e, u';', false) + u"}" : HostText(e);
          });
          return t;
        };
    const MacroValueRecord& array = HostArg(args, 1);
    if (MacroTypeOf(array.tag) == kMacroArray) s += elements(array, u',', recorderMarksGaps);
    SetHostText(r, s + u")");
  });
  return rec;
}

// ---- The application ----------------------------------------------------------

void HostApplication::State::MakeAll() {
  // Handed a lookup and not a window, so the global "Window" follows whichever window is current
  // without being registered again.
  window = Held<HostObject>(new LiveProxy([this]() -> IUvraObject* { return CurrentWindow(); }));
  document = Held<HostObject>(new LiveProxy([this]() -> IUvraObject* {
    // The old reference is dropped first, so that a lookup that finds nothing leaves null and not
    // the former window's document.
    currentDocument.Reset();
    HostObject* w = CurrentWindow();
    if (!w) return nullptr;
    MacroValueRecord got{kTagEmpty, 0, {}};
    // The name normally passes through the wrapper to the control; a window made by NewView has a
    // Document of its own, which answers here instead.
    if (Succeeded(MacroGetProperty(*w, u"Document", got)) && MacroTypeOf(got.tag) == kMacroObject &&
        got.payload.object != MacroNothing()) {
      // Held takes over a reference without adding one, and the reset below releases the one in
      // got, so the object needs this extra count to survive.
      got.payload.object->AddRef();
      currentDocument = Held<IUvraObject>(got.payload.object);
    }
    MacroResetValue(got);
    return currentDocument.get();
  }));
  // The current document's caret.
  cursor = Held<HostObject>(new LiveProxy([this]() -> IUvraObject* {
    currentCursor.Reset();
    // The question to the document proxy comes first because it makes the proxy run the lookup
    // above, which sets currentDocument. Without it this would read the document of the last use,
    // perhaps from another window.
    IUvraObject* d = document->MemberNumberOfName(u"Cursor") >= 0 ? currentDocument.get() : nullptr;
    if (!d) return nullptr;
    MacroValueRecord got{kTagEmpty, 0, {}};
    if (Succeeded(MacroGetProperty(*d, u"Cursor", got)) && MacroTypeOf(got.tag) == kMacroObject &&
        got.payload.object != MacroNothing()) {
      got.payload.object->AddRef();
      currentCursor = Held<IUvraObject>(got.payload.object);
    }
    MacroResetValue(got);
    return currentCursor.get();
  }));
  // These objects are created empty ahead of the rest because the parts called below add their
  // members to them.
  application = Make<HostObject>();
  windows = Make<HostObject>();
  macroEngine = Make<HostObject>();
  timers = Make<HostObject>();
  dialogs = Make<HostObject>();

  // Plain values, empty at first: the host stores what a script writes here and does not act on
  // it.
  for (const char16_t* name : {u"Caption", u"AutoRedraw", u"DisplayFullScreen", u"CanUnload", u"IsStationaryManager",
                               u"RunAutomation", u"RunEmbedded", u"xovIsEscMenuOpen"}) {
    application->AddProperty(name, Stored(NewValue()));
  }
  // The application's name; a script may give it another's (the spreadsheet
  // host runs the same chart macros under its own).
  auto applicationName = NewValue();
  SetHostText(*applicationName, u"Mavo");
  application->AddProperty(u"Name", Stored(applicationName));
  // Shown until the application's end hides it.
  auto shown = NewValue();
  SetHostBool(*shown, true);
  application->AddProperty(u"Visible", Stored(shown));
  AddChartFormatsMember(*application.get());
  // The callback that the free functions below take. It borrows this State, as the members they
  // build with it then do.
  const HostNote note = [this](std::string line) { Note(std::move(line)); };
  AddHelpMembers(*application.get(), note);
  registry = Held<HostObject>(MakeRegistryObject(note));
  screen = Held<HostObject>(MakeScreenObject());
  projects = Make<HostObject>();
  // The system project is built up in steps: two further parts add to it here, and
  // AddStartupMembers receives it at the end.
  HostObject& system = AddSystemProjectMembers(*projects.get(), note);
  MessageHost::AddSystemProjectMembers(system);
  CommandHost::AddSystemProjectMembers(system);
  // Needs the projects object, so it comes after that. HostFunction and several members below use
  // the engine without a null test and count on it having been made here.
  engine = std::make_unique<MacroEngineHost>(journal, projects.get());
  commands.AddProjectMembers(*projects.get());
  AddOpenProjectMembers(*projects.get());
  commands.AddApplicationMembers(*application.get());
  messages.AddKeyMembers([this](HostObject& keys) {
    commands.AddKeyMembers(keys);
    AddKeysByName(keys, [this] { return keyTable.Table(); });
  });
  // The status object belongs to the command host, so it is found by name among its globals and
  // then given the key table's members.
  for (const auto& [name, object] : commands.Globals()) {
    if (UvraSameName(name, u"MavoStatus")) keyTable.AddStatusMembers(*object);
  }
  keyTable.AddWindowsMembers(*windows.get());
  AddWindowsArrangeMember(*windows.get(), note);
  // The host's quit asks the library's quit question first.
  application->AddMethod(u"Quit", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // The attempt is journalled before the question is asked, so the line is there even if the
    // macro fails.
    Note("Application.Quit");
    MacroValueRecord answer{kTagEmpty, 0, {}};
    // Only the call's success counts: a failure is raised to the caller, while the value the macro
    // answers is released unread.
    const HRESULT hr = MacroCallGlobal(u"ONQUERYUNLOADAPP", nullptr, 0, answer);
    MacroResetValue(answer);
    if (Failed(hr)) MacroRaise(hr);
    SetHostBool(r, true);
  });
  messages.AddApplicationMembers(*application.get());
  shell.AddApplicationMembers(*application.get());
  help.AddApplicationMembers(*application.get());
  help.AddDialogsMembers(*dialogs.get());
  // The message host owns WorkPlace, and three other parts add their members to that same object,
  // so scripts find them all under one name.
  for (const auto& [name, object] : messages.Globals()) {
    if (UvraSameName(name, u"WorkPlace")) help.AddWorkPlaceMembers(*object);
    if (UvraSameName(name, u"WorkPlace")) edit.AddWorkPlaceMembers(*object);
    if (UvraSameName(name, u"WorkPlace")) {
      AddStartupStepMembers(*application.get(), *dialogs.get(), *object, [this](std::string line) { Note(std::move(line)); });
    }
  }
  application->AddProperty(u"Windows", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, windows.get());
  });
  application->AddProperty(u"Timers", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, timers.get());
  });
  application->AddProperty(u"Projects", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // Comes from the engine, which was given the projects object above, and not from the projects
    // member itself.
    SetHostObject(r, engine->Projects());
  });
  application->AddProperty(u"MacroEngine", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, macroEngine.get());
  });

  // Shared by Windows(n) and Windows.Item(n), so both count from 1 and raise alike on a number out
  // of range.
  const auto item = [this](MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 1 || i > static_cast<std::int32_t>(windowList.size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, windowList[static_cast<std::size_t>(i - 1)].object.get());
  };
  windows->SetDefault([item](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) { item(a, r); });
  windows->AddMethod(u"Item", [item](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) { item(a, r); });
  windows->AddProperty(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(windowList.size()));
  });
  // The list is gathered by a function and not handed over ready-made, because the windows open
  // now are not those open when the enumerator is asked for.
  windows->AddProperty(u"_NewEnum", EnumeratorBody([this] {
    std::vector<IUvraObject*> items;
    for (const Window& w : windowList) items.push_back(w.object.get());
    return items;
  }));
  // Current is assigned by reference: one of the windows becomes current.
  windows->AddProperty(u"Current", [this](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostObject(r, CurrentWindow());
    const MacroValueRecord& given = HostPutValue(args);
    // Anything but an object gives null here. No listed window is null, so such a put falls
    // through the loop to the raise at the end.
    IUvraObject* wanted = MacroTypeOf(given.tag) == kMacroObject ? given.payload.object : nullptr;
    for (std::size_t i = 0; i < windowList.size(); ++i) {
      // Compares identities, both sides as the same interface type: the value must be one of the
      // listed wrappers, not merely an object that leads to one.
      if (static_cast<IUvraObject*>(windowList[i].object.get()) != wanted) continue;
      current = i;
      Note("Windows.Current " + std::to_string(i + 1));
      return;
    }
    MacroRaise(DISP_E_BADINDEX);
  });
  // New(ProgID) or New(empty, ProgID, ...) as the library asks at start-up.
  windows->AddMethod(u"New", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // The ProgID is the second argument when there are several and the first is empty. New(ProgID)
    // and New(ProgID, x) both take the first.
    const std::uint32_t at = args.count > 1 && MacroTypeOf(HostArg(args, 0).tag) == MacroTypeOf(kTagEmpty) ? 1 : 0;
    // Tested before MakeWindow, so a wrong ProgID creates no window and leaves no journal line.
    if (!UvraSameName(HostText(HostArg(args, at)), kEditorControlProgId)) MacroRaise(CO_E_CLASSSTRING);
    Held<HostObject> w = MakeWindow();
    // Written after the window was made, so a line here means that it exists. The longer form
    // lists the arguments with commas between them.
    if (args.count <= 1) {
      Note("Windows.New");
    } else {
      std::string shown = "Windows.New(";
      for (std::uint32_t i = 0; i < args.count; ++i) shown += (i ? "," : "") + Shown(HostArg(args, i));
      Note(shown + ")");
    }
    SetHostObject(r, w.get());
  });

  // NewView(window): a further window on the window's document, as a
  // second view of one document shows it (its own control stays unused).
  windows->AddMethod(u"NewView", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const MacroValueRecord& of = HostArg(args, 0);
    if (MacroTypeOf(of.tag) != kMacroObject || !of.payload.object) MacroRaise(DISP_E_TYPEMISMATCH);
    MacroValueRecord shown{kTagEmpty, 0, {}};
    // The document is fetched before the new window is made, so a window without one leaves the
    // list and the current window as they were.
    const HRESULT hr = MacroGetProperty(*of.payload.object, u"Document", shown);
    if (Failed(hr) || MacroTypeOf(shown.tag) != kMacroObject || !shown.payload.object) {
      // The value is released ahead of MacroRaise, which does not return here. A failed read
      // passes on its own code; a success without an object becomes E_POINTER.
      MacroResetValue(shown);
      MacroRaise(Failed(hr) ? hr : E_POINTER);
    }
    // The reset two lines on drops the count in shown, so the Held needs one of its own.
    shown.payload.object->AddRef();
    Held<IUvraObject> document(shown.payload.object);
    MacroResetValue(shown);
    Held<HostObject> w = MakeWindow();
    // Answers in place of the control's Document, since the wrapper forwards only names it lacks.
    // The captured reference keeps the document alive even after the first window is closed.
    w->AddProperty(u"Document", [document](std::uint32_t, MacroArgFrame&, MacroValueRecord& out) {
      SetHostObject(out, document.get());
    });
    Note("Windows.NewView");
    SetHostObject(r, w.get());
  });

  macroEngine->AddMethod(u"CreateObject", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string progId = HostText(HostArg(args, 0));
    if (engine->CreateStandIn(progId, r)) return;
    // The new object is held only for this scope. The script's value takes its own reference, so
    // the object lives on when the Held lets go.
    if (Held<HostObject> commander(help.MakeObject(progId)); commander.get()) {
      SetHostObject(r, commander.get());
      return;
    }
    if (Held<HostObject> control(MakeDialogControl(progId, [this](std::string line) { Note(std::move(line)); }));
        control.get()) {
      SetHostObject(r, control.get());
      return;
    }
    if (UvraSameName(progId, kSpellCheckerProgId)) {
      Note("MacroEngine.CreateObject " + Utf16ToUtf8(progId));
      Held<HostObject> spell(MakeSpellChecker([this](std::string line) { Note(std::move(line)); }));
      SetHostObject(r, spell.get());
      return;
    }
    if (Held<HostObject> own(MakeShellEndObject(progId, [this](std::string line) { Note(std::move(line)); }));
        own.get()) {
      Note("MacroEngine.CreateObject " + Utf16ToUtf8(progId));
      SetHostObject(r, own.get());
      return;
    }
    if (Held<HostObject> own(MakeObjectStandIn(progId, [this](std::string line) { Note(std::move(line)); }));
        own.get()) {
      Note("MacroEngine.CreateObject " + Utf16ToUtf8(progId));
      SetHostObject(r, own.get());
      return;
    }
    if (Held<HostObject> own(MakeClipboardObject(progId)); own.get()) {
      SetHostObject(r, own.get());
      return;
    }
    if (Held<HostObject> own(MakeSettingsObject(progId)); own.get()) {
      Note("MacroEngine.CreateObject " + Utf16ToUtf8(progId));
      SetHostObject(r, own.get());
      return;
    }
    if (UvraSameName(progId, kRecorderProgId)) {
      // Made at the first request and then kept, so later requests give the same object.
      if (!recorder.get()) recorder = MakeRecorder();
      SetHostObject(r, recorder.get());
      return;
    }
    IUnknown* made = nullptr;
    const HRESULT hr = CreateObject(Utf16ToUtf8(progId), IID_IUnknown, reinterpret_cast<void**>(&made));
    // A success that brings no object is raised as E_POINTER, so that the next line never works on
    // null.
    if (Failed(hr) || !made) MacroRaise(Failed(hr) ? hr : E_POINTER);
    Held<IUvraObject> object(QueryUvraObject(made));
    // A script value can hold an object only through this interface, so one without it is refused
    // although it could be created.
    if (!object.get()) MacroRaise(E_NOINTERFACE);
    SetHostObject(r, object.get());
  });
  macroEngine->AddMethod(u"RefuseObject", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // Without a second argument the ProgID is refused; passing False turns the refusal off.
    engine->RefuseStandIn(HostText(HostArg(args, 0)), args.count < 2 || HostBool(HostArg(args, 1)));
  });
  // PinFontFaces(flag): the font information made from then on lists the
  // text library's faces alone (a test's way past the machine's fonts).
  macroEngine->AddMethod(u"PinFontFaces", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // Called without an argument it pins, as if True had been given.
    engine->PinFontFaces(args.count < 1 || HostBool(HostArg(args, 0)));
  });
  macroEngine->AddProperty(u"DebuggerActivation", Stored(NewValue()));
  // A new object for each call. Its Raise always raises DISP_E_EXCEPTION, whatever Message holds.
  macroEngine->AddMethod(u"CreateErrorObject", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> error = Make<HostObject>();
    error->AddProperty(u"Message", Stored(NewValue()));
    error->AddMethod(u"Raise", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { MacroRaise(DISP_E_EXCEPTION); });
    SetHostObject(r, error.get());
  });
  macroEngine->AddProperty(u"LastError", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    engine->LastError(r);
  });
  // The array is made anew at each read, so what a script does to one does not show in the next.
  macroEngine->AddProperty(u"Referencelist", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
  });
  // Answers the setting from before the call, so a caller can put it back later. From the start, a
  // call with False answers True, and a bare call after it answers False and changes nothing.
  macroEngine->AddMethod(u"GetBreakKeySave", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const bool before = breakKeySave;
    if (args.count > 0) breakKeySave = HostBool(HostArg(args, 0));
    SetHostBool(r, before);
  });

  const auto timerNamed = [this](std::u16string_view name) -> HostObject* {
    for (auto& [n, t] : timerList) {
      if (UvraSameName(n, name)) return t.get();
    }
    return nullptr;
  };
  // A name that is not listed raises, unlike a dialog's, which answers nothing.
  const auto timerItem = [timerNamed](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    HostObject* t = timerNamed(HostText(HostArg(args, 0)));
    if (!t) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, t);
  };
  timers->SetDefault(timerItem);
  timers->AddMethod(u"Item", timerItem);
  // Adding a name twice gives the same timer again with its settings intact, so scripts need not
  // test for it first.
  timers->AddMethod(u"Add", [this, timerNamed](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(args, 0));
    HostObject* t = timerNamed(name);
    if (!t) {
      timerList.push_back({name, MakeTimer(name)});
      // Points at the timer itself and not at the list entry, so it stays good when the list grows
      // and moves its entries.
      t = timerList.back().second.get();
    }
    SetHostObject(r, t);
  });
  // A name that is not listed is no error. A script may still hold the removed timer, but Fire no
  // longer finds it.
  timers->AddMethod(u"Remove", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(args, 0));
    std::erase_if(timerList, [&](const auto& e) { return UvraSameName(e.first, name); });
  });
  timers->AddMethod(u"Clear", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { timerList.clear(); });
  timers->AddMethod(u"JournalPuts", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    journalTimerPuts = HostBool(HostArg(args, 0));
  });
  timers->AddProperty(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(timerList.size()));
  });
  // Fire(name): the host's timer event, as the clock would give it: only
  // while the timer is enabled (the answer says whether it fired).
  timers->AddMethod(u"Fire", [timerNamed](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    HostObject* t = timerNamed(HostText(HostArg(args, 0)));
    if (!t) MacroRaise(DISP_E_BADINDEX);
    MacroValueRecord enabled{kTagEmpty, 0, {}};
    // Read through the property, as a script would, so it sees the last put. A read that fails
    // counts as switched off.
    const bool on = Succeeded(MacroGetProperty(*t, u"Enable", enabled)) && HostBool(enabled);
    MacroResetValue(enabled);
    if (!on) return SetHostBool(r, false);
    MacroValueRecord timer{kTagEmpty, 0, {}};
    SetHostObject(timer, t);
    MacroValueRecord answer{kTagEmpty, 0, {}};
    // The macro runs inside this call, so Fire returns only when it is done. Both values are
    // released before a failure is raised to the caller.
    const HRESULT hr = MacroCallGlobal(kTimerEvent, &timer, 1, answer);
    MacroResetValue(timer);
    MacroResetValue(answer);
    if (Failed(hr)) MacroRaise(hr);
    SetHostBool(r, true);
  });

  const auto formNamed = [this](std::u16string_view name) -> HostObject* {
    for (auto& [n, f] : forms) {
      if (UvraSameName(n, name)) return f.get();
    }
    return nullptr;
  };
  // A dialog that is not open is nothing; a number counts the open ones from 1.
  const auto formItem = [this, formNamed](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const MacroValueRecord& which = HostArg(args, 0);
    // Only the two integer types count as a position. The text "2" is looked up as a dialog of
    // that name.
    if (MacroTypeOf(which.tag) == MacroTypeOf(kTagLong) || MacroTypeOf(which.tag) == MacroTypeOf(kTagShort)) {
      const std::int32_t i = HostLong(which);
      if (i < 1 || i > static_cast<std::int32_t>(forms.size())) MacroRaise(DISP_E_BADINDEX);
      return SetHostObject(r, forms[static_cast<std::size_t>(i - 1)].second.get());
    }
    SetHostObject(r, formNamed(HostText(which)));
  };
  dialogs->SetDefault(formItem);
  dialogs->AddMethod(u"Item", formItem);
  dialogs->AddProperty(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(forms.size()));
  });
  dialogs->AddMethod(u"Add", [this, formNamed](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(args, 0));
    // Where and how the dialog is made, when the caller says.
    if (args.count > 1) {
      std::string placed = "Dialogs.Add " + Utf16ToUtf8(name);
      for (std::uint32_t i = 1; i < args.count; ++i) placed += " " + Shown(HostArg(args, i));
      Note(placed);
    }
    HostObject* f = formNamed(name);
    // An open dialog is handed back as it is, with its controls; MakeForm runs only for a new
    // name.
    if (!f) {
      forms.push_back({name, MakeForm(name)});
      f = forms.back().second.get();
    }
    SetHostObject(r, f);
  });
  // Takes the dialog off the open list. One that a script still holds lives on, but asking by name
  // then gives nothing, and Add makes a fresh one.
  dialogs->AddMethod(u"Remove", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(args, 0));
    std::erase_if(forms, [&](const auto& e) { return UvraSameName(e.first, name); });
  });
  // Comes last because it adds to objects filled above and is given a way to find globals that the
  // other parts own.
  AddStartupMembers({*application.get(), *windows.get(), *macroEngine.get(), system,
                     [this](std::u16string_view name) -> HostObject* {
                       // The message host's globals are searched first, so on an equal name they
                       // win over the command host's.
                       for (const auto& [n, object] : messages.Globals()) {
                         if (UvraSameName(n, name)) return object;
                       }
                       for (const auto& [n, object] : commands.Globals()) {
                         if (UvraSameName(n, name)) return object;
                       }
                       return nullptr;
                     }},
                    note);
}

// "CreateCursor" makes a wait cursor, shown while any one lives;
// "IsWaitCursorShown" tells; "HostJournal" gives what the objects were told.
MacroGlobalFunction HostApplication::State::HostFunction(std::u16string_view name) {
  // An empty function means that the name is unknown. The returned lambdas borrow this State, so
  // they must not be called after it is gone.
  if (UvraSameName(name, u"CreateCursor")) {
    return [this](MacroArgFrame& args, MacroValueRecord& r) {
      class Cursor final : public HostObject {
       public:
        // The object's life is the count: with two cursors made and one released it stands at 1,
        // and the wait cursor still shows.
        explicit Cursor(std::shared_ptr<std::int32_t> live) : live_(std::move(live)) { ++*live_; }
        ~Cursor() override { --*live_; }

       private:
        std::shared_ptr<std::int32_t> live_;
      };
      Note("CreateCursor " + Shown(HostArg(args, 0)) + " " + Shown(HostArg(args, 1)));
      // After this scope the script's value alone holds the cursor, so it disappears as soon as
      // the script lets go of that value.
      Held<HostObject> cursor(new Cursor(liveCursors));
      SetHostObject(r, cursor.get());
    };
  }
  if (UvraSameName(name, u"IsWaitCursorShown")) {
    // The count is read at the call and not when the function is looked up.
    return [this](MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, *liveCursors > 0); };
  }
  if (UvraSameName(name, u"HostJournal")) {
    // Each line ends with a line feed, the last one too. Reading does not clear the journal, so a
    // second call gives the earlier lines again.
    return [this](MacroArgFrame&, MacroValueRecord& r) {
      std::u16string all;
      for (const std::string& line : journal) all += Utf8ToUtf16(line) + u"\n";
      SetHostText(r, all);
    };
  }
  // The order is the precedence: when two parts know a name the earlier one answers, so a function
  // added to an earlier part can hide one further down.
  if (auto found = messages.Function(name)) return found;
  if (auto found = shell.Function(name)) return found;
  if (auto found = commands.Function(name)) return found;
  if (auto found = engine->Function(name)) return found;
  if (auto found = DialogHostFunction(name)) return found;
  if (auto found = StartupHostFunction(name, [this](std::string line) { Note(std::move(line)); })) return found;
  if (auto found = FileFunction(name)) return found;
  if (auto found = DropFunction(name)) return found;
  if (auto found = ToolBoxFunction(name)) return found;
  if (auto found = CommandLineFunction(name)) return found;
  if (auto found = ShellEndFunction(name, [this](std::string line) { Note(std::move(line)); })) return found;
  if (auto found = TextFunction(name)) return found;
  if (auto found = ChartHostFunction(name)) return found;
  if (auto found = help.Function(name)) return found;
  if (auto found = panes.Function(name)) return found;
  if (auto found = edit.Function(name)) return found;
  // The last part's answer is passed on even when it is empty, which tells the finder's caller
  // that the host has no such function.
  return SettingsHostFunction(name);
}

// MakeAll runs only when State is complete, because its lambdas capture the address and it uses
// the parts that the member initialisers built.
HostApplication::HostApplication() : state_(std::make_unique<State>()) { state_->MakeAll(); }

// May follow an Uninstall the owner has already called, so the steps there have to bear being run
// twice.
HostApplication::~HostApplication() { Uninstall(); }

// Makes the host visible to scripts. The globals are registered as bare pointers that State owns,
// so Uninstall has to run before State is destroyed.
void HostApplication::Install() {
  State& s = *state_;
  MacroApplication& app = MacroApp();
  const std::pair<const char16_t*, HostObject*> globals[] = {
      {u"Application", s.application.get()}, {u"Windows", s.windows.get()},  {u"MacroEngine", s.macroEngine.get()},
      {u"Timers", s.timers.get()},           {u"Dialogs", s.dialogs.get()},    {u"Window", s.window.get()},
      {u"Document", s.document.get()},
      {u"Registry", s.registry.get()},       {u"Cursor", s.cursor.get()},
      {u"Screen", s.screen.get()},       {u"Stdlib", s.stdlib.get()},
  };
  // Results are dropped here and below, so a name that cannot be added does not keep the others
  // from being registered.
  for (const auto& [name, object] : globals) static_cast<void>(app.AddGlobal(name, object));
  for (const auto& [name, object] : s.messages.Globals()) static_cast<void>(app.AddGlobal(name, object));
  for (const auto& [name, object] : s.engine->Globals()) static_cast<void>(app.AddGlobal(name, object));
  for (const auto& [name, object] : s.commands.Globals()) static_cast<void>(app.AddGlobal(name, object));
  for (const auto& [name, object] : s.help.Globals()) static_cast<void>(app.AddGlobal(name, object));
  for (const auto& [name, object] : s.panes.Globals()) static_cast<void>(app.AddGlobal(name, object));
  // The finder keeps a reference to State, which is why Uninstall replaces it with an empty one.
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [&s](std::u16string_view name) { return s.HostFunction(name); });
  InstallLinkNavigator();
}

// Undoes Install from the outside in: first what lets scripts find the host, then the parts, then
// windows, timers and dialogs. Windows are closed through CloseWindow directly, so one that would
// refuse a script's Close goes all the same, and its closing is journalled.
void HostApplication::Uninstall() {
  if (!state_) return;
  UninstallLinkNavigator();
  // From here on a name lookup no longer reaches HostFunction, so no script call can arrive in the
  // middle of the teardown.
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
  for (const char16_t* name :
       {u"Application", u"Windows", u"MacroEngine", u"Timers", u"Dialogs", u"Window", u"Document", u"Registry",
        u"Projects", u"Screen", u"Cursor", u"Stdlib"}) {
    static_cast<void>(MacroApp().RemoveGlobal(name));
  }
  State& s = *state_;
  // Each part's names are read and removed before that part is restored or cleared, while its list
  // of globals is still whole.
  for (const auto& [name, object] : s.messages.Globals()) static_cast<void>(MacroApp().RemoveGlobal(name));
  s.messages.Restore();
  for (const auto& [name, object] : s.engine->Globals()) static_cast<void>(MacroApp().RemoveGlobal(name));
  for (const auto& [name, object] : s.commands.Globals()) static_cast<void>(MacroApp().RemoveGlobal(name));
  for (const auto& [name, object] : s.help.Globals()) static_cast<void>(MacroApp().RemoveGlobal(name));
  s.help.Restore();
  for (const auto& [name, object] : s.panes.Globals()) static_cast<void>(MacroApp().RemoveGlobal(name));
  s.panes.Restore();
  s.edit.Restore();
  s.engine->Clear();
  ForgetAllOpenProjects();
  while (!s.windowList.empty()) s.CloseWindow(s.windowList.back().object.get());
  // Dropping the lists releases the host's references; a timer or form that a script still holds
  // lives until the script lets go.
  s.timerList.clear();
  s.forms.clear();
  // The proxies' last lookups may still hold a document and a caret of a closed window; these two
  // lines let them go.
  s.currentDocument.Reset();
  s.currentCursor.Reset();
  s.shell.Restore();
  s.keyTable.Release();
}

}  // namespace mavo::host

/*
 * Supplies script objects with what editing macros expect of an interactive session: a Revolve
 * value that queued macros fill in, window members that forward control events and press the mouse
 * at the caret, and global functions looked up by name. The Revolve members and the date functions
 * share EditHost::State and capture it by reference, so the EditHost must outlive them. The window
 * members work on a borrowed control and keep nothing in that state.
 */
#include "host/script/edit_host.h"

#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>

#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "platform/system/wall_clock.h"

namespace mavo::host {

using namespace platform;

namespace {

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

// The control's events, each handed to the library's window delegate with
// the window, the event's name, its count and its arguments from index 1.
class DelegatingSink final : public ovmavo::IOVMavoEvents {
 public:
  // The window is held as a plain pointer without a reference, so it must outlive the events the
  // control sends to this sink.
  explicit DelegatingSink(HostObject* window) : window_(window) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != ovmavo::IOVMavoEvents::kIid) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Invoke(std::int32_t dispid, MacroValueRecord* args, std::uint32_t count) override {
    const ovmavo::ControlEventInfo* info = ovmavo::FindControlEvent(dispid);
    // An event id without an entry is ignored and still answers success.
    if (!info) return S_OK;
    // An embedded object's event goes to the chart delegate with its own four values.
    if (std::string_view(info->name) == "xovDelegate") return Delegate(args, count);
    // An event with two arguments a and b reaches the delegate as window, name, 2 and an array
    // holding a under 1 and b under 2.
    MacroValueRecord call[4] = {};
    SetHostObject(call[0], window_);
    SetHostText(call[1], Utf8ToUtf16(std::string(info->name)));
    SetHostLong(call[2], static_cast<std::int32_t>(count));
    MacroMakeArray(call[3]);
    call[3].tag = kTagArrayOwned;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Copied, because the array is reset below while the arguments still belong to the control.
      MacroCopyValue(*MacroArraySlotByIndex(call[3], static_cast<std::int32_t>(i) + 1), args[i]);
    }
    MacroValueRecord answer{kTagEmpty, 0, {}};
    // The delegate catches its rows' errors; one it lets pass is the
    // control's event's, not the editing's.
    static_cast<void>(MacroCallGlobal(u"ONWINDOWSDELEGATE", call, 4, answer));
    MacroResetValue(answer);
    for (MacroValueRecord& v : call) MacroResetValue(v);
    return S_OK;
  }

 private:
  ~DelegatingSink() = default;
  static HRESULT Delegate(MacroValueRecord* args, std::uint32_t count) {
    constexpr std::uint32_t kDelegateValues = 4;
    // Another number of values is dropped without a call, which also keeps the loop below within
    // args.
    if (count != kDelegateValues) return S_OK;
    MacroValueRecord call[kDelegateValues] = {};
    for (std::uint32_t i = 0; i < kDelegateValues; ++i) MacroCopyValue(call[i], args[i]);
    MacroValueRecord answer{kTagEmpty, 0, {}};
    // What the delegate raises is the embedded object's event's, not the editing's.
    static_cast<void>(MacroCallGlobal(u"G_DELEGATE", call, kDelegateValues, answer));
    MacroResetValue(answer);
    for (MacroValueRecord& v : call) MacroResetValue(v);
    return S_OK;
  }
  HostObject* window_;
  std::uint32_t refs_ = 1;
};

// The screen point of the caret of the window's document, or none.
std::optional<WindowPoint> CaretOnScreen(IUvraObject& control) {
  MacroValueRecord document{kTagEmpty, 0, {}}, cursor{kTagEmpty, 0, {}}, at{kTagEmpty, 0, {}};
  std::optional<WindowPoint> point;
  // Each step reads from the object the step before it returned, and the chain stops at the first
  // failed read or wrong type. The point then stays empty, as it does when X or Y is missing.
  if (Succeeded(MacroGetProperty(control, u"Document", document)) && MacroTypeOf(document.tag) == kMacroObject &&
      Succeeded(MacroGetProperty(*document.payload.object, u"Cursor", cursor)) && MacroTypeOf(cursor.tag) == kMacroObject &&
      Succeeded(MacroGetProperty(*cursor.payload.object, u"ScreenCordinate", at)) && MacroTypeOf(at.tag) == kMacroArray) {
    const MacroValueRecord* x = MacroArrayFindKey(at, u"X");
    const MacroValueRecord* y = MacroArrayFindKey(at, u"Y");
    // Just inside the character cell after the caret.
    if (x && y) point = WindowPoint{HostLong(*x) + 1, HostLong(*y) + 4};
  }
  // Reached on every outcome, so whatever the chain did obtain is let go, the innermost value
  // first.
  MacroResetValue(at);
  MacroResetValue(cursor);
  MacroResetValue(document);
  return point;
}

HWND ControlWindow(IUvraObject& control) {
  MacroValueRecord handle{kTagEmpty, 0, {}};
  HWND window;
  // When the property cannot be read the handle keeps its default, which PressAtCaret tests for
  // and refuses.
  if (Succeeded(MacroGetProperty(control, u"WindowHandle", handle))) window = HWND::FromParam(HostLong(handle));
  MacroResetValue(handle);
  return window;
}

// "YYYY/MM/DD" of today.
std::u16string Today() {
  const auto t = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024/01. The text needs ten
  // characters and a terminator, which fit the buffer.
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return Utf8ToUtf16(text);
}

// Arguments can arrive as references, and the type tests below must see the value behind one; a
// single level is followed, and a reference without a target comes back unchanged.
const MacroValueRecord& Dereferenced(const MacroValueRecord& v) {
  return MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target ? *v.payload.ref.target : v;
}

}  // namespace

struct EditHost::State {
  Note note;
  CurrentDocument document;
  // Names of global functions to run as answers, the oldest at the front.
  std::deque<std::u16string> answers;
  std::shared_ptr<MacroValueRecord> revolve = NewValue();
  // Set by a put of Revolve; the getter uses it to learn whether the answer it just ran supplied a
  // value.
  bool put = false;
  // Empty means that ThisDate follows the clock.
  std::optional<std::u16string> pinnedDate;

  State(Note n, CurrentDocument d) : note(std::move(n)), document(std::move(d)) {}
};

EditHost::EditHost(Note note, CurrentDocument document)
    : state_(std::make_unique<State>(std::move(note), std::move(document))) {}

EditHost::~EditHost() = default;

void EditHost::Restore() {
  state_->answers.clear();
  // The stored Revolve value may stay: a read returns it only after a put made during that same
  // read, so an old one cannot show through.
  state_->put = false;
  state_->pinnedDate.reset();
}

void EditHost::AddWorkPlaceMembers(HostObject& workPlace) {
  State& s = *state_;
  workPlace.AddProperty(u"Revolve", [&s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      s.note("WorkPlace.Revolve=" + Shown(HostPutValue(args)));
      MacroResetValue(*s.revolve);
      MacroCopyValue(*s.revolve, HostPutValue(args));
      s.put = true;
      return;
    }
    // A read runs queued answers until one of them puts Revolve through this same property. With
    // A, B and C queued and only B and C putting a value, the read runs A and B, returns B's value
    // and leaves C for the next read. If the queue runs out without a put, the result is 0. A
    // value put before the read does not count.
    s.put = false;
    while (!s.put && !s.answers.empty()) {
      const std::u16string name = s.answers.front();
      // Removed before the call, so an answer that itself reads Revolve or queues more names does
      // not meet its own entry again. A failing answer is used up as well, while those behind it
      // stay queued.
      s.answers.pop_front();
      MacroValueRecord answer{kTagEmpty, 0, {}};
      const HRESULT hr = MacroCallGlobal(name, nullptr, 0, answer);
      MacroResetValue(answer);
      if (Failed(hr)) MacroRaise(hr);
    }
    if (!s.put) return SetHostLong(r, 0);
    s.put = false;
    SetHostCopy(r, *s.revolve);
  });
  workPlace.AddMethod(u"QueueAnswer", [&s](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // Names are appended behind those already waiting, and the result counts old and new together.
    for (std::uint32_t i = 0; i < args.count; ++i) s.answers.push_back(HostText(HostArg(args, i)));
    SetHostLong(r, static_cast<std::int32_t>(s.answers.size()));
  });
  workPlace.AddMethod(u"PendingAnswers", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(s.answers.size()));
  });
}

void EditHost::AddWindowMembers(HostObject& window, IUvraObject* control) {
  HostObject* self = &window;
  window.AddMethod(u"DelegateEvents", [self, control](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    ovmavo::IOVMavoEventSource* source = nullptr;
    // A window without a control is allowed here; the call then raises an error instead of
    // touching the null pointer.
    if (!control || Failed(control->QueryInterface(ovmavo::IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source))) ||
        !source) {
      MacroRaise(E_NOINTERFACE);
    }
    auto* sink = new DelegatingSink(self);
    std::uint32_t cookie = 0;
    // The result is checked only after both releases, so neither reference leaks when Advise
    // fails. The sink starts with one reference, and if the control did not keep it, the release
    // below deletes it.
    const HRESULT hr = source->Advise(sink, &cookie);
    sink->Release();  // the control keeps its own reference
    source->Release();
    if (Failed(hr)) MacroRaise(hr);
    SetHostBool(r, true);
  });
  window.AddMethod(u"PressAtCaret", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // Without an argument the button goes down; true lets it up, so a full click takes two calls.
    const bool up = args.count > 0 && HostBool(HostArg(args, 0));
    const std::optional<WindowPoint> at = control ? CaretOnScreen(*control) : std::nullopt;
    if (!at) MacroRaise(E_FAIL);
    HWND target = control ? ControlWindow(*control) : HWND{};
    if (!target) MacroRaise(E_FAIL);
    // The deepest of the control's windows under the point, shown or not:
    // the script's frame is never shown.
    WindowPoint client = *at;
    static_cast<void>(ScreenToClient(target, client));
    // Goes down one child per pass, at most eight levels, and stops where no child lies under the
    // point or the window answers with itself. Client coordinates differ from window to window, so
    // each pass converts the original screen point afresh instead of adjusting the parent's.
    for (int depth = 0; depth < 8; ++depth) {
      const HWND child = ChildWindowFromPoint(target, client);
      if (!child || child == target) break;
      client = *at;
      static_cast<void>(ScreenToClient(child, client));
      target = child;
    }
    const LPARAM where = PointToLParam(client);
    // The move is sent first, so the window has seen the pointer at this place before the button
    // message arrives with the same point. Pumping afterwards lets queued messages be handled
    // before the macro goes on.
    static_cast<void>(SendMessage(target, WM_MOUSEMOVE, 1, where));
    static_cast<void>(SendMessage(target, up ? WM_LBUTTONUP : WM_LBUTTONDOWN, up ? 0 : 1, where));
    static_cast<void>(PumpUntilIdle());
    SetHostBool(r, true);
  });
}

// Looks the name up and returns the routine, or an empty function for a name not handled here. The
// conditions inside each routine are evaluated at the call, not at this lookup.
MacroGlobalFunction EditHost::Function(std::u16string_view name) {
  State& s = *state_;
  if (UvraSameName(name, u"IsObject")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& v = Dereferenced(HostArg(args, 0));
      // A null pointer and the Nothing object both count as no object, though their type is that
      // of one.
      SetHostBool(r, MacroTypeOf(v.tag) == kMacroObject && v.payload.object && v.payload.object != MacroNothing());
    };
  }
  if (UvraSameName(name, u"IsBlank")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      // Goes by the value's type, not by its content.
      SetHostBool(r, MacroTypeOf(Dereferenced(HostArg(args, 0)).tag) == kMacroEmpty);
    };
  }
  // Mid(text, start from 1, length): nothing before the text's start.
  if (UvraSameName(name, u"Mid")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const std::u16string text = HostText(HostArg(args, 0));
      const std::int32_t start = HostLong(HostArg(args, 1));
      const std::int32_t length = args.count > 2 ? HostLong(HostArg(args, 2)) : static_cast<std::int32_t>(text.size());
      // Both ends are checked before the casts to unsigned, and substr cuts a length that runs
      // past the end. With "abcdef", start 3 and length 2 give "cd", start 5 and length 9 give
      // "ef", and start 7 gives an empty text.
      if (start < 1 || length <= 0 || static_cast<std::size_t>(start) > text.size()) return SetHostText(r, u"");
      SetHostText(r, text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
    };
  }
  // LeftB(text, n): the characters whose Windows-31J bytes fit n; a
  // character that would be cut in half is left out.
  if (UvraSameName(name, u"LeftB")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const std::u16string text = HostText(HostArg(args, 0));
      const std::int32_t limit = HostLong(HostArg(args, 1));
      std::size_t bytes = 0, taken = 0;
      while (taken < text.size()) {
        const std::size_t width = UnicodeToAnsi(std::u16string_view(&text[taken], 1)).size();
        // The sign is tested first, because a negative limit would turn into a huge unsigned one.
        // The first character that does not fit ends the loop, even if a narrower one follows: for
        // "aあb" the widths are 1, 2 and 1, so limit 2 gives "a" and limit 3 gives "aあ".
        if (limit < 0 || bytes + width > static_cast<std::size_t>(limit)) break;
        bytes += width;
        ++taken;
      }
      SetHostText(r, text.substr(0, taken));
    };
  }
  if (UvraSameName(name, u"GetCurrentDirectory")) {
    return [](MacroArgFrame&, MacroValueRecord& r) {
      // This overload reports failure through ec instead of throwing, and the path is then empty,
      // so the macro gets an empty text.
      std::error_code ec;
      SetHostText(r, Utf8ToUtf16(std::filesystem::current_path(ec).string()));
    };
  }
  if (UvraSameName(name, u"ThisDate")) {
    // The choice is made at each call, so pinning or unpinning also affects a function handed out
    // earlier.
    return [&s](MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, s.pinnedDate ? *s.pinnedDate : Today()); };
  }
  if (UvraSameName(name, u"SetThisDate")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      // Called without an argument it unpins the date; a given text is kept as it is, without a
      // check of its form.
      if (args.count == 0) {
        s.pinnedDate.reset();
      } else {
        s.pinnedDate = HostText(HostArg(args, 0));
      }
      MacroResetValue(r);
    };
  }
  // No error dialog of the engine's own shows in the headless host.
  if (UvraSameName(name, u"GetErrorDialogOpened")) {
    return [](MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, false); };
  }
  // RecrodMacro(number): the statement goes to the library's recorder.
  if (UvraSameName(name, u"RecrodMacro")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      MacroValueRecord call[2] = {};
      SetHostLong(call[0], HostLong(HostArg(args, 0)));
      MacroMakeArray(call[1]);
      call[1].tag = kTagArrayOwned;
      const HRESULT hr = MacroCallGlobal(u"RECORDMACRO", call, 2, r);
      // The temporary values are released before a failure is raised, since nothing after the
      // raise would do it.
      for (MacroValueRecord& v : call) MacroResetValue(v);
      if (Failed(hr)) MacroRaise(hr);
    };
  }
  // DialogsAdd(name[, kind]): the host's Dialogs:Add.
  if (UvraSameName(name, u"DialogsAdd")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      IUnknown* unknown = nullptr;
      if (Failed(MacroApp().GetGlobal(u"Dialogs", &unknown)) || !unknown) MacroRaise(E_FAIL);
      Held<IUvraObject> held(QueryUvraObject(unknown));  // takes the global's reference
      IUvraObject* dialogs = held.get();
      if (!dialogs) MacroRaise(E_NOINTERFACE);
      MacroValueRecord call[2] = {};
      MacroCopyValue(call[0], HostArg(args, 0));
      // The second argument is passed on only when the macro gave one, so Add sees the same
      // argument count instead of an empty extra value; arguments past the second are not
      // forwarded.
      const std::uint32_t n = args.count > 1 ? 2 : 1;
      if (n == 2) MacroCopyValue(call[1], HostArg(args, 1));
      const HRESULT hr = MacroCallByName(*dialogs, u"Add", kInvokeMethod, call, n, r);
      for (MacroValueRecord& v : call) MacroResetValue(v);
      if (Failed(hr)) MacroRaise(hr);
    };
  }
  return {};
}

}  // namespace mavo::host

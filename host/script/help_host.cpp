#include "host/script/help_host.h"

#include <algorithm>

#include "host/script/live_proxy.h"
#include "platform/graphics/draw_target.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/makers/help_command_library.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kHelpCommanderProgId[] = u"OV.HelpCommander.1";
constexpr char16_t kRangeDialogName[] = u"HCmdRng";
constexpr char16_t kRangeDialogLabel[] = u"Static1";
constexpr char kViewerClass[] = "MavoHelpViewer";
// FindSystemWindow knows the window by this class name.
constexpr char kSystemWindowClass[] = "APLIB_SystemWindow";
// The block's layout: id, designation kind, three records of 76 bytes (value,
// 32 units of text, flag, number).
constexpr std::size_t kFirstRecord = 8;
// 4 bytes of value, 64 of text, 4 of flag and 4 of number make 76. The text starts at 4 and ends
// at 68, where the flag begins. The three records start at 8, 84 and 160 in the block, and the
// last ends at 236.
constexpr std::size_t kRecordSize = 76;
constexpr std::size_t kRecordTextUnits = 32;
constexpr std::size_t kRecordFlag = 68;
constexpr std::size_t kRecordNumber = 72;
// How many script arguments make up one record: value, text, flag and number.
constexpr std::uint32_t kRecordFields = 4;
constexpr std::uint32_t kRecords = 3;

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

// Packs a script call into the library's block: arguments 0 and 1 are the head, and each four
// after them make a record. The block starts zeroed, so records that were not passed stay zero.
HelpCommandParamBlock BlockOf(const MacroArgFrame& args) {
  HelpCommandParamBlock block{};
  // The cast keeps the bits of a negative number: -1 is stored as four bytes of FF.
  PutLe32(&block[0], static_cast<std::uint32_t>(HostLong(HostArg(args, 0))));
  PutLe32(&block[4], static_cast<std::uint32_t>(HostLong(HostArg(args, 1))));
  // A record is read once its first argument is there. With 6 arguments record 0 takes 2 to 5, and
  // the test 6 < 6 stops before record 1.
  for (std::uint32_t r = 0; r < kRecords && 2 + r * kRecordFields < args.count; ++r) {
    std::uint8_t* record = &block[kFirstRecord + r * kRecordSize];
    const std::uint32_t at = 2 + r * kRecordFields;
    PutLe32(record, static_cast<std::uint32_t>(HostLong(HostArg(args, at))));
    const std::u16string text = HostText(HostArg(args, at + 1));
    // The text keeps its terminator inside its 32 units.
    for (std::size_t i = 0; i < std::min(text.size(), kRecordTextUnits - 1); ++i) PutLe16(record + 4 + 2 * i, text[i]);
    PutLe32(record + kRecordFlag, static_cast<std::uint32_t>(HostLong(HostArg(args, at + 2))));
    PutLe32(record + kRecordNumber, static_cast<std::uint32_t>(HostLong(HostArg(args, at + 3))));
  }
  return block;
}

// The callback returns true to go on and false to stop, so the first window of the class is
// answered. With none, the handle stays null.
HWND FindSystemWindow() {
  HWND found;
  EnumWindows([&found](HWND hwnd) {
    if (GetClassName(hwnd) != kSystemWindowClass) return true;
    found = hwnd;
    return false;
  });
  return found;
}

}  // namespace

// Lives on the heap behind the host's pointer, so the address that the proxies and the viewer
// function capture stays the same until the host is destroyed.
struct HelpHost::State {
  Note note;
  CurrentDocument document;
  Held<HostObject> ranges, frameSelections, edit;
  Held<HostObject> present;  // the current document's Present
  Held<IUvraObject> child;  // the document's child a proxy answered last
  // Made by Viewer at the first request, and null until then and after Restore.
  HWND viewer;
  bool viewerClass = false;

  State(Note n, CurrentDocument d) : note(std::move(n)), document(std::move(d)) {}

  // The current document's child of that name, or null.
  IUvraObject* DocumentChild(const char16_t* name) {
    // The last answer is let go first, so the pointer this method returns is borrowed and good
    // until the next call, whichever of the four proxies makes it.
    child.Reset();
    IUvraObject* d = document();
    // Without a document, or when it has no member of that name, the property is not read at all.
    if (!d || d->MemberNumberOfName(name) < 0) return nullptr;
    MacroValueRecord got{kTagEmpty, 0, {}};
    if (Succeeded(MacroGetProperty(*d, name, got)) && MacroTypeOf(got.tag) == kMacroObject &&
        got.payload.object != MacroNothing()) {
      // The extra reference must be taken before the value is reset below, which lets go of the
      // value's own. The holder then takes over the extra one.
      got.payload.object->AddRef();
      child = Held<IUvraObject>(got.payload.object);
    }
    MacroResetValue(got);
    return child.get();
  }

  // Answers the same window while it lives, and makes a new one if it has been destroyed. The
  // class stays registered in between, so it isn't registered a second time.
  HWND Viewer() {
    if (IsWindow(viewer)) return viewer;
    if (!viewerClass) {
      // The window procedure copies the note and does not refer to State. It journals WM_COMMAND
      // and passes each message on to the default handling. A failed registration leaves the flag
      // false, so the next call tries again.
      viewerClass = RegisterWindowClass(kViewerClass, [n = note](HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
        if (message == WM_COMMAND) n("HelpViewer WM_COMMAND " + std::to_string(w));
        return DefWindowProc(hwnd, message, w, l);
      });
    }
    CreateWindowParams params;
    params.className = kViewerClass;
    params.rect = {0, 0, 200, 100};
    viewer = CreateWindow(params);
    return viewer;
  }
};

HelpHost::HelpHost(Note note, CurrentDocument document)
    : state_(std::make_unique<State>(std::move(note), std::move(document))) {
  State& s = *state_;
  // The closure looks the child up when it is called, not now, so the proxy follows a change of
  // the current document.
  s.ranges = Held<HostObject>(new LiveProxy([&s] { return s.DocumentChild(u"Ranges"); }));
  s.frameSelections = Held<HostObject>(new LiveProxy([&s] { return s.DocumentChild(u"FrameSelections"); }));
  s.edit = Held<HostObject>(new LiveProxy([&s] { return s.DocumentChild(u"Edit"); }));
  s.present = Held<HostObject>(new LiveProxy([&s] { return s.DocumentChild(u"Present"); }));
}

HelpHost::~HelpHost() { Restore(); }

void HelpHost::AddApplicationMembers(HostObject& application) {
  const Note note = state_->note;
  application.AddMethod(u"RegisterMessage", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::string name = Shown(HostArg(args, 0));
    note("Application.RegisterMessage " + name);
    // The name is registered with the window system for real, so the number answered is the one
    // that a window message of that name carries.
    SetHostLong(r, static_cast<std::int32_t>(RegisterWindowMessage(name)));
  });
}

void HelpHost::AddDialogsMembers(HostObject& dialogs) {
  // The value lives in the closure, so the get and the put below work on the same one for as long
  // as the property exists.
  auto check = NewValue();
  const Note note = state_->note;
  dialogs.AddProperty(u"CheckHCmdDlg", [check, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *check);
    // The old value is released before the new one is copied in. The copy keeps the type the
    // script put; it is read as a boolean just for the journal.
    MacroResetValue(*check);
    MacroCopyValue(*check, HostPutValue(args));
    note(std::string("Dialogs.CheckHCmdDlg=") + (HostBool(*check) ? "true" : "false"));
  });
}

void HelpHost::AddWorkPlaceMembers(HostObject& workPlace) {
  const Note note = state_->note;
  workPlace.AddMethod(u"Dispel", [note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note("WorkPlace.Dispel"); });
}

// Answers null, without a line in the journal, for a progId other than the commander's. The caller
// takes over the new object.
HostObject* HelpHost::MakeObject(std::u16string_view progId) {
  if (!UvraSameName(progId, kHelpCommanderProgId)) return nullptr;
  const Note note = state_->note;
  note("MacroEngine.CreateObject " + Utf16ToUtf8(progId));
  auto* commander = new HostObject();
  commander->AddMethod(u"HLPCMD_SetHWND", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("HelpCommander.HLPCMD_SetHWND " + Shown(HostArg(args, 0)) + " " + Shown(HostArg(args, 1)));
  });
  commander->AddMethod(u"HLPCMD_OperateDialog", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // The question mark stays when the argument is no object or its Name can't be read, so the
    // call is journalled in either case.
    std::string dialog = "?";
    const MacroValueRecord& d = HostArg(args, 0);
    if (MacroTypeOf(d.tag) == kMacroObject && d.payload.object && d.payload.object != MacroNothing()) {
      MacroValueRecord name{kTagEmpty, 0, {}};
      if (Succeeded(MacroGetProperty(*d.payload.object, u"Name", name))) dialog = Shown(name);
      // Shown has already made its own copy of the text, so the value can be released here.
      MacroResetValue(name);
    }
    note("HelpCommander.HLPCMD_OperateDialog " + dialog + " " + (HostBool(HostArg(args, 1)) ? "true" : "false") + " " +
         Shown(HostArg(args, 2)) + " [" + Shown(HostArg(args, 3)) + "] " + Shown(HostArg(args, 4)));
  });
  return commander;
}

HostObject* HelpHost::MakeDialog(std::u16string_view name) {
  if (!UvraSameName(name, kRangeDialogName)) return nullptr;
  const Note note = state_->note;
  auto* dialog = new HostObject();
  // The closure needs a string of its own, because the view passed in may not outlive this call.
  const std::u16string own(name);
  dialog->AddProperty(u"Name", [own](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, own); });
  auto caption = NewValue();
  Held<HostObject> label = Make<HostObject>();
  label->AddProperty(u"Caption", [caption, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *caption);
    MacroResetValue(*caption);
    MacroCopyValue(*caption, HostPutValue(args));
    note("HCmdRng.Static1.Caption=" + Shown(*caption));
  });
  dialog->AddProperty(u"Controls", [label](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // The label is the one control there is; another name answers a null object. The closure holds
    // the label, so it lives as long as the dialog's property.
    SetHostObject(r, UvraSameName(HostText(HostArg(args, 0)), kRangeDialogLabel) ? label.get() : nullptr);
  });
  // The three steps show no window: each one writes its own name to the journal, for example
  // HCmdRng.Show.
  for (const char16_t* step : {u"Show", u"Hide", u"Close"}) {
    const std::string shown = "HCmdRng." + Utf16ToUtf8(step);
    dialog->AddMethod(step, [note, shown](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(shown); });
  }
  return dialog;
}

// The pointers are borrowed: State keeps the references, so they are valid while this host lives.
std::vector<std::pair<const char16_t*, HostObject*>> HelpHost::Globals() const {
  return {{u"Ranges", state_->ranges.get()},
          {u"FrameSelections", state_->frameSelections.get()},
          {u"Edit", state_->edit.get()},
          {u"Present", state_->present.get()}};
}

MacroGlobalFunction HelpHost::Function(std::u16string_view name) {
  State& s = *state_;
  if (UvraSameName(name, u"QueueHelpCommand")) {
    return [](MacroArgFrame& args, MacroValueRecord&) { QueueHelpCommandParam(BlockOf(args)); };
  }
  if (UvraSameName(name, u"HideHelpCommandLibrary")) {
    return [](MacroArgFrame& args, MacroValueRecord&) { SetHelpCommandLibraryHiddenForTests(HostBool(HostArg(args, 0))); };
  }
  if (UvraSameName(name, u"HelpViewerWindow")) {
    // Asking for the handle creates the viewer if there is none yet.
    return [&s](MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, static_cast<std::int32_t>(s.Viewer().id())); };
  }
  if (UvraSameName(name, u"SystemWindowImage")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      MacroResetValue(r);
      const HWND window = FindSystemWindow();
      // The result was reset above, so without a system window the script gets an empty value and
      // no error.
      if (!window) return;
      WindowRect rect;
      if (!GetWindowRect(window, rect)) return;
      const std::string path = Shown(HostArg(args, 0));
      // An empty path asks for the position alone: nothing is drawn or written, and that counts as
      // success.
      bool written = path.empty();
      if (!written) {
        // The callback sets written, so it stays false both when the file can't be written and
        // when the callback never runs. That is why the call's own result can be ignored and the
        // one test below covers both.
        static_cast<void>(DrawOnWindowImage(window, [&](WindowPixels& pixels) { written = WritePixelsPng(path, pixels); }));
      }
      if (!written) MacroRaise(E_FAIL);
      // Left, top, width and height, parted by blanks: a window from 10, 20 to 210, 120 gives "10
      // 20 200 100".
      SetHostText(r, Utf8ToUtf16(std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                                 std::to_string(rect.Width()) + " " + std::to_string(rect.Height())));
    };
  }
  return {};
}

// Can be run again without harm: the viewer is null and the class flag false after the first run,
// so those steps are skipped.
void HelpHost::Restore() {
  State& s = *state_;
  // The window goes before its class, since a class can't be unregistered while a window of it
  // exists. IsWindow covers a viewer that was never made or is already destroyed.
  if (IsWindow(s.viewer)) DestroyWindow(s.viewer);
  s.viewer = HWND();
  if (s.viewerClass) static_cast<void>(UnregisterWindowClass(kViewerClass));
  s.viewerClass = false;
  // Otherwise the host would go on holding a child of a document that may be closed.
  s.child.Reset();
  ClearHelpCommandParams();
  SetHelpCommandLibraryHiddenForTests(false);
}

}  // namespace mavo::host

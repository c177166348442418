/*
 * Builds the script object that plays the user of the headless host. Message box answers, file
 * dialog answers and shell answers are queued ahead and taken when the host asks, while the
 * matching logs are emptied as they are read. A modal dialog goes through the answerer that
 * ScreenObject installs: it looks up the template id, wraps the dialog and calls the script
 * function by name, or falls back to the answer queue. Dialog wrappers and sited controls share
 * the members of AddListMembers and differ only in how an id becomes a window. Because the
 * answerer is global, ScreenObject takes it down again in its destructor.
 */
#include "host/script/screen_object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "host/script/screen_controls.h"
#include "host/script/screen_popups.h"
#include "platform/com/dispatch.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/dialogs/tree_view_control.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/message_box.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

// An array value the result owns, filled by fill(slot of index i).
template <typename Each>
void SetHostArray(MacroValueRecord& result, std::size_t count, Each fill) {
  // The old value is released before the array is made in its place. The lower bound is read from
  // the new array instead of being assumed: with a lower bound of 1 and a count of 3 the slots are
  // 1, 2 and 3, while fill still gets 0, 1 and 2.
  MacroResetValue(result);
  MacroMakeArray(result);
  result.tag = kTagArrayOwned;
  const std::int32_t lower = MacroArrayLowerBound(result);
  for (std::size_t i = 0; i < count; ++i) fill(*MacroArraySlotByIndex(result, lower + static_cast<std::int32_t>(i)), i);
}

// The first key turns the slot into an owned array; later keys find the array tag and add to the
// same one. Nothing is reset here, so a slot that may still hold another value has to be reset by
// the caller first.
MacroValueRecord& Keyed(MacroValueRecord& slot, std::u16string_view key) {
  if (MacroTypeOf(slot.tag) != MacroTypeOf(kTagArrayOwned)) {
    MacroMakeArray(slot);
    slot.tag = kTagArrayOwned;
  }
  return *MacroArraySlotByKey(slot, key);
}

// Decides whether an argument is an index or a text. Only the three numeric tags count, so the
// string "3" is looked up as an item's text and not as position 3.
bool IsNumber(const MacroValueRecord& v) {
  const auto t = MacroTypeOf(v.tag);
  return t == MacroTypeOf(kTagLong) || t == MacroTypeOf(kTagShort) || t == MacroTypeOf(kTagDouble);
}

// Widens byte by byte, which is right only for ASCII class names.
std::u16string ClassOf(HWND hwnd) {
  const std::string c = GetClassName(hwnd);
  return std::u16string(c.begin(), c.end());
}

bool IsList(HWND hwnd) { return GetClassName(hwnd) == kListBoxClass; }

// A row of a list by its index or its text; -1 when there is none.
std::int32_t RowOf(HWND list, const MacroValueRecord& which) {
  // A number is passed on unchecked, so its range is left to the message that uses it.
  if (IsNumber(which)) return HostLong(which);
  const std::u16string text = HostText(which);
  // A start of -1 makes the search cover the whole list from its first row. LB_ERR, the answer
  // when nothing matches, is itself the -1 this function promises.
  return static_cast<std::int32_t>(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text.c_str())));
}

// The user's mouse on a control: down and up at a client point; a double
// click is down, up, the double-click message and up.
void MouseClick(HWND hwnd, std::int32_t x, std::int32_t y, bool twice) {
  // Each coordinate is cut to 16 bits to fit its half of the LPARAM, so -1 travels as 0xFFFF and
  // does not spill into the other half. The WPARAM of 1 in the down messages is MK_LBUTTON. All
  // messages are sent, not posted, so the control has handled them when this returns.
  const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  static_cast<void>(SendMessage(hwnd, WM_LBUTTONDOWN, 1, at));
  static_cast<void>(SendMessage(hwnd, WM_LBUTTONUP, 0, at));
  if (!twice) return;
  static_cast<void>(SendMessage(hwnd, WM_LBUTTONDBLCLK, 1, at));
  static_cast<void>(SendMessage(hwnd, WM_LBUTTONUP, 0, at));
}

// The point of a row's check box in a list: the middle of the row, at x 6.
bool RowPoint(HWND list, std::int32_t row, std::int32_t& x, std::int32_t& y) {
  WindowRect r;
  // The negative row from a failed RowOf is caught before the cast, which would turn it into a
  // huge unsigned index. x and y are left untouched on failure.
  if (row < 0 || SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
    return false;
  }
  x = 6;
  // A row from top 16 to bottom 32 gives y 24.
  y = (r.top + r.bottom) / 2;
  return true;
}

// Adds the members that work on one control by id. The control callback is copied into each method
// and run on each call, so a window is looked up afresh every time and no handle is kept between
// calls. What an unknown id does is up to the callback: the one for dialogs raises, the one for
// sited controls may give a null window.
void AddListMembers(HostObject& object, std::function<HWND(const MacroValueRecord& id)> control) {
  object.AddMethod(u"Text", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostText(r, ControlText(control(HostArg(args, 0))));
  });
  object.AddMethod(u"SetText", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostBool(r, TypeControlText(control(HostArg(args, 0)), HostText(HostArg(args, 1))));
  });
  object.AddMethod(u"Class", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostText(r, ClassOf(control(HostArg(args, 0))));
  });
  object.AddMethod(u"Enabled", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostBool(r, IsWindowEnabled(control(HostArg(args, 0))));
  });
  object.AddMethod(u"Visible", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostBool(r, IsWindowVisible(control(HostArg(args, 0))));
  });
  object.AddMethod(u"Items", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::vector<std::u16string> items = ControlItems(control(HostArg(args, 0)));
    SetHostArray(r, items.size(), [&](MacroValueRecord& slot, std::size_t i) { SetHostText(slot, items[i]); });
  });
  // Select(id, index or text): the user's choice of an item (from 0).
  object.AddMethod(u"Select", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const MacroValueRecord& which = HostArg(args, 1);
    // A number goes in as the index with an empty text, anything else as index -1 with the text.
    // Select(5, 2) therefore picks the third item, and Select(5, "2") the item that reads 2.
    SetHostBool(r, IsNumber(which) ? SelectControlItem(control(HostArg(args, 0)), HostLong(which), u"")
                                   : SelectControlItem(control(HostArg(args, 0)), -1, HostText(which)));
  });
  object.AddMethod(u"Selected", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    const std::string cls = GetClassName(c);
    // A tree view has no message that gives its selection as an index, so it has a helper of its
    // own. For the rest the class picks the message, with a list box assumed for any class that is
    // neither combo box nor tab. These messages answer -1 when nothing is selected.
    if (cls == kTreeViewClass) return SetHostLong(r, TreeViewSelectedIndex(c));
    const std::uint32_t m = cls == kComboBoxClass ? CB_GETCURSEL : cls == kTabClass ? TCM_GETCURSEL : LB_GETCURSEL;
    SetHostLong(r, static_cast<std::int32_t>(SendMessage(c, m, 0, 0)));
  });
  // Data(id, row): the item data word of a list's row.
  object.AddMethod(u"Data", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    // The data word is narrowed to 32 bits. A row that is not found comes out as LB_ERR, which is
    // -1.
    SetHostLong(r, static_cast<std::int32_t>(SendMessage(c, LB_GETITEMDATA, static_cast<WPARAM>(RowOf(c, HostArg(args, 1))), 0)));
  });
  // Check(id[, state]) sets a check box or radio button as the user would
  // (clicking it when it differs); Check(id, row) on a list clicks the row's
  // check box.
  object.AddMethod(u"Check", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    if (IsList(c)) {
      std::int32_t x = 0;
      std::int32_t y = 0;
      // On a list the second argument names the row and not a state, and the click toggles
      // whatever is there. True says only that the click was sent; Checked(id, row) tells what it
      // did.
      if (!IsWindowEnabled(c) || !RowPoint(c, RowOf(c, HostArg(args, 1)), x, y)) return SetHostBool(r, false);
      MouseClick(c, x, y, false);
      return SetHostBool(r, true);
    }
    // Without a second argument the box is to be checked. The third state, 2, counts as checked
    // too, since only zero and nonzero are told apart.
    const bool wanted = args.count < 2 || HostBool(HostArg(args, 1));
    // A box that already has the wanted state must not be clicked, because the click would change
    // it.
    if ((ControlCheck(c) != 0) == wanted) return SetHostBool(r, true);
    // The state is read again after the click, so a control that refuses the change, or a radio
    // button that stays set, gives false.
    SetHostBool(r, ClickControl(c) && (ControlCheck(c) != 0) == wanted);
  });
  // Checked(id) of a check box; Checked(id, row) of a check list's row.
  object.AddMethod(u"Checked", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    if (IsList(c)) {
      const LRESULT data = SendMessage(c, LB_GETITEMDATA, static_cast<WPARAM>(RowOf(c, HostArg(args, 1))), 0);
      // Bit 0x10 of the item data is read as the row's check. LB_ERR has to be ruled out first: as
      // -1 it has every bit set and would pass for a checked row.
      return SetHostBool(r, data != LB_ERR && (data & 0x10) != 0);
    }
    SetHostBool(r, ControlCheck(c) != 0);
  });
  // CheckState(id): a box's state as a number (2: a three-state box's third).
  object.AddMethod(u"CheckState", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostLong(r, ControlCheck(control(HostArg(args, 0))));
  });
  // Click(id) presses a button; Click(id, x, y) clicks at a point of the control.
  object.AddMethod(u"Click", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    if (args.count >= 3) {
      // A sent message reaches even a disabled or hidden window, so the test a real mouse would
      // imply is made here.
      if (!IsWindowEnabled(c) || !IsWindowVisible(c)) return SetHostBool(r, false);
      MouseClick(c, HostLong(HostArg(args, 1)), HostLong(HostArg(args, 2)), false);
      return SetHostBool(r, true);
    }
    SetHostBool(r, ClickControl(c));
  });
  object.AddMethod(u"DblClick", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // Unlike Click, this has no form without a point: x and y are always read from the second and
    // third arguments.
    const HWND c = control(HostArg(args, 0));
    if (!IsWindowEnabled(c) || !IsWindowVisible(c)) return SetHostBool(r, false);
    MouseClick(c, HostLong(HostArg(args, 1)), HostLong(HostArg(args, 2)), true);
    SetHostBool(r, true);
  });
}

// The dialog the script answers, by its window: a dialog gone is nothing.
Held<HostObject> MakeDialogObject(HWND window) {
  // Only the window handle is kept, never a DialogWindow pointer. Each use looks the dialog up
  // again, so a script that holds on to this object after the dialog is gone gets E_UNEXPECTED
  // instead of reaching a dead object.
  Held<HostObject> d = Make<HostObject>();
  const auto dialog = [window]() -> DialogWindow& {
    DialogWindow* found = DialogWindow::FromWindow(window);
    if (!found) MacroRaise(E_UNEXPECTED);
    return *found;
  };
  const auto item = [dialog](const MacroValueRecord& id) {
    const HWND c = dialog().Item(HostLong(id));
    // An id that is not in the dialog raises here, so the members built on this lookup never work
    // on a null window.
    if (!c) MacroRaise(DISP_E_BADINDEX);
    return c;
  };
  d->AddProperty(u"Id", [dialog](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, dialog().TemplateId()); });
  d->AddProperty(u"Title", [window](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, GetWindowText(window)); });
  d->AddProperty(u"Focus", [dialog](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, dialog().FocusedItem()); });
  // Makes its own lookup because the shared one raises: a dialog that is gone has to answer false
  // here. A dialog that has ended but still has its window is not open either.
  d->AddProperty(u"Open", [window](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    DialogWindow* found = DialogWindow::FromWindow(window);
    SetHostBool(r, found && !found->Ended());
  });
  AddListMembers(*d.get(), item);
  AddDialogControlMembers(*d.get(), item, [dialog](std::int32_t id) { return dialog().HostedControl(id); },
                          [window] { return window; });
  // Key(id, key) on a control (it takes the focus first); Key(0, key) on the dialog.
  d->AddMethod(u"Key", [dialog, item](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // Id 0 leaves the focus where it is. For another id the lookup comes first, so an unknown
    // control raises before any key is pressed.
    if (HostLong(HostArg(args, 0)) != 0) static_cast<void>(SetFocus(item(HostArg(args, 0))));
    PressDialogKey(dialog(), static_cast<std::uint16_t>(HostLong(HostArg(args, 1))));
    SetHostBool(r, true);
  });
  // Close(button): presses OK (1), Cancel (2) or another button; answers
  // whether the dialog ended.
  d->AddMethod(u"Close", [dialog](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    DialogWindow& w = dialog();
    PressDialogButton(w, args.count ? HostLong(HostArg(args, 0)) : 1);
    // Read after the press, so a dialog that refuses to close, for instance over a bad entry,
    // gives false and can be worked on further.
    SetHostBool(r, w.Ended());
  });
  return d;
}

// A control made by CreateObject, sited in a window of its own: what it
// fires is kept for Events().
class SiteLog final : public IControlSite {
 public:
  // Writes an event as text: id 3 with the arguments 5, "ab" and true becomes 3(5,ab,true), and
  // without arguments 3(). An argument of another type leaves its place empty but keeps its comma,
  // so later positions do not shift. Strings are neither quoted nor escaped.
  void FireControlEvent(std::int32_t dispatchId, const std::vector<DispValue>& args) override {
    std::u16string e = Utf8Text(std::to_string(dispatchId)) + u"(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) e += u",";
      if (const auto* n = std::get_if<std::int32_t>(&args[i])) e += Utf8Text(std::to_string(*n));
      if (const auto* s = std::get_if<std::u16string>(&args[i])) e += *s;
      if (const auto* b = std::get_if<bool>(&args[i])) e += *b ? u"true" : u"false";
    }
    events.push_back(e + u")");
  }
  // Copies byte by byte without decoding, which is enough for the digits and minus sign of
  // std::to_string.
  static std::u16string Utf8Text(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
  std::vector<std::u16string> events;
};

constexpr char kSiteClass[] = "MavoScreenSite";

// Keeps a hosted control alive together with the frame made for it. It holds a reference to the
// control and owns the frame, while window_ is the control's own window inside that frame.
class SitedControl final : public HostObject {
 public:
  SitedControl(ComPtr<IHostedControl> control, HWND frame, HWND window)
      : control_(std::move(control)), frame_(frame), window_(window) {
    // The control gets a bare pointer to a member of this object, so it has to be taken back
    // before log_ is destroyed; the destructor does that.
    control_->SetControlSite(&log_);
    // id 0 is the control's window, another id one of its children
    AddListMembers(*this, [this](const MacroValueRecord& id) {
      // An id that is not a number counts as 0, the control itself.
      const std::int32_t n = IsNumber(id) ? HostLong(id) : 0;
      return n ? GetDlgItem(window_, n) : window_;
    });
    AddSitedControlMembers(*this, [this] { return window_; });
    AddMethod(u"Events", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      // Moves the log out and leaves it empty, so each event is reported once. The local copy also
      // keeps the fill independent of events fired later.
      const std::vector<std::u16string> events = std::exchange(log_.events, {});
      SetHostArray(r, events.size(), [&](MacroValueRecord& slot, std::size_t i) { SetHostText(slot, events[i]); });
    });
    AddMethod(u"Key", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      static_cast<void>(SetFocus(window_));
      // Takes Key(key) as well as Key(id, key), the form dialogs use; the id is ignored and the
      // key goes to the control's window. The messages are sent directly, past any message loop,
      // so no WM_CHAR follows from them here.
      const WPARAM key = static_cast<WPARAM>(HostLong(HostArg(args, args.count > 1 ? 1 : 0)));
      static_cast<void>(SendMessage(window_, WM_KEYDOWN, key, 0));
      static_cast<void>(SendMessage(window_, WM_KEYUP, key, 0));
      SetHostBool(r, true);
    });
  }

 protected:
  ~SitedControl() override {
    // Comes first so that nothing fired while the frame is torn down reaches the log. It also
    // matters for the members: log_ is declared last and so destroyed before control_ lets go of
    // the control.
    control_->SetControlSite(nullptr);
    // The frame may have been destroyed by other means, hence the check.
    if (IsWindow(frame_)) static_cast<void>(DestroyWindow(frame_));
  }

 private:
  ComPtr<IHostedControl> control_;
  HWND frame_;
  HWND window_;
  SiteLog log_;
};

// The object behind the script's Screen. Most methods are thin doors to global queues and logs, so
// what they queue is not tied to this instance; its own state is the table of dialog handlers.
class ScreenObject final : public HostObject {
 public:
  ScreenObject() {
    ResetDialogs();
    AddMethod(u"Answer", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
      QueueMessageBoxAnswer(HostLong(HostArg(args, 0)));
      SetHostBool(result, true);
    });
    AddMethod(u"Boxes", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
      // The log is taken before the result is built, and the local vector must outlive the
      // SetHostArray call, whose fill reads it by reference.
      const std::vector<MessageBoxRecord> boxes = TakeMessageBoxLog();
      SetHostArray(result, boxes.size(), [&](MacroValueRecord& slot, std::size_t i) {
        SetHostText(Keyed(slot, u"text"), boxes[i].text);
        SetHostText(Keyed(slot, u"caption"), boxes[i].caption);
        SetHostLong(Keyed(slot, u"type"), static_cast<std::int32_t>(boxes[i].type));
        SetHostLong(Keyed(slot, u"answer"), boxes[i].answer);
      });
    });
    // OnDialog(id, name): the script's function of that name answers each
    // modal dialog of template id, given the dialog; OnDialog(id) forgets it.
    AddMethod(u"OnDialog", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::int32_t id = HostLong(HostArg(args, 0));
      const std::u16string name = args.count > 1 ? HostText(HostArg(args, 1)) : std::u16string();
      // An empty name forgets the handler just as a missing one does. A second call for the same
      // id replaces the name, so one handler per template id is kept.
      if (name.empty()) {
        handlers_->erase(id);
      } else {
        (*handlers_)[id] = name;
      }
      SetHostBool(r, true);
    });
    AddMethod(u"Dialogs", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
      const std::vector<DialogRecord> log = TakeDialogLog();
      SetHostArray(result, log.size(), [&](MacroValueRecord& slot, std::size_t i) {
        SetHostLong(Keyed(slot, u"id"), log[i].templateId);
        SetHostText(Keyed(slot, u"title"), log[i].title);
        SetHostBool(Keyed(slot, u"modal"), log[i].modal);
        SetHostLong(Keyed(slot, u"result"), static_cast<std::int32_t>(log[i].result));
        SetHostText(Keyed(slot, u"path"), log[i].path);
      });
    });
    // Window(title): the shown modeless dialog of that title, Nothing when none is.
    AddMethod(u"Window", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::u16string title = HostText(HostArg(args, 0));
      HWND found;
      EnumWindows([&](HWND w) {
        // Hidden dialogs and windows without a DialogWindow behind them are passed over. Returning
        // false ends the enumeration, so of several dialogs with the same title the first one
        // enumerated is taken.
        if (GetClassName(w) == kDialogClass && IsWindowVisible(w) && GetWindowText(w) == title && DialogWindow::FromWindow(w)) {
          found = w;
          return false;
        }
        return true;
      });
      if (!found) return SetHostObject(r, nullptr);
      Held<HostObject> d = MakeDialogObject(found);
      SetHostObject(r, d.get());
    });
    // Site(object, width, height): the control in a window of its own.
    AddMethod(u"Site", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& obj = HostArg(args, 0);
      // The two failures are kept apart: a value that is no object, or Nothing, raises
      // E_INVALIDARG, and an object that is not a hosted control raises E_NOINTERFACE.
      if (MacroTypeOf(obj.tag) != kMacroObject || obj.payload.object == MacroNothing()) MacroRaise(E_INVALIDARG);
      ComPtr<IHostedControl> control;
      if (Failed(obj.payload.object->QueryInterface(IHostedControl::kIid, control.PutVoid())) || !control) {
        MacroRaise(E_NOINTERFACE);
      }
      // Runs on every call; the result is dropped because the class may already be registered from
      // an earlier one.
      static_cast<void>(RegisterWindowClass(kSiteClass, &DefWindowProc));
      const std::int32_t w = args.count > 1 ? HostLong(HostArg(args, 1)) : 200;
      const std::int32_t h = args.count > 2 ? HostLong(HostArg(args, 2)) : 100;
      CreateWindowParams params;
      params.className = kSiteClass;
      params.style = WS_VISIBLE;
      params.rect = {0, 0, w, h};
      const HWND frame = CreateWindow(params);
      HWND window;
      if (!frame || Failed(control->CreateControlWindow(frame, {0, 0, w, h}, 1, &window))) {
        // Nothing owns the frame until a SitedControl is made, so it has to be destroyed by hand
        // before raising.
        if (frame) DestroyWindow(frame);
        MacroRaise(E_FAIL);
      }
      Held<HostObject> sited(new SitedControl(control, frame, window));
      SetHostObject(r, sited.get());
    });
    // Open(path): the answer of the next file or folder dialog.
    AddMethod(u"Open", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      QueueFileDialogAnswer(HostText(HostArg(args, 0)));
      SetHostBool(r, true);
    });
    // Shell(answer) queues the answer of the next shell open; Shell() gives
    // the opens asked for since the last call.
    AddMethod(u"Shell", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      // The argument count chooses the direction: even Shell(0) queues an answer, and only a call
      // without arguments reads and empties the log.
      if (args.count) {
        QueueShellAnswer(HostLong(HostArg(args, 0)));
        return SetHostBool(r, true);
      }
      const std::vector<ShellRecord> log = TakeShellLog();
      SetHostArray(r, log.size(), [&](MacroValueRecord& slot, std::size_t i) {
        SetHostText(Keyed(slot, u"verb"), log[i].verb);
        SetHostText(Keyed(slot, u"file"), log[i].file);
        SetHostText(Keyed(slot, u"folder"), log[i].folder);
        SetHostLong(Keyed(slot, u"answer"), log[i].answer);
      });
    });
    AddScreenControlMembers(*this);
    AddScreenPopupMembers(*this);
    // The answerer captures the shared table and not this, so the table stays valid for as long as
    // the answerer or a running call holds it.
    auto handlers = handlers_;
    SetDialogAnswerer([handlers](DialogWindow& dialog) {
      const auto it = handlers->find(dialog.TemplateId());
      // A dialog without a handler takes its button from the answer queue, so it is never left
      // waiting for a user.
      if (it == handlers->end()) return PressDialogButton(dialog, TakeQueuedAnswer(2));
      const std::u16string name = it->second;  // the handler may replace itself
      Held<HostObject> d = MakeDialogObject(dialog.Window());
      MacroValueRecord arg{kTagEmpty, 0, {}};
      SetHostObject(arg, d.get());
      // Starts empty because the handler's return value is not used; what counts is what the
      // handler did to the dialog.
      MacroValueRecord result{kTagEmpty, 0, {}};
      // A handler that fails leaves the dialog to be closed as by its close box.
      static_cast<void>(MacroCallGlobal(name, &arg, 1, result));
      // Releases the hold on the dialog object that the argument took, and whatever the handler
      // returned.
      MacroResetValue(arg);
      MacroResetValue(result);
    });
  }

 protected:
  // Without this the global answerer would go on calling script functions for dialogs shown after
  // the Screen is gone.
  ~ScreenObject() override { SetDialogAnswerer({}); }

 private:
  // Maps a template id to the name of the script function. The name is resolved only when a dialog
  // appears, so the function need not exist when OnDialog is called.
  std::shared_ptr<std::map<std::int32_t, std::u16string>> handlers_ =
      std::make_shared<std::map<std::int32_t, std::u16string>>();
};

}  // namespace

HostObject* MakeScreenObject() { return new ScreenObject(); }

}  // namespace mavo::host

/*
 * Adds the script methods by which a macro works dialogs, list controls and sited controls as a
 * user would and reads back what they show. The entry functions register lambdas on a HostObject;
 * those that need a window or a hosted object keep a copy of the lookup function given, so it is
 * looked up at each call, not at registration. A call reads its arguments through HostArg, sends
 * window messages or asks the window system, and leaves its answer in r. The row methods first go
 * from the control to its list box through RowList. Save and Load carry persisted state as text
 * through a memory stream.
 */
#include "host/script/screen_controls.h"

#include <memory>
#include <string>
#include <vector>

#include "host/script/host_message_loop.h"
#include "host/script/host_object.h"
#include "host/script/screen_dialog_input.h"
#include "host/script/screen_menus.h"
#include "platform/com/com_ptr.h"
#include "platform/com/persist.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_image.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

// The persistence of the object given, raising for a value that has none.
ComPtr<IPersistStreamInit> PersistOf(const MacroValueRecord& obj) {
  // MacroNothing() carries the object tag too, so the tag alone does not rule it out; both cases
  // raise before QueryInterface is called on the payload.
  if (MacroTypeOf(obj.tag) != kMacroObject || obj.payload.object == MacroNothing()) MacroRaise(E_INVALIDARG);
  ComPtr<IPersistStreamInit> persist;
  // A query that reports success but leaves the pointer empty counts as no interface too, so Save
  // and Load can use the result without a test.
  if (Failed(obj.payload.object->QueryInterface(IPersistStreamInit::kIid, persist.PutVoid())) || !persist) {
    MacroRaise(E_NOINTERFACE);
  }
  return persist;
}

// Two upper-case digits per byte, the high half first: 0x3F gives "3F". No bytes give an empty
// text.
std::u16string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  for (const std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

// The value 0 to 15 of a digit in either case, -1 for another character, which Load turns into
// E_INVALIDARG. For example 'b' gives 'b' - 'a' + 10 = 11.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// The list box a control shows its rows in: itself, or of the lists inside
// it that are shown the one of the lowest id.
HWND RowList(HWND control) {
  // A control that is itself a list box is taken even while hidden; the visibility test below is
  // for inner lists.
  if (GetClassName(control) == kListBoxClass) return control;
  HWND found;
  // The callback answers true throughout, since the lowest id may come last. Of two lists with the
  // same id the first one met stays. With no shown list the result is an empty handle.
  EnumChildWindows(control, [&](HWND child) {
    if (GetClassName(child) != kListBoxClass || !IsWindowVisible(child)) return true;
    if (!found || GetDlgCtrlID(child) < GetDlgCtrlID(found)) found = child;
    return true;
  });
  return found;
}

}  // namespace

// control turns an id argument into a window, hosted an id into the object behind that control,
// and window gives the dialog's own window. The lambdas outlive this call, so whatever these
// functions refer to must live as long as the methods can be called.
void AddDialogControlMembers(HostObject& dialog, std::function<HWND(const MacroValueRecord&)> control,
                             std::function<IUnknown*(std::int32_t)> hosted, std::function<HWND()> window) {
  AddInnerWindowMembers(dialog, control);
  AddDialogInputMembers(dialog, control);
  // Control(id): the automation object of the control the dialog hosts as id.
  dialog.AddMethod(u"Control", [hosted](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    IUnknown* unknown = hosted(HostLong(HostArg(args, 0)));
    IUvraObject* object = nullptr;
    // A missing control or one without automation gives a null object instead of raising, so a
    // script can ask for an id without handling an error.
    if (!unknown || Failed(unknown->QueryInterface(IID_IUvraObject, reinterpret_cast<void**>(&object))) || !object) {
      return SetHostObject(r, nullptr);
    }
    SetHostObject(r, object);
    // The reference that QueryInterface added is given back only after the record has been set.
    object->Release();
  });
  // Place(): the dialog's window rectangle on the screen, "x y width height".
  dialog.AddMethod(u"Place", [window](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    WindowRect rect;
    // A window without a rectangle gives an empty text. One from (100, 50) to (400, 250) reads
    // "100 50 300 200".
    if (!GetWindowRect(window(), rect)) return SetHostText(r, u"");
    const std::string text = std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.Width()) +
                             " " + std::to_string(rect.Height());
    // The text holds only digits, minus signs and blanks, so widening it character by character
    // gives correct UTF-16.
    SetHostText(r, std::u16string(text.begin(), text.end()));
  });
  // Drag(width, height): the user drags the window's sizing frame to that
  // size; the window keeps to its own limits.
  dialog.AddMethod(u"Drag", [window](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostBool(r, DragWindowSize(window(), HostLong(HostArg(args, 0)), HostLong(HostArg(args, 1))));
  });
  // Columns(id): a report list's column headers, each "text:width".
  dialog.AddMethod(u"Columns", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = control(HostArg(args, 0));
    MacroResetValue(r);
    // The array is made before any header is read, so a list without columns gives an empty array.
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    // Columns count from 0 but array indexes from this bound: with a bound of 1, column 0 goes to
    // index 1.
    const std::int32_t lower = MacroArrayLowerBound(r);
    ListViewColumn column;
    // The number of columns is not asked for: the loop ends when LVM_GETCOLUMNW answers 0 for an
    // index past the last. The one column record serves each round, its text being copied into the
    // slot before the next message.
    for (WPARAM i = 0; SendMessage(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)); ++i) {
      SetHostText(*MacroArraySlotByIndex(r, lower + static_cast<std::int32_t>(i)),
                  column.text + u":" + platform::Utf8ToUtf16(std::to_string(column.width)));
    }
  });
  // SelectText(id, from, to): the user's selection in an edit, in units of
  // its text; Selection(id) reads it back as "from to".
  dialog.AddMethod(u"SelectText", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    static_cast<void>(SetFocus(c));
    static_cast<void>(SendMessage(c, EM_SETSEL, static_cast<WPARAM>(HostLong(HostArg(args, 1))),
                                  static_cast<LPARAM>(HostLong(HostArg(args, 2)))));
    SetHostBool(r, true);
  });
  dialog.AddMethod(u"Selection", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // EM_GETSEL packs the start into the low 16 bits and the end into the high ones: 0x00050002
    // reads "2 5".
    const auto sel = static_cast<std::uint32_t>(SendMessage(control(HostArg(args, 0)), EM_GETSEL, 0, 0));
    SetHostText(r, platform::Utf8ToUtf16(std::to_string(sel & 0xFFFF) + " " + std::to_string(sel >> 16)));
  });
  // Chars(id, text): the characters typed on the control (it takes the focus first).
  dialog.AddMethod(u"Chars", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    static_cast<void>(SetFocus(c));
    // One WM_CHAR goes straight to the control for each UTF-16 unit, with no key-down or key-up
    // and no message loop between, so pre-translation does not see these characters. Press is the
    // way through the loop.
    for (const char16_t ch : HostText(HostArg(args, 1))) static_cast<void>(SendMessage(c, WM_CHAR, ch, 0));
    SetHostBool(r, true);
  });
  dialog.AddMethod(u"Rows", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // The handle is looked up afresh, so the rows are those the list holds now, in the order
    // ControlItems gives.
    const std::vector<std::u16string> rows = ControlItems(RowList(control(HostArg(args, 0))));
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    const std::int32_t lower = MacroArrayLowerBound(r);
    for (std::size_t i = 0; i < rows.size(); ++i) SetHostText(*MacroArraySlotByIndex(r, lower + static_cast<std::int32_t>(i)), rows[i]);
  });
  dialog.AddMethod(u"RowData", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = RowList(control(HostArg(args, 0)));
    // The row is the list box's own index from 0, not an index of the array Rows gives: the entry
    // at lower bound + 2 there is row 2 here.
    SetHostLong(r, static_cast<std::int32_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(HostLong(HostArg(args, 1))), 0)));
  });
  // RowSelect(id, row or text): the user's choice of a row.
  dialog.AddMethod(u"RowSelect", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = RowList(control(HostArg(args, 0)));
    const MacroValueRecord& which = HostArg(args, 1);
    const auto t = MacroTypeOf(which.tag);
    // The value's type decides how the row is found: the number 3 is passed on as row 3, while the
    // text "3" is passed on as a text, with -1 for the row.
    const bool number = t == MacroTypeOf(kTagLong) || t == MacroTypeOf(kTagShort) || t == MacroTypeOf(kTagDouble);
    SetHostBool(r, number ? SelectControlItem(list, HostLong(which), u"") : SelectControlItem(list, -1, HostText(which)));
  });
  // The user's double click on a row: its first click selects it.
  dialog.AddMethod(u"RowDblClick", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND list = RowList(control(HostArg(args, 0)));
    WindowRect row;
    // A disabled window gets no mouse input from a user, but SendMessage would still deliver it,
    // so the test is made here. A row the list does not have is refused as well.
    if (!IsWindowEnabled(list) ||
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(HostLong(HostArg(args, 1))), reinterpret_cast<LPARAM>(&row)) == LB_ERR) {
      return SetHostBool(r, false);
    }
    // The click lands 4 pixels in and half way down the row: with left 0, top 32 and bottom 48 it
    // is at (4, 40).
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(row.left + 4), static_cast<std::uint16_t>((row.top + row.bottom) / 2));
    // A real double click arrives as down, up, double click, up, and the order must stay so. The 1
    // is MK_LBUTTON, the button being held; it is 0 once the button is let go.
    static_cast<void>(SendMessage(list, WM_LBUTTONDOWN, 1, at));
    static_cast<void>(SendMessage(list, WM_LBUTTONUP, 0, at));
    static_cast<void>(SendMessage(list, WM_LBUTTONDBLCLK, 1, at));
    static_cast<void>(SendMessage(list, WM_LBUTTONUP, 0, at));
    SetHostBool(r, true);
  });
}

// These lambdas capture nothing: they work on state the whole host shares, such as the focus, the
// key states and the help log.
void AddScreenControlMembers(HostObject& screen) {
  AddScreenMenuMembers(screen);
  // HoldKey(key, down): the key as the next key-state question sees it.
  screen.AddMethod(u"HoldKey", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // A missing second argument counts as down, so HoldKey(key) holds the key and HoldKey(key,
    // false) lets it go.
    SetKeyStateForTests(HostLong(HostArg(args, 0)), args.count < 2 || HostBool(HostArg(args, 1)));
    SetHostBool(r, true);
  });
  // Press(key): the user presses a key (a virtual-key code) on the window
  // with the focus, and the host's message loop runs with the editor
  // control's pre-translation; false when no window has the focus.
  screen.AddMethod(u"Press", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostBool(r, PressHostKey(static_cast<std::uint16_t>(HostLong(HostArg(args, 0)))));
  });
  // Pump(): the host's message loop runs until nothing is left to do (the
  // timers that are due included).
  screen.AddMethod(u"Pump", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(PumpUntilIdle()));
  });
  screen.AddMethod(u"Help", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // The log is taken, not just read, so a script that needs a record twice must keep the array
    // it got.
    const std::vector<HelpRecord> log = TakeHelpLog();
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    const std::int32_t lower = MacroArrayLowerBound(r);
    for (std::size_t i = 0; i < log.size(); ++i) {
      MacroValueRecord& slot = *MacroArraySlotByIndex(r, lower + static_cast<std::int32_t>(i));
      // Each record becomes an array of its own inside the outer slot, which must be an array
      // before its named slots are asked for.
      MacroMakeArray(slot);
      slot.tag = kTagArrayOwned;
      SetHostText(*MacroArraySlotByKey(slot, u"file"), log[i].file);
      SetHostLong(*MacroArraySlotByKey(slot, u"command"), static_cast<std::int32_t>(log[i].command));
      SetHostLong(*MacroArraySlotByKey(slot, u"data"), static_cast<std::int32_t>(log[i].data));
    }
  });
  screen.AddMethod(u"Save", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    ComPtr<IPersistStreamInit> persist = PersistOf(HostArg(args, 0));
    std::shared_ptr<Stream> stream;
    if (Failed(CreateMemoryStream(&stream)) || !stream) MacroRaise(E_OUTOFMEMORY);
    // The true asks the object to clear its dirty mark, so it may report itself unchanged after
    // this call.
    const HRESULT saved = persist->Save(stream.get(), true);
    if (Failed(saved)) MacroRaise(saved);
    std::vector<std::uint8_t> bytes;
    const HRESULT read = ReadWholeStream(*stream, kLongestStreamRead, bytes);
    if (Failed(read)) MacroRaise(read);
    SetHostText(r, Hex(bytes));
  });
  screen.AddMethod(u"Load", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    ComPtr<IPersistStreamInit> persist = PersistOf(HostArg(args, 0));
    const std::u16string hex = HostText(HostArg(args, 1));
    std::vector<std::uint8_t> bytes;
    // Two digits make a byte, the high one first: "1f" is 1 * 16 + 15 = 31. A character that is no
    // digit raises before the object's Load is called, so the object keeps its state.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) MacroRaise(E_INVALIDARG);
      bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    std::shared_ptr<Stream> stream;
    if (Failed(CreateMemoryStream(&stream)) || !stream) MacroRaise(E_OUTOFMEMORY);
    // An empty text skips the write, as an empty vector may have a null data pointer; the object
    // then loads from a stream of no bytes.
    if (!bytes.empty() && Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())))) MacroRaise(E_FAIL);
    // Writing leaves the position behind the last byte, so without this step the object would find
    // nothing to read.
    if (Failed(stream->Seek(0, SeekOrigin::Set))) MacroRaise(E_FAIL);
    // A failing load is answered as its code and not raised, unlike a failing save.
    SetHostLong(r, static_cast<std::int32_t>(persist->Load(stream.get())));
  });
}

void AddSitedControlMembers(HostObject& sited, std::function<HWND()> window) {
  sited.AddMethod(u"Height", [window](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    WindowRect rect;
    // -1 tells a window without a rectangle from one whose height is 0.
    SetHostLong(r, GetWindowRect(window(), rect) ? rect.Height() : -1);
  });
  sited.AddMethod(u"Pixel", [window](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND w = window();
    // Painting that is still due is done now, so the pixel shows the present state and not that of
    // the last paint.
    static_cast<void>(UpdateWindow(w));
    COLORREF colour = 0;
    const WindowPoint at{HostLong(HostArg(args, 0)), HostLong(HostArg(args, 1))};
    // A COLORREF has red in its lowest byte: pure red reads 255, pure blue 16711680. Its top byte
    // is 0 for a plain colour, so -1 cannot be mistaken for one.
    SetHostLong(r, GetWindowPixel(w, at, colour) ? static_cast<std::int32_t>(colour) : -1);
  });
}

}  // namespace mavo::host

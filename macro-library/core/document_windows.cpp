/*
 * Gives macros a document's windows as two dispatch objects, the collection and its single window,
 * plus an enumerator. A call enters through InvokeMember, which works out whether the document is
 * still usable and passes the answer to GuardedInvoke; the member tables tie names to the C++
 * methods. Property access goes through Read and Write, which look up the host window and use its
 * property by name. Closing runs through CMavoDocument::CloseDocumentWindow, after which the
 * object that was asked marks itself closed. Item, Current and the enumerator share one window
 * object, made on first demand.
 */
#include "macro-library/core/document_windows.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/application_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/counted_enumerator.h"
#include "macro-library/core/documents.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/object_errors.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Handed to ViewChecked by PutCurrent, which then sorts the viewed value by type and refuses
// whatever is neither a short, a long nor an object.
constexpr std::uint32_t kViewObjectOrNumber = 0x3C0000;
// Serves as the valid index, as the count and as the enumerator's start position, so the three
// stay in step.
constexpr std::int32_t kTheOneWindow = 1;

// A null document leaves the result untouched. The pointer is borrowed from its owner, so the
// result takes a reference of its own.
void SetDocument(MacroValue& result, CMavoDocument* document) {
  if (document) result.SetObject(document->GetDispatch(), automation::kObjectAddRef);
}

// The enumerator of a window collection: the one window, from position 1.
class CEnumMavoWindows final : public CountedEnumerator<platform::IMacroEnum> {
 public:
  // The reference taken here keeps the collection, and with it the window object, alive for as
  // long as the enumerator; the destructor gives it back.
  CEnumMavoWindows(CMavoWindows* windows, std::int32_t position) : windows_(windows), position_(position) {
    windows_->ExternalAddRef();
  }

  // Asked for 3 values at position 1, this stores one window, moves the position to 2, sets
  // fetched to 1 and returns S_FALSE. The next call finds position 2 past the end and returns
  // S_FALSE with nothing fetched.
  platform::HRESULT Next(std::uint32_t count, platform::MacroValueRecord* values, std::uint32_t* fetched) override {
    if (fetched) *fetched = 0;
    if (count == 0) return platform::S_OK;
    if (!values) return platform::E_POINTER;
    std::uint32_t n = 0;
    // Every slot is emptied before the first can be filled, so the ones beyond the fetched count
    // hold valid empty values.
    for (std::uint32_t i = 0; i < count; ++i) platform::MacroSetEmpty(values[i]);
    try {
      for (; n < count && position_ <= kTheOneWindow; ++n) {
        // WindowObject may have to allocate the window here, which is why the loop stands inside
        // the try. The position moves on only after the value is stored.
        static_cast<MacroValue&>(values[n]).SetObject(windows_->WindowObject()->GetDispatch(), automation::kObjectAddRef);
        ++position_;
      }
    } catch (const std::bad_alloc&) {
      for (std::uint32_t i = 0; i < n; ++i) platform::MacroResetValue(values[i]);
      return platform::E_OUTOFMEMORY;
    }
    if (fetched) *fetched = n;
    return n == count ? platform::S_OK : platform::S_FALSE;
  }
  // A skip puts the enumerator back at the start and reports nothing skipped.
  platform::HRESULT Skip(std::uint32_t) override {
    position_ = kTheOneWindow;
    return platform::S_FALSE;
  }
  platform::HRESULT Reset() override {
    position_ = kTheOneWindow;
    return platform::S_OK;
  }
  // The copy starts at the current position but then moves on its own; its constructor takes a
  // separate reference on the collection.
  platform::HRESULT Clone(platform::IMacroEnum** out) override {
    if (!out) return platform::E_POINTER;
    *out = new (std::nothrow) CEnumMavoWindows(windows_, position_);
    return *out ? platform::S_OK : platform::E_OUTOFMEMORY;
  }
  // Counts the whole collection, whatever the current position is.
  platform::HRESULT Count(std::uint32_t* out) override {
    if (!out) return platform::E_POINTER;
    *out = kTheOneWindow;
    return platform::S_OK;
  }

 private:
  // Private, so code outside cannot delete an enumerator directly and has to go through its
  // reference count.
  ~CEnumMavoWindows() override { windows_->ExternalRelease(); }

  CMavoWindows* windows_;  // one reference
  std::int32_t position_;
};

// ---- Member tables ----------------------------------------------------------------

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;
using W = CMavoWindow;
using WS = CMavoWindows;


// Each entry wraps one method for the tables below, which store its address; the entries therefore
// have to be constants at namespace scope.
constexpr platform::UvraEntry kWinApplication = GetEntry(Fn<W, &W::Application>);
constexpr platform::UvraEntry kWinParent = GetEntry(Fn<W, &W::Parent>);
constexpr platform::UvraEntry kWinGetCaption = GetEntry(Fn<W, &W::GetCaption>);
constexpr platform::UvraEntry kWinPutCaption = PutEntry(Fn<W, &W::PutCaption>);
constexpr platform::UvraEntry kWinGetLeft = GetEntry(Fn<W, &W::GetLeft>);
constexpr platform::UvraEntry kWinPutLeft = PutEntry(Fn<W, &W::PutLeft>);
constexpr platform::UvraEntry kWinGetTop = GetEntry(Fn<W, &W::GetTop>);
constexpr platform::UvraEntry kWinPutTop = PutEntry(Fn<W, &W::PutTop>);
constexpr platform::UvraEntry kWinGetWidth = GetEntry(Fn<W, &W::GetWidth>);
constexpr platform::UvraEntry kWinPutWidth = PutEntry(Fn<W, &W::PutWidth>);
constexpr platform::UvraEntry kWinGetHeight = GetEntry(Fn<W, &W::GetHeight>);
constexpr platform::UvraEntry kWinPutHeight = PutEntry(Fn<W, &W::PutHeight>);
constexpr platform::UvraEntry kWinGetState = GetEntry(Fn<W, &W::GetWindowState>);
constexpr platform::UvraEntry kWinPutState = PutEntry(Fn<W, &W::PutWindowState>);
constexpr platform::UvraEntry kWinClose = MethodEntry(Fn<W, &W::Close>, &kMin0, &kOptionalArgument);

// A row gives the macro name in capitals, the entry for reading or calling, and the entry for
// writing where there is one. APPLICATION and PARENT have no write entry.
constexpr MemberSpec kWindowSpecs[] = {
    {u"APPLICATION", &kWinApplication},
    {u"PARENT", &kWinParent},
    {u"CAPTION", &kWinGetCaption, &kWinPutCaption},
    {u"LEFT", &kWinGetLeft, &kWinPutLeft},
    {u"TOP", &kWinGetTop, &kWinPutTop},
    {u"WIDTH", &kWinGetWidth, &kWinPutWidth},
    {u"HEIGHT", &kWinGetHeight, &kWinPutHeight},
    {u"WINDOWSTATE", &kWinGetState, &kWinPutState},
    {u"CLOSE", &kWinClose, nullptr, platform::kUvraKindMethod},
};

// Rows of the collection's table are numbered by position from -4: _NEWENUM is -4, ITEM 0,
// APPLICATION 1 and CLOSE 6. Inserting or removing a row shifts the number of every row after it,
// so the empty rows must stay.
constexpr platform::UvraEntry kWinsNewEnum = MethodEntry(Fn<WS, &WS::NewEnum>, &kMin0, &automation::kNoParams);
constexpr platform::UvraEntry kWinsItem = MethodEntry(Fn<WS, &WS::Item>, &kMin1, &automation::kOneArg);
constexpr platform::UvraEntry kWinsApplication = GetEntry(Fn<WS, &WS::Application>);
constexpr platform::UvraEntry kWinsParent = GetEntry(Fn<WS, &WS::Parent>);
constexpr platform::UvraEntry kWinsCount = GetEntry(Fn<WS, &WS::CountMember>);
constexpr platform::UvraEntry kWinsGetCurrent = GetEntry(Fn<WS, &WS::GetCurrent>);
constexpr platform::UvraEntry kWinsPutCurrent = PutEntry(Fn<WS, &WS::PutCurrent>);
constexpr platform::UvraEntry kWinsArrange = MethodEntry(Fn<WS, &WS::Arrange>, &kMin1, &automation::kOneArg);
constexpr platform::UvraEntry kWinsClose = MethodEntry(Fn<WS, &WS::Close>, &kMin0, &kOptionalArgument);

// The enumerator at -4, three numbers unused, the item at 0.
constexpr MemberSpec kWindowsSpecs[] = {
    {u"_NEWENUM", &kWinsNewEnum, nullptr, platform::kUvraKindMethod},
    {},
    {},
    {},
    {u"ITEM", &kWinsItem, nullptr, platform::kUvraKindMethod},
    {u"APPLICATION", &kWinsApplication},
    {u"PARENT", &kWinsParent},
    {u"COUNT", &kWinsCount},
    {u"CURRENT", &kWinsGetCurrent, &kWinsPutCurrent},
    {u"ARRANGE", &kWinsArrange, nullptr, platform::kUvraKindMethod},
    {u"CLOSE", &kWinsClose, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E32-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kWindowIid{0x7A3D0E32, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};
// {7A3D0E33-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kWindowsIid{0x7A3D0E33, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

using WindowClass = automation::MemberClass<kWindowSpecs, kWindowIid>;
using WindowsClass = automation::MemberClass<kWindowsSpecs, kWindowsIid, kCollectionSpecials, -4>;

}  // namespace

// ---- CMavoWindow -------------------------------------------------------------------

CMavoWindow::CMavoWindow(std::shared_ptr<CMavoDocument* const> document)
    : CAutomationTarget(&WindowClass::info), lock_(LibraryLifetime()), document_(std::move(document)) {}

// The usable flag needs a live document that is not closed and a window object not closed through
// its own Close. The null test on the owner is made here, and the member methods below use
// Owner(document_) without repeating it.
void CMavoWindow::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                               platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  const CMavoDocument* document = Owner(document_);
  GuardedInvoke(*this, GuardedObjectKind::kWindow, document && !document->Closed() && !closed_, member, name, flags, args, result);
}

void CMavoWindow::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }
void CMavoWindow::Parent(MacroArgList&, MacroValue& result) { SetDocument(result, Owner(document_)); }

// The host window is looked up on each read, so no pointer to it is kept between calls. A document
// without a host window raises an error instead of giving an empty value.
void CMavoWindow::Read(const char16_t* property, MacroValue& result) {
  IUvraObject* window = Owner(document_)->FindHostWindow(nullptr);
  if (!window) RaiseUnexpected();
  static_cast<void>(GetPropertyByName(window, property, result));
}

// The text flag selects the conversion: PutCaption passes true and sends a string, while the
// place, size and state setters pass false and send a long.
void CMavoWindow::Write(const char16_t* property, MacroArgList& args, bool text) {
  IUvraObject* window = Owner(document_)->FindHostWindow(nullptr);
  if (!window) RaiseUnexpected();
  // The value is converted before the property is put, so a conversion that raises leaves the host
  // window as it was.
  const MacroValue& value = PutValueOf(args);
  if (text) {
    automation::MacroStringRef s;
    value.ToString(s);
    static_cast<void>(PutPropertyByName(window, property, {MacroCallArg::String(s)}));
  } else {
    static_cast<void>(PutPropertyByName(window, property, {MacroCallArg::Long(value.ToLong())}));
  }
}

void CMavoWindow::GetCaption(MacroArgList&, MacroValue& result) { Read(u"Caption", result); }
void CMavoWindow::PutCaption(MacroArgList& args, MacroValue&) { Write(u"Caption", args, true); }
void CMavoWindow::GetLeft(MacroArgList&, MacroValue& result) { Read(u"Left", result); }
void CMavoWindow::PutLeft(MacroArgList& args, MacroValue&) { Write(u"Left", args, false); }
void CMavoWindow::GetTop(MacroArgList&, MacroValue& result) { Read(u"Top", result); }
void CMavoWindow::PutTop(MacroArgList& args, MacroValue&) { Write(u"Top", args, false); }
void CMavoWindow::GetWidth(MacroArgList&, MacroValue& result) { Read(u"Width", result); }
void CMavoWindow::PutWidth(MacroArgList& args, MacroValue&) { Write(u"Width", args, false); }
void CMavoWindow::GetHeight(MacroArgList&, MacroValue& result) { Read(u"Height", result); }
void CMavoWindow::PutHeight(MacroArgList& args, MacroValue&) { Write(u"Height", args, false); }
void CMavoWindow::GetWindowState(MacroArgList&, MacroValue& result) { Read(u"WindowState", result); }
void CMavoWindow::PutWindowState(MacroArgList& args, MacroValue&) { Write(u"WindowState", args, false); }

// The argument is the close option, handed on as a long. If the window refuses to close,
// CloseDocumentWindow raises and closed_ stays false, so the object can still be used.
void CMavoWindow::Close(MacroArgList& args, MacroValue&) {
  Owner(document_)->CloseDocumentWindow(args.GetArg(0)->ToLong());
  closed_ = true;
}

// ---- CMavoWindows ------------------------------------------------------------------

CMavoWindows::CMavoWindows(std::shared_ptr<CMavoDocument* const> document)
    : CAutomationTarget(&WindowsClass::info), lock_(LibraryLifetime()), document_(std::move(document)) {}

// The window object exists only if something asked for it; a macro that holds its own reference
// keeps it beyond the collection.
CMavoWindows::~CMavoWindows() {
  if (window_) window_->ExternalRelease();
}

// closed_ here records just a close made through the collection. The collection and its window
// each have such a flag, so the document's state is asked as well.
void CMavoWindows::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  const CMavoDocument* document = Owner(document_);
  GuardedInvoke(*this, GuardedObjectKind::kWindows, document && !document->Closed() && !closed_, member, name, flags, args, result);
}

// Later calls answer the same pointer, which the identity test in PutCurrent relies on. A failed
// allocation throws, and CEnumMavoWindows::Next turns that into E_OUTOFMEMORY.
CMavoWindow* CMavoWindows::WindowObject() {
  if (!window_) window_ = new CMavoWindow(document_);
  return window_;
}

void CMavoWindows::NewEnum(MacroArgList&, MacroValue& result) {
  auto* walker = new (std::nothrow) CEnumMavoWindows(this, kTheOneWindow);
  if (!walker) platform::MacroRaise(platform::kMacroErrorOutOfMemory);
  platform::MacroSetEnumeratorValue(result, walker);
  // Drops the creation reference; the enumerator value has its own, so the enumerator lives as
  // long as that value.
  static_cast<void>(walker->Release());
}

// Only 1 is a valid index: 0, 2 or a negative number raises the bad index error, and does so
// before a window object is made.
void CMavoWindows::Item(MacroArgList& args, MacroValue& result) {
  if (args.GetArg(0)->ToLong() != kTheOneWindow) platform::MacroRaise(platform::DISP_E_BADINDEX);
  result.SetObject(WindowObject()->GetDispatch(), automation::kObjectAddRef);
}

void CMavoWindows::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }
void CMavoWindows::Parent(MacroArgList&, MacroValue& result) { SetDocument(result, Owner(document_)); }
// A constant, given without asking the host.
void CMavoWindows::CountMember(MacroArgList&, MacroValue& result) { result.SetLong(kTheOneWindow); }

void CMavoWindows::GetCurrent(MacroArgList&, MacroValue& result) {
  result.SetObject(WindowObject()->GetDispatch(), automation::kObjectAddRef);
}

// Accepts either the number 1 or the collection's own window object; other numbers, objects and
// types end in the bad index error.
void CMavoWindows::PutCurrent(MacroArgList& args, MacroValue&) {
  MacroValue given;
  given.ViewChecked(PutValueOf(args), kViewObjectOrNumber);
  const std::uint32_t type = given.Type();
  if (type == platform::kMacroShort || type == platform::kMacroLong) {
    if (given.ToLong() != kTheOneWindow) platform::MacroRaise(platform::DISP_E_BADINDEX);
    Owner(document_)->ActivateHostWindow();
    return;
  }
  if (type == platform::kMacroObject) {
    MacroObjectRef held;
    // Compares by identity, so a window object belonging to another document is refused even when
    // both show the same properties. WindowObject makes the object first if nobody has asked for
    // it yet.
    if (TakeObject(given, held) != static_cast<IUvraObject*>(WindowObject()->GetDispatch())) {
      platform::MacroRaise(platform::DISP_E_BADINDEX);
    }
    return;
  }
  platform::MacroRaise(platform::DISP_E_BADINDEX);
}

// Arranging acts on the host's list of all windows, not just on the one that shows this document;
// the argument goes through unchanged as a long.
void CMavoWindows::Arrange(MacroArgList& args, MacroValue&) {
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (!all) RaiseUnexpected();
  static_cast<void>(CallMethodByName(all, u"Arrange", nullptr, {MacroCallArg::Long(args.GetArg(0)->ToLong())}));
}

// Takes the same route as the window object's Close, with closed_ again set only when no error was
// raised.
void CMavoWindows::Close(MacroArgList& args, MacroValue&) {
  Owner(document_)->CloseDocumentWindow(args.GetArg(0)->ToLong());
  closed_ = true;
}

}  // namespace mavo::mavolib

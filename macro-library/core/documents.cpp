/*
 * Keeps the macro library's collection of open documents in step with the host's windows and
 * carries out the members of the collection and its documents. The host's window list is the
 * source of truth: SyncWithWindows rebuilds the wrapper list from it, and lookups, enumeration,
 * adding and closing call it before relying on a wrapper. Each CMavoDocument wraps one engine
 * document and finds its host window by comparing document pointers. One cursor in the collection
 * serves all its enumerators, and closing a document adjusts it. Two library functions reach the
 * same collection by name.
 */
#include "macro-library/core/documents.h"

#include <algorithm>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/application_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/counted_enumerator.h"
#include "macro-library/core/document_file_ops.h"
#include "macro-library/core/document_windows.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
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

constexpr std::int32_t kNewDocumentWindow = 1;
// What CloseHostWindow returns once the window has gone. Callers hand any other value to
// RaiseObjectError as the reason the window stayed.
constexpr std::int32_t kClosed = -1;
constexpr std::int32_t kObjectErrorNoWindow = 87;
constexpr std::uint32_t kViewObjectOrNumber = 0x3C0000;

// Made by the first GetDocumentsCollection call and dropped by ReleaseDocumentsCollection; a call
// after that makes a new one.
CMavoDocuments* gCollection = nullptr;  // one reference while made

// The value of an argument, by-reference ones followed.
const platform::MacroValueRecord& ArgValue(const MacroArgList& args, std::uint32_t i) {
  return Dereferenced(*args.GetArg(i));
}

// Just shorts and longs count as window numbers. A value of another numeric type is not taken as
// an index, and LookupDocument then reports it as not found.
bool IsNumber(const platform::MacroValueRecord& v) {
  const std::uint32_t t = platform::MacroTypeOf(v.tag);
  return t == platform::kMacroShort || t == platform::kMacroLong;
}

// Adds a reference for the result, so the caller's own pointer may stay borrowed.
void SetCounted(MacroValue& result, automation::CAutomationTarget* object) {
  result.SetObject(object->GetDispatch(), automation::kObjectAddRef);
}

// The document of the value (a window index or a name), with a reference,
// into out; true when found. After a failed name search out holds the last
// window's document, as the lookup always hands one out.
bool LookupDocument(CMavoDocuments& documents, const platform::MacroValueRecord& value, MacroObjectRef& out) {
  MacroValue project;
  SwitchToSystemProject(project);
  bool found = false;
  if (IsNumber(value)) {
    const std::int32_t n = static_cast<const MacroValue&>(value).ToLong();
    // Zero and negative numbers leave out empty and so count as not found, as does a number above
    // the window count, for which EngineDocumentOfWindow returns null. Attach takes over the
    // reference that function added.
    if (n > 0) out.Attach(EngineDocumentOfWindow(n), false);
    found = out.Get() != nullptr;
  } else if (platform::MacroTypeOf(value.tag) == platform::kMacroString) {
    automation::MacroStringRef wanted;
    static_cast<const MacroValue&>(value).ToString(wanted);
    const std::int32_t count = HostWindowCount();
    for (std::int32_t i = 1; i <= count && !found; ++i) {
      // Drops the document of the previous window before the next one is attached.
      out.Release();
      out.Attach(EngineDocumentOfWindow(i), false);
      if (!out.Get()) break;
      // Both names of one window are tried before moving on, so the full name of window 1 wins
      // over the short name of window 2.
      for (const char16_t* property : {u"Name", u"FullName"}) {
        const std::u16string text = GetTextProperty(out.Get(), property);
        if (automation::MacroStringRef(text.c_str()).CompareText(wanted.GetText(), 1) == 0) {
          found = true;
          break;
        }
      }
    }
  }
  // Runs whether or not the search succeeded. Item and PutCurrent depend on it: they look for the
  // wrapper of the found document right afterwards, without a sync of their own.
  documents.SyncWithWindows();
  return found;
}

// The enumerator of the collection: its position is the collection's
// cursor, shared by every enumerator of it. It keeps the collection alive.
class CEnumMavoDocuments final : public CountedEnumerator<platform::IMacroEnum> {
 public:
  explicit CEnumMavoDocuments(CMavoDocuments* documents) : documents_(documents) { documents_->ExternalAddRef(); }

  // FetchItems: the documents from the cursor on, each as its wrapper.
  platform::HRESULT Next(std::uint32_t count, platform::MacroValueRecord* values, std::uint32_t* fetched) override {
    // With three windows and the cursor at 3, a request for two values stores one, leaves the
    // cursor at 4, sets fetched to 1 and returns S_FALSE, because window 4 has no document.
    if (fetched) *fetched = 0;
    if (count == 0) return platform::S_OK;
    if (!values) return platform::E_POINTER;
    for (std::uint32_t i = 0; i < count; ++i) platform::MacroSetEmpty(values[i]);
    std::uint32_t n = 0;
    try {
      // Windows opened since the last call get their wrappers here; without this the search below
      // would miss them and end the enumeration early.
      documents_->SyncWithWindows();
      std::int32_t& cursor = documents_->Cursor();
      // The cursor can fall to 0 when a window is closed, and window numbers start at 1, so a
      // cursor below 1 yields nothing.
      for (; n < count && cursor > 0; ++n) {
        MacroObjectRef document;
        document.Attach(EngineDocumentOfWindow(cursor), false);
        CMavoDocument* wrapper = document.Get() ? documents_->FindWrapperOfDocument(document.Get()) : nullptr;
        if (!wrapper) break;
        ++cursor;
        SetCounted(static_cast<MacroValue&>(values[n]), wrapper);
      }
    } catch (const platform::MacroRuntimeError& e) {
      // A failed call hands out no documents: the values stored so far are released and the error
      // becomes the return code, so it does not leave through the interface as an exception.
      for (std::uint32_t i = 0; i < n; ++i) platform::MacroResetValue(values[i]);
      return e.code();
    } catch (const std::bad_alloc&) {
      return platform::E_OUTOFMEMORY;
    }
    if (fetched) *fetched = n;
    return n == count ? platform::S_OK : platform::S_FALSE;
  }
  // SkipItems: the cursor moves on and rests on the last window past the end.
  platform::HRESULT Skip(std::uint32_t count) override {
    std::int32_t& cursor = documents_->Cursor();
    // Added in 64 bits, since the count is a full unsigned 32-bit number and the sum could
    // overflow the cursor's type.
    const std::int64_t wanted = static_cast<std::int64_t>(cursor) + count;
    const std::int32_t last = HostWindowCount();
    // With three windows and the cursor at 2, skipping 5 wants position 7, stops at 3 and returns
    // S_FALSE; skipping 1 reaches 3 and returns S_OK. Taking the larger of last and cursor keeps a
    // cursor that already stands at 4 from being moved back.
    cursor = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, std::max(last, cursor)));
    return cursor == wanted ? platform::S_OK : platform::S_FALSE;
  }
  // Restarts every enumerator of this collection, as the cursor is shared.
  platform::HRESULT Reset() override {
    documents_->Cursor() = 1;
    return platform::S_OK;
  }
  // The clone has no position of its own: fetching from it moves the original along too.
  platform::HRESULT Clone(platform::IMacroEnum** out) override {
    if (!out) return platform::E_POINTER;
    *out = new (std::nothrow) CEnumMavoDocuments(documents_);
    return *out ? platform::S_OK : platform::E_OUTOFMEMORY;
  }
  // Counts the host's windows at this moment, not the wrappers; a negative count is given as 0.
  platform::HRESULT Count(std::uint32_t* out) override {
    if (!out) return platform::E_POINTER;
    *out = static_cast<std::uint32_t>(std::max(0, HostWindowCount()));
    return platform::S_OK;
  }

 private:
  ~CEnumMavoDocuments() override { documents_->ExternalRelease(); }

  CMavoDocuments* documents_;  // one reference
};

// ---- Member tables ----------------------------------------------------------------

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;
using D = CMavoDocument;
using DS = CMavoDocuments;

constexpr platform::UvraParams kOpenParams{1, 8, nullptr};
constexpr platform::UvraParams kSaveAsParams{1, 9, nullptr};
constexpr platform::UvraParams kPrintParams{0, 12, nullptr};

constexpr platform::UvraEntry kDocName = GetEntry(Fn<D, &D::Name>);
// Used for the APPLICATION and PARENT rows alike, so a document's parent is the application object
// and not the collection.
constexpr platform::UvraEntry kDocApplication = GetEntry(Fn<D, &D::Application>);
constexpr platform::UvraEntry kDocFullName = GetEntry(Fn<D, &D::FullName>);
constexpr platform::UvraEntry kDocSaved = GetEntry(Fn<D, &D::Saved>);
constexpr platform::UvraEntry kDocTitle = GetEntry(Fn<D, &D::Title>);
constexpr platform::UvraEntry kDocPath = GetEntry(Fn<D, &D::Path>);
constexpr platform::UvraEntry kDocReadOnly = GetEntry(Fn<D, &D::ReadOnly>);
constexpr platform::UvraEntry kDocWindows = GetEntry(Fn<D, &D::Windows>);
constexpr platform::UvraEntry kDocClose = MethodEntry(Fn<D, &D::Close>, &kMin0, &kOptionalArgument);
constexpr platform::UvraEntry kDocPrintOut = MethodEntry(Fn<D, &D::PrintOut>, &kMin0, &kPrintParams);
constexpr platform::UvraEntry kDocSaveAs = MethodEntry(Fn<D, &D::SaveAs>, &kMin1, &kSaveAsParams);
constexpr platform::UvraEntry kDocSave = MethodEntry(Fn<D, &D::Save>, &kMin0, &automation::kNoParams);
constexpr platform::UvraEntry kDocActivate = MethodEntry(Fn<D, &D::Activate>, &kMin0, &automation::kNoParams);
constexpr platform::UvraEntry kDocRun = MethodEntry(Fn<D, &D::Run>, &kMin1, &automation::kOneArg);

constexpr MemberSpec kDocumentSpecs[] = {
    {u"NAME", &kDocName},
    {u"APPLICATION", &kDocApplication},
    {u"PARENT", &kDocApplication},
    {u"FULLNAME", &kDocFullName},
    {u"SAVED", &kDocSaved},
    {u"TITLE", &kDocTitle},
    {u"PATH", &kDocPath},
    {u"READONLY", &kDocReadOnly},
    {u"WINDOWS", &kDocWindows},
    {u"CLOSE", &kDocClose, nullptr, platform::kUvraKindMethod},
    {u"PRINTOUT", &kDocPrintOut, nullptr, platform::kUvraKindMethod},
    {u"SAVEAS", &kDocSaveAs, nullptr, platform::kUvraKindMethod},
    {u"SAVE", &kDocSave, nullptr, platform::kUvraKindMethod},
    {u"ACTIVATE", &kDocActivate, nullptr, platform::kUvraKindMethod},
    {u"RUN", &kDocRun, nullptr, platform::kUvraKindMethod},
};

constexpr platform::UvraEntry kDocsNewEnum = MethodEntry(Fn<DS, &DS::NewEnum>, &kMin0, &automation::kNoParams);
// No argument is required, because Item without an index answers the collection itself.
constexpr platform::UvraEntry kDocsItem = MethodEntry(Fn<DS, &DS::Item>, &kMin0, &kOptionalArgument);
constexpr platform::UvraEntry kDocsApplication = GetEntry(Fn<DS, &DS::Application>);
constexpr platform::UvraEntry kDocsCount = GetEntry(Fn<DS, &DS::CountMember>);
constexpr platform::UvraEntry kDocsGetCurrent = GetEntry(Fn<DS, &DS::GetCurrent>);
constexpr platform::UvraEntry kDocsPutCurrent = PutEntry(Fn<DS, &DS::PutCurrent>);
constexpr platform::UvraEntry kDocsAdd = MethodEntry(Fn<DS, &DS::Add>, &kMin0, &automation::kNoParams);
constexpr platform::UvraEntry kDocsOpen = MethodEntry(Fn<DS, &DS::Open>, &kMin1, &kOpenParams);
// In the table below the position counts from -4, which puts ITEM at 0, CURRENT at 4 and CLOSE at
// 7. New members belong at the end so that the existing numbers hold.
constexpr platform::UvraEntry kDocsClose = MethodEntry(Fn<DS, &DS::Close>, &kMin0, &kOptionalArgument);

// The enumerator at -4, three numbers unused, the item at 0.
constexpr MemberSpec kDocumentsSpecs[] = {
    {u"_NEWENUM", &kDocsNewEnum, nullptr, platform::kUvraKindMethod},
    {},
    {},
    {},
    {u"ITEM", &kDocsItem, nullptr, platform::kUvraKindMethod},
    {u"APPLICATION", &kDocsApplication},
    {u"PARENT", &kDocsApplication},
    {u"COUNT", &kDocsCount},
    {u"CURRENT", &kDocsGetCurrent, &kDocsPutCurrent},
    {u"ADD", &kDocsAdd, nullptr, platform::kUvraKindMethod},
    {u"OPEN", &kDocsOpen, nullptr, platform::kUvraKindMethod},
    {u"CLOSE", &kDocsClose, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E30-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kDocumentIid{0x7A3D0E30, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};
// {7A3D0E31-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kDocumentsIid{0x7A3D0E31, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

using DocumentClass = automation::MemberClass<kDocumentSpecs, kDocumentIid>;
using DocumentsClass = automation::MemberClass<kDocumentsSpecs, kDocumentsIid, kCollectionSpecials, -4>;

// ---- By name -------------------------------------------------------------------------

void GetMavoDocuments(MacroArgList& args, MacroValue& result) { GetDocumentsCollection()->Item(args, result); }
// Calls the member directly, without passing through InvokeMember and its guard.
void GetActiveDocument(MacroArgList& args, MacroValue& result) { GetDocumentsCollection()->GetCurrent(args, result); }

}  // namespace

// ---- Host windows -------------------------------------------------------------------

IUvraObject* EngineDocumentOfWindow(std::int32_t i) {
  // Windows are numbered from 1; a number outside 1 to the current count gives null, not an error,
  // and callers use that as the end of a walk.
  if (i < 1 || HostWindowCount() < i) return nullptr;
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (!all) return nullptr;
  MacroValue window;
  CallDefaultMember(all, window, {MacroCallArg::Long(i)});
  MacroObjectRef windowHolder, document;
  IUvraObject* w = TakeObject(window, windowHolder);
  IUvraObject* d = GetObjectProperty(w, u"Document", document);
  // The holders give up their references on return, so the caller gets one of its own and has to
  // release it or attach it without adding another.
  if (d) d->AddRef();
  return d;
}

// Asks the host's current window instead of its window list. The caller owns the returned
// reference, just as with EngineDocumentOfWindow.
IUvraObject* ActiveEngineDocument() {
  MacroObjectRef window, document;
  IUvraObject* d = GetObjectProperty(TakeGlobalObject(kHostWindow, window), u"Document", document);
  if (d) d->AddRef();
  return d;
}

// ---- CMavoDocument ------------------------------------------------------------------

CMavoDocument::CMavoDocument(CMavoDocuments* collection, IUvraObject* engine)
    : CAutomationTarget(&DocumentClass::info),
      lock_(LibraryLifetime()),
      collection_(collection ? collection->self_.Handle() : nullptr),
      engine_(engine) {
  // The engine document is held by reference, but the collection only through a checked handle, so
  // a wrapper that a macro keeps does not keep the collection alive.
  if (engine_) engine_->AddRef();
}

// A macro may still hold the window collection after this; its handle then no longer leads to a
// document.
CMavoDocument::~CMavoDocument() {
  if (windows_) windows_->ExternalRelease();
  if (engine_) engine_->Release();
}

// The cheap tests come first, since the last one walks the host's windows. That walk also catches
// a document whose window was closed directly in the host, where closed_ was never set.
bool CMavoDocument::Usable() const {
  if (!Collection() || !engine_ || closed_) return false;
  return FindHostWindow(nullptr) != nullptr;
}

// Usable is evaluated on every call, so member methods reached this way can count on engine_ being
// set.
void CMavoDocument::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                 platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  GuardedInvoke(*this, GuardedObjectKind::kDocument, Usable(), member, name, flags, args, result);
}

// Returns the first window whose document is this engine document, compared by pointer, or null.
// The pointer is borrowed. The optional index receives the window's number from 1 and is left
// unchanged when nothing is found.
IUvraObject* CMavoDocument::FindHostWindow(std::int32_t* index) const {
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (!all || !engine_) return nullptr;
  const std::int32_t count = GetLongProperty(all, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue window;
    CallDefaultMember(all, window, {MacroCallArg::Long(i)});
    MacroObjectRef windowHolder, document;
    IUvraObject* w = TakeObject(window, windowHolder);
    if (GetObjectProperty(w, u"Document", document) != engine_) continue;
    if (index) *index = i;
    // The host keeps its window while it is in its list.
    return w;
  }
  return nullptr;
}

// Makes the window current by assigning it, as an object reference, to the host's window
// collection. The object error is raised if the document has lost its window.
void CMavoDocument::ActivateHostWindow() {
  IUvraObject* window = FindHostWindow(nullptr);
  if (!window) RaiseObjectError(kObjectErrorInvalidObject);
  MacroObjectRef windows;
  static_cast<void>(PutPropertyRefByName(TakeGlobalObject(kHostWindows, windows), u"Current",
                                         {MacroCallArg::Object(window)}));
}

// Closes the window and reports the outcome as a number instead of raising, so callers can sync
// the collection before they raise. It does not touch the cursor; that is left to the caller.
std::int32_t CMavoDocument::CloseHostWindow(std::int32_t option, IUvraObject* window) {
  MacroObjectRef held;
  // The window pointer is borrowed from the host's list, which the close may drop it from. Holding
  // a reference keeps the object, and so its address, valid for the comparison after the close.
  held.Attach(window, true);
  static_cast<void>(CallMethodByName(window, u"Close", nullptr, {MacroCallArg::Long(option)}));
  // The window stayed when the host still lists it.
  const bool stayed = FindHostWindow(nullptr) == window;
  if (stayed) {
    // The Close call's own result is ignored; the reason comes from a separate library function
    // and is returned as the object error to raise.
    MacroValue closeResult;
    CallLibraryFunction(u"GETDOCCLOSERESULT", closeResult);
    return closeResult.ToLong();
  }
  // Set only when the window has really gone; from then on Usable refuses the document.
  closed_ = true;
  return kClosed;
}

// Closes the document's window and updates the collection; any outcome other than closed ends in a
// raised error. The Close members of the document, its window and its window collection all come
// through here.
void CMavoDocument::CloseDocumentWindow(std::int32_t option) {
  MacroValue project;
  SwitchToSystemProject(project);
  std::int32_t index = 0;
  // The window's number has to be noted before the close, because afterwards the host no longer
  // lists it and the cursor could not be adjusted.
  IUvraObject* window = FindHostWindow(&index);
  // May be null when a macro kept the document longer than the collection, hence the test before
  // each use.
  CMavoDocuments* documents = Collection();
  if (!window) {
    if (documents) documents->SyncWithWindows();
    platform::MacroRaise(platform::DISP_E_BADINDEX);
  }
  const std::int32_t r = CloseHostWindow(option, window);
  if (r != kClosed) {
    // The sync has to come before the raise, which leaves the function.
    if (documents) documents->SyncWithWindows();
    RaiseObjectError(r);
  }
  if (documents) {
    documents->ShiftCursorAfterClose(index);
    // This can release the collection's reference to this very wrapper, so no member is touched
    // after it.
    documents->SyncWithWindows();
  }
}

// The same window collection is answered each time, with a reference added for the caller. Windows
// passes that reference on with kObjectHandOver, so it is not counted twice.
IUvraObject* CMavoDocument::WindowsCollectionOf() {
  if (!windows_) windows_ = new CMavoWindows(self_.Handle());
  windows_->ExternalAddRef();
  return windows_->GetDispatch();
}

// Text and flags are read from the engine document at each call; the wrapper keeps no copy that
// could grow stale.
void CMavoDocument::Name(MacroArgList&, MacroValue& result) { SetUtf16Text(result, GetTextProperty(engine_, u"Name")); }
void CMavoDocument::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }
void CMavoDocument::FullName(MacroArgList&, MacroValue& result) {
  SetUtf16Text(result, GetTextProperty(engine_, u"FullName"));
}
void CMavoDocument::Saved(MacroArgList&, MacroValue& result) {
  result.SetBool(GetBoolProperty(engine_, u"Saved") ? 1 : 0);
}

// A null name selects the read-only flag and sets a Boolean; otherwise the named property is
// returned as text. Both come from the engine document's Information object, and its absence
// raises an error.
void CMavoDocument::InformationText(const char16_t* name, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* information = GetObjectProperty(engine_, u"Information", holder);
  if (!information) RaiseUnexpected();
  if (name) {
    SetUtf16Text(result, GetTextProperty(information, name));
  } else {
    result.SetBool(GetBoolProperty(information, u"ReadOnly") ? 1 : 0);
  }
}

void CMavoDocument::Title(MacroArgList&, MacroValue& result) { InformationText(u"Title", result); }
void CMavoDocument::Path(MacroArgList&, MacroValue& result) { InformationText(u"Path", result); }
void CMavoDocument::ReadOnly(MacroArgList&, MacroValue& result) { InformationText(nullptr, result); }

void CMavoDocument::Windows(MacroArgList&, MacroValue& result) {
  result.SetObject(WindowsCollectionOf(), automation::kObjectHandOver);
}

void CMavoDocument::Close(MacroArgList& args, MacroValue&) { CloseDocumentWindow(args.GetArg(0)->ToLong()); }
void CMavoDocument::PrintOut(MacroArgList& args, MacroValue&) { PrintDocumentMember(*this, args); }
void CMavoDocument::SaveAs(MacroArgList& args, MacroValue&) { SaveDocumentAsMember(*this, args); }
void CMavoDocument::Save(MacroArgList&, MacroValue&) { SaveDocumentMember(*this); }
void CMavoDocument::Activate(MacroArgList&, MacroValue&) { ActivateHostWindow(); }

// Converts the argument to text and forwards it to RunDocumentMacroByName in a three-slot list:
// the name, a false flag and a last slot left as constructed. The outcome lands in scratch, so the
// macro gets no return value.
void CMavoDocument::Run(MacroArgList& args, MacroValue&) {
  MacroValue project;
  SwitchToSystemProject(project);
  automation::MacroStringRef name;
  args.GetArg(0)->ToString(name);
  MacroArgList run(3);
  run.Slot(0)->SetString(name);
  run.Slot(1)->SetBool(0);
  MacroValue scratch;
  RunDocumentMacroByName(run, scratch);
}

// ---- CMavoDocuments -----------------------------------------------------------------

CMavoDocuments::CMavoDocuments() : CAutomationTarget(&DocumentsClass::info), lock_(LibraryLifetime()) {}

CMavoDocuments::~CMavoDocuments() { ReleaseAllWrappers(); }

// The guard flag is true even with no window open, since Add and Open have to work then.
void CMavoDocuments::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                  platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  GuardedInvoke(*this, GuardedObjectKind::kDocuments, true, member, name, flags, args, result);
}

// Rebuilds the list so that wrappers_[i - 1] belongs to window i, reusing wrappers so that objects
// held by macros stay the same. With wrappers a, b, c and window b closed, a and c move to kept
// and b is released. The cursor is not changed.
void CMavoDocuments::SyncWithWindows() {
  std::vector<CMavoDocument*> kept;
  const std::int32_t count = HostWindowCount();
  try {
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroObjectRef document;
      document.Attach(EngineDocumentOfWindow(i), false);
      if (!document.Get()) break;
      const auto at = std::find_if(wrappers_.begin(), wrappers_.end(),
                                   [&](const CMavoDocument* w) { return w->Engine() == document.Get(); });
      if (at != wrappers_.end()) {
        kept.push_back(*at);
        // Taking the wrapper out of the old list lets it serve one window only; a second window on
        // the same document gets another wrapper.
        wrappers_.erase(at);
      } else {
        kept.push_back(new CMavoDocument(this, document.Get()));
      }
    }
  } catch (...) {
    // What was sorted out so far stays the collection's.
    wrappers_.insert(wrappers_.begin(), kept.begin(), kept.end());
    throw;
  }
  // What is left in wrappers_ at this point has no window any more. The release also empties the
  // list, so the swap leaves nothing behind in kept.
  ReleaseAllWrappers();
  wrappers_.swap(kept);
}

// Returns the first match as a borrowed pointer. It does not sync, so a document opened since the
// last sync is not found.
CMavoDocument* CMavoDocuments::FindWrapperOfDocument(IUvraObject* document) const {
  for (CMavoDocument* w : wrappers_) {
    if (w->Engine() == document) return w;
  }
  return nullptr;
}

// Recognises an object a macro passes back by the identity of its dispatch pointer; an object that
// is not one of these wrappers gives null.
CMavoDocument* CMavoDocuments::FindWrapperOfDispatch(IUvraObject* dispatch) const {
  for (CMavoDocument* w : wrappers_) {
    if (static_cast<IUvraObject*>(w->GetDispatch()) == dispatch) return w;
  }
  return nullptr;
}

// The list owns the new wrapper and the returned pointer is borrowed. It goes to the end whatever
// the window's number is; the next sync puts it in window order.
CMavoDocument* CMavoDocuments::Append(IUvraObject* document) {
  auto* wrapper = new CMavoDocument(this, document);
  wrappers_.push_back(wrapper);
  return wrapper;
}

// The list is emptied before the first release, so code running while a wrapper is destroyed does
// not meet pointers already given up.
void CMavoDocuments::ReleaseAllWrappers() {
  std::vector<CMavoDocument*> gone;
  gone.swap(wrappers_);
  for (CMavoDocument* w : gone) w->ExternalRelease();
}

// Lets a macro close documents while enumerating them. After window 1 is fetched the cursor is 2;
// closing window 1 lowers it to 1, where the former window 2 now stands, so none is skipped.
// Closing window 3 with the cursor at 2 changes nothing.
void CMavoDocuments::ShiftCursorAfterClose(std::int32_t index) {
  if (cursor_ >= index) --cursor_;
}

void CMavoDocuments::NewEnum(MacroArgList&, MacroValue& result) {
  auto* walker = new (std::nothrow) CEnumMavoDocuments(this);
  if (!walker) platform::MacroRaise(platform::kMacroErrorOutOfMemory);
  // Starting a new enumeration also sends any running one back to the first window, as they share
  // the cursor.
  cursor_ = 1;
  platform::MacroSetEnumeratorValue(result, walker);
  static_cast<void>(walker->Release());  // the value holds its own reference
}

// Without an index, or with an empty one, the answer is the collection itself. A number or name
// that matches no window raises the bad index error.
void CMavoDocuments::Item(MacroArgList& args, MacroValue& result) {
  const platform::MacroValueRecord& index = ArgValue(args, 0);
  if (args.GetCount() == 0 || platform::MacroTypeOf(index.tag) == platform::kMacroEmpty) {
    SetCounted(result, this);
    return;
  }
  MacroValue project;
  SwitchToSystemProject(project);
  MacroObjectRef document;
  if (!LookupDocument(*this, index, document)) platform::MacroRaise(platform::DISP_E_BADINDEX);
  // A window's number names that window's wrapper (a document shown in two
  // windows has one each); a name, the document's first.
  CMavoDocument* wrapper = nullptr;
  if (IsNumber(index)) {
    const std::int32_t n = static_cast<const MacroValue&>(index).ToLong();
    // Window 3 is looked for at wrappers_[2]. The lookup has already refused numbers below 1, so n
    // - 1 cannot be negative, and comparing the engine document confirms that list and window
    // still agree.
    if (n <= static_cast<std::int32_t>(wrappers_.size()) && wrappers_[static_cast<std::size_t>(n - 1)]->Engine() == document.Get()) {
      wrapper = wrappers_[static_cast<std::size_t>(n - 1)];
    }
  }
  if (!wrapper) wrapper = FindWrapperOfDocument(document.Get());
  if (!wrapper) RaiseUnexpected();
  SetCounted(result, wrapper);
}

void CMavoDocuments::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }

// The result is the host's window count taken before the sync, not the length of the wrapper list.
void CMavoDocuments::CountMember(MacroArgList&, MacroValue& result) {
  result.SetLong(HostWindowCount());
  SyncWithWindows();
}

void CMavoDocuments::GetCurrent(MacroArgList&, MacroValue& result) {
  MacroValue project;
  SwitchToSystemProject(project);
  MacroObjectRef document;
  document.Attach(ActiveEngineDocument(), false);
  // With no active document the result stays as it came in and no error is raised.
  if (!document.Get()) return;
  SyncWithWindows();
  if (CMavoDocument* wrapper = FindWrapperOfDocument(document.Get())) SetCounted(result, wrapper);
}

void CMavoDocuments::PutCurrent(MacroArgList& args, MacroValue&) {
  MacroValue project;
  SwitchToSystemProject(project);
  MacroValue given;
  // The value being assigned is the last argument. The test for an empty list keeps the
  // subtraction from going below zero.
  given.ViewChecked(*args.GetArg(args.GetCount() == 0 ? 0 : args.GetCount() - 1), kViewObjectOrNumber);
  CMavoDocument* wrapper = nullptr;
  if (given.Type() == platform::kMacroObject) {
    MacroObjectRef object;
    // An object must be one of the collection's own wrappers; after the sync, one whose window has
    // gone is no longer found and raises an error.
    IUvraObject* dispatch = TakeObject(given, object);
    SyncWithWindows();
    wrapper = FindWrapperOfDispatch(dispatch);
  } else {
    MacroObjectRef document;
    if (!LookupDocument(*this, given, document)) platform::MacroRaise(platform::DISP_E_BADINDEX);
    wrapper = FindWrapperOfDocument(document.Get());
  }
  if (!wrapper) RaiseUnexpected();
  wrapper->ActivateHostWindow();
}

// Has the host open a new editor window, then takes the document that is active afterwards as the
// new one and returns its wrapper.
void CMavoDocuments::Add(MacroArgList&, MacroValue& result) {
  MacroValue project;
  SwitchToSystemProject(project);
  SetXovWarningMode(0);
  DocumentFileServices& files = DocumentFiles();
  // The service is a hook that may not be set; the member then reports that it is not implemented.
  if (!files.createEditorWindow) platform::MacroRaise(platform::E_NOTIMPL);
  std::uint32_t error = 0;
  if (!files.createEditorWindow(kNewDocumentWindow, &error)) {
    RaiseObjectError(MapMessageToObjectError(static_cast<std::int32_t>(error)));
  }
  MacroObjectRef document;
  document.Attach(ActiveEngineDocument(), false);
  if (!document.Get()) RaiseUnexpected();
  CMavoDocument* wrapper = Append(document.Get());
  wrapper->ExternalAddRef();  // kept through the sync below
  SyncWithWindows();
  // The extra reference taken above passes to the result, so it is neither added again nor
  // released here.
  result.SetObject(wrapper->GetDispatch(), automation::kObjectHandOver);
}

void CMavoDocuments::Open(MacroArgList& args, MacroValue& result) { OpenDocumentMember(*this, args, result); }

// Closes window after window with the same option until none is left. The first one that stays
// open stops the loop with its error, and those closed before it remain closed.
void CMavoDocuments::Close(MacroArgList& args, MacroValue&) {
  MacroValue project;
  SwitchToSystemProject(project);
  SyncWithWindows();
  const std::int32_t option = args.GetArg(0)->ToLong();
  MacroObjectRef window;
  if (!TakeGlobalObject(kHostWindow, window) || HostWindowCount() == 0) RaiseObjectError(kObjectErrorNoWindow);
  while (HostWindowCount() > 0) {
    MacroObjectRef document, windowHolder;
    IUvraObject* w = nullptr;
    document.Attach(ActiveEngineDocument(), false);
    // Works on the active document in each round. If no document is active, or its wrapper or
    // window cannot be found, the loop ends without an error.
    CMavoDocument* wrapper = document.Get() ? FindWrapperOfDocument(document.Get()) : nullptr;
    if (wrapper) w = wrapper->FindHostWindow(nullptr);
    if (!w) break;
    // CloseHostWindow still uses the wrapper's members after the host has closed the window, so a
    // reference holds the wrapper until it returns.
    wrapper->ExternalAddRef();
    const std::int32_t r = wrapper->CloseHostWindow(option, w);
    wrapper->ExternalRelease();
    if (r != kClosed) {
      SyncWithWindows();
      RaiseObjectError(r);
    }
    // Another document is active after a close, and the next round needs an up-to-date list to
    // find its wrapper.
    SyncWithWindows();
  }
  ReleaseAllWrappers();
  // The loop calls CloseHostWindow directly, which leaves the cursor alone, so it is set back to
  // the start once here.
  cursor_ = 1;
}

// ---- The process's collection ----------------------------------------------------------

CMavoDocuments* GetDocumentsCollection() {
  if (!gCollection) gCollection = new CMavoDocuments();
  return gCollection;
}

void ReleaseDocumentsCollection() {
  // The global is cleared before the release, so code that runs during the destruction cannot pick
  // up the dying collection.
  CMavoDocuments* gone = gCollection;
  gCollection = nullptr;
  if (gone) gone->ExternalRelease();
}

// After this, macros reach the collection and the active document by these two names; the return
// values of the binding calls are ignored.
void BindDocumentsFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETMAVODOCUMENTS", &GetMavoDocuments));
  static_cast<void>(BindLibraryFunction(u"GETACTIVEDOCUMENT", &GetActiveDocument));
}

}  // namespace mavo::mavolib

/*
 * Wraps the hyperlink library's entries, which take and return pointer-sized words, in typed
 * functions for browse contexts, their navigation lists and the typed URLs. Every library call
 * goes through Call, which loads the module on demand and answers 0 when the module or entry is
 * missing, so the feature falls quiet instead of failing. Context 0 stands for no context
 * throughout. A context leads to a list number through NavigateListOf, and the list to its current
 * entry through CurrentEntryOf; the caret functions store and read their data at that entry. The
 * module handle and the application window handle are the state kept between calls.
 */
#include "macro-library/files/links/hyperlink_binding.h"

#include <array>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/links/link_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/hyperlink_library.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kBrowseContext[] = u"xovBrowseContext";
// The caret's text kind of a layout box.
constexpr std::int32_t kLayoutBoxText = 30;
// "Row" counted over the whole document.
constexpr std::int32_t kDocumentRows = 2;

// 0 while the library is not loaded.
platform::MakerLibraryHandle gModule = 0;
std::int32_t gApplicationWindow = 0;

// The entry of the name, the module loaded on first use; null without it.
platform::MakerFunction Entry(const char* name) {
  // A failed load leaves the handle at 0, so the next call tries again.
  if (gModule == 0) gModule = platform::LoadProgramFolderLibrary(platform::kHyperlinkLibraryName);
  return gModule == 0 ? nullptr : platform::GetMakerFunction(gModule, name);
}

std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
  const platform::MakerFunction entry = Entry(name);
  // The caller can't tell a missing entry from one that answered 0, and output variables are then
  // untouched. That is why the callers set theirs to 0 or null beforehand.
  if (!entry) return 0;
  const std::vector<std::intptr_t> words(args);
  return entry(words.data(), words.size());
}

std::intptr_t Word(const AnsiText& text) {
  // The word is an address inside text, valid just as long as that object lives. Callers therefore
  // keep their AnsiText in named locals until Call has returned. A text that was not given becomes
  // 0.
  return text.bytes ? reinterpret_cast<std::intptr_t>(text.bytes->data()) : 0;
}

std::u16string FromLibrary(const char* text) { return text ? platform::AnsiToUnicode(text) : std::u16string(); }

// The caller owns the holders of the whole chain from windows to cursor. SaveCaretPosition and
// RestoreCaretPosition also take the document from its holder afterwards, which is valid only when
// the result is not null.
IUvraObject* CurrentCursor(MacroObjectRef& windows, MacroObjectRef& current, MacroObjectRef& document,
                           MacroObjectRef& cursor) {
  IUvraObject* w = CurrentLinkWindow(windows, current);
  if (!w) return nullptr;
  return GetObjectProperty(GetObjectProperty(w, u"Document", document), u"Cursor", cursor);
}

// The two-call size protocol of the typed-URL entries: the size first, then
// the text into a buffer of that size.
std::u16string ReadSizedText(const char* name, std::intptr_t first, std::intptr_t& answer) {
  // Stays 0 when the library is missing, so the function ends with an empty text. answer then
  // holds the first call's result, otherwise the second's.
  std::uint32_t size = 0;
  answer = Call(name, {first, 0, reinterpret_cast<std::intptr_t>(&size)});
  if (size == 0) return std::u16string();
  // The extra zeroed byte keeps the text terminated even if the library fills all size bytes: for
  // a size of 20 the buffer has 21.
  std::vector<char> buffer(size + 1, 0);
  answer = Call(name, {first, reinterpret_cast<std::intptr_t>(buffer.data()), reinterpret_cast<std::intptr_t>(&size)});
  // The view is made from the pointer, so it ends at the first zero byte and leaves out the rest
  // of the buffer.
  return platform::AnsiToUnicode(std::string_view(buffer.data()));
}

// The caret position stored with a history entry. frame has a meaning just when kind is
// kLayoutBoxText, and a column or row of 0 makes RestoreCaretPosition ignore the data.
struct OptionData {
  std::int32_t kind = 0, column = 0, row = 0, frame = 0;
};

// Lays the four values out in field order, four bytes each, lowest byte first. A row of 258 is
// value 2, so it fills bytes 8 to 11 with 2, 1, 0, 0. Unpacked must keep the same order, or
// positions come back in the wrong fields.
std::array<std::uint8_t, platform::kHyperlinkOptionBytes> Packed(const OptionData& d) {
  std::array<std::uint8_t, platform::kHyperlinkOptionBytes> bytes{};
  const std::int32_t values[] = {d.kind, d.column, d.row, d.frame};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = static_cast<std::uint32_t>(values[i]);
    for (std::size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(v >> (8 * b));
  }
  return bytes;
}

OptionData Unpacked(const std::array<std::uint8_t, platform::kHyperlinkOptionBytes>& bytes) {
  std::int32_t values[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint32_t v = 0;
    // Each byte is widened to unsigned before the shift, so a high byte moved up by 24 bits can't
    // overflow a signed int. Four bytes of 255 come back as -1.
    for (std::size_t b = 0; b < 4; ++b) v |= std::uint32_t{bytes[i * 4 + b]} << (8 * b);
    values[i] = static_cast<std::int32_t>(v);
  }
  return OptionData{values[0], values[1], values[2], values[3]};
}

// The layout box of the frame id activated; false when none has it.
bool ActivateLayoutBox(IUvraObject* document, std::int32_t frame) {
  MacroObjectRef boxes;
  IUvraObject* all = GetObjectProperty(document, u"LayoutBoxes", boxes);
  const std::int32_t count = GetLongProperty(all, u"Count");
  // Items are numbered from 1 to Count inclusive.
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue got;
    // A failing Item call ends the search, whereas an item that is no object or has another frame
    // id is just passed over.
    if (!CallMethodByName(all, u"Item", &got, {MacroCallArg::Long(i)})) return false;
    MacroObjectRef holder;
    IUvraObject* box = TakeObject(got, holder);
    if (!box || GetLongProperty(box, u"FrameID") != frame) continue;
    static_cast<void>(CallMethodByName(box, u"Activate", nullptr));
    return true;
  }
  return false;
}

// ---- The by-name functions --------------------------------------------------------

LinkText GivenText(MacroArgList& args, std::uint32_t i) {
  // A missing argument, an empty one and an empty string all become "no text given", so a macro
  // can skip a middle argument by passing an empty string.
  if (args.GetCount() <= i || args.IsArgEmpty(i)) return std::nullopt;
  std::u16string text = ArgumentText(args, i);
  if (text.empty()) return std::nullopt;
  return text;
}

void HlinkIsCurrent(MacroArgList& args, MacroValue& result) {
  const auto context = static_cast<std::uint32_t>(args.GetArg(0)->ToLong());
  result.Reset();
  // Context 0 answers false without asking the library.
  result.SetBool(context != 0 && IsCurrentLinkTarget(context, GivenText(args, 1), GivenText(args, 2), GivenText(args, 3))
                     ? 1
                     : 0);
}

void HlinkDeleteBrowseContext(MacroArgList& args, MacroValue& result) {
  // Also true for a context that is no longer live, since nothing is left to delete.
  const std::int32_t answer = DeleteBrowseContextIfAny(static_cast<std::uint32_t>(args.GetArg(0)->ToLong()));
  result.Reset();
  result.SetBool(answer != 0 ? 1 : 0);
}

void HlinkGetCurrentPos(MacroArgList& args, MacroValue& result) {
  result.Reset();
  result.SetLong(CurrentEntryOf(NavigateListOf(static_cast<std::uint32_t>(args.GetArg(0)->ToLong()))));
}

void HlinkGetCurrentData(MacroArgList& args, MacroValue&) {
  // The list comes from the current browse context, not from an argument; the arguments are
  // references to be filled.
  const auto list = static_cast<std::intptr_t>(NavigateListOf(static_cast<std::uint32_t>(GetBrowseContext())));
  const char* texts[3] = {nullptr, nullptr, nullptr};
  Call("OVHL_GetCurrentData", {list, reinterpret_cast<std::intptr_t>(&texts[0]),
                               reinterpret_cast<std::intptr_t>(&texts[1]), reinterpret_cast<std::intptr_t>(&texts[2])});
  for (std::uint32_t i = 0; i < 3 && i < args.GetCount(); ++i) {
    // A text the library didn't supply leaves the macro's variable as it was. Fewer than three
    // arguments are accepted, and the surplus texts are dropped.
    if (!texts[i]) continue;
    MacroValue text;
    SetText(text, FromLibrary(texts[i]));
    PutIntoReference(*args.GetArg(i), text);
  }
}

void HlinkRegistInputUrl(MacroArgList& args, MacroValue& result) {
  const std::int32_t answer = RegisterInputURL(ArgumentText(args, 0));
  result.Reset();
  result.SetBool(answer != 0 ? 1 : 0);
}

void HlinkAssistInputUrl(MacroArgList& args, MacroValue& result) {
  std::u16string completed;
  const std::int32_t answer = AssistInputURL(ArgumentText(args, 0), completed);
  // The completed text is handed back only when a second argument was passed; the library's number
  // is the result either way.
  if (args.GetCount() > 1) {
    MacroValue text;
    SetText(text, completed);
    PutIntoReference(*args.GetArg(1), text);
  }
  result.Reset();
  result.SetLong(answer);
}

void HlinkGetListInputUrl(MacroArgList& args, MacroValue&) {
  MacroValue list;
  GetInputURLList(list);
  PutIntoReference(*args.GetArg(0), list);
}

}  // namespace

IUvraObject* CurrentLinkWindow(MacroObjectRef& windows, MacroObjectRef& current) {
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  // Count is checked first, so Current is not asked for when no window is open. Callers must
  // handle the null this returns.
  if (GetLongProperty(all, u"Count") <= 0) return nullptr;
  return GetObjectProperty(all, u"Current", current);
}

std::int32_t GetApplicationWindowHandle() {
  // The handle is asked for once and kept. A 0 is not kept as an answer: the next call asks again.
  if (gApplicationWindow != 0) return gApplicationWindow;
  MacroObjectRef application;
  gApplicationWindow = GetLongProperty(TakeGlobalObject(kHostApplication, application), u"hWnd");
  return gApplicationWindow;
}

bool IsCurrentLinkTarget(std::uint32_t context, const LinkText& name, const LinkText& location,
                         const LinkText& title) {
  const AnsiText n(name), l(location), t(title);
  // If one of the texts can't be passed on, the answer is false and the library is not called,
  // rather than comparing with part of the target missing.
  if (!n.ok || !l.ok || !t.ok) return false;
  return Call("OVHL_IsCurrent", {static_cast<std::intptr_t>(context), Word(n), Word(l), Word(t)}) != 0;
}

void AddHistoryEntry(const std::u16string& name, const std::u16string& title, std::uint32_t context) {
  const AnsiText n(name), t(title);
  // The entry is dropped without a report when either text can't be converted.
  if (!n.ok || !t.ok) return;
  Call("OVHL_Add", {Word(n), 0, Word(t), static_cast<std::intptr_t>(context)});
}

std::int32_t NavigateToReference(const LinkText& target, const LinkText& location, std::int32_t window,
                                 std::uint32_t flags, std::uint32_t context) {
  const AnsiText t(target), l(location);
  // The caller sees the same 0 for a text that can't be passed on as for a missing library.
  if (!t.ok || !l.ok) return 0;
  return static_cast<std::int32_t>(Call("OVHL_NavigateToStringReference",
                                        {Word(t), Word(l), window, static_cast<std::intptr_t>(flags),
                                         static_cast<std::intptr_t>(context)}));
}

std::int32_t NavigateToPosition(std::uint32_t entry, std::int32_t window, std::uint32_t context) {
  return static_cast<std::int32_t>(
      Call("OVHL_NavigateToPosition", {static_cast<std::intptr_t>(entry), window, static_cast<std::intptr_t>(context)}));
}

void NotifyNavigated(std::int32_t window, std::uint32_t context, const std::u16string& name,
                     const std::u16string& location, const std::u16string& title) {
  const AnsiText n(name), l(location), t(title);
  if (!n.ok || !l.ok || !t.ok) return;
  // The library call needs an address for its last word; what it may write there is not used.
  std::int32_t scratch = 0;
  Call("OVHL_OnNavigate", {window, static_cast<std::intptr_t>(context), 0, Word(n), Word(l), Word(t),
                           reinterpret_cast<std::intptr_t>(&scratch)});
}

std::int32_t DeleteBrowseContextIfAny(std::uint32_t context) {
  // A context that is 0 or unknown to the library answers 1, as if deleted. The deletion entry is
  // thus never called with a dead context.
  if (!IsLiveBrowseContext(context)) return 1;
  return static_cast<std::int32_t>(Call("OVHL_DeleteBrowseContext", {static_cast<std::intptr_t>(context)}));
}

void SetWindowBrowseContext(std::uint32_t context) {
  MacroObjectRef windows, current, document;
  IUvraObject* w = CurrentLinkWindow(windows, current);
  if (!w) return;
  const auto old = static_cast<std::uint32_t>(GetLongProperty(w, kBrowseContext));
  // A window's earlier context is considered for deletion only if it is live and differs from the
  // new one; without that comparison, setting the same context twice could delete the one in use.
  if (old != 0 && old != context && IsLiveBrowseContext(old)) {
    std::u16string name, title;
    GetCurrentDocumentNameAndTitle(name, title);
    // The old context goes only if its current target is the document now shown, matched by name
    // and title with no location. A context that has moved on to another target stays alive. This
    // must happen before the property is overwritten, which drops the window's link to it.
    if (IsCurrentLinkTarget(old, name, std::nullopt, title)) static_cast<void>(DeleteBrowseContextIfAny(old));
  }
  static_cast<void>(PutPropertyByName(w, kBrowseContext, {MacroCallArg::Long(static_cast<std::int32_t>(context))}));
}

void GetCurrentDocumentNameAndTitle(std::u16string& name, std::u16string& title) {
  // Cleared first, so both are empty when there is no window.
  name.clear();
  title.clear();
  MacroObjectRef windows, current, document, information;
  IUvraObject* w = CurrentLinkWindow(windows, current);
  if (!w) return;
  IUvraObject* d = GetObjectProperty(w, u"Document", document);
  name = GetTextProperty(d, u"FullName");
  // A document whose xovKEB is 1 gets no title; its Information object isn't touched.
  if (GetLongProperty(d, u"xovKEB") != 1) title = GetTextProperty(GetObjectProperty(d, u"Information", information), u"Title");
}

void SaveCaretPosition(std::uint32_t context) {
  MacroObjectRef windows, current, document, cursor, present, box;
  IUvraObject* c = CurrentCursor(windows, current, document, cursor);
  if (!c) return;
  OptionData data;
  data.column = GetLongProperty(c, u"Column");
  MacroValue row;
  // If the row can't be read it stays 0, and RestoreCaretPosition later rejects the whole
  // position.
  if (GetPropertyByName(c, u"Row", row, {MacroCallArg::Long(kDocumentRows)})) data.row = row.ToLong();
  MacroValue kind;
  static_cast<void>(CallMethodByName(c, u"GetText", &kind));
  data.kind = kind.ToLong();
  if (data.kind == kLayoutBoxText) {
    // The frame id is what identifies the box again later, as ActivateLayoutBox searches by it.
    data.frame = GetLongProperty(GetObjectProperty(GetObjectProperty(document.Get(), u"Present", present), u"LayoutBox", box),
                                 u"FrameID");
  }
  const auto list = static_cast<std::intptr_t>(NavigateListOf(context));
  const std::int32_t entry = CurrentEntryOf(static_cast<std::int32_t>(list));
  // A negative number means the list has no current entry to attach the position to.
  if (entry < 0) return;
  const auto bytes = Packed(data);
  // Must run while the entry being left is still the current one, since the position goes to
  // whichever entry is current now.
  Call("OVHL_SetOptionData", {list, entry, reinterpret_cast<std::intptr_t>(bytes.data())});
}

void RestoreCaretPosition(std::uint32_t context) {
  MacroObjectRef windows, current, document, cursor;
  IUvraObject* c = CurrentCursor(windows, current, document, cursor);
  if (!c) return;
  const auto list = static_cast<std::intptr_t>(NavigateListOf(context));
  const std::int32_t entry = CurrentEntryOf(static_cast<std::int32_t>(list));
  if (entry < 0) return;
  std::array<std::uint8_t, platform::kHyperlinkOptionBytes> bytes{};
  // 0 means there is no stored data to use, and the caret is left where it is.
  if (Call("OVHL_GetOptionData", {list, entry, reinterpret_cast<std::intptr_t>(bytes.data()),
                                  static_cast<std::intptr_t>(bytes.size())}) == 0) {
    return;
  }
  const OptionData data = Unpacked(bytes);
  // Usable columns and rows start at 1. A zeroed buffer or a row that could not be read fails
  // here, before the caret has been moved at all.
  if (data.column <= 0 || data.row <= 0) return;
  // The right text is entered first, because column and row are then set on the cursor there. If
  // the layout box no longer exists, the position is applied to the text the caret is already in.
  if (data.kind == kLayoutBoxText) {
    static_cast<void>(ActivateLayoutBox(document.Get(), data.frame));
  } else {
    static_cast<void>(CallMethodByName(c, u"JumpText", nullptr, {MacroCallArg::Long(data.kind)}));
  }
  static_cast<void>(PutPropertyByName(c, u"Column", {MacroCallArg::Long(data.column)}));
  // Row takes the counting mode ahead of the value, and it must be the mode SaveCaretPosition read
  // with, or the number would refer to a different count.
  static_cast<void>(PutPropertyByName(c, u"Row", {MacroCallArg::Long(kDocumentRows), MacroCallArg::Long(data.row)}));
}

std::int32_t AssistInputURL(const std::u16string& typed, std::u16string& completed) {
  // Cleared before the conversion check, so a typed text that can't be converted gives 0 and an
  // empty completion.
  completed.clear();
  const AnsiText t(typed);
  if (!t.ok) return 0;
  std::intptr_t answer = 0;
  completed = ReadSizedText("OVHL_AssistInputURL", Word(t), answer);
  return static_cast<std::int32_t>(answer);
}

void GetInputURLList(MacroValue& out) {
  out.Reset();
  out.MakeArray();
  // 0 without the library, which leaves out as an empty array and not as an empty value.
  const auto count = static_cast<std::int32_t>(Call("OVHL_GetInputURLNum", {}));
  for (std::int32_t i = 0; i < count; ++i) {
    std::intptr_t answer = 0;
    MacroValue url;
    SetText(url, ReadSizedText("OVHL_GetInputURL", i, answer));
    // The library counts from 0 while the macro array starts at its own lower bound. An entry
    // without text still takes its place as an empty string, so the two numberings stay in step.
    automation::MacroArray::SetByIndex(out, platform::kMacroArrayLowerBound + i, url);
  }
}

std::int32_t RegisterInputURL(const std::u16string& url) {
  // An empty URL is passed as no text at all instead of as an empty string.
  const AnsiText u(url.empty() ? LinkText() : LinkText(url));
  if (!u.ok) return 0;
  return static_cast<std::int32_t>(Call("OVHL_RegistInputURL", {Word(u)}));
}

std::uint32_t CreateBrowseContext() {
  // Remains 0 if the library can't fill it in, and callers then hold the "no context" value.
  std::uint32_t context = 0;
  Call("OVHL_CreateBrowseContext", {reinterpret_cast<std::intptr_t>(&context)});
  return context;
}

bool IsLiveBrowseContext(std::uint32_t context) {
  return context != 0 && Call("OVHL_IsBrowseContext", {static_cast<std::intptr_t>(context)}) != 0;
}

std::int32_t NavigateListOf(std::uint32_t context) {
  return static_cast<std::int32_t>(Call("OVHL_GetNavigateListNo", {static_cast<std::intptr_t>(context)}));
}

std::int32_t CurrentEntryOf(std::int32_t list) {
  // The answer is negative when there is no current entry, but 0 when the library is missing.
  // Callers that go on with that 0 do no harm, because their next library call does nothing
  // either.
  return static_cast<std::int32_t>(Call("OVHL_GetCurrentPos", {list}));
}

bool EntryCountOf(std::int32_t list, std::int32_t& count) {
  count = 0;
  // The return value separates a list that couldn't be read from an empty one; count is 0 in both
  // cases.
  return Call("OVHL_GetDataNum", {list, reinterpret_cast<std::intptr_t>(&count)}) != 0;
}

LinkEntryTexts EntryOf(std::int32_t list, std::int32_t entry) {
  const char* texts[3] = {nullptr, nullptr, nullptr};
  Call("OVHL_GetData", {list, entry, reinterpret_cast<std::intptr_t>(&texts[0]),
                        reinterpret_cast<std::intptr_t>(&texts[1]), reinterpret_cast<std::intptr_t>(&texts[2])});
  // The texts are copied here because the pointers refer to the library's memory; a null one
  // becomes an empty string.
  return LinkEntryTexts{FromLibrary(texts[0]), FromLibrary(texts[1]), FromLibrary(texts[2])};
}

std::uint32_t SplitLinkOption(const std::u16string& option, std::u16string& target) {
  target.clear();
  const AnsiText o(option);
  if (!o.ok) return 0;
  const char* text = nullptr;
  const auto context =
      static_cast<std::uint32_t>(Call("OVHL_SplitOption", {Word(o), reinterpret_cast<std::intptr_t>(&text)}));
  // Context and target come back together or not at all: a context without a text, or with an
  // empty one, gives 0, and a text without a context leaves target empty. A non-zero result
  // therefore means target can be used.
  if (context == 0 || !text) return 0;
  target = FromLibrary(text);
  return target.empty() ? 0 : context;
}

void ReleaseHyperlinkLibrary() {
  if (gModule != 0) static_cast<void>(platform::FreeMakerLibrary(gModule));
  // Zeroed so that a later call loads the library again instead of using the freed handle. The
  // cached application window is kept.
  gModule = 0;
}

void ResetHyperlinkBindingForTests() {
  ReleaseHyperlinkLibrary();
  gApplicationWindow = 0;
}

void BindHyperlinkBindingFunctions() {
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKISCURRENT", &HlinkIsCurrent));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKDELETEBROWSECONTEXT", &HlinkDeleteBrowseContext));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKGETCURRENTPOS", &HlinkGetCurrentPos));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKGETCURRENTDATA", &HlinkGetCurrentData));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKREGISTINPUTURL", &HlinkRegistInputUrl));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKASSISTINPUTURL", &HlinkAssistInputUrl));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKGETLIST_INPUTURL", &HlinkGetListInputUrl));
  // RefreshHyperlinkButtons takes no arguments, so a lambda adapts it to the macro signature;
  // result is left alone.
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKCHECKGRAYOUT", [](MacroArgList&, MacroValue&) {
    RefreshHyperlinkButtons();
  }));
}

}  // namespace mavo::mavolib

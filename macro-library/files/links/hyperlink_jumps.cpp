/*
 * Moves the user along hyperlinks, either to a mark inside the current document or out to another
 * document through the hyperlink library. Jumps, history picks and back or forward moves take the
 * browse context of the current window, compare the destination with the open document's path, and
 * then either navigate in place or save the caret and hand the move to the library. The start-up
 * jump is the receiving end: it splits an option into context, target and mark, shows the document
 * and reports the arrival. The caret is saved before the library moves on, and the window gets its
 * context before the arrival is reported. Two things outlive a call: the stored hyperlink address
 * and the service slots.
 */
#include "macro-library/files/links/hyperlink_jumps.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/toolbox_display.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "macro-library/files/links/link_services.h"
#include "macro-library/files/links/link_values.h"
#include "macro-library/files/new_window_open.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/hyperlink_library.h"
#include "platform/storage/document_utility/document_utility.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHyperlinkToolBox[] = u"ハイパーリンク";
constexpr std::int32_t kHyperlinkToolBoxGroup = 18;
constexpr char16_t kOpenHyperlinkCommand[] = u"ﾊｲﾊﾟｰﾘﾝｸを開く";
constexpr std::int32_t kOpenHyperlinkGrayId = 229;
constexpr std::uint32_t kMessageHyperlinkRefused = 0x01031235;
constexpr std::int32_t kSystemLibraryFiles = 17;
constexpr std::int32_t kRunByDisplayName = 1;
// Put back in front of the start-up parameter, so that SplitLinkOption is handed a whole option.
constexpr char16_t kOptionHead[] = u"/HLINK/";

// How a move that stays in the document is told to the library: a link passes name and mark,
// forward and back pass a flag, a history entry passes its number.
enum NavigationKind : std::int32_t { kLink = 1, kForward = 2, kBack = 3, kHistoryEntry = 4 };

// {1: target, 2: location} once set.
MacroValue& HyperlinkAddress() {
  // Built in static storage and never destroyed, so no destructor runs on it at exit; what it
  // holds is let go through ReleaseHyperlinkAddress.
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* address = new (storage) MacroValue;
  return *address;
}

// An empty text becomes the library's null, not a pointer to an empty string.
LinkText Given(const std::u16string& text) { return text.empty() ? LinkText() : LinkText(text); }

// The status of the call is dropped, so a caller sees a number and cannot tell a failed call from
// a path kind.
std::int32_t PathTypeOf(const std::u16string& path) {
  MacroValue type;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"CheckPathType", &type, {MacroCallArg::Text(path.c_str())}));
  return type.ToLong();
}

std::u16string UtilityText(const char16_t* member, std::initializer_list<MacroCallArg> args) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), member, &answer, args));
  return ValueText(answer);
}

// Equality is left to the document utility rather than to a string comparison, so its idea of one
// path decides whether a jump stays in the document.
bool IsSamePath(const std::u16string& a, const std::u16string& b) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"IsSamePath", &answer,
                                     {MacroCallArg::Text(a.c_str()), MacroCallArg::Text(b.c_str())}));
  return answer.ToBool();
}

// Folds ASCII capitals only: 'F' (70) plus 32 is 'f' (102), so "FILE:" and "File:" both match. The
// size test comes first because the view takes five units without looking.
bool StartsWithFileScheme(const std::u16string& text) {
  if (text.size() < 5) return false;
  const std::u16string_view head(text.data(), 5);
  constexpr std::u16string_view kFile = u"file:";
  for (std::size_t i = 0; i < 5; ++i) {
    char16_t c = head[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kFile[i]) return false;
  }
  return true;
}

IUvraObject* Windows(MacroObjectRef& holder) { return TakeGlobalObject(kHostWindows, holder); }

// The holder keeps the window; use the returned pointer only while the holder still has it.
IUvraObject* WindowAt(IUvraObject* all, std::int32_t i, MacroObjectRef& holder) {
  MacroValue got;
  if (!CallMethodByName(all, u"Item", &got, {MacroCallArg::Long(i)})) return nullptr;
  return TakeObject(got, holder);
}

// Takes the global Cursor object, not one reached from a given window; the start-up jump brings
// its window up before it calls this.
void JumpCaretToMark(const std::u16string& location) {
  MacroObjectRef cursor;
  static_cast<void>(CallMethodByName(TakeGlobalObject(u"Cursor", cursor), u"JumpMark", nullptr,
                                     {MacroCallArg::Text(location.c_str())}));
}

void ReleaseFrameSelections(IUvraObject* document) {
  MacroObjectRef selections;
  static_cast<void>(CallMethodByName(GetObjectProperty(document, u"FrameSelections", selections), u"Release", nullptr));
}

// The toolbox is switched on in any case. When its group is already visible nothing is rebuilt;
// otherwise the control table is built before the controls are refreshed, and the toolbox state is
// marked as modified.
void ShowHyperlinkToolBox() {
  static_cast<void>(SetToolBoxDisplay(kHyperlinkToolBox, true));
  if (GetToolBoxGroupVisible(kHyperlinkToolBoxGroup)) return;
  BuildControlTable();
  CallShellService(LinkServices().refreshAllToolBoxControls);
  SetToolBoxModified();
}

void RefreshLinkDisplay() {
  ShowHyperlinkToolBox();
  ShowDocumentNameInToolBox();
  RefreshHyperlinkButtons();
}

// An empty mark counts as present, since the jump is then to the document itself. No window, or a
// mark list that is not an array, answers false. Names are compared exactly, so case matters.
bool IsMarkInDocument(const std::u16string& mark) {
  if (mark.empty()) return true;
  MacroObjectRef windows, current, document, cursor;
  IUvraObject* w = CurrentLinkWindow(windows, current);
  if (!w) return false;
  MacroValue list;
  static_cast<void>(CallMethodByName(GetObjectProperty(GetObjectProperty(w, u"Document", document), u"Cursor", cursor),
                                     u"GetMarkList", &list));
  if (list.Type() != platform::kMacroArray) return false;
  bool found = false;
  platform::MacroArrayVisit(list, [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
    if (platform::MacroTypeOf(e.tag) == platform::kMacroString && ValueText(e) == mark) found = true;
  });
  return found;
}

// Without a current window the answer is false, which sends a history move out through the library
// instead of into the document.
bool IsCurrentDocumentPath(const std::u16string& path) {
  MacroObjectRef windows, current, document;
  IUvraObject* w = CurrentLinkWindow(windows, current);
  if (!w) return false;
  return IsSamePath(path, GetTextProperty(GetObjectProperty(w, u"Document", document), u"FullName"));
}

// Moves within the open document. A new or embedded document is not recorded: its window gets the
// context, the caret goes to the mark, and the answer is 1 without asking the library. Otherwise
// the answer is the library's own.
std::int32_t NavigateInCurrentDocument(std::uint32_t context, const std::u16string& location, bool isNew,
                                       bool embedded, std::int32_t kind, std::int32_t entry) {
  std::u16string name, title;
  GetCurrentDocumentNameAndTitle(name, title);
  const bool recorded = !isNew && !embedded;
  // Saved before the library is called below, while the context still stands on the entry being
  // left.
  if (recorded) SaveCaretPosition(context);
  SetWindowBrowseContext(context);
  std::int32_t result = 1;
  if (recorded) {
    const std::int32_t window = GetApplicationWindowHandle();
    switch (kind) {
      case kLink:
        result = NavigateToReference(name, Given(location), window, platform::kNavigateInsideDocument, context);
        break;
      case kForward:
        result = NavigateToReference(std::nullopt, std::nullopt, window,
                                     platform::kNavigateInsideDocument | platform::kNavigateForward, context);
        break;
      case kBack:
        result = NavigateToReference(std::nullopt, std::nullopt, window,
                                     platform::kNavigateInsideDocument | platform::kNavigateBack, context);
        break;
      case kHistoryEntry:
        // Entry number and flag travel in one word, so the number must stay clear of the flag's
        // bit.
        result = NavigateToPosition(static_cast<std::uint32_t>(entry) | platform::kNavigateInsideDocument, window,
                                    context);
        break;
      default:
        break;
    }
    MacroObjectRef windows, current, document;
    if (IUvraObject* w = CurrentLinkWindow(windows, current)) {
      ReleaseFrameSelections(GetObjectProperty(w, u"Document", document));
    }
    // The arrival is reported and the caret restored only when the mark exists. With a missing
    // mark both are left out, yet the library's answer is still returned.
    if (IsMarkInDocument(location)) {
      NotifyNavigated(window, context, name, location, title);
      RestoreCaretPosition(context);
    }
  }
  // Comes after the restore, so where there is a mark JumpMark has the last word on the caret;
  // with an empty location the restored position stands.
  if (!location.empty()) JumpCaretToMark(location);
  RefreshLinkDisplay();
  return result;
}

// A target of the jump, typed and resolved against the current document's
// path. The utility's kinds here: 1 an absolute local path (one starting
// with "/" is the site's root under a document read from a URL), 2 a
// relative path, resolved against the document's folder, 3 a URL.
std::u16string ResolvedTarget(const std::u16string& written, IUvraObject* document, bool keb, std::int32_t& type) {
  std::u16string target = written;
  // A "file:" address is typed by its local form, while target itself keeps the written form.
  type = PathTypeOf(StartsWithFileScheme(target) ? UtilityText(u"ConvertUrlToLocal", {MacroCallArg::Text(target.c_str())})
                                                 : target);
  // The target goes back as written, but type is already set and the caller still goes by it.
  if (keb) return target;
  // Reading the first unit needs a non-empty target; JumpToHyperlink replaces an empty one with
  // the document's own name and does not come here.
  if (type == platform::docutil::kPathLocal && target.front() == u'/') {
    const std::u16string path = GetTextProperty(document, u"Path");
    if (PathTypeOf(path) == platform::docutil::kPathUrl) {
      target = UtilityText(u"GetTargetPath", {MacroCallArg::Text(target.c_str()), MacroCallArg::Text(path.c_str())});
      type = PathTypeOf(target);
    }
  } else if (type == platform::docutil::kPathRelative) {
    const std::u16string path = GetTextProperty(document, u"Path");
    target = UtilityText(u"GetTargetPath", {MacroCallArg::Text(target.c_str()), MacroCallArg::Text(path.c_str())});
    // Asked again because joining can change the kind: a relative path under a document read from
    // a URL may now be a URL, and the caller skips its open check for those.
    type = PathTypeOf(target);
  }
  return target;
}

// The document-file object opens the target (its local form for a "file:"
// address): 0 when it is there to be read.
std::int32_t OpenCheck(const std::u16string& target) {
  // A probe only: the shared file object is closed straight after the open, whatever the open
  // answered, so it is not left on this target.
  const std::u16string local =
      StartsWithFileScheme(target) ? UtilityText(u"ConvertUrlToLocal", {MacroCallArg::Text(target.c_str())}) : target;
  IUvraObject* file = GetSharedDocumentFile();
  MacroValue opened;
  static_cast<void>(CallMethodByName(file, u"Open", &opened, {MacroCallArg::Text(local.c_str())}));
  static_cast<void>(CallMethodByName(file, u"Close", nullptr));
  return opened.ToLong();
}

// The history list's context: the current window's, when it is live and
// its current entry is the window's document; else 0.
std::uint32_t HistoryContext() {
  // The window may still carry the number of a context that is gone, so liveness is asked before
  // anything else is asked about it.
  const auto context = static_cast<std::uint32_t>(GetBrowseContext());
  if (!IsLiveBrowseContext(context)) return 0;
  std::u16string name, title;
  GetCurrentDocumentNameAndTitle(name, title);
  return IsCurrentLinkTarget(context, name, std::nullopt, title) ? context : 0;
}

// Splits at the first '#': "a.htm#x#2" gives target "a.htm" and location "x#2". Without one, find
// answers npos and substr takes the whole text. When the option carries no context both outputs
// are left empty and 0 is returned.
std::uint32_t SplitHyperlinkOption(const std::u16string& option, std::u16string& target, std::u16string& location) {
  std::u16string text;
  const std::uint32_t context = SplitLinkOption(option, text);
  target.clear();
  location.clear();
  if (context == 0) return 0;
  const std::size_t hash = text.find(u'#');
  target = text.substr(0, hash);
  if (hash != std::u16string::npos) location = text.substr(hash + 1);
  return context;
}

// The first window whose document is the path, into holder.
IUvraObject* WindowShowing(const std::u16string& path, MacroObjectRef& holder) {
  // Windows are numbered from 1, and one that cannot be fetched is passed over. The holder is
  // reused for each window, so go by the returned pointer, not by whether the holder is filled.
  MacroObjectRef windows;
  IUvraObject* all = Windows(windows);
  const std::int32_t count = GetLongProperty(all, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef document;
    IUvraObject* window = WindowAt(all, i, holder);
    if (window && IsSamePath(GetTextProperty(GetObjectProperty(window, u"Document", document), u"FullName"), path)) {
      return window;
    }
  }
  return nullptr;
}

// A by-reference put, since Current is given the window object itself.
void MakeCurrent(IUvraObject* window) {
  MacroObjectRef windows;
  static_cast<void>(PutPropertyRefByName(Windows(windows), u"Current", {MacroCallArg::Object(window)}));
}

// Makes the window current and leaves it with no active embedded object and no frame selection
// before the start-up jump moves the caret in it.
void BringUp(IUvraObject* window) {
  MakeCurrent(window);
  static_cast<void>(PutPropertyByName(window, u"WindowState", {MacroCallArg::Long(1)}));
  MacroObjectRef document, objects;
  IUvraObject* d = GetObjectProperty(window, u"Document", document);
  IUvraObject* ole = GetObjectProperty(d, u"OLEObjects", objects);
  MacroObjectRef active;
  if (IUvraObject* item = GetObjectProperty(ole, u"ActiveItem", active)) {
    static_cast<void>(CallMethodByName(item, u"Deactivate", nullptr));
  }
  ReleaseFrameSelections(d);
}

// The system library of the file commands held while the new window opens,
// let go on every way out.
class FilesLibraryUse {
 public:
  FilesLibraryUse() { AcquireSystemLibrary(kSystemLibraryFiles); }
  ~FilesLibraryUse() { ReleaseSystemLibrary(kSystemLibraryFiles); }
  // Copying is barred because a copy would release the library a second time for one acquire.
  FilesLibraryUse(const FilesLibraryUse&) = delete;
  FilesLibraryUse& operator=(const FilesLibraryUse&) = delete;
};

// Windows earlier link jumps left behind: saved, plain documents whose
// context has moved on to another page.
bool IsLeftBehind(IUvraObject* window) {
  // A window with no context took no part in a link jump, and one running embedded is left alone.
  const auto context = static_cast<std::uint32_t>(GetLongProperty(window, u"xovBrowseContext"));
  if (context == 0 || GetBoolProperty(window, u"RunEmbedded")) return false;
  MacroObjectRef document, information;
  IUvraObject* d = GetObjectProperty(window, u"Document", document);
  const bool keb = GetBoolProperty(d, u"xovKEB");
  // Any one of these keeps the window open: unsaved changes, the xovKEB mark, a password or forced
  // editing.
  if (!GetBoolProperty(d, u"Saved") || keb || GetBoolProperty(d, u"HasPassword") ||
      GetBoolProperty(d, u"ForceEditing")) {
    return false;
  }
  const std::u16string title = keb ? std::u16string() : GetTextProperty(GetObjectProperty(d, u"Information", information), u"Title");
  // True when the context's current entry is no longer this window's document.
  return !IsCurrentLinkTarget(context, GetTextProperty(d, u"FullName"), std::nullopt, title);
}

void CloseLeftBehindWindows() {
  MacroObjectRef windows, current;
  IUvraObject* all = Windows(windows);
  IUvraObject* noted = GetObjectProperty(all, u"Current", current);
  // With no current window there is nothing to return to afterwards, so no window is closed.
  if (!noted) return;
  const std::u16string caption = GetTextProperty(noted, u"Caption");
  std::int32_t count = GetLongProperty(all, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef holder;
    IUvraObject* window = WindowAt(all, i, holder);
    if (!window || window == noted || !IsLeftBehind(window)) continue;
    static_cast<void>(PutPropertyByName(window, u"Caption", {MacroCallArg::Text(caption.c_str())}));
    static_cast<void>(CallMethodByName(window, u"Close", nullptr));
    // A closed window moves the later ones down. Closing number 2 of 3 turns old number 3 into 2,
    // so i steps back to read 2 again and count drops to 2. Since count falls with each close, the
    // loop ends.
    --i;
    --count;
  }
  // Closing windows can change which one is current, so the one noted at the start is put back.
  MakeCurrent(noted);
}

// ---- The by-name functions --------------------------------------------------------

void Answer(MacroValue& result, std::int32_t answer) {
  // Narrows the library's number to a macro truth value: any non-zero answer, negative ones too,
  // becomes 1.
  result.Reset();
  result.SetBool(answer != 0 ? 1 : 0);
}

void HlinkJump(MacroArgList& args, MacroValue& result) {
  // The third argument may be left out or empty; both mean false, which makes JumpToHyperlink ask
  // for navigation without history.
  const bool flag = args.GetCount() > 2 && !args.IsArgEmpty(2) && args.GetArg(2)->ToBool();
  Answer(result, JumpToHyperlink(ArgumentText(args, 0), ArgumentText(args, 1), flag));
}

// The list is delivered through the first argument; the function's own result is not set.
void HlinkGetListHistory(MacroArgList& args, MacroValue&) {
  MacroValue list;
  GetHistoryList(list);
  PutIntoReference(*args.GetArg(0), list);
}

// The new pair is built completely before the stored one is reset, so an exception while building
// leaves the old address in place.
void SetHyperlinkAddress(const std::u16string& target, const std::u16string& location) {
  MacroValue address;
  address.MakeArray();
  MacroValue t, l;
  SetText(t, target);
  SetText(l, location);
  automation::MacroArray::SetByIndex(address, platform::kMacroArrayLowerBound, t);
  automation::MacroArray::SetByIndex(address, platform::kMacroArrayLowerBound + 1, l);
  HyperlinkAddress().Reset();
  platform::MacroMoveValue(HyperlinkAddress(), address);
}

void OpenHyperlinkEvent(MacroArgList& args, MacroValue&) {
  try {
    MacroObjectRef status;
    MacroValue queued;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetGrayoutQueue", &queued,
                                       {MacroCallArg::Long(kOpenHyperlinkGrayId)}));
    // The command is queued as grayed out, so the click ends in a message and the stored address
    // is not touched.
    if (queued.ToBool()) {
      static_cast<void>(ShowErrorMessage(kMessageHyperlinkRefused, nullptr, 1, false));
      return;
    }
    // Stored before the command runs, because the command is started by name with no arguments;
    // HYPERGETADDR reads the address back.
    SetHyperlinkAddress(ArgumentText(args, 0), ArgumentText(args, 1));
    RunCommandIfEnabled(kOpenHyperlinkCommand, kRunByDisplayName);
  } catch (const platform::MacroRuntimeError&) {
    // A macro runtime error of the click ends here, and the last error is cleared so that later
    // code does not find it. Other exceptions pass through.
    platform::MacroClearLastError();
  }
}

// The link's document in a window of its own, as the file commands open one.
std::int32_t OpenInNewWindow(const std::u16string& path, std::int32_t maximize, std::int32_t form, std::int32_t mode,
                             bool direct) {
  // Fits NewOpenDocument to the service slot: the whole numbers become flags, and the macro result
  // is dropped in favour of the returned code.
  MacroValue given, result;
  SetText(given, path);
  return NewOpenDocument(given, result, maximize != 0, form != 0, mode, direct);
}

void HyperGetAddr(MacroArgList&, MacroValue& result) {
  result.Reset();
  // Nothing stored gives an empty result. Otherwise a copy is handed out, so the address can be
  // read more than once.
  if (HyperlinkAddress().Type() == platform::kMacroEmpty) return;
  platform::MacroCopyValue(result, HyperlinkAddress());
}

}  // namespace

// Works in three stages: settle the target and whether it is the open document, find or make a
// context standing on the page being left, then navigate. Without a window, name and title stay
// empty and the target is used as written.
std::int32_t JumpToHyperlink(const std::u16string& written, const std::u16string& location, bool flag) {
  MacroObjectRef windows, current, document, information;
  IUvraObject* w = CurrentLinkWindow(windows, current);
  bool embedded = false, keb = false, isNew = true, inside = false;
  std::u16string name, title, target = written;
  IUvraObject* d = nullptr;
  if (w) {
    embedded = GetBoolProperty(w, u"RunEmbedded");
    d = GetObjectProperty(w, u"Document", document);
    keb = GetBoolProperty(d, u"xovKEB");
    name = GetTextProperty(d, u"FullName");
    isNew = GetBoolProperty(d, u"xovIsNew");
    if (!keb) title = GetTextProperty(GetObjectProperty(d, u"Information", information), u"Title");
    // No target means a link to a mark in the open document itself.
    if (target.empty()) {
      target = name;
      inside = true;
    } else {
      std::int32_t type = 0;
      target = ResolvedTarget(written, d, keb, type);
      if (type != platform::docutil::kPathUrl) {
        inside = IsSamePath(target, name);
        // A file that does not open ends the jump here, before a context is created or the history
        // touched. URLs skip this check.
        if (!inside && OpenCheck(target) != 0) return 0;
      }
    }
  }
  auto context = static_cast<std::uint32_t>(GetBrowseContext());
  // The window's context is reused only when it is live and stands on this very document;
  // otherwise the jump starts a new one.
  if (context == 0 || !IsLiveBrowseContext(context) || !IsCurrentLinkTarget(context, name, std::nullopt, title)) {
    context = CreateBrowseContext();
    SetWindowBrowseContext(context);
  }
  // CreateBrowseContext answers 0 without the library, and the jump then fails.
  if (context == 0) return 0;
  // A context just created does not yet hold the page being left; the page is entered so that a
  // later back move can find it. New, embedded and xovKEB documents are not entered.
  if (!IsCurrentLinkTarget(context, name, std::nullopt, title) && w && !isNew && !keb && !embedded) {
    AddHistoryEntry(name, title, context);
  }
  if (inside) return NavigateInCurrentDocument(context, location, isNew, embedded, kLink, 0);
  SaveCaretPosition(context);
  return NavigateToReference(target, Given(location), GetApplicationWindowHandle(),
                             flag ? 0 : platform::kNavigateWithoutHistory, context);
}

// The row counts from 1 in GetHistoryList's order, and column 3 of that row holds the library's
// entry number. With three entries, row 1 is entry 2 and row 3 is entry 0. A row that is not there
// answers 0.
std::int32_t JumpFromHistory(std::int32_t row) {
  MacroValue list;
  GetHistoryList(list);
  MacroValue entryNumber;
  if (list.Type() != platform::kMacroArray ||
      !GetArrayElement(list, entryNumber, {MacroCallArg::Long(row), MacroCallArg::Long(3)}) ||
      entryNumber.Type() == platform::kMacroEmpty) {
    return 0;
  }
  const std::int32_t entry = entryNumber.ToLong();
  const auto context = static_cast<std::uint32_t>(GetBrowseContext());
  const LinkEntryTexts texts = EntryOf(NavigateListOf(context), entry);
  if (IsCurrentDocumentPath(texts.name)) {
    // Both flags are passed as false, so the move is always recorded with the library.
    return NavigateInCurrentDocument(context, texts.location, false, false, kHistoryEntry, entry);
  }
  SaveCaretPosition(context);
  return NavigateToPosition(static_cast<std::uint32_t>(entry), GetApplicationWindowHandle(), context);
}

std::int32_t MoveInHistory(bool forward) {
  const auto context = static_cast<std::uint32_t>(GetBrowseContext());
  const std::int32_t list = NavigateListOf(context);
  const std::int32_t position = CurrentEntryOf(list);
  std::int32_t count = 0;
  // A negative position has to be stopped here: from -1, forward would give neighbour 0 and pass
  // the range test below.
  if (!EntryCountOf(list, count) || position < 0) return 0;
  const std::int32_t neighbour = forward ? position + 1 : position - 1;
  // Past either end there is nothing to move to.
  if (neighbour < 0 || neighbour >= count) return 0;
  // The neighbour is only looked at, to choose the route; the library makes the step itself from
  // the forward or back flag.
  const LinkEntryTexts texts = EntryOf(list, neighbour);
  if (IsCurrentDocumentPath(texts.name)) {
    return NavigateInCurrentDocument(context, texts.location, false, false, forward ? kForward : kBack, neighbour);
  }
  SaveCaretPosition(context);
  return NavigateToReference(std::nullopt, std::nullopt, GetApplicationWindowHandle(),
                             forward ? platform::kNavigateForward : platform::kNavigateBack, context);
}

// The output becomes an array first, so a caller gets an empty list, not an empty value, when
// there is no usable context or count.
void GetHistoryList(MacroValue& out) {
  out.Reset();
  out.MakeArray();
  const std::uint32_t context = HistoryContext();
  if (context == 0) return;
  const std::int32_t list = NavigateListOf(context);
  std::int32_t count = 0;
  if (!EntryCountOf(list, count)) return;
  std::int32_t row = platform::kMacroArrayLowerBound;
  // Entries run down while rows run up: a count of 3 gives rows 1, 2, 3 for entries 2, 1, 0.
  for (std::int32_t entry = count - 1; entry >= 0; --entry, ++row) {
    const LinkEntryTexts texts = EntryOf(list, entry);
    MacroValue line, name, title, number;
    line.MakeArray();
    SetText(name, texts.location.empty() ? texts.name : texts.name + u"#" + texts.location);
    SetText(title, texts.title);
    // Kept in the row because the order is reversed; JumpFromHistory reads it back from column 3.
    number.SetLong(entry);
    automation::MacroArray::SetByIndex(line, platform::kMacroArrayLowerBound, name);
    automation::MacroArray::SetByIndex(line, platform::kMacroArrayLowerBound + 1, title);
    automation::MacroArray::SetByIndex(line, platform::kMacroArrayLowerBound + 2, number);
    automation::MacroArray::SetByIndex(out, row, line);
  }
}

void StartupHyperlinkJump(const std::u16string& parameter) {
  // A quote would end the option's quoted target early and let the rest of
  // the parameter say something else.
  if (parameter.find(u'"') != std::u16string::npos) return;
  std::u16string option = kOptionHead;
  const std::size_t slash = parameter.find(u'/');
  if (slash == std::u16string::npos) {
    option += u"\"" + parameter + u"\"";
  } else {
    // Only the part after the first slash is quoted: 12/C:\a.htm#top becomes
    // /HLINK/12/"C:\a.htm#top". Later slashes stay inside the quotes.
    option += parameter.substr(0, slash + 1) + u"\"" + parameter.substr(slash + 1) + u"\"";
  }
  std::u16string target, location;
  const std::uint32_t context = SplitHyperlinkOption(option, target, location);
  if (context == 0) return;
  MacroObjectRef found;
  if (IUvraObject* window = WindowShowing(target, found)) {
    BringUp(window);
  } else {
    // Holds the file library for the open only; the scope ends before the context and caret steps.
    FilesLibraryUse use;
    const bool url = PathTypeOf(target) == platform::docutil::kPathUrl;
    // Any code but 0 means the document did not open, and the jump stops before a window's context
    // is changed.
    if (CallShellService(LinkServices().newOpenDocument, target, 1, 1, 1, url) != 0) return;
  }
  // Takes no window, so it has to wait until the target's window is the current one.
  SetWindowBrowseContext(context);
  std::u16string name, title;
  GetCurrentDocumentNameAndTitle(name, title);
  NotifyNavigated(GetApplicationWindowHandle(), context, name, location, title);
  RestoreCaretPosition(context);
  if (!location.empty()) JumpCaretToMark(location);
  RefreshLinkDisplay();
  // Kept after NotifyNavigated, because IsLeftBehind compares each window's document with the
  // entry its context stands on now.
  CloseLeftBehindWindows();
}

// One set of slots, built on first use. The start-up jump opens documents through a slot instead
// of calling OpenInNewWindow directly, so the slot must be filled first.
LinkServiceSlots& LinkServices() {
  static LinkServiceSlots slots;
  return slots;
}

void ResetHyperlinkJumpsForTests() { HyperlinkAddress().Reset(); }

// Empties the value but keeps the object, so an address can be stored again later.
void ReleaseHyperlinkAddress() { HyperlinkAddress().Reset(); }

void BindHyperlinkJumpFunctions() {
  LinkServices().newOpenDocument = &OpenInNewWindow;
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKJUMP", &HlinkJump));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKJUMPFROMHISTORY", [](MacroArgList& args, MacroValue& result) {
    Answer(result, JumpFromHistory(args.GetArg(0)->ToLong()));
  }));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKFORWARD", [](MacroArgList&, MacroValue& result) {
    Answer(result, MoveInHistory(true));
  }));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKBACK", [](MacroArgList&, MacroValue& result) {
    Answer(result, MoveInHistory(false));
  }));
  static_cast<void>(BindLibraryFunction(u"APLIB_HLINKGETLIST_HISTORY", &HlinkGetListHistory));
  static_cast<void>(BindLibraryFunction(u"HYPERLINKOPENEVENT", &OpenHyperlinkEvent));
  // Stores an address without running the command, unlike HYPERLINKOPENEVENT.
  static_cast<void>(BindLibraryFunction(u"HYPERSETADDR", [](MacroArgList& args, MacroValue&) {
    SetHyperlinkAddress(ArgumentText(args, 0), ArgumentText(args, 1));
  }));
  static_cast<void>(BindLibraryFunction(u"HYPERGETADDR", &HyperGetAddr));
}

}  // namespace mavo::mavolib

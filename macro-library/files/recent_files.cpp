/*
 * Maintains the recent-file list and does the work around a load that goes with it: the history
 * part of the File menu, the window caption and the jump to a searched text. The list is one macro
 * array with the keys Path1, Path2 and so on, beside Count and Visible, and it is read and written
 * whole through two library functions. Adding and removing therefore read the stored array, build
 * a fresh one and write that back. Macros come in by name and the load code through
 * LoadServices(), both set up by BindRecentFileFunctions.
 */
#include "macro-library/files/recent_files.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/new_window_open.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kGetHistory[] = u"GETREGFILEHISTORY";
constexpr char16_t kSetHistory[] = u"SETREGFILEHISTORY";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kPathKey[] = u"Path";
constexpr char16_t kHistoryFirstItem[] = u"History1";
constexpr char16_t kFileMenu[] = u"File";
constexpr const char16_t* kHistoryMenuBars[] = {u"ﾒｲﾝﾒﾆｭｰ", u"NoMDIChildMenu"};
// A full entry holds the path in 1, the password's place in 2, the values of the load description
// in 3 to 9 and the path shortened for display in 10.
constexpr std::int32_t kEntryElements = 10;
// An empty entry is shorter than a full one; it is recognised by its empty path, not by its
// length.
constexpr std::int32_t kEmptyEntryElements = 7;
constexpr std::int32_t kExactMode = 1;
constexpr std::int32_t kCaseBlindMode = 2;
constexpr std::int32_t kSummarizeLibrary = 14;
constexpr std::int32_t kJumpToText = 1;
constexpr std::int32_t kSearchByStyle = 3;

std::u16string EntryKey(std::int32_t n) { return kPathKey + IntegerToText(n); }

void ReadHistory(MacroValue& history) { CallLibraryFunction(kGetHistory, history, {MacroCallArg::Text(u"")}); }

void WriteHistory(const MacroValue& history) {
  MacroValue none;
  CallLibraryFunction(kSetHistory, none, {MacroCallArg::Text(u""), MacroCallArg::Array(&history)});
}

// A history that is no array, or lacks the name, reads as 0: without Count the list has no places
// to carry old entries into, and without Visible the menu shows no history.
std::int32_t HistoryLong(const MacroValueRecord& history, const char16_t* name) {
  const MacroValueRecord* v = MacroTypeOf(history.tag) == kMacroArray ? FindSettingValue(history, name) : nullptr;
  if (!v) return 0;
  MacroValue view;
  view.CopyView(*v);
  return view.ToLong();
}

// The stored entry of that number, copied; empty when there is none.
void StoredEntry(const MacroValueRecord& history, std::int32_t n, MacroValue& out) {
  out.Reset();
  if (MacroTypeOf(history.tag) != kMacroArray) return;
  if (const MacroValueRecord* v = FindSettingValue(history, EntryKey(n))) MacroCopyValue(out, *v);
}

// An entry's path: element 1 of an entry array (a text entry is its path).
std::u16string EntryPath(const MacroValueRecord& entry) {
  if (!IsArrayValue(entry)) return ValueText(entry);
  MacroValue first;
  return ArrayElement(entry, 1, first) ? ValueText(first) : std::u16string();
}

void MakeEmptyEntry(MacroValue& entry) {
  entry.Reset();
  entry.MakeArray();
  PutElementText(entry, 1, u"");
  PutElementText(entry, 2, u"");
  for (std::int32_t i = 3; i <= kEmptyEntryElements; ++i) PutElementLong(entry, i, 0);
}

// The key is set even when from does not have it, then with an empty value. SetHistoryEntry relies
// on both Count and Visible being there when it subtracts 2 from the element count.
void CopyKeyed(MacroValue& to, const MacroValueRecord& from, const char16_t* key) {
  MacroValue v;
  if (MacroTypeOf(from.tag) == kMacroArray) {
    if (const MacroValueRecord* found = FindSettingValue(from, key)) MacroCopyValue(v, *found);
  }
  MacroArray::SetByKey(to, key, v);
}

void PutEntry(MacroValue& history, std::int32_t n, MacroValue& entry) {
  MacroArray::SetByKey(history, EntryKey(n).c_str(), entry);
}

// The entry a description or a path makes; false for any other value.
bool MakeEntry(const MacroValueRecord& given, MacroValue& entry, std::u16string& path) {
  const MacroValueRecord& value = ResolvedValue(given);
  entry.Reset();
  entry.MakeArray();
  if (IsArrayValue(value)) {
    MacroValue first;
    static_cast<void>(ArrayElement(value, 1, first));
    MacroObjectRef holder;
    // The first element may be an open document-file object instead of a path; its FullName then
    // serves as the path.
    IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
    path = file ? GetTextProperty(file, u"FullName") : ValueText(first);
    // Missing and empty elements are stored as 0, so a stored entry has no gaps between 3 and 9.
    for (std::int32_t i = 3; i <= 9; ++i) {
      MacroValue element;
      if (ArrayElement(value, i, element) && element.Type() != kMacroEmpty) {
        MacroValue copy;
        MacroCopyValue(copy, element);
        PutElement(entry, i, copy);
      } else {
        PutElementLong(entry, i, 0);
      }
    }
  } else if (MacroTypeOf(value.tag) == kMacroString) {
    path = ValueText(value);
    for (std::int32_t i = 3; i <= 9; ++i) PutElementLong(entry, i, 0);
  } else {
    // entry has already been made an empty array by now, so a caller must not store it after
    // false.
    return false;
  }
  PutElementText(entry, 1, path);
  // The password is never kept.
  PutElementText(entry, 2, u"");
  std::u16string shown;
  MakeHistoryPathText(shown, path);
  PutElementText(entry, kEntryElements, shown);
  return true;
}

// A member call whose failure means "none": the runtime's error cleared.
IUvraObject* GuardedItem(IUvraObject* collection, MacroCallArg which, MacroObjectRef& holder) {
  // Only MacroRuntimeError is taken as "no such item"; another exception goes on to the caller.
  try {
    MacroValue item;
    static_cast<void>(CallMethodByName(collection, u"Item", &item, {which}));
    return TakeObject(item, holder);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    holder.Release();
    return nullptr;
  }
}

// Other windows' captions and the candidate compared as the maker library's
// conversion leaves them: Latin letters of either case as one.
bool SameCaption(const std::u16string& a, const std::u16string& b) { return EngineExact(a, b, kCaseBlindMode); }

bool CaptionTaken(IUvraObject* windows, IUvraObject* current, const std::u16string& candidate) {
  const std::int32_t count = GetLongProperty(windows, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef holder;
    IUvraObject* window = GuardedItem(windows, MacroCallArg::Long(i), holder);
    // The window to be named is left out. Otherwise its own "a<1>" would count as taken, and
    // loading the same document again would make it "a<2>".
    if (!window || window == current) continue;
    if (SameCaption(GetTextProperty(window, u"Caption"), candidate)) return true;
  }
  return false;
}

// ---- By-name functions --------------------------------------------------------

void MavoInsertFileList(MacroArgList& args, MacroValue&) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  AddRecentFile(value);
}

void MavoRemoveFileList(MacroArgList& args, MacroValue&) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  RemoveRecentFiles(value);
}

void SmiStatusChanged(MacroArgList&, MacroValue&) {
  // Acquired outside the try, so a failing acquire is not followed by a release; after it, both
  // ways out release exactly once.
  AcquireSystemLibrary(kSummarizeLibrary);
  try {
    CallGlobalFunction(u"SummarizeDlgUndo", nullptr);
  } catch (...) {
    ReleaseSystemLibrary(kSummarizeLibrary);
    throw;
  }
  ReleaseSystemLibrary(kSummarizeLibrary);
}

// Fits the load code's two-argument hook; the name given is used as it is and not split as a path.
void CaptionOfLoad(const std::u16string& name, bool numbered) { SetDocumentWindowCaption(name, numbered, false); }

}  // namespace

void MakeHistoryPathText(std::u16string& out, const std::u16string& path) {
  FitText(out, path, kFitPathByFolders, kHistoryPathWidth, false);
}

// Goes through the global SplitPath function, not the document utility. An answer that is no
// array, or has no FILE element, gives an empty text.
std::u16string EngineFileName(const std::u16string& path) {
  MacroValue parts, file;
  CallGlobalFunction(u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())});
  return parts.Type() == kMacroArray && GetArrayElement(parts, file, {MacroCallArg::Text(u"FILE")}) ? ValueText(file)
                                                                                                  : std::u16string();
}

void AddRecentFile(const MacroValueRecord& description) {
  MacroValue stored;
  ReadHistory(stored);
  MacroValue entry;
  std::u16string path;
  // Left before anything is written, so a value that describes no file does not disturb the stored
  // list.
  if (!MakeEntry(description, entry, path)) return;
  MacroValue fresh;
  fresh.MakeArray();
  PutEntry(fresh, 1, entry);
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"RecentFile", nullptr, {MacroCallArg::Text(path.c_str())}));
  const std::int32_t count = HistoryLong(stored, kCount);
  // Count is the number of places the list has, not the number of files in it; it is capped at
  // kHistoryMostEntries.
  const std::int32_t places = count < kHistoryMostEntries ? count : kHistoryMostEntries;
  std::int32_t placed = 1;
  // The new entry already has place 1. With four places and a, b, c, d stored, adding c gives c,
  // a, b, d, and adding e gives e, a, b, c. i runs on to count because a skipped duplicate leaves
  // a place for the entry after it.
  for (std::int32_t i = 1; i <= count && placed < places; ++i) {
    MacroValue old;
    StoredEntry(stored, i, old);
    // The same path moved to the top; the oldest falls off a full list.
    if (EngineExact(EntryPath(old), path, kExactMode)) continue;
    PutEntry(fresh, ++placed, old);
  }
  WriteHistory(fresh);
}

void SetHistoryEntry(MacroValue& history, std::int32_t number, const MacroValueRecord& entry) {
  // The array's elements less Count and Visible.
  const std::int32_t existing = ArrayCount(history) - 2;
  MacroValue rebuilt;
  rebuilt.MakeArray();
  // All places are rebuilt, those past the existing entries as empty ones. A number outside 1 to
  // kHistoryMostEntries matches no k and replaces nothing.
  for (std::int32_t k = 1; k <= kHistoryMostEntries; ++k) {
    MacroValue e;
    if (k == number) {
      // Copied, not moved: RemoveRecentFiles passes the same empty entry for number after number.
      MacroCopyValue(e, entry);
    } else if (k > existing) {
      MakeEmptyEntry(e);
    } else {
      StoredEntry(history, k, e);
    }
    PutEntry(rebuilt, k, e);
  }
  CopyKeyed(rebuilt, history, kCount);
  CopyKeyed(rebuilt, history, kVisible);
  // Only now may the old array go, since the entries and both keys were read from it up to here.
  history.Reset();
  MacroMoveValue(history, rebuilt);
}

// Takes one list number or an array of them. The entries are blanked first and the gaps closed
// afterwards in a single pass, so the history is written once.
void RemoveRecentFiles(const MacroValueRecord& given) {
  const MacroValueRecord& value = ResolvedValue(given);
  MacroValue numbers;
  const std::uint32_t type = MacroTypeOf(value.tag);
  if (type == kMacroArray) {
    MacroCopyValue(numbers, value);
  } else if (type == kMacroLong || type == kMacroShort || type == kMacroDouble) {
    // A lone number is wrapped as an array of one, so both forms take the same way below.
    numbers.MakeArray();
    MacroValue n;
    MacroCopyValue(n, value);
    PutElement(numbers, 1, n);
  } else {
    return;
  }
  MacroValue history;
  ReadHistory(history);
  MacroValue empty;
  MakeEmptyEntry(empty);
  // Blanking keeps the other entries in their places, so each number still means what it meant to
  // the caller. If the list closed up at once, removing 1 and 2 from a, b, c would take a and c.
  MacroArrayVisit(numbers, [&](std::int32_t, std::u16string_view, const MacroValueRecord& element) {
    MacroValue n;
    n.CopyView(element);
    SetHistoryEntry(history, n.ToLong(), empty);
  });
  const std::int32_t count = HistoryLong(history, kCount);
  const std::int32_t places = count < kHistoryMostEntries ? count : kHistoryMostEntries;
  MacroValue fresh;
  fresh.MakeArray();
  CopyKeyed(fresh, history, kCount);
  CopyKeyed(fresh, history, kVisible);
  std::int32_t placed = 0;
  // Closes the gaps, keeping the order: a, b, c, d less number 2 becomes a, c, d.
  for (std::int32_t k = 1; k <= kHistoryMostEntries && placed < places; ++k) {
    MacroValue e;
    StoredEntry(history, k, e);
    if (EntryPath(e).empty()) continue;
    PutEntry(fresh, ++placed, e);
  }
  // The places set free are filled with empty entries, so that the written list again has an entry
  // for each of its places.
  while (placed < places) {
    MacroValue e;
    MakeEmptyEntry(e);
    PutEntry(fresh, ++placed, e);
  }
  WriteHistory(fresh);
}

void RefreshHistoryMenus(const MacroValueRecord& given) {
  MacroValue history;
  // Without a given history the stored one is read; a caller that already holds a changed history
  // can pass it and spare the reading.
  if (MacroTypeOf(ResolvedValue(given).tag) == kMacroEmpty) {
    ReadHistory(history);
  } else {
    MacroCopyValue(history, ResolvedValue(given));
  }
  MacroObjectRef application, barsHolder;
  IUvraObject* bars = GetObjectProperty(TakeGlobalObject(kHostApplication, application), kHostMenuBars, barsHolder);
  if (!bars) return;
  for (const char16_t* name : kHistoryMenuBars) {
    // A bar the application has not (the stationary manager has no menus)
    // holds no history to refresh.
    MacroObjectRef bar;
    if (IUvraObject* b = GuardedItem(bars, MacroCallArg::Text(name), bar)) {
      static_cast<void>(RefreshHistoryMenu(b, history, 1, false));
    }
  }
}

// Mode 1 takes the old history items out before the new ones are set up; another mode goes
// straight to the setup. Returns 1 when old items were found in mode 1, otherwise 0.
std::int32_t RefreshHistoryMenu(IUvraObject* menuBar, const MacroValueRecord& history, std::int32_t mode, bool) {
  MacroObjectRef menusHolder, fileHolder, itemsHolder;
  IUvraObject* menus = GetObjectProperty(menuBar, u"Menus", menusHolder);
  IUvraObject* file = menus ? GuardedItem(menus, MacroCallArg::Text(kFileMenu), fileHolder) : nullptr;
  IUvraObject* items = GetObjectProperty(file, u"Menus", itemsHolder);
  if (!items) return 0;
  const std::int32_t count = GetLongProperty(items, u"Count");
  std::int32_t had = 0;
  if (mode == 1) {
    MacroObjectRef first;
    // The loop below stops at History1. Without this test a menu that lacks it would be emptied
    // completely.
    if (GuardedItem(items, MacroCallArg::Text(kHistoryFirstItem), first)) {
      had = 1;
      // Goes from the end so that a deletion does not shift the numbers still to come. Whatever
      // stands below History1 is deleted with it.
      for (std::int32_t i = count; i >= 1; --i) {
        MacroObjectRef holder;
        IUvraObject* item = GuardedItem(items, MacroCallArg::Long(i), holder);
        if (!item) continue;
        // The name is read before the Delete, after which the item can no longer be asked.
        const bool last = EngineExact(GetTextProperty(item, u"Name"), kHistoryFirstItem, kExactMode);
        static_cast<void>(CallMethodByName(item, u"Delete", nullptr));
        if (last) break;
      }
    }
  }
  // With Visible at 0 the old items stay removed and no new ones are made.
  if (HistoryLong(history, kVisible) != 0) SetUpFileHistoryMenu(menuBar);
  return had;
}

void JumpToStoredText(std::int32_t result) {
  const std::u16string text = GetFileDialogSearchString();
  // Cleared before the result is looked at, so that the text of a failed or cancelled load is not
  // searched for in the next document.
  SetFileDialogSearchString(u"");
  if (result != 0 || text.empty()) return;
  // The search is the editing commands'; without it the cursor is not moved.
  if (!ShellServices().resetStringSearch || !ShellServices().searchStringForward || !ShellServices().searchNotFound) {
    RaiseShellServiceNotDone();
  }
  MacroObjectRef cursor;
  IUvraObject* c = TakeGlobalObject(u"Cursor", cursor);
  static_cast<void>(CallMethodByName(c, u"JumpText", nullptr, {MacroCallArg::Long(kJumpToText)}));
  static_cast<void>(CallMethodByName(c, u"JumpStart", nullptr));
  ShellServices().resetStringSearch();
  std::int32_t code = kSearchByStyle;
  // An answer of 0 means the text was not found, and the user is told through the service.
  if (ShellServices().searchStringForward(text, code, 1, 1) == 0) ShellServices().searchNotFound(text);
}

void SetDocumentWindowCaption(const std::u16string& given, bool numbered, bool fromPath) {
  std::u16string name = given;
  if (fromPath) name = EngineFileName(given);
  MacroObjectRef windowsHolder, windowHolder, documentHolder, currentHolder;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsHolder);
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  std::u16string caption = name;
  if (numbered) {
    IUvraObject* current = GetObjectProperty(windows, u"Current", currentHolder);
    // When the collection names no current window, the global window object stands in as the one
    // whose own caption is ignored.
    if (!current) current = window;
    // Takes the lowest free number: with "a<1>" and "a<3>" on other windows the caption becomes
    // "a<2>". A numbered caption starts at <1> even when no other window has the name.
    for (std::int32_t n = 1;; ++n) {
      caption = name + u"<" + IntegerToText(n) + u">";
      if (!CaptionTaken(windows, current, caption)) break;
    }
  }
  // In either of these states the window keeps the caption it has.
  if (GetBoolProperty(window, u"RunEmbedded") || GetBoolProperty(document, u"xovKEB")) return;
  static_cast<void>(PutPropertyByName(window, u"Caption", {MacroCallArg::Text(caption.c_str())}));
}

void BindRecentFileFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVOINSERTFILELIST", &MavoInsertFileList));
  static_cast<void>(BindLibraryFunction(u"MAVOREMOVEFILELIST", &MavoRemoveFileList));
  static_cast<void>(BindLibraryFunction(u"SMISTATUSCHANGED", &SmiStatusChanged));
  // Given as function pointers, so the load code can call them without depending on this code;
  // they must be set before a load that counts on them.
  LoadServices().addRecentFile = &AddRecentFile;
  LoadServices().setDocumentWindowCaption = &CaptionOfLoad;
  LoadServices().jumpToStoredText = &JumpToStoredText;
}

}  // namespace mavo::mavolib

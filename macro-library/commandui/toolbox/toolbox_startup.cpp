/*
 * Turns the user's tool-box file into the host's tool bars at start-up, and makes that file from
 * the system project when there is none. SetUpToolBarsFromToolBox leads: it clears the shared
 * tables, opens the file, has its version checked and lets the "ImageSave" setting pick one of two
 * builders. One reads the visible bars in full, the other shows their saved images and leaves the
 * contents for later. Both walk the file's elements in order and store a record for each in the
 * state kept by toolbox_state.cpp, so the tables must be reset before either runs.
 */
#include "macro-library/commandui/toolbox/toolbox_startup.h"

#include <filesystem>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/system/pause.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kToolBars[] = u"ToolBars";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kStatus[] = u"Status";
constexpr char16_t kInitStatus[] = u"Init";
constexpr std::int32_t kReadOnlyMode = 5;
constexpr std::int32_t kLargeButton = 27;
constexpr std::int32_t kSmallButton = 19;
constexpr std::int32_t kNarrowScreen = 800;
// Four tries have three pauses between them, so a file that stays busy costs about three seconds
// for each bar.
constexpr std::int32_t kImageTries = 4;
constexpr std::uint32_t kImagePauseMs = 1000;

// Picks out the one error that SetUpToolBarsFromToolBox passes on to its caller instead of turning
// it into a message number.
bool IsNotDone(const platform::MacroRuntimeError& e) { return e.code() == platform::E_NOTIMPL; }

// The local item is gone on return, so the holder is what keeps the element alive; the pointer is
// good only as long as the holder is. Elements are numbered from 1.
IUvraObject* ElementAt(IUvraObject* elements, std::int32_t j, MacroObjectRef& holder) {
  MacroValue item;
  CallDefaultMember(elements, item, {MacroCallArg::Long(j)});
  return TakeObject(item, holder);
}

// The system project's element of the name read into the host's tool-bar macros.
void ReadToolBarMacros(IUvraObject* bars) {
  // A missing element is raised as E_FAIL. During start-up SetUpToolBarsFromToolBox catches it and
  // answers kMessageNotToolBoxFile.
  MacroValue contents, none;
  if (GetProjectElement(contents, kToolBars, kProjectKindToolBox, kElementFromSystemProject, none) != kFileResultOk) {
    platform::MacroRaise(platform::E_FAIL);
  }
  MacroObjectRef macros, contentsHolder;
  static_cast<void>(CallMethodByName(GetObjectProperty(bars, u"Macros", macros), u"ReadFrom", nullptr,
                                     {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
}

// The record of an element: from the saved list, else the element's tag
// (the layout before the list).
void RecordOf(const MacroValue& list, IUvraObject* element, const std::u16string& name, MacroValue& record) {
  // Once the list has an entry the tag is not looked at, even for a name the list lacks;
  // MakeToolBarRecord then gives a record with "id" -1. With neither a filled list nor an array in
  // the tag the record becomes an empty array, so that keys can still be set on it.
  if (IsRecordArray(list) && platform::MacroArrayCount(list) > 0) {
    MakeToolBarRecord(list, record, name);
    return;
  }
  MacroValue tag;
  static_cast<void>(GetPropertyByName(element, u"Tag", tag));
  if (IsRecordArray(tag)) {
    CopyInto(record, tag);
  } else {
    MakeEmptyArray(record);
  }
}

// The tool bar's number: the record's "ID"; a record without one takes the
// key of its entry in the saved list, which numbers the states saved with
// it (a file whose elements stand in another order, as after a rename,
// keeps each bar's own state), else the element's position.
std::int32_t NumberOf(MacroValue& record, std::int32_t position) {
  // An "ID" that is there but empty counts as absent. Without one, a record whose "id" is 3, read
  // at position 1, gets number 3; one whose "id" is -1 gets 1. The number is stored back in the
  // record, where GetToolBarIdByName and BuildToolBarStateTable read it later.
  const MacroValueRecord* id = KeyOf(record, u"ID");
  if (id && platform::MacroTypeOf(ResolvedValue(*id).tag) != platform::kMacroEmpty) return KeyLong(record, u"ID");
  const std::int32_t key = KeyOf(record, u"id") ? KeyLong(record, u"id") : -1;
  const std::int32_t number = key >= 1 ? key : position;
  SetKeyLong(record, u"ID", number);
  return number;
}

// The visible flag of entry id of the list, else the record's.
bool VisibleOf(const MacroValue& list, std::int32_t id, const MacroValue& record) {
  // An entry that has no "Visible" key is passed over just like a missing entry, and the record
  // decides.
  if (const MacroValueRecord* entry = IndexOf(list, id); entry && KeyOf(*entry, kVisible)) return KeyBool(*entry, kVisible);
  return KeyBool(record, kVisible);
}

// Leaves an array in the list in both cases, empty when the settings hold none, so callers can
// search and visit it without a check of their own.
void ListOfCaption(const MacroValue& caption, MacroValue& list) {
  if (const MacroValueRecord* l = KeyArray(caption, kToolBars)) {
    CopyInto(list, *l);
  } else {
    MakeEmptyArray(list);
  }
}

// The status text of the first element: the settings', else its record's;
// the record keeps no status.
void TakeStatus(const MacroValue& caption, MacroValue& record, std::u16string& status) {
  // The test is for the key and not its text: an empty status in the settings still wins over the
  // record's.
  status = KeyOf(caption, kStatus) ? KeyText(caption, kStatus) : KeyText(record, kStatus);
}

// The text "Init" leaves the bars' DemandStatus as it stands; an empty text is written like any
// other.
void PutStatus(IUvraObject* bars, const std::u16string& status) {
  if (status != kInitStatus) PutText(bars, u"DemandStatus", status);
}

// A macro gets the same number as a C++ caller, 0 for success; an E_NOTIMPL error reaches it as an
// error.
void InitializeFunction(MacroArgList&, MacroValue& result) {
  const std::int32_t code = SetUpToolBarsFromToolBox();
  result.Reset();
  result.SetLong(code);
}

void CreateFileFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t code = CreateToolBoxFile(ValueText(ResolvedValue(*args.GetArg(0))));
  result.Reset();
  result.SetLong(code);
}

}  // namespace

// For a name the list lacks the key is -1: the record then carries "id" -1 with "Visible" and
// "Fixed" false, and NumberOf falls back to the position. The record is emptied before the list is
// read, so it must not be the list itself or a part of it.
void MakeToolBarRecord(const MacroValueRecord& list, MacroValue& record, std::u16string_view name) {
  const std::int32_t key = FindIndexByName(list, name);
  MakeEmptyArray(record);
  SetKeyLong(record, u"id", key);
  SetKeyText(record, kName, name);
  const MacroValueRecord* entry = key == -1 ? nullptr : IndexOf(list, key);
  const MacroValueRecord* visible = entry ? KeyOf(*entry, kVisible) : nullptr;
  // A visible state saved as a number is kept as that number, since a truth value would lose which
  // number it was. Any other type, or no entry at all, ends as true or false.
  if (visible && platform::MacroTypeOf(ResolvedValue(*visible).tag) == platform::kMacroLong) {
    SetKeyValue(record, kVisible, ResolvedValue(*visible));
  } else {
    SetKeyBool(record, kVisible, entry && KeyBool(*entry, kVisible));
  }
  SetKeyBool(record, u"Fixed", entry && KeyBool(*entry, u"Fixed"));
}

// A runtime error does not leave this function: a bar whose images fail to load is left as it is
// and the caller goes on to the next one.
void LoadToolBarImage(IUvraObject* bar, const MacroValueRecord& contents) {
  MacroObjectRef holder;
  IUvraObject* code = TakeObject(contents, holder);
  for (std::int32_t attempt = 1;; ++attempt) {
    try {
      static_cast<void>(CallMethodByName(bar, u"xovLoadImage", nullptr, {MacroCallArg::Object(code)}));
      return;
    } catch (const platform::MacroRuntimeError& e) {
      const bool busy = IsErrorOfClass(e, kBusyErrorClass);
      platform::MacroClearLastError();
      // Only a busy error earns another try; any other returns on the spot. Tries 1, 2 and 3 are
      // followed by a pause when busy, and a busy answer to try 4 returns without one.
      if (!busy || attempt >= kImageTries) return;
      platform::PauseMilliseconds(kImagePauseMs);
    }
  }
}

// Reads the contents of the visible bars at once. The project must be open and the tables freshly
// reset, as records are stored from index 1 upwards. The user icons are opened before the icon
// table is fetched, and each bar gets that table before its contents are read.
void BuildToolBarsFromToolBoxFile(MacroValue& project) {
  OpenUserIcon();
  IUvraObject* p = HeldObject(project);
  MacroObjectRef elementsHolder, barsHolder;
  IUvraObject* elements = GetObjectProperty(p, u"Elements", elementsHolder);
  const std::int32_t n = GetLongProperty(elements, u"Count");
  std::int32_t size = kLargeButton;
  bool sizeDecided = false, statusTaken = false;
  std::u16string status;
  IUvraObject* bars = GetApplicationToolBars(barsHolder);
  MacroValue caption, list;
  static_cast<void>(GetPropertyByName(p, u"Caption", caption));
  ListOfCaption(caption, list);
  IUvraObject* icons = GetIconTableObject();
  for (std::int32_t j = 1, i = 1; j <= n; ++j, ++i) {
    MacroObjectRef elementHolder;
    IUvraObject* element = ElementAt(elements, j, elementHolder);
    const std::u16string name = GetTextProperty(element, kName);
    MacroValue record;
    RecordOf(list, element, name, record);
    SetKeyText(record, u"ORG", name);
    // The first element's record may hold the status of the whole file, so it is taken before the
    // key is removed below. A status in a later record is dropped unread.
    if (i == 1) {
      TakeStatus(caption, record, status);
      statusTaken = true;
    }
    RemoveKey(record, kStatus);
    const std::int32_t id = NumberOf(record, i);
    const std::u16string shownName = KeyText(record, kName);
    MacroValue contents;
    static_cast<void>(CallMethodByName(element, u"Get", &contents));
    MacroObjectRef contentsHolder;
    IUvraObject* code = TakeObject(contents, contentsHolder);
    bool visible = false;
    // A hidden bar is not made at all. It still gets its record and a read entry of false, so
    // IsToolBoxRead tells that its contents have not been read.
    if (name != kStandardToolBox) {
      visible = VisibleOf(list, id, record);
      if (visible) {
        MacroObjectRef barHolder;
        IUvraObject* bar = DemandAddToolBarObject(bars, name, id, barHolder);
        PutObject(bar, u"IconTable", icons);
        static_cast<void>(CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(code)}));
        PutBool(bar, kVisible, true);
        PutBool(bar, u"Enabled", true);
        PutText(bar, u"Caption", shownName);
        // The common size is known only after the standard tool bar has been met, so a bar
        // standing before it in the file gets no size here.
        if (sizeDecided) {
          PutLong(bar, u"ButtonWidth", size);
          PutLong(bar, u"ButtonHeight", size);
        }
        PutText(bar, u"DropPermission", GetToolBoxPermission());
      }
    } else {
      MacroObjectRef barHolder;
      IUvraObject* bar = DemandAddToolBarObject(bars, name, 1, barHolder);
      PutObject(bar, u"IconTable", icons);
      static_cast<void>(CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(code)}));
      PutText(bar, u"Caption", shownName);
      size = GetLongProperty(bar, u"ButtonWidth");
      bool shown = true;
      // With images saved the bar keeps its own size and its saved state. SetUpToolBarsFromToolBox
      // sends such files to BuildToolBarsWithImages, so this side serves a direct call of this
      // function.
      if (KeyBool(caption, u"ImageSave")) {
        shown = VisibleOf(list, id, record);
        PutBool(bar, kVisible, shown);
      } else {
        // A screen 640 wide gives buttons of 19; 800 and 1024 both give 27, as the test is for
        // less than 800. A "Size" in the settings that is not blank replaces either, so 24 there
        // gives 24 on both.
        size = CallGlobalLong(u"CRTGraphWidth") < kNarrowScreen ? kSmallButton : kLargeButton;
        if (const MacroValueRecord* s = KeyOf(caption, u"Size");
            s && platform::MacroTypeOf(ResolvedValue(*s).tag) != platform::kMacroEmpty && !ValueText(ResolvedValue(*s)).empty()) {
          size = KeyLong(caption, u"Size");
        }
        PutLong(bar, u"ButtonWidth", size);
        PutLong(bar, u"ButtonHeight", size);
        sizeDecided = true;
        // Without saved images the standard tool bar is shown whatever the file says. The record
        // is changed to match, and the tool box is marked modified because record and file may now
        // differ.
        SetKeyBool(record, kVisible, true);
        SetToolBoxModified();
        PutBool(bar, kVisible, true);
      }
      PutBool(bar, u"Enabled", shown);
      // The width is read back from the bar after any change above, so the icons follow the size
      // in force.
      if (icons) PutLong(icons, u"CurrentSize", IconSizeForWidth(GetLongProperty(bar, u"ButtonWidth")));
      PutText(bar, u"DropPermission", GetToolBoxPermission());
      // From here on the flag means read, not shown: the standard bar's contents were read even if
      // it stays hidden.
      visible = true;
    }
    // The record goes in by position, the read entry by the shown name. IsToolBoxRead must
    // therefore be asked with the shown name and not with the element's name kept under "ORG".
    SetToolBoxTableEntry(i, record);
    SetToolBarReadEntry(shownName, visible);
  }
  SetToolBoxReadDone(true);
  ReadToolBarMacros(bars);
  if (statusTaken) PutStatus(bars, status);
  BuildControlTable();
}

// Shows the visible bars from their images and reads no contents into them, which is why the read
// entries are false and the read flag is left alone. CountToolBarBuilt keeps how many bars wait
// for their contents; DecrementImageToolBoxCount sets the read flag when that number comes down to
// 0.
void BuildToolBarsWithImages(MacroValue& project) {
  IUvraObject* p = HeldObject(project);
  MacroObjectRef elementsHolder, barsHolder;
  IUvraObject* elements = GetObjectProperty(p, u"Elements", elementsHolder);
  const std::int32_t n = GetLongProperty(elements, u"Count");
  IUvraObject* bars = GetToolBarsObject(barsHolder);
  MacroValue caption, list;
  static_cast<void>(GetPropertyByName(p, u"Caption", caption));
  ListOfCaption(caption, list);
  std::u16string status;
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::int32_t i = j;
    MacroObjectRef elementHolder;
    IUvraObject* element = ElementAt(elements, j, elementHolder);
    const std::u16string name = GetTextProperty(element, kName);
    MacroValue record;
    RecordOf(list, element, name, record);
    SetKeyText(record, u"ORG", name);
    const std::int32_t number = NumberOf(record, i);
    if (j == 1) TakeStatus(caption, record, status);
    RemoveKey(record, kStatus);
    const std::u16string shownName = KeyText(record, kName);
    if (VisibleOf(list, number, record)) {
      MacroObjectRef barHolder;
      IUvraObject* bar = DemandAddToolBarObject(bars, name, number, barHolder);
      MacroValue contents;
      static_cast<void>(CallMethodByName(element, u"Get", &contents));
      PutBool(bar, kVisible, true);
      PutBool(bar, u"Enabled", true);
      PutText(bar, u"Caption", shownName);
      LoadToolBarImage(bar, contents);
      PutLong(bar, u"MouseEventMode", 0);
      // Counted even when LoadToolBarImage gave up, as the count is of bars still without contents
      // and not of images loaded.
      CountToolBarBuilt();
    } else if (name == kStandardToolBox) {
      // The standard tool bar is made even when it is to stay hidden, invisible and disabled, and
      // is then not counted. Other hidden bars are not made.
      MacroObjectRef barHolder;
      IUvraObject* bar = DemandAddToolBarObject(bars, name, number, barHolder);
      PutBool(bar, kVisible, false);
      PutBool(bar, u"Enabled", false);
      PutText(bar, u"Caption", shownName);
    }
    SetToolBarReadEntry(shownName, false);
    SetToolBoxTableEntry(i, record);
  }
  PutStatus(bars, status);
}

// Goes round the loop twice at most. When no file is at the path the first pass makes one and
// starts again with the tables cleared anew; made then stops a second attempt. A file that is
// there but will not open is never replaced: it ends in kMessageNotToolBoxFile and stays as the
// user left it.
std::int32_t SetUpToolBarsFromToolBox() {
  for (bool made = false;;) {
    ResetToolBarTables();
    MacroStringRef pathText;
    GetToolBoxFilePath(pathText);
    const std::u16string path(pathText.GetText(), pathText.GetLength());
    MacroValue project;
    if (OpenProjectFile(path, kReadOnlyMode, kProjectKindToolBox, project) < 0) {
      if (IsExistingFile(path)) return static_cast<std::int32_t>(kMessageNotToolBoxFile);
      if (made || CreateToolBoxFile(path) != 0) return static_cast<std::int32_t>(kMessageToolBoxUpdateFailed);
      made = true;
      continue;
    }
    try {
      // The time of this start as text becomes the permission. It is set before the builders run
      // because BuildToolBarsFromToolBoxFile writes it to the DropPermission of the bars it makes.
      MacroValue now;
      CallGlobalFunction(u"ThisTime", &now);
      SetToolBoxPermission(ValueText(now));
      if (const std::int32_t code = CheckToolBoxFileVersion(project, true)) {
        CloseHeldProject(project);
        return code;
      }
      MacroValue caption;
      static_cast<void>(GetPropertyByName(HeldObject(project), u"Caption", caption));
      // On the image path the read flag stays false, as ResetToolBarTables left it, until the
      // waiting contents have been read.
      if (KeyBool(caption, u"ImageSave")) {
        BuildToolBarsWithImages(project);
      } else {
        BuildToolBarsFromToolBoxFile(project);
        SetToolBoxReadDone(true);
      }
      MacroObjectRef barsHolder;
      ReadToolBarMacros(GetToolBarsObject(barsHolder));
      CloseHeldProject(project);
      return 0;
    } catch (const platform::MacroRuntimeError& e) {
      // A step whose room is not built stays "not done" for the caller.
      if (IsNotDone(e)) {
        // The project is closed before each return and rethrow of this block, so the file is not
        // held open after a failure. Any new way out needs the same call.
        CloseHeldProject(project);
        throw;
      }
      platform::MacroClearLastError();
      CloseHeldProject(project);
      return static_cast<std::int32_t>(kMessageNotToolBoxFile);
    }
  }
}

std::int32_t CreateToolBoxFile(std::u16string_view path) {
  const std::u16string target(path);
  const std::filesystem::path file(platform::Utf16ToUtf8(target));
  std::error_code ec;
  // Asked before anything is written, because the failure path depends on it: a file that was
  // there already is left, and only one that was not is removed.
  const bool existed = std::filesystem::exists(file, ec);
  MacroValue made;
  try {
    MacroObjectRef systemHolder, systemElements, projects;
    IUvraObject* system = GetSystemProject(systemHolder);
    IUvraObject* elements = GetObjectProperty(system, u"Elements", systemElements);
    MacroValue settings, list;
    static_cast<void>(GetPropertyByName(system, u"Caption", settings));
    ListOfCaption(settings, list);
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostProjects, projects), u"Add", &made,
                                       {MacroCallArg::Text(u"TOOLBOX")}));
    IUvraObject* f = HeldObject(made);
    if (!f) platform::MacroRaise(platform::E_FAIL);
    MacroObjectRef fileElementsHolder;
    IUvraObject* fileElements = GetObjectProperty(f, u"Elements", fileElementsHolder);
    // Filled whole in memory and saved once: a failure leaves no half-made
    // file for every later start to refuse.
    platform::MacroArrayVisit(list, [&](std::int32_t, std::u16string_view, const MacroValueRecord& entry) {
      const std::u16string name = KeyText(entry, kName);
      MacroValue from;
      // An entry whose element the system project lacks is passed over and the others are still
      // copied. Errors in the steps after this block are not caught here; they give up the whole
      // file.
      try {
        CallDefaultMember(elements, from, {MacroCallArg::Text(name.c_str())});
      } catch (const platform::MacroRuntimeError&) {
        platform::MacroClearLastError();
        return;
      }
      MacroObjectRef fromHolder, addedHolder, contentsHolder;
      IUvraObject* source = TakeObject(from, fromHolder);
      MacroValue added, contents;
      // The element is added first, then its own contents object is fetched and the source writes
      // itself into that object.
      static_cast<void>(CallMethodByName(fileElements, u"Add", &added, {MacroCallArg::Text(name.c_str())}));
      IUvraObject* element = TakeObject(added, addedHolder);
      PutLong(element, u"TYPE", 5);
      PutLong(element, u"SubType", 3);
      PutLong(element, u"LocationType", 2);
      PutText(element, u"Location", name);
      static_cast<void>(CallMethodByName(element, u"Get", &contents));
      static_cast<void>(
          CallMethodByName(source, u"Output", nullptr, {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
    });
    MacroValue caption;
    caption.MakeArray();
    SetKeyText(caption, u"CRT", u"OV Mavo");
    // Both settings are copied only when present. They sit under the keys that TakeStatus and
    // ListOfCaption look for when the new file is opened.
    if (KeyOf(settings, kStatus)) SetKeyText(caption, kStatus, KeyText(settings, kStatus));
    if (const MacroValueRecord* bars = KeyOf(settings, kToolBars)) SetKeyValue(caption, kToolBars, *bars);
    static_cast<void>(PutPropertyByName(f, u"Caption", {MacroCallArg::Array(&caption)}));
    PutLong(f, u"MajorVersion", 8);
    PutLong(f, u"MinorVersion", 2);
    PutLong(f, u"Revision", 3);
    static_cast<void>(CallMethodByName(f, u"SaveAs", nullptr, {MacroCallArg::Text(target.c_str())}));
    static_cast<void>(CallMethodByName(f, u"Close", nullptr));
    // Reached only after the save and the close went through, so a failed attempt leaves the
    // update mark and the guidance as they were.
    ClearToolBoxFileUpdated();
    SetToolBoxUpdateGuidance(false);
    return 0;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    if (!existed) std::filesystem::remove(file, ec);
    return 1;
  }
}

// The set-up can be started in two ways, by the host's start-up event through the service table
// and by a macro through TOOLBOXINITIALIZE; both run the same function.
void BindToolBoxStartupFunctions() {
  HostEventServices().loadStartupToolBoxFile = &SetUpToolBarsFromToolBox;
  static_cast<void>(BindLibraryFunction(u"TOOLBOXINITIALIZE", &InitializeFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_CREATETBXFILE", &CreateFileFunction));
}

}  // namespace mavo::mavolib

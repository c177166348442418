/*
 * Decides whether a project file is a usable menu or tool-box file and brings an older one up to
 * date. The two version checks answer 0 or a message number; when an update is asked for they go
 * through UpdateFileVersion, which converts old settings, adds the system project's bars the file
 * lacks, runs the merge drivers and stamps the new version. The open project travels in a holder
 * whose object ReopenProjectFile may exchange, so pointers must be fetched from the holder again
 * after a reopening. The list of bars travels beside it in the caption.
 */
#include "macro-library/commandui/menus/project_file_checks.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/startup_interface.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_bar_access.h"
#include "macro-library/commandui/menus/menu_files.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kToolBars[] = u"ToolBars";
constexpr char16_t kMenuBars[] = u"MenuBars";
constexpr char16_t kElements[] = u"Elements";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kCreator[] = u"OV Mavo";
constexpr char16_t kOldCreator[] = u"Mavo";
constexpr char16_t kStandard[] = u"標準";
constexpr std::int32_t kElementType = 5;
constexpr std::int32_t kSubTypeMenu = 1;
constexpr std::int32_t kSubTypeToolBar = 3;
constexpr std::int32_t kLocationInFile = 2;
constexpr std::int32_t kMajorVersion = 8;
constexpr std::int32_t kToolBoxRevision = 3;
// The first pair is answered when the caller number is 1, the pair ending in Other for the
// remaining callers; the last number serves both.
constexpr std::uint32_t kMessageNotMenuFile = 0x010321FD;
constexpr std::uint32_t kMessageMenuVersion = 0x010321FC;
constexpr std::uint32_t kMessageNotMenuFileOther = 0x01030032;
constexpr std::uint32_t kMessageMenuVersionOther = 0x01030033;
constexpr std::uint32_t kMessageMenuUpdateFailed = 0x01030034;
constexpr std::int32_t kReadOnlyMode = 5;

// Set once a version update has run its merge, whatever the merge returned, and kept until taken
// or cleared. One set serves the whole process.
struct Flags {
  bool menuUpdated = false;
  bool toolBoxUpdated = false;
};
Flags gFlags;

// Raises a macro runtime error instead of returning null, so callers use the result without a
// test. The pointer is borrowed and goes stale when the holder gets another object.
IUvraObject* Required(const MacroValue& holder) {
  IUvraObject* p = HeldObject(holder);
  if (!p) platform::MacroRaise(platform::E_POINTER);
  return p;
}

void ReadCaption(IUvraObject* project, MacroValue& caption) {
  caption.Reset();
  static_cast<void>(GetPropertyByName(project, kCaption, caption));
}

void WriteCaption(IUvraObject* project, const MacroValueRecord& caption) {
  static_cast<void>(PutPropertyByName(project, kCaption, {MacroCallArg::Array(&caption)}));
}

// A guarded call of the project's Save: a failure as its file result code.
std::int32_t SaveProject(IUvraObject* project) {
  // Only macro runtime errors become a code; the last error is cleared because it has been dealt
  // with here.
  try {
    static_cast<void>(CallMethodByName(project, u"Save", nullptr));
    return kFileResultOk;
  } catch (const platform::MacroRuntimeError& e) {
    const std::int32_t code = MapRuntimeError(e);
    platform::MacroClearLastError();
    return code;
  }
}

// The list under the key of a settings array, made when missing.
MacroValueRecord& ListOf(MacroValueRecord& caption, const char16_t* key) {
  // A caption or an entry that is not an array is replaced by an empty one, and its old value is
  // lost. The returned reference points into the caption, so it must not be kept across changes to
  // it.
  if (!IsRecordArray(caption)) {
    platform::MacroResetValue(caption);
    static_cast<MacroValue&>(caption).MakeArray();
  }
  MacroValueRecord* slot = platform::MacroArraySlotByKey(caption, key);
  if (!IsRecordArray(*slot)) {
    platform::MacroResetValue(*slot);
    static_cast<MacroValue*>(slot)->MakeArray();
  }
  return *slot;
}

// The location in the file carries the element's own name. WriteToolBarToProject relies on this
// when it deletes an area by the bar's name.
void SetElementPlace(IUvraObject* element, std::u16string_view name, std::int32_t subType) {
  const std::u16string text(name);
  PutLong(element, u"TYPE", kElementType);
  PutLong(element, u"SubType", subType);
  PutLong(element, u"LocationType", kLocationInFile);
  PutText(element, u"Location", text);
}

IUvraObject* AddElement(IUvraObject* project, std::u16string_view name, std::int32_t subType, MacroObjectRef& holder) {
  MacroObjectRef elements;
  const std::u16string text(name);
  MacroValue made;
  static_cast<void>(CallMethodByName(GetObjectProperty(project, kElements, elements), u"Add", &made,
                                     {MacroCallArg::Text(text.c_str())}));
  IUvraObject* element = TakeObject(made, holder);
  SetElementPlace(element, name, subType);
  return element;
}

std::int32_t MergeByVersion(std::int32_t kind, MacroValue& project, MacroValue& caption, std::int32_t newVersion,
                           std::int32_t oldVersion) {
  return kind == kProjectKindMenu ? ApplyMenuMergeByVersion(project, caption, newVersion, oldVersion)
                                  : ApplyToolBoxMergeByVersion(project, caption, newVersion, oldVersion);
}

std::int32_t ClearedUpdate(std::int32_t code, MacroValue& caption) {
  ClearToolBars(caption, 1);
  return code;
}

// The registration check may reopen the file through the prepare slot, so callers go back to the
// holder for the object afterwards.
std::int32_t QuadCheck(MacroValue& project, std::int32_t kind, MacroValue& caption) {
  if (!IsRecordArray(caption)) caption.MakeArray();
  return CheckQuadRegistration(project.payload.object, kind, caption);
}

// The index given here is used twice by the callers, for the new bar on the host and for its entry
// in the caption's list, so that the two stay matched.
std::int32_t EnableIndex(IUvraObject* bars) {
  MacroValue n;
  static_cast<void>(CallMethodByName(bars, u"GetEnableIndex", &n));
  return n.ToLong();
}

void ReadFromContents(IUvraObject* target, const MacroValue& contents) {
  MacroObjectRef holder;
  static_cast<void>(CallMethodByName(target, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(contents, holder))}));
}

// The prepare slot of the registration check: the caller's pointer holds
// one reference and names the project open afterwards.
template <typename F>
std::int32_t OnHeldProject(IUvraObject*& project, F run) {
  // The holder takes a reference of its own beside the caller's. If run exchanges project A for B,
  // B gets a reference for the caller, the caller's reference on A is released and the pointer
  // moves to B; the holder drops its own at the end. When the holder comes back without an object,
  // the caller's pointer stays as it was.
  MacroValue holder;
  holder.SetObject(project, automation::kObjectAddRef);
  const std::int32_t code = run(holder);
  if (IUvraObject* now = HeldObject(holder); now && now != project) {
    now->AddRef();
    project->Release();
    project = now;
  }
  return code;
}

std::int32_t PrepareSettingsFileWrite(IUvraObject*& project, std::int32_t kind, std::int32_t wanted) {
  return OnHeldProject(project, [&](MacroValue& holder) { return ReopenProjectFile(holder, kind, wanted); });
}

// The menu start-up's check of the file it opened.
std::int32_t SetUpMenuFromProject(IUvraObject*& project, std::int32_t caller, std::int32_t update) {
  return OnHeldProject(project, [&](MacroValue& holder) { return CheckMenuFileVersion(holder, caller, update != 0); });
}

void IsToolBoxFileFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ValueText(ResolvedValue(*args.GetArg(0)));
  MacroValue project;
  // The answer stays -1 when the file cannot be opened or a runtime error occurs; otherwise it is
  // 0 for an accepted file or the message number of the check.
  std::int32_t answer = -1;
  try {
    if (OpenProjectFile(path, kReadOnlyMode, kProjectKindToolBox, project) >= 0) {
      answer = CheckToolBoxFileVersion(project, false);
    }
    CloseHeldProject(project);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // An error in the check would leave the file open, so it is closed on this path too.
    CloseHeldProject(project);
    answer = -1;
  }
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

std::int32_t FindIndexByName(const MacroValueRecord& list, std::u16string_view name) {
  // Anything but an array gives -1, as does a name not found. A text key is read as a decimal
  // number, so an entry under "12" gives 12. The visit runs on after a match, but the entries
  // after it are passed over, so the first of two equal names wins.
  if (!IsRecordArray(list)) return -1;
  std::int32_t found = -1;
  MacroStringRef wanted;
  const std::u16string text(name);
  platform::MacroArrayVisit(ResolvedValue(list), [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& entry) {
    if (found != -1) return;
    MacroStringRef got;
    const std::u16string entryName = KeyText(entry, kName);
    got.SetFromText(entryName.c_str());
    if (got.CompareText(text.c_str(), 0) != 0) return;
    if (key.empty()) {
      found = index;
    } else {
      const std::string digits(key.begin(), key.end());
      found = static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10));
    }
  });
  return found;
}

std::int32_t SetDemandStatusFromSettings(const MacroValueRecord& caption) {
  const MacroValueRecord* status = KeyOf(caption, u"Status");
  if (!status) return 0;
  MacroObjectRef bars;
  PutText(GetToolBarsObject(bars), u"DemandStatus", ValueText(ResolvedValue(*status)));
  return 1;
}

// The mode is the project's ReadOnly value, with 0 for writing. If it is already the wanted one,
// the project stays untouched; otherwise the file is closed and opened anew, and pointers taken
// from the holder before are stale.
std::int32_t ReopenProjectFile(MacroValue& project, std::int32_t kind, std::int32_t wanted) {
  IUvraObject* p = Required(project);
  const std::int32_t had = GetLongProperty(p, u"ReadOnly");
  if (had == wanted) return kFileResultOk;
  // The path has to be read before the close, as it comes from the open project itself.
  const std::u16string path = GetTextProperty(p, u"FILENAME");
  CloseHeldProject(project);
  MacroValue opened;
  const std::int32_t code = OpenProjectFile(path, wanted, kind, opened);
  if (code >= 0) {
    platform::MacroMoveValue(project, opened);
    return code;
  }
  if (code == kFileResultWriteRefused) {
    // Open again as it was, so that the caller still holds the file.
    MacroValue again;
    const std::int32_t back = OpenProjectFile(path, had, kind, again);
    if (back >= 0) {
      platform::MacroMoveValue(project, again);
      return kFileResultWriteRefused;
    }
    return back;
  }
  // After any other failure the file is not opened again, so the caller is left without an open
  // project.
  return code;
}

std::int32_t RaiseFileRevision(MacroValue& project, std::int32_t kind) {
  // The old mode is kept for the last step: the file is opened for writing, stamped with revision
  // 2 for a menu or 3 for a tool box, saved, and opened again as it was.
  const std::int32_t had = GetLongProperty(Required(project), u"ReadOnly");
  const std::int32_t code = ReopenProjectFile(project, kind, 0);
  if (code != kFileResultOk) return code;
  PutLong(Required(project), u"Revision", kind == kProjectKindMenu ? 2 : kToolBoxRevision);
  if (const std::int32_t saved = SaveProject(Required(project))) return saved;
  return ReopenProjectFile(project, kind, had);
}

std::int32_t CheckToolBoxFileVersion(MacroValue& project, bool update) {
  IUvraObject* p = Required(project);
  if (GetTextProperty(p, kName) != u"TOOLBOX") return static_cast<std::int32_t>(kMessageNotToolBoxFile);
  MacroValue caption;
  ReadCaption(p, caption);
  if (!IsRecordArray(caption)) return static_cast<std::int32_t>(kMessageToolBoxVersion);
  if (KeyText(caption, u"CRT") != kCreator) return static_cast<std::int32_t>(kMessageNotToolBoxFile);
  // The numbers are read while p still names the open project, since the steps below may reopen
  // the file and put another object into the holder.
  const std::int32_t major = GetLongProperty(p, u"MajorVersion");
  const std::int32_t minor = GetLongProperty(p, u"MinorVersion");
  std::int32_t revision = GetLongProperty(p, u"Revision");
  MacroValue system;
  GetSystemProjectCaption(system);
  // Revision 2 is raised before the version test, which accepts only 3, so such a file is not
  // turned away. This happens even when no update was asked for.
  if (revision == 2) {
    static_cast<void>(RaiseFileRevision(project, kProjectKindToolBox));
    revision = kToolBoxRevision;
  }
  if (major != kMajorVersion || revision != kToolBoxRevision) return static_cast<std::int32_t>(kMessageToolBoxVersion);
  // A minor number below 2 calls for the version update. Version 8.1 is passed on as 0x80000 + 1 =
  // 0x80001, packed as in MergeRecord::Version, so that it can be compared with the table's
  // records. Without an update the older file is accepted as it is.
  if (minor < 2) {
    if (!update) return 0;
    if (UpdateFileVersion(project, kProjectKindToolBox, system, caption, kCurrentFileVersion, 0x80000 + minor) != 0) {
      return static_cast<std::int32_t>(kMessageToolBoxUpdateFailed);
    }
  }
  if (!update) return 0;
  return QuadCheck(project, kProjectKindToolBox, caption) != 0 ? static_cast<std::int32_t>(kMessageToolBoxUpdateFailed)
                                                               : 0;
}

std::int32_t CheckMenuFileVersion(MacroValue& project, std::int32_t caller, bool update) {
  const bool first = caller == 1;
  const auto notMenu = static_cast<std::int32_t>(first ? kMessageNotMenuFile : kMessageNotMenuFileOther);
  const auto wrong = static_cast<std::int32_t>(first ? kMessageMenuVersion : kMessageMenuVersionOther);
  IUvraObject* p = Required(project);
  MacroValue caption;
  ReadCaption(p, caption);
  const std::u16string creator = KeyText(caption, u"CRT");
  if (GetTextProperty(p, kName) != u"MENU" || (creator != kOldCreator && creator != kCreator)) return notMenu;
  const std::int32_t major = GetLongProperty(p, u"MajorVersion");
  const std::int32_t minor = GetLongProperty(p, u"MinorVersion");
  const std::int32_t revision = GetLongProperty(p, u"Revision");
  MacroValue system;
  GetSystemProjectCaption(system);
  if (major != kMajorVersion) return wrong;
  if (minor < 2 && update &&
      UpdateFileVersion(project, kProjectKindMenu, system, caption, kCurrentFileVersion, 0x80000 + minor) < 0) {
    return static_cast<std::int32_t>(kMessageMenuUpdateFailed);
  }
  if (revision != 1 && revision != 2) return wrong;
  if (update && QuadCheck(project, kProjectKindMenu, caption) < 0) {
    return static_cast<std::int32_t>(kMessageMenuUpdateFailed);
  }
  // The CACHE key of a revision 1 file is set to 0. The object is fetched from the holder again
  // because the update or the registration check may have reopened the file.
  if (revision == 1) {
    SetKeyLong(caption, u"CACHE", 0);
    WriteCaption(Required(project), caption);
  }
  return 0;
}

// The steps follow a fixed order: open for writing, convert, add the system's missing bars, merge,
// stamp, save, and go back to the former mode. The version numbers change only after a successful
// merge, so a file whose merge failed keeps its old ones and still counts as old.
std::int32_t UpdateFileVersion(MacroValue& project, std::int32_t kind, const MacroValueRecord& systemCaption,
                               MacroValue& fileCaption, std::int32_t newVersion, std::int32_t oldVersion) {
  const bool toolBox = kind != kProjectKindMenu;
  const std::int32_t had = GetLongProperty(Required(project), u"ReadOnly");
  if (const std::int32_t code = ReopenProjectFile(project, kind, 0)) return code;
  const auto out = [&](std::int32_t code) { return toolBox ? ClearedUpdate(code, fileCaption) : code; };
  try {
    // Only an older file is converted; one at the current version goes straight on to the missing
    // bars and the merge.
    if (oldVersion < kCurrentFileVersion) {
      const std::int32_t converted = toolBox ? ConvertOldToolBoxSettings(project, fileCaption)
                                             : ConvertOldMenuSettings(project, systemCaption, fileCaption);
      if (converted < 0) return out(converted);
    }
    const char16_t* key = toolBox ? kToolBars : kMenuBars;
    if (toolBox) static_cast<void>(SetDemandStatusFromSettings(fileCaption));
    MacroValue systemList;
    if (const MacroValueRecord* list = KeyArray(systemCaption, key)) CopyInto(systemList, *list);
    std::int32_t failed = 0;
    if (IsRecordArray(systemList)) {
      platform::MacroArrayVisit(systemList, [&](std::int32_t index, std::u16string_view entryKey,
                                                const MacroValueRecord& entry) {
        // The visit goes on after a failure, so the later entries are passed over and the first
        // code is kept.
        if (failed != 0) return;
        const std::u16string name = KeyText(entry, kName);
        const MacroValueRecord* fileList = KeyArray(fileCaption, key);
        // A bar the file already lists stays as the user has it; just the names it lacks are
        // added.
        if (fileList && FindIndexByName(*fileList, name) != -1) return;
        if (!toolBox) {
          failed = AddMenuBarElementFromSystem(Required(project), name, kProjectKindMenu);
          // The list entry follows only after the element was added without an error, so a failed
          // bar is not listed. It goes under the same index or key as in the system's list,
          // whereas a tool bar takes the index the host gives.
          if (failed == 0) {
            MacroValueRecord& list = ListOf(fileCaption, kMenuBars);
            if (entryKey.empty()) {
              SetIndexValue(list, index, entry);
            } else {
              CopyInto(*platform::MacroArraySlotByKey(list, entryKey), entry);
            }
          }
        } else {
          failed = AddToolBarFromSystem(project, fileCaption, entry, name);
        }
      });
    }
    if (failed != 0) return out(failed);
    if (toolBox) ClearToolBars(fileCaption, 0);
    // The menu merge looks its bars up in the project's own list, so the bars just added must be
    // stored in the project before it runs.
    WriteCaption(Required(project), fileCaption);
    const std::int32_t merged = MergeByVersion(kind, project, fileCaption, newVersion, oldVersion);
    if (toolBox) {
      SetKeyBool(fileCaption, u"ImageSave", false);
      gFlags.toolBoxUpdated = true;
    } else {
      gFlags.menuUpdated = true;
    }
    // Written before the merge code is looked at, so that what the merge changed in the caption
    // reaches the project even when it ended with a failure.
    WriteCaption(Required(project), fileCaption);
    if (merged != 0) return out(merged);
    // The packed version is split again: 0x80002 would give major 8 and minor 2.
    PutLong(Required(project), u"MajorVersion", newVersion >> 16);
    PutLong(Required(project), u"MinorVersion", newVersion & 0xFFFF);
    if (const std::int32_t saved = SaveProject(Required(project))) return out(saved);
    return out(ReopenProjectFile(project, kind, had));
  } catch (const platform::MacroRuntimeError&) {
    // ClearToolBars gets a new empty array here, so the file's own caption is kept out of the
    // clean-up. The error then goes on to the caller.
    if (toolBox) {
      MacroValue ignored;
      ignored.MakeArray();
      ClearToolBars(ignored, 1);
    }
    throw;
  }
}

// Old tool-box files keep each bar's settings in the Tag of its element; this gathers them into
// one ToolBars list in the caption and empties the tags. A caption that already has a Status key
// is left alone, and then neither fileCaption nor the saved file is written.
std::int32_t ConvertOldToolBoxSettings(MacroValue& project, MacroValue& fileCaption) {
  const std::int32_t code = ReopenProjectFile(project, kProjectKindToolBox, 0);
  if (code < 0) return code;
  IUvraObject* p = Required(project);
  MacroValue list, status;
  list.MakeArray();
  try {
    MacroObjectRef elementsHolder;
    IUvraObject* elements = GetObjectProperty(p, kElements, elementsHolder);
    const std::int32_t n = GetLongProperty(elements, u"Count");
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue item;
      CallDefaultMember(elements, item, {MacroCallArg::Long(i)});
      MacroObjectRef elementHolder;
      IUvraObject* element = TakeObject(item, elementHolder);
      MacroValue tag;
      static_cast<void>(GetPropertyByName(element, u"Tag", tag));
      const std::u16string name = KeyText(tag, kName);
      if (name == kStandard) {
        if (const MacroValueRecord* s = KeyOf(tag, u"Status")) CopyInto(status, *s);
      }
      MacroValue entry;
      entry.MakeArray();
      SetKeyText(entry, kName, name);
      SetKeyBool(entry, u"Visible", KeyBool(tag, u"Visible"));
      SetKeyBool(entry, u"Fixed", KeyBool(tag, u"Fixed"));
      // The ID in the Tag becomes the list index, so a bar with ID 3 is listed as entry 3.
      SetIndexValue(list, KeyLong(tag, u"ID"), entry);
      static_cast<void>(PutPropertyByName(element, u"Tag", {MacroCallArg::Empty()}));
    }
  } catch (const platform::MacroRuntimeError&) {
    // An element that cannot be read ends the gathering, and the entries found so far are used.
    platform::MacroClearLastError();
  }
  MacroValue caption;
  ReadCaption(p, caption);
  if (!KeyOf(caption, u"Status")) {
    if (!IsRecordArray(caption)) MakeEmptyArray(caption);
    SetKeyValue(caption, kToolBars, list);
    SetKeyValue(caption, u"Status", status);
    SetKeyBool(caption, u"ImageSave", false);
    SetKeyValue(caption, u"VisibleTable", MacroValue::SharedEmpty());
    WriteCaption(p, caption);
    CopyInto(fileCaption, caption);
    if (const std::int32_t saved = SaveProject(p)) return saved;
  }
  return code;
}

// Builds the file's MenuBars list from the system's entries: an element whose name the system list
// knows takes that entry under the same index, and other elements are left out of the list.
// Without a system list the result is an empty one.
std::int32_t ConvertOldMenuSettings(MacroValue& project, const MacroValueRecord& systemCaption, MacroValue& fileCaption) {
  const std::int32_t code = ReopenProjectFile(project, kProjectKindMenu, 0);
  if (code < 0) return code;
  IUvraObject* p = Required(project);
  MacroValue list;
  list.MakeArray();
  MacroObjectRef elementsHolder;
  IUvraObject* elements = GetObjectProperty(p, kElements, elementsHolder);
  try {
    const MacroValueRecord* systemList = KeyArray(systemCaption, kMenuBars);
    const std::int32_t n = GetLongProperty(elements, u"Count");
    for (std::int32_t i = 1; systemList && i <= n; ++i) {
      MacroValue item;
      CallDefaultMember(elements, item, {MacroCallArg::Long(i)});
      MacroObjectRef elementHolder;
      const std::u16string name = GetTextProperty(TakeObject(item, elementHolder), kName);
      const std::int32_t k = FindIndexByName(*systemList, name);
      if (const MacroValueRecord* entry = k == -1 ? nullptr : IndexOf(*systemList, k)) SetIndexValue(list, k, *entry);
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  BakeMenuBars(elements);
  // The caption is read from the project and only its MenuBars key is replaced, so its other keys
  // survive; fileCaption gets the same list for the caller's next steps.
  MacroValue caption;
  ReadCaption(p, caption);
  if (!IsRecordArray(caption)) MakeEmptyArray(caption);
  SetKeyValue(caption, kMenuBars, list);
  if (!IsRecordArray(fileCaption)) MakeEmptyArray(fileCaption);
  SetKeyValue(fileCaption, kMenuBars, list);
  WriteCaption(p, caption);
  if (const std::int32_t saved = SaveProject(p)) return saved;
  return code;
}

std::int32_t AddMenuBarElementFromSystem(IUvraObject* project, std::u16string_view name, std::int32_t kind) {
  const std::u16string text(name);
  MacroObjectRef systemHolder;
  MacroValue systemElement;
  // The system's element is fetched first, so a name the system project lacks ends here, before
  // anything is added to the file.
  try {
    MacroObjectRef elements;
    CallDefaultMember(GetSystemProjectElements(elements), systemElement, {MacroCallArg::Text(text.c_str())});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return kFileResultElementMissing;
  }
  IUvraObject* from = TakeObject(systemElement, systemHolder);
  if (!from) return kFileResultElementMissing;
  MacroObjectRef elementHolder;
  IUvraObject* element = AddElement(project, name, kind == kProjectKindMenu ? kSubTypeMenu : kSubTypeToolBar, elementHolder);
  // The system element writes itself into the contents object of the new element; an error on the
  // way becomes a file result code.
  try {
    MacroValue contents;
    static_cast<void>(CallMethodByName(element, u"Get", &contents));
    MacroObjectRef contentsHolder;
    static_cast<void>(CallMethodByName(from, u"Output", nullptr, {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
  } catch (const platform::MacroRuntimeError& e) {
    const std::int32_t code = MapRuntimeError(e);
    platform::MacroClearLastError();
    return code;
  }
  return kFileResultOk;
}

std::int32_t AddToolBarFromSystem(MacroValue& project, MacroValue& fileCaption, const MacroValueRecord& systemEntry,
                                  std::u16string_view name) {
  MacroObjectRef barsHolder, barHolder;
  IUvraObject* bars = GetToolBarsObject(barsHolder);
  const std::int32_t n = EnableIndex(bars);
  IUvraObject* bar = DemandAddToolBarObject(bars, name, n, barHolder);
  MacroValue contents, none;
  const std::int32_t code = GetProjectElement(contents, name, kProjectKindToolBox, kElementFromSystemProject, none);
  if (code != kFileResultOk) return code;
  ReadFromContents(bar, contents);
  // The entry must be in the list before the write, because WriteToolBarToProject looks the bar up
  // there to learn its index and whether it is fixed.
  SetIndexValue(ListOf(fileCaption, kToolBars), n, systemEntry);
  return WriteToolBarToProject(project, name, fileCaption);
}

// Stores the live bar of the host, so the bar must have been loaded before. One with controls, or
// a fixed one, is written; an empty one that is not fixed is taken out. An empty bar at index 4
// with Fixed false loses its host info for 4, its list entry and, if the file had them, its
// element and area.
std::int32_t WriteToolBarToProject(MacroValue& project, std::u16string_view name, MacroValue& fileCaption) {
  IUvraObject* p = Required(project);
  const std::u16string text(name);
  MacroObjectRef elementsHolder, element, barsHolder, barHolder;
  IUvraObject* elements = GetObjectProperty(p, kElements, elementsHolder);
  const bool had = FindElementByName(elements, name, element) != 0;
  IUvraObject* bar = nullptr;
  try {
    bar = ToolBarByName(GetToolBarsObject(barsHolder), name, barHolder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return kFileResultElementMissing;
  }
  if (!bar) return kFileResultElementMissing;
  MacroObjectRef controlsHolder;
  const std::int32_t count = GetLongProperty(GetObjectProperty(bar, u"Controls", controlsHolder), u"Count");
  MacroValueRecord& list = ListOf(fileCaption, kToolBars);
  const std::int32_t k = FindIndexByName(list, name);
  const MacroValueRecord* entry = IndexOf(list, k);
  const bool fixed = entry && KeyBool(*entry, u"Fixed");
  if (count > 0 || fixed) {
    if (!had) {
      MacroObjectRef added;
      static_cast<void>(AddElement(p, name, kSubTypeToolBar, added));
    }
    return WriteBarIntoArea(p, bar, text);
  }
  // An emptied bar that is not fixed leaves the file with its element and area.
  static_cast<void>(CallMethodByName(GetToolBarsObject(barsHolder), u"RemoveInfo", nullptr, {MacroCallArg::Long(k)}));
  RemoveIndex(list, k);
  if (had) {
    static_cast<void>(CallMethodByName(elements, u"Remove", nullptr, {MacroCallArg::Text(text.c_str())}));
    static_cast<void>(CallMethodByName(p, u"DeleteArea", nullptr, {MacroCallArg::Text(text.c_str())}));
  }
  return kFileResultOk;
}

std::int32_t ReadToolBarFromProject(std::u16string_view name, MacroObjectRef& bar, MacroValue& project,
                                    std::int32_t source, MacroValue& fileCaption) {
  const std::u16string text(name);
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetToolBarsObject(barsHolder);
  // A bar the host already has is handed over as it stands and the file is not read, so changes
  // made to it earlier are kept.
  if (ToolBarExists(name)) {
    static_cast<void>(ToolBarByName(bars, name, bar));
    return kFileResultOk;
  }
  // Stays true when no project is held, so that the contents are then asked for from the given
  // source instead of a default bar being made.
  bool has = true;
  if (IUvraObject* p = HeldObject(project)) {
    MacroObjectRef elementsHolder, element;
    has = FindElementByName(GetObjectProperty(p, kElements, elementsHolder), name, element) != 0;
  }
  if (!has) {
    CreateDefaultToolBar(name, bar, fileCaption);
    return kFileResultOk;
  }
  const MacroValueRecord* list = KeyArray(fileCaption, kToolBars);
  // The host's bar takes the index under which the caption lists it, or -1 when it is not listed.
  const std::int32_t n = list ? FindIndexByName(*list, name) : -1;
  IUvraObject* made = DemandAddToolBarObject(bars, name, n, bar);
  MacroValue contents;
  const std::int32_t code = GetProjectElement(contents, name, kProjectKindToolBox, source, project);
  if (code == kFileResultOk) {
    ReadFromContents(made, contents);
    static_cast<void>(CallMethodByName(bars, u"UpdateState", nullptr, {MacroCallArg::Text(text.c_str())}));
  }
  return code;
}

std::int32_t ReadVisibleToolBars(MacroValue& project, MacroValue& fileCaption) {
  // Works on a copy, since reading a bar the file lacks makes a default one and adds its entry to
  // fileCaption's list in the middle of the visit.
  MacroValue list;
  if (const MacroValueRecord* l = KeyArray(fileCaption, kToolBars)) CopyInto(list, *l);
  if (!IsRecordArray(list)) return kFileResultOk;
  std::int32_t code = kFileResultOk;
  platform::MacroArrayVisit(list, [&](std::int32_t, std::u16string_view, const MacroValueRecord& entry) {
    if (code != kFileResultOk || !KeyBool(entry, u"Visible")) return;
    MacroObjectRef bar;
    code = ReadToolBarFromProject(KeyText(entry, kName), bar, project, kElementFromProjectFile, fileCaption);
  });
  return code;
}

void CreateDefaultToolBar(std::u16string_view name, MacroObjectRef& holder, MacroValue& fileCaption) {
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetToolBarsObject(barsHolder);
  const std::int32_t n = EnableIndex(bars);
  IUvraObject* bar = DemandAddToolBarObject(bars, name, n, holder);
  PutLong(bar, u"HintMode", 1);
  PutLong(bar, u"DragMode", 1);
  PutLong(bar, u"DropMode", 1);
  PutLong(bar, u"DragDeleteMode", 2);
  MacroObjectRef fontHolder;
  IUvraObject* font = GetObjectProperty(bar, u"Font", fontHolder);
  PutText(font, u"Name", u"ＭＳ Ｐゴシック");
  PutLong(font, u"Size", 9);
  PutBool(font, u"Bold", false);
  PutLong(bar, u"GuidanceMode", 1);
  MacroValue entry;
  entry.MakeArray();
  SetKeyText(entry, kName, name);
  // Being listed as not fixed, the new bar is dropped again by WriteToolBarToProject if it has no
  // controls by then.
  SetKeyBool(entry, u"Visible", false);
  SetKeyBool(entry, u"Fixed", false);
  SetIndexValue(ListOf(fileCaption, kToolBars), n, entry);
  MacroValue contents, none;
  // The macros from the system project are an extra: when they are missing or cannot be read, the
  // bar stays without them and no error is reported.
  try {
    if (GetProjectElement(contents, u"Tbstd", kProjectKindToolBox, kElementFromSystemProject, none) != kFileResultOk) {
      return;
    }
    MacroObjectRef macros;
    ReadFromContents(GetObjectProperty(bar, u"Macros", macros), contents);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// Taking a flag also clears it, so an update is reported once.
bool TakeMenuFileUpdated() { return std::exchange(gFlags.menuUpdated, false); }
bool TakeToolBoxFileUpdated() { return std::exchange(gFlags.toolBoxUpdated, false); }
void ClearToolBoxFileUpdated() { gFlags.toolBoxUpdated = false; }
void ResetProjectFileFlags() { gFlags = Flags{}; }

namespace {

// The registration check's merge of the changed components into the held
// project's bars, its metadata as the file caption.
template <typename Driver>
std::int32_t MergeChanges(IUvraObject*& project, MacroValueRecord& metadata, const MacroValueRecord& changes,
                          Driver driver) {
  // The metadata serves as the caption and is changed in place, so the keys the merge sets reach
  // the caller.
  return OnHeldProject(project, [&](MacroValue& holder) {
    if (!IsRecordArray(metadata)) static_cast<MacroValue&>(metadata).MakeArray();
    return driver(holder, static_cast<MacroValue&>(metadata), changes);
  });
}

void BindQuadMerges(HostEventServiceSlots& e) {
  e.quadCheckEnded = [](std::int32_t kind) {
    if (kind == kProjectKindMenu) {
      SetMenuUpdateGuidance(true);
    } else {
      SetToolBoxUpdateGuidance(true);
    }
  };
  e.addQuadMenuEntries = [](IUvraObject*& project, MacroValueRecord& metadata, const MacroValueRecord& changes) {
    return MergeChanges(project, metadata, changes, &ApplyMenuMergeByPackage);
  };
  e.addQuadToolBoxEntries = [](IUvraObject*& project, MacroValueRecord& metadata, const MacroValueRecord& changes) {
    return MergeChanges(project, metadata, changes, &ApplyToolBoxMergeByPackage);
  };
  // The menu bars saved into the file as a version update to the version it
  // has: the system's new bars added, nothing of the table selected.
  e.saveSettingsProject = [](IUvraObject*& project, MacroValueRecord& metadata, std::int32_t kind, std::int32_t newVersion,
                             std::int32_t oldVersion) {
    return OnHeldProject(project, [&](MacroValue& holder) {
      MacroValue system;
      GetSystemProjectCaption(system);
      if (!IsRecordArray(metadata)) static_cast<MacroValue&>(metadata).MakeArray();
      return UpdateFileVersion(holder, kind, system, static_cast<MacroValue&>(metadata), newVersion, oldVersion);
    });
  };
}

}  // namespace

// Has to run before the host's slots lead to the functions here and before macros can call
// TBX_ISTBXFILE.
void BindProjectFileChecks() {
  HostEventServiceSlots& e = HostEventServices();
  BindQuadMerges(e);
  e.prepareSettingsFileWrite = &PrepareSettingsFileWrite;
  e.setUpFromProject = &SetUpMenuFromProject;
  // This slot only looks at the flags; clearing them is left to the next slot, whereas the Take
  // functions do both at once.
  e.quadOneShotFlags = [] { return gFlags.menuUpdated || gFlags.toolBoxUpdated ? 1 : 0; };
  e.clearQuadOneShotFlags = [] { gFlags = Flags{}; };
  static_cast<void>(BindLibraryFunction(u"TBX_ISTBXFILE", &IsToolBoxFileFunction));
}

}  // namespace mavo::mavolib

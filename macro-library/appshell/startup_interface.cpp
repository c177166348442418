/*
 * Builds the start-up interface by calling the host's objects by member name, so that little here
 * is bound to a fixed host interface. InitializeStatusBar fills the status bar from a table and
 * then adds the function-key rows, which need the controls to exist already. InitializeMenus tries
 * the registered menu file through LoadMenuFile and falls back to the home folder's file when that
 * gives a failing code. CheckQuadRegistration compares the registration array with the copy stored
 * in a settings file, merges the differences and stamps the file with the new state. The
 * registration value and the two check flags are shared by the whole library and last between
 * calls.
 */
#include "macro-library/appshell/startup_interface.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/result.h"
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

constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kLink[] = u"Link";
constexpr char16_t kLinkSpace[] = u"LinkSpace";
constexpr char16_t kBorderStyle[] = u"BorderStyle";
constexpr char16_t kVariableSize[] = u"VariableSize";
constexpr char16_t kKindNumber[] = u"KindNumber";
constexpr char16_t kSampleProgId[] = u"OV.TxtAtrSampleCtrl.1";
constexpr char16_t kSampleMacros[] = u"StBarCTRL";
constexpr char16_t kEightSpaces[] = u"        ";
constexpr char16_t kMenuProjectName[] = u"MENU";
constexpr std::int32_t kAuto = -1;
constexpr std::int32_t kRowTop = 4;
// Serves as DmyGadget's left position in the table below.
constexpr std::int32_t kDummyWidth = 5;
constexpr std::int32_t kStartGadgetGap = 5;
constexpr std::int32_t kRowHeightExtra = 6;
constexpr std::int32_t kSampleKind = 10;
constexpr std::int32_t kSaveFlags = 0x80002;

// What a status-bar control gets put after it is added; -2 leaves a
// member alone.
constexpr std::int32_t kLeave = -2;
// visible and variableSize hold three states: -2 leaves the member alone, 0 puts false and any
// other number puts true. link, linkSpace and borderStyle go to the control as the numbers they
// are.
struct ControlRow {
  const char16_t* progId;
  const char16_t* name;
  const char16_t* caption;
  std::int32_t left, top;  // -1 for the bar's choice; StartGadget's left is computed
  std::int32_t visible, link, linkSpace, borderStyle, variableSize;
};
// Controls are added in this order, and the row numbers defined after the table point into it. A
// row put in or moved shifts them, so both places change together.
constexpr ControlRow kControlRows[] = {
    {u"", u"RIGHT", u" ", kAuto, kRowTop, 0, 3, kLeave, 0, kLeave},
    {u"", u"RIGHT2", u" ", kAuto, kAuto, 0, 3, 150, 0, kLeave},
    {u"", u"DmyGadget", u" ", kDummyWidth, kRowTop, kLeave, kLeave, kLeave, 0, kLeave},
    {u"", u"OV_CAPS", u"CAPS", kAuto, kAuto, 0, 1, kLeave, kLeave, 0},
    {u"", u"StartGadget", u" ", kAuto, kRowTop, kLeave, kLeave, kLeave, 0, kLeave},
    {u"", u"InputMode", u" ", kAuto, kAuto, 0, 1, kLeave, kLeave, kLeave},
    {u"", u"Zudozu", u" ", kAuto, kAuto, 0, 1, kLeave, kLeave, kLeave},
    {u"", u"ZudozuKei_1", u" ", kAuto, kAuto, 0, 1, kLeave, 0, kLeave},
    {kSampleProgId, u"ZudozuKei_2", kEightSpaces, kAuto, kAuto, 0, 1, kLeave, kLeave, 0},
    {u"", u"ZudozuKei_3", u" ", kAuto, kAuto, 0, 1, kLeave, kLeave, kLeave},
    {u"", u"ZudozuKei_4", u" ", kAuto, kAuto, 0, 1, kLeave, kLeave, kLeave},
    {u"", u"OV_MENU_HELP", u" ", kAuto, kAuto, kLeave, 1, 5, 0, kLeave},
    {u"", u"ComHistory", u" ", kAuto, kAuto, 0, 1, 2, 0, kLeave},
    {u"", u"Guidance", u" ", kAuto, kAuto, 0, 1, 5, 0, kLeave},
    {u"", u"Guidance2", u" ", kAuto, kAuto, 0, 1, 5, 0, kLeave},
};
// The first two must stay neighbours, because InitializeStatusBar stores their widths at i -
// kDummyRow: row 2 goes to 0 and row 3 to 1. Both must also stay ahead of StartGadget, whose left
// is computed from those widths.
constexpr std::size_t kDummyRow = 2, kCapsRow = 3, kStartGadgetRow = 4, kSampleRow = 8;

// One flag for each settings kind, set to 1 when CheckQuadRegistration reaches its end, with a
// failing code as well as with 0.
QuadCheckState gQuad{0, 0};

// In storage that is never destroyed (the library empties it as it unloads),
// so no destructor runs after the runtime it calls is gone.
MacroValue& QuadRegInfo() {
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  // Constructed on the first call and kept from then on. Emptying it with Reset leaves a live
  // object, so it can be filled again later.
  static MacroValue* info = new (storage) MacroValue;
  return *info;
}

HostEventServiceSlots& E() { return HostEventServices(); }

// Adds one control and hands back its object through the caller's holder. The value that received
// it ends with this function, so the holder has to stay in scope for as long as the returned
// pointer is used.
IUvraObject* AddControl(IUvraObject* controls, const char16_t* progId, const char16_t* name, const char16_t* caption,
                        std::int32_t left, std::int32_t top, MacroObjectRef& holder) {
  MacroValue made;
  static_cast<void>(CallMethodByName(controls, u"Add", &made,
                                     {MacroCallArg::Text(progId), MacroCallArg::Text(name), MacroCallArg::Text(caption),
                                      MacroCallArg::Long(left), MacroCallArg::Long(top), MacroCallArg::Long(kAuto),
                                      MacroCallArg::Long(kAuto)}));
  return TakeObject(made, holder);
}

// For the RIGHT row this puts Visible false, Link 3 and BorderStyle 0, while LinkSpace and
// VariableSize keep what the control came with.
void PutRow(IUvraObject* control, const ControlRow& row) {
  if (row.visible != kLeave) PutBoolMember(control, kVisible, row.visible != 0);
  if (row.link != kLeave) PutLongMember(control, kLink, row.link);
  if (row.linkSpace != kLeave) PutLongMember(control, kLinkSpace, row.linkSpace);
  if (row.borderStyle != kLeave) PutLongMember(control, kBorderStyle, row.borderStyle);
  if (row.variableSize != kLeave) PutBoolMember(control, kVariableSize, row.variableSize != 0);
}

std::int32_t DisplayType(IUvraObject* controls, std::int32_t kind) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(controls, u"GetDisplayType", &answer, {MacroCallArg::Long(kind)}));
  return answer.ToLong();
}

// The collection counts from 1, so at least one control must have been added before this is
// called.
std::int32_t FirstControlHeight(IUvraObject* controls) {
  MacroValue first;
  CallDefaultMember(controls, first, {MacroCallArg::Long(1)});
  MacroObjectRef holder;
  return GetLongProperty(TakeObject(first, holder), u"Height");
}

void CreateFunctionKeyRows(IUvraObject* bar, IUvraObject* controls) {
  const std::int32_t h = FirstControlHeight(controls);
  static_cast<void>(DisplayType(controls, 2));
  // With h = 16 the rows are 5, 26, 64, 16, 5, 5 and 5, 26, 40, 16, 10, 10. The halving drops a
  // remainder: h = 15 gives 37 in the second row. The products are formed in 64 bits so that they
  // cannot overflow before the cast below narrows them.
  const std::int64_t rows[2][6] = {{5, h + 10LL, 4LL * h, h, 5, 5}, {5, h + 10LL, (5LL * h) / 2, h, 10, 10}};
  for (const auto& row : rows) {
    MacroCallArg args[6] = {MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                            MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty()};
    for (int i = 0; i < 6; ++i) args[i] = MacroCallArg::Long(static_cast<std::int32_t>(row[i]));
    static_cast<void>(CallMethodByName(bar, u"CreateFunctionKey", nullptr,
                                       {args[0], args[1], args[2], args[3], args[4], args[5]}));
  }
  MacroObjectRef holder;
  // Starts hidden with its caption already in place, and takes its KindNumber from the
  // collection's own answer for display type 1 instead of a constant.
  IUvraObject* mark = AddControl(controls, u"", u"OV_KEY_MARK", u"SHIFT", kAuto, kAuto, holder);
  PutBoolMember(mark, kVisible, false);
  PutLongMember(mark, kLink, 1);
  PutLongMember(mark, kBorderStyle, 0);
  PutLongMember(mark, kKindNumber, DisplayType(controls, 1));
}

// A step whose room is not built yet is not a menu file that failed: it
// stays "not done" for the caller to see.
bool IsNotDone(const platform::MacroRuntimeError& e) { return e.code() == platform::E_NOTIMPL; }

void InitSl(MacroArgList&, MacroValue&) { InitializeStatusBar(); }
// The macro gets the code as a number, but a step that is not built yet still ends the call by an
// exception, since InitializeMenus passes that one on.
void MenuInitialize(MacroArgList&, MacroValue& result) { result.SetLong(InitializeMenus()); }

// Null counts as no array, so the result of a failed lookup can be passed straight in. The type is
// tested on a dereferenced view, not on the record itself.
bool IsArray(const MacroValueRecord* value) {
  if (!value) return false;
  MacroValue view;
  view.CopyViewDeref(*value);
  return view.Type() == platform::kMacroArray;
}

bool Truth(const MacroValueRecord& value) {
  MacroValue view;
  view.CopyViewDeref(value);
  return view.ToBool();
}

// The registration array's element of (index or key).
const MacroValueRecord* QuadElement(const MacroValueRecord& array, std::int32_t index, std::u16string_view key) {
  MacroValue view;
  view.CopyViewDeref(array);
  // An empty key means the element is known by its number. The result is null when the array has
  // no such element, and callers must test for that.
  return key.empty() ? platform::MacroArrayFindIndex(view, index) : platform::MacroArrayFindKey(view, key);
}

// Index and key are used as in QuadElement, so a change is filed under the same number or name
// that it has in the registration array.
void StoreQuad(MacroValueRecord& changes, std::int32_t index, std::u16string_view key, bool value) {
  MacroValue v;
  v.SetBool(value);
  MacroValueRecord* slot = key.empty() ? platform::MacroArraySlotByIndex(changes, index)
                                       : platform::MacroArraySlotByKey(changes, key);
  // The slot may hold an earlier value, which is let go before the new one is copied in.
  platform::MacroResetValue(*slot);
  platform::MacroCopyValue(*slot, v);
}

}  // namespace

void InitializeStatusBar() {
  MacroObjectRef barHolder, controlsHolder;
  IUvraObject* bar = TakeGlobalObject(kHostStatusBar, barHolder);
  IUvraObject* controls = GetObjectProperty(bar, kControls, controlsHolder);
  // The widths of DmyGadget and OV_CAPS, filled in as those rows pass and read when StartGadget's
  // turn comes.
  std::int32_t widths[2] = {0, 0};
  for (std::size_t i = 0; i < std::size(kControlRows); ++i) {
    const ControlRow& row = kControlRows[i];
    std::int32_t left = row.left;
    if (i == kStartGadgetRow) {
      // Widths of 8 and 40 put StartGadget at 8 + 40 + 5 = 53. The sum is made in 64 bits, and
      // HeldLength brings it back to a 32-bit length.
      left = HeldLength(static_cast<std::int64_t>(widths[0]) + widths[1] + kStartGadgetGap);
    }
    // A fresh holder for each row, so a control's reference is given up before the next one is
    // added.
    MacroObjectRef holder;
    IUvraObject* control = AddControl(controls, row.progId, row.name, row.caption, left, row.top, holder);
    PutRow(control, row);
    // Read after PutRow, so the width is the one the control has with its border and size settings
    // applied.
    if (i == kDummyRow || i == kCapsRow) widths[i - kDummyRow] = GetLongProperty(control, u"Width");
    if (i == kSampleRow) {
      PutLongMember(control, kKindNumber, kSampleKind);
      CallShellService(E().attachStatusBarControlMacros, control, kSampleMacros);
      // The sample's drawing settings belong to the object behind the status-bar control's Control
      // member, so they are put there and not on the control itself.
      MacroObjectRef inner;
      IUvraObject* sample = GetObjectProperty(control, u"Control", inner);
      PutLongMember(sample, u"DisplayType", 1);
      PutLongMember(sample, u"LineStyle", 1);
    }
  }
  CreateFunctionKeyRows(bar, controls);
  // The height is asked for again instead of being kept from the function-key step, so a change
  // made by that step counts. A control 16 high gives a row of 22.
  SetStatusRowHeight(HeldLength(static_cast<std::int64_t>(FirstControlHeight(controls)) + kRowHeightExtra));
}

// Makes at most two attempts. The result is 0, the first attempt's code when there is no other
// file to try, or the second attempt's code. Runtime errors become the menu-file message, except
// for a step that is not built yet, which goes on to the caller as an exception.
std::int32_t InitializeMenus() {
  try {
    MacroObjectRef application;
    static_cast<void>(TakeGlobalObject(kHostApplication, application));
    MacroStringRef registered;
    GetGeneralFilesText(u"Menu", registered);
    const std::u16string menu(registered.GetText(), registered.GetLength());
    const std::int32_t code = LoadMenuFile(menu);
    // Any other code leads to the fallback, whether it came from opening the file or from setting
    // it up.
    if (code == 0) return 0;
    MacroValue home;
    CallLibraryFunction(u"GETUSERHOMEDIRECTORY", home, {});
    // The name is appended directly, so the folder's text has to end with its own separator.
    const std::u16string userMenu = ValueText(home) + kHomeMenuFileName;
    // The file that just failed is the fallback itself. Loading it again would gain nothing, so
    // the first code stands.
    if (menu == userMenu) return code;
    MacroObjectRef projectsHolder;
    IUvraObject* projects = TakeGlobalObject(kHostProjects, projectsHolder);
    const std::int32_t count = GetLongProperty(projects, u"Count");
    // A project named MENU still in the host's list is taken out before the second attempt. The
    // loop stops at the first match, because count and the indexes no longer fit the list after a
    // removal.
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroValue got;
      static_cast<void>(CallMethodByName(projects, u"Item", &got, {MacroCallArg::Long(i)}));
      MacroObjectRef holder;
      if (GetTextProperty(TakeObject(got, holder), u"Name") != kMenuProjectName) continue;
      static_cast<void>(CallMethodByName(projects, u"Remove", nullptr, {MacroCallArg::Text(kMenuProjectName)}));
      break;
    }
    MacroValue ignored;
    // The home file's name is handed over before it is loaded, and it is not taken back if that
    // load fails too.
    CallLibraryFunction(u"SETMENUFILENAME", ignored, {MacroCallArg::Text(userMenu.c_str())});
    return LoadMenuFile(userMenu);
  } catch (const platform::MacroRuntimeError& e) {
    if (IsNotDone(e)) throw;
    // The failure is reported by the code alone from here on, so the runtime's stored error is
    // cleared and cannot be mistaken for a later one.
    platform::MacroClearLastError();
    return static_cast<std::int32_t>(kMessageMenuFileFailed);
  }
}

// Opens the menu project, sets the menus up from it and closes it again, then supplies the
// grey-out cache. The project's reference is owned here, so each way out after the opening has to
// go through close.
std::int32_t LoadMenuFile(const std::u16string& file) {
  IUvraObject* project = nullptr;
  // Does nothing once the pointer is null, so the handler can call it whether or not the project
  // was opened or already closed.
  const auto close = [&project] {
    if (!project) return;
    static_cast<void>(CallMethodByName(project, u"Close", nullptr));
    project->Release();
    project = nullptr;
  };
  try {
    // A missing file is not an error by itself: it is created first and then opened like any
    // other.
    if (!IsExistingFile(file)) CallShellService(E().createMenuFile, file);
    if (CallShellService(E().openSettingsProject, file, kSettingsKindMenu, project) < 0) {
      close();
      return static_cast<std::int32_t>(kMessageMenuFileFailed);
    }
    // Any nonzero code ends the load and is returned as it is, which InitializeMenus takes as a
    // failed attempt.
    if (const std::int32_t code = CallShellService(E().setUpFromProject, project, 0, 1)) {
      close();
      return code;
    }
    CallShellService(E().prepareMenuBars);
    // The project keeps its metadata array in Caption. It is read now because the project is
    // closed before the CACHE entry is needed.
    MacroValue metadata;
    static_cast<void>(GetPropertyByName(project, u"Caption", metadata));
    // No bar is a permitted answer, and then there is nothing to show or activate. A bar that is
    // returned carries a reference, which is released here.
    if (IUvraObject* bar = CallShellService(E().buildMainMenuBar, 0)) {
      CallShellService(E().showMenuBar);
      static_cast<void>(CallMethodByName(bar, u"Activate", nullptr));
      bar->Release();
    }
    if (IUvraObject* again = CallShellService(E().buildMainMenuBar, 1)) again->Release();
    close();
    MacroObjectRef status;
    IUvraObject* s = TakeGlobalObject(kHostMavoStatus, status);
    // The result points into metadata, which therefore has to stay alive and unchanged until the
    // cache has been put. The lookup is skipped when Caption held no array.
    const MacroValueRecord* cache = metadata.Type() == platform::kMacroArray ? FindSettingValue(metadata, u"CACHE") : nullptr;
    // A cache stored in the file saves building one. When it has to be built, a failing code ends
    // the load here, with the project closed and the menus already made.
    if (IsArray(cache)) {
      static_cast<void>(PutPropertyByName(s, u"MenubarGrayoutCache", {MacroCallArg::Array(cache)}));
    } else if (const std::int32_t code = CallShellService(E().buildMenubarGrayoutCache)) {
      return code;
    }
    CallShellService(E().showMenuBar);
    CallShellService(E().refreshProofreadingFlags);
    CallShellService(E().addInPlaceClientMenu);
    return 0;
  } catch (const platform::MacroRuntimeError& e) {
    // The project is closed before the error is sorted, so the rethrown case does not leave it
    // open either.
    close();
    if (IsNotDone(e)) throw;
    platform::MacroClearLastError();
    return static_cast<std::int32_t>(kMessageMenuFileFailed);
  }
}

// Collects in changes just the components whose state differs. With 1 and 2 saved as true, and 1
// true and 2 false now, changes holds 2 = false alone. A negative code from the merge leaves the
// stored registration as it was, so a later check of the file finds the same differences and can
// try again.
std::int32_t CheckQuadRegistration(IUvraObject*& project, std::int32_t kind, MacroValueRecord& metadata) {
  MacroValue changes;
  changes.MakeArray();
  // Called for its effect: it fills the shared value that the lines below read directly.
  static_cast<void>(QuadRegistration());
  bool changed = false;
  std::int32_t code = 0;
  // Null when the file has no Quad entry yet. Otherwise it points into metadata, so it must not be
  // used after the writes to metadata further down.
  const MacroValueRecord* saved = FindSettingValue(metadata, u"Quad");
  if (QuadRegInfo().Type() == platform::kMacroArray) {
    // The one-shot flags matter just for a file without saved registration, and the service may be
    // unbound, which counts as no flags.
    const bool oneShot = !saved && E().quadOneShotFlags && E().quadOneShotFlags() != 0;
    platform::MacroArrayVisit(QuadRegInfo(), [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& v) {
      const bool now = Truth(v);
      if (saved) {
        const MacroValueRecord* before = QuadElement(*saved, index, key);
        // A component the saved array does not know counts as changed even when it is not
        // installed now. The walk follows the current registration, so an entry found in the saved
        // array alone is not looked at.
        if (before && Truth(*before) == now) return;
        changed = true;
        StoreQuad(changes, index, key, now);
        return;
      }
      // With nothing to compare against, installed components are enough. The one-shot flags bring
      // in the others as well, stored as false.
      if (now || oneShot) StoreQuad(changes, index, key, now);
    });
  }
  if (!saved) {
    // Forces the write even if no component is installed, so that the file gets its Quad entry and
    // can be compared next time.
    changed = true;
    if (E().clearQuadOneShotFlags) E().clearQuadOneShotFlags();
  }
  if (changed) {
    // Remembered before the project is reopened for writing, and handed back after the save to
    // restore the earlier mode.
    const std::int32_t readOnly = GetLongProperty(project, u"ReadOnly");
    code = CallShellService(E().prepareSettingsFileWrite, project, kind, 0);
    if (code == 0) {
      // Nothing to merge is normal for a file being stamped for the first time. The Quad entry is
      // still written below.
      if (platform::MacroArrayCount(changes) > 0) {
        if (kind == kSettingsKindMenu) {
          code = CallShellService(E().addQuadMenuEntries, project, metadata, changes);
          // A merge that stopped half-way is not saved.
          if (code >= 0) {
            code = CallShellService(E().saveSettingsProject, project, metadata, kSettingsKindMenu, kSaveFlags, kSaveFlags);
          }
        } else {
          // Unlike the menu branch this does not save at once: the entries and the ImageSave
          // setting go out with the Save call below.
          code = CallShellService(E().addQuadToolBoxEntries, project, metadata, changes);
          MacroValue no;
          no.SetBool(false);
          MacroValueRecord* image = platform::MacroArraySlotByKey(metadata, u"ImageSave");
          platform::MacroResetValue(*image);
          platform::MacroCopyValue(*image, no);
        }
      }
      if (code >= 0) {
        MacroValueRecord* quad = platform::MacroArraySlotByKey(metadata, u"Quad");
        platform::MacroResetValue(*quad);
        // The whole registration is stored, not just the changes, because the next check compares
        // against every element of it.
        platform::MacroCopyValue(*quad, QuadRegInfo());
        static_cast<void>(PutPropertyByName(project, u"Caption", {MacroCallArg::Array(&metadata)}));
        bool savedOk = true;
        // A failing save is handled here so that the check still reaches its end: the service
        // called in the handler supplies the code, and the project is not reopened in its earlier
        // mode.
        try {
          static_cast<void>(CallMethodByName(project, u"Save", nullptr));
        } catch (const platform::MacroRuntimeError&) {
          platform::MacroClearLastError();
          code = CallShellService(E().settingsSaveFailed);
          savedOk = false;
        }
        if (savedOk) code = CallShellService(E().prepareSettingsFileWrite, project, kind, readOnly);
      }
    }
  }
  (kind == kSettingsKindMenu ? gQuad.menuChecked : gQuad.toolBoxChecked) = 1;
  // Reached with failing codes too, so this notice and the flag above say that the check ran, not
  // that it succeeded. An exception skips both.
  if (E().quadCheckEnded) E().quadCheckEnded(kind);
  // Mode 1 leaves the metadata untouched; the call just removes the tool bars.
  if (kind == kSettingsKindToolBox) ClearToolBars(metadata, 1);
  return code;
}

void ClearToolBars(MacroValueRecord& status, std::int32_t mode) {
  MacroObjectRef application, barsHolder;
  IUvraObject* bars = GetObjectProperty(TakeGlobalObject(kHostApplication, application), kHostToolBars, barsHolder);
  // The status has to be asked for before the loop below, while the bars it describes are still
  // there.
  if (mode != 1) {
    const std::u16string demanded = GetTextProperty(bars, u"DemandStatus");
    MacroValue text;
    MacroStringRef s(demanded.c_str());
    text.SetString(s);
    MacroValueRecord* slot = platform::MacroArraySlotByKey(status, u"Status");
    platform::MacroResetValue(*slot);
    platform::MacroCopyValue(*slot, text);
  }
  const std::int32_t count = GetLongProperty(bars, u"Count");
  for (std::int32_t i = 0; i < count; ++i) {
    // The index stays at 1 because the remaining bars move down after each removal: three bars are
    // emptied by removing number 1 three times. Counting upwards would skip some.
    static_cast<void>(CallMethodByName(bars, u"Remove", nullptr, {MacroCallArg::Long(1)}));
  }
}

QuadCheckState QuadCheckStateForTests() { return gQuad; }

void BindStartupInterfaceFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITSL", &InitSl));
  static_cast<void>(BindLibraryFunction(u"MENUINITIALIZE", &MenuInitialize));
}

// A later QuadRegistration call finds no array and asks the status object again.
void ReleaseQuadRegistrationInfo() { QuadRegInfo().Reset(); }

// Only an array counts as an answer worth keeping; anything else is asked for again on the next
// call. The reference is to the shared value, so its content changes when that value is reset.
const MacroValueRecord& QuadRegistration() {
  if (QuadRegInfo().Type() != platform::kMacroArray) {
    MacroObjectRef status;
    QuadRegInfo().Reset();
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetQuadRegInfo", &QuadRegInfo()));
  }
  return QuadRegInfo();
}

void ResetStartupInterfaceForTests() {
  SetStatusRowHeight(0);
  gQuad = {0, 0};
  QuadRegInfo().Reset();
}

}  // namespace mavo::mavolib

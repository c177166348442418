/*
 * Writes the tool bars back to the tool-box file and then saves the user icons. Both the
 * TBX_SAVETOOLBOX macro and a shell-service hook come in through SaveToolBoxFile, which leaves the
 * bars alone while some are still shown from images. WriteToolBoxFile drops the elements whose
 * bars are gone, has WriteBar store the remaining bars and gather their visibility in one array,
 * and puts that array into the project's caption before saving. The result is 0 for success and 1
 * for failure.
 */
#include "macro-library/commandui/toolbox/toolbox_save.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/commandui/toolbox_control_table.h"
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

constexpr std::int32_t kWriteMode = 0;
// Remains in force only when there are no tool bars at all, since the loop replaces it with the
// width of each bar it visits.
constexpr std::int32_t kDefaultButtonWidth = 27;
// The graph tool bars come back hidden whatever they were at quit.
constexpr const char16_t* kAlwaysHidden[] = {u"グラフ", u"グラフ作図"};

// An element stays when a record knows it by its file name and that record's
// tool bar still has that name.
bool ElementStays(const std::u16string& name) {
  const std::int32_t n = GetToolBoxTableCount();
  for (std::int32_t k = 1; k <= n; ++k) {
    // The first record with this file name decides; later ones with the same name are not looked
    // at. A bar renamed since then fails the comparison and its element is dropped.
    if (GetToolBoxTableName(k) == name) return GetToolBoxGroupName(k) == name;
  }
  return false;
}

// Works in two passes because removal shifts the positions: taking A out of A, B, C makes B item 1
// while the loop moves on to 2, and B would be missed. The names are therefore gathered first and
// removed afterwards.
void DropStaleElements(IUvraObject* project, IUvraObject* elements) {
  std::vector<std::u16string> stale;
  const std::int32_t count = GetLongProperty(elements, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    CallDefaultMember(elements, item, {MacroCallArg::Long(i)});
    MacroObjectRef holder;
    const std::u16string name = GetTextProperty(TakeObject(item, holder), u"Name");
    if (!ElementStays(name)) stale.push_back(name);
  }
  for (const std::u16string& name : stale) {
    MacroValue item;
    CallDefaultMember(elements, item, {MacroCallArg::Text(name.c_str())});
    MacroObjectRef holder;
    // Read before Remove, because DeleteArea needs the location and the element can no longer be
    // looked up by then.
    const std::u16string location = GetTextProperty(TakeObject(item, holder), u"Location");
    static_cast<void>(CallMethodByName(elements, u"Remove", nullptr, {MacroCallArg::Text(name.c_str())}));
    static_cast<void>(CallMethodByName(project, u"DeleteArea", nullptr, {MacroCallArg::Text(location.c_str())}));
  }
}

bool ShownAtFullScreen(const std::u16string& name, const MacroValueRecord& bars) {
  if (!IsRecordArray(bars)) return false;
  MacroValue found;
  CallGlobalFunction(u"FindElement", &found, {MacroCallArg::Text(name.c_str()), MacroCallArg::Array(&bars)});
  // Both an empty result and 0 count as not found.
  return found.Type() != platform::kMacroEmpty && found.ToLong() != 0;
}

void WriteBar(IUvraObject* elements, IUvraObject* bar, const std::u16string& name,
              const MacroValueRecord& fullScreen, MacroValue& states) {
  MacroValue record;
  record.MakeArray();
  SetKeyText(record, u"Name", name);
  bool visible = GetBoolProperty(bar, u"Visible");
  // A bar on the full-screen list is saved as visible even if it is hidden at the moment. The
  // graph bars are tested after this, so for them hidden wins.
  if (ShownAtFullScreen(name, fullScreen)) visible = true;
  for (const char16_t* hidden : kAlwaysHidden) {
    if (name == hidden) visible = false;
  }
  SetKeyBool(record, u"Visible", visible);
  const std::int32_t id = GetToolBarIdByName(name);
  SetKeyLong(record, u"ID", id);
  MacroValueRecord* state = platform::MacroArraySlotByIndex(states, id);
  // A slot without a record is emptied and made an array before the key is written. An existing
  // record is kept and only its Visible key is set.
  if (!IsRecordArray(*state)) {
    platform::MacroResetValue(*state);
    static_cast<MacroValue*>(state)->MakeArray();
  }
  SetKeyBool(*state, u"Visible", visible);
  MacroObjectRef element;
  // An element already in the file has its Tag cleared, and the record built above is used only
  // for a newly added one. Visibility goes into the states array in both cases.
  if (FindElementByName(elements, name, element)) {
    static_cast<void>(PutPropertyByName(element.Get(), u"Tag", {MacroCallArg::Empty()}));
  } else {
    MacroValue added;
    static_cast<void>(CallMethodByName(elements, u"Add", &added, {MacroCallArg::Text(name.c_str())}));
    // The holder is emptied before it takes the new element. Both branches end with the element in
    // it, which the Get call below relies on.
    element.Release();
    IUvraObject* e = TakeObject(added, element);
    static_cast<void>(PutPropertyByName(e, u"Tag", {MacroCallArg::Array(&record)}));
    PutLong(e, u"TYPE", 5);
    PutLong(e, u"SubType", 3);
    PutLong(e, u"LocationType", 2);
    PutText(e, u"Location", name);
  }
  MacroValue contents;
  static_cast<void>(CallMethodByName(element.Get(), u"Get", &contents));
  MacroObjectRef contentsHolder;
  IUvraObject* code = TakeObject(contents, contentsHolder);
  static_cast<void>(CallMethodByName(bar, u"WriteTo", nullptr, {MacroCallArg::Object(code)}));
  // Uses the adjusted flag, so a graph bar gets no image even if it is on screen during the save.
  if (visible) static_cast<void>(CallMethodByName(bar, u"xovSaveImage", nullptr, {MacroCallArg::Object(code)}));
}

std::int32_t WriteToolBoxFile(bool saveImages) {
  // The save works from copies, so changes to the live lists while the bars are being written do
  // not affect it.
  MacroValue fullScreen, readTable;
  CopyInto(fullScreen, FullScreenBarList());
  CopyInto(readTable, ToolBoxReadTable());
  MacroStringRef pathText;
  GetToolBoxFilePath(pathText);
  const std::u16string path(pathText.GetText(), pathText.GetLength());
  MacroValue project;
  // A missing file is not created: the existence test fails first, the open is skipped and 1 is
  // returned.
  if (!CallGlobalBool(u"ExistFile", {MacroCallArg::Text(path.c_str())}) ||
      OpenProjectFile(path, kWriteMode, kProjectKindToolBox, project) != 0) {
    return 1;
  }
  try {
    IUvraObject* p = HeldObject(project);
    MacroObjectRef elementsHolder, barsHolder;
    IUvraObject* elements = GetObjectProperty(p, u"Elements", elementsHolder);
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    const std::u16string status = GetTextProperty(bars, u"DemandStatus");
    // Sets the reset commands' controls to 0 before any bar is written, so WriteTo meets them in
    // that state.
    RefreshAllToolControls(0);
    const std::int32_t n = ToolBarCount(bars);
    DropStaleElements(p, elements);
    std::int32_t width = kDefaultButtonWidth;
    bool hint = false;
    MacroValue states;
    BuildToolBarStateTable(states);
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef barHolder;
      IUvraObject* bar = ToolBarAt(bars, i, barHolder);
      // Taken from every bar, including those skipped below, so the last bar's hint mode and width
      // are what the caption receives.
      hint = GetBoolProperty(bar, u"HIntMode");
      width = GetLongProperty(bar, u"ButtonWidth");
      const std::u16string name = GetTextProperty(bar, u"Name");
      // A tool bar never read in stays in the file as it was.
      const MacroValueRecord* read = KeyOf(readTable, name);
      // Skips a bar whose entry in the read table is false. A bar with no entry at all is written.
      if (read && !KeyBool(readTable, name)) continue;
      WriteBar(elements, bar, name, fullScreen, states);
    }
    MacroValue caption;
    static_cast<void>(GetPropertyByName(p, u"Caption", caption));
    // An existing caption array is extended, so keys not set below survive; anything else is
    // replaced by an empty array.
    if (!IsRecordArray(caption)) MakeEmptyArray(caption);
    RemoveKey(caption, u"VisibleTable");
    SetKeyValue(caption, u"ToolBars", states);
    SetKeyText(caption, u"Status", status);
    SetKeyBool(caption, u"ImageSave", saveImages);
    if (saveImages) {
      SetKeyLong(caption, u"Size", width);
    } else {
      // Overwrites the Size of an earlier save made with images, which would otherwise stay in the
      // caption.
      SetKeyValue(caption, u"Size", MacroValue::SharedEmpty());
    }
    SetKeyBool(caption, u"Hint", hint);
    // The changes so far were made to a local value, so it has to be put back before Save for them
    // to reach the file.
    static_cast<void>(PutPropertyByName(p, u"Caption", {MacroCallArg::Array(&caption)}));
    static_cast<void>(CallMethodByName(p, u"Save", nullptr));
    static_cast<void>(CallMethodByName(p, u"Close", nullptr));
    return 0;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    CloseHeldProject(project);
    return 1;
  }
}

void SaveFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t code = SaveToolBoxFile(args.GetArg(0)->ToLong() != 0);
  result.Reset();
  result.SetLong(code);
}

}  // namespace

void RefreshAllToolControls(std::int32_t value) {
  for (const std::int32_t command : ToolBoxResetCommands()) SetToolBoxControlValue(command, value, nullptr);
}

std::int32_t SaveToolBoxFile(bool saveImages) {
  // Nothing is written when this start option is set, yet the caller sees 0, the same as after a
  // successful save.
  if (StartOptionP() != 0) return 0;
  // Bars still shown from their images have nothing read to write back.
  if (ImageToolBoxCount() == 0) {
    // A failed write returns its code at once, and the user icons are then not saved.
    if (const std::int32_t failed = WriteToolBoxFile(saveImages)) return failed;
  }
  // Reached also when the bars were skipped because of remaining images, so changed icons are
  // still saved.
  SaveUserIconsIfModified(IsToolBoxModified());
  return 0;
}

void SaveMacrosObjectAs(const std::u16string& path) {
  IUvraObject* macros = CreateEngineObject(u"OV.Macros.1");
  if (!macros) RaiseNotAvailable();
  MacroObjectRef held;
  // Held before SaveAs is called, so the new object is let go even if that call throws.
  held.Attach(macros, false);
  static_cast<void>(CallMethodByName(macros, u"SaveAs", nullptr, {MacroCallArg::Text(path.c_str())}));
}

void BindToolBoxSaveFunctions() {
  ShellServices().saveNewMacroFile = &SaveMacrosObjectAs;
  // The hook has no return value, so the save's result code is dropped; a non-zero flag asks for
  // images as well.
  ShellServices().writeBackToolBoxMenuElements = [](std::int32_t flag) { static_cast<void>(SaveToolBoxFile(flag != 0)); };
  static_cast<void>(BindLibraryFunction(u"TBX_SAVETOOLBOX", &SaveFunction));
}

}  // namespace mavo::mavolib

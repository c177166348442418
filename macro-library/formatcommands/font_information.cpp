/*
 * Makes and shares the font information objects and gives scripts access to them by name.
 * GetFontInformation fills a kind's slot on first use, creating the factory along the way, and
 * later calls return the same object. OnFontChanged tells the windows and then empties the list
 * slots, so the next request builds a fresh list from the factory that was kept.
 * ReleaseFontInformationObjects empties the factory slot as well. The pointers handed out are
 * borrowed from the slots and must not be kept across either of these.
 */
#include "macro-library/formatcommands/font_information.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kFontInformationProgId[] = u"OV.FontInformation";

// The factory and the three lists, indexed by FontInfoKind after the
// factory's slot. A type of its own: module states are one per type.
struct FontInformationSlots {
  KeptObject factory;
  std::array<KeptObject, 3> lists;
};
FontInformationSlots& Slots() { return ModuleState<FontInformationSlots>(); }

// Indexed by FontInfoKind, so the order must follow the enum: kAnsi is 1 and picks kAnsiFontFlags,
// 5151.
constexpr std::int32_t kFlagsOf[] = {kJapaneseFontFlags, kAnsiFontFlags, kAllFontFlags};

KeptObject& ListSlot(FontInfoKind kind) { return Slots().lists[static_cast<std::size_t>(kind)]; }

// The script passes no kind; each bound name has its own instance. The object is handed over with
// an added reference, so the script's value does not depend on the slot staying filled.
template <FontInfoKind Kind>
void GetFontInformationFunction(MacroArgList&, MacroValue& result) {
  IUvraObject* info = GetFontInformation(Kind);
  result.Reset();
  // Creation that gave no object: the empty object value.
  result.SetObject(info, automation::kObjectAddRef);
}

// Arguments are the font information object, the style flags and the list to fill, in that order.
// The two holders last until the fill has finished.
void EntryFontStyleListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef infoHolder, listHolder;
  IUvraObject* info = ArgumentObject(*args.GetArg(0), infoHolder);
  const std::int32_t flags = args.GetArg(1)->ToLong();
  IUvraObject* list = ArgumentObject(*args.GetArg(2), listHolder);
  FillFontStyleList(info, flags, list);
}

void OnFontChangedFunction(MacroArgList&, MacroValue&) { OnFontChanged(); }

void CreateFileListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  SetUpFileHistoryMenu(ArgumentObject(*args.GetArg(0), holder));
}

// Every window's control is told; the first that raises ends the walk.
void InformWindowsOfFontChange() {
  // A failure stays inside this function: the error is cleared and OnFontChanged goes on to drop
  // the lists even when some windows were not told.
  try {
    MacroObjectRef windowsHolder;
    IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsHolder);
    if (!windows) return;
    MacroValue walker;
    static_cast<void>(GetPropertyByName(windows, u"_NewEnum", walker));
    ForEachEnumeratedObject(walker, [](IUvraObject* window) {
      static_cast<void>(CallMethodByName(window, u"InformFontChanged", nullptr));
      // True carries the walk on to the next window.
      return true;
    });
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

}  // namespace

// The slot is written only after CreateFontInfo returned, so a call that raises leaves it empty
// and the next request tries again. The same holds when creation gives no object: null is returned
// and nothing is remembered as failed.
IUvraObject* GetFontInformation(FontInfoKind kind) {
  KeptObject& slot = ListSlot(kind);
  if (slot.Get()) return slot.Get();
  IUvraObject* factory = KeptEngineObject(Slots().factory, kFontInformationProgId);
  MacroValue made;
  static_cast<void>(CallMethodByName(factory, u"CreateFontInfo", &made,
                                     {MacroCallArg::Long(kFlagsOf[static_cast<std::size_t>(kind)]),
                                      MacroCallArg::Long(0), MacroCallArg::Long(0)}));
  MacroObjectRef holder;
  // The slot takes hold before made and holder go out of scope, and the return value is read back
  // from the slot.
  slot.Hold(TakeObject(made, holder));
  return slot.Get();
}

// Style indexes start at 1: a count of 3 asks for names 1, 2 and 3, and a count of 0 adds nothing.
// Names are appended without clearing the list, so entries already there stay in front.
void FillFontStyleList(IUvraObject* fontInfo, std::int32_t flags, IUvraObject* list) {
  MacroValue count;
  static_cast<void>(CallMethodByName(fontInfo, u"GetStyleCount", &count, {MacroCallArg::Long(flags)}));
  const std::int32_t n = count.ToLong();
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue name;
    static_cast<void>(CallMethodByName(fontInfo, u"GetStyleName", &name, {MacroCallArg::Long(flags), MacroCallArg::Long(i)}));
    const std::u16string text = ValueText(name);
    static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
  }
}

void OnFontChanged() {
  // Comes before the resets, so a list that is fetched while the windows react is dropped with the
  // others.
  InformWindowsOfFontChange();
  for (FontInfoKind kind : {FontInfoKind::kAll, FontInfoKind::kAnsi, FontInfoKind::kJapanese}) ListSlot(kind).Reset();
  SetFontListEntryFlag(false);
}

// Does not close the module for good: a later GetFontInformation creates what it needs again.
// ResetFormatCommandsForTests relies on this between runs.
void ReleaseFontInformationObjects() {
  Slots().factory.Reset();
  for (FontInfoKind kind : {FontInfoKind::kAll, FontInfoKind::kAnsi, FontInfoKind::kJapanese}) ListSlot(kind).Reset();
}

void BindFontInformationFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETJFONTINFOBJ", &GetFontInformationFunction<FontInfoKind::kJapanese>));
  static_cast<void>(BindLibraryFunction(u"GETAFONTINFOBJ", &GetFontInformationFunction<FontInfoKind::kAnsi>));
  static_cast<void>(BindLibraryFunction(u"GETFONTINFOBJ", &GetFontInformationFunction<FontInfoKind::kAll>));
  static_cast<void>(BindLibraryFunction(u"ENTRYFONTSTYLELIST", &EntryFontStyleListFunction));
  static_cast<void>(BindLibraryFunction(u"ONFONTCHANGED", &OnFontChangedFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOCREATEFILELIST", &CreateFileListFunction));
}

}  // namespace mavo::mavolib

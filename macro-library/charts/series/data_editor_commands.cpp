/*
 * Carries out the chart data editor's menu commands by calling members of a sheet object by name.
 * The macro hands the sheet over through GRH_DE_SETSHEET; the chart cache keeps it with a counted
 * reference, and the edit commands fetch it from there through OnHeldSheet. EditTarget then picks
 * what a command works on, and Caught turns a failing call into the editor's message. The menu
 * side runs apart from this: RegisterShortcutMenuFunction builds the menu from kMenuEntries, and
 * CheckGrayOutFunction uses the menu and sheet passed to it, not the held sheet.
 */
#include "macro-library/charts/series/data_editor_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/series/series_values.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Message 7557 of message module 774.
constexpr std::uint32_t kDataEditorError = 50732421;
constexpr std::int32_t kButtonSetOne = 1;
constexpr std::int32_t kPasteValues = 2;
constexpr std::int32_t kNoOperation = 0;
constexpr std::int32_t kShiftDown = 2;
constexpr std::int32_t kShiftUp = 1;
// Item numbers count the separators too. From kMenuEntries the menu runs: 1 clear, 2 separator, 3
// cut, 4 copy, 5 paste, 6 separator, 7 insert, 8 delete, 9 separator, 10 undo. Adding, moving or
// dropping an entry or a separator there means changing these four numbers as well.
constexpr std::int32_t kPasteItem = 5;
constexpr std::int32_t kInsertRowItem = 7;
constexpr std::int32_t kDeleteRowItem = 8;
constexpr std::int32_t kUndoItem = 10;
constexpr std::int32_t kMenuBarKind = 2;
constexpr std::int32_t kAddAtEnd = 1;
constexpr char16_t kMenuBarName[] = u"データ編集";

// One item of the shortcut menu. element names the entry of the current system's Elements whose
// macro the item runs, and status becomes the item's Message. The order of the table is the order
// of the menu.
struct MenuEntry {
  const char16_t* element;
  const char16_t* caption;
  const char16_t* status;
  bool separatorAfter;
};
constexpr std::array<MenuEntry, 7> kMenuEntries{{
    {u"DataEdit1", u"ﾃﾞｰﾀ消去(&B)", u"ﾃﾞｰﾀを消去します", true},
    {u"DataEdit2", u"切り取り(&T)", u"ﾃﾞｰﾀを切り取ります", false},
    {u"DataEdit3", u"ｺﾋﾟｰ(&C)", u"ﾃﾞｰﾀをｺﾋﾟｰします", false},
    {u"DataEdit4", u"貼り付け(&P)", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞからﾃﾞｰﾀを貼り付けます", true},
    {u"DataEdit5", u"項目行挿入(&I)", u"項目行を挿入します", false},
    {u"DataEdit6", u"項目行削除(&D)", u"項目行を削除します", true},
    {u"DataEdit7", u"取り消し(&U)", u"前の操作を取り消します", false},
}};

// Called from the catch block of Caught and also before any Caught is entered, so an error raised
// while the message is shown would not be caught here.
void ShowDataEditorError() { static_cast<void>(ShowErrorMessage(kDataEditorError, nullptr, kButtonSetOne, false)); }

// Runs work; a failure of its calls is cleared and shown as the data editor's message.
template <typename Work>
void Caught(Work work) {
  // Only MacroRuntimeError is handled; any other exception passes through to the caller. The work
  // stops at the failing call, and what it did before that is not rolled back.
  try {
    work();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    ShowDataEditorError();
  }
}

// The held sheet's work; without one the message is shown instead.
template <typename Work>
void OnHeldSheet(Work work) {
  // The holder lives outside Caught, so the sheet's reference outlasts the work and also the
  // message shown when the work fails.
  MacroObjectRef holder;
  IUvraObject* sheet = QueryCachedChartObject(ChartCache().dataSheet, holder);
  if (!sheet) return ShowDataEditorError();
  Caught([&] { work(sheet); });
}

// The selection of the current worksheet when it is a live object, else the current cell.
IUvraObject* EditTarget(IUvraObject* sheet, MacroObjectRef& holder) {
  // These two holders end with the function, while the result is held by the caller's holder. The
  // caller must therefore keep that holder for as long as it uses the returned pointer.
  MacroObjectRef worksheetsHolder, currentHolder;
  IUvraObject* worksheets = MemberObject(sheet, u"WorkSheets", worksheetsHolder);
  IUvraObject* current = MemberObject(worksheets, u"Current", currentHolder);
  MacroValue selections;
  if (current) static_cast<void>(GetPropertyByName(current, u"Selections", selections));
  if (HoldsObject(selections, 2)) return TakeObject(selections, holder);
  return MemberObject(sheet, u"CurrentCell", holder);
}

// Has to run before the change it is meant to cover, so the editing commands call it first, even
// before they know whether there is a target.
void StartUndoUnit(IUvraObject* sheet) { static_cast<void>(CallMethodByName(sheet, u"xovUndoStartGlobal", nullptr)); }

// Member is the method called on the edit target. Undoable starts an undo unit first; of the
// bindings below only the one for Clear sets it. Without a target the command ends silently, with
// no message.
template <const char16_t* Member, bool Undoable>
void TargetCommand(MacroArgList&, MacroValue&) {
  OnHeldSheet([](IUvraObject* sheet) {
    if (Undoable) StartUndoUnit(sheet);
    MacroObjectRef holder;
    if (IUvraObject* target = EditTarget(sheet, holder)) static_cast<void>(CallMethodByName(target, Member, nullptr));
  });
}
// Named arrays, because a string literal cannot be a template argument; an array with static
// storage can.
constexpr char16_t kClear[] = u"Clear";
constexpr char16_t kCut[] = u"Cut";
constexpr char16_t kCopy[] = u"Copy";

void PasteFunction(MacroArgList&, MacroValue&) {
  OnHeldSheet([](IUvraObject* sheet) {
    // The undo unit comes first, so it is started even when no target is found and nothing gets
    // pasted.
    StartUndoUnit(sheet);
    MacroValue own;
    static_cast<void>(CallMethodByName(sheet, u"ClpIsCvlData", &own));
    MacroObjectRef holder;
    IUvraObject* target = EditTarget(sheet, holder);
    if (!target) return;
    // The sheet's ClpIsCvlData answer picks the method: if true, PasteOptional with values only
    // and no operation, otherwise the plain Paste without arguments.
    if (own.ToBool()) {
      static_cast<void>(CallMethodByName(target, u"PasteOptional", nullptr,
                                         {MacroCallArg::Long(kPasteValues), MacroCallArg::Long(kNoOperation)}));
    } else {
      static_cast<void>(CallMethodByName(target, u"Paste", nullptr));
    }
  });
}

// Insert and delete differ only in the method name and the shift direction: Insert passes 2
// (down), Delete passes 1 (up). Both act on the target's EntireRow, so a selection of a few cells
// still moves whole rows.
template <bool Insert>
void LineFunction(MacroArgList&, MacroValue&) {
  OnHeldSheet([](IUvraObject* sheet) {
    StartUndoUnit(sheet);
    MacroObjectRef targetHolder, rowsHolder;
    IUvraObject* rows = MemberObject(EditTarget(sheet, targetHolder), u"EntireRow", rowsHolder);
    if (!rows) return;
    static_cast<void>(CallMethodByName(rows, Insert ? u"Insert" : u"Delete", nullptr,
                                       {MacroCallArg::Long(Insert ? kShiftDown : kShiftUp)}));
  });
}

// For commands that act on the sheet as a whole: no edit target is looked up and no undo unit is
// started, which matters because the members bound here work on the undo record itself.
template <const char16_t* Member>
void SheetMemberFunction(MacroArgList&, MacroValue&) {
  OnHeldSheet([](IUvraObject* sheet) { static_cast<void>(CallMethodByName(sheet, Member, nullptr)); });
}
constexpr char16_t kUndoGlobal[] = u"xovUndoGlobal";
constexpr char16_t kUndoDispose[] = u"xovUndoDisposeGlobal";

void SetSheetFunction(MacroArgList& args, MacroValue&) {
  Caught([&] {
    MacroObjectRef holder;
    IUvraObject* sheet = ArgumentObject(*args.GetArg(0), holder);
    // The new reference is taken before the old one is released. If the macro passes the sheet
    // that is already held, releasing first could destroy it before it is stored again. An
    // argument that yields no object leaves the slot empty.
    if (sheet) sheet->AddRef();
    ReleaseDataEditorSheet();
    ChartCache().dataSheet = sheet;
  });
}

void ReleaseSheetFunction(MacroArgList&, MacroValue&) { ReleaseDataEditorSheet(); }

void SyntaxErrorFunction(MacroArgList&, MacroValue&) { ShowDataEditorError(); }

// Has its own Caught inside the caller's. A failure on one item shows the message and returns
// normally, so CheckGrayOutFunction goes on with its remaining items.
void EnableItem(IUvraObject* menu, std::int32_t item, bool on) {
  Caught([&] {
    MacroObjectRef menusHolder;
    IUvraObject* menus = MemberObject(menu, u"Menus", menusHolder);
    if (!menus) return;
    MacroValue entry;
    CallDefaultMember(menus, entry, {MacroCallArg::Long(item)});
    MacroObjectRef entryHolder;
    if (IUvraObject* e = TakeObject(entry, entryHolder)) static_cast<void>(PutPropertyByName(e, u"Enabled", {MacroCallArg::Bool(on)}));
  });
}

// (menu, sheet): row 1 has no line to insert before or delete.
void CheckGrayOutFunction(MacroArgList& args, MacroValue&) {
  Caught([&] {
    MacroObjectRef menuHolder, sheetHolder;
    IUvraObject* menu = ArgumentObject(*args.GetArg(0), menuHolder);
    IUvraObject* sheet = ArgumentObject(*args.GetArg(1), sheetHolder);
    // A missing menu or sheet ends the call without a message, unlike the commands on the held
    // sheet.
    if (!menu || !sheet) return;
    MacroObjectRef worksheetsHolder, currentHolder, cellHolder;
    IUvraObject* worksheets = MemberObject(sheet, u"WorkSheets", worksheetsHolder);
    IUvraObject* current = MemberObject(worksheets, u"Current", currentHolder);
    MacroObjectRef selectionHolder;
    IUvraObject* selection = MemberObject(current, u"Selections", selectionHolder);
    // The first row of the selection decides, or the current cell when there is no selection. A
    // selection of rows 1 to 3 gives row 1 and greys insert and delete; one of rows 2 to 3 leaves
    // both enabled.
    IUvraObject* cell = selection ? MemberObject(selection, u"Rows", cellHolder, {MacroCallArg::Long(1)})
                                  : MemberObject(sheet, u"CurrentCell", cellHolder);
    // Without a cell the row is 0, which is not 1, so both line items stay enabled.
    const std::int32_t row = cell ? GetLongProperty(cell, u"RowNo") : 0;
    EnableItem(menu, kInsertRowItem, row != 1);
    EnableItem(menu, kDeleteRowItem, row != 1);
    MacroValue canPaste;
    static_cast<void>(CallMethodByName(sheet, u"ClpCanPaste", &canPaste));
    EnableItem(menu, kPasteItem, canPaste.ToBool());
    EnableItem(menu, kUndoItem, GetLongProperty(sheet, u"xovUndoMode") != 0);
  });
}

void RegisterShortcutMenuFunction(MacroArgList&, MacroValue&) {
  Caught([] {
    // The holders are declared ahead of the objects they keep, so the whole chain down to the menu
    // collection stays referenced until the loop has finished.
    MacroObjectRef projectsHolder, systemHolder, barsHolder, barHolder, menusHolder;
    IUvraObject* projects = TakeGlobalObject(u"Projects", projectsHolder);
    IUvraObject* system = MemberObject(projects, u"SystemCurrent", systemHolder);
    IUvraObject* application = GetApplicationObject();
    MacroObjectRef applicationHolder;
    applicationHolder.Attach(application, false);
    IUvraObject* bars = MemberObject(application, u"MenuBars", barsHolder);
    if (!bars) return;
    MacroValue bar;
    static_cast<void>(CallMethodByName(bars, u"Add", &bar, {MacroCallArg::Text(kMenuBarName), MacroCallArg::Long(kMenuBarKind)}));
    IUvraObject* menus = MemberObject(TakeObject(bar, barHolder), u"Menus", menusHolder);
    if (!menus) return;
    for (const MenuEntry& e : kMenuEntries) {
      MacroObjectRef elementHolder, itemHolder, macrosHolder;
      // Stays empty when the system has no element of that name. The item is added all the same,
      // and ReadFrom is then given the empty value.
      MacroValue macro;
      if (IUvraObject* element = MemberObject(system, u"Elements", elementHolder, {MacroCallArg::Text(e.element)})) {
        static_cast<void>(CallMethodByName(element, u"Get", &macro));
      }
      MacroValue item;
      static_cast<void>(CallMethodByName(menus, u"AddItem", &item,
                                         {MacroCallArg::Text(e.caption), MacroCallArg::Text(u""), MacroCallArg::Long(0),
                                          MacroCallArg::Long(kAddAtEnd)}));
      if (IUvraObject* added = TakeObject(item, itemHolder)) {
        static_cast<void>(PutPropertyByName(added, u"Message", {MacroCallArg::Text(e.status)}));
        if (IUvraObject* macros = MemberObject(added, u"Macros", macrosHolder)) {
          static_cast<void>(CallMethodByName(macros, u"ReadFrom", nullptr, {MacroCallArg::Reference(&macro)}));
        }
      }
      // Appended right after its item, since everything is added at the end; the item numbers used
      // for greying rest on this.
      if (e.separatorAfter) static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAddAtEnd)}));
    }
  });
}

}  // namespace

// Also used by SetSheetFunction before it stores a new sheet, so it runs with an empty slot when
// no sheet was held.
void ReleaseDataEditorSheet() { static_cast<void>(ReleaseInterfaceSlot(ChartCache().dataSheet)); }

// The names are what macros call, so they must stay as they are. The bound functions leave their
// result value untouched.
void BindDataEditorFunctions() {
  static_cast<void>(BindLibraryFunction(u"GRH_DE_SETSHEET", &SetSheetFunction));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_RELEASESHEET", &ReleaseSheetFunction));
  // Despite its name this command only calls xovUndoDisposeGlobal on the held sheet.
  static_cast<void>(BindLibraryFunction(u"GRH_DE_SETKEIRETU", &SheetMemberFunction<kUndoDispose>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_DELETE", &TargetCommand<kClear, true>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_CUT", &TargetCommand<kCut, false>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_COPY", &TargetCommand<kCopy, false>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_PASTE", &PasteFunction));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_LINEINSERT", &LineFunction<true>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_LINEDELETE", &LineFunction<false>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_UNDO", &SheetMemberFunction<kUndoGlobal>));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_CHECKGRAYOUTMODE", &CheckGrayOutFunction));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_REGISTSHORTCUTMENU", &RegisterShortcutMenuFunction));
  static_cast<void>(BindLibraryFunction(u"GRH_DE_SYNTAXERRORMSG", &SyntaxErrorFunction));
}

}  // namespace mavo::mavolib

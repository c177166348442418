/*
 * Builds two menus for macros, the list of external file converters and the edit popup, and hands
 * out two engine objects. The converter list is read from the file settings once and kept in the
 * module state; the same array holds the names under 0, 1, 2 and so on and each converter's
 * command under its name, which is how the menu builder pairs them. The engine objects are made on
 * first use and kept there too, until ReleaseConverterMenuObjects empties everything. The edit
 * popup is not kept here: the application's menu bars hold it under a fixed name.
 */
#include "macro-library/files/converter_menus.h"

#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kConverterKey[] = u"\\OVVDA\\Etc\\ExtConvertMavo.6";
constexpr char16_t kConverterNames[] = u"ConvertFile";
constexpr char16_t kConverterGuidance[] = u"ﾌｧｲﾙを読み込みます。";
constexpr char16_t kConverterElement[] = u"Fantn";
constexpr char16_t kPopupElement[] = u"Popm";
constexpr char16_t kExtConvertObjectProgId[] = u"OV.ExtConvertFile";
constexpr char16_t kShortcutObjectProgId[] = u"OV.Shortcut.1";
constexpr char16_t kEditPopupBar[] = u"DlgMacroEdit";
constexpr std::int32_t kEditPopupKind = 1;
constexpr std::int32_t kPopupBarKind = 2;
constexpr std::int32_t kAtEnd = 1;

// The edit popup's entries in order; a null caption is a separator.
struct PopupEntry {
  const char16_t* caption;
  const char16_t* name;
};
constexpr PopupEntry kEditPopupEntries[] = {
    {u"元に戻す(&U)", u"Undo"}, {nullptr, nullptr},          {u"切り取り(&T)", u"Cut"},
    {u"ｺﾋﾟｰ(&C)", u"Copy"},     {u"貼り付け(&P)", u"Paste"}, {u"削除(&D)", u"Delete"},
    {nullptr, nullptr},         {u"すべて選択(&A)", u"SelectAll"}, {nullptr, nullptr},
    {u"ﾍﾙﾌﾟ(&H)", u"Help"},
};
// Seven items and three separators.
static_assert(std::size(kEditPopupEntries) == 10);

struct ConverterMenuState {
  MacroValue list;  // the cached converter list; empty until built
  KeptObject extConvert;
  KeptObject shortcut;
};
ConverterMenuState& State() { return ModuleState<ConverterMenuState>(); }

// Makes the object when the slot is empty and returns it borrowed: the slot owns the reference, so
// the pointer is good until the slot is reset.
IUvraObject* CachedEngineObject(KeptObject& slot, const char16_t* progId) {
  if (!slot.Get()) slot.Adopt(CreateEngineObject(progId));
  return slot.Get();
}

// Appends an item at the end, so menus come out in the order of the calls. The returned pointer is
// kept alive by the holder, which must outlive its use.
IUvraObject* AddMenuItem(IUvraObject* menus, const char16_t* caption, MacroObjectRef& holder) {
  MacroValue item;
  static_cast<void>(CallMethodByName(menus, u"AddItem", &item,
                                     {MacroCallArg::Text(caption), MacroCallArg::Empty(), MacroCallArg::Long(0),
                                      MacroCallArg::Long(kAtEnd)}));
  return TakeObject(item, holder);
}

// ---- By name ------------------------------------------------------------------

void FilerGetExtConvertFileArray(MacroArgList&, MacroValue& result) { GetExtConverterList(result); }

void FilerSetExtConvertToMenu(MacroArgList& args, MacroValue&) {
  MacroObjectRef bar;
  bar.FromValue(*args.GetArg(0));
  MacroValue list;
  list.CopyViewDeref(*args.GetArg(1));
  AddConvertersToMenu(bar.Get(), list);
}

void GetShortcutObjectFunction(MacroArgList&, MacroValue& result) {
  // A reference is added for the macro, as the slot keeps its own; without an object the result is
  // left as it came.
  if (IUvraObject* shortcut = GetShortcutObject()) result.SetObject(shortcut, automation::kObjectAddRef);
}

void MavoGetPopupMenu(MacroArgList& args, MacroValue& result) { BuildEditPopupMenu(args.GetArg(0)->ToLong(), result); }

}  // namespace

void GetExtConverterList(MacroValue& out) {
  out.Reset();
  // A filled cache answers at once, so later changes to the settings go unseen until
  // ReleaseConverterMenuObjects drops the list.
  if (MacroTypeOf(State().list.tag) == kMacroArray && MacroArrayCount(State().list) > 0) {
    MacroCopyValue(out, State().list);
    return;
  }
  MacroValue section;
  ReadFileSettingArray(kConverterKey, section);
  State().list.Reset();
  // The cache starts as a copy of the whole section, because AddConvertersToMenu looks up the
  // commands under their keys in it.
  MacroCopyValue(State().list, section);
  // A missing or empty section leaves the result empty and the cache without entries, so the next
  // call reads the settings again.
  if (MacroTypeOf(section.tag) != kMacroArray || MacroArrayCount(section) == 0) return;
  std::u16string names;
  if (const MacroValueRecord* found = MacroArrayFindKey(section, std::u16string_view(kConverterNames))) {
    names = ValueText(*found);
  }
  // Every piece between commas is a name, an empty one too.
  std::int32_t index = 0;
  // Splits the names into the indexes 0, 1, 2 and so on: "A,,B" stores "A", an empty text and "B".
  for (std::size_t start = 0;; ++index) {
    const std::size_t comma = names.find(u',', start);
    MacroValue piece;
    SetText(piece, std::u16string_view(names).substr(start, comma == std::u16string::npos ? std::u16string::npos
                                                                                           : comma - start));
    MacroArray::SetByIndex(State().list, index, piece);
    if (comma == std::u16string::npos) break;
    // After a trailing comma the start equals the length, which substr accepts: "A," ends with an
    // empty second piece.
    start = comma + 1;
  }
  if (names.empty()) return;
  MacroCopyValue(out, State().list);
}

// Adds one item per name, with the command found under that name in the same list. A list that
// isn't an array adds nothing.
void AddConvertersToMenu(IUvraObject* bar, const MacroValueRecord& list) {
  MacroObjectRef menusHolder;
  IUvraObject* menus = GetObjectProperty(bar, u"Menus", menusHolder);
  if (MacroTypeOf(list.tag) != kMacroArray) return;
  for (std::int32_t i = 0;; ++i) {
    const MacroValueRecord* element = MacroArrayFindIndex(list, i);
    // The first missing index ends the loop, so the names must be numbered from 0 without gaps.
    if (!element) break;
    const std::u16string caption = ValueText(*element);
    const std::u16string guidance = caption + kConverterGuidance;
    MacroObjectRef holder;
    IUvraObject* item = AddMenuItem(menus, caption.c_str(), holder);
    const MacroValueRecord* command = MacroArrayFindKey(list, caption);
    // A name without a command still gets its item, with an empty Name.
    const std::u16string name = command ? ValueText(*command) : std::u16string();
    static_cast<void>(PutPropertyByName(item, u"Name", {MacroCallArg::Text(name.c_str())}));
    ReadSystemMacrosInto(item, kConverterElement);
    static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(guidance.c_str())}));
  }
}

IUvraObject* GetExtConvertFileObject() { return CachedEngineObject(State().extConvert, kExtConvertObjectProgId); }

IUvraObject* GetShortcutObject() { return CachedEngineObject(State().shortcut, kShortcutObjectProgId); }

// Gives the edit popup for kind 1; any other kind leaves the result empty.
void BuildEditPopupMenu(std::int32_t kind, MacroValue& out) {
  out.Reset();
  if (kind != kEditPopupKind) return;
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetApplicationMenuBars(barsHolder);
  MacroValue exists;
  static_cast<void>(CallMethodByName(bars, u"IsExisted", &exists, {MacroCallArg::Text(kEditPopupBar)}));
  // The bar is filled only when the application has none of that name; filling it on each call
  // would append the ten entries again.
  if (!exists.ToBool()) {
    MacroValue bar;
    static_cast<void>(CallMethodByName(bars, u"Add", &bar,
                                       {MacroCallArg::Text(kEditPopupBar), MacroCallArg::Long(kPopupBarKind)}));
    MacroObjectRef barHolder, menusHolder;
    IUvraObject* menus = GetObjectProperty(TakeObject(bar, barHolder), u"Menus", menusHolder);
    for (const PopupEntry& entry : kEditPopupEntries) {
      if (!entry.caption) {
        static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAtEnd)}));
        continue;
      }
      MacroObjectRef holder;
      IUvraObject* item = AddMenuItem(menus, entry.caption, holder);
      static_cast<void>(PutPropertyByName(item, u"Name", {MacroCallArg::Text(entry.name)}));
      ReadSystemMacrosInto(item, kPopupElement);
    }
  }
  // Fetched by name in both cases, so a new bar and an existing one are returned the same way.
  CallDefaultMember(bars, out, {MacroCallArg::Text(kEditPopupBar)});
}

// Afterwards the state is as before first use: the next calls read the settings and create the
// objects anew. Pointers borrowed from the two getters must not be used past this.
void ReleaseConverterMenuObjects() {
  State().list.Reset();
  State().extConvert.Reset();
  State().shortcut.Reset();
}

void BindConverterMenuFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERGETEXTCONVERTFILEARRAY", &FilerGetExtConvertFileArray));
  static_cast<void>(BindLibraryFunction(u"FILERSETEXTCONVERTTOMENU", &FilerSetExtConvertToMenu));
  static_cast<void>(BindLibraryFunction(u"GETSHORTCUTOBJECT", &GetShortcutObjectFunction));
  static_cast<void>(BindLibraryFunction(u"MAVO_GETPOPUPMENU", &MavoGetPopupMenu));
}

}  // namespace mavo::mavolib

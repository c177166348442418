#include "macro-library/files/file_dialog_popups.h"

#include <cstddef>
#include <span>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/converter_menus.h"
#include "macro-library/files/folder_lists.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

// The items the popups are made of; a null caption is a separator.
enum class ItemKind { kItem, kSeparator, kConverterMenu };
struct PopupItem {
  ItemKind kind;
  const char16_t* caption;
  const char16_t* name;
  const char16_t* message;
  const char16_t* element;
};
constexpr PopupItem kDelete{ItemKind::kItem, u"削除(&D)", u"Remove", u"選択されているﾌｧｲﾙまたはﾌｫﾙﾀﾞを削除します。",
                            u"Fdel"};
constexpr PopupItem kRename{ItemKind::kItem, u"名前の変更(&M)", u"Rename",
                            u"選択されているﾌｧｲﾙまたはﾌｫﾙﾀﾞ名を変更します。", u"Fren"};
constexpr PopupItem kStartEditing{ItemKind::kItem, u"起動編集(&E)", u"ShellExec",
                                  u"関連付けられたｱﾌﾟﾘｹｰｼｮﾝを起動します。", u"Fexec"};
constexpr PopupItem kViewer{ItemKind::kItem, u"ﾋﾞｭｰｱ(&V)...", u"Viewer", u"選択されているﾌｧｲﾙのﾋﾞｭｰｱを表示します。",
                            u"Fview"};
constexpr PopupItem kProperty{ItemKind::kItem, u"文書情報(&J)...", u"Property",
                              u"選択されているﾌｧｲﾙの文書情報を表示します。", u"Fprop"};
constexpr PopupItem kFindFile{ItemKind::kItem, u"ﾌｧｲﾙ名検索(&F)...", u"FindFile",
                              u"指定した名前のﾌｧｲﾙを検索し、一覧表示します。", u"Ffind"};
constexpr PopupItem kShowTree{ItemKind::kItem, u"ﾌｫﾙﾀﾞﾂﾘｰ表示(&T)", u"ShowTree",
                              u"ﾌｫﾙﾀﾞﾂﾘｰの表示、非表示を設定します。", u"Ftree"};
constexpr PopupItem kOther{ItemKind::kConverterMenu, u"他社読込(&L)", u"Other", u"他社ﾜｰﾌﾟﾛ文書ﾌｧｲﾙを読み込みます。",
                           nullptr};
constexpr PopupItem kBar{ItemKind::kSeparator, nullptr, nullptr, nullptr, nullptr};

constexpr PopupItem kFileViewItems[] = {kDelete, kRename, kBar, kViewer, kProperty, kFindFile};
constexpr PopupItem kNormalItems[] = {kDelete, kRename, kBar, kFindFile, kBar, kShowTree};
constexpr PopupItem kPictureItems[] = {kDelete, kRename, kBar, kStartEditing, kViewer, kProperty, kFindFile};
constexpr PopupItem kOpenItems[] = {kDelete, kRename, kBar, kOther, kFindFile, kBar, kShowTree};
constexpr PopupItem kRemoveItems[] = {kDelete};

// The popup kinds: their menu bars and items; the folder lists' popups name
// their list instead.
struct PopupKind {
  std::int32_t kind;
  const char16_t* menuBar;
  std::span<const PopupItem> items;
  std::int32_t folderList;  // 0: built from the items
};
constexpr PopupKind kPopupKinds[] = {
    {1, u"FdlgFileView", kFileViewItems, 0},
    {2, u"FdlgFolder", {}, kFolderList},
    {3, u"FdlgMenuNormal", kNormalItems, 0},
    {11, u"FdlgFileViewPicture", kPictureItems, 0},
    {12, u"URLFdlgFolder", {}, kUrlFolderList},
    {13, u"FdlgMenuOpen", kOpenItems, 0},
    {21, u"FdlgFileViewRemove", kRemoveItems, 0},
};
static_assert(std::size(kPopupKinds) == 7);

constexpr std::int32_t kPopupBarKind = 2;
constexpr std::int32_t kAtEnd = 1;
constexpr std::int32_t kFileViewPopup = 1;

void NameItem(IUvraObject* item, const PopupItem& entry) {
  static_cast<void>(PutPropertyByName(item, u"Name", {MacroCallArg::Text(entry.name)}));
  static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(entry.message)}));
}

// The other formats' submenu: enabled and filled only when the converter
// list holds more than its names' own entry. Nothing here stops the build.
void FillConverterMenu(IUvraObject* submenu) {
  try {
    MacroValue list;
    GetExtConverterList(list);
    MacroValue size;
    CallGlobalFunction(u"Size", &size, {MacroCallArg::Array(&list)});
    if (size.ToLong() > 1) {
      static_cast<void>(PutPropertyByName(submenu, u"Enabled", {MacroCallArg::Long(1)}));
      AddConvertersToMenu(submenu, list);
    }
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
}

void BuildPopup(IUvraObject* bars, const PopupKind& kind) {
  MacroValue bar;
  static_cast<void>(
      CallMethodByName(bars, u"Add", &bar, {MacroCallArg::Text(kind.menuBar), MacroCallArg::Long(kPopupBarKind)}));
  MacroObjectRef barHolder, menusHolder;
  IUvraObject* menus = GetObjectProperty(TakeObject(bar, barHolder), u"Menus", menusHolder);
  for (const PopupItem& entry : kind.items) {
    MacroValue made;
    MacroObjectRef holder;
    switch (entry.kind) {
      case ItemKind::kSeparator:
        static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAtEnd)}));
        break;
      case ItemKind::kItem: {
        static_cast<void>(CallMethodByName(menus, u"AddItem", &made,
                                           {MacroCallArg::Text(entry.caption), MacroCallArg::Text(u""),
                                            MacroCallArg::Long(0), MacroCallArg::Long(kAtEnd)}));
        IUvraObject* item = TakeObject(made, holder);
        NameItem(item, entry);
        ReadSystemMacrosInto(item, entry.element);
        break;
      }
      case ItemKind::kConverterMenu: {
        static_cast<void>(CallMethodByName(menus, u"AddMenu", &made,
                                           {MacroCallArg::Text(entry.caption), MacroCallArg::Long(1),
                                            MacroCallArg::Long(1)}));
        IUvraObject* submenu = TakeObject(made, holder);
        NameItem(submenu, entry);
        FillConverterMenu(submenu);
        break;
      }
    }
  }
}

void FilerGetPopupMenu(MacroArgList& args, MacroValue& result) { GetFileDialogPopup(args.GetArg(0)->ToLong(), result); }

void FilerGetPopupMBarObject(MacroArgList&, MacroValue& result) { GetFileDialogPopup(kFileViewPopup, result); }

}  // namespace

void GetFileDialogPopup(std::int32_t kind, MacroValue& out) {
  out.Reset();
  for (const PopupKind& k : kPopupKinds) {
    if (k.kind != kind) continue;
    if (k.folderList != 0) return GetFolderListPopup(k.folderList, out);
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationMenuBars(barsHolder);
    MacroValue exists;
    static_cast<void>(CallMethodByName(bars, u"IsExisted", &exists, {MacroCallArg::Text(k.menuBar)}));
    if (!exists.ToBool()) BuildPopup(bars, k);
    CallDefaultMember(bars, out, {MacroCallArg::Text(k.menuBar)});
    return;
  }
}

void BindFileDialogPopupFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERGETPOPUPMENU", &FilerGetPopupMenu));
  static_cast<void>(BindLibraryFunction(u"FILERGETPOPUPMBAROBJECT", &FilerGetPopupMBarObject));
}

}  // namespace mavo::mavolib

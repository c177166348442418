// Written by tools/gen_dialog_templates.py from sgml_ui_dsf_dialogs.tsv; do not edit.

#include "sgml-ui/dsf/dsf_dialogs.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"

namespace mavo::sgml {

namespace {

constexpr platform::CLSID kHostedClass0{0x1C280883, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};

constexpr platform::DialogItemTemplate kItems153[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"DTDﾌｧｲﾙ名(&Z)", 7, 7, 60, 8, nullptr},
    {"EDIT", 1001, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 70, 5, 200, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"文書型(&D)", 7, 22, 60, 8, nullptr},
    {"COMBOBOX", 1013, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWN, u"", 70, 20, 200, 80, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DSFﾌｧｲﾙ名(&F)", 7, 37, 60, 8, nullptr},
    {"EDIT", 1002, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 35, 150, 12, nullptr},
    {"BUTTON", 1090, platform::WS_VISIBLE | platform::WS_TABSTOP, u"参照(&R)...", 225, 34, 45, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"見出し(&N)", 7, 52, 60, 8, nullptr},
    {"EDIT", 1015, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 50, 200, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名(&T)", 7, 67, 60, 8, nullptr},
    {"", 1077, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 77, 100, 122, &kHostedClass0},
    {"STATIC", -1, platform::WS_VISIBLE, u"書式(&M)", 112, 67, 60, 8, nullptr},
    {"", 1078, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 112, 77, 100, 122, &kHostedClass0},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"書式ﾚﾍﾞﾙ", 218, 64, 175, 26, nullptr},
    {"BUTTON", 1093, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_GROUP | platform::BS_AUTORADIOBUTTON, u"文字(&L)", 224, 75, 50, 10, nullptr},
    {"BUTTON", 1094, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTORADIOBUTTON, u"段落(&P)", 279, 75, 50, 10, nullptr},
    {"BUTTON", 1095, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTORADIOBUTTON, u"ﾍﾟｰｼﾞ(&G)", 334, 75, 50, 10, nullptr},
    {"STATIC", 1096, 0, u"値１：", 218, 98, 60, 8, nullptr},
    {"STATIC", 1097, 0, u"値２：", 218, 120, 60, 8, nullptr},
    {"STATIC", 1098, 0, u"値３：", 218, 142, 60, 8, nullptr},
    {"STATIC", 1099, 0, u"値４：", 218, 164, 60, 8, nullptr},
    {"STATIC", 1100, 0, u"値５：", 218, 186, 60, 8, nullptr},
    {"STATIC", 1101, 0, u"", 330, 98, 64, 8, nullptr},
    {"STATIC", 1102, 0, u"", 330, 120, 64, 8, nullptr},
    {"STATIC", 1103, 0, u"", 330, 142, 64, 8, nullptr},
    {"STATIC", 1104, 0, u"", 330, 164, 64, 8, nullptr},
    {"STATIC", 1105, 0, u"", 330, 186, 64, 8, nullptr},
    {"BUTTON", 1106, platform::WS_TABSTOP | platform::BS_CHECKBOX, u"", 218, 96, 110, 10, nullptr},
    {"BUTTON", 1107, platform::WS_TABSTOP | platform::BS_CHECKBOX, u"", 218, 118, 110, 10, nullptr},
    {"BUTTON", 1108, platform::WS_TABSTOP | platform::BS_CHECKBOX, u"", 218, 140, 110, 10, nullptr},
    {"BUTTON", 1109, platform::WS_TABSTOP | platform::BS_CHECKBOX, u"", 218, 162, 110, 10, nullptr},
    {"BUTTON", 1110, platform::WS_TABSTOP | platform::BS_CHECKBOX, u"", 218, 184, 110, 10, nullptr},
    {"COMBOBOX", 1111, platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED | platform::CBS_HASSTRINGS, u"", 280, 96, 110, 100, nullptr},
    {"COMBOBOX", 1112, platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED | platform::CBS_HASSTRINGS, u"", 280, 118, 110, 100, nullptr},
    {"COMBOBOX", 1113, platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED | platform::CBS_HASSTRINGS, u"", 280, 140, 110, 100, nullptr},
    {"COMBOBOX", 1114, platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED | platform::CBS_HASSTRINGS, u"", 280, 162, 110, 100, nullptr},
    {"COMBOBOX", 1115, platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED | platform::CBS_HASSTRINGS, u"", 280, 184, 110, 100, nullptr},
    {"EDIT", 1116, platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 280, 96, 47, 12, nullptr},
    {"EDIT", 1117, platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 280, 118, 47, 12, nullptr},
    {"EDIT", 1118, platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 280, 140, 47, 12, nullptr},
    {"EDIT", 1119, platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 280, 162, 47, 12, nullptr},
    {"EDIT", 1120, platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 280, 184, 47, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ｴｲﾘｱｽ(&A)", 7, 206, 60, 8, nullptr},
    {"EDIT", 1152, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 204, 140, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"検索用文字列(&S)", 7, 221, 60, 8, nullptr},
    {"EDIT", 1135, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 219, 140, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"注釈(&O)", 7, 236, 60, 8, nullptr},
    {"EDIT", 1005, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 234, 323, 12, nullptr},
    {"BUTTON", 1122, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾃﾝﾌﾟﾚｰﾄ(&I)...", 218, 204, 85, 14, nullptr},
    {"BUTTON", 1123, platform::WS_VISIBLE | platform::WS_TABSTOP, u"文字置換(&S)...", 308, 204, 85, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 285, 5, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 285, 22, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 285, 39, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems150[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"DTDﾌｧｲﾙ名(&Z)", 7, 7, 60, 8, nullptr},
    {"EDIT", 1001, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 70, 5, 130, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"文書型(&D)", 7, 22, 60, 8, nullptr},
    {"EDIT", 1013, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 70, 20, 130, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ﾃﾝﾌﾟﾚｰﾄ(&S)", 7, 37, 60, 8, nullptr},
    {"EDIT", 1073, platform::WS_VISIBLE | platform::WS_TABSTOP | 0x1004 | 0x00200000, u"", 7, 47, 193, 116, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 205, 5, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 205, 22, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 205, 39, 50, 14, nullptr},
    {"BUTTON", 1074, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾀｸﾞ入力(&L)...", 205, 60, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems151[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名(&T)", 7, 7, 60, 8, nullptr},
    {"", 1077, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 17, 90, 100, &kHostedClass0},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性(&A)", 102, 7, 60, 8, nullptr},
    {"", 1078, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 102, 17, 90, 100, &kHostedClass0},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性宣言値(&E)", 197, 7, 60, 8, nullptr},
    {"EDIT", 1080, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 197, 17, 96, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性省略時値(&F)", 197, 33, 60, 8, nullptr},
    {"EDIT", 1079, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 197, 43, 96, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"内容ﾓﾃﾞﾙ(&M)", 197, 59, 60, 8, nullptr},
    {"EDIT", 1082, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 197, 69, 96, 12, nullptr},
    {"BUTTON", 1081, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"ﾀｸﾞ(&V)", 7, 122, 60, 10, nullptr},
    {"EDIT", 1025, platform::WS_VISIBLE | platform::WS_TABSTOP | 0x1004 | 0x00200000, u"", 7, 134, 185, 40, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"注釈(&C)", 7, 180, 30, 8, nullptr},
    {"EDIT", 1005, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 40, 178, 152, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 243, 122, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 243, 139, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 243, 156, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems156[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"置換文字(&R)", 7, 7, 60, 8, nullptr},
    {"LISTBOX", 1010, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::LBS_NOTIFY | 0x0080, u"", 7, 17, 130, 80, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"編集(&E)", 7, 102, 30, 8, nullptr},
    {"EDIT", 1127, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 40, 100, 20, 12, nullptr},
    {"EDIT", 1027, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 65, 100, 72, 12, nullptr},
    {"BUTTON", 1129, platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"ﾀｸﾞ内", 40, 116, 60, 10, nullptr},
    {"BUTTON", 1130, platform::WS_VISIBLE | platform::WS_TABSTOP, u"削除(&D)", 143, 80, 50, 14, nullptr},
    {"BUTTON", 1131, platform::WS_VISIBLE | platform::WS_TABSTOP, u"追加(&A)", 143, 99, 50, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 143, 5, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 143, 22, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 143, 39, 50, 14, nullptr},
};

constexpr platform::DialogTemplate kTemplates[] = {
    {153, u"SGMLｴﾃﾞｨﾀ用DSF設定", 400, 262, 0, kItems153},
    {150, u"ﾃﾝﾌﾟﾚｰﾄの編集", 260, 170, 0, kItems150},
    {151, u"ﾀｸﾞ入力", 300, 200, 0, kItems151},
    {156, u"文字置換設定", 200, 140, 0, kItems156},
};

}  // namespace

std::span<const platform::DialogTemplate> DsfDialogTemplates() { return kTemplates; }

}  // namespace mavo::sgml

// Written by tools/gen_dialog_templates.py from sgml_ui_dialogs.tsv; do not edit.

#include "sgml-ui/common/sgml_ui_dialogs.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"

namespace mavo::sgml {

namespace {

constexpr platform::CLSID kHostedClass0{0xA0A0FF68, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
constexpr platform::CLSID kHostedClass1{0x33FF1483, 0xAB51, 0x11D0, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};
constexpr platform::CLSID kHostedClass2{0x1C280887, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr platform::CLSID kHostedClass3{0xA0A0FF64, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
constexpr platform::CLSID kHostedClass4{0xEB9EB054, 0x1435, 0x11D1, {0xB7, 0x0F, 0x00, 0x20, 0xAF, 0xE5, 0xF0, 0xC2}};

constexpr platform::DialogItemTemplate kItems136[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名：", 7, 7, 40, 8, nullptr},
    {"STATIC", 1018, platform::WS_VISIBLE, u"", 50, 7, 170, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性(&P)", 7, 20, 60, 8, nullptr},
    {"", 1078, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 30, 100, 64, &kHostedClass0},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性値(&V)", 115, 20, 100, 8, nullptr},
    {"COMBOBOX", 1019, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::CBS_DROPDOWN | platform::CBS_SORT, u"", 115, 30, 105, 60, nullptr},
    {"EDIT", 1021, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::ES_AUTOHSCROLL, u"", 115, 30, 105, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性宣言値(&E)", 115, 46, 100, 8, nullptr},
    {"EDIT", 1022, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY, u"", 115, 56, 105, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性省略時値(&F)", 115, 72, 100, 8, nullptr},
    {"EDIT", 1023, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY, u"", 115, 82, 105, 12, nullptr},
    {"EDIT", 1234, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 99, 213, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 7, 116, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 62, 116, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 117, 116, 50, 14, nullptr},
    {"BUTTON", 1009, platform::WS_VISIBLE | platform::WS_TABSTOP, u"要素情報(&I)...", 172, 116, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems139[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"実体名(&E)", 7, 7, 50, 8, nullptr},
    {"EDIT", 1027, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 60, 5, 112, 12, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"実体文", 7, 22, 165, 92, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"種別：", 14, 34, 30, 8, nullptr},
    {"STATIC", 1129, platform::WS_VISIBLE, u"", 50, 34, 100, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"引数表記(&L)：", 14, 48, 80, 8, nullptr},
    {"EDIT", 1028, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 14, 58, 150, 50, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 68, 119, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 122, 119, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems140[] = {
    {"STATIC", 1029, platform::WS_VISIBLE, u"実体名(&E)", 7, 7, 50, 8, nullptr},
    {"COMBOBOX", 1027, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWN | platform::CBS_SORT, u"", 60, 5, 150, 80, nullptr},
    {"BUTTON", 1263, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"実体文", 7, 22, 205, 110, nullptr},
    {"COMBOBOX", 1129, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::CBS_DROPDOWNLIST, u"", 14, 34, 90, 100, nullptr},
    {"STATIC", 1126, platform::WS_VISIBLE, u"引数表記(&M)", 14, 50, 80, 8, nullptr},
    {"EDIT", 1212, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::ES_AUTOHSCROLL, u"", 14, 60, 190, 12, nullptr},
    {"BUTTON", 1046, platform::WS_TABSTOP | platform::WS_DISABLED | platform::WS_GROUP | platform::BS_AUTORADIOBUTTON, u"SYSTEM(&S)", 100, 50, 50, 10, nullptr},
    {"BUTTON", 1047, platform::WS_TABSTOP | platform::WS_DISABLED | platform::BS_AUTORADIOBUTTON, u"PUBLIC(&P)", 152, 50, 50, 10, nullptr},
    {"STATIC", 1056, platform::WS_GROUP, u"ｼｽﾃﾑ識別子(&I)", 14, 76, 80, 8, nullptr},
    {"EDIT", 1057, platform::WS_TABSTOP | platform::WS_DISABLED | platform::ES_AUTOHSCROLL, u"", 14, 86, 150, 12, nullptr},
    {"BUTTON", 1048, platform::WS_TABSTOP | platform::WS_DISABLED, u"参照(&R)...", 166, 85, 40, 14, nullptr},
    {"STATIC", 1262, 0, u"実体型(&K)", 14, 104, 50, 8, nullptr},
    {"COMBOBOX", 1196, platform::WS_TABSTOP | platform::WS_DISABLED | platform::CBS_DROPDOWNLIST, u"", 14, 114, 60, 80, nullptr},
    {"STATIC", 1059, 0, u"記法名(&N)", 90, 104, 50, 8, nullptr},
    {"EDIT", 1054, platform::WS_TABSTOP | platform::WS_DISABLED | platform::ES_AUTOHSCROLL, u"", 90, 114, 114, 12, nullptr},
    {"EDIT", 1032, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 138, 261, 12, nullptr},
    {"BUTTON", 1034, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED, u"追加(&A)", 218, 5, 50, 14, nullptr},
    {"BUTTON", 1035, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED, u"削除(&D)", 218, 22, 50, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 218, 70, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 218, 87, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 218, 104, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems193[] = {
    {"BUTTON", 1224, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"標準の DSF を使用する(&D)", 7, 7, 160, 10, nullptr},
    {"BUTTON", 1225, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"ﾄﾞﾗｯｸﾞ&&ﾄﾞﾛｯﾌﾟを行う(&N)", 7, 21, 160, 10, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"表示", 7, 36, 160, 70, nullptr},
    {"BUTTON", 1226, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"要素名を表示する(&T)", 14, 48, 140, 10, nullptr},
    {"BUTTON", 1227, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"ｴｲﾘｱｽで表示する(&A)", 26, 61, 130, 10, nullptr},
    {"BUTTON", 1228, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"実体名を表示する(&E)", 14, 74, 140, 10, nullptr},
    {"BUTTON", 1229, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"PI を表示する(&P)", 14, 87, 140, 10, nullptr},
    {"BUTTON", 1136, platform::WS_VISIBLE | platform::WS_TABSTOP, u"記憶(&M)", 7, 110, 50, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 7, 128, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 62, 128, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 117, 128, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems196[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"実体名(&E)", 7, 7, 50, 8, nullptr},
    {"EDIT", 1027, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 60, 5, 111, 12, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"実体文", 7, 22, 164, 100, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"種別：", 14, 34, 30, 8, nullptr},
    {"STATIC", 1129, platform::WS_VISIBLE, u"", 50, 34, 100, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"外部識別子(&I)", 14, 48, 60, 8, nullptr},
    {"STATIC", 1257, platform::WS_VISIBLE, u"", 80, 48, 50, 8, nullptr},
    {"EDIT", 1057, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 14, 58, 150, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"実体型：", 14, 76, 40, 8, nullptr},
    {"STATIC", 1258, platform::WS_VISIBLE, u"", 60, 76, 60, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"記法名(&N)", 14, 90, 50, 8, nullptr},
    {"EDIT", 1259, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 14, 100, 100, 12, nullptr},
    {"BUTTON", 1126, platform::WS_VISIBLE | platform::WS_TABSTOP, u"参照(&R)", 118, 99, 46, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 67, 127, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 121, 127, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems157[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"ﾃﾞｰﾀﾍﾞｰｽ(&B)", 7, 7, 60, 8, nullptr},
    {"COMBOBOX", 1170, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST, u"", 70, 5, 170, 80, nullptr},
    {"BUTTON", 1231, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾃﾞｰﾀﾍﾞｰｽ設定(&T)...", 245, 4, 75, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DSF種別(&K)", 7, 24, 60, 8, nullptr},
    {"COMBOBOX", 1139, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWNLIST, u"", 70, 22, 100, 60, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DTD/DSF一覧(&L)", 7, 41, 80, 8, nullptr},
    {"BUTTON", 1126, platform::WS_VISIBLE | platform::WS_TABSTOP, u"全て開く(&O)", 120, 38, 60, 14, nullptr},
    {"BUTTON", 1127, platform::WS_VISIBLE | platform::WS_TABSTOP, u"全て閉じる(&C)", 185, 38, 60, 14, nullptr},
    {"", 1147, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 55, 240, 128, &kHostedClass1},
    {"BUTTON", 1169, platform::WS_VISIBLE | platform::WS_TABSTOP, u"標準に設定(&S)", 255, 55, 65, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DTDﾌｧｲﾙ名", 7, 190, 50, 8, nullptr},
    {"EDIT", 1145, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 60, 188, 187, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DSFﾌｧｲﾙ名", 7, 206, 50, 8, nullptr},
    {"EDIT", 1014, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 60, 204, 187, 12, nullptr},
    {"BUTTON", 1136, platform::WS_VISIBLE | platform::WS_TABSTOP, u"追加(&R)...", 255, 75, 65, 14, nullptr},
    {"BUTTON", 1142, platform::WS_VISIBLE | platform::WS_TABSTOP, u"削除(&D)", 255, 92, 65, 14, nullptr},
    {"BUTTON", 1143, platform::WS_VISIBLE | platform::WS_TABSTOP, u"情報設定(&P)...", 255, 109, 65, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 150, 222, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 205, 222, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 260, 222, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems163[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"DTDﾌｧｲﾙ名", 7, 7, 50, 8, nullptr},
    {"EDIT", 1151, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 60, 5, 139, 12, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"文書型", 7, 22, 192, 30, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"文書型名(&T)", 14, 35, 50, 8, nullptr},
    {"EDIT", 1014, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 33, 122, 12, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"外部識別子", 7, 56, 192, 56, nullptr},
    {"BUTTON", 1149, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_GROUP | platform::BS_AUTORADIOBUTTON, u"SYSTEM(&S)", 14, 68, 60, 10, nullptr},
    {"BUTTON", 1150, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTORADIOBUTTON, u"PUBLIC(&P)", 80, 68, 60, 10, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"識別子(&I)", 14, 86, 50, 8, nullptr},
    {"EDIT", 1015, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 70, 84, 122, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 39, 118, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 94, 118, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 149, 118, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems197[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"名称(&N)", 7, 7, 40, 8, nullptr},
    {"EDIT", 1267, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 50, 5, 150, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"場所(&I)", 7, 24, 40, 8, nullptr},
    {"EDIT", 1014, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 50, 22, 150, 12, nullptr},
    {"BUTTON", 1126, platform::WS_VISIBLE | platform::WS_TABSTOP, u"参照(&R)...", 205, 21, 47, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ﾃﾞｰﾀﾍﾞｰｽ一覧(&L)", 7, 42, 80, 8, nullptr},
    {"SysListView32", 1231, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 52, 190, 100, nullptr},
    {"BUTTON", 1034, platform::WS_VISIBLE | platform::WS_TABSTOP, u"追加(&A)", 205, 52, 47, 14, nullptr},
    {"BUTTON", 1137, platform::WS_VISIBLE | platform::WS_TABSTOP, u"変更(&E)", 205, 69, 47, 14, nullptr},
    {"BUTTON", 1035, platform::WS_VISIBLE | platform::WS_TABSTOP, u"削除(&D)", 205, 86, 47, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 92, 156, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 147, 156, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 202, 156, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems176[] = {
    {"", 1164, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 8, 8, 225, 130, &kHostedClass2},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 241, 8, 48, 16, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 241, 32, 48, 16, nullptr},
    {"BUTTON", 1136, platform::WS_VISIBLE | platform::WS_TABSTOP, u"文法ﾁｪｯｸ(&C)", 241, 56, 48, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems131[] = {
    {"SysTabControl32", 1006, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 8, 8, 108, 128, nullptr},
    {"", 1000, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 15, 28, 97, 104, &kHostedClass3},
    {"EDIT", 1013, platform::WS_TABSTOP | 0x1004 | 0x00200000, u"", 15, 28, 97, 104, nullptr},
    {"BUTTON", 1009, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"挿入(&I)", 119, 8, 48, 16, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP, u"閉じる(&C)", 119, 28, 48, 16, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 119, 48, 48, 16, nullptr},
    {"BUTTON", 1126, platform::WS_VISIBLE | platform::WS_TABSTOP, u"実体宣言(&E)...", 119, 72, 48, 16, nullptr},
    {"BUTTON", 1064, platform::WS_VISIBLE | platform::WS_TABSTOP, u"文書構造(&V)...", 119, 92, 48, 16, nullptr},
    {"BUTTON", 1003, platform::WS_VISIBLE | platform::WS_TABSTOP, u"DSF変更(&A)...", 119, 112, 48, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems138[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名(&T)", 7, 7, 60, 8, nullptr},
    {"EDIT", 1018, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 17, 95, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ｴｲﾘｱｽ(&A)", 109, 7, 60, 8, nullptr},
    {"EDIT", 1152, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 109, 17, 95, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"検索用文字列(&S)", 7, 33, 80, 8, nullptr},
    {"EDIT", 1135, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 43, 95, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 109, 42, 46, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 158, 42, 46, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"内容ﾓﾃﾞﾙ(&C)", 7, 59, 60, 8, nullptr},
    {"EDIT", 1255, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 69, 197, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"注釈(&N)", 7, 85, 60, 8, nullptr},
    {"EDIT", 1005, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 95, 197, 12, nullptr},
};
constexpr platform::DialogItemTemplate kItems166[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"文書構造(&V)", 8, 8, 60, 8, nullptr},
    {"", 1157, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 8, 24, 174, 145, &kHostedClass4},
    {"SysListView32", 1261, platform::WS_TABSTOP, u"List2", 8, 8, 8, 8, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 190, 8, 48, 16, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 190, 28, 48, 16, nullptr},
    {"BUTTON", 10, platform::WS_VISIBLE | platform::WS_TABSTOP, u"検索設定(&S)...", 190, 52, 48, 16, nullptr},
    {"BUTTON", 11, platform::WS_VISIBLE | platform::WS_TABSTOP, u"上検索(&U)", 190, 72, 48, 16, nullptr},
    {"BUTTON", 12, platform::WS_VISIBLE | platform::WS_TABSTOP, u"下検索(&D)", 190, 92, 48, 16, nullptr},
    {"BUTTON", 1260, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"属性表示(&A)", 189, 116, 49, 10, nullptr},
    {"BUTTON", 13, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED, u"ｴﾗｰ情報(&E) >>", 190, 153, 48, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems180[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"検索する要素名(&T)", 7, 7, 70, 8, nullptr},
    {"COMBOBOX", 1167, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWN | platform::CBS_SORT, u"", 80, 5, 130, 60, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"検索する内容(&C)", 7, 25, 70, 8, nullptr},
    {"COMBOBOX", 1168, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::CBS_DROPDOWN | platform::CBS_SORT, u"", 80, 23, 130, 60, nullptr},
    {"BUTTON", 1160, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_AUTOCHECKBOX, u"ﾜｲﾙﾄﾞｶｰﾄﾞ(&W)", 80, 43, 80, 10, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"設定(&S)", 218, 5, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 218, 22, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 218, 39, 50, 14, nullptr},
};

constexpr platform::DialogTemplate kTemplates[] = {
    {136, u"属性の設定", 228, 135, 0, kItems136},
    {139, u"実体文", 179, 139, 0, kItems139},
    {140, u"実体宣言の編集", 275, 163, 0, kItems140},
    {193, u"ｼｽﾃﾑ設定", 174, 147, 0, kItems193},
    {196, u"実体文", 178, 146, 0, kItems196},
    {157, u"DTD/DSF選択", 327, 243, 0, kItems157},
    {163, u"DTD情報設定", 206, 139, 0, kItems163},
    {197, u"ﾃﾞｰﾀﾍﾞｰｽ設定", 259, 175, 0, kItems197},
    {176, u"ｴﾗｰ情報", 298, 146, 0, kItems176},
    {131, u"SGMLﾊﾟﾚｯﾄ", 174, 154, 0, kItems131},
    {138, u"要素情報", 211, 115, 0, kItems138},
    {166, u"文書構造の表示", 246, 177, platform::WS_VISIBLE, kItems166},
    {180, u"検索設定", 275, 67, 0, kItems180},
};

}  // namespace

std::span<const platform::DialogTemplate> SgmlUiDialogTemplates() { return kTemplates; }

}  // namespace mavo::sgml

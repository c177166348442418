// Written by tools/gen_dialog_templates.py from tagls_dialogs.tsv; do not edit.

#include "sgml-lists/common/tagls_dialogs.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"

namespace mavo::tagls {

namespace {

constexpr platform::CLSID kHostedClass0{0xA0A0FF68, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

constexpr platform::DialogItemTemplate kItems1[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"", 10, 10, 20, 20, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ovTagList Control, Version 1.0", 40, 10, 170, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"SGML list controls of the SGML editor", 40, 25, 170, 8, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"OK", 221, 7, 32, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems2[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"", 10, 10, 20, 20, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ovCheckList Control, Version 1.0", 40, 10, 170, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"SGML list controls of the SGML editor", 40, 25, 170, 8, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"OK", 221, 7, 32, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems3[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"", 10, 10, 20, 20, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ovErrorList Control, Version 1.0", 40, 10, 170, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"SGML list controls of the SGML editor", 40, 25, 170, 8, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"OK", 221, 7, 32, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems100[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"This page is meant to hold the controls for the control's properties.", 7, 25, 229, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems101[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"This page is meant to hold the controls for the control's properties.", 7, 25, 229, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems102[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"This page is meant to hold the controls for the control's properties.", 7, 25, 229, 16, nullptr},
};
constexpr platform::DialogItemTemplate kItems202[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名：", 7, 7, 40, 8, nullptr},
    {"STATIC", 201, platform::WS_VISIBLE, u"", 50, 7, 170, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性(&P)", 7, 20, 60, 8, nullptr},
    {"", 209, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 30, 76, 88, &kHostedClass0},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性値(&V)", 90, 20, 100, 8, nullptr},
    {"COMBOBOX", 203, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::CBS_DROPDOWNLIST | platform::CBS_SORT, u"", 90, 30, 131, 60, nullptr},
    {"EDIT", 204, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::WS_DISABLED | platform::ES_AUTOHSCROLL, u"", 90, 30, 131, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性宣言値(&E)", 90, 48, 100, 8, nullptr},
    {"EDIT", 217, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY, u"", 90, 58, 131, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"属性省略時値(&F)", 90, 76, 100, 8, nullptr},
    {"EDIT", 210, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY, u"", 90, 86, 131, 12, nullptr},
    {"EDIT", 218, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 120, 214, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 61, 134, 50, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 116, 134, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 171, 134, 50, 14, nullptr},
};
constexpr platform::DialogItemTemplate kItems211[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"要素名(&T)", 7, 7, 60, 8, nullptr},
    {"EDIT", 201, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 17, 95, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"ｴｲﾘｱｽ(&A)", 109, 7, 60, 8, nullptr},
    {"EDIT", 227, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 109, 17, 95, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"検索用文字列(&S)", 7, 33, 80, 8, nullptr},
    {"EDIT", 228, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 43, 95, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 109, 42, 46, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 158, 42, 46, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"内容ﾓﾃﾞﾙ(&C)", 7, 59, 60, 8, nullptr},
    {"EDIT", 204, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 69, 197, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"注釈(&N)", 7, 85, 60, 8, nullptr},
    {"EDIT", 218, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 95, 197, 12, nullptr},
};
constexpr platform::DialogItemTemplate kItems214[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"実体名(&E)", 7, 7, 60, 8, nullptr},
    {"EDIT", 204, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 17, 110, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 122, 7, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 122, 24, 50, 14, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"実体文", 7, 36, 165, 77, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"種別：", 14, 48, 30, 8, nullptr},
    {"STATIC", 233, platform::WS_VISIBLE, u"", 50, 48, 110, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"引数表記(&L)：", 14, 61, 60, 8, nullptr},
    {"EDIT", 231, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | 0x0004 | 0x00200000, u"", 14, 71, 151, 36, nullptr},
};
constexpr platform::DialogItemTemplate kItems218[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"実体名(&E)", 7, 7, 60, 8, nullptr},
    {"EDIT", 204, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 7, 17, 110, 12, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"閉じる", 122, 7, 50, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 122, 24, 50, 14, nullptr},
    {"BUTTON", -1, platform::WS_VISIBLE | platform::BS_GROUPBOX, u"実体文", 7, 36, 165, 103, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"種別：", 14, 48, 30, 8, nullptr},
    {"STATIC", 233, platform::WS_VISIBLE, u"", 50, 48, 110, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"外部識別子(&I)", 14, 61, 60, 8, nullptr},
    {"STATIC", 237, platform::WS_VISIBLE, u"", 80, 61, 60, 8, nullptr},
    {"EDIT", 239, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 14, 71, 151, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"実体型：", 14, 88, 30, 8, nullptr},
    {"STATIC", 240, platform::WS_VISIBLE, u"", 50, 88, 60, 8, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"記法名(&N)", 14, 101, 60, 8, nullptr},
    {"EDIT", 241, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 14, 111, 100, 12, nullptr},
    {"BUTTON", 220, platform::WS_VISIBLE | platform::WS_TABSTOP, u"参照(&R)", 118, 110, 47, 14, nullptr},
};

constexpr platform::DialogTemplate kTemplates[] = {
    {1, u"About ovTagList Control", 260, 55, platform::WS_VISIBLE, kItems1},
    {2, u"About ovCheckList Control", 260, 55, platform::WS_VISIBLE, kItems2},
    {3, u"About ovErrorList Control", 260, 55, platform::WS_VISIBLE, kItems3},
    {100, u"General", 250, 62, platform::WS_CHILD, kItems100},
    {101, u"General", 250, 62, platform::WS_CHILD, kItems101},
    {102, u"General", 250, 62, platform::WS_CHILD, kItems102},
    {202, u"属性の設定", 228, 150, 0, kItems202},
    {211, u"要素情報", 211, 115, 0, kItems211},
    {214, u"実体文", 179, 120, 0, kItems214},
    {218, u"実体文", 179, 146, 0, kItems218},
};

}  // namespace

std::span<const platform::DialogTemplate> TagLSDialogTemplates() { return kTemplates; }

}  // namespace mavo::tagls

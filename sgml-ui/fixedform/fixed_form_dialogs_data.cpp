// Written by tools/gen_dialog_templates.py from sgml_ui_fixedform_dialogs.tsv; do not edit.

#include "sgml-ui/fixedform/fixed_form_dialogs.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"

namespace mavo::sgml {

namespace {

constexpr platform::CLSID kHostedClass0{0xB7E0E59C, 0xC827, 0x4ACC, {0xAB, 0xD0, 0xDD, 0xCD, 0xBA, 0x91, 0xBE, 0x3B}};

constexpr platform::DialogItemTemplate kItems148[] = {
    {"STATIC", -1, platform::WS_VISIBLE, u"DTDﾌｧｲﾙ名(&Z)", 7, 7, 55, 8, nullptr},
    {"EDIT", 1012, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 65, 5, 160, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"文書型(&C)", 7, 22, 55, 8, nullptr},
    {"EDIT", 1013, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_READONLY | platform::ES_AUTOHSCROLL, u"", 65, 20, 160, 12, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"DSFﾌｧｲﾙ名(&F)", 232, 7, 55, 8, nullptr},
    {"EDIT", 1014, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 290, 5, 110, 12, nullptr},
    {"BUTTON", 1005, platform::WS_VISIBLE | platform::WS_TABSTOP, u"参照(&R)...", 405, 4, 48, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"見出し(&M)", 232, 22, 55, 8, nullptr},
    {"EDIT", 1015, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL, u"", 290, 20, 110, 12, nullptr},
    {"", 1025, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 7, 38, 220, 160, &kHostedClass0},
    {"BUTTON", 1136, platform::WS_VISIBLE | platform::WS_TABSTOP, u"読込(&Y)...", 7, 202, 50, 14, nullptr},
    {"BUTTON", 1184, platform::WS_VISIBLE | platform::WS_TABSTOP, u"保存(&T)...", 62, 202, 50, 14, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"罫線枠一覧(&K)", 7, 220, 60, 8, nullptr},
    {"LISTBOX", 1023, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::LBS_NOTIFY | 0x0080, u"", 7, 230, 220, 62, nullptr},
    {"STATIC", -1, platform::WS_VISIBLE, u"文書構造(&S)", 232, 38, 60, 8, nullptr},
    {"SysTreeView32", 1018, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 232, 48, 160, 200, nullptr},
    {"BUTTON", 1006, platform::WS_VISIBLE | platform::WS_TABSTOP, u"追加(&A)...", 397, 48, 56, 14, nullptr},
    {"BUTTON", 1007, platform::WS_VISIBLE | platform::WS_TABSTOP, u"削除(&D)", 397, 65, 56, 14, nullptr},
    {"BUTTON", 1009, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾌﾟﾛﾊﾟﾃｨ(&P)...", 397, 82, 56, 14, nullptr},
    {"BUTTON", 1010, platform::WS_VISIBLE | platform::WS_TABSTOP, u"領域登録(&L)", 397, 104, 56, 14, nullptr},
    {"BUTTON", 1011, platform::WS_VISIBLE | platform::WS_TABSTOP, u"領域解除(&U)", 397, 121, 56, 14, nullptr},
    {"BUTTON", 1126, platform::WS_VISIBLE | platform::WS_TABSTOP, u"文字属性(&E)...", 397, 138, 56, 14, nullptr},
    {"BUTTON", 1029, platform::WS_VISIBLE | platform::WS_TABSTOP, u"基本構造(&B)", 397, 160, 56, 14, nullptr},
    {"BUTTON", 1069, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｺﾒﾝﾄ(&O)...", 397, 177, 56, 14, nullptr},
    {"BUTTON", 1068, platform::WS_VISIBLE | platform::WS_TABSTOP, u"構造ﾁｪｯｸ(&J)", 397, 194, 56, 14, nullptr},
    {"BUTTON", 1, platform::WS_VISIBLE | platform::WS_TABSTOP | platform::BS_DEFPUSHBUTTON, u"O K", 280, 278, 54, 14, nullptr},
    {"BUTTON", 2, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ｷｬﾝｾﾙ", 339, 278, 54, 14, nullptr},
    {"BUTTON", 9, platform::WS_VISIBLE | platform::WS_TABSTOP, u"ﾍﾙﾌﾟ(&H)", 398, 278, 54, 14, nullptr},
};

constexpr platform::DialogTemplate kTemplates[] = {
    {148, u"定型作成ﾂｰﾙ用DSF設定", 460, 300, 0, kItems148},
};

}  // namespace

std::span<const platform::DialogTemplate> FixedFormDialogTemplates() { return kTemplates; }

}  // namespace mavo::sgml

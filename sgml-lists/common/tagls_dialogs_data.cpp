// Written by tools/gen_dialog_templates.py from tagls_dialogs.tsv; do not edit.

#include "sgml-lists/common/tagls_dialogs.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"

namespace mavo::tagls {

namespace {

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

constexpr platform::DialogTemplate kTemplates[] = {
    {1, u"About ovTagList Control", 260, 55, platform::WS_VISIBLE, kItems1},
    {2, u"About ovCheckList Control", 260, 55, platform::WS_VISIBLE, kItems2},
    {3, u"About ovErrorList Control", 260, 55, platform::WS_VISIBLE, kItems3},
    {100, u"General", 250, 62, platform::WS_CHILD, kItems100},
    {101, u"General", 250, 62, platform::WS_CHILD, kItems101},
    {102, u"General", 250, 62, platform::WS_CHILD, kItems102},
};

}  // namespace

std::span<const platform::DialogTemplate> TagLSDialogTemplates() { return kTemplates; }

}  // namespace mavo::tagls

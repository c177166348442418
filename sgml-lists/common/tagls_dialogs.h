#pragma once
// The module's dialog templates: the about boxes of the three list controls
// (1 tag list, 2 check list, 3 error list), their property pages (100,
// 101, 102) and the tag list's dialogs (202 attribute setting, 211 element
// information, 214 internal entity, 218 external entity), written from
// tools/data/tagls_dialogs.tsv.

#include <span>

#include "platform/window/dialogs/dialog_template.h"

namespace mavo::tagls {

inline constexpr int kCheckListAboutBox = 2;
inline constexpr int kAttrSetDialog = 202;
inline constexpr int kElementInfoDialog = 211;
inline constexpr int kEntityTextDialog = 214;
inline constexpr int kExternalEntityDialog = 218;
// The module's messages.
inline constexpr char16_t kBadAttributeValue[] = u"属性値に誤りがあります。";  // 103

// The template of id; the first one for an id the module does not carry.
[[nodiscard]] const platform::DialogTemplate& TagLSDialog(int id);

[[nodiscard]] std::span<const platform::DialogTemplate> TagLSDialogTemplates();

}  // namespace mavo::tagls

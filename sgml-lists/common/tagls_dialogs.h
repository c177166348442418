#pragma once
// The module's dialog templates: the about boxes of the three list controls
// (1 tag list, 2 check list, 3 error list) and their property pages (100,
// 101, 102), written from tools/data/tagls_dialogs.tsv.

#include <span>

#include "platform/window/dialogs/dialog_template.h"

namespace mavo::tagls {

inline constexpr int kCheckListAboutBox = 2;

[[nodiscard]] std::span<const platform::DialogTemplate> TagLSDialogTemplates();

}  // namespace mavo::tagls

#pragma once
// The fixed-form tool's dialog template (148, written from
// tools/data/sgml_ui_fixedform_dialogs.tsv) and its messages.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window/dialogs/dialog_template.h"

namespace mavo::sgml {

inline constexpr std::int32_t kFixedFormToolDialog = 148;

[[nodiscard]] std::span<const platform::DialogTemplate> FixedFormDialogTemplates();

inline constexpr std::int32_t kMsgStructureLost = 5314;
inline constexpr std::int32_t kMsgNoBasicStructure = 5315;
inline constexpr std::int32_t kMsgNoRegion = 5316;
inline constexpr std::int32_t kMsgUnexpected = 5317;
inline constexpr std::int32_t kMsgRegionTaken = 5318;
inline constexpr std::int32_t kMsgStructureGood = 5319;
inline constexpr std::int32_t kMsgStructureBad = 5320;
inline constexpr std::int32_t kMsgNoFileName = 5321;
inline constexpr std::int32_t kMsgNoHeading = 5323;
inline constexpr std::int32_t kMsgNoForm = 5324;
inline constexpr std::int32_t kMsgOtherVersion = 5334;
inline constexpr std::int32_t kMsgReleaseStaleAsk = 5338;
inline constexpr std::int32_t kMsgReleaseStaleToSave = 5339;
inline constexpr std::int32_t kMsgStaleRegions = 5340;
inline constexpr std::int32_t kMsgFileMissing = 8003;

// The text of a message id of the tool (its own, the shared 8003, the DSF
// editor's 8011-8019); empty for another.
[[nodiscard]] std::u16string_view FixedFormString(std::int32_t id);
// What a command whose dialog is not built answers.
inline constexpr char16_t kNotAvailableText[] = u"この機能は使用できません。";

}  // namespace mavo::sgml

#pragma once
// The fixed-form tool's dialog template (148, written from
// tools/data/sgml_ui_fixedform_dialogs.tsv) and its messages.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window/dialogs/dialog_template.h"
#include "platform/window/window_types.h"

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

}  // namespace mavo::sgml

namespace mavo::sgml {

inline constexpr std::int32_t kElementPickDialog = 146;
inline constexpr std::int32_t kContentPropertyDialog = 147;
inline constexpr std::int32_t kContentTextDialog = 149;
inline constexpr std::int32_t kCharFormatDialog = 181;
inline constexpr std::int32_t kCharElementDialog = 189;
inline constexpr std::int32_t kCharSizeDialog = 190;
inline constexpr std::int32_t kRubyDialog = 191;
inline constexpr std::int32_t kAttrValueDialog = 198;

inline constexpr std::int32_t kMsgUnknownVariable = 5304;
inline constexpr std::int32_t kMsgSizesOutOfOrder = 5310;
inline constexpr std::int32_t kMsgNoAttributeValue = 5311;
inline constexpr std::int32_t kMsgSameElement = 5328;

// A template of the tool's table by id (the id must be one of them).
[[nodiscard]] const platform::DialogTemplate& FixedFormDialog(std::int32_t id);
// A refusal of a field dialog: the message with the exclamation icon.
void ShowFieldMessage(platform::HWND owner, std::int32_t id);

}  // namespace mavo::sgml

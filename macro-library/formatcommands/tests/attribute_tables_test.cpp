// The formatting commands' tables as data: one frame row per command, the
// eighteen attribute kinds, and the mode text the displays share.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame_settings.h"
#include "macro-library/formatcommands/decoration_display.h"

namespace mavo::mavolib {
namespace {

// Eight commands are compared through the case list and the other three, kBoldItalicInput,
// kFontBoxes and kWidthConversion, one by one below it. A new command needs the row count raised
// and its own expectations here.
TEST(AttributeFrameSettingsTable, EveryCommandOfTheFrameHasOneRowWithItsOwnArguments) {
  EXPECT_EQ(std::size(kAttributeFrameSettings), 11u);
  std::set<FrameCommand> seen;
  for (const AttributeFrameSettings& row : kAttributeFrameSettings) {
    // The insertion fails on a second row for the same command.
    EXPECT_TRUE(seen.insert(row.command).second);
    // Addresses are compared, so the lookup has to return the table's own row; an equal copy would
    // not pass.
    EXPECT_EQ(&FrameSettingsOf(row.command), &row);
  }
  struct Case {
    FrameCommand command;
    std::int32_t keyMode, commandType, invalidateContinuation;
    bool keisen;
    std::uint8_t units;
  };
  // Written out from the settings of each command.
  const Case cases[] = {
      {FrameCommand::kDecoration, 540, 263, 0, true, 3},
      {FrameCommand::kDecorationRotation, 540, 263, 2, false, 3},
      {FrameCommand::kDecorationCancel, 540, 263, 0, false, 3},
      {FrameCommand::kFontCancel, 540, 263, 0, false, 3},
      {FrameCommand::kFontDialog, 540, 263, 2, false, 3},
      {FrameCommand::kCharSizeKinds, 512, 255, 0, false, 2},
      {FrameCommand::kCharSizeKindEight, 540, 263, 2, false, 3},
      {FrameCommand::kCharStyleCancel, 540, 263, 2, false, 3},
  };
  // In this list only kDecoration enables the keisen line, and only kCharSizeKinds departs from
  // 540, 263 and 3 units, with 512, 255 and 2.
  for (const Case& c : cases) {
    const AttributeFrameSettings& row = FrameSettingsOf(c.command);
    EXPECT_EQ(row.keyMode, c.keyMode);
    EXPECT_EQ(row.commandType, c.commandType);
    EXPECT_EQ(row.invalidateContinuation, c.invalidateContinuation);
    EXPECT_EQ(row.keisenLineEnabled, c.keisen);
    EXPECT_EQ(row.unitCount, c.units);
  }
  // The input-style commands designate nothing; their confirmation of the
  // ranges that stand asks as the attribute commands do.
  for (FrameCommand command : {FrameCommand::kBoldItalicInput, FrameCommand::kFontBoxes}) {
    EXPECT_FALSE(FrameSettingsOf(command).designates);
    EXPECT_EQ(FrameSettingsOf(command).confirmation, FrameConfirmation::kPluralRangeQuestion);
    EXPECT_EQ(FrameSettingsOf(command).commandType, 263);
  }
  const AttributeFrameSettings& conversion = FrameSettingsOf(FrameCommand::kWidthConversion);
  EXPECT_EQ(conversion.confirmation, FrameConfirmation::kPluralRangeDirect);
  // The start type is optional, and this command must leave it without a value, which is different
  // from holding a zero.
  EXPECT_FALSE(conversion.startType.has_value());
  EXPECT_EQ(conversion.accepts, FrameAccepts::kDesignatedOnly);
  EXPECT_FALSE(FrameSettingsOf(FrameCommand::kBoldItalicInput).designates);
  // These two share key mode and command type, so the plural report is one of the settings that
  // tell them apart.
  EXPECT_EQ(FrameSettingsOf(FrameCommand::kDecoration).pluralReport, FramePluralReport::kNone);
  EXPECT_EQ(FrameSettingsOf(FrameCommand::kDecorationRotation).pluralReport, FramePluralReport::kErrorMessageForCode);
}

// Many kinds lead to one callback, so the set of the 18 rows' callbacks shrinks to 9. A kind given
// a callback of its own changes that number.
TEST(AttributeKindTable, ThirteenDecorationsAndFiveFontKindsShareNineCallbacks) {
  std::uint32_t count = 0;
  const AttributeKindRow* rows = AttributeKindRows(count);
  // Stops the test on a wrong count, before the loop and the lookups rely on the table.
  ASSERT_EQ(count, 18u);
  std::set<AttributeCallback> callbacks;
  for (std::uint32_t i = 0; i < count; ++i) callbacks.insert(rows[i].callback);
  EXPECT_EQ(callbacks.size(), 9u);
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kDecoration, 2), &ApplyBold);
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kDecoration, 10), &ApplyLineDecoration);
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kDecoration, 12), &ApplyColorDecoration);
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kFontAndSize, 4), &ApplyFreeSize);
  // The first numbers past the ends: decorations stop at 13 and font kinds at 5, so 14 and 6 must
  // find no callback and give null.
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kDecoration, 14), nullptr);
  EXPECT_EQ(AttributeCallbackOf(AttributeCommandFamily::kFontAndSize, 6), nullptr);
  // The slots are pinned as plain numbers, so an enumerator inserted ahead of one of them shows up
  // here.
  EXPECT_EQ(static_cast<int>(CharSetSlot::kDecoMode), 28);
  EXPECT_EQ(static_cast<int>(CharCancelSlot::kBold), 24);
  EXPECT_EQ(static_cast<int>(CharCancelSlot::kCloseness), 22);
}

// Both arguments count as set when they are not zero: -1 overwrites just as 1 does, and a cancel
// of 7 works as 1 does. The pair 1, 1 shows that cancel is decided first.
TEST(DecorationModeTextTable, CancelWinsOverOverwriteAndNeitherAdds) {
  const struct {
    std::int32_t overwrite, cancel;
    const char16_t* text;
  } cases[] = {{0, 0, u"追加"}, {1, 0, u"上書"}, {-1, 0, u"上書"}, {0, 1, u"解除"}, {1, 1, u"解除"}, {0, 7, u"解除"}};
  for (const auto& c : cases) EXPECT_EQ(DecorationModeText(c.overwrite, c.cancel), c.text);
}

}  // namespace
}  // namespace mavo::mavolib

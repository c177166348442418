#pragma once
// While a decoration command waits for its ranges, the status bar's
// function-key area shows what will be applied, as the decoration's dialog
// last stored it: the line type, pattern, shading or angle, the colour (or
// that it stays), and whether the decoration adds, overwrites or cancels.
// The matching hide routine takes the display down at the command's end.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// "解除" when cancel is non-zero, else "上書" when overwrite is, else "追加".
[[nodiscard]] std::u16string DecorationModeText(std::int32_t overwrite, std::int32_t cancel);

void ShowLineDecorationSetting(const std::u16string& dataName, const std::u16string& guidanceKey);
void ShowPatternSetting();
void ShowColorDecorationSetting(const std::u16string& dataName, const std::u16string& guidanceKey);
void ShowRotateSetting();
void ShowAsideDotSetting();

void HideLineDecorationSetting();
void HidePatternSetting();
void HideColorDecorationSetting();
void HideRotateSetting();
void HideAsideDotSetting();

}  // namespace mavo::mavolib

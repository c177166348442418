#pragma once
// The drawing tools' remembered settings: the last figure and every default
// attribute of the drawing, kept in the dialog records "簡易作図" (simple
// drawing tools) and "sdDraw" (chart drawing), which persist through the
// dialog data's registry write.

#include <cstdint>
#include <string_view>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

inline constexpr char16_t kSimpleDrawingRecord[] = u"簡易作図";
inline constexpr char16_t kChartDrawingRecord[] = u"sdDraw";

// out becomes the dialog's remembered record (GETDIALOGDATA's answer).
void ReadDialogData(const char16_t* name, automation::MacroValue& out);
// The last figure's name, the other remembered values kept.
void StoreDrawingFigureName(std::u16string_view name);
// The remembered figure's group button pressed and its mode display shown.
void RestoreDrawingModeDisplay();
// That, and its edit mode re-entered when nothing is selected (guarded).
void RestoreDrawingFigureMode();

// The chart figure kind remembered in "sdDraw" (element (2, 1)).
void StoreChartFigureKind(std::int32_t kind);
[[nodiscard]] std::int32_t KeptChartFigureKind();
void ShowKeptChartModeDisplay();
void RestoreChartFigureKind();
// Every attribute of the chart figure remembered, and put back (the
// remembered stops replace those there), then the kind restored.
void SaveChartDrawingSettings();
void RestoreChartDrawingSettings();

// SETREGDATA, GETREGDATA, SETFIGUREMODE, SETINITFIGUREDATA, SETREGFIGUREDATA.
void BindDrawingSettingsFunctions();

}  // namespace mavo::mavolib

#pragma once
// The presets of the gallery types that need more than a type and a format:
// box-and-whisker, histogram, stock, combination and picture charts. Each
// rearranges the chart's series and sets the type's own properties from the
// chart settings record, which it leaves as it was.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}

namespace mavo::mavolib {

// Raise "not available" for a missing chart.
void SetUpBoxChart(platform::IUvraObject* chart);
void SetUpHistogramChart(platform::IUvraObject* chart);
void SetUpStockChart(platform::IUvraObject* chart);
void SetUpCombinationChart(platform::IUvraObject* chart);
void SetUpPictureChart(platform::IUvraObject* chart);
// The series at the list's positions (an array of longs) moved to the target
// group, each move closing the group up; a list that is no array moves none.
void MoveSeriesToGroup(platform::IUvraObject* group, const platform::MacroValueRecord& list, std::int32_t target);
// SUB_SETCHILD: the preset of the Gallery setting (9, 10, 11, 13, 14), else none.
void ApplyChildPreset(platform::IUvraObject* chart);

// GPH_SETASBOX, GPH_SETASHISTOGRAM, GPH_SETASSTOCK, GPH_SETASCOMBI,
// GPH_SETASPICTURE and SUB_SETCHILD.
void BindSpecialTypePresetFunctions();

}  // namespace mavo::mavolib

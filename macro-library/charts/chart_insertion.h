#pragma once
// A chart inserted into the document over three steps the user takes in
// between: the command (installation check, creation dialog, designation of
// the source range, frame making entered), the frame the user draws, and the
// editor's report that the object was made (data pasted, registered gallery
// and attributes applied, the wizard led). The state that carries an
// insertion across them is process-wide.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kChartInsertNone = 0;
inline constexpr std::int32_t kChartInsertPlain = 1;
inline constexpr std::int32_t kChartInsertWizard = 2;
// xovFrameMakeMode while the frame of an embedded object is drawn.
inline constexpr std::int32_t kChartFrameMakeMode = 3;

struct ChartInsertionState {
  std::int32_t mode = kChartInsertNone;
  std::int32_t savedFrameMakeMode = 0;
};
ChartInsertionState& ChartInsertion();
void ResetChartInsertionForTests();

[[nodiscard]] std::int32_t GetChartInsertMode();
void SetChartInsertMode(std::int32_t mode);
void ClearChartInsertMode();

// INSERTGRAPH (1) and INSERTGRAPHTALK (2).
void BeginChartInsertion(std::int32_t mode);
void DesignateChartSource();
// The editor's "xovOLEObjectMakeOnSuccess" with its object.
void OnChartObjectMade(platform::IUvraObject* item);
void RunChartWizard(bool noSourceData);
// The step's dialog (1 to 5) with the wizard values; its end code.
[[nodiscard]] std::int32_t RunChartWizardStep(std::int32_t step, platform::MacroValueRecord& values);
void FinishChartWizardStep(std::int32_t step);
void ApplyChartDefaultAttributes(platform::IUvraObject* chart);
void ApplyChartFormatsPath();
// The activation's resume and the deactivation's save of frame making.
void EnterChartFrameMake();
void SaveFrameMakeMode();
[[nodiscard]] std::int32_t GetSavedFrameMakeMode();

// The host event's and the activation's slots.
void BindChartInsertionServices();

}  // namespace mavo::mavolib

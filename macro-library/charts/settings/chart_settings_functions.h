#pragma once
// The chart settings' functions, bound by name: the settings record and its
// accessors, the gallery, the presets, the apply steps, the type lists, the
// number-format dialog's data and the records in the user's settings.

namespace mavo::mavolib {

void BindChartSettingsFunctions();
// The record's objects and the cached type lists, as the library object goes.
void ReleaseChartSettingsState();

}  // namespace mavo::mavolib

#pragma once
// The data sheet filled from the chart when the data-edit dialog opens:
// read from the chart for a fresh sheet, or rebuilt from the snapshot when
// the dialog comes back after a paste.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The group's series written into its worksheet, from column 2.
void FillGroupColumns(platform::IUvraObject* sheet, platform::IUvraObject* group);

// GPH_CREATEDATASHEET
void BindSheetCreationFunctions();

}  // namespace mavo::mavolib

#pragma once
// The commands behind the edited chart's editing menu and keys: undo, cut,
// copy, paste, paste with choice, delete, clear and hide of the chart's
// drawn figures or its selected element, and the undo step chart scripts
// open. Each does nothing while no chart is edited.

namespace mavo::platform {
class IUnknown;
}

namespace mavo::mavolib {

// GRAPHUNDO, GRAPHCUT, GRAPHCOPY, GRAPHPASTE, GRAPHPASTESPECIAL,
// GRAPHDELETE, GRAPHCLEAR, GRAPHITEMINVISIBLE, CVL_UNDOSTART.
void BindChartEditCommands();

// The frame object of the chart edited in place as its activation keeps it,
// for tests that stand in for the activation (null for none).
void SetActiveChartItemForTests(platform::IUnknown* item);

}  // namespace mavo::mavolib

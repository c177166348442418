#pragma once
// Layout boxes and merge boxes made in the editor's frame-making mode from
// the frame dialogs' values, the same values for an embedded object's frame,
// and the change dialogs' values applied to the first selected frame.

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// The common frame settings and the layout box's text direction put into the
// document's frame setup, the statement recorded, and layout-box making
// entered (the activation handler restores the mode with it).
void ApplyLayoutBoxFrameSetup();
// The common frame settings alone, without a mode: the frame of an
// embedded object (also the chart commands' frame).
void ApplyObjectFrameSetup();
// The bodies of the change commands: the layout box's alignment array and
// the merge box dialog's data, on the first selected frame.
void ChangeLayoutBox(const platform::MacroValueRecord& values);
void ChangeMergeBox(const platform::MacroValueRecord& data);

void BindFrameSetupCommandFunctions();

}  // namespace mavo::mavolib

#pragma once
// What the drawing tools keep between calls for the macros of their dialogs
// and tool boxes (the library never applies these itself), and the two
// objects the drawing functions work on: the drawing object a macro
// registered and the chart's figure held while chart drawing mode runs.

#include <cstdint>

#include "editor-control/automation/macro_value.h"

namespace mavo::automation {
class MacroArgList;
}

namespace mavo::mavolib {

struct DrawingState {
  automation::MacroValue executeArrow;        // SETEXECUTEARROW's record
  automation::MacroValue executeLine;         // SETFIGATR's line record
  double executeLineSize = 0.0;
  std::int32_t executeColor = 0;
  automation::MacroValue chartExecuteArrow;
  automation::MacroValue chartExecuteLine;
  automation::MacroValue executeFill;               // SETEXECUTEFILL's four elements
  automation::MacroValue executeFigureAttributes;   // SETEXECUTEFIGATR's five
  automation::MacroValue chartExecuteFigureAttributes;
};

[[nodiscard]] DrawingState& KeptDrawingState();
// Every kept value emptied (0 for the numbers), as when the library loads;
// also the library's release step for them.
void ResetDrawingStateForTests();
void ReleaseDrawingState();

// The drawing object SETOVDRAW registered, into holder; null for none.
platform::IUvraObject* GetRegisteredDrawing(automation::MacroObjectRef& holder);

// out becomes a copy of kept (an empty array while kept holds none).
void CopyKeptRecord(const platform::MacroValueRecord& kept, platform::MacroValueRecord& out);
// The record argument i as a value of its own (a reference read through).
void TakeRecordArgument(const automation::MacroArgList& args, std::uint32_t i, automation::MacroValue& out);

}  // namespace mavo::mavolib

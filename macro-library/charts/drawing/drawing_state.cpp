/*
 * Owns the one block of values the drawing tools keep between calls, and converts records on their
 * way in and out of it; the registered drawing itself is not kept here but asked for anew through
 * the GETOVDRAW library function.
 */
#include "macro-library/charts/drawing/drawing_state.h"

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

namespace {
DrawingState* gState = nullptr;
}  // namespace

DrawingState& KeptDrawingState() {
  if (!gState) gState = new DrawingState();
  return *gState;
}

void ReleaseDrawingState() {
  // References handed out by KeptDrawingState dangle after this; its next call builds a fresh,
  // empty state.
  delete gState;
  gState = nullptr;
}

void ResetDrawingStateForTests() { ReleaseDrawingState(); }

platform::IUvraObject* GetRegisteredDrawing(automation::MacroObjectRef& holder) {
  automation::MacroValue drawing;
  CallLibraryFunction(u"GETOVDRAW", drawing);
  return TakeObject(drawing, holder);
}

void CopyKeptRecord(const platform::MacroValueRecord& kept, platform::MacroValueRecord& out) {
  // out is emptied before kept is read, so the two must be different records.
  platform::MacroResetValue(out);
  if (platform::MacroTypeOf(kept.tag) == platform::kMacroArray) {
    platform::MacroCopyValue(out, kept);
    return;
  }
  static_cast<automation::MacroValue&>(out).MakeArray();
}

void TakeRecordArgument(const automation::MacroArgList& args, std::uint32_t i, automation::MacroValue& out) {
  out.Reset();
  platform::MacroCopyValue(out, Dereferenced(*args.GetArg(i)));
}

}  // namespace mavo::mavolib

#pragma once
// The host's wait cursor: an object the host's global function "CreateCursor"
// makes, shown for as long as any reference to one lives. Each holder owns
// one reference and releases it once.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// A new reference for the caller, or null when the host made no object; an
// error of the host's function passes on.
[[nodiscard]] platform::IUvraObject* CreateWaitCursor();
// Keeps object (a reference of its own) until CLEARWAITCURSOR.
void HoldStartupWaitCursor(platform::IUvraObject* object);
// Lets the start-up cursor go as the library object ends (no CLEARWAITCURSOR came).
void ReleaseStartupWaitCursor();
[[nodiscard]] bool HoldsStartupWaitCursor();

// CLEARWAITCURSOR: releases the start-up hold, once.
void ClearWaitCursorFunction(automation::MacroArgList& args, automation::MacroValue& result);
// GETWAITCURSOROBJECT: a new wait cursor that only the macro's value keeps.
void GetWaitCursorObjectFunction(automation::MacroArgList& args, automation::MacroValue& result);

}  // namespace mavo::mavolib

#pragma once
// A menu bar or tool bar the system project builds, extended by the merge
// table's records of every add-on component that is installed.

namespace mavo::mavolib {

// Binds MNUADDQUADINITIALIZEDMENUBAR and TBXADDQUADINITIALIZEDTOOLBAR.
void BindAddOnBars();

}  // namespace mavo::mavolib

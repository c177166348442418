#pragma once
// The merge dialogs' look into a calculation document file: the named
// pairs it defines and the check of a range text, through the outside
// calculation library, the file opened with its password when it has one.

namespace mavo::mavolib {

inline constexpr int kCalcFileUnreadable = -3;

// Binds XOVMRGCALCGETRANGEDATA and XOVMRGCALCCHECKRANGE.
void BindCalculationNameFunctions();

}  // namespace mavo::mavolib

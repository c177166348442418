#pragma once
// The error bar tab of the series dialog: a series' error bars read into a
// record (type, the two amounts, style, cap width, whether it has them), the
// tab's controls set from one series or from several, marking what differs,
// and the tab's controls enabled and greyed by the option buttons. Nothing
// is caught; a control the dialog lacks is passed over.

namespace mavo::mavolib {

void BindErrorBarTabFunctions();

}  // namespace mavo::mavolib

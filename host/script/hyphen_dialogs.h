#pragma once
// The hyphenation's host dialogs, headless: the progress dialog "Kelmo進捗"
// and the candidate dialog "Hyphen2". Every put is noted in the journal
// (the dialog's and its controls'); the candidate dialog stands at a fixed
// place and notes DispResult, its answers come through the WorkPlace's
// queue. A script names a function of its own in the progress dialog's
// OnMeter, called with each value the meter is given (as the dialog's
// cancel button would run while the work goes on).

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

// A new dialog of that name with one reference, or null for another name.
[[nodiscard]] HostObject* MakeHyphenDialog(std::u16string_view name, std::function<void(std::string)> note);

}  // namespace mavo::host

#pragma once
// The thirteen character decorations: one command run with a decoration
// kind, which takes the ranges that stand (after the kind's dialog, or with
// the values last stored) or lets the user designate them while the status
// bar shows what will be applied and F10 opens the dialog; and the thirteen
// dialog openers F10 runs.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// kind 1 to 13; another kind raises "invalid argument".
void RunDecorationCommand(const std::u16string& commandName, std::int32_t skipDialog, std::int32_t kind);
void OpenDecorationDialog(std::int32_t kind);

// DECORATE, the thirteen decoration names and their dialog openers.
void BindDecorationCommandFunctions();

}  // namespace mavo::mavolib

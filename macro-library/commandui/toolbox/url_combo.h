#pragma once
// The hyperlink tool box's address combo and its history button: an
// address typed or picked is completed from the typed URLs and jumped to
// (registered as typed once the jump went), and the recent links shown as a
// pop-up menu of at most ten items and an item for the whole history.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// The jump's answer; the address is split at its first "#".
[[nodiscard]] std::int32_t GoToTypedUrl(const std::u16string& text);
// The history menu "HLinkHistory", built again each time, at the caret.
void ShowLinkHistoryMenu();

void BindUrlComboFunctions();

}  // namespace mavo::mavolib

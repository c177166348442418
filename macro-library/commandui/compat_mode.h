#pragma once
// The compatibility operating mode: every document window's RuredMode on,
// the key assignment switched to the mode's own while it is on, the mode's
// status-bar gadgets ("Zudozu" for the character size, "ZudozuKei_1" to
// "ZudozuKei_4" for the ruled-line settings) kept in step and answering
// clicks, and the print-image screen toggled the mode's way. The mode
// survives restarts in the general-operation setting "RuredState".

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// "RuredState": bit 0 on, bit 1 the key assignment was switched from 2.
inline constexpr char16_t kRuredStateSetting[] = u"RuredState";
inline constexpr std::int32_t kRuredOn = 1;
inline constexpr std::int32_t kRuredKeysSwitched = 2;

// Turns the mode on (1) or off (0), and every window's RuredMode with it.
void SetRuredMode(std::int32_t on);
// The stored mode applied to a new window.
void ApplyStoredRuredState();
// The gadgets shown unless the window forbids them.
void RefreshRuredGadgets();
void RefreshRuredKeiGadgets(std::int32_t on);
// The status-bar clicks on "Zudozu" and on "ZudozuKei_2" to "ZudozuKei_4".
void RuredSizeGadgetClick();
void RuredKeiGadgetClick(const std::u16string& name);
// The print-image screen type entered last (0 until then).
[[nodiscard]] std::int32_t SavedScreenType();

void BindCompatModeFunctions();
void ResetCompatModeForTests();

}  // namespace mavo::mavolib

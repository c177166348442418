#pragma once
// Add-on packs: each registered component's macro project opened, its
// command set attached to the application's under the component's name and
// its start-up function run once. A component that fails is closed and
// detached again; the others are not affected, and nothing is shown.

namespace mavo::mavolib {

inline constexpr char16_t kAddOnRegistrationKey[] = u"HKEY_LOCAL_MACHINE\\Software\\Orvane\\mavo\\8.0\\SETUP\\QUAD\\MPJ";

// VAPP_ADDCOMPONENT's body; never raises.
void AddRegisteredComponents();

void BindAddOnPackFunctions();

}  // namespace mavo::mavolib

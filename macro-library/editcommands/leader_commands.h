#pragma once
// Leaders put in at designated points with the leader dialog's kind, colour
// and position, changed at a designated character, and deleted.

namespace mavo::mavolib {

void BindLeaderCommandFunctions();

}  // namespace mavo::mavolib

#pragma once
// What the headless dialog controls show beyond the values they keep: a
// list's scrolling (Refresh and DisprangeToFocus, which brings the focused
// entry into view as TopIndex) and each entry's Selected state; a check
// box's Value 0, 1 or 2 (2, the third state, only once ThreeState is put
// true; a truth value is 1 or 0); and the Enabled and Visible of every
// control. Each put and call is journalled as the control's others are.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

void AddListViewMembers(HostObject& list, std::shared_ptr<std::int32_t> focus, std::function<void(std::string)> note,
                        const std::string& who);
void AddCheckStateMembers(HostObject& box, std::function<void(std::string)> note, const std::string& who);
void AddShownStateMembers(HostObject& control, std::function<void(std::string)> note, const std::string& who);

}  // namespace mavo::host

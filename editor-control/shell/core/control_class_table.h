#pragma once
// The member table the control's dispatch object points at.

namespace mavo::platform {
struct UvraClassInfo;
}

namespace mavo::ovmavo {

const platform::UvraClassInfo& ControlClassInfo();

}  // namespace mavo::ovmavo

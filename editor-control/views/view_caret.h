#pragma once
// The system-caret holder the views of one control share. Owned by the control.

namespace mavo::ovmavo {

class CViewCaret {};

}  // namespace mavo::ovmavo

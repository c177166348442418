/*
 * Hands the stored settings over to a frame description, resets those that last for one make, and
 * checks values put from outside before storing them.
 */
#include "editor-control/frames/frame_setup.h"

#include <cmath>
#include <limits>

namespace mavo::ovmavo {

void CFrameSetup::FillSpec(FrameSpec& spec) const {
  spec.placementType = anchorKind;
  spec.hAlign = hAlign;
  spec.vAlign = vAlign;
  spec.wrapKind = wrapStyle;
  spec.textMargin = wrapGap;
  spec.pageBasePosition = pageBasePosition;
  spec.mergeIndex = mergeIndex;
  // The flag is the reverse of the setting: direction 1 gives 0, any other value gives 1.
  spec.textDirectionFlag = textDirection != 1 ? 1 : 0;
}

void CFrameSetup::EndMake() {
  mergeIndex = 1;
  duplicateFlag = 1;
  makeKind = kMakeLayoutBox;
  objectClass.clear();
}

void CFrameSetup::PutType(std::int32_t type) {
  // Shifts to the zero-based form: type 3 is stored as 2.
  if (type >= 1 && type <= 3) anchorKind = static_cast<std::int16_t>(type - 1);
}

bool CFrameSetup::PutTextMargin(double millimetres) {
  // 12.347 mm becomes 1234. The range is tested on the double, because converting one that does
  // not fit in an int32 is undefined.
  const double hundredths = std::trunc(millimetres * 100);
  if (!std::isfinite(hundredths) || hundredths < std::numeric_limits<std::int32_t>::min() ||
      hundredths > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  wrapGap = static_cast<std::int32_t>(hundredths);
  return true;
}

}  // namespace mavo::ovmavo

#pragma once
// The objects and dialog values the chart commands keep between calls:
// reset (without releasing) when the library object is made, released in a
// fixed order when it goes.

#include <cstdint>

namespace mavo::platform {
class IUnknown;
}

namespace mavo::mavolib {

struct ChartObjectCache {
  platform::IUnknown* frame = nullptr;      // the frame whose chart is active in place
  platform::IUnknown* object = nullptr;     // that frame's Object
  platform::IUnknown* formats = nullptr;    // the chart-formats object
  platform::IUnknown* figure = nullptr;     // held while a chart figure is drawn
  platform::IUnknown* dataSheet = nullptr;  // the data sheet's interface
  platform::IUnknown* waitCursor = nullptr;  // the chart commands' wait cursor while shown
  std::int32_t sourceRangeUnit = 2;
  std::int32_t figureAttributes2[2] = {1, 1};  // the "図属性2" dialog's two values
  std::int32_t figureAttributes = 1;           // the "G_FIGATR" dialog's value
};

ChartObjectCache& ChartCache();
// Every reference to none without releasing, the dialog values to their start.
void ResetChartObjectCache();
// Frame, object, formats, figure, the data sheet, then the wait cursor, each
// released once.
void ReleaseChartObjectCache();
// Releases what slot holds and empties it; the release's answer, 0 for none.
std::uint32_t ReleaseInterfaceSlot(platform::IUnknown*& slot);

}  // namespace mavo::mavolib

#pragma once
// The events a chart edited in place reports to its container (internal to
// the chart module): its default source interface, described by its class
// information, and the connection point its container's sink is advised on.
//
//   1 KeyDown(KeyCode, Shift)
//   2 ShortcutMenuRequired(MenuCode, X, Y)
//   3 FigureMode(Mode)
//   4 Guidance(Index)
//   5 OperationGuidance(Code)

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

namespace mavo::platform::chart {

// {8E4C2A15-5B3D-4C7E-A1F2-6D8E9B0C1D01}
inline constexpr IID kChartEventsIid{0x8E4C2A15, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};

class ChartEventSource {
 public:
  ChartEventSource();
  ~ChartEventSource();
  ChartEventSource(const ChartEventSource&) = delete;
  ChartEventSource& operator=(const ChartEventSource&) = delete;

  // The events' connection point with a reference; CONNECT_E_NOCONNECTION for another interface.
  [[nodiscard]] HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point);
  // The chart's class information: its events as the default source.
  [[nodiscard]] static HRESULT ClassInfo(ITypeInfo** out);
  // Every advised sink hears the event; E_INVALIDARG for a name no event has
  // or another number of arguments than the event takes. S_OK also without sinks.
  [[nodiscard]] HRESULT Raise(std::u16string_view name, const std::vector<std::int32_t>& args);

 private:
  IConnectionPoint* point_;
};

}  // namespace mavo::platform::chart

// The chart's events. (Named .cc so the per-folder source globs leave it to
// the chart module.)

#include "platform/chart/chart_events.h"

#include <array>
#include <new>
#include <string>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_errors.h"

namespace mavo::platform::chart {

namespace {

struct EventRow {
  std::int32_t id;
  std::array<std::u16string_view, 4> names;  // the event's, then its parameters'
  std::uint32_t paramCount;
};
constexpr EventRow kEvents[] = {
    {1, {u"KeyDown", u"KeyCode", u"Shift"}, 2},
    {2, {u"ShortcutMenuRequired", u"MenuCode", u"X", u"Y"}, 3},
    {3, {u"FigureMode", u"Mode"}, 1},
    {4, {u"Guidance", u"Index"}, 1},
    {5, {u"OperationGuidance", u"Code"}, 1},
};

// The events' interface, or (events set) the class naming it as its default source.
class ChartTypeInfo final : public ComObject<ITypeInfo> {
 public:
  explicit ChartTypeInfo(bool events) : events_(events) {}
  HRESULT GetTypeAttr(TypeAttr* out) override {
    if (!out) return E_POINTER;
    *out = TypeAttr{};
    if (events_) {
      out->guid = kChartEventsIid;
      out->funcCount = static_cast<std::uint16_t>(std::size(kEvents));
    } else {
      out->implTypeCount = 1;
    }
    return S_OK;
  }
  HRESULT GetFuncDesc(std::uint32_t index, FuncDesc* out) override {
    if (!out) return E_POINTER;
    if (!events_ || index >= std::size(kEvents)) return TYPE_E_ELEMENTNOTFOUND;
    *out = FuncDesc{kEvents[index].id, static_cast<std::int16_t>(kEvents[index].paramCount)};
    return S_OK;
  }
  HRESULT GetNames(std::int32_t memberId, std::uint32_t max, std::vector<std::u16string>* out) override {
    if (!out) return E_POINTER;
    out->clear();
    for (const EventRow& row : kEvents) {
      if (!events_ || row.id != memberId) continue;
      for (std::uint32_t i = 0; i <= row.paramCount && i < max; ++i) out->emplace_back(row.names[i]);
      return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT GetImplTypeFlags(std::uint32_t index, std::int32_t* flags) override {
    if (!flags) return E_POINTER;
    if (events_ || index != 0) return TYPE_E_ELEMENTNOTFOUND;
    *flags = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    return S_OK;
  }
  HRESULT GetRefTypeOfImplType(std::uint32_t index, std::uint32_t* href) override {
    if (!href) return E_POINTER;
    if (events_ || index != 0) return TYPE_E_ELEMENTNOTFOUND;
    *href = 1;
    return S_OK;
  }
  HRESULT GetRefTypeInfo(std::uint32_t href, ITypeInfo** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (events_ || href != 1) return TYPE_E_ELEMENTNOTFOUND;
    *out = new (std::nothrow) ChartTypeInfo(true);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  bool events_;
};

class ChartEventPoint final : public ComObject<IConnectionPoint> {
 public:
  ChartEventPoint() : sinks_(kChartEventsIid) {}
  HRESULT GetConnectionInterface(IID* out) override {
    if (!out) return E_POINTER;
    *out = kChartEventsIid;
    return S_OK;
  }
  HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override { return sinks_.Advise(sink, cookie); }
  HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.Unadvise(cookie); }
  [[nodiscard]] std::vector<IUnknown*> Sinks() const { return sinks_.Sinks(); }

 private:
  ConnectionPointSinks sinks_;
};

}  // namespace

ChartEventSource::ChartEventSource() : point_(new ChartEventPoint) {}

ChartEventSource::~ChartEventSource() { point_->Release(); }

HRESULT ChartEventSource::FindConnectionPoint(const IID& iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (iid != kChartEventsIid) return CONNECT_E_NOCONNECTION;
  point_->AddRef();
  *point = point_;
  return S_OK;
}

HRESULT ChartEventSource::ClassInfo(ITypeInfo** out) {
  if (!out) return E_POINTER;
  *out = new (std::nothrow) ChartTypeInfo(false);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ChartEventSource::Raise(std::u16string_view name, const std::vector<std::int32_t>& args) {
  for (const EventRow& row : kEvents) {
    if (row.names[0] != name) continue;
    if (args.size() != row.paramCount) return E_INVALIDARG;
    const std::vector<DispValue> values(args.begin(), args.end());
    // A sink advised while the event runs hears the next one.
    for (IUnknown* sink : static_cast<ChartEventPoint*>(point_)->Sinks()) {
      static_cast<void>(static_cast<IDispatch*>(sink)->Invoke(row.id, DISPATCH_METHOD, values, nullptr));
    }
    return S_OK;
  }
  return E_INVALIDARG;
}

}  // namespace mavo::platform::chart

#pragma once
// The advise sinks an object's IOleObject::Advise keeps, by cookie: what a
// simple object needs of Advise and Unadvise.

#include <cstdint>
#include <map>

#include "platform/com/com_ptr.h"
#include "platform/com/ole_object.h"
#include "platform/com/result.h"

namespace mavo::platform {

class AdviseSinks {
 public:
  // E_INVALIDARG without a sink or a cookie to fill.
  [[nodiscard]] HRESULT Add(IAdviseSink* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return E_INVALIDARG;
    *cookie = ++last_;
    sinks_.emplace(*cookie, ComPtr<IAdviseSink>(sink));
    return S_OK;
  }
  // OLE_E_NOCONNECTION for a cookie not given out.
  [[nodiscard]] HRESULT Remove(std::uint32_t cookie) { return sinks_.erase(cookie) ? S_OK : OLE_E_NOCONNECTION; }
  // Every sink hears that the object's picture of the aspect changed.
  void ViewChanged(std::uint32_t aspect) const {
    const auto sinks = sinks_;  // a sink may unadvise while it is told
    for (const auto& [cookie, sink] : sinks) sink->OnViewChange(aspect, -1);
  }
  // Every sink hears the object's new data in that format.
  void DataChanged(const FormatEtc& format, const StgMedium& medium) const {
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) sink->OnDataChange(format, medium);
  }
  // Every sink hears that the object closed.
  void Closed() const {
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) sink->OnClose();
  }
  [[nodiscard]] bool Empty() const { return sinks_.empty(); }

 private:
  std::map<std::uint32_t, ComPtr<IAdviseSink>> sinks_;
  std::uint32_t last_ = 0;
};

}  // namespace mavo::platform

#pragma once
// The IOleObject members a simple embedded object answers alike: it keeps
// its client site and its advise sinks, has no verbs and no host names to
// use, and no status bits. The object adds its class, its extent and the
// interfaces listed.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/com/advise_sinks.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/ole_object.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::platform {

template <typename... Interfaces>
class SimpleOleObject : public ComObject<IOleObject, Interfaces...> {
 public:
  HRESULT SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr<IOleClientSite>(site);
    return S_OK;
  }
  HRESULT SetHostNames(std::u16string_view, std::u16string_view) override { return S_OK; }
  HRESULT Close(std::uint32_t) override { return S_OK; }
  HRESULT DoVerb(std::int32_t, IOleClientSite*, std::int32_t, const PositionRect*) override { return OLEOBJ_E_NOVERBS; }
  HRESULT Advise(IAdviseSink* sink, std::uint32_t* cookie) override { return sinks_.Add(sink, cookie); }
  HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.Remove(cookie); }
  HRESULT GetMiscStatus(std::uint32_t, std::uint32_t* status) override {
    if (!status) return E_POINTER;
    *status = 0;
    return S_OK;
  }
  HRESULT EnumVerbs(std::vector<OleVerb>& out) override {
    out.clear();
    return OLEOBJ_E_NOVERBS;
  }

 protected:
  SimpleOleObject() = default;
  // Such an object keeps itself in one stream of its storage, marked with its class.
  static HRESULT SaveContents(Storage& storage, std::u16string_view streamName, const std::vector<std::uint8_t>& bytes,
                              const CLSID& clsid) {
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage.CreateStream(streamName, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream);
        Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())); Failed(hr)) return hr;
    return storage.SetClass(clsid);
  }
  const AdviseSinks& Sinks() const { return sinks_; }

 private:
  ComPtr<IOleClientSite> site_;
  AdviseSinks sinks_;
};

}  // namespace mavo::platform

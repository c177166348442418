/*
 * Keeps the sinks advised on one connection point, keyed by cookie. Each entry owns the reference
 * that QueryInterface gave in Advise, and Unadvise or the destructor gives it back.
 */
#include "platform/com/dispatch.h"

namespace mavo::platform {

ConnectionPointSinks::~ConnectionPointSinks() {
  for (auto& [cookie, sink] : sinks_) sink->Release();
}

HRESULT ConnectionPointSinks::Advise(IUnknown* sink, std::uint32_t* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  IUnknown* typed = nullptr;
  if (Failed(sink->QueryInterface(iid_, reinterpret_cast<void**>(&typed))) || !typed) return CONNECT_E_CANNOTCONNECT;
  // Counting up before use makes the first cookie 1, which leaves 0 to mean no connection.
  sinks_[++last_] = typed;
  *cookie = last_;
  return S_OK;
}

HRESULT ConnectionPointSinks::Unadvise(std::uint32_t cookie) {
  const auto it = sinks_.find(cookie);
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  it->second->Release();
  sinks_.erase(it);
  return S_OK;
}

// The pointers carry no added reference; a caller that may trigger Unadvise while walking the list
// must take its own.
std::vector<IUnknown*> ConnectionPointSinks::Sinks() const {
  std::vector<IUnknown*> out;
  out.reserve(sinks_.size());
  for (const auto& [cookie, sink] : sinks_) out.push_back(sink);
  return out;
}

}  // namespace mavo::platform

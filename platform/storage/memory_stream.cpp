#include "platform/storage/memory_stream.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::platform {

// The stream lives in a private memory compound file, which its handle keeps.
HRESULT CreateMemoryStream(std::shared_ptr<Stream>* out) {
  if (!out) return E_POINTER;
  out->reset();
  constexpr std::uint32_t kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<Storage> holder;
  if (HRESULT hr = CreateMemoryCompoundFile(kMode, &holder); Failed(hr)) return hr;
  return holder->CreateStream(u"Contents", kMode | STGM_CREATE, out);
}

}  // namespace mavo::platform

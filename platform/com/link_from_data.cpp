/*
 * Writes and reads the stream by which a data object names a link's source, and makes a link from
 * it. WriteLinkSource and ReadLinkSource must agree on the layout, the moniker in WriteMoniker's
 * form and then 16 class bytes. OleCreateLinkFromData fetches the stream, has it read and leaves
 * the making of the link to OleCreateLinkToSource.
 */
#include "platform/com/link_from_data.h"

#include <cstdint>
#include <vector>

#include "platform/com/guid.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::platform {
namespace {

// A source's name takes a few paths at most.
constexpr std::uint64_t kMostLinkSourceBytes = 1 << 20;

}  // namespace

HRESULT WriteLinkSource(IMoniker* source, const CLSID& clsid, Stream& stream) {
  if (!source) return E_INVALIDARG;
  std::vector<std::uint8_t> bytes;
  LeWriter w(bytes);
  if (const HRESULT hr = WriteMoniker(w, source); Failed(hr)) return hr;
  std::uint8_t classBytes[16];
  GuidToBytes(clsid, classBytes);
  w.Bytes(classBytes);
  std::uint32_t written = 0;
  // Everything is gathered in bytes first, so a moniker that cannot be stored fails before the
  // stream is touched.
  if (const HRESULT hr = stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written); Failed(hr)) {
    return hr;
  }
  return written == bytes.size() ? S_OK : STG_E_WRITEFAULT;
}

HRESULT ReadLinkSource(Stream& stream, ComPtr<IMoniker>& source, CLSID& clsid) {
  source.Reset();
  std::vector<std::uint8_t> bytes;
  if (const HRESULT hr = ReadWholeStream(stream, kMostLinkSourceBytes, bytes); Failed(hr)) return hr;
  LeReader r(bytes);
  ComPtr<IMoniker> named;
  std::span<const std::uint8_t> classBytes;
  // ReadMoniker accepts a count of zero and returns S_OK with a null moniker, hence the separate
  // test of named.
  if (Failed(ReadMoniker(r, named)) || !named || !r.Bytes(sizeof(CLSID), classBytes)) return STG_E_READFAULT;
  // Reached only after both parts were read, so a damaged stream leaves the caller's clsid as it
  // was, while source has been reset.
  clsid = GuidFromBytes(classBytes.data());
  source = std::move(named);
  return S_OK;
}

HRESULT OleCreateLinkFromData(IDataObject* data, const IID& iid, IOleClientSite* site,
                              const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!data || !storage) return E_INVALIDARG;
  FormatEtc format;
  format.format = RegisterClipboardFormat(u"Link Source");
  format.tymed = TYMED_ISTREAM;
  StgMedium medium;
  // The medium's kind is checked even after a success, because the stream is dereferenced below.
  if (Failed(data->GetData(format, &medium)) || medium.tymed != TYMED_ISTREAM || !medium.stream) {
    return DV_E_FORMATETC;
  }
  ComPtr<IMoniker> source;
  CLSID clsid{};
  if (const HRESULT hr = ReadLinkSource(*medium.stream, source, clsid); Failed(hr)) return hr;
  return OleCreateLinkToSource(source.Get(), clsid, iid, site, storage, out);
}

}  // namespace mavo::platform

#include "platform/com/ole_storage.h"

#include <vector>

#include "platform/com/data_transfer.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::platform {
namespace {

// More than two names of this many units is no mark of ours.
constexpr std::uint64_t kMaxMarkBytes = 4096;

}  // namespace

HRESULT ReadFmtUserTypeStg(Storage& storage, std::uint16_t& format, std::u16string& userType) {
  std::shared_ptr<Stream> stream;
  if (HRESULT hr = storage.OpenStream(kCompObjStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream); Failed(hr)) {
    return hr;
  }
  std::vector<std::uint8_t> bytes;
  if (Failed(ReadWholeStream(*stream, kMaxMarkBytes, bytes)) || bytes.size() % 2 != 0) return STG_E_READFAULT;
  std::u16string name;
  std::u16string type;
  bool inType = false;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char16_t c = GetLe16(&bytes[i]);
    if (c == 0 && !inType) {
      inType = true;
      continue;
    }
    (inType ? type : name).push_back(c);
  }
  if (name.empty()) return E_FAIL;
  const std::uint16_t id = RegisterClipboardFormat(name);
  if (id == 0) return E_FAIL;
  format = id;
  userType = std::move(type);
  return S_OK;
}

HRESULT WriteFmtUserTypeStg(Storage& storage, std::uint16_t format, std::u16string_view userType) {
  const std::u16string name = GetClipboardFormatName(format);
  if (name.empty()) return E_INVALIDARG;
  std::vector<std::uint8_t> bytes;
  LeWriter w(bytes);
  for (char16_t c : name) w.U16(c);
  w.U16(0);
  for (char16_t c : userType) w.U16(c);
  std::shared_ptr<Stream> stream;
  if (HRESULT hr = storage.CreateStream(kCompObjStreamName, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream);
      Failed(hr)) {
    return hr;
  }
  std::uint32_t written = 0;
  if (HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written); Failed(hr)) return hr;
  return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

}  // namespace mavo::platform

/*
 * Keeps the one data object that the process shares as its clipboard. Readers take their own
 * reference through Current and call the object only after the lock is released, so a call that
 * comes back to the clipboard does not block on it. A flush builds a copy from the current
 * object's renderings and installs it through OleSetClipboard.
 */
#include "platform/com/clipboard.h"

#include <mutex>
#include <new>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"

namespace mavo::platform {
namespace {

struct Board {
  std::mutex lock;
  ComPtr<IDataObject> data;
};

Board& TheBoard() {
  static Board board;
  return board;
}

ComPtr<IDataObject> Current() {
  Board& b = TheBoard();
  std::lock_guard guard(b.lock);
  return b.data;
}

// What a flush leaves: every rendering held, nothing made on request.
class FlushedData final : public DataSource {
 public:
  static FlushedData* Make() { return new (std::nothrow) FlushedData; }
};

// The order is the preference of a flush: a format offered as both HGLOBAL and ISTREAM is kept as
// HGLOBAL, and ISTREAM is tried only if that rendering fails.
constexpr std::uint32_t kMedia[] = {TYMED_HGLOBAL, TYMED_ISTORAGE, TYMED_ISTREAM, TYMED_GDI, TYMED_MFPICT};

}  // namespace

HRESULT OleSetClipboard(IDataObject* data) {
  ComPtr<IDataObject> held(data);
  ComPtr<IDataObject> old;
  {
    Board& b = TheBoard();
    std::lock_guard guard(b.lock);
    old = std::exchange(b.data, std::move(held));
  }
  // The old object goes outside the lock: its release may reach the clipboard.
  return S_OK;
}

HRESULT OleGetClipboard(IDataObject** out) {
  if (!out) return E_POINTER;
  // Detach passes the reference taken by Current on to the caller, who must release it.
  ComPtr<IDataObject> data = Current();
  *out = data.Detach();
  return *out ? S_OK : S_FALSE;
}

HRESULT OleIsCurrentClipboard(IDataObject* data) {
  if (!data) return S_FALSE;
  return Current().Get() == data ? S_OK : S_FALSE;
}

HRESULT OleFlushClipboard() {
  ComPtr<IDataObject> data = Current();
  if (!data) return S_OK;
  ComPtr<FlushedData> copy;
  copy.Attach(FlushedData::Make());
  if (!copy) return E_OUTOFMEMORY;
  for (const FormatEtc& offered : data->EnumFormatEtc()) {
    for (const std::uint32_t medium : kMedia) {
      if ((offered.tymed & medium) == 0) continue;
      FormatEtc asked = offered;
      // Each request names a single medium, so the loop decides which one is rendered, not the
      // source.
      asked.tymed = medium;
      StgMedium rendering;
      if (Failed(data->GetData(asked, &rendering))) continue;
      copy->CacheData(offered.format, std::move(rendering));
      break;
    }
  }
  return OleSetClipboard(copy.Get());
}

std::vector<FormatEtc> ClipboardFormats() {
  ComPtr<IDataObject> data = Current();
  return data ? data->EnumFormatEtc() : std::vector<FormatEtc>{};
}

bool IsClipboardFormatAvailable(std::uint16_t format, std::uint32_t tymed) {
  ComPtr<IDataObject> data = Current();
  if (!data) return false;
  FormatEtc asked;
  asked.format = format;
  asked.tymed = tymed;
  return data->QueryGetData(asked) == S_OK;
}

}  // namespace mavo::platform

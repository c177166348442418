#include "platform/macro/macro_enumerator.h"

#include <new>

#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {

HRESULT MacroEnumerator::Next(std::uint32_t count, MacroValueRecord* values, std::uint32_t* fetched) {
  if (fetched) *fetched = 0;
  if (count == 0) return S_OK;
  if (!values) return E_POINTER;
  for (std::uint32_t i = 0; i < count; ++i) MacroSetEmpty(values[i]);
  std::uint32_t n = 0;
  try {
    for (; n < count && position_ < ItemCount(); ++n) {
      GetItem(position_, values[n]);
      ++position_;
    }
  } catch (const MacroRuntimeError& e) {
    for (std::uint32_t i = 0; i < n; ++i) MacroResetValue(values[i]);
    return e.code();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT MacroEnumerator::Skip(std::uint32_t count) {
  const std::uint32_t total = ItemCount();
  const std::uint32_t left = position_ < total ? total - position_ : 0;
  if (count > left) {
    position_ = total;
    return S_FALSE;
  }
  position_ += count;
  return S_OK;
}

HRESULT MacroEnumerator::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT MacroEnumerator::Clone(IMacroEnum** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  MacroEnumerator* copy = NewEnumerator();
  if (!copy) return E_OUTOFMEMORY;
  copy->position_ = position_;
  *out = copy;
  return S_OK;
}

HRESULT MacroEnumerator::Count(std::uint32_t* out) {
  if (!out) return E_POINTER;
  *out = ItemCount();
  return S_OK;
}

void MacroSetEnumeratorValue(MacroValueRecord& result, IUnknown* enumerator) {
  MacroSetEmpty(result);
  void* found = nullptr;
  if (!enumerator || Failed(enumerator->QueryInterface(IID_IMacroEnum, &found)) || !found) return;
  result.tag = kTagEnumeratorOwned;
  result.payload.unknown = static_cast<IMacroEnum*>(found);
}

}  // namespace mavo::platform

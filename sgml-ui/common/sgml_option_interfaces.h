#pragma once
// The option providers of fixed-form fields and the library's list of them:
// a provider (a registered class, or a plug-in library the SGML library
// wraps) answers a field's options for a query text; the collector lists the
// providers registered on the machine for the fixed-form tool. Texts handed
// out are task-memory blocks the receiver frees with CoTaskMemFree; a counted
// string is one unit n and n units (a list's strings one 0 unit more).

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

namespace mavo::sgml {

class ISGMLOptionList : public platform::IUnknown {
 public:
  // {AD623C01-BFE4-11D1-BF46-00C04FD6D9D1}
  static constexpr platform::IID kIid{0xAD623C01, 0xBFE4, 0x11D1, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};

  // 3-6, as the component enumerators: S_OK when count came, S_FALSE when fewer.
  virtual platform::HRESULT Next(std::uint32_t count, char16_t** strings, std::uint32_t* fetched) = 0;
  virtual platform::HRESULT Skip(std::uint32_t count) = 0;
  virtual platform::HRESULT Reset() = 0;
  virtual platform::HRESULT Clone(ISGMLOptionList** out) = 0;

 protected:
  ~ISGMLOptionList() = default;
};

class ISGMLOptionProvider : public platform::IUnknown {
 public:
  // {AD623C02-BFE4-11D1-BF46-00C04FD6D9D1}
  static constexpr platform::IID kIid{0xAD623C02, 0xBFE4, 0x11D1, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};

  // 3-6.
  virtual platform::HRESULT GetProviderName(char16_t** name) = 0;
  // With a null result: S_OK when the provider offers a query at all.
  virtual platform::HRESULT Query(platform::HWND owner, const char16_t* query, char16_t** result) = 0;
  virtual platform::HRESULT OpenOptionList(const char16_t* query, ISGMLOptionList** out) = 0;
  // S_OK with a counted string; S_FALSE cancelled; E_NOTIMPL or another
  // failure: the library shows its own list instead.
  virtual platform::HRESULT SelectOption(platform::HWND owner, const char16_t* query, const char16_t* value,
                                         const char16_t* name, const char16_t* description, std::int32_t otherAllowed,
                                         char16_t** result) = 0;

 protected:
  ~ISGMLOptionProvider() = default;
};

class ISGMLOptionCollector : public platform::IUnknown {
 public:
  // {AD623C00-BFE4-11D1-BF46-00C04FD6D9D1}
  static constexpr platform::IID kIid{0xAD623C00, 0xBFE4, 0x11D1, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};

  // 3-9. An index with bit 15 set or past the count is E_INVALIDARG.
  virtual platform::HRESULT Clear() = 0;
  virtual std::int16_t GetCount() = 0;
  virtual platform::HRESULT GetProvider(std::int16_t index, ISGMLOptionProvider** out) = 0;
  virtual platform::HRESULT GetProviderName(std::int16_t index, char16_t** name) = 0;
  virtual platform::HRESULT GetProviderId(std::int16_t index, char16_t** id) = 0;
  virtual std::int32_t IsProviderEnabled(std::int16_t index) = 0;
  virtual platform::HRESULT QueryProvider(std::int16_t index, platform::HWND owner, const char16_t* query,
                                          char16_t** result) = 0;

 protected:
  ~ISGMLOptionCollector() = default;
};

// The library object's interface for the fixed-form tool and callers that
// act on a field by its position.
class ISGMLFormSupport : public platform::IUnknown {
 public:
  // {E4793440-B991-11D1-BF46-00C04FD6D9D1}
  static constexpr platform::IID kIid{0xE4793440, 0xB991, 0x11D1, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};

  // 3-4. Request codes 2 next value, 5 choose, 8 popup; any other answers 1.
  virtual std::int32_t ShowOptionPopup(std::int32_t position, std::int32_t request,
                                       const platform::WindowRect* rect) = 0;
  // S_OK with a new collector whose reference the caller holds.
  virtual platform::HRESULT CreateProviderCollector(ISGMLOptionCollector** out) = 0;

 protected:
  ~ISGMLFormSupport() = default;
};

}  // namespace mavo::sgml

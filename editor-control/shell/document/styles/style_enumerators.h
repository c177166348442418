#pragma once
// The enumerators the format collections hand out through _NewEnum: the
// style formats of an IStyleFormats (its child list, stepping back onto the
// last one once the end was passed) and the levels of INumberingFormats.
// Each holds a reference on its collection.

#include <cstdint>

#include "platform/macro/macro_enumerator.h"

namespace mavo::ovmavo {

class CNumberingFormats;
class CStyleFormats;

class CEnumStyleFormat final : public platform::IMacroEnum {
 public:
  // With one reference; null when out of memory.
  static CEnumStyleFormat* Create(CStyleFormats& formats, std::uint32_t position);

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;
  [[nodiscard]] platform::HRESULT Next(std::uint32_t count, platform::MacroValueRecord* values,
                                       std::uint32_t* fetched) override;
  [[nodiscard]] platform::HRESULT Skip(std::uint32_t count) override;
  [[nodiscard]] platform::HRESULT Reset() override;
  [[nodiscard]] platform::HRESULT Clone(platform::IMacroEnum** out) override;
  [[nodiscard]] platform::HRESULT Count(std::uint32_t* out) override;

 private:
  CEnumStyleFormat(CStyleFormats& formats, std::uint32_t position);
  ~CEnumStyleFormat();

  CStyleFormats& formats_;
  std::uint32_t position_;
  std::uint32_t refs_ = 1;
};

class CEnumNumberingFormat final : public platform::MacroEnumerator {
 public:
  // With one reference, at the first level; null when out of memory.
  static CEnumNumberingFormat* Create(CNumberingFormats& levels);

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

 protected:
  ~CEnumNumberingFormat() override;
  [[nodiscard]] std::uint32_t ItemCount() override;
  void GetItem(std::uint32_t i, platform::MacroValueRecord& out) override;
  MacroEnumerator* NewEnumerator() override { return Create(levels_); }

 private:
  explicit CEnumNumberingFormat(CNumberingFormats& levels);

  CNumberingFormats& levels_;
  std::uint32_t refs_ = 1;
};

}  // namespace mavo::ovmavo

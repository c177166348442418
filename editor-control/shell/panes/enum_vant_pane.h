#pragma once
// The enumerator IPanes._NewEnum hands out: it walks the collection's pane
// objects from its position and holds a reference on the collection.

#include <cstdint>

#include "platform/macro/macro_enumerator.h"

namespace mavo::ovmavo {

class CVantorPanes;

class CEnumVantPane final : public platform::MacroEnumerator {
 public:
  // With one reference, at the start; null when out of memory.
  static CEnumVantPane* Create(CVantorPanes& panes);

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

 protected:
  ~CEnumVantPane() override;
  [[nodiscard]] std::uint32_t ItemCount() override;
  void GetItem(std::uint32_t i, platform::MacroValueRecord& out) override;
  MacroEnumerator* NewEnumerator() override { return Create(panes_); }

 private:
  explicit CEnumVantPane(CVantorPanes& panes);

  CVantorPanes& panes_;
  std::uint32_t refs_ = 1;
};

}  // namespace mavo::ovmavo

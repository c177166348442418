#pragma once
// The list of the option providers registered on the machine, for the
// fixed-form tool: their ids, names and query switches in the registry's
// order, each provider made on first need and kept until cleared.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sgml-ui/common/sgml_option_interfaces.h"

namespace mavo::sgml {

class CSGMLOptionProviderCollector final : public ISGMLOptionCollector {
 public:
  // Born with the caller's reference.
  CSGMLOptionProviderCollector() = default;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

  platform::HRESULT Clear() override;
  std::int16_t GetCount() override;
  platform::HRESULT GetProvider(std::int16_t index, ISGMLOptionProvider** out) override;
  platform::HRESULT GetProviderName(std::int16_t index, char16_t** name) override;
  platform::HRESULT GetProviderId(std::int16_t index, char16_t** id) override;
  std::int32_t IsProviderEnabled(std::int16_t index) override;
  platform::HRESULT QueryProvider(std::int16_t index, platform::HWND owner, const char16_t* query,
                                  char16_t** result) override;

 private:
  struct OptionProviderEntry {
    std::u16string id;
    std::optional<std::u16string> name;
    bool queryEnabled = true;
    ISGMLOptionProvider* provider = nullptr;
  };
  ~CSGMLOptionProviderCollector();
  void Collect();
  void DeleteEntries();
  OptionProviderEntry* Entry(std::int16_t index);
  ISGMLOptionProvider* ProviderOf(OptionProviderEntry& entry);

  std::uint32_t refs_ = 1;
  std::vector<OptionProviderEntry> entries_;
  bool collected_ = false;
};

}  // namespace mavo::sgml

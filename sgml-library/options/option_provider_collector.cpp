#include "sgml-library/options/option_provider_collector.h"

#include <new>

#include "platform/com/task_memory.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "sgml-library/options/option_providers.h"

namespace mavo::sgml {
namespace {

// Subkey names longer than the enumeration's buffer end the list there.
constexpr std::size_t kProviderIdLimit = 260;

}  // namespace

platform::HRESULT CSGMLOptionProviderCollector::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (iid != platform::IID_IUnknown && iid != ISGMLOptionCollector::kIid) return platform::E_NOINTERFACE;
  *out = static_cast<ISGMLOptionCollector*>(this);
  AddRef();
  return platform::S_OK;
}

std::uint32_t CSGMLOptionProviderCollector::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

CSGMLOptionProviderCollector::~CSGMLOptionProviderCollector() { DeleteEntries(); }

void CSGMLOptionProviderCollector::DeleteEntries() {
  for (OptionProviderEntry& e : entries_)
    if (e.provider) e.provider->Release();
  entries_.clear();
}

void CSGMLOptionProviderCollector::Collect() {
  if (collected_) return;
  DeleteEntries();
  collected_ = true;
  platform::RegistryKey key;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kOptionProviderKey, key) !=
      platform::ERROR_SUCCESS)
    return;
  try {
    std::vector<std::string> names;
    for (std::uint32_t i = 0;; ++i) {
      std::string name;
      if (key.EnumKey(i, name) != platform::ERROR_SUCCESS || name.size() > kProviderIdLimit) break;
      names.push_back(std::move(name));
    }
    for (const std::string& n : names) {
      OptionProviderEntry e;
      e.id = platform::AnsiToUnicode(n);
      platform::RegistryKey sub;
      if (key.OpenSubKey(n, sub) != platform::ERROR_SUCCESS) {
        e.queryEnabled = false;
      } else {
        std::string display;
        if (sub.GetString("", display) == platform::ERROR_SUCCESS && display.size() + 1 >= 2)
          e.name = platform::AnsiToUnicode(display);
        platform::RegValueType type{};
        std::uint32_t value = 1;
        std::uint32_t size = sizeof value;
        if (sub.QueryValue(kProviderQueryValue, &type, &value, &size) == platform::ERROR_SUCCESS &&
            type == platform::RegValueType::Dword && size == 4 && value == 0)
          e.queryEnabled = false;
      }
      entries_.push_back(std::move(e));
    }
  } catch (const std::bad_alloc&) {
  }
}

CSGMLOptionProviderCollector::OptionProviderEntry* CSGMLOptionProviderCollector::Entry(std::int16_t index) {
  Collect();
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(index)];
}

ISGMLOptionProvider* CSGMLOptionProviderCollector::ProviderOf(OptionProviderEntry& entry) {
  if (!entry.provider) entry.provider = CreateOptionProvider(entry.id);
  return entry.provider;
}

platform::HRESULT CSGMLOptionProviderCollector::Clear() {
  DeleteEntries();
  collected_ = false;
  return platform::S_OK;
}

std::int16_t CSGMLOptionProviderCollector::GetCount() {
  Collect();
  return static_cast<std::int16_t>(entries_.size());
}

platform::HRESULT CSGMLOptionProviderCollector::GetProvider(std::int16_t index, ISGMLOptionProvider** out) {
  OptionProviderEntry* e = Entry(index);
  if (!e) return platform::E_INVALIDARG;
  if (out) *out = nullptr;
  ISGMLOptionProvider* provider = ProviderOf(*e);
  if (!provider) return platform::E_UNEXPECTED;
  provider->AddRef();
  if (out) {
    *out = provider;
  } else {
    provider->Release();
  }
  return platform::S_OK;
}

platform::HRESULT CSGMLOptionProviderCollector::GetProviderName(std::int16_t index, char16_t** name) {
  OptionProviderEntry* e = Entry(index);
  if (!e || !name) return platform::E_INVALIDARG;
  if (e->name) {
    *name = platform::CoTaskMemText(*e->name);
    return *name ? platform::S_OK : platform::E_OUTOFMEMORY;
  }
  ISGMLOptionProvider* provider = ProviderOf(*e);
  if (!provider) return platform::E_UNEXPECTED;
  *name = nullptr;
  return provider->GetProviderName(name);
}

platform::HRESULT CSGMLOptionProviderCollector::GetProviderId(std::int16_t index, char16_t** id) {
  OptionProviderEntry* e = Entry(index);
  if (!e || !id) return platform::E_INVALIDARG;
  *id = platform::CoTaskMemText(e->id);
  return *id ? platform::S_OK : platform::E_OUTOFMEMORY;
}

std::int32_t CSGMLOptionProviderCollector::IsProviderEnabled(std::int16_t index) {
  OptionProviderEntry* e = Entry(index);
  if (!e) return platform::E_INVALIDARG;
  if (!e->queryEnabled) return 0;
  if (e->provider) e->queryEnabled = e->provider->Query({}, nullptr, nullptr) == platform::S_OK;
  return e->queryEnabled ? 1 : 0;
}

platform::HRESULT CSGMLOptionProviderCollector::QueryProvider(std::int16_t index, platform::HWND owner,
                                                              const char16_t* query, char16_t** result) {
  OptionProviderEntry* e = Entry(index);
  if (!e) return platform::E_INVALIDARG;
  if (!e->queryEnabled) return platform::S_FALSE;
  ISGMLOptionProvider* provider = ProviderOf(*e);
  if (!provider) return platform::E_UNEXPECTED;
  return provider->Query(owner, query, result);
}

}  // namespace mavo::sgml

#include "sgml-library/options/option_providers.h"

#include <cstring>
#include <optional>
#include <new>

#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_loader.h"
#include "platform/com/task_memory.h"
#include "platform/makers/maker_library.h"
#include "platform/memory/global_block.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_option_interfaces.h"

namespace mavo::sgml {
namespace {

using platform::HRESULT;
using platform::MakerFunction;

constexpr std::intptr_t kNoList = -1;
constexpr std::uint32_t kMaxCount = 0x7FFF;

std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

std::intptr_t Call(MakerFunction f, std::initializer_list<std::intptr_t> args) {
  return f(args.begin(), args.size());
}

// The library's view of the plug-in's seven entries.
struct ProviderEntries {
  MakerFunction open = nullptr, close = nullptr, get = nullptr, name = nullptr, query = nullptr, count = nullptr,
                select = nullptr;
};

class COptionProviderLibrary final : public platform::ComObject<ISGMLOptionProvider> {
 public:
  COptionProviderLibrary(platform::MakerLibraryHandle module, const ProviderEntries& entries)
      : module_(module), entries_(entries) {}

  HRESULT GetProviderName(char16_t**) override { return platform::S_OK; }
  HRESULT Query(platform::HWND owner, const char16_t* query, char16_t** result) override;
  HRESULT OpenOptionList(const char16_t* query, ISGMLOptionList** out) override;
  HRESULT SelectOption(platform::HWND owner, const char16_t* query, const char16_t* value, const char16_t* name,
                       const char16_t* description, std::int32_t otherAllowed, char16_t** result) override;
  const ProviderEntries& entries() const { return entries_; }

 private:
  ~COptionProviderLibrary() override { static_cast<void>(platform::FreeMakerLibrary(module_)); }

  platform::MakerLibraryHandle module_;
  ProviderEntries entries_;
};

// An enumerator over one list handle of a plug-in; the enumerators over
// one handle form a ring, and the last one to go closes the handle.
class COptionLibraryList final : public platform::ComObject<ISGMLOptionList> {
 public:
  COptionLibraryList(COptionProviderLibrary* provider, std::intptr_t handle, std::uint32_t position,
                     COptionLibraryList* ringMember)
      : provider_(provider), handle_(handle), position_(position) {
    provider_->AddRef();
    if (ringMember) {
      next_ = ringMember->next_;
      ringMember->next_ = this;
    }
  }

  HRESULT Next(std::uint32_t count, char16_t** strings, std::uint32_t* fetched) override;
  HRESULT Skip(std::uint32_t count) override;
  HRESULT Reset() override {
    position_ = 0;
    return platform::S_OK;
  }
  HRESULT Clone(ISGMLOptionList** out) override;

 private:
  ~COptionLibraryList() override {
    if (next_ == this) {
      if (provider_->entries().close) static_cast<void>(Call(provider_->entries().close, {handle_}));
    } else {
      COptionLibraryList* before = next_;
      while (before->next_ != this) before = before->next_;
      before->next_ = next_;
    }
    provider_->Release();
  }

  COptionProviderLibrary* provider_;
  std::intptr_t handle_;
  std::uint32_t position_;
  COptionLibraryList* next_ = this;
};

// A counted string from a global block, checked against the block's size.
enum class Counted { Ok, Unreadable, NoMemory };
Counted CopyCounted(platform::HGLOBAL block, char16_t** out, bool nullForEmpty) {
  *out = nullptr;
  const auto* units = static_cast<const char16_t*>(platform::GlobalLock(block));
  if (!units) return Counted::NoMemory;
  const std::size_t size = platform::GlobalSize(block);
  Counted result = Counted::Ok;
  if (size < 2 || size < 2 + 2 * static_cast<std::size_t>(units[0])) {
    result = Counted::Unreadable;
  } else if (units[0] > 0 || !nullForEmpty) {
    const std::size_t n = units[0];
    auto* copy = static_cast<char16_t*>(platform::CoTaskMemAlloc(2 * n + 4));
    if (!copy) {
      result = Counted::NoMemory;
    } else {
      std::memcpy(copy, units, 2 * (n + 1));
      copy[n + 1] = 0;
      *out = copy;
    }
  }
  platform::GlobalUnlock(block);
  return result;
}

HRESULT COptionProviderLibrary::Query(platform::HWND owner, const char16_t* query, char16_t** result) {
  if (!entries_.query) return platform::E_NOTIMPL;
  if (!result) return Call(entries_.query, {owner.ToParam(), 0}) != 0 ? platform::S_OK : platform::S_FALSE;
  *result = nullptr;
  const std::u16string text = query ? query : u"";
  platform::HGLOBAL mine = platform::GlobalText(text);
  platform::HGLOBAL held = mine;
  const std::intptr_t answer = Call(entries_.query, {owner.ToParam(), W(&held)});
  if (held != mine) platform::GlobalFree(mine);
  if (answer == 0) {
    platform::GlobalFree(held);
    return platform::S_FALSE;
  }
  HRESULT hr = platform::S_OK;
  if (held) {
    const auto* units = static_cast<const char16_t*>(platform::GlobalLock(held));
    const std::size_t n = platform::GlobalSize(held) / 2;
    char16_t* copy = units ? static_cast<char16_t*>(platform::CoTaskMemAlloc(2 * n + 2)) : nullptr;
    if (!copy) {
      hr = platform::E_OUTOFMEMORY;
    } else {
      std::memcpy(copy, units, 2 * n);
      copy[n] = 0;
      *result = copy;
    }
    if (units) platform::GlobalUnlock(held);
    platform::GlobalFree(held);
  } else {
    *result = platform::CoTaskMemText(u"");
    if (!*result) hr = platform::E_OUTOFMEMORY;
  }
  return hr;
}

HRESULT COptionProviderLibrary::OpenOptionList(const char16_t* query, ISGMLOptionList** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (!entries_.open) return platform::E_UNEXPECTED;
  const std::intptr_t handle = Call(entries_.open, {W(query)});
  if (handle == kNoList || static_cast<std::int32_t>(handle) == -1) return platform::E_INVALIDARG;
  auto* list = new (std::nothrow) COptionLibraryList(this, handle, 0, nullptr);
  if (!list) {
    static_cast<void>(Call(entries_.close, {handle}));
    return platform::E_OUTOFMEMORY;
  }
  *out = list;
  return platform::S_OK;
}

HRESULT COptionProviderLibrary::SelectOption(platform::HWND owner, const char16_t* query, const char16_t* value,
                                             const char16_t* name, const char16_t* description,
                                             std::int32_t otherAllowed, char16_t** result) {
  if (result) *result = nullptr;
  if (!entries_.select) return platform::E_NOTIMPL;
  platform::HGLOBAL block = nullptr;
  const auto answer = static_cast<std::int32_t>(Call(
      entries_.select, {owner.ToParam(), W(query), W(value), W(name), W(description), otherAllowed, W(&block)}));
  if (answer == -1) return platform::E_NOTIMPL;
  if (answer < 0) return platform::E_UNEXPECTED;
  if (answer == 0) return platform::S_FALSE;
  char16_t* copy = nullptr;
  const Counted c = block ? CopyCounted(block, &copy, false) : Counted::Unreadable;
  platform::GlobalFree(block);
  if (c == Counted::NoMemory) return block ? platform::E_OUTOFMEMORY : platform::E_UNEXPECTED;
  if (c == Counted::Unreadable) return platform::E_UNEXPECTED;
  if (result) {
    *result = copy;
  } else {
    platform::CoTaskMemFree(copy);
  }
  return platform::S_OK;
}

HRESULT COptionLibraryList::Next(std::uint32_t count, char16_t** strings, std::uint32_t* fetched) {
  if (!provider_ || !provider_->entries().get) return platform::E_UNEXPECTED;
  if (count > kMaxCount || (!fetched && count != 1)) return platform::E_INVALIDARG;
  if (strings)
    for (std::uint32_t i = 0; i < count; ++i) strings[i] = nullptr;
  std::uint32_t taken = 0;
  HRESULT error = platform::S_OK;
  for (std::uint32_t number = position_; taken < count; ++number) {
    platform::HGLOBAL block = nullptr;
    if (Call(provider_->entries().get, {handle_, static_cast<std::intptr_t>(number), W(&block)}) == 0) break;
    if (!block) {
      error = platform::E_OUTOFMEMORY;
      break;
    }
    char16_t* copy = nullptr;
    const Counted c = CopyCounted(block, strings ? &copy : &copy, true);
    platform::GlobalFree(block);
    if (c == Counted::NoMemory) {
      error = platform::E_OUTOFMEMORY;
      break;
    }
    // A string that does not fit its block is passed over.
    if (c == Counted::Unreadable) {
      ++position_;
      continue;
    }
    if (strings) {
      strings[taken] = copy;
    } else {
      platform::CoTaskMemFree(copy);
    }
    ++taken;
  }
  if (fetched) *fetched = taken;
  position_ += taken;
  if (error != platform::S_OK) return error;
  return taken < count ? platform::S_FALSE : platform::S_OK;
}

HRESULT COptionLibraryList::Skip(std::uint32_t count) {
  if (!provider_ || !provider_->entries().get) return platform::E_UNEXPECTED;
  if (count > kMaxCount) return platform::E_INVALIDARG;
  if (provider_->entries().count) {
    const auto total = static_cast<std::int32_t>(Call(provider_->entries().count, {handle_}));
    if (total >= 0) {
      if (position_ + count > static_cast<std::uint32_t>(total)) {
        position_ = static_cast<std::uint32_t>(total);
        return platform::S_FALSE;
      }
      position_ += count;
      return platform::S_OK;
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    platform::HGLOBAL block = nullptr;
    if (Call(provider_->entries().get, {handle_, static_cast<std::intptr_t>(position_), W(&block)}) == 0) {
      platform::GlobalFree(block);
      return platform::S_FALSE;
    }
    platform::GlobalFree(block);
    ++position_;
  }
  return platform::S_OK;
}

HRESULT COptionLibraryList::Clone(ISGMLOptionList** out) {
  if (!out) return platform::E_POINTER;
  *out = new (std::nothrow) COptionLibraryList(provider_, handle_, position_, this);
  return *out ? platform::S_OK : platform::E_OUTOFMEMORY;
}

std::string ProviderKeyPath(const std::u16string& id) {
  return std::string(kOptionProviderKey) + "\\" + platform::UnicodeToAnsi(id);
}

std::optional<std::string> ProviderLibrary(const std::u16string& id) {
  for (const platform::RegistryRoot root : {platform::RegistryRoot::CurrentUser, platform::RegistryRoot::LocalMachine}) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(root, ProviderKeyPath(id), key) != platform::ERROR_SUCCESS) continue;
    std::string path;
    if (key.GetString(kProviderLibraryValue, path) == platform::ERROR_SUCCESS) return path;
  }
  return std::nullopt;
}

ISGMLOptionProvider* BindProviderLibrary(platform::MakerLibraryHandle module) {
  ProviderEntries e;
  e.open = platform::GetMakerFunction(module, kOpenOptionListEntry);
  e.close = platform::GetMakerFunction(module, kCloseOptionListEntry);
  e.get = platform::GetMakerFunction(module, kGetOptionStringEntry);
  if (!e.open || !e.close || !e.get) return nullptr;
  e.name = platform::GetMakerFunction(module, kGetProviderNameEntry);
  e.query = platform::GetMakerFunction(module, kGetQueryStringEntry);
  e.count = platform::GetMakerFunction(module, kCountOptionStringEntry);
  e.select = platform::GetMakerFunction(module, kSelectOptionEntry);
  return new (std::nothrow) COptionProviderLibrary(module, e);
}

}  // namespace

bool IsListedOptionProvider(const std::u16string& providerId) {
  if (providerId.empty()) return false;
  platform::RegistryKey key;
  return platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, ProviderKeyPath(providerId), key) ==
         platform::ERROR_SUCCESS;
}

ISGMLOptionProvider* CreateOptionProvider(const std::u16string& providerId) {
  // A form names its provider; only the machine's list says which may run.
  if (!IsListedOptionProvider(providerId)) return nullptr;
  platform::CLSID clsid;
  if (platform::CLSIDFromProgID(platform::UnicodeToAnsi(providerId), clsid) == platform::S_OK) {
    ISGMLOptionProvider* provider = nullptr;
    if (platform::CreateInstance(clsid, ISGMLOptionProvider::kIid, reinterpret_cast<void**>(&provider)) ==
            platform::S_OK &&
        provider)
      return provider;
  }
  const std::optional<std::string> path = ProviderLibrary(providerId);
  if (!path) return nullptr;
  const platform::MakerLibraryHandle module =
      platform::LoadMakerLibrary(platform::Utf16ToUtf8(platform::AnsiToUnicode(*path)));
  if (!module) return nullptr;
  ISGMLOptionProvider* provider = BindProviderLibrary(module);
  if (!provider) static_cast<void>(platform::FreeMakerLibrary(module));
  return provider;
}

}  // namespace mavo::sgml

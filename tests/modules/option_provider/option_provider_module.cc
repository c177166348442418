/*
 * Serves an option provider whose answers are computed from the query text, so a test picks the
 * outcome by what it asks. The class object export makes the provider; OpenOptionList cuts the
 * query into strings and hands them to a new list, which keeps its own copy and position. Texts go
 * out in task memory, some with a length unit in front. Provider and lists each hold a token of
 * the one module lifetime, which the unload export asks.
 */
#include "tests/modules/option_provider/option_provider_module.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/task_memory.h"
#include "sgml-ui/common/sgml_option_interfaces.h"

namespace {

using mavo::platform::HRESULT;
using mavo::sgml::ISGMLOptionList;
using mavo::sgml::ISGMLOptionProvider;
namespace platform = mavo::platform;

platform::ModuleLifetime gModule;

// Lays out a length unit, the text and a closing NUL. Three units of text take 2 * 3 + 4 = 10
// bytes: the 3, the text, and the NUL at index 4.
char16_t* Counted(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(platform::CoTaskMemAlloc(2 * text.size() + 4));
  if (!out) return nullptr;
  out[0] = static_cast<char16_t>(text.size());
  std::memcpy(out + 1, text.data(), 2 * text.size());
  out[text.size() + 1] = 0;
  return out;
}

class TestList final : public platform::ComObject<ISGMLOptionList> {
 public:
  TestList(std::vector<std::u16string> strings, std::size_t at) : strings_(std::move(strings)), at_(at) {}
  HRESULT Next(std::uint32_t count, char16_t** out, std::uint32_t* fetched) override {
    std::uint32_t taken = 0;
    while (taken < count && at_ < strings_.size()) out[taken++] = Counted(strings_[at_++]);
    if (fetched) *fetched = taken;
    // A short batch answers S_FALSE, though the strings taken are still handed out.
    return taken == count ? platform::S_OK : platform::S_FALSE;
  }
  HRESULT Skip(std::uint32_t count) override {
    // With three strings and the position at 1, Skip(5) reaches 6, is set back to 3 and answers
    // S_FALSE.
    at_ += count;
    if (at_ <= strings_.size()) return platform::S_OK;
    at_ = strings_.size();
    return platform::S_FALSE;
  }
  HRESULT Reset() override {
    at_ = 0;
    return platform::S_OK;
  }
  HRESULT Clone(ISGMLOptionList** out) override {
    *out = new TestList(strings_, at_);
    return platform::S_OK;
  }

 private:
  platform::ModuleObjectToken module_{gModule};
  std::vector<std::u16string> strings_;
  std::size_t at_;
};

class TestProvider final : public platform::ComObject<ISGMLOptionProvider> {
 public:
  HRESULT GetProviderName(char16_t** name) override {
    *name = platform::CoTaskMemText(u"試験の提供元");
    return platform::S_OK;
  }
  HRESULT Query(platform::HWND, const char16_t* query, char16_t** result) override {
    if (result) *result = platform::CoTaskMemText(std::u16string(query ? query : u"") + u"+");
    return platform::S_OK;
  }
  HRESULT OpenOptionList(const char16_t* query, ISGMLOptionList** out) override {
    std::vector<std::u16string> strings;
    const std::u16string q = query ? query : u"";
    std::size_t from = 0;
    // An empty query skips the loop and gives no strings, while "a||b" gives "a", an empty string
    // and "b", and "a|" ends with an empty one.
    while (!q.empty()) {
      const std::size_t bar = q.find(u'|', from);
      strings.push_back(q.substr(from, bar == std::u16string::npos ? std::u16string::npos : bar - from));
      if (bar == std::u16string::npos) break;
      from = bar + 1;
    }
    *out = new TestList(std::move(strings), 0);
    return platform::S_OK;
  }
  HRESULT SelectOption(platform::HWND, const char16_t* query, const char16_t* value, const char16_t*, const char16_t*,
                       std::int32_t, char16_t** result) override {
    const std::u16string q = query ? query : u"";
    // These two answers return before result is written.
    if (q == u"notimpl") return platform::E_NOTIMPL;
    if (q == u"cancel") return platform::S_FALSE;
    *result = Counted(q == u"long" ? std::u16string(300, u'x') : u"選択:" + std::u16string(value ? value : u""));
    return platform::S_OK;
  }

 private:
  platform::ModuleObjectToken module_{gModule};
};

}  // namespace

extern "C" HRESULT DllGetClassObject(const mavo::platform::GUID* clsid, const mavo::platform::GUID* iid, void** out) {
  return platform::ServeClassObject<TestProvider>(mavo::tests::optionprovider::kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

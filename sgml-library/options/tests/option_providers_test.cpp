// The option providers registered on the machine: the collector's list from
// the registry, a plug-in library wrapped as a provider with its lists, and
// a registered provider class.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/com/task_memory.h"
#include "platform/makers/maker_library.h"
#include "platform/memory/global_block.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-library/options/option_item.h"
#include "sgml-library/options/option_provider_collector.h"
#include "sgml-library/options/option_providers.h"
#include "sgml-library/options/option_select_dialog.h"
#include "tests/modules/option_provider/option_provider_module.h"

namespace mavo::sgml {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

// The plug-in: lists of three strings, the second of the list "short" one
// whose count claims more than its block holds; a selection that is not
// supported; no count of strings.
int gCloses = 0;
platform::HGLOBAL CountedBlock(const std::u16string& text, std::size_t claimed) {
  platform::HGLOBAL block = platform::GlobalAlloc(2 + 2 * text.size());
  auto* u = static_cast<char16_t*>(platform::GlobalLock(block));
  u[0] = static_cast<char16_t>(claimed);
  for (std::size_t i = 0; i < text.size(); ++i) u[i + 1] = text[i];
  platform::GlobalUnlock(block);
  return block;
}
std::intptr_t PluginOpen(const std::intptr_t* a, std::size_t) {
  const std::u16string q = a[0] ? reinterpret_cast<const char16_t*>(a[0]) : u"";
  if (q == u"none") return -1;
  return q == u"short" ? 8 : 7;
}
std::intptr_t PluginClose(const std::intptr_t*, std::size_t) {
  ++gCloses;
  return 1;
}
std::intptr_t PluginGet(const std::intptr_t* a, std::size_t) {
  static const char16_t* const kStrings[] = {u"一", u"二つ", u"三"};
  const std::intptr_t n = a[1];
  if (n < 0 || n > 2) return 0;
  auto* out = reinterpret_cast<platform::HGLOBAL*>(a[2]);
  const std::u16string text = kStrings[n];
  *out = CountedBlock(text, a[0] == 8 && n == 1 ? 40 : text.size());
  return 1;
}
std::intptr_t PluginSelect(const std::intptr_t*, std::size_t) { return -1; }
std::intptr_t PluginName(const std::intptr_t*, std::size_t) { return 0; }
const platform::MakerExport kPluginExports[] = {
    {kOpenOptionListEntry, PluginOpen}, {kCloseOptionListEntry, PluginClose}, {kGetOptionStringEntry, PluginGet},
    {kGetProviderNameEntry, PluginName}, {kSelectOptionEntry, PluginSelect},
};
// A library that lacks one of the three entries every provider needs.
const platform::MakerExport kLackingExports[] = {{kOpenOptionListEntry, PluginOpen}, {kGetOptionStringEntry, PluginGet}};
const platform::MakerLibraryImage kPlugin{"optionplugin.so", kPluginExports};
const platform::MakerLibraryImage kLacking{"lackingplugin.so", kLackingExports};

class OptionProviders : public ::testing::Test {
 protected:
  void SetUp() override {
    gCloses = 0;
    ASSERT_TRUE(platform::RegisterMakerLibrary(kPlugin));
    ASSERT_TRUE(platform::RegisterMakerLibrary(kLacking));
    ASSERT_EQ(tests::optionprovider::RegisterUnder("OV.TestProvider"), platform::S_OK);
    Provider(RegistryRoot::LocalMachine, "OV.TestProvider", "試験", 0);
    Provider(RegistryRoot::LocalMachine, "PluginA", "", -1);
    Provider(RegistryRoot::CurrentUser, "PluginA", "", -1, "/opt/plugins/optionplugin.so");
    Provider(RegistryRoot::CurrentUser, "UserOnly", "利用者だけ", -1, "/opt/plugins/optionplugin.so");
  }
  void TearDown() override {
    static_cast<void>(platform::UnregisterMakerLibrary("optionplugin.so"));
    static_cast<void>(platform::UnregisterMakerLibrary("lackingplugin.so"));
  }
  static void Provider(RegistryRoot root, const std::string& id, const std::string& name, int query,
                       const std::string& library = "") {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(root, std::string(kOptionProviderKey) + "\\" + id, key), platform::ERROR_SUCCESS);
    if (!name.empty()) {
      ASSERT_EQ(key.SetString("", platform::UnicodeToAnsi(platform::Utf8ToUtf16(name))), platform::ERROR_SUCCESS);
    }
    if (query >= 0) {
      ASSERT_EQ(key.SetDword(kProviderQueryValue, static_cast<std::uint32_t>(query)), platform::ERROR_SUCCESS);
    }
    if (!library.empty()) {
      ASSERT_EQ(key.SetString(kProviderLibraryValue, library), platform::ERROR_SUCCESS);
    }
  }
  static std::u16string Take(char16_t* text) {
    std::u16string s = text ? std::u16string(text) : u"<none>";
    platform::CoTaskMemFree(text);
    return s;
  }
  static std::u16string TakeCounted(char16_t* text) {
    std::u16string s = text ? std::u16string(text + 1, text[0]) : u"<none>";
    platform::CoTaskMemFree(text);
    return s;
  }
  platform::TempSettingsHome home_;
};

TEST_F(OptionProviders, TheCollectorListsTheMachinesProvidersWithTheirNamesAndQuerySwitches) {
  auto* collector = new CSGMLOptionProviderCollector();
  ASSERT_EQ(collector->GetCount(), 2);
  char16_t* text = nullptr;
  ASSERT_EQ(collector->GetProviderId(0, &text), platform::S_OK);
  EXPECT_EQ(Take(text), u"OV.TestProvider");
  ASSERT_EQ(collector->GetProviderId(1, &text), platform::S_OK);
  EXPECT_EQ(Take(text), u"PluginA");
  ASSERT_EQ(collector->GetProviderName(0, &text), platform::S_OK);
  EXPECT_EQ(Take(text), u"試験");
  // A provider "Query" 0 turns off answers no query and is not even made.
  EXPECT_EQ(collector->IsProviderEnabled(0), 0);
  EXPECT_EQ(collector->QueryProvider(0, {}, u"q", &text), platform::S_FALSE);
  EXPECT_FALSE(platform::IsModuleLoaded(platform::ProgramFolder() + "/" + tests::optionprovider::kModuleFileName));
  // A plug-in without a name of its own gives none.
  text = nullptr;
  EXPECT_EQ(collector->GetProviderName(1, &text), platform::S_OK);
  EXPECT_EQ(text, nullptr);
  // Made now, it is asked: a plug-in without a query entry offers none.
  EXPECT_EQ(collector->IsProviderEnabled(1), 0);
  for (std::int16_t bad : {std::int16_t{2}, std::int16_t{-1}}) {
    EXPECT_EQ(collector->GetProviderId(bad, &text), platform::E_INVALIDARG);
    EXPECT_EQ(collector->QueryProvider(bad, {}, u"q", &text), platform::E_INVALIDARG);
  }
  // Cleared, it reads the registry again.
  Provider(RegistryRoot::LocalMachine, "ZLast", "", -1);
  EXPECT_EQ(collector->GetCount(), 2);
  EXPECT_EQ(collector->Clear(), platform::S_OK);
  EXPECT_EQ(collector->GetCount(), 3);
  collector->Release();
}

TEST_F(OptionProviders, APluginsListGivesItsStringsByTheEnumeratorsRules) {
  ISGMLOptionProvider* provider = CreateOptionProvider(u"PluginA");
  ASSERT_NE(provider, nullptr);
  ISGMLOptionList* list = nullptr;
  ASSERT_EQ(provider->OpenOptionList(u"q", &list), platform::S_OK);
  char16_t* strings[2] = {};
  std::uint32_t fetched = 9;
  EXPECT_EQ(list->Next(2, strings, &fetched), platform::S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(TakeCounted(strings[0]), u"一");
  EXPECT_EQ(TakeCounted(strings[1]), u"二つ");
  EXPECT_EQ(list->Next(2, strings, &fetched), platform::S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(TakeCounted(strings[0]), u"三");
  EXPECT_EQ(strings[1], nullptr);
  EXPECT_EQ(list->Next(2, strings, &fetched), platform::S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(list->Next(2, strings, nullptr), platform::E_INVALIDARG);
  // Without a count of its own the list is skipped string by string.
  EXPECT_EQ(list->Reset(), platform::S_OK);
  EXPECT_EQ(list->Skip(5), platform::S_FALSE);
  EXPECT_EQ(list->Next(1, strings, nullptr), platform::S_FALSE);
  EXPECT_EQ(list->Reset(), platform::S_OK);
  EXPECT_EQ(list->Skip(2), platform::S_OK);
  EXPECT_EQ(list->Next(1, strings, nullptr), platform::S_OK);
  EXPECT_EQ(TakeCounted(strings[0]), u"三");
  // The handle stays open while a clone lives.
  ISGMLOptionList* clone = nullptr;
  ASSERT_EQ(list->Clone(&clone), platform::S_OK);
  list->Release();
  EXPECT_EQ(gCloses, 0);
  clone->Release();
  EXPECT_EQ(gCloses, 1);
  // A list that cannot be opened, and a selection the plug-in does not offer.
  EXPECT_EQ(provider->OpenOptionList(u"none", &list), platform::E_INVALIDARG);
  char16_t* chosen = nullptr;
  EXPECT_EQ(provider->SelectOption({}, u"q", u"v", u"n", u"d", 1, &chosen), platform::E_NOTIMPL);
  provider->Release();
}

// A string whose count claims more than its block holds is passed over.
TEST_F(OptionProviders, AStringLongerThanItsBlockIsPassedOver) {
  ISGMLOptionProvider* provider = CreateOptionProvider(u"PluginA");
  ASSERT_NE(provider, nullptr);
  ISGMLOptionList* list = nullptr;
  ASSERT_EQ(provider->OpenOptionList(u"short", &list), platform::S_OK);
  char16_t* strings[3] = {};
  std::uint32_t fetched = 0;
  EXPECT_EQ(list->Next(3, strings, &fetched), platform::S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(TakeCounted(strings[0]), u"一");
  EXPECT_EQ(TakeCounted(strings[1]), u"三");
  list->Release();
  provider->Release();
}

TEST_F(OptionProviders, OnlyProvidersListedOnTheMachineAreMadeAndLibrariesOnlyByAbsolutePath) {
  struct Case {
    const char16_t* id;
    const char* library;  // the user's "Library", when given
    bool listed;
    bool made;
  };
  const Case cases[] = {
      {u"OV.TestProvider", nullptr, true, true},
      {u"PluginA", nullptr, true, true},
      {u"UserOnly", nullptr, false, false},
      {u"Relative", "optionplugin.so", true, false},
      {u"Lacking", "/opt/plugins/lackingplugin.so", true, false},
      {u"Missing", "/opt/plugins/missing.so", true, false},
  };
  for (const Case& c : cases) {
    const std::string id = platform::Utf16ToUtf8(c.id);
    if (c.library) Provider(RegistryRoot::CurrentUser, id, "", -1, c.library);
    if (c.listed && c.library) Provider(RegistryRoot::LocalMachine, id, "", -1);
    ISGMLOptionProvider* provider = CreateOptionProvider(c.id);
    EXPECT_EQ(provider != nullptr, c.made) << id;
    if (provider) provider->Release();
  }
  // A registered class is made only when the machine lists it.
  ASSERT_EQ(tests::optionprovider::RegisterUnder("OV.Unlisted"), platform::S_OK);
  EXPECT_EQ(CreateOptionProvider(u"OV.Unlisted"), nullptr);
}

TEST_F(OptionProviders, ARegisteredProviderClassAnswersThroughItsInterface) {
  ISGMLOptionProvider* provider = CreateOptionProvider(u"OV.TestProvider");
  ASSERT_NE(provider, nullptr);
  char16_t* text = nullptr;
  EXPECT_EQ(provider->Query({}, u"条件", &text), platform::S_OK);
  EXPECT_EQ(Take(text), u"条件+");
  ASSERT_EQ(provider->GetProviderName(&text), platform::S_OK);
  EXPECT_EQ(Take(text), u"試験の提供元");
  provider->Release();
}

// The list-selection dialog of a provider field asks the provider for its
// list once: a string of 1024 units or more is left out, the others keep
// their numbers, and the item keeps them for the next dialog.
TEST_F(OptionProviders, AProviderFieldsDialogListsTheProvidersStrings) {
  class Entries final : public SelectDialogView {
   public:
    void SetTitle(std::u16string_view) override {}
    void ShowControl(std::int32_t, bool) override {}
    void EnableControl(std::int32_t id, bool enable) override {
      if (id == kSelectOk) okEnabled = enable;
    }
    void SetControlText(std::int32_t, std::u16string_view) override {}
    std::u16string ControlText(std::int32_t) override { return u""; }
    void SetThreeState(bool) override {}
    void SetCheck(std::int32_t) override {}
    std::int32_t Check() override { return 0; }
    void ResetList() override { entries.clear(); }
    std::int32_t AddListEntry(std::u16string_view t, std::int32_t data) override {
      entries.push_back(std::u16string(t) + u"=" + static_cast<char16_t>(u'0' + data));
      return static_cast<std::int32_t>(entries.size()) - 1;
    }
    std::int32_t ListData(std::int32_t) override { return 0; }
    void SelectListEntry(std::int32_t) override {}
    std::int32_t SelectedListEntry() override { return -1; }
    std::int32_t FindListEntry(std::u16string_view) override { return -1; }
    bool StartTimer(std::uintptr_t, std::uint32_t) override { return false; }
    void StopTimer(std::uintptr_t) override {}
    void End(std::int32_t) override {}
    std::vector<std::u16string> entries;
    bool okEnabled = true;
  };
  const std::u16string query = u"一|" + std::u16string(1024, u'x') + u"|三|" + std::u16string(1023, u'y');
  CSGMLListItem item(kOptionProviderList, std::u16string(u"OV.TestProvider"), query);
  COptionSelectDialog dialog(&item, nullptr);
  Entries view;
  dialog.Initialize(view);
  EXPECT_FALSE(view.okEnabled);
  dialog.FillList(view);
  ASSERT_EQ(view.entries.size(), 3u);
  EXPECT_EQ(view.entries[0], u"一=0");
  EXPECT_EQ(view.entries[1], u"三=2");
  EXPECT_EQ(view.entries[2].size(), 1025u);
  EXPECT_TRUE(view.okEnabled);
  EXPECT_EQ(item.GetOptionCount(), 3);
  EXPECT_EQ(item.GetOptionState(1), 2);
  // The next dialog shows the options the item kept, numbered as options;
  // "更新" asks the provider again.
  COptionSelectDialog next(&item, nullptr);
  Entries again;
  next.FillList(again);
  ASSERT_EQ(again.entries.size(), 3u);
  EXPECT_EQ(again.entries[1], u"三=1");
  next.OnUpdate(again);
  EXPECT_EQ(again.entries, view.entries);
  EXPECT_EQ(item.GetOptionCount(), 3);
}

}  // namespace
}  // namespace mavo::sgml

// The option fields of fixed forms in the editor's text: the element an
// item is written as and read back from, the actions that rewrite it, and
// the library object's form-support interface and caret selection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/com/task_memory.h"
#include "platform/settings/registry_key.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_system.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/tests/sgml_core_bound_fixture.h"
#include "sgml-library/options/option_producer.h"
#include "sgml-library/options/option_providers.h"
#include "sgml-library/options/option_select_dialog.h"
#include "tests/modules/option_provider/option_provider_module.h"

namespace mavo::ovmavo {
namespace {

using sgml::CSGMLCore;
using sgml::CSGMLOptionItem;
using sgml::CSGMLOptionProducer;
using sgml::OptionFieldRecord;

class SgmlCoreOptionsTest : public testing::SgmlCoreBoundTest {
 protected:
  // The item's element put at the start of the text; its length.
  static std::int32_t Put(CSGMLCore* core, const CSGMLOptionItem& item) {
    const std::u16string units = sgml::BuildOptionField(item);
    EXPECT_EQ(core->Host()->InsertTextAt(0, static_cast<std::int32_t>(units.size()), units.data(), 0),
              static_cast<std::int32_t>(units.size()));
    return static_cast<std::int32_t>(units.size());
  }
  // The test provider class, listed on the machine.
  static void ListTestProvider() {
    ASSERT_EQ(tests::optionprovider::RegisterUnder("OV.TestProvider"), platform::S_OK);
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine,
                                            std::string(sgml::kOptionProviderKey) + "\\OV.TestProvider", key),
              platform::ERROR_SUCCESS);
  }
  static OptionFieldRecord Read(CSGMLCore* core) {
    OptionFieldRecord r;
    EXPECT_EQ(sgml::ReadOptionField(core->Host(), 0, &r), 1);
    return r;
  }
};

// The parts of an element and its header as the editor keeps them.
TEST_F(SgmlCoreOptionsTest, AnItemsElementHoldsItsStateWidthAndTexts) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  CSGMLOptionProducer* producer = core->OptionProducer();
  ASSERT_NE(producer, nullptr);
  const std::int32_t content = producer->AddContentItem(u"");
  const std::int32_t check = producer->AddCheckItem(u"", u"はい", u"y", u"いいえ", u"n");
  ASSERT_EQ(content, 0);
  ASSERT_EQ(check, 1);
  // An empty display: one blank for a content field, three for a check field.
  const std::u16string c = sgml::BuildOptionField(*producer->GetItem(content));
  ASSERT_EQ(c.size(), 16u + 13u + 12u + 12u);
  EXPECT_EQ(c.substr(16 + 7, 1), u" ");
  const std::u16string k = sgml::BuildOptionField(*producer->GetItem(check));
  ASSERT_EQ(k.size(), 16u + 15u + 12u + 12u);
  EXPECT_EQ(k.substr(16 + 7, 3), u"   ");
  EXPECT_EQ(k[4], 68);
  EXPECT_EQ(k[6] | (k[7] << 16), 0x04312C07);
  // A width of 12 is 60 in the header, with its flag, and reads back as 12.
  producer->GetItem(check)->SetWidth(12);
  producer->GetItem(check)->SetState(2);
  ASSERT_EQ(producer->SetItemDisplay(check, u"表示"), 1);
  const std::u16string w = sgml::BuildOptionField(*producer->GetItem(check));
  EXPECT_EQ(w[5], 60);
  EXPECT_EQ(w[6] | (w[7] << 16), 0x04312C0F);
  EXPECT_EQ(w[8], 1);
  EXPECT_EQ(w[9], 1);
  Put(core, *producer->GetItem(check));
  const OptionFieldRecord r = Read(core);
  EXPECT_EQ(r.width, 12);
  EXPECT_EQ(r.state, 2);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.index, 1);
  EXPECT_EQ(r.parts[0].text, u"表示");
  EXPECT_EQ(r.parts[0].word, 1);
  OptionFieldRecord again;
  EXPECT_EQ(producer->FindItemAt(0, &again), producer->GetItem(check));
}

// The next value of a check field by the caret: with its third state 0, 1,
// 2, 0; without it 0, 1, 0. Each step rewrites the element in place.
TEST_F(SgmlCoreOptionsTest, TheNextValueOfACheckFieldCyclesItsStates) {
  for (const std::uint8_t flags : {std::uint8_t{1}, std::uint8_t{0}}) {
    Editor e(frame_);
    CSGMLCore* core = Bind(e);
    ASSERT_NE(core, nullptr);
    CSGMLOptionProducer* producer = core->OptionProducer();
    const std::int32_t check = producer->AddCheckItem(u"確認", u"はい", u"y", u"いいえ", u"n");
    producer->GetItem(check)->SetFlags(flags);
    ASSERT_EQ(producer->SetItemCurrent(check, std::nullopt, u"n"), 1);
    const std::int32_t length = Put(core, *producer->GetItem(check));
    e.Type(u"後");
    core->Host()->SetCaretPosition(0);
    std::u16string states;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(core->SelectContent(sgml::kOptionNext), 1);
      const OptionFieldRecord r = Read(core);
      states += static_cast<char16_t>(u'0' + r.state);
      states += r.parts[1].text.value_or(u"-");
    }
    // The third state has no value: its element holds an empty one.
    EXPECT_EQ(states, flags ? u"1y20n" : u"1y0n1y") << int(flags);
    // The old element went: what follows it is where it was.
    EXPECT_EQ(core->Host()->GetElementLength(0), length);
    EXPECT_EQ(e.MainText().substr(static_cast<std::size_t>(length), 1), u"後");
  }
}

TEST_F(SgmlCoreOptionsTest, AListSelectionTakesALabelOrAnOtherText) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  CSGMLOptionProducer* producer = core->OptionProducer();
  const std::int32_t list = producer->AddListItem(sgml::kOptionFlagOther);
  ASSERT_EQ(producer->AddItemOption(list, u"赤", u"r", 0), 0);
  ASSERT_EQ(producer->AddItemOption(list, u"青", u"b", 0), 1);
  CSGMLOptionItem* item = producer->GetItem(list);
  struct Case {
    const char16_t* text;
    const char16_t* display;
    const char16_t* value;
    std::uint8_t flags;
  };
  const Case cases[] = {
      {u"青", u"青", u"b", 0x01},
      {u"緑", u"緑", u"緑", 0x81},
      {u"赤", u"赤", u"r", 0x01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(item->SelectOption(-1, std::u16string(c.text)), 1);
    EXPECT_EQ(item->display(), c.display);
    EXPECT_EQ(item->value(), c.value);
    EXPECT_EQ(item->flags(), c.flags);
  }
  // A current value no option has: the popup's current entry is "その他".
  ASSERT_EQ(producer->SetItemCurrent(list, std::nullopt, u"黄"), 1);
  EXPECT_EQ(item->state(), -1);
  Put(core, *item);
  platform::PostMessage(HWND{}, platform::WM_KEYDOWN, platform::VK_RETURN, 0);
  const platform::WindowRect rect{100, 100, 200, 120};
  // Choosing it opens the list-selection dialog, which cannot be made yet:
  // the field keeps its value.
  EXPECT_EQ(producer->RunOptionAction(0, sgml::kOptionPopup, &rect), 0);
  EXPECT_EQ(producer->popup().GetEntryLabel(producer->popup().current()), u"その他");
  EXPECT_EQ(producer->popup().GetEntryCount(), 3);
  EXPECT_EQ(Read(core).parts[1].text, u"黄");
}

// A provider field's choice through its provider: kept to 256 units; a
// cancel changes nothing.
TEST_F(SgmlCoreOptionsTest, AProvidersChoiceIsTheFieldsValue) {
  ListTestProvider();
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  CSGMLOptionProducer* producer = core->OptionProducer();
  struct Case {
    const char16_t* query;
    std::int32_t result;
    std::u16string value;
  };
  const Case cases[] = {
      {u"long", 1, std::u16string(256, u'x')},
      {u"cancel", 0, u"前"},
      {u"q", 1, u"選択:前"},
  };
  for (const Case& c : cases) {
    const std::int32_t item = producer->AddProviderItem(u"OV.TestProvider", c.query, 0);
    ASSERT_EQ(producer->SetItemCurrent(item, std::nullopt, u"前"), 1);
    const std::int32_t length = Put(core, *producer->GetItem(item));
    EXPECT_EQ(producer->RunOptionAction(0, sgml::kOptionChoose, nullptr), c.result) << platform::Utf16ToUtf8(c.query);
    EXPECT_EQ(Read(core).parts[1].text, c.value) << platform::Utf16ToUtf8(c.query);
    ASSERT_EQ(core->Host()->DeleteText(0, core->Host()->GetElementLength(0), 0), 0);
    static_cast<void>(length);
  }
}

TEST_F(SgmlCoreOptionsTest, TheFormSupportInterfaceActsByRequestCodeAndMakesCollectors) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  sgml::ISGMLFormSupport* support = nullptr;
  ASSERT_EQ(core->QueryInterface(sgml::ISGMLFormSupport::kIid, reinterpret_cast<void**>(&support)), S_OK);
  // Without a producer nothing is shown.
  EXPECT_EQ(support->ShowOptionPopup(0, 8, nullptr), 1);
  CSGMLOptionProducer* producer = core->OptionProducer();
  const std::int32_t check = producer->AddCheckItem(u"", u"はい", u"y", u"いいえ", u"n");
  Put(core, *producer->GetItem(check));
  // Code 3 is no request: 1, and the field stays.
  EXPECT_EQ(support->ShowOptionPopup(0, 3, nullptr), 1);
  EXPECT_EQ(Read(core).state, 0);
  // Code 2 is the next value.
  EXPECT_EQ(support->ShowOptionPopup(0, 2, nullptr), 1);
  EXPECT_EQ(Read(core).state, 1);
  EXPECT_EQ(support->CreateProviderCollector(nullptr), E_INVALIDARG);
  sgml::ISGMLOptionCollector* a = nullptr;
  sgml::ISGMLOptionCollector* b = nullptr;
  ASSERT_EQ(support->CreateProviderCollector(&a), S_OK);
  ASSERT_EQ(support->CreateProviderCollector(&b), S_OK);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Release(), 0u);
  EXPECT_EQ(b->GetCount(), 0);
  EXPECT_EQ(b->Release(), 0u);
  support->Release();
}

TEST_F(SgmlCoreOptionsTest, WithoutAHostNothingIsSelected) {
  CSGMLCore* core = nullptr;
  platform::IUnknown* unknown = nullptr;
  ASSERT_EQ(platform::CreateObject("OV.SGMLLibrary", ISGMLLibrary::kIid, reinterpret_cast<void**>(&unknown)), S_OK);
  core = static_cast<CSGMLCore*>(static_cast<ISGMLLibrary*>(unknown));
  ASSERT_NE(core->OptionProducer(), nullptr);
  EXPECT_EQ(core->SelectContent(sgml::kOptionNext), 0);
  EXPECT_EQ(core->SelectionType(), -1);
  unknown->Release();
}

// The list-selection dialog on the screen: typed text selects the first
// option it begins 100 ms later; a provider that leaves the selection to
// the library (E_NOTIMPL) gets the dialog too.
TEST_F(SgmlCoreOptionsTest, TheDialogSelectsTypedTextAfterItsTimerAndStandsInForAProvider) {
  ListTestProvider();
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  CSGMLOptionProducer* producer = core->OptionProducer();
  const std::int32_t list = producer->AddListItem(sgml::kOptionFlagOther);
  ASSERT_EQ(producer->AddItemOption(list, u"赤", u"r", 0), 0);
  ASSERT_EQ(producer->AddItemOption(list, u"青", u"b", 0), 1);
  Put(core, *producer->GetItem(list));
  platform::UseManualClockForTests(5000);
  std::vector<std::int32_t> seen;
  platform::SetDialogAnswerer([&](platform::DialogWindow& d) {
    d.SetItemText(sgml::kSelectEntry, u"青");
    seen.push_back(static_cast<std::int32_t>(d.SendItem(sgml::kSelectList, platform::LB_GETCURSEL, 0, 0)));
    platform::AdvanceClockForTests(100);
    static_cast<void>(platform::PumpUntilIdle());
    seen.push_back(static_cast<std::int32_t>(d.SendItem(sgml::kSelectList, platform::LB_GETCURSEL, 0, 0)));
    d.SetItemText(sgml::kSelectEntry, u"紫");
    platform::PressDialogButton(d, 1);
  });
  EXPECT_EQ(producer->RunOptionAction(0, sgml::kOptionChoose, nullptr), 1);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{-1, 1}));
  // Another text than the labels is the value, marked as such.
  OptionFieldRecord r = Read(core);
  EXPECT_EQ(r.parts[1].text, u"紫");
  EXPECT_EQ(r.flags, 0x81);
  // A provider that answers E_NOTIMPL: the library's own dialog.
  ASSERT_EQ(core->Host()->DeleteText(0, core->Host()->GetElementLength(0), 0), 0);
  const std::int32_t provided = producer->AddProviderItem(u"OV.TestProvider", u"notimpl", 0);
  Put(core, *producer->GetItem(provided));
  static_cast<void>(platform::TakeDialogLog());
  platform::SetDialogAnswerer([](platform::DialogWindow& d) { platform::PressDialogButton(d, 2); });
  EXPECT_EQ(producer->RunOptionAction(0, sgml::kOptionChoose, nullptr), 0);
  const std::vector<platform::DialogRecord> log = platform::TakeDialogLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].templateId, sgml::kOptionSelectDialogId);
  EXPECT_EQ(log[0].result, 2);
  platform::SetDialogAnswerer(nullptr);
  platform::UseSystemClock();
}

// Chosen in the list-selection dialog, a check field with its third state
// shows a three-state box: each click goes on to the next state, round to
// unchecked again, and the state the dialog closes with is the field's; a
// field without it has a two-state box.
TEST_F(SgmlCoreOptionsTest, AThreeStateCheckFieldsBoxCyclesThroughItsStates) {
  for (const std::uint8_t flags : {std::uint8_t{1}, std::uint8_t{0}}) {
    Editor e(frame_);
    CSGMLCore* core = Bind(e);
    ASSERT_NE(core, nullptr);
    CSGMLOptionProducer* producer = core->OptionProducer();
    const std::int32_t check = producer->AddCheckItem(u"確認", u"はい", u"y", u"いいえ", u"n");
    producer->GetItem(check)->SetFlags(flags);
    ASSERT_EQ(producer->SetItemCurrent(check, std::nullopt, u"y"), 1);
    Put(core, *producer->GetItem(check));
    std::u16string states;
    platform::SetDialogAnswerer([&](platform::DialogWindow& d) {
      const platform::HWND box = d.Item(sgml::kSelectCheck);
      states += static_cast<char16_t>(u'0' + platform::ControlCheck(box));
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(platform::ClickControl(box));
        states += static_cast<char16_t>(u'0' + platform::ControlCheck(box));
      }
      EXPECT_TRUE(platform::ClickControl(box));
      platform::PressDialogButton(d, 1);
    });
    EXPECT_EQ(core->SelectContent(sgml::kOptionChoose), 1);
    platform::SetDialogAnswerer(nullptr);
    EXPECT_EQ(states, flags ? u"1201" : u"1010") << int(flags);
    // closed after one more click: 2 with the third state, 1 without
    EXPECT_EQ(Read(core).state, flags ? 2 : 1) << int(flags);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

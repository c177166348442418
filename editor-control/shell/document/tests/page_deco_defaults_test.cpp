// The page decoration setup's defaults in the user's settings: the sides of
// odd pages always, those of even pages only while they are apart.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Runs a real control in a test window and keeps its PageDecoSetup object at hand, so that tests
// can set decorations by macro name and then read the stored settings directly.
class PageDecoDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = new CVantorControl;
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    MacroValue v;
    ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PageDecoSetup", v), S_OK);
    ASSERT_EQ(v.Type(), kMacroObject);
    // The value moves into held_ first, because v may no longer be read after the move. setup_ is
    // a bare pointer that stays valid only while held_ keeps the object.
    held_.push_back(std::move(v));
    setup_ = held_.back().payload.object;
  }
  void TearDown() override {
    // The held object is let go before the control that supplied it; from here on setup_ must not
    // be used.
    held_.clear();
    // control_ is still null if SetUp stopped before creating it.
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  std::int32_t Call(std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*setup_, name, kInvokeMethod, nullptr, 0, r), S_OK);
    return r.ToLong();
  }
  void SetHead(const std::u16string& text) {
    MacroValue head;
    ASSERT_EQ(MacroGetProperty(*setup_, u"Head", head), S_OK);
    ASSERT_EQ(head.Type(), kMacroObject);
    MacroStringRef s(text.c_str());
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*head.payload.object, u"CenterText", v), S_OK);
  }
  // Decides whether the even pages have sides of their own, the condition the test varies.
  void PutOddEven(bool on) {
    MacroValue v;
    v.SetLong(on ? 1 : 0);
    ASSERT_EQ(MacroPutProperty(*setup_, u"OddEven", v), S_OK);
  }

  HWND frame_{};
  CVantorControl* control_ = nullptr;
  IUvraObject* setup_ = nullptr;
  std::vector<MacroValue> held_;
};

TEST_F(PageDecoDefaultsTest, EvenSubkeysAreWrittenOnlyWhileOddAndEvenAreApart) {
  const struct {
    bool apart;
    bool evenWritten;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    TempSettingsHome fresh;  // each case reads only what it wrote
    ASSERT_EQ(Call(u"GetDocPageDeco"), 1);
    PutOddEven(c.apart);
    SetHead(u"見出し");
    ASSERT_EQ(Call(u"RegSystem"), 1);
    for (const char* key : {"OddTop", "OddBottom", "OddLeft", "OddRight", "EvenTop", "EvenBottom", "EvenLeft", "EvenRight"}) {
      HeaderFooterInfo info;
      bool textRead = false;
      const bool even = std::string(key).starts_with("Even");
      // Odd keys must be readable in both cases. With apart false, OddTop is expected to read and
      // EvenTop to fail; with apart true both read.
      EXPECT_EQ(ReadHeaderFooterInfo(key, info, textRead), !even || c.evenWritten) << key << " apart " << c.apart;
    }
    HeaderFooterInfo top;
    bool textRead = false;
    // An assertion rather than an expectation, since the checks below use what was read.
    ASSERT_TRUE(ReadHeaderFooterInfo("OddTop", top, textRead));
    EXPECT_TRUE(textRead);
    // A centre part alone at alignment 0 is kept between two separators.
    EXPECT_NE(top.text.find(u"見出し"), std::u16string::npos);
    PageDecoCommonInfo common;
    ASSERT_TRUE(ReadPageDecoCommonInfo(common));
    // The common entry is written in both cases and records the switch itself as 0 or 1.
    EXPECT_EQ(common.differentOddEven, c.apart ? 1 : 0);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

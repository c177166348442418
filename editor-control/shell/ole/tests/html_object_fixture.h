#pragma once
// The live control with the HTML converter's rule file in place and the test
// object server's web controls registered: pages are written to a folder,
// saved as HTML by name and their bodies read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/makers/html_parser.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::testing {

inline std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HtmlObjectTest : public FrameControlTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::testobject::kModuleFileName),
              platform::S_OK);
    FrameControlTest::SetUp();
    FreeOutsideLibraries();
    folder_ = std::filesystem::path(home_.folder()) / "site";
    std::filesystem::create_directories(folder_);
    const std::string rule = (std::filesystem::path(home_.folder()) / platform::kHtmlRuleFileName).string();
    ASSERT_TRUE(platform::WriteHtmlRuleFile(rule));
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key_),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key_.SetString(kHtmlRuleValue, rule), platform::ERROR_SUCCESS);
  }
  void TearDown() override {
    FreeOutsideLibraries();
    FrameControlTest::TearDown();
  }

  std::filesystem::path Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // SaveAs(name, , , , 105) by name: the result.
  std::int32_t SaveHtml(const std::string& name) {
    const std::u16string path = (folder_ / name).u16string();
    automation::MacroStringRef s(path.c_str());
    std::vector<automation::MacroValue> args(5);
    args[0].SetString(s);
    args[4].SetLong(105);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"SaveAs", platform::kInvokeMethod,
                                        args.data(), 5, r),
              platform::S_OK);
    return r.ToLong();
  }
  // What the saved file holds between its body tags.
  std::string Body(const std::string& name) {
    const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(ReadFileBytes(folder_ / name)));
    const std::size_t open = text.find("<BODY>\r\n");
    const std::size_t close = text.find("</BODY>");
    if (open == std::string::npos || close == std::string::npos) return "no body: " + text;
    return text.substr(open + 8, close - open - 8);
  }

  platform::TempSettingsHome home_;
  platform::RegistryKey key_;
  std::filesystem::path folder_;
};

}  // namespace mavo::ovmavo::testing

#pragma once
// A control with its window, reached by name as a host reaches it, and the
// fixture of the document file tests: a frame window and a private folder.

#include "platform/com/module_loader.h"
#include "platform/macro/macros_object/macros_object.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Not every includer names files by path.
[[maybe_unused]] std::u16string U16(const std::filesystem::path& p) {
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

// A control with its window and engine, reached by name as a host reaches it.
class Editor {
 public:
  explicit Editor(HWND frame) : control_(NewVantorControl()) {
    control_->CreateControlWindow(frame, {0, 0, 400, 300});
  }
  ~Editor() { control_->Release(); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  CVantorControl& Control() { return *control_; }
  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }

  MacroValue Get(std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(Doc(), name, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  [[nodiscard]] HRESULT PutBool(std::u16string_view name, bool on) {
    MacroValue v;
    v.SetBool(on);
    return MacroPutProperty(Doc(), name, v);
  }
  // A method with string arguments (an empty string leaves the argument out).
  MacroValue Call(std::u16string_view name, std::vector<std::u16string> args = {}) {
    std::vector<MacroValue> values(args.size());
    std::vector<MacroStringRef> texts(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].empty()) continue;
      // Whole, NUL included: a name must reach the member as the caller wrote it.
      texts[i].AppendChars(args[i].data(), static_cast<std::uint32_t>(args[i].size()));
      values[i].SetString(texts[i]);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Doc(), name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  }
  // IDocument.SaveAs(path, , , , type): the member's result.
  std::int32_t SaveAsType(const std::filesystem::path& path, std::int32_t type) {
    std::vector<MacroValue> args(5);
    MacroStringRef text;
    const std::u16string file = U16(path);
    text.AppendChars(file.data(), static_cast<std::uint32_t>(file.size()));
    args[0].SetString(text);
    args[4].SetLong(type);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Doc(), u"SaveAs", kInvokeMethod, args.data(), 5, r), S_OK);
    return r.ToLong();
  }
  std::u16string Text(const MacroValue& v) {
    MacroStringRef s;
    v.ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  }

  CTextStore& Main() { return testing::MainTextStore(*control_); }
  void Type(std::u16string_view text) { testing::TypeAtEnd(*control_, text); }
  std::u16string MainText() { return testing::MainTextOf(*control_); }

 private:
  CVantorControl* control_;
};

class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    folder_ = std::filesystem::path(home_.folder()) / "docs";
    std::filesystem::create_directories(folder_);
    // Documents keep their macros in the outside macro object.
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
              platform::S_OK);
  }
  void TearDown() override { ResetWindowSystemForTests(); }

  TempSettingsHome home_;
  HWND frame_;
  std::filesystem::path folder_;
};

}  // namespace
}  // namespace mavo::ovmavo

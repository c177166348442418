// The screen a macro answers: a modeless dialog found by its title and
// worked by control id, and a dialog left to the queue of answers.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

constexpr platform::DialogItemTemplate kPanelItems[] = {
    {platform::kEditClass, 10, platform::WS_VISIBLE | platform::WS_TABSTOP, u"", 5, 5, 100, 12},
    {platform::kButtonClass, 11, platform::WS_VISIBLE | platform::BS_AUTOCHECKBOX, u"表示", 5, 20, 60, 10},
    {platform::kListBoxClass, 12, platform::WS_VISIBLE | platform::LBS_NOTIFY, u"", 5, 35, 100, 40},
};
constexpr platform::DialogTemplate kPanel{900, u"作業窓", 120, 80, platform::WS_VISIBLE, kPanelItems};

// Hears what the user does in it.
class Panel final : public platform::DialogWindow {
 public:
  Panel() : DialogWindow(kPanel) {}
  std::string heard;

 protected:
  bool OnInitDialog() override {
    for (const char16_t* s : {u"一", u"二"}) SendItem(12, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(s));
    return true;
  }
  void OnCommand(std::int32_t id, std::uint16_t code) override { heard += std::to_string(id) + ":" + std::to_string(code) + " "; }
};

class ScriptScreen : public testing::ScriptOutputTest {};

TEST_F(ScriptScreen, AModelessDialogIsFoundByItsTitleAndWorkedByControlId) {
  Panel panel;
  ASSERT_TRUE(panel.CreateModeless(platform::HWND{}));
  const std::string out = Run(
      "local w = Screen:Window('作業窓')\n"
      "out('found', w ~= nil, w.Id, Screen:Window('ない') == nil)\n"
      "out('type', w:SetText(10, '入力'), w:Text(10))\n"
      "out('check', w:Check(11), w:Checked(11), w:Check(11, false), w:Checked(11))\n"
      "out('list', table.concat(w:Items(12), ','), w:Select(12, '二'), w:Selected(12))\n",
      "=screen");
  EXPECT_EQ(out,
            "found\ttrue\t900\ttrue\n"
            "type\ttrue\t入力\n"
            "check\ttrue\ttrue\ttrue\tfalse\n"
            "list\t一,二\ttrue\t1\n");
  // the edit hears its focus come (0x100) and go (0x200) around the typing (0x300)
  EXPECT_EQ(panel.heard, "10:256 10:768 10:512 11:0 11:0 12:1 ");
  panel.DestroyModeless();
}

}  // namespace
}  // namespace mavo::host

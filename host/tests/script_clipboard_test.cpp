// Copy, cut and paste between live controls as a script does them by name:
// the clipboard carries the fragment from one control to the other.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/shell/control_interfaces.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using testing::kTextOf;

// A second control in a frame of its own, as the script's Control is made,
// reachable by the global name Other.
class ScriptClipboard : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    static_cast<void>(platform::MacroApp().AddGlobalMaker(u"Other", [this](platform::IUnknown** out) {
      const platform::HRESULT hr =
          platform::CreateObject("OV.MavoCtrl.1", platform::IID_IUnknown, reinterpret_cast<void**>(out));
      if (platform::Failed(hr) || !*out) return hr;
      ovmavo::IOVMavoEmbedding* embedding = nullptr;
      if (platform::Succeeded(
              (*out)->QueryInterface(ovmavo::IOVMavoEmbedding::kIid, reinterpret_cast<void**>(&embedding)))) {
        platform::RegisterWindowClass(kFrameClass, &platform::DefWindowProc);
        platform::CreateWindowParams params;
        params.className = kFrameClass;
        params.rect = kRect;
        frame_ = platform::CreateWindow(params);
        platform::HWND window;
        static_cast<void>(embedding->CreateControlWindow(frame_, kRect, &window));  // the calls go to the control either way
        embedding->Release();
      }
      return hr;
    }));  // a fresh runtime has no maker of that name yet
  }
  void TearDown() override {
    if (platform::IsWindow(frame_)) platform::DestroyWindow(frame_);
    ScriptOutputTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=clipboard"); }

 private:
  static constexpr char kFrameClass[] = "ClipboardTestFrame";
  static constexpr platform::WindowRect kRect{0, 0, 640, 480};
  platform::HWND frame_;
};

// IRange.Copy in one control, IEdit.Paste in the other and in the first;
// a cut and a paste give the text back; PasteText(1) takes the fragment.
// Everything selected takes the paragraph's end along: pasted twice at the
// caret, which stays at the start of the pasted text, it makes two paragraphs.
TEST_F(ScriptClipboard, CopyInOneControlPastesInAnother) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "out('empty', b.Edit:xovClipDataCheck(), b.Edit:Paste(), text(b))\n"
      "a.Edit:Insert('日本語 abc')\n"
      "a.Edit:SelectAll(1, false)\n"
      "local r = a.Ranges:Add()\n"
      "r.CharStyle.CharSize = 20\n"
      "out('copy', r:Copy(), b.Edit:xovClipDataCheck())\n"
      "a.Ranges:Release(2)\n"
      "out('paste', b.Edit:Paste(), text(b))\n"
      "b.Edit:SelectAll(1, false)\n"
      "local pasted = b.Ranges:Add()\n"
      "out('size', pasted.CharStyle.CharSize)\n"
      "b.Ranges:Release(2)\n"
      "b:Undo()\n"
      "out('undone', text(b))\n"
      "out('again', b.Edit:Paste(), b.Edit:PasteText(1), text(b))\n"
      "a.Cursor:JumpEnd()\n"
      "out('into a', a.Edit:Paste(), text(a))\n"
      "a:Undo()\n"
      "a.Edit:SelectAll(1, false)\n"
      "local all = a.Ranges:Add()\n"
      "out('cut', all:Cut(), text(a))\n"
      "a.Ranges:Release(2)\n"
      "out('restored', a.Edit:Paste(), text(a))\n"
      "out('text only', b.Edit:PasteText(6), b.Edit:PasteText(3))\n"
      "out('cleared', b.Edit:xovClearClipBoard(), b.Edit:xovClipDataCheck(), a.Edit:xovClearClipBoard(), "
      "a.Edit:xovClipDataCheck(), a.Edit:Paste())\n");
  EXPECT_EQ(out,
            "empty\t0\t0\t\n"
            "copy\t0\t1\n"
            "paste\t0\t日本語 abc\n"
            "size\t20.0\n"
            "undone\t\n"
            "again\t0\t0\t日本語 abc/日本語 abc\n"
            "into a\t0\t日本語 abc日本語 abc\n"
            "cut\t0\t\n"
            "restored\t0\t日本語 abc\n"
            "text only\t0\t0\n"
            "cleared\tnil\t1\tnil\t0\t0\n");
}

// A script's copy offers RTF, written from the copied fragment when asked
// for: another program reading the clipboard gets the text and its bold.
TEST_F(ScriptClipboard, ACopyGivesOtherProgramsItsTextAsRtf) {
  const std::string out = Run(
      "local a = Control.Document\n"
      "a.Edit:Insert('日本語 abc')\n"
      "a.Edit:SelectAll(1, false)\n"
      "local r = a.Ranges:Add()\n"
      "r.CharStyle.Bold = true\n"
      "out('copy', r:Copy())\n");
  ASSERT_EQ(out, "copy\t0\n");
  platform::IDataObject* data = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&data), platform::S_OK);
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(u"Rich Text Format");
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium first, again;
  const platform::HRESULT got = data->GetData(asked, &first);
  const platform::HRESULT gotAgain = data->GetData(asked, &again);
  data->Release();
  ASSERT_EQ(got, platform::S_OK);
  ASSERT_EQ(gotAgain, platform::S_OK);
  const std::string rtf(first.global.begin(), first.global.end());
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\'93\\'fa\\'96\\'7b"), std::string::npos) << "日本 in the system code page: " << rtf;
  EXPECT_NE(rtf.find("abc"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
  EXPECT_EQ(again.global, first.global) << "rendered once, given again";
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

}  // namespace
}  // namespace mavo::host

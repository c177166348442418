#pragma once
// A second control in a frame of its own, as the script's Control is made,
// reachable by the global name Other: for scripts that work with two
// documents at once.

#include "editor-control/shell/control_interfaces.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/window/window_system.h"

namespace mavo::host::testing {

class SecondControlTest : public ScriptOutputTest {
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

 private:
  static constexpr char kFrameClass[] = "SecondControlFrame";
  static constexpr platform::WindowRect kRect{0, 0, 640, 480};
  platform::HWND frame_;
};

}  // namespace mavo::host::testing

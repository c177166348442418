// The script frame's container of its control: the editor control made for a
// script comes up in place in it, and the site answers its window, keeps
// what the control announces and lets go of it when the control goes down.

#include <gtest/gtest.h>

#include "editor-control/shell/ole/tests/in_place_container.h"
#include "host/script/control_site.h"
#include "host/script/script_engine.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

TEST(ControlSite, TheSiteGivesItsFrameAndKeepsTheAnnouncedObjectUntilTheUserInterfaceGoesDown) {
  RegisterWindowClass("ControlSiteTestFrame", &DefWindowProc);
  CreateWindowParams params;
  params.className = "ControlSiteTestFrame";
  params.rect = {0, 0, 300, 200};
  const HWND frame = CreateWindow(params);
  ControlSite* site = ControlSite::Create(frame, {0, 0, 300, 200});
  EXPECT_EQ(site->OnUIActivate(), E_UNEXPECTED) << "not in place yet";
  EXPECT_EQ(site->CanInPlaceActivate(), S_OK);
  EXPECT_EQ(site->OnInPlaceActivate(), S_OK);
  IOleInPlaceFrame* given = nullptr;
  PositionRect position, clip;
  InPlaceFrameInfo info;
  ASSERT_EQ(site->GetWindowContext(&given, &position, &clip, &info), S_OK);
  EXPECT_EQ(given, static_cast<IOleInPlaceFrame*>(site));
  EXPECT_EQ(info.frame, frame);
  EXPECT_EQ(position.right, 300);
  EXPECT_EQ(clip.bottom, 200);
  HWND window{};
  EXPECT_EQ(given->GetWindow(&window), S_OK);
  EXPECT_EQ(window, frame);
  EXPECT_EQ(site->OnUIActivate(), S_OK);

  ovmavo::testing::CountingActiveObject active;
  EXPECT_EQ(given->SetActiveObject(&active, u"Mavo Chart"), S_OK);
  EXPECT_EQ(site->ActiveObject(), &active);
  EXPECT_EQ(site->ActiveObjectName(), u"Mavo Chart");
  EXPECT_EQ(active.refs, 2u);
  EXPECT_EQ(given->SetStatusText(u"グラフを編集しています"), S_OK);
  EXPECT_EQ(site->StatusText(), u"グラフを編集しています");
  EXPECT_EQ(given->EnableModeless(false), S_OK);
  EXPECT_FALSE(site->Modeless());
  EXPECT_EQ(site->OnUIDeactivate(false), S_OK);
  EXPECT_FALSE(site->UIActive());
  EXPECT_EQ(site->ActiveObject(), nullptr);
  EXPECT_EQ(active.refs, 1u) << "given back with the user interface";
  EXPECT_EQ(site->StatusText(), u"");
  EXPECT_EQ(site->OnInPlaceDeactivate(), S_OK);
  EXPECT_FALSE(site->InPlace());
  given->Release();
  site->Release();

  // Once the frame window is gone there is no place to give.
  DestroyWindow(frame);
  ControlSite* late = ControlSite::Create(frame, {0, 0, 300, 200});
  EXPECT_EQ(late->CanInPlaceActivate(), S_FALSE);
  IOleInPlaceFrame* none = nullptr;
  EXPECT_EQ(late->GetWindowContext(&none, &position, &clip, &info), E_FAIL);
  EXPECT_EQ(none, nullptr);
  late->Release();
}

// The control a script gets is in place in its frame at once: the site is
// its container, and an object of its document may come up in place in it.
TEST(ControlSite, TheScriptsControlIsInPlaceInItsFrame) {
  TempSettingsHome home;
  ASSERT_EQ(RegisterServer(ProgramFolder() + "/libovmavo.so"), S_OK);
  IUnknown* control = nullptr;
  HWND frame;
  ASSERT_EQ(CreateControlInFrame(&control, frame), S_OK);
  ASSERT_NE(control, nullptr);
  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(control->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  HWND window{};
  EXPECT_EQ(inPlace->GetWindow(&window), S_OK);
  EXPECT_EQ(GetParent(window), frame);
  EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
  inPlace.Reset();
  control->Release();
  if (IsWindow(frame)) DestroyWindow(frame);
}

}  // namespace
}  // namespace mavo::host

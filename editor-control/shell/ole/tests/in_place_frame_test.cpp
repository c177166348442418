/*
 * Drives the in-place frame a control hands to its embedded items, once with no host frame behind
 * it and once with a recording one. Calls go in through InPlaceFrame(), and the tests compare the
 * returned codes, the active object the control has stored and what the host recorded. The control
 * subclass lets a test choose the control's own active object and whether it handles accelerators
 * itself.
 */
#include "editor-control/shell/face/ov_control.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

class ActiveObject final : public platform::ComObject<platform::IOleInPlaceActiveObject> {
 public:
  HRESULT GetWindow(platform::HWND* out) override {
    *out = platform::HWND{};
    return platform::S_OK;
  }
  HRESULT TranslateAccelerator(const platform::MSG&) override { return platform::S_FALSE; }
};

// The frame of the control's own container: records what it is told.
class HostFrame final : public platform::ComObject<platform::IOleInPlaceFrame> {
 public:
  HRESULT GetWindow(platform::HWND* out) override {
    *out = window;
    return platform::S_OK;
  }
  HRESULT SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) override {
    // Kept as a bare pointer with no reference taken, so it serves for identity checks only.
    announced = object;
    // A null name is recorded as the text (null), which keeps it distinct from an empty name.
    announcedName = name ? name : u"(null)";
    ++calls;
    return platform::S_OK;
  }
  // An unusual result, so a test can tell the host's own answer from a plain S_OK made up on the
  // way.
  HRESULT SetStatusText(const char16_t*) override { return 7; }
  HRESULT EnableModeless(bool) override { return platform::S_OK; }
  HRESULT TranslateAccelerator(const platform::MSG&, std::uint16_t) override {
    ++accelerators;
    return platform::S_FALSE;
  }
  platform::HWND window{0x1234u};
  platform::IOleInPlaceActiveObject* announced = nullptr;
  std::u16string announcedName;
  int calls = 0;
  int accelerators = 0;
};

class FrameControl final : public COvControl {
 public:
  ActiveObject* own = nullptr;
  bool translates = false;

 protected:
  // Null until a test sets it, which is the case that makes announcing an item fail.
  platform::IOleInPlaceActiveObject* OwnInPlaceActiveObject() override { return own; }
  bool TranslateOwnAccelerator(const platform::MSG&) override { return translates; }
};

TEST(InPlaceFrameTest, WithoutAHostFrameNothingPassesOnAndNoWindowIsASuccess) {
  FrameControl control;
  platform::IOleInPlaceFrame* frame = control.InPlaceFrame();
  // Starts non-null so the check below proves the handle is cleared even though the call fails.
  platform::HWND window{0x99u};
  EXPECT_EQ(frame->GetWindow(&window), platform::E_FAIL);
  EXPECT_EQ(window, platform::HWND{});
  ActiveObject* item = new ActiveObject;
  EXPECT_EQ(frame->SetActiveObject(item, u"Item"), platform::S_OK);
  EXPECT_EQ(control.StoredActiveObject(), nullptr);
  EXPECT_EQ(frame->SetStatusText(u"x"), platform::S_OK);
  EXPECT_EQ(frame->TranslateAccelerator(platform::MSG{}, 1), platform::S_OK);
  item->Release();
}

TEST(InPlaceFrameTest, TheHostFrameSeesTheControlsOwnActiveObjectWithTheItemsNameAndNullAsNull) {
  FrameControl control;
  HostFrame* host = new HostFrame;
  control.SetHostFrame(host);
  platform::IOleInPlaceFrame* frame = control.InPlaceFrame();
  platform::HWND window{};
  EXPECT_EQ(frame->GetWindow(&window), platform::S_OK);
  EXPECT_EQ(window, host->window);
  EXPECT_EQ(frame->SetStatusText(u"x"), 7);

  ActiveObject* item = new ActiveObject;
  // A control that offers no active object of its own cannot announce one.
  EXPECT_EQ(frame->SetActiveObject(item, u"Item"), platform::E_UNEXPECTED);
  // The item is stored even though announcing it failed.
  EXPECT_EQ(control.StoredActiveObject(), item);
  ActiveObject own;
  control.own = &own;
  EXPECT_EQ(frame->SetActiveObject(item, u"Item"), platform::S_OK);
  EXPECT_EQ(host->announced, &own);
  EXPECT_EQ(host->announcedName, u"Item");
  EXPECT_EQ(control.StoredActiveObject(), item);
  // A null object drops the name too: the host gets null, not Item.
  EXPECT_EQ(frame->SetActiveObject(nullptr, u"Item"), platform::S_OK);
  EXPECT_EQ(host->announced, nullptr);
  EXPECT_EQ(host->announcedName, u"(null)");
  EXPECT_EQ(control.StoredActiveObject(), nullptr);

  // The control's own accelerators come first.
  EXPECT_EQ(frame->TranslateAccelerator(platform::MSG{}, 1), platform::S_FALSE);
  // The control declined, so the host was asked and its S_FALSE came back.
  EXPECT_EQ(host->accelerators, 1);
  control.translates = true;
  EXPECT_EQ(frame->TranslateAccelerator(platform::MSG{}, 1), platform::S_OK);
  // Still 1, because the control handled the key and the host was not asked.
  EXPECT_EQ(host->accelerators, 1);
  item->Release();
  // Detach the host before giving up the test's reference to it.
  control.SetHostFrame(nullptr);
  host->Release();
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/views/view_caret.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/system_caret.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

class ViewCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    first_ = MakePane({0, 0, 500, 400});
    second_ = MakePane({500, 0, 1000, 400});
  }
  void TearDown() override {
    caret_.reset();
    first_.reset();
    second_.reset();
    platform::ResetWindowSystemForTests();
  }
  std::unique_ptr<CTileChild> MakePane(platform::WindowRect rect) {
    CVantViewPacket packet;
    packet.SetViewSettings(ViewSettings{});
    packet.SetLayout(&layout_);
    auto pane = std::make_unique<CTileChild>();
    EXPECT_EQ(pane->SetPacket(packet), 1);
    EXPECT_TRUE(pane->Create(rect, frame_));
    return pane;
  }
  platform::HWND SheetOf(CTileChild& pane) { return pane.GetSheet()->Window(); }

  platform::HWND frame_;
  testing::FakePaperLayout layout_{2};
  std::unique_ptr<CTileChild> first_;
  std::unique_ptr<CTileChild> second_;
  std::unique_ptr<CViewCaret> caret_ = std::make_unique<CViewCaret>();
};

TEST_F(ViewCaretTest, ABarCaretKeepsItsThinSideAndGoesWithTheSheetThatHoldsIt) {
  EXPECT_EQ(caret_->CreateCaretOfKind(CViewCaret::kHorizontalBar, 0, 370, 185), 0) << "no sheet holds it yet";
  caret_->SetWindow(SheetOf(*first_));
  ASSERT_EQ(caret_->CreateCaretOfKind(CViewCaret::kHorizontalBar, 0, 370, 185), 1);
  caret_->MoveTo(0, 3000, 4000);
  caret_->Show();
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ(info.owner, SheetOf(*first_));
  EXPECT_EQ(info.rect.Height(), CViewCaret::kBarPixels);
  EXPECT_GT(info.rect.Width(), CViewCaret::kBarPixels);
  EXPECT_EQ((platform::WindowPoint{info.rect.left, info.rect.top}), caret_->ClientPosition());
  EXPECT_TRUE(info.shown);
  const platform::SystemCaretInfo before = info;

  // Another pane takes the caret over: made again there, as wide, as shown.
  caret_->SetWindow(SheetOf(*second_));
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ(info.owner, SheetOf(*second_));
  EXPECT_EQ(info.rect.Width(), before.rect.Width());
  EXPECT_EQ(info.rect.Height(), CViewCaret::kBarPixels);
  EXPECT_TRUE(info.shown);

  caret_->Hide();
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_FALSE(info.shown);
  caret_->Destroy();
  EXPECT_FALSE(platform::GetSystemCaret(info));
  EXPECT_FALSE(caret_->IsCreated());
}

}  // namespace
}  // namespace mavo::ovmavo

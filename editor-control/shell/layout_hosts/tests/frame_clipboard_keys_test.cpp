// Frames through the clipboard by the keys of the frame selection: Ctrl+C
// copies the selected box, Ctrl+X cuts it, and the Edit object's PasteFrame
// brings what the clipboard holds back into the document.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

// Drives a focused control by key presses and by script calls, then judges the outcome by the
// commands raised, the clipboard's format and the widths of the boxes left in the frame table.
// Copying and cutting are done in edit mode 6 with a box selected, pasting after a return to mode
// 1. The ids here are compared with the whole of commands_, so a press that raised a second
// command would fail too.
constexpr std::uint16_t kCopyFrames = 33069;
constexpr std::uint16_t kCutFrames = 33068;

class FrameClipboardKeysTest : public FrameControlTest {
 protected:
  // Hides the base fixture's MakeBox, whose arguments are an anchor kind and two offsets. Only
  // left and width vary, in millimetres; the table stores hundredths, so a width of 40 reads back
  // as 4000. A negative result means no box was made.
  std::int32_t MakeBox(double left, double width) {
    FrameSpec spec;
    spec.kind = CFrameBase::kLayoutBox;
    spec.SetRectMillimetres(left, 10, width, 20);
    return Controller().CreateFrameAt(spec);
  }
  std::int32_t PasteFrame() {
    automation::MacroValue& edit = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*edit.payload.object, u"PasteFrame", platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
    return r.ToLong();
  }
  static bool ClipboardHoldsFrames() {
    return platform::IsClipboardFormatAvailable(platform::RegisterClipboardFormat(u"Mavo枠オブジェクト"),
                                                platform::TYMED_ISTORAGE);
  }
  // The widths of the document's boxes in index order.
  std::string Widths() {
    std::string out;
    for (std::int32_t i = 0; i < Frames().FrameCount(); ++i) {
      // A deleted frame can leave an empty slot, which is skipped. Boxes of 40 and 30 mm give
      // "4000 3000 ", with the trailing space.
      if (const CFrameBase* f = Frames().GetFrame(i)) out += std::to_string(f->Attributes().width) + " ";
    }
    return out;
  }

  platform::TempSettingsHome home_;
  // A deque, because references to its elements stay valid as more are added: a test may hold one
  // while PasteFrame appends another.
  std::deque<automation::MacroValue> held_;
};

TEST_F(FrameClipboardKeysTest, CtrlCCopiesTheSelectedBoxAndPasteFrameBringsItBack) {
  const std::int32_t box = MakeBox(10, 40);
  // A second box of another width, so that the widths show which one was copied.
  ASSERT_GE(MakeBox(60, 30), 0);
  ASSERT_GE(box, 0);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_TRUE(Controller().GetSelection().Select(box));
  Press(platform::VK_C, kShiftStateCtrl);
  ASSERT_EQ(commands_, std::vector<std::uint16_t>{kCopyFrames});
  EXPECT_TRUE(ClipboardHoldsFrames());
  EXPECT_EQ(Widths(), "4000 3000 ");
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(PasteFrame(), 0);
  EXPECT_EQ(Widths(), "4000 3000 4000 ") << "the copied box, the other not";
}

TEST_F(FrameClipboardKeysTest, CtrlXCutsTheSelectedBoxIntoTheClipboard) {
  const std::int32_t box = MakeBox(10, 40);
  ASSERT_GE(box, 0);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_TRUE(Controller().GetSelection().Select(box));
  Press(platform::VK_X, kShiftStateCtrl);
  ASSERT_EQ(commands_, std::vector<std::uint16_t>{kCutFrames});
  EXPECT_TRUE(ClipboardHoldsFrames());
  // With the table empty, the box found after the paste can only have come from the clipboard.
  EXPECT_EQ(Frames().TotalFrameCount(), 0);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(PasteFrame(), 0);
  EXPECT_EQ(Widths(), "4000 ");
}

// A frame fragment goes in once whatever the paste setup's Times holds:
// only range fragments are repeated.
TEST_F(FrameClipboardKeysTest, PasteFrameBringsTheBoxOnceWhateverTimesHolds) {
  const std::int32_t box = MakeBox(10, 40);
  ASSERT_GE(box, 0);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_TRUE(Controller().GetSelection().Select(box));
  Press(platform::VK_C, kShiftStateCtrl);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  automation::MacroValue& setup = held_.emplace_back();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PasteSetup", setup), platform::S_OK);
  // The type is checked before payload.object is used below.
  ASSERT_EQ(setup.Type(), platform::kMacroObject);
  std::string expected = "4000 ";
  // More than one, none and a negative count each add one box: two widths after the first round,
  // four after the last. The box was copied once, so pasting does not use up the clipboard.
  for (const std::int32_t times : {3, 0, -5}) {
    automation::MacroValue n;
    n.SetLong(times);
    ASSERT_EQ(platform::MacroPutProperty(*setup.payload.object, u"Times", n), platform::S_OK);
    EXPECT_EQ(PasteFrame(), 0) << times;
    expected += "4000 ";
    EXPECT_EQ(Widths(), expected) << times;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

// A frame's text layout written back through its editor: one undo record
// for a layout that leaves room for text, none for one that does not.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/document/frames/frame_text_layout_editor.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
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

// Runs a real control in a test window. The temporary settings home is a member, so it exists
// before SetUp and outlasts TearDown, covering the control's whole life.
class FrameTextLayoutEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    // A failure here skips the test body, but TearDown still runs and releases the control.
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  }
  void TearDown() override {
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  // A 40 x 20 mm box added at the caret; its index.
  std::int32_t AddBox() {
    // The box is made by name through the macro interface, as a script would do it: argument 0 is
    // the name, 1 to 4 are the place and size.
    MacroValue boxes;
    EXPECT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes", boxes), S_OK);
    const std::u16string name = u"a";
    MacroStringRef text(name.c_str());
    MacroValue args[5];
    args[0].SetString(text);
    const std::int32_t place[] = {10, 10, 40, 20};
    for (int i = 0; i < 4; ++i) args[i + 1].SetLong(place[i]);
    MacroValue box;
    EXPECT_EQ(MacroCallByName(*boxes.payload.object, u"Add", kInvokeMethod, args, 5, box), S_OK);
    MacroValue id;
    EXPECT_EQ(MacroGetProperty(*box.payload.object, u"FrameID", id), S_OK);
    return id.ToLong();
  }
  CFrameController& Frames() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }

  TempSettingsHome home_;
  RecordingSink sink_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
};

TEST_F(FrameTextLayoutEditorTest, ALayoutLeavingNoRoomIsRefusedWithoutAnUndoRecord) {
  const std::int32_t box = AddBox();
  CUndoManager& log = *control_->GetUndoManager();
  // A copy, not a reference, so it still holds the first layout after the table's own has changed.
  const FrameTextLayout before = *Frames().GetFrameTable()->GetFrameTextLayout(box);
  const struct {
    const char* name;
    std::int32_t top, bottom, left, right;
    bool applied;
  } cases[] = {
      {"margins over the width", 0, 0, 2000, 2000, false},
      {"margins over the height", 1000, 1000, 0, 0, false},
      {"room left", 500, 500, 500, 500, true},
  };
  for (const auto& c : cases) {
    // A new editor for each case starts from the box's present layout. That is the first layout
    // every time, because refused cases change nothing and the applied one is undone at the end of
    // its pass.
    CFrameTextLayoutEditor editor(Frames(), box);
    FrameTextLayout* working = editor.GetWorkingCopy();
    ASSERT_NE(working, nullptr);
    working->TopMargin = c.top;
    working->BottomMargin = c.bottom;
    working->LeftMargin = c.left;
    working->RightMargin = c.right;
    const std::uint32_t steps = log.UndoCount();
    EXPECT_EQ(editor.Apply(true), c.applied) << c.name;
    static_cast<void>(log.EndStep());  // closes what the apply recorded
    const FrameTextLayout& now = *Frames().GetFrameTable()->GetFrameTextLayout(box);
    if (!c.applied) {
      // Counted after the step was closed, so a record that a refused apply had left open would
      // show up here too.
      EXPECT_EQ(log.UndoCount(), steps) << c.name;
      EXPECT_TRUE(now == before) << c.name;
      continue;
    }
    EXPECT_EQ(log.UndoCount(), steps + 1) << c.name;
    EXPECT_EQ(now.LeftMargin, 500);
    // Exactly one undo must be enough to bring back all four margins.
    ASSERT_EQ(log.Undo(), 1);
    EXPECT_TRUE(*Frames().GetFrameTable()->GetFrameTextLayout(box) == before) << "the undo takes the layout back";
  }
  ASSERT_TRUE(Frames().GetFrameTable()->DeleteFrame(box));
  // The index now names a deleted frame: the editor can still be constructed, but it has no
  // working copy and applies nothing.
  CFrameTextLayoutEditor gone(Frames(), box);
  EXPECT_EQ(gone.GetWorkingCopy(), nullptr);
  EXPECT_FALSE(gone.Apply(true));
}

}  // namespace
}  // namespace mavo::ovmavo

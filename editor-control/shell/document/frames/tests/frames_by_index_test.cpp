// The document's frames in a live control: a frame deleted with its anchor
// comes back in its own slot, with its place in the stack and its
// attributes, when the document's Undo is called by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/core/tests/control_text.h"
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
using automation::MacroValue;

// Drives a real control in text editing mode. Changes are made directly on the frame table and the
// text, while Undo and Redo go through the document's macro interface.
class FramesByIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
  }
  void TearDown() override {
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  CFrameTable& Frames() { return *control_->GetDocumentFrameTable(); }
  void CallDocument(std::u16string_view member) {
    MacroValue r;
    // Only the dispatch is checked here; what the member did has to be read from the document
    // afterwards.
    EXPECT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), member, kInvokeMethod, nullptr, 0, r), S_OK);
  }
  // Entry i is the stack position of slot i, counted from 1; an emptied slot reads 0.
  std::vector<std::int32_t> Positions() {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < Frames().FrameCount(); ++i) out.push_back(Frames().GetStackPosition(i));
    return out;
  }
  // A failed assertion leaves only this helper, and the calling test goes on.
  void EndStep() { ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1); }

  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
};

TEST_F(FramesByIndexTest, AFrameDeletedWithItsAnchorComesBackOnUndo) {
  testing::TypeAtCaret(*control_, u"abcdef");
  EndStep();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Frames().AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox)), i);
  // Slot order and stack order now differ: the positions are 1, 3, 4, 2, 5. A frame that came back
  // merely on top of the stack would therefore be noticed.
  Frames().MoveToStackPosition(3, 2);
  ASSERT_TRUE(Frames().SetFrameName(3, u"box three"));
  Frames().SetSize(3, 4000, 2500);
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  const std::int32_t anchor = text.InsertFrameAnchor(2, 3, false, false);
  ASSERT_GT(anchor, 0);
  // Closes the preparation as a step of its own, so that the single Undo further down takes back
  // the deletion and nothing before it.
  EndStep();
  const std::u16string withAnchor = testing::MainTextOf(*control_);

  // The span covers just the anchor of frame 3; deleting that one character must take the frame
  // along.
  ASSERT_EQ(text.DeleteSpan(2, 1, false), anchor);
  EndStep();
  EXPECT_EQ(Frames().GetFrame(3), nullptr);
  EXPECT_NE(Frames().GetFrame(4), nullptr) << "the frames after it keep their slots";
  // Slot 3 gave up position 2, so the frames above it each move down by one: 3 to 2, 4 to 3 and 5
  // to 4.
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 2, 3, 0, 4}));
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcdef");

  CallDocument(u"Undo");
  // One Undo has to restore the anchor and the frame together, with the stack, name and size set
  // before the deletion.
  ASSERT_NE(Frames().GetFrame(3), nullptr);
  EXPECT_EQ(Frames().GetFrameKind(3), CFrameBase::kLayoutBox);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 3, 4, 2, 5}));
  EXPECT_EQ(Frames().GetFrameName(3), u"box three");
  EXPECT_EQ(Frames().GetWidth(3), 4000);
  EXPECT_EQ(Frames().GetHeight(3), 2500);
  EXPECT_EQ(testing::MainTextOf(*control_), withAnchor);

  CallDocument(u"Redo");
  // Redo removes both again, which shows that the undone step was kept whole.
  EXPECT_EQ(Frames().GetFrame(3), nullptr);
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcdef");
}

TEST_F(FramesByIndexTest, ABoxDeletedAloneTakesItsStoreAndUndoBringsTheStoreBack) {
  ASSERT_EQ(Frames().AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox)), 0);
  auto* box = dynamic_cast<CLayoutBoxFrame*>(Frames().GetFrame(0));
  ASSERT_TRUE(box->CreateText());
  // The id is copied out so that the checks after the deletion need not touch box. It is signed
  // here, while the store table looks stores up by the unsigned value, hence the casts.
  const std::int16_t store = box->OwnTextLinkId();
  CTextStore* found = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->FindStore(static_cast<std::uint16_t>(store), found));
  // Without this the box's creation and its deletion would share one step, and Undo would not
  // bring the box back.
  EndStep();
  ASSERT_TRUE(Frames().DeleteFrame(0));
  EndStep();
  EXPECT_FALSE(control_->GetTextStoreTable()->FindStore(static_cast<std::uint16_t>(store), found));
  CallDocument(u"Undo");
  ASSERT_NE(Frames().GetFrame(0), nullptr);
  // The same id must return, because the restored box finds its text only through it.
  EXPECT_EQ(Frames().GetTextLinkId(0), static_cast<std::uint16_t>(store));
  EXPECT_TRUE(control_->GetTextStoreTable()->FindStore(static_cast<std::uint16_t>(store), found))
      << "the store's removal is undone with the box";
}

}  // namespace
}  // namespace mavo::ovmavo

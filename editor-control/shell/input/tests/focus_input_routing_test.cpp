#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "platform/fonts/text_library.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;

constexpr std::uint16_t kBackspaceCommand = 32768;

// An embedded object whose client item is in a given state.
class ItemFrame : public CFrameBase {
 public:
  ItemFrame(std::int32_t kind, std::int32_t state) : CFrameBase(static_cast<std::int16_t>(kind)) { item_.state = state; }
  const ClientItemState* GetClientItem() const override { return &item_; }

 private:
  ClientItemState item_;
};

class FocusInputRoutingTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    if (HasFatalFailure()) return;
    EXPECT_EQ(control_->SetEditMode(1), 1);
    FocusControl();
  }
  void TearDown() override {
    CEditPublic* edit = control_ ? control_->GetEditPublic() : nullptr;
    if (CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr) frames->SetFrameTable(nullptr);
    ControlWindowTest::TearDown();
  }
  // The focus goes to the frame and comes back to the control.
  void Refocus() {
    SetFocus(frame_);
    SetFocus(hwnd_);
    Pump();
  }
  bool Fired(std::int32_t dispid) const {
    return std::any_of(sink_.events.begin(), sink_.events.end(), [&](const auto& e) { return e.dispid == dispid; });
  }
  bool Ran(std::uint16_t command) const {
    return std::find(commands_.begin(), commands_.end(), command) != commands_.end();
  }
};

TEST_F(FocusInputRoutingTest, FocusAndInputLanguageChangesReachTheTextLibrary) {
  const std::uint32_t before = TexFocusNotices();
  Refocus();
  EXPECT_EQ(TexFocusNotices(), before + 1);

  constexpr std::uint32_t kShiftJisCharSet = 128;
  constexpr std::uintptr_t kLayout = 0x04110411;
  PostMessage(hwnd_, WM_INPUTLANGCHANGE, kShiftJisCharSet, static_cast<LPARAM>(kLayout));
  Pump();
  EXPECT_EQ(TexCurrentInputLanguage(), (TexInputLanguage{kShiftJisCharSet, kLayout}));
  PostMessage(hwnd_, WM_INPUTLANGCHANGE, 0, 0x0409);
  Pump();
  EXPECT_EQ(TexCurrentInputLanguage(), (TexInputLanguage{0, 0x0409}));
}

// Only an embedded object's item that is active in place (in place 3, UI
// active 4) keeps the focus work from the control; an open item (2) lives in
// a window of its own.
TEST_F(FocusInputRoutingTest, AnItemActiveInPlaceKeepsTheFocusWorkFromTheControl) {
  struct Case {
    std::int32_t kind;
    std::int32_t state;
    bool focusWork;
  } cases[] = {
      {CFrameBase::kEmbeddedObject, 1, true}, {CFrameBase::kEmbeddedObject, 2, true},
      {CFrameBase::kEmbeddedObject, 3, false}, {CFrameBase::kEmbeddedObject, 4, false},
      {CFrameBase::kLayoutBox, 3, true},
  };
  CEditPublic& edit = *control_->GetEditPublic();
  edit.MakeFrameControllerForTests();
  for (const Case& c : cases) {
    CFrameTable table;
    ASSERT_GE(table.AddFrame(std::make_unique<ItemFrame>(c.kind, c.state)), 0);
    edit.GetFrameController()->SetFrameTable(&table);
    sink_.events.clear();
    const std::uint32_t notices = TexFocusNotices();
    Refocus();
    const std::string what = "kind " + std::to_string(c.kind) + " state " + std::to_string(c.state);
    EXPECT_EQ(Fired(kEventSetFocus), c.focusWork) << what;
    EXPECT_EQ(TexFocusNotices(), notices + (c.focusWork ? 1 : 0)) << what;
    edit.GetFrameController()->SetFrameTable(nullptr);
  }
}

TEST_F(FocusInputRoutingTest, KeysAreNotTranslatedWhileTheContainersInterfaceIsDead) {
  struct Step {
    bool dead;
    bool translated;
  } steps[] = {{false, true}, {true, false}, {false, true}};
  for (const Step& s : steps) {
    control_->SetUserInterfaceDead(s.dead);
    commands_.clear();
    sink_.events.clear();
    Press(VK_BACK);                // an accelerator of the normal mode
    Press(VK_S, kShiftStateCtrl);  // a key handed to the host
    EXPECT_EQ(Ran(kBackspaceCommand), s.translated) << "dead " << s.dead;
    EXPECT_EQ(Fired(kEventKeyEvent), s.translated) << "dead " << s.dead;
    EXPECT_TRUE(Fired(kEventKeyDown)) << "the window still gets the keys";
  }
}

TEST_F(FocusInputRoutingTest, ARightClickCancelsTheSplitInProgress) {
  PostMessage(hwnd_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 50));
  Pump();
  EXPECT_FALSE(Ran(kCommandCancelLock)) << "no lock, nothing to cancel";

  ASSERT_TRUE(PanesOf(*control_)->StartSplit(1, HWND()));
  ASSERT_TRUE(control_->HasUiLock());
  commands_.clear();
  PostMessage(hwnd_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 50));
  Pump();
  EXPECT_EQ(commands_, (std::vector<std::uint16_t>{kCommandCancelLock}));
  // The command ends the split: the lock is gone and the control edits again.
  EXPECT_FALSE(control_->HasUiLock());
  EXPECT_EQ(control_->EditMode(), 1);
  // Only the button's press cancels.
  ASSERT_TRUE(PanesOf(*control_)->StartSplit(1, HWND()));
  commands_.clear();
  PostMessage(hwnd_, WM_RBUTTONUP, MK_RBUTTON, MAKELPARAM(60, 50));
  PostMessage(hwnd_, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(60, 50));
  Pump();
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(control_->HasUiLock());
  control_->GetPanes()->EndSplit();
}

}  // namespace
}  // namespace mavo::ovmavo

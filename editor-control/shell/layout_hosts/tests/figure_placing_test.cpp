// Figures on the live control: a figure a paste left waiting in the
// fragment memory is drawn on the page the layout puts its frame on, and a
// save keeps its drawing there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/layout/layout_manager.h"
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

using Store = testing::LeastDrawingStore;

// Runs a live control whose figure manager draws into store_, so a test can look at drawings page
// by page in both the main and the fragment memory. A figure is a record in the figure manager and
// a drawing in the store, tied to a frame by the figure id. The test sets up that trio by hand,
// lets the layout move the drawing, then sends the document through a file and looks again.
class FigurePlacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    frame_ = platform::CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    // The control's drawing library is not on this machine: the store stands in.
    Figures().SetDrawingLibrary(&store_);
    // The reset comes after the library is set, so it already runs with the store in place.
    ASSERT_TRUE(Figures().ResetFigures());
  }
  void TearDown() override {
    // The figure manager holds a pointer to store_, so the control is released here, before the
    // fixture's members are destroyed. A failed ASSERT in SetUp skips the test body but still runs
    // TearDown, hence the check.
    if (control_) control_->Release();
    platform::ResetWindowSystemForTests();
  }
  CFrameTable& Frames() { return *control_->GetDocumentFrameTable(); }
  CFigureManager& Figures() { return *control_->GetFigureManager(); }
  // Calls a one-argument method of the document by name, as a macro would, and returns the
  // method's own long; the callers take 0 as success.
  std::int32_t CallDoc(std::u16string_view name, const std::u16string& arg) {
    automation::MacroStringRef text;
    text.SetFromText(arg.c_str());
    automation::MacroValue value, result;
    value.SetString(text);
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), name, platform::kInvokeMethod, &value,
                                        1, result),
              platform::S_OK);
    return result.ToLong();
  }
  // The spare byte of each drawing on a page tells them apart.
  std::vector<std::int32_t> Tags(const DrawingMemory& memory, std::int32_t page) {
    std::vector<std::int32_t> out;
    for (const auto& f : store_.Page(memory, page)) out.push_back(f[3]);
    return out;
  }

  platform::TempSettingsHome home_;
  Store store_;
  platform::HWND frame_;
  CVantorControl* control_ = nullptr;
};

TEST_F(FigurePlacingTest, AWaitingFigureIsDrawnOnThePageItsFrameIsLaidOutOnAndSavedThere) {
  testing::TypeAtCaret(*control_, u"abcdef");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  // As a paste leaves it: the drawing in fragment memory A, the record in layer 3.
  Store::Figure drawing = Store::MakeFigure({0, 39, 0, 19});
  // Tagged before push_back, since the page stores its own copy.
  drawing[3] = 5;
  store_.Page(Figures().FragmentMemory(0), 1).push_back(drawing);
  FigureRecord record;
  record.layer = 3;
  const std::int32_t id = Figures().AppendRecord(record);
  ASSERT_GE(id, 0);
  const std::int32_t frame = Frames().AddFrame(CFrameTable::CreateFrame(CFrameBase::kFigure));
  ASSERT_GE(frame, 0);
  // The cast holds because the frame was created as kFigure; the id is the frame's only tie to the
  // record.
  static_cast<CFigureFrame*>(Frames().GetFrame(frame))->SetFigureId(id);
  // Hundredths of a millimetre: a 20 x 10 mm frame, offset by 30 and 5 mm.
  Frames().SetSize(frame, 2000, 1000);
  Frames().SetOffsets(frame, 3000, 500);
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  // The anchor goes in last, so the layout finds the frame with its figure, size and offsets
  // already set.
  ASSERT_GT(text.InsertFrameAnchor(2, frame, false, true), 0);

  CALayoutManager& layout = *control_->GetLayoutManager();
  // The layout counts pages from 0, the record and the drawing memory from 1: index 0 here is page
  // 1 in the checks below.
  ASSERT_EQ(layout.FormatToPageIndex(0), 1);
  AreaRect onPage;
  ASSERT_EQ(layout.GetFrameRect(frame, onPage), 1);
  const FigureRecord* placed = Figures().GetRecord(id);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ((std::vector<std::int32_t>{placed->layer, placed->key, placed->page}), (std::vector<std::int32_t>{0, 0, 1}))
      << "the body of the first page";
  EXPECT_EQ(placed->x, onPage.left);
  EXPECT_EQ(placed->y, onPage.top);
  // Tag 5 in main memory and nothing left in the fragment memory: the drawing was moved, not
  // copied.
  EXPECT_EQ(Tags(Figures().MainMemory(), 1), std::vector<std::int32_t>{5});
  EXPECT_TRUE(Tags(Figures().FragmentMemory(0), 1).empty());
  // The record's position and the drawing's region are kept apart, so both are checked; the region
  // is in the drawing's units, hence ToWorld.
  EXPECT_EQ(Store::RegionOf(store_.Page(Figures().MainMemory(), 1)[0])[0], ToWorld(onPage.left))
      << "the drawing stands where the frame does";

  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "figure.omd";
  const std::string name = file.string();
  // Widens byte by byte, which holds for an ASCII path.
  const std::u16string path(name.begin(), name.end());
  ASSERT_EQ(CallDoc(u"SaveAs", path), 0);
  ASSERT_EQ(CallDoc(u"Load", path), 0);
  ASSERT_EQ(Frames().GetFrameKind(frame), CFrameBase::kFigure);
  // The frame is found under its old index, but the figure id is read afresh from it, as the load
  // may number figures anew.
  const FigureRecord* loaded = Figures().GetRecord(Frames().GetFigureId(frame));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->layer, 0);
  const auto* drawn = store_.At(Figures().MainMemory(), loaded->page, loaded->index);
  ASSERT_NE(drawn, nullptr) << "the loaded record names a drawing the file brought";
  // The tag shows it is the same drawing, not just one at that index.
  EXPECT_EQ((*drawn)[3], 5);
}

}  // namespace
}  // namespace mavo::ovmavo

// Figures edited through the hosted drawing control: the document starts
// figure editing by name, the test plays the user drawing in the control
// (its events), and the document's frames, view and reports are checked.

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_control_item.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/layout_hosts/tests/unplaceable_fragment.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/com/drag_drop.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/beep.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/virtual_keys.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using platform::ComPtr;
using platform::DispObject;
using platform::DispShortRef;
using platform::DispValue;
namespace to = platform::testobject;

constexpr std::int32_t kEventInquireInstruction = 26;
constexpr std::int32_t kEventDrawEditModeChanged = 31;

constexpr std::int32_t kEventKey = 6;

enum : int {
  kAfterDelete = 0, kBeforeDelete = 1, kBeforeModify = 3, kInsert = 4, kRightButtonDown = 8, kLeftButtonUp = 9,
  kBeforeDuplicate = 12, kAfterMove = 13, kBeforeMove = 14, kAfterGroup = 17, kBeforeGroup = 18, kAfterUngroup = 19,
  kBeforeUngroup = 20, kSelect = 23, kAfterChangeIndex = 24, kBeforeChangeIndex = 25, kBeforeChange = 27,
  kRequestDrop = 29, kQuerySnapPoint = 30, kInformDragStatus = 31, kErrorEvent = 32, kMiddleButtonUp = 34,
};

// What the view window was sent while figures are edited.
struct ViewMessage {
  std::uint32_t message;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
};
std::vector<ViewMessage> gViewMessages;
platform::WindowProc gViewProc = nullptr;
// Whether the engine saw the figure host busy when the view got a message.
CEditPublic* gEdit = nullptr;
std::vector<bool> gBusyWhenSent;

platform::LRESULT RecordingViewProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                    platform::LPARAM lParam) {
  if (message == platform::WM_RBUTTONDOWN || message == platform::WM_LBUTTONUP ||
      message == platform::WM_MOUSEMOVE || message == platform::WM_MBUTTONUP || message == platform::WM_MBUTTONDOWN) {
    gViewMessages.push_back({message, wParam, lParam});
    if (gEdit) gBusyWhenSent.push_back(gEdit->IsFigureHostBusy());
  }
  return gViewProc(hwnd, message, wParam, lParam);
}

class FigureDrawingControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    frame_ = platform::CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), platform::S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
    source->Release();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    gViewMessages.clear();
    static_cast<void>(platform::TakeBeepCount());
  }
  void TearDown() override {
    gEdit = nullptr;
    drawing_.Reset();
    control_->Release();
    platform::ResetWindowSystemForTests();
  }

  CFrameController& Frames() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }
  CFigureHost& Host() { return *Frames().GetFigureHost(); }

  void Call(std::u16string_view name, std::vector<std::int32_t> args = {}) {
    std::vector<automation::MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].SetLong(args[i]);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), name, platform::kInvokeMethod,
                                        values.data(), static_cast<std::uint32_t>(values.size()), r),
              platform::S_OK);
  }
  // Figure editing started by name, the control's test side kept.
  void Start() {
    Call(u"FigureStart", {1});
    ASSERT_EQ(control_->EditMode(), 10);
    ASSERT_NE(Host().CurrentItem(), nullptr);
    ASSERT_EQ(Host().CurrentItem()->Dispatch()->QueryInterface(to::IDrawingControlTest::kIid, drawing_.PutVoid()),
              platform::S_OK);
    const platform::HWND view = Frames().Host()->ViewWindow();
    ASSERT_TRUE(view);
    // a second session finds the view already recorded
    if (!viewRecorded_) gViewProc = platform::SetWindowProc(view, &RecordingViewProc);
    viewRecorded_ = true;
    gEdit = control_->GetEditPublic();
    gBusyWhenSent.clear();
  }
  platform::HRESULT Fire(int event, std::vector<DispValue> args = {}) { return drawing_->Fire(event, args); }
  // A "Before" event on the 1-based figures: the flag the document left.
  std::int16_t FireBefore(int event, const std::vector<std::int16_t>& figures) {
    std::int16_t flag = 0;
    EXPECT_EQ(Fire(event, {drawing_->NewFigureList(figures), DispShortRef{&flag}}), platform::S_OK);
    return flag;
  }
  // The width of the frame in that slot (its rectangle less the last unit); -1 when the slot is empty.
  std::int32_t WidthAt(std::int32_t slot) {
    CFrameBase* frame = slot >= 0 ? Frames().GetFrameTable()->GetFrame(slot) : nullptr;
    return frame ? frame->GetWidth() : -1;
  }
  // The user moves the control's figure (counted from 1) to a rectangle of that width.
  void MoveFigure(std::int16_t figure, std::int32_t width) {
    EXPECT_EQ(FireBefore(kBeforeMove, {figure}), 0) << figure;
    ASSERT_EQ(Fire(kAfterMove, {drawing_->NewFigureList({figure}), 5000, 6000, 5000 + width, 6800}), platform::S_OK);
  }
  std::int32_t FigureFrames() {
    CFrameTable* table = Frames().GetFrameTable();
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < table->FrameCount(); ++i) n += table->GetFrameKind(i) == CFrameBase::kFigure;
    return n;
  }
  // The codes the control reported to the user, in order.
  std::vector<std::string> Reports() const {
    std::vector<std::string> codes;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction && !e.args.empty()) codes.push_back(e.args[0]);
    }
    return codes;
  }
  std::vector<std::string> EditModeEvents() const {
    std::vector<std::string> modes;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventDrawEditModeChanged && !e.args.empty()) modes.push_back(e.args[0]);
    }
    return modes;
  }
  int Count(const std::u16string& call) {
    const auto calls = drawing_->Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  platform::TempSettingsHome home_;
  bool viewRecorded_ = false;
  platform::HWND frame_;
  CVantorControl* control_ = nullptr;
  RecordingSink sink_;
  ComPtr<to::IDrawingControlTest> drawing_;
};

std::string Code(std::int32_t code) { return "i4:" + std::to_string(code); }

TEST_F(FigureDrawingControlTest, FigureStartHostsTheControlFindsItsEventsByExactNameAndFigureEndLetsItGo) {
  Start();
  // Every event by its exact name; the look-alikes and the other source are passed over.
  for (int e = 0; e < CFigureHost::kEventCount; ++e) {
    EXPECT_EQ(Host().EventIds()[static_cast<std::size_t>(e)], to::kDrawingEventBase + 7 * e) << e;
  }
  EXPECT_EQ(Host().EventIid(), to::kDrawingEventIid);
  EXPECT_EQ(drawing_->EventSinkCount(), 1);
  // Set up as the host attaches it, on the caret's page.
  EXPECT_EQ(drawing_->LastArgs(u"SimpleDraw"), (std::vector<DispValue>{true}));
  EXPECT_EQ(drawing_->LastArgs(u"DisplayContents"), (std::vector<DispValue>{false}));
  EXPECT_EQ(drawing_->LastArgs(u"ChangeHWMM").size(), 6u);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPage"), (std::vector<DispValue>{1}));
  const platform::HWND site = Host().CurrentItem()->Window();
  EXPECT_TRUE(platform::IsWindow(site));
  EXPECT_EQ(platform::GetDlgCtrlID(site), 1) << "the first free control id";
  EXPECT_EQ(platform::GetParent(site), Frames().Host()->ViewWindow());
  Call(u"EnterEditMode", {4});
  EXPECT_EQ(drawing_->LastArgs(u"EnterEditMode"), (std::vector<DispValue>{4}));

  Call(u"FigureEnd");
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(drawing_->EventSinkCount(), 0);
  EXPECT_FALSE(platform::IsWindow(site));
  EXPECT_EQ(Host().CurrentItem(), nullptr);
  // Its events reach nobody now.
  EXPECT_EQ(Fire(kErrorEvent, {std::int32_t{1 << 6}}), platform::CONNECT_E_NOCONNECTION);
}

TEST_F(FigureDrawingControlTest, WithoutTheDrawingControlFigureEditingStaysOff) {
  ASSERT_EQ(platform::UnregisterClass(to::kDrawingControlClsid, to::kDrawingControlProgId), platform::S_OK);
  control_->ClearStatusFlag(41);
  Call(u"FigureStart", {1});
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Host().CurrentItem(), nullptr);
  EXPECT_EQ(control_->IsStatusFlagSet(41), 0);
}

TEST_F(FigureDrawingControlTest, BeforeEventsKeepTheFiguresZeroBasedAndAFigureOutsideTheListVetoes) {
  Start();
  CFigureHost::Item item;
  item.rect = {5000, 6000, 6000, 6800};
  Host().AddItem(item);
  Host().AddItem(item);
  for (const int event : {kBeforeDelete, kBeforeModify, kBeforeDuplicate, kBeforeMove, kBeforeGroup,
                          kBeforeChangeIndex, kBeforeChange}) {
    SCOPED_TRACE(event);
    EXPECT_EQ(FireBefore(event, {2, 1}), 0);
    EXPECT_EQ(Host().IndexList(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(platform::TakeBeepCount(), 0u);

    // The drawing names a third figure of two: refused, as for none at all.
    for (const std::vector<std::int16_t>& refused : {std::vector<std::int16_t>{1, 3}, std::vector<std::int16_t>{0},
                                                     std::vector<std::int16_t>{}}) {
      Host().SetDropRecordForTests(0xAB);
      const int clears = Count(u"range.ClearSelect");
      EXPECT_EQ(FireBefore(event, refused), 1);
      EXPECT_TRUE(Host().IndexList().empty());
      EXPECT_EQ(platform::TakeBeepCount(), 1u);
      EXPECT_EQ(Count(u"range.ClearSelect"), clears + 1);
      EXPECT_TRUE(std::all_of(Host().DropRecord().begin(), Host().DropRecord().end(), [](auto b) { return b == 0; }));
    }
  }
}

TEST_F(FigureDrawingControlTest, DrawnFiguresBecomeFigureFramesThatMoveAndGoWithTheDrawing) {
  Start();
  ASSERT_EQ(FigureFrames(), 0);
  ASSERT_EQ(Fire(kInsert, {5000, 6000, 6000, 6800}), platform::S_OK);
  ASSERT_EQ(FigureFrames(), 1);
  ASSERT_EQ(Host().ItemCount(), 1);
  const std::int32_t slot = Host().GetItem(0)->frameIndex;
  CFrameBase* figure = Frames().GetFrameTable()->GetFrame(slot);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->GetWidth(), 999);

  // Moved in the control: the frame follows the rectangle the event gives.
  EXPECT_EQ(FireBefore(kBeforeMove, {1}), 0);
  ASSERT_EQ(Fire(kAfterMove, {drawing_->NewFigureList({1}), 7000, 6500, 8500, 7300}), platform::S_OK);
  EXPECT_EQ(Frames().GetFrameTable()->GetFrame(slot)->GetWidth(), 1499);
  EXPECT_EQ(Host().GetItem(0)->rect.left, 7000);

  // A move naming a figure the host never had changes nothing.
  ASSERT_EQ(Fire(kAfterMove, {drawing_->NewFigureList({4}), 1000, 1000, 2000, 2000}), platform::S_OK);
  EXPECT_EQ(Host().GetItem(0)->rect.left, 7000);

  EXPECT_EQ(FireBefore(kBeforeDelete, {1}), 0);
  ASSERT_EQ(Fire(kAfterDelete), platform::S_OK);
  EXPECT_EQ(FigureFrames(), 0);
}

// The control numbers its figures in drawing order. Deleted figures keep
// their items (for undo), groups and parts take their members' place, an
// index change reorders, and a new session of the control counts the same.
TEST_F(FigureDrawingControlTest, TheControlsFigureNumbersFollowItsDrawingOrder) {
  Start();
  for (const std::int32_t width : {1000, 1200, 1400}) {
    ASSERT_EQ(Fire(kInsert, {5000, 6000, 5000 + width, 6800}), platform::S_OK);
  }
  ASSERT_EQ(Host().ItemCount(), 3);
  const std::int32_t a = Host().GetItem(0)->frameIndex;
  const std::int32_t b = Host().GetItem(1)->frameIndex;
  const std::int32_t c = Host().GetItem(2)->frameIndex;
  ASSERT_EQ(WidthAt(a), 999);
  ASSERT_EQ(WidthAt(c), 1399);

  // The first figure deleted: the second is now the one drawn third.
  EXPECT_EQ(FireBefore(kBeforeDelete, {1}), 0);
  ASSERT_EQ(Fire(kAfterDelete), platform::S_OK);
  EXPECT_EQ(WidthAt(a), -1);
  MoveFigure(2, 1600);
  EXPECT_EQ(WidthAt(c), 1599);
  EXPECT_EQ(WidthAt(b), 1199);
  // Only two figures are left: a third is refused.
  EXPECT_EQ(FireBefore(kBeforeMove, {3}), 1);
  EXPECT_EQ(platform::TakeBeepCount(), 1u);

  // The second brought to the front of the order.
  EXPECT_EQ(FireBefore(kBeforeChangeIndex, {2}), 0);
  ASSERT_EQ(Fire(kAfterChangeIndex, {drawing_->NewFigureList({2}), std::int32_t{1}}), platform::S_OK);
  MoveFigure(1, 1800);
  EXPECT_EQ(WidthAt(c), 1799);
  EXPECT_EQ(WidthAt(b), 1199);

  // A second session of the control numbers them as the first left them.
  Call(u"FigureEnd");
  Start();
  MoveFigure(2, 2000);
  EXPECT_EQ(WidthAt(b), 1999);
  EXPECT_EQ(WidthAt(c), 1799);

  // Both grouped: the group is figure 1, and the only one.
  EXPECT_EQ(FireBefore(kBeforeGroup, {1, 2}), 0);
  ASSERT_EQ(Fire(kAfterGroup, {drawing_->NewFigureList({1, 2}), 5000, 6000, 7000, 6800}), platform::S_OK);
  ASSERT_EQ(FigureFrames(), 1);
  EXPECT_EQ(WidthAt(b), -1);
  EXPECT_EQ(WidthAt(c), -1);
  const std::int32_t group = Host().GetItem(Host().ItemCount() - 1)->frameIndex;
  MoveFigure(1, 2200);
  EXPECT_EQ(WidthAt(group), 2199);
  EXPECT_EQ(FireBefore(kBeforeMove, {2}), 1);
  EXPECT_EQ(platform::TakeBeepCount(), 1u);

  // Ungrouped into two parts that stand where the group stood, in their order.
  std::int16_t refused = 0;
  ASSERT_EQ(Fire(kBeforeUngroup, {drawing_->NewFigureList({1}), DispShortRef{&refused}}), platform::S_OK);
  EXPECT_EQ(platform::TakeBeepCount(), 0u);
  ASSERT_EQ(Fire(kAfterUngroup, {drawing_->NewFigureList({1}), 5000, 6000, 5300, 6800, 5000, 6000, 5500, 6800}),
            platform::S_OK);
  ASSERT_EQ(FigureFrames(), 2);
  const std::int32_t first = Host().GetItem(Host().ItemCount() - 2)->frameIndex;
  const std::int32_t second = Host().GetItem(Host().ItemCount() - 1)->frameIndex;
  EXPECT_EQ(WidthAt(first), 299);
  MoveFigure(2, 2400);
  EXPECT_EQ(WidthAt(second), 2399);
  EXPECT_EQ(WidthAt(first), 299);
}

// A deletion undone by the document brings its figure back at its place in
// the order; redone, it leaves the order again.
TEST_F(FigureDrawingControlTest, AnUndoneDeletionPutsTheFigureBackInTheDrawingOrder) {
  Call(u"UndoStorage");  // the log records from its first boundary on
  Start();
  for (const std::int32_t width : {1000, 1200}) {
    ASSERT_EQ(Fire(kInsert, {5000, 6000, 5000 + width, 6800}), platform::S_OK);
  }
  const std::int32_t a = Host().GetItem(0)->frameIndex;
  const std::int32_t b = Host().GetItem(1)->frameIndex;
  EXPECT_EQ(FireBefore(kBeforeDelete, {1}), 0);
  ASSERT_EQ(Fire(kAfterDelete), platform::S_OK);
  ASSERT_EQ(WidthAt(a), -1);
  Call(u"FigureEnd");

  // Undone and redone: the one left is figure 1.
  Call(u"Undo");
  ASSERT_EQ(WidthAt(a), 999);
  Call(u"Redo");
  ASSERT_EQ(WidthAt(a), -1);
  Start();
  MoveFigure(1, 1600);
  EXPECT_EQ(WidthAt(b), 1599);
  Call(u"FigureEnd");

  // The move and the deletion undone: the first drawn is figure 1 again.
  Call(u"Undo");
  Call(u"Undo");
  ASSERT_EQ(WidthAt(a), 999);
  ASSERT_EQ(WidthAt(b), 1199);
  Start();
  MoveFigure(1, 1800);
  EXPECT_EQ(WidthAt(a), 1799);
  EXPECT_EQ(WidthAt(b), 1199);
}

TEST_F(FigureDrawingControlTest, ErrorEventsAndFailingHandlersReportByClass) {
  Start();
  const struct {
    std::int32_t errorClass;
    unsigned beeps;
    std::vector<std::string> reports;
  } cases[] = {
      {1, 1, {}},
      {11, 0, {Code(0x01011965)}},
      {12, 0, {Code(0x01011967)}},
      {13, 0, {Code(0x01011965)}},
      {2, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorClass);
    sink_.events.clear();
    // The class sits in bits 6 to 15; the low bits carry nothing for it.
    ASSERT_EQ(Fire(kErrorEvent, {std::int32_t{c.errorClass << 6 | 0x2A}}), platform::S_OK);
    EXPECT_EQ(platform::TakeBeepCount(), c.beeps);
    EXPECT_EQ(Reports(), c.reports);
  }
  // A handler that fails: out of memory, or anything else.
  for (const bool memory : {true, false}) {
    sink_.events.clear();
    drawing_->ThrowOn(u"list.Count", memory);
    ASSERT_EQ(Fire(kSelect, {drawing_->NewFigureList({1})}), platform::S_OK);
    EXPECT_EQ(Reports(), (std::vector<std::string>{Code(memory ? 0x0101000A : 0x01010001)}));
  }
}

TEST_F(FigureDrawingControlTest, PointerEventsReachTheViewWithThePointPacked) {
  Start();
  // Outside edit mode 11 the right button goes to the view, y in the high word.
  drawing_->SetEditMode(10);
  ASSERT_EQ(Fire(kRightButtonDown, {0x123, 0x45}), platform::S_OK);
  ASSERT_EQ(gViewMessages.size(), 1u);
  EXPECT_EQ(gViewMessages[0].message, platform::WM_RBUTTONDOWN);
  EXPECT_EQ(gViewMessages[0].lParam, static_cast<platform::LPARAM>(0x45 << 16 | 0x123));
  EXPECT_TRUE(EditModeEvents().empty());
  // The engine's commands wait while the host handles the event, not after.
  EXPECT_EQ(gBusyWhenSent, (std::vector<bool>{true}));
  EXPECT_FALSE(control_->GetEditPublic()->IsFigureHostBusy());

  // In edit mode 11 the document tells its host instead.
  drawing_->SetEditMode(11);
  gViewMessages.clear();
  ASSERT_EQ(Fire(kRightButtonDown, {10, 20}), platform::S_OK);
  EXPECT_TRUE(gViewMessages.empty());
  EXPECT_EQ(EditModeEvents(), (std::vector<std::string>{"i4:11"}));

  ASSERT_EQ(Fire(kMiddleButtonUp, {0x10, 300, 200}), platform::S_OK);
  ASSERT_EQ(gViewMessages.size(), 1u);
  EXPECT_EQ(gViewMessages[0].message, platform::WM_MBUTTONUP);
  EXPECT_EQ(gViewMessages[0].wParam, 0x10u);
  EXPECT_EQ(gViewMessages[0].lParam, static_cast<platform::LPARAM>(200 << 16 | 300));

  // A drag the control ends with status 4 and kind 11: the button goes up
  // in the view and the host hears of edit mode 11.
  sink_.events.clear();
  gViewMessages.clear();
  ASSERT_EQ(Fire(kInformDragStatus, {5, 3}), platform::S_OK);
  ASSERT_NE(Host().DragState(), nullptr);
  EXPECT_TRUE(Host().DragState()->open);
  EXPECT_EQ(Host().DragState()->shape, 2);
  ASSERT_EQ(Fire(kInformDragStatus, {4, 11}), platform::S_OK);
  EXPECT_FALSE(Host().DragState()->open);
  ASSERT_EQ(gViewMessages.size(), 1u);
  EXPECT_EQ(gViewMessages[0].message, platform::WM_LBUTTONUP);
  EXPECT_EQ(EditModeEvents(), (std::vector<std::string>{"i4:11"}));
}

// The control is set up for the caret's laid-out area and the sheet's zoom,
// and follows the view when the user scrolls the sheet.
TEST_F(FigureDrawingControlTest, TheControlGetsTheCaretsAreaTheSheetsZoomAndTheViewPositionAfterAScroll) {
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  std::int32_t scale[2] = {0, 0};
  sheet->GetZoomScale(scale);
  CEditCaret* caret = control_->GetEditCaret();
  ASSERT_NE(caret, nullptr);
  const CLayoutArea* area = control_->GetLayoutManager()->FindArea(caret->GetArea());
  ASSERT_NE(area, nullptr);
  const AreaRect r = area->GetAbsoluteRect();
  ASSERT_GT(r.right, r.left);
  Start();
  EXPECT_EQ(drawing_->LastArgs(u"ChangeHWMM"), (std::vector<DispValue>{r.left, r.top, r.right, r.bottom, 1000, 1000}));
  const platform::WindowPoint a = sheet->PageToClient({0, 0}, r.left, r.top);
  const platform::WindowPoint b = sheet->PageToClient({0, 0}, r.right, r.bottom);
  EXPECT_EQ(Host().ViewArea(), (platform::WindowRect{a.x, a.y, b.x, b.y})) << "the area as the view shows it";
  EXPECT_EQ(Host().AreaKind(), caret->GetArea().kind);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.Zoom"), (std::vector<DispValue>{(scale[0] + 5) / 10}));

  // Scrolled down a line, then a page: the figure page's corner as the view shows it now.
  for (const std::uint16_t code : {platform::SB_LINEDOWN, platform::SB_PAGEDOWN}) {
    SCOPED_TRACE(code);
    const platform::WindowPoint before = sheet->PageToClient({0, 0}, 0, 0);
    platform::SendMessage(sheet->Window(), platform::WM_VSCROLL, platform::MAKEWPARAM(code, 0), 0);
    const platform::WindowPoint now = sheet->PageToClient({0, 0}, 0, 0);
    ASSERT_LT(now.y, before.y);
    EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionX"), (std::vector<DispValue>{now.x + 1}));
    EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionY"), (std::vector<DispValue>{now.y + 1}));
  }
}

// A figure dropped on a page makes the control show that page where the
// view shows it; a drop beside the pages is refused with a beep.
TEST_F(FigureDrawingControlTest, ADropOnAPageMovesTheControlToItAndADropBesideThePagesIsRefused) {
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  Start();
  ASSERT_TRUE(drawing_->LastArgs(u"Panes.item.ViewPositionY").empty());
  const platform::WindowPoint corner = sheet->PageToClient({0, 0}, 0, 0);
  // inside the page's body, past any margin the view leaves out
  const platform::WindowPoint inside = sheet->PageToClient({0, 0}, 8000, 8000);
  std::int16_t refused = 0;
  ASSERT_EQ(Fire(kRequestDrop, {inside.x, inside.y, DispShortRef{&refused}}), platform::S_OK);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPage"), (std::vector<DispValue>{1}));
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionX"), (std::vector<DispValue>{corner.x + 1}));
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionY"), (std::vector<DispValue>{corner.y + 1}));
  EXPECT_EQ(platform::TakeBeepCount(), 0u);

  ASSERT_EQ(Fire(kRequestDrop, {inside.x - 1000, inside.y, DispShortRef{&refused}}), platform::S_OK);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(platform::TakeBeepCount(), 1u);
}

// After a drag the control reported, its button-up in the select mode makes
// the control cancel as its Esc key does; without a drag nothing.
TEST_F(FigureDrawingControlTest, TheButtonUpAfterADragRunsTheControlsCancelCommand) {
  Start();
  drawing_->SetEditMode(10);
  const auto keys = [&] {
    int n = 0;
    for (const auto& e : sink_.events) n += e.dispid == kEventKey && !e.args.empty() && e.args[0] == "ref:i4:27";
    return n;
  };
  const auto pump = [&] {
    platform::PumpUntilIdle([this](const platform::MSG& m) { return control_->PreTranslateMessage(m); });
  };
  const struct {
    bool drag;
    std::int16_t mode;
    int cancels;
  } cases[] = {{true, 10, 1}, {false, 10, 0}, {true, 11, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    drawing_->SetEditMode(c.mode);
    if (c.drag) {
      ASSERT_EQ(Fire(kInformDragStatus, {2, 0}), platform::S_OK);
    }
    sink_.events.clear();
    ASSERT_EQ(Fire(kLeftButtonUp, {100, 80}), platform::S_OK);
    EXPECT_EQ(keys(), 0) << "posted, not run inside the control's event";
    pump();
    EXPECT_EQ(keys(), c.cancels);
    // The drag status ends the drag either way.
    ASSERT_EQ(Fire(kInformDragStatus, {1, 0}), platform::S_OK);
    pump();
  }
}

TEST_F(FigureDrawingControlTest, TheFigureEditStateComesFromTheControlsModeAndSetup) {
  Start();
  const std::uint32_t n = control_->InstanceNumber();
  const auto ask = [&] {
    std::int32_t out = -999;
    EXPECT_EQ(control_->StatusCallback(25, nullptr, &out), 1);
    return out;
  };
  static_cast<void>(n);
  const struct {
    std::int16_t mode, round, circle, ellipse, select;
    std::int32_t state;
  } cases[] = {
      {1, 0, 0, 0, 0, 1},  {7, 0, 0, 0, 0, 1},  {2, 0, 0, 0, 0, 2},  {2, 1, 0, 0, 0, 3},  {3, 0, 1, 0, 0, 4},
      {3, 0, 2, 0, 0, 5},  {3, 0, 3, 0, 0, 6},  {4, 0, 0, 1, 0, 7},  {4, 0, 0, 2, 0, 8},  {4, 0, 0, 3, 0, 9},
      {4, 0, 0, 4, 0, 10}, {5, 0, 0, 0, 0, 11}, {6, 0, 0, 0, 0, 12}, {10, 0, 0, 0, 1, 13}, {10, 0, 0, 0, 2, 14},
      {8, 1, 1, 1, 1, 0},  {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    drawing_->SetEditMode(c.mode);
    drawing_->SetEditSetup(c.round, c.circle, c.ellipse, c.select);
    EXPECT_EQ(ask(), c.state) << c.mode << " " << c.round << c.circle << c.ellipse << c.select;
  }
  Call(u"FigureEnd");
  EXPECT_EQ(ask(), 0) << "no control";
}

// The user moves the drawing control's window over the page; the paste
// offsets measure it on the page against the area under its top-left corner.
TEST_F(FigureDrawingControlTest, PasteOffsetsMeasureTheFigureWindowAgainstTheAreaUnderIt) {
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  const AreaRect area = control_->GetLayoutManager()->FindArea(control_->GetEditCaret()->GetArea())->GetAbsoluteRect();
  ASSERT_GT(area.left, 0) << "a margin lies left of the body";
  Start();
  const platform::HWND site = Host().CurrentItem()->Window();
  // The window over that page rectangle, and its corners as the page has them.
  const auto place = [&](const AreaRect& page, AreaRect& onPage) {
    const platform::WindowPoint a = sheet->PageToClient({0, 0}, page.left, page.top);
    const platform::WindowPoint b = sheet->PageToClient({0, 0}, page.right, page.bottom);
    ASSERT_TRUE(platform::MoveWindow(site, a.x, a.y, b.x - a.x, b.y - a.y));
    const platform::WindowPoint p = sheet->ClientToPage({0, 0}, a.x, a.y);
    const platform::WindowPoint q = sheet->ClientToPage({0, 0}, b.x, b.y);
    onPage = {p.x, p.y, q.x, q.y};
  };
  const auto get = [&](std::u16string_view name) {
    automation::MacroValue v;
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), name, v), platform::S_OK);
    return v.ToLong();
  };
  const auto hundreds = [](std::int32_t d) { return (d + 99) / 100; };
  // Off every area the point finds no area: the figure measures from the page's corner.
  const struct {
    const char* what;
    AreaRect page;
    std::function<std::int32_t(const AreaRect&)> x, y;
  } cases[] = {
      {"well inside", {area.left + 5000, area.top + 6000, area.left + 9000, area.top + 9000},
       [&](const AreaRect& f) { return hundreds(f.left - area.left); },
       [&](const AreaRect& f) { return hundreds(f.top - area.top); }},
      {"inside near the area's start", {area.left + 500, area.top + 700, area.left + 4000, area.top + 4000},
       [](const AreaRect&) { return 20; }, [](const AreaRect&) { return 20; }},
      {"from the margin left of the area into it", {area.left - 1500, area.top + 5000, area.left + 3000, area.top + 8000},
       [](const AreaRect& f) { return f.left; }, [](const AreaRect& f) { return f.top; }},
      {"wholly outside, right of the page", {25000, area.top + 1000, 27000, area.top + 3000},
       [](const AreaRect& f) { return f.left; }, [](const AreaRect& f) { return f.top; }},
      {"across the page's left edge", {-1000, area.top + 500, area.left + 4000, area.top + 3000},
       [](const AreaRect&) { return 20; }, [](const AreaRect& f) { return f.top; }},
      {"wholly before the page", {-3000, area.top + 500, -1000, area.top + 3000},
       [](const AreaRect&) { return -800; }, [](const AreaRect& f) { return f.top; }},
  };
  std::vector<std::int32_t> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AreaRect f;
    place(c.page, f);
    if (c.page.left < 0 && c.page.right > 0) {
      ASSERT_LT(f.left, 0);
    }
    EXPECT_EQ(get(u"FigurePasteX"), c.x(f));
    EXPECT_EQ(get(u"FigurePasteY"), c.y(f));
    first.push_back(get(u"FigurePasteX"));
  }

  // Scrolled, the window over the same page rectangle gives the same answers.
  const platform::WindowPoint before = sheet->PageToClient({0, 0}, 0, 0);
  platform::SendMessage(sheet->Window(), platform::WM_VSCROLL, platform::MAKEWPARAM(platform::SB_LINEDOWN, 0), 0);
  ASSERT_NE(sheet->PageToClient({0, 0}, 0, 0), before);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].what);
    AreaRect f;
    place(cases[i].page, f);
    EXPECT_EQ(get(u"FigurePasteX"), first[i]);
  }

  // The sheet's page reaches the host with the horizontal offset only.
  Host().SetPage(3);
  static_cast<void>(get(u"FigurePasteY"));
  EXPECT_EQ(get(u"FigurePastePage"), 3);
  static_cast<void>(get(u"FigurePasteX"));
  EXPECT_EQ(get(u"FigurePastePage"), 1);
}

// The item's calls on the control by itself, as the table of members has them.
class FigureControlItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    ComPtr<platform::IDispatch> control;
    ASSERT_EQ(platform::CreateInstance(to::kDrawingControlClsid, platform::IDispatch::kIid, control.PutVoid()),
              platform::S_OK);
    ASSERT_EQ(control->QueryInterface(to::IDrawingControlTest::kIid, drawing_.PutVoid()), platform::S_OK);
    item_ = std::make_unique<FigureControlItem>(control, platform::HWND{}, 1, platform::WindowRect{10, 20, 110, 220});
  }
  platform::TempSettingsHome home_;
  ComPtr<to::IDrawingControlTest> drawing_;
  std::unique_ptr<FigureControlItem> item_;
};

TEST_F(FigureControlItemTest, ZoomIsKeptWithinItsRangeAndTheViewPositionCountsFromOne) {
  const struct {
    std::int32_t asked, put;
  } zooms[] = {{1, 5}, {5, 5}, {100, 100}, {800, 800}, {801, 800}, {-40, 5}};
  for (const auto& z : zooms) {
    item_->SetZoom(z.asked);
    EXPECT_EQ(drawing_->LastArgs(u"Panes.item.Zoom"), (std::vector<DispValue>{z.put})) << z.asked;
  }
  item_->SetViewPosition(30, 0);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionX"), (std::vector<DispValue>{31}));
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.ViewPositionY"), (std::vector<DispValue>{1}));
  EXPECT_EQ(item_->ViewX(), 30);
  item_->SetUseBackColor(1);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.UseBackColor"), (std::vector<DispValue>{1}));
  item_->SetUseBackColor(2);
  EXPECT_EQ(drawing_->LastArgs(u"Panes.item.UseBackColor"), (std::vector<DispValue>{3}));
  // The panes and the pane are let go after each put.
  EXPECT_EQ(drawing_->LiveObjects(), 1);
}

TEST_F(FigureControlItemTest, SelectionCountDropsBit15AndUnknownNamesDoNothing) {
  drawing_->SetSelectionCount(static_cast<std::int16_t>(0x8003));
  EXPECT_EQ(item_->SelectionCount(), 3);
  drawing_->SetSelectionCount(5);
  EXPECT_EQ(item_->SelectionCount(), 5);
  drawing_->SetEditMode(4);
  drawing_->SetEditSetup(1, 2, 3, 1);
  EXPECT_EQ(item_->GetEditMode(), 4);
  EXPECT_EQ(item_->GetEllipseShape(), 3);

  for (const char16_t* name : {u"GetEditMode", u"EllipseShape", u"Zoom", u"Count", u"range"}) drawing_->ForgetName(name);
  EXPECT_EQ(item_->GetEditMode(), 0);
  EXPECT_EQ(item_->GetEllipseShape(), 0);
  EXPECT_EQ(item_->SelectionCount(), 0);
  EXPECT_EQ(item_->FigureEditState(), 0);
  const std::size_t calls = drawing_->Calls().size();
  item_->SetZoom(100);
  item_->ClearSelection();
  EXPECT_FALSE(item_->CopySelection());
  // The pane was reached, the unknown member not called.
  const auto after = drawing_->Calls();
  EXPECT_EQ(std::count(after.begin() + static_cast<std::ptrdiff_t>(calls), after.end(), u"Panes.item.Zoom="), 0);
  EXPECT_TRUE(drawing_->LastArgs(u"Panes.item.Zoom").empty());
}

}  // namespace
}  // namespace mavo::ovmavo


namespace mavo::ovmavo {
namespace {

// What the drawing control's window hears of the keys while it edits.
std::vector<platform::WPARAM> gSiteKeys;
platform::WindowProc gSiteProc = nullptr;
platform::LRESULT RecordingSiteProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                    platform::LPARAM lParam) {
  if (message == platform::WM_KEYDOWN) gSiteKeys.push_back(wParam);
  return gSiteProc(hwnd, message, wParam, lParam);
}

// The drawing control's own drop target: it counts the steps of the drag
// and takes the drop with the effect it is told to.
class FigureEditorDropTarget final : public platform::ComObject<platform::IDropTarget> {
 public:
  explicit FigureEditorDropTarget(std::uint32_t answer) : answer_(answer) {}
  platform::HRESULT DragEnter(platform::IDataObject*, std::uint32_t, platform::DropPoint,
                              std::uint32_t* effect) override {
    steps.push_back("enter");
    *effect = answer_;
    return platform::S_OK;
  }
  platform::HRESULT DragOver(std::uint32_t, platform::DropPoint, std::uint32_t* effect) override {
    steps.push_back("over");
    *effect = answer_;
    return platform::S_OK;
  }
  platform::HRESULT DragLeave() override {
    steps.push_back("leave");
    return platform::S_OK;
  }
  platform::HRESULT Drop(platform::IDataObject* data, std::uint32_t, platform::DropPoint,
                         std::uint32_t* effect) override {
    steps.push_back(data ? "drop" : "drop nothing");
    *effect = answer_;
    return platform::S_OK;
  }
  std::vector<std::string> steps;

 private:
  std::uint32_t answer_;
};

// Frame data whose hints name no frame it holds: the frame controller
// places none of it.
class UnplaceableFrameData final : public platform::DataSource {
 public:
  explicit UnplaceableFrameData(std::shared_ptr<platform::Storage> fragment) {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = std::move(fragment);
    CacheData(platform::RegisterClipboardFormat(u"Mavo枠オブジェクト"), std::move(medium));
  }
};

platform::DataSource* UnplaceableFrames() { return new UnplaceableFrameData(testing::FragmentNamingNoFrame()); }

// Shift pressed on the control while figures are edited reaches the
// drawing control's window; outside figure editing it does not.
TEST_F(FigureDrawingControlTest, ShiftOnTheControlReachesTheDrawingControlsWindow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const platform::HWND site = Host().CurrentItem()->Window();
  gSiteKeys.clear();
  gSiteProc = platform::SetWindowProc(site, &RecordingSiteProc);
  static_cast<void>(platform::SendMessage(control_->Window(), platform::WM_KEYDOWN, platform::VK_SHIFT, 1));
  static_cast<void>(platform::SendMessage(control_->Window(), platform::WM_KEYDOWN, platform::VK_CONTROL, 1));
  EXPECT_EQ(gSiteKeys, (std::vector<platform::WPARAM>{platform::VK_SHIFT})) << "Shift only";
  Call(u"FigureEnd");
  static_cast<void>(platform::SendMessage(control_->Window(), platform::WM_KEYDOWN, platform::VK_SHIFT, 1));
  EXPECT_EQ(gSiteKeys.size(), 1u);
}

// Frame data the frame controller cannot place, dragged onto the page while
// figures are edited, goes to the drawing control: it follows the pointer
// there and is dropped into it as a copy. Without a drawing control that
// takes drops the page refuses it.
TEST_F(FigureDrawingControlTest, DataDraggedOntoThePageWhileFiguresAreEditedGoesIntoTheDrawingControl) {
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  platform::IDropTarget* page = platform::RegisteredDropTarget(sheet->Window());
  ASSERT_NE(page, nullptr);
  platform::WindowPoint at{60, 60};
  platform::ClientToScreen(sheet->Window(), at);
  const platform::DropPoint point{at.x, at.y};
  constexpr std::uint32_t kAll = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE;
  platform::DataSource* data = UnplaceableFrames();
  ASSERT_NO_FATAL_FAILURE(Start());
  {
    std::uint32_t effect = kAll;
    ASSERT_EQ(page->DragEnter(data, 0, point, &effect), platform::S_OK);
    EXPECT_EQ(effect, platform::DROPEFFECT_NONE) << "the drawing control takes no drops";
  }
  auto* editor = new FigureEditorDropTarget(platform::DROPEFFECT_COPY);
  ASSERT_EQ(platform::RegisterDragDrop(Host().CurrentItem()->Window(), editor), platform::S_OK);
  std::uint32_t effect = kAll;
  ASSERT_EQ(page->DragEnter(data, 0, point, &effect), platform::S_OK);
  EXPECT_NE(effect, platform::DROPEFFECT_NONE);
  effect = kAll;
  ASSERT_EQ(page->DragOver(0, point, &effect), platform::S_OK);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  effect = kAll;
  EXPECT_EQ(page->Drop(data, 0, point, &effect), platform::S_OK);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  EXPECT_EQ(editor->steps, (std::vector<std::string>{"enter", "over", "drop"}));
  // A drag that leaves tells the drawing control so.
  editor->steps.clear();
  effect = kAll;
  ASSERT_EQ(page->DragEnter(data, 0, point, &effect), platform::S_OK);
  ASSERT_EQ(page->DragLeave(), platform::S_OK);
  EXPECT_EQ(editor->steps, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_EQ(FigureFrames(), 0) << "nothing became a frame";
  static_cast<void>(platform::RevokeDragDrop(Host().CurrentItem()->Window()));
  editor->Release();
  data->Release();
}

// The drawing control asks where a point of its page snaps: onto the view's
// grid while the view snaps, and Alt held turns that the other way.
TEST_F(FigureDrawingControlTest, ThePointTheControlAsksAboutSnapsToTheGridAsTheViewAndAltSay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  const auto query = [&](int snapMode, bool alt) {
    ViewSettings settings = pane->Settings();
    settings.grid.snapMode = snapMode;
    settings.grid.hInterval = settings.grid.vInterval = 2000;
    settings.grid.hSnapDivide = settings.grid.vSnapDivide = 1;
    pane->StoreSettings(settings);
    platform::SetKeyStateForTests(platform::VK_MENU, alt);
    std::int16_t x = 1234, y = 2777;
    EXPECT_EQ(Fire(kQuerySnapPoint, {DispShortRef{&x}, DispShortRef{&y}}), platform::S_OK);
    platform::SetKeyStateForTests(platform::VK_MENU, false);
    return std::pair<std::int32_t, std::int32_t>{x, y};
  };
  const std::pair<std::int32_t, std::int32_t> asked{1234, 2777};
  EXPECT_EQ(query(0, false), asked) << "the view does not snap";
  const auto snapped = query(1, false);
  EXPECT_NE(snapped, asked);
  EXPECT_LE(std::abs(snapped.first - asked.first), 1000) << "to the nearest line of a 2000 grid";
  EXPECT_LE(std::abs(snapped.second - asked.second), 1000);
  EXPECT_EQ(query(1, true), asked) << "Alt keeps the point";
  EXPECT_EQ(query(0, true), snapped) << "Alt snaps it";
}

// FigureStart with AutoRedraw 1 lets go a redraw the host held off; the
// drawing control shows the whole page while the pane's display word says so.
TEST_F(FigureDrawingControlTest, FigureStartLetsTheRedrawGoAndTakesTheDisplayModeFromThePane) {
  CTileManager* tiles = control_->GetTileManager();
  tiles->SetRedrawLock(true);
  Call(u"FigureStart", {0});
  EXPECT_TRUE(tiles->RedrawLock()) << "AutoRedraw 0 leaves it";
  EXPECT_EQ(Host().DisplayMode(), 1);
  Call(u"FigureEnd");
  ViewSettings settings = tiles->ActivePane()->Settings();
  settings.image.displayWord |= 1u << 12;
  tiles->ActivePane()->StoreSettings(settings);
  Call(u"FigureStart", {1});
  EXPECT_FALSE(tiles->RedrawLock());
  EXPECT_EQ(Host().DisplayMode(), 3);
  Call(u"FigureEnd");
}

}  // namespace
}  // namespace mavo::ovmavo

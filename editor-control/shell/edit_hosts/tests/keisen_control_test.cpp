// Ruled-line editing in the live control: the caret's controller reaches the
// control's side, the Edit object hands out the maker and the modifier, the
// Ctrl+Shift+arrow keys run their keyboard operation, and the grid moves of
// the caret in ruled-line drawing.

#include <array>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/tests/keisen_sides.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/rulelines/keisen_automation.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_stretch.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/window/window_image.h"

extern "C" std::int32_t QWERTY(std::uint32_t control, std::int32_t code, void* input, void* output);

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kFlagOperationActive = 42;

class KeisenControlTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    testing::TypeAtEnd(*control_, u"abcdef\nghijkl\nmnopqr");
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
  }
  // The function numbers recorded since the last look.
  std::vector<std::int64_t> Records() {
    std::vector<std::int64_t> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == kEventMacroRecord) out.push_back(std::stoll(e.args[0].substr(3)));
    }
    return out;
  }
  // The message numbers the host was asked to show.
  std::vector<std::int64_t> Shown() {
    std::vector<std::int64_t> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction) out.push_back(std::stoll(e.args[0].substr(3)));
    }
    return out;
  }
  platform::IUvraObject& Edit() {
    automation::MacroValue& v = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", v), platform::S_OK);
    return *v.payload.object;
  }
  platform::HRESULT Call(std::u16string_view member, std::initializer_list<std::int32_t> longs,
                         automation::MacroValue& result) {
    std::vector<automation::MacroValue> args(longs.size());
    std::size_t i = 0;
    for (std::int32_t n : longs) args[i++].SetLong(n);
    return platform::MacroCallByName(Edit(), member, platform::kInvokeMethod, args.data(),
                                     static_cast<std::uint32_t>(args.size()), result);
  }
  automation::MacroValue Get(std::u16string_view member) {
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(Edit(), member, r), platform::S_OK);
    return r;
  }
  static automation::CAutomationTarget* Target(const automation::MacroValue& v) {
    if (v.Type() != platform::kMacroObject || !v.payload.object || v.payload.object == platform::MacroNothing()) {
      return nullptr;
    }
    return static_cast<automation::CUvraDispatch*>(v.payload.object)->Owner();
  }
  // A member of an object by name: a property read, a put, a method call.
  automation::MacroValue GetOf(platform::IUvraObject& object, std::u16string_view member) {
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(object, member, r), platform::S_OK) << std::string(member.begin(), member.end());
    return r;
  }
  std::int32_t LongOf(platform::IUvraObject& object, std::u16string_view member) {
    return GetOf(object, member).ToLong();
  }
  void PutOf(platform::IUvraObject& object, std::u16string_view member, std::int32_t value) {
    automation::MacroValue v;
    v.SetLong(value);
    EXPECT_EQ(platform::MacroPutProperty(object, member, v), platform::S_OK) << std::string(member.begin(), member.end());
  }
  automation::MacroValue CallOf(platform::IUvraObject& object, std::u16string_view member,
                                std::initializer_list<std::int32_t> longs = {}) {
    std::vector<automation::MacroValue> args(longs.size());
    std::size_t i = 0;
    for (std::int32_t n : longs) args[i++].SetLong(n);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(object, member, platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK)
        << std::string(member.begin(), member.end());
    return r;
  }
  // LayoutBoxes.Add(name, left, top, width, height) by name: the box, kept in held_.
  platform::IUvraObject& AddBox(const char16_t* name, const std::array<std::int32_t, 4>& place) {
    automation::MacroValue& doc = held_.emplace_back();
    doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
    automation::MacroValue& boxes = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*doc.payload.object, u"LayoutBoxes", boxes), platform::S_OK);
    std::vector<automation::MacroValue> args(5);
    args[0].SetString(automation::MacroStringRef(name));
    for (std::size_t i = 0; i < 4; ++i) args[i + 1].SetLong(place[i]);
    automation::MacroValue& box = held_.emplace_back();
    EXPECT_EQ(platform::MacroCallByName(*boxes.payload.object, u"Add", platform::kInvokeMethod, args.data(), 5, box),
              platform::S_OK);
    EXPECT_EQ(box.Type(), platform::kMacroObject);
    return *box.payload.object;
  }
  // The maker of the Edit object, as a script holds it.
  platform::IUvraObject& Maker(std::int32_t operation = 1) {
    automation::MacroValue& made = held_.emplace_back();
    EXPECT_EQ(Call(u"CreateKeisenMake", {operation}, made), platform::S_OK);
    EXPECT_NE(Target(made), nullptr);
    return *made.payload.object;
  }
  // The text laid out from its first line, then a box drawn through the
  // maker by name from a column of a line to one of a later line.
  void DrawBox(std::int32_t firstLine, std::int32_t firstColumn, std::int32_t lastLine, std::int32_t lastColumn) {
    {
      CEditText text(control_->GetEditPublic());
      ASSERT_EQ(text.SetLine(0), 0);
      ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
    }
    DrawByMaker([&] { Place(firstLine, firstColumn); }, [&] { Place(lastLine, lastColumn); });
  }
  // A box drawn through the maker from where placeFirst and placeLast put the caret.
  template <typename PlaceFirst, typename PlaceLast>
  void DrawByMaker(PlaceFirst placeFirst, PlaceLast placeLast) {
    platform::IUvraObject& maker = Maker(1);
    placeFirst();
    EXPECT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
    placeLast();
    EXPECT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
    EXPECT_EQ(CallOf(maker, u"Draw").ToLong(), 0);
    static_cast<void>(CallOf(maker, u"Delete"));  // the maker's own release; the box stays
  }
  platform::IUvraObject& Held(automation::MacroValue v) {
    automation::MacroValue& kept = held_.emplace_back(std::move(v));
    EXPECT_NE(Target(kept), nullptr);
    return *kept.payload.object;
  }
  // The caret on a grid place of the ruled-line mode (whole cell, upper half).
  void GridTo(std::int32_t line, std::int32_t column) {
    CEditLocation at = Caret().GetLocation();
    at.line = line;
    at.column = column;
    at.halfCell = 0;
    at.columnOffset = 0;
    Caret().SetGridLocation(at);
  }
  static automation::CAutomationTarget* OwnerOf(platform::IUvraObject& object) {
    return static_cast<automation::CUvraDispatch*>(&object)->Owner();
  }
  static bool IsNothing(const automation::MacroValue& v) {
    return v.Type() == platform::kMacroObject && v.payload.object == platform::MacroNothing();
  }
  // The events of one dispatch id, each as its arguments.
  std::vector<std::vector<std::string>> EventsOf(std::int32_t dispid) {
    std::vector<std::vector<std::string>> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == dispid) out.push_back(e.args);
    }
    return out;
  }

  // A line's centre horizontals and full verticals, by row place ("h3 v7 ");
  // empty for a line that is not a ruled line.
  std::string RowMarks(std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    std::string out;
    if (!text.Lines().IsKeisenLine(line)) return out;
    CEditTextKeisenCells cells(text);
    CKeisenGrid grid;
    if (grid.LoadLine(cells, line) != 1 || grid.ReadRow() != 1) return out;
    for (std::int32_t x = 0; x < grid.Count(); ++x) {
      if (grid.HasHorizontal(x, CKeisenGrid::kCentre)) out += "h" + std::to_string(x) + " ";
      if (grid.HasVertical(x, 3)) out += "v" + std::to_string(x) + " ";
    }
    return out;
  }

  std::deque<automation::MacroValue> held_;
};

TEST_F(KeisenControlTest, ARuledLineDrawnByPressAndReleaseReachesTheRuledLinePartWithItsRecords) {
  EXPECT_EQ(control_->GetEditPublic()->GetKeisenControl(), &KeisenSideOf(*control_));
  {
    // The text typed into the store is laid out.
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  control_->SetMacroRecording(true);
  Place(1, 1);
  ASSERT_EQ(control_->SetEditMode(2), 1);
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  const std::u16string before = testing::MainTextOf(*control_);
  sink_.events.clear();

  ASSERT_EQ(controller->Press(false, false, false), 1);
  EXPECT_TRUE(controller->IsActive());
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagOperationActive));
  EXPECT_EQ(Caret().Constraint() & CKeisenEditController::kActiveConstraint, CKeisenEditController::kActiveConstraint);
  // Two grid steps to the right reach the engine as the operation's end.
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  EXPECT_EQ(controller->GetEngine()->GetCurrent().column, Caret().GetLocation().column);
  ASSERT_EQ(controller->Release(false, false, false, 0), 1);

  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagOperationActive));
  EXPECT_FALSE(controller->IsActive());
  EXPECT_EQ(Records(), (std::vector<std::int64_t>{CControlKeisenSide::kMacroGroupStart, 412, 407, 403,
                                                  CControlKeisenSide::kMacroGroupEnd}));
  // The line was drawn: nothing was shown, and line 1 carries a centre line
  // from the start's column to the end's.
  EXPECT_TRUE(Shown().empty());
  const KeisenLocation end = ToKeisenLocation(Caret().GetLocation());
  const std::int32_t x0 = 2 * 1 + 1;
  const std::int32_t x1 = 2 * end.column + 1 + end.columnHalf;
  ASSERT_GT(x1, x0);
  {
    CEditText text(control_->GetEditPublic());
    CEditTextKeisenCells cells(text);
    CKeisenGrid row;
    ASSERT_EQ(row.LoadLine(cells, 1), 1);
    ASSERT_EQ(row.ReadRow(), 1);
    for (std::int32_t x = 0; x < row.Count(); ++x) {
      EXPECT_EQ(row.HasHorizontal(x, CKeisenGrid::kCentre), x >= x0 && x < x1) << x;
      EXPECT_FALSE(row.HasVertical(x, 3)) << x;
    }
    EXPECT_TRUE(text.Lines().IsKeisenLine(1));
    EXPECT_FALSE(text.Lines().IsKeisenLine(0));
  }
  // One undo step takes the drawing back.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // The part was given back: the next operation may open it again.
  CKeisenCommands* part = KeisenSideOf(*control_).OpenRuledLinePart();
  EXPECT_NE(part, nullptr);
  KeisenSideOf(*control_).ReleaseRuledLinePart(part);
}

TEST_F(KeisenControlTest, NoRecordsWhileAnErrorWaitsToBeShown) {
  control_->SetMacroRecording(true);
  ASSERT_EQ(control_->SetEditMode(2), 1);
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  control_->SetLastError(0x01010001);
  sink_.events.clear();
  ASSERT_EQ(controller->Press(false, false, false), 1);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(control_->TakeLastError(), 0x01010001);
}

TEST_F(KeisenControlTest, LeavingRuledLineDrawingGivesTheCaretItsFlagsBack) {
  Caret().SetStopLineEdge(true);
  Caret().SetConstraint(0x1000);
  ASSERT_EQ(control_->SetEditMode(2), 1);
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Press(false, false, false), 1);
  EXPECT_EQ(Caret().Constraint() & CKeisenEditController::kActiveConstraint, CKeisenEditController::kActiveConstraint);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(Caret().GetKeisenController(), nullptr);
  EXPECT_EQ(Caret().Constraint(), 0x1000);
  EXPECT_NE(Caret().StateWord() & CEditCaret::kStopLineEdge, 0u);
}

// ---- The Edit object's maker and modifier ------------------------------------------------

TEST_F(KeisenControlTest, CreateKeisenMakeSwitchesToRuledLinesAndHandsOutOneMaker) {
  automation::MacroValue first;
  ASSERT_EQ(Call(u"CreateKeisenMake", {3}, first), platform::S_OK);
  automation::CAutomationTarget* maker = Target(first);
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(Get(u"KeisenMakeExist").ToBool());
  EXPECT_FALSE(Get(u"KeisenModifyExist").ToBool());
  EXPECT_EQ(control_->EditMode(), 2);
  ASSERT_NE(Caret().GetKeisenController(), nullptr);
  EXPECT_EQ(Caret().GetKeisenController()->OperationKind(), 3);
  // A second call: the same maker, one more reference, the operation kept.
  const std::uint32_t refs = maker->RefCount();
  automation::MacroValue second;
  ASSERT_EQ(Call(u"CreateKeisenMake", {5}, second), platform::S_OK);
  EXPECT_EQ(Target(second), maker);
  EXPECT_EQ(maker->RefCount(), refs + 1);
  EXPECT_EQ(Caret().KeisenState().startOption, 3);
  EXPECT_EQ(Target(Get(u"KeisenMake")), maker);
  // No modifier while the maker is active.
  automation::MacroValue modifier;
  ASSERT_EQ(Call(u"CreateKeisenModify", {1, 1}, modifier), platform::S_OK);
  EXPECT_EQ(Target(modifier), nullptr);
  EXPECT_FALSE(Get(u"KeisenModifyExist").ToBool());
  // The maker's Delete ends ruled-line editing.
  EXPECT_TRUE(static_cast<CKeisenMake*>(maker)->Delete());
  EXPECT_FALSE(Get(u"KeisenMakeExist").ToBool());
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Target(Get(u"KeisenMake")), nullptr);
}

TEST_F(KeisenControlTest, ARefusedModeSwitchRaisesAndLeavesTheMakerActive) {
  RefuseNextStartForTests(CaretModeObject::kKeisenController);
  automation::MacroValue result;
  EXPECT_NE(Call(u"CreateKeisenMake", {}, result), platform::S_OK);
  EXPECT_EQ(control_->TakeLastError(), 0x01010001);
  EXPECT_TRUE(Get(u"KeisenMakeExist").ToBool());
}

TEST_F(KeisenControlTest, CreateKeisenModifyMakesTheRowOrColumnController) {
  automation::MacroValue made;
  ASSERT_EQ(Call(u"CreateKeisenModify", {2, 1}, made), platform::S_OK);
  auto* modifier = static_cast<CKeisenModify*>(Target(made));
  ASSERT_NE(modifier, nullptr);
  EXPECT_EQ(modifier->StartValue(), 3);
  EXPECT_TRUE(Get(u"KeisenModifyExist").ToBool());
  ASSERT_NE(Caret().GetKeisenController(), nullptr);
  EXPECT_EQ(Caret().GetKeisenController()->OperationKind(), CKeisenEditController::kModifyColumns);
  EXPECT_EQ(Caret().KeisenState().startOption, 1) << "the remembered drawing operation is kept";
  automation::MacroValue maker;
  ASSERT_EQ(Call(u"CreateKeisenMake", {}, maker), platform::S_OK);
  EXPECT_EQ(Target(maker), nullptr) << "no maker while a modifier is active";
  EXPECT_EQ(Target(Get(u"KeisenModify")), modifier);
}

// ---- The Ctrl+Shift+arrow keys ---------------------------------------------------------------

TEST_F(KeisenControlTest, AKeyOperationRefusedByItsWorkerWithoutAMessageRollsBackAndLeavesATextCaret) {
  // Down from the last line: nothing below to carry the lines into, which
  // the worker refuses without a message.
  Place(2, 2);
  control_->SetSubMode(5);
  commands_.clear();
  sink_.events.clear();
  const std::u16string before = testing::MainTextOf(*control_);
  Press(platform::VK_DOWN, kShiftStateShift | kShiftStateCtrl);
  ASSERT_EQ(commands_.front(), 33193);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_EQ(Caret().GetCaretMode(), 1);
  EXPECT_EQ(Caret().GetCaretKind(), 0);
  // The ordinary Down that follows a next-line operation, whatever its
  // result, takes the caret to the empty line below the text.
  EXPECT_EQ(Caret().GetLine(), 3);
  EXPECT_EQ(Caret().GetLocation().halfCell, 0);
  EXPECT_EQ(Caret().GetLocation().columnOffset, 0);
  EXPECT_FALSE(Caret().IsKeisenBusy());
}

TEST_F(KeisenControlTest, CtrlShiftArrowDrawsALineOnTheCaretsRowInOneUndoStep) {
  struct Case {
    bool vertical;
    std::uint16_t key;
    bool toTheEnd;  // right of the caret to the last column, else from column 0 to the caret
  } cases[] = {
      {false, platform::VK_RIGHT, true},
      {false, platform::VK_LEFT, false},
      {true, platform::VK_UP, false},  // turned a quarter: Up draws leftwards
      {true, platform::VK_DOWN, true},
  };
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The document's own text flow, as a host sets it; the caret reads it from the page.
    ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, c.vertical ? 1 : 0));
    Place(1, 2);
    ASSERT_EQ(Caret().IsVerticalWriting(), c.vertical);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    const std::u16string before = testing::MainTextOf(*control_);
    sink_.events.clear();
    control_->SetSubMode(5);
    Press(c.key, kShiftStateShift | kShiftStateCtrl);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(control_->SubMode(), 5);
    {
      CEditText text(control_->GetEditPublic());
      CEditTextKeisenCells cells(text);
      CKeisenGrid row;
      ASSERT_EQ(row.LoadLine(cells, 1), 1);
      ASSERT_EQ(row.ReadRow(), 1);
      // The text caret before column 2 stands on the grid at the boundary
      // after column 1; the default column position puts the line's end on
      // that column's centre (position 3). The far end is column 0's or the
      // last column's centre.
      const std::int32_t first = c.toTheEnd ? 3 : 1;
      const std::int32_t last = c.toTheEnd ? row.Count() - 2 : 2;
      for (std::int32_t x = 0; x < row.Count(); ++x) {
        EXPECT_EQ(row.HasHorizontal(x, CKeisenGrid::kCentre), x >= first && x <= last) << x;
      }
      EXPECT_TRUE(text.Lines().IsKeisenLine(1));
    }
    // One undo step takes the line back.
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
  }
}

// The four keys on a laid-out table: a box over lines 1 to 3, columns 1 to 4
// (its sides at x 3 and 9, its top and bottom edges on lines 1 and 3). In
// vertical writing each arrow runs the command of the arrow turned a quarter.
TEST_F(KeisenControlTest, TheFourKeysStretchATablesLinesInBothWritingsAndUndoTakesEachBackWhole) {
  using testing::KeisenSides;
  constexpr std::uint16_t V0 = CKeisenGrid::kSide0;
  constexpr std::uint16_t V1 = CKeisenGrid::kSide1;
  constexpr std::uint16_t H2 = CKeisenGrid::kSide2;
  enum class Does { kLeft, kRight, kUp, kDown };
  struct Case {
    bool vertical;
    std::uint16_t key;
    Does does;
  } cases[] = {
      {false, platform::VK_LEFT, Does::kLeft},   {false, platform::VK_RIGHT, Does::kRight},
      {false, platform::VK_UP, Does::kUp},       {false, platform::VK_DOWN, Does::kDown},
      {true, platform::VK_UP, Does::kLeft},      {true, platform::VK_DOWN, Does::kRight},
      {true, platform::VK_RIGHT, Does::kUp},     {true, platform::VK_LEFT, Does::kDown},
  };
  testing::TypeAtEnd(*control_, u"\nstuvwx\nyz");
  const auto sidesOf = [&](std::int32_t line) { return testing::KeisenSidesOf(control_->GetEditPublic(), line); };
  const auto rows = [&] {
    std::vector<KeisenSides> out;
    for (std::int32_t line = 0; line < 5; ++line) out.push_back(sidesOf(line));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.key));
    ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, c.vertical ? 1 : 0));
    ASSERT_NO_FATAL_FAILURE(DrawBox(1, 1, 3, 4));
    ASSERT_EQ(control_->EditMode(), 1);
    const std::vector<KeisenSides> box = rows();
    ASSERT_EQ(box[0], KeisenSides{});
    ASSERT_EQ(box[1], testing::SideRun(3, 8, H2, {{3, V1}, {9, V1}}));
    ASSERT_EQ(box[2], (KeisenSides{{3, V0 | V1}, {9, V0 | V1}}));
    ASSERT_EQ(box[3], testing::SideRun(3, 8, H2, {{3, V0}, {9, V0}}));
    ASSERT_EQ(box[4], KeisenSides{});
    std::vector<KeisenSides> want = box;
    switch (c.does) {
      case Does::kLeft:  // from the left side to the caret's column centre
        Place(2, 3);
        want[2] = testing::SideRun(3, 4, H2, box[2]);
        break;
      case Does::kRight:  // from the caret's column centre to the right side
        Place(2, 3);
        want[2] = testing::SideRun(5, 8, H2, box[2]);
        break;
      case Does::kUp:  // the sides go on into line 0, the first line: lower halves only
        Place(1, 3);
        want[1] = testing::SideRun(3, 8, H2, {{3, V0 | V1}, {9, V0 | V1}});
        want[0] = {{3, V1}, {9, V1}};
        break;
      case Does::kDown:  // the sides go on through line 4
        Place(3, 3);
        want[3] = testing::SideRun(3, 8, H2, {{3, V0 | V1}, {9, V0 | V1}});
        want[4] = {{3, V0 | V1}, {9, V0 | V1}};
        break;
    }
    ASSERT_EQ(Caret().IsVerticalWriting(), c.vertical);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    const std::u16string before = testing::MainTextOf(*control_);
    sink_.events.clear();
    control_->SetSubMode(5);
    Press(c.key, kShiftStateShift | kShiftStateCtrl);
    control_->SetSubMode(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(rows(), want);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(rows(), box) << "one undo takes the command back whole";
    EXPECT_EQ(testing::MainTextOf(*control_), before);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1) << "the box";
    ASSERT_EQ(rows(), std::vector<KeisenSides>(5));
  }
}

// The rows a key stretches and the cell texts it refits go into the file and
// come back from it.
TEST_F(KeisenControlTest, RowsStretchedFromTheKeysAreKeptByTheFile) {
  platform::TempSettingsHome home;
  const std::string name = (std::filesystem::path(home.folder()) / "stretched.omd").string();
  const std::u16string path(name.begin(), name.end());
  const auto callDoc = [&](std::u16string_view member) {
    automation::MacroStringRef text;
    text.SetFromText(path.c_str());
    automation::MacroValue value, result;
    value.SetString(text);
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), member, platform::kInvokeMethod,
                                        &value, 1, result),
              platform::S_OK);
    return result.ToLong();
  };
  testing::TypeAtEnd(*control_, u"\nstuvwx\nyz");
  ASSERT_NO_FATAL_FAILURE(DrawBox(1, 1, 3, 4));
  const auto rows = [&] {
    std::vector<testing::KeisenSides> out;
    for (std::int32_t line = 0; line < 5; ++line) out.push_back(testing::KeisenSidesOf(control_->GetEditPublic(), line));
    return out;
  };
  const auto box = rows();
  Place(3, 3);
  control_->SetSubMode(5);
  Press(platform::VK_DOWN, kShiftStateShift | kShiftStateCtrl);
  control_->SetSubMode(0);
  const auto stretched = rows();
  ASSERT_NE(stretched, box);
  const std::u16string text = testing::MainTextOf(*control_);
  ASSERT_EQ(callDoc(u"SaveAs"), 0);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  ASSERT_EQ(rows(), box);
  ASSERT_EQ(callDoc(u"Load"), 0);
  {
    CEditText lines(control_->GetEditPublic());
    ASSERT_EQ(lines.SetLine(0), 0);
    ASSERT_EQ(lines.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  EXPECT_EQ(rows(), stretched);
  EXPECT_EQ(testing::MainTextOf(*control_), text);
}

// In the text of a box linked to another the keys draw nothing and say why;
// in a box of its own they draw as in the body.
TEST_F(KeisenControlTest, InTheTextOfALinkedBoxTheKeysAreRefusedWithTheirMessage) {
  automation::MacroValue& doc = held_.emplace_back();
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  const auto child = [&](const char16_t* name) -> platform::IUvraObject& {
    automation::MacroValue& v = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*doc.payload.object, name, v), platform::S_OK);
    return *v.payload.object;
  };
  const auto add = [&](const char16_t* name, std::int32_t left) -> platform::IUvraObject& {
    return AddBox(name, {left, 10, 40, 20});
  };
  platform::IUvraObject& a = add(u"a", 10);
  platform::IUvraObject& b = add(u"b", 60);
  platform::IUvraObject& alone = add(u"alone", 110);
  static_cast<void>(CallOf(a, u"Select"));  // a selection is read back by the link
  automation::MacroValue keep;
  keep.SetBool(false);
  automation::MacroValue r;
  ASSERT_EQ(platform::MacroCallByName(b, u"Select", platform::kInvokeMethod, &keep, 1, r), platform::S_OK);
  ASSERT_EQ(CallOf(child(u"FrameSelections"), u"Link").ToLong(), 0);
  for (platform::IUvraObject* box : {&a, &alone}) {
    const bool linked = box == &a;
    SCOPED_TRACE(linked ? "linked" : "alone");
    static_cast<void>(CallOf(*box, u"Activate"));  // the caret's part is checked next
    ASSERT_NE(Caret().GetPartNumber(), 0);
    testing::TypeAtCaret(*control_, u"abcd");
    Place(0, 1);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    sink_.events.clear();
    control_->SetSubMode(5);
    Press(platform::VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SelectPart(static_cast<std::uint16_t>(Caret().GetPartNumber())), 1);
    if (linked) {
      EXPECT_EQ(Shown(), (std::vector<std::int64_t>{0x01011770}));
      EXPECT_FALSE(text.Lines().IsKeisenLine(0));
    } else {
      EXPECT_TRUE(Shown().empty());
      EXPECT_TRUE(text.Lines().IsKeisenLine(0));
    }
    static_cast<void>(CallOf(*box, u"Deactivate"));  // back to the body for the next box
    static_cast<void>(CallOf(child(u"FrameSelections"), u"Release"));
  }
}

TEST_F(KeisenControlTest, LineOperationsAlsoRunTheArrowOfTheirKeyTurnedInVerticalWriting) {
  struct Case {
    bool vertical;
    std::uint16_t key;
    std::uint16_t command;
    std::vector<std::uint16_t> expected;
  } cases[] = {
      {false, platform::VK_UP, 33192, {33192, 32777}},
      {false, platform::VK_RIGHT, 33189, {33189}},
      {true, platform::VK_UP, 33192, {33192}},
      {true, platform::VK_LEFT, 33186, {33186, 32770}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, c.vertical ? 1 : 0));
    ASSERT_EQ(Caret().IsVerticalWriting(), c.vertical);
    control_->SetSubMode(5);
    commands_.clear();
    Press(c.key, kShiftStateShift | kShiftStateCtrl);
    EXPECT_EQ(commands_, c.expected);
  }
}

TEST_F(KeisenControlTest, OutsideTextEditingAKeyRunsNothingAndLeavesTheSubMode) {
  ASSERT_EQ(control_->SetEditMode(2), 1);
  const std::uint16_t table = control_->AcceleratorTableId();
  ASSERT_EQ(Caret().GetCaretMode(), 2);
  control_->SetSubMode(5);
  sink_.events.clear();
  Press(platform::VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(control_->SubMode(), 0);
  // Leaving the sub-mode keeps the ruled-line editing it was entered in.
  EXPECT_EQ(control_->EditMode(), 2);
  EXPECT_EQ(Caret().GetCaretMode(), 2);
  EXPECT_EQ(control_->AcceleratorTableId(), table);
}

TEST_F(KeisenControlTest, AMakerMadeAndDeletedByAScriptWhileTheKeysAreHeldLeavesTheKeysWorking) {
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  Place(1, 2);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  control_->SetSubMode(5);
  const std::uint16_t table = control_->AcceleratorTableId();
  // A script run from a key event makes a maker and lets it go again.
  platform::IUvraObject& maker = Maker(1);
  static_cast<void>(CallOf(maker, u"Delete"));  // the mode it ends is checked below
  EXPECT_EQ(control_->SubMode(), 5);
  EXPECT_EQ(control_->AcceleratorTableId(), table) << "the held keys' table";
  Place(1, 2);
  commands_.clear();
  sink_.events.clear();
  Press(platform::VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
  ASSERT_FALSE(commands_.empty()) << "the key ran nothing";
  EXPECT_TRUE(Shown().empty());
  CEditText text(control_->GetEditPublic());
  EXPECT_TRUE(text.Lines().IsKeisenLine(1)) << "the line was drawn";
}

TEST_F(KeisenControlTest, LinesPutInAndTakenOutInsideATableCarryItsVerticals) {
  // A box over lines 0 to 2, columns 1 to 3 (its sides at x 3 and 7).
  ASSERT_NO_FATAL_FAILURE(DrawBox(0, 1, 2, 3));
  ASSERT_EQ(control_->EditMode(), 1);
  const auto sides = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    std::string out;
    if (!text.Lines().IsKeisenLine(line)) return std::string("-");
    CEditTextKeisenCells cells(text);
    CKeisenGrid row;
    EXPECT_EQ(row.LoadLine(cells, line), 1);
    EXPECT_EQ(row.ReadRow(), 1);
    for (const std::int32_t x : {3, 7}) out += row.HasVertical(x, 1) ? '1' : '0', out += row.HasVertical(x, 2) ? '1' : '0';
    out += row.HasHorizontal(5, CKeisenGrid::kCentre) ? 'c' : '.';
    return out;
  };
  ASSERT_EQ(sides(0), "0101c");
  ASSERT_EQ(sides(1), "1111.");
  ASSERT_EQ(sides(2), "1010c");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  // In text editing a new line goes in above the caret's line, with the sides.
  Place(2, 1);
  automation::MacroValue r;
  ASSERT_EQ(Call(u"InsertLine", {1, 1}, r), platform::S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(sides(1), "1111.");
  EXPECT_EQ(sides(2), "1111.") << "the new line continues the sides";
  EXPECT_EQ(sides(3), "1010c") << "the bottom one line lower";
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // In the ruled-line mode the table takes the caret's line out.
  ASSERT_EQ(control_->SetEditMode(2), 1);
  GridTo(1, 2);
  ASSERT_EQ(Call(u"DeleteLine", {1}, r), platform::S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(sides(0), "0101c");
  EXPECT_EQ(sides(1), "1010c") << "the bottom right under the top";
}

TEST_F(KeisenControlTest, RowsPutInByTheRuledLinePartEndTheCaretsSelectionFirst) {
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  // A line on row 1 from the keys, then a selection over rows 0 to 2.
  Place(1, 2);
  control_->SetSubMode(5);
  Press(platform::VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
  control_->SetSubMode(0);
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_TRUE(text.Lines().IsKeisenLine(1));
  }
  Place(0, 1);
  ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  Place(2, 3);
  Caret().FollowOpenRange();
  ASSERT_TRUE(Caret().HasRange());
  const std::u16string before = testing::MainTextOf(*control_);
  CKeisenCommands* part = KeisenSideOf(*control_).OpenRuledLinePart();
  ASSERT_NE(part, nullptr);
  const CEditLocation at = Caret().GetLocation();
  EXPECT_EQ(part->InsertRows(at.part, at.page, 1, false, 1), 1) << part->LastError();
  KeisenSideOf(*control_).ReleaseRuledLinePart(part);
  EXPECT_FALSE(Caret().HasRange()) << "no selection stays over lines that moved";
  const std::u16string after = testing::MainTextOf(*control_);
  EXPECT_GT(after.size(), before.size()) << "a line went in";
}

// ---- The caret's grid moves in ruled-line drawing -----------------------------------------

TEST_F(KeisenControlTest, GridMovesStepByHalfCellsAndStopAtTheBounds) {
  Place(0, 1);
  ASSERT_EQ(control_->SetEditMode(2), 1);
  CEditLocation at = Caret().GetLocation();
  at.halfCell = 0;
  at.columnOffset = 0;
  Caret().SetGridLocation(at);
  ASSERT_EQ(Caret().KeisenState().grid.columnUnit, 2);
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  EXPECT_EQ(Caret().GetLocation().column, at.column);
  EXPECT_EQ(Caret().GetLocation().halfCell, 1);
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  EXPECT_EQ(Caret().GetLocation().column, at.column + 1);
  EXPECT_EQ(Caret().GetLocation().halfCell, 0);
  // Down: the lower half, then the next line, unless the bounds end there.
  KeisenCaretGrid grid = Caret().KeisenState().grid;
  grid.hasBounds = true;
  grid.highLine = at.line;
  Caret().KeisenState().grid = grid;
  ASSERT_EQ(Caret().ExecuteDirectionMove(1, 0), 1);
  EXPECT_EQ(Caret().GetLocation().columnOffset, 1);
  EXPECT_EQ(Caret().ExecuteDirectionMove(1, 0), 0);
  EXPECT_EQ(Caret().GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(Caret().GetLine(), at.line);
  grid.highLine = KeisenCaretGrid::kUnbounded;
  Caret().KeisenState().grid = grid;
  ASSERT_EQ(Caret().ExecuteDirectionMove(1, 0), 1);
  EXPECT_EQ(Caret().GetLine(), at.line + 1);
  EXPECT_EQ(Caret().GetLocation().columnOffset, 0);
}

// The host's status codes 21 and 24 read the caret's range being made and
// the state of the ruled-line engine of the drawing under way.
TEST_F(KeisenControlTest, TheStatusCallbackAnswersTheRangeAndTheDrawingInRuledLineEditing) {
  auto ask = [&](std::int32_t code) {
    std::int32_t out = -999;
    EXPECT_EQ(QWERTY(control_->InstanceNumber(), code, nullptr, &out), 1) << code;
    return out;
  };
  Place(1, 1);
  ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  ASSERT_TRUE(Caret().HasRange());
  EXPECT_EQ(ask(21), 0) << "outside ruled-line editing";
  EXPECT_EQ(ask(24), 0);

  ASSERT_EQ(control_->SetEditMode(2), 1);
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  if (!Caret().HasRange()) {
    ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  }
  EXPECT_EQ(ask(21), 1) << "a range is being made";
  ASSERT_EQ(Caret().DropRangeBeingMade(), 1);
  EXPECT_EQ(ask(21), 0);
  const std::int32_t idle = ask(24);
  EXPECT_NE(idle, 2) << "no operation runs before the press";
  EXPECT_EQ(idle, controller->GetState());
  ASSERT_EQ(controller->Press(false, false, false), 1);
  EXPECT_EQ(ask(24), 2) << "the drawing runs";
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  ASSERT_EQ(controller->Release(false, false, false, 0), 1);
  EXPECT_NE(ask(24), 2) << "the drawing has ended";

  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(ask(24), 0) << "the controller is gone with the mode";
}

// Status 13 reads the first value of the cell tag whose text holds the caret;
// on the box's sides, past the text and on a line without ruled lines it
// answers -1.
TEST_F(KeisenControlTest, TheStatusCallbackAnswersTheValueOfTheCellHoldingTheCaret) {
  auto ask = [&](std::int32_t code) {
    std::int32_t out = -999;
    EXPECT_EQ(QWERTY(control_->InstanceNumber(), code, nullptr, &out), 1) << code;
    return out;
  };
  Place(1, 1);
  EXPECT_EQ(ask(13), -1) << "no ruled lines yet";
  ASSERT_NO_FATAL_FAILURE(DrawBox(0, 1, 2, 4));
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.Lines().IsKeisenLine(1));
  CEditTextKeisenCells cells(text);
  // The line is cut into the piece left of the box, the box's cell and the rest.
  ASSERT_EQ(cells.CellCount(1), 3);
  CKeisenTags tags(cells.Store());
  const std::int32_t left = tags.GetValue1(cells.CellTag(1, 0));
  const std::int32_t box = tags.GetValue1(cells.CellTag(1, 1));
  ASSERT_NE(left, box);
  const struct {
    std::int32_t line, column, query, value;
    const char* where;
  } cases[] = {  // half-width text: a column is half a cell
      {1, 0, 2, left, "the piece left of the box"},
      {1, 2, 2, left, "its last column"},
      {1, 3, 1, -1, "the box's left side"},
      {1, 6, 2, box, "in the box's cell"},
      {1, 7, 2, box, "its last column"},
      {1, 8, 1, -1, "the box's right side"},
  };
  for (const auto& c : cases) {
    Place(c.line, c.column);
    EXPECT_EQ(Caret().CellQuery(), c.query) << c.where;
    EXPECT_EQ(ask(13), c.value) << c.where;
  }
}

// ---- IKeisenMake, IKeisenModify and the maker's collections ---------------------------------

TEST_F(KeisenControlTest, ANewMakerReadsTheEngineStartValues) {
  platform::IUvraObject& maker = Maker();
  const struct {
    std::u16string_view member;
    std::int32_t value;
  } cases[] = {
      {u"Operation", 1},          {u"ExecMode", 1},           {u"State", 1},
      {u"LineStyle", 1},          {u"lineColor", 0},          {u"LineBackColor", 0},
      {u"LineDivideType", 0},     {u"LineDivideEqually", 2},  {u"LineDivideInterval", 1},
      {u"ColumnDivideType", 0},   {u"ColumnDivideEqually", 2}, {u"ColumnDivideInterval", 1},
      {u"RoundCorner", 0},        {u"BraceType", 0},          {u"StartArrow", 0},
      {u"EndArrow", 0},           {u"ChangeRange", 1},        {u"ChangeLineStyle", 1},
      {u"ChangeLineColor", 1},   {u"ChangeRoundCorner", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LongOf(maker, c.member), c.value) << std::string(c.member.begin(), c.member.end());
  EXPECT_TRUE(IsNothing(GetOf(maker, u"Application")));
  EXPECT_NE(Target(GetOf(maker, u"Parent")), nullptr) << "the Edit object";
  EXPECT_EQ(LongOf(Maker(3), u"Operation"), 1) << "a second create hands out the same maker";
  // The stored and shown forms of the settings.
  PutOf(maker, u"LineDivideEqually", 5);
  EXPECT_EQ(LongOf(maker, u"LineDivideEqually"), 5);
  PutOf(maker, u"LineDivideType", 2);
  EXPECT_EQ(LongOf(maker, u"LineDivideEqually"), 2) << "by interval resets the equal count";
  PutOf(maker, u"lineColor", 0x0000FF);
  PutOf(maker, u"LineBackColor", -1);
  EXPECT_EQ(LongOf(maker, u"LineBackColor"), 1);
  PutOf(maker, u"lineColor", 0x00FF00);
  EXPECT_EQ(LongOf(maker, u"lineColor"), 0x00FF00);
  EXPECT_EQ(LongOf(maker, u"LineBackColor"), 0) << "a colour put clears the back colour";
  PutOf(maker, u"LineStyle", 0x10003);
  EXPECT_EQ(LongOf(maker, u"LineStyle"), 3) << "16 bits";
}

TEST_F(KeisenControlTest, TheMakersPositionsAndStatesAnswerTheirCodes) {
  Place(0, 1);
  platform::IUvraObject& maker = Maker();
  EXPECT_EQ(CallOf(maker, u"Draw").ToLong(), 0) << "nothing to draw in state 1";
  EXPECT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
  EXPECT_FALSE(CallOf(maker, u"ResetEndPosition").ToBool());
  sink_.events.clear();
  EXPECT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  EXPECT_EQ(LongOf(maker, u"State"), 2);
  EXPECT_EQ(EventsOf(17), (std::vector<std::vector<std::string>>{{"i4:1", "i4:1"}}));
  EXPECT_EQ(EventsOf(kEventLock), (std::vector<std::vector<std::string>>{{"bool:1", "bool:0"}}));
  EXPECT_TRUE(control_->IsStatusFlagSet(13));
  EXPECT_EQ(CallOf(maker, u"Draw").ToLong(), 0) << "nor in state 2";
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  EXPECT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
  EXPECT_EQ(LongOf(maker, u"State"), 3);
  EXPECT_FALSE(control_->IsStatusFlagSet(13));
  EXPECT_TRUE(CallOf(maker, u"ResetEndPosition").ToBool());
  EXPECT_EQ(LongOf(maker, u"State"), 2);
  EXPECT_FALSE(CallOf(maker, u"ResetStartPosition").ToBool()) << "FALSE even when it acts";

  automation::MacroValue made;
  ASSERT_EQ(CallOf(maker, u"Delete").ToBool(), true);
  ASSERT_EQ(Call(u"CreateKeisenModify", {1, 1}, made), platform::S_OK);
  platform::IUvraObject& modifier = Held(std::move(made));
  EXPECT_EQ(LongOf(modifier, u"Operation"), 1);
  EXPECT_EQ(LongOf(modifier, u"ExecMode"), 1);
  EXPECT_EQ(LongOf(modifier, u"ChangeWidth"), 0) << "0 while idle";
  EXPECT_EQ(LongOf(modifier, u"ExecOption"), -1) << "only the column change has the option";
  EXPECT_TRUE(CallOf(modifier, u"ResetStartPosition").ToBool()) << "TRUE in every state";
  EXPECT_TRUE(CallOf(modifier, u"Repeat").ToBool());
  EXPECT_TRUE(IsNothing(GetOf(modifier, u"Application")));
  PutOf(modifier, u"Operation", 2);
  EXPECT_EQ(LongOf(modifier, u"Operation"), 2);
  PutOf(modifier, u"ExecOption", 1);
  EXPECT_EQ(LongOf(modifier, u"ExecOption"), 0);
  PutOf(modifier, u"ExecOption", 2);
  EXPECT_EQ(LongOf(modifier, u"ExecOption"), 1);
  PutOf(modifier, u"ExecMode", 2);
  EXPECT_EQ(LongOf(modifier, u"ExecMode"), 2);
}

TEST_F(KeisenControlTest, BackspaceStepsAPolylineBackOverItsCornersAndShiftBackspaceDropsItsStart) {
  Place(0, 0);
  platform::IUvraObject& maker = Maker(2);
  platform::IUvraObject& corners = Held(GetOf(maker, u"Corners"));
  const std::u16string before = testing::MainTextOf(*control_);
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  // Right, down, right, down: the chain turns three times (the first step by
  // key, the others placed as a drag places them).
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  for (auto [line, column] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
    GridTo(line, column);
    ASSERT_EQ(controller->Move(), 1);
  }
  ASSERT_EQ(LongOf(corners, u"Count"), 3);
  CKeisenMakeEngine* engine = dynamic_cast<CKeisenMakeEngine*>(controller->GetEngine());
  ASSERT_NE(engine, nullptr);
  const KeisenLocation third = engine->Corners()[2];
  const KeisenLocation second = engine->Corners()[1];

  // Backspace: the last corner is taken back and becomes the end; the caret follows.
  Press(platform::VK_BACK);
  EXPECT_EQ(LongOf(corners, u"Count"), 2);
  EXPECT_EQ(LongOf(maker, u"State"), 2);
  EXPECT_TRUE(engine->GetCurrent().IsSame(third));
  EXPECT_EQ(Caret().GetLocation().line, third.line);
  EXPECT_EQ(Caret().GetLocation().column, third.column);
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagOperationActive));
  // The corners collection's DeleteLast does the same through the caret.
  EXPECT_TRUE(CallOf(corners, u"DeleteLast").ToBool());
  EXPECT_EQ(LongOf(corners, u"Count"), 1);
  EXPECT_TRUE(engine->GetCurrent().IsSame(second));

  // Shift+Backspace: the start goes, nothing was drawn.
  Press(platform::VK_BACK, kShiftStateShift);
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  EXPECT_EQ(LongOf(corners, u"Count"), 0);
  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagOperationActive));
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // With nothing under way both keys leave the maker as it is.
  Press(platform::VK_BACK);
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  EXPECT_FALSE(CallOf(corners, u"DeleteLast").ToBool()) << "FALSE in state 1";
}

// Delete in ruled-line drawing ends the line under way at the caret and goes
// on from there: Enter starts at (0, 1), Delete at (0, 3) draws the first leg
// and starts the next, Enter at (2, 3) draws the second; each leg is one undo
// step. With nothing under way Delete starts a line; the row and column
// modifier has no such step.
TEST_F(KeisenControlTest, DeleteEndsTheLineAtTheCaretAndStartsTheNextThere) {
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  const auto row = [this](std::int32_t line) { return RowMarks(line); };
  control_->SetMacroRecording(true);
  platform::IUvraObject& maker = Maker(1);
  GridTo(0, 1);
  sink_.events.clear();
  Press(platform::VK_RETURN);
  ASSERT_EQ(LongOf(maker, u"State"), 2);
  Press(platform::VK_RIGHT);
  Press(platform::VK_RIGHT);
  ASSERT_EQ(Caret().GetLocation().column, 3);
  Press(platform::VK_DELETE);
  EXPECT_EQ(row(0), "h3 h4 h5 h6 ") << "the first leg, from column 1 to column 3";
  EXPECT_EQ(LongOf(maker, u"State"), 2) << "the next leg starts at the caret";
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagOperationActive));
  // The two steps right (1354), the leg drawn, the next one begun.
  EXPECT_EQ(Records(), (std::vector<std::int64_t>{CControlKeisenSide::kMacroGroupStart, 412, 1354, 1354, 407, 403,
                                                  CControlKeisenSide::kMacroGroupEnd,
                                                  CControlKeisenSide::kMacroGroupStart, 412}));
  EXPECT_TRUE(Shown().empty());
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_RETURN);
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagOperationActive));
  EXPECT_EQ(row(0), "h3 h4 h5 h6 v7 ");
  EXPECT_EQ(row(1), "v7 ");
  EXPECT_EQ(row(2), "v7 ");
  // Each leg is its own step.
  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(row(0), "h3 h4 h5 h6 ");
  EXPECT_EQ(row(2), "");
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);

  // Nothing under way: Delete starts at the caret.
  GridTo(1, 2);
  Press(platform::VK_DELETE);
  EXPECT_EQ(LongOf(maker, u"State"), 2);
  Press(platform::VK_BACK, kShiftStateShift);  // the start goes again
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  static_cast<void>(CallOf(maker, u"Delete"));

  // The modifier: Delete does nothing.
  automation::MacroValue& modifier = held_.emplace_back();
  ASSERT_EQ(Call(u"CreateKeisenModify", {1, 1}, modifier), platform::S_OK);
  ASSERT_NE(Target(modifier), nullptr);
  ASSERT_NE(Caret().GetKeisenController(), nullptr);
  ASSERT_GE(Caret().GetKeisenController()->OperationKind(), CKeisenEditController::kModifyRows);
  const std::u16string unchanged = testing::MainTextOf(*control_);
  GridTo(1, 2);
  Press(platform::VK_DELETE);
  EXPECT_EQ(LongOf(*modifier.payload.object, u"State"), 1);
  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagOperationActive));
  EXPECT_EQ(testing::MainTextOf(*control_), unchanged);
}

TEST_F(KeisenControlTest, ResetStartPositionDropsTheStartAndItsPartitions) {
  Place(0, 1);
  platform::IUvraObject& maker = Maker(1);
  platform::IUvraObject& partitions = Held(GetOf(maker, u"Partitions"));
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  static_cast<void>(CallOf(partitions, u"Add"));
  ASSERT_EQ(LongOf(partitions, u"Count"), 1);
  EXPECT_FALSE(CallOf(maker, u"ResetStartPosition").ToBool());
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  EXPECT_EQ(LongOf(partitions, u"Count"), 0);
  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagOperationActive));
  // The modifier steps back with mode 0: its start goes too.
  ASSERT_TRUE(CallOf(maker, u"Delete").ToBool());
  automation::MacroValue made;
  ASSERT_EQ(Call(u"CreateKeisenModify", {1, 1}, made), platform::S_OK);
  platform::IUvraObject& modifier = Held(std::move(made));
  ASSERT_EQ(CallOf(modifier, u"SetStartPosition").ToLong(), 0);
  ASSERT_EQ(LongOf(modifier, u"State"), 2);
  EXPECT_TRUE(CallOf(modifier, u"ResetStartPosition").ToBool());
  EXPECT_EQ(LongOf(modifier, u"State"), 1);
}

TEST_F(KeisenControlTest, ExecModeAcrossTheLineEndBoundaryDropsThePartitions) {
  Place(0, 1);
  platform::IUvraObject& maker = Maker();
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  platform::IUvraObject& partitions = Held(GetOf(maker, u"Partitions"));
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  ASSERT_NE(Target(CallOf(partitions, u"Add")), nullptr);
  EXPECT_EQ(LongOf(partitions, u"Count"), 1);
  PutOf(maker, u"ExecMode", 2);
  EXPECT_EQ(LongOf(maker, u"ExecMode"), 2);
  EXPECT_EQ(LongOf(partitions, u"Count"), 1) << "draw to erase keeps the drawing";
  PutOf(maker, u"ExecMode", 3);
  EXPECT_EQ(LongOf(maker, u"ExecMode"), 3);
  EXPECT_EQ(LongOf(partitions, u"Count"), 0) << "erase to line-end drops it";
  EXPECT_EQ(LongOf(maker, u"State"), 1);
  PutOf(maker, u"ExecMode", 4);
  EXPECT_EQ(LongOf(maker, u"ExecMode"), 4) << "line-end with the arrow";
  PutOf(maker, u"ExecMode", 9);
  EXPECT_EQ(LongOf(maker, u"ExecMode"), 4) << "an unknown mode changes nothing";
  PutOf(maker, u"ExecMode", 1);
  EXPECT_EQ(LongOf(maker, u"ExecMode"), 1);
}

TEST_F(KeisenControlTest, PartitionsAreAddedToggledFoundRenumberedAndDetached) {
  Place(0, 0);
  platform::IUvraObject& maker = Maker();
  platform::IUvraObject& partitions = Held(GetOf(maker, u"Partitions"));
  EXPECT_EQ(Target(CallOf(partitions, u"Add")), nullptr) << "no partition before a start";
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  // Three partitions at three caret places, each with the look of its time.
  std::vector<platform::IUvraObject*> elements;
  for (std::int32_t style : {2, 3, 4}) {
    GridTo(0, style - 1);
    PutOf(maker, u"LineStyle", style);
    elements.push_back(&Held(CallOf(partitions, u"Add")));
  }
  EXPECT_EQ(LongOf(partitions, u"Count"), 3);
  EXPECT_EQ(LongOf(*elements[2], u"LineStyle"), 4);
  EXPECT_EQ(Target(GetOf(*elements[2], u"Parent")), Target(GetOf(maker, u"Partitions")));
  // Item without an index finds the caret's partition; 0 and Count + 1 are empty.
  EXPECT_EQ(Target(CallOf(partitions, u"Item")), OwnerOf(*elements[2]));
  GridTo(0, 4);
  EXPECT_EQ(Target(CallOf(partitions, u"Item")), nullptr) << "off every partition";
  GridTo(0, 3);
  EXPECT_EQ(Target(CallOf(partitions, u"Item", {1})), OwnerOf(*elements[0]));
  EXPECT_EQ(Target(CallOf(partitions, u"Item", {0})), nullptr);
  EXPECT_EQ(Target(CallOf(partitions, u"Item", {4})), nullptr);
  // Removing the first renumbers the others: Item 2 is the former third.
  EXPECT_TRUE(CallOf(*elements[0], u"Delete").ToBool());
  EXPECT_EQ(LongOf(partitions, u"Count"), 2);
  EXPECT_EQ(LongOf(*elements[0], u"LineStyle"), 0) << "detached";
  EXPECT_EQ(Target(CallOf(partitions, u"Item", {2})), OwnerOf(*elements[2]));
  EXPECT_EQ(Target(CallOf(partitions, u"Item", {1})), OwnerOf(*elements[1]));
  // AddToggle at the caret removes the partition there, and adds it back.
  EXPECT_EQ(Target(CallOf(partitions, u"AddToggle")), nullptr);
  EXPECT_EQ(LongOf(partitions, u"Count"), 1);
  platform::IUvraObject& toggled = Held(CallOf(partitions, u"AddToggle"));
  EXPECT_EQ(LongOf(partitions, u"Count"), 2);
  PutOf(toggled, u"lineColor", 0xABCDEF);
  EXPECT_EQ(LongOf(toggled, u"lineColor"), 0xABCDEF);
  // Delete drops every one; a fetched element reads 0 and ignores puts.
  EXPECT_TRUE(CallOf(partitions, u"Delete").ToBool());
  EXPECT_FALSE(CallOf(partitions, u"Delete").ToBool()) << "none left";
  EXPECT_EQ(LongOf(partitions, u"Count"), 0);
  PutOf(toggled, u"lineColor", 0x123456);
  EXPECT_EQ(LongOf(toggled, u"lineColor"), 0);
  EXPECT_EQ(LongOf(toggled, u"LineStyle"), 0);
  EXPECT_TRUE(CallOf(toggled, u"Delete").ToBool());
}

TEST_F(KeisenControlTest, OnceTheModeEndsTheObjectsAnswerEmptyAndChangeNothing) {
  Place(0, 0);
  platform::IUvraObject& maker = Maker();
  PutOf(maker, u"LineStyle", 5);
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  platform::IUvraObject& partitions = Held(GetOf(maker, u"Partitions"));
  platform::IUvraObject& corners = Held(GetOf(maker, u"Corners"));
  ASSERT_EQ(Caret().ExecuteDirectionMove(3, 0), 1);
  platform::IUvraObject& element = Held(CallOf(partitions, u"Add"));
  EXPECT_EQ(LongOf(element, u"LineStyle"), 5);
  // The mode ends under the objects' feet.
  ASSERT_EQ(control_->SetEditMode(1), 1);
  ASSERT_EQ(control_->SetEditMode(2), 1) << "a new engine, perhaps where the old one lay";
  EXPECT_EQ(LongOf(maker, u"LineStyle"), 0);
  EXPECT_EQ(LongOf(maker, u"State"), 0);
  EXPECT_EQ(LongOf(maker, u"Operation"), 0);
  EXPECT_EQ(LongOf(partitions, u"Count"), 0);
  EXPECT_EQ(LongOf(corners, u"Count"), 0);
  EXPECT_EQ(LongOf(element, u"LineStyle"), 0);
  EXPECT_EQ(Target(GetOf(maker, u"Partitions")), nullptr);
  PutOf(maker, u"LineStyle", 7);
  EXPECT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0x01010001) << "nothing taken is a failure";
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetEngine()->GetState(), CKeisenEngine::kNoStart) << "the new engine was left alone";
  EXPECT_EQ(controller->GetEngine()->LineStyle(), 1);
  EXPECT_TRUE(CallOf(maker, u"Delete").ToBool());
  EXPECT_EQ(control_->EditMode(), 2) << "a mode the maker did not start stays";
}

TEST_F(KeisenControlTest, ADivisionTypeSetAfterAUserStartIsRecordedWithItsPlaceFromOne) {
  control_->SetMacroRecording(true);
  Place(1, 2);
  platform::IUvraObject& maker = Maker();
  CKeisenEditController* controller = Caret().GetKeisenController();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Press(false, false, false), 1);
  std::vector<std::int32_t> args;
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord* values) {
    if (dispid != kEventMacroRecord || values[0].payload.i32 != 1340) return;
    const std::int32_t lower = platform::MacroArrayLowerBound(values[1]);
    for (std::uint32_t i = 0; i < platform::MacroArrayCount(values[1]); ++i) {
      args.push_back(platform::MacroArrayFindIndex(values[1], lower + static_cast<std::int32_t>(i))->payload.i32);
    }
  };
  const CEditLocation at = Caret().GetLocation();
  PutOf(maker, u"ColumnDivideType", 1);
  EXPECT_EQ(args, (std::vector<std::int32_t>{at.page + 1, at.line + 1, at.column + 1}));
  args.clear();
  PutOf(maker, u"ColumnDivideType", 1);
  EXPECT_TRUE(args.empty()) << "the same type records nothing";
  sink_.answer = nullptr;
}


// The free pieces of rows put in or taken out from the ruled-line mode's
// line keys follow the rows, not only the units that move.
class KeisenRowPiecesTest : public KeisenControlTest {
 protected:
  void SetUp() override {
    KeisenControlTest::SetUp();
    testing::TypeAtEnd(*control_, u"\nstuvwx\nyzabcd");
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  // A free line between two grid places (line, column, on the lower boundary).
  void DrawLine(std::int32_t l0, std::int32_t c0, bool lower0, std::int32_t l1, std::int32_t c1) {
    platform::IUvraObject& maker = Maker(4);
    GridAt(l0, c0, lower0);
    EXPECT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
    GridAt(l1, c1, false);
    EXPECT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
    EXPECT_EQ(CallOf(maker, u"Draw").ToLong(), 0);
    static_cast<void>(CallOf(maker, u"Delete"));
  }
  void GridAt(std::int32_t line, std::int32_t column, bool lower) {
    CEditLocation at = Caret().GetLocation();
    at.line = line;
    at.column = column;
    at.halfCell = 0;
    at.columnOffset = lower ? 1 : 0;
    Caret().SetGridLocation(at);
  }
  // The line holding each end of the only piece, and the end's edge.
  std::string Ends() {
    auto* pieces = dynamic_cast<CKeisenManager*>(control_->GetKeisenStore());
    if (!pieces || pieces->GetPieceCount() != 1) return "pieces: " + std::to_string(pieces ? pieces->GetPieceCount() : -1);
    CKeisenPiece piece;
    EXPECT_EQ(pieces->GetPiece(0, piece), 1);
    CEditText text(control_->GetEditPublic());
    const auto lineOf = [&](const KeisenPoint& end) {
      for (std::int32_t line = 0; text.SetLine(line) == line; ++line) {
        const std::int32_t first = text.GetLineStart();
        if (end.position >= first && end.position < first + text.GetLineLength()) {
          return std::to_string(line) + (end.edge == KeisenPoint::kLower ? "L" : "C");
        }
      }
      return std::string("?");
    };
    return lineOf(piece.start) + "-" + lineOf(piece.end);
  }
};

TEST_F(KeisenRowPiecesTest, ALineTakenOutPullsAnEndOnItUpToTheLineAbove) {
  DrawLine(1, 2, false, 3, 2);
  ASSERT_EQ(Ends(), "1C-3C");
  ASSERT_EQ(control_->SetEditMode(2), 1);
  GridAt(3, 0, false);
  automation::MacroValue r;
  ASSERT_EQ(Call(u"DeleteLine", {1}, r), platform::S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Ends(), "1C-2C") << "the end stays above the lines that moved up";
}

TEST_F(KeisenRowPiecesTest, ALinePutInUnderABoundaryTakesTheEndOnThatBoundaryDown) {
  DrawLine(1, 2, true, 3, 2);
  ASSERT_EQ(Ends(), "1L-3C");
  ASSERT_EQ(control_->SetEditMode(2), 1);
  GridAt(1, 0, true);
  automation::MacroValue r;
  ASSERT_EQ(Call(u"InsertLine", {1, 1}, r), platform::S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Ends(), "2L-4C") << "the boundary went down under the new line, its end with it";
}

// A box over three empty lines, columns 1 to 8, with an inner line at 4:
// the middle line's cell between the lines shows four letters and keeps the
// rest of what is typed into it hidden.
class KeisenHiddenCellTest : public KeisenControlTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    automation::MacroValue text;
    text.SetString(automation::MacroStringRef(u"\n\n\n\nend"));
    automation::MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(Edit(), u"Insert", platform::kInvokeMethod, &text, 1, r), platform::S_OK);
    Box(1, 2, 3, 9);
    Box(1, 5, 3, 5);
  }
  // The cursor put on a row and column by name, as a script puts it (1-based).
  void At(std::int32_t row, std::int32_t column) {
    automation::MacroValue& cursor = held_.emplace_back();
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Cursor", cursor), platform::S_OK);
    PutOf(*cursor.payload.object, u"Row", row);
    PutOf(*cursor.payload.object, u"Column", column);
  }
  // A box drawn by the maker from the cursor's places.
  void Box(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow, std::int32_t lastColumn) {
    DrawByMaker([&] { At(firstRow, firstColumn); }, [&] { At(lastRow, lastColumn); });
  }
  // The small letters of the text in their order, without the table's tags.
  std::u16string Letters() {
    std::u16string out;
    for (char16_t c : testing::MainTextOf(*control_)) {
      if (c >= u'a' && c <= u'z') out.push_back(c);
    }
    return out;
  }
  // The same with line feeds as "/" and the "Q" a test's element shows.
  std::u16string Shown() {
    std::u16string out;
    for (char16_t c : testing::MainTextOf(*control_)) {
      if ((c >= u'a' && c <= u'z') || c == u'Q') out.push_back(c);
      if (c == u'\n') out.push_back(u'/');
    }
    return out;
  }
  // The small letters outside elements, each element as "@", line feeds as "/".
  std::u16string Items() {
    std::u16string out;
    const std::u16string all = testing::MainTextOf(*control_);
    const CTextElements elements(&testing::MainTextStore(*control_));
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(all.size());) {
      if (elements.IsElementAt(p)) {
        out.push_back(u'@');
        p = std::max(elements.GetElementEnd(p), p + 1);
        continue;
      }
      const char16_t c = all[static_cast<std::size_t>(p++)];
      if (c >= u'a' && c <= u'z') out.push_back(c);
      if (c == u'\n') out.push_back(u'/');
    }
    return out;
  }
  // "abcd" typed where the cell shows it, "efgh" and the "xy" typed before
  // kept hidden; the caret stands after "h".
  void TypeIntoHiddenText() {
    At(2, 5);
    Chars(u"xy");
    At(2, 5);
    Chars(u"abcdefgh");
    ASSERT_EQ(Letters(), u"abcdefghxyend");
  }
  // A fresh control with the same table, for the next case of a table.
  void Restart() {
    held_.clear();
    KeisenControlTest::TearDown();
    control_ = nullptr;
    SetUp();
  }
};

// BackSpace and Delete by key, with the caret after letters the cell keeps
// hidden, take the letter before and the one after the caret's place, not
// the shown letter of its column; the caret stays at the end of what the
// cell shows until the hidden text is gone, and Undelete brings back what
// the keys took.
TEST_F(KeisenHiddenCellTest, BackSpaceAndDeleteTakeTheLettersBesideTheCaretInTheHiddenText) {
  ASSERT_NO_FATAL_FAILURE(TypeIntoHiddenText());
  const std::int32_t shownEnd = Caret().GetColumn();
  ASSERT_EQ(shownEnd, 8) << "after the four letters shown";
  Press(platform::VK_BACK);
  EXPECT_EQ(Letters(), u"abcdefgxyend");
  EXPECT_EQ(Caret().GetColumn(), shownEnd);
  Press(platform::VK_DELETE);
  EXPECT_EQ(Letters(), u"abcdefgyend");
  EXPECT_EQ(Caret().GetColumn(), shownEnd);
  Chars(u"z");
  EXPECT_EQ(Letters(), u"abcdefgzyend") << "typing goes on where the caret stands";
  for (int i = 0; i < 4; ++i) Press(platform::VK_BACK);
  EXPECT_EQ(Letters(), u"abcdyend");
  EXPECT_EQ(Caret().GetColumn(), shownEnd);
  // Nothing is hidden any more: the shown letter before the caret goes.
  Press(platform::VK_BACK);
  EXPECT_EQ(Letters(), u"abcyend");
  EXPECT_EQ(Caret().GetColumn(), shownEnd - 1);
  Press(platform::VK_E, kShiftStateCtrl | kShiftStateShift);
  EXPECT_EQ(Letters(), u"abcdefgzyend");
}

// DeleteLeft (Ctrl+Shift+BackSpace) and DeleteRight (Ctrl+Shift+H) with the
// caret in the hidden text take item by item, as on the shown columns: a
// line feed ("/") or an element that may not be deleted ("Q") ends what they
// take and stays, with everything beyond it, and the caret keeps its place
// beside it.
TEST_F(KeisenHiddenCellTest, TheDeletionsToTheCellsEndsStopAtABreakOrAnItemThatMayNotBeDeleted) {
  const struct {
    const char* what;
    std::uint16_t key;
    bool element;                   // else a line feed
    std::int32_t insertedFromCaret;  // where it goes, counted from the caret's place
    const char16_t* before;
    const char16_t* after;
    const char16_t* typed;
  } cases[] = {
      {"DeleteLeft, a line feed", platform::VK_BACK, false, -2, u"abcdef/ghxy//end", u"abcdef/xy//end", u"abcdef/zxy//end"},
      {"DeleteRight, a line feed", platform::VK_H, false, 1, u"abcdefghx/y//end", u"abcdefgh/y//end", u"abcdefghz/y//end"},
      {"DeleteRight, an element", platform::VK_H, true, 1, u"abcdefghxQy//end", u"abcdefghQy//end", u"abcdefghzQy//end"},
      {"DeleteLeft, an element", platform::VK_BACK, true, -2, u"abcdefQghxy//end", u"abcdefQxy//end",
       u"abcdefQzxy//end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    ASSERT_NO_FATAL_FAILURE(TypeIntoHiddenText());
    const std::int32_t shownEnd = Caret().GetColumn();
    const std::int32_t kept = Caret().GetPositionOfLocation();
    ASSERT_GE(kept, 0);
    CTextStore& store = testing::MainTextStore(*control_);
    if (c.element) {
      // Through the editing layer, so that the cell's pieces follow.
      const char16_t payload = 0;
      constexpr std::uint32_t kMayNotBeDeleted = 0x400;
      CEditText text(control_->GetEditPublic());
      ASSERT_EQ(text.SetLine(1), 1);
      const CEditText::NewElement refused{
          .type = 80, .flags = kMayNotBeDeleted, .payload = &payload, .payloadLength = 1, .partId = 1, .text = u"Q"};
      ASSERT_GT(text.InsertElement(kept + c.insertedFromCaret, refused, true), 0);
    } else {
      ASSERT_EQ(store.InsertUnitsDefault(kept + c.insertedFromCaret, 1, u"\n"), 1);
    }
    {
      CEditText text(control_->GetEditPublic());
      ASSERT_EQ(text.SetLine(0), 0);
      ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
    }
    // The caret back before "x", where the typing left it.
    const std::size_t x = testing::MainTextOf(*control_).find(u'x');
    ASSERT_NE(x, std::u16string::npos);
    ASSERT_TRUE(Caret().JumpToPosition(static_cast<std::int32_t>(x), CEditCaret::kPlaceAgain));
    ASSERT_EQ(Caret().GetColumn(), shownEnd);
    ASSERT_EQ(Shown(), c.before);
    Press(c.key, kShiftStateCtrl | kShiftStateShift);
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(Caret().GetColumn(), shownEnd);
    Chars(u"z");
    EXPECT_EQ(Shown(), c.typed) << "typing goes on where the caret stood";
  }
}


// An element put in by name at a caret that stands in the hidden text goes
// where the caret's column takes input, the end of what the cell shows. It
// stays hidden with the text after it: the cell shows no more than before
// and every position up to the cell's end lies past what it shows. The
// caret keeps its own place after "h", so the next letter goes there and
// BackSpace takes that letter, never a unit of the element.
TEST_F(KeisenHiddenCellTest, AnElementPutInAtTheCaretStaysHiddenAndTheCaretKeepsItsPlaceBehindIt) {
  const struct {
    const char16_t* member;
    std::vector<std::u16string> strings;  // the arguments: strings, else longs
    std::vector<std::int32_t> longs;
    std::uint16_t type;
  } cases[] = {
      {u"InsertHyperlink", {u"QQ", u"http://example.com/", u""}, {}, 72},
      {u"InsertLeader", {}, {1, 255, 0}, 21},
      {u"InsertVariableSpace", {}, {12, 0, 0, 10, 1}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member, c.member + std::char_traits<char16_t>::length(c.member)));
    if (&c != &cases[0]) {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    ASSERT_NO_FATAL_FAILURE(TypeIntoHiddenText());
    const std::int32_t shownEnd = Caret().GetColumn();
    const auto e = static_cast<std::int32_t>(testing::MainTextOf(*control_).find(u'e'));
    std::vector<automation::MacroValue> args(c.strings.size() + c.longs.size());
    for (std::size_t i = 0; i < c.strings.size(); ++i) {
      args[i].SetString(automation::MacroStringRef(c.strings[i].c_str()));
    }
    for (std::size_t i = 0; i < c.longs.size(); ++i) args[c.strings.size() + i].SetLong(c.longs[i]);
    automation::MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(Edit(), c.member, platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK);
    EXPECT_NE(r.ToLong(), 0);
    ASSERT_EQ(Items(), u"abcd@efghxy//end");
    const CTextElements elements(&testing::MainTextStore(*control_));
    ASSERT_TRUE(elements.IsElementAt(e));
    EXPECT_EQ(elements.GetElementType(e), c.type);
    const std::int32_t length = elements.GetElementLength(e);
    {
      CEditText text(control_->GetEditPublic());
      ASSERT_EQ(text.SetLine(1), 1);
      CLineComposer& composer = *text.GetFlow()->GetComposer();
      EXPECT_EQ(composer.GetCellTextEnd(composer.GetCellRefAt(1, e), 1), e) << "the cell shows what it showed";
      const auto cellEnd = static_cast<std::int32_t>(testing::MainTextOf(*control_).find(u'y')) + 1;
      for (std::int32_t p = e + 1; p <= cellEnd; ++p) {
        EXPECT_EQ(composer.IsAfterCellText(1, p), 1) << "position " << p << " of " << e << ".." << cellEnd;
      }
    }
    EXPECT_EQ(Caret().GetColumn(), shownEnd);
    Chars(u"z");
    EXPECT_EQ(Items(), u"abcd@efghzxy//end") << "the letter goes where the caret stood";
    EXPECT_EQ(elements.GetElementType(e), c.type);
    EXPECT_EQ(elements.GetElementLength(e), length) << "the element is whole";
    EXPECT_EQ(Caret().GetColumn(), shownEnd);
    Press(platform::VK_BACK);
    EXPECT_EQ(Items(), u"abcd@efghxy//end");
    EXPECT_EQ(elements.GetElementLength(e), length);
  }
}

// A box over the first three lines, columns 1 to 4: the middle line's cells
// hold "gh" (half cells 0-2) and "kl" (4-8, k at 4, l at 5); the lines above
// and below hold only the outer cells. Two plain lines "XY" and "ZW" follow.
class KeisenBlockTest : public KeisenControlTest {
 protected:
  void SetUp() override {
    KeisenControlTest::SetUp();
    testing::TypeAtEnd(*control_, u"\nXY\nZW");
    ASSERT_NO_FATAL_FAILURE(DrawBox(0, 1, 2, 4));
    ASSERT_EQ(Cells(), kDrawn);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  }
  // A range operation as the range's members run it: its code.
  static std::int32_t Run(CRangeUnit& range, std::int32_t op) {
    std::int32_t code = 0;
    static_cast<void>(range.RunOperation(op, &code));  // the code tells
    return code;
  }
  // IEdit.Paste by name at a place, with no range left to take it: its result.
  std::int32_t PasteAt(std::int32_t line, std::int32_t column) {
    static_cast<void>(control_->GetEditPublic()->GetRangeList()->ReleaseAll());  // the paste goes to the caret
    Place(line, column);
    automation::MacroValue r;
    EXPECT_EQ(Call(u"Paste", {}, r), platform::S_OK);
    return r.ToLong();
  }
  // The main text with each cell tag as [first-end], row ends as $, line feeds as /.
  std::string Cells() {
    const std::u16string all = testing::MainTextOf(*control_);
    std::string s;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const char16_t c = all[i];
      if (c == 28 && i + 5 < all.size() && all[i + 1] == 48) {
        s += "[" + std::to_string(all[i + 4]) + "-" + std::to_string(all[i + 5]) + "]";
        i += 11;
      } else if (c == 28 && i + 2 < all.size() && all[i + 1] == 16) {
        i += all[i + 2] - 1;
      } else {
        s += c == 14 ? '$' : c == 10 ? '/' : c < 0x80 ? static_cast<char>(c) : '?';
      }
    }
    return s;
  }
  // A block from a column of one line to one of a later line (the column before which it ends).
  CRangeUnit& Block(std::int32_t first, std::int32_t end, std::int32_t line = 1, std::int32_t lastLine = 2) {
    EXPECT_EQ(Caret().SetLocation(first, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
    EXPECT_EQ(Caret().StartRange(kUnitBlock), 1);
    EXPECT_EQ(Caret().SetLocation(end, lastLine, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
    EXPECT_EQ(Caret().EndRange(0), 1);
    CRangeUnit* block = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
    EXPECT_NE(block, nullptr);
    return *block;
  }
  static constexpr char kDrawn[] = "[0-2]ab/[10-80]$[0-2]gh/[4-8]kl[10-80]$[0-2]mn[10-80]$XY/ZW";
  // The block copied and dropped as a move at (line, column), as a drag ends: the drop's answer.
  int DragBlock(CRangeUnit& block, std::int32_t line, std::int32_t column) {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own block there
    EXPECT_EQ(CommandWorkersOf(*control_)->CopyBlock(block), 1);
    platform::IDataObject* board = nullptr;
    EXPECT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
    if (!board) return 0;
    platform::ComPtr<platform::IDataObject> data;
    data.Attach(board);
    CEditLocation drop;
    drop.line = line;
    drop.column = column;
    return CommandWorkersOf(*control_)->DropBlockMove(*data.Get(), drop);
  }
};

// Over the "k" (half cell 4): the text modes take it and leave a blank so
// that "l" keeps its column; the cell tags, row ends and the other cells
// stay. The ruled-lines-only mode leaves the text. Each clear is one undo step.
TEST_F(KeisenBlockTest, ClearingABlockOverRuledCellsTakesTheirTextAndKeepsTheCells) {
  const struct {
    std::int32_t op;
    const char* text;
  } cases[] = {
      {range_op::kClearFirstTarget, "[0-2]ab/[10-80]$[0-2]gh/[4-8] l[10-80]$[0-2]mn[10-80]$XY/ZW"},
      {range_op::kClearFirstTarget + 1, "[0-2]ab/[10-80]$[0-2]gh/[4-8] l[10-80]$[0-2]mn[10-80]$XY/ZW"},
      {range_op::kClearFirstTarget + 2, kDrawn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    EXPECT_EQ(Run(Block(6, 6), c.op), 1);
    EXPECT_EQ(Cells(), c.text);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    if (Cells() != kDrawn) {
      ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    }
    EXPECT_EQ(Cells(), kDrawn);
    static_cast<void>(control_->GetEditPublic()->GetRangeList()->ReleaseAll());  // the next case makes its own
  }
}

// A cut over the whole of the "kl" cell empties it without blanks (nothing
// of the cell lies right of it) and the clipboard holds the block; undone,
// the text comes back.
TEST_F(KeisenBlockTest, CuttingABlockOverARuledCellEmptiesItAndUndoBringsItBack) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the cut must put its own block there
  EXPECT_EQ(Run(Block(6, 7), range_op::kCut), 1);
  EXPECT_EQ(Cells(), "[0-2]ab/[10-80]$[0-2]gh/[4-8][10-80]$[0-2]mn[10-80]$XY/ZW");
  platform::IDataObject* board = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
  ASSERT_NE(board, nullptr);
  board->Release();
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Cells(), kDrawn);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block of plain lines pasted over a ruled line goes into the cell under
// it, replacing the cell's text there, the cell tags and row end kept; a
// block line over a ruled line without a cell there is refused and nothing
// changes.
TEST_F(KeisenBlockTest, APlainBlockPastedOverARuledLineGoesIntoTheCellUnderIt) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own block there
  // The first plain line alone: "XY" over "kl".
  EXPECT_EQ(Run(Block(0, 2, 3, 3), range_op::kCopy), 1);
  EXPECT_EQ(PasteAt(1, 6), 0);
  EXPECT_EQ(Cells(), "[0-2]ab/[10-80]$[0-2]gh/[4-8]XY[10-80]$[0-2]mn[10-80]$XY/ZW");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Cells(), kDrawn);
  // Both plain lines: the second would land on the lower edge's line, which has no cell there
  // (-100, which the paste reports as 0x01010001).
  EXPECT_EQ(Run(Block(0, 2, 3, 4), range_op::kCopy), 1);
  EXPECT_EQ(PasteAt(1, 6), 0x01010001);
  EXPECT_EQ(Cells(), kDrawn);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block cut over the "gh" and "kl" cells carries both cells' texts with
// their tags and the row between them: pasted back it fills each cell
// again; pasted one cell on, its border lands inside the target's cell and
// each text goes into the cell it lands on; at a line's start it is refused.
// Each paste is one undo step.
TEST_F(KeisenBlockTest, ABlockOverRuledCellsIsPastedIntoTheTargetsCellsCellByCell) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the cut puts its own block there
  const std::string cut = "[0-2]ab/[10-80]$[0-2]/[4-8][10-80]$[0-2]mn[10-80]$XY/ZW";
  EXPECT_EQ(Run(Block(0, 8, 1, 1), range_op::kCut), 1);
  ASSERT_EQ(Cells(), cut);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  EXPECT_EQ(PasteAt(1, 2), 0);
  EXPECT_EQ(Cells(), kDrawn);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Cells(), cut);
  // The border between the two cells goes with them: "kl" goes into the cell right of it.
  EXPECT_EQ(PasteAt(1, 6), 0);
  EXPECT_EQ(Cells(), "[0-2]ab/[10-80]$[0-2]/[4-6]gh[10-80]kl$[0-2]mn[10-80]$XY/ZW");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  // At a line's start the block's odd half-column offset leaves it no room: refused whole.
  EXPECT_NE(PasteAt(3, 0), 0);
  EXPECT_EQ(Cells(), cut);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block dragged from the "kl" cell into the cell right of it: the source
// cell is cleared first, the text goes into the cell at the drop place, and
// one undo step takes both back.
TEST_F(KeisenBlockTest, ABlockDraggedBetweenRuledCellsLeavesItsCellAndFillsTheOther) {
  EXPECT_EQ(DragBlock(Block(6, 8, 1, 1), 1, 12), 1);
  EXPECT_EQ(Cells(), "[0-2]ab/[10-80]$[0-2]gh/[4-8][10-80]kl$[0-2]mn[10-80]$XY/ZW");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Cells(), kDrawn);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block over ruled cells brings its lines' rows along: on plain lines it
// makes them ruled lines of their own, the cells' texts in the cells its
// rows make, what stood left of the block kept; on a ruled line with
// another grid its borders replace those under the block. Each paste is one
// undo step.
TEST_F(KeisenBlockTest, ABlockOverRuledCellsBringsItsRowsToPlainLinesAndOtherGrids) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own block there
  const struct {
    std::int32_t first, end, line, lastLine;  // the copied block
    std::int32_t toLine, toColumn;            // the paste place
    const char* text;
  } cases[] = {
      // The whole box onto the plain lines and the line after them: a copy
      // of it, the first cell's line feed kept as the box keeps it.
      {0, 12, 0, 2, 3, 1, "[0-2]ab/[10-80]$[0-2]gh/[4-8]kl[10-80]$[0-2]mn[10-80]$"
                          "[0-2]ab/[10-80]$[0-2]gh[4-8]kl[10-80]$[0-2]mn[10-80]$"},
      // Two half columns on: "XY" stays left of the block, in the new first cell.
      {0, 12, 0, 2, 3, 3, "[0-2]ab/[10-80]$[0-2]gh/[4-8]kl[10-80]$[0-2]mn[10-80]$"
                          "[0-4]XYab/[12-80]$[0-4]ZWgh[6-10]kl[12-80]$[0-4]  mn[12-80]$"},
      // The middle row into itself, two half columns on: the border at 9 under the block gives way to the block's.
      {0, 12, 1, 1, 1, 7, "[0-2]ab/[10-80]$[0-2]gh/[4-6]gh[8-12]kl[14-80]$[0-2]mn[10-80]$XY/ZW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(Block(c.first, c.end, c.line, c.lastLine), range_op::kCopy), 1);
    EXPECT_EQ(PasteAt(c.toLine, c.toColumn), 0);
    EXPECT_EQ(Cells(), c.text);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(Cells(), kDrawn);
    static_cast<void>(control_->GetEditPublic()->GetRangeList()->ReleaseAll());  // the next case makes its own
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// The rows a pasted block makes are the copied rows, line for line, shifted
// by the paste's half columns, with the lines' looks.
TEST_F(KeisenBlockTest, ThePastedRowsAreTheCopiedRowsShiftedToThePastePlace) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own block there
  EXPECT_EQ(Run(Block(0, 12, 0, 2), range_op::kCopy), 1);
  EXPECT_EQ(PasteAt(3, 3), 0);
  const auto row = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    CEditTextKeisenCells cells(text);
    CKeisenGrid grid;
    EXPECT_EQ(grid.LoadLine(cells, line), 1);
    EXPECT_EQ(grid.ReadRow(), 1) << "line " << line << " has a row of its own length";
    std::vector<std::pair<std::uint16_t, KeisenStyle>> out;
    // A side's look means something only where the side is set.
    for (std::int32_t x = 0; x < grid.Count(); ++x) {
      out.emplace_back(grid.Flags(x), grid.HasHorizontal(x, 1) ? grid.StyleOf(x, 2) : KeisenStyle{});
    }
    return out;
  };
  for (std::int32_t line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    auto source = row(line);
    const auto pasted = row(line + 3);
    ASSERT_EQ(source.size(), pasted.size());
    source.insert(source.begin(), 2, {});
    source.resize(pasted.size());
    EXPECT_EQ(pasted, source);
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// The whole box dragged onto the plain lines below it: its cells are
// emptied first (their borders stay), then its rows and texts make the
// table at the drop place, "XY" and "ZW" kept left of it; one undo step
// takes both back.
TEST_F(KeisenBlockTest, ABoxDraggedOntoPlainLinesEmptiesItsCellsAndMakesItsRowsThere) {
  EXPECT_EQ(DragBlock(Block(0, 12, 0, 2), 3, 3), 1);
  EXPECT_EQ(Cells(), "[0-2]/[10-80]$[0-2]/[4-8][10-80]$[0-2][10-80]$"
                     "[0-4]XYab/[12-80]$[0-4]ZWgh[6-10]kl[12-80]$[0-4]  mn[12-80]$");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Cells(), kDrawn);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// The block on the clipboard as the older generation writes it: offered
// as "Mavo７ブロック単位" alone, its properties under "PastePropaties" with
// nine words a line (no all-cells word).
class OlderBlockOffer final : public platform::DataSource {
 public:
  static bool Put(CEditPublic& edit) {
    platform::IDataObject* board = nullptr;
    if (platform::OleGetClipboard(&board) != platform::S_OK || !board) return false;
    platform::ComPtr<platform::IDataObject> data;
    data.Attach(board);
    platform::FormatEtc asked;
    asked.format = edit.ClipboardFormat(kCurrentBlock);
    asked.tymed = platform::TYMED_ISTORAGE;
    platform::StgMedium current;
    if (platform::Failed(data.Get()->GetData(asked, &current)) || !current.storage) return false;
    platform::StgMedium older;
    older.tymed = platform::TYMED_ISTORAGE;
    constexpr std::uint32_t kCreate = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    if (platform::CreateMemoryCompoundFile(kCreate, &older.storage) != platform::S_OK ||
        current.storage->CopyTo(*older.storage, {u"PasteProperty"}) != platform::S_OK) {
      return false;
    }
    std::shared_ptr<platform::Stream> in;
    std::shared_ptr<platform::Stream> out;
    if (current.storage->OpenStream(u"PasteProperty", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &in) !=
            platform::S_OK ||
        older.storage->CreateStream(u"PastePropaties", kCreate, &out) != platform::S_OK) {
      return false;
    }
    std::vector<std::uint8_t> words(65536);
    std::uint32_t read = 0;
    if (platform::Failed(in->Read(words.data(), static_cast<std::uint32_t>(words.size()), &read))) return false;
    words.resize(read);
    const auto word = [&](std::size_t i) { return (words[2 * i] << 8) | words[2 * i + 1]; };
    const std::size_t lines = word(6);
    std::vector<std::uint8_t> written(words.begin(), words.begin() + 20);
    for (std::size_t k = 0; k < lines; ++k) {
      const auto line = words.begin() + static_cast<std::ptrdiff_t>(20 + 20 * k);
      written.insert(written.end(), line, line + 18);
    }
    written.insert(written.end(), words.begin() + static_cast<std::ptrdiff_t>(20 + 20 * lines), words.end());
    if (out->Write(written.data(), static_cast<std::uint32_t>(written.size())) != platform::S_OK) return false;
    platform::ComPtr<OlderBlockOffer> offer;
    offer.Attach(new OlderBlockOffer);
    offer.Get()->CacheData(edit.ClipboardFormat(kOlderBlock), std::move(older));
    return platform::OleSetClipboard(offer.Get()) == platform::S_OK;
  }

 private:
  static constexpr int kCurrentBlock = 1;
  static constexpr int kOlderBlock = 4;
};

// A block copied over ruled cells, over plain lines and over both, offered
// as the older generation's block alone, pastes through IEdit.Paste as the
// current generation's does, in one undo step.
TEST_F(KeisenBlockTest, AnOlderGenerationsBlockPastesAsTheCurrentOne) {
  const struct {
    std::int32_t first, end, line, lastLine;  // the copied block
    std::int32_t toLine, toColumn;            // the paste place
  } cases[] = {
      {0, 8, 1, 1, 1, 6},   // two cells into the cells one on
      {0, 2, 3, 3, 1, 6},   // a plain line into a cell
      {0, 12, 0, 2, 3, 3},  // the whole box onto plain lines
      {0, 4, 3, 4, 3, 2},   // plain lines onto plain lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.first));
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own block there
    EXPECT_EQ(Run(Block(c.first, c.end, c.line, c.lastLine), range_op::kCopy), 1);
    EXPECT_EQ(PasteAt(c.toLine, c.toColumn), 0);
    const std::string current = Cells();
    EXPECT_NE(current, kDrawn);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    ASSERT_EQ(Cells(), kDrawn);
    ASSERT_TRUE(OlderBlockOffer::Put(*control_->GetEditPublic()));
    EXPECT_EQ(PasteAt(c.toLine, c.toColumn), 0);
    EXPECT_EQ(Cells(), current);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(Cells(), kDrawn);
    static_cast<void>(control_->GetEditPublic()->GetRangeList()->ReleaseAll());  // the next case makes its own
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// The caret tells the sheets' scroll rules whether its line holds ruled-line
// cells (they then look further ahead) and what spacing follows the line.
TEST_F(KeisenControlTest, TheCaretsScrollFactsTellARuledLineFromAPlainOne) {
  ASSERT_NO_FATAL_FAILURE(DrawBox(1, 1, 3, 4));
  CaretScrollSource* source = control_->GetViewCaret()->Facts();
  ASSERT_NE(source, nullptr);
  Place(0, 0);
  const CaretScrollFacts plain = source->GetCaretScrollFacts();
  EXPECT_TRUE(plain.present);
  EXPECT_FALSE(plain.ruledLine);
  EXPECT_GT(plain.lineSpacing, 0) << "the gap after a plain line of the default spacing";
  int ruled = 0;
  for (std::int32_t line = 1; line <= 2; ++line) {
    Place(line, 0);
    if (source->GetCaretScrollFacts().ruledLine) ++ruled;
  }
  EXPECT_GT(ruled, 0) << "the box's lines carry its cells";
}

// A ruled line drawn by the keys is painted on the sheet along its row: the
// rows of pixels that the paint darkens from end to end lie within the
// caret's line, and nowhere else.
class KeisenPaintTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    testing::TypeAtEnd(*control_, u"abcdef\nghijkl\nmnopqr");
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  // The longest run of dark pixels in each pixel row of the painted sheet.
  std::vector<std::int32_t> DarkRuns(CVantSheet& sheet) {
    EXPECT_EQ(sheet.Draw(nullptr, 1, 1), 1);
    std::vector<std::int32_t> runs;
    EXPECT_TRUE(platform::DrawOnWindowImage(sheet.Window(), [&](platform::WindowPixels& image) {
      for (std::int32_t y = 0; y < image.height; ++y) {
        std::int32_t run = 0, longest = 0;
        for (std::int32_t x = 0; x < image.width; ++x) {
          const std::uint32_t p = image.pixels[y * image.stride + x];
          const bool dark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 160;
          run = dark ? run + 1 : 0;
          longest = std::max(longest, run);
        }
        runs.push_back(longest);
      }
    }));
    return runs;
  }
};

TEST_F(KeisenPaintTest, ALineDrawnByTheKeysIsPaintedAlongItsRow) {
  auto* sheet = dynamic_cast<CVantSheet*>(control_->GetTileManager()->ActivePane()->GetSheet());
  ASSERT_NE(sheet, nullptr);
  CEditCaret& caret = *control_->GetEditPublic()->GetCaret();
  ASSERT_EQ(caret.SetLocation(0, 1, CEditCaret::kPlaceByMove), 1);
  Pump();
  // The caret's line in the sheet's pixels.
  CViewCaret* holder = control_->ImeCaretHolder();
  ASSERT_NE(holder, nullptr);
  const platform::WindowPoint top = holder->ClientPosition();
  const platform::WindowRect extent = sheet->ToDeviceRect({0, 0, 1, holder->RequestedHeight()});
  const std::int32_t bottom = top.y + (extent.bottom - extent.top);
  ASSERT_GT(bottom, top.y);
  const std::vector<std::int32_t> before = DarkRuns(*sheet);

  control_->SetSubMode(5);
  Press(platform::VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_TRUE(text.Lines().IsKeisenLine(1)) << "the keys drew the line";
  }
  const std::vector<std::int32_t> after = DarkRuns(*sheet);
  ASSERT_EQ(after.size(), before.size());
  // A line across the row's columns: longer than any glyph of the text.
  constexpr std::int32_t kLong = 40;
  std::vector<std::int32_t> drawn;
  for (std::size_t y = 0; y < after.size(); ++y) {
    if (after[y] >= kLong && before[y] < kLong) drawn.push_back(static_cast<std::int32_t>(y));
  }
  ASSERT_FALSE(drawn.empty()) << "no ruled line painted";
  for (const std::int32_t y : drawn) {
    EXPECT_GE(y, top.y - 1) << "above the caret's line";
    EXPECT_LE(y, bottom + 1) << "below the caret's line";
  }
}

// In ruled-line drawing status flag 50 is down exactly where a free line or
// a brace ends: the grid caret moved by the arrows or set on the grid, and
// the piece's end taken away by the maker.
TEST_F(KeisenControlTest, FlagFiftyIsDownOnlyWhereAPieceEndsUnderTheGridCaret) {
  constexpr std::uint32_t kFlagNoPieceEnd = 50;
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  platform::IUvraObject& maker = Maker(4);  // straight free lines
  ASSERT_EQ(control_->EditMode(), 2);
  GridTo(1, 1);
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagNoPieceEnd)) << "no piece yet";
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  GridTo(1, 5);
  ASSERT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
  ASSERT_EQ(CallOf(maker, u"Draw").ToLong(), 0);

  // The arrows step whole columns from the row's start past the line's far end.
  GridTo(1, 0);
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagNoPieceEnd));
  const bool expected[] = {false, true, true, true, false, true};  // columns 1 to 6
  for (std::int32_t column = 1; column <= 6; ++column) {
    Press(platform::VK_RIGHT);
    const CEditLocation& at = Caret().GetLocation();
    ASSERT_EQ(std::make_pair(at.line, at.column), std::make_pair(1, column));
    EXPECT_EQ(control_->IsStatusFlagSet(kFlagNoPieceEnd), expected[column - 1]) << column;
  }
  // Beside an end: its second half, its lower boundary, the next line.
  struct Place {
    const char* name;
    std::int32_t line, column, half, lower;
    bool flag;
  } places[] = {
      {"the end", 1, 5, 0, 0, false},   {"its second half", 1, 5, 1, 0, true},
      {"its lower edge", 1, 5, 0, 1, true}, {"the next line", 2, 5, 0, 0, true},
      {"the start", 1, 1, 0, 0, false},
  };
  for (const Place& p : places) {
    CEditLocation at = Caret().GetLocation();
    at.line = p.line;
    at.column = p.column;
    at.halfCell = p.half;
    at.columnOffset = p.lower;
    Caret().SetGridLocation(at);
    EXPECT_EQ(control_->IsStatusFlagSet(kFlagNoPieceEnd), p.flag) << p.name;
  }
  // Once the piece is gone its ends raise the flag too.
  EXPECT_EQ(CallOf(maker, u"DeleteDiagramOnEdge", {2}).ToLong(), 0);
  GridTo(1, 5);
  EXPECT_TRUE(control_->IsStatusFlagSet(kFlagNoPieceEnd));
  static_cast<void>(CallOf(maker, u"Delete"));  // its answer is TRUE
  EXPECT_FALSE(control_->IsStatusFlagSet(kFlagNoPieceEnd)) << "the mode's end lowers it";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A script's modifier tells the host the width of its change as the arrows
// carry the caret: xovKeisenModifyGuidance with the direction (1 rows, 2
// columns) and the lines or columns spanned, start and caret both counted;
// 0 when the end is set, when the change is made and when the start is dropped.
TEST_F(KeisenControlTest, TheModifierGuidesTheHostByTheWidthOfItsChange) {
  DrawBox(0, 1, 2, 5);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  automation::MacroValue made;
  ASSERT_EQ(Call(u"CreateKeisenModify", {1, 1}, made), platform::S_OK);
  platform::IUvraObject& modifier = Held(std::move(made));
  // Each event's two arguments, as "direction size".
  const auto guidance = [&] {
    std::vector<std::string> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == 16 && e.args.size() == 2) out.push_back(e.args[0].substr(3) + " " + e.args[1].substr(3));
    }
    sink_.events.clear();
    return out;
  };
  struct Case {
    const char* name;
    std::int32_t operation;  // IKeisenModify.Operation
    std::uint16_t key;
    bool made;  // the change made, else the start dropped
    std::vector<std::string> moving;
  } cases[] = {
      {"rows made", 1, platform::VK_DOWN, true, {"1 2", "1 3"}},
      {"columns made", 2, platform::VK_RIGHT, true, {"2 2", "2 3"}},
      {"rows dropped", 1, platform::VK_DOWN, false, {"1 2", "1 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOf(modifier, u"Operation", c.operation);
    GridTo(1, 2);
    static_cast<void>(guidance());
    EXPECT_EQ(LongOf(modifier, u"ChangeWidth"), 0) << "idle";
    EXPECT_EQ(CallOf(modifier, u"SetStartPosition").ToLong(), 0);
    EXPECT_EQ(guidance(), (std::vector<std::string>{std::to_string(c.operation) + " 1"}));
    std::vector<std::string> moving;
    for (int step = 0; step < 2; ++step) {
      Press(c.key);
      for (std::string& g : guidance()) moving.push_back(std::move(g));
    }
    EXPECT_EQ(moving, c.moving);
    EXPECT_EQ(LongOf(modifier, u"ChangeWidth"), 3);
    const std::vector<std::string> zero{std::to_string(c.operation) + " 0"};
    if (c.made) {
      EXPECT_EQ(CallOf(modifier, u"SetEndPosition").ToLong(), 0);
      EXPECT_EQ(guidance(), zero) << "end";
      EXPECT_EQ(CallOf(modifier, u"Modify").ToLong(), 0);
      EXPECT_EQ(guidance(), zero) << "made";
      ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
      ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    } else {
      EXPECT_TRUE(CallOf(modifier, u"ResetStartPosition").ToBool());
      EXPECT_EQ(guidance(), zero) << "dropped";
    }
    EXPECT_EQ(LongOf(modifier, u"State"), 1);
  }
  static_cast<void>(CallOf(modifier, u"Delete"));  // the mode ends; the object goes with held_
}

// A polyline drawn as a user draws it: the start taken by name, the arrows
// carrying the caret (a step back along the leg adds no corner, a turn adds
// the place it turns at), the end and the drawing by name. The legs lie in
// the rows of their lines, and one undo takes the whole line back.
TEST_F(KeisenControlTest, APolylineDrawnWithTheArrowsLaysItsLegsInOneUndoStep) {
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  platform::IUvraObject& maker = Maker(2);
  platform::IUvraObject& corners = Held(GetOf(maker, u"Corners"));
  GridTo(0, 1);
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  for (const auto& [key, corner] : {std::pair{platform::VK_RIGHT, 0}, std::pair{platform::VK_RIGHT, 0},
                                    std::pair{platform::VK_RIGHT, 0}, std::pair{platform::VK_LEFT, 0},
                                    std::pair{platform::VK_DOWN, 1}, std::pair{platform::VK_DOWN, 1}}) {
    Press(key);
    EXPECT_EQ(LongOf(corners, u"Count"), corner);
  }
  ASSERT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
  ASSERT_EQ(CallOf(maker, u"Draw").ToLong(), 0);
  static_cast<void>(CallOf(maker, u"Delete"));
  // Each line's centre horizontals and full verticals, by row place.
  const auto row = [this](std::int32_t line) { return RowMarks(line); };
  // Along line 0 from column 1 to column 3 (row places 3 to 7), where it turned, then down to line 2.
  EXPECT_EQ(row(0), "h3 h4 h5 h6 v7 ");
  EXPECT_EQ(row(1), "v7 ");
  EXPECT_EQ(row(2), "v7 ");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(row(0), "");
}

// A ready-made table in a box that cannot place all its rows (made lower
// after drawing): in the ruled-line mode a line put in under the lower
// boundary of a row the box shows goes in with the table's verticals; under
// the boundary of the box's last placed row the table refuses, and nothing
// changes (the editing member's answer maps that refusal to 0).
// A brace or a free line repeated by the maker where its far end would lie
// past the columns of the row, below the text's end: the ruled-line part
// checks the two ends first, so the refusal (0x01011773) is all that
// happens: the host is told once, the text does not grow for it and the
// document stays unchanged and unmarked, no wait is announced, the maker is
// back at its start, and the next repeat where the piece fits draws it in
// one undo step. A free line drawn so at once is refused as early.
TEST_F(KeisenControlTest, APieceRepeatedWhereItsEndLeavesTheRowIsRefusedBeforeAnythingChanges) {
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  const struct {
    const char* name;
    std::int32_t operation;  // 3 brace, 4 free line
    std::int32_t refusedColumn;
  } cases[] = {
      // The line runs 4 columns on: from column 37 it would end on column 41.
      {"free line", 4, 37},
      // A tall brace repeats one column wide: from column 39 it would end on column 40.
      {"brace", 3, 39},
  };
  auto* pieces = dynamic_cast<CKeisenManager*>(control_->GetKeisenStore());
  ASSERT_NE(pieces, nullptr);
  const std::int32_t lastLine = control_->GetPartFlow(0)->GetLastLineIndex();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::IUvraObject& maker = Maker(c.operation);
    GridTo(0, 1);
    ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
    GridTo(2, 5);
    ASSERT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
    ASSERT_EQ(CallOf(maker, u"Draw").ToLong(), 0);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    const std::int32_t drawn = pieces->GetPieceCount();
    const std::u16string before = testing::MainTextOf(*control_);
    control_->ClearModified();
    sink_.events.clear();

    // The far end two lines below the text's last line and past the row's columns.
    GridTo(2, c.refusedColumn);
    EXPECT_EQ(CallOf(maker, u"Repeat").ToLong(), 0x01011773);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{0x01011773}));
    for (const RecordingSink::Event& e : sink_.events) EXPECT_NE(e.dispid, kEventWaitGuidance) << "no wait";
    EXPECT_EQ(pieces->GetPieceCount(), drawn);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
    EXPECT_EQ(control_->GetPartFlow(0)->GetLastLineIndex(), lastLine) << "no line made for it";
    EXPECT_FALSE(control_->IsControlModified());
    EXPECT_EQ(LongOf(maker, u"State"), 1);

    GridTo(0, 10);
    EXPECT_EQ(CallOf(maker, u"Repeat").ToLong(), 0);
    EXPECT_EQ(pieces->GetPieceCount(), drawn + 1);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(pieces->GetPieceCount(), drawn);
    static_cast<void>(CallOf(maker, u"Delete"));
  }

  // Drawn so at once, the piece is refused as early.
  platform::IUvraObject& maker = Maker(4);
  const std::int32_t drawn = pieces->GetPieceCount();
  const std::u16string before = testing::MainTextOf(*control_);
  control_->ClearModified();
  GridTo(2, 37);
  ASSERT_EQ(CallOf(maker, u"SetStartPosition").ToLong(), 0);
  GridTo(4, 40);  // the pieces' extra column past the row
  ASSERT_EQ(CallOf(maker, u"SetEndPosition").ToLong(), 0);
  EXPECT_EQ(CallOf(maker, u"Draw").ToLong(), 0x01011773);
  EXPECT_EQ(pieces->GetPieceCount(), drawn);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(control_->GetPartFlow(0)->GetLastLineIndex(), lastLine);
  EXPECT_FALSE(control_->IsControlModified());
  static_cast<void>(CallOf(maker, u"Delete"));
}

TEST_F(KeisenControlTest, InABoxATableRefusesALinePutInUnderItsLastPlacedRow) {
  platform::IUvraObject& box = AddBox(u"table", {2, 20, 40, 40});
  ASSERT_EQ(platform::MacroCallByName(box, u"Activate", platform::kInvokeMethod, nullptr, 0, held_.emplace_back()),
            platform::S_OK);
  testing::TypeAtCaret(*control_, u"a\nb\nc\nd");
  const auto part = static_cast<std::uint16_t>(Caret().GetPartNumber());
  ASSERT_NE(part, 0);
  Place(0, 0);
  {
    platform::IUvraObject& maker = Maker(1);
    EXPECT_TRUE(CallOf(maker, u"DrawRegularForm", {1, 30, 2, 0}).ToBool());
    static_cast<void>(CallOf(maker, u"Delete"));
  }
  PutOf(box, u"Height", 10);
  Pump();
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  CTextFlow* flow = control_->GetPartFlow(part);
  ASSERT_NE(flow, nullptr);
  const std::int32_t placed = flow->GetLastPlacedLine();
  ASSERT_GT(placed, 2);
  ASSERT_LT(placed, 20) << "the box places only the table's first rows";
  const auto length = [&] {
    CEditText text(control_->GetEditPublic());
    return text.SelectPart(part) == 1 ? text.GetTextLength() : -1;
  };
  const std::int32_t before = length();
  platform::IUvraObject& maker = Maker(1);  // the ruled-line mode for the grid caret
  for (const auto& [line, refused] : {std::pair{placed - 1, false}, std::pair{placed, true}}) {
    SCOPED_TRACE(line);
    CEditLocation at = Caret().GetLocation();
    at.line = line;
    at.column = 1;
    at.halfCell = 0;
    at.columnOffset = 1;  // on the row's lower boundary
    Caret().SetGridLocation(at);
    automation::MacroValue r;
    ASSERT_EQ(Call(u"InsertLine", {1, 1}, r), platform::S_OK);
    if (refused) {
      EXPECT_EQ(length(), before) << "no line went in";
    } else {
      EXPECT_GT(length(), before);
      ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
      ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
      EXPECT_EQ(length(), before);
    }
  }
  static_cast<void>(CallOf(maker, u"Delete"));
}

}  // namespace
}  // namespace mavo::ovmavo

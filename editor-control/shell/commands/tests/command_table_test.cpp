#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/scripted_mouse_host.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/document_model.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/editing/key_contexts.h"
#include "editor-control/editing/mark_list.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/commands/command_handlers.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/keys/host_keys.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/beep.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using Strings = std::vector<std::string>;

// ---- The table -----------------------------------------------------------------

TEST(CommandTable, Binds254IdentifiersServedBy248Handlers) {
  const auto rows = CommandRows();
  ASSERT_EQ(rows.size(), 254u);
  std::size_t own = 0, inRange = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(rows[i - 1].id, rows[i].id);
    }
    if (rows[i].sharesHandlerOf == 0) ++own;
    if (rows[i].id >= 32768 && rows[i].id <= 33196) ++inRange;
  }
  EXPECT_EQ(own, 248u);
  EXPECT_EQ(inRange, 252u);
  EXPECT_NE(FindCommandRow(2042), nullptr);
  EXPECT_NE(FindCommandRow(30724), nullptr);
  EXPECT_EQ(FindCommandRow(32767), nullptr);
  EXPECT_EQ(FindCommandRow(33197), nullptr);
}

TEST(CommandTable, RowsCarryTheirHandlerChecksAndStatements) {
  struct Case {
    std::uint16_t id;
    CommandHandler handler;
    std::vector<std::int32_t> args;
    std::uint32_t checks;
    std::vector<std::vector<std::int32_t>> record;  // function, then arguments
    std::uint16_t shares;
  } cases[] = {
      {32771, &CmdMove, {10, 0}, 0, {{1356, 2}}, 0},
      {32960, &CmdMove, {15, 2}, kCheckNoJump | kCheckHoldClear, {{1369, 1}}, 0},
      {33110, &CmdMove, {10, 0}, kCheckRecordOutside13, {{1356, 2}}, 0},
      {32896, &CmdKeyMove, {2, 0}, 0, {{1353, 1}}, 0},
      {32791, &CmdInsertLine, {0}, kCheckNoKeisenEdit | kCheckDocBit1, {{1185, 1, 1}}, 0},
      {33044, &CmdReleasePageBreak, {1}, 0, {{1213}}, 0},
      {32875, &CmdCancelFrameOperation, {}, 0, {{static_cast<std::int32_t>(0x80000002)}, {22}}, 0},
      {32797, &CmdRunRangeListOperation, {1}, kCheckDocBit29 | kCheckDocBit0, {{1223}}, 0},
      {30724, &CmdHostKey, {VK_F6, 3}, 0, {}, 0},
      {33143, &CmdHostKey, {VK_J, 2}, kCheckNoFrameBusy, {}, 0},
      {33148, &CmdHostKey, {VK_S, 2}, kCheckFrameIdleFree, {}, 0},
      {33157, &CmdHostKey, {}, 0, {}, 33132},
      {32799, &CmdNothing, {}, 0, {}, 0},
      {33167, &CmdNothing, {}, 0, {}, 32799},
      {33059, &CmdScrollOtherPane, {WM_VSCROLL, 1}, kCheckNoKeisenEdit, {{1380, 1}}, 0},
  };
  for (const auto& c : cases) {
    const CommandRow* row = FindCommandRow(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->handler, c.handler) << c.id;
    if (c.shares) {
      EXPECT_EQ(row->sharesHandlerOf, c.shares) << c.id;
      continue;
    }
    for (std::size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(row->args[i], c.args[i]) << c.id << " arg " << i;
    EXPECT_EQ(row->checks, c.checks) << c.id;
    ASSERT_EQ(row->recordCount, c.record.size()) << c.id;
    for (std::size_t s = 0; s < c.record.size(); ++s) {
      EXPECT_EQ(row->record[s].function, c.record[s][0]) << c.id;
      ASSERT_EQ(row->record[s].count + 1u, c.record[s].size()) << c.id;
      for (std::size_t a = 1; a < c.record[s].size(); ++a) EXPECT_EQ(row->record[s].args[a - 1], c.record[s][a]);
    }
  }
}

// ---- Through the window -----------------------------------------------------------

// Keeps macro statements as "function(a, b)" and every other event as
// "dispid:arg,arg".
class StatementSink final : public IOVMavoEvents {
 public:
  HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }
  HRESULT Invoke(std::int32_t dispid, MacroValueRecord* args, std::uint32_t count) override {
    if (dispid == kEventMacroRecord && count == 2) {
      statements.push_back(std::to_string(args[0].payload.i32) + "(" + Elements(args[1]) + ")");
      if (caret) repeatingAtStatement.push_back(caret->IsRepeating());
      return S_OK;
    }
    std::string text = std::to_string(dispid) + ":";
    for (std::uint32_t i = 0; i < count; ++i) text += (i ? "," : "") + RecordingSink::Describe(args[i]);
    events.push_back(text);
    return S_OK;
  }
  // Elements from the lower bound, each with its index when it is not the next one.
  static std::string Elements(const MacroValueRecord& array) {
    if (MacroTypeOf(array.tag) != kMacroArray) return "not an array";
    std::string text;
    std::int32_t expected = MacroArrayLowerBound(array);
    MacroArrayVisit(array, [&](std::int32_t index, std::u16string_view, const MacroValueRecord& e) {
      if (!text.empty()) text += ", ";
      if (index != expected) text += "[" + std::to_string(index) + "]";
      expected = index + 1;
      if (MacroTypeOf(e.tag) == kMacroLong) {
        text += std::to_string(e.payload.i32);
      } else if (MacroTypeOf(e.tag) == kMacroString) {
        text += "'";
        for (std::uint32_t i = 0; i < e.payload.string->Length(); ++i) {
          const char16_t u = e.payload.string->Chars()[i];
          text += u < 0x80 ? std::string(1, static_cast<char>(u)) : "#" + std::to_string(u);
        }
        text += "'";
      } else if (MacroTypeOf(e.tag) == kMacroEmpty) {
        text += "empty";
      } else {
        text += RecordingSink::Describe(e);
      }
    });
    return text;
  }
  Strings statements;
  Strings events;
  // When set, whether the caret was marked as repeating at each statement.
  const CEditCaret* caret = nullptr;
  std::vector<bool> repeatingAtStatement;
};

class CommandTest : public ::testing::Test {
 public:  // the case tables set the state up through the fixture
  void SetUp() override {
    ResetWindowSystemForTests();
    ResetMessageBoxesForTests();
    UseManualClockForTests(1000);
    frame_ = CreateTestFrame({0, 0, 800, 600}, 0);
    control_ = NewVantorControl();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
    source->Release();
    hwnd_ = control_->CreateControlWindow(frame_, {0, 0, 400, 300});
    ASSERT_TRUE(hwnd_);
    SetFocus(hwnd_);
    Pump();
    Forget();
  }
  void TearDown() override {
    control_->Release();
    ResetKeyStateForTests();
    ResetWindowSystemForTests();
    UseSystemClock();
  }
  void Pump() {
    PumpUntilIdle([this](const MSG& m) { return control_->PreTranslateMessage(m); });
  }
  // "abc" typed into the empty text and listed as a range of a unit.
  void ListRange(int unit = kUnitCharacter) {
    EXPECT_EQ(control_->SetEditMode(1), 1);
    caretBefore_ = {Caret().GetLine(), Caret().GetColumn()};
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    ASSERT_NE(Edit().GetTextInput()->Input(Caret(), u"abc", 3), 0);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    ASSERT_EQ(Caret().StartRange(unit), 1);
    ASSERT_EQ(Caret().SetLocation(3, 0, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
    ASSERT_EQ(Caret().EndRange(0), 1);
  }
  // The text as it was before ListRange (a cut took "abc" already).
  void DropText() {
    Caret().CancelRanges(false, 0);
    CEditText text(&Edit());
    std::u16string head(3, u'\0');
    if (text.ReadUnits(0, 3, head.data()) == 3 && head == u"abc") {
      EXPECT_EQ(text.DeleteSpan(0, 3, true), 3);
    }
    EXPECT_EQ(Caret().SetLocation(caretBefore_.second, caretBefore_.first, CEditCaret::kPlaceAgain), 1);
  }
  std::pair<std::int32_t, std::int32_t> caretBefore_;
  void Forget() {
    CommandWorkersOf(*control_)->KeepFragment(u"", 0);
    sink_.statements.clear();
    sink_.events.clear();
    Edit().Requests().ClearRequests();
    Caret().Requests().ClearRequests();
    Edit().GetTextInput()->ClearError();
    Caret().SetStatus(0);
    TakeBeepCount();
    framesMark_ = LiveFrames();
    // Partway down, so that a scroll either way shows.
    if (CTileSheet* sheet = ActiveSheet()) {
      sheet->ScrollTo(0, 1000, nullptr, 1);
      scrollMark_ = sheet->GetScrollPosition().y;
    }
  }
  CTileSheet* ActiveSheet() {
    CTileChild* pane = Tiles().ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  std::int32_t scrollMark_ = 0;
  CFrameController& Frames() { return *CFrameController::Of(Edit().GetFrameController()); }
  std::int32_t LiveFrames() {
    CFrameTable* table = Frames().GetFrameTable();
    return table ? table->TotalFrameCount() : 0;
  }
  // A layout box anchored at the caret, the only frame selected.
  void SelectBox() {
    FrameSpec spec;
    spec.kind = CFrameBase::kLayoutBox;
    spec.width = 3000;
    spec.height = 2000;
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    const std::int32_t index = Frames().CreateFrameAt(spec);
    ASSERT_GE(index, 0);
    // The step ends as a member's does, and the box is laid out.
    if (FrameControllerHost* host = Frames().Host()) host->EndUndoStep();
    Pump();
    Frames().EndFrameSelection();
    ASSERT_TRUE(Frames().GetSelection().Select(index));
  }
  // An embedded-object frame 3000 x 2000 anchored in the text's first line,
  // the only frame selected; its object plays no part in a resize.
  void SelectObjectFrame() {
    CFrameTable& table = *Frames().GetFrameTable();
    const std::int32_t index = table.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject));
    ASSERT_GE(index, 0);
    table.SetSize(index, 3000, 2000);
    CEditText text(&Edit());
    ASSERT_TRUE(text.SelectPart(0));
    ASSERT_GT(text.InsertFrameAnchor(0, index, false, false), 0);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    CALayoutManager* layout = control_->GetLayoutManager();
    layout->ResetPageLayout();
    ASSERT_EQ(layout->FormatToPage(0, 0), 1);
    Pump();
    Frames().EndFrameSelection();
    ASSERT_TRUE(Frames().GetSelection().Select(index));
  }
  // Boxes made ahead, each selected in turn while it lives: making a box
  // after deleting one trips over a freed text store in the layout.
  void MakeBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_NO_FATAL_FAILURE(SelectBox());
      pool_.push_back(Frames().GetSelection().Indices().front());
    }
  }
  void SelectPooledBox() {
    Frames().EndFrameSelection();
    for (std::int32_t index : pool_) {
      if (Frames().GetFrameTable()->GetFrame(index)) {
        ASSERT_TRUE(Frames().GetSelection().Select(index));
        return;
      }
    }
    FAIL() << "no box left";
  }
  std::vector<std::int32_t> pool_;
  std::int32_t framesMark_ = 0;
  // A box selected and the operation prepared in frame editing, as a macro's
  // IFrameSelections.Create...Frame leaves it.
  void PrepareOperation(int operation, bool newBox = true) {
    if (newBox) {
      ASSERT_NO_FATAL_FAILURE(SelectBox());
    }
    ASSERT_EQ(control_->SetEditMode(6), 1);
    CFrameUnit* unit = Caret().GetFrameUnit();
    ASSERT_NE(unit, nullptr);
    unit->SetOperation(operation);
    ASSERT_EQ(unit->Enter(CFrameUnit::kOperation), 1);
  }
  // The command as the accelerators deliver it: posted, then the loop runs.
  void Command(std::uint16_t id) {
    PostMessage(hwnd_, WM_COMMAND, id, 0);
    Pump();
  }
  CEditPublic& Edit() { return *control_->GetEditPublic(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CTileManager& Tiles() { return *control_->GetTileManager(); }
  Strings AllRequests() {
    Strings all;
    for (const auto& r : Edit().Requests().Requests()) all.push_back("edit " + r);
    for (const auto& r : Caret().Requests().Requests()) all.push_back("caret " + r);
    // The typed-input workers answer with their refusal, which tells that
    // the command reached them; in the empty text most of them refuse.
    if (const std::int32_t error = Edit().GetTextInput()->GetError()) all.push_back("typing " + std::to_string(error));
    // So do the caret's move workers.
    if (const std::int32_t status = Caret().GetStatus()) all.push_back("caret status " + std::to_string(status));
    // The frame commands take frames out of the document.
    if (const std::int32_t gone = framesMark_ - LiveFrames(); gone > 0) all.push_back("frames deleted " + std::to_string(gone));
    // A copy or cut of the ranges leaves its fragment.
    const std::u16string& fragment = CommandWorkersOf(*control_)->Fragment();
    if (!fragment.empty()) all.push_back("fragment " + std::string(fragment.begin(), fragment.end()));
    // The scroll commands move the active pane.
    if (CTileSheet* sheet = ActiveSheet(); sheet && sheet->GetScrollPosition().y != scrollMark_) {
      all.push_back(sheet->GetScrollPosition().y > scrollMark_ ? "pane scrolled down" : "pane scrolled up");
    }
    return all;
  }
  // Three lines of text and the caret at a column of one, so that the moves can go somewhere.
  void TextToMoveIn(std::int32_t line, std::int32_t column) {
    const bool recording = control_->IsMacroRecording();
    control_->SetMacroRecording(false);
    if (testing::MainTextOf(*control_).rfind(u"abcd\nefgh\nijkl", 0) != 0) {
      ASSERT_EQ(Caret().SetLocation(0, 0, 0), 1);
      for (char16_t c : std::u16string_view(u"abcd\refgh\rijkl\r")) {
        if (c == u'\r') {
          PostMessage(hwnd_, WM_KEYDOWN, VK_RETURN, 1);
        } else {
          PostMessage(hwnd_, WM_CHAR, c, 1);
        }
        Pump();
      }
    }
    ASSERT_EQ(testing::MainTextOf(*control_).rfind(u"abcd\nefgh\nijkl", 0), 0u) << "the text to move in";
    ASSERT_EQ(Caret().SetLocation(column, line, 0), 1);
    control_->SetMacroRecording(recording);
    Forget();
  }
  struct Where {
    std::int32_t line, column;
    friend bool operator==(const Where&, const Where&) = default;
  };
  Where CaretAt() { return {Caret().GetLine(), Caret().GetColumn()}; }
  bool Asked(const std::string& request) {
    const Strings all = AllRequests();
    return std::find(all.begin(), all.end(), request) != all.end();
  }

  HWND frame_;
  HWND hwnd_;
  CVantorControl* control_ = nullptr;
  StatementSink sink_;
};

TEST_F(CommandTest, CommandsReachTheirEngineOperation) {
  struct Case {
    std::uint16_t id;
    std::string request;
  } cases[] = {
      {32771, "caret status 100"},             {32985, "caret status 100"},
      {32768, "typing 219"},                   {32778, "typing 5"},
      {32874, "typing 302"},                   {32986, "typing 221"},
      {32958, "typing 2"},                     {32792, "typing 303"},
      {32798, "fragment abc"},                 {32904, "frames deleted 1"},
      {32975, "pane scrolled down"},           {33046, "pane scrolled down"},
      {33141, "pane scrolled down"},  // as 33046
  };
  EXPECT_EQ(control_->SetEditMode(1), 1);
  for (const auto& c : cases) {
    if (c.id == 32798) ListRange();
    if (c.id == 32904) {
      ASSERT_NO_FATAL_FAILURE(SelectBox());
    }
    Forget();
    Command(c.id);
    EXPECT_TRUE(Asked(c.request)) << c.id << " wanted " << c.request << ", got "
                                  << ::testing::PrintToString(AllRequests());
    if (c.id == 32798) DropText();
  }
  // An inserted line is the one input of the empty text that succeeds. The
  // scrolls above carried the caret down the empty page: it starts at the top.
  Forget();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  Command(32791);
  EXPECT_EQ(testing::MainTextOf(*control_), u"\n");
  // Outside the text input modes the workers refuse first.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  Forget();
  Command(32768);
  EXPECT_TRUE(Asked("typing 101"));
  Command(2042);
  ASSERT_FALSE(Tiles().Commands().empty());
  EXPECT_EQ(Tiles().Commands().back(), 2042);
}

TEST_F(CommandTest, MoveCommandsMoveTheCaret) {
  struct Case {
    std::uint16_t id;
    Where from, to;
    bool range;
  } cases[] = {
      {32771, {0, 1}, {0, 4}, false},  // End
      {32772, {1, 3}, {1, 0}, false},  // Home
      {32965, {0, 0}, {0, 2}, true},   // the line's centre, extending
      {32820, {0, 2}, {1, 2}, false},  // key move down
      {32821, {2, 2}, {1, 2}, false},  // key move up
      {32794, {0, 2}, {1, 2}, true},   // Shift+Down extends
      {32796, {0, 2}, {0, 3}, true},   // Shift+Right extends
      {32785, {2, 3}, {0, 0}, false},  // to the text's start
      {33010, {0, 3}, {1, 0}, false},  // start of the next line
      {32983, {0, 0}, {0, 4}, false},  // next word
  };
  EXPECT_EQ(control_->SetEditMode(1), 1);
  for (const auto& c : cases) {
    TextToMoveIn(c.from.line, c.from.column);
    Caret().CancelRanges(false, 0x4);
    Command(c.id);
    EXPECT_EQ(CaretAt(), c.to) << c.id;
    EXPECT_EQ(Caret().HasOpenRange(), c.range) << c.id;
  }
}

TEST_F(CommandTest, VerticalWritingTurnsTheArrowsAndTheWordKeys) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(1, 2);
  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 1));
  ASSERT_EQ(Caret().SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
  ASSERT_TRUE(Caret().IsVerticalWriting());
  Command(32769);  // in vertical writing Down steps along the line
  EXPECT_EQ(CaretAt(), (Where{1, 3}));
  Command(32777);  // and Up back
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
  Command(32774);  // Right goes to the line before
  EXPECT_EQ(CaretAt(), (Where{0, 2}));
  Command(33171);  // Ctrl+Down: the next word
  EXPECT_EQ(CaretAt(), (Where{0, 4}));
  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 0));
  ASSERT_EQ(Caret().SetLocation(4, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_FALSE(Caret().IsVerticalWriting());
  Command(33173);  // Ctrl+Right: the next word in horizontal writing
  EXPECT_EQ(CaretAt(), (Where{1, 0}));
}

// Down in vertical writing steps along the line: it is recorded as the
// line-wise step, not as the step to the next line.
TEST_F(CommandTest, InVerticalWritingDownIsRecordedAsAStepAlongTheLine) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 1);
  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 1));
  ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_TRUE(Caret().IsVerticalWriting());
  control_->SetMacroRecording(true);
  Forget();
  Command(32769);
  control_->SetMacroRecording(false);
  EXPECT_EQ(sink_.statements, (Strings{"1354(1)"}));
  EXPECT_EQ(CaretAt(), (Where{0, 2}));
}

TEST_F(CommandTest, KeysReachCommandsThroughTheAccelerators) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  control_->SetMacroRecording(true);
  PostMessage(hwnd_, WM_KEYDOWN, VK_DELETE, 1);  // table 205: 32778
  Pump();
  SetKeyStateForTests(VK_CONTROL, true);
  PostMessage(hwnd_, WM_KEYDOWN, VK_K, 1);  // Ctrl+K: 32783, the sentence move the caret refuses
  Pump();
  SetKeyStateForTests(VK_CONTROL, false);
  EXPECT_EQ(AllRequests(), (Strings{"typing 5", "caret status 102"}));
  EXPECT_TRUE(sink_.statements.empty()) << "the refused deletion and move record nothing";
  TextToMoveIn(0, 1);
  PostMessage(hwnd_, WM_KEYDOWN, VK_END, 1);  // 32771
  Pump();
  EXPECT_EQ(CaretAt(), (Where{0, 4}));
  EXPECT_EQ(sink_.statements, (Strings{"1356(2)"}));
}

// Ctrl+Enter on a page reference goes to its target, on a numbering
// reference to its numbering and back, on a footnote mark to its text and
// back; each jump is recorded by the kind it went from. On plain text the key moves nothing and records nothing.
TEST_F(CommandTest, TheOpenKeyJumpsFromAnElementToItsCounterpartAndRecordsTheJump) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  const auto type = [this](std::u16string_view text) {
    for (const char16_t c : text) {
      PostMessage(hwnd_, c == u'\r' ? WM_KEYDOWN : WM_CHAR, c == u'\r' ? VK_RETURN : c, 1);
      Pump();
    }
  };
  const auto openKey = [this] {
    SetKeyStateForTests(VK_CONTROL, true);
    PostMessage(hwnd_, WM_KEYDOWN, VK_RETURN, 1);  // table 205: 32984
    Pump();
    SetKeyStateForTests(VK_CONTROL, false);
  };
  ASSERT_EQ(Caret().SetLocation(0, 0, 0), 1);
  type(u"ab");
  openKey();
  EXPECT_EQ(CaretAt(), (Where{0, 2}));
  // The numbering's header stands in the cell of the column it went in at.
  const CEditLocation numberingAt = Caret().GetLocation();
  const Where atNumbering = CaretAt();
  NumberingRecord numbering{0, -1, 0};
  ASSERT_EQ(Edit().ExecuteCommand(edit_command::kInsertNumbering, &numbering), 1);
  type(u"x\rsee ");
  ReferNumberingRecord reference{nullptr, &numberingAt};
  ASSERT_EQ(Edit().ExecuteCommand(edit_command::kInsertReferNumbering, &reference), 1);
  const Where onReference{1, 4};  // "see ", then the reference
  type(u"\rz");
  const Where atMark = CaretAt();
  ASSERT_EQ(atMark, (Where{2, 1}));
  FootnoteRecord footnote{nullptr, -1};
  ASSERT_EQ(Edit().ExecuteCommand(edit_command::kInsertFootnote, &footnote), 1);
  control_->SetMacroRecording(true);
  Forget();
  ASSERT_EQ(Caret().SetLocation(onReference.column, onReference.line, CEditCaret::kPlaceAgain), 1);
  openKey();
  EXPECT_EQ(CaretAt(), atNumbering);
  openKey();
  EXPECT_EQ(CaretAt(), onReference);
  EXPECT_EQ(sink_.statements, (Strings{"1332(1)", "1332(2)"}));
  Forget();
  ASSERT_EQ(Caret().SetLocation(atMark.column, atMark.line, CEditCaret::kPlaceAgain), 1);
  openKey();
  EXPECT_EQ(Caret().GetPartNumber(), CTextStoreTable::kFootnoteText);
  EXPECT_EQ(CaretAt(), (Where{0, 2})) << "after the note's head";
  // Back from the note's head.
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  openKey();
  EXPECT_EQ(Caret().GetPartNumber(), CTextStoreTable::kMainText);
  EXPECT_EQ(CaretAt(), atMark);
  EXPECT_EQ(sink_.statements, (Strings{"1328(1, 1)", "1328(2, 1)"}));
  // A page reference on a line of its own, to the start of the text.
  control_->SetMacroRecording(false);
  Command(32786);  // the end of the text
  type(u"\r");
  CEditLocation textStart = Caret().GetLocation();
  textStart.line = 0;
  textStart.column = 0;
  textStart.unitIndex = 0;
  ReferPageRecord pageReference{nullptr, nullptr, &textStart};
  ASSERT_EQ(Edit().ExecuteCommand(edit_command::kInsertReferPage, &pageReference), 1);
  control_->SetMacroRecording(true);
  Forget();
  ASSERT_EQ(Caret().SetLocation(0, 3, CEditCaret::kPlaceAgain), 1);
  openKey();
  EXPECT_EQ(CaretAt(), (Where{0, 0}));
  EXPECT_EQ(sink_.statements, (Strings{"1333()"}));
  Forget();
  ASSERT_EQ(Caret().SetLocation(2, 1, CEditCaret::kPlaceAgain), 1);
  openKey();
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
  EXPECT_TRUE(sink_.statements.empty());
  control_->SetMacroRecording(false);
}

TEST_F(CommandTest, TheDeleteKeyTakesTheSelectedFramesOutWhileCopyKeepsThem) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  const std::int32_t before = LiveFrames();
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_EQ(Frames().GetSelection().GetCount(), 1);
  control_->SetMacroRecording(true);
  Forget();
  // Ctrl+C copies the frames and leaves them (Ctrl+X has its own test).
  SetKeyStateForTests(VK_CONTROL, true);
  PostMessage(hwnd_, WM_KEYDOWN, VK_C, 1);
  Pump();
  SetKeyStateForTests(VK_CONTROL, false);
  EXPECT_EQ(LiveFrames(), before);
  EXPECT_EQ(Frames().GetSelection().GetCount(), 1);
  Forget();
  PostMessage(hwnd_, WM_KEYDOWN, VK_DELETE, 1);
  Pump();
  EXPECT_EQ(LiveFrames(), before - 1);
  EXPECT_EQ(Frames().GetSelection().GetCount(), 0);
  EXPECT_EQ(sink_.statements, (Strings{"1194()"}));
  // With nothing selected the key deletes nothing and records nothing.
  Forget();
  PostMessage(hwnd_, WM_KEYDOWN, VK_DELETE, 1);
  Pump();
  EXPECT_EQ(LiveFrames(), before - 1);
  EXPECT_TRUE(sink_.statements.empty());
}

TEST_F(CommandTest, ArrowKeysCarryAPreparedMoveWhichEnterHandsOnAndEscapeDrops) {
  const struct {
    WPARAM key;
    std::string event;
  } cases[] = {
      {VK_ESCAPE, "10:i4:0"},
      {VK_RETURN, "10:i4:1"},
  };
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  const std::int32_t box = Frames().GetSelection().GetAt(0);
  CFrameTable& table = *Frames().GetFrameTable();
  for (const auto& c : cases) {
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_TRUE(Frames().GetSelection().IsSelected(box) || Frames().GetSelection().Select(box));
    platform::WindowRect before{};
    ASSERT_TRUE(Frames().GetSelectionBounds(before));
    const std::int32_t h = table.GetHOffset(box), v = table.GetVOffset(box);
    // As a macro's CreateMoveFrame leaves it: frame editing, the move prepared.
    ASSERT_NO_FATAL_FAILURE(PrepareOperation(CFrameUnit::kMove, false));
    CFrameUnit* unit = Caret().GetFrameUnit();
    EXPECT_TRUE(Caret().IsFrameUnitBusy());
    EXPECT_FALSE(Caret().IsFrameUnitReady()) << "nothing began yet";
    EXPECT_EQ(control_->IsStatusFlagSet(131), 1) << "the control is locked";
    Forget();
    std::int32_t dx = 0, dy = 0;
    ASSERT_TRUE(Caret().GetStepSize(0, dx, dy));
    for (WPARAM key : {WPARAM{VK_RIGHT}, WPARAM{VK_DOWN}}) {
      PostMessage(hwnd_, WM_KEYDOWN, key, 1);
      Pump();
    }
    EXPECT_TRUE(unit->IsActive()) << "the first key began the move";
    EXPECT_TRUE(Caret().IsFrameUnitReady());
    platform::WindowRect ghost{};
    ASSERT_TRUE(unit->TrackedRect(ghost));
    EXPECT_EQ(ghost.left, before.left + dx);
    EXPECT_EQ(ghost.top, before.top + dy);
    PostMessage(hwnd_, WM_KEYDOWN, c.key, 1);
    Pump();
    ASSERT_FALSE(sink_.events.empty());
    EXPECT_EQ(sink_.events.back(), c.event) << c.key;
    EXPECT_EQ(table.GetHOffset(box), h) << "the keys alone apply nothing";
    EXPECT_EQ(table.GetVOffset(box), v);
    if (c.key == VK_RETURN) {
      // What a macro's Reflect does next: the move ended where the keys left it is applied.
      EXPECT_EQ(unit->Reflect(false, false, true), 1);
      Pump();
      EXPECT_EQ(table.GetHOffset(box), h + dx);
      EXPECT_EQ(table.GetVOffset(box), v + dy);
      EXPECT_EQ(control_->IsStatusFlagSet(131), 0) << "the lock goes with the operation";
    } else {
      EXPECT_FALSE(unit->IsActive());
      EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending);
      EXPECT_EQ(control_->IsStatusFlagSet(26), 0);
      EXPECT_EQ(control_->IsStatusFlagSet(131), 0) << "the lock is released";
    }
  }
}

TEST_F(CommandTest, ShiftArrowsResizeTheSelectedFrameFromItsActiveHandleAndEnterAppliesIt) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  platform::WindowRect before{};
  ASSERT_TRUE(Frames().GetSelectionBounds(before));
  ASSERT_EQ(control_->SetEditMode(6), 1);
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending) << "the selected frame waits";
  EXPECT_FALSE(Caret().IsFrameUnitBusy());
  // Space turns the handle clockwise, Shift+Space back: from the bottom-left
  // corner to the left side's middle and back.
  Command(33085);
  EXPECT_EQ(unit->GetActiveHandle(), 1);
  EXPECT_EQ(Caret().GetPagePoint().x, before.left) << "the caret went to the handle";
  Command(33086);
  EXPECT_EQ(unit->GetActiveHandle(), 64);
  control_->SetMacroRecording(true);
  Forget();
  std::int32_t dx = 0, dy = 0;
  ASSERT_TRUE(Caret().GetStepSize(0, dx, dy));
  Command(32895);  // Shift+Down
  control_->SetMacroRecording(false);
  EXPECT_TRUE(unit->IsActive());
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kResize);
  EXPECT_TRUE(Caret().IsFrameUnitBusy());
  // The resize is recorded with the handle's corner number, the step with its statement.
  EXPECT_EQ(sink_.statements, (Strings{"706(3)", "1352(1)"}));
  // The bottom edge follows the caret, which the page's line grid holds.
  platform::WindowRect ghost{};
  ASSERT_TRUE(unit->TrackedRect(ghost));
  EXPECT_EQ(ghost.bottom, Caret().GetPagePoint().y);
  EXPECT_GT(ghost.bottom, before.bottom);
  EXPECT_LE(ghost.bottom, before.bottom + dy);
  EXPECT_EQ(ghost.top, before.top);
  EXPECT_EQ(ghost.right, before.right);
  Command(32902);  // Enter
  Pump();
  const std::int32_t box = Frames().GetSelection().GetAt(0);
  std::int32_t width = 0, height = 0;
  ASSERT_TRUE(Frames().GetFrameTable()->GetFrameSize(box, width, height));
  EXPECT_EQ(width, before.right - before.left);
  EXPECT_EQ(height, ghost.bottom - before.top);
  EXPECT_FALSE(unit->IsActive());
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending);
  EXPECT_EQ(control_->EditMode(), 6) << "the frame stays selected";
}

// Tab and Shift+Tab in frame editing step the selection to the next and the
// previous frame in the table's order, round past either end, one frame at a time.
TEST_F(CommandTest, TabAndShiftTabStepTheFrameSelectionRoundTheFrames) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(MakeBoxes(3));
  ASSERT_EQ(pool_.size(), 3u);
  Frames().EndFrameSelection();
  ASSERT_TRUE(Frames().GetSelection().Select(pool_[0]));
  ASSERT_EQ(control_->SetEditMode(6), 1);
  const auto selected = [this] {
    const CFrameSelection& s = Frames().GetSelection();
    return s.GetCount() == 1 ? s.GetAt(0) : -1;
  };
  const struct {
    int command;
    std::size_t then;
  } steps[] = {{33079, 1}, {33079, 2}, {33079, 0}, {33080, 2}, {33080, 1}};
  for (const auto& step : steps) {
    Command(step.command);
    EXPECT_EQ(selected(), pool_[step.then]) << step.command;
    EXPECT_EQ(control_->EditMode(), 6);
  }
}

// An embedded object resized from a corner by Shift and the arrows keeps its
// proportions, as under the mouse: its bottom-left corner goes down a line
// and its left edge out by as much as the ratio asks; a layout box keeps its width.
TEST_F(CommandTest, ShiftArrowsFromACornerResizeAnObjectInProportion) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectObjectFrame());
  platform::WindowRect before{};
  ASSERT_TRUE(Frames().GetSelectionBounds(before));
  ASSERT_EQ(control_->SetEditMode(6), 1);
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->GetActiveHandle(), 64) << "the bottom-left corner";
  Command(32895);  // Shift+Down
  ASSERT_TRUE(unit->IsActive());
  EXPECT_TRUE(unit->KeepsProportions());
  platform::WindowRect ghost{};
  ASSERT_TRUE(unit->TrackedRect(ghost));
  const std::int64_t width = ghost.right - ghost.left;
  const std::int64_t height = ghost.bottom - ghost.top;
  ASSERT_GT(height, before.bottom - before.top);
  EXPECT_EQ(ghost.right, before.right) << "the right edge stays";
  EXPECT_LT(ghost.left, before.left) << "the left edge moves out with the bottom";
  // 3000 x 2000: the width follows the height at 3:2, to a unit.
  EXPECT_LE(std::abs(width * 2 - height * 3), 3) << width << "x" << height;
}

// Each prepared operation is recorded as it begins: a move without
// arguments, a zoom with its corner, a duplicate with its two counts; a
// duplicate dropped where the frames are is void (22) and makes no frame.
// The status flags follow the unit: 26 while an operation is chosen, 131
// while it is locked, 23 while a point is picked.
TEST_F(CommandTest, APreparedOperationIsRecordedAsItBeginsAndAVoidDuplicateMakesNothing) {
  const struct {
    int operation;
    Strings begun;
  } cases[] = {
      {CFrameUnit::kMove, {"703()"}},
      {CFrameUnit::kZoom, {"712(3)"}},
      {CFrameUnit::kResize, {"706(3)"}},
      {CFrameUnit::kDuplicate, {"697(1, 1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_NO_FATAL_FAILURE(PrepareOperation(c.operation));
    CFrameUnit* unit = Caret().GetFrameUnit();
    EXPECT_EQ(control_->IsStatusFlagSet(26), 1);
    EXPECT_EQ(control_->IsStatusFlagSet(131), 1) << "a prepared operation locks";
    EXPECT_EQ(control_->IsStatusFlagSet(23), 0);
    platform::WindowRect before{};
    ASSERT_TRUE(Frames().GetSelectionBounds(before));
    ASSERT_EQ(Caret().MoveToPagePoint({before.right, before.bottom}, 2, 0), 1);
    control_->SetMacroRecording(true);
    Forget();
    ASSERT_EQ(unit->Begin(Caret().GetPagePoint(), Caret().GetLocation().page, false, false, false), 1);
    EXPECT_EQ(sink_.statements, c.begun);
    if (c.operation == CFrameUnit::kDuplicate) {
      const std::int32_t frames = LiveFrames();
      sink_.statements.clear();
      // Dropped where it began: nothing to duplicate.
      EXPECT_EQ(unit->Reflect(false, true, false), 1);
      Pump();
      EXPECT_EQ(sink_.statements, (Strings{"22()"}));
      EXPECT_EQ(LiveFrames(), frames);
      EXPECT_FALSE(unit->IsActive());
    } else {
      EXPECT_EQ(unit->Cancel(), 1);
    }
    control_->SetMacroRecording(false);
    EXPECT_EQ(control_->IsStatusFlagSet(131), 0);
  }
  // Picking a point.
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_EQ(Caret().StartFrameKeyMode(), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(23), 1);
  Caret().EndFrameKeyMode();
  EXPECT_EQ(control_->IsStatusFlagSet(23), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(26), 0);
}

TEST_F(CommandTest, FrameCommandsBeginAndDropAPreparedResize) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  platform::WindowRect before{};
  ASSERT_TRUE(Frames().GetSelectionBounds(before));
  ASSERT_NO_FATAL_FAILURE(PrepareOperation(CFrameUnit::kResize, false));
  CFrameUnit* unit = Caret().GetFrameUnit();
  // The frame Enter of drawing begins the operation where the caret stands.
  ASSERT_EQ(Caret().MoveToPagePoint({before.right, before.bottom}, 2, 0), 1);
  Command(32824);
  EXPECT_TRUE(unit->IsActive());
  EXPECT_EQ(control_->EditMode(), 6);
  ASSERT_EQ(Caret().FrameEditMoveTo({before.right + 500, before.bottom + 500}, CEditCaret::kKeyLeft, false), 1);
  // Backspace ends it unapplied, the caret back at the start corner.
  Command(32877);
  EXPECT_FALSE(unit->IsActive());
  platform::WindowRect after{};
  ASSERT_TRUE(Frames().GetSelectionBounds(after));
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  // Nothing to begin in text editing: the command leaves the control there.
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Command(32824);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_FALSE(Caret().IsFrameUnitReady());
}

TEST_F(CommandTest, EnterDrawsANewBoxAtTheCaretAndCtrlEnterKeepsDrawing) {
  const struct {
    std::uint16_t apply;
    int modeAfter;
    std::int32_t editModeAfter;
  } cases[] = {
      {32824, CFrameController::kModeNone, 1},
      {33091, CFrameController::kModeMakeLayoutBox, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    Frames().SetMakeMode(CFrameController::kModeMakeLayoutBox);
    ASSERT_EQ(control_->SetEditMode(3), 1);
    ASSERT_TRUE(Caret().IsFrameUnitIdle()) << "a frame is drawn";
    // A point in the body's text, where a box may stand.
    ASSERT_EQ(Caret().MoveToPagePoint({5000, 5000}, 0, 0), 1);
    std::int32_t cellWidth = 0, cellHeight = 0;
    ASSERT_TRUE(Caret().GetStepSize(0, cellWidth, cellHeight));
    ASSERT_GT(cellWidth, 0);
    const std::int32_t before = LiveFrames();
    Command(32824);
    EXPECT_TRUE(Caret().IsFrameUnitReady()) << "Enter began the drawing";
    EXPECT_EQ(control_->IsStatusFlagSet(131), 1) << "the control is locked while drawing";
    EXPECT_EQ(LiveFrames(), before) << "nothing made yet";
    Command(c.apply);
    Pump();
    EXPECT_EQ(LiveFrames(), before + 1) << c.apply;
    // Drawn where it began, it takes one character cell.
    std::int32_t width = 0, height = 0;
    ASSERT_TRUE(Frames().GetFrameTable()->GetFrameSize(Frames().LastMadeFrame(), width, height));
    EXPECT_EQ(width, cellWidth);
    EXPECT_EQ(height, cellHeight);
    EXPECT_FALSE(Caret().IsFrameUnitReady());
    EXPECT_EQ(control_->IsStatusFlagSet(131), 0);
    EXPECT_EQ(Frames().GetMakeMode(), c.modeAfter) << c.apply;
    EXPECT_EQ(control_->EditMode(), c.editModeAfter) << c.apply;
  }
  // Without a creation mode nothing begins and the control goes back to text.
  Frames().SetMakeMode(CFrameController::kModeNone);
  ASSERT_EQ(control_->SetEditMode(3), 1);
  Command(32824);
  EXPECT_EQ(control_->EditMode(), 1);
}

TEST_F(CommandTest, FieldKeysGoFromFieldToFieldAndRecordEachJump) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 0);
  // A numeral field in "ef|gh" and one in "ij|kl", each showing two characters.
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(main, control_->GetDocumentModel());
  ASSERT_GT(editor.InsertElement(12, 50, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"34", nullptr, nullptr), 0);
  ASSERT_GT(editor.InsertElement(7, 50, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"12", nullptr, nullptr), 0);
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  control_->SetDocumentStateFlags(0x1);  // field mode: Enter goes to the next field
  control_->SetMacroRecording(true);
  Forget();
  Command(32773);
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
  Command(32773);
  EXPECT_EQ(CaretAt(), (Where{2, 2}));
  Command(32773);  // no field after the last one
  EXPECT_EQ(CaretAt(), (Where{2, 2}));
  EXPECT_EQ(Caret().GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(sink_.statements, (Strings{"1399(1)", "1399(1)"}));
  // The previous-field key in a field.
  control_->SetDocumentStateFlags(0x1);  // field mode
  Forget();
  Command(33071);
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
  Command(33071);
  EXPECT_EQ(CaretAt(), (Where{1, 2})) << "none before the first field";
  EXPECT_EQ(sink_.statements, (Strings{"1399(2)"}));
  // Before the field in plain text the down-to-field key goes to the field
  // written below it; under the last one there is none.
  control_->SetDocumentStateFlags(0);
  const auto beforeField = [this](std::int32_t line) {
    ASSERT_EQ(Caret().SetLocation(2, line, CEditCaret::kPlaceByMove), 1);
    CEditLocation before = Caret().GetLocation();
    before.unitIndex = 0;  // before the field, not in it
    Caret().SetLocationForTests(before);
  };
  beforeField(1);
  Forget();
  Command(33151);
  EXPECT_EQ(CaretAt(), (Where{2, 2}));
  beforeField(2);
  Command(33151);
  EXPECT_EQ(CaretAt(), (Where{2, 2}));
  EXPECT_EQ(Caret().GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(sink_.statements, (Strings{"1399(3)"}));
  control_->SetMacroRecording(false);
}

// What Tab and the down-to-field key mean by where the caret stands, and the
// down-to-field key in plain text going to the next line.
TEST_F(CommandTest, TabAndDownKeysActByTheCaretsContext) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 0);
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(main, control_->GetDocumentModel());
  // A numeral field showing "12" in "ef|gh".
  ASSERT_GT(editor.InsertElement(7, 50, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"12", nullptr, nullptr), 0);
  control_->GetLayoutManager()->Reset();
  struct Case {
    std::int32_t mode;
    std::uint32_t documentFlags;
    std::int32_t line, column;
    int tab, down;
  } cases[] = {
      {1, 0, 0, 1, kTabText, kDownText},
      {1, 0x1, 0, 1, kTabFieldJumping, kDownFieldJumping},
      {1, 0, 1, 2, kTabOnField, kDownOnField},  // the column holding the field
      {1, 0x1, 1, 2, kTabFieldJumping, kDownOnField},
      {4, 0, 0, 1, kTabNothing, kDownText},  // the ruled-line modes know tables only
  };
  for (const Case& c : cases) {
    control_->SetDocumentStateFlags(0);
    EXPECT_EQ(control_->SetEditMode(c.mode), 1);
    ASSERT_EQ(Caret().SetLocation(c.column, c.line, CEditCaret::kPlaceByMove), 1);
    control_->SetDocumentStateFlags(c.documentFlags);
    EXPECT_EQ(ClassifyTabContext(Edit(), c.mode), c.tab) << c.line << ", " << c.column;
    EXPECT_EQ(ClassifyDownContext(Edit()), c.down) << c.line << ", " << c.column;
  }
  control_->SetDocumentStateFlags(0);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
  control_->SetMacroRecording(true);
  Forget();
  Command(33151);
  control_->SetMacroRecording(false);
  EXPECT_EQ(CaretAt(), (Where{1, 0}));
  EXPECT_EQ(sink_.statements, (Strings{"1362(1)"}));
}

// The clear-field key empties a character field's shown text and keeps the
// field; a numeral field takes its empty text through its accessor, which
// refuses one without the payload its value lives in: the key beeps and the
// text stays.
TEST_F(CommandTest, ClearFieldEmptiesACharacterFieldAndRefusesOtherKinds) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 0);
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(main, control_->GetDocumentModel());
  // A character field "12" in "ef|gh", a numeral field "34" in "ij|kl".
  const std::int32_t length =
      editor.InsertElement(7, 49, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"12", nullptr, nullptr);
  ASSERT_GT(length, 0);
  const std::int32_t numeral = 12 + length;
  ASSERT_GT(editor.InsertElement(numeral, 50, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"34", nullptr, nullptr), 0);
  control_->GetLayoutManager()->Reset();
  // The two units shown from a position.
  const auto shown = [this](std::int32_t position) {
    CEditText text(&Edit());
    std::u16string units;
    if (!text.SelectPart(0) || !text.ReadShownText(position, 3, units)) return std::u16string(u"<none>");
    return units;
  };
  ASSERT_EQ(shown(7), u"12");
  ASSERT_EQ(shown(numeral), u"34");
  ASSERT_EQ(Caret().SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
  static_cast<void>(platform::TakeBeepCount());  // earlier beeps are not this test's
  Command(32953);
  EXPECT_EQ(shown(7), u"gh") << "the field shows nothing before the line's rest";
  EXPECT_EQ(platform::TakeBeepCount(), 0u);
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
  // The numeral field moved back by the two units the other one lost.
  ASSERT_EQ(shown(numeral - 2), u"34");
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(Caret().SetLocation(2, 2, CEditCaret::kPlaceByMove), 1);
  Command(32953);
  EXPECT_EQ(shown(numeral - 2), u"34");
  EXPECT_EQ(platform::TakeBeepCount(), 1u);
}

// A mark is refused in range designation and where the caret has no place
// for one; set otherwise, and a jump to a key no mark has leaves the caret.
TEST_F(CommandTest, MarksAreRefusedInRangeDesignationAndWithoutAPlace) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(1, 2);
  EXPECT_EQ(control_->SetEditMode(4), 1);
  EXPECT_EQ(Caret().SetMark(0, u"range"), CEditCaret::kMarkNotNow);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_EQ(Caret().SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
  Caret().SetPlacementBits(CEditCaret::kPendingColumn, true);
  EXPECT_EQ(Caret().SetMark(0, u"pending"), CEditCaret::kMarkNoPosition);
  Caret().SetPlacementBits(CEditCaret::kPendingColumn, false);
  EXPECT_EQ(Caret().SetMark(0, u"here"), 0u);
  std::uint16_t key = 0xFFFF;
  EXPECT_TRUE(Caret().FindMarkAtCaret(key));
  EXPECT_EQ(key, 0);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  EXPECT_EQ(Caret().JumpToMark(5), 0u);
  EXPECT_EQ(CaretAt(), (Where{0, 0})) << "no mark 6: nothing moves";
  EXPECT_EQ(Caret().JumpToMark(0), 0u);
  EXPECT_EQ(CaretAt(), (Where{1, 2}));
}

// A jump that went into the mark's text but finds no place there for the
// mark takes the caret back to where it stood in the main text; a mark with
// a place in that text is reached.
TEST_F(CommandTest, AJumpToAMarkWithNoPlaceInItsTextTakesTheCaretBack) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 2);
  FootnoteRecord footnote{nullptr, -1};
  ASSERT_EQ(Edit().ExecuteCommand(edit_command::kInsertFootnote, &footnote), 1);
  if (Caret().GetPartNumber() != CTextStoreTable::kMainText) {
    ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kMainText), 1);
  }
  CMarkList marks(control_->GetDocumentModel(), true);
  ASSERT_EQ(marks.Add(4, CTextStoreTable::kFootnoteText, 1'000'000, u"gone"), 0u);
  ASSERT_EQ(marks.Add(5, CTextStoreTable::kFootnoteText, 0, u"head"), 0u);
  ASSERT_EQ(Caret().SetLocation(1, 2, CEditCaret::kPlaceByMove), 1);
  EXPECT_EQ(Caret().JumpToMark(4), CEditCaret::kMarkNoPlace);
  EXPECT_EQ(Caret().GetPartNumber(), CTextStoreTable::kMainText);
  EXPECT_EQ(CaretAt(), (Where{2, 1}));
  EXPECT_EQ(Caret().JumpToMark(5), 0u);
  EXPECT_EQ(Caret().GetPartNumber(), CTextStoreTable::kFootnoteText);
}

TEST_F(CommandTest, SuccessfulCommandsRecordTheirStatementsWhileRecording) {
  struct Case {
    std::uint16_t id;
    std::function<void(CommandTest&)> setup;
    Strings statements;
  } cases[] = {
      {32771, [](CommandTest& t) { t.TextToMoveIn(0, 1); }, {"1356(2)"}},
      {33089, [](CommandTest& t) { t.TextToMoveIn(0, 1); }, {"1356(1)"}},
      {32791, nullptr, {"1185(1, 1)"}},
      {33044, nullptr, {}},
      {32790, nullptr, {"259(2)"}},
      {32798, [](CommandTest& t) { t.ListRange(); }, {"1218()"}},
      {32875, nullptr, {"-2147483646()", "22()"}},
      {32769, [](CommandTest& t) { t.TextToMoveIn(0, 1); }, {"1352(1)"}},
      {32770,
       [](CommandTest& t) {
         // Far beyond the line's end a left step goes two columns at a time: recorded twice.
         t.TextToMoveIn(0, 1);
         ASSERT_EQ(t.Caret().SetLocation(12, 0, 0), 1);
         for (int i = 0; i < 5; ++i) ASSERT_EQ(t.Caret().ExecuteDirectionMove(2, 0), 1);
       },
       {"1353(1)", "1353(1)"}},
      {32777, [](CommandTest& t) { t.TextToMoveIn(1, 1); }, {"1355(1)"}},
      {32893, nullptr, {"1208(1)"}},
      {32967, nullptr, {"1211(1)"}},
      {32773, nullptr, {"1727(1, 1)"}},
      // Field mode without a field to go to: nothing moves, nothing is recorded.
      {32773, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x1); }, {}},
      {32993, nullptr, {"1727(1, 2)"}},
      {32976, nullptr, {"1362(1)"}},
      {33151, nullptr, {"1362(1)"}},  // no field at the caret: down to the next line
      {33071, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x1); }, {}},
      {32957, nullptr, {"292(1, 0)"}},  // the page-image screen starts with the bit set
      {33178, [](CommandTest& t) { t.TextToMoveIn(0, 1); }, {"1388()", "1367()"}},
      // Shift+Up in a prepared move: the move begins (703) and takes the step.
      {32900, [](CommandTest& t) { t.PrepareOperation(CFrameUnit::kMove); }, {"703()", "1355(1)"}},
      // Picking a point by keys records no step.
      {32900,
       [](CommandTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.SelectBox());
         ASSERT_EQ(t.control_->SetEditMode(6), 1);
         ASSERT_EQ(t.Caret().StartFrameKeyMode(), 1);
       },
       {}},
      {33110, [](CommandTest& t) { EXPECT_EQ(t.control_->SetEditMode(13), 1); }, {}},
      {32972,
       [](CommandTest& t) {
         // A shown second pane for the caret to go into.
         static_cast<void>(ShowWindow(t.frame_, SW_SHOW));  // shown or not, the case checks the record
         t.Tiles().SetPaneCountForTests(2);
       },
       {"1329(1)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(control_->SetEditMode(1), 1);
    control_->SetDocumentStateFlags(0);
    const std::int32_t line = Caret().GetLine();
    const std::int32_t column = Caret().GetColumn();
    Command(33138);  // any state left behind is flushed here
    // The flush scrolls a line and may carry the caret along: it goes back.
    static_cast<void>(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove));  // the empty text keeps (0, 0)
    Caret().Requests() = CEngineRequestLog();
    Edit().Requests() = CEngineRequestLog();
    control_->SetMacroRecording(true);
    if (c.setup) c.setup(*this);
    Forget();
    Command(c.id);
    control_->SetMacroRecording(false);
    EXPECT_EQ(sink_.statements, c.statements) << c.id;
    if (c.id == 32798) DropText();
  }
}

TEST_F(CommandTest, TheTabJumpSwitchRecordsItsNewState) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 4);
  control_->SetMacroRecording(true);
  Command(33136);
  Command(32967);  // a typed tab now moves the caret: from the line's end to the next line
  Command(33136);
  EXPECT_EQ(sink_.statements, (Strings{"1234(2)", "1386(1)", "1234(1)"}));
  EXPECT_EQ(CaretAt(), (Where{1, 0}));
}

TEST_F(CommandTest, NothingIsRecordedWhileRecordingIsOff) {
  for (const CommandRow& row : CommandRows()) Command(row.id);
  EXPECT_TRUE(sink_.statements.empty());
}

TEST_F(CommandTest, AFailedOperationRecordsNothing) {
  // The empty lines below the text end with the page: from the last one
  // none of these moves finds anywhere to go.
  for (int guard = 0; guard < 1000 && Caret().ExecuteMove(1, 0) == 1; ++guard) {
  }
  ASSERT_GT(Caret().GetLine(), 0);
  control_->SetMacroRecording(true);
  for (std::uint16_t id : {32771, 32769, 32820, 32985}) Command(id);
  // Outside the text input modes the typed-input workers refuse.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  for (std::uint16_t id : {32778, 32893, 32773}) Command(id);
  EXPECT_TRUE(sink_.statements.empty());
}

TEST_F(CommandTest, ARangeListFailureIsPutToTheHostAndNotRecorded) {
  control_->SetMacroRecording(true);
  // Nothing listed: nothing to copy, nothing to say or record.
  Command(32798);
  EXPECT_TRUE(sink_.events.empty());
  EXPECT_TRUE(sink_.statements.empty());
  // A block is not copied while corrections are recorded.
  control_->SetMacroRecording(false);
  ListRange(kUnitBlock);
  control_->SetDocumentStateFlags(0x2);
  Forget();
  control_->SetMacroRecording(true);
  Command(32798);
  EXPECT_TRUE(CommandWorkersOf(*control_)->Fragment().empty());
  EXPECT_TRUE(sink_.statements.empty());
  // The list's revalidation reports itself as well; the message comes last:
  // "only character ranges in correction mode" of a copy, 0x01010132.
  ASSERT_FALSE(sink_.events.empty());
  EXPECT_EQ(sink_.events.back().rfind("26:i4:16843058,i4:100,", 0), 0u) << sink_.events.back();
  EXPECT_EQ(std::count_if(sink_.events.begin(), sink_.events.end(), [](const std::string& e) { return e.rfind("26:", 0) == 0; }), 1);
}

TEST_F(CommandTest, ChecksRefuseInTheWrongStateAndPassInTheRightOne) {
  struct Case {
    std::uint16_t id;
    std::function<void(CommandTest&)> refuse;
    std::string request;
  } cases[] = {
      {32783, [](CommandTest& t) { t.control_->SetStatusFlag(14); }, "caret status 102"},
      {32783, [](CommandTest& t) { t.control_->SetStatusFlag(36); }, "caret status 102"},
      {32783, [](CommandTest& t) { t.Caret().SetHoldWord(1); }, "caret status 102"},
      {32792, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x2); }, "typing 303"},
      {32797, [](CommandTest& t) { t.control_->SetDocumentStateFlags(1u << 29); }, "fragment abc"},
      {32797, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x1); }, "fragment abc"},
      {32968,
       [](CommandTest& t) {
         EXPECT_EQ(t.control_->SetEditMode(10), 1);
         CFrameController::Of(t.Edit().GetFrameController())->GetFigureHost()->SetBusyForTests(true);
       },
       "pane scrolled up"},
      // A frame being drawn holds the line-end key back.
      {33134, [](CommandTest& t) { EXPECT_EQ(t.control_->SetEditMode(3), 1); }, "caret status 100"},
      // The copy and cut of frames (33069, 33068) make the same check; they
      // wait for the clipboard's fragment writer, the deletion shows it.
      {32904,
       [](CommandTest& t) {
         ASSERT_EQ(t.control_->SetEditMode(6), 1);
         t.Caret().GetFrameUnit()->SetOperation(CFrameUnit::kMove);
       },
       "frames deleted 1"},
      {32904,
       [](CommandTest& t) {
         ASSERT_EQ(t.control_->SetEditMode(6), 1);
         ASSERT_EQ(t.Caret().StartFrameKeyMode(), 1);
       },
       "frames deleted 1"},
      {32904, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x1); }, "frames deleted 1"},
  };
  for (const auto& c : cases) {
    for (bool refused : {true, false}) {
      EXPECT_EQ(control_->SetEditMode(1), 1);
      control_->SetSubMode(0);
      control_->ClearStatusFlag(14);
      control_->ClearStatusFlag(36);
      control_->SetDocumentStateFlags(0);
      Caret().SetHoldWord(0);
      Caret().Requests() = CEngineRequestLog();
      Edit().Requests() = CEngineRequestLog();
      CFrameController::Of(Edit().GetFrameController())->GetFigureHost()->SetBusyForTests(false);
      if (CSmIFace* summarizer = control_->GetSummarizer()) summarizer->ClearFlags(CSmIFace::kDisplayBits);
      if (c.id == 32797) ListRange();
      if (c.id == 32904) {
        // The boxes come last: their anchors would change the text the others read.
        if (pool_.empty()) {
          ASSERT_NO_FATAL_FAILURE(MakeBoxes(4));
        }
        ASSERT_NO_FATAL_FAILURE(SelectPooledBox());
      }
      if (refused) c.refuse(*this);
      Forget();
      Command(c.id);
      EXPECT_EQ(Asked(c.request), !refused) << c.id << (refused ? " refused" : " allowed");
      if (c.id == 32797) DropText();
      EXPECT_EQ(TakeBeepCount(), 0u) << c.id;
    }
  }
}

TEST_F(CommandTest, UndoAndRedoWaitUntilRecordingEnds) {
  EXPECT_EQ(control_->SetEditMode(10), 1);
  // A new frame controller sets the flag: cleared, the command alone shows it again.
  control_->ClearStatusFlag(41);
  // The figures come back through the undo log: the drawing control first
  // lets go of its selection, as before a redo.
  CFigureHost& figures = *Frames().GetFigureHost();
  const int clears = figures.SelectionClears();
  control_->SetMacroRecording(true);
  Command(32941);
  EXPECT_EQ(figures.SelectionClears(), clears);
  EXPECT_EQ(control_->IsStatusFlagSet(41), 0);
  control_->SetMacroRecording(false);
  Command(32941);
  EXPECT_EQ(figures.SelectionClears(), clears + 1);
  EXPECT_EQ(control_->IsStatusFlagSet(41), 1);
  // Outside figure editing the selection is not the undo's business.
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Command(32941);
  EXPECT_EQ(figures.SelectionClears(), clears + 1);
}

// Ctrl+Enter on a box's anchor opens the box as a double click does (the
// caret goes into its text); Shift+Ctrl+Enter selects it in frame editing.
TEST_F(CommandTest, TheOpenKeysOnAFramesAnchorOpenOrSelectItsFrame) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_NO_FATAL_FAILURE(SelectBox());
  const std::int32_t box = Frames().GetSelection().GetAt(0);
  Frames().EndFrameSelection();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(Frames().GetFrameIndexAtCaret(), box) << "the caret stands on the box's anchor";
  Command(32993);
  EXPECT_EQ(control_->EditMode(), 6);
  ASSERT_EQ(Frames().GetSelection().GetCount(), 1);
  EXPECT_EQ(Frames().GetSelection().GetAt(0), box);

  EXPECT_EQ(control_->SetEditMode(1), 1);
  Frames().EndFrameSelection();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(Caret().GetPartNumber(), 0);
  Command(32984);
  EXPECT_NE(Caret().GetPartNumber(), 0) << "the caret went into the box's text";
}

// In the rectangle unit's mode Enter takes the width handle as a press on it
// does and Esc lets it go as a release does; the host hears both. Without a
// box there is no handle to take.
TEST_F(CommandTest, EnterAndEscTakeAndLeaveTheRectangleUnitsWidthHandle) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Caret().CreateRectUnitForTests();
  CRectUnit& unit = *Caret().GetRectUnit();
  Command(33019);
  EXPECT_EQ(unit.UnitState(), CRectUnit::kIdle);
  unit.ShowOnLineForTests(CRectUnit::kVariableSpace, 400, 8000, 200);
  ASSERT_EQ(unit.UnitState(), CRectUnit::kShown);
  Command(33019);
  EXPECT_EQ(unit.UnitState(), CRectUnit::kDragging);
  Command(33020);
  EXPECT_EQ(unit.UnitState(), CRectUnit::kShown);
  Command(33020);
  EXPECT_EQ(unit.UnitState(), CRectUnit::kShown);
}

TEST_F(CommandTest, StatusAndKeyEventsGoToTheHost) {
  struct Case {
    std::uint16_t id;
    std::function<void(CommandTest&)> setup;
    Strings events;
    std::uint32_t beeps;
  } cases[] = {
      {32786, nullptr, {"22:i4:1", "22:i4:0"}, 0},
      {32786,
       [](CommandTest& t) {
         // A caret on no line of the text: the move fails between the two events.
         CEditLocation nowhere = t.Caret().GetLocation();
         nowhere.line = 99;
         t.Caret().SetLocationForTests(nowhere);
       },
       {"22:i4:1", "22:i4:0"},
       0},
      {32915, nullptr, {"9:i4:2,i4:1"}, 0},
      {32917, nullptr, {}, 0},
      // A range just started in range designation has no place in the list yet.
      {32915,
       [](CommandTest& t) {
         EXPECT_EQ(t.control_->SetEditMode(4), 1);
         ASSERT_EQ(t.Caret().StartRange(kUnitCharacter), 1);
       },
       {}, 1},
      {32917, [](CommandTest& t) { ASSERT_EQ(t.Caret().StartRange(kUnitCharacter), 1); }, {"9:i4:2,i4:3"}, 0},
      {32994, nullptr, {"9:i4:1,i4:1"}, 0},
      {33043, nullptr, {"9:i4:2,i4:11"}, 0},
      {33165, nullptr, {"19:i4:20"}, 0},
      {33019, nullptr, {"11:i4:1"}, 0},
      {30724, nullptr, {"6:ref:i4:117,i4:3"}, 0},
      {33157, nullptr, {"6:ref:i4:73,i4:2"}, 0},
      {33144, nullptr, {}, 0},  // no idle frame unit
      // A frame being drawn: the key goes to the host.
      {33144, [](CommandTest& t) { EXPECT_EQ(t.control_->SetEditMode(3), 1); }, {"6:ref:i4:220,i4:2"}, 0},
      // Frame editing, whose keys these are, draws no frame: Ctrl+S stays with the frames.
      {33148,
       [](CommandTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.SelectBox());
         EXPECT_EQ(t.control_->SetEditMode(6), 1);
       },
       {}, 0},
      {33170, nullptr, {"6:ref:i4:38,i4:2"}, 0},
      {32893, [](CommandTest& t) { t.control_->SetStatusFlag(54); }, {}, 1},
      {32953, [](CommandTest& t) { t.Edit().Requests().Set("ClearField", 0); }, {}, 1},
      {32773, [](CommandTest& t) { t.Caret().SetMoveCursorState(true); }, {"40:i4:1"}, 0},
      {32773, [](CommandTest& t) { t.Edit().SetHyperlinkForTests(u"http://x", u"a"); }, {"42:str:http://x,str:a"}, 0},
      // In field mode the open key moves on to the next line: no event.
      {32984, [](CommandTest& t) { t.control_->SetDocumentStateFlags(0x1); }, {}, 0},
      // A button made by its member: the open key on it hands its tag on.
      {32984,
       [](CommandTest& t) {
         DocumentButtonRecord r{u"Go", 0, u"tagB", 7};
         EXPECT_NE(t.Edit().ExecuteCommand(edit_command::kInsertDocumentButton, &r), 0);
         ASSERT_EQ(t.Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
       },
       {"34:str:tagB,i4:7,i4:0"}, 0},
      {32892, nullptr, {"6:ref:i4:27,i4:0"}, 0},
      {33040, nullptr, {"19:i4:0"}, 0},
  };
  for (const auto& c : cases) {
    Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
    EXPECT_EQ(control_->SetEditMode(1), 1);
    control_->SetDocumentStateFlags(0);
    control_->ClearStatusFlag(54);
    Caret().SetMoveCursorState(false);
    Caret().Requests() = CEngineRequestLog();
    Edit().Requests() = CEngineRequestLog();
    Edit().SetHyperlinkForTests(u"", u"");
    ASSERT_EQ(Caret().SetLocation(0, 0, 0), 1);
    if (c.setup) c.setup(*this);
    Forget();
    Command(c.id);
    Strings events;
    for (const auto& e : sink_.events) {
      if (e.rfind("-602:", 0) != 0 && e.rfind("2:", 0) != 0 && e.rfind("3:", 0) != 0) events.push_back(e);
    }
    EXPECT_EQ(events, c.events) << c.id;
    EXPECT_EQ(TakeBeepCount(), c.beeps) << c.id;
  }
}

TEST_F(CommandTest, TheRangeKeyEntersRangeDesignationThenStepsTheRangeUnit) {
  TextToMoveIn(0, 1);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Caret().SetRangeUnitForTests(kUnitCharacter);
  Command(32994);
  EXPECT_EQ(control_->EditMode(), 4) << "range designation";
  ASSERT_TRUE(Caret().HasRange());
  EXPECT_EQ(Caret().RangeUnit(), kUnitCharacter);
  Command(32994);
  EXPECT_EQ(control_->EditMode(), 4);
  EXPECT_EQ(Caret().RangeUnit(), kUnitCharacter + 1) << "the next unit";
  Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
  EXPECT_EQ(control_->SetEditMode(1), 1);
}

// Each press of the range key in range designation steps the range being
// made to the next unit: 0 to 1 to 2 to 3 to 4; 4 to the block while no
// range is listed, else to the whole text; the block and 6 to the whole
// text; the whole text back to characters.
TEST_F(CommandTest, TheRangeKeyStepsEachUnitToItsNext) {
  const struct {
    int from;
    bool listed;
    int to;
  } cases[] = {
      {kUnitCharacter, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 4}, {4, false, kUnitBlock},
      {4, true, kUnitWholeText}, {kUnitBlock, false, kUnitWholeText}, {6, false, kUnitWholeText},
      {kUnitWholeText, false, kUnitCharacter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << (c.listed ? " with a listed range" : ""));
    TextToMoveIn(0, 1);
    if (c.listed) ListRange();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
    Caret().SetRangeUnitForTests(c.from);
    Command(32994);
    ASSERT_TRUE(Caret().HasRange());
    ASSERT_EQ(Caret().RangeUnit(), c.from);
    Command(32994);
    EXPECT_EQ(Caret().RangeUnit(), c.to);
    Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
    EXPECT_EQ(control_->SetEditMode(1), 1);
    if (c.listed) DropText();
  }
}

// Changing the outline level hides the ranges and shows them again: the
// host hears of a range being made (1, 1), of listed ranges alone (1, 2),
// and of nothing when there is no range.
TEST_F(CommandTest, TheOutlineLevelKeyTellsTheHostOfTheRangesItShowsAgain) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  const auto rangeEvents = [this] {
    Strings got;
    for (const auto& e : sink_.events) {
      if (e.rfind("9:", 0) == 0) got.push_back(e);
    }
    return got;
  };
  Forget();
  Command(33153);
  EXPECT_EQ(rangeEvents(), Strings{}) << "no range";
  ListRange();
  Forget();
  Command(33153);
  EXPECT_EQ(rangeEvents(), Strings{"9:i4:1,i4:2"}) << "a listed range";
  ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  Forget();
  Command(33154);
  EXPECT_EQ(rangeEvents(), Strings{"9:i4:1,i4:1"}) << "a range being made";
  DropText();
}

TEST_F(CommandTest, RemovingTheRangeMarkDropsOnlyTheRangeBeingMade) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ListRange();
  ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  Forget();
  Command(32999);
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().RangeListCount(), 1) << "the listed range stays";
  EXPECT_EQ(sink_.events.back(), "9:i4:1,i4:6");
  // Without a range being made only the event goes out.
  Forget();
  Command(32999);
  EXPECT_EQ(Caret().RangeListCount(), 1);
  EXPECT_EQ(sink_.events.back(), "9:i4:1,i4:6");
  DropText();
}

TEST_F(CommandTest, SelectAllOpensAWholeTextRangeFromTheFirstLine) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(1, 2);
  control_->SetMacroRecording(true);
  Forget();
  Command(33066);
  control_->SetMacroRecording(false);
  ASSERT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().RangeUnit(), kUnitWholeText);
  std::int32_t from = -1, to = -1;
  ASSERT_TRUE(Caret().FirstSelectionEnds(from, to));
  EXPECT_EQ(from, 0) << "from the first line's start, not the caret";
  EXPECT_EQ(sink_.events.back(), "9:i4:1,i4:1");
  EXPECT_EQ(sink_.statements, (Strings{"1637(1)"}));
  Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
  // Not while corrections are recorded.
  control_->SetDocumentStateFlags(0x2);
  Command(33066);
  EXPECT_FALSE(Caret().HasRange());
  control_->SetDocumentStateFlags(0);
}

TEST_F(CommandTest, ReleasingTheMouseDragEndsTheTrackersDrag) {
  testing::ScriptedMouseHost host;
  CEditMouse& mouse = *Edit().GetMouse();
  mouse.SetTrackingHost(&host);
  const auto drag = [&] {
    mouse.OnButtonEvent(1, mouse_events::kPress, hwnd_, {50, 50}, 0);
    mouse.SetButtonDown(1, true);
    mouse.OnButtonEvent(1, mouse_events::kMove, hwnd_, {90, 50}, 0);
    ASSERT_TRUE(mouse.IsDragging(1));
  };
  for (const auto& [id, event] : {std::pair{33067, "9:i4:2,i4:4"}, std::pair{33090, "9:i4:2,i4:0"}}) {
    drag();
    Forget();
    Command(static_cast<std::uint16_t>(id));
    EXPECT_FALSE(Caret().IsDragging()) << id;
    EXPECT_FALSE(mouse.IsButtonDown(1)) << id;
    EXPECT_EQ(sink_.events.back(), event) << id;
  }
  // Esc while dragging ends the drag and goes no further.
  drag();
  Forget();
  Command(32892);
  EXPECT_FALSE(Caret().IsDragging());
  EXPECT_TRUE(sink_.events.empty()) << "no Esc for the host";
  mouse.SetTrackingHost(nullptr);
}

TEST_F(CommandTest, FilteredParagraphKeysGoToTheParagraphsTheDisplayLevelShows) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 0);
  // "abcd" a heading of level 1, "efgh" body text, "ijkl" a heading of level 2,
  // then the text's last, empty paragraph.
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  // From the back, so that the earlier start holds.
  for (const auto& [start, level] : {std::pair{10, 2}, std::pair{0, 1}}) {
    const char16_t rank[] = {static_cast<char16_t>(level), static_cast<char16_t>(0xFFFE - level)};
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(*main, start, 80, 2, rank, nullptr, delta), 1);
  }
  control_->GetLayoutManager()->Reset();
  const auto showLevel = [this](std::int32_t level) {
    Tiles().ChangeEveryPane([level](ViewSettings& v) { v.draft.rankDisplayLevel = level; });
  };
  const struct {
    const char* name;
    std::int32_t level;
    std::uint16_t id;
    std::int32_t fromLine, toLine;
    bool moved;
  } cases[] = {
      {"level 1: past the body and the deeper heading", 1, 33156, 0, 3, true},
      {"nothing shown after the last paragraph", 1, 33156, 3, 3, false},
      {"back over the hidden ones", 1, 33155, 3, 0, true},
      {"nothing shown before the first", 1, 33155, 0, 0, false},
      {"level 2 shows the second heading", 2, 33156, 0, 2, true},
      {"all levels: the body paragraph", -1, 33156, 0, 1, true},
  };
  for (const auto& c : cases) {
    showLevel(c.level);
    ASSERT_EQ(Caret().SetLocation(0, c.fromLine, CEditCaret::kPlaceByMove), 1) << c.name;
    control_->SetMacroRecording(true);
    Forget();
    Command(c.id);
    control_->SetMacroRecording(false);
    EXPECT_EQ(Caret().GetLine(), c.toLine) << c.name;
    EXPECT_EQ(TakeBeepCount(), c.moved ? 0u : 1u) << c.name;
    EXPECT_EQ(Caret().GetStatus(), c.moved ? 0 : CEditCaret::kStatusRefused) << c.name;
    const Strings recorded = c.moved ? Strings{c.id == 33155 ? "1034(1)" : "1034(0)"} : Strings{};
    EXPECT_EQ(sink_.statements, recorded) << c.name;
  }
  showLevel(-1);
}

TEST_F(CommandTest, EndingTheRangeListClearsItOrCancelsWhatItHolds) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ListRange();
  ASSERT_EQ(Caret().RangeListCount(), 1);
  Forget();
  Command(33043);
  EXPECT_EQ(Caret().RangeListCount(), 0);
  EXPECT_EQ(sink_.events.back(), "9:i4:2,i4:10");
  DropText();
  Forget();
  Command(33043);
  EXPECT_EQ(Caret().RangeListCount(), 0);
  EXPECT_EQ(sink_.events.back(), "9:i4:2,i4:11");
}

// Scrolling the other pane: only with exactly two panes, through the other
// pane's own scroll bar; the active pane stays where it is.
TEST_F(CommandTest, TheOtherPaneScrollsOnlyWhenThereAreExactlyTwo) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Tiles().SetPaneCountForTests(2);
  ASSERT_EQ(Tiles().PaneCount(), 2);
  CTileChild* active = Tiles().ActivePane();
  ASSERT_NE(active, nullptr);
  CTileChild* other = Tiles().PaneAt(0) == active ? Tiles().PaneAt(1) : Tiles().PaneAt(0);
  ASSERT_NE(other->GetSheet(), nullptr);
  Forget();
  const auto y = [](CTileChild* pane) { return pane->GetSheet()->GetScrollPosition().y; };
  other->GetSheet()->ScrollTo(0, 1000, nullptr, 1);
  const std::int32_t start = y(other);
  const std::int32_t activeStart = y(active);
  control_->SetMacroRecording(true);
  Command(33059);  // line down
  EXPECT_GT(y(other), start);
  EXPECT_EQ(y(active), activeStart);
  Command(33060);  // line up
  EXPECT_EQ(y(other), start);
  control_->SetMacroRecording(false);
  EXPECT_EQ(sink_.statements, (Strings{"1380(1)", "1377(1)"}));

  // With the second pane active the first one is the other.
  Tiles().ActivatePane(other);
  active->GetSheet()->ScrollTo(0, 1000, nullptr, 1);
  const std::int32_t firstStart = y(active);
  Command(33059);
  EXPECT_GT(y(active), firstStart);

  // A third pane: nothing scrolls, nothing is recorded.
  Tiles().ActivatePane(active);
  Tiles().SetPaneCountForTests(3);
  ASSERT_EQ(Tiles().PaneCount(), 3);
  sink_.statements.clear();
  const std::int32_t before = y(other);
  control_->SetMacroRecording(true);
  Command(33059);
  control_->SetMacroRecording(false);
  EXPECT_EQ(y(other), before);
  EXPECT_TRUE(sink_.statements.empty());
}

// The display option key turns the page bit of the active pane's own view
// settings, both ways, and records the new state.
TEST_F(CommandTest, TheDisplayOptionKeyTurnsTheActivePanesPageBitBothWays) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  CTileChild* pane = Tiles().ActivePane();
  ASSERT_TRUE(pane && pane->HasPacket() && pane->Packet().Settings());
  const auto bit = [pane] { return pane->Packet().Settings()->GetImageSettings(kSelectCurrent).displayWord2 & kPageBit; };
  const std::uint32_t was = bit();
  control_->SetMacroRecording(true);
  Command(32957);
  EXPECT_NE(bit(), was);
  Command(32957);
  EXPECT_EQ(bit(), was);
  control_->SetMacroRecording(false);
  const Strings cleared{"292(1, 0)", "292(0, 0)"};
  const Strings set{"292(0, 0)", "292(1, 0)"};
  EXPECT_EQ(sink_.statements, was ? cleared : set);
}

TEST_F(CommandTest, TheTypedLineEndKeyFollowsTheCaretLine) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  // From the top, so that the next page lies below the window whatever the
  // sheet's scroll range allowed when Forget scrolled partway down.
  if (CTileSheet* sheet = ActiveSheet()) {
    sheet->ScrollTo(0, 0, nullptr, 1);
    scrollMark_ = sheet->GetScrollPosition().y;
  }
  Command(33196);
  // The caret holder keeps the caret in view: the pane follows it onto the next page.
  EXPECT_EQ(AllRequests(), (Strings{"pane scrolled down"}));
  EXPECT_EQ(testing::MainTextOf(*control_), u"\f") << "the page break reached the typed input";
  Forget();
  // The caret's line made a ruled line.
  CTextFlow* flow = Edit().Host().GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  CLayoutLine* line = flow->GetLine(Caret().GetLine());
  ASSERT_NE(line, nullptr);
  line->keisenCells.emplace_back();
  ASSERT_TRUE(Caret().IsCaretLineRuled());
  const std::int32_t page = Caret().GetPage();
  Command(33196);
  // Forget left the pane partway down, below the caret's lines on the new
  // page: the caret's next line is brought into view by scrolling up on the
  // same paper, just so far that the line stands at the window's top.
  EXPECT_EQ(AllRequests(), (Strings{"pane scrolled up"}));
  EXPECT_EQ(testing::MainTextOf(*control_), u"\f\n") << "the line end reached the typed input";
  EXPECT_EQ(Caret().GetPage(), page);
  // While the screen shows the rules between lines, a line with spacing after
  // it stops 2 pixels further down, clear of the rule above it.
  const CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  const ViewSettings* settings = pane->Packet().Settings();
  ASSERT_NE(settings, nullptr);
  const bool rules = (settings->Current().flags2 & kShowBetweenLine) != 0;
  EXPECT_EQ(control_->GetViewCaret()->ClientPosition().y, rules ? 2 : 0);
}

TEST_F(CommandTest, RepeatedArrowsStepWhileTheModifierIsHeld) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  TextToMoveIn(0, 1);
  SetKeyStateForTests(VK_MENU, true);  // KeyAssign 1 repeats with Alt
  Command(33050);
  SetKeyStateForTests(VK_MENU, false);
  // Down line by line, past the text's end, until no line is left below.
  const std::int32_t reached = Caret().GetLine();
  EXPECT_GE(reached, 2);
  EXPECT_EQ(Caret().ExecuteMove(1, 0), 0);
  EXPECT_EQ(Caret().GetLine(), reached);
  // Without the modifier one step, marked as repeating while it runs.
  TextToMoveIn(0, 1);
  control_->SetMacroRecording(true);
  sink_.caret = &Caret();
  Command(33050);
  sink_.caret = nullptr;
  control_->SetMacroRecording(false);
  EXPECT_EQ(CaretAt(), (Where{1, 1}));
  EXPECT_EQ(sink_.statements, (Strings{"1352(1)"}));
  EXPECT_EQ(sink_.repeatingAtStatement, (std::vector<bool>{true}));
  EXPECT_FALSE(Caret().IsRepeating());
}

TEST_F(CommandTest, SubModeCommandsEnterTheirModeOnlyWhereARuledLineOperationStarts) {
  TextToMoveIn(0, 1);
  // Text editing has no ruled-line drawing to start: the sub-mode is left
  // and its arrow does not run.
  Command(33182);
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(CaretAt(), (Where{0, 1}));
  // In ruled-line drawing the start is taken at the caret, then the arrow runs.
  EXPECT_EQ(control_->SetEditMode(2), 1);
  const CEditLocation before = Caret().GetLocation();
  Command(33182);
  EXPECT_EQ(control_->SubMode(), 1);
  EXPECT_TRUE(Caret().IsRuledLineOperationActive());
  const CEditLocation after = Caret().GetLocation();
  EXPECT_TRUE(after.line != before.line || after.columnOffset != before.columnOffset)
      << "Down took the caret down: " << before.line << "/" << before.columnOffset << " -> " << after.line << "/"
      << after.columnOffset;
  Command(33180);
  EXPECT_EQ(control_->SubMode(), 3);
  EXPECT_TRUE(Caret().IsRuledLineOperationActive()) << "leaving one sub-mode ended its operation, the next started one";
  Command(33180);
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_FALSE(Caret().IsRuledLineOperationActive());
}

// The bend-point keys of ruled-line drawing put a bend point into the line
// being drawn at the caret, and the line's controller records it (411 with
// the line kind and the point's index; -1 when the key took it out again).
TEST_F(CommandTest, TheBendPointKeysAddAPointToTheLineBeingDrawn) {
  TextToMoveIn(0, 1);
  Command(32836);
  EXPECT_TRUE(sink_.statements.empty()) << "no ruled-line drawing, nothing to bend";
  EXPECT_EQ(control_->SetEditMode(2), 1);
  Command(32811);
  ASSERT_TRUE(Caret().IsRuledLineOperationActive());
  ASSERT_EQ(Caret().SetLocation(3, 1, 0), 1);
  control_->SetMacroRecording(true);
  Forget();
  Command(32836);
  Command(32869);
  control_->SetMacroRecording(false);
  EXPECT_EQ(sink_.statements, (Strings{"411(1, 0)", "411(1, -1)"}));
}

// ---- Recording operations ---------------------------------------------------------

TEST_F(CommandTest, RecordingBuildsTheArgumentArrayFromItsLowerBound) {
  EXPECT_EQ(control_->RecordMacroCall0(7), 0);  // off
  control_->SetMacroRecording(true);
  const std::int32_t three[] = {4, -1, 70000};
  EXPECT_EQ(control_->RecordMacroCall(9, 3, three), 1);
  EXPECT_EQ(control_->RecordMacroCall0(10), 1);
  EXPECT_EQ(control_->RecordMacroCall1(11, 5), 1);
  const MacroCallArg typed[] = {{1, 0, {}}, {2, 12, {}}, {3, 99, {}}, {8, 0, u"あa"}};
  EXPECT_EQ(control_->RecordMacroCallTyped(12, 4, typed), 1);
  const MacroCallArg indexed[] = {{3, 1, {}, 2}, {3, 2, {}, 0}};
  EXPECT_EQ(control_->RecordMacroCallIndexed(13, 2, indexed), 1);
  const MacroCallArg bad[] = {{3, 1, {}}, {5, 0, {}}};
  EXPECT_EQ(control_->RecordMacroCallTyped(14, 2, bad), 0);
  EXPECT_EQ(sink_.statements, (Strings{"9(4, -1, 70000)", "10()", "11(5)", "12(empty, i2:12, 99, '#12354a')",
                                       "13(2, [3]1)"}))
      << "indexed elements sit at lower bound + index";
}

}  // namespace
}  // namespace mavo::ovmavo

// Ruled lines drawn with the pointer on the live control: with the control's
// pen for one operation a press in text editing starts the ruled-line mode
// with the line the user last chose, the drag and release draw it, and the
// mode and the pen end with it; in the ruled-line mode itself the pointer
// draws and the mode stays.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "platform/macro/macro_dispatch.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

constexpr std::uint32_t kFlagPenOn = 1;

// The values the ruled-line dialog keeps: style, colour, back colour, line and column position.
void StoreDialogValues(const std::vector<std::uint32_t>& values) {
  platform::RegistryKey key;
  const std::string path = "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\" + platform::UnicodeToAnsi(u"罫線01");
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, path, key), platform::ERROR_SUCCESS);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(key.SetDword(std::to_string(i + 1), values[i]), platform::ERROR_SUCCESS);
  }
}

class KeisenPenTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    // Full-width letters: one text column is one column of the ruled-line grid.
    testing::TypeAtEnd(*control_, u"あいうえおかきく\nけこさしすせそた\nちつてとなにぬね\nのはひふへほまみ");
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CVantSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
  }
  // A client point of the sheet in the middle of the character cell at a
  // text column: halfway down to the next line.
  WindowPoint At(std::int32_t line, std::int32_t column) {
    const CEditLocation keep = Caret().GetLocation();
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    EXPECT_EQ(Caret().SetLocation(column, line + 1, CEditCaret::kPlaceByMove), 1);
    const WindowPoint below = control_->GetViewCaret()->ClientPosition();
    EXPECT_EQ(Caret().SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
    return {p.x + 3, (p.y + below.y) / 2};
  }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  void Drag(WindowPoint from, WindowPoint to) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
    Send(platform::WM_LBUTTONUP, 0, to);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  CKeisenGrid Row(std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    CEditTextKeisenCells cells(text);
    CKeisenGrid row;
    EXPECT_EQ(row.LoadLine(cells, line), 1);
    EXPECT_EQ(row.ReadRow(), 1);
    return row;
  }
  bool IsRuled(std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    return text.Lines().IsKeisenLine(line);
  }
  // The positions of a line carrying a horizontal on one side (2 centre, 3 lower boundary).
  std::vector<std::int32_t> Horizontals(std::int32_t line, int side) {
    std::vector<std::int32_t> out;
    if (!IsRuled(line)) return out;
    const CKeisenGrid row = Row(line);
    for (std::int32_t x = 0; x < row.Count(); ++x) {
      if (row.HasHorizontal(x, side == 2 ? CKeisenGrid::kCentre : CKeisenGrid::kBoundary)) out.push_back(x);
    }
    return out;
  }

  platform::TempSettingsHome home_;
};

TEST_F(KeisenPenTest, APenDrawsOneLineWithTheDialogsLookThenTextEditingAndThePenReturn) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> values;
    int side;  // the side the line is drawn on: 2 the centre, 3 the lower boundary
    std::int32_t linePosition;  // as the engine takes it: 0 the centre, 1 the boundary
    std::uint16_t style;
    std::uint32_t colour;
  } cases[] = {
      {"no section: style 1, black, the centre", {}, 2, 0, 1, 0},
      {"style 3 in green", {3, 0x00FF00}, 2, 0, 3, 0x00FF00},
      {"style 4 in red, the boundary, back colour asked", {4, 0x0000FF, 1, 2, 1}, 2, 1, 4, 0x0000FF},
  };
  ASSERT_NE(Sheet(), nullptr);
  const WindowPoint from = At(1, 1);
  const WindowPoint to = At(1, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TempSettingsHome home;
    if (!c.values.empty()) {
      ASSERT_NO_FATAL_FAILURE(StoreDialogValues(c.values));
    }
    const std::u16string before = testing::MainTextOf(*control_);
    ASSERT_EQ(control_->EditMode(), 1);
    // The pen for one straight line.
    control_->SetKeisenPen(3);
    control_->SetStatusFlag(kFlagPenOn);

    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
    EXPECT_EQ(control_->EditMode(), 2) << "the press starts the ruled-line mode";
    ASSERT_NE(Caret().GetKeisenController(), nullptr);
    EXPECT_TRUE(Caret().GetKeisenController()->IsActive());
    ASSERT_NE(Caret().GetKeisenController()->GetEngine(), nullptr);
    EXPECT_EQ(Caret().GetKeisenController()->GetEngine()->LinePosition(), c.linePosition);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
    Send(platform::WM_LBUTTONUP, 0, to);
    platform::AdvanceClockForTests(1000);

    EXPECT_EQ(control_->EditMode(), 1) << "one operation, then text editing again";
    EXPECT_EQ(control_->KeisenPen(), 0);
    EXPECT_FALSE(control_->IsStatusFlagSet(kFlagPenOn));
    EXPECT_EQ(Caret().GetKeisenController(), nullptr);
    // Columns 1 to 5 of line 1: from column 1's centre (position 3) to column
    // 5's (position 11), on the side the dialog chose, in its look.
    std::vector<std::int32_t> expected;
    for (std::int32_t x = 3; x < 11; ++x) expected.push_back(x);
    EXPECT_EQ(Horizontals(1, c.side), expected);
    EXPECT_TRUE(Horizontals(1, c.side == 2 ? 3 : 2).empty());
    if (IsRuled(1)) {
      const CKeisenGrid row = Row(1);
      const KeisenStyle look = row.StyleOf(5, c.side);
      EXPECT_EQ(look.style, c.style);
      EXPECT_EQ(look.colour, c.colour);
      EXPECT_EQ(look.back, 0) << "a pen never draws in the back colour";
    }
    EXPECT_FALSE(IsRuled(0));
    EXPECT_FALSE(IsRuled(2));
    // One undo step takes the line back.
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
    EXPECT_FALSE(IsRuled(1));
  }
  home_.Use();
}

TEST_F(KeisenPenTest, WithoutAPenAPressPlacesTheCaretAndTheRuledLineModeDrawsAndStays) {
  const WindowPoint from = At(2, 2);
  const WindowPoint to = At(2, 6);
  Drag(from, to);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_FALSE(IsRuled(2)) << "a plain drag selects, it draws nothing";

  ASSERT_EQ(control_->SetEditMode(2), 1);
  Drag(from, to);
  EXPECT_EQ(control_->EditMode(), 2) << "the mode outlives its operations";
  std::vector<std::int32_t> expected;
  for (std::int32_t x = 5; x < 13; ++x) expected.push_back(x);
  EXPECT_EQ(Horizontals(2, 2), expected);
  EXPECT_EQ(control_->KeisenPen(), 0);
}

// The ruled-line mode's keys: Enter starts a line at the caret, the arrows
// carry its end along the grid and Enter again draws it; the right button
// drops an operation under way, and so do the sub-mode's Esc and the end of
// a sub-mode that started one.
class KeisenKeysTest : public KeisenPenTest {
 protected:
  void GridTo(std::int32_t line, std::int32_t column) {
    CEditLocation at = Caret().GetLocation();
    at.line = line;
    at.column = column;
    at.halfCell = 0;
    at.columnOffset = 0;
    Caret().SetGridLocation(at);
  }
  void Run(std::uint16_t command) {
    platform::SendMessage(hwnd_, platform::WM_COMMAND, command, 0);
    Pump();
  }
  void Presses(std::uint16_t key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }
  static std::vector<std::int32_t> Span(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> out;
    for (std::int32_t x = from; x < to; ++x) out.push_back(x);
    return out;
  }
};

TEST_F(KeisenKeysTest, EnterStartsAndDrawsALineWhoseEndTheArrowsCarryInOneUndoStep) {
  struct Case {
    const char* name;
    std::int32_t line, column;
    std::uint16_t arrow;
    std::vector<std::int32_t> expected;
  } cases[] = {
      // While a line is drawn the caret steps by whole columns: four steps
      // from column 1's centre (position 3) to column 5's (11).
      {"rightwards", 1, 1, platform::VK_RIGHT, Span(3, 11)},
      {"leftwards", 2, 6, platform::VK_LEFT, Span(5, 13)},
  };
  ASSERT_EQ(control_->SetEditMode(2), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    const std::u16string before = testing::MainTextOf(*control_);
    GridTo(c.line, c.column);
    Press(platform::VK_RETURN);
    ASSERT_NE(Caret().GetKeisenController(), nullptr);
    EXPECT_TRUE(Caret().IsRuledLineOperationActive()) << "Enter starts the line at the caret";
    EXPECT_TRUE(control_->IsStatusFlagSet(42));
    Presses(c.arrow, 4);
    EXPECT_EQ(Caret().GetLine(), c.line) << "the arrows keep to the line";
    EXPECT_FALSE(IsRuled(c.line)) << "nothing is drawn before the second Enter";
    Press(platform::VK_RETURN);
    EXPECT_FALSE(Caret().IsRuledLineOperationActive());
    EXPECT_FALSE(control_->IsStatusFlagSet(42));
    EXPECT_EQ(control_->EditMode(), 2);
    EXPECT_EQ(Horizontals(c.line, 2), c.expected);
    EXPECT_TRUE(Horizontals(c.line, 3).empty());
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
    EXPECT_FALSE(IsRuled(c.line));
  }
}

TEST_F(KeisenKeysTest, AnOperationUnderWayIsDroppedByTheRightButtonEscOrTheEndOfItsSubMode) {
  ASSERT_EQ(control_->SetEditMode(2), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  const WindowPoint elsewhere = At(3, 2);

  // The right button takes the start back and places nothing.
  GridTo(1, 1);
  Press(platform::VK_RETURN);
  ASSERT_TRUE(Caret().IsRuledLineOperationActive());
  Presses(platform::VK_RIGHT, 6);
  Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, elsewhere);
  Send(platform::WM_RBUTTONUP, 0, elsewhere);
  EXPECT_FALSE(Caret().IsRuledLineOperationActive());
  EXPECT_FALSE(control_->IsStatusFlagSet(42));
  EXPECT_EQ(Caret().GetLine(), 1) << "the press that dropped the operation placed no caret";
  EXPECT_FALSE(IsRuled(1));

  // A sub-mode starts the operation as it is entered; its Esc drops it and leaves.
  GridTo(2, 1);
  Run(33180);
  EXPECT_EQ(control_->SubMode(), 3);
  ASSERT_TRUE(Caret().IsRuledLineOperationActive());
  Presses(platform::VK_RIGHT, 4);  // the sub-mode's own keys carry the end
  Run(33194);
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_FALSE(Caret().IsRuledLineOperationActive());
  EXPECT_FALSE(IsRuled(2));
  EXPECT_EQ(testing::MainTextOf(*control_), before);

  // Leaving a sub-mode any other way ends its operation: the line is drawn.
  GridTo(2, 1);
  Run(33188);  // sub-mode 1, then the arrow to the right
  EXPECT_EQ(control_->SubMode(), 1);
  ASSERT_TRUE(Caret().IsRuledLineOperationActive());
  Presses(platform::VK_RIGHT, 1);  // with the first, two columns on from column 1's centre
  control_->SetSubMode(0);  // as releasing Shift does
  EXPECT_FALSE(Caret().IsRuledLineOperationActive());
  EXPECT_EQ(Horizontals(2, 2), Span(3, 7));
  // The sub-mode's Enter only returns to sub-mode 0.
  Run(33180);
  ASSERT_EQ(control_->SubMode(), 3);
  Run(33195);
  EXPECT_EQ(control_->SubMode(), 0);
}

TEST_F(KeisenKeysTest, TheSubModesRefuseWhileTheAbstractIsShown) {
  ASSERT_EQ(control_->SetEditMode(2), 1);
  GridTo(1, 1);
  CSummarizerInterface* summarizer = DocumentOf(*control_)->GetSummarizer(true);
  ASSERT_NE(summarizer, nullptr);
  static_cast<void>(summarizer->Summarizer().SetFlags(CSmIFace::kAbstractShown));  // always 1
  Run(33180);
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_FALSE(Caret().IsRuledLineOperationActive());
  summarizer->Summarizer().ClearFlags(CSmIFace::kAbstractShown);
  Run(33180);
  EXPECT_EQ(control_->SubMode(), 3);
  EXPECT_TRUE(Caret().IsRuledLineOperationActive());
}

TEST_F(KeisenKeysTest, WhileAnOperationRunsTheCommandsThatWouldLeaveItAreRefused) {
  // Deleting a line refuses while a start waits, and works once it is dropped.
  ASSERT_EQ(control_->SetEditMode(2), 1);
  GridTo(3, 1);
  Press(platform::VK_RETURN);
  ASSERT_TRUE(Caret().IsKeisenEditActive());
  const std::u16string before = testing::MainTextOf(*control_);
  Run(32792);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, At(0, 0));
  Send(platform::WM_RBUTTONUP, 0, At(0, 0));
  ASSERT_FALSE(Caret().IsKeisenEditActive());
  GridTo(3, 1);
  Run(32792);
  EXPECT_NE(testing::MainTextOf(*control_), before);
}

// A free line's end pressed with Alt is taken up: the drag draws the line
// again from its other end to where the pointer lets go, in one undo step.
// Without Alt the same press starts a new line there, also after a script
// put the maker into line-end mode: the press's own flags decide.
TEST_F(KeisenPenTest, APressWithAltTakesAFreeLineUpByItsEnd) {
  struct Case {
    const char* name;
    bool alt;
    std::int32_t execMode;  // IKeisenMake.ExecMode put first; 0: left as it is
    std::string after;
  } cases[] = {
      {"with Alt", true, 0, "10/3-32/11"},
      {"without Alt", false, 0, "10/3-14/11 14/11-32/11"},
      // The press's own flags decide: a plain press draws a new piece also in line-end mode.
      {"line-end mode set by a script, without Alt", false, 3, "10/3-14/11 14/11-32/11"},
      {"line-end mode set by a script, with Alt", true, 3, "10/3-32/11"},
  };
  // Start and end of every piece: the text position and the half column.
  const auto ends = [&] {
    auto* pieces = dynamic_cast<CKeisenManager*>(control_->GetKeisenStore());
    std::string out;
    for (std::int32_t i = 0; pieces && i < pieces->GetPieceCount(); ++i) {
      CKeisenPiece p;
      if (!pieces->GetPiece(i, p)) continue;
      if (!out.empty()) out += ' ';
      out += std::to_string(p.start.position) + "/" + std::to_string(p.start.x) + "-" +
             std::to_string(p.end.position) + "/" + std::to_string(p.end.x);
    }
    return out;
  };
  // The maker for straight free lines, asked for by name.
  automation::MacroValue edit, maker, operation;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  operation.SetLong(4);
  ASSERT_EQ(platform::MacroCallByName(*edit.payload.object, u"CreateKeisenMake", platform::kInvokeMethod, &operation,
                                      1, maker),
            platform::S_OK);
  ASSERT_EQ(control_->EditMode(), 2);
  Drag(At(1, 1), At(1, 5));
  ASSERT_EQ(ends(), "10/3-14/11");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    if (c.execMode != 0) {
      automation::MacroValue mode;
      mode.SetLong(c.execMode);
      ASSERT_EQ(platform::MacroPutProperty(*maker.payload.object, u"ExecMode", mode), platform::S_OK);
      automation::MacroValue read;
      ASSERT_EQ(platform::MacroGetProperty(*maker.payload.object, u"ExecMode", read), platform::S_OK);
      ASSERT_EQ(read.ToLong(), c.execMode);
    }
    platform::SetKeyStateForTests(platform::VK_MENU, c.alt);
    Drag(At(1, 5), At(3, 5));
    platform::SetKeyStateForTests(platform::VK_MENU, false);
    EXPECT_EQ(ends(), c.after);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(ends(), "10/3-14/11");
  }
}

// A drag of the line change goes the whole way to the document: in the
// ruled-line mode with the maker's change operation the box's lines under
// the drag take the maker's style, and the erasing pen takes them away;
// each drag is one undo step.
TEST_F(KeisenPenTest, ADragThatChangesLinesChangesTheBoxUnderIt) {
  ASSERT_EQ(control_->SetEditMode(2), 1);
  Drag(At(0, 1), At(2, 5));  // the box: columns 1 to 5 (positions 3 to 11) of lines 0 to 2
  const std::vector<std::int32_t> top = {3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(Horizontals(0, 2), top);
  ASSERT_EQ(Horizontals(2, 2), top);
  ASSERT_EQ(Row(0).StyleOf(5, 2).style, 1);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string boxed = testing::MainTextOf(*control_);

  // The maker of the line change asked for by name from text editing, style 3 put by name.
  ASSERT_EQ(control_->SetEditMode(1), 1);
  automation::MacroValue edit, maker, operation, style;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  operation.SetLong(5);
  ASSERT_EQ(platform::MacroCallByName(*edit.payload.object, u"CreateKeisenMake", platform::kInvokeMethod, &operation,
                                      1, maker),
            platform::S_OK);
  ASSERT_EQ(maker.Type(), platform::kMacroObject);
  ASSERT_EQ(control_->EditMode(), 2);
  style.SetLong(3);
  ASSERT_EQ(platform::MacroPutProperty(*maker.payload.object, u"LineStyle", style), platform::S_OK);
  control_->SetMacroRecording(true);
  std::vector<std::string> statements;
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord* args) {
    if (dispid == kEventMacroRecord) statements.push_back(RecordingSink::Statement(args));
  };
  Drag(At(0, 0), At(2, 7));
  sink_.answer = nullptr;
  // The change over whole lines in style 3, black, no back colour.
  const auto change = std::find(statements.begin(), statements.end(), "442()");
  ASSERT_NE(change, statements.end());
  ASSERT_NE(change + 1, statements.end());
  EXPECT_EQ(*(change + 1), "664(1, 3, -1, 1)");
  EXPECT_EQ(Horizontals(0, 2), top) << "the lines stay where they were";
  for (std::int32_t line : {0, 2}) {
    for (std::int32_t x : top) EXPECT_EQ(Row(line).StyleOf(x, 2).style, 3) << line << " " << x;
  }
  EXPECT_EQ(Row(1).StyleOf(3, 0).style, 3) << "the box's sides too";
  control_->SetMacroRecording(false);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), boxed);
  EXPECT_EQ(Row(0).StyleOf(5, 2).style, 1);

  // With Ctrl the press alone switches the box's corner under it.
  const auto corners = [&](std::int32_t x) { return Row(0).Flags(x) & CKeisenGrid::kCornerMarks; };
  const std::uint16_t before = corners(3);
  platform::SetKeyStateForTests(platform::VK_CONTROL, true);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL, At(0, 1));
  Send(platform::WM_LBUTTONUP, platform::MK_CONTROL, At(0, 1));
  platform::SetKeyStateForTests(platform::VK_CONTROL, false);
  platform::AdvanceClockForTests(1000);
  EXPECT_NE(corners(3), before);
  EXPECT_EQ(Horizontals(0, 2), top);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), boxed);

  // Text editing again, the pen that erases for one operation.
  static_cast<void>(platform::MacroCallByName(*maker.payload.object, u"Delete", platform::kInvokeMethod, nullptr, 0,
                                              style));  // the maker's own release; the box stays
  ASSERT_EQ(control_->SetEditMode(1), 1);
  control_->SetKeisenPen(4);
  Drag(At(0, 0), At(2, 7));
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_TRUE(Horizontals(0, 2).empty());
  EXPECT_TRUE(Horizontals(2, 2).empty());
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), boxed);
}

}  // namespace
}  // namespace mavo::ovmavo

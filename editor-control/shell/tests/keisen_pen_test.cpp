// Ruled lines drawn with the pointer on the live control: with the control's
// pen for one operation a press in text editing starts the ruled-line mode
// with the line the user last chose, the drag and release draw it, and the
// mode and the pen end with it; in the ruled-line mode itself the pointer
// draws and the mode stays.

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
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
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

}  // namespace
}  // namespace mavo::ovmavo

// Typing through the control's own message queue: characters and the key
// commands reach the editing engine, which sees the document's real layout,
// changes the main text, repaints the changed lines and leaves the text to
// be saved and loaded back.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/ime/ime_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

class TypingKeysTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  std::u16string Text() { return testing::MainTextOf(*control_); }
  // The caret's own moves by key belong to its engine; tests place it.
  void PlaceCaret(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CTileSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  std::vector<CTileSheet::LineRepaint> Repaints() {
    CTileSheet* sheet = Sheet();
    return sheet ? sheet->LineRepaints() : std::vector<CTileSheet::LineRepaint>{};
  }
  // Ctrl+Z, and the text it leaves.
  std::u16string UndoByKey() {
    Press(platform::VK_Z, kShiftStateCtrl);
    return Text();
  }
  // An Edit member called by name with whole-number arguments, as a host's
  // menu runs it.
  bool CallEdit(std::u16string_view name, std::initializer_list<std::int32_t> values, automation::MacroValue& result) {
    automation::MacroValue edit;
    if (platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit) != platform::S_OK ||
        edit.Type() != platform::kMacroObject) {
      return false;
    }
    std::vector<automation::MacroValue> args(values.size());
    std::size_t i = 0;
    for (std::int32_t v : values) args[i++].SetLong(v);
    return platform::MacroCallByName(*edit.payload.object, name, platform::kInvokeMethod, args.data(),
                                     static_cast<std::uint32_t>(args.size()), result) == platform::S_OK;
  }
  // A document call by name, as a host makes it; its result word.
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
};

TEST_F(TypingKeysTest, TheEngineSeesTheDocumentsFlowsAndAreas) {
  EditEngineHost& host = *control_;
  CTextFlow* main = host.GetPartFlow(0);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main, control_->GetLayoutManager()->GetMainFlow());
  LayoutAreaFacts facts;
  ASSERT_TRUE(host.FindAreaOfLine(main, 0, facts));
  EXPECT_EQ(facts.area.kind, AreaRef::kBodyColumn);
  EXPECT_EQ(facts.page, 0);
  EXPECT_LE(facts.firstLine, 0);
  EXPECT_LT(facts.left, facts.right);
  EXPECT_LT(facts.top, facts.bottom);
  // The reference found for the line names the same area on its page.
  LayoutAreaFacts again;
  CTextFlow* flow = nullptr;
  ASSERT_TRUE(host.FindAreaOnPage(facts.area, facts.page, again, flow));
  EXPECT_EQ(flow, main);
  EXPECT_EQ(again.area, facts.area);
  EXPECT_EQ(again.left, facts.left);
  EXPECT_FALSE(host.FindAreaOnPage(AreaRef{}, 0, again, flow));
  EXPECT_FALSE(host.FindAreaOfLine(main, -1, again));
  EXPECT_FALSE(host.FindAreaOfLine(nullptr, 0, again));
  EXPECT_EQ(host.GetPartFlow(0x7FF0), nullptr) << "no store of that number";
}

TEST_F(TypingKeysTest, TypedCharactersGoIntoTheMainTextAtTheCaret) {
  Chars(u"abc");
  EXPECT_EQ(Text(), u"abc");
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 3);
  // The pane's bottom bar shows page, line and column, counted from 1.
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->Indicator(20), 1);
  EXPECT_EQ(pane->Indicator(22), 1);
  EXPECT_EQ(pane->Indicator(24), 4);
  // Return breaks the line; typing goes on in the new one.
  Press(platform::VK_RETURN);
  Chars(u"de");
  EXPECT_EQ(Text(), u"abc\nde");
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 2);
  EXPECT_EQ(pane->Indicator(22), 2);
  EXPECT_EQ(pane->Indicator(24), 3);
  CTextFlow* main = control_->GetLayoutManager()->GetMainFlow();
  ASSERT_NE(main, nullptr);
  EXPECT_GE(main->GetLastLineIndex(), 2) << "the new line is laid out";
}

TEST_F(TypingKeysTest, AKeyRepaintsOnlyTheBottomBarNumbersItChanged) {
  Chars(u"ab");
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  auto* bar = dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), kTileBottomBar)));
  ASSERT_NE(bar, nullptr);
  platform::WindowRect page, line, column, client;
  ASSERT_EQ(bar->GetIndicatorRect(20, page), 1);
  ASSERT_EQ(bar->GetIndicatorRect(22, line), 1);
  ASSERT_EQ(bar->GetIndicatorRect(24, column), 1);
  ASSERT_TRUE(platform::GetClientRect(bar->Window(), client));
  platform::WindowRect word;
  ASSERT_EQ(bar->GetIndicatorRect(25, word), 1);
  const auto inked = [&](const platform::WindowRect& r) {
    platform::UpdateWindow(bar->Window());
    for (std::int32_t y = r.top + 1; y < r.bottom - 1; ++y) {
      for (std::int32_t x = r.left; x < r.right; ++x) {
        platform::COLORREF pixel = 0;
        if (platform::GetWindowPixel(bar->Window(), {x, y}, pixel) && (pixel & 0xFF) < 0x80) return true;
      }
    }
    return false;
  };
  platform::UpdateWindow(bar->Window());
  ASSERT_TRUE(inked(word));
  Char(u'c');
  EXPECT_TRUE(inked(word)) << "the column's word stays beside its new number";
  // A colour the bar never paints shows which items were painted again.
  constexpr platform::COLORREF kUntouched = 0x123456;
  const auto repainted = [&](const platform::WindowRect& r) {
    platform::UpdateWindow(bar->Window());
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      for (std::int32_t x = r.left; x < r.right; ++x) {
        platform::COLORREF pixel = kUntouched;
        if (platform::GetWindowPixel(bar->Window(), {x, y}, pixel) && pixel != kUntouched) return true;
      }
    }
    return false;
  };
  struct Step {
    const char* name;
    std::uint16_t key;  // 0: the character 'c'
    bool line, column;
  } steps[] = {{"a character: the column only", 0, false, true},
               {"Return: line and column", platform::VK_RETURN, true, true},
               {"Left at a line's start: to the end of the line before", platform::VK_LEFT, true, true},
               {"Home: the column only", platform::VK_HOME, false, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(platform::FillWindowRect(bar->Window(), client, kUntouched));
    if (step.key == 0) {
      Char(u'c');
    } else {
      Press(step.key);
    }
    EXPECT_FALSE(repainted(page)) << "the page stays 1";
    EXPECT_EQ(repainted(line), step.line);
    EXPECT_EQ(repainted(column), step.column);
  }
  EXPECT_EQ(pane->Indicator(22), 1);
  EXPECT_EQ(pane->Indicator(24), 1);
}

TEST_F(TypingKeysTest, ArrowsHomeAndEndMoveTheCaretThroughItsEngine) {
  Chars(u"abc");
  Press(platform::VK_RETURN);
  Chars(u"defgh");
  ASSERT_EQ(Text(), u"abc\ndefgh");
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  // Left along the line, Home to its start and Left over the line's start to the line above.
  Press(platform::VK_LEFT);
  Press(platform::VK_LEFT);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 3);
  Press(platform::VK_HOME);
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(pane->Indicator(24), 1);
  Press(platform::VK_LEFT);
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 3);
  // Up stops on the first line; Down keeps the column it started from.
  Press(platform::VK_UP);
  EXPECT_EQ(Caret().GetLine(), 0);
  Press(platform::VK_LEFT);
  Press(platform::VK_DOWN);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 2);
  EXPECT_EQ(pane->Indicator(22), 2);
  Press(platform::VK_END);
  EXPECT_EQ(Caret().GetColumn(), 5);
  Press(platform::VK_RIGHT);
  EXPECT_EQ(Caret().GetColumn(), 5) << "nothing after the text's last line";
  // Typing goes in where the keys left the caret.
  Press(platform::VK_UP);
  Chars(u"X");
  EXPECT_EQ(Text(), u"abcX\ndefgh");
}

TEST_F(TypingKeysTest, PageKeysScrollThePaneAndCarryTheCaretIntoView) {
  for (int i = 0; i < 60; ++i) {
    Chars(u"line");
    Press(platform::VK_RETURN);
  }
  PlaceCaret(0, 2);
  CTileChild* active = control_->GetTileManager()->ActivePane();
  ASSERT_NE(active, nullptr);
  CTileSheet* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  sheet->ScrollTo(0, 0, nullptr, 1);
  CControlCaretPane pane(*control_, *active);
  const PageRect client = pane.ClientRect();
  ASSERT_TRUE(client.Contains(Caret().PointInPane(pane)));
  Press(platform::VK_NEXT);
  const std::int32_t scrolled = sheet->GetScrollPosition().y;
  EXPECT_GT(scrolled, 0);
  const std::int32_t line = Caret().GetLine();
  EXPECT_GT(line, 0) << "the caret follows the text into view";
  EXPECT_TRUE(client.Contains(Caret().PointInPane(pane)));
  Press(platform::VK_NEXT);
  EXPECT_GT(sheet->GetScrollPosition().y, scrolled);
  EXPECT_GT(Caret().GetLine(), line);
  // Back up: the pane returns to the top and the caret with it.
  Press(platform::VK_PRIOR);
  Press(platform::VK_PRIOR);
  EXPECT_EQ(sheet->GetScrollPosition().y, 0);
  EXPECT_LT(Caret().GetLine(), line);
  EXPECT_TRUE(client.Contains(Caret().PointInPane(pane)));
  // At the top a page up moves nothing and leaves the caret.
  const std::int32_t top = Caret().GetLine();
  Press(platform::VK_PRIOR);
  EXPECT_EQ(sheet->GetScrollPosition().y, 0);
  EXPECT_EQ(Caret().GetLine(), top);
}

TEST_F(TypingKeysTest, UndoByKeyPutsTheCaretBackWhereTheStepBegan) {
  Chars(u"abc");
  Press(platform::VK_RETURN);
  Chars(u"defgh");
  PlaceCaret(0, 1);
  Chars(u"X");  // one input, one undo step
  ASSERT_EQ(Text(), u"aXbc\ndefgh");
  Press(platform::VK_DOWN);
  Press(platform::VK_END);
  ASSERT_EQ(Caret().GetLine(), 1);
  Press(platform::VK_Z, kShiftStateCtrl);
  EXPECT_EQ(Text(), u"abc\ndefgh");
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 1);
}

// A script's Insert of several lines is one step for the keys too: Ctrl+Z
// takes every line back, Ctrl+Shift+Z brings them all, and the file keeps
// what was redone.
TEST_F(TypingKeysTest, OneCtrlZTakesBackAScriptsWholeMultiLineInsert) {
  platform::TempSettingsHome home;
  const std::string name = (std::filesystem::path(home.folder()) / "insert.omd").string();
  const std::u16string path(name.begin(), name.end());
  Chars(u"top");
  Press(platform::VK_RETURN);
  automation::MacroValue edit;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  const std::u16string lines = u"one\ntwo\r\nthree\tend\n";
  automation::MacroStringRef text;
  text.SetFromText(lines.c_str());
  automation::MacroValue arg, result;
  arg.SetString(text);
  ASSERT_EQ(platform::MacroCallByName(*edit.payload.object, u"Insert", platform::kInvokeMethod, &arg, 1, result),
            platform::S_OK);
  EXPECT_EQ(result.ToLong(), 0);
  ASSERT_EQ(Text(), u"top\none\ntwo\nthree\tend\n");
  Press(platform::VK_Z, kShiftStateCtrl);
  EXPECT_EQ(Text(), u"top\n");
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 0);
  Press(platform::VK_Z, kShiftStateCtrl | kShiftStateShift);
  EXPECT_EQ(Text(), u"top\none\ntwo\nthree\tend\n");
  Press(platform::VK_Z, kShiftStateCtrl);  // the typed Return is a step of its own
  Press(platform::VK_Z, kShiftStateCtrl);
  EXPECT_EQ(Text(), u"top");
  Press(platform::VK_Z, kShiftStateCtrl | kShiftStateShift);
  Press(platform::VK_Z, kShiftStateCtrl | kShiftStateShift);
  ASSERT_EQ(CallDoc(u"SaveAs", path), 0);
  ASSERT_EQ(CallDoc(u"Load", path), 0);
  EXPECT_EQ(Text(), u"top\none\ntwo\nthree\tend\n");
}

// Each key command that changes the text is an undo step of its own: after
// typed letters, one Ctrl+Z takes back the command alone and the next one
// the last letter.
TEST_F(TypingKeysTest, AKeyCommandAfterTypingIsUndoneWithoutTheTyping) {
  struct Case {
    const char* name;
    std::uint16_t command;
    std::u16string after;
  };
  const Case cases[] = {
      {"tab", 32967, u"abc\t"},        {"return", 32773, u"abc\n"},   {"insert line", 32791, u"\nabc"},
      {"delete line", 32792, u""},     {"backspace", 32768, u"ab"},    {"delete left", 32986, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    OpenControl();
    FocusControl();
    Chars(u"abc");
    platform::SendMessage(hwnd_, platform::WM_COMMAND, c.command, 0);
    Pump();
    ASSERT_EQ(Text(), c.after);
    EXPECT_EQ(UndoByKey(), u"abc");
    EXPECT_EQ(UndoByKey(), u"ab");
  }
}

// A command a host runs by name while the input method still composes: the
// composition goes into the text first, as typing of its own, and what the
// command inserts follows it; Ctrl+Z takes back the command, then the
// composed text, and Ctrl+Shift+Z brings both.
TEST_F(TypingKeysTest, ACommandRunDuringACompositionLeavesTheComposedTextToItsOwnStep) {
  struct Case {
    const char* member;
    std::initializer_list<std::int32_t> args;
  };
  const Case cases[] = {{"InsertLeader", {1, 0, 0}}, {"Paste", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    TearDown();
    OpenControl();
    FocusControl();
    Chars(u"abc");
    Press(platform::VK_LEFT, kShiftStateShift);
    platform::SendMessage(hwnd_, platform::WM_COMMAND, 32798, 0);  // copy
    Pump();
    Press(platform::VK_END);
    ASSERT_TRUE(platform::ImeCompose(hwnd_, u"xy", {1, 1}, 2));
    const std::string name = c.member;
    automation::MacroValue result;
    ASSERT_TRUE(CallEdit(std::u16string(name.begin(), name.end()), c.args, result));
    EXPECT_FALSE(control_->GetImeContext()->HasComposition());
    const std::u16string with = Text();
    ASSERT_GT(with.size(), 5u);
    EXPECT_EQ(with.substr(0, 5), u"abcxy") << "the command's insertion follows the composed text";
    EXPECT_EQ(UndoByKey(), u"abcxy");
    EXPECT_EQ(UndoByKey(), u"abc");
    Press(platform::VK_Z, kShiftStateCtrl | kShiftStateShift);
    Press(platform::VK_Z, kShiftStateCtrl | kShiftStateShift);
    EXPECT_EQ(Text(), with) << "both come back";
  }
}

// A paste by format (PasteText, as a menu of the host runs it) is a step
// apart from the letters typed before it.
TEST_F(TypingKeysTest, APasteByFormatIsUndoneWithoutTheTypingBeforeIt) {
  Chars(u"ab");
  Press(platform::VK_LEFT, kShiftStateShift);
  platform::SendMessage(hwnd_, platform::WM_COMMAND, 32798, 0);  // copy
  Pump();
  Press(platform::VK_END);
  Chars(u"cd");
  automation::MacroValue result;
  ASSERT_TRUE(CallEdit(u"PasteText", {1}, result));
  EXPECT_EQ(result.ToLong(), 0);
  ASSERT_EQ(Text(), u"abcdb");
  EXPECT_EQ(UndoByKey(), u"abcd");
  EXPECT_EQ(UndoByKey(), u"abc");
}

TEST_F(TypingKeysTest, ShiftArrowsExtendARangeAndAPlainArrowDropsIt) {
  Chars(u"abcdef");
  PlaceCaret(0, 1);
  Press(platform::VK_RIGHT, kShiftStateShift);
  Press(platform::VK_RIGHT, kShiftStateShift);
  EXPECT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetColumn(), 3);
  Press(platform::VK_RIGHT);
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().GetColumn(), 4);
}

TEST_F(TypingKeysTest, ShiftDownGrowsARangeMeasuringOnlyTheLinesWhoseRectangleChanges) {
  for (int i = 0; i < 6; ++i) {
    Chars(u"abcdef");
    Press(platform::VK_RETURN);
  }
  PlaceCaret(0, 2);
  Press(platform::VK_DOWN, kShiftStateShift);
  ASSERT_TRUE(Caret().HasOpenRange());
  const CReverseRegion* region = Caret().GetOpenRange()->Region();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->Rects().GetCount(), 2);
  for (std::int32_t line = 2; line <= 4; ++line) {
    SCOPED_TRACE(line);
    const std::int32_t before = region->ComputedLines();
    Press(platform::VK_DOWN, kShiftStateShift);
    EXPECT_EQ(Caret().GetLine(), line);
    EXPECT_EQ(region->Rects().GetCount(), line + 1);
    EXPECT_EQ(region->ComputedLines() - before, 2) << "the old last line and the new one";
  }
  const CReverseRectList& rects = region->Rects();
  EXPECT_LT(rects[1].left, rects[0].left) << "a middle line from its start, the first from the caret's column";
  EXPECT_LT(rects[4].right, rects[3].right) << "the last line up to the caret";
  Press(platform::VK_UP, kShiftStateShift);
  EXPECT_EQ(region->Rects().GetCount(), 4);
}

TEST_F(TypingKeysTest, UndoByKeyBringsBackTheRangeTheStepBeganWith) {
  Chars(u"abcdef");
  Press(platform::VK_RETURN);
  Chars(u"ghijkl");
  PlaceCaret(0, 1);
  Press(platform::VK_RIGHT, kShiftStateShift);
  Press(platform::VK_RIGHT, kShiftStateShift);
  ASSERT_TRUE(Caret().HasOpenRange());
  Press(platform::VK_DELETE);
  ASSERT_EQ(Text(), u"adef\nghijkl");
  EXPECT_FALSE(Caret().HasOpenRange());
  Press(platform::VK_Z, kShiftStateCtrl);
  EXPECT_EQ(Text(), u"abcdef\nghijkl");
  ASSERT_TRUE(Caret().HasOpenRange());
  const CRangeUnit& range = *Caret().GetOpenRange();
  EXPECT_EQ(range.GetUnit(), kUnitCharacter);
  EXPECT_EQ(range.NormalizedStart().position, 1);
  EXPECT_EQ(range.NormalizedEnd().position, 3);
  ASSERT_NE(range.Region(), nullptr);
  EXPECT_EQ(range.Region()->Rects().GetCount(), 1);
}

TEST_F(TypingKeysTest, BackSpaceDeleteAndUndeleteByKeys) {
  Chars(u"abcdef");
  Press(platform::VK_BACK);
  Press(platform::VK_BACK);
  Press(platform::VK_BACK);
  EXPECT_EQ(Text(), u"abc");
  EXPECT_EQ(Caret().GetColumn(), 3);
  // Ctrl+E brings back the last unit deleted, Shift+Ctrl+E all the rest,
  // the caret after them.
  Press(platform::VK_E, kShiftStateCtrl);
  EXPECT_EQ(Text(), u"abcd");
  Press(platform::VK_E, kShiftStateCtrl | kShiftStateShift);
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(Caret().GetColumn(), 6);
  // Delete takes the character after the caret, which stays.
  PlaceCaret(0, 0);
  Press(platform::VK_DELETE);
  Press(platform::VK_DELETE);
  EXPECT_EQ(Text(), u"cdef");
  EXPECT_EQ(Caret().GetColumn(), 0);
  Press(platform::VK_E, kShiftStateCtrl | kShiftStateShift);
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(Caret().GetColumn(), 0) << "text deleted forwards comes back after the caret";
}

TEST_F(TypingKeysTest, ACharacterTypedMidLineRepaintsFromTheColumnBeforeIt) {
  Chars(u"abcd");
  PlaceCaret(0, 2);
  ASSERT_NE(Sheet(), nullptr);
  const std::size_t before = Repaints().size();
  Char(u'x');
  EXPECT_EQ(Text(), u"abxcd");
  const auto repaints = Repaints();
  ASSERT_EQ(repaints.size(), before + 1);
  EXPECT_EQ(repaints.back(), (CTileSheet::LineRepaint{0, 0, 0, 1})) << "line 0 from the column before the caret";
}

TEST_F(TypingKeysTest, OnThePageImageOnlyTheChangedPartOfTheLineIsInvalidated) {
  Chars(u"abcdefgh");
  Press(platform::VK_RETURN);
  Chars(u"ijkl");
  ASSERT_NE(Sheet(), nullptr);
  const platform::HWND window = Sheet()->Window();
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(window, client));
  // Typing at the end of the line shows where the line stands.
  ASSERT_TRUE(platform::ValidateRect(window, nullptr));
  PlaceCaret(0, 8);
  Char(u'z');
  platform::WindowRect lineEnd;
  ASSERT_TRUE(platform::GetUpdateRect(window, lineEnd));
  Press(platform::VK_BACK);
  PlaceCaret(0, 4);

  ASSERT_TRUE(platform::ValidateRect(window, nullptr));
  Char(u'x');
  ASSERT_EQ(Text(), u"abcdxefgh\nijkl");
  platform::WindowRect update;
  ASSERT_TRUE(platform::GetUpdateRect(window, update));
  EXPECT_LT(update.bottom - update.top, (client.bottom - client.top) / 2) << "one line, not the window";
  EXPECT_LT(update.left, lineEnd.left) << "from the column before the caret";
  EXPECT_GT(update.right, lineEnd.left) << "to the line's end";
  EXPECT_EQ(update.top, lineEnd.top) << "the same line";
}

TEST_F(TypingKeysTest, CharactersWaitingBehindAKeyGoInAsOneInput) {
  ASSERT_NE(Sheet(), nullptr);
  const std::size_t before = Repaints().size();
  // The first character sees the next key waiting and is held back; the
  // key's character finds none and takes the held one with it.
  platform::PostMessage(hwnd_, platform::WM_CHAR, u'a', 1);
  platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_B, 1);
  Pump();
  EXPECT_EQ(Text(), u"ab");
  EXPECT_EQ(Caret().GetColumn(), 2);
  EXPECT_EQ(Repaints().size(), before + 1) << "one insertion";
}

TEST_F(TypingKeysTest, TypedTextIsSavedAndLoadedBack) {
  platform::TempSettingsHome home;
  const std::filesystem::path file = std::filesystem::path(home.folder()) / "typed.omd";
  const std::string name = file.string();
  const std::u16string path(name.begin(), name.end());
  Chars(u"一行目");
  Press(platform::VK_RETURN);
  Chars(u"second");
  ASSERT_EQ(Text(), u"一行目\nsecond");
  PlaceCaret(0, 2);
  ASSERT_EQ(CallDoc(u"SaveAs", path), 0);
  testing::TypeAtEnd(*control_, u" changed");
  PlaceCaret(1, 4);
  ASSERT_EQ(CallDoc(u"Load", path), 0);
  EXPECT_EQ(Text(), u"一行目\nsecond");
  // The caret comes back where it stood when the document was saved.
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 2);
}


TEST_F(TypingKeysTest, OnTheDraftScreenOnlyTheChangedLinesBandIsInvalidated) {
  Chars(u"abcdefgh");
  Press(platform::VK_RETURN);
  Chars(u"ijkl");
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) { s.SetScreenType(kScreenDraft); });
  Pump();
  ASSERT_NE(Sheet(), nullptr);
  ASSERT_EQ(dynamic_cast<CVantSheet*>(Sheet()), nullptr) << "a draft sheet";
  const platform::HWND window = Sheet()->Window();
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(window, client));

  ASSERT_TRUE(platform::ValidateRect(window, nullptr));
  PlaceCaret(1, 2);
  Char(u'x');
  ASSERT_EQ(Text(), u"abcdefgh\nijxkl");
  platform::WindowRect second;
  ASSERT_TRUE(platform::GetUpdateRect(window, second));
  EXPECT_LT(second.bottom - second.top, (client.bottom - client.top) / 2) << "one line, not the window";

  ASSERT_TRUE(platform::ValidateRect(window, nullptr));
  PlaceCaret(0, 4);
  Char(u'y');
  ASSERT_EQ(Text(), u"abcdyefgh\nijxkl");
  platform::WindowRect first;
  ASSERT_TRUE(platform::GetUpdateRect(window, first));
  // Each band reaches 100 units past its line on both sides; their middles keep the lines' order.
  EXPECT_LT(first.top + first.bottom, second.top + second.bottom) << "the first line's band stands above the second's";
  EXPECT_GT(first.left, second.left) << "from the column before the caret, further along the line";
  EXPECT_GT(first.right, first.left);
}

TEST_F(TypingKeysTest, TheEngineFollowsTheLayoutWhenItsPagesAndFlowsStartOver) {
  Chars(u"abc");
  Press(platform::VK_RETURN);
  Chars(u"def");
  PlaceCaret(1, 1);
  CEditPublic& engine = *control_->GetEditPublic();
  engine.AddDirtyRect({0, 1, 1, 2, 2});
  // A load that renews fields drops every page and flow and lays page 0 out again.
  CALayoutManager& layout = *control_->GetLayoutManager();
  layout.Reset();
  EXPECT_TRUE(engine.LayoutWasReset());
  EXPECT_TRUE(engine.DirtyRects().empty());
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  EXPECT_EQ(Caret().GetArea().kind, AreaRef::kBodyColumn);
  EXPECT_EQ(Caret().GetLine(), 1);
  Char(u'x');
  EXPECT_EQ(Text(), u"abc\ndxef") << "typed through the new main flow";

  // The engine reset for another document puts the caret on the new text's first line.
  ASSERT_TRUE(control_->ResetEngine(false));
  EXPECT_EQ(Text(), u"");
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(Caret().GetArea().kind, AreaRef::kBodyColumn);
  Chars(u"new");
  EXPECT_EQ(Text(), u"new");
}

// A new document answers whether the caret shows again at its place.
TEST_F(TypingKeysTest, ClearingTheDocumentAnswersWhetherTheCaretShowsAgain) {
  Chars(u"abc");
  ASSERT_EQ(Text(), u"abc");
  EXPECT_EQ(control_->ClearDocument(), 1);
  EXPECT_EQ(Text(), u"");
  EXPECT_TRUE(control_->GetViewCaret()->IsShown());

  Chars(u"de");
  platform::SetFocus(frame_);
  Pump();
  EXPECT_EQ(control_->ClearDocument(), 0) << "without the focus the caret stays hidden";
  EXPECT_EQ(Text(), u"") << "the document is new all the same";
}

// A document holding a ruled table, as one is loaded: keys in its cells.
TEST_F(TypingKeysTest, TheKeysInARuledCellStayInTheCell) {
  CTextStore& main = testing::MainTextStore(*control_);
  // Cells of two full-width characters on the page's character grid.
  constexpr std::uint16_t kHalves = 8;
  auto row = [&](std::u16string_view a, std::u16string_view b, char16_t end) {
    CKeisenTags tags(&main);
    ASSERT_GT(tags.InsertTag(main.Count() - 1, 0, kHalves / 2, 255, 0, nullptr, 0), 0);
    ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, static_cast<std::int32_t>(a.size()), a.data()),
              static_cast<std::int32_t>(a.size()));
    ASSERT_GT(tags.InsertTag(main.Count() - 1, kHalves / 2, kHalves, 255, 0, nullptr, 0), 0);
    if (!b.empty()) {
      ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 1, b.data()), 1);
    }
    ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 1, &end), 1);
  };
  row(u"あい", u"う", 14);
  row(u"えお", u"", 12);
  const std::u16string classes(kHalves, char16_t{0x1});
  ASSERT_EQ(SetParagraphText(main, 0, classes.data(), nullptr, kHalves), 1);
  CALayoutManager& layout = *control_->GetLayoutManager();
  layout.Reset();
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  const std::u16string before = Text();
  ASSERT_EQ(Caret().JumpToPosition(static_cast<std::int32_t>(before.find(u'い')), CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(Caret().GetLine(), 0);

  Press(platform::VK_RETURN);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetPositionOfLocation(), static_cast<std::int32_t>(before.find(u"えお")));

  // The page break that ends the row line takes no typing.
  ASSERT_EQ(Caret().JumpToPosition(static_cast<std::int32_t>(before.rfind(u'\f')), CEditCaret::kPlaceAgain), 1);
  Char(u'x');
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(control_->GetEditPublic()->GetTextInput()->GetError(), CTextInput::kPageBreakInRuledLine);
}

// Behind a date field only what a date takes can be typed.
TEST_F(TypingKeysTest, BehindADateFieldALetterIsRefused) {
  Chars(u"ab");
  CElementEditor editor(&testing::MainTextStore(*control_), control_->GetDocumentModel());
  ASSERT_GT(editor.InsertElement(1, element_type::kDateField, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2,
                                 u"34", nullptr, nullptr),
            0);
  CALayoutManager& layout = *control_->GetLayoutManager();
  layout.Reset();
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  const std::u16string before = Text();
  CEditText text(control_->GetEditPublic());
  ASSERT_EQ(text.SelectPart(0), 1);
  ASSERT_EQ(text.SetLine(0), 0);
  std::int32_t column = -1;
  for (std::int32_t c = 0; c <= text.GetLastColumn(false) && column < 0; ++c) {
    if (text.GetColumnUnitCount(c) > 0) column = c;
  }
  ASSERT_GE(column, 0);
  PlaceCaret(0, column);
  CEditLocation at = Caret().GetLocation();
  at.unitIndex = 1;
  Caret().SetLocationForTests(at);

  Char(u'x');
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(control_->GetEditPublic()->GetTextInput()->GetError(), CTextInput::kNotFieldInput);
}

}  // namespace
}  // namespace mavo::ovmavo

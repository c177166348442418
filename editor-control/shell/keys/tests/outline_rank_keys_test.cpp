// Outline ranks from the keyboard and from IPanes: the keys step the caret
// paragraph's rank through the paragraph engine, and RankShift folds and
// unfolds the outline under the caret.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/views/content_strips.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/beep.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using platform::IUvraObject;

constexpr std::uint16_t kRaiseRank = 32928;
constexpr std::uint16_t kLowerRank = 32952;
constexpr std::uint16_t kRankRecord = 80;

class OutlineRankKeysTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    ASSERT_EQ(control_->SetEditMode(1), 1);
    FocusControl();
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  void Place(std::int32_t line) { ASSERT_EQ(Caret().SetLocation(1, line, CEditCaret::kPlaceByMove), 1); }
  // The rank level of the paragraph holding a line; 0 without a rank.
  std::int32_t Rank(std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_GE(text.SetLine(text.GetParagraphFirstLine(line)), 0);
    char16_t data[8] = {};
    std::int32_t count = 0;
    if (ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), kRankRecord, data, 8, count) !=
            1 ||
        count <= 0) {
      return 0;
    }
    return data[0];
  }
  IUvraObject* Object(IUvraObject& from, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(platform::MacroGetProperty(from, name, v), platform::S_OK);
    if (v.Type() != platform::kMacroObject) return nullptr;
    IUvraObject* object = v.payload.object;
    held_.push_back(std::move(v));
    return object;
  }
  void Call(IUvraObject& object, std::u16string_view name, std::optional<std::int32_t> arg = {},
            std::uint32_t kind = platform::kInvokeMethod) {
    MacroValue value;
    if (arg) value.SetLong(*arg);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(object, name, kind, arg ? &value : nullptr, arg ? 1 : 0, r), platform::S_OK);
  }
  std::int32_t ExpandedRanges() {
    CParagraphFilter filter;
    if (filter.Init(control_->GetDocumentModel()) != 1) return -1;
    return filter.GetCount(CParagraphFilter::kExpanded);
  }
  bool Ran(std::uint16_t id) const {
    for (std::uint16_t c : commands_) {
      if (c == id) return true;
    }
    return false;
  }

  // Ranks 1, 2 and 1 to the first, second and fourth paragraphs, as a script gives them.
  void GiveOutlineRanks() {
    IUvraObject* current = Object(*control_->GetDocument()->GetDispatch(), u"CurrentParagraph");
    ASSERT_NE(current, nullptr);
    for (const auto& [line, rank] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{3, 1}}) {
      Place(line);
      Call(*current, u"Rank", rank, platform::kInvokePut);
    }
  }
  // The main text's lines hidden on the draft screen.
  std::vector<std::int32_t> HiddenLines() {
    std::vector<std::int32_t> out;
    CTextFlow* flow = control_->GetLayoutManager()->GetMainFlow();
    for (std::int32_t i = 0; flow && i < flow->GetLastLineIndex(); ++i) {
      if (flow->GetLine(i)->Has(CLayoutLine::kDraftHidden)) out.push_back(i);
    }
    return out;
  }
  // The lines the outline-filtered print screen shows on paper 0's strips;
  // the text is short, so they hold it all.
  std::vector<std::int32_t> StripLines() {
    CALayoutManager& layout = *control_->GetLayoutManager();
    EXPECT_GE(layout.FormatToExistingPage(0), 1);
    CContentStripTable strips(layout, true);
    strips.ComputeStripsUpTo(0);
    std::vector<AreaRect> sources, destinations;
    std::vector<std::int32_t> out;
    if (!strips.GetStrips(0, sources, destinations)) return out;
    for (AreaRect d : destinations) {
      // Walked again without the cut to the last line that fitted, which the
      // line gaps would shorten.
      d.bottom = ClampedAdd(d.bottom, 1000000);
      static_cast<void>(strips.WalkLines(d, strips.GetStripLineOffset(0),
                                         [&](std::int32_t line, std::int32_t) { out.push_back(line); }));
    }
    return out;
  }

  platform::TempSettingsHome home_;
  std::vector<MacroValue> held_;
};

// Ctrl+Insert lowers, Ctrl+Delete raises; the levels cycle through body text
// as the paragraph engine steps them, and each key is one undo step.
TEST_F(OutlineRankKeysTest, CtrlInsertAndCtrlDeleteStepTheCaretParagraphsRank) {
  testing::TypeAtCaret(*control_, u"abc\ndef");
  Place(0);
  struct Step {
    std::uint16_t key;
    std::int32_t rank;
  };
  const Step steps[] = {
      {platform::VK_INSERT, 1},  // down from plain body text
      {platform::VK_INSERT, 2},
      {platform::VK_DELETE, 1},
      {platform::VK_DELETE, 0},  // up from level 1 is body text
      {platform::VK_DELETE, 7},  // up from body text without a style level
      {platform::VK_INSERT, 0},  // down from 7 without a style level
  };
  for (const Step& s : steps) {
    commands_.clear();
    Press(s.key, kShiftStateCtrl);
    EXPECT_TRUE(Ran(s.key == platform::VK_INSERT ? kLowerRank : kRaiseRank));
    EXPECT_EQ(Rank(0), s.rank);
    EXPECT_EQ(Rank(1), 0) << "the next paragraph keeps its own";
  }
  IUvraObject* document = control_->GetDocument()->GetDispatch();
  Call(*document, u"Undo");
  EXPECT_EQ(Rank(0), 7);
}

// A document that may not be edited beeps and keeps the rank.
TEST_F(OutlineRankKeysTest, TheKeysChangeNothingInADocumentThatMayNotBeEdited) {
  testing::TypeAtCaret(*control_, u"abc");
  Place(0);
  Press(platform::VK_INSERT, kShiftStateCtrl);
  ASSERT_EQ(Rank(0), 1);
  control_->SetDocumentStateFlags(control_->GetDocumentStateFlags() | (1u << 29));
  Press(platform::VK_DELETE, kShiftStateCtrl);
  Press(platform::VK_INSERT, kShiftStateCtrl);
  EXPECT_EQ(Rank(0), 1);
}

// Corrections mark changes of the text: in correction mode neither key
// changes a level, and the raise beeps as the lower does; back out of the
// mode both work again.
TEST_F(OutlineRankKeysTest, TheKeysKeepTheRankInCorrectionMode) {
  testing::TypeAtCaret(*control_, u"abc\ndef");
  Place(0);
  Press(platform::VK_INSERT, kShiftStateCtrl);
  ASSERT_EQ(Rank(0), 1);
  IUvraObject& document = *control_->GetDocument()->GetDispatch();
  MacroValue on;
  on.SetLong(1);
  ASSERT_EQ(platform::MacroPutProperty(document, u"CorrectionMode", on), platform::S_OK);
  static_cast<void>(platform::TakeBeepCount());  // the set-up's are not counted
  Press(platform::VK_DELETE, kShiftStateCtrl);
  EXPECT_EQ(Rank(0), 1);
  EXPECT_EQ(platform::TakeBeepCount(), 1u);
  Press(platform::VK_INSERT, kShiftStateCtrl);
  EXPECT_EQ(Rank(0), 1);
  EXPECT_EQ(platform::TakeBeepCount(), 1u);
  MacroValue off;
  off.SetLong(0);
  ASSERT_EQ(platform::MacroPutProperty(document, u"CorrectionMode", off), platform::S_OK);
  Press(platform::VK_DELETE, kShiftStateCtrl);
  EXPECT_EQ(Rank(0), 0);
  EXPECT_EQ(platform::TakeBeepCount(), 0u);
}

// Under a rank display level, RankShift(0) unfolds the next level under the
// caret's heading (up to the next heading) and RankShift(1) on an unfolded
// paragraph folds it again.
TEST_F(OutlineRankKeysTest, PanesRankShiftUnfoldsAndFoldsTheOutlineAtTheCaret) {
  testing::TypeAtCaret(*control_, u"head\nsub\nbody\ntail");
  ASSERT_NO_FATAL_FAILURE(GiveOutlineRanks());
  ASSERT_EQ(Rank(0), 1);
  ASSERT_EQ(Rank(1), 2);
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  Call(*panes, u"RankDisplay", 1, platform::kInvokePut);
  Place(0);
  ASSERT_EQ(ExpandedRanges(), 0);
  Call(*panes, u"RankShift", 0);
  EXPECT_GT(ExpandedRanges(), 0) << "the level under the heading shows";
  // Folding starts from a paragraph that was unfolded; the caret goes up to the heading.
  Place(1);
  Call(*panes, u"RankShift", 1);
  EXPECT_EQ(ExpandedRanges(), 0) << "and folds again";
  EXPECT_EQ(Caret().GetLocation().line, 0);
  Call(*panes, u"RankShift", 0);
  ASSERT_GT(ExpandedRanges(), 0);
  Place(1);
  Call(*panes, u"RankShift");
  EXPECT_EQ(ExpandedRanges(), 0) << "no argument folds";
}

// Under a rank display level the paragraphs below the level are hidden on
// the draft screen: their lines take no draft length, the filtered print
// screen's strips leave them out, a line composed again in one stays hidden,
// and showing all levels brings them back.
TEST_F(OutlineRankKeysTest, TheLinesOfParagraphsBelowTheRankDisplayLevelAreHiddenOnTheDraftScreen) {
  testing::TypeAtCaret(*control_, u"head\nsub\nbody\ntail\nend");
  ASSERT_NO_FATAL_FAILURE(GiveOutlineRanks());
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  ASSERT_EQ(HiddenLines(), std::vector<std::int32_t>{});
  ASSERT_EQ(StripLines(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));

  Call(*panes, u"RankDisplay", 1, platform::kInvokePut);
  // Level 2 and body text go; the text's last paragraph always shows.
  EXPECT_EQ(HiddenLines(), (std::vector<std::int32_t>{1, 2}));
  CTextFlow& flow = *control_->GetLayoutManager()->GetMainFlow();
  EXPECT_EQ(flow.GetDraftPosition(3), flow.GetDraftPosition(1)) << "hidden lines take no draft length";
  EXPECT_GT(flow.GetDraftPosition(1), flow.GetDraftPosition(0));
  EXPECT_EQ(StripLines(), (std::vector<std::int32_t>{0, 3, 4}));

  // Typed into, the hidden paragraph is composed again and stays hidden.
  ASSERT_EQ(Caret().SetLocation(1, 2, CEditCaret::kPlaceByMove), 1);
  testing::TypeAtCaret(*control_, u"x");
  EXPECT_EQ(HiddenLines(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(StripLines(), (std::vector<std::int32_t>{0, 3, 4}));

  Call(*panes, u"RankDisplay", 0, platform::kInvokePut);
  EXPECT_EQ(HiddenLines(), std::vector<std::int32_t>{});
  EXPECT_EQ(StripLines(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

// Hidden lines take no strip length, so a strip of the filtered print screen
// holds shown lines from more than one page of the layout: paper 0's strip
// runs on over the layout's page breaks, and paper 1's takes the next shown line.
TEST_F(OutlineRankKeysTest, TheFilteredPrintScreensStripsRunOnOverTheLayoutsPageBreaks) {
  constexpr int kParagraphs = 240;
  std::u16string text;
  for (int i = 0; i < kParagraphs; ++i) text += i % 2 == 0 ? u"head\n" : u"body\n";
  text += u"end";
  testing::TypeAtCaret(*control_, text);
  IUvraObject* current = Object(*control_->GetDocument()->GetDispatch(), u"CurrentParagraph");
  ASSERT_NE(current, nullptr);
  for (int line = 0; line < kParagraphs; line += 2) {
    Place(line);
    Call(*current, u"Rank", 1, platform::kInvokePut);
  }
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  Call(*panes, u"RankDisplay", 1, platform::kInvokePut);
  std::vector<std::int32_t> odd;
  for (int line = 1; line < kParagraphs; line += 2) odd.push_back(line);
  ASSERT_EQ(HiddenLines(), odd) << "the body paragraphs are hidden";

  CALayoutManager& layout = *control_->GetLayoutManager();
  CTextFlow& flow = *layout.GetMainFlow();
  CContentStripTable strips(layout, true);
  strips.ComputeStripsUpTo(1);
  // The lines each paper's strips paint, walked as the painter walks them.
  const auto paperLines = [&](std::int32_t paper) {
    std::vector<AreaRect> sources, destinations;
    std::vector<std::int32_t> out;
    if (!strips.GetStrips(paper, sources, destinations)) return out;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const AreaRect d{destinations[k].left, destinations[k].top, destinations[k].right,
                       destinations[k].top + (sources[k].bottom - sources[k].top)};
      static_cast<void>(strips.WalkLines(d, strips.GetStripLineOffset(paper),
                                         [&](std::int32_t line, std::int32_t) { out.push_back(line); }));
    }
    return out;
  };
  const std::vector<std::int32_t> first = paperLines(0);
  ASSERT_GE(layout.GetFirstLineOfPage(2), 1) << "the text takes three pages of the layout";
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], static_cast<std::int32_t>(2 * i)) << "every shown line in order, no hidden one";
  }
  EXPECT_GE(layout.FindPageOfLine(&flow, first.back()), 1) << "the strip goes on past the layout's first page";
  const std::vector<std::int32_t> second = paperLines(1);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), first.back() + 2) << "paper 1 starts at the next shown line";
}

// The print screen of a shown control under a rank display level, painted
// into its window: the headings stand one after the other from the body's
// top, where the strip table puts them, and the rows the body paragraphs took
// on the plain print screen stay blank.
class FilteredPrintScreenPaintTest : public OutlineRankKeysTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    ASSERT_EQ(control_->SetEditMode(1), 1);
    FocusControl();
  }
  CVantSheet& Sheet() { return *dynamic_cast<CVantSheet*>(control_->GetTileManager()->ActivePane()->GetSheet()); }
  // Pixels that are not the white paper in a band of paper 0 (paper units),
  // as the shown window holds them after a full paint.
  int InkIn(const AreaRect& band) {
    const platform::WindowPoint a = Sheet().PageToClient({0, 0}, band.left, band.top);
    const platform::WindowPoint b = Sheet().PageToClient({0, 0}, band.right, band.bottom);
    int n = 0;
    for (std::int32_t y = a.y; y < b.y; ++y) {
      for (std::int32_t x = a.x; x < b.x; ++x) {
        COLORREF c = 0;
        if (platform::GetWindowPixel(Sheet().Window(), {x, y}, c) && c != 0xFFFFFF) ++n;
      }
    }
    return n;
  }
  void Repaint() {
    platform::InvalidateRect(Sheet().Window(), nullptr, true);
    platform::UpdateWindow(Sheet().Window());
  }
  // Every pane on the print screen at half size, its sheet at the top of the
  // first paper; body_ is that paper's text body.
  void ShowPrintScreen() {
    control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
      s.SetScreenType(kScreenPrint);
      s.print.zoom = 50;
    });
    Place(0);
    Sheet().ScrollTo(0, 0, &Sheet(), 0);
    Pump();
    ASSERT_TRUE(control_->GetLayoutManager()->GetBodyRect(0, body_));
  }
  AreaRect body_;
};

TEST_F(FilteredPrintScreenPaintTest, TheHeadingsArePaintedEndToEndWhereTheStripTableSays) {
  testing::TypeAtCaret(*control_, u"head\nbody\nhead\nbody\nhead\nbody\nhead\nbody\nhead\nbody\nend");
  IUvraObject* current = Object(*control_->GetDocument()->GetDispatch(), u"CurrentParagraph");
  ASSERT_NE(current, nullptr);
  for (int line = 0; line < 10; line += 2) {
    Place(line);
    Call(*current, u"Rank", 1, platform::kInvokePut);
  }
  ASSERT_NO_FATAL_FAILURE(ShowPrintScreen());
  CALayoutManager& layout = *control_->GetLayoutManager();
  const AreaRect body = body_;
  // The rows of the lines a strip table walk places on paper 0, from the body's top.
  const auto placed = [&](std::vector<std::int32_t>& lines) {
    CContentStripTable strips(layout, true);
    strips.ComputeStripsUpTo(0);
    std::vector<AreaRect> sources, destinations;
    std::vector<AreaRect> out;
    if (!strips.GetStrips(0, sources, destinations)) return out;
    CTextFlow& flow = *layout.GetMainFlow();
    // Every line is one of the same letters.
    const std::int32_t extent = flow.GetLine(0)->GetNextDraftPosition() - flow.GetDraftPosition(0);
    const AreaRect d{destinations[0].left, destinations[0].top, destinations[0].right,
                     destinations[0].top + (body.bottom - body.top)};
    static_cast<void>(strips.WalkLines(d, strips.GetStripLineOffset(0), [&](std::int32_t line, std::int32_t along) {
      lines.push_back(line);
      out.push_back({body.left, body.top + along, body.left + 2000, body.top + along + extent});
    }));
    return out;
  };
  Repaint();
  std::vector<std::int32_t> plainLines;
  const std::vector<AreaRect> plain = placed(plainLines);
  ASSERT_GE(plain.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_GT(InkIn(plain[i]), 0) << "plain row " << i;

  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  Call(*panes, u"RankDisplay", 1, platform::kInvokePut);
  Pump();
  Repaint();
  std::vector<std::int32_t> lines;
  const std::vector<AreaRect> rows = placed(lines);
  ASSERT_EQ(lines, (std::vector<std::int32_t>{0, 2, 4, 6, 8, 10})) << "the headings and the last paragraph";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_GT(InkIn(rows[i]), 0) << "heading row " << i;
    EXPECT_EQ(rows[i].top, plain[i].top) << "one after the other from the body's top";
  }
  // Below the last shown line, where the plain screen had the other body paragraphs.
  for (std::size_t i = rows.size(); i < 11; ++i) EXPECT_EQ(InkIn(plain[i]), 0) << "row " << i;
}

// A box drawn over shown lines keeps its ruled lines on the filtered print
// screen: its right side stands beside the strip's lines where the plain
// print screen has it.
TEST_F(FilteredPrintScreenPaintTest, ABoxsRuledLinesArePaintedWithTheLinesOfTheStrip) {
  testing::TypeAtCaret(*control_, u"abc\ndef\nghi\njkl\nmno\npqr");
  IUvraObject& document = *control_->GetDocument()->GetDispatch();
  IUvraObject* current = Object(document, u"CurrentParagraph");
  IUvraObject* edit = Object(document, u"Edit");
  IUvraObject* cursor = Object(document, u"Cursor");
  ASSERT_TRUE(current && edit && cursor);
  // Every paragraph a heading: the filter shows them all, through the strips.
  for (int line = 0; line < 6; ++line) {
    Place(line);
    Call(*current, u"Rank", 1, platform::kInvokePut);
  }
  MacroValue level;
  level.SetLong(1);
  MacroValue made;
  ASSERT_EQ(platform::MacroCallByName(*edit, u"CreateKeisenMake", platform::kInvokeMethod, &level, 1, made),
            platform::S_OK);
  ASSERT_EQ(made.Type(), platform::kMacroObject);
  IUvraObject& maker = *made.payload.object;
  Call(*cursor, u"Row", 2, platform::kInvokePut);
  Call(*cursor, u"Column", 2, platform::kInvokePut);
  Call(maker, u"SetStartPosition");
  Call(*cursor, u"Row", 5, platform::kInvokePut);
  Call(*cursor, u"Column", 9, platform::kInvokePut);
  Call(maker, u"SetEndPosition");
  Call(maker, u"Draw");
  Call(maker, u"Delete");
  ASSERT_NO_FATAL_FAILURE(ShowPrintScreen());
  CALayoutManager& layout = *control_->GetLayoutManager();
  const AreaRect body = body_;
  // Where the strip puts line 1, the box's first row: a row of client pixels
  // across the body beside the text, at the line's middle. The box's sides
  // run down from there, joined over the rows below.
  std::int32_t middle = -1;
  {
    CContentStripTable strips(layout, true);
    strips.ComputeStripsUpTo(0);
    std::vector<AreaRect> sources, destinations;
    ASSERT_TRUE(strips.GetStrips(0, sources, destinations));
    CTextFlow& flow = *layout.GetMainFlow();
    const std::int32_t extent = flow.GetDraftPosition(3) - flow.GetDraftPosition(2);
    static_cast<void>(strips.WalkLines(destinations[0], strips.GetStripLineOffset(0),
                                       [&](std::int32_t line, std::int32_t along) {
                                         if (line == 1) middle = body.top + along + extent / 2;
                                       }));
  }
  ASSERT_GT(middle, body.top);
  const platform::WindowPoint from = Sheet().PageToClient({0, 0}, body.left + 2500, middle);
  const platform::WindowPoint to = Sheet().PageToClient({0, 0}, body.right, middle);
  const auto inkColumns = [&]() {
    std::vector<std::int32_t> out;
    for (std::int32_t x = from.x; x < to.x; ++x) {
      COLORREF c = 0;
      if (platform::GetWindowPixel(Sheet().Window(), {x, from.y}, c) && c != 0xFFFFFF) out.push_back(x);
    }
    return out;
  };
  Repaint();
  const std::vector<std::int32_t> plain = inkColumns();
  ASSERT_FALSE(plain.empty()) << "the box's right side beside the text";
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  Call(*panes, u"RankDisplay", 1, platform::kInvokePut);
  Pump();
  Repaint();
  const std::vector<std::int32_t> filtered = inkColumns();
  ASSERT_FALSE(filtered.empty()) << "the ruled lines are painted with the strip's lines";
  EXPECT_LE(std::abs(filtered.front() - plain.front()), 1);
}

}  // namespace
}  // namespace mavo::ovmavo

// What a user sets on the page reaches the page: the characters per line and
// lines per page of the page setup, typed page and column breaks, and the
// page style's typesetting, through the live control.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_keisen_side.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/composed_line.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/print/tests/pdf_words.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/shell/document/page_setup/tests/document_style_args.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// The arguments of __SetDocumentStyle by position.
constexpr std::size_t kTextFlowArg = 4;
constexpr std::size_t kLeftMarginArg = 7;
constexpr std::size_t kRightMarginArg = 8;
constexpr std::size_t kHangingModeArg = 20;
constexpr std::size_t kPackingModeArg = 21;
constexpr std::size_t kCharCountArg = 12;
constexpr std::size_t kJESpaceArg = 18;
constexpr std::size_t kLineCountArg = 13;
constexpr std::size_t kBasePositionArg = 32;
constexpr std::size_t kParenOverlapArg = 34;
constexpr std::size_t kColumnTypeArg = 45;
constexpr std::int32_t kHorizontal = 1;
constexpr std::int32_t kVertical = 2;

// A line of a body column as a printed paper shows it.
struct BodyLine {
  std::int32_t page = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t top = 0;
  std::int32_t columnLeft = 0;  // where its column starts across the page
};

class PageGridTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    TexSetMetric(TexMetric::kFixedGrid);
    editor_ = std::make_unique<Editor>(frame_);
    control_ = &editor_->Control();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"PageSetup", setup_), S_OK);
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Edit", edit_), S_OK);
    ASSERT_EQ(setup_.Type(), kMacroObject);
    ASSERT_EQ(edit_.Type(), kMacroObject);
  }
  void TearDown() override {
    held_.clear();
    ClearPrintDestination();
    editor_.reset();
    TexSetMetric(TexMetric::kOutline);
    DocumentFileTest::TearDown();
  }
  IUvraObject& PageSetup() { return *setup_.payload.object; }
  IUvraObject& Edit() { return *edit_.payload.object; }
  CALayoutManager& Layout() { return *control_->GetLayoutManager(); }

  // The page setup as its dialog sets it: the 52 values it reads back, with
  // the grid, the writing direction and the bracket overlap changed, then
  // stored by Reflect.
  void SetPage(std::int32_t halfColumns, std::int32_t lines, std::int32_t flow, bool parenOverlap = true,
               std::int32_t basePosition = 0) {
    SetPageValues({{kTextFlowArg, flow},
                   {kCharCountArg, halfColumns},
                   {kLineCountArg, lines},
                   {kParenOverlapArg, parenOverlap ? 1 : 0},
                   {kBasePositionArg, basePosition}});
  }
  // The values read back with those given changed (by argument position);
  // the counts decide the pitches.
  void SetPageValues(std::initializer_list<std::pair<std::size_t, std::int32_t>> changed) {
    MacroValue ignored;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__Initialize", kInvokeMethod, nullptr, 0, ignored), S_OK);
    std::vector<MacroValue> args = testing::DocumentStyleArgs(PageSetup());
    const auto whole = [&](std::size_t i, std::int32_t v) {
      args[i].Clear();
      args[i].SetLong(v);
    };
    for (const auto& [i, v] : changed) whole(i, v);
    whole(kColumnTypeArg, 0);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
    ASSERT_EQ(MacroCallByName(PageSetup(), u"Reflect", kInvokeMethod, nullptr, 0, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
  }
  // Which face the body's Latin letters and digits are set in.
  enum class LatinFace { kDocuments, kArial, kJapanese };
  // The page setup with its Japanese-Latin spacing switched and the body's
  // Latin letters and digits set in the face named.
  void SetScriptSpacing(bool on, LatinFace face) {
    MacroValue ignored;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__Initialize", kInvokeMethod, nullptr, 0, ignored), S_OK);
    MacroValue font;
    ASSERT_EQ(MacroGetProperty(PageSetup(), u"__Font", font), S_OK);
    ASSERT_EQ(font.Type(), kMacroObject);
    MacroValue name;
    if (face == LatinFace::kArial) name.SetString(MacroStringRef(u"Arial"));
    if (face == LatinFace::kJapanese) {
      ASSERT_EQ(MacroGetProperty(*font.payload.object, u"__JapaneseFontName", name), S_OK);
    }
    if (face != LatinFace::kDocuments) {
      for (const char16_t* member : {u"__RomanFontName", u"__NumericFontName"}) {
        ASSERT_EQ(MacroPutProperty(*font.payload.object, member, name), S_OK);
      }
    }
    std::vector<MacroValue> args = testing::DocumentStyleArgs(PageSetup());
    args[kJESpaceArg].Clear();
    args[kJESpaceArg].SetLong(on ? 1 : 0);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
    ASSERT_EQ(MacroCallByName(PageSetup(), u"Reflect", kInvokeMethod, nullptr, 0, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
  }
  // Turned to the other flow as the dialog turns a page: every value read
  // back, the pitches kept and the counts left to the turned page.
  void TurnKeepingPitches(std::int32_t flow) {
    MacroValue ignored;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__Initialize", kInvokeMethod, nullptr, 0, ignored), S_OK);
    std::vector<MacroValue> args = testing::DocumentStyleArgs(PageSetup());
    args[kTextFlowArg].Clear();
    args[kTextFlowArg].SetLong(flow);
    args[kColumnTypeArg].Clear();
    args[kColumnTypeArg].SetLong(1);  // the pitches decide the counts
    MacroValue r;
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
    EXPECT_TRUE(r.ToBool());
    ASSERT_EQ(MacroCallByName(PageSetup(), u"Reflect", kInvokeMethod, nullptr, 0, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
    ASSERT_EQ(MacroCallByName(PageSetup(), u"__End", kInvokeMethod, nullptr, 0, ignored), S_OK);
  }
  std::int32_t SetupLong(std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(PageSetup(), name, v), S_OK);
    return v.ToLong();
  }
  // A member of IEdit with one text or none.
  std::int32_t EditCall(std::u16string_view member, const std::u16string* text = nullptr) {
    MacroStringRef s;
    MacroValue arg;
    if (text) {
      s.AppendChars(text->data(), static_cast<std::uint32_t>(text->size()));
      arg.SetString(s);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Edit(), member, kInvokeMethod, text ? &arg : nullptr, text ? 1 : 0, r), S_OK);
    return r.ToLong();
  }
  void Type(const std::u16string& text) { ASSERT_EQ(EditCall(u"Insert", &text), 0); }
  std::int32_t DocCall(std::u16string_view member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(editor_->Doc(), member, kInvokeMethod, nullptr, 0, r), S_OK);
    return r.ToLong();
  }

  // The body lines of the first papers, in painting order, as the layout
  // interface walks them.
  std::vector<BodyLine> BodyLines(std::int32_t papers) {
    std::vector<BodyLine> out;
    for (std::int32_t paper = 0; paper < papers; ++paper) {
      if (Layout().FormatToPage(paper, 0) != 1) break;
      CALayoutInterface cursor(&Layout(), paper, nullptr, 1);
      Collect(cursor, out);
    }
    return out;
  }
  static void Collect(CALayoutInterface& c, std::vector<BodyLine>& out) {
    do {
      const bool inBody = c.GetArea() && c.GetArea()->Kind() == CLayoutArea::kTextColumn;
      const CLayoutLine* line = c.GetLineRecord();
      if (c.GetItemKind() == kItemLine && inBody && line && !line->Has(CLayoutLine::kPageControl)) {
        out.push_back(BodyLine{c.GetPage(), line->StartPosition(), line->endPosition, line->top,
                               c.GetArea()->GetRect().left});
      }
      if (c.Down()) Collect(c, out);
    } while (c.Next());
  }
  // The text columns of each page, and the page of the first page-control line.
  static void ColumnsOf(CALayoutInterface& c, std::vector<const CLayoutArea*>& seen,
                        std::vector<std::vector<AreaRect>>& columns, std::int32_t& control) {
    do {
      const CLayoutArea* area = c.GetArea();
      const std::int32_t page = c.GetPage();
      const bool counted = page >= 0 && page < static_cast<std::int32_t>(columns.size());
      if (area && area->Kind() == CLayoutArea::kTextColumn && counted &&
          std::find(seen.begin(), seen.end(), area) == seen.end()) {
        seen.push_back(area);
        columns[static_cast<std::size_t>(page)].push_back(area->GetRect());
      }
      const CLayoutLine* line = c.GetLineRecord();
      if (control < 0 && c.GetItemKind() == kItemLine && line && line->Has(CLayoutLine::kPageControl)) control = page;
      if (c.Down()) ColumnsOf(c, seen, columns, control);
    } while (c.Next());
  }
  // The first body line of the first page as painting composes it.
  std::vector<ComposedSegment> FirstLineSegments() {
    std::vector<ComposedSegment> out;
    if (Layout().FormatToPage(0, 0) != 1) return out;
    CALayoutInterface cursor(&Layout(), 0, nullptr, 1);
    FindFirstBodyLine(cursor, out);
    return out;
  }
  static bool FindFirstBodyLine(CALayoutInterface& c, std::vector<ComposedSegment>& out) {
    do {
      const bool inBody = c.GetArea() && c.GetArea()->Kind() == CLayoutArea::kTextColumn;
      const CLayoutLine* line = c.GetLineRecord();
      if (c.GetItemKind() == kItemLine && inBody && line && !line->Has(CLayoutLine::kPageControl)) {
        if (const ComposedLine* composed = c.ComposeLine(0)) out = composed->segments;
        return true;
      }
      if (c.Down() && FindFirstBodyLine(c, out)) return true;
    } while (c.Next());
    return false;
  }
  // The page that shows text position p; -1 when none does.
  // A fresh control with an empty document, as the fixture starts.
  void NewDocument() {
    held_.clear();
    setup_.Clear();
    edit_.Clear();
    editor_.reset();
    editor_ = std::make_unique<Editor>(frame_);
    control_ = &editor_->Control();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"PageSetup", setup_), S_OK);
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Edit", edit_), S_OK);
  }
  // The whole document printed through IDocument.PrintOut into a PDF.
  void PrintTo(const std::string& pdf) {
    SetPrintDestination({pdf, PrintFileKind::kPdf, 1});
    std::vector<MacroValue> args(16);
    args[2].SetLong(1);
    args[15].SetBool(true);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(editor_->Doc(), u"PrintOut", kInvokeMethod, args.data(), 16, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
  }
  // A printed sheet read back: its characters in order, and how many stand
  // on each line (a row across, or a column down a vertical page).
  struct PrintedSheet {
    std::string text;
    std::map<long, std::size_t> lines;
  };
  static std::vector<PrintedSheet> ReadSheets(const std::string& pdf, bool vertical) {
    int count = 0;
    const std::vector<platform::testing::PdfWord> words = platform::testing::ReadPdfWords(pdf, &count);
    std::vector<PrintedSheet> out(static_cast<std::size_t>(count));
    for (const platform::testing::PdfWord& w : words) {
      // The body's text only (a footer shows the page number): characters
      // of three UTF-8 bytes each.
      if (w.text.find_first_not_of("\xE3\x81\x82\x84") != std::string::npos) continue;
      PrintedSheet& sheet = out[static_cast<std::size_t>(w.sheet)];
      sheet.lines[std::lround(vertical ? w.xMin : w.yMin)] += w.text.size() / 3;
      sheet.text += w.text;
    }
    return out;
  }
  std::int32_t PageOf(std::int32_t p, std::int32_t papers = 4) {
    for (const BodyLine& l : BodyLines(papers)) {
      if (l.start <= p && p < l.end) return l.page;
    }
    return -1;
  }
  // The pages that show text: one past the page of the text's last unit.
  std::int32_t TextPages() {
    const std::vector<BodyLine> lines = BodyLines(6);
    return lines.empty() ? 0 : lines.back().page + 1;
  }

  // The text from column `from` to column `to` of a line selected at the
  // caret and listed, as the user drags over it; its IRange.
  IUvraObject* SelectAndList(std::int32_t line, std::int32_t from, std::int32_t to) {
    CEditCaret& caret = *control_->GetEditCaret();
    EXPECT_EQ(caret.SetLocation(from, line, CEditCaret::kPlaceAgain), 1);
    EXPECT_EQ(caret.StartRange(kUnitCharacter), 1);
    EXPECT_EQ(caret.SetLocation(to, line, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
    return ListRange();
  }
  // The whole text selected and listed (IEdit.SelectAll, IRanges.Add).
  IUvraObject* SelectAllAndList() {
    MacroValue args[2], r;
    args[0].SetLong(1);
    args[1].SetBool(false);
    EXPECT_EQ(MacroCallByName(Edit(), u"SelectAll", kInvokeMethod, args, 2, r), S_OK);
    return ListRange();
  }
  IUvraObject* ListRange() {
    MacroValue ranges, r;
    EXPECT_EQ(MacroGetProperty(editor_->Doc(), u"Ranges", ranges), S_OK);
    if (ranges.Type() != kMacroObject) return nullptr;
    EXPECT_EQ(MacroCallByName(*ranges.payload.object, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  void RangeCall(IUvraObject& range, std::u16string_view member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(range, member, kInvokeMethod, nullptr, 0, r), S_OK);
  }
  const CLayoutLine* MainLine(std::int32_t index) {
    EXPECT_EQ(Layout().FormatToPage(0, 0), 1);
    return Layout().GetMainFlow()->GetLine(index);
  }

  std::unique_ptr<Editor> editor_;
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
  MacroValue setup_;
  MacroValue edit_;
};

// The grid of the page setup decides how many characters a line holds and
// how many lines a page, horizontally and vertically.
TEST_F(PageGridTest, ThePageSetupsGridIsWhatIsLaidOut) {
  struct Case {
    const char* what;
    std::int32_t halfColumns;
    std::int32_t lines;
    std::int32_t flow;
    std::int32_t charsPerLine;
  } cases[] = {
      {"30 x 40 horizontal", 60, 40, kHorizontal, 30},
      {"40 x 30 horizontal", 80, 30, kHorizontal, 40},
      {"30 x 20 vertical", 60, 20, kVertical, 30},
      {"the default grid, vertical", 80, 40, kVertical, 40},
  };
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += std::u16string(100, u'あ') + u"\n";
  Type(text);
  for (const Case& c : cases) {
    SetPage(c.halfColumns, c.lines, c.flow);
    const std::vector<BodyLine> lines = BodyLines(2);
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines[0].end - lines[0].start, c.charsPerLine) << c.what;
    EXPECT_EQ(lines[1].end - lines[1].start, c.charsPerLine) << c.what;
    std::int32_t onFirstPage = 0;
    for (const BodyLine& l : lines) onFirstPage += l.page == 0 ? 1 : 0;
    EXPECT_EQ(onFirstPage, c.lines) << c.what;
  }
}

// A page turned vertical with its pitches kept spaces its columns as its
// lines were spaced (a column apart by the line pitch, not by the face
// size), and counts as many columns and characters as the turned page holds.
TEST_F(PageGridTest, ATurnedPageSpacesItsColumnsByTheLinePitch) {
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += std::u16string(100, u'あ') + u"\n";
  Type(text);
  SetPage(80, 40, kHorizontal);
  const std::vector<BodyLine> across = BodyLines(1);
  ASSERT_GE(across.size(), 2u);
  const std::int32_t pitch = across[1].top - across[0].top;
  EXPECT_EQ(pitch, 23700 / 40) << "297 mm less two 30 mm margins, 40 lines";

  TurnKeepingPitches(kVertical);
  EXPECT_EQ(SetupLong(u"__TextFlow"), kVertical);
  // 210 mm less the margins over the pitch; 297 mm less them over the
  // character's half pitch.
  EXPECT_EQ(SetupLong(u"__LineCount"), 15000 / pitch);
  const std::int32_t halfColumns = SetupLong(u"__CharCount");
  EXPECT_EQ(halfColumns, 23700 / 188) << "a half column of 1.88 mm";
  const std::vector<BodyLine> down = BodyLines(1);
  ASSERT_GE(down.size(), 2u);
  EXPECT_EQ(down[1].top - down[0].top, pitch) << "columns stand a line pitch apart";
  EXPECT_EQ(down[0].end - down[0].start, halfColumns / 2);
  EXPECT_EQ(static_cast<std::int32_t>(down.size()), 15000 / pitch) << "columns on the first page";
}

// The page setup's base position is where the characters of a line sit:
// the line's ascent is the whole character on the bottom, half of it
// centred, none at the top; text of one size is drawn in the same place
// whichever it is.
TEST_F(PageGridTest, TheBasePositionOfThePageSetupSetsWhereCharactersSit) {
  Type(u"あい");
  struct Case {
    std::int32_t basePosition;
    const char* what;
    std::int32_t ascent;
  } cases[] = {{0, "bottom", 370}, {1, "centre", 185}, {2, "top", 0}};
  std::int32_t drawnAt = -1;
  for (const Case& c : cases) {
    SetPage(80, 40, kHorizontal, true, c.basePosition);
    ASSERT_EQ(Layout().FormatToPage(0, 0), 1);
    const CLayoutLine* line = Layout().GetMainFlow()->GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(SetupLong(u"__BasePosition"), c.basePosition) << c.what;
    EXPECT_EQ(line->charAlignment, c.basePosition) << c.what;
    EXPECT_EQ(line->ascent, c.ascent) << c.what;
    const std::vector<ComposedSegment> segments = FirstLineSegments();
    ASSERT_GE(segments.size(), 2u) << c.what;
    EXPECT_EQ(segments[0].y, segments[1].y) << c.what;
    if (drawnAt < 0) drawnAt = segments[0].y;
    EXPECT_EQ(segments[0].y, drawnAt) << c.what;
  }
}

// Lines of a paragraph chained together go to the next page together: the
// paragraph's last line finds no room, and the lines before it on the page
// follow it instead of staying behind.
TEST_F(PageGridTest, ChainedLinesThatFindNoRoomTakeTheirParagraphToTheNextPage) {
  std::u16string text;
  for (int i = 0; i < 8; ++i) text += u"一\n";
  const std::int32_t chained = static_cast<std::int32_t>(text.size());
  text += std::u16string(70, u'あ') + u"\n後";
  Type(text);
  for (const bool chain : {false, true}) {
    if (chain) {
      std::int32_t delta = 0;
      const char16_t on = 1;
      ASSERT_EQ(SetParagraphRecord(editor_->Main(), chained, 44, 1, &on, nullptr, delta), 1);
    }
    SetPage(60, 10, kHorizontal);  // 30 characters, 10 lines
    const std::vector<BodyLine> lines = BodyLines(2);
    ASSERT_EQ(lines.size(), 12u) << chain;
    // The paragraph's three lines: 8, 9 and 10.
    EXPECT_EQ(lines[10].page, 1) << chain;
    EXPECT_EQ(lines[8].page, chain ? 1 : 0) << "the paragraph's first line";
    EXPECT_EQ(lines[9].page, chain ? 1 : 0);
    EXPECT_EQ(lines[7].page, 0);
    EXPECT_EQ(lines[11].page, 1) << "the text after it follows";
    std::int32_t onFirst = 0;
    for (const BodyLine& l : lines) onFirst += l.page == 0 ? 1 : 0;
    EXPECT_EQ(onFirst, chain ? 8 : 10) << chain;
  }
}

// A chained paragraph longer than a page is carried over once: from the top
// of the next page it runs on page after page.
TEST_F(PageGridTest, AChainedParagraphLongerThanAPageRunsOnFromTheTopOfTheNext) {
  std::u16string text;
  for (int i = 0; i < 8; ++i) text += u"一\n";
  const std::int32_t chained = static_cast<std::int32_t>(text.size());
  text += std::u16string(25 * 30, u'あ') + u"\n後";
  Type(text);
  std::int32_t delta = 0;
  const char16_t on = 1;
  ASSERT_EQ(SetParagraphRecord(editor_->Main(), chained, 44, 1, &on, nullptr, delta), 1);
  SetPage(60, 10, kHorizontal);
  const std::vector<BodyLine> lines = BodyLines(5);
  ASSERT_EQ(lines.size(), 8u + 25u + 1u);
  // Lines 8 to 17 fill page 1, 18 to 27 page 2, the rest page 3.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int32_t want = i < 8 ? 0 : static_cast<std::int32_t>((i - 8) / 10 + 1);
    EXPECT_EQ(lines[i].page, want) << "line " << i;
  }
}

// A page break typed between two texts starts a page: the second text is
// the first thing on page 2, whatever room page 1 had left; undone and
// redone, the page goes and comes back.
TEST_F(PageGridTest, ATypedPageBreakPutsTheTextAfterItOnTheNextPage) {
  SetPage(60, 40, kHorizontal);
  Type(u"一ページ目");
  ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
  Type(u"二ページ目");
  const std::int32_t second = 6;  // after five characters and the break
  EXPECT_EQ(PageOf(0), 0);
  EXPECT_EQ(PageOf(second), 1) << "the text after the break";
  EXPECT_EQ(TextPages(), 2);
  const std::vector<BodyLine> lines = BodyLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].start, second) << "it opens page 2";
  // The break and the text typed after it are three steps.
  EXPECT_EQ(DocCall(u"Undo"), 0);
  EXPECT_EQ(DocCall(u"Undo"), 0);
  EXPECT_EQ(TextPages(), 1) << "without the break one page";
  EXPECT_EQ(DocCall(u"Redo"), 0);
  EXPECT_EQ(TextPages(), 2) << "the break again";
  EXPECT_EQ(DocCall(u"Redo"), 0);
  EXPECT_EQ(PageOf(second), 1);
  EXPECT_EQ(TextPages(), 2);
}

// Typing at the start and then, on the page after a typed break, a text that
// wraps and holds a break of its own: the pages laid out as the edits went are
// the pages a fresh layout of the same text gives (the first break once stopped
// ending its page).
TEST_F(PageGridTest, PagesLaidOutAsTheTextIsEditedAreThePagesOfAFreshLayout) {
  SetPage(60, 40, kHorizontal);
  Type(u"a\nb\nc\fd\ne\nf");
  MacroValue cursor;
  ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Cursor", cursor), S_OK);
  ASSERT_EQ(cursor.Type(), kMacroObject);
  const auto put = [&](std::u16string_view member, std::int32_t v) {
    MacroValue arg, r;
    arg.SetLong(v);
    ASSERT_EQ(MacroCallByName(*cursor.payload.object, member, kInvokePut, &arg, 1, r), S_OK);
  };
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*cursor.payload.object, u"JumpStart", kInvokeMethod, nullptr, 0, r), S_OK);
  Type(u"ab");
  put(u"Page", 2);
  put(u"Column", 2);
  Type(u"long " + std::u16string(40, u'長') + u"xyz\f、語");
  const auto pages = [](const std::vector<BodyLine>& lines) {
    std::vector<std::int32_t> out;
    for (const BodyLine& l : lines) out.push_back(l.page);
    return out;
  };
  const std::vector<BodyLine> edited = BodyLines(6);
  Layout().Reset();
  const std::vector<BodyLine> fresh = BodyLines(6);
  EXPECT_EQ(pages(edited), pages(fresh));
  ASSERT_EQ(edited.size(), fresh.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(edited[i].start, fresh[i].start) << "line " << i;
  EXPECT_EQ(TextPages(), 3);
}

// A vertical page breaks the same way.
TEST_F(PageGridTest, AVerticalPageBreaksAtATypedBreakToo) {
  SetPage(60, 40, kVertical);
  Type(u"縦一");
  ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
  Type(u"縦二");
  EXPECT_EQ(PageOf(0), 0);
  EXPECT_EQ(PageOf(3), 1);
  EXPECT_EQ(TextPages(), 2);
}

// Printed, the text after the break is on the second sheet.
TEST_F(PageGridTest, APrintedPageBreakStartsTheSecondSheet) {
  SetPage(60, 40, kHorizontal);
  Type(u"first");
  ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
  Type(u"second");
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string pdf = (folder_ / "break.pdf").string();
  ASSERT_NO_FATAL_FAILURE(PrintTo(pdf));
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
  std::ifstream in(pdf + ".txt", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::erase(text, ' ');  // the grid spaces the letters out
  const std::size_t first = text.find("first"), feed = text.find('\f'), second = text.find("second");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(feed, std::string::npos) << text;
  EXPECT_LT(first, feed);
  EXPECT_GT(second, feed) << "on the second page: " << text;
}

// What a user gets on paper: 30 characters by 40 lines set, a text longer
// than two pages and a typed page break, printed. Every sheet before the
// break holds 40 lines of at most 30 characters, across or down, and the
// text after the break is alone on the next sheet.
TEST_F(PageGridTest, PrintedSheetsHoldTheGridAndTheTextAfterABreakStartsOne) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  for (const std::int32_t flow : {kHorizontal, kVertical}) {
    SCOPED_TRACE(flow == kHorizontal ? "horizontal" : "vertical");
    NewDocument();
    SetPage(60, 40, flow);
    // 45 paragraphs of 35: each takes a full line and one of 5, 90 lines.
    std::u16string text;
    for (int i = 0; i < 45; ++i) text += std::u16string(35, u'あ') + u"\n";
    Type(text);
    ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
    Type(u"いいい");
    const std::string pdf = (folder_ / "grid.pdf").string();
    ASSERT_NO_FATAL_FAILURE(PrintTo(pdf));
    const std::vector<PrintedSheet> sheets = ReadSheets(pdf, flow == kVertical);
    ASSERT_EQ(sheets.size(), 4u) << "40 + 40 + 10 lines, then the break";
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("sheet " + std::to_string(i + 1));
      const std::size_t lines = i < 2 ? 40 : 10;
      EXPECT_EQ(sheets[i].lines.size(), lines);
      std::size_t longest = 0;
      for (const auto& [at, count] : sheets[i].lines) longest = std::max(longest, count);
      EXPECT_EQ(longest, 30u);
      EXPECT_EQ(sheets[i].text.find("い"), std::string::npos);
    }
    EXPECT_EQ(sheets[3].text, "いいい");
  }
}

// The page setup's bracket overlap: with it a closing bracket followed by
// an opening one gives up its half space, without it both keep theirs; the
// composer reads it from the page style, no one hands it over.
TEST_F(PageGridTest, TheBracketOverlapOfThePageSetupSqueezesBracketPairs) {
  Type(u"あ」「い\n");
  std::int32_t extent[2] = {};
  for (const bool overlap : {false, true}) {
    SetPage(60, 40, kHorizontal, overlap);
    ASSERT_EQ(Layout().FormatToPage(0, 0), 1);
    const CLayoutLine* line = Layout().GetMainFlow()->GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endPosition, 5);
    extent[overlap ? 1 : 0] = line->widestExtent;
  }
  // Four cells of the grid's pitch (15000 / 60 for each half). Overlapping,
  // the closing bracket gives up half of its 370, and the opening bracket
  // after it is widened for the grid only from where it stands: 185 less
  // and 185 x 130 / 370 less of the grid's widening.
  EXPECT_EQ(extent[0], 4 * 500);
  EXPECT_EQ(extent[1], 4 * 500 - 185 - 65);
}

// A mark that gave up its half space in a line's middle takes it back where
// it would end the line, when the line's start releases at once and its end
// never compresses: the second "、" then starts half its glyph later and no
// longer fits where it would end at the margin exactly, and the "い" it may
// not begin a line without goes on with it. The grid does not widen here
// (80 half columns of 185 over 148 mm): 38 characters, "、", "い" and "、"
// fill the line to the unit. The page setup keeps one overlap for all three
// places; a stored page style keeps them apart.
TEST_F(PageGridTest, AReleasedMarkTakesItsHalfSpaceBackWhereTheLineEndNeverCompresses) {
  const struct {
    const char* what;
    std::uint8_t start, middle, end;
    std::int32_t lineEnd;
  } cases[] = {
      {"released everywhere", 1, 1, 1, 41},
      {"released, the end never compressed", 1, 1, 2, 39},
      {"released in the middle, the start compressed first", 3, 1, 2, 41},
  };
  for (const auto& c : cases) {
    NewDocument();
    SetPageValues({{kLeftMarginArg, 31}, {kRightMarginArg, 31}, {kCharCountArg, 80}, {kHangingModeArg, 0},
                   {kPackingModeArg, 0}});
    CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
    auto record = std::make_unique<DocumentPageStyleRecord>();
    ASSERT_NE(styles.GetDocumentPageStyle(*record), 0);
    record->ParenOverlap = c.start;
    record->ExtByte5 = c.middle;
    record->ExtByte6 = c.end;
    ASSERT_EQ(styles.SetDocumentPageStyle(*record), 1) << c.what;
    Type(std::u16string(38, u'あ') + u"、い、うえお\n");
    const CLayoutLine* line = MainLine(0);
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(line->endPosition, c.lineEnd) << c.what;
  }
}

// Japanese commas and stops that stand beyond a full line hang in the
// margin with only their glyph's half: the other half of the 370 is taken
// off after them as the line is composed for drawing.
TEST_F(PageGridTest, AHungCommaOrStopKeepsOnlyItsGlyphsHalf) {
  for (const char16_t mark : {u'、', u'。', u'，', u'．'}) {
    NewDocument();
    SetPageValues({{kCharCountArg, 60}, {kHangingModeArg, 1}});
    Type(std::u16string(30, u'あ') + mark + u"い\n");
    const std::vector<ComposedSegment> segments = FirstLineSegments();
    const auto hung = std::find_if(segments.begin(), segments.end(),
                                   [&](const ComposedSegment& s) { return s.code == mark; });
    ASSERT_NE(hung, segments.end()) << static_cast<int>(mark);
    EXPECT_EQ(hung->textPosition, 30);
    EXPECT_EQ(hung->x, 15000) << "beyond the thirty columns";
    EXPECT_EQ(hung->trailing, -185) << static_cast<int>(mark);
    EXPECT_EQ(MainLine(0)->endPosition, 31);
  }
}

// A paragraph distributed evenly spreads what its line leaves over the cells
// after its last tab only: "あ" and the tab keep their places, "い" and "う"
// take the leftover after them (the first of them the odd unit), and "え"
// ends at the column's end. Half a share at both ends goes before the
// segment's first cell and after its last.
TEST_F(PageGridTest, AnEvenlyDistributedLineSpreadsItsLeftoverFromItsLastTabOn) {
  SetPage(60, 40, kHorizontal);
  Type(u"あ\tいうえ");
  const auto align = [&](std::int32_t alignment) {
    MacroValue current, style, v, r;
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"CurrentParagraph", current), S_OK);
    ASSERT_EQ(current.Type(), kMacroObject);
    ASSERT_EQ(MacroGetProperty(*current.payload.object, u"Style", style), S_OK);
    ASSERT_EQ(style.Type(), kMacroObject);
    v.SetLong(alignment);
    ASSERT_EQ(MacroCallByName(*style.payload.object, u"Alignment", kInvokePut, &v, 1, r), S_OK);
  };
  const auto cells = [&] {
    std::vector<ComposedSegment> out;
    for (const ComposedSegment& s : FirstLineSegments()) {
      if (s.code != 0xFFFF) out.push_back(s);
    }
    return out;
  };
  align(0);
  const std::vector<ComposedSegment> start = cells();
  ASSERT_EQ(start.size(), 5u);
  const std::int32_t leftover = 15000 - (start[4].x + 500);
  ASSERT_GT(leftover, 0);
  const struct {
    std::int32_t alignment;
    std::int32_t shares;  // the cells after the tab but the last, a share more with half at both ends
  } cases[] = {{3, 2}, {4, 3}};
  for (const auto& c : cases) {
    align(c.alignment);
    const std::vector<ComposedSegment> spread = cells();
    ASSERT_EQ(spread.size(), 5u) << c.alignment;
    const std::int32_t share = leftover / c.shares;
    const std::int32_t odd = leftover % c.shares;
    const std::int32_t half = c.alignment == 4 ? share / 2 : 0;
    EXPECT_EQ(spread[0].leading, half) << c.alignment;
    EXPECT_EQ(spread[0].trailing, 0) << c.alignment;
    EXPECT_EQ(spread[1].trailing, 0) << c.alignment;
    EXPECT_EQ(spread[2].trailing, share + (odd > 0 ? 1 : 0)) << c.alignment;
    EXPECT_EQ(spread[3].trailing, share + (odd > 1 ? 1 : 0)) << c.alignment;
    EXPECT_EQ(spread[4].trailing, c.alignment == 4 ? share - half : 0) << c.alignment;
    EXPECT_EQ(spread[4].x + 500 + spread[4].trailing, 15000) << c.alignment;
  }
}

// Where brackets meet near a line's end the overlap decides what the line
// holds: 26 characters and two pairs of "」「" fill the 30 columns without
// it, and the last 「, which may not end a line, goes on to the next; with
// it each pair takes a column and a half, and い after them still fits.
TEST_F(PageGridTest, BracketsThatOverlapNearALinesEndLeaveRoomForTheNextCharacter) {
  std::u16string text(26, u'あ');
  text += u"」「」「いうえお\n";
  Type(text);
  const struct {
    bool overlap;
    std::int32_t end;
  } cases[] = {{false, 29}, {true, 31}};
  for (const auto& c : cases) {
    SetPage(60, 40, kHorizontal, c.overlap);
    ASSERT_EQ(Layout().FormatToPage(0, 0), 1);
    const CLayoutLine* line = Layout().GetMainFlow()->GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endPosition, c.end) << c.overlap;
  }
}

// The page setup's Japanese-Latin spacing puts a quarter of the Latin
// letter's or the digit's size (the page style's 250 per mille) between it
// and a Japanese neighbour: 92 of 370. Each spacing is widened with the grid
// (130 for 370) from the character after it on; the last one stands as it
// is. Letters of a fixed-pitch face are no Latin text and get none; the
// document's own Latin face is a proportional one.
TEST_F(PageGridTest, TheJapaneseLatinSpacingOfThePageSetupSpacesScripts) {
  const std::int32_t spacing = 370 * 250 / 1000;
  const struct {
    const char* what;
    std::u16string text;
    LatinFace face;
    bool on;
    std::int32_t extent;
  } cases[] = {
      {"digits, switched off", u"あ12あ", LatinFace::kJapanese, false, 500 + 2 * 250 + 500},
      {"digits, switched on", u"あ12あ", LatinFace::kJapanese, true,
       (370 + 2 * 185 + 370 + spacing) * 500 / 370 + spacing},
      {"a Latin letter, switched off", u"あAあ", LatinFace::kArial, false, 500 + 250 + 500},
      {"a Latin letter, switched on", u"あAあ", LatinFace::kArial, true,
       (370 + 185 + 370 + spacing) * 500 / 370 + spacing},
      {"a Latin letter of the document's face", u"あAあ", LatinFace::kDocuments, true,
       (370 + 185 + 370 + spacing) * 500 / 370 + spacing},
      {"a letter of a fixed-pitch face", u"あAあ", LatinFace::kJapanese, true, 500 + 250 + 500},
  };
  for (const auto& c : cases) {
    NewDocument();
    SetPage(60, 40, kHorizontal);
    SetScriptSpacing(c.on, c.face);
    Type(c.text);
    const CLayoutLine* line = MainLine(0);
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(line->widestExtent, c.extent) << c.what;
  }
}

// A character's own size is what it is laid out at: characters made larger
// by the range's size step (two points a step) take more of the grid, so a
// line holds fewer of them, and the line is as tall as they are. The grid
// widens a character of the page's size (370) to its column, a larger one
// in proportion: floor(30 x 370 / size) of them fill a line of 30.
TEST_F(PageGridTest, ACharactersOwnSizeIsTheSizeItIsLaidOutAt) {
  struct Case {
    const char* what;
    std::int32_t flow;
    int steps;
    std::int32_t size;
    std::int32_t perLine;
  } cases[] = {
      {"horizontal, as typed", kHorizontal, 0, 370, 30},
      {"horizontal, one step", kHorizontal, 1, 441, 25},
      {"horizontal, two steps", kHorizontal, 2, 511, 21},
      {"vertical, one step", kVertical, 1, 441, 25},
      {"vertical, two steps", kVertical, 2, 511, 21},
  };
  for (const Case& c : cases) {
    NewDocument();
    SetPage(60, 40, c.flow);
    Type(std::u16string(100, u'あ'));
    IUvraObject* range = SelectAllAndList();
    ASSERT_NE(range, nullptr) << c.what;
    for (int i = 0; i < c.steps; ++i) RangeCall(*range, u"CharSizePlus");
    const std::vector<BodyLine> lines = BodyLines(1);
    ASSERT_GE(lines.size(), 2u) << c.what;
    EXPECT_EQ(lines[0].end - lines[0].start, c.perLine) << c.what;
    EXPECT_EQ(lines[1].end - lines[1].start, c.perLine) << c.what;
    const CLayoutLine* first = MainLine(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->height, c.size) << c.what;
    EXPECT_EQ(first->ascent, c.size) << c.what << ": the characters sit on the bottom";
  }
}

// Only the characters given a size of their own change: two of five made
// larger make their line taller and wider by what they grew, the next line
// keeps its height, and undoing the step takes the line back.
TEST_F(PageGridTest, TwoLargerCharactersMakeTheirLineTallerAndWider) {
  SetPage(60, 40, kHorizontal);
  Type(u"あいうえお\nかきくけこ");
  const CLayoutLine* line = MainLine(0);
  ASSERT_NE(line, nullptr);
  const std::int32_t width = line->widestExtent;
  const std::int32_t secondTop = MainLine(1)->top;
  EXPECT_EQ(width, 5 * 500);
  IUvraObject* range = SelectAndList(0, 1, 3);
  ASSERT_NE(range, nullptr);
  RangeCall(*range, u"CharSizePlus");
  line = MainLine(0);
  EXPECT_EQ(line->height, 441);
  // Each of the two is widened with the grid from 441, not from 370.
  EXPECT_EQ(line->widestExtent, 3 * 500 + 2 * 441 + (2 * 441) * 130 / 370);
  EXPECT_EQ(MainLine(1)->height, 370) << "the next line keeps the page's size";
  EXPECT_GE(MainLine(1)->top, secondTop) << "and is not pushed up";
  EXPECT_EQ(DocCall(u"Undo"), 0);
  line = MainLine(0);
  EXPECT_EQ(line->height, 370);
  EXPECT_EQ(line->widestExtent, width);
}

// The range's spacing step gives each character but the last spacing of its
// own, five percent (51/1024) of its size more than the line's: 18 after
// each of nine, widened with the grid like the characters themselves.
TEST_F(PageGridTest, ACharactersOwnSpacingIsLaidOutAfterIt) {
  SetPage(60, 40, kHorizontal);
  Type(std::u16string(10, u'あ'));
  EXPECT_EQ(MainLine(0)->widestExtent, 10 * 500);
  IUvraObject* range = SelectAllAndList();
  ASSERT_NE(range, nullptr);
  RangeCall(*range, u"CharSpacePlus");
  const std::int32_t unwidened = 10 * 370 + 9 * 18;
  EXPECT_EQ(MainLine(0)->widestExtent, unwidened + unwidened * 130 / 370);
  EXPECT_EQ(MainLine(0)->height, 370) << "spacing leaves the height";
}

// A character raised by a relative base shift of its own (the attribute
// engine's argument list, as SetCharAttribute hands it over) is drawn that
// share of its size higher than its neighbours: 20 percent of 370.
TEST_F(PageGridTest, ACharactersOwnBaseShiftRaisesItByItsShareOfItsSize) {
  SetPage(60, 40, kHorizontal);
  Type(u"あいう");
  ASSERT_NE(SelectAndList(0, 1, 2), nullptr);
  automation::MacroArgList args{32};
  args.Slot(7)->SetLong(20);
  CEditAttrText engine(control_->GetEditPublic());
  CEditRange& list = *control_->GetEditPublic()->GetRangeList();
  ASSERT_EQ(engine.SetRangeAttrs(*list.GetRange(list.Count() - 1, true), args), 1);
  const std::vector<ComposedSegment> segments = FirstLineSegments();
  const auto yOf = [&](std::int32_t position) {
    for (const ComposedSegment& s : segments) {
      if (s.textPosition == position) return s.y;
    }
    return -1;
  };
  ASSERT_GE(yOf(0), 0);
  EXPECT_EQ(yOf(1), yOf(0) - 74);
  EXPECT_EQ(yOf(2), yOf(0)) << "the next character sits on the line again";
}

// A column change at the foot of a page that leaves no room for the line
// after it goes to the next page with that line: the page keeps its one
// column to the foot, and the two columns start the next page with the text
// after the change, instead of a set too low for a line at the foot.
TEST_F(PageGridTest, AColumnChangeWithNoRoomAfterItGoesToTheNextPage) {
  SetPage(60, 10, kHorizontal);  // lines 2370 apart
  std::u16string text;
  for (int i = 0; i < 14; ++i) text += u"行\n";
  Type(text);
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 9, CEditCaret::kPlaceAgain), 1);
  MacroValue type, r;
  type.SetLong(3);  // the member counts from 1: two columns
  ASSERT_EQ(MacroCallByName(Edit(), u"InsertColumns", kInvokeMethod, &type, 1, r), S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  // Then the first line's characters are made 25 mm: after nine lines the
  // page has room for the change, but not for a line after it.
  ASSERT_NE(SelectAndList(0, 0, 1), nullptr);
  automation::MacroArgList args{32};
  args.Slot(0)->SetDouble(25.0);
  CEditAttrText engine(control_->GetEditPublic());
  CEditRange& list = *control_->GetEditPublic()->GetRangeList();
  ASSERT_EQ(engine.SetRangeAttrs(*list.GetRange(list.Count() - 1, true), args), 1);

  const std::vector<BodyLine> lines = BodyLines(2);
  ASSERT_GE(lines.size(), 10u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(lines[i].page, 0) << "line " << i;
  EXPECT_EQ(lines[9].page, 1) << "the text after the change";
  std::vector<std::vector<AreaRect>> columns(2);
  std::int32_t changeOn = -1;
  for (std::int32_t paper = 0; paper < 2; ++paper) {
    ASSERT_EQ(Layout().FormatToPage(paper, 0), 1);
    CALayoutInterface cursor(&Layout(), paper, nullptr, 1);
    std::vector<const CLayoutArea*> seen;
    ColumnsOf(cursor, seen, columns, changeOn);
  }
  ASSERT_EQ(columns[0].size(), 1u) << "no set at the foot of page 1";
  EXPECT_EQ(columns[0][0].bottom, 23700) << "its column reaches the foot";
  ASSERT_EQ(columns[1].size(), 2u);
  EXPECT_EQ(columns[1][0].top, 0) << "the set starts page 2";
  EXPECT_EQ(changeOn, 1) << "the change opens page 2";
  Layout().Reset();
  const std::vector<BodyLine> fresh = BodyLines(2);
  ASSERT_EQ(fresh.size(), lines.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i].page, lines[i].page) << "as laid out afresh " << i;
}

// A column break typed in a page of two columns: the text after it starts
// the second column of the same page, at its top; undone, it runs on in the
// first column, and redone it goes back.
TEST_F(PageGridTest, ATypedColumnBreakStartsTheNextColumnOfThePage) {
  SetPage(60, 10, kHorizontal);
  MacroValue type, r;
  type.SetLong(3);  // the member counts from 1: two columns
  ASSERT_EQ(MacroCallByName(Edit(), u"InsertColumns", kInvokeMethod, &type, 1, r), S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  Type(u"左右");
  MacroValue cursor;
  ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Cursor", cursor), S_OK);
  ASSERT_EQ(cursor.Type(), kMacroObject);
  ASSERT_EQ(MacroCallByName(*cursor.payload.object, u"Left", kInvokeMethod, nullptr, 0, r), S_OK);
  ASSERT_EQ(EditCall(u"InsertColumnBreak"), 0);
  const std::vector<BodyLine> broken = BodyLines(2);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].end - broken[0].start, 2) << "the first character and the break";
  EXPECT_EQ(broken[1].page, 0) << "the same page";
  EXPECT_GT(broken[1].columnLeft, broken[0].columnLeft) << "the second column";
  EXPECT_EQ(broken[1].top, broken[0].top) << "at the column's top";
  ASSERT_EQ(DocCall(u"Undo"), 0);
  EXPECT_EQ(BodyLines(2).size(), 1u) << "without the break one line";
  ASSERT_EQ(DocCall(u"Redo"), 0);
  const std::vector<BodyLine> redone = BodyLines(2);
  ASSERT_EQ(redone.size(), 2u);
  EXPECT_EQ(redone[1].columnLeft, broken[1].columnLeft);
  EXPECT_EQ(redone[1].top, broken[1].top);
}

// The lines after the text's end fill the rest of the last page: as many
// as the grid leaves, a line pitch apart, across the whole column; lines
// past the page have no box.
TEST_F(PageGridTest, TheRestOfTheLastPageHoldsEmptyLineBoxesOnTheGrid) {
  SetPage(60, 40, kHorizontal);
  Type(u"一行目\n二行目\n三行目");
  ASSERT_EQ(Layout().FormatToPage(0, 0), 1);
  const std::vector<BodyLine> text = BodyLines(1);
  ASSERT_EQ(text.size(), 3u);
  const std::int32_t pitch = text[1].top - text[0].top;
  CTextFlow& flow = *Layout().GetMainFlow();
  CLineComposer& composer = *flow.GetComposer();
  const std::int32_t end = flow.GetLastLineIndex();
  ASSERT_EQ(composer.GetPaginationContext()->EnterArea(&flow, end, 0), 1);
  std::vector<LineBoxInfo> boxes;
  ASSERT_EQ(composer.FillEmptyLineBoxes(boxes), 37) << "40 lines less the three of text";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("empty line " + std::to_string(i));
    EXPECT_EQ(boxes[i].line, end + static_cast<std::int32_t>(i));
    EXPECT_EQ(boxes[i].top, text[2].top + pitch * static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(boxes[i].left, 0);
    EXPECT_EQ(boxes[i].right, 15000) << "the column's width";
  }
  EXPECT_LE(boxes.back().bottom, 23700) << "inside the page's body";
  // One box asked for: the same as among them; a text line's from its record.
  LineBoxInfo one{end + 10};
  ASSERT_GT(composer.GetLineBoxInfo(one), 0);
  EXPECT_EQ(one.top, boxes[10].top);
  EXPECT_EQ(one.bottom, boxes[10].bottom);
  LineBoxInfo second{1};
  static_cast<void>(composer.GetLineBoxInfo(second));
  EXPECT_EQ(second.top, text[1].top + flow.GetLine(1)->SpaceBefore());
  LineBoxInfo past{end + 37};
  EXPECT_EQ(composer.GetLineBoxInfo(past), 0) << "no room for a 41st line";
}

// A ruled-line outline can reach from the caret's column into the next one:
// each of its points lies where its own line is laid out, wherever the
// caret stands.
TEST_F(PageGridTest, ARuledLineOutlinePointLiesInTheColumnOfItsOwnLine) {
  SetPage(60, 10, kHorizontal);
  MacroValue type, r;
  type.SetLong(3);  // two columns from the first line
  ASSERT_EQ(MacroCallByName(Edit(), u"InsertColumns", kInvokeMethod, &type, 1, r), S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  std::u16string text;
  for (int i = 0; i < 16; ++i) text += u"行\n";
  Type(text);

  CEditText lines(control_->GetEditPublic());
  ASSERT_EQ(lines.SelectPart(0), 1);
  AreaRef first, far;
  ASSERT_EQ(lines.GetLineAreaCopy(first, 1), 1);
  std::int32_t farLine = -1;
  for (std::int32_t line = 2; line < 20 && farLine < 0; ++line) {
    if (lines.GetLineAreaCopy(far, line) == 1 && lines.GetPageOfLine(line) == 0 && !(far == first)) farLine = line;
  }
  ASSERT_GE(farLine, 0) << "a line in the second column of the first page";

  CEditCaret& caret = *control_->GetEditCaret();
  CCaretKeisenSide side(caret);
  const auto pointOf = [&](std::int32_t caretLine) {
    EXPECT_EQ(caret.SetLocation(0, caretLine, CEditCaret::kPlaceAgain), 1);
    CEditLocation at = caret.GetLocation();
    at.line = farLine;
    at.column = 0;
    at.halfCell = 0;
    at.columnOffset = 0;
    Point out;
    EXPECT_TRUE(side.GridPagePoint(at, 1, 0, out));
    return out;
  };
  const Point fromItsLine = pointOf(farLine);
  const Point fromAnother = pointOf(1);
  EXPECT_EQ(fromAnother.x, fromItsLine.x) << "the second column's x, not the first's";
  EXPECT_EQ(fromAnother.y, fromItsLine.y);
  const Point ownColumn = [&] {
    EXPECT_EQ(caret.SetLocation(0, 1, CEditCaret::kPlaceAgain), 1);
    CEditLocation at = caret.GetLocation();
    at.line = 1;
    at.column = 0;
    Point out;
    EXPECT_TRUE(side.GridPagePoint(at, 1, 0, out));
    return out;
  }();
  EXPECT_GT(fromItsLine.x, ownColumn.x) << "the second column lies right of the first";
}

}  // namespace
}  // namespace mavo::ovmavo

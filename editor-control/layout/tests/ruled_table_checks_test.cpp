/*
 * Lays out text that holds a ruled-line row 20 characters wide, then changes the line length
 * through a layout box, a paragraph style, a run of lines or the page setup. An update answers 1
 * when the change is taken and 0 when it is refused. The fixture's fitter only records each refit
 * as a pair of line and new length, so an empty list shows that no row was touched. Two tests put
 * the control's own fitter in its place and read the row back from the text store.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/frame_facts_fixture.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/notes_fixture.h"
#include "editor-control/layout/tests/recording_fitter.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/layout_hosts/control_table_fitter.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/frames/tests/layout_box_values.h"

// Format changes that shorten lines, tested against the ruled-line tables
// in them: refused when a row would not fit, else the rows are refitted.
namespace mavo::ovmavo {
namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;
constexpr std::int32_t kFrame = 10;
constexpr std::int32_t kBoxWidth = 8000;
constexpr std::uint16_t kStyle = 5;
constexpr std::uint16_t kNoteReference = 14;

class RuledTableChecksTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    layout().SetTableFitter(&fitter);
    layout().SetFrames(&frames);
  }
  // A row of 20 full-width columns (40 half-width columns of class 0x1) as
  // its own paragraph at `at` (-1: the end of the text), then a plain paragraph.
  static void InsertRow(CTextStore* store, std::int32_t at = -1, const std::u16string& after = u"あいう\n") {
    // The main text keeps an end unit: it grows before it.
    if (at < 0) at = store->Count() - 1;
    CKeisenTags tags(store);
    // The return value is the length of the tag, so the cell text has to go in behind it at `at +
    // tag`.
    const std::int32_t tag = tags.InsertTag(at, 0, 40, 255, 0, nullptr, 0);
    ASSERT_GT(tag, 0);
    const std::u16string text = u"表\x0e" + after;
    const auto n = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(store->InsertUnitsDefault(at + tag, n, text.data()), n);
    // One class for each half-width column: 40 of them make the 20 characters that the tests
    // compare with a new line length.
    const std::u16string classes(40, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*store, at, classes.data(), nullptr, 40), 1);
  }
  // Finds the row by its cells, and gives -1 for a null flow or when no line has any. The line at
  // the last index is not looked at; InsertRow puts more text behind the row, which keeps it off
  // that line.
  static std::int32_t RowLine(const CTextFlow* flow) {
    for (std::int32_t i = 0; flow && i < flow->GetLastLineIndex(); ++i) {
      if (!flow->GetLine(i)->keisenCells.empty()) return i;
    }
    return -1;
  }
  // A layout box of 24 characters a line whose text holds the row, placed on page 0.
  void BoxWithRow() {
    const std::int32_t width = kBoxWidth;
    InsertParagraphs(5);
    // The box must be in the frame table before its text store is asked for, and the row must be
    // in that store before the page is laid out. ASSERT macros need a void function, so the
    // results are left in members.
    testing::LayoutBoxValues box = NewTextFrame(kFrame, width, 5000);
    box.settings.LineLengthKind = 0;
    box.settings.LineLength = 24;
    ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), box) != nullptr);
    ASSERT_NE(FrameTableOf(model())->GetFrameSettings(kFrame), nullptr);
    settings = *FrameTableOf(model())->GetFrameSettings(kFrame);
    InsertRow(model().GetTextStore(TextId{TextId::kFrame, kFrame}));
    frames.facts[kFrame] = testing::FrameFacts{2, 2, width, 5000, -1, -1};
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    ASSERT_EQ(layout().PlaceFrameArea(kFrame, nullptr, 0, 0, AreaRect{1000, 1000, 1000 + width, 6000}), 1);
    CLayoutArea* area = layout().FindFrameArea(kFrame);
    ASSERT_NE(area, nullptr);
    flow = area->GetFlow();
    row = RowLine(flow);
    ASSERT_GE(row, 0) << "the box's text crosses the row";
    ASSERT_EQ(layout().MeasureRowWidth(flow, row), 20);
  }
  static StyleFormatRecord StyleWithLineLength(std::uint8_t kind, std::uint16_t chars) {
    StyleFormatRecord style{};
    static_cast<void>(InitStyleFormatRecord(style));  // the unset record whatever it answers
    style.LineLengthKind = kind;
    style.LineLength = chars;
    return style;
  }

  testing::RecordingFitter fitter;
  testing::FactFrames frames;
  FrameTextLayout settings{};
  CTextFlow* flow = nullptr;
  std::int32_t row = -1;
};

TEST_F(RuledTableChecksTest, NarrowingALayoutBoxBelowItsRowIsRefused) {
  BoxWithRow();
  // 18 characters a line: the row of 20 is refused, nothing refitted.
  FrameTextLayout narrow = settings;
  // 18 is less than the 20 the row needs. The call also asks for half the width, so the size read
  // back below shows that a refused call does not store its new width either.
  narrow.LineLength = 18;
  EXPECT_EQ(layout().UpdateFrameFormat(kFrame, kBoxWidth / 2, 5000, narrow), 0);
  EXPECT_TRUE(fitter.calls.empty());
  std::int32_t w = 0, h = 0;
  ASSERT_TRUE(FrameTableOf(model())->GetFrameSize(kFrame, w, h));
  EXPECT_EQ(w, kBoxWidth) << "the box keeps its size";
  // 21 characters: accepted and the row refitted to them.
  FrameTextLayout fits = settings;
  fits.LineLength = 21;
  EXPECT_EQ(layout().UpdateFrameFormat(kFrame, kBoxWidth / 2, 5000, fits), 1);
  EXPECT_EQ(fitter.calls, (std::vector<Pair>{{row, 21}}));
  EXPECT_EQ(layout().UpdateFrameFormat(kFrame + 1, kBoxWidth, 5000, fits), 0) << "no such box";
}

TEST_F(RuledTableChecksTest, ALineInModeZeroIsLeftByTheFrameCheckButComparedByTheStyleCheck) {
  BoxWithRow();
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  // The style is written straight to the laid-out line. The update of style 5 below meets this
  // line, while the update of style 6 meets none.
  flow->GetLine(row)->SetParagraphValue(kStyle);
  FrameTextLayout modeZero = settings;
  modeZero.LineLengthKind = 0;
  modeZero.LineLength = 10;
  EXPECT_EQ(layout().UpdateFrameFormat(kFrame, kBoxWidth, 5000, modeZero), 1);
  EXPECT_TRUE(fitter.calls.empty()) << "the line is neither tested nor refitted";

  const StyleFormatRecord narrow = StyleWithLineLength(0, 10);
  EXPECT_EQ(layout().UpdateParagraphStyle(kStyle, narrow), 0) << "20 columns against 10 characters";
  EXPECT_TRUE(fitter.calls.empty());
  const StyleFormatRecord wide = StyleWithLineLength(0, 24);
  EXPECT_EQ(layout().UpdateParagraphStyle(kStyle, wide), 1);
  EXPECT_EQ(fitter.calls, (std::vector<Pair>{{row, 24}}));
  fitter.calls.clear();
  EXPECT_EQ(layout().UpdateParagraphStyle(kStyle + 1, narrow), 1) << "no line of that style";
  EXPECT_TRUE(fitter.calls.empty());
}

TEST_F(RuledTableChecksTest, LinesGivenAStyleOrFormatAreComparedAndRefitted) {
  InsertParagraphs(3);
  InsertRow(mainText());
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CTextFlow* main = layout().GetMainFlow();
  const std::int32_t r = RowLine(main);
  ASSERT_GE(r, 0);
  const StyleFormatRecord narrow = StyleWithLineLength(0, 12);
  const StyleFormatRecord wide = StyleWithLineLength(0, 30);

  // The range of lines is inclusive. Up to `r - 1` the row is outside and 12 characters are
  // accepted; up to `r` it is inside, and its 20 columns refuse them.
  EXPECT_EQ(layout().UpdateLinesStyle(main, 0, r - 1, narrow), 1) << "no row among the lines";
  EXPECT_EQ(layout().UpdateLinesStyle(main, 0, r, narrow), 0);
  EXPECT_TRUE(fitter.calls.empty());
  EXPECT_EQ(layout().UpdateLinesStyle(main, 0, r + 1, wide), 1);
  EXPECT_EQ(fitter.calls, (std::vector<Pair>{{r, 30}}));

  // A refit that fails refuses the change.
  fitter.calls.clear();
  // 30 characters pass the comparison, so the refit is tried and recorded once; the fitter's 0
  // then becomes the answer of the update.
  fitter.answer = 0;
  EXPECT_EQ(layout().UpdateLinesStyle(main, r, r, wide), 0);
  EXPECT_EQ(fitter.calls.size(), 1u);
  fitter.answer = 1;

  // Taking the style away measures the line the page gives.
  fitter.calls.clear();
  // No style is passed, so there is no fixed number to expect; the length handed to the fitter
  // must only be enough for the 20 columns.
  EXPECT_EQ(layout().UpdateLinesStyleRemoval(main, r, r), 1);
  ASSERT_EQ(fitter.calls.size(), 1u);
  EXPECT_GE(fitter.calls[0].second, 20);
  // A line that switches paragraphs is left to the removal.
  fitter.calls.clear();
  // The flag is added by hand and leaves the other bits alone. With it set, the removal does not
  // refit the line, while giving a style still compares 20 columns with 12 characters.
  main->GetLine(r)->flags |= CLayoutLine::kParagraphSwitch;
  EXPECT_EQ(layout().UpdateLinesStyleRemoval(main, r, r), 1);
  EXPECT_TRUE(fitter.calls.empty());
  EXPECT_EQ(layout().UpdateLinesStyle(main, r, r, narrow), 0) << "but not to a style given";
}

// The control's fitter: the row's stored positions and its last cell follow
// the new line.
TEST_F(RuledTableChecksTest, TheControlsFitterBringsTheRowToTheNewLine) {
  ControlTableFitter real;
  layout().SetTableFitter(&real);
  InsertParagraphs(3);
  InsertRow(mainText());
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CTextFlow* main = layout().GetMainFlow();
  const std::int32_t r = RowLine(main);
  ASSERT_GE(r, 0);
  const std::int32_t start = main->GetLine(r)->StartPosition();
  // With null buffers and a size of 0 the call just returns how many positions are stored, here
  // the 40 that InsertRow wrote.
  ASSERT_EQ(GetParagraphText(*mainText(), start, nullptr, nullptr, 0), 40);

  EXPECT_EQ(layout().UpdateLinesStyle(main, r, r, StyleWithLineLength(0, 30)), 1);
  EXPECT_EQ(GetParagraphText(*mainText(), start, nullptr, nullptr, 0), 60) << "two positions a column";
  // Read after the update, so that the cell is the one of the refitted line. Its text start less
  // the header length is where its tag stands; the tag was inserted with 40 and has to follow the
  // row to 60.
  const LineKeisenCell& cell = main->GetLine(r)->keisenCells.back();
  CKeisenTags tags(mainText());
  EXPECT_EQ(tags.GetValue2(cell.textStart - cell.headerLength), 60) << "the cell reached the old end";
  EXPECT_EQ(layout().UpdateLinesStyle(main, r, r, StyleWithLineLength(0, 12)), 0) << "still refused";
  EXPECT_EQ(GetParagraphText(*mainText(), start, nullptr, nullptr, 0), 60);
}

// Widening and narrowing a row are each taken back and done again whole.
TEST_F(RuledTableChecksTest, ARowBroughtToANewLineIsUndoneAndRedoneWhole) {
  ControlTableFitter real;
  layout().SetTableFitter(&real);
  InsertParagraphs(3);
  InsertRow(mainText());
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CTextFlow* main = layout().GetMainFlow();
  const std::int32_t r = RowLine(main);
  ASSERT_GE(r, 0);
  const std::int32_t start = main->GetLine(r)->StartPosition();
  const auto text = [this]() {
    std::u16string out(static_cast<std::size_t>(mainText()->Count()), u'\0');
    static_cast<void>(mainText()->ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()));  // read whole
    return out;
  };
  // The row starts with 40 positions. 30 columns widen it to 60, the redo at the end of that pass
  // leaves it so, and 24 columns then narrow it to 48.
  for (const std::int32_t columns : {30, 24}) {
    // Closes the open step, so that the undo below does not also take back the inserted text or
    // the previous pass.
    ASSERT_EQ(owner.log.EndStep(), 1);
    const std::u16string before = text();
    const std::int32_t stored = GetParagraphText(*mainText(), start, nullptr, nullptr, 0);
    ASSERT_EQ(layout().UpdateLinesStyle(main, r, r, StyleWithLineLength(0, columns)), 1) << columns;
    const std::u16string after = text();
    ASSERT_EQ(GetParagraphText(*mainText(), start, nullptr, nullptr, 0), 2 * columns);
    ASSERT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(text(), before) << columns;
    EXPECT_EQ(GetParagraphText(*mainText(), start, nullptr, nullptr, 0), stored) << columns;
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(text(), after) << columns;
  }
}

TEST_F(RuledTableChecksTest, NewPageSettingsAreTestedAgainstTheTablesOfTheNotesOnTheirPages) {
  InsertParagraphs(40);
  doc().PageFlag4 = 1;
  doc().FootnotePosition = 1;
  doc().PageValue1 = 300;
  testing::CountedNotes notes{1};
  layout().SetNotes(&notes);
  // One note whose text is the row, anchored in paragraph 3.
  InsertRow(model().GetTextStore(TextId{TextId::kFootnote}), 0, u"あ\r");
  CElementEditor editor(mainText(), &model());
  const char16_t id[1] = {1};
  // Six units to a paragraph put paragraph 3 at position 18. The header carries the number 1, by
  // which the note's area is looked up below.
  ASSERT_GT(editor.InsertElementHeader(3 * 6, kNoteReference, 0, 0, id, 1, nullptr), 0);
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  ASSERT_GE(RowLine(note->GetFlow()), 0) << "the note's text crosses the row";
  // Without a row in the main text, a refusal below can come only from the note.
  ASSERT_LT(RowLine(layout().GetMainFlow()), 0) << "the main text has no table";

  // Both records start as copies of the current one, so the line length is the only setting that
  // differs: 10 is too short for the 20 columns, 30 is enough.
  DocumentPageStyleRecord narrow = doc();
  narrow.LineLength = 10;
  EXPECT_EQ(layout().UpdatePageSetup(0, nullptr, &narrow), 0) << "the note's row would not fit";
  EXPECT_TRUE(fitter.calls.empty());
  DocumentPageStyleRecord wide = doc();
  wide.LineLength = 30;
  EXPECT_EQ(layout().UpdatePageSetup(0, nullptr, &wide), 1);
  EXPECT_EQ(fitter.calls.size(), 1u) << "the note's row refitted";
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Reads paragraph properties back through the macro interface after writing the records behind
 * them straight into the text store. SetUp gives two paragraphs opposite kinds of records, lays
 * the text out and looks up the line where the second one starts. Property then builds an
 * attribute source over a span of lines and lets CParaStyle turn what it finds into a macro value.
 * Without a mode the result is the property's value; with mode 2 it is a state for the whole span.
 * The last test goes below CParaStyle to the attribute codes themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor-control/caret/caret_attribute_source.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/styles/paragraph_reads.h"
#include "editor-control/styles/style_readers.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Two paragraphs, the first over several lines. The first
// keeps its indents in characters and is centred; the second keeps them in
// hundredths of a millimetre, with two tab stops, a space before it and an
// absolute line spacing.
class ParagraphReadsTest : public testing::EditEngineFixture {
 protected:
  // The order matters: records are written at character positions, the layout is built from them,
  // and line numbers are looked up last, since the indents decide where lines break.
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"あいうえおかきくけこさしすせ\nなにぬ\n");
    // Indents: head, end, then the first line's own head and end.
    const char16_t indentMm[] = {1, 1000, 500, 1300, 300};
    const char16_t tabs[] = {1, 2, 0, 1000, 0, 2500};
    const char16_t top[] = {0x8000, 500};
    const char16_t spacing[] = {8, 700, 8, 700};
    // The leading 0 marks indents in characters, where the other paragraph has 1 for hundredths of
    // a millimetre. The first line's head of 6 less the head of 2 gives the head shift of 4
    // expected below.
    const char16_t indentChars[] = {0, 2, 3, 6, 2};
    const char16_t centred[] = {2};
    Write(0, 38, indentChars);
    Write(0, 36, centred);
    // The second paragraph starts after the first line feed.
    std::u16string units(static_cast<std::size_t>(mainText()->Count()), u'\0');
    ASSERT_EQ(mainText()->ReadUnits(0, mainText()->Count(), units.data()), mainText()->Count());
    // Searched for after the first paragraph's records are written, so the position holds even if
    // those writes moved the text.
    const auto second = static_cast<std::int32_t>(units.find(u'\n') + 1);
    Write(second, 38, indentMm);
    Write(second, 42, tabs);
    Write(second, 34, top);
    Write(second, 32, spacing);
    // Adds no text; it lays out what was inserted, now with the records in place.
    Build(u"");
    // The indents rewrap the first paragraph: the second starts on the line after its last.
    CEditText text(engine);
    ASSERT_TRUE(text.SelectPart(0));
    for (std::int32_t line = 1; text.IsTextLine(line) && second_ < 0; ++line) {
      if (text.GetParagraphFirstLine(line) == line) second_ = line;
    }
    ASSERT_GT(second_, 1);
  }
  // The length comes from the array type, so zero units inside a record count as data and do not
  // end it.
  template <std::size_t N>
  void Write(std::int32_t at, std::uint16_t code, const char16_t (&data)[N]) {
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(*mainText(), at, code, static_cast<std::int32_t>(N), data, nullptr, delta), 1);
  }
  std::int32_t second_ = -1;
  // A paragraph property over lines first .. last as the range object reads it.
  MacroValue Property(int index, std::int32_t first, std::int32_t last, std::optional<std::int32_t> mode = {}) {
    // The final true makes the source take codes as range codes; with false they are the caret's,
    // as the last test shows.
    CSpanAttributeSource source(*engine, 0, 0, 1, first, last, true);
    MacroValue result;
    CParaStyle(CParaStyle::kOverRange, &source).ReadProperty(mode, index, result);
    return result;
  }
};

// Stored hundredths come back as millimetres: head 1000 reads 10.0, first-line head 1300 less 1000
// reads 3.0, and end 500 less 300 reads 2.0. A property asked in the unit the paragraph does not
// use is empty, not converted.
TEST_F(ParagraphReadsTest, EachPropertyReadsItsParagraphsValueOrEmpty) {
  struct Case {
    int index;
    std::int32_t line;  // -2: the second paragraph's line
    std::optional<double> value;
    const char* why;
  } cases[] = {
      {0, 0, 2.0, "alignment of its own"},
      {2, -2, 10.0, "head in millimetres"},
      {3, -2, 5.0, "end"},
      {4, -2, 3.0, "head shift: first-line head less head"},
      {5, -2, 2.0, "end shift: end less first-line end"},
      {6, -2, std::nullopt, "a relative indent of one kept in millimetres"},
      {6, 0, 2.0, "head in characters"},
      {8, 0, 4.0, "head shift in characters"},
      {2, 0, std::nullopt, "an absolute indent of one kept in characters"},
      {11, -2, 7.0, "absolute line spacing"},
      {10, -2, std::nullopt, "the type of an absolute spacing is no preset"},
      {13, -2, 5.0, "absolute space before"},
      {15, -2, std::nullopt, "relative space before of an absolute one"},
      {23, -2, std::nullopt, "relative tabs of absolute stops"},
  };
  for (const Case& c : cases) {
    const std::int32_t line = c.line == -2 ? second_ : c.line;
    const MacroValue v = Property(c.index, line, line);
    if (c.value) {
      EXPECT_DOUBLE_EQ(v.ToDouble(), *c.value) << c.why;
    } else {
      EXPECT_EQ(v.Type(), platform::kMacroEmpty) << c.why;
    }
  }
  // The tab stops come as an array counted from 1.
  const MacroValue stops = Property(22, second_, second_);
  ASSERT_EQ(stops.Type(), platform::kMacroArray);
  // Index 2 is the second stop, stored as 2500 and read as 25.0 mm.
  const platform::MacroValueRecord* second = platform::MacroArrayFindIndex(stops, 2);
  ASSERT_NE(second, nullptr);
  MacroValue at;
  at.CopyViewDeref(*second);
  EXPECT_DOUBLE_EQ(at.ToDouble(), 25.0);
}

// State 0 means the paragraphs of the span share a record of their own, 1 that none has one, and
// empty that they differ.
TEST_F(ParagraphReadsTest, TheStateTellsWhetherEveryParagraphKeepsTheSameRecord) {
  struct Case {
    int index;
    std::int32_t first, last;  // -2: the second paragraph's line
    std::optional<std::int32_t> state;
    const char* why;
  } cases[] = {
      {0, 0, 1, 0, "one paragraph over two lines"},
      {0, -2, -2, 1, "no alignment of its own"},
      {0, 0, -2, std::nullopt, "one with and one without"},
      {2, 0, -2, std::nullopt, "indents that differ"},
      {17, 0, -2, 1, "no base position anywhere"},
  };
  for (const Case& c : cases) {
    const MacroValue v = Property(c.index, c.first == -2 ? second_ : c.first, c.last == -2 ? second_ : c.last, 2);
    if (c.state) {
      EXPECT_EQ(v.ToLong(), *c.state) << c.why;
    } else {
      EXPECT_EQ(v.Type(), platform::kMacroEmpty) << c.why;
    }
  }
}

TEST_F(ParagraphReadsTest, RangeCodesReadAsTheirCaretCodesAndUnknownCodesNothing) {
  // The same number means different things in the two code sets: 160 is the line-end type for a
  // range, which is 132 for the caret, while the caret's 160 is the line spacing that a range
  // calls 202.
  EXPECT_EQ(CaretParaCodeOfRangeCode(160), 132);
  EXPECT_EQ(CaretParaCodeOfRangeCode(202), 160);
  AttributeRead lineEnd;
  CSpanAttributeSource(*engine, 0, 0, 1, second_, second_, true).ReadParagraph(160, lineEnd);
  AttributeRead spacing;
  CSpanAttributeSource(*engine, 0, 0, 1, second_, second_, false).ReadParagraph(160, spacing);
  EXPECT_EQ(lineEnd.value.Type(), platform::kMacroLong) << "the range's line-end type";
  EXPECT_EQ(spacing.value.Type(), platform::kMacroArray) << "the caret's absolute line spacing";
  AttributeRead unknown;
  ReadParagraphAttribute(*engine, 0, 0, second_, 400, unknown);
  EXPECT_EQ(unknown.state, -1);
  EXPECT_EQ(unknown.value.Type(), platform::kMacroEmpty);
}

}  // namespace
}  // namespace mavo::ovmavo

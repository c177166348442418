/*
 * Checks which attributes the caret reads where it stands, which of them typed text takes over,
 * and what the host is told about them. CaretInputTest gives each unit its own size, so a size
 * read back names the unit it came from. SetLocation places the caret and refreshes the input
 * style; the tests then read the result from the engine's setup, from caret->Input() or from the
 * lists kept in host. Settings that steer the refresh, such as the input reference, the insert
 * mode and the caret mode, therefore come before the placement. The span tests ask
 * CSpanAttributeSource about a stretch of text instead, and UnknownTagMarkTest covers a line that
 * opens with a kept tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/caret/caret_attribute_source.h"
#include "editor-control/caret/caret_input.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/tests/fake_caret_view.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

// Fourteen characters wrap after ten: line 1 continues the
// paragraph. Unit i has size 100 + i.
class CaretInputTest : public testing::EditEngineFixture {
 protected:
  // The text and its sizes are written before Build, so the engine starts out over the finished
  // text; the caret is fetched from that engine and gets its view before it is put in mode 1.
  void SetUp() override {
    EditEngineFixture::SetUp();
    const std::u16string text = u"あいうえおかきくけこさしすせ\nなにぬ\n";
    Insert(text);
    std::vector<CharAttr> records(text.size(), kDefaultCharAttr);
    // Line feeds count as units too: the first paragraph fills 0 to 13, its feed is unit 14, and
    // the second paragraph starts at unit 15 with size 115. Inserting or removing a character in
    // the text shifts every size expected after it.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].charSize = static_cast<std::uint16_t>(100 + i);
    ASSERT_EQ(mainText()->WriteCharAttrs(0, static_cast<std::int32_t>(records.size()), records.data()),
              static_cast<std::int32_t>(records.size()));
    Build(u"");
    caret = engine->GetCaret();
    caret->SetView(&view);
    view.pages = 1;
    ASSERT_EQ(caret->SetMode(1), 1);
  }
  // The size the next typed unit takes, after the caret went to (column, line).
  std::uint16_t SizeTakenAt(std::int32_t column, std::int32_t line) {
    // No refresh is asked for here: the placement itself brings the input style up to date, and
    // the record read next is the one typed text would get.
    EXPECT_EQ(caret->SetLocation(column, line, 0), 1);
    return engine->GetSetup()->GetInputStyle()->Record().charSize;
  }

  testing::FakeCaretView view;
  CEditCaret* caret = nullptr;
};

TEST_F(CaretInputTest, TheInputReferenceChoosesWhoseAttributesTypedTextTakes) {
  struct Case {
    int reference;
    std::int32_t insertMode;
    std::int32_t column, line;
    std::uint16_t size;
    const char* why;
  } cases[] = {
      {1, CEditSetup::kInsert, 3, 0, 102, "the character before the caret"},
      {2, CEditSetup::kInsert, 3, 0, 103, "the character under the caret"},
      {1, CEditSetup::kOverwrite, 3, 0, 103, "overwriting takes the character under the caret"},
      {3, CEditSetup::kInsert, 3, 0, 0, "no reference: the default record"},
      {1, CEditSetup::kInsert, 0, 1, 109, "a wrapped line's start: the last character of the line above"},
      {1, CEditSetup::kInsert, 0, 0, 100, "a paragraph's first line: the caret column"},
      {1, CEditSetup::kInsert, 0, 2, 115, "a new paragraph: the caret column"},
  };
  for (const Case& c : cases) {
    // Insert mode and reference both have to be set before SizeTakenAt places the caret, since the
    // choice is made during that placement.
    engine->GetSetup()->SetInsertMode(c.insertMode);
    caret->SetInputReference(c.reference);
    EXPECT_EQ(caret->InputReference(), c.reference);
    EXPECT_EQ(SizeTakenAt(c.column, c.line), c.size) << c.why;
    // The caret keeps its own copy of the chosen attributes, which has to agree with the record in
    // the setup's input style.
    EXPECT_EQ(caret->Input().inputAttrs.charSize, c.size) << c.why;
  }
}

TEST_F(CaretInputTest, TypedTextTakesTheReferenceAndAHeldStyleStays) {
  caret->SetInputReference(2);
  ASSERT_EQ(caret->SetLocation(4, 0, 0), 1);
  // Z goes in at position 4 and pushes the old unit 4 along, so the attributes read at position 4
  // afterwards are those of the typed unit.
  ASSERT_EQ(engine->GetTextInput()->Input(*caret, u"Z", 1), 1);
  CharAttr typed;
  ASSERT_TRUE(mainText()->GetCharAttr(4, typed));
  EXPECT_EQ(typed.charSize, 104) << "the unit that stood under the caret";
  // Held: moving elsewhere keeps the input style.
  caret->SetStateBits(CEditCaret::kHoldInputStyle, true);
  // Without the hold, column 1 would give 101. The unit at column 1 lies before the inserted Z, so
  // its size has not shifted and serves for the check both with the hold and after it.
  EXPECT_EQ(SizeTakenAt(1, 0), 104);
  caret->SetStateBits(CEditCaret::kHoldInputStyle, false);
  EXPECT_EQ(SizeTakenAt(1, 0), 101);
}

// caretAttrs describes the unit under the caret whatever the input reference is: column 2 gives
// 102. It is separate from inputAttrs, which follows the reference.
TEST_F(CaretInputTest, TheCaretAttributesAreReadOnlyAtAUnit) {
  ASSERT_EQ(caret->SetLocation(2, 0, 0), 1);
  EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kRead);
  EXPECT_EQ(caret->Input().caretAttrs.charSize, 102);
  // Past the end of a short line there is no unit.
  caret->SetStateBits(CEditCaret::kFreeMode, false);
  ASSERT_EQ(caret->SetLocation(8, 2, 0), 1);
  EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kNone);
}

// For character codes the state is 0 when the whole span carries the attribute alike, 1 when no
// unit carries it, and -1 when units differ or only some of them carry it.
TEST_F(CaretInputTest, ASpanReadsAttributesSetAlikeSetNowhereOrMixed) {
  std::vector<CharAttr> records(4, kDefaultCharAttr);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].charSize = static_cast<std::uint16_t>(100 + i);
  // Only units 0 to 3 get a colour. That makes 0 to 4 uniform, 4 to 8 bare, and 2 to 6 half
  // coloured; the span's end is exclusive.
  for (CharAttr& r : records) r.charColor = 0x123456;
  ASSERT_EQ(mainText()->WriteCharAttrs(0, 4, records.data()), 4);
  struct Case {
    int code;
    bool rangeCodes;
    std::int32_t start, end;
    std::int16_t state;
    const char* why;
  } cases[] = {
      {5, false, 0, 4, -1, "sizes differ"},
      {50, false, 0, 4, 0, "one colour everywhere"},
      {50, false, 4, 8, 1, "no colour"},
      {50, false, 2, 6, -1, "coloured and not"},
      {73, true, 0, 4, 0, "the range table's colour code"},
      {73, false, 0, 4, 1, "the caret table's closeness"},
  };
  for (const Case& c : cases) {
    std::int32_t first = -1;
    std::int32_t last = -1;
    // The source wants the lines of the span as well as its positions; SpanLines works them out
    // from the start and end.
    SpanLines(*engine, 0, c.start, c.end, first, last);
    // The last argument picks the code table, and the same number can mean different attributes in
    // the two: 73 finds the colour in the range table (state 0) but closeness, which no unit here
    // has set, in the caret table (state 1).
    CSpanAttributeSource source(*engine, 0, c.start, c.end, first, last, c.rangeCodes);
    AttributeRead read;
    source.ReadCharacter(c.code, false, read);
    EXPECT_EQ(read.state, c.state) << c.why;
  }
  // The rank of a span: the first paragraph's, unreadable when a later one has its own.
  std::int32_t delta = 0;
  const char16_t rank[] = {2, 0xFFFF};
  // Rank 2 is given to the second paragraph alone, the one starting at 15; the first paragraph has
  // no rank record.
  ASSERT_EQ(SetParagraphRecord(*mainText(), 15, 80, 2, rank, nullptr, delta), 1);
  CSpanAttributeSource both(*engine, 0, 0, 16, 0, 2, false);
  AttributeRead read;
  both.ReadParagraph(CSpanAttributeSource::kRankCode, read);
  EXPECT_EQ(read.state, -1);
  EXPECT_EQ(read.value.ToLong(), 0);
  CSpanAttributeSource second(*engine, 0, 15, 16, 2, 2, false);
  AttributeRead alone;
  second.ReadParagraph(CSpanAttributeSource::kRankCode, alone);
  // State 1 comes with a real value here, so for the rank it does not mean "set nowhere" as it
  // does for the character codes above.
  EXPECT_EQ(alone.state, 1);
  EXPECT_EQ(alone.value.ToLong(), 2);
}

// An entry of a named value list read back as a value; empty when it is absent.
automation::MacroValue EntryOf(const automation::MacroValue& list, std::u16string_view key) {
  // A list that is not an array and a key that is absent both leave v empty, so a check that an
  // entry is there has to look at Type() and not only at the number.
  automation::MacroValue v;
  if (list.Type() != platform::kMacroArray) return v;
  if (const platform::MacroValueRecord* e = platform::MacroArrayFindKey(list, key)) v.CopyViewDeref(*e);
  return v;
}

// The line-space codes read as every paragraph code: the value is the one in
// force in the span's last paragraph, the state compares the records of all.
TEST_F(CaretInputTest, LineSpaceIsTheLastParagraphsValueComparedOverTheSpan) {
  // Paragraph 0 (lines 0-1) starts at 0, paragraph 1 (line 2) at 15. The
  // records of each paragraph as given, the text laid out anew over them.
  using Records = std::vector<std::pair<std::uint16_t, std::vector<char16_t>>>;
  // Each call builds a new engine over freshly written records. The caret member is not fetched
  // again, so this test has to work through *engine alone.
  const auto read = [&](int code, const Records& first, const Records& second, std::int32_t firstLine) {
    DropEngine();
    Insert(u"あいうえおかきくけこさしすせ\nなにぬ\n");
    std::int32_t delta = 0;
    // The later paragraph first: a block put in front moves the text after it.
    for (const auto& [record, data] : second) {
      EXPECT_EQ(SetParagraphRecord(*mainText(), 15, record, static_cast<std::int32_t>(data.size()), data.data(),
                                   nullptr, delta), 1);
    }
    for (const auto& [record, data] : first) {
      EXPECT_EQ(SetParagraphRecord(*mainText(), 0, record, static_cast<std::int32_t>(data.size()), data.data(),
                                   nullptr, delta), 1);
    }
    Build(u"");
    AttributeRead out;
    // The positions 0 to 1 stay the same in every call; the line range decides which paragraphs
    // are compared. firstLine 0 takes in both paragraphs, firstLine 2 only the second.
    CSpanAttributeSource(*engine, 0, 0, 1, firstLine, 2, false).ReadParagraph(code, out);
    return out;
  };
  constexpr int kLineSpace = 165;
  constexpr int kRelativeSpacing = 167;
  const Records millimetres{{33, {0x8000, 1500}}};  // unit 1: 15.00 mm
  const Records perMille{{33, {0x0000, 1500}}};     // unit 0: 150 %

  AttributeRead none = read(kLineSpace, {}, {}, 0);
  // State 1 still carries a value: with no record of its own in the span, the paragraph answers
  // with the line space it inherits from the page.
  EXPECT_EQ(none.state, 1) << "no paragraph carries it";
  EXPECT_NE(EntryOf(none.value, u"unit").Type(), platform::kMacroEmpty) << "the page's line space is in force";
  AttributeRead later = read(kLineSpace, {}, millimetres, 0);
  // The value is the last paragraph's 15.00 mm although the state is -1, so a caller gets a usable
  // value even where the paragraphs differ.
  EXPECT_EQ(later.state, -1) << "only the later paragraph carries it";
  EXPECT_EQ(EntryOf(later.value, u"unit").ToLong(), 1);
  EXPECT_DOUBLE_EQ(EntryOf(later.value, u"value").ToDouble(), 15.0);
  AttributeRead alone = read(kLineSpace, {}, millimetres, 2);
  EXPECT_EQ(alone.state, 0);
  EXPECT_DOUBLE_EQ(EntryOf(alone.value, u"value").ToDouble(), 15.0);
  EXPECT_EQ(read(kLineSpace, millimetres, millimetres, 0).state, 0) << "both alike";
  struct Differ {
    const Records& first;
    const Records& second;
    std::int32_t unit;
    double value;
  } differ[] = {{perMille, millimetres, 1, 15.0}, {millimetres, perMille, 0, 150}};
  // The same two records are tried in both orders, which shows that the value follows the last
  // paragraph and not the first. Millimetres come back as a double (1500 gives 15.0), per cent as
  // a whole number (1500 gives 150).
  for (const Differ& d : differ) {
    AttributeRead got = read(kLineSpace, d.first, d.second, 0);
    EXPECT_EQ(got.state, -1);
    EXPECT_EQ(EntryOf(got.value, u"unit").ToLong(), d.unit) << "the last paragraph's unit";
    EXPECT_EQ(EntryOf(got.value, u"value").Type(), d.unit == 1 ? platform::kMacroDouble : platform::kMacroLong);
    EXPECT_DOUBLE_EQ(EntryOf(got.value, u"value").ToDouble(), d.value);
  }

  // Relative spacing: the first pair of record 32 decides the state; per cent, type 8.
  AttributeRead spacing = read(kRelativeSpacing, {{32, {9, 1200, 9, 800}}}, {{32, {9, 1300, 8, 400}}}, 0);
  // The first pairs are 1200 and 1300, so the paragraphs differ; the value is the last one's, 1300
  // per mille as 130 per cent. The type answered is 8 although that pair begins with 9.
  EXPECT_EQ(spacing.state, -1);
  EXPECT_EQ(EntryOf(spacing.value, u"value").ToLong(), 130);
  EXPECT_EQ(EntryOf(spacing.value, u"type").ToLong(), 8);
  // Both first pairs are 9, 1200. The second pairs, 9, 800 and 8, 400, do not enter the
  // comparison, so the state is 0.
  EXPECT_EQ(read(kRelativeSpacing, {{32, {9, 1200, 9, 800}}}, {{32, {9, 1200, 8, 400}}}, 0).state, 0)
      << "the closing pairs differ";
  AttributeRead spacingNone = read(kRelativeSpacing, {}, {}, 0);
  EXPECT_EQ(spacingNone.state, 1);
  EXPECT_EQ(EntryOf(spacingNone.value, u"value").ToLong(), 100) << "the default spacing";
  EXPECT_EQ(EntryOf(spacingNone.value, u"type").ToLong(), 8);
}

// Font is bit 0, Point bit 1, ParagraphStyle bit 4 of what the host is told.
TEST_F(CaretInputTest, TheHostIsToldWhichAttributesAtTheCaretChanged) {
  caret->SetStateBits(CEditCaret::kFreeMode, false);
  ASSERT_EQ(caret->SetLocation(2, 0, 0), 1);
  // The repeated placement makes the latest refresh one that changed nothing. The list is cleared
  // after it, so the first report counted is the one for the move to column 3.
  ASSERT_EQ(caret->SetLocation(2, 0, 0), 1);
  host.presentStyles.clear();
  ASSERT_EQ(caret->SetLocation(3, 0, 0), 1);
  EXPECT_EQ(host.presentStyles, std::vector<std::uint32_t>{0x2u}) << "two units of other sizes";
  // Besides proving that an unchanged refresh stays silent, this repeat sets up the next step: the
  // move onto no unit reports 0x3, without the paragraph style bit, because the refresh before it
  // changed nothing.
  ASSERT_EQ(caret->SetLocation(3, 0, 0), 1);
  EXPECT_EQ(host.presentStyles.size(), 1u) << "nothing changed";
  // Onto no unit, after a refresh that changed nothing: all but the paragraph style.
  ASSERT_EQ(caret->SetLocation(8, 2, 0), 1);
  ASSERT_EQ(caret->Input().caretAttrState, CaretInputState::kNone);
  ASSERT_EQ(host.presentStyles.size(), 2u);
  EXPECT_EQ(host.presentStyles[1], 0x3u);
  // Back onto a unit after a refresh that changed the input style: everything.
  ASSERT_EQ(caret->SetLocation(1, 0, 0), 1);
  ASSERT_EQ(host.presentStyles.size(), 3u);
  // 0x13 is Font, Point and ParagraphStyle together: 0x1 + 0x2 + 0x10.
  EXPECT_EQ(host.presentStyles[2], 0x13u);
  // Reports belong to caret modes 1, 4 and 15.
  caret->SetCaretModeForTests(2);
  host.presentStyles.clear();
  ASSERT_EQ(caret->SetLocation(4, 0, 0), 1);
  EXPECT_TRUE(host.presentStyles.empty());
}

// Forty units are shown whole. The forty-first makes the text 37 units plus three dots, so what is
// shown stays at forty. A line feed ends the text without dots.
TEST(UnknownTagText, IsCutAtTheLineFeedAndShortenedPastFortyUnits) {
  const std::u16string forty(40, u'a');
  struct Case {
    std::u16string text, shown;
  } cases[] = {
      {forty, forty},
      {forty + u"b", std::u16string(37, u'a') + u"..."},
      {u"tag\nrest", u"tag"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnknownTagReportText(c.text), c.shown);
  EXPECT_TRUE(EndsInputReference(65));
  EXPECT_TRUE(EndsInputReference(71));
  EXPECT_FALSE(EndsInputReference(74));
}

TEST_F(CaretInputTest, FreeModeSwitchedOnPullsTheCaretIntoTheLine) {
  caret->SetStateBits(CEditCaret::kFreeMode, false);
  ASSERT_EQ(caret->SetLocation(8, 2, 0), 1);
  ASSERT_EQ(caret->GetColumn(), 8) << "the caret stands past the end of a three-character line";
  // SetStateBits only flips the bit, while SetFreeMode also moves the caret: from column 8 to
  // column 3 on the three-character line.
  caret->SetFreeMode(true);
  EXPECT_NE(caret->StateWord() & CEditCaret::kFreeMode, 0u);
  EXPECT_EQ(caret->GetColumn(), 3) << "after the line's last character";
  EXPECT_EQ(caret->GetLine(), 2);
  // Already on: nothing moves.
  CEditLocation far = caret->GetLocation();
  far.column = 8;
  // SetLocationForTests puts the caret back at column 8 although free mode is on. That it is still
  // there after the second call shows that SetFreeMode acts only when the mode changes.
  caret->SetLocationForTests(far);
  caret->SetFreeMode(true);
  EXPECT_EQ(caret->GetColumn(), 8);
}

// The host's caret goes away in both function modes. In mode 16 the caret window stays active and
// kMarkSuppressed is not set; in mode 1 both follow. Switching visible on again restores the same
// state in either mode.
TEST_F(CaretInputTest, VisibleHidesTheMarkAndTheWindowExceptInFunctionModeSixteen) {
  struct Case {
    int functionMode;
    bool windowFollows;
  } cases[] = {{1, true}, {16, false}};
  for (const Case& c : cases) {
    host.functionMode = c.functionMode;
    host.caretWindowActive = true;
    caret->SetVisible(false);
    EXPECT_FALSE(host.caretShown);
    EXPECT_EQ(host.caretWindowActive, !c.windowFollows);
    EXPECT_EQ((caret->StateWord() & CEditCaret::kMarkSuppressed) != 0, c.windowFollows);
    caret->SetVisible(true);
    EXPECT_TRUE(host.caretWindowActive);
    EXPECT_TRUE(host.caretShown);
    EXPECT_EQ(caret->StateWord() & CEditCaret::kMarkSuppressed, 0u);
  }
}

TEST_F(CaretInputTest, RuledLinePositionsAndUnits) {
  CEditLocation at = caret->GetLocation();
  at.columnOffset = 1;
  at.halfCell = 0;
  caret->SetLocationForTests(at);
  // columnOffset is already 1 here, but outside caret mode 2 the line position is 1 regardless. In
  // mode 2 it is columnOffset + 1, and the column position is halfCell + 1.
  EXPECT_EQ(caret->KeisenLinePosition(), 1) << "only in caret mode 2";
  caret->SetCaretModeForTests(2);
  EXPECT_EQ(caret->KeisenLinePosition(), 2);
  EXPECT_EQ(caret->KeisenColumnPosition(), 1);
  at.halfCell = 1;
  caret->SetLocationForTests(at);
  EXPECT_EQ(caret->KeisenColumnPosition(), 2);
  // Whole cells: a column past the line's grid is pulled back inside it.
  at.line = 2;
  at.column = 9;
  caret->SetLocationForTests(at);
  // The first argument lands in bits 4 and 5 of the state word and the second in bits 6 and 7,
  // which the two shifts below read back. The call also adjusts the current location, so the
  // location has to be set before it.
  caret->SetKeisenUnits(2, 1, 1, 0);
  EXPECT_EQ((caret->StateWord() >> 4) & 3u, 2u);
  EXPECT_EQ((caret->StateWord() >> 6) & 3u, 1u);
  EXPECT_EQ(caret->GetLocation().halfCell, 1);
  EXPECT_LT(caret->GetLocation().column, 9);
  EXPECT_EQ(caret->GetLocation().columnOffset, 1) << "half lines keep the offset";
  caret->SetKeisenUnits(1, 0, 2, 0);
  EXPECT_EQ(caret->GetLocation().columnOffset, 0);
  caret->SetStopLineEdge(true);
  EXPECT_NE(caret->StateWord() & CEditCaret::kStopLineEdge, 0u);
  caret->SetStopLineEdge(false);
  EXPECT_EQ(caret->StateWord() & CEditCaret::kStopLineEdge, 0u);
}

TEST_F(CaretInputTest, ALoadedDocumentsCaretTypesWithTheAttributesWhereItStands) {
  caret->SetInputReference(2);
  ASSERT_EQ(caret->SetLocation(1, 0, 0), 1);
  ASSERT_EQ(engine->GetSetup()->GetInputStyle()->Record().charSize, 101);
  // The stored record: page 0, unit 6, column 6, line 0, the main text.
  caret->KeepReturnPosition({0, 6, 6, 0, 0});
  caret->RestoreAfterLoad();
  ASSERT_EQ(caret->GetColumn(), 6);
  EXPECT_EQ(caret->Input().caretAttrs.charSize, 106);
  EXPECT_EQ(engine->GetSetup()->GetInputStyle()->Record().charSize, 106);

  // Without a record the caret stays, but the loaded text under it gives the attributes.
  std::vector<CharAttr> loaded(14, kDefaultCharAttr);
  // All fourteen units of the first paragraph change size, including unit 6 under the caret. The
  // 106 taken earlier is replaced only because RestoreAfterLoad reads the attributes again, even
  // though the caret does not move.
  for (CharAttr& r : loaded) r.charSize = 200;
  ASSERT_EQ(mainText()->WriteCharAttrs(0, 14, loaded.data()), 14);
  caret->RestoreAfterLoad();
  EXPECT_EQ(caret->GetColumn(), 6);
  EXPECT_EQ(caret->Input().caretAttrs.charSize, 200);
  EXPECT_EQ(engine->GetSetup()->GetInputStyle()->Record().charSize, 200);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Kept markup as a page import leaves it: an unknown tag element whose first
// part is the tag's text, standing first in the line, "あいう" after it.
class UnknownTagMarkTest : public testing::EditEngineFixture {
 protected:
  static constexpr std::uint32_t kKeptMarkup = 0x104404;

  void BuildWithTag(std::uint16_t type, const std::u16string& tag) {
    DropEngine();
    Insert(u"あいう\n");
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(0, type, kKeptMarkup, 0, nullptr, 0, 0, CElementEditor::kPartVisible,
                                   static_cast<std::int32_t>(tag.size()), tag.data(), nullptr, nullptr),
              0);
    Build(u"");
    caret = engine->GetCaret();
    caret->SetView(&view);
    view.pages = 1;
    ASSERT_EQ(caret->SetMode(1), 1);
  }
  std::vector<std::u16string> TagsReportedAt(std::int32_t column) {
    // Clearing first means the list returned holds only the reports of this placement. The column
    // check makes sure the caret was not moved off the mark, which would make an empty list
    // meaningless.
    host.unknownTags.clear();
    EXPECT_EQ(caret->SetLocation(column, 0, 0), 1);
    EXPECT_EQ(caret->GetColumn(), column);
    return host.unknownTags;
  }

  testing::FakeCaretView view;
  CEditCaret* caret = nullptr;
};

// With 37 a's, four b's make 41 units and are cut to 37 plus dots, while three b's make exactly 40
// and are told whole. The tag with a line feed is told only up to it.
TEST_F(UnknownTagMarkTest, TheCaretOnATagMarkReportsTheTagsOwnText) {
  const std::u16string a37(37, u'a');
  const struct {
    std::uint16_t type;
    std::u16string tag;
    std::u16string told;
  } cases[] = {
      {74, u"<blink>", u"<blink>"},
      {75, u"<blink>", u"<blink>"},
      {74, a37 + u"bbbb", a37 + u"..."},
      {75, a37 + u"bbb", a37 + u"bbb"},
      {74, u"<p\nclass=x>", u"<p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    BuildWithTag(c.type, c.tag);
    EXPECT_EQ(TagsReportedAt(1), std::vector<std::u16string>{c.told}) << "the text after the tag is not the tag's";
    EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kUnknownTagReported);
  }
}

// <i> takes columns 0 to 2 and the text begins at column 3. Column 0 stands before the tag's first
// unit and reads attributes as usual; columns 1 and 2 are inside the tag.
TEST_F(UnknownTagMarkTest, OnlyAColumnAfterTheTagsFirstUnitReportsIt) {
  BuildWithTag(74, u"<i>");
  EXPECT_TRUE(TagsReportedAt(0).empty()) << "the tag's first column reads the attributes there";
  EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kRead);
  EXPECT_EQ(TagsReportedAt(2).size(), 1u);
  EXPECT_TRUE(TagsReportedAt(3).empty()) << "on the character after the tag";
  EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kRead);
}

TEST_F(UnknownTagMarkTest, OnlyCaretModesOneFourAndFifteenReportTags) {
  BuildWithTag(74, u"<i>");
  for (int mode = 0; mode <= 15; ++mode) {
    // Each round starts from column 0 in mode 1, where attributes are read normally, so the state
    // left by a report in the round before does not carry over.
    caret->SetCaretModeForTests(1);
    ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
    caret->SetCaretModeForTests(mode);
    CEditLocation on = caret->GetLocation();
    on.column = 1;
    // The caret is put on the tag without SetLocation, so nothing is refreshed until
    // RefreshInputStyle is called. The list is cleared just before that call, and what it then
    // holds depends on the caret mode alone.
    caret->SetLocationForTests(on);
    host.unknownTags.clear();
    caret->RefreshInputStyle();
    const bool reports = mode == 1 || mode == 4 || mode == 15;
    EXPECT_EQ(host.unknownTags.size(), reports ? 1u : 0u) << "caret mode " << mode;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

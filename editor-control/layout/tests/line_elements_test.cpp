#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/layout/tests/line_composer_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/field_value_source.h"
#include "editor-control/textstore/tables/merge_data_table.h"

// Inline elements at a character size of 1000 in a segment 10000 wide; a
// ruby text is measured at half size.
namespace mavo::ovmavo {
namespace {

using testing::kS;
using testing::kWidth;
using testing::LineComposerTest;
using testing::Repeat;

constexpr std::uint32_t kShown = 0x1 | 0x4;  // laid out as a whole, with parts
constexpr std::uint16_t kVisible = 0x1;
constexpr std::uint16_t kGeneric = 3;

class InlineElementsTest : public LineComposerTest {
 protected:
  void SetUp() override {
    LineComposerTest::SetUp();
    UseLargeCharacters();
  }
  std::int32_t End() { return mainText()->Count() - 1; }
  std::int32_t AppendText(const std::u16string& text) {
    const std::int32_t at = End();
    Insert(text, at);
    return at;
  }
  // A ruby over base with the ruby text; attributes on the base part.
  std::int32_t AppendRuby(const std::u16string& base, const std::u16string& ruby, std::uint16_t attributes) {
    const std::int32_t at = End();
    CElementEditor editor(mainText(), &model());
    EXPECT_GT(editor.InsertElement(at, 5, kShown, 0, nullptr, 0, 0, kVisible | attributes,
                                   static_cast<std::int32_t>(base.size()), base.data(), nullptr, nullptr),
              0);
    EXPECT_GT(editor.InsertPart(at, 1, 0, static_cast<std::int32_t>(ruby.size()), ruby.data(), nullptr, nullptr), 0);
    return at;
  }
  // An element of the type declaring width (after its id, or after the
  // link units of a variable space), with one visible part of text.
  std::int32_t AppendSized(std::uint16_t type, std::uint32_t flags, std::int32_t width, std::uint16_t attributes,
                           const std::u16string& text) {
    const std::int32_t at = End();
    std::vector<char16_t> payload(type == 9 ? 5 : 2, 0);
    payload.push_back(static_cast<char16_t>(width & 0xFFFF));
    payload.push_back(static_cast<char16_t>(width >> 16));
    CElementEditor editor(mainText(), &model());
    EXPECT_GT(editor.InsertElement(at, type, flags, 0, payload.data(), static_cast<std::int32_t>(payload.size()), 0,
                                   kVisible | attributes, static_cast<std::int32_t>(text.size()), text.data(), nullptr,
                                   nullptr),
              0);
    return at;
  }
  const LayoutCell& Cell(std::int32_t i) { return *composer->GetLineBox()->GetCell(i); }
  // The run at..at+length set across the line as the range's cross does:
  // an element whose first part is one unit 6 and whose second is the run.
  void CrossRun(std::int32_t at, std::int32_t length) {
    CElementEditor editor(mainText(), &model());
    const char16_t mark = 6;
    const std::int32_t header = editor.InsertElement(at, 71, 0x2100005, 0, nullptr, 0, 0, 1, 1, &mark, nullptr, nullptr);
    ASSERT_GT(header, 0);
    const std::int32_t open = editor.InsertPartOpenTag(at + header, 1, 257, nullptr, nullptr);
    ASSERT_GT(open, 0);
    ASSERT_GT(editor.InsertPartCloseTag(at + header + open + length), 0);
  }
  std::int32_t BaseStart(std::int32_t element) {
    CElementEditor editor(mainText(), &model());
    return editor.GetPartContentStart(editor.GetFirstPartPos(element));
  }
};

// A base of one character under three kana: the ruby takes 1500, and the
// 500 the base does not fill go where the attributes say.
TEST_F(InlineElementsTest, RubyWiderThanItsBaseSharesTheDifference) {
  const struct {
    const char* name;
    std::uint16_t attributes;
    std::int32_t before;
    std::int32_t after;
  } cases[] = {
      {"start", 0, 0, 500}, {"end", 0x10, 500, 0}, {"centre", 0x8, 250, 250}, {"distributed, one cell", 0x2, 250, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendText(u"あ");
    const std::int32_t ruby = AppendRuby(u"漢", u"かんじ", c.attributes);
    AppendText(u"い");
    Compose(kWidth);
    const LayoutCell& base = Cell(1);
    EXPECT_EQ(base.code, u'漢');
    EXPECT_EQ(base.position, BaseStart(ruby)) << "the base's first cell keeps its own unit's position";
    EXPECT_EQ(base.depth, 1);
    EXPECT_EQ(Cell(0).depth, 0);
    EXPECT_TRUE(base.flags & LayoutCell::kRubyBaseStart);
    EXPECT_EQ(base.spaceBefore, c.before);
    EXPECT_EQ(base.spaceAfter, c.after);
    EXPECT_EQ(Cell(2).code, u'い');
    EXPECT_EQ(Cell(2).x, kS + 1500);
  }
}

TEST_F(InlineElementsTest, DistributingElementSharesItsFreeWidthBetweenItsCells) {
  AppendText(u"あ");
  AppendSized(kGeneric, kShown, 3 * kS + 2001, 0x2, u"かきく");
  AppendText(u"い");
  Compose(kWidth);
  std::vector<std::int32_t> after;
  for (std::int32_t i = 1; i <= 3; ++i) after.push_back(Cell(i).spaceAfter);
  EXPECT_EQ(after, (std::vector<std::int32_t>{1001, 1000, 0}));
  EXPECT_TRUE(Cell(1).flags & LayoutCell::kNoBreakAfter);
  EXPECT_TRUE(Cell(2).flags & LayoutCell::kSameElementFollows);
  EXPECT_FALSE(Cell(3).flags & LayoutCell::kNoBreakAfter);
  EXPECT_EQ(Cell(4).x, kS + 3 * kS + 2001);
}

// The cells of an element shown through its first part's text carry the
// format's start mark; the text around and an element shown otherwise carry
// none.
TEST_F(InlineElementsTest, AnElementShownThroughItsFirstPartMarksItsCells) {
  constexpr std::uint32_t kThroughFirstPart = 0x100000;
  AppendText(u"あ");
  AppendSized(kGeneric, kShown | kThroughFirstPart, 2 * kS, 0, u"かき");
  AppendSized(kGeneric, kShown, 2 * kS, 0, u"くけ");
  AppendText(u"い");
  Compose(kWidth);
  std::u16string codes;
  std::vector<bool> marked;
  for (std::int32_t i = 0; i < 6; ++i) {
    codes += static_cast<char16_t>(Cell(i).code);
    marked.push_back((Cell(i).flags & LayoutCell::kFormatStart) != 0);
  }
  EXPECT_EQ(codes, u"あかきくけい");
  EXPECT_EQ(marked, (std::vector<bool>{false, true, true, false, false, false}));
  EXPECT_FALSE(Cell(1).flags & LayoutCell::kFormatEnd);
  // The same marks come back when the line is loaded for the editor.
  ASSERT_EQ(composer->GetLineBox()->LoadLine(0, 0, 0), 1);
  EXPECT_TRUE(Cell(2).flags & LayoutCell::kFormatStart);
  EXPECT_FALSE(Cell(3).flags & LayoutCell::kFormatStart);
}

TEST_F(InlineElementsTest, ContentLongerThanTheElementIsCutAtItsWidth) {
  AppendText(u"あ");
  AppendSized(kGeneric, kShown, 2500, 0, u"かきくけ");
  const std::int32_t after = AppendText(u"い");
  Compose(kWidth);
  EXPECT_EQ(Cell(2).code, u'き');
  EXPECT_TRUE(Cell(1).flags & LayoutCell::kClipped);
  EXPECT_TRUE(Cell(2).flags & LayoutCell::kClipped);
  EXPECT_EQ(Cell(3).position, after) << "the rest of the content is skipped";
  EXPECT_EQ(Cell(3).x, kS + 2500);
}

TEST_F(InlineElementsTest, VariableSpaceTakesItsDeclaredWidth) {
  AppendText(u"あ");
  AppendSized(9, kShown, 1234, 0, u"??");
  AppendText(u"い");
  Compose(kWidth);
  EXPECT_EQ(Cell(1).width, 1234);
  EXPECT_EQ(Cell(2).code, u'い');
  EXPECT_EQ(Cell(2).x, kS + 1234);
}

TEST_F(InlineElementsTest, ElementsNotShownLayOutOnlyTheirVisibleParts) {
  AppendText(u"あ");
  const std::int32_t at = AppendSized(kGeneric, 0x4, 0, 0, u"かき");
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertPart(at, 1, 0, 2, u"くけ", nullptr, nullptr), 0);
  AppendText(u"い");
  Compose(kWidth);
  std::u16string codes;
  for (std::int32_t i = 0; i < 4; ++i) codes += static_cast<char16_t>(Cell(i).code);
  EXPECT_EQ(codes, u"あかきい");
  EXPECT_EQ(Cell(3).x, 3 * kS);
}

// Kept markup carries the bit that hides an element with its content; an
// unknown tag still shows its text, any other element with those flags does not.
TEST_F(InlineElementsTest, AnUnknownTagShowsItsTextWhereOtherSkippedElementsVanish) {
  constexpr std::uint32_t kKeptMarkup = 0x104404;
  const struct {
    std::uint16_t type;
    std::u16string codes;
  } cases[] = {{74, u"あ<b>い"}, {75, u"あ<b>い"}, {77, u"あい"}, {kGeneric, u"あい"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendText(u"あ");
    const std::int32_t at = End();
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(at, c.type, kKeptMarkup, 0, nullptr, 0, 0, kVisible, 3, u"<b>", nullptr, nullptr),
              0);
    const std::int32_t after = AppendText(u"い");
    Compose(kWidth);
    std::u16string codes;
    for (std::int32_t i = 0; i < composer->GetLineBox()->CellCount(); ++i) {
      if (Cell(i).position >= 0 && Cell(i).position < End()) codes += static_cast<char16_t>(Cell(i).code);
    }
    EXPECT_EQ(codes, c.codes);
    if (c.codes.size() == 2) continue;
    EXPECT_TRUE(Cell(1).flags & LayoutCell::kElementStart);
    for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(Cell(i).depth, 1) << "inside the tag";
    EXPECT_EQ(Cell(4).depth, 0);
    EXPECT_EQ(Cell(4).position, after);
  }
}

// The reading of a loaded line's ruby over its base, at half size: three
// kana of 500 under the attributes' rule. Over a base of two (2000) the
// reading leaves 500; over a base of one (1000) it is 500 wider, the base
// was spread or moved in composition, and the reading spans the ruby's
// whole advance from 1000 to 2500.
TEST_F(InlineElementsTest, ALoadedRubyLaysItsReadingOutOverItsBase) {
  const struct {
    const char* name;
    std::u16string base;
    std::uint16_t attributes;
    std::vector<std::int32_t> xs;
  } cases[] = {
      {"start", u"漢字", 0, {1000, 1500, 2000}},
      {"centre", u"漢字", 0x8, {1250, 1750, 2250}},
      {"end", u"漢字", 0x10, {1500, 2000, 2500}},
      {"distributed: equal gaps of 125 around and between", u"漢字", 0x2, {1125, 1750, 2375}},
      {"wider reading, start", u"漢", 0, {1000, 1500, 2000}},
      {"wider reading, centre", u"漢", 0x8, {1000, 1500, 2000}},
      {"wider reading, end", u"漢", 0x10, {1000, 1500, 2000}},
      {"wider reading, distributed", u"漢", 0x2, {1000, 1500, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendText(u"あ");
    const std::int32_t ruby = AppendRuby(c.base, u"かんじ", c.attributes);
    AppendText(u"い");
    Compose(kWidth);
    CLineBox& box = *composer->GetLineBox();
    ASSERT_EQ(box.LoadLine(0, 0, 0), 1);
    EXPECT_EQ(box.RubyCount(), 1);
    const LayoutCell& base = Cell(1);
    CLineBox* reading = box.LoadRubyText(0);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->GetLoadKind(), CLineBox::kLoadedRubyText);
    ASSERT_EQ(reading->CellCount(), 3);
    std::u16string codes;
    std::vector<std::int32_t> xs;
    for (std::int32_t i = 0; i < 3; ++i) {
      const LayoutCell& r = *reading->GetCell(i);
      codes += static_cast<char16_t>(r.code);
      xs.push_back(r.x);
      EXPECT_EQ(r.width, 500);
      EXPECT_EQ(r.height, 500);
      // Base line: the base's top less 500 - 500 x 900/1024 (61); the glyph
      // stands 500 x 900/1024 (439) over it, so its foot meets the base's top.
      EXPECT_EQ(r.baseLine, base.glyphTop - 61);
      EXPECT_EQ(r.glyphTop, base.glyphTop - 500);
      EXPECT_EQ(r.elementKind, 5);
      EXPECT_GT(r.position, ruby) << "a unit of the ruby's own text";
    }
    EXPECT_EQ(codes, u"かんじ");
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(box.LoadRubyText(1), nullptr) << "the line holds one ruby";
  }
}

// Centred alignment stands the reading a quarter of the character size
// over the base, top alignment half of it; the glyph then sits its whole
// height over the base line.
TEST_F(InlineElementsTest, TheReadingRisesByTheLinesCharacterAlignment) {
  const struct {
    std::uint8_t alignment;
    std::int32_t rise;
  } cases[] = {{1, 250 + 500}, {2, 500 + 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendRuby(u"漢字", u"かな", 0);
    Compose(kWidth);
    // The line's alignment as a paragraph that asks for it would leave it.
    composer->GetLine(0)->charAlignment = c.alignment;
    CLineBox& box = *composer->GetLineBox();
    ASSERT_EQ(box.LoadLine(0, 0, 0), 1);
    CLineBox* reading = box.LoadRubyText(0);
    ASSERT_NE(reading, nullptr);
    ASSERT_EQ(reading->CellCount(), 2);
    EXPECT_EQ(reading->GetCell(0)->glyphTop, Cell(0).glyphTop - c.rise);
  }
}

// Ruby marks its line: half a line more on the draft screen, while the
// line's height on the page stays that of its characters.
TEST_F(InlineElementsTest, ARubyLineIsTallerOnlyOnTheDraftScreen) {
  AppendText(u"あいう\n");
  AppendRuby(u"漢字", u"かんじ", 0);
  AppendText(u"\nえお");
  Compose(kWidth);
  const CLayoutLine& plain = *composer->GetLine(0);
  const CLayoutLine& ruby = *composer->GetLine(1);
  const CLayoutLine& after = *composer->GetLine(2);
  EXPECT_FALSE(plain.Has(CLayoutLine::kPresenceFlags[4]));
  EXPECT_TRUE(ruby.Has(CLayoutLine::kPresenceFlags[4]));
  EXPECT_FALSE(after.Has(CLayoutLine::kPresenceFlags[4]));
  EXPECT_EQ(ruby.height, plain.height);
  EXPECT_EQ(after.top - ruby.top, ruby.top - plain.top) << "the page's feed does not grow";
  EXPECT_EQ(ruby.GetDraftAdvance(), plain.GetDraftAdvance() + kS / 2);
  EXPECT_EQ(after.GetDraftAdvance(), plain.GetDraftAdvance());
}

TEST_F(InlineElementsTest, ARubyThatDoesNotFitGoesDownWhole) {
  AppendText(Repeat(u'あ', 9));
  const std::int32_t ruby = AppendRuby(u"漢字字", u"かんじ", 0);
  Compose(kWidth);
  ASSERT_GE(composer->GetLastLineIndex(), 2);
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), ruby);
  EXPECT_EQ(Cell(0).code, u'漢');
  EXPECT_EQ(Cell(2).x, 2 * kS);
}

// Field values as the field accessors would give them; a value of "!"
// stands for an accessor that fails.
class ScriptedFieldValues : public CFieldValueSource {
 public:
  bool FormatFieldValue(std::uint16_t kind, std::int32_t position, const CTextElements&, std::u16string_view,
                        std::u16string& text) override {
    asked.push_back({kind, position});
    if (value == u"!") return false;
    text = value;
    return true;
  }
  std::u16string value;
  std::vector<std::pair<std::uint16_t, std::int32_t>> asked;
};

// A numeral field 2.2 characters (2200) wide whose payload asks for its value.
TEST_F(InlineElementsTest, FieldsShowTheirValuesCutToTheirWidth) {
  constexpr std::uint16_t kTwoPointTwo = 22;  // a field's width is in tenths of a character
  const struct {
    const char* name;
    bool valueMode;
    std::u16string value;
    std::u16string shown;
    bool cut;
  } cases[] = {
      {"the stored text without field values", false, u"123456", u"99", false},
      {"a value longer than the field", true, u"123456", u"1234", true},
      {"an empty value", true, u"", u" ", false},
      {"a failing accessor", true, u"!", u" ", false},
  };
  ScriptedFieldValues values;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendText(u"あ");
    const std::int32_t at = End();
    const char16_t payload[] = {0x1, 0, 0, 0};
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(at, 50, kShown, kTwoPointTwo, payload, 4, 0, kVisible, 2, u"99", nullptr, nullptr), 0);
    const std::int32_t after = AppendText(u"い");
    values.value = c.value;
    values.asked.clear();
    Compose(kWidth);
    composer->SetFieldValues(&values, c.valueMode);
    ASSERT_GT(composer->FormatLine(0), 0);
    std::u16string shown;
    std::int32_t i = 1;
    for (; Cell(i).position != after; ++i) shown += static_cast<char16_t>(Cell(i).code);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Cell(i).x, kS + 2200) << "the field ends at its width";
    EXPECT_EQ((Cell(1).flags & LayoutCell::kClipped) != 0, c.cut);
    EXPECT_EQ(values.asked.size(), c.valueMode ? 1u : 0u);
    if (c.valueMode) {
      EXPECT_EQ(values.asked[0], std::make_pair(std::uint16_t{50}, at));
      EXPECT_TRUE(Cell(1).flags & LayoutCell::kGeneratedText);
    }
  }
}

// A character field three characters (3000) wide over the stored text "%%",
// naming merge item 2. Merge data without a source gives each item its name as the value.
TEST_F(InlineElementsTest, ACharacterFieldShowsItsMergeItemInFieldValueMode) {
  constexpr std::uint16_t kThree = 30;
  CMergeDataTable* merge = model().GetMergeData(1);
  ASSERT_NE(merge, nullptr);
  const struct {
    const char* name;
    char16_t head;
    std::uint32_t flags;
    std::int32_t record;
    std::u16string shown;
  } cases[] = {
      {"stored text without field values", 0x1, 0, 0, u"%%"},
      {"the item's value", 0x1, CLineBox::kLoadFieldValues, 0, u"項目２"},
      {"the second value flag folds into the first", 0x1, CLineBox::kLoadFieldValuesToo, 0, u"項目２"},
      {"a field that names no item keeps its text", 0x0, CLineBox::kLoadFieldValues, 0, u"%%"},
      {"a record the data cannot give shows nothing", 0x1, CLineBox::kLoadFieldValues, 1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    merge->SetCurrentRecord(c.record);
    AppendText(u"あ");
    const std::int32_t at = End();
    const char16_t payload[] = {c.head, 2};
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(at, 49, kShown, kThree, payload, 2, 0, kVisible, 2, u"%%", nullptr, nullptr), 0);
    const std::int32_t after = AppendText(u"い");
    Compose(kWidth);
    CLineBox& box = *composer->GetLineBox();
    ASSERT_EQ(box.LoadLine(0, 0, c.flags), 1);
    std::u16string shown;
    std::int32_t i = 1;
    for (; Cell(i).position != after; ++i) {
      shown += static_cast<char16_t>(Cell(i).code);
      EXPECT_EQ(Cell(i).elementKind, 49);
      EXPECT_TRUE(Cell(i).flags & LayoutCell::kFieldCell);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Cell(i).x, kS + 3000) << "the field keeps its width";
    const bool generated = c.shown != u"%%";
    if (i > 1) {
      EXPECT_EQ((Cell(1).flags & LayoutCell::kGeneratedText) != 0, generated);
      EXPECT_EQ((Cell(1).flags & LayoutCell::kFormatStart) != 0, generated) << "a value shown is the field's result";
    }
  }
}

// Numeral, date and time fields naming merge item 2 show the item's value as
// their options format it, through the document's own field formatting.
TEST_F(InlineElementsTest, ValueFieldsFormatTheirMergeItemInFieldValueMode) {
  CMergeDataTable* merge = model().GetMergeData(1);
  ASSERT_NE(merge, nullptr);
  CTextStore* item = nullptr;
  ASSERT_TRUE(merge->GetFieldValueStore(2, item));
  ASSERT_NE(item, nullptr);
  const struct {
    const char* name;
    std::uint16_t kind;
    std::u16string payload;  // merge target, item 2; options in units 3 and 4
    std::u16string value;
    std::u16string shown;
  } cases[] = {
      // IntegerDigit 5, DecimalDigit 2, zero fill, minus sign
      {"numeral", 50, std::u16string{0x1, 2, 0, 1 << 8 | 2 << 13, 5 | 2 << 4} + std::u16string(19, u'\0'), u"-12.3",
       u"-00012.30"},
      // Format 2 (month, day), "-", leading zeros: the value is read year first
      {"date", 51, std::u16string{0x1 | 1 << 1, 2, 0, 2 | 2 << 9 | 1 << 13, 0} + std::u16string(11, u'\0'),
       u"1998/12/21", u"12-21"},
      // Format 1 (hour, minute), ":", leading zeros, MaxDigit 2
      {"time", 52, std::u16string{0x1 | 1 << 1, 2, 0, 1 | 1 << 7 | 2 << 12, 0} + std::u16string(20, u'\0'), u"9:5", u"09:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    item->Clear();
    ASSERT_EQ(item->InsertUnitsDefault(0, static_cast<std::int32_t>(c.value.size()), c.value.data()),
              static_cast<std::int32_t>(c.value.size()));
    const std::int32_t at = End();
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(at, c.kind, kShown, 0, c.payload.data(),
                                   static_cast<std::int32_t>(c.payload.size()), 0, kVisible, 2, u"%%", nullptr, nullptr),
              0);
    Compose(kWidth);
    CLineBox& box = *composer->GetLineBox();
    for (const std::uint32_t load : {0u, CLineBox::kLoadFieldValues}) {
      ASSERT_EQ(box.LoadLine(0, 0, load), 1);
      std::u16string shown;
      for (std::int32_t i = 0; i < box.CellCount() && Cell(i).elementKind == c.kind; ++i) {
        shown += static_cast<char16_t>(Cell(i).code);
      }
      EXPECT_EQ(shown, load == 0 ? u"%%" : c.shown);
    }
  }
}

// A field that takes the width it is given shows its value at the value's own
// width, as an element of that kind does: nothing is spread over the rest of the
// line (the whole line's room once went into the field).
TEST_F(InlineElementsTest, AValueFieldTakingTheGivenWidthIsAsWideAsItsValue) {
  CMergeDataTable* merge = model().GetMergeData(1);
  ASSERT_NE(merge, nullptr);
  CTextStore* item = nullptr;
  ASSERT_TRUE(merge->GetFieldValueStore(2, item));
  ASSERT_NE(item, nullptr);
  const std::u16string value = u"-12.3";
  ASSERT_EQ(item->InsertUnitsDefault(0, static_cast<std::int32_t>(value.size()), value.data()),
            static_cast<std::int32_t>(value.size()));
  // IntegerDigit 5, DecimalDigit 2, zero fill, minus sign; centred, so spread room would show on both sides.
  const std::u16string payload = std::u16string{0x1, 2, 0, 1 << 8 | 2 << 13, 5 | 2 << 4} + std::u16string(19, u'\0');
  constexpr std::uint32_t kTakesGivenWidth = 0x1000000;
  constexpr std::uint16_t kCentre = 0x8;
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertElement(0, 50, kShown | kTakesGivenWidth, 0, payload.data(),
                                 static_cast<std::int32_t>(payload.size()), 0, kVisible | kCentre, 2, u"%%", nullptr,
                                 nullptr),
            0);
  Compose(kWidth);
  CLineBox& box = *composer->GetLineBox();
  ASSERT_EQ(box.LoadLine(0, 0, CLineBox::kLoadFieldValues), 1);
  std::u16string shown;
  std::int64_t advance = 0, widths = 0;
  for (std::int32_t i = 0; i < box.CellCount() && Cell(i).elementKind == 50; ++i) {
    shown += static_cast<char16_t>(Cell(i).code);
    advance += Cell(i).FullAdvance();
    widths += Cell(i).width;
  }
  EXPECT_EQ(shown, u"-00012.30");
  EXPECT_EQ(advance, widths) << "no room spread around the value";
  EXPECT_EQ(Cell(0).x, 0);
}

// A line that showed one record's values is laid out again for another.
TEST_F(InlineElementsTest, AnotherMergeRecordLoadsTheLineAgain) {
  CMergeDataTable* merge = model().GetMergeData(1);
  ASSERT_NE(merge, nullptr);
  const char16_t payload[] = {0x1, 1, 3000, 0};
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertElement(0, 49, kShown, 0, payload, 4, 0, kVisible, 2, u"%%", nullptr, nullptr), 0);
  Compose(kWidth);
  CLineBox& box = *composer->GetLineBox();
  ASSERT_EQ(box.LoadLine(0, 0, CLineBox::kLoadFieldValues), 1);
  EXPECT_EQ(Cell(0).code, u'項');
  const std::int64_t loads = composer->LinesLoaded();
  ASSERT_EQ(box.LoadLine(0, 0, CLineBox::kLoadFieldValues), 1);
  EXPECT_EQ(composer->LinesLoaded(), loads) << "the same record";
  merge->SetCurrentRecord(1);
  ASSERT_EQ(box.LoadLine(0, 0, CLineBox::kLoadFieldValues), 1);
  EXPECT_EQ(composer->LinesLoaded(), loads + 1);
  EXPECT_NE(Cell(0).code, u'項') << "record 1 has no value without a data source";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A crossed run of two half-width digits (500 each) stands in the line as
// its unit 6, as wide as the run and as tall as its tallest character; the
// digits themselves are laid out only apart, from the unit's place.
TEST_F(InlineElementsTest, ACrossedRunIsOneUnitWhoseTextIsLaidOutApart) {
  const std::int32_t at = AppendText(u"あ12い");
  CrossRun(at + 1, 2);
  Compose(kWidth);
  CLineBox& box = *composer->GetLineBox();
  ASSERT_EQ(box.LoadLine(0, 0, 0), 1);
  std::u16string codes;
  for (std::int32_t i = 0; i < box.TextCellCount(); ++i) codes += static_cast<char16_t>(Cell(i).code);
  EXPECT_EQ(codes, std::u16string(u"あ\x06い")) << "the run is not laid out a second time";
  const LayoutCell& unit = Cell(1);
  EXPECT_EQ(unit.x, 1000);
  EXPECT_EQ(unit.width, 1000) << "the run's total advance";
  EXPECT_EQ(unit.height, 1000);
  EXPECT_EQ(Cell(2).x, 2000) << "the next character follows the run's room";
  EXPECT_EQ(box.UnitContentCount(), 1);

  CLineBox* content = box.LoadUnitContent(0);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetLoadKind(), CLineBox::kLoadedUnitContent);
  ASSERT_EQ(content->CellCount(), 2);
  const struct {
    char16_t code;
    std::int32_t x;
  } expected[] = {{u'1', 1000}, {u'2', 1500}};
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const LayoutCell& c = *content->GetCell(i);
    EXPECT_EQ(c.code, expected[i].code);
    EXPECT_EQ(c.x, expected[i].x);
    EXPECT_EQ(c.width, 500);
    EXPECT_EQ(c.segment, unit.segment);
    EXPECT_EQ(c.glyphTop, unit.glyphTop) << "as tall as the unit: the same top on the base line";
  }
  EXPECT_EQ(box.LoadUnitContent(1), nullptr) << "the line holds one such unit";
  // The main work line is still the line: loading apart did not disturb it.
  EXPECT_EQ(box.GetLoadKind(), CLineBox::kLoadedLine);
  EXPECT_EQ(Cell(1).code, 6);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A leader as the caret inserts it: one unit 3 in the first part of an
// element of kind 21, its payload the leader's kind, position and colour.
std::int32_t AppendLeader(CTextStore* text, CDocumentModel& model, std::uint32_t colour) {
  const std::int32_t at = text->Count() - 1;
  const std::array<char16_t, 6> payload{1, 0, 0, static_cast<char16_t>(colour & 0xFFFF),
                                        static_cast<char16_t>(colour >> 16), 0};
  const char16_t fill = 3;
  CElementEditor editor(text, &model);
  EXPECT_GT(editor.InsertElement(at, 21, 0x00900017, 0, payload.data(), 6, 0, 1, 1, &fill, nullptr, nullptr), 0);
  return at;
}

// "目次", a leader, "12": the leader's fill cell takes what the segment
// leaves, so that the page number ends at the segment's right, both when
// the line is composed and when it is loaded for display.
TEST_F(InlineElementsTest, ALeaderFillsTheSegmentUpToTheTextAfterIt) {
  const struct {
    const char* name;
    std::uint32_t colour;
  } cases[] = {{"black", 0}, {"red", 0x000000FF}, {"blue", 0x00FF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, End()));
    AppendText(u"目次");
    AppendLeader(mainText(), model(), c.colour);
    AppendText(u"12");
    Compose(kWidth);
    ASSERT_EQ(composer->GetLastLineIndex(), 1) << "one line";
    const auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      std::u16string codes;
      std::vector<std::int32_t> xs, widths;
      for (std::int32_t i = 0; i < 5; ++i) {
        codes += static_cast<char16_t>(Cell(i).code);
        xs.push_back(Cell(i).x);
        widths.push_back(Cell(i).width);
      }
      EXPECT_EQ(codes, std::u16string(u"目次\x03" u"12"));
      EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 1000, 2000, 9000, 9500}));
      EXPECT_EQ(widths, (std::vector<std::int32_t>{1000, 1000, 7000, 500, 500}));
      EXPECT_TRUE(Cell(2).flags & LayoutCell::kFill);
      for (std::int32_t i = 1; i < 5; ++i) EXPECT_EQ(Cell(i).glyphTop, Cell(0).glyphTop) << i;
      EXPECT_EQ(Cell(2).elementKind, 21);
    };
    check("composed");
    ASSERT_EQ(composer->GetLineBox()->LoadLine(0, 0, 0), 1);
    check("loaded");
  }
}

// A correction mark's text is the line's text: what crosses the line's end
// goes on in the next line, so nothing of it is cut, and it breaks between
// its letters as that text would.
TEST_F(InlineElementsTest, AMarkCrossingTheLineEndGoesOnInTheNextLineUncut) {
  AppendText(u"あいうえおかき");
  const std::int32_t mark = AppendSized(65, 0x10C27, 0, 0, u"さしすせ");
  AppendText(u"た");
  Compose(kWidth);
  const std::int32_t content = BaseStart(mark);
  const std::vector<std::int32_t> starts = Starts();
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[1], content + 3);
  ASSERT_EQ(composer->GetLineBox()->LoadLine(0, 0, 0), 1);
  for (std::int32_t i = 7; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cell(i).position, content + i - 7);
    EXPECT_EQ(Cell(i).flags & (LayoutCell::kClipped | LayoutCell::kNoBreakAfter | LayoutCell::kSameElementFollows),
              0u);
  }
}

// Wherever an element falls against the line's end, every line starts on a
// tag's first unit or on a character: never inside an element header or a
// part's open or close tag.
TEST_F(InlineElementsTest, NoLineStartsInsideATagWhereverAnElementMeetsTheLineEnd) {
  enum Kind { kRuby, kMark, kSized, kEmptyMark };
  const struct {
    Kind kind;
    const char16_t* before;  // the text ahead of the element, repeated up to the line's end
    const char16_t* after;   // the text after it
  } cases[] = {
      {kRuby, u"あ", u"たち"},     {kMark, u"あ", u"たち"},       {kSized, u"あ", u"たち"},
      {kEmptyMark, u"あ", u"たち"}, {kRuby, u"「", u"、た"},       {kMark, u"「", u"。た"},
      {kMark, u"a", u"bc"},        {kRuby, u"あ", u"、。たち"}, {kEmptyMark, u"あ", u"、た"},
  };
  for (const auto& c : cases) {
    for (int n = 7; n <= 13; ++n) {
      SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " before " << n);
      TearDown();
      SetUp();
      std::u16string head;
      for (int i = 0; i < n; ++i) head += c.before;
      AppendText(head);
      switch (c.kind) {
        case kRuby: AppendRuby(u"さしす", u"ルビ", 0); break;
        case kMark: AppendSized(65, 0x10C27, 0, 0, u"さしすせ"); break;
        case kSized: AppendSized(kGeneric, kShown, 2 * kS, 0, u"さし"); break;
        case kEmptyMark: AppendSized(65, 0x10C27, 0, 0, u""); break;
      }
      AppendText(c.after);
      Compose(kWidth);
      // Where each tag of the text stands, as [start, end).
      const std::int32_t count = mainText()->Count();
      std::vector<char16_t> units(static_cast<std::size_t>(count));
      ASSERT_EQ(mainText()->ReadUnits(0, count, units.data()), count);
      std::vector<std::pair<std::int32_t, std::int32_t>> tags;
      for (std::int32_t p = 0; p < count;) {
        std::int32_t length = 1;
        if (units[p] == 28 && p + 3 < count) length = units[p + 2] | (units[p + 3] << 16);
        if (units[p] == 30) length = 5;
        if (length > 1) tags.emplace_back(p, p + length);
        p += std::max(length, 1);
      }
      const std::vector<std::int32_t> starts = Starts();
      ASSERT_GE(starts.size(), 2u);
      for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GT(starts[i], starts[i - 1]) << "line " << i;
        for (const auto& [from, to] : tags) {
          EXPECT_FALSE(starts[i] > from && starts[i] < to)
              << "line " << i << " starts at " << starts[i] << " inside the tag at " << from << ".." << to;
        }
      }
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo

// Fields as a macro makes and reads them: set over a range through IRange,
// inserted at the caret through IEdit, shown in the laid-out line, read back
// with GetFirstField, changed, cancelled, and kept in the document file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/textstore/tests/element_positions.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"
#include "platform/settings/registered_user.h"
#include "platform/storage/document_properties.h"
#include "platform/storage/tests/managed_documents.h"

namespace mavo::ovmavo {
namespace {

constexpr int kUnitCharacter = 0;

// A number or a text argument of a member.
struct Arg {
  bool text = false;
  std::int32_t n = 0;
  std::u16string s;
};
Arg N(std::int32_t n) { return {false, n, {}}; }
Arg S(std::u16string s) { return {true, 0, std::move(s)}; }

class FieldMembersTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    Open();
  }
  void TearDown() override {
    held_.clear();
    editor_.reset();
    DocumentFileTest::TearDown();
  }
  void Open() {
    held_.clear();
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Control().SetEditMode(1), 1);
    MacroValue r = editor_->Get(u"Ranges");
    ASSERT_EQ(r.Type(), kMacroObject);
    ranges_ = r.payload.object;
    held_.push_back(std::move(r));
    MacroValue e = editor_->Get(u"Edit");
    ASSERT_EQ(e.Type(), kMacroObject);
    edit_ = e.payload.object;
    held_.push_back(std::move(e));
  }
  CVantorControl& Control() { return editor_->Control(); }
  CEditCaret& Caret() { return *Control().GetEditCaret(); }
  void Type(std::u16string_view text) { testing::TypeAtCaret(Control(), text); }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  // A character range over columns [from, to) of a line, as IRanges.Add closes it.
  IUvraObject* Range(std::int32_t line, std::int32_t from, std::int32_t to) {
    Place(line, from);
    EXPECT_EQ(Caret().StartRange(kUnitCharacter), 1);
    Place(line, to);
    MacroValue r = Call(*ranges_, u"Add");
    EXPECT_EQ(r.Type(), kMacroObject);
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  MacroValue Call(IUvraObject& object, std::u16string_view name, const std::vector<Arg>& args = {}) {
    std::vector<MacroStringRef> texts;
    texts.reserve(args.size());
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].text) {
        texts.emplace_back();
        texts.back().AppendChars(args[i].s.data(), static_cast<std::uint32_t>(args[i].s.size()));
        values[i].SetString(texts.back());
      } else {
        values[i].SetLong(args[i].n);
      }
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  }
  // IRange.SetNumeralField: keyword, assignment, position, merge, ten options (choices from 1), item.
  MacroValue SetNumeral(IUvraObject& range, std::int32_t position, std::vector<std::int32_t> options,
                        std::u16string keyWord = u"kw") {
    std::vector<Arg> args = {S(std::move(keyWord)), N(0), N(position), N(0)};
    for (std::int32_t v : options) args.push_back(N(v));
    args.push_back(N(0));
    return Call(range, u"SetNumeralField", args);
  }
  static MacroValue Keyed(const MacroValue& array, std::u16string_view key) {
    MacroValue v;
    if (array.Type() != kMacroArray) return v;
    const MacroValueRecord* found = MacroArrayFindKey(array, key);
    if (found) v.CopyViewDeref(*found);
    return v;
  }
  std::u16string Text(const MacroValue& v) { return editor_->Text(v); }
  CTextStore& Main() { return editor_->Main(); }
  CElementEditor Elements() { return CElementEditor(&Main(), Control().GetDocumentModel()); }
  std::u16string Part(std::int32_t element, std::uint16_t id) {
    std::u16string text;
    EXPECT_GE(Elements().GetPartText(element, id, text), 0);
    return text;
  }
  // What the laid-out line shows, cell by cell, and where each cell stands.
  std::u16string Shown(std::int32_t line, std::vector<std::int32_t>* xs = nullptr) {
    CEditText text(Control().GetEditPublic());
    EXPECT_EQ(text.SetLine(line), line);
    std::u16string out;
    const std::int32_t last = text.Lines().LastColumnOfLine(line, false);
    for (std::int32_t column = 0; column <= last; ++column) {
      const LayoutCell* cell = text.Lines().GetCell(column, line);
      if (!cell || cell->code == 0xFFFF) break;  // the line's end
      if (cell->code < 0x20) continue;               // its break
      out += static_cast<char16_t>(cell->code);
      if (xs) xs->push_back(cell->x);
    }
    return out;
  }

  std::unique_ptr<Editor> editor_;
  IUvraObject* ranges_ = nullptr;
  IUvraObject* edit_ = nullptr;
  std::vector<MacroValue> held_;
};

// Numeral options in the order IRange takes them, choices counted from 1:
// Format, NumeralType, CommaInsertion, CommaPeriodSize, SymbolSize,
// PositiveSign, NativeSign, ZeroSuppress, IntegerDigit, DecimalDigit.
const std::vector<std::int32_t> kFiveAndTwoZeroFilled = {1, 1, 0, 1, 1, 0, 0, 2, 5, 2};

TEST_F(FieldMembersTest, ANumeralFieldSetOverARangeTakesItsPlaceAndShowsZeroInItsFormat) {
  Type(u"abcdefghijklm");
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(SetNumeral(*range, 1, kFiveAndTwoZeroFilled).ToBool());
  CElementEditor elements = Elements();
  ASSERT_TRUE(elements.IsElementAt(2));
  EXPECT_EQ(elements.GetElementType(2), 50);
  EXPECT_EQ(elements.GetElementSubtype(2), 40) << "eight half-width characters";
  std::uint32_t flags = 0;
  ASSERT_TRUE(elements.GetElementFlags(2, flags));
  EXPECT_EQ(flags, 0x0088060Fu);
  EXPECT_EQ(Part(2, 0), u"00000.00");
  EXPECT_EQ(Part(2, 1), u"kw");
  const std::u16string text = testing::MainTextOf(Control());
  EXPECT_EQ(text.substr(0, 2), u"ab");
  EXPECT_EQ(text.substr(static_cast<std::size_t>(elements.GetElementEnd(2))), u"klm") << "the range's text is gone";
  EXPECT_EQ(Shown(0), u"ab00000.00klm");
  // A box narrower than its text shows what fits.
  IUvraObject* narrow = Range(0, 10, 13);
  ASSERT_NE(narrow, nullptr);
  ASSERT_TRUE(SetNumeral(*narrow, 1, kFiveAndTwoZeroFilled).ToBool());
  EXPECT_EQ(Shown(0), u"ab00000.000000") << "two characters of the second";
}

TEST_F(FieldMembersTest, TheWidthIsTheRangesWidthInWholeCharactersHalvesUp) {
  const struct {
    std::int32_t halves;  // half-width characters in the range
    std::int32_t width;
  } cases[] = {{1, 10}, {2, 10}, {3, 20}, {4, 20}, {5, 30}};
  for (const auto& c : cases) {
    Open();
    Type(u"abcdefghij");
    IUvraObject* range = Range(0, 1, 1 + c.halves);
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(Call(*range, u"SetCharacterField", {S(u"k")}).ToBool()) << c.halves;
    CElementEditor elements = Elements();
    ASSERT_TRUE(elements.IsElementAt(1)) << c.halves;
    EXPECT_EQ(elements.GetElementType(1), 49);
    EXPECT_EQ(elements.GetElementSubtype(1), c.width) << c.halves;
    std::uint32_t flags = 0;
    EXPECT_TRUE(elements.GetElementFlags(1, flags));
    EXPECT_EQ(flags, 0x0080060Fu);
    EXPECT_EQ(Part(1, 0), u"") << "a character field is made empty";
  }
}

// Widths measured in tenths of a character: 2.4 characters give a box of
// two, 2.5 of three, half a character up to 1.4 one, less than half none
// (a box narrower than 10 is not made).
TEST(FieldWidthTest, AMeasuredWidthIsRoundedToWholeCharactersHalvesUp) {
  const struct {
    std::int32_t measured, width;
  } cases[] = {{24, 20}, {25, 30}, {5, 10}, {14, 10}, {10, 10}, {4, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(field::RoundWidth(c.measured), c.width) << c.measured;
}

// A field made at the caret is no target of a change over a range: the
// range's change finds no field, and the field keeps its kind and text.
TEST_F(FieldMembersTest, AChangeOverARangePassesOverAFieldMadeAtTheCaret) {
  Type(u"abc");
  Place(0, 1);
  ASSERT_TRUE(Call(*edit_, u"InsertTimeField", {S(u"t"), N(0), N(1), N(0), N(0), N(2), N(1), N(1), N(2), N(1), N(2), N(1)})
                  .ToBool());
  ASSERT_EQ(Elements().GetElementType(1), 52);
  const std::u16string before = testing::MainTextOf(Control());
  IUvraObject* range = Range(0, 0, 6);
  ASSERT_NE(range, nullptr);
  EXPECT_FALSE(Call(*range, u"ChangeCharacterField", {S(u"c"), N(0), N(1)}).ToBool());
  EXPECT_EQ(Elements().GetElementType(1), 52);
  EXPECT_EQ(testing::MainTextOf(Control()), before);
}

TEST_F(FieldMembersTest, AnEmptyFieldKeepsItsBoxWidthOnTheLine) {
  Type(u"abcdefghij\na　　f");
  IUvraObject* range = Range(0, 1, 5);  // two characters wide
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetCharacterField", {S(u"k")}).ToBool());
  std::vector<std::int32_t> withBox, without;
  EXPECT_EQ(Shown(0, &withBox), u"afghij");
  EXPECT_EQ(Shown(1, &without), u"a　　f");
  ASSERT_GE(withBox.size(), 2u);
  ASSERT_GE(without.size(), 4u);
  EXPECT_EQ(withBox[1], without[3]) << "f stands after the box, as after two full-width blanks";
}

// A block over a line shorter than its left side and a longer line: the
// short line's piece is empty at its end and the line stays as it was; the
// longer line's columns become a field as wide as they are (four half-width
// columns, two characters).
TEST_F(FieldMembersTest, ABlockOverAShortLineMakesAFieldOfTheLongerLinesColumnsOnly) {
  Type(u"ab\ncdefghijkl");
  constexpr int kUnitBlock = 5;
  Place(0, 4);
  ASSERT_EQ(Caret().StartRange(kUnitBlock), 1);
  Place(1, 8);
  MacroValue added = Call(*ranges_, u"Add");
  ASSERT_EQ(added.Type(), kMacroObject);
  IUvraObject* range = added.payload.object;
  held_.push_back(std::move(added));
  ASSERT_TRUE(Call(*range, u"SetCharacterField", {S(u"k")}).ToBool());
  CElementEditor elements = Elements();
  std::int32_t at = 0;
  ASSERT_TRUE(elements.FindElementOfType(at, -1, 49));
  EXPECT_EQ(elements.GetElementSubtype(at), 20);
  const std::u16string text = testing::MainTextOf(Control());
  EXPECT_EQ(text.substr(0, static_cast<std::size_t>(at)), u"ab\ncdef");
  EXPECT_EQ(text.substr(static_cast<std::size_t>(elements.GetElementEnd(at))), u"kl");
  std::int32_t second = elements.GetElementEnd(at);
  EXPECT_FALSE(elements.FindElementOfType(second, -1, 49)) << "one field only";
}

TEST_F(FieldMembersTest, AMergeTargetShowsItsResultBetweenPercentMarks) {
  Type(u"abcdefghij");
  IUvraObject* range = Range(0, 0, 4);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetCharacterField", {S(u"name"), N(0), N(1), N(1), N(3)}).ToBool());
  EXPECT_EQ(Part(0, 0), u"%%");
  MacroValue read = Call(*range, u"GetFirstField");
  EXPECT_EQ(Text(Keyed(read, u"型")), u"文字型");
  EXPECT_TRUE(Keyed(read, u"差込指定").ToBool());
  EXPECT_EQ(Keyed(read, u"差込項目").ToLong(), 3);
  EXPECT_EQ(Text(Keyed(read, u"ｷｰﾜｰﾄﾞ")), u"name");
}

TEST_F(FieldMembersTest, GetFirstFieldReadsTheOptionsBackAsTheMacroGaveThem) {
  Type(u"abcdefghij");
  IUvraObject* range = Range(0, 2, 7);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 2, {2, 2, 1, 2, 1, 1, 2, 3, 7, 1}, u"total").ToBool());
  IUvraObject* whole = Range(0, 0, 8);
  ASSERT_NE(whole, nullptr);
  MacroValue read = Call(*whole, u"GetFirstField");
  ASSERT_EQ(read.Type(), kMacroArray);
  EXPECT_EQ(Text(Keyed(read, u"型")), u"数字型");
  EXPECT_EQ(Text(Keyed(read, u"ｷｰﾜｰﾄﾞ")), u"total");
  EXPECT_EQ(Keyed(read, u"文字位置").ToLong(), 2);
  const struct {
    const char16_t* key;
    std::int32_t value;
  } keys[] = {{u"書式", 2},          {u"数字ﾀｲﾌﾟ", 2}, {u"ｶﾝﾏ挿入", 1},   {u"ｶﾝﾏﾋﾟﾘｵﾄﾞｻｲｽﾞ", 2}, {u"記号ｻｲｽﾞ", 1},
              {u"正符号", 1},        {u"負符号", 2},   {u"ｾﾞﾛｻﾌﾟﾚｽ", 3}, {u"整数部桁数", 7},    {u"小数部桁数", 1}};
  for (const auto& k : keys) {
    EXPECT_EQ(Keyed(read, k.key).ToLong(), k.value) << std::u16string(k.key).size();
  }
  Open();
  Type(u"abcdefghij");
  IUvraObject* none = Range(0, 0, 8);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(Call(*none, u"GetFirstField").Type(), kMacroEmpty) << "no field in the range";
}

TEST_F(FieldMembersTest, IntegerDigitsPastWhatThePayloadHoldsAreKeptToThirteen) {
  Type(u"abcdefghijklmnopqrstuvwxyz");
  IUvraObject* range = Range(0, 0, 20);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 1, {1, 1, 0, 1, 1, 0, 0, 2, 15, 9}).ToBool());
  EXPECT_EQ(Part(0, 0), u"0000000000000.00000") << "13 integer digits and 5 places";
  std::u16string payload(24, u'\0');
  ASSERT_EQ(Elements().ReadElementPayload(0, payload.data(), 24), 24);
  EXPECT_EQ(payload[4], 13 | (5 << 4));
}

TEST_F(FieldMembersTest, DateFieldsShowTheirValueByTheWayTheyGetIt) {
  Type(u"abcdefghijklmnop");
  // Format 1, YearType 2 (four digits), era, month, separator "/", half-width, NumeralType 2 (zeros), half-width.
  IUvraObject* typed = Range(0, 0, 12);
  ASSERT_NE(typed, nullptr);
  Control().SetDocumentStateFlags(0);
  ASSERT_TRUE(Call(*typed, u"SetDateField",
                   {S(u"d"), N(0), N(1), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(1), N(0)})
                  .ToBool());
  EXPECT_EQ(Part(0, 0), u"0000/00/00") << "a typed date has no value until one is typed";
  EXPECT_EQ(Control().GetDocumentStateFlags() & 0x400u, 0u);
  const std::int32_t after = Elements().GetElementEnd(0);
  CEditText text(Control().GetEditPublic());
  ASSERT_EQ(text.SetLine(0), 0);
  const std::int32_t column = text.FindColumnOfPosition(after, false, false);
  ASSERT_GE(column, 0);
  IUvraObject* now = Range(0, column, column + 3);
  ASSERT_NE(now, nullptr);
  ASSERT_TRUE(Call(*now, u"SetDateField",
                   {S(u"d"), N(0), N(1), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(2), N(0)})
                  .ToBool());
  const std::time_t clock = std::time(nullptr);
  std::tm t{};
  localtime_r(&clock, &t);
  char expected[40];
  std::snprintf(expected, sizeof expected, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(Part(after, 0), std::u16string(expected, expected + 10));
  EXPECT_NE(Control().GetDocumentStateFlags() & 0x400u, 0u) << "a date of today is marked for renewal";
  std::uint32_t flags = 0;
  ASSERT_TRUE(Elements().GetElementFlags(after, flags));
  EXPECT_EQ(flags, 0x0098040Fu);
}

TEST_F(FieldMembersTest, AnInputWayOutsideOneToThreeMakesNoField) {
  Type(u"abcdefghij");
  IUvraObject* range = Range(0, 0, 6);
  ASSERT_NE(range, nullptr);
  const std::u16string before = testing::MainTextOf(Control());
  for (std::int32_t way : {0, 4, -1}) {
    EXPECT_FALSE(Call(*range, u"SetTimeField", {S(u"t"), N(0), N(1), N(0), N(1), N(1), N(1), N(2), N(1), N(2), N(way), N(0)})
                     .ToBool())
        << way;
  }
  EXPECT_EQ(testing::MainTextOf(Control()), before);
}

TEST_F(FieldMembersTest, CancellingAFieldLeavesItsTextPaddedWithBlanksToItsWidth) {
  const struct {
    std::int32_t position;
    const char16_t* text;
  } cases[] = {{2, u"   ００００   "}, {1, u"００００      "}, {3, u"      ００００"}};
  for (const auto& c : cases) {
    Open();
    Type(u"一二三四五六七八九十了");
    IUvraObject* range = Range(0, 0, 10);  // ten characters: width 100
    ASSERT_NE(range, nullptr);
    // Full-width digits, four of them zero-filled: four characters wide.
    ASSERT_TRUE(SetNumeral(*range, c.position, {1, 2, 0, 1, 1, 0, 0, 2, 4, 0}).ToBool());
    ASSERT_EQ(Elements().GetElementSubtype(0), 100);
    ASSERT_EQ(Part(0, 0), u"００００");
    EXPECT_TRUE(Call(*range, u"CancelField").ToBool()) << c.position;
    EXPECT_EQ(testing::MainTextOf(Control()), std::u16string(c.text) + u"了") << c.position;
  }
}

TEST_F(FieldMembersTest, ChangingAFieldIntoAnotherKindKeepsItsKeywordAndWidth) {
  Type(u"abcdefghij");
  IUvraObject* range = Range(0, 0, 8);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetCharacterField", {S(u"key"), N(0), N(3)}).ToBool());
  range = Range(0, 0, 5);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"ChangeDateField",
                   {S(u"key"), N(0), N(3), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(1), N(0)})
                  .ToBool());
  CElementEditor elements = Elements();
  EXPECT_EQ(elements.GetElementType(0), 51);
  EXPECT_EQ(elements.GetElementSubtype(0), 40);
  EXPECT_EQ(elements.GetElementPayloadLength(0), 16);
  EXPECT_EQ(Part(0, 0), u"0000/00/00");
  EXPECT_EQ(Part(0, 1), u"key");
  IUvraObject* again = Range(0, 0, 5);
  ASSERT_NE(again, nullptr);
  MacroValue read = Call(*again, u"GetFirstField");
  EXPECT_EQ(Text(Keyed(read, u"型")), u"日付型");
  EXPECT_EQ(Keyed(read, u"文字位置").ToLong(), 3);
  EXPECT_EQ(Keyed(read, u"入力方法").ToLong(), 1);
}

TEST_F(FieldMembersTest, ANumeralFieldMadeAMergeTargetIsResetToZeroInPercentMarks) {
  Type(u"abcdefghij");
  IUvraObject* range = Range(0, 0, 8);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 1, {1, 1, 0, 1, 1, 0, 0, 2, 3, 0}).ToBool());
  auto accessor = MakeFieldAccessor(AccessorKind::kNumeralField, *CommandWorkersOf(Control()),
                                    *Control().GetEditPublic());
  auto* numeral = dynamic_cast<CValueFieldAccessor*>(accessor.get());
  ASSERT_NE(numeral, nullptr);
  {
    CElementEditor elements = Elements();
    ASSERT_EQ(numeral->SetFieldValue(elements, 0, u"42"), 1);
  }
  ASSERT_EQ(Part(0, 0), u"042");
  std::vector<Arg> args = {S(u"kw"), N(0), N(1), N(1)};
  for (std::int32_t v : {1, 1, 0, 1, 1, 0, 0, 2, 3, 0}) args.push_back(N(v));
  args.push_back(N(2));
  ASSERT_TRUE(Call(*range, u"ChangeNumeralField", args).ToBool());
  EXPECT_EQ(Part(0, 0), u"%000%");
  std::uint32_t flags = 0;
  ASSERT_TRUE(Elements().GetElementFlags(0, flags));
  EXPECT_EQ(flags & 0x00100200u, 0x00100000u) << "a merge target's result is computed, not typed";
}

TEST_F(FieldMembersTest, ATypedValueIsStoredDigitByDigitAndShownInTheFieldsFormat) {
  Type(u"abcdefghijkl");
  IUvraObject* range = Range(0, 0, 10);
  ASSERT_NE(range, nullptr);
  // IntegerDigit 5, DecimalDigit 2, zero fill, NativeSign 2.
  ASSERT_TRUE(SetNumeral(*range, 1, {1, 1, 0, 1, 1, 0, 2, 2, 5, 2}).ToBool());
  ASSERT_EQ(Part(0, 0), u"00000.00");
  auto accessor = MakeFieldAccessor(AccessorKind::kNumeralField, *CommandWorkersOf(Control()),
                                    *Control().GetEditPublic());
  auto* numeral = dynamic_cast<CValueFieldAccessor*>(accessor.get());
  ASSERT_NE(numeral, nullptr);
  CElementEditor elements = Elements();
  ASSERT_EQ(numeral->SetFieldValue(elements, 0, u"-12.3"), 1);
  EXPECT_EQ(Part(0, 0), u"-00012.30");
  std::u16string payload(24, u'\0');
  ASSERT_EQ(elements.ReadElementPayload(0, payload.data(), 24), 24);
  EXPECT_EQ(payload[5], 0xFFFF);
  EXPECT_EQ(payload.substr(6, 5), (std::u16string{0, 0, 0, 1, 2}));
  EXPECT_EQ(payload.substr(19, 2), (std::u16string{3, 0}));
  std::u16string value;
  ASSERT_TRUE(CValueFieldAccessor::ReadValueText(elements, 0, value));
  EXPECT_EQ(value, u"-12.30");
  // Fewer integer places keep the last digits.
  std::vector<Arg> args = {S(u"kw"), N(0), N(1), N(0)};
  for (std::int32_t v : {1, 1, 0, 1, 1, 0, 2, 2, 3, 2}) args.push_back(N(v));
  args.push_back(N(0));
  ASSERT_TRUE(Call(*range, u"ChangeNumeralField", args).ToBool());
  ASSERT_EQ(Elements().ReadElementPayload(0, payload.data(), 24), 24);
  EXPECT_EQ(payload.substr(6, 3), (std::u16string{0, 1, 2}));
  EXPECT_EQ(Part(0, 0), u"-012.30");
}

// IEdit.ClearField on a field whose shown text comes from its value: the
// empty text goes to the field's accessor, which takes it as no value and
// shows that in the field's format; one undo brings the typed value back.
// A page number takes no text: the member fails and the field stays.
TEST_F(FieldMembersTest, ClearingAValueFieldHandsTheEmptyTextToItsAccessor) {
  struct Case {
    const char16_t* member;
    std::vector<Arg> args;
    const char16_t* typed;     // through the accessor, as the caret's commit gives it
    const char16_t* shown;     // after typing
    const char16_t* cleared;   // after ClearField
    std::int32_t answer;
  };
  const std::vector<Case> cases = {
      {u"SetNumeralField",
       {S(u"kw"), N(0), N(1), N(0), N(1), N(1), N(0), N(1), N(1), N(0), N(2), N(2), N(5), N(2), N(0)},
       u"-12.3", u"-00012.30", u"00000.00", 0},
      {u"SetDateField",
       {S(u"d"), N(0), N(1), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(1), N(0)},
       u"1998/01/05", u"1998/01/05", u"0000/00/00", 0},
      {u"SetTimeField",
       {S(u"t"), N(0), N(1), N(0), N(1), N(1), N(1), N(2), N(1), N(2), N(1), N(0)},
       u"09:05", u"09:05:00", u"00:00:00", 0},
      {u"SetPageNumberField", {S(u"%P"), N(0), N(2), S(u"ignored")}, nullptr, u"- 1 -", u"- 1 -", 502},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    Open();
    Type(u"abcdefghijklmnop");
    IUvraObject* range = Range(0, 0, 12);
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Call(*range, c.member, c.args).ToBool());
    const std::uint16_t kind = Elements().GetElementType(0);
    if (c.typed) {
      auto accessor = MakeFieldAccessor(FieldAccessorKind(kind), *CommandWorkersOf(Control()),
                                        *Control().GetEditPublic());
      auto* field = dynamic_cast<CFieldAccessorBase*>(accessor.get());
      ASSERT_NE(field, nullptr);
      CElementEditor elements = Elements();
      ASSERT_EQ(field->SetFieldValue(elements, 0, c.typed), 1);
    }
    ASSERT_EQ(Part(0, 0), c.shown);
    static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
    Place(0, 0);
    EXPECT_EQ(Call(*edit_, u"ClearField").ToLong(), c.answer);
    EXPECT_EQ(Part(0, 0), c.cleared);
    EXPECT_EQ(Shown(0).substr(0, std::char_traits<char16_t>::length(c.cleared)), c.cleared) << "laid out anew";
    EXPECT_EQ(Elements().GetElementType(0), kind) << "the field stays";
    if (c.answer != 0) continue;
    static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
    static_cast<void>(editor_->Call(u"Undo"));                 // its answer is the step's, not needed here
    EXPECT_EQ(Part(0, 0), c.shown) << "one undo";
  }
}

// ClearField ends the undo step that is open before it empties the field:
// one undo takes back the clearing only, not the value set before it.
TEST_F(FieldMembersTest, ClearingAFieldEndsTheOpenUndoStepFirst) {
  Type(u"abcdefghijklmnop");
  IUvraObject* range = Range(0, 0, 12);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 1, {1, 1, 0, 1, 1, 0, 2, 2, 5, 2}).ToBool());
  static_cast<void>(Control().GetUndoManager()->EndStep());  // the field's own step
  auto accessor = MakeFieldAccessor(AccessorKind::kNumeralField, *CommandWorkersOf(Control()),
                                    *Control().GetEditPublic());
  auto* numeral = dynamic_cast<CValueFieldAccessor*>(accessor.get());
  ASSERT_NE(numeral, nullptr);
  {
    CElementEditor elements = Elements();
    ASSERT_EQ(numeral->SetFieldValue(elements, 0, u"42"), 1);  // its step left open
  }
  ASSERT_EQ(Part(0, 0), u"00042.00");
  Place(0, 0);
  ASSERT_EQ(Call(*edit_, u"ClearField").ToLong(), 0);
  ASSERT_EQ(Part(0, 0), u"00000.00");
  static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
  static_cast<void>(editor_->Call(u"Undo"));                 // its answer is the step's, not needed here
  EXPECT_EQ(Part(0, 0), u"00042.00") << "the value set before the clearing stays";
}

// A range that holds a footnote mark or a note becomes a field only when the
// host says yes to the question of its kind, asked once for the piece; any
// other answer leaves the text as it was.
TEST_F(FieldMembersTest, ARangeOverAFootnoteOrANoteBecomesAFieldOnlyWhenTheHostSaysYes) {
  constexpr std::int32_t kYes = 5;
  const struct {
    bool footnote;
    std::int32_t answer;
    std::int32_t asked;
  } cases[] = {
      {true, kYes, 0x01011BBC},
      {true, 7, 0x01011BBC},
      {false, kYes, 0x0101235A},
      {false, 1, 0x0101235A},
  };
  RecordingSink sink;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.footnote ? "footnote" : "note") + " answered " + std::to_string(c.answer));
    Open();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    ASSERT_EQ(source->Advise(&sink, &cookie), S_OK);
    source->Release();
    sink.answer = [&](std::int32_t dispid, platform::MacroValueRecord*) {
      if (dispid == kEventInquireInstruction) Control().SetInquireInstructionResult(c.answer);
    };
    Type(u"abcdefgh");
    Place(0, 3);
    if (c.footnote) {
      ASSERT_TRUE(Call(*edit_, u"InsertFootnote", {S(u""), N(-1)}).ToBool());
      ASSERT_EQ(Caret().MoveToPart(0), 1);
    } else {
      ASSERT_EQ(Call(*edit_, u"InsertComment", {S(u"text"), S(u"me")}).ToLong(), 0);
    }
    const std::u16string before = testing::MainTextOf(Control());
    IUvraObject* range = Range(0, 1, 6);
    ASSERT_NE(range, nullptr);
    sink.events.clear();
    const bool made = Call(*range, u"SetCharacterField", {S(u"k")}).ToBool();
    std::vector<std::string> asked;
    for (const RecordingSink::Event& e : sink.events) {
      if (e.dispid == kEventInquireInstruction) asked.push_back(e.args.at(0));
    }
    EXPECT_EQ(asked, std::vector<std::string>{"i4:" + std::to_string(c.asked)});
    EXPECT_EQ(made, c.answer == kYes);
    if (c.answer == kYes) {
      EXPECT_EQ(Elements().GetElementType(1), 49);
    } else {
      EXPECT_EQ(testing::MainTextOf(Control()), before);
    }
    sink.answer = nullptr;
    ASSERT_EQ(Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    EXPECT_EQ(source->Unadvise(cookie), S_OK);
    source->Release();
  }
}

TEST_F(FieldMembersTest, ADateOrTimeInsertedAtTheCaretTakesTheWidthOfItsTextAndIsLeftByRangeReads) {
  Type(u"abc");
  Place(0, 1);
  ASSERT_TRUE(Call(*edit_, u"InsertTimeField", {S(u"t"), N(0), N(1), N(0), N(0), N(2), N(1), N(1), N(2), N(1), N(2), N(1)})
                  .ToBool());
  CElementEditor elements = Elements();
  ASSERT_TRUE(elements.IsElementAt(1));
  EXPECT_EQ(elements.GetElementType(1), 52);
  EXPECT_EQ(elements.GetElementSubtype(1), 0);
  std::uint32_t flags = 0;
  ASSERT_TRUE(elements.GetElementFlags(1, flags));
  EXPECT_EQ(flags, 0x0198000Fu);
  EXPECT_EQ(Part(1, 0), u"00:00") << "Format 2: hours and minutes, typed: zero";
  EXPECT_EQ(Shown(0), u"a00:00bc");
  IUvraObject* range = Range(0, 0, 6);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(Call(*range, u"GetFirstField").Type(), kMacroEmpty) << "fields at the caret are passed over";
}

TEST_F(FieldMembersTest, ARangeThatHoldsACorrectionCannotBecomeAField) {
  Type(u"abcdefgh");
  {
    CElementEditor elements = Elements();
    const std::int32_t added = elements.InsertElement(2, 65, 0x00010C27, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr);
    ASSERT_GT(added, 0);
    CEditText text(Control().GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    static_cast<void>(text.OnTextInserted(2, 0, added));  // no ruled pieces here
    ASSERT_EQ(text.RelayoutCurrentLine(), 1);
  }
  IUvraObject* plain = Range(0, 5, 8);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Call(*plain, u"IsExecutable", {N(3)}).ToLong(), 0);
  Call(*ranges_, u"Release", {N(2)});
  IUvraObject* over = Range(0, 0, 6);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Call(*over, u"IsExecutable", {N(3)}).ToLong(), 0x01010FDA);
  const std::u16string before = testing::MainTextOf(Control());
  EXPECT_FALSE(Call(*over, u"SetCharacterField", {S(u"k")}).ToBool()) << "the correction is not swallowed";
  EXPECT_EQ(testing::MainTextOf(Control()), before);
}

TEST_F(FieldMembersTest, OneUndoTakesAFieldBackToTheTextItReplaced) {
  Type(u"abcdefghijklm");
  const std::u16string before = testing::MainTextOf(Control());
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  // The host closes a step when it is idle: the typing is one, the field another.
  static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
  ASSERT_TRUE(SetNumeral(*range, 1, kFiveAndTwoZeroFilled).ToBool());
  static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
  ASSERT_NE(testing::MainTextOf(Control()), before);
  static_cast<void>(editor_->Call(u"Undo"));  // its answer is the step's, not needed here
  EXPECT_EQ(testing::MainTextOf(Control()), before);
  EXPECT_EQ(Shown(0), u"abcdefghijklm");
}

TEST_F(FieldMembersTest, FieldsComeBackFromTheDocumentFile) {
  Type(u"abcdefghijklm");
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 2, kFiveAndTwoZeroFilled, u"kept").ToBool());
  const std::filesystem::path file = folder_ / "fields.omd";
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  Open();
  ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(Part(2, 0), u"00000.00");
  EXPECT_EQ(Shown(0), u"ab00000.00klm");
  IUvraObject* whole = Range(0, 0, 6);
  ASSERT_NE(whole, nullptr);
  MacroValue read = Call(*whole, u"GetFirstField");
  EXPECT_EQ(Text(Keyed(read, u"ｷｰﾜｰﾄﾞ")), u"kept");
  EXPECT_EQ(Keyed(read, u"整数部桁数").ToLong(), 5);
  EXPECT_TRUE(Call(*whole, u"CancelField").ToBool());
  EXPECT_EQ(testing::MainTextOf(Control()).substr(0, 10), u"ab00000.00");
}

// ---- Page-number and document-information fields ---------------------------------------------

// The field at a position: its kind and its flags.
void ExpectField(CElementEditor& elements, std::int32_t at, std::uint16_t kind, std::uint32_t flags) {
  ASSERT_TRUE(elements.IsElementAt(at));
  EXPECT_EQ(elements.GetElementType(at), kind);
  std::uint32_t actual = 0;
  ASSERT_TRUE(elements.GetElementFlags(at, actual));
  EXPECT_EQ(actual, flags) << std::hex << flags;
}

std::u16string Payload(CElementEditor& elements, std::int32_t at) {
  const std::int32_t n = elements.GetElementPayloadLength(at);
  std::u16string payload(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  EXPECT_EQ(elements.ReadElementPayload(at, payload.data(), n), n);
  return payload;
}

TEST_F(FieldMembersTest, APageNumberFieldShowsItsPagesNumberInTheDocumentsFormatOverARangeAndAloneAtTheCaret) {
  Type(u"abcdefghijkl");
  IUvraObject* range = Range(0, 2, 8);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetPageNumberField", {S(u"%P"), N(0), N(2), S(u"ignored")}).ToBool());
  {
    CElementEditor elements = Elements();
    ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 2, 53, 0x0090048Du));
    EXPECT_EQ(Payload(elements, 2), (std::u16string{0, 0, 0})) << "display mode 0: the document's format";
    EXPECT_EQ(elements.GetElementSubtype(2), 30) << "six half-width characters";
  }
  EXPECT_EQ(Part(2, 0), u"- 1 -") << "the new document's format on page index 0, numbered from 1";
  EXPECT_EQ(Part(2, 1), u"%P");
  EXPECT_NE(Shown(0).find(u"- 1 -"), std::u16string::npos) << Shown(0).size();

  MacroValue read = Call(*range, u"GetFirstField");
  EXPECT_EQ(Text(Keyed(read, u"型")), u"ﾍﾟｰｼﾞ番号型");
  EXPECT_EQ(Text(Keyed(read, u"ｷｰﾜｰﾄﾞ")), u"%P");
  EXPECT_EQ(Keyed(read, u"文字位置").ToLong(), 2);

  ASSERT_TRUE(Call(*range, u"ChangePageNumberField", {S(u"pg"), N(0), N(3)}).ToBool());
  EXPECT_EQ(Part(2, 1), u"pg");
  EXPECT_EQ(Keyed(Call(*range, u"GetFirstField"), u"文字位置").ToLong(), 3);
  EXPECT_EQ(Part(2, 0), u"- 1 -");

  Place(0, 1);
  ASSERT_TRUE(Call(*edit_, u"InsertPageNumberField", {S(u"%P")}).ToBool());
  CElementEditor elements = Elements();
  ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 1, 53, 0x0190008Du));
  EXPECT_EQ(Payload(elements, 1), (std::u16string{0, 0, 1})) << "display mode 1: the number alone";
  EXPECT_EQ(Part(1, 0), u"1");
  EXPECT_EQ(Shown(0).substr(0, 3), u"a1b");
}

TEST_F(FieldMembersTest, AFieldChangedIntoAPageNumberTakesThePagesNumberAndKeepsNoValue) {
  Type(u"abcdefghijklm");
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 1, kFiveAndTwoZeroFilled).ToBool());
  ASSERT_TRUE(Call(*range, u"ChangePageNumberField", {S(u"page"), N(0), N(1)}).ToBool());
  CElementEditor elements = Elements();
  const std::u16string payload = Payload(elements, 2);
  ASSERT_EQ(payload.size(), 3u) << "the first three units are kept";
  EXPECT_EQ(payload[2], 0) << "display mode 0";
  ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 2, 53, 0x0090048Du));
  EXPECT_EQ(Part(2, 0), u"- 1 -");
  EXPECT_EQ(Part(2, 1), u"page");
  EXPECT_EQ(elements.GetElementSubtype(2), 40) << "the width stays";
}

TEST_F(FieldMembersTest, ADocumentInformationFieldShowsAnItemOfTheDocumentsFileAndFollowsItsSaves) {
  Type(u"abcdefghijkl");
  IUvraObject* unsaved = Range(0, 2, 10);
  ASSERT_NE(unsaved, nullptr);
  Control().SetDocumentStateFlags(0);
  const std::u16string before = testing::MainTextOf(Control());
  EXPECT_FALSE(Call(*unsaved, u"SetDocumentInfoField", {S(u"%F"), N(0), N(1), S(u"ﾌｧｲﾙ名")}).ToBool())
      << "a document without a file has no properties";
  EXPECT_EQ(testing::MainTextOf(Control()), before);
  EXPECT_EQ(Control().GetDocumentStateFlags() & 0x400u, 0u);

  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "info.omd"), u"月報"}).ToLong(), 0);
  Control().SetDocumentStateFlags(0);
  // Items the table does not hold and properties the file lacks (it was never printed) make no field.
  for (const std::u16string item : {u"FileName", u"前回印刷日付", u""}) {
    IUvraObject* range = Range(0, 2, 10);
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(Call(*range, u"SetDocumentInfoField", {S(u"%F"), N(0), N(1), S(item)}).ToBool())
        << std::string(item.begin(), item.end());
    EXPECT_EQ(testing::MainTextOf(Control()), before);
  }
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetDocumentInfoField", {S(u"%F"), N(0), N(1), S(u"ﾌｧｲﾙ名")}).ToBool());
  {
    CElementEditor elements = Elements();
    ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 2, 54, 0x0090040Fu)) << "an item not edited through the field, over a range";
    const std::u16string payload = Payload(elements, 2);
    ASSERT_EQ(payload.size(), 10u);
    EXPECT_EQ(payload[4] & 0x400, 0) << "the property's flag word, without the editable bit";
  }
  EXPECT_EQ(Part(2, 0), u"info.omd");
  EXPECT_EQ(Part(2, 1), u"%F");
  EXPECT_EQ(Part(2, 2), u"ﾌｧｲﾙ名");
  EXPECT_NE(Control().GetDocumentStateFlags() & 0x400u, 0u) << "the document holds fields to renew";
  MacroValue read = Call(*range, u"GetFirstField");
  EXPECT_EQ(Text(Keyed(read, u"型")), u"文書情報型");
  EXPECT_EQ(Text(Keyed(read, u"項目名")), u"ﾌｧｲﾙ名");

  // The title may be edited through its field: the caret form of those flags.
  Place(0, 1);
  ASSERT_TRUE(Call(*edit_, u"InsertDocumentInfoField", {S(u"%M"), N(0), N(1), S(u"見出し")}).ToBool());
  {
    CElementEditor elements = Elements();
    ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 1, 54, 0x0190000Fu));
    EXPECT_NE(Payload(elements, 1)[4] & 0x400, 0);
  }
  EXPECT_EQ(Part(1, 0), u"月報");
  EXPECT_EQ(Part(1, 2), u"見出し");

  // Saved under a new name, the field shows it at once.
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "renamed.omd")}).ToLong(), 0);
  CElementEditor elements = Elements();
  std::int32_t at = 0;
  ASSERT_TRUE(elements.FindElementOfType(at, -1, 54));
  ASSERT_TRUE(elements.FindElementOfType(++at, -1, 54));
  EXPECT_EQ(Part(at, 0), u"renamed.omd");
  Open();
  ASSERT_EQ(editor_->Call(u"Load", {U16(folder_ / "renamed.omd")}).ToLong(), 0);
  at = 0;
  ASSERT_TRUE(Elements().FindElementOfType(at, -1, 54));
  EXPECT_EQ(Part(at, 2), u"見出し") << "kept in the file";
}

// A document whose file the document-management library manages: its fields
// show the library's items, RenewField takes them again, and a heading typed
// into its field is written to the library. An item the library does not let
// be written, or a file it does not manage, keeps the field as it is.
TEST_F(FieldMembersTest, AManagedDocumentsFieldsShowTheLibrarysItemsAndTypedHeadingsGoToIt) {
  using platform::ManagedItem;
  platform::testing::ManagedDocumentsInstalled installed;
  const std::filesystem::path file = folder_ / "managed.omd";
  const auto managed = installed.Library().Manage(file);
  managed->texts[ManagedItem::kEditor] = u"太郎";
  managed->texts[ManagedItem::kSubject] = u"月報";
  managed->moments[ManagedItem::kCreated] = {98, 1, 5, 10, 6, 4};
  Type(u"ab");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  // Each inserted before the ones before it.
  for (const std::u16string item : {u"現在編集者", u"作成日付", u"見出し"}) {
    Place(0, 0);
    ASSERT_TRUE(Call(*edit_, u"InsertDocumentInfoField", {S(u"%X"), N(0), N(1), S(item)}).ToBool())
        << std::string(item.begin(), item.end());
  }
  const auto fields = [this] {
    std::vector<std::int32_t> at;
    CElementEditor elements = Elements();
    for (std::int32_t from = 0; elements.FindElementOfType(from, -1, 54); ++from) at.push_back(from);
    return at;
  };
  std::vector<std::int32_t> at = fields();
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(Part(at[0], 0), u"月報");
  EXPECT_EQ(Part(at[1], 0), u"98/01/05");
  EXPECT_EQ(Part(at[2], 0), u"太郎");

  managed->texts[ManagedItem::kEditor] = u"次郎";
  static_cast<void>(editor_->Call(u"RenewField"));  // what it shows is read back below
  at = fields();
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(Part(at[2], 0), u"次郎");

  auto accessor =
      MakeFieldAccessor(AccessorKind::kDocumentInfoField, *CommandWorkersOf(Control()), *Control().GetEditPublic());
  auto* information = dynamic_cast<CDocInfoFieldAccessor*>(accessor.get());
  ASSERT_NE(information, nullptr);
  {
    CElementEditor elements = Elements();
    EXPECT_EQ(information->SetFieldValue(elements, at[0], u"週報"), 1);
  }
  EXPECT_EQ(managed->texts[ManagedItem::kSubject], u"週報");
  at = fields();
  EXPECT_EQ(Part(at[0], 0), u"週報");
  {
    CElementEditor elements = Elements();
    EXPECT_EQ(information->SetFieldValue(elements, at[1], u"99/09/09"), 0) << "the creation is the library's own";
  }
  EXPECT_EQ(Part(at[1], 0), u"98/01/05");

  // Saved where the library does not manage it, the document writes nothing there.
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "plain.omd")}).ToLong(), 0);
  {
    CElementEditor elements = Elements();
    EXPECT_EQ(information->SetFieldValue(elements, fields()[0], u"年報"), 0);
  }
  EXPECT_EQ(managed->texts[ManagedItem::kSubject], u"週報");
}

TEST_F(FieldMembersTest, AFieldChangedIntoDocumentInformationTakesTheItemsValueAndFlags) {
  Type(u"abcdefghijklm");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "changed.omd")}).ToLong(), 0);
  IUvraObject* range = Range(0, 2, 10);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetDateField",
                   {S(u"d"), N(0), N(1), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(1), N(0)})
                  .ToBool());
  Control().SetDocumentStateFlags(0);
  ASSERT_TRUE(Call(*range, u"ChangeDocumentInfoField", {S(u"file"), N(0), N(1), S(u"ﾌｧｲﾙ名")}).ToBool());
  CElementEditor elements = Elements();
  ASSERT_NO_FATAL_FAILURE(ExpectField(elements, 2, 54, 0x0090040Fu));
  EXPECT_EQ(Payload(elements, 2).size(), 10u);
  EXPECT_EQ(Part(2, 0), u"changed.omd");
  EXPECT_EQ(Part(2, 1), u"file");
  EXPECT_EQ(Part(2, 2), u"ﾌｧｲﾙ名");
  EXPECT_NE(Control().GetDocumentStateFlags() & 0x400u, 0u);
  // And back into a page number: the item goes.
  ASSERT_TRUE(Call(*range, u"ChangePageNumberField", {S(u"p"), N(0), N(1)}).ToBool());
  EXPECT_EQ(Elements().GetElementType(2), 53);
  EXPECT_EQ(Elements().FindPart(2, 2), -1);
  EXPECT_EQ(Part(2, 0), u"- 1 -");
}

// Each save stamps the file: who made it and when stay, each save counts
// as one more update; the fields show them after a renewal.
TEST_F(FieldMembersTest, SavesStampTheAuthorTheCreationAndTheUpdateCountThatFieldsShow) {
  Type(u"abcdefghijklmnopqrst");
  const std::filesystem::path first = folder_ / "stamped.omd";
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(first)}).ToLong(), 0);
  const auto field = [this](std::int32_t from, const std::u16string& item) {
    IUvraObject* range = Range(0, from, from + 4);
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(Call(*range, u"SetDocumentInfoField", {S(u"k"), N(0), N(1), S(item)}).ToBool())
        << std::string(item.begin(), item.end());
  };
  field(8, u"更新回数");
  field(4, u"作成者");
  field(0, u"作成日付");
  const auto shown = [this](int index) {
    CElementEditor elements = Elements();
    std::int32_t at = 0;
    for (int i = 0; i <= index; ++i, ++at) {
      if (!elements.FindElementOfType(at, -1, 54)) return std::u16string(u"<none>");
    }
    return Part(at - 1, 0);
  };
  EXPECT_EQ(shown(2), u"1") << "the first save";
  EXPECT_EQ(shown(1), platform::CurrentUserName().empty() ? u" " : platform::CurrentUserName());
  const std::u16string created = shown(0);
  EXPECT_NE(created, u" ");
  ASSERT_EQ(editor_->Call(u"Save").ToLong(), 0);
  static_cast<void>(editor_->Call(u"RenewField"));  // answers nothing
  EXPECT_EQ(shown(2), u"2");
  // Saved under another name the document keeps its history.
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "moved.omd")}).ToLong(), 0);
  EXPECT_EQ(shown(2), u"3");
  EXPECT_EQ(shown(0), created);
  std::vector<platform::DocumentProperty> before, after;
  ASSERT_EQ(platform::ReadDocumentProperties(first, before), S_OK);
  ASSERT_EQ(platform::ReadDocumentProperties(folder_ / "moved.omd", after), S_OK);
  const auto createdAt = [](const std::vector<platform::DocumentProperty>& list) {
    for (const auto& p : list) {
      if (p.record.Name() == platform::kPropertyCreated) return p.value.time;
    }
    return std::time_t{-1};
  };
  EXPECT_NE(createdAt(before), -1);
  EXPECT_EQ(createdAt(after), createdAt(before));
}

// Each way of making a page-number or document-information field is one
// undo step that takes the text back, and redo makes the field again.
TEST_F(FieldMembersTest, UndoAndRedoTakePageNumberAndDocumentInformationFieldsBackAndForth) {
  Type(u"abcdefghijklm");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "undo.omd")}).ToLong(), 0);
  const struct {
    const char16_t* member;
    bool atCaret;
    std::vector<Arg> args;
    std::uint16_t kind;
  } cases[] = {
      {u"SetPageNumberField", false, {S(u"%P"), N(0), N(1)}, 53},
      {u"InsertPageNumberField", true, {S(u"%P")}, 53},
      {u"SetDocumentInfoField", false, {S(u"%F"), N(0), N(1), S(u"ﾌｧｲﾙ名")}, 54},
      {u"InsertDocumentInfoField", true, {S(u"%F"), N(0), N(1), S(u"ﾌｧｲﾙ名")}, 54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member, c.member + std::char_traits<char16_t>::length(c.member)));
    const std::u16string before = testing::MainTextOf(Control());
    static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
    if (c.atCaret) {
      Place(0, 2);
      ASSERT_TRUE(Call(*edit_, c.member, c.args).ToBool());
    } else {
      IUvraObject* range = Range(0, 2, 8);
      ASSERT_NE(range, nullptr);
      ASSERT_TRUE(Call(*range, c.member, c.args).ToBool());
    }
    static_cast<void>(Control().GetUndoManager()->EndStep());  // an empty step closes as well
    const std::u16string made = testing::MainTextOf(Control());
    ASSERT_TRUE(Elements().IsElementAt(2));
    EXPECT_EQ(Elements().GetElementType(2), c.kind);
    static_cast<void>(editor_->Call(u"Undo"));  // its answer is the step's, not needed here
    EXPECT_EQ(testing::MainTextOf(Control()), before);
    static_cast<void>(editor_->Call(u"Redo"));  // as above
    EXPECT_EQ(testing::MainTextOf(Control()), made);
    static_cast<void>(editor_->Call(u"Undo"));  // the next case starts from the plain text
    ASSERT_EQ(testing::MainTextOf(Control()), before);
  }
}

// ---- Field text edited in place --------------------------------------------------------------

// Typed after a value field, the units go into the field, whose shown text
// was taken out; IEdit.Insert then ends the edit and the field takes what
// was typed as its value, in its own format.
TEST_F(FieldMembersTest, TextTypedAfterAValueFieldBecomesItsValue) {
  const struct {
    const char16_t* member;
    std::vector<Arg> args;
    const char16_t* made;
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {
      {u"SetNumeralField",
       {S(u"kw"), N(0), N(1), N(0), N(1), N(1), N(0), N(1), N(1), N(0), N(2), N(2), N(5), N(2), N(0)},
       u"00000.00", u"-12.3", u"-00012.30"},
      // Format 3 shows minutes and seconds: a typed "15 30" is no hours, 15 minutes, 30 seconds.
      {u"SetTimeField",
       {S(u"t"), N(0), N(1), N(0), N(3), N(1), N(1), N(2), N(1), N(2), N(1), N(0)},
       u"00:00", u"15 30", u"15:30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
    Open();
    Type(u"abcdefghijklmnop");
    IUvraObject* range = Range(0, 0, 12);
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Call(*range, c.member, c.args).ToBool());
    ASSERT_EQ(Part(0, 0), c.made);
    Place(0, 0);
    EXPECT_EQ(Call(*edit_, u"Insert", {S(c.typed)}).ToLong(), 0);
    EXPECT_EQ(Part(0, 0), c.shown);
    EXPECT_EQ(Control().EditMode(), 1) << "the edit ended";
    EXPECT_EQ(Caret().StateWord() & CEditWorkText::kInEditedField, 0u);
    EXPECT_EQ(Control().GetUndoManager()->GroupDepth(), 0);
    EXPECT_EQ(testing::MainTextOf(Control()).substr(static_cast<std::size_t>(Elements().GetElementEnd(0))), u"mnop")
        << "nothing typed outside the field";
  }
  // The time field keeps its value in its payload: 0 h, 15 min, 30 s.
  const std::u16string payload = Payload(*std::make_unique<CElementEditor>(Elements()), 0);
  ASSERT_EQ(payload.size(), 25u);
  EXPECT_EQ(payload[4] | payload[5] << 16, 0);
  EXPECT_EQ(payload[11] | payload[12] << 16, 15);
  EXPECT_EQ(payload[18] | payload[19] << 16, 30);
}

// The work text's own cycle: the shown text goes out when the edit begins
// and the caret stands in the field; a cancel puts it back, or applies the
// empty text when it was empty; a page number takes no typed text.
TEST_F(FieldMembersTest, AFieldEditedInPlaceIsCommittedOrCancelledThroughTheWorkText) {
  Type(u"abcdefghijklmnop");
  IUvraObject* range = Range(0, 0, 12);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(SetNumeral(*range, 1, kFiveAndTwoZeroFilled).ToBool());
  ASSERT_EQ(Control().SetEditMode(14), 1);
  CEditWorkText* work = Caret().GetWorkText();
  ASSERT_NE(work, nullptr);
  CUndoManager& log = *Control().GetUndoManager();
  // No edit running: 0, and the nesting never goes below 0.
  EXPECT_EQ(work->CommitFieldEdit(), 0);
  EXPECT_EQ(work->CancelFieldEdit(), 0);
  EXPECT_EQ(log.GroupDepth(), 0);
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  EXPECT_EQ(Part(0, 0), u"") << "the shown text is out";
  EXPECT_NE(Caret().StateWord() & CEditWorkText::kInEditedField, 0u);
  EXPECT_EQ(log.GroupDepth(), 1);
  EXPECT_EQ(work->BeginFieldEdit(Caret()), 0) << "one edit at a time";
  ASSERT_TRUE(Call(*edit_, u"Insert", {S(u"7")}).ToLong() == 0);
  // IEdit.Insert committed the typed 7 and went back to text editing.
  EXPECT_EQ(Part(0, 0), u"00007.00");
  EXPECT_EQ(Control().EditMode(), 1);
  EXPECT_EQ(log.GroupDepth(), 0);

  // A cancel puts the former text back.
  ASSERT_EQ(Control().SetEditMode(14), 1);
  work = Caret().GetWorkText();
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  EXPECT_EQ(work->CancelFieldEdit(), 1);
  EXPECT_EQ(Part(0, 0), u"00007.00");
  EXPECT_EQ(Caret().StateWord() & CEditWorkText::kInEditedField, 0u);
  EXPECT_EQ(log.GroupDepth(), 0);
  // Leaving the mode in the middle of an edit is a cancel: the field keeps its text.
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  ASSERT_EQ(Part(0, 0), u"");
  ASSERT_EQ(Control().SetEditMode(1), 1);
  EXPECT_EQ(Part(0, 0), u"00007.00");
  EXPECT_EQ(log.GroupDepth(), 0);
}

// A character field shows what was typed, as it was typed; a cancel gives
// it its former text back. A page number takes no typed text.
TEST_F(FieldMembersTest, ACharacterFieldShowsTheTypedTextAndAPageNumberTakesNone) {
  Type(u"abcdefghijklmnop");
  IUvraObject* range = Range(0, 0, 4);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetCharacterField", {S(u"name"), N(0), N(1), N(1), N(3)}).ToBool());
  ASSERT_EQ(Part(0, 0), u"%%");
  ASSERT_EQ(Control().SetEditMode(14), 1);
  CEditWorkText* work = Caret().GetWorkText();
  ASSERT_NE(work, nullptr);
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  Type(u"xy");
  ASSERT_EQ(Part(0, 0), u"xy") << "typed into the field";
  EXPECT_EQ(work->CancelFieldEdit(), 1);
  EXPECT_EQ(Part(0, 0), u"%%") << "its former text";
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  Type(u"x y");
  EXPECT_EQ(work->CommitFieldEdit(), 1);
  EXPECT_EQ(Part(0, 0), u"x y");
  ASSERT_EQ(Control().SetEditMode(1), 1);

  Open();
  Type(u"abcdefghijklmnop");
  range = Range(0, 0, 12);
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(Call(*range, u"SetPageNumberField", {S(u"%P"), N(0), N(2), S(u"ignored")}).ToBool());
  ASSERT_EQ(Part(0, 0), u"- 1 -");
  ASSERT_EQ(Control().SetEditMode(14), 1);
  work = Caret().GetWorkText();
  ASSERT_NE(work, nullptr);
  Place(0, 0);
  ASSERT_EQ(work->BeginFieldEdit(Caret()), 1);
  Type(u"9");
  EXPECT_EQ(work->CommitFieldEdit(), 0);
  EXPECT_EQ(Part(0, 0), u"- 1 -") << "its own number again";
}

// Each occasion renews the kinds of fields it names: the document's
// information on every one; the dates that follow the clock when the file is
// loaded; the last printing's when the pages are printed. Save As renews only
// a document that holds fields to renew. A field not renewed keeps the text
// it was given ("#").
TEST_F(FieldMembersTest, EachOccasionRenewsTheKindsOfFieldsItNames) {
  Type(u"abcdefghijklmnop");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "first.omd")}).ToLong(), 0);
  // Right to left, so that the columns before each range stand as typed.
  const auto date = [this](std::int32_t from, std::int32_t way) {
    IUvraObject* range = Range(0, from, from + 4);
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Call(*range, u"SetDateField",
                     {S(u"d"), N(0), N(1), N(0), N(1), N(2), N(1), N(1), N(1), N(1), N(2), N(1), N(way), N(0)})
                    .ToBool());
  };
  ASSERT_NO_FATAL_FAILURE(date(8, 3));
  ASSERT_NO_FATAL_FAILURE(date(4, 2));
  IUvraObject* info = Range(0, 0, 4);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(Call(*info, u"SetDocumentInfoField", {S(u"%F"), N(0), N(1), S(u"ﾌｧｲﾙ名")}).ToBool());
  // The shown texts of the fields in text order: information, today, last printed.
  const auto fields = [this] { return testing::ElementPositions(Elements(), {51, 54}); };
  const auto shown = [&] {
    std::u16string out;
    for (const std::int32_t at : fields()) out += Part(at, 0) + u"|";
    return out;
  };
  const auto stale = [&] {
    const std::vector<std::int32_t> at = fields();
    CElementEditor elements = Elements();
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
      std::int32_t delta = 0;
      ASSERT_EQ(elements.SetPartText(*it, u"#", delta, 0, nullptr), 1);
    }
    Control().GetLayoutManager()->Reset();
  };
  const std::time_t clock = std::time(nullptr);
  std::tm t{};
  localtime_r(&clock, &t);
  char day[40];
  std::snprintf(day, sizeof day, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  const std::u16string today(day, day + 10);
  ASSERT_EQ(shown(), u"first.omd|" + today + u"|0000/00/00|") << "a document never printed";
  ASSERT_NE(Control().GetDocumentStateFlags() & 0x400u, 0u);

  ASSERT_NO_FATAL_FAILURE(stale());
  static_cast<void>(editor_->Call(u"RenewField"));  // answers nothing
  EXPECT_EQ(shown(), u"first.omd|#|#|") << "RenewField: the information alone";

  ASSERT_NO_FATAL_FAILURE(stale());
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "second.omd")}).ToLong(), 0);
  EXPECT_EQ(shown(), u"second.omd|#|#|") << "Save As: the information alone";
  Control().SetDocumentStateFlags(Control().GetDocumentStateFlags() & ~0x400u);
  ASSERT_NO_FATAL_FAILURE(stale());
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "third.omd")}).ToLong(), 0);
  EXPECT_EQ(shown(), u"#|#|#|") << "nothing to renew after Save As";

  ASSERT_NO_FATAL_FAILURE(stale());
  Control().SetDocumentStateFlags(Control().GetDocumentStateFlags() | 0x400u);
  const std::filesystem::path pdf = folder_ / "renewed.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  std::vector<Arg> print(16, N(0));
  print[6] = N(4);
  print[8] = N(2);
  print[12] = N(2);
  EXPECT_EQ(Call(editor_->Doc(), u"PrintOut", print).ToLong(), 0);
  ClearPrintDestination();
  // The last printing as the file knows it, before these pages print.
  EXPECT_EQ(shown(), u"third.omd|#|0000/00/00|") << "printing: the information and the last printing";

  // Saved with its fields stale: the file keeps "#" for the load.
  ASSERT_NO_FATAL_FAILURE(stale());
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "fourth.omd")}).ToLong(), 0);
  EXPECT_EQ(shown(), u"fourth.omd|#|#|");
  Open();
  ASSERT_EQ(editor_->Call(u"Load", {U16(folder_ / "fourth.omd")}).ToLong(), 0);
  EXPECT_EQ(shown(), u"fourth.omd|" + today + u"|#|") << "loading: the information and today";
}

// A page number set over a range on the first page shows the document's
// format ("- ? -") with the page counted from the first page number the page
// setup stored: 1 shows "- 1 -", 5 "- 5 -", and 0 (a page numbered 0) a blank.
TEST_F(FieldMembersTest, APageNumberCountsFromTheFirstPageNumberOfThePageSetup) {
  const struct Case {
    std::int32_t first;
    const char16_t* shown;
  } cases[] = {{1, u"- 1 -"}, {5, u"- 5 -"}, {0, u" "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Open();
    Type(u"abcdefghijklmnop");
    MacroValue setup = editor_->Get(u"PageSetup");
    ASSERT_EQ(setup.Type(), kMacroObject);
    Control().GetDocumentModel()->GetStyleTable()->DocumentPageStyle().StartPageNumber = c.first;
    static_cast<void>(Call(*setup.payload.object, u"__Initialize"));  // answers nothing
    ASSERT_EQ(Call(*setup.payload.object, u"Reflect").ToLong(), 0);
    static_cast<void>(Call(*setup.payload.object, u"__End"));  // answers nothing
    ASSERT_EQ(Control().FirstPageNumber(), c.first);
    IUvraObject* range = Range(0, 0, 12);
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Call(*range, u"SetPageNumberField", {S(u"%P"), N(0), N(2), S(u"ignored")}).ToBool());
    EXPECT_EQ(Part(0, 0), c.shown);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

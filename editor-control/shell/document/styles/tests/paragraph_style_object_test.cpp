// The paragraph style object over a range and at the caret, and the
// paragraph engine under it: what the records hold afterwards, what the
// members read back, and where the laid-out lines stand.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/styles/edit_style_engines.h"
#include "platform/window/beep.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;
using Record = std::vector<char16_t>;

constexpr int kUnitCharacter = 1;

// A live control with typed paragraphs; ranges are opened at the caret and
// closed by IRanges.Add as a macro does.
class ParagraphStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
  }
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  void Type(std::u16string_view text) { testing::TypeAtCaret(*control_, text); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  IUvraObject* Object(IUvraObject& from, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(from, name, v), S_OK);
    if (v.Type() != kMacroObject) return nullptr;
    IUvraObject* object = v.payload.object;
    held_.push_back(std::move(v));
    return object;
  }
  IUvraObject* Document() { return control_->GetDocument()->GetDispatch(); }
  // IRange.Paragraph of a range from (line, from) to (toLine, to).
  IUvraObject* RangeParagraph(std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to) {
    IUvraObject* ranges = Object(*Document(), u"Ranges");
    if (!ranges) return nullptr;
    Place(line, from);
    EXPECT_EQ(Caret().StartRange(kUnitCharacter), 1);
    Place(toLine, to);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return Object(*range, u"Paragraph");
  }
  IUvraObject* CaretParagraph() {
    IUvraObject* current = Object(*Document(), u"CurrentParagraph");
    return current ? Object(*current, u"Style") : nullptr;
  }
  // A get with an optional mode.
  MacroValue Get(IUvraObject& object, std::u16string_view name, std::optional<std::int32_t> mode = {}) {
    MacroValue m;
    if (mode) m.SetLong(*mode);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeGet, mode ? &m : nullptr, mode ? 1 : 0, r), S_OK);
    return r;
  }
  void Put(IUvraObject& object, std::u16string_view name, const MacroValue& value, std::optional<std::int32_t> mode = {}) {
    MacroValue args[2];
    std::uint32_t n = 0;
    if (mode) args[n++].SetLong(*mode);
    args[n++].CopyView(value);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokePut, args, n, r), S_OK);
  }
  void PutLong(IUvraObject& object, std::u16string_view name, std::int32_t v, std::optional<std::int32_t> mode = {}) {
    MacroValue value;
    value.SetLong(v);
    Put(object, name, value, mode);
  }
  void PutDouble(IUvraObject& object, std::u16string_view name, double v) {
    MacroValue value;
    value.SetDouble(v);
    Put(object, name, value);
  }
  // A method with arguments given by position; Empty where none is given.
  MacroValue Method(IUvraObject& object, std::u16string_view name, std::vector<MacroValue>& args) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, args.data(), static_cast<std::uint32_t>(args.size()), r),
              S_OK);
    return r;
  }
  // The record of the paragraph that holds a line; empty without one.
  Record Read(std::int32_t line, std::uint16_t code) {
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_GE(text.SetLine(text.GetParagraphFirstLine(line)), 0);
    char16_t data[80] = {};
    std::int32_t count = 0;
    if (ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), code, data, 80, count) != 1 ||
        count <= 0) {
      return {};
    }
    return Record(data, data + count);
  }
  // A paragraph style format of that outline level; its key, 0 when refused.
  std::uint16_t AddLevelStyle(const char16_t* name, std::uint8_t level) {
    CStyleTable* styles = control_->GetDocumentModel()->GetStyleTable();
    StyleFormatRecord format{};
    styles->GetDefaultStyleFormat(0, format);
    format.Type = 2;
    format.ExtFlag = level;
    std::uint16_t key = 0;
    return styles->AddStyleFormat(format, name, &key) == CStyleTable::kAdded ? key : 0;
  }
  void Write(std::int32_t line, std::uint16_t code, const Record& data) {
    CEditText text(control_->GetEditPublic());
    ASSERT_TRUE(text.SelectPart(0));
    ASSERT_GE(text.SetLine(line), 0);
    static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), code, static_cast<std::int32_t>(data.size()),
                                                data.data(), line));  // the error word says
    ASSERT_EQ(text.GetError(), 0);
    ASSERT_EQ(text.RelayoutLineSpan(0, CEditText::kToTextEnd), 1);
  }
  const CLayoutLine& Line(std::int32_t line) {
    return *control_->GetLayoutManager()->GetMainFlow()->GetLine(line);
  }
  void Undo() {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*Document(), u"Undo", kInvokeMethod, nullptr, 0, r), S_OK);
  }

  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
};

// An array of n elements from 1: value, 2 x value, ...
void FillArray(MacroValue& a, std::int32_t n, double value) {
  a.MakeArray();
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue e;
    e.SetDouble(value * i);
    automation::MacroArray::SetByIndex(a, i, e);
  }
}

MacroValue Keyed(const MacroValueRecord& array, std::u16string_view key) {
  MacroValue v;
  if (const MacroValueRecord* found = MacroArrayFindKey(array, key)) v.CopyViewDeref(*found);
  return v;
}

TEST_F(ParagraphStyleTest, ARangeChangesEveryParagraphItTouchesWhole) {
  Type(u"abc\ndef\nghi\njkl");
  // From the middle of the second paragraph into the middle of the third.
  IUvraObject* p = RangeParagraph(1, 1, 2, 1);
  ASSERT_NE(p, nullptr);
  PutLong(*p, u"Alignment", 2);
  EXPECT_TRUE(Read(0, 36).empty());
  EXPECT_EQ(Read(1, 36), Record{2});
  EXPECT_EQ(Read(2, 36), Record{2});
  EXPECT_TRUE(Read(3, 36).empty());
  // The laid-out lines of the two end at the line's end; the others start at its start.
  for (std::int32_t line = 0; line < 4; ++line) {
    const CLineSegment& s = *Line(line).GetSegment(0);
    if (line == 1 || line == 2) {
      EXPECT_GT(s.textStart, s.textLeft + (s.textRight - s.textLeft) / 2) << line;
    } else {
      EXPECT_EQ(s.textStart, s.textLeft) << line;
    }
  }
}

TEST_F(ParagraphStyleTest, LineSpacingKeepsTheClosingPairOfTheLastParagraphUnlessOneLineOrTypeSeven) {
  Type(u"abc\ndef\nghi\njkl");
  Write(2, 32, {9, 1500, 9, 1200});
  IUvraObject* three = RangeParagraph(0, 0, 2, 1);
  ASSERT_NE(three, nullptr);
  PutDouble(*three, u"AbsLineSpacing", 5.5);
  EXPECT_EQ(Read(0, 32), (Record{8, 550, 8, 550}));
  EXPECT_EQ(Read(1, 32), (Record{8, 550, 8, 550}));
  EXPECT_EQ(Read(2, 32), (Record{8, 550, 9, 1200})) << "the spacing after the span stays";
  EXPECT_EQ(Get(*three, u"AbsLineSpacing").ToDouble(), 5.5);
  EXPECT_EQ(Get(*three, u"LineSpacingType").Type(), kMacroEmpty);
  // The layout spaces the lines by the new amount.
  EXPECT_EQ(Line(1).top - Line(0).top, Line(2).top - Line(1).top);
  const std::int32_t before = Line(1).top - Line(0).top;
  PutDouble(*three, u"AbsLineSpacing", 11.0);
  EXPECT_GT(Line(1).top - Line(0).top, before);
  // Type 7 changes both pairs.
  PutLong(*three, u"LineSpacingType", 6);
  EXPECT_EQ(Read(2, 32), (Record{7, 0, 7, 0}));
  // One paragraph of one line: both pairs.
  IUvraObject* last = RangeParagraph(3, 0, 3, 2);
  ASSERT_NE(last, nullptr);
  PutLong(*last, u"LineSpacingType", 1);
  EXPECT_EQ(Read(3, 32), (Record{4, 0, 4, 0})) << "automation type 1 is a quarter";
  EXPECT_EQ(Get(*last, u"LineSpacingType").ToLong(), 1);
  EXPECT_EQ(Get(*last, u"RelLineSpacing").ToLong(), 25);
}

TEST_F(ParagraphStyleTest, IndentsShiftTheFirstLineAndTheLayoutPlacesIt) {
  // The text's first paragraph: its first line is the first the layout composes.
  Type(u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl\nxyz");
  IUvraObject* p = RangeParagraph(0, 0, 0, 2);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(Line(0).HasParagraphEnd() == false) << "the paragraph wraps";
  const std::int32_t plain = Line(1).GetSegment(0)->textLeft;
  PutLong(*p, u"RelIndentHead", 3);
  PutLong(*p, u"RelIndentHeadShift", 2);
  EXPECT_EQ(Read(0, 38), (Record{0, 3, 0, 5, 0}));
  EXPECT_EQ(Get(*p, u"RelIndentHeadShift").ToLong(), 2);
  EXPECT_EQ(Get(*p, u"RelIndentHead").ToLong(), 3);
  EXPECT_EQ(Get(*p, u"AbsIndentHead").Type(), kMacroEmpty) << "the indents are in characters";
  // The first line starts two characters further in than the others, which start three in.
  const std::int32_t first = Line(0).GetSegment(0)->textLeft;
  const std::int32_t second = Line(1).GetSegment(0)->textLeft;
  EXPECT_GT(second, plain);
  EXPECT_GT(first, second);
  EXPECT_NEAR((first - plain) * 3, (second - plain) * 5, 6);
  // A change in millimetres starts from zeros: the character values go.
  PutDouble(*p, u"AbsIndentEnd", 4.0);
  EXPECT_EQ(Read(0, 38), (Record{1, 0, 400, 0, 0}));
  EXPECT_EQ(Get(*p, u"RelIndentHead").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*p, u"AbsIndentEnd").ToDouble(), 4.0);
  // Mode 2 removes the whole indent record, one undo step gives it back.
  PutLong(*p, u"AbsIndentHead", 1, 2);
  EXPECT_TRUE(Read(0, 38).empty());
  Undo();
  EXPECT_EQ(Read(0, 38), (Record{1, 0, 400, 0, 0}));
}

TEST_F(ParagraphStyleTest, ModeTwoReadsTheStateAndRemovesOnlyWithATrueValue) {
  Type(u"abc\ndef\nghi");
  IUvraObject* all = RangeParagraph(0, 0, 2, 1);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(Get(*all, u"Alignment", 2).ToLong(), 1) << "none has its own";
  Write(1, 36, {3});
  EXPECT_EQ(Get(*all, u"Alignment", 2).Type(), kMacroEmpty) << "mixed";
  PutLong(*all, u"Alignment", 2);
  EXPECT_EQ(Get(*all, u"Alignment", 2).ToLong(), 0);
  MacroValue no;
  no.SetBool(0);
  Put(*all, u"Alignment", no, 2);
  PutLong(*all, u"Alignment", 1, 5);
  EXPECT_EQ(Read(1, 36), Record{2}) << "mode 2 with False and mode 5 change nothing";
  MacroValue yes;
  yes.SetBool(1);
  Put(*all, u"Alignment", yes, 2);
  for (std::int32_t line = 0; line < 3; ++line) EXPECT_TRUE(Read(line, 36).empty()) << line;
  // The line space is the caret's alone.
  PutDouble(*all, u"AbsLineSpace", 3.0);
  EXPECT_TRUE(Read(0, 33).empty());
  EXPECT_EQ(Get(*all, u"AbsLineSpace").Type(), kMacroEmpty);
  Place(1, 1);
  IUvraObject* caret = CaretParagraph();
  ASSERT_NE(caret, nullptr);
  // The parents: the range object, the current paragraph object.
  IUvraObject* range = Object(*all, u"Parent");
  ASSERT_NE(range, nullptr);
  IUvraObject* again = Object(*range, u"Paragraph");
  ASSERT_NE(again, nullptr);
  PutLong(*again, u"Alignment", 3);
  for (std::int32_t line = 0; line < 3; ++line) EXPECT_EQ(Read(line, 36), Record{3}) << "the same range's paragraphs";
  IUvraObject* current = Object(*caret, u"Parent");
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(Get(*current, u"Style").payload.object, caret);
  PutDouble(*caret, u"AbsLineSpace", 3.0);
  EXPECT_EQ(Read(1, 33), (Record{0x8000, 300}));
  EXPECT_EQ(Get(*caret, u"AbsLineSpace").ToDouble(), 3.0);
  EXPECT_TRUE(Read(0, 33).empty());
}

TEST_F(ParagraphStyleTest, AStyleFormatTakesThePlaceOfTheParagraphsOwnValues) {
  Type(u"abc\ndef");
  CStyleTable* styles = control_->GetDocumentModel()->GetStyleTable();
  StyleFormatRecord format{};
  styles->GetDefaultStyleFormat(0, format);
  format.Type = 2;
  std::uint16_t key = 0;
  ASSERT_EQ(styles->AddStyleFormat(format, u"Body", &key), CStyleTable::kAdded);
  Write(0, 36, {2});
  Write(0, 38, {0, 2, 0, 2, 0});
  Write(0, 1, {500});
  Write(0, 80, {1, 0xFFFD});
  IUvraObject* p = RangeParagraph(0, 0, 0, 2);
  ASSERT_NE(p, nullptr);
  MacroStringRef missing(u"Nobody");
  MacroValue name;
  name.SetString(missing);
  Put(*p, u"StyleFormatName", name);
  EXPECT_TRUE(Read(0, 0).empty()) << "a name that does not exist changes nothing";
  MacroStringRef body(u"Body");
  name.Clear();
  name.SetString(body);
  Put(*p, u"StyleFormatName", name);
  EXPECT_EQ(Read(0, 0), Record{key});
  for (std::uint16_t code : {36, 38, 1}) EXPECT_TRUE(Read(0, code).empty()) << code;
  EXPECT_EQ(Read(0, 80), (Record{1, 0xFFFD})) << "the rank is no explicit value";
}

TEST_F(ParagraphStyleTest, SetParaAttributeTakesItsArgumentsInTheirUnits) {
  Type(u"abc\ndef");
  IUvraObject* p = RangeParagraph(0, 0, 0, 2);
  ASSERT_NE(p, nullptr);
  std::vector<MacroValue> args(24);
  args[0].SetLong(3);  // Alignment
  args[2].SetDouble(2.0);  // AbsIndentHead
  args[6].SetLong(5);  // RelIndentHead: the absolute one wins
  args[10].SetLong(0);  // LineSpacingType
  args[12].SetDouble(150.0);  // RelLineSpacing: the last one given decides
  args[13].SetDouble(1.5);  // AbsParaTopSpace
  args[15].SetDouble(40.0);  // RelParaTopSpace replaces it
  args[21].SetDouble(20.5);  // LineLength
  FillArray(args[22], 40, 10.0);           // AbsFreeTab: 40 elements give 32 stops
  EXPECT_TRUE(Method(*p, u"SetParaAttribute", args).ToBool());
  EXPECT_EQ(Read(0, 36), Record{3});
  EXPECT_EQ(Read(0, 38), (Record{1, 200, 0, 0, 0}));
  EXPECT_EQ(Read(0, 32), (Record{9, 1500, 9, 1500}));
  EXPECT_EQ(Read(0, 34), (Record{0, 400}));
  EXPECT_EQ(Read(0, 2), (Record{0, 41, 0}));
  const Record tabs = Read(0, 42);
  ASSERT_EQ(tabs.size(), 66u);
  EXPECT_EQ(tabs[0], 1);
  EXPECT_EQ(tabs[1], 32);
  EXPECT_EQ(tabs[3], 1000);
  EXPECT_EQ(tabs[65], 32000);
  // 300 elements: a count held in 8 bits would give 44; the whole count limited gives 32.
  std::vector<MacroValue> more(24);
  FillArray(more[23], 300, 1.0);  // RelFreeTab
  EXPECT_TRUE(Method(*p, u"SetParaAttribute", more).ToBool());
  EXPECT_EQ(Read(0, 42).size(), 66u);
  EXPECT_EQ(Read(0, 42)[0], 0) << "in characters";
  // One tab stop at 0 removes them.
  std::vector<MacroValue> none(24);
  FillArray(none[22], 1, 0.0);
  EXPECT_TRUE(Method(*p, u"SetParaAttribute", none).ToBool());
  EXPECT_TRUE(Read(0, 42).empty());
  // The cancel goes by its twelve truth values.
  std::vector<MacroValue> cancel(12);
  cancel[0].SetBool(1);
  cancel[2].SetBool(1);
  cancel[3].SetBool(0);
  EXPECT_TRUE(Method(*p, u"CancelParaAttribute", cancel).ToBool());
  EXPECT_TRUE(Read(0, 36).empty());
  EXPECT_TRUE(Read(0, 38).empty());
  EXPECT_FALSE(Read(0, 32).empty());
}

TEST_F(ParagraphStyleTest, GetParaAttributeFillsThirteenKeysWithValuesAndStates) {
  Type(u"abc\ndef");
  Write(0, 36, {2});
  IUvraObject* p = RangeParagraph(0, 0, 1, 1);
  ASSERT_NE(p, nullptr);
  MacroValue values;
  MacroValue states;
  std::vector<MacroValue> args(2);
  args[0].SetReference(&values);
  args[1].SetReference(&states);
  EXPECT_TRUE(Method(*p, u"GetParaAttribute", args).ToBool());
  ASSERT_EQ(values.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(values), 13u);
  EXPECT_EQ(MacroArrayCount(states), 13u);
  for (std::u16string_view key : {u"Alignment", u"LineEndType", u"Indent", u"LineSpacing", u"ParaTop", u"ParaBottom",
                                  u"BasePosition", u"ContentLine", u"ChainedLine", u"CommentLine", u"LineLength",
                                  u"CharSize", u"Tab"}) {
    EXPECT_NE(MacroArrayFindKey(values, key), nullptr) << std::string(key.begin(), key.end());
  }
  EXPECT_EQ(Keyed(values, u"Alignment").ToLong(), Get(*p, u"Alignment").ToLong()) << "the last paragraph's value";
  EXPECT_EQ(Keyed(states, u"Alignment").Type(), kMacroEmpty) << "mixed";
  EXPECT_EQ(Keyed(states, u"LineEndType").ToLong(), 1) << "none set";
  EXPECT_EQ(Keyed(Keyed(values, u"Indent"), u"unit").ToLong(), 0);
}

// The IEdit steps at the caret: the stored spacing types step as the table
// of steps says.
TEST_F(ParagraphStyleTest, LineSpacingStepsFollowTheStoredType) {
  Type(u"abc\ndef");
  IUvraObject* edit = Object(*Document(), u"Edit");
  ASSERT_NE(edit, nullptr);
  const auto step = [&](const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit, member, kInvokeMethod, nullptr, 0, r), S_OK);
    return Read(0, 32);
  };
  Place(0, 1);
  const struct {
    Record stored;
    const char16_t* member;
    Record after;
  } cases[] = {
      {{2, 0, 2, 0}, u"LineSpacingPlus", {9, 600, 9, 600}},
      {{255, 0, 255, 0}, u"LineSpacingMinus", {9, 900, 9, 900}},
      {{8, 1000, 8, 1000}, u"LineSpacingPlus", {8, 1100, 8, 1100}},
      {{8, 1100, 8, 1100}, u"LineSpacingMinus", {8, 1000, 8, 1000}},
      {{8, 9995, 8, 9995}, u"LineSpacingPlus", {8, 10000, 8, 10000}},
      {{9, 1950, 9, 1950}, u"LineSpacingPlus", {9, 2000, 9, 2000}},
      {{7, 0, 7, 0}, u"LineSpacingPlus", {7, 0, 7, 0}},
  };
  for (const auto& c : cases) {
    Write(0, 32, c.stored);
    Place(0, 1);
    EXPECT_EQ(step(c.member), c.after) << int{c.stored[0]} << " " << int{c.stored[1]};
  }
  EXPECT_EQ(Read(1, 32), Record{}) << "only the caret's paragraph";
}

// The engine's own argument paths that no automation member reaches yet:
// the restricted line kinds and the script font record.
TEST_F(ParagraphStyleTest, RestrictedLinesAndScriptFontsAtTheEngine) {
  Type(u"abc\ndef");
  CEditParagraph engine(*CommandWorkersOf(*control_), control_->GetEditPublic());
  ParaPlace footnotes{0, 0, 0, kParaInFootnotes};
  std::vector<MacroValue> given(24);
  given[18].SetLong(2);  // ContentLine
  given[20].SetLong(1);  // CommentLine
  automation::MacroArgList list(24);
  for (std::uint32_t i = 0; i < 24; ++i) list.Slot(i)->CopyView(given[i]);
  EXPECT_EQ(engine.SetAttrs(footnotes, list), 1);
  EXPECT_EQ(engine.LastMessage(), 0x01011134);
  EXPECT_TRUE(Read(0, 46).empty());
  EXPECT_EQ(Read(0, 45), Record{1}) << "the comment line is allowed in the footnotes";
  ParaPlace frame{0, 0, 0, kParaInFrame | kParaInMainText};
  const std::int32_t slots[7] = {1};
  EXPECT_EQ(engine.SetAttr(frame, true, 110, slots), 0);
  EXPECT_EQ(engine.LastMessage(), 0x01011135);
  // The places are asked in order: footnotes, linked-flow heads, frames.
  const struct {
    int flags;
    std::int32_t code;
    std::int32_t message;
  } restricted[] = {
      {kParaInFootnotes | kParaInDecoration, 141, 0x01011134}, {kParaInFootnotes | kParaInDecoration, 138, 0x01011136},
      {kParaInDecoration | kParaInFrame, 135, 0x01011136},     {kParaInFootnotes | kParaInFrame, 138, 0x01011135},
      {kParaInFootnotes, 135, 0x01011134},
  };
  for (const auto& c : restricted) {
    EXPECT_EQ(engine.SetAttr(ParaPlace{0, 1, 1, c.flags}, false, c.code, slots), 0) << c.code;
    EXPECT_EQ(engine.LastMessage(), c.message) << c.flags << " " << c.code;
  }
  EXPECT_TRUE(Read(1, 44).empty());
  EXPECT_TRUE(Read(1, 45).empty());
  EXPECT_TRUE(Read(1, 46).empty());
  // Record 3: the other fonts stay as they were, the numeric one too.
  Write(0, 3, {10, 11, 12, 13, 7});
  const ParaPlace main{0, 0, 0, kParaInMainText};
  const std::int32_t roman[7] = {static_cast<std::int32_t>(21u << 16)};
  EXPECT_EQ(engine.SetAttr(main, false, 112, roman), 1);
  EXPECT_EQ(Read(0, 3), (Record{10, 11, 21, 13, 7}));
  const std::int32_t numeric[7] = {static_cast<std::int32_t>(30u << 16)};
  EXPECT_EQ(engine.SetAttr(main, false, 113, numeric), 1);
  EXPECT_EQ(Read(0, 3), (Record{10, 11, 21, 30, 7}));
  EXPECT_EQ(engine.SetAttr(ParaPlace{0, 1, 1, kParaInMainText}, false, 110, roman), 1);
  EXPECT_EQ(Read(1, 3), (Record{21, 0xFFFF, 0xFFFF, 0xFFFF, 0})) << "without a record the other fonts are unset";
}

// The caret paragraph's rank by name: set, refused, and the steps that
// cycle through the paragraph style's own level.
TEST_F(ParagraphStyleTest, CaretRanksStepThroughTheStylesLevelAndBodyText) {
  Type(u"abc\ndef\nghi");
  const std::uint16_t third = AddLevelStyle(u"Heading", 3);
  const std::uint16_t second = AddLevelStyle(u"Section", 2);
  ASSERT_NE(third, 0);
  ASSERT_NE(second, 0);
  IUvraObject* current = Object(*Document(), u"CurrentParagraph");
  ASSERT_NE(current, nullptr);
  const auto rank = [&](std::int32_t line) {
    const Record r = Read(line, 80);
    return r.empty() ? 0 : static_cast<std::int32_t>(r[0]);
  };
  // A step answers 0 when it changed the rank.
  const auto call = [&](const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*current, member, kInvokeMethod, nullptr, 0, r), S_OK);
    EXPECT_EQ(r.Type(), kMacroLong) << "a step answers a long";
    return r.ToLong();
  };
  Place(0, 1);
  PutLong(*current, u"Rank", 0);
  EXPECT_EQ(rank(0), 0);
  static_cast<void>(TakeBeepCount());
  PutLong(*current, u"Rank", 8);
  EXPECT_EQ(rank(0), 0) << "refused";
  EXPECT_EQ(TakeBeepCount(), 1u) << "a refused rank beeps";
  PutLong(*current, u"Rank", 1);
  EXPECT_EQ(Read(0, 80), (Record{1, 0xFFFD})) << "the level's rank format";
  EXPECT_EQ(Get(*current, u"Rank").ToLong(), 1);
  EXPECT_EQ(call(u"RankUp"), 0);
  EXPECT_EQ(rank(0), 0) << "up from level 1 is body text";
  EXPECT_EQ(call(u"RankUp"), 0);
  EXPECT_EQ(rank(0), 7) << "up from body text without a style level";
  EXPECT_EQ(call(u"RankDown"), 0);
  EXPECT_EQ(rank(0), 0) << "down from 7 without a style level";
  EXPECT_EQ(call(u"RankDown"), 0);
  EXPECT_EQ(rank(0), 1) << "down from plain body text";
  // Paragraphs with a style format of their own level.
  Write(1, 0, {third});
  Place(1, 1);
  EXPECT_EQ(call(u"RankUp"), 0);
  EXPECT_EQ(rank(1), 2) << "up from body text of a level-3 style";
  Write(2, 0, {second});
  Place(2, 1);
  PutLong(*current, u"Rank", 7);
  EXPECT_EQ(call(u"RankDown"), 0);
  EXPECT_EQ(rank(2), 2) << "down from 7 goes back to the style's level";
  // Each call is one undo step.
  Undo();
  EXPECT_EQ(rank(2), 7);
  // Outside a body column neither step can change a rank: -1 and a beep each.
  FootnoteRecord note{nullptr, -1};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertFootnote, &note), 1);
  ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kFootnoteText), 1);
  static_cast<void>(TakeBeepCount());
  EXPECT_EQ(call(u"RankUp"), -1);
  EXPECT_EQ(call(u"RankDown"), -1);
  EXPECT_EQ(TakeBeepCount(), 2u);
}

TEST_F(ParagraphStyleTest, TheRankDisplayLevelShowsAllAsZeroAndSetsTheStatusFlag) {
  Type(u"abc\ndef");
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 0);
  PutLong(*panes, u"RankDisplay", 3);
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 3);
  EXPECT_EQ(control_->IsStatusFlagSet(54), 1);
  PutLong(*panes, u"RankDisplay", 9);
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 3) << "outside 0-7 ignored";
  PutLong(*panes, u"RankDisplay", 0);
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(54), 0);
}

// The IEdit indent steps: one character at the caret in characters, one
// column of the line as a position over a range; the laid-out lines move
// with them.
TEST_F(ParagraphStyleTest, IndentStepsMoveByOneColumn) {
  Type(u"abc\ndef\nghi");
  IUvraObject* edit = Object(*Document(), u"Edit");
  ASSERT_NE(edit, nullptr);
  const auto call = [&](const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit, member, kInvokeMethod, nullptr, 0, r), S_OK);
  };
  Place(1, 1);
  call(u"IndentMinus");
  EXPECT_TRUE(Read(1, 38).empty()) << "nothing to take away";
  const std::int32_t plain = Line(1).GetSegment(0)->textLeft;
  call(u"IndentPlus");
  call(u"IndentPlus");
  EXPECT_EQ(Read(1, 38), (Record{0, 2, 0, 2, 0}));
  const std::int32_t column = (Line(1).GetSegment(0)->textLeft - plain) / 2;
  EXPECT_GT(column, 0);
  call(u"IndentMinus");
  EXPECT_EQ(Read(1, 38), (Record{0, 1, 0, 1, 0}));
  EXPECT_EQ(Line(1).GetSegment(0)->textLeft, plain + column);
  EXPECT_TRUE(Read(0, 38).empty());
  // Over a range: the first paragraph's indents as positions, one column further, for each.
  IUvraObject* ranges = Object(*Document(), u"Ranges");
  ASSERT_NE(ranges, nullptr);
  Place(0, 0);
  ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
  Place(2, 1);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
  call(u"IndentPlus");
  const Record moved = Read(0, 38);
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[0], 1) << "positions";
  EXPECT_GT(moved[1], 0);
  EXPECT_EQ(moved[3], moved[1]);
  for (std::int32_t line = 1; line < 3; ++line) EXPECT_EQ(Read(line, 38), moved) << line;
  EXPECT_NEAR(Line(2).GetSegment(0)->textLeft - plain, moved[1], moved[1] / 50 + 1);
}

// The line length in force at the caret's line, asked twice, is the same
// and moves nothing; the caret's indent step in characters stops there.
TEST_F(ParagraphStyleTest, TheAreaLineLengthIsTheSameTwiceAndBoundsTheIndentStep) {
  Type(u"abc\ndef\nghi");
  Place(1, 2);
  CEditParagraph paragraphs(*CommandWorkersOf(*control_), control_->GetEditPublic());
  const AreaRef area = Caret().GetArea();
  const std::int32_t page = Caret().GetPage();
  const std::int32_t length = paragraphs.GetAreaLineLength(area, page, 1);
  EXPECT_GT(length, 0);
  EXPECT_EQ(paragraphs.GetAreaLineLength(area, page, 1), length);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 2);
  IUvraObject* edit = Object(*Document(), u"Edit");
  ASSERT_NE(edit, nullptr);
  for (std::int32_t i = 0; i < length + 3; ++i) {
    MacroValue r;
    ASSERT_EQ(MacroCallByName(*edit, u"IndentPlus", kInvokeMethod, nullptr, 0, r), S_OK);
  }
  const auto bound = static_cast<char16_t>(length);
  EXPECT_EQ(Read(1, 38), (Record{0, bound, 0, bound, 0}));
  EXPECT_TRUE(Read(0, 38).empty());
}

// The indent jumps go from tab stop to tab stop, the head with the first line.
TEST_F(ParagraphStyleTest, IndentJumpsGoFromTabStopToTabStop) {
  Type(u"abc\ndef");
  Write(0, 42, {1, 2, 0, 1000, 0, 2500});
  IUvraObject* edit = Object(*Document(), u"Edit");
  ASSERT_NE(edit, nullptr);
  const auto call = [&](const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit, member, kInvokeMethod, nullptr, 0, r), S_OK);
    return Read(0, 38);
  };
  Place(0, 1);
  EXPECT_EQ(call(u"IndentJumpRight"), (Record{1, 1000, 0, 1000, 0}));
  EXPECT_EQ(call(u"IndentJumpRight"), (Record{1, 2500, 0, 2500, 0}));
  EXPECT_EQ(call(u"IndentJumpLeft"), (Record{1, 1000, 0, 1000, 0}));
  EXPECT_NEAR(Line(0).GetSegment(0)->textLeft - Line(1).GetSegment(0)->textLeft, 1000, 30);
  EXPECT_TRUE(Read(1, 38).empty());
}

// The display level keys: fewer levels from all shows the deepest one used,
// more levels past it shows all again; without ranks nothing changes.
TEST_F(ParagraphStyleTest, DisplayLevelKeysGoFromTheDeepestLevelUsed) {
  Type(u"abc\ndef\nghi");
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(panes, nullptr);
  constexpr std::uint16_t kFewer = 33153, kMore = 33154;
  static_cast<void>(RunCommand(*control_, kFewer));  // a refused key beeps
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 0) << "no ranks: all levels stay";
  EXPECT_EQ(control_->IsStatusFlagSet(54), 0);
  Write(1, 80, {3, 0xFFFB});
  Write(2, 80, {1, 0xFFFD});
  static_cast<void>(RunCommand(*control_, kFewer));  // answers nothing
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 3);
  EXPECT_EQ(control_->IsStatusFlagSet(54), 1);
  static_cast<void>(RunCommand(*control_, kFewer));  // answers nothing
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 2);
  static_cast<void>(RunCommand(*control_, kMore));  // answers nothing
  static_cast<void>(RunCommand(*control_, kMore));  // answers nothing
  EXPECT_EQ(Get(*panes, u"RankDisplay").ToLong(), 0) << "past the deepest level all show";
  EXPECT_EQ(control_->IsStatusFlagSet(54), 0);
}

// Right alignment takes away the blanks at each paragraph's end that carry
// no attributes of their own, so the text ends at the line's edge; one undo
// step brings them back.
TEST_F(ParagraphStyleTest, AlignmentFirstTakesAwayTheBlanksWithoutAttributesAtTheParagraphsEnd) {
  Type(u"ab \u3000\ncd  \nef  \ng h ");
  const std::u16string typed = testing::MainTextOf(*control_);
  ASSERT_EQ(typed.size(), 19u);
  const char16_t end = typed[4];
  // The last blank of the third paragraph has a colour of its own.
  CTextStore& main = testing::MainTextStore(*control_);
  CharAttr coloured = kDefaultCharAttr;
  coloured.charColor = 0xFF;
  coloured.flags = kCharAttrMayDiffer;
  ASSERT_EQ(main.WriteCharAttrs(13, 1, &coloured), 1);
  static_cast<void>(control_->GetUndoManager()->EndStep());  // the set-up is a step of its own
  IUvraObject* p = RangeParagraph(0, 0, 3, 1);
  ASSERT_NE(p, nullptr);
  PutLong(*p, u"Alignment", 2);
  std::u16string want = u"ab";
  want += end;
  want += u"cd";
  want += end;
  want += u"ef  ";
  want += end;
  want += u"g h";
  // The text without the paragraphs' record blocks.
  const auto shown = [this] {
    const std::u16string all = testing::MainTextOf(*control_);
    std::u16string out;
    for (std::size_t i = 0; i < all.size();) {
      if (all[i] == 0x1C && i + 3 < all.size() && all[i + 1] == 0x10) {
        i += all[i + 2] | (static_cast<std::size_t>(all[i + 3]) << 16);
      } else {
        out += all[i++];
      }
    }
    return out;
  };
  EXPECT_EQ(shown(), want);
  for (std::int32_t line = 0; line < 4; ++line) EXPECT_EQ(Read(line, 36), Record{2}) << line;
  // The laid-out "ab" now ends where "cd" ends: at the line's edge.
  const CLineSegment& ab = *Line(0).GetSegment(0);
  const CLineSegment& cd = *Line(1).GetSegment(0);
  EXPECT_EQ(ab.textStart, cd.textStart);
  EXPECT_GT(ab.textStart, ab.textLeft + (ab.textRight - ab.textLeft) / 2);
  Undo();
  EXPECT_EQ(shown(), typed) << "one step: the blanks and the alignment";
  EXPECT_TRUE(Read(0, 36).empty());
}

// A block of rows and columns aligns the texts of the cells in it with
// spaces, not the paragraphs.
TEST_F(ParagraphStyleTest, ACellBlockRangeIsNotAlignedAsParagraphs) {
  Type(u"ab\ncd");
  IUvraObject* ranges = Object(*Document(), u"Ranges");
  ASSERT_NE(ranges, nullptr);
  constexpr int kBlockUnit = 5;
  Place(0, 0);
  ASSERT_EQ(Caret().StartRange(kBlockUnit), 1);
  Place(1, 1);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
  ASSERT_EQ(r.Type(), kMacroObject);
  IUvraObject* block = r.payload.object;
  held_.push_back(std::move(r));
  CRangeUnit* listed = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->GetUnit(), kBlockUnit);
  IUvraObject* p = Object(*block, u"Paragraph");
  ASSERT_NE(p, nullptr);
  PutLong(*p, u"Alignment", 2);
  EXPECT_TRUE(Read(0, 36).empty());
  EXPECT_TRUE(Read(1, 36).empty());
  PutLong(*p, u"LineEndType", 1);
  EXPECT_EQ(Read(1, 37), Record{1}) << "other values go to the block's paragraphs";
}

// A block range over a ruled row, centred by a macro: each cell's text
// stands in the middle of its cell, with the spaces before and after it;
// one undo takes the whole change back.
TEST_F(ParagraphStyleTest, ABlockRangeOverARuledRowCentresTheTextOfEachCell) {
  CTextStore& main = testing::MainTextStore(*control_);
  constexpr std::uint16_t kHalves = 16;  // two cells of four columns
  CKeisenTags tags(&main);
  ASSERT_GT(tags.InsertTag(main.Count() - 1, 0, kHalves / 2, 255, 0, nullptr, 0), 0);
  ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 1, u"あ"), 1);
  ASSERT_GT(tags.InsertTag(main.Count() - 1, kHalves / 2, kHalves, 255, 0, nullptr, 0), 0);
  ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 3, u"い\x0Ez"), 3);
  const std::u16string classes(kHalves, char16_t{0x1});
  ASSERT_EQ(SetParagraphText(main, 0, classes.data(), nullptr, kHalves), 1);
  CALayoutManager& layout = *control_->GetLayoutManager();
  layout.Reset();
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  ASSERT_FALSE(Line(0).keisenCells.empty());
  const auto text = [&main]() {
    std::u16string out(static_cast<std::size_t>(main.Count() - 1), u'\0');
    static_cast<void>(main.ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()));  // read whole
    return out;
  };
  const std::u16string before = text();

  IUvraObject* ranges = Object(*Document(), u"Ranges");
  ASSERT_NE(ranges, nullptr);
  Place(0, 0);
  ASSERT_EQ(Caret().StartRange(5), 1);
  Place(0, kHalves / 2 - 1);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
  ASSERT_EQ(r.Type(), kMacroObject);
  IUvraObject* block = r.payload.object;
  held_.push_back(std::move(r));
  IUvraObject* p = Object(*block, u"Paragraph");
  ASSERT_NE(p, nullptr);
  PutLong(*p, u"Alignment", 1);

  const std::u16string after = text();
  for (const char16_t* cell : {u"あ", u"い"}) {
    const std::size_t at = after.find(cell);
    ASSERT_NE(at, std::u16string::npos);
    std::size_t spacesBefore = 0;
    while (at > spacesBefore && after[at - spacesBefore - 1] == u' ') ++spacesBefore;
    std::size_t spacesAfter = 0;
    while (after[at + 1 + spacesAfter] == u' ') ++spacesAfter;
    EXPECT_GT(spacesBefore, 0u) << std::string(1, static_cast<char>(cell[0] & 0xFF));
    EXPECT_TRUE(spacesAfter == spacesBefore || spacesAfter == spacesBefore + 1)
        << spacesBefore << " before, " << spacesAfter << " after";
  }
  EXPECT_TRUE(Read(0, 36).empty()) << "no paragraph alignment";
  Undo();
  EXPECT_EQ(text(), before);
}

// The character style of a paragraph style writes the paragraphs' own
// character records, and leaves alone what paragraphs do not keep.
TEST_F(ParagraphStyleTest, TheParagraphsCharacterStyleWritesTheParagraphRecords) {
  Type(u"abc\ndef\nghi");
  IUvraObject* p = RangeParagraph(0, 1, 1, 1);
  ASSERT_NE(p, nullptr);
  IUvraObject* chars = Object(*p, u"CharStyle");
  ASSERT_NE(chars, nullptr);
  PutDouble(*chars, u"CharSize", 3.5);
  PutLong(*chars, u"UnderLine", 2);
  PutLong(*chars, u"RotateAngle", 90);
  PutLong(*chars, u"ProhibitDivide", 1);
  for (std::int32_t line : {0, 1}) {
    EXPECT_EQ(Read(line, 1), Record{350}) << line;
    EXPECT_EQ(Read(line, 13), Record{2}) << line;
    EXPECT_TRUE(Read(line, 11).empty()) << "no rotation through a paragraph";
  }
  EXPECT_TRUE(Read(2, 1).empty()) << "outside the range";
  PutLong(*chars, u"UnderLine", 1, 2);
  EXPECT_TRUE(Read(0, 13).empty());
  EXPECT_TRUE(Read(1, 13).empty());
  Undo();
  EXPECT_EQ(Read(1, 13), Record{2}) << "the removal was one step";
  EXPECT_EQ(Read(1, 1), Record{350});
  // The script fonts: each name sets its own slot and keeps the others.
  CFontTable& fonts = *control_->GetDocumentModel()->GetFontTable();
  std::int16_t roman = -1;
  std::int16_t numeric = -1;
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(roman, u"Times New Roman,標準"));
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(numeric, u"Arial,標準"));
  const auto putName = [&](const char16_t* member, const char16_t* name) {
    MacroStringRef text(name);
    MacroValue value;
    value.SetString(text);
    Put(*chars, member, value);
  };
  putName(u"RomanFontName", u"Times New Roman");
  putName(u"NumericFontName", u"Arial");
  const auto r = static_cast<char16_t>(roman);
  const auto n = static_cast<char16_t>(numeric);
  EXPECT_EQ(Read(0, 3), (Record{0xFFFF, 0xFFFF, r, n, 0}));
  putName(u"RomanFontName", u"Arial");
  EXPECT_EQ(Read(1, 3), (Record{0xFFFF, 0xFFFF, n, n, 0})) << "the numeric font stays";
}

// A paragraph's own rotate angle, as a document brings it, is no value a
// paragraph style's character style sets, but one it removes: at the caret
// from the caret's paragraph, over a range from each paragraph it touches.
TEST_F(ParagraphStyleTest, TheParagraphsCharacterStyleRemovesARotateAngleItCannotSet) {
  Type(u"abc\ndef\nghi");
  for (std::int32_t line : {0, 1, 2}) Write(line, 11, Record{90});
  Place(1, 1);
  IUvraObject* caret = CaretParagraph();
  ASSERT_NE(caret, nullptr);
  IUvraObject* atCaret = Object(*caret, u"CharStyle");
  ASSERT_NE(atCaret, nullptr);
  PutLong(*atCaret, u"RotateAngle", 270);
  EXPECT_EQ(Read(1, 11), Record{90}) << "the angle is not set through a paragraph";
  PutLong(*atCaret, u"RotateAngle", 0, 2);
  EXPECT_EQ(Read(1, 11), Record{90}) << "a removal with a false value does nothing";
  PutLong(*atCaret, u"RotateAngle", 1, 2);
  EXPECT_TRUE(Read(1, 11).empty()) << "removed from the caret's paragraph";
  EXPECT_EQ(Read(0, 11), Record{90});
  EXPECT_EQ(Read(2, 11), Record{90});
  Undo();
  EXPECT_EQ(Read(1, 11), Record{90}) << "the removal was one step";

  IUvraObject* p = RangeParagraph(0, 1, 1, 1);
  ASSERT_NE(p, nullptr);
  IUvraObject* overRange = Object(*p, u"CharStyle");
  ASSERT_NE(overRange, nullptr);
  PutLong(*overRange, u"RotateAngle", 180);
  EXPECT_EQ(Read(0, 11), Record{90});
  PutLong(*overRange, u"RotateAngle", 1, 2);
  EXPECT_TRUE(Read(0, 11).empty());
  EXPECT_TRUE(Read(1, 11).empty());
  EXPECT_EQ(Read(2, 11), Record{90}) << "outside the range";
}

// The outline of a document shown to level 1: each heading unfolds the next
// level under it, and folding on an unfolded paragraph hides its level again
// and puts the caret on the last line still in sight above it.
TEST_F(ParagraphStyleTest, FoldingTheOutlineHidesTheLevelAndPutsTheCaretAbove) {
  Type(u"abc\ndef\nghi\njkl");
  Write(0, 80, {1, 0xFFFD});
  Write(1, 80, {2, 0xFFFC});
  Write(2, 80, {1, 0xFFFD});
  Write(3, 80, {2, 0xFFFC});
  IUvraObject* edit = Object(*Document(), u"Edit");
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(panes, nullptr);
  PutLong(*panes, u"RankDisplay", 1);
  CParagraphFilter* filter = control_->GetDocumentModel()->GetRankDisplayState(1)->Filter();
  ASSERT_NE(filter, nullptr);
  const auto call = [&](const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit, member, kInvokeMethod, nullptr, 0, r), S_OK);
  };
  static_cast<void>(TakeBeepCount());
  Place(0, 0);
  call(u"RankExpand");
  Place(2, 0);
  call(u"RankExpand");
  EXPECT_EQ(TakeBeepCount(), 0u);
  EXPECT_EQ(filter->GetCount(CParagraphFilter::kExpanded), 2) << "each heading's level 2";
  Place(3, 0);
  call(u"RankCollapse");
  EXPECT_EQ(TakeBeepCount(), 0u);
  EXPECT_EQ(filter->GetCount(CParagraphFilter::kExpanded), 1);
  EXPECT_EQ(Caret().GetLine(), 2) << "the heading above";
  Place(1, 0);
  call(u"RankCollapse");
  EXPECT_EQ(filter->GetCount(CParagraphFilter::kExpanded), 0);
  EXPECT_EQ(Caret().GetLine(), 0);
  Place(0, 0);
  call(u"RankCollapse");
  EXPECT_EQ(TakeBeepCount(), 1u) << "nothing unfolded under the caret: 0";
}

// Paragraphs whose level comes from their style alone fold and unfold as
// headings of that level.
TEST_F(ParagraphStyleTest, AStylesLevelMakesItsParagraphsHeadings) {
  Type(u"abc\ndef\nghi\njkl");
  const std::uint16_t top = AddLevelStyle(u"Chapter", 1);
  const std::uint16_t sub = AddLevelStyle(u"Section", 2);
  ASSERT_NE(top, 0);
  ASSERT_NE(sub, 0);
  for (std::int32_t line = 0; line < 4; ++line) Write(line, 0, {line % 2 == 0 ? top : sub});
  IUvraObject* edit = Object(*Document(), u"Edit");
  IUvraObject* panes = Object(*control_->GetDispatch(), u"Panes");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(panes, nullptr);
  PutLong(*panes, u"RankDisplay", 1);
  CParagraphFilter* filter = control_->GetDocumentModel()->GetRankDisplayState(1)->Filter();
  ASSERT_NE(filter, nullptr);
  static_cast<void>(TakeBeepCount());
  Place(2, 0);
  MacroValue r;
  EXPECT_EQ(MacroCallByName(*edit, u"RankExpand", kInvokeMethod, nullptr, 0, r), S_OK);
  EXPECT_EQ(TakeBeepCount(), 0u) << "the chapter's style gives it level 1";
  ASSERT_EQ(filter->GetCount(CParagraphFilter::kExpanded), 1);
  const SummaryRange* shown = filter->GetRange(0, CParagraphFilter::kExpanded);
  ASSERT_NE(shown, nullptr);
  // The section under it, "jkl", and nothing of the chapter itself.
  CTextStore* text = control_->GetDocumentModel()->GetTextStore(TextId{TextId::kMain});
  ASSERT_NE(text, nullptr);
  std::int32_t i = -1, j = -1;
  for (std::int32_t p = 0; p < text->Count(); ++p) {
    if (text->GetUnit(p) == u'i') i = p;
    if (text->GetUnit(p) == u'j') j = p;
  }
  EXPECT_GT(shown->start, i);
  EXPECT_LE(shown->start, j);
  EXPECT_GE(shown->end, j);
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Drives the edit setup, cursor, current character, current paragraph and input style objects by
 * member name, as a script would, and compares the answers with the state of the engine. The first
 * fixture opens a control with a window and offers helpers for reading, putting and typing; the
 * second adds sized text and an input style object. Tests about events share an order: place the
 * caret, drop the events so far, act, then look at what the sink collected. Object pointers handed
 * out by the helpers are borrowed from values kept in held_.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/document/styles/style_objects.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/styles/paragraph_reads.h"
#include "editor-control/styles/style_readers.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/views/ime_context.h"
#include "platform/ime/ime_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  // Built from pointer and length into a string of its own, because s ends with this function.
  return std::u16string(s.GetText(), s.GetLength());
}

// A control whose setup, cursor and style objects are reached by name; text
// is typed through its Edit object.
class EditSetupMembersTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(WS_VISIBLE);
    EXPECT_EQ(control_->SetEditMode(1), 1);
    // Borrowed from the engine, so it is good only while the fixture's control stands. A null
    // caret fails the set-up fatally, and the test body is then not run.
    caret_ = control_->GetEditPublic()->GetCaret();
    ASSERT_NE(caret_, nullptr);
  }
  void TearDown() override {
    // The values refer to objects of the control, so they are let go before the base fixture takes
    // the control down.
    held_.clear();
    ControlWindowTest::TearDown();
  }

  // The pointer returned is borrowed: the value that came with it stays in held_ until TearDown,
  // so callers do not release it. An empty value, a value of another type and the Nothing object
  // all come back as null, which callers check before use.
  IUvraObject* Object(IUvraObject& parent, std::u16string_view name) {
    held_.emplace_back();
    EXPECT_EQ(MacroGetProperty(parent, name, held_.back()), S_OK);
    const MacroValue& v = held_.back();
    // The answer is the object's own address and not a place inside held_, so it stays good when
    // the vector grows and moves its values.
    return v.Type() == kMacroObject && v.payload.object != MacroNothing() ? v.payload.object : nullptr;
  }
  IUvraObject* Child(std::u16string_view name) { return Object(*control_->GetDocument()->GetDispatch(), name); }
  // Arguments are integers. Without them the plain value is read; the style tests pass 2 to ask
  // whether an item is set and 3 to ask for a font's second name.
  MacroValue Get(IUvraObject& object, std::u16string_view name, std::vector<std::int32_t> args = {}) {
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].SetLong(args[i]);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeGet, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  }
  void Put(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    EXPECT_EQ(MacroPutProperty(object, name, v), S_OK);
  }
  // Types the text at the caret through the Edit object.
  void Type(const std::u16string& text) {
    MacroStringRef s(text.c_str());
    MacroValue arg;
    arg.SetString(s);
    MacroValue r;
    // A fatal assertion in a helper ends the helper and not the test that called it. If typing
    // fails here, the test goes on without its text and later expectations fail too, so look at
    // the first failure.
    ASSERT_EQ(MacroCallByName(*Child(u"Edit"), u"Insert", kInvokeMethod, &arg, 1, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
  }
  // Unit i gets the size 100 + i and, from unit `boldFrom` on, bold.
  void SizeTheUnits(std::int32_t count) {
    // Each unit gets a size that names it: with a count of 6 the sizes run from 100 to 105, so a
    // size of 103 read back can only have come from unit 3. The other attributes keep their
    // defaults.
    std::vector<CharAttr> records(static_cast<std::size_t>(count), kDefaultCharAttr);
    for (std::int32_t i = 0; i < count; ++i) {
      records[static_cast<std::size_t>(i)].charSize = static_cast<std::uint16_t>(100 + i);
      records[static_cast<std::size_t>(i)].flags = kCharAttrMayDiffer;  // the record gives something
    }
    ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, count, records.data()), count);
  }
  // Column comes first and line second, both from 0: PlaceAt(3, 0) stands before the fourth unit
  // of the first line.
  void PlaceAt(std::int32_t column, std::int32_t line) { ASSERT_EQ(caret_->SetLocation(column, line, 0), 1); }

  TempSettingsHome home_;
  CEditCaret* caret_ = nullptr;
  std::vector<MacroValue> held_;
};

TEST_F(EditSetupMembersTest, EditSetupAnswersAndStoresItsSettingsByName) {
  IUvraObject* setup = Child(u"EditSetup");
  ASSERT_NE(setup, nullptr);
  CEditSetup& engineSetup = *control_->GetEditPublic()->GetSetup();
  EXPECT_EQ(Get(*setup, u"InsertMode").ToLong(), 1) << "insert at creation";
  // Each setting is put by name and then looked up in the engine as well as by name. Reading by
  // name alone would not notice a getter and a putter that were wrong in matching ways, such as
  // both leaving out the offset of 1.
  Put(*setup, u"InsertMode", 2);
  EXPECT_EQ(engineSetup.InsertMode(), CEditSetup::kOverwrite);
  EXPECT_EQ(Get(*setup, u"InsertMode").ToLong(), 2);
  Put(*setup, u"InsertMode", 1);
  EXPECT_EQ(Get(*setup, u"InputReference").ToLong(), 1);
  Put(*setup, u"InputReference", 3);
  EXPECT_EQ(caret_->InputReference(), 3);
  EXPECT_EQ(Get(*setup, u"InputReference").ToLong(), 3);
  EXPECT_FALSE(Get(*setup, u"ReplaceSelected").ToBool()) << "nothing sets it at creation";
  Put(*setup, u"ReplaceSelected", 1);
  EXPECT_TRUE(engineSetup.ReplaceSelected());
  // 3 has its lowest bit set and 2 has not, so the two puts show that the other bits are ignored.
  // A plain test for non-zero would take 2 as on.
  Put(*setup, u"HoldInputStyle", 3);
  EXPECT_NE(caret_->StateWord() & CEditCaret::kHoldInputStyle, 0u) << "the lowest bit";
  EXPECT_TRUE(Get(*setup, u"HoldInputStyle").ToBool());
  Put(*setup, u"HoldInputStyle", 2);
  EXPECT_FALSE(Get(*setup, u"HoldInputStyle").ToBool());
  static_cast<void>(Get(*setup, u"InputStyle"));  // the engine's input style is made on first use
  EXPECT_NE(engineSetup.GetInputStyle(), nullptr);
}

TEST_F(EditSetupMembersTest, InsertModeTwoTypesWithTheAttributesUnderTheCaret) {
  Type(u"abcdef");
  SizeTheUnits(6);
  IUvraObject* setup = Child(u"EditSetup");
  ASSERT_NE(setup, nullptr);
  // At column 3 the caret stands between c, size 102, and d, size 103, so the size tells which
  // neighbour was taken. Insert mode with reference 1 gives 102, overwriting or reference 2 gives
  // 103, and reference 3 gives 0, which is no size.
  PlaceAt(3, 0);
  // The caret does not move between the puts below, so each new size shows that the put itself
  // refreshed the input style.
  Put(*setup, u"InsertMode", 2);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 103) << "overwriting";
  Put(*setup, u"InsertMode", 1);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 102);
  Put(*setup, u"InputReference", 2);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 103);
  Put(*setup, u"InputReference", 1);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 102);
  Put(*setup, u"InputReference", 3);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 0);
}

TEST_F(EditSetupMembersTest, CursorPropertiesLiveInTheCaretState) {
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  Put(*cursor, u"StopLineEdge", 1);
  EXPECT_NE(caret_->StateWord() & CEditCaret::kStopLineEdge, 0u);
  EXPECT_TRUE(Get(*cursor, u"StopLineEdge").ToBool());
  Put(*cursor, u"FreeMode", 1);
  EXPECT_TRUE(Get(*cursor, u"FreeMode").ToBool());
  EXPECT_FALSE(Get(*cursor, u"AsSelectRange").ToBool());
  Put(*cursor, u"Visible", 0);
  EXPECT_FALSE(Get(*cursor, u"Visible").ToBool());
  Put(*cursor, u"Visible", 1);
  EXPECT_TRUE(Get(*cursor, u"Visible").ToBool());
  EXPECT_EQ(Get(*cursor, u"KeisenLinePosition").ToLong(), 1) << "outside caret mode 2";
  // The state word keeps the column unit in bits 4 and 5 and the line unit in bits 6 and 7. The
  // stored codes differ from the script's numbers: column unit 2 is kept as 1 and line unit 1 as
  // 2. Both the name and the bits are therefore checked.
  Put(*cursor, u"KeisenColumnUnit", 2);
  EXPECT_EQ(Get(*cursor, u"KeisenColumnUnit").ToLong(), 2);
  EXPECT_EQ((caret_->StateWord() >> 4) & 3u, 1u) << "unit 2 steps by half cells";
  Put(*cursor, u"KeisenLineUnit", 1);
  EXPECT_EQ(Get(*cursor, u"KeisenLineUnit").ToLong(), 1);
  EXPECT_EQ((caret_->StateWord() >> 6) & 3u, 2u);
  Type(u"abc");
  PlaceAt(0, 0);
  // The range is opened at column 0 and follows the caret to column 2. AsSelectRange is read while
  // it is still open and again after the cancel, so the property must track the range and not
  // merely remember that one was started.
  ASSERT_EQ(caret_->StartRange(kUnitCharacter), 1);
  PlaceAt(2, 0);
  caret_->FollowOpenRange();
  EXPECT_TRUE(Get(*cursor, u"AsSelectRange").ToBool()) << "a range is being made";
  caret_->CancelRanges(false, 4);
  EXPECT_FALSE(Get(*cursor, u"AsSelectRange").ToBool());
}

// An unknown tag kept from an imported page stands in the text as an element
// of type 74 whose first part is the tag; the host hears of it when the caret
// stands on the mark.
TEST_F(EditSetupMembersTest, TheCaretOnAnUnknownTagTellsTheHostTheTag) {
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  const std::u16string text = u"abcd\n";
  ASSERT_EQ(main->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  CElementEditor editor(main, control_->GetDocumentModel());
  // The tag is followed by a line break and 40 filler units. The event expected below carries
  // <blink> alone, so the test also shows that the host is told the text up to the break.
  const std::u16string tag = u"<blink>\n" + std::u16string(40, u'x');
  ASSERT_GT(editor.InsertElement(2, 74, 0x104404, 0, nullptr, 0, 0, CElementEditor::kPartVisible,
                                 static_cast<std::int32_t>(tag.size()), tag.data(), nullptr, nullptr),
            0);
  // Text and element went straight into the store, so the layout is reset before the caret is
  // placed by column and line.
  control_->GetLayoutManager()->Reset();
  const auto tagEvents = [&] {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventCursorOnUnknownTag) out.push_back(e.args);
    }
    // Clearing makes each call answer for what happened since the call before. The list is emptied
    // of other kinds of event as well.
    sink_.events.clear();
    return out;
  };
  // The element went in at position 2, behind a and b. Column 1 is therefore still on b, and
  // column 2 is the first unit of the tag's mark.
  PlaceAt(1, 0);
  EXPECT_TRUE(tagEvents().empty()) << "on b, before the tag";
  PlaceAt(4, 0);  // on the tag's third unit
  EXPECT_EQ(tagEvents(), (std::vector<std::vector<std::string>>{{"str:<blink>"}}));
  EXPECT_EQ(caret_->GetColumn(), 4);
}

TEST_F(EditSetupMembersTest, JumpFieldGoesFromFieldToFieldAndAnswersZero) {
  // "ab" numeral field "cd", then "ef" date field "gh": each field shows two characters.
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  const std::u16string text = u"abcd\nefgh\n";
  ASSERT_EQ(main->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  CElementEditor editor(main, control_->GetDocumentModel());
  // The later field goes in first. Position 7 lies between f and g in the text as it stands; with
  // the field at 2 already there, everything behind it would have moved on and 7 would be another
  // place.
  ASSERT_GT(editor.InsertElement(7, 51, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"34", nullptr, nullptr), 0);
  ASSERT_GT(editor.InsertElement(2, 50, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"12", nullptr, nullptr), 0);
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(caret_->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  const auto jump = [&](std::int32_t direct) {
    MacroValue arg;
    arg.SetLong(direct);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*cursor, u"JumpField", kInvokeMethod, &arg, 1, r), S_OK);
    EXPECT_EQ(r.Type(), kMacroLong);
    return r.ToLong();
  };
  const struct {
    std::int32_t direct;
    std::int32_t line, column;
  } steps[] = {
      {1, 0, 2}, {1, 1, 2},  // the numeral field, then the date field
      {1, 1, 2},             // none after it: the caret stays
      {2, 0, 2}, {2, 0, 2},  // back, and none before the first
      {3, 1, 2},             // the field written below
      {7, 1, 2},             // not a direction
  };
  for (const auto& s : steps) {
    // Because the answer is 0 in any case, the caret's line and column are what tell a jump from a
    // refusal.
    EXPECT_EQ(jump(s.direct), 0) << "the member answers 0 whether or not the caret moved";
    EXPECT_EQ(caret_->GetLine(), s.line) << s.direct;
    EXPECT_EQ(caret_->GetColumn(), s.column) << s.direct;
  }
}

TEST_F(EditSetupMembersTest, RuledLinePositionsGoToTheRuledLineController) {
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  ASSERT_EQ(caret_->GetKeisenController(), nullptr);
  Put(*cursor, u"KeisenLinePosition", 2);
  EXPECT_EQ(Get(*cursor, u"KeisenLinePosition").ToLong(), 1) << "without a controller nothing is set";
  // Edit mode 2 brings the ruled-line controller, so the put that had no effect above now reaches
  // its engine. The engine counts the halves from 0: a script's 1 is kept as 0, and 2 or 3 as 1.
  EXPECT_EQ(control_->SetEditMode(2), 1);
  ASSERT_NE(caret_->GetKeisenController(), nullptr);
  const CKeisenEngine& engine = *caret_->GetKeisenController()->GetEngine();
  Put(*cursor, u"KeisenLinePosition", 2);
  EXPECT_EQ(engine.LinePosition(), 1) << "any value but 1 is the second half";
  Put(*cursor, u"KeisenColumnPosition", 3);
  EXPECT_EQ(engine.ColumnPosition(), 1);
  Put(*cursor, u"KeisenLinePosition", 1);
  // The column was left at 1 by the put before. Setting the line back to 0 must not touch it,
  // which would show if both members wrote to the same place.
  EXPECT_EQ(engine.LinePosition(), 0);
  EXPECT_EQ(engine.ColumnPosition(), 1) << "each position has its own setter";
}

TEST_F(EditSetupMembersTest, CurrentCharacterStyleReadsTheUnitAtTheCaret) {
  Type(u"abcdef");
  SizeTheUnits(6);
  // Column 2 is on c, size 102, answered as 1.02 since sizes are stored in hundredths. The unit
  // before the caret would give 1.01, so the value also shows that the current character is the
  // one behind the caret's place.
  PlaceAt(2, 0);
  IUvraObject* current = Child(u"CurrentCharacter");
  ASSERT_NE(current, nullptr);
  IUvraObject* style = Object(*current, u"Style");
  ASSERT_NE(style, nullptr);
  IUvraObject* again = Object(*current, u"Style");
  EXPECT_EQ(style, again) << "made once and kept";
  EXPECT_DOUBLE_EQ(Get(*style, u"CharSize").ToDouble(), 1.02);
  // With 2 the member answers a state and not a size: 0 when the text sets the item, 1 when
  // nothing does. Mode 3 asks for a font's second name, so a size has no answer to it.
  const MacroValue sizeState = Get(*style, u"CharSize", {2});
  EXPECT_EQ(sizeState.Type(), kMacroLong);
  EXPECT_EQ(sizeState.ToLong(), 0) << "set";
  EXPECT_EQ(Get(*style, u"CharSize", {3}).Type(), kMacroEmpty);
  EXPECT_EQ(Get(*style, u"CharColor", {2}).ToLong(), 1) << "set nowhere";
  EXPECT_EQ(Get(*style, u"CharColor").Type(), kMacroLong) << "the colour in effect";
  EXPECT_EQ(Get(*style, u"VirtualFont", {2}).Type(), kMacroEmpty);
}

TEST_F(EditSetupMembersTest, ARangesCharacterStyleReadsOverItsUnits) {
  Type(u"abcdef");
  SizeTheUnits(6);
  // The callback tells the style where to read. The last two numbers are start and end, the end
  // not included: 1 and 4 cover units 1, 2 and 3 with sizes 101, 102 and 103. They differ, so the
  // state is Empty, while the plain read answers the last of them, 1.03.
  auto* style = new CCharStyle(*control_, CCharStyleReader::kOverRange, [](StyleSpan& out) {
    out = {0, 1, 4};
    return true;
  });
  IUvraObject& object = *style->GetDispatch();
  EXPECT_EQ(Get(object, u"CharSize", {2}).Type(), kMacroEmpty) << "three sizes: mixed";
  EXPECT_DOUBLE_EQ(Get(object, u"CharSize").ToDouble(), 1.03) << "the last unit's";
  EXPECT_EQ(Get(object, u"CharColor", {2}).ToLong(), 1);
  EXPECT_EQ(Get(object, u"StyleFormatName").Type(), kMacroEmpty) << "a range has no style format name";
  // The style was made with new, so the test gives up its reference itself. The dispatch reference
  // taken from it must not be used after this.
  style->ExternalRelease();
  // A callback that answers false means there is no range. The state is then Empty and not 1, as 1
  // would claim that a paragraph was read and had no style.
  auto* empty = new CParaStyleObject(*control_, CParaStyle::kOverRange, [](StyleSpan&) { return false; });
  EXPECT_EQ(Get(*empty->GetDispatch(), u"StyleFormatName", {2}).Type(), kMacroEmpty) << "no range, no read";
  empty->ExternalRelease();
}

// A character style of kind 0, as creation by class name makes it, has no
// target: with text and a caret to reach, its getters answer Empty, its puts
// change nothing and its methods answer false.
TEST_F(EditSetupMembersTest, ACharacterStyleOfNoKindReadsNothingAndChangesNothing) {
  Type(u"abcdef");
  SizeTheUnits(6);
  PlaceAt(2, 0);
  std::vector<CharAttr> before(6);
  ASSERT_EQ(testing::MainTextStore(*control_).ReadCharAttrs(0, 6, before.data()), 6);
  // The callback offers a good span over all six units, and the caret stands in the text. If the
  // style still reads and writes nothing, the reason must be its kind and not the want of a
  // target.
  auto* style = new CCharStyle(*control_, CCharStyleReader::kNone, [](StyleSpan& out) {
    out = {0, 0, 6};
    return true;
  });
  IUvraObject& object = *style->GetDispatch();
  // Used for failure messages. Cutting each unit to one byte is enough because the member names
  // are plain ASCII.
  const auto Narrow = [](const char16_t* m) {
    std::string out;
    for (; *m; ++m) out.push_back(static_cast<char>(*m));
    return out;
  };
  const struct {
    const char16_t* member;
    std::vector<std::int32_t> args;
  } reads[] = {{u"CharSize", {}}, {u"CharSize", {2}}, {u"UnderLine", {}}, {u"FontName", {3}}, {u"VirtualFont", {}},
               {u"StyleFormatName", {}}, {u"Parent", {}}};
  for (const auto& r : reads) EXPECT_EQ(Get(object, r.member, r.args).Type(), kMacroEmpty) << Narrow(r.member);
  for (const char16_t* member : {u"CharSize", u"UnderLine", u"CharColor", u"Bold"}) Put(object, member, 3);
  // The pair (2, 1) is what removes an attribute when it is put to a style of another kind. The
  // same two values then serve as the arguments of both methods, which must answer the Bool false
  // and not Empty.
  MacroValue removal[2];
  removal[0].SetLong(2);
  removal[1].SetLong(1);
  MacroValue none;
  EXPECT_EQ(MacroCallByName(object, u"UnderLine", kInvokePut, removal, 2, none), S_OK);
  for (const char16_t* method : {u"SetCharAttribute", u"CancelCharAttribute"}) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, method, kInvokeMethod, removal, 2, r), S_OK);
    EXPECT_EQ(r.Type(), kMacroBool) << Narrow(method);
    EXPECT_FALSE(r.ToBool()) << Narrow(method);
  }
  std::vector<CharAttr> after(6);
  ASSERT_EQ(testing::MainTextStore(*control_).ReadCharAttrs(0, 6, after.data()), 6);
  // Whole records are compared, so a write to any field of the six units would show, not just to
  // the members named above.
  EXPECT_EQ(after, before);
  style->ExternalRelease();
}

TEST_F(EditSetupMembersTest, FontNameWithModeThreeIsTheFontsSecondNameAtTheCaretAndOverARange) {
  Type(u"abcdef");
  CFontTable& fonts = *control_->GetDocumentModel()->GetFontTable();
  std::int16_t font = -1;
  // The font is registered under its full name, face and style parted by a comma. The plain
  // FontName answers the face alone and mode 3 the whole name, so the two reads below must differ.
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(font, u"Times New Roman,標準"));
  std::vector<CharAttr> records(6, kDefaultCharAttr);
  for (auto& r : records) r.fontId = static_cast<std::uint16_t>(font);
  ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
  PlaceAt(2, 0);
  IUvraObject* current = Child(u"CurrentCharacter");
  ASSERT_NE(current, nullptr);
  IUvraObject* style = Object(*current, u"Style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(Text(Get(*style, u"FontName")), u"Times New Roman");
  EXPECT_EQ(Text(Get(*style, u"FontName", {3})), u"Times New Roman,標準") << "the name its variants are made from";
  // Units 1 to 3 all have the same font, so the range can answer a name where units with different
  // fonts would be mixed.
  auto* range = new CCharStyle(*control_, CCharStyleReader::kOverRange, [](StyleSpan& out) {
    out = {0, 1, 4};
    return true;
  });
  EXPECT_EQ(Text(Get(*range->GetDispatch(), u"FontName", {3})), u"Times New Roman,標準");
  EXPECT_EQ(Text(Get(*range->GetDispatch(), u"FontName")), u"Times New Roman");
  range->ExternalRelease();
  // The input style answers the same name for the font the caret's text has.
  IUvraObject* setup = Child(u"EditSetup");
  ASSERT_NE(setup, nullptr);
  IUvraObject* input = Object(*setup, u"InputStyle");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(Text(Get(*input, u"FontName", {3})), Text(Get(*style, u"FontName", {3})));
}

TEST_F(EditSetupMembersTest, CurrentParagraphRankAndStyleName) {
  Type(u"abc");
  CTextStore& main = testing::MainTextStore(*control_);
  std::int32_t delta = 0;
  // The leading 3 is the rank that the paragraph must answer below.
  const char16_t rank[] = {3, 0xFFFF};
  ASSERT_EQ(SetParagraphRecord(main, 0, 80, 2, rank, nullptr, delta), 1);
  CStyleTable* styles = control_->GetDocumentModel()->GetStyleTable();
  ASSERT_NE(styles, nullptr);
  PlaceAt(1, 0);
  IUvraObject* paragraph = Child(u"CurrentParagraph");
  ASSERT_NE(paragraph, nullptr);
  EXPECT_EQ(Get(*paragraph, u"Rank").ToLong(), 3);
  IUvraObject* style = Object(*paragraph, u"Style");
  ASSERT_NE(style, nullptr);
  // A missing style name is Empty with state 1. CommentLine behaves otherwise: without a record of
  // its own it still answers the Long 0, so its type is checked along with its value.
  EXPECT_EQ(Get(*style, u"StyleFormatName").Type(), kMacroEmpty) << "the paragraph has no style";
  EXPECT_EQ(Get(*style, u"StyleFormatName", {2}).ToLong(), 1);
  EXPECT_EQ(Get(*style, u"CommentLine").Type(), platform::kMacroLong) << "not a comment line: 0";
  EXPECT_EQ(Get(*style, u"CommentLine").ToLong(), 0);
  EXPECT_NE(Object(*style, u"CharStyle"), nullptr);
}

TEST_F(EditSetupMembersTest, MovingOntoOtherAttributesTellsTheHostWhatChanged) {
  Type(u"abcdef");
  std::vector<CharAttr> records(6, kDefaultCharAttr);
  records[3].charSize = 200;  // d is larger; the others are alike
  ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
  const auto presentChanges = [&] {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventPresentStyleChanged) out.push_back(e.args);
    }
    sink_.events.clear();
    return out;
  };
  PlaceAt(1, 0);
  static_cast<void>(presentChanges());  // from wherever the caret stood before
  // c has the same attributes as b, so a move alone must not be reported. The next move goes onto
  // d, whose size is 200.
  PlaceAt(2, 0);
  EXPECT_TRUE(presentChanges().empty()) << "the same attributes";
  PlaceAt(3, 0);
  const auto changes = presentChanges();
  ASSERT_EQ(changes.size(), 1u);
  // The event has three flags, and the middle one stands for the size.
  EXPECT_EQ(changes[0], (std::vector<std::string>{"bool:0", "bool:1", "bool:0"})) << "only the size";
}

TEST_F(EditSetupMembersTest, TheInputStyleTellsTheHostWhichOfItsItemsChanged) {
  Type(u"abcdef");
  std::vector<CharAttr> records(6, kDefaultCharAttr);
  records[3].charSize = 200;
  records[3].charColor = 0xFF;
  ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
  const auto inputChanges = [&] {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventInputStyleChanged) out.push_back(e.args);
    }
    sink_.events.clear();
    return out;
  };
  PlaceAt(3, 0);
  static_cast<void>(inputChanges());  // from wherever the caret stood before
  // In insert mode typed text takes the unit before the caret: c at column 3, d at column 4. This
  // one step brings in d's size and colour together, so two of the 16 flags are set, 1 for the
  // size and 13 for the colour.
  PlaceAt(4, 0);  // typed text now takes d's attributes
  auto changes = inputChanges();
  ASSERT_EQ(changes.size(), 1u);
  std::vector<std::string> expected(16, "bool:0");
  expected[1] = expected[13] = "bool:1";  // Point and CharColor
  EXPECT_EQ(changes[0], expected);
  // A held input style keeps its size (and ratios and font); the rest follows the text.
  IUvraObject* setup = Child(u"EditSetup");
  ASSERT_NE(setup, nullptr);
  Put(*setup, u"HoldInputStyle", 1);
  static_cast<void>(inputChanges());
  // Before column 6 stands f, which has neither size nor colour of its own. An input style that is
  // not held would lose both; held, it keeps the size of 200 and drops the colour, so flag 13 is
  // set and flag 1 is not.
  PlaceAt(6, 0);
  changes = inputChanges();
  ASSERT_EQ(changes.size(), 1u);
  std::vector<std::string> colourOnly(16, "bool:0");
  colourOnly[13] = "bool:1";
  EXPECT_EQ(changes[0], colourOnly) << "the size is held";
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charSize, 200);
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record().charColor, 0xFFFFFFFFu);
}

// The input style of a control that has not made its window changes as the
// caret moves and as a macro puts to it, but the host hears of it only from a
// control with its window.
TEST_F(EditSetupMembersTest, OnlyAControlWithItsWindowTellsTheHostOfInputStyleChanges) {
  CVantorControl* bare = NewVantorControl();
  RecordingSink bareSink;
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(bare->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&bareSink, &cookie), S_OK);
  // The interface was needed for Advise alone, so the reference that QueryInterface gave is
  // returned at once. The control itself stays alive through bare.
  source->Release();
  // There is no window to set things going, so the engine and the edit mode are brought up by
  // hand.
  bare->CreateEngine();
  ASSERT_NE(bare->GetEditPublic(), nullptr) << "an engine without a window";
  EXPECT_EQ(bare->SetEditMode(1), 1) << "as its window would have";

  struct Case {
    const char* name;
    CVantorControl* control;
    RecordingSink* sink;
    std::size_t told;  // events per change
  };
  // Both controls go through the same steps and must end with the same style values. They differ
  // in one number, the events per change: 1 with a window, 0 without.
  for (const Case& c : {Case{"with its window", control_, &sink_, 1}, Case{"without one", bare, &bareSink, 0}}) {
    // A list for each pass and not held_: bare is released at the end of this test, before
    // TearDown would clear held_, and the values referring to its objects must be gone by then.
    std::vector<MacroValue> held;
    const auto object = [&](IUvraObject& parent, std::u16string_view name) -> IUvraObject* {
      held.emplace_back();
      EXPECT_EQ(MacroGetProperty(parent, name, held.back()), S_OK) << c.name;
      const MacroValue& v = held.back();
      return v.Type() == kMacroObject && v.payload.object != MacroNothing() ? v.payload.object : nullptr;
    };
    IUvraObject& document = *c.control->GetDocument()->GetDispatch();
    IUvraObject* edit = object(document, u"Edit");
    IUvraObject* cursor = object(document, u"Cursor");
    IUvraObject* setup = object(document, u"EditSetup");
    ASSERT_TRUE(edit && cursor && setup) << c.name;
    IUvraObject* style = object(*setup, u"InputStyle");
    ASSERT_NE(style, nullptr) << c.name;
    const std::u16string text = u"abcdef";
    MacroStringRef s(text.c_str());
    MacroValue arg;
    arg.SetString(s);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(*edit, u"Insert", kInvokeMethod, &arg, 1, r), S_OK) << c.name;
    std::vector<CharAttr> records(6, kDefaultCharAttr);
    records[3].charSize = 200;
    ASSERT_EQ(testing::MainTextOf(*c.control), text) << c.name;
    ASSERT_EQ(testing::MainTextStore(*c.control).WriteCharAttrs(0, 6, records.data()), 6);
    const auto told = [&] {
      std::size_t n = 0;
      for (const auto& e : c.sink->events) n += e.dispid == kEventInputStyleChanged ? 1 : 0;
      c.sink->events.clear();
      return n;
    };
    // Script columns count from 1. Column 4 stands before d and column 5 after it, where typed
    // text takes d's size of 200, answered as 2.0.
    Put(*cursor, u"Column", 4);
    static_cast<void>(told());
    Put(*cursor, u"Column", 5);  // typed text now takes d's size
    EXPECT_DOUBLE_EQ(Get(*style, u"CharSize").ToDouble(), 2.0) << c.name << ": taken at the caret";
    EXPECT_EQ(Get(*style, u"CharSize", {2}).ToLong(), 0) << c.name;
    EXPECT_EQ(told(), c.told) << c.name << ": a caret move";
    // 3.5 differs from the 2.0 taken at the caret, so the put is a real change. Putting the same
    // size again would fire nothing even with a window.
    MacroValue size;
    size.SetDouble(3.5);
    EXPECT_EQ(MacroPutProperty(*style, u"CharSize", size), S_OK);
    EXPECT_DOUBLE_EQ(Get(*style, u"CharSize").ToDouble(), 3.5) << c.name << ": stored either way";
    EXPECT_EQ(told(), c.told) << c.name << ": a put";
  }
  bare->Release();
}

TEST_F(EditSetupMembersTest, AnOperationOtherThanAnAttributeOneCompletesTheComposition) {
  CImeContext* input = control_->GetImeContext();
  ASSERT_NE(input, nullptr);
  // An open composition is needed first, as the test is about which operations finish it.
  // Operation 5 answers 0 and leaves it open, while 110 answers 1 and completes it.
  ASSERT_TRUE(platform::ImeCompose(control_->Window(), u"かな", {0, 0}, 2));
  ASSERT_TRUE(input->HasComposition());
  EXPECT_EQ(caret_->RunAttributeOperation(5, 0), 0);
  EXPECT_TRUE(input->HasComposition()) << "5 changes attributes at once";
  // The comment line as the caret's paragraph keeps it: its value and state.
  const auto commentLine = [&] {
    // Value and state are read as a pair because the value alone is not enough. (0, 1) means the
    // paragraph has no record, (0, 0) that it has one saying 0, and (1, 0) that it is a comment
    // line.
    AttributeRead read;
    ReadParagraphAttribute(*control_->GetEditPublic(), caret_->GetPartNumber(), caret_->GetLine(), caret_->GetLine(),
                           111, read);
    return std::make_pair(read.value.ToLong(), static_cast<std::int32_t>(read.state));
  };
  EXPECT_EQ(commentLine(), std::make_pair(0, 1)) << "no comment line of its own";
  EXPECT_EQ(caret_->RunAttributeOperation(110, 1), 1) << "the paragraph attribute writer wrote it";
  EXPECT_FALSE(input->HasComposition());
  EXPECT_EQ(platform::ImeGetContextState(input->OwnContext()).composition, u"") << "finished by the input method";
  EXPECT_EQ(commentLine(), std::make_pair(1, 0));
  EXPECT_EQ(caret_->RunAttributeOperation(110, 0), 1);
  EXPECT_EQ(commentLine(), std::make_pair(0, 0)) << "an own record of 0";
  EXPECT_EQ(caret_->RunAttributeOperation(111, 0), 0) << "no other operation is written here";
  // IParagrapghStyle.CommentLine puts through operation 110 at the caret.
  IUvraObject* current = Child(u"CurrentParagraph");
  ASSERT_NE(current, nullptr);
  IUvraObject* style = Object(*current, u"Style");
  ASSERT_NE(style, nullptr);
  // A put of 2 reads back as 1: the script's number serves as a switch and is not kept as it is.
  Put(*style, u"CommentLine", 2);
  EXPECT_EQ(commentLine(), std::make_pair(1, 0));
}

// ---- The input style object ----------------------------------------------------------

class InputStyleObjectTest : public EditSetupMembersTest {
 protected:
  void SetUp() override {
    EditSetupMembersTest::SetUp();
    Type(u"abcdef");
    // The text: size 2.5 mm and nothing else.
    std::vector<CharAttr> records(6, kDefaultCharAttr);
    // All six units get the same size, so the pending size of 250 does not depend on which
    // neighbour of the caret it was taken from.
    for (auto& r : records) r.charSize = 250;
    ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
    PlaceAt(2, 0);
    IUvraObject* setup = Child(u"EditSetup");
    ASSERT_NE(setup, nullptr);
    style_ = Object(*setup, u"InputStyle");
    ASSERT_NE(style_, nullptr);
    // Typing and placing the caret have fired events of their own. Dropping them here lets the
    // first Events call of a test see just what the test did.
    sink_.events.clear();
  }
  // The reference is to the engine's own record and follows later changes. A test that needs the
  // state from before must copy it.
  const CharAttr& Pending() { return control_->GetEditPublic()->GetSetup()->GetInputStyle()->Record(); }
  // Puts (mode, value) to a member.
  void PutMode(std::u16string_view name, std::int32_t mode, std::int32_t value) {
    // The mode goes before the value. In mode 2 the value is a command: 1 removes the item, while
    // 2 and 3 make a font slot follow another one.
    MacroValue args[2];
    args[0].SetLong(mode);
    args[1].SetLong(value);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*style_, name, kInvokePut, args, 2, r), S_OK);
  }
  void PutDouble(std::u16string_view name, double value) {
    MacroValue v;
    v.SetDouble(value);
    EXPECT_EQ(MacroPutProperty(*style_, name, v), S_OK);
  }
  // Steps through the presets of the input size: 1 goes on, 2 goes back, and 4 switches between
  // full and half width.
  void Shift(std::int32_t how) {
    MacroValue arg;
    arg.SetLong(how);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*style_, u"xovShiftRuredInputSize", kInvokeMethod, &arg, 1, r), S_OK);
  }
  // Answers the events of one kind but empties the whole list. Events of another kind from the
  // same step are lost with it, so a test that needs two kinds must read the sink itself.
  std::vector<std::vector<std::string>> Events(std::int32_t dispid) {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == dispid) out.push_back(e.args);
    }
    sink_.events.clear();
    return out;
  }
  IUvraObject* style_ = nullptr;
};

TEST_F(InputStyleObjectTest, CharSizeIsPendingOrComesFromTheTextAtTheCaret) {
  EXPECT_DOUBLE_EQ(Get(*style_, u"CharSize").ToDouble(), 2.5) << "taken from the text at the caret";
  EXPECT_EQ(Get(*style_, u"CharSize", {2}).ToLong(), 0) << "the record holds a size";
  // Sizes are kept in hundredths, so 3.5 becomes 350.
  PutDouble(u"CharSize", 3.5);
  EXPECT_EQ(Pending().charSize, 350);
  EXPECT_DOUBLE_EQ(Get(*style_, u"CharSize").ToDouble(), 3.5);
  auto events = Events(kEventInputStyleChanged);
  ASSERT_EQ(events.size(), 1u);
  // The event carries 16 flags, one to an item, and the size has index 1. Comparing the whole list
  // shows that no other item was reported with it.
  std::vector<std::string> point(16, "bool:0");
  point[1] = "bool:1";
  EXPECT_EQ(events[0], point);
  PutDouble(u"CharSize", 3.5);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty()) << "the same size fires nothing";
  // Removal leaves 0 in the record, which means no size. The state then becomes 1, and the plain
  // read falls back to the text at the caret with its 2.5.
  PutMode(u"CharSize", 2, 1);
  EXPECT_EQ(Pending().charSize, 0);
  EXPECT_EQ(Get(*style_, u"CharSize", {2}).ToLong(), 1);
  EXPECT_DOUBLE_EQ(Get(*style_, u"CharSize").ToDouble(), 2.5) << "the text's size again";
  EXPECT_EQ(Events(kEventInputStyleChanged).size(), 1u) << "a removed size is always told";
  // None of these three puts may leave a trace: the mode is unknown, the second size is negative,
  // and 1e9 would be 1e11 in hundredths, far above the 65535 that 16 bits hold. The record was
  // emptied just before, so a stored value would show.
  PutMode(u"CharSize", 5, 1);  // a mode no put accepts
  PutDouble(u"CharSize", -1.0);
  PutDouble(u"CharSize", 1e9);
  EXPECT_EQ(Pending().charSize, 0) << "nothing a 16-bit size cannot hold is stored";
  EXPECT_EQ(Get(*style_, u"CharSize", {3}).Type(), kMacroEmpty) << "names are for the font items";
  EXPECT_EQ(Get(*style_, u"CharSize", {7}).Type(), kMacroEmpty);
}

TEST_F(InputStyleObjectTest, EveryAttributeItemIsSetReadAndRemovedByName) {
  // Each row gives a member, the value put, the event flag it must set and a look at the stored
  // bits. The bits are checked separately because some values are stored in another form:
  // CharAdjustment 1 is kept as 2, Reverse 1 as 2 and AsideDot 2 as 3.
  struct Case {
    std::u16string_view name;
    std::int32_t value;
    int event;  // xovInputStyleChanged's item, -1 none
    // The four line decorations share one field, four bits to each, and each has a flag bit of its
    // own from 0x10 to 0x80. Their checks ask for both the kind and the flag.
    std::function<bool(const CharAttr&)> stored;
  } cases[] = {
      {u"CharAdjustment", 1, -1, [](const CharAttr& r) { return (r.flags & 0x3u) == 2; }},
      {u"CharVRatio", 150, -1, [](const CharAttr& r) { return r.vertRatio == 150; }},
      {u"CharHRatio", 50, -1, [](const CharAttr& r) { return r.horzRatio == 50; }},
      {u"Italic", 1, 3, [](const CharAttr& r) { return ((r.flags >> 28) & 0x3u) == 1; }},
      {u"Bold", 1, 2, [](const CharAttr& r) { return ((r.flags >> 26) & 0x3u) == 1; }},
      {u"UnderLine", 2, 5, [](const CharAttr& r) { return (r.decoration & 0xF) == 2 && (r.flags & 0x10); }},
      {u"Pattern", 7, 6, [](const CharAttr& r) { return r.pattern == 7; }},
      {u"UpperLine", 3, 7, [](const CharAttr& r) { return ((r.decoration >> 4) & 0xF) == 3 && (r.flags & 0x20); }},
      {u"StrikeThrough", 1, 8, [](const CharAttr& r) { return ((r.decoration >> 8) & 0xF) == 1 && (r.flags & 0x40); }},
      {u"CharBorder", 4, 9, [](const CharAttr& r) { return ((r.decoration >> 12) & 0xF) == 4 && (r.flags & 0x80); }},
      {u"OpenFaceEdge", 2, 10, [](const CharAttr& r) { return r.openFaceEdge == 2; }},
      {u"OpenFacePattern", 5, -1, [](const CharAttr& r) { return r.openFacePattern == 5; }},
      {u"Reverse", 1, 11, [](const CharAttr& r) { return ((r.flags >> 2) & 0x3u) == 2; }},
      {u"RotateAngle", 90, 12, [](const CharAttr& r) { return r.rotateAngle == 90; }},
      {u"CharColor", 0x00FF00, 13, [](const CharAttr& r) { return r.charColor == 0x00FF00u; }},
      {u"Shadow", 3, 14, [](const CharAttr& r) { return r.shadow == 3; }},
      {u"ShadowColor", 0x123456, -1, [](const CharAttr& r) { return r.shadowColor == 0x123456u; }},
      {u"AsideDot", 2, 15, [](const CharAttr& r) { return ((r.flags >> 24) & 0x3u) == 3; }},
      {u"DecoColor", 0x0000FF, -1, [](const CharAttr& r) { return r.decoColor == 0x0000FFu; }},
  };
  for (const Case& c : cases) {
    const std::string name(c.name.begin(), c.name.end());
    EXPECT_EQ(Get(*style_, c.name, {2}).ToLong(), 1) << name << ": the text has none";
    Put(*style_, c.name, c.value);
    EXPECT_TRUE(c.stored(Pending())) << name;
    // This bit marks that the record gives something at all, so each put has to set it along with
    // its own item.
    EXPECT_NE(Pending().flags & kCharAttrMayDiffer, 0u) << name;
    EXPECT_EQ(Get(*style_, c.name).ToLong(), c.value) << name;
    EXPECT_EQ(Get(*style_, c.name, {2}).ToLong(), 0) << name;
    auto events = Events(kEventInputStyleChanged);
    if (c.event < 0) {
      EXPECT_TRUE(events.empty()) << name;
    } else {
      ASSERT_EQ(events.size(), 1u) << name;
      std::vector<std::string> one(16, "bool:0");
      one[static_cast<std::size_t>(c.event)] = "bool:1";
      EXPECT_EQ(events[0], one) << name;
    }
    // Each round ends by removing what it put, so the next member starts from state 1 and an event
    // can be laid to that member alone.
    PutMode(c.name, 2, 1);
    EXPECT_FALSE(c.stored(Pending())) << name;
    EXPECT_EQ(Get(*style_, c.name, {2}).ToLong(), 1) << name << " removed";
    EXPECT_EQ(Events(kEventInputStyleChanged).size(), c.event < 0 ? 0u : 1u) << name << ": a pending one is told";
  }
  // Bold and italic: 1 is on, any other value off.
  Put(*style_, u"Bold", 5);
  // The two bits have three meanings here: 1 is on, 3 is off and 0 is not set. Off is therefore a
  // pending attribute with state 0, unlike a removed one with state 1.
  EXPECT_EQ((Pending().flags >> 26) & 0x3u, 3u);
  EXPECT_EQ(Get(*style_, u"Bold").ToLong(), 0);
  EXPECT_EQ(Get(*style_, u"Bold", {2}).ToLong(), 0) << "off is held too";
}

TEST_F(InputStyleObjectTest, MembersWithoutAnAttributeKeepAndAnswerNothing) {
  // A copy, since Pending refers to the live record, which would compare equal to itself whatever
  // the puts did.
  const CharAttr before = Pending();
  for (std::u16string_view name : {u"SlantVAngle", u"SlantHAngle", u"BoldEdge", u"AbsCharSpace", u"RelCharSpace",
                                   u"AbsBaseShift", u"RelBaseShift", u"Closeness", u"ProhibitDivide",
                                   u"KanaFontName", u"NumericFontName"}) {
    Put(*style_, name, 5);
    EXPECT_EQ(Get(*style_, name).Type(), kMacroEmpty) << std::string(name.begin(), name.end());
  }
  EXPECT_EQ(Pending(), before);
  IUvraObject* parent = Object(*style_, u"Parent");
  EXPECT_EQ(parent, Child(u"EditSetup")) << "the edit setup object";
}

TEST_F(InputStyleObjectTest, FontNamesGoIntoTheSlotsOfTheScriptsTheFontServes) {
  const auto putText = [&](std::u16string_view name, const char16_t* text) {
    MacroStringRef s(text);
    MacroValue v;
    v.SetString(s);
    EXPECT_EQ(MacroPutProperty(*style_, name, v), S_OK);
  };
  const CInputStyle& engineStyle = *control_->GetEditPublic()->GetSetup()->GetInputStyle();
  EXPECT_EQ(Get(*style_, u"FontName", {2}).ToLong(), 1) << "no font of its own";
  EXPECT_EQ(Get(*style_, u"FontName").Type(), kMacroEmpty) << "nor has the text one";
  // Italic is put first so that the font has something to take away. Its own event is dropped,
  // which leaves the removal as the one change to be told.
  Put(*style_, u"Italic", 1);
  static_cast<void>(Events(kEventInputStyleChanged));
  putText(u"FontName", u"Times New Roman");
  // A Roman face: the Roman and numeric slots take it, the Japanese and kana ones stay empty.
  const CInputStyle::FontSlots& slots = engineStyle.Slots();
  const std::uint16_t font = Pending().fontId;
  ASSERT_NE(font, CInputStyle::kNoFont);
  EXPECT_EQ(slots.fonts[CInputStyle::kSlotRoman], font);
  EXPECT_EQ(slots.fonts[CInputStyle::kSlotNumeric], font);
  EXPECT_EQ(slots.fonts[CInputStyle::kSlotJapanese], CInputStyle::kNoFont);
  EXPECT_EQ(slots.fonts[CInputStyle::kSlotKana], CInputStyle::kNoFont);
  EXPECT_EQ((Pending().flags >> 28) & 0x3u, 0u) << "a font brings its own style: italic went";
  auto events = Events(kEventInputStyleChanged);
  ASSERT_EQ(events.size(), 1u) << "only the removed italic is told";
  EXPECT_EQ(events[0][3], "bool:1");
  EXPECT_EQ(Text(Get(*style_, u"FontName")), u"Times New Roman") << "the caret's text is Roman";
  EXPECT_EQ(Get(*style_, u"FontName", {2}).ToLong(), 0);
  EXPECT_EQ(Text(Get(*style_, u"FontName", {3})), u"Times New Roman,標準") << "the second name";
  EXPECT_EQ(Text(Get(*style_, u"RomanFontName")), u"Times New Roman");
  EXPECT_EQ(Get(*style_, u"RomanFontName", {2}).ToLong(), 0) << "its own font";
  EXPECT_EQ(Get(*style_, u"JapaneseFontName", {2}).ToLong(), 1);
  EXPECT_EQ(Get(*style_, u"JapaneseFontName").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*style_, u"FontName", {5}).Type(), kMacroEmpty);

  // A style phrase changes the style and leaves the font.
  putText(u"FontName", u"不変,太字");
  EXPECT_EQ(Pending().fontId, font);
  EXPECT_EQ((Pending().flags >> 26) & 0x3u, 1u) << "bold on";

  // Typed Roman letters and digits take the font; Japanese text has none of its own.
  ASSERT_EQ(control_->GetEditPublic()->InsertTypedText(u"a1漢", 3), 1);
  std::array<CharAttr, 3> typed{};
  ASSERT_EQ(testing::MainTextStore(*control_).ReadCharAttrs(2, 3, typed.data()), 3);
  EXPECT_EQ(typed[0].fontId, font);
  EXPECT_EQ(typed[1].fontId, font);
  EXPECT_EQ(typed[2].fontId, CInputStyle::kNoFont);
  EXPECT_EQ((typed[2].flags >> 26) & 0x3u, 1u) << "the rest of the record as pending";
  // Typing has moved the caret on. Going back to 2 takes the record from b, which has no font, so
  // the pending font must be gone before the slots are tried one by one.
  PlaceAt(2, 0);
  ASSERT_EQ(Pending().fontId, CInputStyle::kNoFont) << "back where the text has no font";

  // The Japanese slot by name, then the kana and numeric slots follow others.
  static_cast<void>(Events(kEventInputStyleChanged));
  putText(u"RomanFontName", u"Arial");
  const std::uint16_t arial = engineStyle.Slots().fonts[CInputStyle::kSlotRoman];
  ASSERT_NE(arial, CInputStyle::kNoFont);
  events = Events(kEventInputStyleChanged);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0][0], "bool:1") << "Font";
  // A font that cannot serve the script is refused: the slot stays empty, although the call itself
  // succeeds.
  putText(u"JapaneseFontName", u"Arial");
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotJapanese], CInputStyle::kNoFont) << "Arial cannot serve Japanese";
  putText(u"JapaneseFontName", u"ＭＳ 明朝");
  const std::uint16_t mincho = engineStyle.Slots().fonts[CInputStyle::kSlotJapanese];
  ASSERT_NE(mincho, CInputStyle::kNoFont);
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotKana], mincho) << "kana follows the Japanese slot";
  PutMode(u"KanaFontName", 2, 3);
  EXPECT_EQ(engineStyle.Slots().markers[CInputStyle::kSlotKana], CInputStyle::kSameAsJapanese) << "3 is refused for kana";
  // The value 3 ties the numeric slot to the Roman one. The marker records the tie, so the slot
  // has to change with Roman later on and not just hold Arial now.
  PutMode(u"NumericFontName", 2, 3);
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotNumeric], arial);
  EXPECT_EQ(engineStyle.Slots().markers[CInputStyle::kSlotNumeric], CInputStyle::kSameAsRoman);
  // The value 2 ties Roman to the Japanese slot. Numeric already follows Roman, so the one put
  // changes both, and mincho reaches numeric through the chain.
  PutMode(u"RomanFontName", 2, 2);
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotRoman], mincho) << "Roman follows the Japanese slot";
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotNumeric], mincho) << "and numeric follows Roman";
  EXPECT_EQ(Get(*style_, u"RomanFontName", {2}).ToLong(), 2) << "the same as the Japanese slot";
  EXPECT_EQ(Get(*style_, u"KanaFontName").Type(), kMacroEmpty) << "a put only";

  // Removal: one slot, then all.
  PutMode(u"JapaneseFontName", 2, 1);
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotRoman], CInputStyle::kNoFont) << "its followers go too";
  PutMode(u"FontName", 2, 1);
  EXPECT_EQ(engineStyle.Slots(), CInputStyle::FontSlots{});
  EXPECT_EQ(Pending().fontId, CInputStyle::kNoFont);
  EXPECT_EQ(Get(*style_, u"FontName", {2}).ToLong(), 1);
}

TEST_F(InputStyleObjectTest, TypingInAFontOtherThanTheCaretsTellsTheHostOfTheFont) {
  // Held, the input style keeps its font wherever the caret goes.
  IUvraObject* setup = Child(u"EditSetup");
  ASSERT_NE(setup, nullptr);
  Put(*setup, u"HoldInputStyle", 1);
  MacroStringRef name(u"Times New Roman");
  MacroValue v;
  v.SetString(name);
  ASSERT_EQ(MacroPutProperty(*style_, u"RomanFontName", v), S_OK);
  ASSERT_NE(Pending().fontId, CInputStyle::kNoFont);
  CEditPublic* engine = control_->GetEditPublic();
  // This letter sets the scene: it leaves a character with the Roman font before the caret, and
  // its events are dropped. The test is about the units typed after it.
  ASSERT_EQ(engine->InsertTypedText(u"a", 1), 1);
  static_cast<void>(Events(kEventInputStyleChanged));

  // The caret stands after the Roman letter; a Japanese one takes no font of its own.
  ASSERT_EQ(engine->InsertTypedText(u"漢", 1), 1);
  auto events = Events(kEventInputStyleChanged);
  ASSERT_EQ(events.size(), 1u);
  std::vector<std::string> expected(16, "bool:0");
  expected[0] = expected[2] = expected[3] = "bool:1";  // Font, Bold, Italic
  EXPECT_EQ(events[0], expected);
  // After it the caret's character has no font: nothing to tell.
  ASSERT_EQ(engine->InsertTypedText(u"b", 1), 1);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty());
  // The same font as the caret's character.
  ASSERT_EQ(engine->InsertTypedText(u"c", 1), 1);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty());
}

TEST_F(InputStyleObjectTest, InputSizePresetsBySizeAndByShift) {
  // 7 is a preset and is kept as it is. 9 is none, so it ends as 8, the preset for ratios that fit
  // no other.
  Put(*style_, u"xovRuredInputSize", 7);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 7) << "half width";
  Put(*style_, u"xovRuredInputSize", 9);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 8) << "any other value: the free ratios";

  ASSERT_EQ(MacroPutProperty(*control_->GetDispatch(), u"RuredMode", [] {
              MacroValue v;
              v.SetLong(1);
              return v;
            }()),
            S_OK);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 1) << "full width on entering";
  // Presets 5 and 6 have the same ratios, 50 and 50, and differ in the base position alone. The
  // flags keep it in the two bits under 0xC00, one higher than the position: position 0 gives
  // 0x400 and position 2 gives 0xC00.
  Put(*style_, u"xovRuredInputSize", 6);  // the lower quarter
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 6);
  EXPECT_EQ(Pending().horzRatio, 50);
  EXPECT_EQ(Pending().vertRatio, 50);
  EXPECT_EQ(Pending().flags & 0xC00u, 0x400u) << "base position 0";
  Put(*style_, u"xovRuredInputSize", 5);  // the upper quarter
  EXPECT_EQ(Pending().flags & 0xC00u, 0xC00u) << "base position 2";

  // From 1 the toggle goes to 7, half width, and back again. It is no plain swap of two values,
  // though: from 2, double width, it goes to 1 and not to 7.
  Put(*style_, u"xovRuredInputSize", 1);
  Shift(4);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 7);
  EXPECT_EQ(Pending().horzRatio, 50);
  Shift(4);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 1);
  Put(*style_, u"xovRuredInputSize", 2);
  Shift(4);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 1) << "from double width the toggle gives full width";

  // A ratio of its own makes the free preset, which the host is told.
  sink_.events.clear();
  Put(*style_, u"CharHRatio", 150);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 8);
  EXPECT_FALSE(Events(kEventRuredCharScaleChanged).empty());
  // Choosing full width sets the ratio to 100 but does not forget the free one. The next step
  // therefore passes through 8, with 150 and 100 in the record, before it reaches 2.
  Put(*style_, u"xovRuredInputSize", 1);
  EXPECT_EQ(Pending().horzRatio, 100);
  Shift(1);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 8) << "the free ratios come after full width";
  EXPECT_EQ(Pending().horzRatio, 150);
  EXPECT_EQ(Pending().vertRatio, 100);
  Shift(1);
  EXPECT_EQ(Get(*style_, u"xovRuredInputSize").ToLong(), 2) << "on to double width";
  EXPECT_EQ(Pending().horzRatio, 200);
}

// A decoration fires only when its value changes; a removal only when it was
// pending, except the size, which is always told; reverse is stored as its
// switch (1 off, 2 on); the kana slot follows the Japanese slot on (2, 2).
TEST_F(InputStyleObjectTest, EachChangeTellsOnlyItsOwnItemAndOnlyWhenItChanged) {
  const auto only = [](int item) {
    // Gives a list of exactly one event with one flag set, so a comparison with it also fails when
    // there are too many events or none.
    std::vector<std::string> one(16, "bool:0");
    one[static_cast<std::size_t>(item)] = "bool:1";
    return std::vector<std::vector<std::string>>{one};
  };
  Put(*style_, u"UnderLine", 2);
  EXPECT_EQ(Events(kEventInputStyleChanged), only(5));
  Put(*style_, u"UnderLine", 2);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty()) << "the pending kind again";
  Put(*style_, u"UnderLine", 3);
  EXPECT_EQ(Events(kEventInputStyleChanged), only(5)) << "another kind: only UnderLine";
  PutMode(u"Italic", 2, 1);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty()) << "italic was not pending";
  EXPECT_EQ(Get(*style_, u"CharSize", {2}).ToLong(), 0);
  // The size was pending, so this removal is a change. The second one finds nothing pending and is
  // told all the same, unlike the italic removal above.
  PutMode(u"CharSize", 2, 1);
  EXPECT_EQ(Events(kEventInputStyleChanged), only(1));
  PutMode(u"CharSize", 2, 1);
  EXPECT_EQ(Events(kEventInputStyleChanged), only(1)) << "a removed size is told even when none was pending";
  Put(*style_, u"Reverse", 0);
  // Off is stored as 1 in the two bits, giving 4, and on as 2, giving 8. A record with no reverse
  // at all has 0 there, so putting 0 is a change from nothing and has to be told.
  EXPECT_EQ(Pending().flags & 0xCu, 4u) << "off";
  EXPECT_EQ(Events(kEventInputStyleChanged), only(11));
  Put(*style_, u"Reverse", 1);
  EXPECT_EQ(Pending().flags & 0xCu, 8u) << "on";
  Put(*style_, u"Reverse", 1);
  // The events of both puts are read together here. A single one shows that the repeated put fired
  // nothing.
  EXPECT_EQ(Events(kEventInputStyleChanged), only(11)) << "once";

  const CInputStyle& engineStyle = *control_->GetEditPublic()->GetSetup()->GetInputStyle();
  const auto putText = [&](std::u16string_view name, const char16_t* text) {
    MacroStringRef t(text);
    MacroValue v;
    v.SetString(t);
    EXPECT_EQ(MacroPutProperty(*style_, name, v), S_OK);
  };
  // Kana first gets a font other than the Japanese one. Otherwise the slot could hold the right
  // font without following at all.
  putText(u"JapaneseFontName", u"IPAゴシック");
  putText(u"KanaFontName", u"ＭＳ 明朝");
  const std::uint16_t gothic = engineStyle.Slots().fonts[CInputStyle::kSlotJapanese];
  ASSERT_NE(engineStyle.Slots().fonts[CInputStyle::kSlotKana], gothic) << "a kana font of its own";
  PutMode(u"KanaFontName", 2, 2);
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotKana], gothic);
  EXPECT_EQ(engineStyle.Slots().markers[CInputStyle::kSlotKana], CInputStyle::kSameAsJapanese);
  // Kana is not put again here. That its font changes too shows that the tie is kept, and not just
  // a font taken once.
  putText(u"JapaneseFontName", u"ＭＳ 明朝");
  EXPECT_EQ(engineStyle.Slots().fonts[CInputStyle::kSlotKana], engineStyle.Slots().fonts[CInputStyle::kSlotJapanese])
      << "it keeps following";
}

// A caret move tells what differs from what the host was told last: an
// attribute the record lacks is compared at the caret's text.
TEST_F(InputStyleObjectTest, AMoveTellsWhatTheTextAtTheCaretChangedSinceTheLastReport) {
  std::vector<CharAttr> records(6, kDefaultCharAttr);
  for (auto& r : records) r.charSize = 250;
  CharAttrRef(records[3]).SetUnderline(2);  // d is underlined
  ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
  PlaceAt(1, 0);
  static_cast<void>(Events(kEventInputStyleChanged));
  // The caret before d: typed text takes c's attributes, the caret stands on d.
  PlaceAt(3, 0);
  std::vector<std::string> underline(16, "bool:0");
  underline[5] = "bool:1";
  EXPECT_EQ(Events(kEventInputStyleChanged), (std::vector<std::vector<std::string>>{underline}))
      << "the record has none; the text at the caret has one now";
  PlaceAt(3, 0);
  EXPECT_TRUE(Events(kEventInputStyleChanged).empty()) << "nothing new to tell";
  PlaceAt(5, 0);
  // The flag says that the item changed and not that it is set, so losing the underline gives the
  // same event as gaining it.
  EXPECT_EQ(Events(kEventInputStyleChanged), (std::vector<std::vector<std::string>>{underline})) << "gone again";
}

// The classical-text input: the preset is laid on the record after every
// caret move, a ratio of its own makes the free preset, and a step off it or
// a caret move ends the passing through it.
TEST_F(InputStyleObjectTest, TheClassicalInputKeepsItsPresetOnTheRecordAndLeavesTheFreeRatiosOnce) {
  const auto preset = [&] { return Get(*style_, u"xovRuredInputSize").ToLong(); };
  // The second argument of the event is the preset's name. The list is emptied as well, so each
  // call counts the reports since the one before.
  const auto scaleNames = [&] {
    std::vector<std::string> names;
    for (const auto& e : Events(kEventRuredCharScaleChanged)) names.push_back(e[1]);
    return names;
  };
  // Put while the mode is still off, so that there is a ratio for the mode to replace. On entry
  // the record must go to the 100 of full width and not keep 150.
  Put(*style_, u"CharHRatio", 150);
  MacroValue on;
  on.SetLong(1);
  ASSERT_EQ(MacroPutProperty(*control_->GetDispatch(), u"RuredMode", on), S_OK);
  EXPECT_EQ(preset(), 1) << "full width";
  EXPECT_EQ(Pending().horzRatio, 100) << "applied to the record";
  Put(*style_, u"xovRuredInputSize", 2);  // double width
  // The text at column 4 has no ratios, so a record taken from it alone would hold 0. The 200
  // shows that the preset was laid on again after the move.
  PlaceAt(4, 0);
  EXPECT_EQ(Pending().horzRatio, 200) << "laid on the record taken at the new place";
  EXPECT_EQ(Pending().vertRatio, 100);

  // A ratio of its own: the free preset, passed between double width and its next.
  sink_.events.clear();
  // The free preset remembers where it was met, here at 2. A step on therefore leads to 3, and two
  // steps back lead to 2 and then 1 without meeting 8 again.
  Put(*style_, u"CharHRatio", 150);
  EXPECT_EQ(preset(), 8);
  EXPECT_EQ(scaleNames().size(), 1u) << "reported";
  Shift(1);
  EXPECT_EQ(preset(), 3) << "on from double width: double height";
  Shift(2);
  EXPECT_EQ(preset(), 2) << "the walk no longer passes the free ratios";
  Shift(2);
  EXPECT_EQ(preset(), 1);

  // A caret move ends the passing: the free preset gives way to the one it was met at.
  Put(*style_, u"CharHRatio", 150);
  ASSERT_EQ(preset(), 8);
  sink_.events.clear();
  PlaceAt(2, 0);
  EXPECT_EQ(preset(), 1) << "met at full width";
  EXPECT_EQ(Pending().horzRatio, 100);
  EXPECT_EQ(scaleNames().size(), 1u);
  Shift(1);
  EXPECT_EQ(preset(), 2) << "double width: no free ratios passed";

  // 50 / 50 without a base position is no quarter size.
  Put(*style_, u"CharHRatio", 50);
  Put(*style_, u"CharVRatio", 50);
  EXPECT_EQ(preset(), 8);
  // A removed ratio is 100 in this mode.
  PutMode(u"CharVRatio", 2, 1);
  EXPECT_EQ(Pending().vertRatio, 100);
  EXPECT_EQ(preset(), 7) << "half width";

  // Switched off: the preset's name is told without display, and moves keep the text's ratios.
  sink_.events.clear();
  MacroValue off;
  off.SetLong(0);
  ASSERT_EQ(MacroPutProperty(*control_->GetDispatch(), u"RuredMode", off), S_OK);
  const auto reports = Events(kEventRuredCharScaleChanged);
  // A check before back is used, since an empty list has no last element.
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back()[0], "bool:0");
  PlaceAt(4, 0);
  // With the mode off nothing is laid on the record after a move, so it shows the text's own
  // state: no ratio, kept as 0.
  EXPECT_EQ(Pending().horzRatio, 0);
}

}  // namespace
}  // namespace mavo::ovmavo

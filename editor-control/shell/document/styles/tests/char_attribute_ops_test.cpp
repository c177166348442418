// Character attributes of a range or at the caret, as the range executor and
// the automation members reach the style engine: set, cancel, the argument
// lists, the steps, one undo step per call, and the file keeping them.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_attribute_source.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

// Drives character attributes through a real control in a test window and checks the stored
// records unit by unit. A test types text, lists a range or places the caret, then changes
// attributes by operation code, through the style engine or by macro name. The fixtures build on
// one another: the first owns the control and the macro values that keep objects alive, and the
// later ones add reading, caret styles, layout and puts. Order matters throughout, since a range
// must be listed before it is used and an undo step closed before the change it should not
// include.
constexpr std::uint32_t kSpacingBits = 0x300;
// The two bits under kSpacingBits form one mode, so a record has relative spacing, absolute
// spacing or neither. A relative spacing is kept in 1024ths, so 512 is 50 percent.
constexpr std::uint32_t kRelative = 0x100;
constexpr std::uint32_t kAbsolute = 0x200;

// Reads the two-bit field that starts at the given bit. For bold at 26 and italic at 28 the tests
// expect 0 for not given, 1 for on and 3 for expressly off; at 20 they expect 2 for on and 3 for
// on at the last character.
std::uint32_t Switch(const CharAttr& r, int shift) { return (r.flags >> shift) & 0x3u; }

// Helpers hand out raw object pointers, and held_ owns the macro values behind them. A pointer
// from Add or StyleOf is therefore good until TearDown clears that list.
class CharAttributeOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears window state an earlier test may have left before this test makes its frame.
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    MacroValue r;
    ASSERT_EQ(MacroGetProperty(*Doc(), u"Ranges", r), S_OK);
    ASSERT_EQ(r.Type(), kMacroObject);
    // Taken before the value moves into held_, which carries the reference that keeps the object
    // alive from then on.
    ranges_ = r.payload.object;
    held_.push_back(std::move(r));
  }
  void TearDown() override {
    // The macro objects go first, while their control still exists; the control follows, and the
    // window system is reset last.
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  IUvraObject* Doc() { return control_->GetDocument()->GetDispatch(); }
  CEditPublic& Engine() { return *control_->GetEditPublic(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  void Type(std::u16string_view text) { testing::TypeAtCaret(*control_, text); }
  void Place(std::int32_t line, std::int32_t column) {
    // SetLocation wants the column before the line, the reverse of this helper's own order. The
    // FollowOpenRange call after it carries the end of an open range along, which Add depends on.
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  // Columns from .. to of a line as a listed range; its IRange and its unit.
  IUvraObject* Add(std::int32_t line, std::int32_t from, std::int32_t to, std::int32_t toLine = -1) {
    // The first Place sets the start while no range is open, StartRange opens one there, the
    // second Place pulls its end along, and the Add method lists it. The end column is not
    // included: Add(0, 1, 5) covers columns 1 to 4. A negative toLine keeps the end on the
    // starting line.
    Place(line, from);
    EXPECT_EQ(Caret().StartRange(kUnitCharacter), 1);
    Place(toLine < 0 ? line : toLine, to);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*ranges_, u"Add", kInvokeMethod, nullptr, 0, r), S_OK);
    // Null tells the caller that nothing was listed, so tests assert on it before using Listed(),
    // which would otherwise return an older range or none.
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  // The range listed last, so after two calls of Add this is the second one.
  CRangeUnit* Listed() { return Engine().GetRangeList()->GetRange(Engine().GetRangeList()->Count() - 1, true); }
  // Positions are units of the main text, not columns of a line, so paragraph ends and the units
  // of elements count too.
  std::vector<CharAttr> Records(std::int32_t from, std::int32_t count) {
    std::vector<CharAttr> out(static_cast<std::size_t>(count));
    EXPECT_EQ(Main().ReadCharAttrs(from, count, out.data()), count);
    return out;
  }
  // Writes straight to the store, past the style engine, which lets a test set up states without
  // the engine's own rules changing them on the way.
  void WriteRecords(std::int32_t from, const std::vector<CharAttr>& records) {
    ASSERT_EQ(Main().WriteCharAttrs(from, static_cast<std::int32_t>(records.size()), records.data()),
              static_cast<std::int32_t>(records.size()));
  }
  // Separates what was done so far, usually typing, from the next change, so that one Undo takes
  // back that change alone.
  void CloseStep() { static_cast<void>(control_->GetUndoManager()->EndStep()); }
  MacroValue CallDoc(std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*Doc(), name, kInvokeMethod, nullptr, 0, r), S_OK);
    return r;
  }
  MacroValue CallName(IUvraObject& object, std::u16string_view name, MacroValue* arg = nullptr) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, arg, arg ? 1 : 0, r), S_OK);
    return r;
  }
  // The document saved and loaded back.
  void SaveAndLoad(const std::string& name) {
    const std::u16string path = (platform::testing::ScratchFolder() / name).u16string();
    // A file left by an aborted run is removed first, so the load can only see what this save
    // wrote. After the call the control holds the loaded document, and Records reads from that.
    std::filesystem::remove(std::filesystem::path(path));
    MacroStringRef s(path.c_str());
    MacroValue arg;
    arg.SetString(s);
    EXPECT_EQ(CallName(*Doc(), u"SaveAs", &arg).ToLong(), 0);
    MacroValue again;
    again.SetString(s);
    EXPECT_EQ(CallName(*Doc(), u"Load", &again).ToLong(), 0);
    std::filesystem::remove(std::filesystem::path(path));
  }

  // As a member it exists before SetUp makes the control and outlives TearDown, so the control
  // never works without the temporary settings.
  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  IUvraObject* ranges_ = nullptr;
  std::vector<MacroValue> held_;
};

// A 32-slot argument list with the given slots filled.
struct Args {
  // The index passed to the setters below is the position of an argument in the attribute call.
  // The tests use 0 for the size, 4 and 5 for absolute and relative spacing, 8 for the first font
  // and 12 for the underline.
  MacroArgList list{32};
  std::vector<MacroStringRef> texts;
  Args& Double(std::uint32_t i, double v) {
    list.Slot(i)->SetDouble(v);
    return *this;
  }
  Args& Long(std::uint32_t i, std::int32_t v) {
    list.Slot(i)->SetLong(v);
    return *this;
  }
  Args& Text(std::uint32_t i, const char16_t* v) {
    // With room for eight strings reserved, adding one does not move the earlier ones in memory.
    // More than eight in one list could.
    texts.reserve(8);
    texts.emplace_back(v);
    list.Slot(i)->SetString(texts.back());
    return *this;
  }
};

// Two predicates decide about the same codes, one in the executor and one in the engine. Were they
// to differ, a code would be kept from the engine or sent to it unknown, so the whole span from 0
// to 255 is compared.
TEST_F(CharAttributeOpsTest, EveryCodeOfTheEngineIsRoutedByTheRangeExecutor) {
  for (std::int32_t op = 0; op < 256; ++op) {
    EXPECT_EQ(range_op::IsCharacterCommand(op), CEditAttrText::IsRangeCode(op)) << op;
  }
}

TEST_F(CharAttributeOpsTest, ASingleSetWritesTheRangesUnitsInOneUndoStep) {
  Type(u"abcdef");
  ASSERT_NE(Add(0, 1, 5), nullptr);
  // Without this the typing could share the step of the set, and the Undo below would take the
  // text away too.
  CloseStep();
  const std::vector<CharAttr> before = Records(0, 6);
  std::int32_t size = 1050;
  EXPECT_EQ(Listed()->RunOperation(25, &size), 1);
  std::vector<CharAttr> after = Records(0, 6);
  EXPECT_EQ(after[0].charSize, 0);
  // Columns 1 to 4 are in the range, so units 0 and 5 keep 0, which stands for no size of their
  // own. The mark in the flags is set together with the size.
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(after[i].charSize, 1050) << i;
    EXPECT_NE(after[i].flags & kCharAttrMayDiffer, 0u);
  }
  EXPECT_EQ(after[5].charSize, 0);
  CloseStep();
  static_cast<void>(CallDoc(u"Undo"));
  // Whole records are compared, so the undo must take back the mark in the flags as well as the
  // size.
  EXPECT_EQ(Records(0, 6), before) << "one undo step takes the whole set back";
}

TEST_F(CharAttributeOpsTest, SpacingLeavesTheLastCharacterAndProhibitDivideMarksIt) {
  Type(u"abcd\nxy");
  // The whole first paragraph with its end: the character before the end stays unspaced.
  ASSERT_NE(Add(0, 0, 0, 1), nullptr);
  // The range holds five units, a to d and the paragraph end. The character that counts as last is
  // d at unit 3, not the paragraph end at unit 4, so spacing of 512 lands on units 0 to 2 alone.
  CharSpacingValue spacing{512, 0};
  EXPECT_EQ(Listed()->RunOperation(75, &spacing), 1);
  std::int32_t on = 1;
  EXPECT_EQ(Listed()->RunOperation(101, &on), 1);
  const std::vector<CharAttr> r = Records(0, 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i].charSpace, 512) << i;
    EXPECT_EQ(r[i].flags & kSpacingBits, kRelative) << i;
    EXPECT_EQ(Switch(r[i], 20), 2u) << i;
  }
  EXPECT_EQ(r[3].flags & kSpacingBits, 0u) << "the last character";
  EXPECT_EQ(r[3].charSpace, 0);
  EXPECT_EQ(Switch(r[3], 20), 3u) << "on and last";
}

TEST_F(CharAttributeOpsTest, CancelRemovesOnlyTheNamedAttribute) {
  Type(u"abc");
  std::vector<CharAttr> set(3, kDefaultCharAttr);
  for (CharAttr& a : set) {
    a.charSize = 500;
    a.charColor = 0x123456;
    // The flags value gives italic the state 1 and leaves bold at 0. After the two cancels italic
    // must be back at 0, not given, rather than 3, expressly off.
    a.flags = kCharAttrMayDiffer | (1u << 28);  // italic on, no font of its own
  }
  WriteRecords(0, set);
  ASSERT_NE(Add(0, 0, 3), nullptr);
  // A cancel carries no value, so null is passed; the code alone names the attribute.
  EXPECT_EQ(Listed()->RunOperation(29, nullptr), 1);   // size
  EXPECT_EQ(Listed()->RunOperation(116, nullptr), 1);  // italic
  for (const CharAttr& a : Records(0, 3)) {
    EXPECT_EQ(a.charSize, 0);
    EXPECT_EQ(a.charColor, 0x123456u) << "the colour stays";
    EXPECT_EQ(Switch(a, 28), 0u);
  }
}

TEST_F(CharAttributeOpsTest, SetCharAttributeArgumentsConvertIntoTheStoredUnits) {
  Type(u"abcdef");
  ASSERT_NE(Add(0, 0, 6), nullptr);
  // A case fills one argument slot and lists the full outcome. Fields the argument does not touch
  // are expected at 0, which catches a value written to the wrong place.
  struct Case {
    const char* what;
    std::uint32_t slot;
    double value;
    bool isDouble;
    std::uint16_t size;
    std::int16_t space;
    std::uint32_t spaceBits;
    std::int16_t shift;
    std::uint32_t shiftBits;
  };
  // Sizes are stored in hundredths: 10.5 gives 1050, and 3.5275 gives 352.75, rounded to 353.
  // Relative spacing is percent times 1024 over 100, so 50 gives 512. A base shift changes its
  // sign: 1.5 is stored as -150 with the absolute bit, 20 percent as -20 with the relative bit.
  const Case cases[] = {
      {"CharSize 10.5", 0, 10.5, true, 1050, 0, 0, 0, 0},
      {"CharSize 3.5275 rounds up", 0, 3.5275, true, 353, 0, 0, 0, 0},
      {"RelCharSpace 50", 5, 50, false, 0, 512, kRelative, 0, 0},
      {"RelCharSpace -50", 5, -50, false, 0, -512, kRelative, 0, 0},
      {"AbsBaseShift 1.5", 6, 1.5, true, 0, 0, 0, -150, 0x2000},
      {"RelBaseShift 20", 7, 20, false, 0, 0, 0, -20, 0x1000},
  };
  for (const Case& c : cases) {
    // Back to default records before each case, or the size set by an earlier case would still be
    // there when a later one expects 0.
    WriteRecords(0, std::vector<CharAttr>(6, kDefaultCharAttr));
    Args a;
    // The argument's type matters as well as its value, so whole numbers go in as Long and
    // fractions as Double.
    if (c.isDouble) {
      a.Double(c.slot, c.value);
    } else {
      a.Long(c.slot, static_cast<std::int32_t>(c.value));
    }
    CEditAttrText engine(&Engine());
    EXPECT_EQ(engine.SetRangeAttrs(*Listed(), a.list), 1) << c.what;
    // The first unit is looked at because spacing leaves out the last one of the range.
    const CharAttr r = Records(0, 1)[0];
    EXPECT_EQ(r.charSize, c.size) << c.what;
    EXPECT_EQ(r.charSpace, c.space) << c.what;
    EXPECT_EQ(r.flags & kSpacingBits, c.spaceBits) << c.what;
    EXPECT_EQ(r.baseShift, c.shift) << c.what;
    EXPECT_EQ(r.flags & 0x3000u, c.shiftBits) << c.what;
  }
}

TEST_F(CharAttributeOpsTest, BothSpacingsGivenTheRelativeWinsAndARefusedFontSetsNoFlag) {
  Type(u"abc");
  ASSERT_NE(Add(0, 0, 3), nullptr);
  Args a;
  a.Double(4, 2.0).Long(5, 50).Double(8, 2.0);  // a double font argument is refused
  CEditAttrText engine(&Engine());
  EXPECT_EQ(engine.SetRangeAttrs(*Listed(), a.list), 1);
  // Both flags are up after the parse, so the choice between the two spacings is made when records
  // are written. A record has room for one mode, and the relative 50 percent, 512, is the one
  // found there.
  EXPECT_TRUE(engine.Flags()[kSetAbsSpace]);
  EXPECT_TRUE(engine.Flags()[kSetRelSpace]);
  EXPECT_FALSE(engine.Flags()[kSetFont0]);
  EXPECT_FALSE(engine.Flags()[kSetStyleOnly0]);
  const CharAttr r = Records(0, 1)[0];
  EXPECT_EQ(r.charSpace, 512);
  EXPECT_EQ(r.flags & kSpacingBits, kRelative);
  // 0xFFFF is a record without a font of its own, so the refused argument left the default in
  // place.
  EXPECT_EQ(r.fontId, 0xFFFF);
}

TEST_F(CharAttributeOpsTest, AStylePhraseForTheJapaneseFontSpeaksForTheOtherScripts) {
  Type(u"abc");
  ASSERT_NE(Add(0, 0, 3), nullptr);
  Args a;
  // The phrases keep the face and name a style alone: bold in slot 8, italic in slots 9 and 11.
  // Slot 8 speaks for all four scripts, so the italic phrases have no effect on the records.
  a.Text(8, u"不変,太字").Text(9, u"不変,斜体").Text(11, u"不変,斜体");
  CEditAttrText engine(&Engine());
  EXPECT_EQ(engine.SetRangeAttrs(*Listed(), a.list), 1);
  for (int k = 0; k < 4; ++k) {
    // Adding k relies on the four style flags, and likewise the four font flags, having
    // consecutive numbers.
    EXPECT_TRUE(engine.Flags()[kSetStyleOnly0 + k]) << k;
    EXPECT_FALSE(engine.Flags()[kSetFont0 + k]) << k;
  }
  for (const CharAttr& r : Records(0, 3)) {
    EXPECT_EQ(Switch(r, 26), 1u) << "bold as the Japanese slot says, the kana argument unread";
    EXPECT_EQ(Switch(r, 28), 0u);
  }
}

TEST_F(CharAttributeOpsTest, AFoundSpanTakesTheArgumentsLikeARange) {
  Type(u"abcdef");
  Args a;
  a.Double(0, 10.5).Long(5, 50);
  CEditAttrText engine(&Engine());
  // The closing arguments 1 and 3 reach units 1, 2 and 3, with 0 and 4 left alone. Size goes to
  // all three, while spacing skips unit 3 as the last of the span.
  EXPECT_EQ(engine.ApplyAttrsToSpan(a.list, 0, 0, 1, 3), 1);
  const std::vector<CharAttr> r = Records(0, 5);
  EXPECT_EQ(r[0].charSize, 0);
  EXPECT_EQ(r[1].charSize, 1050);
  EXPECT_EQ(r[3].charSize, 1050);
  EXPECT_EQ(r[4].charSize, 0);
  EXPECT_EQ(r[2].charSpace, 512);
  EXPECT_EQ(r[3].flags & kSpacingBits, 0u) << "the span's last character";
}

TEST_F(CharAttributeOpsTest, DecoModeWithUnderlineAloneClearsTheOtherDecorations) {
  Type(u"abc");
  std::vector<CharAttr> set(3, kDefaultCharAttr);
  // Fills the records with decorations of many kinds, so that one left standing by the set would
  // show. The size is there as the counterpart that must survive.
  for (CharAttr& r : set) {
    CharAttrRef ref(r);
    ref.SetStrikeout(3);
    ref.SetDecorationField1(2);
    ref.SetSwitch2(true);
    r.flags |= 2u << 24;  // aside dot 1
    r.pattern = 7;
    r.charColor = 5;
    r.decoColor = 6;
    r.rotateAngle = 90;
    r.openFaceEdge = 1;
    r.shadow = 3;
    r.shadowColor = 9;
    r.charSize = 400;
  }
  WriteRecords(0, set);
  ASSERT_NE(Add(0, 0, 3), nullptr);
  Args a;
  // Slot 12 asks for underline kind 2 and slot 28 turns the decoration mode on. In that mode a
  // decoration that was not asked for is reset rather than kept.
  a.Long(12, 2).Long(28, 1);
  CEditAttrText engine(&Engine());
  EXPECT_EQ(engine.SetRangeAttrs(*Listed(), a.list), 1);
  for (const CharAttr& r : Records(0, 3)) {
    EXPECT_EQ(CharAttrRef::GivenDecoration(r, 0), 2);
    // A reset field holds its value for none: -1 from GivenDecoration, all bits set in the
    // pattern, colour, angle, edge and shadow fields, and 0 in the two-bit switches.
    EXPECT_EQ(CharAttrRef::GivenDecoration(r, 1), -1);
    EXPECT_EQ(CharAttrRef::GivenDecoration(r, 2), -1);
    EXPECT_EQ(r.pattern, 0xFF);
    EXPECT_EQ(r.charColor, 0xFFFFFFFFu);
    EXPECT_EQ(r.decoColor, 0xFFFFFFFFu);
    EXPECT_EQ(r.rotateAngle, 0xFFFF);
    EXPECT_EQ(r.openFaceEdge, 0xFF);
    EXPECT_EQ(r.shadow, 0xFFFF);
    EXPECT_EQ(r.shadowColor, 0xFFFFFFFFu);
    EXPECT_EQ(Switch(r, 2), 0u);
    EXPECT_EQ(Switch(r, 24), 0u);
    EXPECT_EQ(r.charSize, 400) << "not a decoration";
  }
}

TEST_F(CharAttributeOpsTest, AStyleFormatKeepsTheBreakSwitchesAndResetsTheRest) {
  Type(u"ab");
  std::vector<CharAttr> set(2, kDefaultCharAttr);
  for (CharAttr& r : set) {
    CharAttrRef(r).SetSwitch20(true, true);
    CharAttrRef(r).SetSwitch16(2);
    r.charSize = 300;
    r.charColor = 4;
  }
  WriteRecords(0, set);
  ASSERT_NE(Add(0, 0, 2), nullptr);
  std::int16_t key = 7;
  // Taking a format resets the record's own size and colour, as values left there would go on
  // overriding it. The key 7 is written as given; no format with that number is added in this
  // test.
  EXPECT_EQ(Listed()->RunOperation(180, &key), 1);
  for (const CharAttr& r : Records(0, 2)) {
    EXPECT_EQ(r.charStyleKey, 7);
    EXPECT_EQ(Switch(r, 20), 3u);
    EXPECT_EQ(Switch(r, 16), 2u);
    EXPECT_EQ(r.charSize, 0);
    EXPECT_EQ(r.charColor, 0xFFFFFFFFu);
  }
}

TEST_F(CharAttributeOpsTest, StyleWordsOfEverySlotSetTheSwitches) {
  Type(u"ab");
  ASSERT_NE(Add(0, 0, 2), nullptr);
  std::vector<CharAttr> set(2, kDefaultCharAttr);
  // Italic is on beforehand, to show that the word bold describes the whole style: it sets bold
  // and also takes italic away.
  for (CharAttr& r : set) CharAttrRef(r).SetSwitch28(true);
  WriteRecords(0, set);
  CharFontSlotValue bold;
  bold.result = kCharFontBold;
  EXPECT_EQ(Listed()->RunOperation(198, &bold), 1);
  for (const CharAttr& r : Records(0, 2)) {
    EXPECT_EQ(Switch(r, 26), 1u) << "bold on";
    EXPECT_EQ(Switch(r, 28), 0u) << "italic cleared";
  }
  CharFontSlotValue regular;
  regular.result = kCharFontRegular;
  EXPECT_EQ(Listed()->RunOperation(198, &regular), 1);
  for (const CharAttr& r : Records(0, 2)) {
    // Regular writes 3, expressly off, into both fields. That differs from the 0 a cancel leaves,
    // which lets the value from elsewhere apply.
    EXPECT_EQ(Switch(r, 26), 3u);
    EXPECT_EQ(Switch(r, 28), 3u);
  }
}

TEST_F(CharAttributeOpsTest, CodesWithoutAnAttributeChangeNothing) {
  Type(u"abc");
  ASSERT_NE(Add(0, 0, 3), nullptr);
  const std::vector<CharAttr> before = Records(0, 3);
  std::int32_t value = 30;
  // The operation still answers 1 for these codes. Whole records are compared afterwards, so not
  // even the mark in the flags may appear. Caret codes are numbered separately: 39 does nothing
  // here but cancels an underline at the caret in a later test.
  for (std::int32_t op : {39, 41, 54}) EXPECT_EQ(Listed()->RunOperation(op, &value), 1) << op;
  EXPECT_EQ(Records(0, 3), before);
}

TEST_F(CharAttributeOpsTest, TheCaretSetterOnAPlainCharacterChangesNothing) {
  Type(u"abc");
  Place(0, 1);
  const std::vector<CharAttr> before = Records(0, 3);
  CEditAttrText engine(&Engine());
  std::int32_t size = 900;
  // The answers are 1 for the set and 0 for the cancel although no record changes. At the caret
  // the engine writes to an element such as a field, and a plain character has none.
  EXPECT_EQ(engine.SetCaretAttr(Caret().GetLocation(), 4, &size), 1);
  EXPECT_EQ(engine.CancelCaretAttr(Caret().GetLocation(), 6), 0);
  EXPECT_EQ(Records(0, 3), before);
}

TEST_F(CharAttributeOpsTest, SizeStepsGoTwoPointsBetweenThreeAndFiveHundred) {
  Type(u"abcd");
  std::vector<CharAttr> set(4, kDefaultCharAttr);
  // A step is counted in points, not in a fixed stored amount: 371 grows by 70 to 441, while 105
  // grows by 71 to 176. From 17600, 499 points, two more would pass 500, so the step ends at
  // 17650.
  set[0].charSize = 371;  // 10.5 points
  set[1].charSize = 105;  // 3 points
  set[2].charSize = 17600;  // 499 points
  set[3].charSize = 371;
  for (CharAttr& r : set) r.flags = kCharAttrMayDiffer;
  WriteRecords(0, set);
  IUvraObject* range = Add(0, 0, 3);
  ASSERT_NE(range, nullptr);
  CallName(*range, u"CharSizePlus");
  std::vector<CharAttr> r = Records(0, 4);
  EXPECT_EQ(r[0].charSize, 441);
  EXPECT_EQ(r[1].charSize, 176);
  EXPECT_EQ(r[2].charSize, 17650) << "at most 500 points";
  EXPECT_EQ(r[3].charSize, 371) << "outside the range";
  CallName(*range, u"CharSizeMinus");
  // Two minus steps take unit 1 from 176 to 105 and then hold it there, at the lower limit.
  CallName(*range, u"CharSizeMinus");
  r = Records(0, 4);
  EXPECT_EQ(r[1].charSize, 105) << "at least 3 points";
  // Each macro call is an undo step of its own, without CloseStep in between. The second minus
  // counts as one although unit 1 was already at its limit, which is why 105 is expected twice in
  // a row.
  static_cast<void>(CallDoc(u"Undo"));
  EXPECT_EQ(Records(0, 4)[1].charSize, 105) << "one step: the second minus";
  static_cast<void>(CallDoc(u"Undo"));
  EXPECT_EQ(Records(0, 4)[1].charSize, 176) << "the first minus";
  static_cast<void>(CallDoc(u"Undo"));
  EXPECT_EQ(Records(0, 4)[0].charSize, 371) << "the plus";
}

TEST_F(CharAttributeOpsTest, SpacingStepsStopAtTheLimitAndSkipThePiecesLastUnit) {
  Type(u"abcd");
  std::vector<CharAttr> set(4, kDefaultCharAttr);
  for (CharAttr& r : set) {
    // 2040 is eight short of 2048, which is 200 percent in 1024ths, so the plus step runs into the
    // limit at once. Unit 1 gets absolute spacing and a size of its own, so both modes meet in one
    // range.
    r.charSpace = 2040;
    r.flags = kCharAttrMayDiffer | kRelative;
  }
  set[1].charSpace = 100;
  set[1].flags = kCharAttrMayDiffer | kAbsolute;
  set[1].charSize = 400;
  WriteRecords(0, set);
  IUvraObject* range = Add(0, 0, 3);
  ASSERT_NE(range, nullptr);
  CallName(*range, u"CharSpacePlus");
  const std::vector<CharAttr> r = Records(0, 4);
  EXPECT_EQ(r[0].charSpace, 2048);
  EXPECT_EQ(r[0].flags & kSpacingBits, kRelative);
  EXPECT_GT(r[1].charSpace, 100) << "five percent of the pitch added";
  EXPECT_EQ(r[1].flags & kSpacingBits, kAbsolute);
  EXPECT_EQ(r[2].charSpace, 2040) << "the piece's last unit keeps its spacing";
  SaveAndLoad("char-steps.omd");
  // Read again from the loaded document. The absolute spacing is compared with the value taken
  // before saving, so no exact figure for the step is needed.
  const std::vector<CharAttr> loaded = Records(0, 4);
  EXPECT_EQ(loaded[0].charSpace, 2048) << "the file keeps the step";
  EXPECT_EQ(loaded[1].charSpace, r[1].charSpace);
}

TEST_F(CharAttributeOpsTest, ASetRangeSurvivesSaveAndLoad) {
  Type(u"abcdef");
  ASSERT_NE(Add(0, 0, 6), nullptr);
  Args a;
  // Picks a number, a decoration, a colour and a switch, so that several differently stored parts
  // of the record have to come through the file.
  a.Double(0, 10.5).Long(12, 3).Long(17, 0x00FF00).Long(29, 1);
  CEditAttrText engine(&Engine());
  EXPECT_EQ(engine.SetRangeAttrs(*Listed(), a.list), 1);
  SaveAndLoad("char-attrs.omd");
  for (const CharAttr& r : Records(0, 6)) {
    EXPECT_EQ(r.charSize, 1050);
    EXPECT_EQ(CharAttrRef::GivenDecoration(r, 0), 3);
    EXPECT_EQ(r.charColor, 0x00FF00u);
    EXPECT_EQ(Switch(r, 28), 1u);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Reads through IRange.CharStyle by name: the value in effect at the
// reference character, the state from the records.
class CharAttributeReadTest : public CharAttributeOpsTest {
 protected:
  // The reference goes into held_, so the style object stays usable while the test moves the caret
  // or adds ranges.
  IUvraObject* StyleOf(IUvraObject& range) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(range, u"CharStyle", r), S_OK);
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* style = r.payload.object;
    held_.push_back(std::move(r));
    return style;
  }
  // Mode 0 passes no argument and reads the value in effect. Mode 2 asks for the state: 0 when the
  // characters are set alike, 1 when none has a value of its own, Empty when they are mixed. Mode
  // 100 asks for a stored value and gives Empty where there is none.
  MacroValue Read(IUvraObject& style, std::u16string_view name, std::int32_t mode = 0) {
    MacroValue r;
    MacroValue m;
    m.SetLong(mode);
    EXPECT_EQ(MacroCallByName(style, name, kInvokeMethodOrGet, mode ? &m : nullptr, mode ? 1 : 0, r), S_OK);
    return r;
  }
  // A default record with the mark the engine leaves on what it sets, so records written by hand
  // look like records that have been changed.
  static CharAttr Marked() {
    CharAttr r = kDefaultCharAttr;
    r.flags = kCharAttrMayDiffer;
    return r;
  }
};

TEST_F(CharAttributeReadTest, ValuesComeFromTheCharacterInEffectAndStatesFromTheRecords) {
  Type(u"abcd");
  std::vector<CharAttr> set(4, Marked());
  set[0].charSize = 371;
  set[1].charSize = 371;
  // Underline on the first unit alone makes the pair mixed. The value is then read at the last
  // character, unit 1, and comes out as 0.
  CharAttrRef(set[0]).SetUnderline(2);
  for (CharAttr& r : set) {
    r.charSpace = 512;
    r.flags |= kRelative;
  }
  // Spacing is taken from unit 1, leaving it on unit 0 of the pair. A reader that counted both
  // units would call this mixed; the expected state is 0, with 512 read as 50 percent.
  set[1].charSpace = 0;
  set[1].flags &= ~kSpacingBits;
  set[3].baseShift = -150;
  set[3].flags |= 0x2000;  // absolute shift
  WriteRecords(0, set);
  IUvraObject* firstTwo = Add(0, 0, 2);
  ASSERT_NE(firstTwo, nullptr);
  IUvraObject* chars = StyleOf(*firstTwo);
  ASSERT_NE(chars, nullptr);
  EXPECT_DOUBLE_EQ(Read(*chars, u"CharSize").ToDouble(), 3.71);
  EXPECT_EQ(Read(*chars, u"CharSize", 2).ToLong(), 0) << "both set alike";
  EXPECT_EQ(Read(*chars, u"UnderLine", 2).Type(), kMacroEmpty) << "the first only: mixed";
  EXPECT_EQ(Read(*chars, u"UnderLine").Type(), kMacroLong) << "none at the last character";
  EXPECT_EQ(Read(*chars, u"UnderLine").ToLong(), 0);
  EXPECT_EQ(Read(*chars, u"UnderLine", 100).Type(), kMacroEmpty) << "the stored value: none";
  EXPECT_EQ(Read(*chars, u"CharSize", 100).Type(), kMacroEmpty) << "not a raw code";
  EXPECT_EQ(Read(*chars, u"CharColor", 2).ToLong(), 1) << "no explicit colour";
  EXPECT_EQ(Read(*chars, u"CharColor").Type(), kMacroLong) << "the colour in effect";
  // Over two characters only the first one's spacing counts, and it is read there.
  EXPECT_EQ(Read(*chars, u"RelCharSpace", 2).ToLong(), 0);
  EXPECT_EQ(Read(*chars, u"RelCharSpace").ToLong(), 50);
  EXPECT_EQ(Read(*chars, u"AbsCharSpace").Type(), kMacroEmpty);
  IUvraObject* last = Add(0, 3, 4);
  ASSERT_NE(last, nullptr);
  IUvraObject* one = StyleOf(*last);
  ASSERT_NE(one, nullptr);
  // The stored -150 comes back as 1.5, undoing the sign change made when it was set. The relative
  // property is Empty because the record's mode is absolute.
  EXPECT_DOUBLE_EQ(Read(*one, u"AbsBaseShift").ToDouble(), 1.5);
  EXPECT_EQ(Read(*one, u"RelBaseShift").Type(), kMacroEmpty);
}

TEST_F(CharAttributeReadTest, APieceLongerThanTheExaminedLengthIsMixedAndReadsItsFirstCharacter) {
  Type(std::u16string(5001, u'x') + u"\nz");
  std::vector<CharAttr> set(5001, Marked());
  for (CharAttr& r : set) r.charSize = 500;
  // The first unit differs from the rest, so the result shows where the value was read: 3.71 comes
  // from the first character, and the last would give 5.
  set[0].charSize = 371;
  WriteRecords(0, set);
  CEditText text(&Engine());
  ASSERT_EQ(text.SelectPart(0), 1);
  // The x units fill 0 to 5000, the paragraph end is 5001 and z is 5002. The long paragraph wraps,
  // so the line number of z has to be looked up before a range can end there.
  const std::int32_t lastLine = text.SetLineOfPosition(5002);
  ASSERT_GT(lastLine, 0);
  IUvraObject* range = Add(0, 0, 0, lastLine);
  ASSERT_NE(range, nullptr);
  IUvraObject* chars = StyleOf(*range);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(Read(*chars, u"CharSize", 2).Type(), kMacroEmpty);
  EXPECT_DOUBLE_EQ(Read(*chars, u"CharSize").ToDouble(), 3.71);
}

TEST_F(CharAttributeReadTest, TheKeyedListsGiveEveryValueAndItsStateOrNothingPastTheExaminedLength) {
  Type(std::u16string(5001, u'x'));
  std::vector<CharAttr> set(5001, Marked());
  for (CharAttr& r : set) r.charSize = 371;
  WriteRecords(0, set);
  const auto lists = [&](std::int32_t end, MacroValue& values, MacroValue& states) {
    // Both results are made arrays first, since the reader fills in keyed entries. The source is
    // built on a span directly, without a listed range.
    values.MakeArray();
    states.MakeArray();
    CSpanAttributeSource source(Engine(), 0, 0, end, 0, 0, true);
    return source.ReadCharacterArrays(values, states);
  };
  const auto keyed = [](const MacroValue& list, const char16_t* key) {
    MacroValue v;
    // A key that is not found also yields Empty, so the checks on Empty states below first assert
    // that the key exists.
    if (const MacroValueRecord* e = MacroArrayFindKey(list, key)) v.CopyViewDeref(*e);
    return v;
  };
  MacroValue values;
  MacroValue states;
  ASSERT_TRUE(lists(3, values, states));
  EXPECT_DOUBLE_EQ(keyed(values, u"CharSize").ToDouble(), 3.71);
  EXPECT_EQ(keyed(states, u"CharSize").ToLong(), 0);
  EXPECT_EQ(keyed(states, u"CharColor").ToLong(), 1);
  EXPECT_EQ(keyed(values, u"CharSpace").Type(), kMacroArray);
  MacroValue longValues;
  MacroValue longStates;
  ASSERT_TRUE(lists(5001, longValues, longStates));
  // The count makes sure the key list below is complete. The records are all alike, so an Empty
  // state can only come from the length of the span.
  EXPECT_EQ(MacroArrayCount(longStates), 26u);
  for (const char16_t* key :
       {u"CharSize", u"Adjustment", u"CharVRatio", u"CharHRatio", u"CharSpace", u"BaseShift", u"Font", u"UnderLine",
        u"UpperLine", u"StrikeThrough", u"CharBorder", u"Pattern", u"CharColor", u"DecoColor", u"RotateAngle",
        u"AsideDot", u"Reverse", u"OpenEdge", u"OpenPattern", u"Shadow", u"ShadowColor", u"ProhibitDivide",
        u"Closeness", u"Italic", u"Bold", u"BasePosition"}) {
    ASSERT_NE(MacroArrayFindKey(longStates, key), nullptr);
    EXPECT_EQ(keyed(longStates, key).Type(), kMacroEmpty);
  }
  EXPECT_DOUBLE_EQ(keyed(longValues, u"CharSize").ToDouble(), 3.71) << "the first character's";
}

TEST_F(CharAttributeReadTest, AtALineEndTheCaretReadsNothing) {
  Type(u"ab\ncd");
  Place(0, 2);
  MacroValue current;
  ASSERT_EQ(MacroGetProperty(*Doc(), u"CurrentCharacter", current), S_OK);
  ASSERT_EQ(current.Type(), kMacroObject);
  MacroValue style;
  ASSERT_EQ(MacroGetProperty(*current.payload.object, u"Style", style), S_OK);
  ASSERT_EQ(style.Type(), kMacroObject);
  EXPECT_EQ(Read(*style.payload.object, u"CharSize").Type(), kMacroEmpty);
  Place(0, 1);
  // The same style object now gives a value, so it looks up the caret at each read instead of when
  // it was handed out. The record has no size of its own; the Double is the size in effect.
  EXPECT_EQ(Read(*style.payload.object, u"CharSize").Type(), kMacroDouble);
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

// The record rules over spans that hold elements, through the engine itself.
class CharSpanRulesTest : public CharAttributeOpsTest {
 protected:
  // The units of the main text but its final paragraph end.
  std::vector<char16_t> Units() {
    // The final paragraph end is left out, so the size is one less than the store's count.
    std::vector<char16_t> u(static_cast<std::size_t>(Main().Count() - 1));
    EXPECT_EQ(Main().ReadUnits(0, static_cast<std::int32_t>(u.size()), u.data()), static_cast<std::int32_t>(u.size()));
    return u;
  }
  // Underline 2 over the whole text.
  void Underline() {
    // Goes to the engine without a range: the part is selected, the arguments are parsed into a
    // change, and the change is applied to units read beforehand. The span and the units must
    // describe the same text.
    CEditAttrText engine(&Engine());
    ASSERT_EQ(engine.SelectPart(0), 1);
    Args a;
    a.Long(12, 2);
    CharChange change;
    EXPECT_EQ(engine.ParseSetArguments(a.list, change), 0) << "a decoration lays nothing out again";
    std::vector<char16_t> u = Units();
    engine.ApplyToSpan(change, nullptr, 0, static_cast<std::int32_t>(u.size()), u.data());
  }
};

TEST_F(CharSpanRulesTest, AFieldLongerThanABatchIsTakenOnceAndTheWalkGoesOn) {
  Type(u"ab");
  const std::vector<char16_t> payload(3000, u'p');
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  const std::int32_t inserted =
      editor.InsertElement(1, 49, 0, 0, payload.data(), 3000, 0, 1, 2, u"XY", nullptr, nullptr);
  // The answer counts the whole element, so with the element at unit 1 the letter b has moved to 1
  // + inserted.
  ASSERT_GT(inserted, 3000);
  const std::int32_t head = editor.GetElementHeaderLength(1);
  // Makes sure the head alone is longer than one batch; otherwise the walk would never have to
  // continue in the middle of an element.
  ASSERT_GT(head, CEditAttrText::kBatch);
  Underline();
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(0, 1)[0], 0), 2) << "before";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1, 1)[0], 0), 2) << "the field's tag";
  // The tag stands for the field and takes the underline, while the units inside its head hold
  // data and stay as they were.
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2, 1)[0], 0), -1) << "inside the head";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1 + head + 7, 1)[0], 0), 2) << "the field's text";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1 + inserted, 1)[0], 0), 2) << "after";
}

TEST_F(CharSpanRulesTest, InFieldModeOnlyTheFieldsAndWhatFollowsTheFirstChange) {
  Type(u"abcd");
  const char16_t payload[2] = {u'p', u'q'};
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  const std::int32_t inserted = editor.InsertElement(2, 49, 0, 0, payload, 2, 0, 1, 2, u"XY", nullptr, nullptr);
  ASSERT_GT(inserted, 0);
  const std::int32_t head = editor.GetElementHeaderLength(2);
  CEditAttrText engine(&Engine());
  ASSERT_EQ(engine.SelectPart(0), 1);
  Args a;
  a.Long(12, 2);
  CharChange change;
  static_cast<void>(engine.ParseSetArguments(a.list, change));
  std::vector<char16_t> u = Units();
  // The walk covers the whole text, yet a and b before the field keep their records. From the
  // field's tag at unit 2 onwards the change applies, including the c behind the field.
  engine.ApplyToSpanInFieldMode(change, nullptr, 0, static_cast<std::int32_t>(u.size()), u.data(), -1);
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(0, 1)[0], 0), -1) << "before the first field";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1, 1)[0], 0), -1);
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2, 1)[0], 0), 2) << "the field's tag";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2 + head + 7, 1)[0], 0), 2) << "its text";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2 + inserted, 1)[0], 0), 2) << "after it";
}

TEST_F(CharSpanRulesTest, ANumberKeepsItsSizeOnItsPartAndItsDecorationOnItsHead) {
  Type(u"ab");
  const char16_t id = 4;
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  ASSERT_GT(editor.InsertElement(1, 10, 0, 0, &id, 1, 0, 1, 1, u"1", nullptr, nullptr), 0);
  const std::int32_t head = editor.GetElementHeaderLength(1);
  CEditAttrText engine(&Engine());
  ASSERT_EQ(engine.SelectPart(0), 1);
  Args a;
  // One change with two parts that must separate: the size 5.0, stored as 500, and underline kind
  // 2. On the number the underline goes to the tag and the size to the first unit after the head;
  // plain text takes both on one record.
  a.Double(0, 5.0).Long(12, 2);
  CharChange change;
  static_cast<void>(engine.ParseSetArguments(a.list, change));
  std::vector<char16_t> u = Units();
  engine.ApplyToSpan(change, nullptr, 0, static_cast<std::int32_t>(u.size()), u.data());
  const CharAttr tagRecord = Records(1, 1)[0];
  const CharAttr partRecord = Records(1 + head, 1)[0];
  EXPECT_EQ(CharAttrRef::GivenDecoration(tagRecord, 0), 2) << "the appearance on the head";
  EXPECT_EQ(tagRecord.charSize, 0);
  EXPECT_EQ(partRecord.charSize, 500) << "the size on the part's first record";
  EXPECT_EQ(CharAttrRef::GivenDecoration(partRecord, 0), -1);
  EXPECT_EQ(Records(0, 1)[0].charSize, 500) << "the text around it as usual";
}

TEST_F(CharSpanRulesTest, TheCaretOnAFieldWritesTheFieldsTagAndNothingElse) {
  Type(u"abcd");
  const char16_t payload[2] = {u'p', u'q'};
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  // These element flags give the field columns of its own on the line, which the search for a
  // caret position below needs.
  constexpr std::uint32_t kShownWithParts = 0x5;
  ASSERT_GT(editor.InsertElement(2, 49, kShownWithParts, 0, payload, 2, 0, 1, 2, u"XY", nullptr, nullptr), 0);
  // The element was put straight into the store, so the lines are laid out anew before columns are
  // looked up.
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(control_->GetLayoutManager()->FormatToPage(0, 0), 1);
  const std::int32_t count = Main().Count();
  CEditText text(&Engine());
  ASSERT_EQ(text.SelectPart(0), 1);
  ASSERT_GE(text.SetLine(0), 0);
  std::int32_t fieldColumn = -1;
  // The field's columns are one element deep.
  for (std::int32_t c = 0; c <= text.GetLastColumn(false) && fieldColumn < 0; ++c) {
    // A column with a unit count above zero belongs to an element, and the first such column is
    // where the field begins on the line.
    if (text.GetColumnUnitCount(c) > 0) fieldColumn = c;
  }
  ASSERT_GE(fieldColumn, 0);
  Place(0, fieldColumn);
  const std::vector<CharAttr> before = Records(0, count);
  CEditAttrText engine(&Engine());
  std::int16_t kind = 2;
  EXPECT_EQ(engine.SetCaretAttr(Caret().GetLocation(), 37, &kind), 1);
  std::vector<CharAttr> after = Records(0, count);
  EXPECT_EQ(CharAttrRef::GivenDecoration(after[2], 0), 2) << "the field's tag";
  // The tag was checked just above; putting its old record back lets one comparison prove the rest
  // of the text untouched.
  after[2] = before[2];
  EXPECT_EQ(after, before) << "nothing else";
  // Caret code 37 set the underline and answered 1; 39 removes it and answers 0. Both go to the
  // field's tag.
  EXPECT_EQ(engine.CancelCaretAttr(Caret().GetLocation(), 39), 0);
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2, 1)[0], 0), -1) << "cancelled on the tag";
}

TEST_F(CharSpanRulesTest, ARangeStartingOnAHiddenTextElementBeginsAfterIt) {
  Type(u"abcd");
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  constexpr std::uint32_t kShownWithParts = 0x5;
  const std::int32_t inserted =
      editor.InsertElement(2, 65, kShownWithParts, 0, nullptr, 0, 0, 1, 2, u"XY", nullptr, nullptr);
  ASSERT_GT(inserted, 0);
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(control_->GetLayoutManager()->FormatToPage(0, 0), 1);
  CEditText text(&Engine());
  ASSERT_EQ(text.SelectPart(0), 1);
  ASSERT_GE(text.SetLine(0), 0);
  std::int32_t column = -1;
  for (std::int32_t c = 0; c <= text.GetLastColumn(false) && column < 0; ++c) {
    if (text.GetColumnUnitCount(c) > 0) column = c;
  }
  ASSERT_GE(column, 0);
  // The range starts on the element's first column and runs past the last one, so its start
  // position falls among the element's own units.
  ASSERT_NE(Add(0, column, text.GetLastColumn(false) + 1), nullptr);
  const CEditLocation& start = Listed()->NormalizedStart();
  ASSERT_LT(start.position, 2 + inserted) << "the range begins inside the element";
  std::int16_t kind = 2;
  EXPECT_EQ(Listed()->RunOperation(60, &kind), 1);
  // Not one unit of the element may take the underline, its tag included; the change begins at the
  // first unit behind it.
  for (std::int32_t p = 2; p < 2 + inserted; ++p) {
    EXPECT_EQ(CharAttrRef::GivenDecoration(Records(p, 1)[0], 0), -1) << p;
  }
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(2 + inserted, 1)[0], 0), 2) << "after the element";
}

TEST_F(CharSpanRulesTest, ElementsThatAreNeverShownAreSkippedWhole) {
  Type(u"ab");
  const std::vector<char16_t> payload(1500, u'p');
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  const std::int32_t inserted =
      editor.InsertElement(1, 65, 0, 0, payload.data(), 1500, 0, 1, 2, u"XY", nullptr, nullptr);
  // The payload makes the element long, so the walk must jump its full length instead of leaving
  // out the head alone.
  ASSERT_GT(inserted, 1500);
  Underline();
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(0, 1)[0], 0), 2);
  // This unit lies nine before the b that follows the element, and so still inside it. Unlike a
  // field, a hidden element does not take the change on its tag either.
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(inserted - 8, 1)[0], 0), -1) << "the element's text";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1, 1)[0], 0), -1) << "its head";
  EXPECT_EQ(CharAttrRef::GivenDecoration(Records(1 + inserted, 1)[0], 0), 2) << "after";
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo {
namespace {

// Works with font numbers from the document's own table. Variants of one face have different
// numbers, so the tests compare numbers, style bits and face names.
class CharFontRulesTest : public CharAttributeOpsTest {
 protected:
  CFontTable& Fonts() { return *control_->GetDocumentModel()->GetFontTable(); }
  std::int16_t Font(std::u16string_view spec) {
    std::int16_t id = -1;
    EXPECT_TRUE(Fonts().FindOrRegisterBySpec(id, spec));
    return id;
  }
  // The result tells how the number is meant: as exactly that font, or as a face whose matching
  // variant is to be found.
  static CharFontSlotValue Slot(std::int16_t result, std::int16_t number) {
    CharFontSlotValue v;
    v.result = result;
    v.number = number;
    return v;
  }
  bool IsBold(std::uint16_t id) { return (Fonts().GetFaceStyleCode(static_cast<std::int16_t>(id)) & 0x40000) != 0; }
  bool IsItalic(std::uint16_t id) { return (Fonts().GetFaceStyleCode(static_cast<std::int16_t>(id)) & 0x20000) != 0; }
};

TEST_F(CharFontRulesTest, AFontOfTheTableClearsTheStyleSwitches) {
  const std::int16_t mincho = Font(u"ＭＳ 明朝,標準");
  Type(u"漢字");
  std::vector<CharAttr> set(2, kDefaultCharAttr);
  // Starts with bold on, 1, and italic expressly off, 3. An exact font brings its own style, so
  // both fields must go back to 0; the mask 0xF at bit 26 takes in the two of them.
  for (CharAttr& r : set) r.flags = kCharAttrMayDiffer | (1u << 26) | (3u << 28);
  WriteRecords(0, set);
  ASSERT_NE(Add(0, 0, 2), nullptr);
  CharFontSlotValue slot = Slot(kCharFontNumber, mincho);
  EXPECT_EQ(Listed()->RunOperation(110, &slot), 1);
  for (const CharAttr& r : Records(0, 2)) {
    EXPECT_EQ(r.fontId, static_cast<std::uint16_t>(mincho));
    EXPECT_EQ((r.flags >> 26) & 0xFu, 0u) << "bold and italic cleared";
  }
}

TEST_F(CharFontRulesTest, AFaceOnABoldVariantBecomesTheFacesBoldVariant) {
  const std::int16_t mincho = Font(u"ＭＳ 明朝,標準");
  std::int16_t bold = -1;
  // Passing 1 and then -1 gives the bold variant; the italic test further down passes them the
  // other way round.
  ASSERT_TRUE(Fonts().GetStyledFont(mincho, 1, -1, bold));
  ASSERT_TRUE(IsBold(static_cast<std::uint16_t>(bold)));
  const std::int16_t gothic = Font(u"ＭＳ ゴシック,標準");
  Type(u"漢");
  CharAttr r = kDefaultCharAttr;
  r.fontId = static_cast<std::uint16_t>(bold);
  r.flags = kCharAttrMayDiffer;
  WriteRecords(0, {r});
  ASSERT_NE(Add(0, 0, 1), nullptr);
  CharFontSlotValue slot = Slot(kCharFontFace, gothic);
  EXPECT_EQ(Listed()->RunOperation(110, &slot), 1);
  const CharAttr after = Records(0, 1)[0];
  // The outcome must be neither the old bold font nor the plain number that was passed in: it has
  // the new face's name and the bold bit of the font it replaced.
  EXPECT_NE(after.fontId, static_cast<std::uint16_t>(gothic)) << "a variant of it";
  EXPECT_TRUE(IsBold(after.fontId));
  std::u16string face;
  std::u16string gothicFace;
  ASSERT_TRUE(Fonts().GetFaceName(static_cast<std::int16_t>(after.fontId), face));
  ASSERT_TRUE(Fonts().GetFaceName(gothic, gothicFace));
  EXPECT_EQ(face, gothicFace);
}

TEST_F(CharFontRulesTest, CancellingItalicOnAnItalicVariantGivesTheUprightFace) {
  const std::int16_t mincho = Font(u"ＭＳ 明朝,標準");
  std::int16_t italic = -1;
  ASSERT_TRUE(Fonts().GetStyledFont(mincho, -1, 1, italic));
  ASSERT_TRUE(IsItalic(static_cast<std::uint16_t>(italic)));
  Type(u"漢");
  CharAttr r = kDefaultCharAttr;
  r.fontId = static_cast<std::uint16_t>(italic);
  // Italic is present twice, in the font variant and in the switch. Clearing the switch alone
  // would leave the text slanted by its font, so the cancel must also go back to the upright
  // number.
  r.flags = kCharAttrMayDiffer | (1u << 28);
  WriteRecords(0, {r});
  ASSERT_NE(Add(0, 0, 1), nullptr);
  EXPECT_EQ(Listed()->RunOperation(116, nullptr), 1);
  const CharAttr after = Records(0, 1)[0];
  EXPECT_EQ(after.fontId, static_cast<std::uint16_t>(mincho));
  EXPECT_EQ((after.flags >> 26) & 0xFu, 0u);
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo {
namespace {

class CharCaretAndLumpTest : public CharAttributeReadTest {
 protected:
  // Takes the document's current character object and then its style, and holds both. The style
  // follows the caret, so a test may fetch it once and move about afterwards.
  IUvraObject* CaretStyle() {
    MacroValue current;
    EXPECT_EQ(MacroGetProperty(*Doc(), u"CurrentCharacter", current), S_OK);
    if (current.Type() != kMacroObject) return nullptr;
    IUvraObject* object = current.payload.object;
    held_.push_back(std::move(current));
    MacroValue style;
    EXPECT_EQ(MacroGetProperty(*object, u"Style", style), S_OK);
    if (style.Type() != kMacroObject) return nullptr;
    IUvraObject* s = style.payload.object;
    held_.push_back(std::move(style));
    return s;
  }
  static std::u16string Text(const MacroValue& v) {
    // A marker text instead of an empty string, so a value of the wrong type cannot pass for an
    // empty name.
    if (v.Type() != kMacroString) return u"<not a string>";
    MacroStringRef s;
    v.ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  }
  std::int32_t LineHeight(std::int32_t line) {
    return control_->GetLayoutManager()->GetMainFlow()->GetLine(line)->height;
  }
  // The tests put 2 to start collecting changes and 0 to end it.
  void PutLump(std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*ranges_, u"Lump", kInvokePut, &v, 1, r), S_OK);
  }
};

TEST_F(CharCaretAndLumpTest, TheCaretNamesItsCharacterStyleFormatAndTheFaceItShows) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  StyleFormatRecord format;
  styles.GetDefaultStyleFormat(0, format);
  // Type 1 makes this a character style. A format of type 2 is refused by a character's
  // StyleFormatName in the put test below.
  format.Type = 1;
  std::uint16_t key = 0;
  ASSERT_EQ(styles.AddStyleFormat(format, u"Strong", &key), CStyleTable::kAdded);
  std::int16_t font = -1;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(font, u"Times New Roman,標準"));
  Type(u"abc\nd");
  std::vector<CharAttr> set(3, Marked());
  // The first two units name the format, while all three have the font. Caret columns 1 and 2 thus
  // tell the two properties apart: the format name ends, the face goes on.
  set[0].charStyleKey = key;
  set[1].charStyleKey = key;
  for (CharAttr& r : set) r.fontId = static_cast<std::uint16_t>(font);
  WriteRecords(0, set);
  IUvraObject* style = CaretStyle();
  ASSERT_NE(style, nullptr);
  Place(0, 1);
  EXPECT_EQ(Text(Read(*style, u"StyleFormatName")), u"Strong");
  EXPECT_EQ(Text(Read(*style, u"VirtualFont")), u"Times New Roman");
  Place(0, 2);
  EXPECT_EQ(Read(*style, u"StyleFormatName").Type(), kMacroEmpty) << "no character style here";
  EXPECT_EQ(Text(Read(*style, u"VirtualFont")), u"Times New Roman");
  Place(0, 3);
  EXPECT_EQ(Read(*style, u"StyleFormatName").Type(), kMacroEmpty) << "a line end reads nothing";
  EXPECT_EQ(Read(*style, u"VirtualFont").Type(), kMacroEmpty);
  IUvraObject* range = Add(0, 0, 2);
  ASSERT_NE(range, nullptr);
  IUvraObject* chars = StyleOf(*range);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(Read(*chars, u"StyleFormatName").Type(), kMacroEmpty) << "a range has no caret to read at";
  EXPECT_EQ(Read(*chars, u"VirtualFont").Type(), kMacroEmpty);
}

TEST_F(CharCaretAndLumpTest, WhileTheRangesLumpTheirChangesTheLinesWaitForTheLumpsEnd) {
  Type(u"abcd\nefgh\nijkl");
  IUvraObject* first = Add(0, 0, 4);
  IUvraObject* third = Add(2, 0, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  const std::int32_t before[3] = {LineHeight(0), LineHeight(1), LineHeight(2)};
  PutLump(2);
  // Four steps of two points on both lines, enough to make them clearly taller once they are laid
  // out.
  for (int i = 0; i < 4; ++i) {
    CallName(*first, u"CharSizePlus");
    CallName(*third, u"CharSizePlus");
  }
  EXPECT_GT(Records(0, 1)[0].charSize, 0) << "the records take the change at once";
  // Two lines of four letters and a paragraph end each come first, so unit 10 is the first letter
  // of the third line.
  EXPECT_GT(Records(10, 1)[0].charSize, 0);
  EXPECT_EQ(LineHeight(0), before[0]) << "laid out when the lump ends";
  EXPECT_EQ(LineHeight(2), before[2]);
  PutLump(0);
  EXPECT_GT(LineHeight(0), before[0]);
  // The line between the two ranges was not changed and must keep its height when the others are
  // laid out.
  EXPECT_EQ(LineHeight(1), before[1]);
  EXPECT_GT(LineHeight(2), before[2]);
  // Without a lump each change is laid out at once.
  const std::int32_t now = LineHeight(0);
  CallName(*first, u"CharSizePlus");
  EXPECT_GT(LineHeight(0), now);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The puts of a range's and the caret's character style by name: what each
// kind of value sets, and the values that set nothing.
class CharStylePutTest : public CharCaretAndLumpTest {
 protected:
  void Put(IUvraObject& style, std::u16string_view name, const MacroValue& value, std::optional<std::int32_t> mode = {}) {
    MacroValue args[2];
    std::uint32_t n = 0;
    // The mode is optional and comes before the value, so the value is always the last argument.
    // It is passed as a view, and the caller's value must outlive the call.
    if (mode) args[n++].SetLong(*mode);
    args[n++].CopyView(value);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(style, name, kInvokePut, args, n, r), S_OK);
  }
  void PutLong(IUvraObject& style, std::u16string_view name, std::int32_t v, std::optional<std::int32_t> mode = {}) {
    MacroValue value;
    value.SetLong(v);
    Put(style, name, value, mode);
  }
  void PutText(IUvraObject& style, std::u16string_view name, const char16_t* text) {
    MacroStringRef s(text);
    MacroValue value;
    value.SetString(s);
    Put(style, name, value);
  }
};

TEST_F(CharStylePutTest, EachPutSetsItsConvertedValueAndTheRefusedOnesNothing) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  StyleFormatRecord format;
  styles.GetDefaultStyleFormat(0, format);
  // Added to be refused: its name exists in the table, but not as a character style.
  format.Type = 2;
  ASSERT_EQ(styles.AddStyleFormat(format, u"Body", nullptr), CStyleTable::kAdded);
  format.Type = 1;
  std::uint16_t strong = 0;
  ASSERT_EQ(styles.AddStyleFormat(format, u"Strong", &strong), CStyleTable::kAdded);
  std::int16_t roman = -1;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(roman, u"Times New Roman,標準"));
  Type(u"abcd");
  IUvraObject* range = Add(0, 0, 3);
  ASSERT_NE(range, nullptr);
  IUvraObject* chars = StyleOf(*range);
  ASSERT_NE(chars, nullptr);
  const std::vector<CharAttr> before = Records(0, 4);
  MacroValue empty;
  // From here to the put of Body come values that must change nothing: Empty where a number is
  // needed, the unknown mode 5, numbers for font names and a format of the wrong type.
  Put(*chars, u"CharSize", empty);
  Put(*chars, u"CharAdjustment", empty);
  PutLong(*chars, u"UnderLine", 2, 5);
  // Mode 2 with a nonzero value is a removal. There is no underline to remove, but the records are
  // still written back with the mark, which the comparison below masks out.
  PutLong(*chars, u"UnderLine", 1, 2);
  PutLong(*chars, u"RomanFontName", 2);
  PutLong(*chars, u"NumericFontName", 3);
  PutText(*chars, u"StyleFormatName", u"Body");
  // A removal writes the records back marked; their values stay.
  const auto values = [](std::vector<CharAttr> records) {
    for (CharAttr& r : records) r.flags &= ~kCharAttrMayDiffer;
    return records;
  };
  EXPECT_EQ(values(Records(0, 4)), values(before)) << "each of these sets nothing";
  Put(*chars, u"UnderLine", empty);
  // State 0 means set alike, whereas untouched records would give 1. Empty is therefore a real
  // value for the underline, unlike for the size above.
  EXPECT_EQ(Read(*chars, u"UnderLine", 2).ToLong(), 0) << "an empty value is set as 0";
  PutText(*chars, u"StyleFormatName", u"Strong");
  PutText(*chars, u"RomanFontName", u"Times New Roman");
  PutLong(*chars, u"CharVRatio", 150);
  std::vector<CharAttr> after = Records(0, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(after[i].charStyleKey, strong) << i;
    EXPECT_EQ(after[i].fontId, static_cast<std::uint16_t>(roman)) << i;
    EXPECT_EQ(after[i].vertRatio, 150) << i;
  }
  EXPECT_EQ(after[3].charStyleKey, before[3].charStyleKey) << "outside the range";
  // Relative spacing in 1024ths of the size, the hundredth of a percent rounding.
  for (const auto& [percent, stored] : {std::pair{50, 512}, std::pair{33, 338}, std::pair{-33, -338}, std::pair{1, 10}}) {
    // 33 percent is 337.92 and is stored as 338, -33 mirrors it as -338, and 1 percent is 10.24
    // and becomes 10. The first unit is checked because the range's last one takes no spacing.
    PutLong(*chars, u"RelCharSpace", percent);
    EXPECT_EQ(Records(0, 1)[0].charSpace, stored) << percent;
    EXPECT_EQ((Records(0, 1)[0].flags >> 8) & 0x3u, 1u) << percent << ": relative";
  }
  // The caret's style sets a script font nothing, its parent is the current character.
  Place(0, 3);
  IUvraObject* caret = CaretStyle();
  ASSERT_NE(caret, nullptr);
  PutText(*caret, u"RomanFontName", u"Times New Roman");
  // The font name that worked on the range changes nothing through the caret's style, so the
  // record still has its earlier font.
  EXPECT_EQ(Records(3, 1)[0].fontId, before[3].fontId);
  MacroValue parent;
  ASSERT_EQ(MacroGetProperty(*caret, u"Parent", parent), S_OK);
  MacroValue current;
  ASSERT_EQ(MacroGetProperty(*Doc(), u"CurrentCharacter", current), S_OK);
  ASSERT_EQ(parent.Type(), kMacroObject);
  // Comparing pointers works because the document hands out the same current character object each
  // time.
  EXPECT_EQ(parent.payload.object, current.payload.object);
  MacroValue rangeParent;
  ASSERT_EQ(MacroGetProperty(*chars, u"Parent", rangeParent), S_OK);
  EXPECT_EQ(rangeParent.Type(), kMacroObject);
}

}  // namespace
}  // namespace mavo::ovmavo

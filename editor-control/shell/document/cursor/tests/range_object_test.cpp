/*
 * Drives the range members by name through the macro dispatch on a live control, and checks their
 * answers against the text, the clipboard fragment, saved files and undo. The fixture types text,
 * opens ranges through the caret, closes them into the list and keeps the returned faces alive
 * until tear-down. Tests that need elements write them straight into the text store, then reload
 * the document or reset its layout before making ranges. Several table-driven tests rebuild the
 * fixture inside their loop so that cases share no document.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/document/cursor/range_field_keys.h"
#include "editor-control/shell/document/cursor/range_object.h"
#include "editor-control/shell/objects/document_report.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/graphics/picture_records.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/storage/memory_stream.h"
#include "editor-control/frames/ole_data_formats.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/data_transfer.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/window/beep.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// The answer Clear gives for a target outside 1 to 4. The border test below expects the same
// number from a copy that the copier itself refuses.
constexpr std::int32_t kGeneralFailure = 0x01010001;

// Goes through ToString, so a number would come back as its digits as well. The characters are
// copied out because the string reference ends with this function.
std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// Counts i from zero whatever the array's lower bound is: with bound 1, i = 0 looks up index 1.
// The lookup's result is dereferenced unchecked, so i must be below the array's count; callers
// check the count or the type first.
MacroValue Element(const MacroValueRecord& array, std::uint32_t i) {
  MacroValue v;
  v.CopyViewDeref(*MacroArrayFindIndex(array, MacroArrayLowerBound(array) + static_cast<std::int32_t>(i)));
  return v;
}

// Anything but an array gives an empty list, so a member that answered Empty shows up as a failed
// comparison and not as a crash in the lookup.
std::vector<std::u16string> Texts(const MacroValueRecord& array) {
  std::vector<std::u16string> out;
  if (MacroTypeOf(array.tag) != kMacroArray) return out;
  for (std::uint32_t i = 0; i < MacroArrayCount(array); ++i) out.push_back(Text(Element(array, i)));
  return out;
}

// A key that is not there gives an Empty value, so a misspelt or missing key fails the caller's
// check on type or text instead of reading through a null pointer.
MacroValue Keyed(const MacroValueRecord& array, std::u16string_view key) {
  MacroValue v;
  const MacroValueRecord* found = MacroArrayFindKey(array, key);
  if (found) v.CopyViewDeref(*found);
  return v;
}

// An argument of a member: a number or a text.
struct Arg {
  // Chooses between the two other fields: when it is false the number is passed and the string
  // ignored, when true the other way round. N and S below fill the three fields in this order.
  bool text = false;
  std::int32_t n = 0;
  std::u16string s;
};
Arg N(std::int32_t n) { return {false, n, {}}; }
Arg S(std::u16string s) { return {true, 0, std::move(s)}; }

// A live control whose main text holds the lines given; ranges are opened
// through the caret and closed through IRanges.Add, as a macro does.
class RangeObjectTest : public ::testing::Test {
 protected:
  // Some tests call TearDown and SetUp themselves to give each case a fresh control, so this has
  // to work repeatedly on the same fixture object: the window system is reset first and every
  // pointer used later is assigned anew. An ASSERT that fails here leaves control_ possibly set
  // without ranges_.
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    MacroValue r;
    ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Ranges", r), S_OK);
    ASSERT_EQ(r.Type(), kMacroObject);
    // ranges_ is a borrowed pointer; the reference belongs to r, which moves into held_ on the
    // next line. Take the pointer before the move, and do not clear held_ while a test still calls
    // through ranges_.
    ranges_ = r.payload.object;
    held_.push_back(std::move(r));
    static_cast<void>(TakeBeepCount());  // beeps of the set-up do not count
  }
  // The held faces go first, while the control they speak for still exists; after that the control
  // is released and the windows are reset. The check on control_ covers a SetUp that stopped
  // before making one.
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  // Runs of characters go in whole; line feeds as returns.
  void Type(std::u16string_view text) { testing::TypeAtCaret(*control_, text); }
  CEditPublic& Engine() { return *control_->GetEditPublic(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  // One paragraph of three lines at least, typed: its text and where its second and third lines start.
  struct LongParagraph {
    std::u16string text;
    std::size_t second = 0;
    std::size_t third = 0;
  };
  LongParagraph TypeLongParagraph() {
    LongParagraph p{std::u16string(300, u'x')};
    // The letters cycle through the alphabet, so index 27 holds 'b' again. Neighbouring stretches
    // differ, and a cut shifted by a unit or two fails the comparison, which a run of equal
    // letters would hide.
    for (std::size_t i = 0; i < p.text.size(); ++i) p.text[i] = static_cast<char16_t>(u'a' + i % 26);
    Type(p.text);
    CEditText lines(&Engine());
    // SetLine answers the line it reached, so getting the number back proves that the line exists.
    EXPECT_EQ(lines.SetLine(1), 1);
    p.second = static_cast<std::size_t>(lines.GetLineStart());
    EXPECT_EQ(lines.SetLine(2), 2) << "the paragraph takes three lines at least";
    p.third = static_cast<std::size_t>(lines.GetLineStart());
    EXPECT_FALSE(lines.IsParagraphStart());
    return p;
  }
  CEditRange& List() { return *Engine().GetRangeList(); }
  // Takes line before column, while SetLocation takes column before line. FollowOpenRange then
  // carries a range that StartRange has opened to the new place; without it the caret would move
  // and the range's end would not be told. A failed ASSERT returns from this helper only, and the
  // calling test goes on.
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  // A range closed into the list by IRanges.Add; its IRange.
  IUvraObject* Add(int unit, std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to) {
    // The order matters: the caret stands at the start before StartRange opens the range there,
    // then moves to the end, and the list's Add closes what is open. For characters the end column
    // is exclusive: from 1 to 4 in "abcdef" gives "bcd". Word, line, paragraph and whole-text
    // units widen beyond the two places.
    Place(line, from);
    EXPECT_EQ(Caret().StartRange(unit), 1);
    Place(toLine, to);
    MacroValue r = Call(*ranges_, u"Add");
    EXPECT_EQ(r.Type(), kMacroObject);
    if (r.Type() != kMacroObject) return nullptr;
    // Callers get a borrowed pointer, and held_ keeps the face alive until tear-down. Tests can
    // therefore call a face after its range has gone and see the Empty answers.
    IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  // Passes the arguments in the order written. An argument left out of the list is truly absent
  // from the call, which is how the optional ones are tested.
  MacroValue Call(IUvraObject& object, std::u16string_view name, const std::vector<Arg>& args = {}) {
    std::vector<MacroStringRef> texts;
    // Reserved for the largest possible count so that emplace_back never moves the string
    // references while values built from them are in use.
    texts.reserve(args.size());
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].text) {
        texts.emplace_back(args[i].s.c_str());
        values[i].SetString(texts.back());
      } else {
        values[i].SetLong(args[i].n);
      }
    }
    MacroValue r;
    // The call itself must succeed even when the range is gone or the operation is refused; such
    // outcomes arrive in the returned value, as Empty or as a number. Only an unknown name or a
    // broken dispatch should fail here.
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  }
  MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK);
    return r;
  }
  std::u16string MainText() { return testing::MainTextOf(*control_); }
  // Saves the document and opens it again, laid out afresh.
  void Reopen() {
    // Shards of this program run side by side: each process reopens its own file.
    const std::u16string path =
        (platform::testing::ScratchFolder() / ("reopened-" + std::to_string(getpid()) + ".omd")).u16string();
    IUvraObject& document = *control_->GetDocument()->GetDispatch();
    // Writes and reads through the same control, so ranges made earlier must not be used
    // afterwards. A failed ASSERT leaves this helper alone, not the test, and the file then stays
    // in the scratch folder.
    ASSERT_EQ(Call(document, u"SaveAs", {S(path)}).ToLong(), 0);
    ASSERT_EQ(Call(document, u"Load", {S(path)}).ToLong(), 0);
    std::filesystem::remove(std::filesystem::path(path));
  }
  CControlCommandWorkers& Workers() { return *CommandWorkersOf(*control_); }
  // The last call the style engines' journal was asked, "" for none.
  std::string LastCall() {
    // An empty journal gives an empty string, so comparing with "" checks that nothing was asked
    // since the last clearing.
    const auto& calls = Workers().Journal().Requests();
    return calls.empty() ? std::string() : calls.back();
  }

  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  IUvraObject* ranges_ = nullptr;
  std::vector<MacroValue> held_;
};

// Shows three numberings side by side: Item counts from one, rows and columns count from one while
// the fixture's places count from zero, and Unit answers external numbers (6 for a word, 2 for a
// line, 30 for the whole text) that need not equal the kUnit constants passed to Add.
TEST_F(RangeObjectTest, ItemsCountFromOneAndAnswerTheirUnitsByTheExternalNumbers) {
  Type(u"abc def\nghi");
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 0);
  EXPECT_EQ(Call(*ranges_, u"Item", {N(1)}).Type(), kMacroEmpty);
  // Opened from column 1 to 2, inside "abc". StartColumn still answers 1, the word's first column
  // counted from one, because the word unit widens to the left as well.
  IUvraObject* word = Add(kUnitWord, 0, 1, 0, 2);
  IUvraObject* line = Add(kUnitLine, 1, 1, 1, 2);
  ASSERT_NE(word, nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 2);
  EXPECT_EQ(Get(*word, u"Unit").ToLong(), 6);
  EXPECT_EQ(Get(*line, u"Unit").ToLong(), 2);
  // Zero, one past the last and a negative number all give Empty without failing the call, so a
  // script can probe the list's ends.
  for (std::int32_t outside : {0, 3, -1}) EXPECT_EQ(Call(*ranges_, u"Item", {N(outside)}).Type(), kMacroEmpty);
  MacroValue first = Call(*ranges_, u"Item", {N(1)});
  ASSERT_EQ(first.Type(), kMacroObject);
  EXPECT_EQ(Get(*first.payload.object, u"Unit").ToLong(), 6);
  EXPECT_EQ(Get(*word, u"StartPage").ToLong(), 1);
  EXPECT_EQ(Get(*word, u"StartRow").ToLong(), 1);
  EXPECT_EQ(Get(*word, u"StartColumn").ToLong(), 1);
  EXPECT_EQ(Get(*word, u"EndColumn").ToLong(), 4) << "a word range covers its word";
  EXPECT_EQ(Get(*line, u"StartRow").ToLong(), 2);
  EXPECT_EQ(Get(*word, u"Parent").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*ranges_, u"Parent").Type(), kMacroObject);
  // Released, the range is gone: its members answer Empty.
  EXPECT_TRUE(Call(*word, u"Release").ToBool());
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 1);
  // The face is still alive in held_, but its serial finds no range any more, so both a property
  // and an operation answer Empty and not an error number.
  EXPECT_EQ(Get(*word, u"Unit").Type(), kMacroEmpty);
  EXPECT_EQ(Call(*word, u"Copy").Type(), kMacroEmpty);
  // A range over the whole text takes in the ranges it overlaps.
  IUvraObject* whole = Add(kUnitWholeText, 0, 1, 0, 2);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(Get(*whole, u"Unit").ToLong(), 30);
  // The line range was still listed before this Add; a count of one shows that it was absorbed and
  // not kept beside the new range.
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 1);
}

// An empty list is a success with nothing to do, not an error: the answer is 0, the text is the
// same and no fragment is left behind.
TEST_F(RangeObjectTest, CopyCutAndDeleteOfAnEmptyListAnswerZeroAndChangeNothing) {
  Type(u"abcdef");
  const std::u16string before = MainText();
  for (const char16_t* member : {u"Copy", u"Cut", u"Delete"}) {
    // The label is built from the first four units: "Copy", "Dele", and "Cut" with its closing
    // zero, so the reading stays inside even the shortest literal.
    EXPECT_EQ(Call(*ranges_, member).ToLong(), 0) << std::string(member, member + 4);
  }
  EXPECT_EQ(MainText(), before);
  EXPECT_TRUE(Workers().Fragment().empty());
}

// Copying is checked with both modified bits clear and with both set, since a copy that always set
// or always cleared them would pass one of the two. The range survives both copies, and the cut
// afterwards removes it.
TEST_F(RangeObjectTest, CopiesLeaveTheModifiedBitsAndCutsTakeTheTextAndTheRange) {
  Type(u"abcdef\nghij");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 0, 4);
  ASSERT_NE(range, nullptr);
  for (std::uint32_t modified : {0u, 0xC0000000u}) {
    control_->SetDocumentStateFlags(modified);
    EXPECT_EQ(Call(*ranges_, u"Copy").ToLong(), 0);
    EXPECT_EQ(control_->GetDocumentStateFlags() & 0xC0000000u, modified);
    EXPECT_EQ(Workers().Fragment(), u"bcd");
  }
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 1);
  // Empties the kept fragment first, so the "bcd" expected after the range's own Copy cannot be
  // left over from the list's copies above.
  Workers().KeepFragment(u"", 0);
  EXPECT_EQ(Call(*range, u"Copy").ToLong(), 0);
  EXPECT_EQ(Workers().Fragment(), u"bcd");
  EXPECT_EQ(Call(*range, u"Cut").ToLong(), 0);
  // "abcdef" without columns 1 to 3 leaves "aef"; the second line is left out of the comparison.
  EXPECT_EQ(MainText().substr(0, 3), u"aef");
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 0) << "the cut range is gone from the list";
}

// Whole lines cut from the middle of a paragraph: the lines before and after
// them stay two paragraphs, split where the cut lines ended; one undo takes
// the cut back.
TEST_F(RangeObjectTest, CuttingLinesInsideAParagraphSplitsItBeforeTheLineAfter) {
  const auto [text, second, third] = TypeLongParagraph();
  // The columns are both 0 because a line range takes its whole line wherever the caret stood in
  // it.
  IUvraObject* range = Add(kUnitLine, 1, 0, 1, 0);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(Call(*range, u"Cut").ToLong(), 0);
  EXPECT_EQ(Workers().Fragment(), text.substr(second, third - second));
  EXPECT_EQ(MainText(), text.substr(0, second) + u"\n" + text.substr(third));
  CEditText after(&Engine());
  ASSERT_EQ(after.SetLine(1), 1);
  EXPECT_TRUE(after.IsParagraphStart()) << "the lines after the cut start a paragraph of their own";
  // One more than second: the inserted break occupies index second itself, and the following
  // paragraph starts right behind it.
  EXPECT_EQ(after.GetLineStart(), static_cast<std::int32_t>(second) + 1);
  // Closes the step the cut was recorded in, so that the one Undo below takes back the removal and
  // the added break together. Without it the cut could still lie in an open step.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  EXPECT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(MainText(), text);
}

// Whole lines cleared (IRanges.Delete) from the middle of a paragraph: as
// a cut, the paragraph is split before the line after them, and nothing
// goes to the clipboard's fragment.
TEST_F(RangeObjectTest, ClearingLinesInsideAParagraphSplitsItBeforeTheLineAfter) {
  const auto [text, second, third] = TypeLongParagraph();
  // Delete is a member of the list and not of a single range, so the returned face is only checked
  // for being there.
  ASSERT_NE(Add(kUnitLine, 1, 0, 1, 0), nullptr);
  EXPECT_EQ(Call(*ranges_, u"Delete").ToLong(), 0);
  // This is where a clear differs from a cut: the text ends the same way, but no fragment is kept.
  EXPECT_TRUE(Workers().Fragment().empty());
  EXPECT_EQ(MainText(), text.substr(0, second) + u"\n" + text.substr(third));
  CEditText after(&Engine());
  ASSERT_EQ(after.SetLine(1), 1);
  EXPECT_TRUE(after.IsParagraphStart()) << "the lines after the cleared ones start a paragraph of their own";
}

// A character range that ends with a paragraph's break: when the next
// paragraph carries records, a cut keeps the break before them and the
// paragraphs stay apart; a clear drops the records and joins them.
TEST_F(RangeObjectTest, ACutKeepsTheNextParagraphsRecordsApartAndAClearJoinsThem) {
  // The number the paragraph record is stored and looked up under; the rank test further down
  // reads records of the same number.
  constexpr std::uint16_t kRankRecord = 80;
  for (const bool cut : {true, false}) {
    // A fresh control for each branch, because the first branch changes the text and leaves a
    // fragment that the second must not see.
    TearDown();
    SetUp();
    Type(u"ab\ncd");
    {
      CEditText lines(&Engine());
      ASSERT_EQ(lines.SetLine(1), 1);
      const char16_t rank[2] = {1, 7};
      ASSERT_GT(lines.SetParagraphRecordAt(lines.GetLineStart(), kRankRecord, 2, rank, 1), 0);
    }
    Reopen();
    // Read after the reload, since the records take up units of the text. "ab" and its break are
    // units 0 to 2, so what starts at unit 3 is the second paragraph with its records in front.
    const std::u16string before = MainText();
    IUvraObject* range = Add(kUnitCharacter, 0, 1, 1, 0);
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(Call(*range, u"Copy").ToLong(), 0);
    ASSERT_EQ(Workers().Fragment(), u"b\n") << "the range ends with the first paragraph's break";
    if (cut) {
      EXPECT_EQ(Call(*range, u"Cut").ToLong(), 0);
      // Only "b" has left: unit 0, a break, then everything from unit 3 on, records included. The
      // fragment still holds "b" and the break, so the break is both copied and kept.
      EXPECT_EQ(MainText(), before.substr(0, 1) + u"\n" + before.substr(3)) << "the records keep their paragraph";
    } else {
      EXPECT_EQ(Call(*ranges_, u"Delete").ToLong(), 0);
      EXPECT_EQ(MainText(), u"acd") << "one paragraph, without the second one's records";
    }
  }
}

// While corrections are recorded a cut of characters takes their copy and
// leaves them in the text inside a deletion mark; what a deletion mark
// cannot hold refuses the cut.
TEST_F(RangeObjectTest, InCorrectionModeACutMarksTheTextDeletedInsteadOfRemovingIt) {
  Type(u"abcdef\nghij");
  MacroValue on;
  on.SetBool(true);
  // The mode has to be on before the cut; the same call without it removes the text, as the cut
  // tests above show.
  ASSERT_EQ(MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"CorrectionMode", on), S_OK);
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 0, 4);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(Call(*range, u"Cut").ToLong(), 0);
  EXPECT_EQ(Workers().Fragment(), u"bcd");
  const std::u16string text = MainText();
  EXPECT_NE(text.find(u"bcd"), std::u16string::npos) << "the text stays";
  CTextElements elements(&testing::MainTextStore(*control_));
  // The mark starts at unit 1, where "bcd" began. The characters now lie further along, behind the
  // mark's own units, so the test searches for them and does not index them.
  EXPECT_EQ(elements.GetElementType(1), 66) << "inside a deletion mark";
  // The last seven units, "ef", the break and "ghij", are compared from the end because the mark
  // has shifted everything after it by a length the test does not assume.
  EXPECT_EQ(text.substr(text.size() - 7), u"ef\nghij");

  // A ruby element cannot be marked deleted.
  ElementHeader ruby(&testing::MainTextStore(*control_));
  std::int32_t header = 0;
  std::int32_t delta = 0;
  const char16_t payload = 0;
  // Three units from the end is the place before "h" in "ghij", so the ruby element falls inside
  // the second line, which the range below covers from column 0 to 3.
  const auto at = static_cast<std::int32_t>(text.size() - 3);
  ASSERT_TRUE(ruby.Insert(at, 5, 0, 0, &payload, 1, nullptr, header));
  ASSERT_TRUE(ruby.SetPart(1, 1, u"r", 1, nullptr, delta));
  Reopen();
  // Put on again after the reload, so the refusal tested below does not depend on whether a
  // document carries the mode through saving and loading.
  ASSERT_EQ(MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"CorrectionMode", on), S_OK);
  const std::u16string before = MainText();
  IUvraObject* over = Add(kUnitCharacter, 1, 0, 1, 3);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Call(*over, u"Cut").ToLong(), 0x01010131);
  // A refusal must be complete: no part of the range may have been marked before the element that
  // cannot be marked was met.
  EXPECT_EQ(MainText(), before);
}

// Page-style border lines: a line range takes a pair of them whole or not
// at all, a character range none; a column-count line (32) is no obstacle.
TEST_F(RangeObjectTest, BorderLinesGoInPairsAndNeverWithCharacters) {
  struct Case {
    const char* name;
    // How many codes there are also decides how far the range reaches, so a case with one code
    // covers the start of a pair and leaves out its end.
    std::vector<std::uint16_t> codes;  // border lines put before lines 1, 2 ...
    int unit;
    const char16_t* member;
    std::int32_t result;
  };
  const Case cases[] = {
      {"a pair's start alone", {48}, kUnitLine, u"Copy", 0x0101012D},
      {"a pair's start alone, cut", {48}, kUnitLine, u"Cut", 0x01010160},
      {"both ends of the pair", {48, 49}, kUnitLine, u"Copy", 0},
      {"a border in a character range", {48, 49}, kUnitCharacter, u"Cut", 0x01010161},
      // Past the border check; the copier then refuses the tag itself (-1).
      {"a column count in a character range", {32}, kUnitCharacter, u"Copy", 0x01010001},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Type(u"aa\nbb\ncc\ndd");
    CEditText lines(&Engine());
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      const auto line = static_cast<std::int32_t>(1 + 2 * i);
      ASSERT_EQ(lines.SetLine(line), line) << c.name;
      std::int32_t count = 0;
      ASSERT_EQ(lines.InsertPageControl(c.codes[i], 0, 0, nullptr, 0, count), 1) << c.name;
    }
    Reopen();
    CEditText reopened(&Engine());
    ASSERT_EQ(reopened.GetPageControlKind(1), c.codes[0]) << c.name;
    const std::u16string before = MainText();
    const std::int32_t last = static_cast<std::int32_t>(2 * c.codes.size());
    IUvraObject* range = Add(c.unit, 0, 1, last, 1);
    ASSERT_NE(range, nullptr) << c.name;
    // A recognisable old fragment: after a refusal it must still be there, and after a successful
    // copy it must have been replaced.
    Workers().KeepFragment(u"kept", 0);
    EXPECT_EQ(Call(*range, c.member).ToLong(), c.result) << c.name;
    // The text is compared in the successful cases too, since the ones that answer 0 are copies.
    EXPECT_EQ(MainText(), before) << c.name;
    if (c.result != 0) {
      EXPECT_EQ(Workers().Fragment(), u"kept") << c.name;
    } else {
      EXPECT_NE(Workers().Fragment(), u"kept") << c.name;
    }
  }
}

// A block over an element that must stay (attribute 0x800): a cut and a
// clear of it are refused and nothing changes; a copy goes, its fragment
// saying it cannot be moved whole.
TEST_F(RangeObjectTest, ABlockOverAnElementThatMustStayIsCopiedButNeitherCutNorCleared) {
  Type(u"abcd\nefgh");
  {
    // The element is put at unit 1 of the first line, inside the block's columns, and its helper
    // ends before the reload. Text written this way bypasses the editing commands, so the reload
    // is what gives it a layout for the block to select from.
    ElementHeader element(&testing::MainTextStore(*control_));
    std::int32_t header = 0;
    std::int32_t delta = 0;
    const char16_t payload = 0;
    ASSERT_TRUE(element.Insert(1, 80, 0x800, 0, &payload, 1, nullptr, header));
    ASSERT_TRUE(element.SetPart(1, 1, u"x", 1, nullptr, delta));
  }
  Reopen();
  const std::u16string before = MainText();
  IUvraObject* block = Add(kUnitBlock, 0, 1, 1, 3);
  ASSERT_NE(block, nullptr);
  // Cut and Clear refuse the same block with different numbers, so a caller cannot test for just
  // one of them. The text is compared after each, because the second refusal would hide a change
  // made by the first.
  EXPECT_EQ(Call(*block, u"Cut").ToLong(), 0x0101015E);
  EXPECT_EQ(MainText(), before);
  EXPECT_EQ(Call(*block, u"Clear", {N(2)}).ToLong(), 0x010100FB);
  EXPECT_EQ(MainText(), before);
  ASSERT_EQ(Call(*block, u"Copy").ToLong(), 0);
  EXPECT_EQ(MainText(), before);
  platform::IDataObject* board = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
  // Attach takes over the reference that OleGetClipboard handed out without adding another, so the
  // pointer's destructor balances it.
  platform::ComPtr<platform::IDataObject> data;
  data.Attach(board);
  constexpr int kBlockFormat = 1;
  platform::FormatEtc asked;
  // A block has its own clipboard format; the character range in the last test of the file is
  // fetched with format number 0 instead.
  asked.format = control_->GetEditPublic()->ClipboardFormat(kBlockFormat);
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  ASSERT_EQ(data->GetData(asked, &medium), platform::S_OK);
  ASSERT_NE(medium.storage, nullptr);
  // The paste side reads this from the fragment's own storage, so the limit on moving travels with
  // the copy and needs nothing from the source document.
  EXPECT_EQ(ReadBlockPasteProperties(*medium.storage, false).completeness, -92);
  // Beside the element the block goes.
  IUvraObject* clear = Add(kUnitBlock, 0, 3, 1, 4);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(Call(*clear, u"Cut").ToLong(), 0);
  EXPECT_NE(MainText(), before);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A removal may not take an element that says it must stay (attribute
// 0x800) with whole lines; a copy may. Elements without it go.
TEST_F(RangeObjectTest, ElementsThatMustStayRefuseACutOfTheirLines) {
  // The first case is the control: the same element without the flag leaves with its line, so the
  // refusals below it come from 0x800 and not from the element being there.
  const struct {
    const char* name;
    std::uint32_t flags;
    const char16_t* member;
    std::int32_t result;
  } cases[] = {
      {"a plain element is cut", 0, u"Cut", 0},
      {"one that must stay refuses the cut", 0x800, u"Cut", 0x0101015E},
      {"and the clear", 0x800, u"Delete", 0x0101015E},
      {"but is copied", 0x800, u"Copy", 0},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Type(u"abc\ndef");
    ElementHeader element(&testing::MainTextStore(*control_));
    std::int32_t header = 0;
    std::int32_t delta = 0;
    const char16_t payload = 0;
    ASSERT_TRUE(element.Insert(1, 80, c.flags, 0, &payload, 1, nullptr, header)) << c.name;
    ASSERT_TRUE(element.SetPart(1, 1, u"x", 1, nullptr, delta)) << c.name;
    Reopen();
    const std::u16string before = MainText();
    IUvraObject* range = Add(kUnitLine, 0, 0, 0, 0);
    ASSERT_NE(range, nullptr) << c.name;
    // Delete exists on the list alone and is sent there; Cut and Copy are asked of the range. The
    // list holds just this one range, so both ways act on the same text.
    const MacroValue result = std::u16string_view(c.member) == u"Delete" ? Call(*ranges_, c.member)
                                                                          : Call(*range, c.member);
    EXPECT_EQ(result.ToLong(), c.result) << c.name;
    if (c.result != 0 || std::u16string_view(c.member) == u"Copy") {
      EXPECT_EQ(MainText(), before) << c.name;
    } else {
      // The plain element, the line and its break have all gone, leaving the second line as the
      // whole text.
      EXPECT_EQ(MainText(), u"def") << c.name;
    }
  }
}

// GetLeafContent(Result): the range's fragment as an object, Result by reference.
class LeafContentTest : public RangeObjectTest {
 protected:
  // The content, or Empty; the code Result received.
  MacroValue Leaf(IUvraObject& range, std::int32_t& code) {
    MacroValue result;
    // A value the member is not expected to write: a code of -5 afterwards means that Result was
    // never touched, which a starting 0 would hide as success.
    result.SetLong(-5);
    MacroValue arg;
    // The argument points at the local result, which therefore has to outlive the call. The code
    // is read only after the call returns.
    arg.SetReference(&result);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(range, u"GetLeafContent", kInvokeMethod, &arg, 1, r), S_OK);
    code = result.ToLong();
    return r;
  }
  // A rendering of the content's data object, none when it is not offered.
  static StgMedium Rendering(const MacroValue& content, std::u16string_view format, std::uint32_t tymed) {
    // Any failure on the way, whether the value is no object, offers no data interface or lacks
    // the format, returns an empty medium. Callers test the medium's storage or memory to tell
    // them apart from a rendering.
    StgMedium medium;
    void* data = nullptr;
    if (content.Type() != kMacroObject ||
        Failed(content.payload.object->QueryInterface(IDataObject::kIid, &data)) || !data) {
      return medium;
    }
    auto* object = static_cast<IDataObject*>(data);
    FormatEtc ask;
    ask.format = RegisterClipboardFormat(format);
    ask.tymed = tymed;
    if (Failed(object->GetData(ask, &medium))) medium = {};
    // Gives back the reference that QueryInterface added; the medium keeps the rendering on its
    // own.
    object->Release();
    return medium;
  }
};

TEST_F(LeafContentTest, TheContentHoldsTheRangesFragmentWhichLoadsBackWithItsText) {
  Type(u"abc\ndefg\nhij");
  IUvraObject* range = Add(kUnitCharacter, 1, 1, 1, 3);
  ASSERT_NE(range, nullptr);
  const std::u16string before = MainText();
  // Taken before the fragment is built, because building it must leave the state flags, the text
  // and the list as they were.
  const std::uint32_t state = control_->GetDocumentStateFlags();
  std::int32_t code = -1;
  MacroValue content = Leaf(*range, code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(content.Type(), kMacroObject);
  EXPECT_EQ(MainText(), before);
  EXPECT_EQ(control_->GetDocumentStateFlags(), state) << "taking the content changes nothing";
  EXPECT_EQ(Get(*ranges_, u"Count").ToLong(), 1);

  const StgMedium fragment = Rendering(content, u"Mavo文書オブジェクト", TYMED_ISTORAGE);
  ASSERT_TRUE(fragment.storage);
  // The fragment goes into a document of its own as a whole document would.
  CVantorControl* other = NewVantorControl();
  other->CreateEngine();
  // Loading into a second control shows that the fragment stands alone as a document. Columns 1 to
  // 3 of "defg" make "ef", without the rest of the line and without a break.
  EXPECT_EQ(other->LoadDocumentStorage(*fragment.storage, 6, 0, nullptr, true), 1);
  EXPECT_EQ(testing::MainTextOf(*other), u"ef");
  other->Release();

  // The snapshot: a graphics stream drawing a picture of the fragment's page
  // with its text drawn dark, over the picture's size in screen pixels.
  const StgMedium snapshot = Rendering(content, u"OVSnapShot32", TYMED_HGLOBAL);
  platform::GraphicsStream stream;
  ASSERT_TRUE(platform::DecodeGraphicsStream(snapshot.global, stream));
  ASSERT_EQ(stream.mapping.values[4], platform::kUnitKindPixel);
  // The snapshot is one picture record, so its pixels can be counted directly below.
  ASSERT_EQ(stream.records.size(), 1u);
  platform::Bitmap picture;
  ASSERT_TRUE(platform::DibPixels(stream.records[0].dib, picture));
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  ASSERT_GT(width, 100u);
  ASSERT_GT(height, width) << "a standing paper";
  EXPECT_EQ(stream.bounds.Width(), picture.width);
  EXPECT_EQ(stream.bounds.Height(), picture.height);
  std::size_t dark = 0;
  // Looks at the lowest byte of each pixel alone and counts values below 0x60 as dark. That is
  // enough to tell dark text from white paper without depending on how the edges are smoothed.
  for (std::uint32_t pixel : picture.pixels) dark += (pixel & 0xFF) < 0x60 ? 1 : 0;
  EXPECT_GT(dark, 0u);
  // Both bounds are needed: above zero shows that text was drawn, below a tenth shows that the
  // picture is not simply black.
  EXPECT_LT(dark, static_cast<std::size_t>(width) * height / 10) << "a mostly white paper";
  EXPECT_TRUE(Rendering(content, u"Rich Text Format", TYMED_HGLOBAL).global.empty()) << "only what a leaf offers";

  // IEdit.InsertAlbumLeaf takes it as a leaf's data object and puts its text in at the caret.
  MacroValue edit = Get(*control_->GetDocument()->GetDispatch(), u"Edit");
  ASSERT_EQ(edit.Type(), kMacroObject);
  MacroValue leaf;
  // Adds a reference for the argument, since content keeps its own and both values release theirs
  // when the test ends.
  leaf.SetObject(content.payload.object, automation::kObjectAddRef);
  MacroValue inserted;
  ASSERT_EQ(MacroCallByName(*edit.payload.object, u"InsertAlbumLeaf", kInvokeMethod, &leaf, 1, inserted), S_OK);
  EXPECT_EQ(inserted.ToLong(), 0);
  const std::u16string after = MainText();
  EXPECT_EQ(after.size(), before.size() + 2);
  // The first and the last place of "ef" differ when it occurs twice: once in "defg" and once
  // where the caret stood. Together with the growth by two units, nothing else can have gone in.
  EXPECT_NE(after.find(u"ef"), after.rfind(u"ef")) << "the leaf's text went in once more";
}

// Fragments copied in one process by two controls name their source control
// apart (words 1 and 2), the process alike (words 3 and 4); the paste side
// reads the fragment's unit back.
// The content's snapshot, taken as a consumer of the data object takes an
// object's picture, converts into every picture format and survives the
// stored form.
TEST_F(LeafContentTest, TheContentsSnapShotConvertsToEveryPictureFormat) {
  Type(u"abc\ndefg\nhij");
  IUvraObject* range = Add(kUnitCharacter, 1, 1, 1, 3);
  ASSERT_NE(range, nullptr);
  std::int32_t code = -1;
  MacroValue content = Leaf(*range, code);
  ASSERT_EQ(content.Type(), kMacroObject);
  void* raw = nullptr;
  ASSERT_EQ(content.payload.object->QueryInterface(IDataObject::kIid, &raw), S_OK);
  ComPtr<IDataObject> data;
  // The pointer takes over the reference from QueryInterface, and the formats object below works
  // on the same data object while both are in scope.
  data.Attach(static_cast<IDataObject*>(raw));

  const COleDataFormats formats(data.Get());
  EXPECT_TRUE(formats.CanPaste(kPastePicture));
  EXPECT_FALSE(formats.CanPaste(kPasteEmbedded)) << "no descriptor offered";
  const CPresentationConverter converter;
  FormatEtc request;
  request.format = converter.SnapShot32Format();
  request.tymed = TYMED_HGLOBAL;
  StgMedium picture;
  std::int32_t extent[2] = {};
  // Fills extent with width and height, which serve as the reference for every converted format
  // below.
  ASSERT_TRUE(formats.FetchPresentation(request, picture, extent, nullptr, false, nullptr));
  EXPECT_GT(extent[1], extent[0]) << "a standing paper";

  // Dark text on a mostly white paper, whatever the format it went through.
  const auto darkShare = [&](const FormatEtc& held, const StgMedium& medium) {
    // Turns any held format into a plain bitmap first, so one pixel count serves them all. A
    // failed conversion gives -1, which lies outside every bound the callers check and so cannot
    // pass as a light picture.
    StgMedium dib;
    Bitmap pixels;
    if (!converter.RenderPresentation(CF_DIB, held, medium, nullptr, dib) || !DibPixels(dib.global, pixels)) return -1.0;
    std::size_t dark = 0;
    for (std::uint32_t p : pixels.pixels) dark += (p & 0xFF) < 0x60 ? 1 : 0;
    return static_cast<double>(dark) / static_cast<double>(pixels.pixels.size());
  };
  const double direct = darkShare(request, picture);
  ASSERT_GT(direct, 0.0);
  // The same one-tenth limit as in the test above; the share measured here is the yardstick for
  // the converted pictures.
  ASSERT_LT(direct, 0.1);
  for (const std::uint16_t asked : {static_cast<std::uint16_t>(CF_METAFILEPICT), static_cast<std::uint16_t>(CF_BITMAP),
                                    converter.SnapShotFormat()}) {
    StgMedium made;
    ASSERT_EQ(converter.RenderPresentation(asked, request, picture, nullptr, made), 1) << asked;
    FormatEtc madeFormat;
    madeFormat.format = asked;
    madeFormat.tymed = PresentationTymed(asked);
    // Allows a quarter of the direct share either way, because scaling and redrawing change the
    // edges of the letters: a share of 0.02 accepts 0.015 to 0.025.
    EXPECT_NEAR(darkShare(madeFormat, made), direct, direct / 4) << asked;
    std::int32_t w = 0;
    std::int32_t h = 0;
    ASSERT_EQ(converter.GetPresentationExtent(madeFormat, made, w, h), 1) << asked;
    // Extents may differ by a fiftieth, two percent, which leaves room for rounding between units.
    EXPECT_NEAR(w, extent[0], extent[0] / 50) << asked;
    EXPECT_NEAR(h, extent[1], extent[1] / 50) << asked;
  }

  // Kept with an item it becomes the older snapshot, written and read back.
  FormatEtc stored;
  StgMedium storedMedium;
  ASSERT_EQ(converter.PrepareStoredPresentation(request, picture, stored, storedMedium), 1);
  EXPECT_EQ(stored.format, converter.SnapShotFormat());
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(CreateMemoryStream(&stream), S_OK);
  ASSERT_EQ(converter.WritePresentation(stored, storedMedium, nullptr, *stream), 1);
  // Writing left the stream at its end; without going back to the start the read below would find
  // nothing.
  ASSERT_EQ(stream->Seek(0, SeekOrigin::Set), S_OK);
  FormatEtc read;
  StgMedium readMedium;
  ASSERT_EQ(converter.ReadPresentation(*stream, read, readMedium, nullptr), 1);
  EXPECT_EQ(read.format, converter.SnapShotFormat());
  EXPECT_NEAR(darkShare(read, readMedium), direct, direct / 4);
}

TEST_F(LeafContentTest, FragmentsOfTwoControlsNameTheirSourceApart) {
  // Reads the fragment's PasteProperty stream as sixteen-bit words with the high byte first: bytes
  // 01 02 give 0x0102. A fragment without the storage or the stream gives an empty list, which the
  // size checks at the callers turn into a failure.
  const auto words = [](const MacroValue& content) {
    const StgMedium fragment = Rendering(content, u"Mavo文書オブジェクト", TYMED_ISTORAGE);
    std::vector<std::uint16_t> out;
    std::shared_ptr<Stream> stream;
    if (!fragment.storage || Failed(fragment.storage->OpenStream(u"PasteProperty", 0x10, &stream))) return out;
    std::uint8_t bytes[26] = {};
    std::uint32_t read = 0;
    EXPECT_EQ(stream->Read(bytes, sizeof bytes, &read), S_OK);
    // The bound i + 1 < read keeps a lone last byte out of the pairing; a full read of 26 bytes
    // gives 13 words.
    for (std::uint32_t i = 0; i + 1 < read; i += 2) out.push_back(static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]));
    // Checks the product's own reader against the raw bytes: the unit is word 0, and -1 stands for
    // a stream that held nothing.
    EXPECT_EQ(ReadPasteUnit(*fragment.storage), out.empty() ? -1 : out[0]);
    std::shared_ptr<Stream> tags;
    EXPECT_TRUE(Failed(fragment.storage->OpenStream(u"MarkTag", 0x10, &tags))) << "a document without mark tags";
    return out;
  };
  Type(u"abc");
  IUvraObject* range = Add(kUnitCharacter, 0, 0, 0, 2);
  ASSERT_NE(range, nullptr);
  std::int32_t code = -1;
  const std::vector<std::uint16_t> first = words(Leaf(*range, code));
  ASSERT_EQ(first.size(), 13u);

  // A second control of this process, its range made the same way.
  CVantorControl* second = NewVantorControl();
  ASSERT_TRUE(second->CreateControlWindow(frame_, {0, 300, 400, 600}));
  EXPECT_EQ(second->SetEditMode(1), 1);
  testing::TypeAtCaret(*second, u"xyz");
  // Repeats by hand what Place and Add do, because those helpers are tied to the fixture's
  // control. The order is the same: place, open, place again, then Add.
  CEditCaret& caret = *second->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  caret.FollowOpenRange();
  ASSERT_EQ(caret.StartRange(kUnitCharacter), 1);
  ASSERT_EQ(caret.SetLocation(2, 0, CEditCaret::kPlaceAgain), 1);
  caret.FollowOpenRange();
  std::vector<std::uint16_t> next;
  {
    // These values belong to the second control, so the inner scope lets go of them before that
    // control is released below.
    MacroValue ranges;
    ASSERT_EQ(MacroGetProperty(*second->GetDocument()->GetDispatch(), u"Ranges", ranges), S_OK);
    MacroValue other = Call(*ranges.payload.object, u"Add");
    ASSERT_EQ(other.Type(), kMacroObject);
    next = words(Leaf(*other.payload.object, code));
  }
  second->Release();
  ASSERT_EQ(next.size(), 13u);

  EXPECT_EQ(first[0], 0);
  // Compared as a pair because the two words name the control together; one of them may well be
  // equal between two controls.
  EXPECT_NE(std::make_pair(first[1], first[2]), std::make_pair(next[1], next[2]));
  // The process words must agree, so a paste can tell a fragment from another control of the same
  // program from one of another program.
  EXPECT_EQ(std::make_pair(first[3], first[4]), std::make_pair(next[3], next[4]));
}

TEST_F(LeafContentTest, ARangeThePasteCouldNotRebuildGivesEmptyAndTheLeafCode) {
  Type(u"abc\ndefg\nhij\nklm");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 2, 2);
  ASSERT_NE(range, nullptr);
  // A comment line between its ends splits the range in two pieces.
  control_->GetLayoutManager()->GetMainFlow()->GetLine(1)->flags |= CLayoutLine::kComment;
  std::int32_t code = -1;
  EXPECT_EQ(Leaf(*range, code).Type(), kMacroEmpty);
  // The reason for the Empty answer comes back through Result, and it is the same number that a
  // cut refused for an element that must stay answers.
  EXPECT_EQ(code, 0x0101015E);
  // Without a by-reference Result the content still comes.
  control_->GetLayoutManager()->GetMainFlow()->GetLine(1)->flags &= ~CLayoutLine::kComment;
  MacroValue content = Call(*range, u"GetLeafContent");
  EXPECT_EQ(content.Type(), kMacroObject);
  // A plain number in the place of Result is accepted and ignored: there is nothing to write the
  // code to, yet the content is delivered.
  EXPECT_EQ(Call(*range, u"GetLeafContent", {N(7)}).Type(), kMacroObject);
}

TEST_F(RangeObjectTest, ClearAnswersTheControlsNumbersAndBeepsForAUnitThatCannotClear) {
  Type(u"abcdef\nghij");
  IUvraObject* line = Add(kUnitLine, 0, 1, 0, 2);
  ASSERT_NE(line, nullptr);
  const std::u16string before = MainText();
  // Zero and 5 are the nearest values on either side of the accepted modes 1 to 4. They are
  // refused by number, and the beep count read afterwards shows that they make no sound.
  for (std::int32_t target : {0, 5, -1}) {
    EXPECT_EQ(Call(*line, u"Clear", {N(target)}).ToLong(), kGeneralFailure) << target;
  }
  EXPECT_EQ(TakeBeepCount(), 0u);
  // An accepted mode on a line range answers 0 although nothing was cleared; the beep is the only
  // sign. Code that reads 0 as "cleared" would be wrong for lines.
  EXPECT_EQ(Call(*line, u"Clear", {N(2)}).ToLong(), 0);
  EXPECT_EQ(TakeBeepCount(), 1u);
  EXPECT_EQ(MainText(), before);
  // A character range goes to the block clearer, which takes blocks only.
  IUvraObject* chars = Add(kUnitCharacter, 1, 0, 1, 2);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(Call(*chars, u"Clear", {N(1)}).ToLong(), 0x010100FA);
  EXPECT_EQ(MainText(), before);
}

// Every clear mode takes blocks only: a character or word range is refused
// as no block (-90), a line or paragraph range as a unit that cannot clear
// (-19: a beep); the text stays as it was.
TEST_F(RangeObjectTest, EveryClearModeRefusesCharacterAndLineRangesAndChangesNothing) {
  Type(u"abcdef\nghij\nklmn");
  const std::u16string before = MainText();
  // Two kinds of refusal: character and word ranges get a number and no beep, line and paragraph
  // ranges get 0 and one beep.
  const struct {
    int unit;
    std::int32_t answer;
    std::size_t beeps;
  } cases[] = {
      {kUnitCharacter, 0x010100FA, 0},
      {kUnitWord, 0x010100FA, 0},
      {kUnitLine, 0, 1},
      {kUnitParagraph, 0, 1},
  };
  for (const auto& c : cases) {
    for (std::int32_t mode = 1; mode <= 4; ++mode) {
      // Made anew for each mode, because the range is released at the end of the loop body and its
      // face would then answer Empty.
      IUvraObject* range = Add(c.unit, 0, 1, 1, 2);
      ASSERT_NE(range, nullptr);
      static_cast<void>(TakeBeepCount());  // only the clear's own beep counts
      EXPECT_EQ(Call(*range, u"Clear", {N(mode)}).ToLong(), c.answer) << c.unit << " mode " << mode;
      EXPECT_EQ(TakeBeepCount(), c.beeps) << c.unit << " mode " << mode;
      EXPECT_EQ(MainText(), before) << c.unit << " mode " << mode;
      static_cast<void>(Call(*ranges_, u"Release", {N(2)}));  // the next case makes its own
    }
  }
}

// A clear whose frame step cannot be done (no frame controller to list the
// block's frames) ends there as done, the text untouched; a clear without a
// frame step clears the text as ever.
TEST_F(RangeObjectTest, ABlockClearWhoseFrameStepFailsLeavesTheTextUntouched) {
  Type(u"abcdef\nghijkl");
  const std::u16string before = MainText();
  // Takes away the part that lists a block's frames, which makes the frame step fail on purpose.
  // The control serves this one test and is not used with frames afterwards.
  control_->GetEditPublic()->DropFrameControllerForTests();
  // Modes 1 and 4 include the frame step and stop there, so the text step is never reached. Mode
  // 2, tried below on the same columns, has no frame step and does clear the text.
  for (const std::int32_t mode : {1, 4}) {
    IUvraObject* block = Add(kUnitBlock, 0, 1, 1, 3);
    ASSERT_NE(block, nullptr);
    // The answer is 0 although nothing was cleared, so the comparison of the text is what shows
    // the early end.
    EXPECT_EQ(Call(*block, u"Clear", {N(mode)}).ToLong(), 0) << mode;
    EXPECT_EQ(MainText(), before) << mode;
    static_cast<void>(Call(*ranges_, u"Release", {N(2)}));  // the next case makes its own
  }
  IUvraObject* block = Add(kUnitBlock, 0, 1, 1, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Call(*block, u"Clear", {N(2)}).ToLong(), 0);
  EXPECT_NE(MainText(), before);
}

TEST_F(RangeObjectTest, GetStringReadsLinesWholeTextsAndLongParagraphsWhole) {
  Type(u"abc\ndefg");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 1, 3);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(Texts(Call(*range, u"GetString", {N(1)})), (std::vector<std::u16string>{u"bc", u"def"}));
  EXPECT_EQ(Text(Call(*range, u"GetString")), u"bcdef") << "no line break in the whole text";
  // One unbroken stretch of text is a single piece, however many lines it spans.
  EXPECT_EQ(Texts(Call(*range, u"GetString", {N(3)})).size(), 1u);
  EXPECT_EQ(Texts(Call(*range, u"GetString", {N(5)})), (std::vector<std::u16string>{u"bc", u"def"}));
  // Visible characters with one flag each, per line.
  MacroValue flagged = Call(*range, u"GetString", {N(4)});
  ASSERT_EQ(flagged.Type(), kMacroArray);
  // The first line's break is a control unit: it reads as a space.
  EXPECT_EQ(Texts(Keyed(flagged, u"文字列")), (std::vector<std::u16string>{u"bc ", u"def"}));
  MacroValue flags = Keyed(flagged, u"属性ﾌﾗｸﾞ");
  ASSERT_EQ(flags.Type(), kMacroArray);
  ASSERT_EQ(MacroArrayCount(flags), 2u);
  // "def" has three characters and so three flags; the flags stand at the same positions as the
  // characters of the matching text.
  EXPECT_EQ(MacroArrayCount(Element(flags, 1)), 3u);
}

// The list's one range goes into a file of its own, which opens as a
// document holding that text; the document keeps its own file.
TEST_F(RangeObjectTest, SaveAsWritesTheListedRangeIntoAFileThatOpensWithItsText) {
  Type(u"abc\ndefg\nhij");
  IUvraObject* range = Add(kUnitCharacter, 1, 1, 1, 3);
  ASSERT_NE(range, nullptr);
  const std::u16string path = (platform::testing::ScratchFolder() / "range-save.omd").u16string();
  const std::string file = std::filesystem::path(path).string();
  std::filesystem::remove(file);
  EXPECT_EQ(Call(*range, u"SaveAs", {S(path)}).ToLong(), 0);
  ASSERT_TRUE(std::filesystem::exists(file));
  // The document had no name before, and writing a range elsewhere must not give it one.
  EXPECT_EQ(Text(Get(*control_->GetDocument()->GetDispatch(), u"FullName")), u"") << "no new name for the document";
  EXPECT_EQ(MainText(), u"abc\ndefg\nhij");
  {
    // The paste side learns a line range that ends with its line break.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(std::filesystem::path(file), STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(u"PasteProperty", STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
    std::uint8_t words[26] = {};
    std::uint32_t read = 0;
    ASSERT_EQ(stream->Read(words, sizeof words, &read), S_OK);
    ASSERT_EQ(read, sizeof words);
    // The range was opened by characters, yet the file says lines: a save widens it to whole
    // lines. Byte pair 0 is word 0; bytes 10 and 11 are word 5, and bytes 12 and 13 are word 6.
    EXPECT_EQ(words[0] * 256 + words[1], kUnitLine);
    EXPECT_EQ(words[10] * 256 + words[11], 1) << "copied whole";
    EXPECT_EQ(words[12] * 256 + words[13], 1) << "ends with a line break";
  }
  // A range of characters is saved as its whole lines.
  EXPECT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"Load", {S(path)}).ToLong(), 0);
  // Loading the file replaces the document: "ef" was selected, and its whole line with the break
  // came along.
  EXPECT_EQ(MainText(), u"defg\n");
  std::filesystem::remove(file);
}

// A partial save carries the footnote texts of the marks in its range, the
// last closed by the stream's closing element, and loads back with its text.
// A saved range names the fonts its own text uses, not every font of the
// document: the file opens without a font only the rest of the text had.
TEST_F(RangeObjectTest, SaveAsCarriesOnlyTheFontsOfTheRange) {
  const std::u16string path = (platform::testing::ScratchFolder() / "range-fonts.omd").u16string();
  const std::string file = std::filesystem::path(path).string();
  for (const bool withFont : {false, true}) {
    TearDown();
    SetUp();
    Type(u"abc\ndefg\nhij");
    CFontTable& fonts = *control_->GetFontTable();
    std::int16_t id = -1;
    ASSERT_TRUE(fonts.FindOrRegisterBySpec(id, u"Arial,標準"));
    // The table's own spelling of the font is read back and used for the search after loading,
    // since an id holds for one document's table only.
    std::u16string spec;
    ASSERT_TRUE(fonts.GetFontSpec(id, spec));
    CTextStore& main = testing::MainTextStore(*control_);
    std::vector<CharAttr> records(3);
    // "abc", a break, "defg" and a break take units 0 to 8, so units 9 to 11 are "hij". Only these
    // three get the registered font.
    ASSERT_EQ(main.ReadCharAttrs(9, 3, records.data()), 3);
    for (CharAttr& r : records) r.fontId = static_cast<std::uint16_t>(id);
    ASSERT_EQ(main.WriteCharAttrs(9, 3, records.data()), 3);
    // One range lies on the line with the font, the other on the line before it. Together they
    // show that the font is carried when used and left out when not.
    IUvraObject* range = withFont ? Add(kUnitCharacter, 2, 0, 2, 2) : Add(kUnitCharacter, 1, 1, 1, 3);
    ASSERT_NE(range, nullptr);
    std::filesystem::remove(file);
    EXPECT_EQ(Call(*range, u"SaveAs", {S(path)}).ToLong(), 0);
    EXPECT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"Load", {S(path)}).ToLong(), 0);
    std::int16_t found = -1;
    // After the load this is the table of the reopened file, so finding the font means that the
    // file named it.
    EXPECT_EQ(control_->GetFontTable()->FindFontBySpec(spec, found), withFont) << (withFont ? "hij" : "defg");
  }
  std::filesystem::remove(file);
}

// A saved range carries the page-reference links its elements name, and
// only those: the file opens with the link; a range without the reference
// leaves the stream out.
TEST_F(RangeObjectTest, SaveAsCarriesThePageReferenceLinksOfItsElements) {
  const std::u16string path = (platform::testing::ScratchFolder() / "range-links.omd").u16string();
  const std::string file = std::filesystem::path(path).string();
  for (const bool withReference : {false, true}) {
    TearDown();
    SetUp();
    Type(u"abc\ndefg\nhij");
    CPageRefLinkTable* links = control_->GetDocumentModel()->GetPageRefLinks(0);
    ASSERT_NE(links, nullptr);
    // Two links are added but only number 5 gets an element below. Link 6 is there to show that an
    // unreferenced link stays behind.
    ASSERT_EQ(links->AddLink(5, 0), 1);
    ASSERT_EQ(links->AddLink(6, 0), 1);
    ElementHeader element(&testing::MainTextStore(*control_));
    std::int32_t header = 0;
    std::int32_t delta = 0;
    const char16_t id = 5;
    ASSERT_TRUE(element.Insert(5, CPageRefLinkTable::kReferenceKind, 0, 0, &id, 1, nullptr, header));
    ASSERT_TRUE(element.SetPart(1, 1, u"1", 1, nullptr, delta));
    Reopen();
    IUvraObject* range = withReference ? Add(kUnitCharacter, 1, 0, 1, 3) : Add(kUnitCharacter, 2, 0, 2, 2);
    ASSERT_NE(range, nullptr);
    std::filesystem::remove(file);
    EXPECT_EQ(Call(*range, u"SaveAs", {S(path)}).ToLong(), 0);
    {
      std::shared_ptr<Storage> root;
      ASSERT_EQ(OpenCompoundFile(std::filesystem::path(file), STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
      std::shared_ptr<Stream> stream;
      // The stream is missing altogether when there is no link to carry, not written empty, so
      // failing to open it is the expected outcome of the first case.
      EXPECT_EQ(root->OpenStream(u"PageReferenceLink", STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) == S_OK,
                withReference);
    }
    EXPECT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"Load", {S(path)}).ToLong(), 0);
    CPageRefLinkTable* loaded = control_->GetDocumentModel()->GetPageRefLinks(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->LinkCount(), withReference ? 1 : 0) << "link 6 is named by nothing the range holds";
  }
  std::filesystem::remove(file);
}

TEST_F(RangeObjectTest, SaveAsCarriesTheFootnoteTextsOfTheRange) {
  Type(u"abc\ndefg");
  CTextStore* footnotes = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, footnotes));
  const char16_t id = 7;
  std::int32_t length = 0;
  std::int32_t delta = 0;
  // The note is put together in the footnote store: first its five units of text with the closing
  // return, then at unit 0 the element that names it.
  ASSERT_EQ(footnotes->InsertUnitsDefault(0, 5, u"note\r"), 5);
  ElementHeader head(footnotes);
  ASSERT_TRUE(head.Insert(0, 15, 0, 0, &id, 1, nullptr, length));
  ASSERT_TRUE(head.SetPart(1, 1, u"7", 1, nullptr, delta));
  // The note runs from unit 0 to the end of its head element plus the five units of text. Taken
  // from the element, because its length in units is not fixed here.
  const std::int32_t noteEnd = CTextElements(footnotes).GetElementEnd(0) + 5;
  ElementHeader mark(&testing::MainTextStore(*control_));
  // The mark in the main text carries the same number, 7, as the note's head; that shared number
  // is what lets the save find the note belonging to the range.
  ASSERT_TRUE(mark.Insert(1, 14, 0, 0, &id, 1, nullptr, length));
  ASSERT_TRUE(mark.SetPart(1, 1, u"7", 1, nullptr, delta));
  // The mark was written straight into the store, so the lines are laid out again before a range
  // is made over them.
  ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);
  const std::u16string withMark = MainText();
  IUvraObject* range = Add(kUnitLine, 0, 0, 0, 1);
  ASSERT_NE(range, nullptr);
  const std::filesystem::path file = platform::testing::ScratchFolder() / "range-footnote.omd";
  std::filesystem::remove(file);
  ASSERT_EQ(Call(*range, u"SaveAs", {S(file.u16string())}).ToLong(), 0);

  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  CVantorControl* other = NewVantorControl();
  other->CreateEngine();
  EXPECT_EQ(other->LoadDocumentStorage(*root, 6, 0, nullptr, true), 1);
  // The expected text is the first line with its mark and its break; the second line was outside
  // the range.
  EXPECT_EQ(testing::MainTextOf(*other), withMark.substr(0, withMark.find(u'\n') + 1));
  CTextStore* carried = nullptr;
  ASSERT_TRUE(other->GetTextStoreTable()->FindStore(CTextStoreTable::kFootnoteText, carried));
  std::u16string text(static_cast<std::size_t>(noteEnd), u'\0');
  ASSERT_EQ(carried->ReadUnits(0, noteEnd, text.data()), noteEnd);
  std::u16string source(static_cast<std::size_t>(noteEnd), u'\0');
  ASSERT_EQ(footnotes->ReadUnits(0, noteEnd, source.data()), noteEnd);
  EXPECT_EQ(text, source) << "the mark's footnote text";
  CTextElements elements(carried);
  std::int32_t closer = noteEnd;
  // Looks right behind the note for the element that closes the stream. It has the type of a
  // note's head but the number 0xFFFF, so it cannot be taken for the next note.
  ASSERT_TRUE(elements.FindElementOfType(closer, -1, 15));
  char16_t payload = 0;
  ASSERT_TRUE(elements.ReadLinkPayload(closer, 15, &payload));
  EXPECT_EQ(payload, 0xFFFF);
  other->Release();
  root.reset();
  std::filesystem::remove(file);
}

// A range written to a file of its own is no save of the document: the
// document's watcher hears nothing and the document stays unsaved, while a
// save of the whole document is reported and clears the modified state.
TEST_F(RangeObjectTest, ARangeSavedElsewhereLeavesTheDocumentUnsavedAndUnreported) {
  const HWND watcher = CreateTestWindow("Watcher", {0, 0, 10, 10}, 0);
  SetWindowText(watcher, u"Watcher");
  const std::uint32_t message = RegisterWindowMessage(kReportMessageName);
  // Takes the waiting reports out of the queue, so each call answers just those that came since
  // the one before; the check after the full save therefore sees its own report alone.
  const auto reports = [&] {
    std::vector<std::pair<WPARAM, LPARAM>> got;
    MSG m;
    while (PeekMessage(m, watcher, message, message, PM_REMOVE)) got.push_back({m.wParam, m.lParam});
    return got;
  };
  CVantorDocument& document = *DocumentOf(*control_);
  // The target is found by its window title, and the 9 given here comes back as the second value
  // of the report.
  ASSERT_EQ(document.Report().SetReportTarget(u"Watcher", 9, kReportEnabledFlag), S_OK);
  Type(u"abc\ndefg");
  IUvraObject* range = Add(kUnitCharacter, 1, 1, 1, 3);
  ASSERT_NE(range, nullptr);
  // Typing left the document unsaved. This has to hold beforehand, or the checks after the partial
  // saves would prove nothing.
  ASSERT_FALSE(Get(*document.GetDispatch(), u"Saved").ToBool());
  const std::uint32_t state = document.GetStateFlags();
  const std::filesystem::path folder(platform::testing::ScratchFolder());
  const std::u16string part = (folder / "part-of-it.omd").u16string();
  ASSERT_EQ(Call(*range, u"SaveAs", {S(part)}).ToLong(), 0);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(part)));
  EXPECT_TRUE(reports().empty()) << "no saved report for a part written elsewhere";
  EXPECT_FALSE(Get(*document.GetDispatch(), u"Saved").ToBool());
  EXPECT_EQ(document.GetStateFlags(), state);
  // The same through the list, which still holds the range.
  ASSERT_EQ(List().Count(), 1);
  ASSERT_EQ(Call(*ranges_, u"SaveAs", {S(part)}).ToLong(), 0);
  EXPECT_TRUE(reports().empty());
  EXPECT_FALSE(Get(*document.GetDispatch(), u"Saved").ToBool());
  // The whole document is reported as saved.
  const std::u16string whole = (folder / "all-of-it.omd").u16string();
  ASSERT_EQ(Call(*document.GetDispatch(), u"SaveAs", {S(whole)}).ToLong(), 0);
  // Exactly one report: the partial saves have added none, and the whole save sends its own once.
  EXPECT_EQ(reports(), (std::vector<std::pair<WPARAM, LPARAM>>{{3, 9}}));
  EXPECT_TRUE(Get(*document.GetDispatch(), u"Saved").ToBool());
  std::filesystem::remove(std::filesystem::path(part));
  std::filesystem::remove(std::filesystem::path(whole));
}

// A partial save says in its paste properties which frame modes the frames
// anchored in its lines have (words 10 and 11) and writes their streams; a
// range without an anchor has neither.
TEST_F(RangeObjectTest, SaveAsNamesTheModesOfTheFramesAnchoredInTheRange) {
  const std::filesystem::path file = platform::testing::ScratchFolder() / "range-frames.omd";
  Type(u"abc\ndefg\nhij");
  Place(1, 1);
  MacroValue boxes = Get(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes");
  ASSERT_EQ(boxes.Type(), kMacroObject);
  ASSERT_EQ(Call(*boxes.payload.object, u"Add", {S(u"box"), N(10), N(10), N(40), N(20)}).Type(), kMacroObject);
  const struct {
    std::int32_t line;
    bool frame;
  } cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    IUvraObject* range = Add(kUnitLine, c.line, 0, c.line, 1);
    ASSERT_NE(range, nullptr);
    std::filesystem::remove(file);
    ASSERT_EQ(Call(*range, u"SaveAs", {S(file.u16string())}).ToLong(), 0);
    // Empties the list before the next case, since a save needs exactly one listed range.
    static_cast<void>(Call(*ranges_, u"Release", {N(2)}));  // the answer counts what was released
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(u"PasteProperty", STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
    std::uint8_t words[26] = {};
    std::uint32_t read = 0;
    ASSERT_EQ(stream->Read(words, sizeof words, &read), S_OK);
    ASSERT_EQ(read, sizeof words);
    // The box is placed by the page, mode 1.
    EXPECT_EQ(words[20] * 256 + words[21], 0) << c.line;
    EXPECT_EQ(words[22] * 256 + words[23], c.frame ? 1 : 0) << c.line;
    std::shared_ptr<Stream> frames;
    EXPECT_EQ(root->OpenStream(u"Frame", STGM_READ | STGM_SHARE_EXCLUSIVE, &frames) == S_OK, c.frame) << c.line;
  }
  std::filesystem::remove(file);
}

TEST_F(RangeObjectTest, SaveAsNeedsExactlyOneListedRangeAndTheListAnswersItsOwnNumbers) {
  Type(u"abc\ndefg");
  const std::u16string path =
      (platform::testing::ScratchFolder() / "two-ranges.omd").u16string();
  IUvraObject* first = Add(kUnitCharacter, 0, 1, 0, 2);
  ASSERT_NE(Add(kUnitCharacter, 1, 1, 1, 2), nullptr);
  ASSERT_NE(first, nullptr);
  // Asked of one range, but the whole list counts: with a second range listed the save is refused
  // and no file is made.
  const std::int32_t single = Call(*first, u"SaveAs", {S(path)}).ToLong();
  EXPECT_NE(single, 0) << "two listed ranges make no fragment";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
  // The list fails for the same reason and passes the number through its own translation, so the
  // expected value is computed from the single range's answer.
  EXPECT_EQ(Call(*ranges_, u"SaveAs", {S(path)}).ToLong(), CVantorDocument::RangeListSaveResult(single));
  // The list turns eight failures into its own numbers; the others pass as they are.
  struct Case {
    std::int32_t from, to;
  } cases[] = {{0x101086C, 0x1010919}, {0x101086D, 0x1010912}, {0x101086F, 0x1010918}, {0x10108A6, 0x1010917},
               {0x10108A7, 0x1010913}, {0x10108AC, 0x1010916}, {0x10108BC, 0x1010914}, {0x10108BF, 0x1010915},
               {0x1010838, 0x1010838}, {0, 0}};
  // The last two rows are numbers the translation does not know, among them the 0 of success; both
  // must come out unchanged.
  for (const Case& c : cases) EXPECT_EQ(CVantorDocument::RangeListSaveResult(c.from), c.to) << std::hex << c.from;
}

TEST_F(RangeObjectTest, SearchMembersRunTheDriversOnlyWhileTheRangeLives) {
  Type(u"abcabc");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 0, 4);
  ASSERT_NE(range, nullptr);
  // A live range answers a number, so the driver ran; after the release the same call answers
  // Empty, which tells "not run" from "ran and replaced nothing".
  EXPECT_EQ(Call(*range, u"ReplaceStringAll", {S(u"b"), S(u"x")}).Type(), kMacroLong);
  // the search answers nothing: its outcome is read from the document's search result
  EXPECT_EQ(Call(*range, u"SearchString", {S(u"b")}).Type(), kMacroEmpty);
  EXPECT_TRUE(Call(*range, u"Release").ToBool());
  EXPECT_EQ(Call(*range, u"ReplaceStringAll", {S(u"b"), S(u"x")}).Type(), kMacroEmpty);
  EXPECT_EQ(Call(*range, u"ReplaceStyleAll").Type(), kMacroEmpty);
}

// A range's style objects read its own units, found again at every read.
TEST_F(RangeObjectTest, CharStyleAndParagraphReadTheRangesUnitsUntilItIsGone) {
  Type(u"abcdef");
  // Gives each of the six units its own size, 100 to 105, so the value read back tells which unit
  // it came from.
  std::vector<CharAttr> records(6, kDefaultCharAttr);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].charSize = static_cast<std::uint16_t>(100 + i);
    records[i].flags = kCharAttrMayDiffer;
  }
  ASSERT_EQ(testing::MainTextStore(*control_).WriteCharAttrs(0, 6, records.data()), 6);
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 0, 4);
  ASSERT_NE(range, nullptr);
  MacroValue style = Get(*range, u"CharStyle");
  ASSERT_EQ(style.Type(), kMacroObject);
  IUvraObject& chars = *style.payload.object;
  MacroValue mode2;
  mode2.SetLong(2);
  MacroValue state;
  // With the argument 2 the member reads the range's state: columns 1 to 3 have sizes 101, 102 and
  // 103, and differing values give Empty.
  ASSERT_EQ(MacroCallByName(chars, u"CharSize", kInvokeMethodOrGet, &mode2, 1, state), S_OK);
  EXPECT_EQ(state.Type(), kMacroEmpty) << "three sizes: mixed";
  // Without the argument it answers one unit's value: unit 3 has 103, read as 1.03.
  EXPECT_DOUBLE_EQ(Get(chars, u"CharSize").ToDouble(), 1.03) << "the last unit's";
  MacroValue again = Get(*range, u"CharStyle");
  EXPECT_EQ(again.payload.object, style.payload.object) << "one object kept";
  MacroValue paragraph = Get(*range, u"Paragraph");
  ASSERT_EQ(paragraph.Type(), kMacroObject);
  MacroValue throughParagraph = Get(*paragraph.payload.object, u"CharStyle");
  ASSERT_EQ(throughParagraph.Type(), kMacroObject);
  EXPECT_TRUE(Call(*range, u"Release").ToBool());
  // The style object is still held and can be called, but it looks the range up at each read and
  // now finds none.
  EXPECT_EQ(Get(chars, u"CharSize").Type(), kMacroEmpty) << "the range is gone";
}

TEST_F(RangeObjectTest, AParagraphLongerThanTheReadingBufferComesWhole) {
  // A run of 1100 characters does not fit the reader's buffer in one go; the paragraph must still
  // come back as one element, not cut and not split in two.
  const std::u16string longer(1100, u'x');
  Type(u"ab\n" + longer + u"\ncd");
  IUvraObject* whole = Add(kUnitWholeText, 0, 0, 0, 1);
  ASSERT_NE(whole, nullptr);
  const std::vector<std::u16string> paragraphs = Texts(Call(*whole, u"GetString", {N(5)}));
  // At least three, because the test depends on the first three paragraphs and not on what follows
  // the last one.
  ASSERT_GE(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0], u"ab");
  EXPECT_EQ(paragraphs[1], longer);
  EXPECT_EQ(paragraphs[2], u"cd");
}

TEST_F(RangeObjectTest, TheIndexEntryParentAndTheElementMembersReachTheAccessors) {
  Type(u"abcdef");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 0, 3);
  ASSERT_NE(range, nullptr);
  const struct {
    std::u16string parent;
    std::uint32_t id;
  } cases[] = {
      {u"IndexEntry12", 12},
      {u"Entry12", 0},
      {u"IndexEntry", 0},
      {u"IndexEntry4294967297", 1},  // wraps in 32 bits
  };
  for (const auto& c : cases) EXPECT_EQ(CRangeObject::IndexEntryParent(c.parent), c.id);
  // The entry the range marks names its parent in the document's index.
  EXPECT_TRUE(Call(*range, u"SetIndexEntry", {S(u"r"), S(u"IndexEntry12")}).ToBool());
  IndexEntry entry;
  ASSERT_TRUE(control_->GetDocumentModel()->GetPageIndexLinks(0)->ReadEntryByNumber(1, entry));
  EXPECT_EQ(entry.parent, 12);
  EXPECT_EQ(entry.reading, u"r");
  EXPECT_EQ(entry.word, u"bc");
  // "IndexEntry" has 10 units, so 245 digits fill the 255 that are read. The name with 300 digits
  // must give the same number, since its last 55 are cut off.
  EXPECT_EQ(CRangeObject::IndexEntryParent(u"IndexEntry" + std::u16string(300, u'1')),
            CRangeObject::IndexEntryParent(u"IndexEntry" + std::u16string(245, u'1')))
      << "a name is read through 255 units";
  // A time field without its input way is no field: nothing changes.
  const std::u16string before = MainText();
  // Three arguments where a time field needs its input way too. It answers false, and the text
  // shows that no half-made field was left.
  EXPECT_FALSE(Call(*range, u"SetTimeField", {S(u"k"), N(1), N(2)}).ToBool());
  EXPECT_EQ(MainText(), before);
}

TEST_F(RangeObjectTest, ConvertCodeRunsNothingForNoConversionAndRefusesBlocks) {
  Type(u"abcdef\nghij");
  IUvraObject* chars = Add(kUnitCharacter, 0, 1, 0, 3);
  ASSERT_NE(chars, nullptr);
  // Six zeros ask for no conversion, which is a success on any unit, even on the block below that
  // a real conversion refuses.
  EXPECT_EQ(Call(*chars, u"ConvertCode", {N(0), N(0), N(0), N(0), N(0), N(0)}).ToLong(), 0);
  // Takes the character range away first, so the block is the only range the next calls can meet.
  Caret().CancelRanges(false, 0);
  IUvraObject* block = Add(kUnitBlock, 0, 1, 1, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Call(*block, u"ConvertCode", {N(0), N(0), N(0), N(0), N(0), N(0)}).ToLong(), 0);
  // The first argument now asks for a conversion, and that makes the block's unit matter.
  EXPECT_EQ(Call(*block, u"ConvertCode", {N(1), N(0), N(0), N(0), N(0), N(0)}).ToLong(), 0x01011004);
}

TEST_F(RangeObjectTest, SeveralRangesOnRuledLinesAreNotExecutableTogether) {
  Type(u"abcdef\nghij");
  ASSERT_NE(Add(kUnitCharacter, 0, 0, 0, 2), nullptr);
  ASSERT_NE(Add(kUnitCharacter, 1, 0, 1, 2), nullptr);
  // The flag is set by hand, so the check can be tested without drawing ruled lines. Setting it on
  // one range at a time shows that it takes two such ranges to refuse the command.
  List().GetRange(0, false)->SetFlags(CRangeUnit::kHasRuledLine, true);
  EXPECT_EQ(Call(*ranges_, u"IsExecutable", {N(250), N(1)}).ToLong(), 0) << "one range on ruled lines";
  List().GetRange(1, false)->SetFlags(CRangeUnit::kHasRuledLine, true);
  // The refusal needs three things at once: a ruled-line command (250), the listed ranges (second
  // argument 1) and more than one range on ruled lines. The two lines below drop one condition
  // each.
  EXPECT_EQ(Call(*ranges_, u"IsExecutable", {N(250), N(1)}).ToLong(), 0x01010FA0);
  EXPECT_EQ(Call(*ranges_, u"IsExecutable", {N(250), N(0)}).ToLong(), 0) << "the pending list is empty";
  EXPECT_EQ(Call(*ranges_, u"IsExecutable", {N(5), N(1)}).ToLong(), 0) << "not a ruled-line command";
}

TEST_F(RangeObjectTest, TheEnumeratorStepsBackByTheRangesRemovedBeforeIt) {
  Type(u"abcdefgh");
  // Four separate ranges from columns 0, 2, 4 and 6, one character long each, so StartColumn (1,
  // 3, 5, 7) tells which range a fetch gave.
  for (std::int32_t i = 0; i < 4; ++i) ASSERT_NE(Add(kUnitCharacter, 0, 2 * i, 0, 2 * i + 1), nullptr);
  MacroValue e = Call(*ranges_, u"_NewEnum");
  ASSERT_EQ(e.Type(), kMacroEnumerator);
  IMacroEnum* walker = nullptr;
  // QueryInterface hands out a reference of its own, given back by the Release at the end of the
  // test; e keeps the enumerator's other one.
  ASSERT_EQ(e.payload.object->QueryInterface(IID_IMacroEnum, reinterpret_cast<void**>(&walker)), S_OK);
  MacroValue got[2];
  std::uint32_t fetched = 0;
  ASSERT_EQ(walker->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  // The first two go; the next fetch starts two places earlier, at the third range.
  EXPECT_TRUE(Call(*got[0].payload.object, u"Release").ToBool());
  EXPECT_TRUE(Call(*got[1].payload.object, u"Release").ToBool());
  MacroValue next;
  ASSERT_EQ(walker->Next(1, &next, &fetched), S_OK);
  // After two fetches the place was 2. Two ranges have gone, so it steps back to 0, where the
  // third range now stands: its column 4 reads as 5. Without the step back the walk would already
  // be at its end.
  EXPECT_EQ(Get(*next.payload.object, u"StartColumn").ToLong(), 5);
  // More gone than the place: it restarts at the first.
  MacroValue rest[2];
  // Two are asked for and one is left, so the answer is S_FALSE and the fetched count says how
  // many of the values were filled.
  EXPECT_EQ(walker->Next(2, rest, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  walker->Release();
}

TEST_F(RangeObjectTest, TheLumpLockReadsBackAndEndsByName) {
  // Puts a lock and ends it by putting 0, reading the property back after each, so the value is
  // kept by the engine between two calls.
  MacroValue two;
  two.SetLong(2);
  ASSERT_EQ(MacroPutProperty(*ranges_, u"Lump", two), S_OK);
  EXPECT_EQ(Get(*ranges_, u"Lump").ToLong(), 2);
  MacroValue zero;
  zero.SetLong(0);
  ASSERT_EQ(MacroPutProperty(*ranges_, u"Lump", zero), S_OK);
  EXPECT_EQ(Get(*ranges_, u"Lump").ToLong(), 0);
}

TEST(RangeFieldKeysTest, TheFirstFieldIsNamedByItsKindWithItsKeysInOrder) {
  RangeFieldReadRecord numeral;
  numeral.kind = 50;
  numeral.keyWord = u"kw";
  numeral.insertSpecification = 1;
  // Each value equals its own index, so a key's number tells which slot it was read from.
  for (int i = 0; i < 10; ++i) numeral.values[i] = static_cast<std::int16_t>(i);
  MacroValue r;
  FieldReadResult(numeral, r);
  ASSERT_EQ(r.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(r), 16u) << "the type and fifteen keys";
  EXPECT_EQ(Text(Keyed(r, u"型")), u"数字型");
  EXPECT_EQ(Text(Keyed(r, u"ｷｰﾜｰﾄﾞ")), u"kw");
  EXPECT_EQ(Keyed(r, u"差込指定").Type(), kMacroBool);
  EXPECT_EQ(Keyed(r, u"ｶﾝﾏ挿入").Type(), kMacroBool);
  // The key with the decimal places reads slot 9, the last one, and the format key reads slot 0;
  // the two ends pin the order of the slots.
  EXPECT_EQ(Keyed(r, u"小数部桁数").ToLong(), 9);
  EXPECT_EQ(Keyed(r, u"書式").ToLong(), 0);
  const struct {
    std::int32_t kind;
    const char16_t* name;
    std::uint32_t count;
  } kinds[] = {{49, u"文字型", 6},       {51, u"日付型", 15},     {52, u"時間型", 13},
               {53, u"ﾍﾟｰｼﾞ番号型", 5}, {54, u"文書情報型", 5}, {48, u"未定義", 1}};
  // The counts include the entry for the kind's name. Kind 48 is unknown: it gets the undefined
  // name and no keys, hence 1.
  for (const auto& k : kinds) {
    RangeFieldReadRecord record;
    record.kind = k.kind;
    MacroValue v;
    FieldReadResult(record, v);
    EXPECT_EQ(Text(Keyed(v, u"型")), k.name) << k.kind;
    EXPECT_EQ(MacroArrayCount(v), k.count) << k.kind;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

TEST_F(RangeObjectTest, RankAndRankShiftSetTheRangesParagraphsThroughTheRankObject) {
  Type(u"abc\ndef\nghi");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 1, 1);
  ASSERT_NE(range, nullptr);
  // The rank record {level, format key} of each paragraph, 0 for none.
  const auto levels = [&] {
    std::vector<std::int32_t> out;
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    for (std::int32_t line = 0; line < 3; ++line) {
      EXPECT_GE(text.SetLine(line), 0);
      char16_t rank[2] = {};
      std::int32_t count = 0;
      const bool has = ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), 80, rank, 2,
                                           count) == 1 && count == 2;
      if (has) {
        // The format key is tied to the level: level 2 goes with 0xFFFC, level 5 with 0xFFF9.
        EXPECT_EQ(rank[1], 0xFFFE - rank[0]) << "the level's rank format";
      }
      out.push_back(has ? rank[0] : 0);
    }
    return out;
  };
  // The cases run one after the other on the same paragraphs, so their order matters. From 2, a
  // shift by 3 gives 5; a shift by -6 would give -1 and stops at 1. Rank 8 and shifts of 0 and 8
  // answer -1 and change nothing, while a shift of 7 takes the rank away. The third paragraph lies
  // outside the range and stays at 0.
  const struct {
    const char16_t* member;
    std::int32_t value;
    std::int32_t answer;
    std::vector<std::int32_t> levels;
  } cases[] = {
      {u"Rank", 2, 0, {2, 2, 0}},      {u"RankShift", 3, 0, {5, 5, 0}}, {u"RankShift", -6, 0, {1, 1, 0}},
      {u"Rank", 8, -1, {1, 1, 0}},     {u"RankShift", 0, -1, {1, 1, 0}}, {u"RankShift", 8, -1, {1, 1, 0}},
      {u"RankShift", 7, 0, {0, 0, 0}}, {u"Rank", 3, 0, {3, 3, 0}},      {u"Rank", 0, 0, {0, 0, 0}},
  };
  Workers().Journal().ClearRequests();
  for (const auto& c : cases) {
    EXPECT_EQ(Call(*range, c.member, {N(c.value)}).ToLong(), c.answer) << c.value;
    EXPECT_EQ(levels(), c.levels) << std::string(c.member, c.member + 4) << " " << c.value;
  }
  for (const std::string& call : Workers().Journal().Requests()) {
    // The journal was cleared before the cases, so a paragraph call in it would mean that one of
    // them had been passed on instead of carried out.
    EXPECT_EQ(call.find("Paragraph"), std::string::npos) << call << ": the paragraph engine did it, nothing stood in";
  }
}

TEST_F(RangeObjectTest, WholeLineSpacingWritesOneAbsoluteSpacingOverTheParagraphsLines) {
  Type(u"abc\ndef\nghi");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 1, 1);
  ASSERT_NE(range, nullptr);
  // Returns the record's pairs of type and value as stored, and an empty list for a paragraph
  // without one, so "no record" and "a record of zeros" stay apart.
  const auto spacing = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_GE(text.SetLine(line), 0);
    char16_t pairs[4] = {};
    std::int32_t count = 0;
    if (ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), 32, pairs, 4, count) != 1) {
      return std::vector<char16_t>{};
    }
    return std::vector<char16_t>(pairs, pairs + count);
  };
  EXPECT_EQ(Call(*range, u"WholeLineSpacing", {N(50)}).ToLong(), 0) << "done";
  const std::vector<char16_t> first = spacing(0);
  // Two pairs, one on each side of the line. The first paragraph has both set to the same absolute
  // spacing.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], 8) << "absolute";
  EXPECT_EQ(first[2], 8);
  EXPECT_EQ(first[3], first[1]);
  // The last paragraph in the range has its second pair at zero, so the spacing does not reach the
  // line behind the range.
  EXPECT_EQ(spacing(1), (std::vector<char16_t>{8, first[1], 0, 0})) << "the line after the range keeps its spacing";
  EXPECT_TRUE(spacing(2).empty());
  EXPECT_EQ(Call(*range, u"WholeLineSpacing", {N(1000)}).ToLong(), 0);
  EXPECT_GT(spacing(0)[1], first[1]) << "more height, wider spacing";
}

TEST_F(RangeObjectTest, PrintOutHandsTheRangesPagesToThePrintQueueAndLeavesTheTextAsItWas) {
  Type(u"abc\ndef");
  IUvraObject* range = Add(kUnitCharacter, 0, 1, 1, 1);
  ASSERT_NE(range, nullptr);
  CPrintOutput* queue = control_->GetPrintQueue();
  ASSERT_NE(queue, nullptr);
  // Makes the queue refuse with a chosen number. The member must pass that number on, and the run
  // is still recorded with the settings it was given, which the checks below read without any
  // printer.
  queue->FailWithForTests(0x01010A28);
  EXPECT_EQ(Call(*range, u"PrintOut", {N(1), N(1), N(2), N(0), N(0), N(0), N(0)}).ToLong(), 0x01010A28);
  queue->FailWithForTests(0);
  ASSERT_FALSE(queue->Runs().empty());
  const PrintSettingsRecord& run = queue->Runs().back();
  // One page, wherever the layout puts the range behind its break.
  EXPECT_GE(run.from, 1);
  // The page number is not assumed, only that the range lies on a single page.
  EXPECT_EQ(run.to, run.from);
  EXPECT_TRUE(run.simplePrint);
  EXPECT_EQ(run.fieldPrint, 2);
  EXPECT_EQ(run.copies, 1) << "the range prints one copy whatever Copies says";
  EXPECT_EQ(MainText(), u"abc\ndef");
  EXPECT_EQ(control_->GetUndoManager()->UndoCount(), 0u);
}

using SummarizerTest = RangeObjectTest;

TEST_F(SummarizerTest, TheStateWordAnswersStatusAndTheControlsFlagsFollowTheDisplay) {
  MacroValue face;
  ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SummarizerInterface", face), S_OK);
  ASSERT_EQ(face.Type(), kMacroObject);
  CSmIFace* summarizer = control_->GetSummarizer();
  ASSERT_NE(summarizer, nullptr) << "the control reaches the face's summarizer";
  // 999 is the answer while there is no result; showing a highlight below does not change that,
  // because the display and the result are kept in separate bits.
  EXPECT_EQ(Get(*face.payload.object, u"Status").ToLong(), 999);
  static_cast<void>(summarizer->SetFlags(CSmIFace::kHighlightShown));  // always 1
  EXPECT_EQ(Get(*face.payload.object, u"Status").ToLong(), 999) << "no result yet";
  EXPECT_TRUE(control_->HasStatusFlag(72));
  EXPECT_FALSE(control_->HasStatusFlag(71));
  static_cast<void>(summarizer->SetFlags(CSmIFace::kResultFromLibrary));  // always 1
  EXPECT_EQ(Get(*face.payload.object, u"Status").ToLong(), 1);
  // The two displays exclude each other: setting the abstract clears the highlight, and setting
  // the highlight clears both abstract bits. Status goes from 1 to 2, and flag 71 follows the
  // abstract while flag 72 stays on for either display.
  static_cast<void>(summarizer->SetFlags(CSmIFace::kAbstractShown));  // always 1
  EXPECT_EQ(summarizer->TestFlag(CSmIFace::kHighlightShown), 0);
  EXPECT_TRUE(control_->HasStatusFlag(71));
  EXPECT_TRUE(control_->HasStatusFlag(72));
  EXPECT_EQ(Get(*face.payload.object, u"Status").ToLong(), 2);
  static_cast<void>(summarizer->SetFlags(CSmIFace::kHighlightShown));  // always 1
  EXPECT_EQ(summarizer->TestFlag(CSmIFace::kAbstractShown | CSmIFace::kAbstractWhole), 0);
  EXPECT_FALSE(control_->HasStatusFlag(71));
  // With the display bits gone flag 72 drops too, so it follows the display and not the result,
  // which is still there.
  summarizer->ClearFlags(CSmIFace::kDisplayBits);
  EXPECT_FALSE(control_->HasStatusFlag(72));
  // Setting 2 clears 4.
  static_cast<void>(summarizer->SetFlags(CSmIFace::kEditAccessRebuilt));  // always 1
  static_cast<void>(summarizer->SetFlags(CSmIFace::kTextMayHaveChanged));  // always 1
  EXPECT_EQ(summarizer->TestFlag(CSmIFace::kEditAccessRebuilt), 0);
  // Status put 0 with nothing shown changes nothing; other values never do.
  const std::uint32_t before = summarizer->Flags();
  for (std::int32_t v : {0, 1, 2}) {
    MacroValue value;
    value.SetLong(v);
    EXPECT_EQ(MacroPutProperty(*face.payload.object, u"Status", value), S_OK);
    EXPECT_EQ(summarizer->Flags(), before) << v;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using ParagraphStepTest = RangeObjectTest;

TEST_F(ParagraphStepTest, StepsGoOverTheSelectedRangesElseToTheCaretsParagraph) {
  Type(u"abc\ndef\nghi");
  MacroValue edit;
  ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), S_OK);
  ASSERT_EQ(edit.Type(), kMacroObject);
  CEngineRequestLog& journal = Workers().Journal();
  // The spacing and indent steps are the paragraph engine's: the stored
  // spacing types tell which paragraphs they reached.
  const auto types = [&] {
    std::vector<std::int32_t> out;
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    for (std::int32_t line = 0; line < 3; ++line) {
      EXPECT_GE(text.SetLine(line), 0);
      char16_t pairs[4] = {};
      std::int32_t count = 0;
      const bool has =
          ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), 32, pairs, 4, count) == 1;
      out.push_back(has && count > 0 ? pairs[0] : 0);
    }
    return out;
  };
  Place(1, 1);
  Call(*edit.payload.object, u"LineSpacingPlus");
  EXPECT_EQ(types(), (std::vector<std::int32_t>{0, 8, 0})) << "the caret's paragraph";
  ASSERT_NE(Add(kUnitCharacter, 0, 1, 2, 1), nullptr);
  Call(*edit.payload.object, u"LineSpacingMinus");
  // The first and third paragraphs get a record only now, while the second had one from the step
  // before; all three carry type 8, the absolute spacing.
  EXPECT_EQ(types(), (std::vector<std::int32_t>{8, 8, 8})) << "the range's paragraphs";
  // The indent jumps likewise: the caret's paragraph, then the range's.
  const auto indented = [&] {
    std::vector<bool> out;
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    for (std::int32_t line = 0; line < 3; ++line) {
      EXPECT_GE(text.SetLine(line), 0);
      char16_t indents[5] = {};
      std::int32_t count = 0;
      // A paragraph counts as indented when its record has the full five values; a missing or
      // shorter record reads as false.
      out.push_back(ReadParagraphRecord(testing::MainTextStore(*control_), text.GetLineStart(), 38, indents, 5,
                                        count) == 1 && count == 5);
    }
    return out;
  };
  // Cleared at this point, so the check of the last call at the end speaks for the two indent
  // steps and not for the spacing steps above.
  journal.ClearRequests();
  // Placing the caret again leaves the earlier range behind: the first indent step reaches the
  // caret's paragraph alone.
  Place(1, 1);
  Call(*edit.payload.object, u"IndentJumpRight");
  EXPECT_EQ(indented(), (std::vector<bool>{false, true, false}));
  ASSERT_NE(Add(kUnitCharacter, 0, 1, 2, 1), nullptr);
  Call(*edit.payload.object, u"IndentJumpLeft");
  EXPECT_EQ(indented(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(LastCall(), "") << "nothing stood in for the engine";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The blocks of a fragment's style stream: id and content, in stream order.
std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> StyleBlocks(platform::Storage& fragment,
                                                                               std::u16string_view name) {
  // Collects the stream in pieces of up to 512 bytes until a read gives nothing, then walks it. A
  // missing stream gives an empty list, which the callers' checks turn into a failure.
  std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> blocks;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(fragment.OpenStream(name, 0x10, &stream)) || !stream) return blocks;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[512];
  for (std::uint32_t got = 0; !platform::Failed(stream->Read(buffer, sizeof buffer, &got)) && got > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // Four bytes are skipped at the front; then each block has a two-byte id, a four-byte length and
  // its content, high bytes first. 20 05 00 00 00 08 starts block 0x2005 with eight bytes of
  // content, and the next block begins 14 bytes further on.
  for (std::size_t at = 4; at + 6 <= bytes.size();) {
    const auto id = static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
    const std::size_t length = (std::size_t{bytes[at + 2]} << 24) | (std::size_t{bytes[at + 3]} << 16) |
                               (std::size_t{bytes[at + 4]} << 8) | bytes[at + 5];
    at += 6;
    // A length reaching past the end stops the walk, so a cut-off block is dropped and the ones
    // before it are kept.
    if (at + length > bytes.size()) break;
    blocks.emplace_back(id, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + length)));
    at += length;
  }
  return blocks;
}

// A copied fragment carries none of its document's modes: pasted elsewhere,
// field or correction mode would come with it. Its edit styles have no
// caret block and the view styles stay.
TEST_F(RangeObjectTest, ACopiedFragmentTakesNoneOfItsDocumentsModes) {
  Type(u"first line\nsecond line\nthird line");
  IUvraObject& document = *control_->GetDocument()->GetDispatch();
  MacroValue on;
  on.SetLong(1);
  ASSERT_EQ(MacroPutProperty(document, u"FieldMode", on), S_OK);
  ASSERT_EQ(MacroPutProperty(document, u"CorrectionMode", on), S_OK);
  // Both modes must really be on in the source document; otherwise the zero word expected in the
  // fragment would prove nothing.
  ASSERT_EQ(control_->GetDocument()->GetStateFlags() & 0x3u, 0x3u);
  IUvraObject* range = Add(kUnitCharacter, 1, 2, 2, 4);
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(Call(*range, u"Copy").ToLong(), 0);
  platform::IDataObject* board = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
  platform::ComPtr<platform::IDataObject> data;
  data.Attach(board);
  platform::FormatEtc asked;
  asked.format = Engine().ClipboardFormat(0);
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  ASSERT_EQ(data->GetData(asked, &medium), platform::S_OK);
  ASSERT_NE(medium.storage, nullptr);

  const auto edit = StyleBlocks(*medium.storage, u"DocumentEditStyles");
  ASSERT_FALSE(edit.empty());
  // Guards the loop: without it, a stream that lacks the 0x2005 block would pass with its word
  // never compared.
  bool sawState = false;
  for (const auto& [id, content] : edit) {
    EXPECT_NE(id, 0x2000) << "a fragment keeps no caret";
    if (id != 0x2005) continue;
    sawState = true;
    ASSERT_GE(content.size(), 8u);
    // Bytes 4 to 7 of the block form the state word that would hold the modes; it must be zero
    // although both are on in the source.
    const std::uint32_t word = (std::uint32_t{content[4]} << 24) | (std::uint32_t{content[5]} << 16) |
                               (std::uint32_t{content[6]} << 8) | content[7];
    EXPECT_EQ(word, 0u);
  }
  EXPECT_TRUE(sawState);
  const auto view = StyleBlocks(*medium.storage, u"DocumentViewStyles");
  ASSERT_FALSE(view.empty());
  // The view styles still begin with their first block, so the modes were not kept out by dropping
  // the style streams altogether.
  EXPECT_EQ(view.front().first, 0x1000);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

}  // namespace
}  // namespace mavo::ovmavo

// The index entries, the correction mark at the caret and the footnote
// settings as a host reaches them by name, checked against the tables the
// document keeps.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/index_table.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/document/children/document_child_setups.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// The length goes along with the pointer, so the copy does not rely on a terminator and owns its
// units once s is gone.
std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// Each test gets a fresh window system and one control of its own, and reaches members by name as
// a host would. Objects are handed out as plain pointers while their values stay in held_, so a
// pointer from Object or Keep is good until TearDown.
class FormatObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  }
  // The held values go first, while the control their objects belong to still exists; the window
  // system is reset only after the control is released. GoogleTest runs this even when an
  // assertion in SetUp failed.
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }

  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }
  // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
  // failed get the test goes on with whatever r holds.
  MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK);
    return r;
  }
  // An object member's object, kept for the test; null when it answers none.
  IUvraObject* Object(IUvraObject& object, std::u16string_view name) { return Keep(Get(object, name)); }
  // Null covers two answers: a value that is no object, and the Nothing object. Growth of held_
  // may move the values, but the pointer returned is the object's own address, so earlier results
  // stay usable.
  IUvraObject* Keep(MacroValue v) {
    held_.push_back(std::move(v));
    const MacroValue& kept = held_.back();
    return kept.Type() == kMacroObject && kept.payload.object != MacroNothing() ? kept.payload.object : nullptr;
  }
  // With no arguments, callers pass nullptr and 0.
  MacroValue CallWith(IUvraObject& object, std::u16string_view name, MacroValue* args, std::uint32_t n) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, args, n, r), S_OK);
    return r;
  }
  MacroValue Call(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue arg;
    arg.SetLong(n);
    return CallWith(object, name, &arg, 1);
  }
  MacroValue CallText(IUvraObject& object, std::u16string_view name, const std::u16string& text) {
    MacroStringRef s(text.c_str());
    MacroValue arg;
    arg.SetString(s);
    return CallWith(object, name, &arg, 1);
  }
  // A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs
  // on.
  void PutLong(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    ASSERT_EQ(MacroPutProperty(object, name, v), S_OK);
  }
  void PutText(IUvraObject& object, std::u16string_view name, const std::u16string& text) {
    MacroStringRef s(text.c_str());
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(object, name, v), S_OK);
  }
  CDocumentModel& Model() { return *control_->GetDocumentModel(); }
  CPageIndexLinkTable& IndexTable() { return *Model().GetPageIndexLinks(0); }
  CTextStore& Main() { return *Model().GetTextStore(TextId{}); }
  void Relayout() { ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1); }

  // An index entry of the document under its number, with a parent number or 0.
  void AddIndexEntry(std::int32_t number, const std::u16string& word, const std::u16string& reading,
                     std::int32_t parent = 0) {
    // The entry goes straight into the table and not through a macro object, so a list made
    // earlier does not show it by this step alone.
    IndexEntry entry;
    entry.number = number;
    entry.word = word;
    entry.reading = reading;
    entry.parent = parent;
    ASSERT_NE(IndexTable().AddEntry(entry), kNoIndexEntry);
  }
  // Asks for positions 1 to 8 and skips those that answer empty, so gaps do not show and a list of
  // more than eight entries would be cut off. Raise the bound when a test needs more.
  std::vector<std::u16string> EntryNames(IUvraObject& entries) {
    std::vector<std::u16string> out;
    for (std::int32_t i = 1; i <= 8; ++i) {
      IUvraObject* e = Keep(Call(entries, u"Item", i));
      if (e) out.push_back(Text(Get(*e, u"Name")));
    }
    return out;
  }

  // Being the first member, it is built before SetUp makes the control and is destroyed after
  // held_.
  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
};

// ---- Index entries --------------------------------------------------------------------

TEST_F(FormatObjectsTest, IndexEntriesAreListedByBuildsAndFoundByName) {
  // The numbers 3, 12 and 13 differ from the positions 1, 2 and 3, so the names checked below must
  // come from an entry's number and not from its place in the list.
  AddIndexEntry(3, u"柿", u"かき");
  AddIndexEntry(12, u"Bee", u"bee");
  AddIndexEntry(13, u"渋柿", u"しぶがき", 3);
  IUvraObject& entries = *Object(Doc(), u"IndexEntries");
  // Count already answers 3 here while Item is still empty: Count does not wait for AddAll, Item
  // does.
  EXPECT_EQ(Get(entries, u"Count").ToLong(), 3);
  EXPECT_EQ(Call(entries, u"Item", 1).Type(), kMacroEmpty) << "no build yet";
  static_cast<void>(CallWith(entries, u"AddAll", nullptr, 0));
  EXPECT_EQ(EntryNames(entries), (std::vector<std::u16string>{u"IndexEntry3", u"IndexEntry12", u"IndexEntry13"}));
  // Positions start at 1, so with three entries both 0 and 4 lie just outside. They answer empty
  // with a successful call, not with an error.
  EXPECT_EQ(Call(entries, u"Item", 0).Type(), kMacroEmpty);
  EXPECT_EQ(Call(entries, u"Item", 4).Type(), kMacroEmpty);
  IUvraObject* byName = Keep(CallText(entries, u"Item", u"IndexEntry12"));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(Text(Get(*byName, u"String")), u"Bee");
  EXPECT_EQ(CallText(entries, u"Item", u"IndexEntry4").Type(), kMacroEmpty);
  // Parent 0 means a top entry: no parent name and level 1. Entry 13 names 3 as its parent, which
  // gives "IndexEntry3" and level 2.
  EXPECT_EQ(Get(*byName, u"ParentName").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*byName, u"Level").ToLong(), 1);
  IUvraObject* sub = Keep(CallText(entries, u"Item", u"IndexEntry13"));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Text(Get(*sub, u"ParentName")), u"IndexEntry3");
  EXPECT_EQ(Get(*sub, u"Level").ToLong(), 2);
  EXPECT_EQ(Text(Get(*sub, u"Reading")), u"しぶがき");
  // A put changes only what the object shows until the record is read again.
  PutText(*sub, u"Reading", u"x");
  EXPECT_EQ(Text(Get(*sub, u"Reading")), u"しぶがき");

  // The list made again: a held entry still answers, the new one starts without pages.
  IUvraObject* held = Keep(Call(entries, u"Item", 1));
  ASSERT_NE(held, nullptr);
  // Page 4 goes onto the entry of the old list, so the count of 0 on the new one shows that pages
  // are not carried over by a rebuild.
  static_cast<void>(Call(*held, u"AddPageNumber", 4));
  static_cast<void>(CallWith(entries, u"AddAll", nullptr, 0));
  EXPECT_EQ(Text(Get(*held, u"Name")), u"IndexEntry3");
  IUvraObject* fresh = Keep(Call(entries, u"Item", 1));
  ASSERT_NE(fresh, nullptr);
  // Comparing addresses proves something only because held_ still keeps the old entry alive; a
  // released one could have its address used again.
  EXPECT_NE(fresh, held);
  // An entry without pages answers an array of no elements, not an empty value, so a host can
  // always take its count.
  EXPECT_EQ(Get(*fresh, u"PageNumbers").Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(Get(*fresh, u"PageNumbers")), 0u);
}

TEST_F(FormatObjectsTest, PageNumbersAreKeptOnceInTheOrderAddedAndWrittenInEitherForm) {
  AddIndexEntry(1, u"柿", u"かき");
  IUvraObject& entries = *Object(Doc(), u"IndexEntries");
  static_cast<void>(CallWith(entries, u"AddAll", nullptr, 0));
  IUvraObject& entry = *Keep(Call(entries, u"Item", 1));
  // The second 5 is dropped and 3 stays behind 5, so the list is 5, 3, 10: no duplicates, and no
  // sorting.
  for (const std::int32_t page : {5, 5, 3, 10}) static_cast<void>(Call(entry, u"AddPageNumber", page));
  const MacroValue pages = Get(entry, u"PageNumbers");
  ASSERT_EQ(MacroArrayCount(pages), 3u);
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < 3; ++i) {
    MacroValue v;
    // Elements are found from the array's own lower bound, so the loop works whether the array
    // starts at 0 or at 1.
    v.CopyViewDeref(*MacroArrayFindIndex(pages, MacroArrayLowerBound(pages) + i));
    numbers.push_back(v.ToLong());
  }
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{5, 3, 10}));
  // The cast reaches functions that are called directly in C++ and not by name. They count entries
  // from 0, so index 0 is the entry that Item calls 1.
  auto* source = static_cast<CIndexEntries*>(DocumentOf(*control_)->GetIndexEntries());
  std::u16string text;
  ASSERT_TRUE(source->FormatIndexPages(0, 1, text));
  EXPECT_EQ(text, u"5,3,10");
  // Form 1 writes ASCII digits and commas; form 2 writes the same pages with full-width digits and
  // commas.
  ASSERT_TRUE(source->FormatIndexPages(0, 2, text));
  EXPECT_EQ(text, u"５，３，１０");
  PutLong(entry, u"Enabled", 0);
  IndexEntryLine line;
  // Reading a disabled entry still succeeds. Whoever builds the index table has to look at the
  // flag and cannot rely on the return value.
  ASSERT_TRUE(source->ReadIndexEntry(0, line));
  EXPECT_FALSE(line.enabled) << "a disabled entry stays out of the index table";
  static_cast<void>(CallWith(entry, u"ClearPageNumber", nullptr, 0));
  EXPECT_EQ(MacroArrayCount(Get(entry, u"PageNumbers")), 0u);
}

TEST_F(FormatObjectsTest, TheFileSourceListsTheFilesEntriesAndSourceOneTheDocumentsAgain) {
  AddIndexEntry(1, u"柿", u"かき");
  AddIndexEntry(2, u"梨", u"なし");
  // An index file of one entry, written as the table writes its list.
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "index.txt";
  {
    // A separate table writes the file, so the document's own two entries stay as they are.
    CPageIndexLinkTable other;
    IndexEntry entry;
    entry.number = 1;
    entry.word = u"桃";
    entry.reading = u"もも";
    ASSERT_NE(other.AddEntry(entry), kNoIndexEntry);
    // Binary mode keeps line ends as the table wrote them. The unnamed stream closes at the end of
    // this statement, so the file is complete before AddFromFile reads it.
    std::ofstream(file, std::ios::binary) << other.Lists().WriteTextFile();
  }
  IUvraObject& entries = *Object(Doc(), u"IndexEntries");
  static_cast<void>(CallText(entries, u"AddFromFile", std::u16string(file.u16string())));
  EXPECT_EQ(Text(Get(entries, u"FileName")), file.u16string());
  // Source 2 stands for the entries read from the file and 1 for those of the document.
  PutLong(entries, u"Source", 2);
  EXPECT_EQ(Get(entries, u"Source").ToLong(), 2);
  EXPECT_EQ(Get(entries, u"Count").ToLong(), 1);
  IUvraObject* peach = Keep(Call(entries, u"Item", 1));
  ASSERT_NE(peach, nullptr);
  EXPECT_EQ(Text(Get(*peach, u"String")), u"桃");
  // AddAll is not called in this test, yet Item 2 answers afterwards: putting Source is enough to
  // list the document's entries.
  PutLong(entries, u"Source", 1);
  EXPECT_EQ(Get(entries, u"Count").ToLong(), 2);
  IUvraObject* pear = Keep(Call(entries, u"Item", 2));
  ASSERT_NE(pear, nullptr);
  EXPECT_EQ(Text(Get(*pear, u"String")), u"梨");
}

TEST_F(FormatObjectsTest, SortOrdersTheListByTheSetupsOrder) {
  AddIndexEntry(1, u"A", u"a");
  AddIndexEntry(2, u"C", u"c");
  AddIndexEntry(3, u"B", u"b");
  IUvraObject& entries = *Object(Doc(), u"IndexEntries");
  IUvraObject& setup = *Object(entries, u"IndexTableSetup");
  // Order 2 is descending: the readings c, b, a belong to entries 2, 3 and 1. Order 1 turns this
  // round to 1, 3, 2. Neither equals the order of adding, so a Sort that did nothing would fail
  // both checks.
  PutLong(setup, u"SortOrder", 2);
  // No AddAll came before, so the names read next also show that Sort fills the list itself.
  static_cast<void>(CallWith(entries, u"Sort", nullptr, 0));
  EXPECT_EQ(EntryNames(entries), (std::vector<std::u16string>{u"IndexEntry2", u"IndexEntry3", u"IndexEntry1"}));
  PutLong(setup, u"SortOrder", 1);
  static_cast<void>(CallWith(entries, u"Sort", nullptr, 0));
  EXPECT_EQ(EntryNames(entries), (std::vector<std::u16string>{u"IndexEntry1", u"IndexEntry3", u"IndexEntry2"}));
  // The sort hands the table the first-letter switch with the order.
  EXPECT_EQ(IndexTable().Lists().FirstLetterSwitch(), 1);
  // SortOrder stays at 1 from here on, so the change of the table's switch can come only from this
  // put and the Sort after it.
  MacroValue off;
  off.SetBool(0);
  ASSERT_EQ(MacroPutProperty(*Object(setup, u"FirstLetter"), u"HasFirstLetter", off), S_OK);
  static_cast<void>(CallWith(entries, u"Sort", nullptr, 0));
  EXPECT_EQ(IndexTable().Lists().FirstLetterSwitch(), 0);
}

// The headings the index table writes come from the first-letter formats a host puts.
TEST_F(FormatObjectsTest, FirstLetterFormatsHeadTheGroupsOfTheIndexTable) {
  IUvraObject& entries = *Object(Doc(), u"IndexEntries");
  IUvraObject& letters = *Object(*Object(entries, u"IndexTableSetup"), u"FirstLetter");
  auto* source = static_cast<CIndexEntries*>(DocumentOf(*control_)->GetIndexEntries());
  // Reads the setup anew on each call, so a put between two calls takes effect at once. It
  // classifies the first character of a reading and then fills the matching format, without
  // building an index table.
  const auto heading = [&](char16_t first) {
    IndexHeadingSetup setup;
    EXPECT_TRUE(source->ReadHeadingSetup(setup));
    return CIndexTableBuilder::HeadingText(CIndexTableBuilder::ClassifyReading(first, setup.arrangement), setup);
  };
  PutText(letters, u"KanaFormat", u"【%あ】");
  PutLong(letters, u"Arrangement", 1);
  // Under arrangement 1 each kana heads its own group, with voiced ones under their plain form: が
  // goes to か, while き stays き.
  EXPECT_EQ(heading(u'が'), u"【か】");
  EXPECT_EQ(heading(u'き'), u"【き】");
  PutLong(letters, u"Arrangement", 2);
  // Arrangement 2 gathers a whole kana row under its first member, so き and ご both give か.
  EXPECT_EQ(heading(u'き'), u"【か】");
  EXPECT_EQ(heading(u'ご'), u"【か】");
  PutText(letters, u"AlphabetFormat", u"%a");
  // Upper case and full-width letters fall into the same group: B and ｂ both give b through %a.
  EXPECT_EQ(heading(u'B'), u"b");
  EXPECT_EQ(heading(u'ｂ'), u"b");
}

// ---- The correction mark at the caret ----------------------------------------------------

class CorrectionAtCaretTest : public FormatObjectsTest {
 protected:
  // A correction mark over text at position 0, stamped with the record's time bytes.
  void MarkWithTime(const std::u16string& text, std::array<std::uint8_t, 7> time) {
    // Zero filling matters: only the bytes set below differ from 0, which leaves the high byte of
    // each character and the units after the corrector's name at 0.
    MarkPayload payload{};
    const std::u16string corrector = u"Sato";
    for (std::size_t i = 0; i < corrector.size(); ++i) {
      // Only the low byte is written, so this works for names of ASCII characters alone.
      payload[correction::kListOffset + 2 * i] = static_cast<std::uint8_t>(corrector[i]);
    }
    // The seven time bytes start one past kTimeOffset; the byte at the offset itself stays 0. They
    // are year less 1900, month, day, weekday, hour, minute and second.
    for (std::size_t i = 0; i < time.size(); ++i) payload[correction::kTimeOffset + 1 + i] = time[i];
    std::array<char16_t, correction::kPayloadUnits> units{};
    for (std::size_t i = 0; i < units.size(); ++i) {
      // Joins two bytes with the low one first: 0x53 and 0x00 become the unit 0x0053, an S.
      units[i] = static_cast<char16_t>(payload[2 * i] | payload[2 * i + 1] << 8);
    }
    CElementEditor elements(&Main(), &Model());
    ASSERT_GT(elements.InsertElement(0, correction::kInsertionMark, correction::kMarkFlags, correction::kMarkSubtype,
                                     units.data(), correction::kPayloadUnits, correction::kTextPartId,
                                     correction::kTextPartFlags, static_cast<std::int32_t>(text.size()), text.data(),
                                     nullptr, nullptr),
              0);
    // The mark went straight into the store, so the lines are composed again before the caret is
    // set on it at position 0.
    Relayout();
    ASSERT_EQ(control_->GetEditCaret()->JumpToPosition(0, CEditCaret::kPlaceAgain), 1);
  }
  // Dereferences both answers unchecked, so call it only while the caret stands at a mark, as it
  // does right after MarkWithTime.
  IUvraObject& Correction() { return *Object(*Object(Doc(), u"Present"), u"Correction"); }
};

TEST_F(CorrectionAtCaretTest, TheTimeOfAMarkMadeAtTheDaysLastSecondReadsPlusOne) {
  // 2026-12-15 (a Tuesday) 23:59:59
  MarkWithTime(u"abc", {126, 12, 15, 2, 23, 59, 59});
  IUvraObject& mark = Correction();
  EXPECT_EQ(Text(Get(mark, u"Text")), u"abc");
  EXPECT_EQ(Text(Get(mark, u"Corrector")), u"Sato");
  const MacroValue time = Get(mark, u"Time");
  EXPECT_EQ(time.Type(), kMacroTime);
  // Hour, minute and second sit in the three upper bytes, each one higher than stored: 23, 59, 59
  // becomes 24, 60, 60. The lowest byte is 0.
  EXPECT_EQ(static_cast<std::uint32_t>(time.payload.i32), 24u << 24 | 60u << 16 | 60u << 8);
  const MacroValue date = Get(mark, u"Date");
  EXPECT_EQ(date.Type(), kMacroDate);
  // The date takes no such plus one. The stored year 126 becomes 1900 + 126 = 2026 in the upper
  // half, with month and day in the two bytes below.
  EXPECT_EQ(static_cast<std::uint32_t>(date.payload.i32), 2026u << 16 | 12u << 8 | 15u);
}

TEST_F(CorrectionAtCaretTest, StoredDatesAndTimesOutOfRangeGiveZeroAndTheErrorWord) {
  // Month 13 and hour 24 are each one past the last valid value; the other fields are in range.
  MarkWithTime(u"abc", {126, 13, 15, 2, 24, 0, 0});
  IUvraObject& mark = Correction();
  // Cleared first, so that the 8 below can come only from the Date get. The Time get then replaces
  // it with 9.
  MacroSetErrorWord(0);
  const MacroValue date = Get(mark, u"Date");
  EXPECT_EQ(date.Type(), kMacroDate);
  // The type is still a date and the call succeeds, so a host can tell a refused date from a good
  // one only by the 0 and the error word.
  EXPECT_EQ(date.payload.i32, 0);
  EXPECT_EQ(MacroErrorWord(), 8);
  const MacroValue time = Get(mark, u"Time");
  EXPECT_EQ(time.Type(), kMacroTime);
  EXPECT_EQ(time.payload.i32, 0);
  EXPECT_EQ(MacroErrorWord(), 9);
}

TEST_F(CorrectionAtCaretTest, TextPutsUpTo255CharactersReplaceTheMarksText) {
  MarkWithTime(u"abc", {126, 1, 1, 4, 9, 0, 0});
  IUvraObject& mark = Correction();
  // PutText asserts S_OK, so a text over the limit is ignored without an error and not cut to 255
  // characters.
  PutText(mark, u"Text", std::u16string(300, u'z'));
  EXPECT_EQ(Text(Get(mark, u"Text")), u"abc") << "too long: nothing changes";
  // One character longer than "abc", so the mark's text has to grow in the store and is not just
  // overwritten in place.
  PutText(mark, u"Text", u"wxyz");
  EXPECT_EQ(Text(Get(mark, u"Text")), u"wxyz");
  // Setup puts go to later marks only.
  IUvraObject& setup = *Object(Doc(), u"CorrectionSetup");
  PutText(setup, u"Corrector", u"Kato");
  PutLong(setup, u"InsertCharColor", 0x00FF00);
  EXPECT_EQ(Text(Get(mark, u"Corrector")), u"Sato");
}

TEST_F(CorrectionAtCaretTest, AMarkWhoseTextIsLongerThan255ReadsEmpty) {
  // One character over the limit of 255. The mark is inserted directly, since a put of such a text
  // would change nothing.
  MarkWithTime(std::u16string(256, u'q'), {126, 1, 1, 4, 9, 0, 0});
  IUvraObject& mark = Correction();
  EXPECT_EQ(Get(mark, u"Text").Type(), kMacroEmpty);
  EXPECT_EQ(Text(Get(mark, u"Corrector")), u"Sato");
}

// Present offers no mark where none is; one held from a mark's place reads
// empty once the caret stands elsewhere.
TEST_F(CorrectionAtCaretTest, NoMarkAtTheCaretAnswersEmpty) {
  EXPECT_EQ(Get(*Object(Doc(), u"Present"), u"Correction").Type(), kMacroEmpty);
  MarkWithTime(u"abc", {126, 1, 1, 4, 9, 0, 0});
  IUvraObject& mark = Correction();
  // The last position of the store lies behind the mark that begins at 0, so the caret no longer
  // stands at it.
  ASSERT_EQ(control_->GetEditCaret()->JumpToPosition(Main().Count() - 1,
                                                     CEditCaret::kPlaceAgain),
            1);
  EXPECT_EQ(Get(*Object(Doc(), u"Present"), u"Correction").Type(), kMacroEmpty);
  // The object was taken while the caret was at the mark. Its members look at the caret again on
  // each get, and Get expects S_OK, so leaving the mark is not an error.
  for (const std::u16string_view name : {u"Text", u"Corrector", u"Date", u"Time"}) {
    EXPECT_EQ(Get(mark, name).Type(), kMacroEmpty);
  }
}

// ---- The corrector of the user settings --------------------------------------------------

// An empty value 1 names the user the product is registered to; a missing one nothing.
TEST_F(FormatObjectsTest, AnEmptyValueOneGivesTheRegisteredUser) {
  RegistryKey product;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, "Software\\Orvane\\Mavo\\8.0", product), ERROR_SUCCESS);
  ASSERT_EQ(product.SetString("RegisteredUser", "Suzuki"), ERROR_SUCCESS);
  RegistryKey section;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\Tensaku2",
                                section),
            ERROR_SUCCESS);
  // Another value makes sure the section exists, so the first check is about a missing value 1 and
  // not a missing key.
  ASSERT_EQ(section.SetString("2", "x"), ERROR_SUCCESS);
  // Made directly and not through the document, so the settings can be read before value 1 exists.
  // ExternalRelease gives back the reference that came with new.
  auto* missing = new CCorrectionSetup(*control_);
  missing->ReadUserSettings();
  EXPECT_EQ(missing->Corrector(), u"") << "no value 1";
  missing->ExternalRelease();
  ASSERT_EQ(section.SetString("1", ""), ERROR_SUCCESS);
  // The document's own setup is asked for in this test only now, after value 1 has been written.
  EXPECT_EQ(Text(Get(*Object(Doc(), u"CorrectionSetup"), u"Corrector")), u"Suzuki");
}

// ---- What lays the text out again -------------------------------------------------------

// A format object lays the text out again only when a put changes what the
// marks show or the batch setting is applied. A unit slipped into the store
// behind the layout's back shows which puts compose the lines again: the
// second line starts one later only after a relayout.
TEST_F(FormatObjectsTest, OnlyAChangeOrTheApplyValueLaysTheTextOutAgain) {
  IUvraObject& edit = *Object(Doc(), u"Edit");
  // The page breaks make sure the flow has a second line; line indexes start at 0, so that is
  // GetLine(1).
  for (int page = 0; page < 4; ++page) {
    static_cast<void>(CallText(edit, u"Insert", u"page"));
    static_cast<void>(CallWith(edit, u"InsertPageBreak", nullptr, 0));
  }
  CALayoutManager& layout = *control_->GetLayoutManager();
  static_cast<void>(layout.FormatToPageIndex(3));  // every line laid out
  CTextFlow* flow = layout.GetMainFlow();
  ASSERT_NE(flow, nullptr);
  ASSERT_NE(flow->GetLine(1), nullptr);
  CTextStore& store = testing::MainTextStore(*control_);
  std::int32_t slipped = 0;
  // Puts one unit into the first line. Each slip pushes the second line's start on by one, but the
  // line objects show it only after the next compose, so slipped less composed() is the number of
  // slips not yet laid out.
  const auto slip = [&] {
    const char16_t unit = u'x';
    ASSERT_EQ(store.InsertUnitsDefault(0, 1, &unit), 1);
    ++slipped;
  };
  const std::int32_t secondLine = flow->GetLine(1)->StartPosition();
  // The second line's start as the layout last composed it, less where it began.
  const auto composed = [&] { return flow->GetLine(1)->StartPosition() - secondLine; };
  IUvraObject& refs = *Object(Doc(), u"PageReferFormat");
  slip();
  PutText(refs, u"StyleSheetName", u"NoSuchStyle");  // stands for the current "標準"
  EXPECT_EQ(composed(), 0) << "the same effective name";
  // The first slip is still pending here, so this relayout takes composed() from 0 to 1. The next
  // slip makes slipped 2, and putting the same format leaves composed() at 1.
  PutText(refs, u"Format", u"P.%1");
  EXPECT_EQ(composed(), slipped) << "a new format";
  slip();
  PutText(refs, u"Format", u"P.%1");
  EXPECT_EQ(composed(), slipped - 1) << "the same format again";
  IUvraObject& notes = *Object(Doc(), u"FootnoteFormat");
  // The magic number goes first and the new value last. As 5 is no array, no setting changes, and
  // a relayout can come only from the magic number.
  const auto putValue = [&](IUvraObject& object, std::int32_t magic) {
    MacroValue args[2];
    args[0].SetLong(magic);
    args[1].SetLong(5);  // no array: nothing is stored
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, u"Value", kInvokePut, args, 2, r), S_OK);
  };
  for (IUvraObject* object : {&refs, &notes}) {
    // Clears the backlog first. On entry for refs, slipped is 2 and composed() is 1; without this
    // put the next slip would leave them two apart, and the check for slipped - 1 would fail.
    putValue(*object, 7);  // composed up to now
    slip();
    putValue(*object, 1);
    EXPECT_EQ(composed(), slipped - 1) << "another magic number only stores";
    putValue(*object, 7);
    EXPECT_EQ(composed(), slipped) << "the apply value lays out";
  }
}

// ---- Footnote settings -------------------------------------------------------------------

TEST_F(FormatObjectsTest, AFootnoteFormatsCodeStandsBetweenItsLiterals) {
  IUvraObject& format = *Object(Doc(), u"FootnoteFormat");
  PutText(format, u"Format", u"(%a)");
  const FootnoteFormat& stored = FootnoteLinksOf(Model(), 0)->NumberedFormat();
  // The four characters of "(%a)" are stored as three items, because %a becomes a single number
  // item.
  EXPECT_EQ(stored.ItemCount(), 3u);
  EXPECT_EQ(stored.units[0], u'(');
  // The kind decides how a unit is read: here 8 is a numbering code and not the character with
  // that value.
  EXPECT_EQ(stored.kinds[1], FootnoteFormat::kNumberItem);
  EXPECT_EQ(stored.units[1], 8) << "the code of lower-case letters";
  EXPECT_EQ(stored.units[2], u')');
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Exercises CElementEditor together with the link tables its elements refer to by number:
 * numbering, footnotes, page references and index entries. A case fills the tables, builds an
 * element with that number in its header, calls the editor and then checks the text, the return
 * value and the tables. LinkOwner plays the host and keeps what it was asked or told, and
 * FixedFormatter supplies field texts. Many cases edit a separate store while the tables come from
 * the shared model, so records changed by one case are seen by the next. Undo is checked on the
 * model's own texts, with EndStep marking where a step ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/field_result_formatter.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/layout/layout_undo_replay.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/tests/test_owner.h"

// The link records below name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::Units;
using testing::UnitsOf;

// Gives one unit per char16_t, so lengths can be counted from the literal: P.12参照 is 6 units.
Units U(std::u16string_view s) { return Units(s.begin(), s.end()); }

// Cases that need an element without a computed result pass 4 alone, which leaves out the 0x80
// bit.
constexpr std::uint32_t kComputed = 0x84;  // parts and a computed result

// The control as the link operations reach it: questions, the field-update
// count and the layout.
class LinkOwner : public testing::ModelOwner {
 public:
  // The callback captures this and hands out the layout's address, so an owner must not be copied
  // or moved while its log can still replay. The layout is asked for at replay time, not stored
  // here.
  LinkOwner() { RegisterLayoutReplay(log, [this] { return &layout; }); }
  std::int32_t InquireInstruction(std::int32_t id, std::int32_t buttons) override {
    asked.push_back({id, buttons});
    return answer;
  }
  // The depth is back at 0 once calls balance, so the deepest value is kept as well: it shows that
  // an update was counted at all.
  void AdjustFieldUpdateDepth(int delta) override {
    depth += delta;
    deepest = std::max(deepest, depth);
  }
  // Passes the notice on to the layout, where a test can read it back with FootnoteLinksChanged.
  void OnFootnoteLinksChanged() override { layout.SetFootnoteLinksChanged(); }

  // Pairs of instruction number and buttons, in the order asked.
  std::vector<std::array<std::int32_t, 2>> asked;
  // What InquireInstruction returns to the editor; the default -1 counts as a no.
  std::int32_t answer = -1;
  int depth = 0;
  int deepest = 0;
  CALayoutManager layout;
};

// Answers a fixed text for every field, or an error code.
class FixedFormatter : public CFieldResultFormatter {
 public:
  // Records the type before looking at the error, so failed calls are listed too. On an error out
  // is left as it was; otherwise the result is the text's length, which is 0 for an empty text.
  std::int32_t FormatField(std::uint16_t type, const std::u16string&, std::int32_t, std::u16string& out) override {
    types.push_back(type);
    if (error < 0) return error;
    out = text;
    return static_cast<std::int32_t>(text.size());
  }
  // Goes through FormatField with type 53, so error and text work here as well. Success gives 1
  // and not the length, which lets an empty text count as a valid result instead of as nothing to
  // show.
  std::int32_t FormatPageNumber(CDocumentModel&, std::int32_t page, std::int16_t mode, bool pageStyleStart,
                                std::u16string& out) override {
    pages.push_back({page, mode, pageStyleStart ? 1 : 0});
    const std::int32_t length = FormatField(53, {}, 0, out);
    return length < 0 ? length : 1;
  }
  std::u16string text;
  // A negative value is returned as the formatter's failure; zero or more means the text is used.
  std::int32_t error = 0;
  std::vector<std::uint16_t> types;
  std::vector<std::array<std::int32_t, 3>> pages;  // page, mode, page style's start
};

class LinksTest : public ::testing::Test {
 protected:
  CTextStore* Main() { return owner.model.GetTextStore(TextId{TextId::kMain}); }
  CTextStore* Footnotes() { return owner.model.GetTextStore(TextId{TextId::kFootnote}); }
  // Inserts in front of whatever the store already holds and closes the undo step, so that a later
  // Undo does not reach the set-up. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void Fill(CTextStore* store, const Units& u) {
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(u.size()), u.data()),
              static_cast<std::int32_t>(u.size()));
    EXPECT_EQ(owner.log.EndStep(), 1);
  }
  // Builds a new editor over the main text with each call; a formatter set on one is not set on
  // the next.
  CElementEditor Editor() { return CElementEditor(Main(), &owner.model); }
  CNumberingLinkTable& Numbering() { return *NumberingLinksOf(owner.model, 0); }
  CFootnoteLinkTable& FootnoteLinks() { return *FootnoteLinksOf(owner.model, 0); }
  CPageRefLinkTable& PageRefs() { return *owner.model.GetPageRefLinks(0); }
  CPageIndexLinkTable& IndexEntries() { return *owner.model.GetPageIndexLinks(0); }
  // An index entry under the number its element carries.
  void AddIndexEntry(std::int32_t number, std::u16string word) {
    IndexEntry e;
    e.number = number;
    e.word = std::move(word);
    ASSERT_NE(IndexEntries().AddEntry(e), kNoIndexEntry);
  }

  LinkOwner owner;
};

TEST_F(LinksTest, RefreshedResultsComeFromTheirTables) {
  // Level 8 ("%1.") with the number fixed to 10.
  Numbering().SetLink(1, {.level = 7, .hasInitial = true, .initial = 10});
  Numbering().SetReference(2, {.target = 1});
  FootnoteLinks().SetLink(3, {.number = 4});
  // The link holds the page counted from 0: 11 + 1 gives the 12 that the page reference case
  // expects.
  ASSERT_EQ(PageRefs().AddLink(5, 11), 1);  // page 12 with the start page 1
  struct Case {
    const char* name;
    Units element;
    // Expected both as the return value and as the changed member: 1 when the result was
    // rewritten, 0 when it was left alone.
    int answer;
    // New length less old length: 9 to 10. is 3 - 1 = 2, and an empty result to P.12参照 is 6 - 0 =
    // 6.
    std::int32_t delta;
    Units content;  // of the first part afterwards
  } cases[] = {
      {"numbering grows from 9 to 10.", Header(10, kComputed, {1}) + Part(0, U(u"9")), 1, 2, U(u"10.")},
      {"reference shows its target", Header(11, kComputed, {2}) + Part(0, U(u"?")), 1, 2, U(u"10.")},
      {"footnote mark in the format", Header(14, kComputed, {3}) + Part(0, U(u"*")), 1, 1, U(u"*4")},
      {"page reference", Header(13, kComputed, {5}) + Part(0, U(u"")), 1, 6, U(u"P.12参照")},
      {"no computed result", Header(10, 4, {1}) + Part(0, U(u"9")), 0, 0, U(u"9")},
      {"no record", Header(10, kComputed, {7}) + Part(0, U(u"9")), 0, 0, U(u"9")},
      {"named range has nothing to refresh", Header(69, kComputed, {1, 0}) + Part(0, U(u"x")), 0, 0, U(u"x")},
      {"unknown type", Header(3, kComputed, {1}) + Part(0, U(u"x")), 0, 0, U(u"x")},
  };
  for (const Case& c : cases) {
    // The brackets around the element show that a refresh changes nothing outside it, and they put
    // the element at position 1.
    auto store = testing::StoreWith(U(u"<") + c.element + U(u">"));
    CharAttr look = kDefaultCharAttr;
    look.charSize = 44;
    // Unit 2 of an element is its header's length, 12 plus one for each extra value. With one
    // value the first content unit is at 1 + 13 + 7 = 21.
    const std::int32_t content = 1 + 12 + static_cast<std::int32_t>(c.element[2]) - 12 + 7;
    // set-up; the checks below read the outcome
    if (store->Count() > content + 1) static_cast<void>(store->WriteCharAttrs(content, 1, &look));
    CElementEditor e(store.get(), &owner.model);
    CElementEditor::FieldRefresh out;
    EXPECT_EQ(e.RefreshFieldText(1, out), c.answer) << c.name;
    EXPECT_EQ(out.changed, c.answer) << c.name;
    EXPECT_EQ(out.delta, c.delta) << c.name;
    // The header must come through unchanged, so it is cut from the input and only the part's
    // content is swapped for the expected one.
    const Units header(c.element.begin(), c.element.begin() + c.element[2]);
    EXPECT_EQ(UnitsOf(*store), U(u"<") + header + Part(0, c.content) + U(u">")) << c.name;
    // A 30 right behind the open tag is the close tag, which means the old result was empty and
    // had no first unit to take a look from; the page reference case is skipped for that reason.
    if (c.answer == 1 && c.element[c.element[2] + 7] != 30) {
      CharAttr got;
      // Reads the last new unit, such as the full stop of 10. at 23, because the set-up gave the
      // size 44 to one unit only, the one at 21.
      EXPECT_TRUE(store->GetCharAttr(content + static_cast<std::int32_t>(c.content.size()) - 1, got));
      EXPECT_EQ(got.charSize, 44) << c.name << ": the new units take the old first unit's look";
    }
  }
}

// Showing a line refreshes its results each time: one already up to date
// is neither written again nor recorded for undo.
TEST_F(LinksTest, AResultAlreadyShownIsNotWrittenAgain) {
  Numbering().SetLink(1, {.level = 7, .hasInitial = true, .initial = 10});
  Fill(Main(), U(u"a") + Header(10, kComputed, {1}) + Part(0, U(u"9")) + U(u"b"));
  CElementEditor e = Editor();
  CElementEditor::FieldRefresh out;
  ASSERT_EQ(e.RefreshFieldText(1, out), 1);
  EXPECT_EQ(out.delta, 2);
  // Ends the step of the first refresh before the undo data is measured, so that the size taken
  // next is a settled one to compare with.
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::size_t recorded = owner.log.UndoStreamData().Size();
  // The text already reads 10. in the same look, so the second refresh must write nothing and
  // leave the undo data at the same size.
  EXPECT_EQ(e.RefreshFieldText(1, out), 0);
  EXPECT_EQ(out.changed, 0);
  EXPECT_EQ(owner.log.UndoStreamData().Size(), recorded);
  EXPECT_EQ(UnitsOf(*Main()), U(u"a") + Header(10, kComputed, {1}) + Part(0, U(u"10.")) + U(u"b"));
  // A new look of the same text is written.
  CharAttr look = kDefaultCharAttr;
  look.charSize = 44;
  const std::int32_t content = 1 + static_cast<std::int32_t>(Header(10, kComputed, {1}).size()) + 7;
  // Changes the look of the 0 in 10. and of no other unit. The refresh compares looks as well as
  // text, so it writes again, with a delta of 0 because the length stays 3.
  ASSERT_EQ(Main()->WriteCharAttrs(content + 1, 1, &look), 1);
  EXPECT_EQ(e.RefreshFieldText(1, out), 1);
  EXPECT_EQ(out.delta, 0);
}

TEST_F(LinksTest, RefreshFromTheFirstContentPositionAndThroughTheFormatter) {
  Numbering().SetLink(1, {.level = 7, .hasInitial = true, .initial = 3});
  auto store = testing::StoreWith(U(u"a") + Header(10, kComputed, {1}) + Part(0, U(u"1")));
  CElementEditor e(store.get(), &owner.model);
  CElementEditor::FieldRefresh out;
  // 21 is the first content position, and the refresh finds its element from there as it does from
  // the start. 20 is still the last unit of the open tag and is not accepted.
  EXPECT_EQ(e.RefreshFieldText(1 + 13 + 7, out), 1);
  EXPECT_EQ(UnitsOf(*store), U(u"a") + Header(10, kComputed, {1}) + Part(0, U(u"3.")));
  EXPECT_EQ(e.RefreshFieldText(1 + 13 + 6, out), 0) << "inside the open tag";

  Fill(Main(), U(u"p") + Header(53, kComputed, {0, 0, 2}) + Part(0, U(u"1")) + U(u"q"));
  CElementEditor f = Editor();
  FixedFormatter formatter;
  f.SetFieldFormatter(&formatter);
  formatter.text = u"12";
  EXPECT_EQ(f.RefreshFieldText(1, out), 0) << "off any page a page number has nothing to show";
  EXPECT_TRUE(formatter.pages.empty());
  // The third argument is the page the field stands on, handed to the formatter as given. The mode
  // 2 it receives is the third value of the header.
  ASSERT_EQ(f.RefreshFieldText(1, out, 11), 1);
  EXPECT_EQ(formatter.pages, (std::vector<std::array<std::int32_t, 3>>{{11, 2, 1}}))
      << "its page, its display mode and the page style's start";
  EXPECT_EQ(out.delta, 1);
  EXPECT_EQ(UnitsOf(*Main()), U(u"p") + Header(53, kComputed, {0, 0, 2}) + Part(0, U(u"12")) + U(u"q"));
  EXPECT_EQ(owner.deepest, 1) << "counted while the result was replaced";
  EXPECT_EQ(owner.depth, 0);
  // A formatter error comes back as the return value and in delta, changed stays 0, and the 12
  // written before remains in the text.
  formatter.error = -5;
  EXPECT_EQ(f.RefreshFieldText(1, out, 11), -5);
  EXPECT_EQ(out.delta, -5);
  EXPECT_EQ(out.changed, 0);
  EXPECT_EQ(UnitsOf(*Main()), U(u"p") + Header(53, kComputed, {0, 0, 2}) + Part(0, U(u"12")) + U(u"q"));
  // An empty format empties the result; an empty result stays as it is.
  formatter.error = 0;
  formatter.text.clear();
  // The formatter reports success with an empty text, so the two units of 12 are taken out while
  // both tags stay. Asked again, there is nothing left to change and the answer is 0.
  ASSERT_EQ(f.RefreshFieldText(1, out, 11), 1);
  EXPECT_EQ(out.delta, -2);
  EXPECT_EQ(UnitsOf(*Main()), U(u"p") + Header(53, kComputed, {0, 0, 2}) + Part(0, U(u"")) + U(u"q"));
  EXPECT_EQ(f.RefreshFieldText(1, out, 11), 0);
  EXPECT_EQ(out.changed, 0);
}

// Here data runs the other way: the entry's word is replaced by the element's text, old by apple.
// The return value is 0 because it speaks of the text, so a caller learns of the new word from the
// table's IsModified.
TEST_F(LinksTest, IndexEntryRefreshTakesTheWordWithoutTouchingTheText) {
  AddIndexEntry(4, u"old");
  const Units text = Header(17, kComputed, {4}) + Part(0, U(u"apple"));
  auto store = testing::StoreWith(text);
  CElementEditor e(store.get(), &owner.model);
  CElementEditor::FieldRefresh out;
  EXPECT_EQ(e.RefreshFieldText(0, out), 0);
  EXPECT_EQ(IndexEntries().EntryWord(4), u"apple");
  EXPECT_TRUE(IndexEntries().IsModified());
  EXPECT_EQ(UnitsOf(*store), text);
}

TEST_F(LinksTest, DateTimeAndInformationFieldsFollowTheFormatter) {
  FixedFormatter formatter;
  formatter.text = u"2026/12/13";
  struct Case {
    const char* name;
    Units element;
    // Also the expected return value of RefreshDateTimeField: 2026/12/13 has 10 units and old has
    // 3, which gives 7. Zero stands for a field that is left alone.
    std::int32_t delta;
  } cases[] = {
      {"date following the clock", Header(51, kComputed, {0x4}) + Part(0, U(u"old")), 7},
      {"time following the clock", Header(52, kComputed, {0x5}) + Part(0, U(u"old")), 7},
      {"fixed date", Header(51, kComputed, {0x8}) + Part(0, U(u"old")), 0},
      {"document information", Header(54, kComputed, {0}) + Part(0, U(u"old")), 7},
      {"page number field is not a clock field", Header(53, kComputed, {0x4}) + Part(0, U(u"old")), 0},
  };
  for (const Case& c : cases) {
    // The flags belong to the shared owner, so they are cleared before each case; otherwise a
    // refresh in one case would show up in the next, which may expect 0.
    owner.stateFlags = 0;
    auto store = testing::StoreWith(c.element);
    CElementEditor e(store.get(), &owner.model);
    e.SetFieldFormatter(&formatter);
    EXPECT_EQ(e.RefreshDateTimeField(0), c.delta) << c.name;
    const Units header(c.element.begin(), c.element.begin() + c.element[2]);
    EXPECT_EQ(UnitsOf(*store), header + Part(0, c.delta ? U(u"2026/12/13") : U(u"old"))) << c.name;
    // The owner is marked only when a field was really rewritten; the fixed date and the page
    // number leave the flags at 0.
    EXPECT_EQ(owner.stateFlags, c.delta ? 0x400u : 0u) << c.name;
  }
  auto store = testing::StoreWith(Header(51, kComputed, {0x4}) + Part(0, U(u"old")));
  CElementEditor none(store.get(), &owner.model);
  EXPECT_EQ(none.RefreshDateTimeField(0), 0) << "no formatter";
}

// With both bytes set in its record and no target to show, the reference is not refreshed but
// removed, text and record together. The negative return value counts the units taken out: 13 + 7
// + 5 + 5 = 30, so -30.
TEST_F(LinksTest, ALoadedReferenceWithoutItsTargetGoesWithItsLink) {
  CPageRefLinkTable::Link loaded;
  loaded.record[CPageRefLinkTable::kLoadedByte] = 1;
  loaded.record[CPageRefLinkTable::kKeptFlagByte] = 1;
  PageRefs().SetLink(6, loaded);
  const Units element = Header(13, kComputed, {6}) + Part(0, U(u"P.3参照"));
  auto store = testing::StoreWith(U(u"a") + element + U(u"b"));
  CElementEditor e(store.get(), &owner.model);
  CElementEditor::FieldRefresh out;
  EXPECT_EQ(e.RefreshFieldText(1, out), -static_cast<std::int32_t>(element.size()));
  EXPECT_EQ(UnitsOf(*store), U(u"ab"));
  EXPECT_EQ(PageRefs().FindLink(6), nullptr);
}

TEST_F(LinksTest, TargetsInTheTextClearTheLoadedMarkOfTheirLinks) {
  CPageRefLinkTable::Link loaded;
  loaded.record[CPageRefLinkTable::kLoadedByte] = 1;
  PageRefs().SetLink(2, loaded);
  PageRefs().SetLink(3, loaded);
  PageRefs().SetLink(5, loaded);
  // Targets of 2 and 5 and a reference to 3: only the targets count.
  const Units text = U(u"a") + Header(12, kComputed, {2}) + Part(0, U(u"")) + U(u"b") +
                     Header(13, kComputed, {3}) + Part(0, U(u"P.1")) + Header(12, kComputed, {5}) + Part(0, U(u""));
  auto store = testing::StoreWith(text);
  CElementEditor e(store.get(), &owner.model);
  // Returns how many marks were cleared. Type 12 elements are the targets: 2 and 5 are cleared,
  // while 3 appears only in a type 13 reference and keeps its mark of 1.
  EXPECT_EQ(e.ClearPageRefLoadedFlags(), 2);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  // The second number is the loaded byte expected afterwards, read back from the record itself.
  for (const auto& [id, mark] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{5, 0}}) {
    ASSERT_TRUE(PageRefs().ReadLink(static_cast<std::uint16_t>(id), r));
    EXPECT_EQ(r[CPageRefLinkTable::kLoadedByte], mark) << id;
  }
}

TEST_F(LinksTest, DeletingElementsUnlinksThemAndTheLinksRefuseWhatTheyDoNotKnow) {
  Numbering().SetLink(1, {});
  PageRefs().SetLink(2, {});
  AddIndexEntry(3, u"w");
  CPageRefLinkTable::Link kept;
  kept.record[CPageRefLinkTable::kKeptFlagByte] = 1;
  PageRefs().SetLink(4, kept);
  // The order of the cases matters: each has its own store, but they share the tables. The first
  // case removes link 1, which leaves the second without a record, and the same goes for target 2
  // and for the kept record 4.
  struct Case {
    const char* name;
    Units element;
    // False means the editor refuses: DeleteElement returns 0 and the element stays. This happens
    // for the number 0x8001 of a copied fragment, whereas a number that merely has no record is no
    // obstacle.
    bool deleted;
  } cases[] = {
      {"numbering", Header(10, kComputed, {1}) + Part(0, U(u"1")), true},
      // One loaded without its damaged link stream: nothing to keep in step.
      {"numbering without a record", Header(10, kComputed, {1}) + Part(0, U(u"1")), true},
      {"numbering of a copied fragment", Header(10, kComputed, {0x8001}) + Part(0, U(u"1")), false},
      {"page-reference target", Header(12, kComputed, {2}) + Part(0, U(u"")), true},
      {"target already gone", Header(12, kComputed, {2}) + Part(0, U(u"")), true},
      // One loaded without its damaged link stream, like the numbering's.
      {"reference to nothing", Header(13, kComputed, {2}) + Part(0, U(u"")), true},
      {"reference whose record is kept", Header(13, kComputed, {4}) + Part(0, U(u"")), true},
      {"the kept record went on the first", Header(13, kComputed, {4}) + Part(0, U(u"")), true},
      {"index entry", Header(17, kComputed, {3}) + Part(0, U(u"w")), true},
      {"index entry without a record", Header(17, kComputed, {9}) + Part(0, U(u"w")), true},
  };
  for (const Case& c : cases) {
    auto store = testing::StoreWith(U(u"a") + c.element + U(u"b"));
    CElementEditor e(store.get(), &owner.model);
    // On success the return value is the element's whole length, for instance 13 + 7 + 1 + 5 = 26
    // for the numbering.
    EXPECT_EQ(e.DeleteElement(1), c.deleted ? static_cast<std::int32_t>(c.element.size()) : 0) << c.name;
    EXPECT_EQ(UnitsOf(*store), c.deleted ? U(u"ab") : U(u"a") + c.element + U(u"b")) << c.name;
  }
  EXPECT_EQ(Numbering().FindLink(1), nullptr);
  EXPECT_EQ(PageRefs().FindLink(4), nullptr);
  EXPECT_FALSE(IndexEntries().HasEntry(3));
}

TEST_F(LinksTest, DeletingAFootnoteMarkTakesItsTextAndUndoBringsBothBack) {
  FootnoteLinks().SetLink(7, {});
  FootnoteLinks().SetLink(8, {});
  // Read before Fill, which inserts in front of this content; the later comparisons expect it at
  // the end.
  const Units initial = UnitsOf(*Footnotes());  // what a new document's footnote text holds
  const Units notes = U(u"x\r") + Header(15, kComputed, {7}) + Part(0, U(u"1")) + U(u"seven\r") +
                      Header(15, kComputed, {8}) + Part(0, U(u"2")) + U(u"eight\r");
  Fill(Footnotes(), notes);
  const Units body = U(u"a") + Header(14, kComputed, {7}) + Part(0, U(u"1")) + U(u"b");
  Fill(Main(), body);
  auto e = Editor();
  // The header has 13 units and the part 7 + 1 + 5 = 13. The note's units in the other store are
  // not part of the count.
  EXPECT_EQ(e.DeleteElement(1), 13 + 13);
  // Closes one step that covers both stores, so the single Undo below has to restore the mark and
  // its note together.
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(UnitsOf(*Main()), U(u"ab"));
  // The note goes from its type 15 element through the closing \r, so the paragraphs before and
  // after it stay whole.
  EXPECT_EQ(UnitsOf(*Footnotes()),
            U(u"x\r") + Header(15, kComputed, {8}) + Part(0, U(u"2")) + U(u"eight\r") + initial);
  EXPECT_EQ(FootnoteLinks().FindLink(7), nullptr);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(UnitsOf(*Main()), body);
  EXPECT_EQ(UnitsOf(*Footnotes()), notes + initial);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(UnitsOf(*Main()), U(u"ab"));

  // A mark without a link (loaded without its damaged link stream) goes, and takes its text.
  auto other = testing::StoreWith(Header(14, kComputed, {8}) + Part(0, U(u"2")));
  // The record is taken away first, so the note can be found only through the number 8 in its own
  // element. The mark stands in a separate store, yet the note is removed from the model's
  // footnote text.
  EXPECT_TRUE(FootnoteLinks().RemoveFootnote(8));
  CElementEditor f(other.get(), &owner.model);
  EXPECT_EQ(f.DeleteElement(0), 26);
  EXPECT_EQ(UnitsOf(*Footnotes()), U(u"x\r") + initial);
}

TEST_F(LinksTest, RelinkingAfterAPasteRegistersAtTheNewPlaces) {
  Numbering().SetLink(1, {.position = 100, .chained = true});
  FootnoteLinks().SetLink(2, {.markPosition = 200});
  const Units numbering = Header(10, kComputed, {1}) + Part(0, U(u"1"));
  const Units mark = Header(14, kComputed, {2}) + Part(0, U(u"*"));
  // The numbering stands at 2 and the mark at 2 + 26 = 28, while their records still say 100 and
  // 200. The last element carries the number 9, which has no record.
  auto store = testing::StoreWith(U(u"ab") + numbering + mark + Header(10, 4, {9}) + Part(0, U(u"x")));
  CElementEditor e(store.get(), &owner.model);
  // Count() - 1 keeps the end unit out of the range. Only the positions in the records are
  // replaced; the chained mark set above must survive.
  EXPECT_EQ(e.RelinkElements(0, store->Count() - 1), 1) << "the element without a computed result is passed over";
  EXPECT_EQ(Numbering().FindLink(1)->position, 2);
  EXPECT_TRUE(Numbering().FindLink(1)->chained);
  EXPECT_EQ(FootnoteLinks().FindLink(2)->markPosition, 2 + 26);
  EXPECT_TRUE(owner.layout.FootnoteLinksChanged());

  auto orphan = testing::StoreWith(U(u"ab") + Header(10, kComputed, {5}) + Part(0, U(u"1")));
  CElementEditor f(orphan.get(), &owner.model);
  // An element inside the range whose number has no record makes the call return 0. Starting at 3
  // leaves out the element at 2, so the missing record is never met and the answer is 1.
  EXPECT_EQ(f.RelinkElements(0, orphan->Count() - 1), 0);
  EXPECT_EQ(f.RelinkElements(3, orphan->Count() - 1), 1) << "outside the range";
}

TEST_F(LinksTest, CharStyleFromTheRecordsOrTheFormat) {
  CStyleTable* styles = owner.model.GetStyleTable();
  ASSERT_NE(styles, nullptr);
  // The formats below name their style by text, and the editor must turn that name into this key,
  // 21. No entry is called Absent, so that name leads to 0xFFFF.
  auto entry = std::make_unique<CStyleEntry>();
  entry->name = u"Mark";
  entry->key = 21;
  styles->AppendLoadedStyleFormat(std::move(entry));
  Numbering().SetLink(1, {});
  Numbering().SetReference(2, {.target = 1});
  ASSERT_EQ(NumberingFormatsOf(owner.model, 0)->SetStyleName(0, u"Mark"), 1);
  NumberingFormatsOf(owner.model, 0)->SetReferStyleName(u"Absent");
  FootnoteLinks().SetStyleName(u"Mark");
  PageRefs().SetFormatStyleName(u"Mark");
  struct Case {
    const char* name;
    Units element;
    // Keys are looked for in this order: the open tag's record, the header's record, then the
    // style named by the element's format. 0xFFFF means none and passes the search on, so 7 wins
    // over 8, and 8 over the format's 21.
    std::uint16_t openTagStyle;
    std::uint16_t headerStyle;
    std::uint16_t style;
    // 1 when the key came from one of the two records, 0 when it came from the format or none was
    // found.
    int fromRecords;
  } cases[] = {
      {"open tag record", Header(10, kComputed, {1}) + Part(0, U(u"1")), 7, 8, 7, 1},
      {"header record", Header(10, kComputed, {1}) + Part(0, U(u"1")), 0xFFFF, 8, 8, 1},
      {"numbering format", Header(10, kComputed, {1}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 21, 0},
      {"reference style not in the table", Header(11, kComputed, {2}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 0xFFFF, 0},
      {"page reference format", Header(13, kComputed, {3}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 21, 0},
      {"footnote mark", Header(14, kComputed, {3}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 21, 0},
      {"footnote text with a number", Header(15, kComputed, {3}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 21, 0},
      {"footnote text without one", Header(15, kComputed, {0xFFFF}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 0xFFFF, 0},
      {"no computed result", Header(10, 4, {1}) + Part(0, U(u"1")), 0xFFFF, 0xFFFF, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    auto store = testing::StoreWith(c.element);
    CharAttr r = kDefaultCharAttr;
    r.charStyleKey = c.headerStyle;
    // set-up; the checks below read the outcome
    static_cast<void>(store->WriteCharAttrs(0, 1, &r));
    // Unit 2 is the header's length and so the position of the open tag, 13 for these elements;
    // the write above went to the header's first unit.
    r.charStyleKey = c.openTagStyle;
    // set-up; the checks below read the outcome
    static_cast<void>(store->WriteCharAttrs(c.element[2], 1, &r));
    CElementEditor e(store.get(), &owner.model);
    int from = -1;
    EXPECT_EQ(e.GetElementCharStyle(0, from), c.style) << c.name;
    EXPECT_EQ(from, c.fromRecords) << c.name;
  }
  auto plain = testing::StoreWith(U(u"abc"));
  CElementEditor e(plain.get(), &owner.model);
  // Starts at -1 so that the 0 expected below must have been written by the call, even though
  // there is no element at this position.
  int from = -1;
  EXPECT_EQ(e.GetElementCharStyle(1, from), 0xFFFF);
  EXPECT_EQ(from, 0);
}

TEST_F(LinksTest, PageRefFlagAndMarksForRefresh) {
  CPageRefLinkTable::Link kept;
  kept.record[CPageRefLinkTable::kKeptFlagByte] = 1;
  kept.position = 1;
  PageRefs().SetLink(1, kept);
  PageRefs().SetLink(2, {.position = 9, .stale = false});
  // Each reference has an empty part and takes 13 + 7 + 5 = 25 units, so they start at 1, 26 and
  // 51.
  auto store = testing::StoreWith(U(u"a") + Header(13, kComputed, {1}) + Part(0, U(u"")) + Header(13, kComputed, {2}) +
                                  Part(0, U(u"")) + Header(13, kComputed, {6}) + Part(0, U(u"")));
  CElementEditor e(store.get(), &owner.model);
  EXPECT_TRUE(e.GetPageRefLinkFlag(1));
  EXPECT_FALSE(e.GetPageRefLinkFlag(1 + 25));
  EXPECT_FALSE(e.GetPageRefLinkFlag(1 + 50)) << "no record";
  EXPECT_FALSE(e.GetPageRefLinkFlag(0)) << "no element";

  // Links of this text (store 5) at or after the position go stale; others stay.
  Numbering().SetLink(1, {.position = 3, .text = {5, 0}, .stale = false});
  Numbering().SetLink(2, {.position = 30, .text = {5, 0}, .stale = false});
  Numbering().SetLink(3, {.position = 30, .text = {0, 0}, .stale = false});
  FootnoteLinks().SetLink(1, {.markPosition = 4, .stale = false});
  FootnoteLinks().SetLink(2, {.markPosition = 40, .stale = false});
  PageRefs().SetLink(3, {.position = 20, .text = {5, 0}, .stale = false});
  // Numbering 2 at 30 and page reference 3 at 20 belong to this text and lie behind 10. Numbering
  // 3 is also at 30 but names another text. The footnote records name no text here and are told
  // apart by position alone: 4 stays, 40 goes stale.
  e.MarkLinksFromPosition(10);
  EXPECT_FALSE(Numbering().FindLink(1)->stale);
  EXPECT_TRUE(Numbering().FindLink(2)->stale);
  EXPECT_FALSE(Numbering().FindLink(3)->stale);
  EXPECT_FALSE(FootnoteLinks().FindLink(1)->stale);
  EXPECT_TRUE(FootnoteLinks().FindLink(2)->stale);
  EXPECT_TRUE(PageRefs().FindLink(3)->stale);
  EXPECT_FALSE(PageRefs().FindLink(2)->stale) << "the main text's link at 9";
}

TEST_F(LinksTest, QuestionsToTheHost) {
  auto e = Editor();
  struct Case {
    // What the host returns to a question. Only 5 is taken as a yes; 4 and the -1 an owner gives
    // by default are both a no.
    std::int32_t answer;
    bool yes;
  } cases[] = {{5, true}, {4, false}, {-1, false}};
  for (const Case& c : cases) {
    owner.answer = c.answer;
    EXPECT_EQ(e.InquireFirst(), c.yes) << c.answer;
    EXPECT_EQ(e.InquireSecond(), c.yes) << c.answer;
  }
  ASSERT_GE(owner.asked.size(), 2u);
  // The first round leaves its two questions at the front in the order they were put, each with 1
  // for the buttons.
  EXPECT_EQ(owner.asked[0], (std::array<std::int32_t, 2>{16851802, 1}));
  EXPECT_EQ(owner.asked[1], (std::array<std::int32_t, 2>{16849852, 1}));
  // Without a model there is no host to ask, and the answer is a no.
  CElementEditor alone(Main(), nullptr);
  EXPECT_FALSE(alone.InquireFirst());
}

TEST(FootnoteOrderTest, NotesFollowTheirMarksInTheText) {
  CFootnoteLinkTable table;
  EXPECT_EQ(table.NoteCount(), 0);
  EXPECT_EQ(table.FirstNoteId(), -1);
  EXPECT_EQ(table.LastNoteId(), -1);
  CFootnoteLinkTable::Link link;
  // Neither the order of insertion (5, 2, 9) nor that of the numbers (2, 5, 9) matches the order
  // of the marks, which is 9 at 100, 5 at 300 and 2 at 900. Only sorting by position gives the
  // results below.
  for (const auto& [id, mark] : {std::pair<std::uint16_t, std::int32_t>{5, 300}, {2, 900}, {9, 100}}) {
    link.markPosition = mark;
    table.SetLink(id, link);
  }
  EXPECT_EQ(table.NoteCount(), 3);
  EXPECT_EQ(table.FirstNoteId(), 9);
  EXPECT_EQ(table.LastNoteId(), 2);
  // Starting from 0 shows that a -1 was really written by ReadLink and not left over.
  std::int32_t next = 0, prev = 0;
  table.ReadLink(5, next, prev);
  EXPECT_EQ(next, 2);
  EXPECT_EQ(prev, 9);
  table.ReadLink(9, next, prev);
  EXPECT_EQ(prev, -1);
  // An unknown number must overwrite both values with -1, so a caller does not go on with the
  // neighbours of the note read before.
  table.ReadLink(4, next, prev);
  EXPECT_EQ(next, -1) << "no such note";
  EXPECT_EQ(prev, -1);
}

}  // namespace
}  // namespace mavo::ovmavo

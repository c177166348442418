#include "editor-control/model/element_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor-control/model/field_result_formatter.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"

// The link records below name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::StoreWith;
using testing::Text;
using testing::Units;
using testing::UnitsOf;

Units U(std::u16string_view s) { return Units(s.begin(), s.end()); }

// A main text of the model, with undo, holding u.
class EditorTest : public ::testing::Test {
 protected:
  void Fill(const Units& u) {
    store = owner.model.GetTextStore(TextId{TextId::kMain});
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(u.size()), u.data()),
              static_cast<std::int32_t>(u.size()));
    EXPECT_EQ(owner.log.EndStep(), 1);
  }
  CElementEditor Editor() { return CElementEditor(store, &owner.model); }

  testing::ModelOwner owner;
  CTextStore* store = nullptr;
};

TEST(ElementEditor, InsertPartGoesAfterTheNearestLowerPart) {
  auto s = StoreWith(U(u"ab") + Header(3, 4, {}) + Part(0, U(u"x")) + U(u"cd"));
  CElementEditor e(s.get(), nullptr);
  EXPECT_EQ(e.InsertPart(2, 1, 0, 1, u"y", nullptr, nullptr), 13);
  EXPECT_EQ(e.InsertPart(2, 0, 1, 1, u"z", nullptr, nullptr), 13);
  EXPECT_EQ(UnitsOf(*s), U(u"ab") + Header(3, 4, {}) + Part(0, U(u"x")) + Part(0, U(u"z")) + Part(1, U(u"y"), 0) +
                             U(u"cd"));
  EXPECT_EQ(e.InsertPart(0, 0, 1, 1, u"q", nullptr, nullptr), 0);  // no element there
}

TEST(ElementEditor, InsertPartPutsLongTextInRunsWithTheRecord) {
  auto s = StoreWith(Header(3, 4, {7}));
  CElementEditor e(s.get(), nullptr);
  const std::u16string text(25, u't');
  const CharAttr record = testing::RecordFor(4);
  FontSet fonts;
  fonts.ids[2] = 33;
  EXPECT_EQ(e.InsertPart(0, 0, 1, 25, text.data(), &record, &fonts), 37);
  EXPECT_EQ(UnitsOf(*s), Header(3, 4, {7}) + Part(0, Text(25, u't')));
  CharAttr got;
  EXPECT_TRUE(s->GetCharAttr(13 + 7 + 24, got));
  EXPECT_EQ(got.charSize, 4);
  EXPECT_TRUE(s->GetCharAttr(13 + 2, got));
  EXPECT_EQ(got.fontId, 33);
  EXPECT_TRUE(s->GetCharAttr(0, got));
  EXPECT_EQ(got.fontId, 0xFFFF);
}

TEST(ElementEditor, InsertElementWithTextAndHeaderRecords) {
  auto s = StoreWith(U(u"ab"));
  CElementEditor e(s.get(), nullptr);
  const char16_t payload[] = {5, 6};
  EXPECT_EQ(e.InsertElement(1, 10, 0x84, 2, payload, 2, 0, 1, 2, u"12", nullptr, nullptr), 14 + 14);
  EXPECT_EQ(UnitsOf(*s), U(u"a") + Header(10, 0x84, {5, 6}, 2) + Part(0, U(u"12")) + U(u"b"));
  CharAttr header;
  EXPECT_TRUE(s->GetCharAttr(1, header));
  EXPECT_NE(header.flags & kCharAttrMayDiffer, 0u);
}

TEST(ElementEditor, WrapMakesTheRangeThePartContent) {
  auto s = StoreWith(U(u"abcXYZdef"));
  CElementEditor e(s.get(), nullptr);
  const char16_t payload[] = {7};
  EXPECT_EQ(e.WrapRangeAsPart(3, 3, 65, 5, 1, payload, 1, 0, 1), 5 + 7 + 13);
  EXPECT_EQ(UnitsOf(*s), U(u"abc") + Header(65, 5, {7}, 1) + Part(0, U(u"XYZ")) + U(u"def"));
  EXPECT_EQ(e.WrapRangeAsPart(0, 0, 65, 5, 1, payload, 1, 0, 1), 0);
}

TEST(ElementEditor, UnwrapKeepsOnlyTheVisibleText) {
  struct Case {
    const char* name;
    Units element;
    Units kept;
  } cases[] = {
      {"ruby keeps its base", Header(5, 5, {}) + Part(0, U(u"base")) + Part(1, U(u"rd"), 0), U(u"base")},
      {"type 71 keeps the second part", Header(71, 4, {}) + Part(0, U(u"one")) + Part(1, U(u"two")), U(u"two")},
      {"without parts flag only the header goes", Header(3, 0, {}) + Part(0, U(u"p")), Part(0, U(u"p"))},
  };
  for (const Case& c : cases) {
    auto s = StoreWith(U(u"<") + c.element + U(u">"));
    CElementEditor e(s.get(), nullptr);
    const std::int32_t removed = e.UnwrapElement(1);
    EXPECT_EQ(UnitsOf(*s), U(u"<") + c.kept + U(u">")) << c.name;
    EXPECT_EQ(removed, static_cast<std::int32_t>(c.element.size() - c.kept.size())) << c.name;
  }
}

TEST(ElementEditor, DeleteElementAndDeleteIfEmpty) {
  struct Case {
    const char* name;
    Units element;
    bool deleted;
  } cases[] = {
      {"empty numbering", Header(10, 4, {1}) + Part(0, {}), true},
      {"empty field stays", Header(50, 4, {}) + Part(0, {}), false},
      {"type 7 stays", Header(7, 4, {}) + Part(0, {}), false},
      {"ruby with a reading stays", Header(5, 4, {}) + Part(0, {}) + Part(1, U(u"r")), false},
      {"empty ruby goes", Header(5, 4, {}) + Part(0, {}) + Part(1, {}), true},
      {"text stays", Header(10, 4, {1}) + Part(0, U(u"1")), false},
  };
  for (const Case& c : cases) {
    auto s = StoreWith(U(u"a") + c.element + U(u"b"));
    CElementEditor e(s.get(), nullptr);
    const std::int32_t answer = e.DeleteIfEmpty(1);
    EXPECT_EQ(answer, c.deleted ? static_cast<std::int32_t>(c.element.size()) : 0) << c.name;
    EXPECT_EQ(UnitsOf(*s), c.deleted ? U(u"ab") : U(u"a") + c.element + U(u"b")) << c.name;
  }
  auto s = StoreWith(U(u"a") + Header(3, 4, {}) + Part(0, U(u"x")) + Part(2, U(u"y")) + U(u"b"));
  CElementEditor e(s.get(), nullptr);
  EXPECT_EQ(e.DeletePart(1, 2), 13);
  EXPECT_EQ(e.DeletePart(1, 2), 0);
  EXPECT_EQ(e.DeleteElement(0), 1);  // no element there
  EXPECT_EQ(e.DeleteElement(1), 12 + 13);
  EXPECT_EQ(UnitsOf(*s), U(u"ab"));
}

TEST(ElementEditor, SplitEnclosingMarkupElement) {
  const Units markup = Header(65, 5, Text(74, 0x41));  // an 86-unit header
  auto s = StoreWith(U(u"<") + markup + Part(0, U(u"abcd")) + U(u">"));
  CElementEditor e(s.get(), nullptr);
  std::int32_t next = 0;
  const std::int32_t content = 1 + 86 + 7;
  EXPECT_EQ(e.SplitEnclosingElement(content, next), 0);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(e.SplitEnclosingElement(content + 2, next), 98);
  EXPECT_EQ(next, content + 2 + 5);
  EXPECT_EQ(UnitsOf(*s), U(u"<") + markup + Part(0, U(u"ab")) + markup + Part(0, U(u"cd")) + U(u">"));
  EXPECT_EQ(e.SplitEnclosingElement(0, next), -1);

  auto small = StoreWith(Header(3, 4, {}) + Part(0, U(u"abcd")));
  CElementEditor f(small.get(), nullptr);
  EXPECT_EQ(f.SplitEnclosingElement(12 + 7 + 2, next), -1);  // not a markup head: refused
  EXPECT_EQ(UnitsOf(*small), Header(3, 4, {}) + Part(0, U(u"abcd")));
}

TEST_F(EditorTest, MovingTextInAndOutTakesMarkTagsAlong) {
  Fill(U(u"ab") + Header(3, 4, {}) + Part(0, U(u"xy")) + U(u"cd"));
  CMarkTagTable* marks = owner.model.GetMarkTags(1);
  ASSERT_NE(marks, nullptr);
  const std::int32_t afterElement = 2 + 12 + 14;  // 'c'
  ASSERT_EQ(marks->AddOrMove(0, afterElement + 1, u"d"), 0u);
  ASSERT_EQ(marks->AddOrMove(0, 0, u"a"), 0u);
  auto e = Editor();
  ASSERT_TRUE(e.MoveTextIntoElement(2, 2, 1));
  EXPECT_EQ(UnitsOf(*store), U(u"ab") + Header(3, 4, {}) + Part(0, U(u"xycd")));
  MarkTagEntry d;
  ASSERT_EQ(marks->GetByName(u"d", d), 0u);
  EXPECT_EQ(d.position, 2 + 12 + 7 + 3);
  ASSERT_TRUE(e.MoveTextIntoElement(2, 2, 0));
  EXPECT_EQ(UnitsOf(*store), Header(3, 4, {}) + Part(0, U(u"abxycd")));
  MarkTagEntry a;
  ASSERT_EQ(marks->GetByName(u"a", a), 0u);
  EXPECT_EQ(a.position, 12 + 7);
  ASSERT_TRUE(e.MoveTextOutOfElement(0, 3, 1));
  EXPECT_EQ(UnitsOf(*store), Header(3, 4, {}) + Part(0, U(u"abx")) + U(u"ycd"));
  ASSERT_TRUE(e.MoveTextOutOfElement(0, 1, 0));
  EXPECT_EQ(UnitsOf(*store), U(u"a") + Header(3, 4, {}) + Part(0, U(u"bx")) + U(u"ycd"));
  ASSERT_EQ(marks->GetByName(u"a", a), 0u);
  EXPECT_EQ(a.position, 0);
  ASSERT_EQ(marks->GetByName(u"d", d), 0u);
  EXPECT_EQ(d.position, 1 + 12 + 7 + 2 + 5 + 2);
  EXPECT_FALSE(e.MoveTextOutOfElement(1, 3, 1));  // only 2 units inside
  EXPECT_FALSE(e.MoveTextIntoElement(1, 300, 1));
}

TEST(ElementEditor, TextCopiesByMode) {
  const Units variableSpace = Header(9, 0, {0, 0, 0, 0, 0}) + Part(0, U(u"??"));
  const Units leader = Header(21, 0, {}) + Part(0, U(u"...."));
  const Units ruby = Header(5, 5, {}) + Part(0, U(u"base")) + Part(1, U(u"rd"), 0);
  const Units hidden = Header(10, 4, {1}) + Part(0, U(u"9"));
  const Units text = U(u"a") + variableSpace + U(u"b") + leader + ruby + hidden + U(u"\x04\x06\t\x10\x01|\r") +
                     U(u"z") + testing::LongTag(32, 12) + U(u"\n");
  auto s = StoreWith(text);
  CElementEditor e(s.get(), nullptr);
  struct Case {
    const char* name;
    int mode;  // 0 plain, 1 display, 2 line
    bool flag;
    std::u16string expected;
  } cases[] = {
      {"plain", 0, false, u"a\tb base    | z "},
      {"plain to line end", 0, true, u"a\tb base    |"},
      {"display", 1, false, u"a b base  |z"},
      {"display keeping controls", 1, true, u"a b base\x04\t\x10\x01|\rz\n"},
      {"line", 2, false, u"a\tb base\t\n |\nz\n"},
      {"line keeping controls", 2, true, u"a\tb base\x04\t\x10\x01|\rz\n"},
  };
  for (const Case& c : cases) {
    std::u16string out;
    std::int32_t end = -1;
    const auto total = static_cast<std::int32_t>(text.size());
    const std::int32_t n = c.mode == 0   ? e.CopyPlainText(0, 1000, out, end, c.flag)
                           : c.mode == 1 ? e.CopyDisplayText(0, 1000, out, end, c.flag)
                                         : e.CopyLineText(0, 1000, out, end, c.flag);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(n, static_cast<std::int32_t>(c.expected.size())) << c.name;
    EXPECT_EQ(end, c.mode == 0 && c.flag ? total - 15 : total) << c.name;
  }
}

TEST(ElementEditor, PartTextTakesNestedFirstParts) {
  const Units nested = Header(3, 4, {}) + Part(0, U(u"yz")) + Part(1, U(u"no"));
  auto s = StoreWith(Header(3, 4, {}) + Part(0, U(u"x") + nested + U(u"w")) + Part(1, U(u"2nd")));
  CElementEditor e(s.get(), nullptr);
  std::u16string out;
  EXPECT_EQ(e.GetPartText(0, 0, out), 4);
  EXPECT_EQ(out, u"xyzw");
  EXPECT_EQ(e.GetPartText(0, 1, out), 3);
  EXPECT_EQ(out, u"2nd");
  EXPECT_EQ(e.GetPartText(0, 5, out), 0);
  auto odd = StoreWith(Header(3, 4, {}) + Part(0, U(u"x") + testing::LongTag(32, 12)));
  CElementEditor f(odd.get(), nullptr);
  EXPECT_EQ(f.GetPartText(0, 0, out), -1);
}

TEST(ElementEditor, SetPayloadRewritesBothLengths) {
  auto s = StoreWith(U(u"a") + Header(3, 4, {1, 2}) + Part(0, U(u"p")));
  CElementEditor e(s.get(), nullptr);
  const char16_t payload[] = {7, 8, 9};
  EXPECT_EQ(e.SetElementPayload(1, payload, 3), 1);
  EXPECT_EQ(UnitsOf(*s), U(u"a") + Header(3, 4, {7, 8, 9}) + Part(0, U(u"p")));
  EXPECT_EQ(e.SetElementPayload(0, payload, 3), 0);
}

TEST_F(EditorTest, DeletingANoteElementRemovesTheNoteAndUndoBringsBothBack) {
  CNoteTable* notes = owner.model.GetNotes(1);
  ASSERT_NE(notes, nullptr);
  ASSERT_EQ(notes->AddNote(u"n"), 0);
  ASSERT_EQ(notes->AddNote(u"m"), 1);
  ASSERT_EQ(notes->SetText(1, u"remember"), 1);
  Fill(U(u"a") + Header(25, 4, {1}) + Part(0, U(u"*")) + U(u"b"));
  auto e = Editor();
  EXPECT_EQ(e.DeleteElement(1), 13 + 13);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_FALSE(notes->HasNote(1));
  EXPECT_TRUE(notes->HasNote(0));
  EXPECT_EQ(UnitsOf(*store), U(u"ab"));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(UnitsOf(*store), U(u"a") + Header(25, 4, {1}) + Part(0, U(u"*")) + U(u"b"));
  std::u16string t;
  ASSERT_EQ(notes->GetText(1, t), 1);
  EXPECT_EQ(t, u"remember");
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_FALSE(notes->HasNote(1));
}

TEST_F(EditorTest, PartTextAndWholePartsAreReplaced) {
  Fill(U(u"ab") + Header(3, 5, {}) + Part(0, U(u"in")) + U(u"cd"));
  auto e = Editor();
  std::int32_t delta = 0;
  EXPECT_EQ(e.SetPartText(2, u"new!", delta, 5, nullptr), 0) << "no part 5";
  ASSERT_EQ(e.SetPartText(2, u"new!", delta, 0, nullptr), 1);
  EXPECT_EQ(delta, 2);
  EXPECT_EQ(UnitsOf(*store), U(u"ab") + Header(3, 5, {}) + Part(0, U(u"new!")) + U(u"cd"));

  EXPECT_EQ(e.ReplacePart(2, 0, 0, 3, u"xyz", nullptr, nullptr), 15);
  EXPECT_EQ(UnitsOf(*store), U(u"ab") + Header(3, 5, {}) + Part(0, U(u"xyz"), 0) + U(u"cd"));
  CharAttr red = kDefaultCharAttr;
  red.charSize = 40;
  const CharAttr records[2] = {red, red};
  EXPECT_EQ(e.ReplacePart(2, 1, 0, 2, u"rd", records, nullptr), 14) << "absent: inserted";
  EXPECT_EQ(UnitsOf(*store), U(u"ab") + Header(3, 5, {}) + Part(0, U(u"xyz"), 0) + Part(1, U(u"rd"), 0) + U(u"cd"));
  CharAttr got;
  ASSERT_TRUE(store->GetCharAttr(2 + 12 + 15 + 7, got));
  EXPECT_EQ(got.charSize, 40);
}

TEST_F(EditorTest, WrapWithASecondPart) {
  Fill(U(u"abcdef"));
  auto e = Editor();
  EXPECT_EQ(e.WrapRangeWithParts(1, 2, 3, 5, 0, nullptr, 0, 0, 1, 1, 0, u"rt"), 38);
  EXPECT_EQ(UnitsOf(*store), U(u"a") + Header(3, 5, {}) + Part(0, U(u"bc")) + Part(1, U(u"rt"), 0) + U(u"def"));
}

TEST_F(EditorTest, ReplaceRangeWithElementTakesTheFirstTextLookWithoutItsStyle) {
  Fill(U(u"ab") + Header(3, 0x105, {}) + Part(0, U(u"in")) + U(u"cd"));
  CharAttr styled = kDefaultCharAttr;
  styled.charSize = 20;
  styled.charStyleKey = 5;
  styled.fontId = 3;
  ASSERT_EQ(store->WriteCharAttrs(1, 1, &styled), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  auto e = Editor();
  bool reported = false;
  EXPECT_EQ(e.ReplaceRangeWithElement(1, 28, 4, 5, 0, nullptr, 0, 0, 1, 2, u"zz", reported), -2);
  EXPECT_TRUE(reported);
  EXPECT_EQ(UnitsOf(*store), U(u"a") + Header(4, 5, {}) + Part(0, U(u"zz")) + U(u"d"));
  CharAttr got;
  ASSERT_TRUE(store->GetCharAttr(1 + 12 + 7, got));
  EXPECT_EQ(got.charSize, 0);
  EXPECT_EQ(got.charStyleKey, 0xFFFF);
  EXPECT_EQ(got.fontId, 0xFFFF);
  EXPECT_NE(got.flags & kCharAttrMayDiffer, 0u);
}

TEST_F(EditorTest, ElementCharAttrsGoToTheHeadAndTheVisibleText) {
  Fill(U(u"ab") + Header(3, 5, {}) + Part(0, U(u"in")) + Part(1, U(u"no"), 0) + U(u"cd"));
  auto e = Editor();
  CharAttr big = kDefaultCharAttr;
  big.charSize = 30;
  EXPECT_FALSE(e.SetElementCharAttrs(0, big, 3));
  ASSERT_TRUE(e.SetElementCharAttrs(2, big, CElementEditor::kHeaderRecord | CElementEditor::kVisibleContent));
  const struct {
    std::int32_t pos;
    std::uint16_t size;
  } expected[] = {{2, 30}, {3, 0}, {21, 30}, {22, 30}, {23, 0}, {35, 0}, {36, 0}, {42, 0}};
  for (const auto& x : expected) {
    CharAttr got;
    ASSERT_TRUE(store->GetCharAttr(x.pos, got));
    EXPECT_EQ(got.charSize, x.size) << x.pos;
  }
}

// Gives every field the text set last.
struct ClockFormatter : CFieldResultFormatter {
  std::u16string text;
  std::int32_t FormatField(std::uint16_t, const std::u16string&, std::int32_t, std::u16string& out) override {
    out = text;
    return static_cast<std::int32_t>(text.size());
  }
};

// Random element operations, each a step of its own; undoing all of them
// walks back through every state and redoing walks forward again.
TEST_F(EditorTest, RandomOperationsUndoAndRedoExactly) {
  Fill(U(u"The quick brown fox jumps over the lazy dog") + Header(3, 5, {}) + Part(0, U(u"in")) + U(u" end"));
  std::mt19937 random(20240611);
  std::vector<testing::Snapshot> states{testing::Take(*store)};
  auto e = Editor();
  ClockFormatter clock;
  e.SetFieldFormatter(&clock);
  CNumberingLinkTable* numbering = NumberingLinksOf(owner.model, 0);
  ASSERT_NE(numbering, nullptr);
  auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n)); };
  auto plainAt = [&](std::int32_t pos) {
    const char16_t u = store->GetUnit(pos);
    return u >= 32 && u != 0xFFFF && e.FindEnclosingElement(pos) < 0;
  };
  int changes = 0;
  int refreshes = 0;
  for (int round = 0; round < 300 && changes < 80; ++round) {
    const std::int32_t length = store->Count() - 1;
    std::int32_t element = -1;
    std::int32_t at = pick(length);
    if (!e.FindNextElement(at, -1)) {
      at = 0;
      if (!e.FindNextElement(at, -1)) at = -1;
    }
    element = at;
    const std::int32_t pos = pick(length);
    std::int32_t changed = 0;
    switch (pick(16)) {
      case 0:
        if (plainAt(pos)) changed = e.InsertElement(pos, 3, 5, 0, nullptr, 0, 0, 1, 3, u"new", nullptr, nullptr);
        break;
      case 1:
        if (plainAt(pos) && plainAt(pos + 1) && plainAt(pos + 2)) changed = e.WrapRangeAsPart(pos, 3, 3, 5, 0, nullptr, 0, 0, 1);
        break;
      case 2:
        if (element >= 0) changed = e.UnwrapElement(element);
        break;
      case 3:
        if (element >= 0) changed = e.DeleteElement(element);
        break;
      case 4:
        if (element >= 0) changed = e.InsertPart(element, 1, 0, 2, u"rd", nullptr, nullptr);
        break;
      case 5:
        if (element >= 0 && element >= 2 && plainAt(element - 1) && plainAt(element - 2)) {
          changed = e.MoveTextIntoElement(element, 2, 0);
        }
        break;
      case 6:
        if (element >= 0) changed = e.MoveTextOutOfElement(element, 1, 1);
        break;
      case 7:
        if (element >= 0) changed = e.DeletePart(element, 1);
        break;
      case 8: {
        std::int32_t delta = 0;
        if (element >= 0) changed = e.SetPartText(element, pick(2) ? u"longer" : u"", delta, 0, nullptr);
        break;
      }
      case 9:
        if (element >= 0) changed = e.ReplacePart(element, static_cast<std::uint16_t>(pick(2)), 1, 2, u"rp", nullptr, nullptr);
        break;
      case 10: {
        CharAttr record = kDefaultCharAttr;
        record.charSize = static_cast<std::uint16_t>(10 + pick(30));
        if (element >= 0) changed = e.SetElementCharAttrs(element, record, 3);
        break;
      }
      case 11: {
        bool reported = false;
        const std::int32_t n = element >= 0 ? e.GetElementLength(element) : -1;
        if (n > 0 && plainAt(element + n)) {
          changed = e.ReplaceRangeWithElement(element, n + 1, 3, 5, 0, nullptr, 0, 0, 1, 2, u"rr", reported) != 0;
        } else if (plainAt(pos) && plainAt(pos + 1)) {
          changed = e.WrapRangeWithParts(pos, 2, 3, 5, 0, nullptr, 0, 0, 1, 1, 0, u"w2");
        }
        break;
      }
      case 12:
      case 13: {
        // A numbering (its link id 1-3) or a date that follows the clock.
        const char16_t id = static_cast<char16_t>(1 + pick(3));
        const bool date = pick(2) == 0;
        const char16_t payload[1] = {date ? char16_t{4} : id};
        if (plainAt(pos)) {
          changed = e.InsertElement(pos, date ? 51 : 10, 0x84, 0, payload, 1, 0, 1, 1, u"0", nullptr, nullptr);
        }
        break;
      }
      case 14:
      case 15: {
        // The tables and the clock move on; the element's result follows.
        for (std::uint16_t id = 1; id <= 3; ++id) {
          // Level 8 ("%1.") with a fixed number.
          numbering->SetLink(id, {.level = 7, .hasInitial = true, .initial = static_cast<std::uint16_t>(1 + pick(120))});
        }
        clock.text = pick(2) ? u"12:00" : u"2026/1/1";
        CElementEditor::FieldRefresh out;
        const testing::Snapshot before = testing::Take(*store);
        std::uint16_t type = pick(2) ? 10 : 51;
        std::int32_t field = pos;
        if (!e.FindElementOfType(field, -1, type)) {
          field = 0;
          if (!e.FindElementOfType(field, -1, type)) type = type == 10 ? 51 : 10;
          if (!e.FindElementOfType(field, -1, type)) break;
        }
        if (type == 51) {
          changed = e.RefreshDateTimeField(field) != 0;
        } else {
          changed = e.RefreshFieldText(field, out) == 1 && out.delta != 0;
        }
        refreshes += testing::Take(*store) == before ? 0 : 1;
        break;
      }
    }
    // A replacement may answer 0 for a change of no net length.
    if (changed <= 0 && testing::Take(*store) == states.back()) continue;
    EXPECT_EQ(owner.log.EndStep(), 1);
    states.push_back(testing::Take(*store));
    ++changes;
  }
  ASSERT_GE(changes, 10);
  EXPECT_GE(refreshes, 1) << "field results refreshed";
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_EQ(owner.log.Undo(), 1) << i;
    ASSERT_TRUE(testing::Take(*store) == states[i - 1]) << "after undoing step " << i;
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_EQ(owner.log.Redo(), 1) << i;
    ASSERT_TRUE(testing::Take(*store) == states[i]) << "after redoing step " << i;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

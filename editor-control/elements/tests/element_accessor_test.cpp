// The element accessors' check of a refer point, on a laid-out text: the
// area of the place, a numbering under it for a numbering reference, and
// the element text around it for a page reference.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/elements/numbering_accessor.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/keisen_tags.h"

namespace mavo::ovmavo::testing {
namespace {

// The checks must not lean on the journal: any step that reaches it is kept
// and refused.
class RefusingJournal final : public WorkJournal {
 public:
  [[nodiscard]] int Note(std::string_view, std::string call) override {
    calls.push_back(std::move(call));
    return 0;
  }
  [[nodiscard]] std::int32_t Value(std::string_view) override { return 0; }
  std::vector<std::string> calls;
};

constexpr std::uint32_t kNumberingFlags = 0x20100187;
constexpr std::uint32_t kCorrectionFlags = 0x00010C27;
constexpr std::uint32_t kHyperlinkFlags = 0x00010325;
constexpr std::uint32_t kLeaderFlags = 0x00900017;
constexpr std::uint32_t kClosedFlags = 0x00200007;  // shown, and closed at its header

class ReferPointCheckTest : public EditEngineFixture {
 protected:
  // Line 0: "ab", a numbering of link 3 showing "1", "cd";
  // line 1: "ef", an insertion mark "xy", "gh";
  // line 2: "ij", a hyperlink "uv", "kl";
  // line 3: "mn", a leader "-", "op";
  // line 4: "qr", an element nothing may be inserted at, "st".
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"abcd\nefgh\nijkl\nmnop\nqrst\n");
    links = NumberingLinksOf(model(), 0);
    ASSERT_NE(links, nullptr);
    CNumberingLinkTable::Link second;
    second.level = 1;
    links->SetLink(3, second);
    CElementEditor editor(mainText(), &model());
    const char16_t id = 3;
    // From the back, so that the earlier positions hold.
    ASSERT_GT(editor.InsertElement(22, 73, kClosedFlags, 0, nullptr, 0, 0, 1, 1, u"z", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(17, 21, kLeaderFlags, 0, nullptr, 0, 0, 1, 1, u"-", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(12, 72, kHyperlinkFlags, 0, nullptr, 0, 0, 1, 2, u"uv", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(7, 65, kCorrectionFlags, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(2, 10, kNumberingFlags, 0, &id, 1, 0, 1, 1, u"1", nullptr, nullptr), 0);
    Build(u"");
  }

  // The place at a column of a line, standing after `inside` units of its
  // cell: at the header of the element it stands before, or at its unit.
  CEditLocation At(std::int32_t line, std::int32_t column, std::int32_t inside) {
    CEditLocation at;
    CEditText text(engine);
    EXPECT_EQ(text.SetLine(line), line);
    at.line = line;
    at.page = line / host.linesPerPage;
    at.column = column;
    at.unitIndex = inside;
    at.position = text.GetColumnPosition(column, inside, false);
    return at;
  }
  // The check of a kind at a place; the level it noted through value.
  std::int32_t Check(AccessorKind kind, const CEditLocation& at, std::int32_t* value = nullptr) {
    CElementAccessor accessor(kind, journal, *engine);
    EXPECT_EQ(accessor.AttachAt(at), 1);
    const std::int32_t code = accessor.CheckMarkedPoint();
    if (value) *value = accessor.Value();
    return code;
  }

  CNumberingLinkTable* links = nullptr;
  RefusingJournal journal;
};

TEST_F(ReferPointCheckTest, ANumberingReferenceNeedsANumberingUnderThePointAndNotesItsLevel) {
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_EQ(text.GetColumnUnitCount(2), 1) << "the numbering's text stands in column 2";

  std::int32_t level = -1;
  EXPECT_EQ(Check(AccessorKind::kNumberingReference, At(0, 2, 0), &level), 0);
  EXPECT_EQ(level, 2) << "a numbering of the second level";
  EXPECT_EQ(Check(AccessorKind::kNumberingReference, At(0, 2, 1), &level), 0) << "inside it as well";
  EXPECT_EQ(level, 2);

  // Plain text, another element, the column after the numbering: no target.
  for (const CEditLocation& at : {At(0, 0, 0), At(0, 3, 0), At(1, 3, 1), At(2, 2, 1)}) {
    EXPECT_EQ(Check(AccessorKind::kNumberingReference, at, &level), 0x01011B8D) << at.line << ", " << at.column;
    EXPECT_EQ(level, 0);
  }

  // A numbering whose link is gone is a target still, of no known level.
  links->Reset();
  EXPECT_EQ(Check(AccessorKind::kNumberingReference, At(0, 2, 0), &level), 0);
  EXPECT_EQ(level, 0);
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(ReferPointCheckTest, APageReferenceTargetMayNotStandInsideAnotherElementsText) {
  const struct {
    std::int32_t line, column, inside;
    std::int32_t code;
    const char* where;
  } cases[] = {
      {0, 0, 0, 0, "plain text"},
      {1, 2, 0, 0, "before the insertion mark"},
      {1, 2, 1, 0, "at the start of the mark's text"},
      {1, 3, 1, 0x01011B8A, "inside the mark's text"},
      {2, 3, 1, 0, "inside a hyperlink, stepped over"},
      {0, 2, 1, 0x01011B8B, "inside the numbering's text"},
      {3, 2, 1, 0x01011B8B, "after a leader in its cell"},
  };
  for (const auto& c : cases) {
    std::int32_t value = -1;
    EXPECT_EQ(Check(AccessorKind::kPageReference, At(c.line, c.column, c.inside), &value), c.code) << c.where;
    EXPECT_EQ(value, 0) << c.where;
  }
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(ReferPointCheckTest, TheAreaOfThePointRefusesBeforeAnythingElse) {
  const struct {
    std::int32_t area;
    std::int32_t code;
  } cases[] = {{3, 0x01011B8E}, {4, 0x01011B8F}, {9, 0x01011B90}, {12, -4}, {2, 0}};
  for (const auto& c : cases) {
    host.areaKind = c.area;
    EXPECT_EQ(Check(AccessorKind::kPageReference, At(0, 0, 0)), c.code) << "area " << c.area;
    // On the numbering, which would be a target in the body column.
    EXPECT_EQ(Check(AccessorKind::kNumberingReference, At(0, 2, 0)), c.code) << "area " << c.area;
  }
}

TEST_F(ReferPointCheckTest, KindsWithoutAReferenceAllowAnyPlace) {
  host.areaKind = AreaRef::kPageDecoration;
  for (const AccessorKind kind : {AccessorKind::kNumbering, AccessorKind::kFootnote, AccessorKind::kVariableSpace,
                                  AccessorKind::kLeader, AccessorKind::kHyperlink, AccessorKind::kNumeralField}) {
    EXPECT_EQ(Check(kind, At(1, 3, 1)), 0) << CElementAccessor::KindName(kind);
  }
}

TEST_F(ReferPointCheckTest, AnAccessorAttachesOnlyWhereThePlaceHasAnArea) {
  CElementAccessor unattached(AccessorKind::kPageReference, journal, *engine);
  EXPECT_EQ(unattached.CheckMarkedPoint(), 0x01010001) << "no place to check";
  EXPECT_EQ(unattached.GetAreaKind(), 0);

  CEditLocation elsewhere = At(0, 0, 0);
  elsewhere.part = 7;  // no such text part
  CElementAccessor accessor(AccessorKind::kPageReference, journal, *engine);
  EXPECT_EQ(accessor.AttachAt(elsewhere), 0);
  EXPECT_EQ(accessor.CheckMarkedPoint(), 0x01010001);
  ASSERT_EQ(accessor.AttachAt(At(0, 0, 0)), 1);
  EXPECT_EQ(accessor.GetAreaKind(), AreaRef::kBodyColumn);

  // Without the edit context there is nothing to attach to.
  CElementAccessor journalOnly(AccessorKind::kPageReference, journal);
  EXPECT_EQ(journalOnly.AttachAt(At(0, 0, 0)), 0);
  EXPECT_TRUE(journal.calls.empty());
}

// A caller that already holds a text hands it over: the accessor works on
// it and leaves it to the caller, also when it attaches a text of its own.
TEST_F(ReferPointCheckTest, AGivenTextIsUsedAndNeverDeleted) {
  auto text = std::make_unique<CEditText>(engine);
  ASSERT_EQ(text->SetLine(2), 2);
  {
    CElementAccessor given(AccessorKind::kPageReference, journal, *text);
  }
  EXPECT_EQ(text->GetCurrentLine(), 2);
  {
    CElementAccessor given(AccessorKind::kPageReference, journal, *text);
    ASSERT_EQ(given.AttachAt(At(0, 0, 0)), 1);  // its own text now; the given one stays the caller's
    EXPECT_EQ(given.GetAreaKind(), AreaRef::kBodyColumn);
  }
  // Still the caller's, whole (a deleted one would be caught here).
  EXPECT_EQ(text->SetLine(1), 1);
  EXPECT_EQ(text->GetCurrentLine(), 1);
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(ReferPointCheckTest, TheInsertionCheckTakesTheAreaOfItsKindThenThePlace) {
  const struct {
    std::int32_t area;
    std::int32_t numbering, reference, footnote;
  } areas[] = {
      {3, 0x01011BBD, 0, 0x01011BBD},
      {4, 0, 0x01011B91, 0x01011B91},
      {9, 0x01011B92, 0x01011B92, 0x01011B92},
      {12, -4, -4, -4},
      {2, 0, 0, 0},
  };
  for (const auto& a : areas) {
    host.areaKind = a.area;
    const CEditLocation at = At(0, 0, 0);
    for (const auto& [kind, code] : {std::pair{AccessorKind::kNumbering, a.numbering},
                                     {AccessorKind::kNumberingReference, a.reference},
                                     {AccessorKind::kPageReference, a.reference},
                                     {AccessorKind::kFootnote, a.footnote}}) {
      CElementAccessor accessor(kind, journal, *engine);
      ASSERT_EQ(accessor.AttachAt(at), 1);
      EXPECT_EQ(accessor.CheckExecutable(), code) << CElementAccessor::KindName(kind) << " in area " << a.area;
    }
  }

  host.areaKind = AreaRef::kBodyColumn;
  const struct {
    std::int32_t line, column, inside;
    std::int32_t code;
    const char* where;
  } places[] = {
      {0, 0, 0, 0, "plain text"},
      {0, 2, 0, 0, "before the numbering"},
      {0, 2, 1, 0x01010FEF, "inside the numbering's text"},
      {1, 2, 1, 0, "at the start of the insertion mark's text"},
      {1, 3, 1, 0x01010FF1, "inside the mark's text"},
      {2, 3, 1, 0, "inside a hyperlink, stepped over"},
      {3, 2, 1, 0x010111FE, "after a leader in its cell"},
      {4, 2, 0, 0x01011C52, "at an element nothing may be inserted at"},
  };
  for (const auto& p : places) {
    CElementAccessor accessor(AccessorKind::kFootnote, journal, *engine);
    ASSERT_EQ(accessor.AttachAt(At(p.line, p.column, p.inside)), 1);
    EXPECT_EQ(accessor.CheckExecutable(), p.code) << p.where;
  }
  // A page-style border line takes nothing.
  flow->GetLine(0)->flags |= CLayoutLine::kPageControl;
  CElementAccessor accessor(AccessorKind::kNumbering, journal, *engine);
  ASSERT_EQ(accessor.AttachAt(At(0, 0, 0)), 1);
  EXPECT_EQ(accessor.CheckExecutable(), 0x01010FE8);
  EXPECT_TRUE(journal.calls.empty());
}

// IsExecutable asks a reference's two tests, the insertion point and the
// target, through the accessor's test; kinds whose checks are not built still
// go to the journal.
TEST_F(ReferPointCheckTest, TheTestOfAnAttachedAccessorRunsTheChecks) {
  const struct {
    AccessorKind kind;
    std::int32_t which;
    std::int32_t code;
  } tests[] = {
      {AccessorKind::kNumbering, 1, 0x01010FF1},
      {AccessorKind::kNumberingReference, 2, 0x01010FF1},
      {AccessorKind::kNumberingReference, 3, 0x01011B8D},
      {AccessorKind::kPageReference, 4, 0x01010FF1},
      {AccessorKind::kPageReference, 5, 0x01011B8A},
      {AccessorKind::kFootnote, 6, 0x01010FF1},
  };
  for (const auto& t : tests) {
    CElementAccessor accessor(t.kind, journal, *engine);
    ASSERT_EQ(accessor.AttachAt(At(1, 3, 1)), 1);
    AccessorTestRecord record{t.which, 0, 0, -1};
    EXPECT_EQ(accessor.Run(AccessorOperation::kTest, &record), 1);
    EXPECT_EQ(record.result, t.code) << "test " << t.which;
  }
  EXPECT_TRUE(journal.calls.empty());

  CElementAccessor leader(AccessorKind::kLeader, journal, *engine);
  ASSERT_EQ(leader.AttachAt(At(1, 3, 1)), 1);
  AccessorTestRecord record{7, 0, 0, 0};
  EXPECT_EQ(leader.Run(AccessorOperation::kTest, &record), 0);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"Leader.Test(7, 0, 0)"}));
}

// A numbering made in a frame's text numbers in that text's own set: the
// first one there switches the table to it and tells so, the next one in the
// same text does not; back in the body the main set is taken again, told too.
TEST_F(ReferPointCheckTest, ANumberingInAFramesTextSwitchesToItsSetAndTellsSo) {
  CNumberingFormatTable* table = NumberingFormatsOf(model(), 0);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Current().key1, 0);
  const struct {
    std::int32_t area;
    std::int32_t result;
    std::int32_t key1;
  } steps[] = {{AreaRef::kFrameText, 0x01011B5A, 3}, {AreaRef::kFrameText, 0, 3}, {AreaRef::kBodyColumn, 0x01011B5A, 0}};
  for (const auto& step : steps) {
    host.areaKind = step.area;
    CNumberingAccessor accessor(journal, *engine);
    ASSERT_EQ(accessor.AttachAt(At(1, 0, 0)), 1);
    NumberingRecord record{0, -1, 0};
    EXPECT_EQ(accessor.Run(AccessorOperation::kInsert, &record), 1) << "area " << step.area;
    EXPECT_EQ(record.result, step.result) << "area " << step.area;
    EXPECT_EQ(table->Current().key1, step.key1) << "area " << step.area;
  }
  EXPECT_TRUE(journal.calls.empty());
}

// A ruled-line row of two cells, the first holding "あい" or nothing.
class RuledRowPointTest : public EditEngineFixture {
 protected:
  void Row(const std::u16string& first) {
    ASSERT_NO_FATAL_FAILURE(Build(u"あ"));
    const CLayoutLine& line = *flow->GetLine(0);
    ASSERT_GT(line.columnWidth, 0);
    const auto two = static_cast<std::uint16_t>(2 * ((2 * line.charSize + line.columnWidth - 1) / line.columnWidth));
    DropEngine();
    CKeisenTags tags(mainText());
    std::uint16_t from = 0;
    for (const std::u16string& text : {first, std::u16string()}) {
      ASSERT_GT(tags.InsertTag(mainText()->Count() - 1, from, static_cast<std::uint16_t>(from + two), 255, 0,
                               nullptr, 0),
                0);
      Insert(text, mainText()->Count() - 1);
      from = static_cast<std::uint16_t>(from + two);
    }
    Insert(u"\x0E", mainText()->Count() - 1);
    Build(u"");
  }
  std::int32_t Check(AccessorKind kind) {
    CEditLocation at;
    CEditText text(engine);
    EXPECT_EQ(text.SetLine(0), 0);
    at.position = text.GetColumnPosition(0, 0, false);
    CElementAccessor accessor(kind, journal, *engine);
    EXPECT_EQ(accessor.AttachAt(at), 1);
    return accessor.CheckMarkedPoint();
  }
  RefusingJournal journal;
};

TEST_F(RuledRowPointTest, ARowWithoutTextIsNoTarget) {
  Row(u"");
  ASSERT_TRUE(flow->GetLine(0)->keisenCells.size() == 2u);
  EXPECT_EQ(Check(AccessorKind::kPageReference), 0x01011B8C);
  EXPECT_EQ(Check(AccessorKind::kNumberingReference), 0x01011B8C) << "before looking for a numbering";
}

TEST_F(RuledRowPointTest, ARowWithTextMayHoldTheTarget) {
  Row(u"あい");

  EXPECT_EQ(Check(AccessorKind::kPageReference), 0);
  EXPECT_EQ(Check(AccessorKind::kNumberingReference), 0x01011B8D);
}

// A grid filler between a row's cells holds no text: nothing goes in there,
// and that is said before the line's own refusal (a page-style border).
TEST_F(RuledRowPointTest, ABlankColumnRefusesANewElementBeforeABorderLineDoes) {
  Row(u"あい");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  // The cells' text stands in marked columns.
  std::int32_t blank = -1, filled = -1;
  for (std::int32_t column = 0; column <= text.GetLastCell() && (blank < 0 || filled < 0); ++column) {
    if (text.IsBlankColumn(column)) {
      if (blank < 0) blank = column;
    } else if (filled < 0 && text.IsColumnMarked(column)) {
      filled = column;
    }
  }
  ASSERT_GE(blank, 0);
  ASSERT_GE(filled, 0);
  const auto check = [&](std::int32_t column) {
    CEditLocation at;
    at.column = column;
    at.position = text.GetColumnPosition(column, 0, false);
    CElementAccessor accessor(AccessorKind::kFootnote, journal, *engine);
    EXPECT_EQ(accessor.AttachAt(at), 1);
    return accessor.CheckExecutable();
  };
  EXPECT_EQ(check(blank), 0x010111FD);
  EXPECT_EQ(check(filled), 0);
  flow->GetLine(0)->flags |= CLayoutLine::kPageControl;
  EXPECT_EQ(check(blank), 0x010111FD) << "the blank column is told first";
  EXPECT_EQ(check(filled), 0x01010FE8);
  EXPECT_TRUE(journal.calls.empty());
}

}  // namespace
}  // namespace mavo::ovmavo::testing

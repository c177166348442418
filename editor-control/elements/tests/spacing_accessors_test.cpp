// Variable spaces and leaders at the caret on a laid-out text: what goes
// into the text, where the accessors find them again, and the places that
// refuse them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/spacing_accessors.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo::testing {
namespace {

class RefusingJournal final : public WorkJournal {
 public:
  [[nodiscard]] int Note(std::string_view, std::string call) override {
    calls.push_back(std::move(call));
    return 0;
  }
  [[nodiscard]] std::int32_t Value(std::string_view) override { return 0; }
  std::vector<std::string> calls;
};

class SpacingAccessorTest : public EditEngineFixture {
 protected:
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
  RefusingJournal journal;
};

// The element in the text after a caret insertion: its header's position.
std::int32_t FindKind(CTextStore& store, std::uint16_t kind) {
  const CTextElements elements(&store);
  std::int32_t pos = 0;
  return elements.FindElementOfType(pos, store.Count(), kind) ? pos : -1;
}

TEST_F(SpacingAccessorTest, VariableSpacesTakeTheirWidthAndUnitNoWiderThanTheBody) {
  struct Case {
    std::int32_t width;
    std::int16_t unit;
    int inserted;
    std::int32_t subtype;  // tenths of a character, or hundredths of a millimetre
    std::uint32_t flags;
  } cases[] = {
      {15, spacing::kRelative, 1, 15, spacing::kRelativeFlags},
      {150, spacing::kAbsolute, 1, 150, spacing::kAbsoluteFlags},
      {0, spacing::kRelative, 0, 0, 0},
      {0, spacing::kAbsolute, 0, 0, 0},
      {-5, spacing::kAbsolute, 0, 0, 0},
      // The column is ten characters wide: a wider space is cut to it.
      {250, spacing::kRelative, 1, 100, spacing::kRelativeFlags},
      {60000, spacing::kAbsolute, 1, kTen, spacing::kAbsoluteFlags},
  };
  host.areaWidth = kTen;
  for (const Case& c : cases) {
    DropEngine();
    Build(u"abcd\n");
    CVariableSpaceAccessor space(journal, *engine);
    ASSERT_EQ(space.AttachAt(At(0, 1, 0)), 1);
    EXPECT_EQ(space.InsertAtCaret(VariableSpaceRecord{2, 0x123456, 3, c.width, c.unit}), c.inserted) << c.width;
    const std::int32_t pos = FindKind(*mainText(), spacing::kVariableSpaceKind);
    if (c.inserted == 0) {
      EXPECT_EQ(pos, -1) << c.width;
      EXPECT_EQ(Text(), u"abcd\n");
      continue;
    }
    ASSERT_EQ(pos, 1) << "between a and b";
    CElementEditor editor(mainText(), &model());
    std::uint32_t flags = 0;
    ASSERT_TRUE(editor.GetElementFlags(pos, flags));
    EXPECT_EQ(flags, c.flags) << c.width;
    EXPECT_EQ(editor.GetElementSubtype(pos), c.subtype) << c.width;
    char16_t payload[5] = {};
    ASSERT_EQ(editor.ReadElementPayload(pos, payload, 5), 5);
    EXPECT_EQ(std::u16string(payload, 5), (std::u16string{2, 3, 0, 0x3456, 0x12})) << "kind, position, 0, colour";
    std::u16string shown;
    ASSERT_GE(editor.GetPartText(pos, 0, shown), 0);
    EXPECT_EQ(shown, std::u16string(1, spacing::kSpacePlaceholder));

    // Found again at the caret on it, and read back as it went in.
    CVariableSpaceAccessor reader(journal, *engine);
    ASSERT_EQ(reader.AttachAt(At(0, 1, 0)), 1);
    VariableSpaceRecord read;
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_EQ(read.width, c.subtype);
    EXPECT_EQ(read.unit, c.unit);
    EXPECT_EQ(read.lineColor, 0x123456);
  }
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(SpacingAccessorTest, AWidthWriteSwitchesBetweenRelativeAndAbsolute) {
  Build(u"abcd\n");
  CVariableSpaceAccessor space(journal, *engine);
  ASSERT_EQ(space.AttachAt(At(0, 1, 0)), 1);
  ASSERT_EQ(space.InsertAtCaret(VariableSpaceRecord{1, 0, 1, 1500, spacing::kAbsolute}), 1);
  struct Step {
    std::uint32_t mask;
    std::int32_t width;
    std::int16_t unit;
  } steps[] = {{0x20, 12, spacing::kRelative}, {0x08, 300, spacing::kAbsolute}, {0x20, 5, spacing::kRelative},
               {0x40, 700, spacing::kAbsolute}};
  for (const Step& step : steps) {
    CVariableSpaceAccessor writer(journal, *engine);
    ASSERT_EQ(writer.AttachAt(At(0, 1, 0)), 1);
    VariableSpaceRecord values;
    values.width = step.width;
    ASSERT_EQ(writer.Write(values, step.mask), 1) << step.mask;
    CVariableSpaceAccessor reader(journal, *engine);
    ASSERT_EQ(reader.AttachAt(At(0, 1, 0)), 1);
    VariableSpaceRecord read;
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_EQ(read.width, step.width);
    EXPECT_EQ(read.unit, step.unit);
    EXPECT_EQ(read.kind, 1) << "the kind stays";
  }
}

TEST_F(SpacingAccessorTest, ALeaderOfKind200RepeatsTheCharacterAfterIt) {
  struct Case {
    std::int32_t column;
    char16_t option;
  } cases[] = {{1, u'b'}, {3, u'd'}, {4, u' '}};  // at the line's end nothing follows: a space
  for (const Case& c : cases) {
    DropEngine();
    Build(u"abcd\n");
    CLeaderAccessor leader(journal, *engine);
    ASSERT_EQ(leader.AttachAt(At(0, c.column, 0)), 1);
    ASSERT_EQ(leader.InsertAtCaret(LeaderRecord{spacing::kRepeatedCharacter, 0, 0, 0}), 1) << c.column;
    const std::int32_t pos = FindKind(*mainText(), spacing::kLeaderKind);
    ASSERT_EQ(pos, c.column);
    CElementEditor editor(mainText(), &model());
    char16_t payload[6] = {};
    ASSERT_EQ(editor.ReadElementPayload(pos, payload, 6), 6);
    EXPECT_EQ(payload[5], c.option) << c.column;
    std::uint32_t flags = 0;
    ASSERT_TRUE(editor.GetElementFlags(pos, flags));
    EXPECT_EQ(flags, spacing::kLeaderFlags);
  }
}

TEST_F(SpacingAccessorTest, ACaretInsideACellAfterAnElementTakesNoSpacingElement) {
  // A numbering shows "1" before "b": the caret after its header but not at its text's start is inside it.
  Insert(u"abcd\n");
  CElementEditor editor(mainText(), &model());
  const char16_t id = 3;
  ASSERT_GT(editor.InsertElement(1, 10, 0x20100187, 0, &id, 1, 0, 1, 1, u"1", nullptr, nullptr), 0);
  Build(u"");
  CLeaderAccessor inside(journal, *engine);
  CEditLocation at = At(0, 1, 1);
  at.position += 1;  // past the start of the numbering's text
  ASSERT_EQ(inside.AttachAt(at), 1);
  EXPECT_EQ(inside.CheckLeaderPlace(), spacing::kInsideElement);
  const std::u16string before = Text();
  EXPECT_EQ(inside.InsertAtCaret(LeaderRecord{1, 0, 0, 0}), 0);
  EXPECT_EQ(Text(), before);
  CVariableSpaceAccessor space(journal, *engine);
  ASSERT_EQ(space.AttachAt(at), 1);
  EXPECT_EQ(space.CheckCaretPlace(), spacing::kInsideElement);

  CLeaderAccessor atStart(journal, *engine);
  ASSERT_EQ(atStart.AttachAt(At(0, 0, 0)), 1);
  EXPECT_EQ(atStart.CheckLeaderPlace(), 0);
}

// An area of kind 12 takes no leader, and a leader asked for there leaves the
// text as it was; a variable space is not refused by the area.
TEST_F(SpacingAccessorTest, OnlyAnAreaOfKind12RefusesALeader) {
  const struct {
    std::int32_t area;
    std::int32_t leader;
    int inserted;
  } cases[] = {{12, -4, 0}, {AreaRef::kBodyColumn, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    DropEngine();
    host.areaKind = c.area;
    Build(u"abcd\n");
    CLeaderAccessor leader(journal, *engine);
    ASSERT_EQ(leader.AttachAt(At(0, 1, 0)), 1);
    EXPECT_EQ(leader.CheckLeaderPlace(), c.leader);
    CVariableSpaceAccessor space(journal, *engine);
    ASSERT_EQ(space.AttachAt(At(0, 1, 0)), 1);
    EXPECT_EQ(space.CheckCaretPlace(), 0);
    EXPECT_EQ(leader.InsertAtCaret(LeaderRecord{1, 0, 0, 0}), c.inserted);
    EXPECT_EQ(FindKind(*mainText(), spacing::kLeaderKind), c.inserted ? 1 : -1);
  }
}

}  // namespace
}  // namespace mavo::ovmavo::testing

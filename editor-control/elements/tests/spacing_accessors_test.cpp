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
#include "editor-control/layout/line_box.h"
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
  std::string Cell(std::int32_t line, std::int32_t column) {
    CEditText text(engine);
    EXPECT_EQ(text.SetLine(line), line);
    std::string out;
    CTextElements elements(mainText());
    for (std::int32_t i = 0; i < text.GetColumnUnitCount(column); ++i) {
      const std::int32_t p = text.GetColumnPosition(column, i, false);
      out += std::to_string(p) + (p >= 0 && elements.IsElementAt(p) ? "E" + std::to_string(elements.GetElementType(p)) : "") + " ";
    }
    return out;
  }
  RefusingJournal journal;
};

TEST_F(SpacingAccessorTest, Probe) {
  Build(u"abcd\n");
  CVariableSpaceAccessor space(journal, *engine);
  ASSERT_EQ(space.AttachAt(At(0, 1, 0)), 1);
  EXPECT_EQ(space.InsertAtCaret(VariableSpaceRecord{2, 255, 3, 15, 1}), 1);
  std::string o; for (char16_t u : Text()) o += std::to_string(int(u)) + ",";
  std::printf("%s\nstarts:", o.c_str()); for (auto s0 : Starts()) std::printf(" %d", s0); std::printf("\n");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  for (int c = 0; c < 8; ++c) {
    const LayoutCell* cell = text.Lines().GetCell(c, 0);
    std::printf("col %d: %s code %d x %d pos %d\n", c, Cell(0, c).c_str(), cell ? cell->code : -1, cell ? cell->x : -1,
                text.GetColumnPosition(c, 0, true));
  }
}

}  // namespace
}  // namespace mavo::ovmavo::testing

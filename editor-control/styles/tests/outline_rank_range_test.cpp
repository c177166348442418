/*
 * Pins down which calls COutlineRank makes to the paragraph engine and when it reads a rank. The
 * CEditParagraph here has no editing engine, so its ApplyValue calls arrive as text in a recording
 * journal, whose answer also decides success. For reading, local structs take the place of the
 * caret and the attribute source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {
namespace {

class Journal final : public WorkJournal {
 public:
  // The call is recorded before the answer is chosen, so a refused call still appears in the list.
  int Note(std::string_view, std::string call) override {
    calls.push_back(std::move(call));
    return refuse ? 0 : 1;
  }
  std::int32_t Value(std::string_view) override { return 0; }
  std::vector<std::string> calls;
  bool refuse = false;
};

struct RankCase {
  const char* name;
  bool shift;
  std::int32_t value;
  int done;
  const char* call;  // what the paragraph engine is asked, "" for nothing
};

TEST(OutlineRankRangeTest, LevelsAndShiftsReachTheParagraphEngineWithTheirCodes) {
  // Code 9 carries the rank format's key in the high half and the level in the low half. Level 3
  // has key 0xFFFB, so the value is 0xFFFB0003, which is -327677 as a signed number; level 7 gives
  // 0xFFF70007, or -589817. Code 12 carries the signed shift as it is.
  const RankCase cases[] = {
      {"level 3 with its rank format", false, 3, 1, "Paragraph.ApplyValue(9, 0, 2, 5) = -327677"},
      {"level 7", false, 7, 1, "Paragraph.ApplyValue(9, 0, 2, 5) = -589817"},
      {"level 0 removes the ranks", false, 0, 1, "Paragraph.ApplyValue(11, 0, 2, 5) = 0"},
      {"level 8 is refused", false, 8, 0, ""},
      {"a negative level is refused", false, -1, 0, ""},
      {"a shift down", true, 2, 1, "Paragraph.ApplyValue(12, 0, 2, 5) = 2"},
      {"a shift up", true, -7, 1, "Paragraph.ApplyValue(12, 0, 2, 5) = -7"},
      {"a shift of 0 is refused", true, 0, 0, ""},
      {"a shift of 8 is refused", true, 8, 0, ""},
  };
  for (const RankCase& c : cases) {
    Journal journal;
    CEditParagraph paragraphs(journal);
    const int done = c.shift ? COutlineRank::ShiftRangeRanks(paragraphs, 0, 2, 5, c.value)
                             : COutlineRank::SetRangeRank(paragraphs, 0, 2, 5, c.value);
    EXPECT_EQ(done, c.done) << c.name;
    if (*c.call == 0) {
      EXPECT_TRUE(journal.calls.empty()) << c.name;
    } else {
      ASSERT_EQ(journal.calls.size(), 1u) << c.name;
      EXPECT_EQ(journal.calls[0], c.call) << c.name;
    }
  }
}

// Level 1 and a shift of 1 are both in range, so the 0 can come only from the journal's refusal.
TEST(OutlineRankRangeTest, AnEngineThatDoesNothingFails) {
  Journal journal;
  journal.refuse = true;
  CEditParagraph paragraphs(journal);
  EXPECT_EQ(COutlineRank::SetRangeRank(paragraphs, 0, 0, 0, 1), 0);
  EXPECT_EQ(COutlineRank::ShiftRangeRanks(paragraphs, 0, 0, 0, 1), 0);
}

// The rank is read only in a body column; elsewhere, or unread, it is -1.
TEST(OutlineRankRangeTest, TheCaretParagraphsRankIsReadOnlyInABodyColumn) {
  struct Caret final : OutlineCaret {
    std::uint16_t PartNumber() const override { return 0; }
    std::int32_t Line() const override { return 0; }
    int AreaKind() override { return kind; }
    int PlaceAtLine(std::int32_t) override { return 0; }
    int kind = COutlineRank::kBodyColumn;
  } caret;
  // The source offers 3 on every read, so a result of -1 must come from the column kind or from
  // the state.
  struct Paragraphs final : AttributeSource {
    void ReadCharacter(int, bool, AttributeRead&) override {}
    void ReadParagraph(int code, AttributeRead& out) override {
      codes.push_back(code);
      out.state = state;
      out.value.SetLong(3);
    }
    std::vector<int> codes;
    std::int16_t state = 0;
  } paragraphs;
  COutlineRank rank(nullptr, nullptr, caret);
  EXPECT_EQ(rank.GetRank(paragraphs), 3);
  // One read with the rank code is enough; no other attribute is asked for.
  EXPECT_EQ(paragraphs.codes, std::vector<int>{COutlineRank::kRankCode});
  for (int kind : {0, 1, 4, 9}) {
    caret.kind = kind;
    EXPECT_EQ(rank.GetRank(paragraphs), -1) << kind;
  }
  caret.kind = COutlineRank::kBodyColumn;
  // The value is still 3, but a state of -1 must outweigh it.
  paragraphs.state = -1;
  EXPECT_EQ(rank.GetRank(paragraphs), -1) << "unread";
}

}  // namespace
}  // namespace mavo::ovmavo

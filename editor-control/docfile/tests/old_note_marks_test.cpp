// The footnote text's mark of a note without a link, through an older body:
// saved as the mark record of link 0 holding "NOTE", read back as nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/docfile/tests/old_body_fixture.h"

namespace mavo::ovmavo {
namespace {

class OldNoteMarksTest : public OldBodyTest {};

TEST_F(OldNoteMarksTest, AnUnlinkedNoteTextMarkSavesAsLinkZeroAndReadsBackAsNothing) {
  Editor e(frame_);
  CTextStore* notes = nullptr;
  ASSERT_TRUE(Model(e).GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, notes));
  ASSERT_EQ(notes->InsertUnitsDefault(0, 3, u"ab\r"), 3);
  const char16_t unlinked = 0xFFFF;  // a negative id
  CElementEditor editor(notes, &Model(e));
  ASSERT_GT(editor.InsertElement(1, 15, 0x300D87, 0, &unlinked, 1, 0, 1, 2, u"*1", &kDefaultCharAttr, nullptr), 0);
  int result = 0;
  const Bytes body = Save(e, 1, result);
  ASSERT_EQ(result, 1);
  const auto at = std::find(body.begin(), body.end(), std::uint8_t{0x1E});
  ASSERT_NE(at, body.end());
  ASSERT_GE(body.end() - at, 46);
  EXPECT_EQ(at[-1], 'a');
  EXPECT_EQ(at[6], 15) << "the footnote text's mark";
  EXPECT_EQ(at[26] | (at[27] << 8), 0) << "link 0";
  EXPECT_EQ(Bytes(at + 42, at + 46), (Bytes{'N', 'O', 'T', 'E'}));

  // Read back, the record leaves neither an element nor its text.
  Editor back(frame_);
  ASSERT_EQ(Load(back, Cat({{'x'}, Bytes(at, at + 46), {'y', 0xFE, 0x41}})), 1);
  EXPECT_EQ(back.MainText(), u"xy\n");
}

}  // namespace
}  // namespace mavo::ovmavo

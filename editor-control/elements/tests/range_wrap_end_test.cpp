// The end a wrap takes: an empty note that ends a range is left out only
// while the pane asks for it, which it does not.

#include "editor-control/elements/range_wrap.h"

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// A note with a 2-unit payload and an empty part: 14 + 12 = 26 units.
const Units kEmptyNote = Header(25, 0, {0, 0}) + Part(0, {});
const Units kFullNote = Header(25, 0, {0, 0}) + Part(0, {u'n'});

TEST(RangeWrapEndTest, AnEmptyNoteEndingTheRangeIsLeftOutOnlyWhenThePaneAsks) {
  ASSERT_EQ(kEmptyNote.size(), 26u);
  const struct {
    Units text;
    bool pullBack;
    std::int32_t end;
    const char* what;
  } cases[] = {
      {Text(4) + kEmptyNote, true, 4, "four letters and the note: the note goes"},
      {Text(4) + kEmptyNote, false, 30, "the pane does not ask"},
      {kEmptyNote, true, 26, "the note alone is no longer than 26"},
      {Text(4) + kFullNote, true, 31, "a note with text stays"},
      {Text(4) + Header(24, 0, {0, 0}) + Part(0, {}), true, 30, "another kind stays"},
      {Text(30), true, 30, "plain text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = StoreWith(c.text);
    const auto end = static_cast<std::int32_t>(c.text.size());
    EXPECT_EQ(range_wrap::GetWrapEnd(*store, 0, end, c.pullBack), c.end);
  }
  EXPECT_FALSE(range_wrap::PanePullsBackEmptyNotes());
}

}  // namespace
}  // namespace mavo::ovmavo

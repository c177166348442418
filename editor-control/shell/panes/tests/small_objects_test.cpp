#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/shell/variant_array.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::kMacroEmpty;

using SmallObjectsTest = PaneFixture;

TEST_F(SmallObjectsTest, MemoCharInformationReadsTheFirstPaneAndSetsThemAll) {
  Tiles().SetPaneCountForTests(3);
  MacroValue memo = Get(*control_->GetDispatch(), u"Memo");
  IUvraObject& m = *ObjectOf(memo);
  EXPECT_TRUE(Get(m, u"DisplayCharInformation").ToBool());
  EXPECT_EQ(Put(m, u"DisplayCharInformation", Arg::Bool(false)), platform::S_OK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tiles().PaneAt(i)->Settings().charInfoDisplay, 0) << i;
  EXPECT_FALSE(Get(m, u"DisplayCharInformation").ToBool());
  MacroValue parent = Get(m, u"Parent");
  EXPECT_EQ(ObjectOf(parent), control_->GetDispatch());
  // Without a pane there is nothing to read.
  Tiles().DestroyPanes();
  EXPECT_EQ(Get(m, u"DisplayCharInformation").Type(), kMacroEmpty);
}

TEST_F(SmallObjectsTest, AlbumFileNameIsKeptAsText) {
  MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
  IUvraObject& f = *ObjectOf(file);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"");
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Text(u"phrases.alb")), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"phrases.alb");
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Long(7)), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"7");
}

TEST_F(SmallObjectsTest, VariantArrayItemTakesOnlyIntegerIndexes) {
  auto* list = new CVariantArray;
  list->AppendString(u"a.txt");
  list->AppendString(u"b.txt");
  IUvraObject& o = *list->GetDispatch();
  EXPECT_EQ(Get(o, u"Count").ToLong(), 2);
  const struct {
    Arg index;
    std::u16string expected;  // empty: Empty
  } cases[] = {{Arg::Long(2), u"b.txt"}, {Arg::Long(0), u""}, {Arg::Long(3), u""}, {Arg::Text(u"1"), u""}};
  for (const auto& c : cases) {
    MacroValue r = Call(o, u"Item", {c.index});
    if (c.expected.empty()) {
      EXPECT_EQ(r.Type(), kMacroEmpty);
    } else {
      EXPECT_EQ(Text(r), c.expected);
    }
  }
  list->ExternalRelease();
}

}  // namespace
}  // namespace mavo::ovmavo::testing

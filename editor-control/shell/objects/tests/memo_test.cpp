/*
 * Drives the Memo object by name, as a script would, over three panes: a put of
 * DisplayCharInformation must reach each pane's settings, the next get must show it, and Parent
 * must lead back to the control.
 */
#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_runtime.h"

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
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tiles().PaneAt(i)->Settings().common.charInfoDisplay, 0) << i;
  EXPECT_FALSE(Get(m, u"DisplayCharInformation").ToBool());
  MacroValue parent = Get(m, u"Parent");
  // Compares addresses: Parent has to be the control's own dispatch object, not another object
  // wrapping it.
  EXPECT_EQ(ObjectOf(parent), control_->GetDispatch());
  // Without a pane there is nothing to read.
  Tiles().DestroyPanes();
  EXPECT_EQ(Get(m, u"DisplayCharInformation").Type(), kMacroEmpty);
}

}  // namespace
}  // namespace mavo::ovmavo::testing

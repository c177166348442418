// The shortcut menus' and the drawing buttons' tables: a row for every kind
// of request, the kinds their own tables decide left empty, every bar name
// of the context table unique but for kind 4's, and each drawing handler's
// commands among its own pop-up's.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "macro-library/commandui/menus/shortcut_menu_tables.h"
#include "macro-library/commandui/toolbox/drawing_buttons_data.h"
#include "macro-library/commandui/toolbox/toolbox_timers.h"

namespace mavo::mavolib {
namespace {

TEST(ShortcutMenuTables, EveryKindHasItsRowAndOnlyTheDecidedKindsAreEmpty) {
  ASSERT_EQ(kShortcutKindBars.size(), 43u);
  std::set<std::u16string> names;
  for (std::size_t i = 0; i < kShortcutKindBars.size(); ++i) {
    const std::int32_t kind = static_cast<std::int32_t>(i) + 1;
    const bool decided = kind == kShortcutKindObject || kind == kShortcutKindZoom || kind == kShortcutKindTag;
    EXPECT_EQ(kShortcutKindBars[i] == nullptr, decided) << kind;
    if (kShortcutKindBars[i]) names.insert(kShortcutKindBars[i]);
  }
  // 40 rows, kind 4 sharing kind 2's bar (kind 19's empty name among them).
  EXPECT_EQ(names.size(), 39u);
  EXPECT_EQ(std::u16string(kShortcutKindBars[3]), kShortcutKindBars[1]);
  EXPECT_EQ(std::u16string(kShortcutKindBars[18]), u"");
  EXPECT_EQ(std::u16string(kShortcutKindBars[0]), u"通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)");
  EXPECT_EQ(std::u16string(kShortcutKindBars[42]), u"複数枠選択時");
  EXPECT_EQ(kObjectShortcutBars.size(), 7u);
  EXPECT_EQ(kObjectShortcutBars.back().progId, nullptr);
  EXPECT_EQ(kTagShortcutBars.size(), 4u);
}

TEST(DrawingButtonTables, EachCascadesCommandsAreItsPopupsHelpNames) {
  EXPECT_EQ(kDrawingMacrosRows.size(), 11u);
  for (const CascadeButton& button : kCascadeButtons) {
    std::set<std::u16string> helps;
    for (const PopupItem& item : button.items) {
      if (item.caption) helps.insert(item.help);
    }
    EXPECT_TRUE(helps.count(button.otherIcon)) << std::u16string(button.handler).size();
    for (const IconCommand& c : button.byIcon) {
      if (c.icon) EXPECT_TRUE(helps.count(c.command));
    }
  }
  EXPECT_EQ(kLineButtons.size(), 3u);
  EXPECT_EQ(kOrderMenuItems.size(), 4u);
  EXPECT_EQ(kPickerHandlers.size(), 3u);
}

// The proofreading objects' release with no reference set frees the buffer
// alone, and a second release finds nothing.
TEST(ProofreadingObjects, AReleaseWithoutReferencesFreesTheBufferOnly) {
  ProofreadingObjects& held = HeldProofreadingObjects();
  held.buffer.assign(4096, 7);
  ReleaseProofreadingObjects();
  EXPECT_TRUE(held.buffer.empty());
  EXPECT_EQ(held.buffer.capacity(), 0u);
  for (auto* reference : held.references) EXPECT_EQ(reference, nullptr);
  ReleaseProofreadingObjects();
  EXPECT_TRUE(held.buffer.empty());
}

}  // namespace
}  // namespace mavo::mavolib

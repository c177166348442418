#pragma once
// A document's pages laid out on the fixed grid with a frame table the test
// fills, and the paint document that draws them: the set-up of the tests that
// paint or print laid-out pages.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/rendering/paint_context.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo::testing {

class PaintedPagesFixture : public TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    platform::TexSetMetric(platform::TexMetric::kFixedGrid);
    frames = std::make_unique<TableFrames>(*FrameTableOf(model()));
    layout().Attach(&model());
    layout().SetFrames(frames.get());
    document.layout = &layout();
    document.frames = FrameTableOf(model());
  }
  void TearDown() override {
    layout().Attach(nullptr);
    platform::TexSetMetric(platform::TexMetric::kOutline);
    TextPartFixture::TearDown();
  }
  CALayoutManager& layout() { return owner.layout; }
  // The header decoration (slot 1) turned on with text in its store.
  void ShowHeader(std::u16string_view text) {
    PageDecorationEntry& entry = doc().Decorations[1];
    entry.OnFlag = 1;
    CTextStore* store = nullptr;
    ASSERT_TRUE(model().GetTextStoreTable()->GetStore(entry.StoreNumber, store));
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }

  std::unique_ptr<TableFrames> frames;
  PaintDocument document;
};

}  // namespace mavo::ovmavo::testing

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
#include "editor-control/model/element_editor.h"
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

  // A ruby over base with its reading at the main text's end (before its
  // last paragraph end), the attributes on the base part.
  std::int32_t AppendRuby(const std::u16string& base, const std::u16string& reading, std::uint16_t attributes) {
    constexpr std::uint32_t kShownWithParts = 0x1 | 0x4;
    constexpr std::uint16_t kVisible = 0x1;
    const std::int32_t at = mainText()->Count() - 1;
    CElementEditor editor(mainText(), &model());
    EXPECT_GT(editor.InsertElement(at, 5, kShownWithParts, 0, nullptr, 0, 0, kVisible | attributes,
                                   static_cast<std::int32_t>(base.size()), base.data(), nullptr, nullptr),
              0);
    EXPECT_GT(editor.InsertPart(at, 1, 0, static_cast<std::int32_t>(reading.size()), reading.data(), nullptr, nullptr),
              0);
    return at;
  }

  std::unique_ptr<TableFrames> frames;
  PaintDocument document;
};

}  // namespace mavo::ovmavo::testing

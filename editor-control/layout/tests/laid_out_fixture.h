#pragma once
// A document model whose layout manager lays it out on the fixed grid
// (characters of 370, every line feed 592).

#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo::testing {

class LaidOutFixture : public TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    platform::TexSetMetric(platform::TexMetric::kFixedGrid);
    layout().Attach(&model());
  }
  void TearDown() override {
    layout().Attach(nullptr);
    platform::TexSetMetric(platform::TexMetric::kOutline);
    TextPartFixture::TearDown();
  }
  CALayoutManager& layout() { return owner.layout; }
  // n short paragraphs at the start of the main text.
  void InsertParagraphs(int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) text += u"あいうえお\n";
    Insert(text);
  }
};

}  // namespace mavo::ovmavo::testing

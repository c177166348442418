#pragma once
// A document model whose layout manager lays it out on the fixed grid
// (characters of 370, every line feed 592).

#include <cstdint>
#include <string>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"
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
  // n short lines at the start of the note text; false when they did not go in.
  bool InsertNoteLines(int n) {
    CTextStore* notes = model().GetTextStore(TextId{TextId::kFootnote});
    std::u16string text;
    for (int i = 0; i < n; ++i) text += u"あいうえお\n";
    const auto count = static_cast<std::int32_t>(text.size());
    return notes && notes->InsertUnitsDefault(0, count, text.data()) == count;
  }
};

}  // namespace mavo::ovmavo::testing

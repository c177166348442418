#pragma once
// A laid-out document whose notes sit at the foot of their anchors' pages
// under a separator kDepth deep, with the anchors, note texts and page
// look-ups the note and frame tests share.

#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/notes_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::testing {

class FootNotesFixture : public LaidOutFixture {
 protected:
  static constexpr std::int32_t kDepth = 300;
  static constexpr std::uint16_t kNoteReference = 14;
  static constexpr std::uint16_t kFrameAnchor = 48;
  static constexpr std::int32_t kParagraph = 6;  // "あいうえお\n"

  void SetUp() override {
    LaidOutFixture::SetUp();
    doc().PageFlag4 = 1;
    doc().FootnotePosition = 1;
    doc().PageValue1 = kDepth;
  }
  // An element at the start of paragraph k, which is line k; its length.
  std::int32_t Anchor(std::uint16_t type, std::int32_t k, std::int32_t id) {
    CElementEditor editor(mainText(), &model());
    const char16_t payload[2] = {static_cast<char16_t>(id & 0xFFFF), static_cast<char16_t>(id >> 16)};
    const std::int32_t n =
        editor.InsertElementHeader(k * kParagraph, type, 0, 0, payload, type == kNoteReference ? 1 : 2, nullptr);
    EXPECT_GT(n, 0);
    return n;
  }
  // The note texts one after the other, each ending with unit 13.
  void NoteTexts(std::initializer_list<int> lines) {
    ASSERT_TRUE(InsertNoteTexts(model().GetTextStore(TextId{TextId::kFootnote}), lines));
  }
  CLayoutArea* Body(std::int32_t page = 0) { return layout().FindAreaOnPageByKind(page, CLayoutArea::kBody, 0); }
  CLayoutArea* Separator(std::int32_t page = 0) {
    return layout().FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator);
  }
  std::int32_t PageOf(CLayoutArea* a) { return layout().GetPageIndexOfArea(a); }
};

}  // namespace mavo::ovmavo::testing

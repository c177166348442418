#pragma once
// A caret over a small document of thirty short lines (six pages of five
// lines) with a fake page geometry.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/tests/fake_caret_view.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"

namespace mavo::ovmavo::testing {

class CaretFixture : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += u"あいうえお\n";
    Build(text);
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
    caret->SetView(&view);
    view.pages = 6;
  }
  // A free point caret on a page.
  void PointCaretAt(std::int32_t page, PagePoint point) {
    caret->SetCaretKindForTests(CEditCaret::kObjectCaret);
    AreaRef area;
    area.kind = AreaRef::kBodyColumn;
    area.id1 = page;
    ASSERT_EQ(caret->JumpToLocation(area, page), 1);
    caret->SetPagePointForTests(point);
  }

  FakeCaretView view;
  CEditCaret* caret = nullptr;
};

}  // namespace mavo::ovmavo::testing

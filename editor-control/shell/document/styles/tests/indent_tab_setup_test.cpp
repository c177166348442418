// The indent and tab puts store the document page style and lay the whole
// document out again from its first page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using namespace platform;

// Runs eight macro puts, four on IndentSetup and four on TabSetup, against one document of 120
// short lines. Each round first needs the layout to have reached page index 2, then puts one value
// and expects the frontier back at 1 or lower and the stored record changed. The rounds share one
// control, so each put works on the record the earlier ones left.
class IndentTabSetupTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    ASSERT_EQ(control_->SetEditMode(1), 1);
  }
  IUvraObject* Child(std::u16string_view name) {
    MacroValue r;
    // A fatal assertion needs a function returning void, so a failed read is only recorded here
    // and the caller asserts on the pointer.
    EXPECT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), name, r), S_OK);
    held_.push_back(std::move(r));
    return held_.back().Type() == kMacroObject ? held_.back().payload.object : nullptr;
  }
  // Keeps the fetched values alive, since the raw pointers Child returns are not counted by their
  // callers.
  std::vector<MacroValue> held_;
};

TEST_F(IndentTabSetupTest, EachPutLaysTheDocumentOutAgainFromTheFirstPage) {
  std::u16string text;
  for (int i = 0; i < 120; ++i) text += u"行\n";
  ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(*control_, text));
  // With the caret on the first page nothing asks for the later pages again.
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  CALayoutManager& layout = *control_->GetLayoutManager();
  const struct {
    const char16_t* object;
    const char16_t* member;
    double value;
    bool list;
  } puts[] = {{u"IndentSetup", u"AbsIndentPosition", 12.5, true}, {u"IndentSetup", u"RelIndentPosition", 3, true},
              {u"IndentSetup", u"AbsIndentWidth", 8.25, false},   {u"IndentSetup", u"RelIndentWidth", 2, false},
              {u"TabSetup", u"AbsTabPosition", 40, true},         {u"TabSetup", u"RelTabPosition", 6, true},
              {u"TabSetup", u"AbsTabWidth", 9.5, false},          {u"TabSetup", u"RelTabWidth", 5, false}};
  for (const auto& p : puts) {
    // The previous put pulled the frontier back, so it must be past the first pages again or the
    // check after this put would prove nothing.
    ASSERT_EQ(layout.IsLayoutEmpty(), 1);
    ASSERT_GE(layout.GetFrontierPage(), 2) << "three pages laid out before the put";
    auto before = std::make_unique<DocumentPageStyleRecord>(control_->GetStyleTable()->DocumentPageStyle());
    IUvraObject* setup = Child(p.object);
    ASSERT_NE(setup, nullptr);
    MacroValue v;
    // The position members take an array, here with its one element at the lower bound; the width
    // members take a plain double.
    if (p.list) {
      v.MakeArray();
      MacroValue element;
      element.SetDouble(p.value);
      automation::MacroArray::SetByIndex(v, MacroArrayLowerBound(v), element);
    } else {
      v.SetDouble(p.value);
    }
    ASSERT_EQ(MacroPutProperty(*setup, p.member, v), S_OK);
    EXPECT_LE(layout.GetFrontierPage(), 1) << "laid out again from the first page after " << std::string(p.member, p.member + 3);
    EXPECT_FALSE(*before == control_->GetStyleTable()->DocumentPageStyle()) << "the put was stored";
    MacroValue back;
    ASSERT_EQ(MacroGetProperty(*setup, p.member, back), S_OK);
    // Only the presence of a value is checked, not that it equals the one put.
    EXPECT_NE(back.Type(), kMacroEmpty);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

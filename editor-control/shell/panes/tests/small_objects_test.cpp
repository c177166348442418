/*
 * Drives two small macro objects by member name, as a macro would: a CVariantArray filled with
 * strings, and the MergeFieldRecords object of the control's document. Each answer arrives as a
 * MacroValue, and its type is checked as well as its contents, since an index that finds nothing
 * shows up as an Empty value. The merge tests go from the control through its Document property to
 * the records object, so the values along that path stay in scope while the references taken from
 * them are in use.
 */
#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "platform/macro/macro_runtime.h"
#include "editor-control/shell/objects/variant_array.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::kMacroEmpty;

using SmallObjectsTest = PaneFixture;

TEST_F(SmallObjectsTest, VariantArrayItemTakesOnlyIntegerIndexes) {
  // The list is made with new and given back by ExternalRelease at the end, so o must not be used
  // after that call.
  auto* list = new CVariantArray;
  list->AppendString(u"a.txt");
  list->AppendString(u"b.txt");
  IUvraObject& o = *list->GetDispatch();
  EXPECT_EQ(Get(o, u"Count").ToLong(), 2);
  // Item counts from 1: of two strings, index 2 gives the second, while 0 and 3 lie just outside.
  // The text 1 is not converted to a number.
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

TEST_F(SmallObjectsTest, MergeFieldRecordsWithoutMergeData) {
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  MacroValue records = Get(*ObjectOf(document), u"MergeFieldRecords");
  IUvraObject& r = *ObjectOf(records);
  // Without a table the current number is -1, which tells this state from an existing empty table,
  // where it is 0.
  EXPECT_EQ(Get(r, u"CurrentNumber").ToLong(), -1);
  EXPECT_EQ(Get(r, u"Count").ToLong(), 0);
  MacroValue none = Call(r, u"GetRecord", {Arg::Long(1)});
  ASSERT_EQ(none.Type(), platform::kMacroArray);
  EXPECT_EQ(platform::MacroArrayCount(none), 0u);
  // Next makes an empty table, which has no records to step to.
  Call(r, u"Next");
  EXPECT_EQ(Get(r, u"Count").ToLong(), 0);
  EXPECT_EQ(Get(r, u"CurrentNumber").ToLong(), 0);
  // The document keeps one object.
  MacroValue again = Get(*ObjectOf(document), u"MergeFieldRecords");
  EXPECT_EQ(ObjectOf(again), &r);
}

TEST_F(SmallObjectsTest, MergeFieldRecordsGetRecordGivesEveryFieldAndKeepsARecordPastTheEnd) {
  CMergeDataTable& table = *control_->GetDocumentModel()->GetMergeData(1);
  // Three fields and no record: the table has names to give but nothing to step to.
  ASSERT_TRUE(table.SetFieldCount(3));
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  MacroValue records = Get(*ObjectOf(document), u"MergeFieldRecords");
  IUvraObject& r = *ObjectOf(records);
  // Without a current record a field's value is its name.
  MacroValue fields = Call(r, u"GetRecord", {Arg::Long(5)});
  // Record 5 does not exist, yet the array has one element for each field and is not empty as it
  // is without a table.
  ASSERT_EQ(platform::MacroArrayCount(fields), 3u);
  const std::u16string names[] = {u"項目１", u"項目２", u"項目３"};
  for (int i = 0; i < 3; ++i) {
    const auto* element = platform::MacroArrayFindIndex(fields, platform::kMacroArrayLowerBound + i);
    ASSERT_NE(element, nullptr);
    MacroValue view;
    // The element belongs to the array. The view only looks at it and is set back to empty before
    // its destructor runs.
    view.CopyView(*element);
    EXPECT_EQ(Text(view), names[i]) << i;
    view.InitEmpty();
  }
  // A record past the count is not taken, by GetRecord or by Jump.
  EXPECT_EQ(Get(r, u"CurrentNumber").ToLong(), 0);
  Call(r, u"Jump", {Arg::Long(2)});
  EXPECT_EQ(Get(r, u"CurrentNumber").ToLong(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo::testing

#include <gtest/gtest.h>

#include <fstream>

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

TEST_F(SmallObjectsTest, MemoCharInformationReadsTheFirstPaneAndSetsThemAll) {
  Tiles().SetPaneCountForTests(3);
  MacroValue memo = Get(*control_->GetDispatch(), u"Memo");
  IUvraObject& m = *ObjectOf(memo);
  EXPECT_TRUE(Get(m, u"DisplayCharInformation").ToBool());
  EXPECT_EQ(Put(m, u"DisplayCharInformation", Arg::Bool(false)), platform::S_OK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tiles().PaneAt(i)->Settings().common.charInfoDisplay, 0) << i;
  EXPECT_FALSE(Get(m, u"DisplayCharInformation").ToBool());
  MacroValue parent = Get(m, u"Parent");
  EXPECT_EQ(ObjectOf(parent), control_->GetDispatch());
  // Without a pane there is nothing to read.
  Tiles().DestroyPanes();
  EXPECT_EQ(Get(m, u"DisplayCharInformation").Type(), kMacroEmpty);
}

TEST_F(SmallObjectsTest, AlbumFileNameIsKeptAsText) {
  MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
  IUvraObject& f = *ObjectOf(file);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"");
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Text(u"phrases.alb")), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"phrases.alb");
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Long(7)), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"7");
}

TEST_F(SmallObjectsTest, CheckPrintMergeFileTellsWhatAFileIsAsAMergeSource) {
  MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
  IUvraObject& f = *ObjectOf(file);
  const std::string text = home_.folder() + "/list.csv";
  std::ofstream(text, std::ios::binary) << "a,b\r\n";
  const std::u16string path(text.begin(), text.end());
  EXPECT_EQ(Call(f, u"CheckPrintMergeFile", {Arg::Text(path), Arg::Text(u"")}).ToLong(), 1);
  EXPECT_EQ(Call(f, u"CheckPrintMergeFile", {Arg::Text(path + u".none"), Arg::Text(u"")}).ToLong(), 0);
}

TEST_F(SmallObjectsTest, VariantArrayItemTakesOnlyIntegerIndexes) {
  auto* list = new CVariantArray;
  list->AppendString(u"a.txt");
  list->AppendString(u"b.txt");
  IUvraObject& o = *list->GetDispatch();
  EXPECT_EQ(Get(o, u"Count").ToLong(), 2);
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
  ASSERT_TRUE(table.SetFieldCount(3));
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  MacroValue records = Get(*ObjectOf(document), u"MergeFieldRecords");
  IUvraObject& r = *ObjectOf(records);
  // Without a current record a field's value is its name.
  MacroValue fields = Call(r, u"GetRecord", {Arg::Long(5)});
  ASSERT_EQ(platform::MacroArrayCount(fields), 3u);
  const std::u16string names[] = {u"項目１", u"項目２", u"項目３"};
  for (int i = 0; i < 3; ++i) {
    const auto* element = platform::MacroArrayFindIndex(fields, platform::kMacroArrayLowerBound + i);
    ASSERT_NE(element, nullptr);
    MacroValue view;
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

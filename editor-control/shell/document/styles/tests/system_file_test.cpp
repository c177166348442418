/*
 * Two macro-style tests on the object behind the control's SystemFile member: one writes a text
 * property and reads it back, the other asks a method about a file that exists and one that does
 * not.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "editor-control/shell/panes/tests/pane_fixture.h"

namespace mavo::ovmavo::testing {
namespace {

using SmallObjectsTest = PaneFixture;

TEST_F(SmallObjectsTest, AlbumFileNameIsKeptAsText) {
  MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
  IUvraObject& f = *ObjectOf(file);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"");
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Text(u"phrases.alb")), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"phrases.alb");
  // A number is accepted and kept in its text form.
  EXPECT_EQ(Put(f, u"AlbumFileName", Arg::Long(7)), platform::S_OK);
  EXPECT_EQ(Text(Get(f, u"AlbumFileName")), u"7");
}

TEST_F(SmallObjectsTest, CheckPrintMergeFileTellsWhatAFileIsAsAMergeSource) {
  MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
  IUvraObject& f = *ObjectOf(file);
  const std::string text = home_.folder() + "/list.csv";
  // The unnamed stream dies with this statement, so the file is flushed and closed before the
  // control looks at it.
  std::ofstream(text, std::ios::binary) << "a,b\r\n";
  const std::u16string path(text.begin(), text.end());
  EXPECT_EQ(Call(f, u"CheckPrintMergeFile", {Arg::Text(path), Arg::Text(u"")}).ToLong(), 1);
  EXPECT_EQ(Call(f, u"CheckPrintMergeFile", {Arg::Text(path + u".none"), Arg::Text(u"")}).ToLong(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo::testing

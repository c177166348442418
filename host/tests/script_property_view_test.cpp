// The document-information view of the file dialogs filled by name through
// `mavo script`: the fourteen rows of a saved file's information as its
// saves recorded it, the editing time in minutes and the pages counted, the
// rows of a document without pages left empty, and the view told it has
// nothing to show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/tests/script_document_files_fixture.h"
#include "platform/storage/document_properties.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

std::vector<std::uint8_t> TimeBytes(std::int64_t t) {
  std::vector<std::uint8_t> b(8);
  for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(t >> (8 * i));
  return b;
}

class PropertyViewTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    const char* tz = std::getenv("TZ");
    savedTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (hadTz_) {
      ::setenv("TZ", savedTz_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    DocumentFilesTest::TearDown();
  }
  // The file's recorded information, as its saves would have left it.
  void Record(const std::string& path, std::int32_t pages) {
    ASSERT_TRUE(EditProperties(path, [&](platform::FileProperties& p) {
      p.SetString(platform::kFilePropertyTitle, u"見出しの文");
      p.SetString(platform::kFilePropertyKeywords, u"鍵,語");
      p.SetString(platform::kFilePropertyAuthor, u"作った人");
      p.SetBytes(platform::kFilePropertyCreated, TimeBytes(1767323045));   // 2026-01-02 03:04:05 UTC
      p.SetString(platform::kFilePropertyModifier, u"直した人");
      p.SetBytes(platform::kFilePropertyModified, TimeBytes(1767409500));  // 2026-01-03 03:05:00 UTC
      p.SetInt(platform::kFilePropertyRevision, 7);
      p.SetInt(platform::kFilePropertyEditingTime, 7530);                  // 2 h 5 min 30 s
      p.SetBytes(platform::kFilePropertyPrinted, TimeBytes(1767496200));   // 2026-01-04 03:10:00 UTC
      p.SetString(platform::kFilePropertyPaperSize, u"A4");
      p.SetInt(platform::kFilePropertyPageCount, pages);
      p.SetString(platform::kFilePropertyLastAccessor, u"今の人");
    }));
  }
  static constexpr char kViewHelpers[] =
      "local view = Dialogs:Add('開く'):AddControl('情報', 'fileview')\n"
      "local function rows()\n"
      "  local t = {}\n"
      "  for i = 1, view.Records.Count do local r = view.Records(i)\n"
      "    t[#t + 1] = r.Caption .. '=' .. plain(tostring(r.Data)) end\n"
      "  return table.concat(t, '|')\n"
      "end\n";

 private:
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(PropertyViewTest, TheFourteenRowsShowTheFilesRecordedInformation) {
  ASSERT_EQ(RunDocs("save(FOLDER .. '/info.omd', '情報を持つ文書') save(FOLDER .. '/nopages.omd', '頁なし')\n"), "");
  Record(Folder() + "/info.omd", 3);
  Record(Folder() + "/nopages.omd", 0);
  const std::string out = RunDocs(std::string(kViewHelpers) +
                                  "journal()\n"
                                  "out(FILERSETPROPERTYVIEW(view, FOLDER .. '/info.omd', true), view.xovVirtualNoEntry)\n"
                                  "out(rows())\n"
                                  "out(FILERSETPROPERTYVIEW(view, FOLDER .. '/nopages.omd', true), view.Records.Count)\n"
                                  "out(rows())\n"
                                  "out(journal())\n");
  EXPECT_EQ(out,
            "true\tfalse\n"
            "ﾌｧｲﾙ名=info.omd|ﾌｫﾙﾀﾞ=F|作成者=作った人|作成日時=2026/01/02 03:04|見出し=見出しの文|"
            "ｷｰﾜｰﾄﾞ=鍵,語|前回更新者=直した人|前回更新日時=2026/01/03 03:05|更新回数=7|総編集時間=125 分|"
            "前回印刷日時=2026/01/04 03:10|用紙ｻｲｽﾞ=A4|総ﾍﾟｰｼﾞ数=3 ﾍﾟｰｼﾞ|現在編集者=今の人\n"
            "true\t14\n"
            "ﾌｧｲﾙ名=nopages.omd|ﾌｫﾙﾀﾞ=F|作成者=作った人|作成日時=2026/01/02 03:04|見出し=見出しの文|"
            "ｷｰﾜｰﾄﾞ=鍵,語|前回更新者=直した人|前回更新日時=2026/01/03 03:05|更新回数=nil|総編集時間=nil|"
            "前回印刷日時=nil|用紙ｻｲｽﾞ=nil|総ﾍﾟｰｼﾞ数=nil|現在編集者=今の人\n"
            "FileView.Refresh|FileView.Refresh\n");
}

// Told not to show, the view gets its rows made (empty), the no-entry
// message and its flag, and the answer false.
TEST_F(PropertyViewTest, AViewToldNotToShowGetsItsRowsAndTheNoEntryMessage) {
  const std::string out = RunDocs(std::string(kViewHelpers) +
                                  "journal()\n"
                                  "out(FILERSETPROPERTYVIEW(view, FOLDER .. '/none.omd', false), view.Records.Count,\n"
                                  "    view.NoEntryMsg, view.xovVirtualNoEntry, tostring(view.Records(1).Data), journal())\n");
  EXPECT_EQ(out, "false\t14\t表示できません\ttrue\tnil\tFileView.Refresh\n");
}

}  // namespace
}  // namespace mavo::host

// What a document file carries beside its text, as a macro sets and reads
// it: the HTML settings by their property names and the page picture saved
// with Visual and read back as VisualListPage, in a control that never held
// the document.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

namespace mavo::host {
namespace {

class ScriptSideStorages : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local FOLDER = '" + Folder() + "'\nlocal doc = Control.Document\n" + kShowHtml +
                                     script,
                                 "=sidestorages");
  }
  // Which of the named elements the saved file holds at its root.
  std::string Elements(const char* name) {
    std::shared_ptr<platform::Storage> root;
    const std::filesystem::path path = std::filesystem::path(Folder()) / name;
    if (platform::Failed(platform::OpenCompoundFile(path, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE,
                                                    &root))) {
      return "<unreadable>";
    }
    std::vector<platform::ElementStat> all;
    EXPECT_EQ(root->EnumElements(&all), platform::S_OK);
    std::string held;
    for (const char16_t* wanted : {u"HtmlAdditionalData", u"VisualList"}) {
      for (const platform::ElementStat& e : all) {
        if (e.name != wanted) continue;
        held += (held.empty() ? "" : " ") + std::string(e.name.begin(), e.name.end());
      }
    }
    return held;
  }

  static constexpr char kShowHtml[] =
      "local function html()\n"
      "  out('html', doc.xovHtmlBackImageFileName, doc.xovHtmlSavePath, doc.xovHtmlUploadURL,\n"
      "      doc.xovHtmlSaveKind, doc.xovHtmlUploadKind, doc.xovHtmlExpressKind)\n"
      "end\n";
};

TEST_F(ScriptSideStorages, HtmlSettingsAndThePagePictureComeBackInAFreshControlAndGoWhenReset) {
  // SaveAs's tenth and eleventh arguments: Visual and VisualPage.
  EXPECT_EQ(Run("doc.Edit:Insert('a page for the web')\n"
                "doc.xovHtmlBackImageFileName = 'back.png'\n"
                "doc.xovHtmlSavePath = '/srv/site'\n"
                "doc.xovHtmlSaveKind = 0\n"
                "doc.xovHtmlExpressKind = 3\n"
                "out('page', doc.VisualListPage)\n"
                "out('saved', doc:SaveAs(FOLDER .. '/web.omd', nil, nil, nil, nil, nil, nil, nil, nil, true, 1))\n"
                "out('page', doc.VisualListPage)\n"),
            "page\t0\n"
            "saved\t0\n"
            "page\t1\n");
  EXPECT_EQ(Elements("web.omd"), "HtmlAdditionalData VisualList");

  EXPECT_EQ(Run("html()\n"
                "out('loaded', doc:Load(FOLDER .. '/web.omd'))\n"
                "html()\n"
                "out('page', doc.VisualListPage)\n"
                // Every setting back at its default, and no picture asked for.
                "doc.xovHtmlBackImageFileName = ''\n"
                "doc.xovHtmlSavePath = ''\n"
                "doc.xovHtmlSaveKind = 1\n"
                "doc.xovHtmlExpressKind = 1\n"
                "out('saved', doc:SaveAs(FOLDER .. '/plain.omd'))\n"),
            "html\tnil\tnil\tnil\t1\t1\t1\n"
            "loaded\t0\n"
            "html\tback.png\t/srv/site\tnil\t0\t1\t3\n"
            "page\t1\n"
            "saved\t0\n");
  EXPECT_EQ(Elements("plain.omd"), "");

  EXPECT_EQ(Run("out('loaded', doc:Load(FOLDER .. '/plain.omd'))\n"
                "html()\n"
                "out('page', doc.VisualListPage)\n"),
            "loaded\t0\n"
            "html\tnil\tnil\tnil\t1\t1\t1\n"
            "page\t0\n");
}

}  // namespace
}  // namespace mavo::host

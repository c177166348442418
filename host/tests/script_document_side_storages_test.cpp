// A document holding everything a file carries beside its text (tool box,
// macros, merge data name, HTML settings, page picture, sidenotes) is loaded
// by a macro, saved as another file with its page picture, and loaded again
// in a control that never held it: each comes back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/macro/macros_object/macros_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

// The bytes of a stream by its path inside the file ("Toolbox/ToolboxInfo");
// empty when any step of the path is missing.
Bytes ElementBytes(const std::filesystem::path& file, const std::vector<std::u16string>& path) {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(file, kRead, &storage))) return {};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    std::shared_ptr<platform::Storage> inner;
    if (platform::Failed(storage->OpenStorage(path[i], kRead, &inner))) return {};
    storage = inner;
  }
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage->OpenStream(path.back(), kRead, &stream))) return {};
  platform::ElementStat stat;
  if (platform::Failed(stream->Stat(&stat))) return {};
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got))) return {};
  bytes.resize(got);
  return bytes;
}

class ScriptDocumentSideStorages : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    // The document's macros live in the hosted macro object.
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
              platform::S_OK);
    std::filesystem::copy_file(std::filesystem::path(mavo::TestSourceDir()) / "host/tests/data/side_storages.omd",
                               File("five.omd"));
    // The site's macros as the macro object writes them: a document holding
    // the macro the fixture names gives its macro storage to the fixture.
    ASSERT_EQ(Run("local m = doc.DocumentMacros:Add('Site')\n"
                  "m.Comments = 'own'\n"
                  "m.Script = 'x'\n"
                  "out('saved', doc:SaveAs(FOLDER .. '/macro.omd'))\n"),
              "saved\t0\n");
    constexpr std::uint32_t kWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    std::shared_ptr<platform::Storage> source;
    std::shared_ptr<platform::Storage> sourceMacros;
    std::shared_ptr<platform::Storage> sourceSite;
    ASSERT_EQ(platform::OpenCompoundFile(File("macro.omd"), kRead, &source), platform::S_OK);
    ASSERT_EQ(source->OpenStorage(u"DocumentMacro", kRead, &sourceMacros), platform::S_OK);
    ASSERT_EQ(sourceMacros->OpenStorage(u"Macros", kRead, &sourceSite), platform::S_OK);
    std::shared_ptr<platform::Storage> root;
    std::shared_ptr<platform::Storage> macros;
    std::shared_ptr<platform::Storage> site;
    ASSERT_EQ(platform::OpenCompoundFile(File("five.omd"), kWrite, &root), platform::S_OK);
    ASSERT_EQ(root->OpenStorage(u"DocumentMacro", kWrite, &macros), platform::S_OK);
    ASSERT_EQ(macros->DestroyElement(u"Macros"), platform::S_OK);
    ASSERT_EQ(macros->CreateStorage(u"Macros", kWrite, &site), platform::S_OK);
    ASSERT_EQ(sourceSite->CopyTo(*site), platform::S_OK);
    ASSERT_EQ(site->Commit(), platform::S_OK);
    ASSERT_EQ(macros->Commit(), platform::S_OK);
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  std::filesystem::path File(const char* name) const { return std::filesystem::path(Folder()) / name; }
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local FOLDER = '" + Folder() + "'\nlocal doc = Control.Document\n" + kShow + script,
                                 "=sixstorages");
  }

  // What a macro sees of the document's macros, HTML settings and picture page.
  static constexpr char kShow[] =
      "local function show()\n"
      "  local macros = doc.DocumentMacros\n"
      "  for i = 1, macros.Count do\n"
      "    local m = macros:Item(i)\n"
      "    out('macro', m.Name, m.Comments, m.Script)\n"
      "  end\n"
      "  out('html', doc.xovHtmlSavePath, doc.xovHtmlSaveKind)\n"
      "  out('page', doc.VisualListPage)\n"
      "end\n";
};

TEST_F(ScriptDocumentSideStorages, ADocumentHoldingAllSixComesBackAsItWasFromAnotherFile) {
  // The fixture brings a tool box, macros (the site's and an older block),
  // a merge data name, an HTML setting and sidenotes; saved with Visual it
  // holds the page picture too.
  EXPECT_EQ(Run("out('loaded', doc:Load(FOLDER .. '/five.omd'))\n"
                "out('saved', doc:SaveAs(FOLDER .. '/six.omd', nil, nil, nil, nil, nil, nil, nil, nil, true, 1))\n"),
            "loaded\t0\n"
            "saved\t0\n");
  const std::vector<std::vector<std::u16string>> kept = {
      {u"Toolbox", u"ToolboxInfo"},
      {u"Toolbox", u"ToolBox00001", u"ToolboxData"},
      {u"MergeDataName"},
      {u"HtmlAdditionalData"},
      {u"Prism-Sidenote"},
      {u"DocumentMacro", u"V6Data", u"Data"},
  };
  for (const auto& path : kept) ASSERT_FALSE(ElementBytes(File("six.omd"), path).empty()) << path.size();
  ASSERT_FALSE(ElementBytes(File("six.omd"), {u"VisualList"}).empty());

  EXPECT_EQ(Run("out('loaded', doc:Load(FOLDER .. '/six.omd'))\n"
                "show()\n"
                // The macro a user adds and the one the file brought, looked up
                // by name (the property read with its argument).
                "local added = doc.DocumentMacros:Add('AutoLoad')\n"
                "added.Comments = 'on load'\n"
                "added.Script = 'Sub Main() End Sub'\n"
                "out('byname', doc:GetDocumentMacros('Site').Script)\n"
                "out('twice', (pcall(function() return doc.DocumentMacros:Add('Site') end)))\n"
                "out('saved', doc:SaveAs(FOLDER .. '/elsewhere.omd', nil, nil, nil, nil, nil, nil, nil, nil, true, 1))\n"),
            "loaded\t0\n"
            "macro\tSite\town\tx\n"
            "html\t/srv\t1\n"
            "page\t1\n"
            "byname\tx\n"
            "twice\tfalse\n"
            "saved\t0\n");

  // A control that never held the document.
  EXPECT_EQ(Run("out('before', doc.DocumentMacros.Count, doc.VisualListPage)\n"
                "out('loaded', doc:Load(FOLDER .. '/elsewhere.omd'))\n"
                "show()\n"
                // A macro held past the next load stays the earlier macro object's;
                // the new document's macros are its own.
                "local held = doc:GetDocumentMacros('AutoLoad')\n"
                "out('loaded', doc:Load(FOLDER .. '/six.omd'))\n"
                "out('held', held.Name, held.Script, doc.DocumentMacros.Count)\n"),
            "before\t0\t0\n"
            "loaded\t0\n"
            "macro\tSite\town\tx\n"
            "macro\tAutoLoad\ton load\tSub Main() End Sub\n"
            "html\t/srv\t1\n"
            "page\t1\n"
            "loaded\t0\n"
            "held\tAutoLoad\tSub Main() End Sub\t1\n");
  for (const auto& path : kept) {
    EXPECT_EQ(ElementBytes(File("elsewhere.omd"), path), ElementBytes(File("six.omd"), path)) << path.size();
  }
  EXPECT_EQ(ElementBytes(File("elsewhere.omd"), {u"VisualList"}), ElementBytes(File("six.omd"), {u"VisualList"}));
}

}  // namespace
}  // namespace mavo::host

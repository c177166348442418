// The start of the program on an SGML document, as the command line's
// second pass runs it through `mavo script`: a window made for it, the SGML
// project's start asked, the report target registered and the document
// handed to the editor's SGML object; a start that does not come about
// closes its window and ends the application, unless the start began with
// no window of its own to count.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/library_symbols.h"
#include "host/tests/script_shell_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

class SgmlStartTest : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    ASSERT_TRUE(library_.Open());
    // The fixture stands in for the shell's rooms; the SGML start is the
    // library's own.
    void (*bind)() = nullptr;
    ASSERT_TRUE(library_.Find(bind, "_ZN4mavo7mavolib21BindSgmlStartServicesEv"));
    bind();
    SetBaseline(0 /* none */);
  }
  void TearDown() override {
    // The answers a case queued or set are not the next test's.
    platform::ResetMessageBoxesForTests();
    SetBaseline(0);
    library_.Close();
    ShellScriptTest::TearDown();
  }
  // The library's count of windows the start began with: flag 1 counts the
  // windows there are now (none outside a script), 0 forgets it.
  void SetBaseline(int flag) {
    void (*set)(std::int32_t) = nullptr;
    ASSERT_TRUE(library_.Find(set, "_ZN4mavo7mavolib21SetSgmlWindowBaselineEi"));
    set(flag);
  }
  // The parser answers the options of an SGML start; the SGML project's
  // start answers what project() gives; the clear is noted.
  static constexpr char kSgmlHelpers[] =
      "function ParseCommandLine(line, table)\n"
      "  return {SGML = FOLDER .. '/文書.sgm', DTD = FOLDER .. '/型.dtd', REPORTTO = '受け手', REPORTID = '7'}\n"
      "end\n"
      "function SGMLClear() journalNote('SGMLClear') end\n"
      "cleared = {}\n"
      "function journalNote(s) cleared[#cleared + 1] = s end\n";
  testing::LoadedLibrary library_;
};

// Every way the start fails closes the window made for it and quits the
// application that has no window left: the SGML project gives no object,
// or the editor's SGML object has no preload of its own.
TEST_F(SgmlStartTest, AStartThatFailsClosesItsWindowAndQuits) {
  const std::string out = RunShell(std::string(kSgmlHelpers) +
                                   "for _, answer in ipairs({'nothing', 'project'}) do\n"
                                   "  function SGMLProjectStart() if answer == 'project' then return Windows end end\n"
                                   "  journal()\n"
                                   "  out(answer, err(function() MAVOPARSECOMMANDLINE('line', 2) end), Windows.Count,\n"
                                   "      journal():match('Application%.Quit') or '-', table.concat(cleared, ','))\n"
                                   "  cleared = {}\n"
                                   "end\n");
  EXPECT_EQ(out,
            "nothing\tok nil\t0\tApplication.Quit\tSGMLClear\n"
            "project\tok nil\t0\tApplication.Quit\tSGMLClear\n");
}

// A start that began with no window to count leaves the application
// running when it fails; an SGML project without its start function is an
// error, and the window made for it goes all the same.
TEST_F(SgmlStartTest, AFailedStartFromNoWindowsKeepsTheApplication) {
  SetBaseline(1);
  const std::string out = RunShell(std::string(kSgmlHelpers) +
                                   "function SGMLProjectStart() return nil end\n"
                                   "journal()\n"
                                   "out(err(function() MAVOPARSECOMMANDLINE('line', 2) end), Windows.Count,\n"
                                   "    journal():match('Application%.Quit') or '-')\n"
                                   "SGMLProjectStart = nil\n"
                                   "out(err(function() MAVOPARSECOMMANDLINE('line', 2) end), Windows.Count)\n");
  EXPECT_EQ(out, "ok nil\t0\t-\n80020006\t0\n");
}

// A start whose preparation succeeds keeps its window: a document ready for
// tag editing takes the editing screen, is marked saved with no backup and
// names the window; a DTD the user chose to mend is opened in the window
// instead, under its file name, and checked.
TEST_F(SgmlStartTest, AStartThatComesAboutKeepsItsWindowReadyForTheDocumentOrItsDtd) {
  for (const char* library : {"libovsgml.so", "libovsgmlui.so", "libovtagls.so"}) {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + library), platform::S_OK);
  }
  struct Case {
    const char16_t* dtd;
    const char* expected;
    const char* box;
  } cases[] = {
      {u"<!ELEMENT book - - (title, para+)>\n<!ELEMENT title - - (#PCDATA)>\n<!ELEMENT para - O (#PCDATA)>\n",
       "true\t1\t-\n文書.sgm\t1\ttrue\ttrue\t文書.sgm\n2\t0\n", ""},
      // The user answers yes to mending the DTD.
      {u"<!ELEMENT book - - (title, para+>\n<!ELEMENT title - - (#PCDATA)>\n",
       "true\t1\t-\n型.dtd\t1\ttrue\tfalse\t型.dtd\n1\t0\n",
       "DTDに誤りがあります。\nＤＴＤを修正しますか？\nキャンセルすると、編集を中止します。"},
  };
  std::u16string body;
  for (int i = 0; i < 5000; ++i) body += u"本文。";
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.dtd));
    // Both in the ANSI code page, as the library reads them.
    const auto write = [this](const char* name, const std::u16string& text) {
      std::ofstream(std::filesystem::path(Folder()) / std::filesystem::u8path(name), std::ios::binary)
          << platform::UnicodeToAnsi(text);
    };
    write("型.dtd", c.dtd);
    write("本.dsf", u"Name = \"本\"\r\nDTD = book\r\nDTDFile = 型.dtd\r\nAlias(title) = \"題名\"\r\n");
    write("文書.sgm", u"<!DOCTYPE book SYSTEM \"型.dtd\">\n<book><title>題名</title><para>" + body + u"</book>\n");
    const std::string out = RunShell(
        std::string(kSgmlHelpers) +
        "function ParseCommandLine(line, table)\n"
        "  return {SGML = FOLDER .. '/文書.sgm', DSF = FOLDER .. '/本.dsf', DTD = FOLDER .. '/型.dtd'}\n"
        "end\n"
        "function SGMLProjectStart() return Windows end\n"
        // No text of an earlier file dialog to jump to after the load.
        "SETFDLGSEARCHSTRING('')\n"
        "Screen:Answer(6)\n"
        "INITSL()\n"
        "journal()\n"
        "local ok, e = pcall(MAVOPARSECOMMANDLINE, 'line', 2)\n"
        "if not ok then out(tostring(e)) end\n"
        "out(ok, Windows.Count, journal():match('Application%.Quit') or '-')\n"
        "out(Document.Name, Panes.ScreenType, Document.Saved, Document.xovProhibitSaveBackup, Window.Caption or '-')\n"
        "out(Document.SGMLMode, Document.SGML.ErrorCount)\n");
    EXPECT_EQ(out, c.expected);
    std::string boxes;
    for (const auto& box : platform::TakeMessageBoxLog()) boxes += platform::Utf16ToUtf8(box.text);
    EXPECT_EQ(boxes, c.box);
  }
}

}  // namespace
}  // namespace mavo::host

// Which parts of the suite are installed, read once from the settings, and
// whether a file can be converted before it is loaded, as macros ask it by
// name through `mavo script`.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

constexpr char kComponents[] =
    "local KEY = '\\\\Common\\\\SETUP\\\\FileGroupSelection'\n"
    "local function components(t)\n"
    "  pcall(function() Registry:OVRegDelKey(KEY) end)\n"
    "  Registry:OVRegSetAArray(KEY, {[KEY] = t})\n"
    "  forgetInstalled()\n"
    "end\n"
    "local function installed()\n"
    "  local s = ''\n"
    "  for _, f in ipairs({ISINSTALLOFIND, ISINSTALLFINDFILE, ISINSTALLV34, ISINSTALLWORD, ISINSTALLRTF}) do\n"
    "    s = s .. (f() and '1' or '0')\n"
    "  end\n"
    "  return s\n"
    "end\n";

// A missing key counts everything as installed; "5523" answers for the
// file find when "4100" is absent or false; what is read once stays read.
TEST_F(DocumentFilesTest, TheInstalledComponentsAreReadOnceFromTheSettings) {
  const std::string out = RunDocs(std::string(kComponents) +
                                  "out(installed())\n"
                                  "components({['5523'] = true})\n"
                                  "out(installed())\n"
                                  "components({['4100'] = false, ['5523'] = true, ['5510'] = true, ['5511'] = false})\n"
                                  "out(installed())\n"
                                  "components({['4100'] = true, ['5511'] = true})\n"
                                  "out(installed())\n"
                                  "Registry:OVRegSetAArray(KEY, {[KEY] = {['4100'] = false, ['5511'] = false}})\n"
                                  "out(installed())\n"
                                  "components({['4100'] = false, ['5510'] = false})\n"
                                  "out(installed())\n");
  EXPECT_EQ(out, "11111\n11001\n11101\n10011\n10011\n00001\n");
}

// A fourth-release file needs the old-version reader and a short path of
// at most 64 units; a Word file the Word converter; RTF always converts.
// A load of a file that cannot be converted is refused with the window
// left as it was.
TEST_F(DocumentFilesTest, AFileThatCannotBeConvertedIsRefusedBeforeItLoads) {
  const std::string out = RunDocs(std::string(kComponents) +
                                  "local F = FOLDER\n"
                                  "local function named(units) return F .. '/' .. string.rep('x', units - #F - 5) .. '.omd' end\n"
                                  "local p64, p65 = named(64), named(65)\n"
                                  "for _, p in ipairs({p64, p65, F .. '/w.omd'}) do save(p, '旧版') end\n"
                                  "setVersion(p64, 4) setVersion(p65, 4) setVersion(F .. '/w.omd', 6, 'MS Word')\n"
                                  "local f = io.open(F .. '/r.rtf', 'wb') f:write('{\\\\rtf1 abc}') f:close()\n"
                                  "local d = CreateObject('OV.Document.1')\n"
                                  "local function disabled(p) d:Open(p) local r = FILERCONVERTERDISABLED(d) d:Close() return r end\n"
                                  "local function kinds(p) d:Open(p) local r = tostring(ISWORDFILE(d)) .. tostring(ISRTFFILE(d)) d:Close() return r end\n"
                                  "components({['5510'] = true, ['5511'] = false})\n"
                                  "shown()\n"
                                  "out(#p64, disabled(p64), shown(), #p65, disabled(p65), shown() == msg(0x103084A))\n"
                                  "out(disabled(F .. '/w.omd'), shown() == msg(0x103084D), disabled(F .. '/r.rtf'), shown())\n"
                                  "out(kinds(F .. '/w.omd'), kinds(F .. '/r.rtf'), kinds(p64))\n"
                                  "components({['5510'] = false})\n"
                                  "out(disabled(p64), shown() == msg(0x103084D))\n"
                                  "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('今の文書') Document:SaveAs(F .. '/今.omd')\n"
                                  "out(FILERNEWLOAD(p64), shown() == msg(0x103084D), text(), Document.Name)\n");
  EXPECT_EQ(out,
            "64\tfalse\t\t65\ttrue\ttrue\n"
            "true\ttrue\tfalse\t\n"
            "truefalse\tfalsetrue\tfalsefalse\n"
            "true\ttrue\n"
            "2\ttrue\t今の文書\t今.omd\n");
}

}  // namespace
}  // namespace mavo::host

// The tool bars built at start-up through TOOLBOXINITIALIZE: a missing
// tool-box file made from the system project and read back, the visible
// tool bars made with the button size of the screen or the file, the saved
// images shown while the contents wait, and the file's checks: its maker,
// its revision raised, an update refused by a read-only file.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/toolbox_library_reset.h"
#include "platform/system/pause.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// bars(): the host's tool bars as name:number:width:visible:enabled.
// lines(text): the journal's lines since the last look that hold the text.
// tbx(list): a tool-box file of the elements in list ({name, visible,
// fixed, definition}), saved at FOLDER/user.tbx with the given version.
constexpr char kStartupHelpers[] =
    "local function bars()\n"
    "  local t = {}\n"
    "  for i = 1, ToolBars.Count do\n"
    "    local b = ToolBars(i)\n"
    "    t[#t + 1] = b.Name .. ':' .. b.Number .. ':' .. tostring(b.ButtonWidth) .. ':' .. tostring(b.Visible) .. ':' .. tostring(b.Enabled)\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function lines(text)\n"
    "  local t = {}\n"
    "  for l in journal():gmatch('[^|]+') do if l:find(text, 1, true) then t[#t + 1] = l end end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function tbx(list, caption, minor, revision)\n"
    "  local p = Projects:Add('TOOLBOX')\n"
    "  local tb = {}\n"
    "  for i, b in ipairs(list) do\n"
    "    local e = p.Elements:Add(b[1]); e.Location = b[1]; e.TYPE = 5; e.SubType = 3; e.LocationType = 2\n"
    "    e:Get().Definition = b[4] or (b[1] .. '\\n@\\nBUTTON\\tX' .. i .. '\\t24\\t22\\n')\n"
    "    tb[i] = {Name = b[1], Visible = b[2], Fixed = b[3]}\n"
    "  end\n"
    "  caption = caption or {}\n"
    "  caption.CRT = caption.CRT or 'OV Mavo'; caption.ToolBars = caption.ToolBars or tb\n"
    "  p.Caption = caption\n"
    "  p.MajorVersion = 8; p.MinorVersion = minor or 2; p.Revision = revision or 3\n"
    "  p:SaveAs(FOLDER .. '/user.tbx'); p:Close()\n"
    "  SETTOOLBOXFILENAME(FOLDER .. '/user.tbx')\n"
    "end\n"
    "local function dump(v)\n"
    "  if type(v) ~= 'table' then return type(v) .. ':' .. tostring(v) end\n"
    "  local keys = {}\n"
    "  for k in pairs(v) do keys[#keys + 1] = k end\n"
    "  table.sort(keys, function(a, b) if type(a) == type(b) then return a < b end return type(a) == 'number' end)\n"
    "  local t = {}\n"
    "  for _, k in ipairs(keys) do t[#t + 1] = tostring(k) .. '=' .. dump(v[k]) end\n"
    "  return '{' .. table.concat(t, ',') .. '}'\n"
    "end\n";

class ScriptToolBoxStartup : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ResetLibrary();
    platform::SetPauseForTests([this](std::uint32_t ms) { pauses_.push_back(ms); });
  }
  void TearDown() override {
    platform::SetPauseForTests({});
    ResetLibrary();
    MacroScriptTest::TearDown();
  }
  // The tool-box state and the registration check start afresh: the library
  // stays loaded between the cases of a process.
  void ResetLibrary() { testing::ResetToolBoxLibraryState(); }
  std::string RunStartup(const std::string& body) { return RunMacros(std::string(kStartupHelpers) + body); }
  std::string Read(const std::string& name) {
    std::ifstream in(Folder() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::uint32_t> pauses_;
};

// No tool-box file: one is made from the system project, saved once, and the
// set-up runs again on it. The file holds the system's tool bars with their
// contents, its settings and version; only the visible tool bars are made.
TEST_F(ScriptToolBoxStartup, AMissingToolBoxFileIsMadeFromTheSystemProjectAndBuilt) {
  const std::string out = RunStartup(
      "SetScreenSize(1024, 768)\n"
      "SETTOOLBOXFILENAME(FOLDER .. '/new.tbx')\n"
      "journal()\n"
      "out(TOOLBOXINITIALIZE())\n"
      "local j = journal()\n"
      "local saves = {}\n"
      "for l in j:gmatch('[^|]+') do if l:find('Project.Save', 1, true) or l:find('Projects.Add', 1, true) then saves[#saves + 1] = l:gsub(FOLDER:gsub('%p', '%%%0'), 'F') end end\n"
      "out(table.concat(saves, '|'))\n"
      "out(bars())\n"
      "out(GETTOOLBOXGROUPCOUNT(), GETTOOLBOXGROUPNAME(3), GETTOOLBOXGROUPVISIBLE(3), TBX_GETREADTBLVALUE('書式'), TBX_GETREADTBLVALUE('描画'), TBX_GETREADFLAG())\n"
      "out(ToolBars('標準').Controls.Count, ToolBars('標準').Controls(2).Name, ToolBars.DemandStatus, ToolBars('標準').DropPermission == TBX_GETPERMISSION())\n"
      "local p = Projects:Open(FOLDER .. '/new.tbx', 5)\n"
      "out(p.Name, p.MajorVersion, p.MinorVersion, p.Revision, p.Caption.CRT, p.Caption.Status, p.Caption.ToolBars[3].Name)\n"
      "local names = {}\n"
      "for i = 1, p.Elements.Count do local e = p.Elements(i) names[#names + 1] = e.Name .. ':' .. e.TYPE .. e.SubType .. e.LocationType .. ':' .. e.Location end\n"
      "out(table.concat(names, ' '), p.Elements('描画'):Get().Definition:match('^[^\\n]*'))\n"
      "out(TBX_ISTBXFILE(FOLDER .. '/new.tbx'), TBX_ISTBXFILE(FOLDER .. '/none.tbx'))\n");
  EXPECT_EQ(out,
            "0\n"
            "Projects.Add TOOLBOX|Project.SaveAs F/new.tbx|Project.Save F/new.tbx\n"
            "標準:1:27:true:true 書式:2:27:true:true\n"
            "4\t描画\tfalse\ttrue\tfalse\ttrue\n"
            "3\tTB_Copy\t1,標準,1,0,0;2,書式,1,0,1\ttrue\n"
            "TOOLBOX\t8\t2\t3\tOV Mavo\t1,標準,1,0,0;2,書式,1,0,1\t描画\n"
            "標準:532:標準 書式:532:書式 描画:532:描画 グラフ:532:グラフ\t描画\n"
            "0\t-1\n");
}

// The standard tool bar's button size: 19 below 800 pixels of screen, else
// 27, the file's "Size" over both; the bars before it keep their own, those
// after take it. A status of "Init" leaves the host's layout alone.
TEST_F(ScriptToolBoxStartup, TheButtonSizeFollowsTheScreenOrTheFileFromTheStandardBarOn) {
  struct Case {
    int width;
    const char* size;
    const char* bars;
  };
  const Case cases[] = {
      {640, "nil", "書式:1:27:true:true 標準:1:19:true:true 描画:3:19:true:true"},
      {1024, "nil", "書式:1:27:true:true 標準:1:27:true:true 描画:3:27:true:true"},
      {640, "23", "書式:1:27:true:true 標準:1:23:true:true 描画:3:23:true:true"},
  };
  for (const Case& c : cases) {
    const std::string out = RunStartup(
        "SetScreenSize(" + std::to_string(c.width) + ", 600)\n"
        "tbx({{'書式', true, false, '書式\\n@\\tButtonWidth=i27;\\nBUTTON\\tA\\t24\\t22\\n'}, {'標準', true, true},\n"
        "  {'描画', true, false}, {'隠し', false, false}}, {Size = " + std::string(c.size) + ", Status = 'Init'})\n"
        "ToolBars.DemandStatus = 'before'\n"
        "out(TOOLBOXINITIALIZE(), bars(), ToolBars.DemandStatus)\n"
        "out(GETTOOLBOXGROUPNAME(4), TBX_GETIDFROMNAME('描画'), TBX_GETREADTBLVALUE('隠し'))\n");
    EXPECT_EQ(out, std::string("0\t") + c.bars + "\tbefore\n隠し\t3\tfalse\n") << c.width << " " << c.size;
  }
}

// A file that is there but is no tool-box file of this product, or cannot
// be read, gives 0x010321A4 and builds nothing; a wrong version 0x010321A2.
TEST_F(ScriptToolBoxStartup, AnUnusableToolBoxFileIsRefusedWithItsMessageNumber) {
  std::ofstream(Folder() + "/text.tbx") << "not a project\n";
  const std::string out = RunStartup(
      "SETTOOLBOXFILENAME(FOLDER .. '/text.tbx')\n"
      "out(string.format('%08X', TOOLBOXINITIALIZE()), ToolBars.Count)\n"
      "tbx({{'標準', true, true}}, {CRT = 'Mavo'})\n"
      "out(string.format('%08X', TOOLBOXINITIALIZE()), ToolBars.Count)\n"
      "tbx({{'標準', true, true}}, nil, 2, 4)\n"
      "out(string.format('%08X', TOOLBOXINITIALIZE()), string.format('%08X', TBX_ISTBXFILE(FOLDER .. '/user.tbx')))\n"
      "local p = Projects:Add('OTHER'); p:SaveAs(FOLDER .. '/other.tbx')\n"
      "out(string.format('%08X', TBX_ISTBXFILE(FOLDER .. '/other.tbx')))\n");
  EXPECT_EQ(out, "010321A4\t0\n010321A4\t0\n010321A2\t010321A2\n010321A4\n");
  EXPECT_EQ(Read("text.tbx"), "not a project\n");
}

// A file of the second revision is raised to the third and saved even by a
// check that updates nothing; an older minor version on a read-only file
// stops the update with the file open again read-only.
TEST_F(ScriptToolBoxStartup, ASecondRevisionIsRaisedAndAReadOnlyFileRefusesItsUpdate) {
  const std::string out = RunStartup(
      "tbx({{'標準', true, true}}, nil, 2, 2)\n"
      "journal()\n"
      "out(TBX_ISTBXFILE(FOLDER .. '/user.tbx'), Projects:Open(FOLDER .. '/user.tbx', 5).Revision)\n"
      "out((lines('Project'):gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n"
      "tbx({{'標準', true, true}}, nil, 1, 3)\n"
      "os.execute('chmod 444 ' .. FOLDER .. '/user.tbx')\n"
      "journal()\n"
      "out(string.format('%08X', TOOLBOXINITIALIZE()), (lines('Project'):gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n"
      "os.execute('chmod 644 ' .. FOLDER .. '/user.tbx')\n"
      "out(Projects:Open(FOLDER .. '/user.tbx', 5).MinorVersion)\n");
  EXPECT_EQ(out,
            "0\t3\n"
            "Projects.Open F/user.tbx 5|Project.Close F/user.tbx|Projects.Open F/user.tbx 0|Project.Save F/user.tbx|"
            "Project.Close F/user.tbx|Projects.Open F/user.tbx 5|Project.Close F/user.tbx|Projects.Open F/user.tbx 5\n"
            "010321A5\tProjects.Open F/user.tbx 5|Project.Close F/user.tbx|Projects.Open F/user.tbx 5|"
            "Project.Close F/user.tbx\n"
            "1\n");
}

// A file that kept its images shows its visible tool bars from them, the
// standard one hidden and disabled when it is not visible, the other hidden
// ones not at all; each image bar counts. A file whose images another
// process holds is tried four times, a second apart, then left unloaded.
TEST_F(ScriptToolBoxStartup, SavedImagesShowTheVisibleBarsAndABusyImageIsTriedFourTimes) {
  const std::string body =
      "SetScreenSize(1024, 768)\n"
      "local p = Projects:Add('TOOLBOX')\n"
      "for i, n in ipairs({'標準', '書式', '描画', '図形'}) do\n"
      "  local e = p.Elements:Add(n); e.Location = n\n"
      "  local bar = ToolBars:DemandAdd('tmp' .. i, 10 + i)\n"
      "  bar.Controls:Add('BUTTON', n .. 'の釦', 24, 22, 0).IconName = n\n"
      "  bar:WriteTo(e:Get()); bar:xovSaveImage(e:Get())\n"
      "end\n"
      "for i = 1, 4 do ToolBars:Remove(1) end\n"
      "p.Caption = {CRT = 'OV Mavo', ImageSave = true, Status = '標準,0',\n"
      "  ToolBars = {{Name = '標準', Visible = false, Fixed = true}, {Name = '書式', Visible = true}, {Name = '描画', Visible = false}, {Name = '図形', Visible = true}}}\n"
      "p.MajorVersion = 8; p.MinorVersion = 2; p.Revision = 3\n"
      "p:SaveAs(FOLDER .. '/user.tbx'); p:Close()\n"
      "SETTOOLBOXFILENAME(FOLDER .. '/user.tbx')\n"
      "journal()\n"
      "out(TOOLBOXINITIALIZE(), bars(), TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG(), ToolBars.DemandStatus)\n"
      "out(ToolBars('書式').ImageMode, ToolBars('書式').Controls.Count, ToolBars('図形').ImageMode, #lines('xovLoadImage'):gsub('[^|]', ''))\n";
  EXPECT_EQ(RunStartup(body),
            "0\t標準:1:nil:false:false 書式:2:nil:true:true 図形:4:nil:true:true\t2\tfalse\t標準,0\n"
            "true\t1\ttrue\t1\n");
  EXPECT_TRUE(pauses_.empty());
  ResetLibrary();
  std::ofstream(Folder() + "/user.tbx.images.lock") << "";
  EXPECT_EQ(RunStartup(body),
            "0\t標準:1:nil:false:false 書式:2:nil:true:true 図形:4:nil:true:true\t2\tfalse\t標準,0\n"
            "false\t0\tfalse\t7\n");
  EXPECT_EQ(pauses_, std::vector<std::uint32_t>(6, 1000));
}

// The save at quit writes every tool bar read in: a renamed one under its
// new name (its old element and area gone), the graph bar recorded hidden,
// a bar never read in left as the file has it; the settings take the
// states, the layout, the image flag with the button size and the hints.
// The file read back by a second start builds the saved bars.
TEST_F(ScriptToolBoxStartup, TheSaveWritesTheBarsReadInAndASecondStartBuildsThem) {
  const std::string setUp =
      "SetScreenSize(1024, 768)\n"
      "tbx({{'標準', true, true}, {'書式', true, false}, {'グラフ', true, false}, {'描画', false, false}})\n"
      "out(TOOLBOXINITIALIZE(), bars())\n"
      "local f = ToolBars('書式')\n"
      "f.Name = 'マイ書式'; SETTOOLBOXGROUPNAME(2, 'マイ書式')\n"
      "ToolBars('標準').Controls:Add('BUTTON', '新しい釦', 24, 22, 0)\n"
      "ToolBars.DemandStatus = '標準,1;マイ書式,1'\n";
  const std::string out = RunStartup(
      setUp +
      "journal()\n"
      "out(TBX_SAVETOOLBOX(1), (lines('DeleteArea'):gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n"
      "local p = Projects:Open(FOLDER .. '/user.tbx', 5)\n"
      "local names = {}\n"
      "for i = 1, p.Elements.Count do names[#names + 1] = p.Elements(i).Name end\n"
      "local c = p.Caption\n"
      "out(table.concat(names, ' '), dump(p.Elements('マイ書式').Tag), p.Elements('標準').Tag == nil)\n"
      "out(dump(c.ToolBars))\n"
      "out(c.Status, c.ImageSave, c.Size, c.Hint, c.VisibleTable == nil, p:GetArea('書式').Definition)\n"
      "out(p.Elements('描画'):Get().Definition == '描画\\n@\\nBUTTON\\tX4\\t24\\t22\\n', p.Elements('マイ書式'):Get().Image ~= nil)\n"
      "out(TBX_SAVETOOLBOX(0), Projects:Open(FOLDER .. '/user.tbx', 5).Caption.ImageSave, Projects:Open(FOLDER .. '/user.tbx', 5).Caption.Size)\n"
      "for i = ToolBars.Count, 1, -1 do ToolBars:Remove(i) end\n"
      "out(TOOLBOXINITIALIZE(), bars(), ToolBars('標準').Controls(2).Name, GETTOOLBOXGROUPNAME(4), TBX_GETIDFROMNAME('グラフ'))\n"
      "SETTOOLBOXFILENAME(FOLDER .. '/none.tbx')\n"
      "out(TBX_SAVETOOLBOX(1))\n");
  EXPECT_EQ(out,
            "0\t標準:1:27:true:true 書式:2:27:true:true グラフ:3:27:true:true\n"
            "0\tProject.DeleteArea 書式\n"
            "標準 グラフ 描画 マイ書式\t{ID=number:2,Name=string:マイ書式,Visible=boolean:true}\ttrue\n"
            "{1={Fixed=boolean:true,Name=string:標準,Visible=boolean:true},"
            "2={Fixed=boolean:false,Name=string:マイ書式,Visible=boolean:true},"
            "3={Fixed=boolean:false,Name=string:グラフ,Visible=boolean:false},"
            "4={Fixed=boolean:false,Name=string:描画,Visible=boolean:false}}\n"
            "標準,1;マイ書式,1\ttrue\t27\tfalse\ttrue\tnil\n"
            "true\ttrue\n"
            "0\tfalse\tnil\n"
            "0\t標準:1:27:true:true マイ書式:2:27:true:true\t新しい釦\tマイ書式\t3\n"
            "1\n");
}

// The rebuild removes every tool bar with its layout information and builds
// them again from the file, then refreshes every control's state.
TEST_F(ScriptToolBoxStartup, TheRebuildRemovesEveryBarAndBuildsThemAgainFromTheFile) {
  const std::string out = RunStartup(
      "SetScreenSize(1024, 768)\n"
      "tbx({{'標準', true, true}, {'書式', true, false}, {'描画', false, false}})\n"
      "out(TOOLBOXINITIALIZE(), bars())\n"
      "ToolBars('標準').Controls:Add('BUTTON', '保存しない釦', 24, 22, 0)\n"
      "ToolBars:DemandAdd('臨時', 7)\n"
      "journal()\n"
      "out(err(TBX_CHANGETOOLBOX), bars(), ToolBars('標準').Controls.Count, TBX_GETREADFLAG())\n"
      "local t = {}\n"
      "for l in journal():gmatch('[^|]+') do if l:find('ToolBars.Re', 1, true) then t[#t + 1] = l end end\n"
      "out(table.concat(t, '|'))\n");
  EXPECT_EQ(out,
            "0\t標準:1:27:true:true 書式:2:27:true:true\n"
            "ok false\t標準:1:27:true:true 書式:2:27:true:true\t1\ttrue\n"
            "ToolBars.Remove 1|ToolBars.RemoveInfo 1|ToolBars.Remove 1|ToolBars.RemoveInfo 2|ToolBars.Remove 1|"
            "ToolBars.RemoveInfo 0|ToolBars.ResetID\n");
}

// A file without the tool bars' list (the layout before it) takes each
// element's tag as its record: a tag without a number takes the element's
// position, and the first element's status is the layout's.
TEST_F(ScriptToolBoxStartup, AFileWithoutTheListTakesItsElementsTags) {
  const std::string out = RunStartup(
      "SetScreenSize(1024, 768)\n"
      "local p = Projects:Add('TOOLBOX')\n"
      "local tags = {{'標準', {Name = '標準', Visible = true, Status = '標準,2'}}, {'書式', {Name = '書式', Visible = true, ID = 5}},\n"
      "  {'描画', {Name = '描画', Visible = false, ID = 6}}}\n"
      "for _, t in ipairs(tags) do\n"
      "  local e = p.Elements:Add(t[1]); e.Location = t[1]; e.Tag = t[2]\n"
      "  e:Get().Definition = t[1] .. '\\n@\\nBUTTON\\tB\\t24\\t22\\n'\n"
      "end\n"
      "p.Caption = {CRT = 'OV Mavo'}; p.MajorVersion = 8; p.MinorVersion = 2; p.Revision = 3\n"
      "p:SaveAs(FOLDER .. '/user.tbx'); p:Close()\n"
      "SETTOOLBOXFILENAME(FOLDER .. '/user.tbx')\n"
      "out(TOOLBOXINITIALIZE(), bars(), ToolBars.DemandStatus)\n"
      "out(TBX_GETIDFROMNAME('標準'), TBX_GETIDFROMNAME('書式'), TBX_GETIDFROMNAME('描画'), dump(TBX_GETTEST()[1]))\n");
  EXPECT_EQ(out,
            "0\t標準:1:27:true:true 書式:5:27:true:true\t標準,2\n"
            "1\t5\t6\t{ID=number:1,Name=string:標準,ORG=string:標準,Visible=boolean:true}\n");
}

// A file of an older minor version is brought up to date: the tool bars
// the system has and the file lacks are added with their contents, a bar
// the system leaves empty and unfixed is not, and the file is saved as 8.2
// without its images.
TEST_F(ScriptToolBoxStartup, AnOlderFileGetsTheSystemsMissingToolBars) {
  const std::string out = RunStartup(
      "SetScreenSize(1024, 768)\n"
      "local sys = Projects.SystemCurrent.Caption\n"
      "sys.ToolBars[5] = {Name = '空', Visible = false, Fixed = false}\n"
      "Projects.SystemCurrent.Caption = sys\n"
      "tbx({{'標準', true, true}, {'書式', true, false}}, {ImageSave = true, Status = '1,標準;2,書式'}, 1, 3)\n"
      "journal()\n"
      "out(TOOLBOXINITIALIZE(), bars())\n"
      "local p = Projects:Open(FOLDER .. '/user.tbx', 5)\n"
      "local names = {}\n"
      "for i = 1, p.Elements.Count do names[#names + 1] = p.Elements(i).Name end\n"
      "local list = {}\n"
      "for k, v in pairs(p.Caption.ToolBars) do list[#list + 1] = k .. '=' .. v.Name end\n"
      "table.sort(list)\n"
      "out(table.concat(names, ' '), table.concat(list, ' '), p.MinorVersion, p.Caption.ImageSave)\n"
      "out(p.Elements('グラフ'):Get().Definition:match('^[^\\n]*'), p.Elements('グラフ').SubType, lines('RemoveInfo'))\n");
  EXPECT_EQ(out,
            "0\t標準:1:27:true:true 書式:2:27:true:true\n"
            "標準 書式 描画 グラフ\t1=標準 2=書式 3=描画 4=グラフ\t2\tfalse\n"
            "グラフ\t3\tToolBars.RemoveInfo 5\n");
}

// A macro file named that is not there is made empty by a new macro
// collection of the host's before it is taken.
TEST_F(ScriptToolBoxStartup, AMissingMacroFileIsMadeEmptyByANewCollection) {
  const std::string out = RunStartup(
      "out(err(SETMACROFILENAME, FOLDER .. '/新しい.omf'))\n"
      "local f = io.open(FOLDER .. '/新しい.omf', 'rb')\n"
      "out(f ~= nil, f and #f:read('a') > 0)\n");
  EXPECT_EQ(out, "ok 0\n" "true\ttrue\n");
}

// Started with the option "P", the save writes nothing.
TEST_F(ScriptToolBoxStartup, StartedWithThePrintOptionTheSaveWritesNothing) {
  void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto* setP = reinterpret_cast<void (*)(std::int32_t)>(::dlsym(library, "_ZN4mavo7mavolib15SetStartOptionPEi"));
  ASSERT_NE(setP, nullptr);
  const std::string out = RunStartup(
      "tbx({{'標準', true, true}})\n"
      "out(TOOLBOXINITIALIZE())\n"
      "ToolBars('標準').Controls:Add('BUTTON', '新しい釦', 24, 22, 0)\n");
  const std::string before = Read("user.tbx");
  setP(1);
  const std::string saved = RunStartup("SETTOOLBOXFILENAME(FOLDER .. '/user.tbx')\nout(TBX_SAVETOOLBOX(1))\n");
  setP(0);
  ::dlclose(library);
  EXPECT_EQ(out, "0\n");
  EXPECT_EQ(saved, "0\n");
  EXPECT_EQ(Read("user.tbx"), before);
}

}  // namespace
}  // namespace mavo::host

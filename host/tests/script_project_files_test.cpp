// The host's project files as the menu and tool-box rooms use them: a new
// project saved under a path, its settings array, version, elements with
// their tags and locations and its data areas read back whole by a second
// open; a tool bar written into an area and read back exactly, its saved
// images shown until it leaves the image mode; the failures of a save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// fail(f, ...): the class and number of the error f raised, or "ok".
// dump(v): a value with its arrays' keys in order, nested in braces.
constexpr char kHelpers[] =
    "local function fail(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok' end\n"
    "  return string.format('%s %s %08X', e.class, tostring(e.number), e.code)\n"
    "end\n"
    "local function dump(v)\n"
    "  if type(v) ~= 'table' then return type(v) .. ':' .. tostring(v) end\n"
    "  local keys = {}\n"
    "  for k in pairs(v) do keys[#keys + 1] = k end\n"
    "  table.sort(keys, function(a, b)\n"
    "    if type(a) == type(b) then return a < b end\n"
    "    return type(a) == 'number'\n"
    "  end)\n"
    "  local t = {}\n"
    "  for _, k in ipairs(keys) do t[#t + 1] = tostring(k) .. '=' .. dump(v[k]) end\n"
    "  return '{' .. table.concat(t, ',') .. '}'\n"
    "end\n";

class ScriptProjectFiles : public MacroScriptTest {
 protected:
  std::string RunFiles(const std::string& body) { return RunMacros(std::string(kHelpers) + body); }
  std::string Read(const std::string& name) {
    std::ifstream in(Folder() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Everything a project holds comes back from its file: the name, the
// settings array with nested arrays of numbers, texts, truth values and
// fractions, the version, each element's tag, type and location, and the
// areas an element's Get and the project's GetArea reach.
TEST_F(ScriptProjectFiles, ANewProjectSavedUnderAPathReadsBackWhole) {
  const std::string out = RunFiles(
      "local p = Projects:Add('TOOLBOX')\n"
      "p.Caption = {CRT = 'OV Mavo', ImageSave = true, Size = 27, Scale = 1.25,\n"
      "  ToolBars = {[1] = {Name = '標準', Visible = true, Fixed = true}, [4] = {Name = 'タブ\\t改行\\n', Visible = false}},\n"
      "  Status = '標準,1,0,0;書式,1,0,1', Empty = {}}\n"
      "p.MajorVersion = 8; p.MinorVersion = 2; p.Revision = 3\n"
      "local e = p.Elements:Add('標準')\n"
      "e.TYPE = 5; e.SubType = 3; e.LocationType = 2; e.Location = '標準'\n"
      "e.Tag = {Name = '標準', Visible = true, ID = 1}\n"
      "e:Get().Definition = '標準\\n@\\nBUTTON\\tTB_Copy\\t24\\t22\\n'\n"
      "local moved = p.Elements:Add('別名')\n"
      "moved.Location = 'どこか'\n"
      "p:GetArea('どこか').Definition = '中身'\n"
      "p:GetArea('孤立').Definition = '残る'\n"
      "out(p.FILENAME, p.Elements.Count)\n"
      "p:SaveAs(FOLDER .. '/tool.tbx'); p:Close()\n"
      "local q = Projects:Open(FOLDER .. '/tool.tbx', 5)\n"
      "out(q.Name, q.MajorVersion, q.MinorVersion, q.Revision, q.ReadOnly, q.Elements.Count)\n"
      "out(dump(q.Caption))\n"
      "local a = q.Elements('標準')\n"
      "out(a.Name, a.TYPE, a.SubType, a.LocationType, a.Location, dump(a.Tag))\n"
      "out(a:Get().Definition == '標準\\n@\\nBUTTON\\tTB_Copy\\t24\\t22\\n', q.Elements(2):Get().Definition,\n"
      "  q:GetArea('孤立').Definition, q.Elements(2).Tag == nil)\n");
  EXPECT_EQ(out,
            "\t2\n"
            "TOOLBOX\t8\t2\t3\t5\t2\n"
            "{CRT=string:OV Mavo,Empty={},ImageSave=boolean:true,Scale=number:1.25,Size=number:27,"
            "Status=string:標準,1,0,0;書式,1,0,1,ToolBars={1={Fixed=boolean:true,Name=string:標準,Visible=boolean:true},"
            "4={Name=string:タブ\t改行\n,Visible=boolean:false}}}\n"
            "標準\t5\t3\t2\t標準\t{ID=number:1,Name=string:標準,Visible=boolean:true}\n"
            "true\t中身\t残る\ttrue\n");
}

// A removed element and a deleted area are gone from the saved file; a
// system element's Output fills a new element of the file; a project opened
// for reading refuses its Save and leaves the file as it was.
TEST_F(ScriptProjectFiles, RemovedElementsAndAreasLeaveTheFileAndAReadOnlyProjectRefusesToSave) {
  const std::string out = RunFiles(
      "local p = Projects:Add('TOOLBOX')\n"
      "for _, n in ipairs({'標準', '書式', '描画'}) do\n"
      "  local e = p.Elements:Add(n); e.Location = n\n"
      "  Projects.SystemCurrent.Elements(n):Output(e:Get())\n"
      "end\n"
      "p:SaveAs(FOLDER .. '/tool.tbx')\n"
      "p.Elements:Remove('書式'); p:DeleteArea('書式'); p:Save()\n"
      "local q = Projects:Open(FOLDER .. '/tool.tbx', 1)\n"
      "out(q.Elements.Count, q.Elements(1).Name, q.Elements(2).Name, fail(function() return q.Elements('書式') end))\n"
      "out(q.Elements('描画'):Get().Definition:match('^[^\\n]*'), q:GetArea('書式').Definition)\n"
      "q.Elements:Remove('描画')\n"
      "out(fail(function() q:Save() end))\n"
      "out(Projects:Open(FOLDER .. '/tool.tbx', 0).Elements.Count)\n"
      "local r = Projects:Add('X')\n"
      "out(fail(function() r:SaveAs(FOLDER .. '/none/x.tbx') end))\n");
  EXPECT_EQ(out,
            "2\t標準\t描画\tElementError 0 8002000B\n"
            "描画\tnil\n"
            "PermissionError 351 80030005\n"
            "2\n"
            "NotFoundError 321 80030003\n");
  EXPECT_EQ(Read("tool.tbx").find("書式"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/tool.tbx.new"));
}

// A tool bar's caption, settings, font and controls with their values come
// back exactly from its area; its image keeps only the controls' looks, and
// a bar shown from it stays in image mode until told to leave it. A file
// another process holds refuses the image as busy.
TEST_F(ScriptProjectFiles, AToolBarRoundTripsExactlyAndItsImageShowsItUntilItsDefinitionIsRead) {
  const std::string out = RunFiles(
      "local function shape(bar)\n"
      "  local t = {bar.Caption, tostring(bar.ButtonWidth), tostring(bar.ButtonHeight), tostring(bar.HIntMode),\n"
      "    tostring(bar.DragMode), tostring(bar.Font.Name), tostring(bar.Font.Size), tostring(bar.Font.Bold)}\n"
      "  for i = 1, bar.Controls.Count do\n"
      "    local c = bar.Controls(i)\n"
      "    t[#t + 1] = c.ControlType .. ':' .. c.Name .. ':' .. c.Width .. ':' .. c.IconName .. ':' .. c.TagNumber .. ':' .. c.HintText\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "local bar = ToolBars:DemandAdd('標準', 1)\n"
      "bar.Caption = '標準\\tの道具'; bar.ButtonWidth = 19; bar.ButtonHeight = 18; bar.HIntMode = 2; bar.DragMode = 1\n"
      "bar.Font.Name = 'ＭＳ Ｐゴシック'; bar.Font.Size = 9; bar.Font.Bold = false\n"
      "for i = 1, 30 do\n"
      "  local c = bar.Controls:Add('BUTTON', 'B' .. i, 24, 22, 0)\n"
      "  c.IconName = 'アイコン' .. i; c.TagNumber = tostring(i); c.HintText = 'ヒント\\n' .. i\n"
      "end\n"
      "local p = Projects:Add('TOOLBOX')\n"
      "bar:WriteTo(p:GetArea('標準')); bar:xovSaveImage(p:GetArea('標準'))\n"
      "p:SaveAs(FOLDER .. '/tool.tbx')\n"
      "local q = Projects:Open(FOLDER .. '/tool.tbx', 5)\n"
      "local other = ToolBars:DemandAdd('写し', 2)\n"
      "other:ReadFrom(q:GetArea('標準'))\n"
      "out(shape(other) == shape(bar), other.ImageMode, other.Controls.Count)\n"
      "local shown = ToolBars:DemandAdd('画像', 3)\n"
      "shown:xovLoadImage(q:GetArea('標準'))\n"
      "local c = shown.Controls(30)\n"
      "out(shown.ImageMode, shown.Controls.Count, shown.ButtonWidth, c.IconName, c.TagNumber == '', c.HintText == '')\n"
      "shown:ReadFrom(q:GetArea('標準')); shown:xovLeaveImageMode()\n"
      "out(shown.ImageMode, shape(shown) == shape(bar))\n"
      "out(fail(function() ToolBars:DemandAdd('空', 4):xovLoadImage(q:GetArea('無い')) end))\n"
      "io.open(FOLDER .. '/tool.tbx.lock', 'w'):close()\n"
      "out(fail(function() ToolBars('空'):xovLoadImage(q:GetArea('標準')) end), ToolBars('空').ImageMode)\n");
  EXPECT_EQ(out,
            "true\tfalse\t30\n"
            "true\t30\t19\tアイコン30\ttrue\ttrue\n"
            "false\ttrue\n"
            "RuntimeError nil 80004005\n"
            "BusyError nil 80030020\tfalse\n");
}

}  // namespace
}  // namespace mavo::host

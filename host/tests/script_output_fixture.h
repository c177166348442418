#pragma once
// A control job run from a script whose out() lines are collected: the
// tests compare what the script printed.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/script/script_engine.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/message_box.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host::testing {

// range(unit, row, column, row, column): a range made in range mode from one
// caret place to another, by the moves a user makes; needs doc and cur.
inline constexpr char kMakeRange[] =
    "local function range(unit, row1, col1, row2, col2)\n"
    "  cur.Row = row1; cur.Column = col1\n"
    "  doc.RangeMode = 1\n"
    "  doc.UnitRange = unit\n"
    "  doc:StartRange()\n"
    "  if row2 > row1 then cur:Down(row2 - row1) end\n"
    "  if col2 > col1 then cur:Right(col2 - col1) end\n"
    "  local r = doc.Ranges:Add()\n"
    "  doc.RangeMode = 0\n"
    "  return r\n"
    "end\n";

// pieces(doc): the rows (位置Ｙ) and half columns (位置Ｘ) of the start and
// end of every free line and brace of a document's text (the script's
// Control's without doc), as "Y,X-Y,X" per piece, the lines' list, then
// the braces' ('-' for a list not given).
inline constexpr char kPiecesOf[] =
    "local function pieces(d)\n"
    "  local p = (d or Control.Document).Present\n"
    "  local function ends(name)\n"
    "    local l = p[name](p)\n"
    "    if type(l) ~= 'table' then return '-' end\n"
    "    local t = {}\n"
    "    for _, e in ipairs(l) do\n"
    "      t[#t + 1] = e['始点位置Ｙ'] .. ',' .. e['始点位置Ｘ'] .. '-' .. e['終点位置Ｙ'] .. ',' .. e['終点位置Ｘ']\n"
    "    end\n"
    "    return table.concat(t, ' ')\n"
    "  end\n"
    "  return ends('xovGetDiagonalsInText') .. ' | ' .. ends('xovGetParenthesesInText')\n"
    "end\n";

// change(styles, s, replace): IPageStyles.Change with its 41 arguments as
// the page style s shows them, those of the positions in replace replaced.
inline constexpr char kChangePageStyle[] =
    "local GETTERS = {'StyleName', 'PaperName', 'TextFlow', 'ColumnType', 'CharCount', 'LineCount',\n"
    "  'CharPitch', 'LinePitch', false, 'PaperWidth', 'PaperHeight', 'TopMargin', 'BottomMargin',\n"
    "  'LeftMargin', 'RightMargin', 'CenterMargin', 'DoublePrint', 'StartPage', 'SpreadPrint',\n"
    "  'Justification', 'Wordwrap', 'Hyphenation', 'HyphenationMargin', 'Abhesion', 'JESpace',\n"
    "  'ForbiddenMode', 'HangingMode', 'PackingMode', 'ParenOverlap', 'BasePosition', 'TabWidth',\n"
    "  'TabUnit', 'AutoExpand', 'BlockColumnGap', 'BlockColumnLine', 'Block2CharGap',\n"
    "  'Block2CharPitch', 'Block2CharCount', 'Block3CharGap', 'Block3CharPitch', 'Block3CharCount'}\n"
    "local function change(styles, s, replace)\n"
    "  local v = {}\n"
    "  for i, name in ipairs(GETTERS) do\n"
    "    local x = name and s[name] or 0\n"
    "    if x == true then x = 1 elseif x == false then x = 0 end\n"
    "    v[i] = x\n"
    "  end\n"
    "  for k, x in pairs(replace) do v[k + 1] = x end\n"
    "  return styles:Change(table.unpack(v, 1, #GETTERS))\n"
    "end\n";

// styleFrom(page, key): the page style of key given to the text from the
// start of the page on, as a user selects from there to the end; needs doc
// and cur.
inline constexpr char kStyleFrom[] =
    "local function styleFrom(page, key)\n"
    "  cur.Page = page\n"
    "  cur.OnSelectRange = 1\n"
    "  cur:JumpEnd()\n"
    "  doc.Ranges:Add():ChangePageStyle(key)\n"
    "  cur.OnSelectRange = 0\n"
    "  doc.Ranges:Release(2)\n"
    "end\n";

// text(doc): the document's text (the control's without doc), paragraph by
// paragraph, joined by '/'.
inline constexpr char kTextOf[] =
    "local function text(doc)\n"
    "  doc = doc or Control.Document\n"
    "  doc.Edit:SelectAll(1, false)\n"
    "  local r = doc.Ranges:Add()\n"
    "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
    "  doc.Ranges:Release(2)\n"
    "  return s\n"
    "end\n";

// rows(n): the sides lines 1..n carry, as the present position reports them:
// four digits each for the upper and lower vertical halves, the centre and
// the lower boundary line; '-' for a line without ruled lines. Needs cur.
inline constexpr char kRuledRowsOf[] =
    "local function rows(n)\n"
    "  local t = {}\n"
    "  for r = 1, n do\n"
    "    cur.Row = r; cur.Column = 1\n"
    "    local s = Control.Document.Present.KeisenLineStatus\n"
    "    if type(s) ~= 'table' then t[#t + 1] = '-' else\n"
    "      local d = ''\n"
    "      for i = 1, 4 do d = d .. (s[i] and '1' or '0') end\n"
    "      t[#t + 1] = d\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

// note(row, column, words): a footnote made at the place, its text typed;
// the caret is left back in the main text.
inline constexpr char kNoteAt[] =
    "local function note(row, column, words)\n"
    "  cur.Row = row; cur.Column = column; ed:InsertFootnote('', -1)\n"
    "  cur.Row = row; cur.Column = column; cur:JumpFootnote(); ed:Insert(words)\n"
    "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
    "end\n";

// bytes(path): a file's bytes, control and high bytes written <XX>.
inline constexpr char kBytesOf[] =
    "local function bytes(path)\n"
    "  local f = io.open(path, 'rb')\n"
    "  if not f then return '<none>' end\n"
    "  local b = f:read('a')\n"
    "  f:close()\n"
    "  return (b:gsub('[%z\\1-\\31\\128-\\255]', function(c)\n"
    "    return string.format('<%02X>', c:byte()) end))\n"
    "end\n";

class ScriptOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    // A box an earlier case of the process showed is not this case's.
    static_cast<void>(platform::TakeMessageBoxLog());
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  // Runs the script under the chunk name; answers what it printed through out().
  // more: further globals a test gives its script.
  std::string Run(const std::string& script, const char* chunk,
                  const std::function<void(lua_State*)>& more = nullptr) {
    std::string error;
    output_.clear();
    const bool ok = RunControlJob(script, chunk,
                                  [this, &more](lua_State* L) {
                                    lua_pushlightuserdata(L, &output_);
                                    lua_pushcclosure(L, Out, 1);
                                    lua_setglobal(L, "out");
                                    if (more) more(L);
                                  },
                                  error);
    EXPECT_TRUE(ok) << error;
    return output_;
  }
  // The test's own folder, for the files a script saves.
  const std::string& Folder() const { return home_.folder(); }
  // A document holds the file it loads, so a test loads its own copy of a
  // stored document: tests in other processes then find theirs free.
  std::string CopyOfStored(const char* name) const {
    const std::filesystem::path to = std::filesystem::path(Folder()) / name;
    std::filesystem::copy_file(std::filesystem::path(mavo::TestSourceDir()) / "host/tests/data" / name, to,
                               std::filesystem::copy_options::overwrite_existing);
    return to.string();
  }

 private:
  static int Out(lua_State* L) {
    auto* out = static_cast<std::string*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
      if (i > 1) out->push_back('\t');
      out->append(luaL_tolstring(L, i, nullptr));
      lua_pop(L, 1);
    }
    out->push_back('\n');
    return 0;
  }
  platform::TempSettingsHome home_;
  std::string output_;
};

}  // namespace mavo::host::testing

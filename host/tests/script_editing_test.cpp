// The editing objects as a script reaches them: every member of Edit and
// Cursor that has a handler answers by name, the typing members are methods,
// and the cursor's moves answer from the caret's real state.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/script/lua_binding.h"
#include "host/script/script_engine.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using namespace platform;

// MemberNames(obj): the names of the members of obj's class that have a
// handler, each as {name, isMethod}.
int MemberNames(lua_State* L) {
  MacroValueRecord v{};
  v.tag = kTagEmpty;
  if (Failed(ToMacroValue(L, 1, v, false)) || MacroTypeOf(v.tag) != kMacroObject || !v.payload.object) {
    MacroClearPayload(v);
    return luaL_error(L, "MemberNames: not an object");
  }
  const UvraClassInfo* info = v.payload.object->GetClassInfo();
  lua_newtable(L);
  int n = 0;
  for (std::uint32_t i = 0; info && i < info->memberCount; ++i) {
    const UvraMember& m = info->members[i];
    if (!m.get) continue;
    lua_createtable(L, 2, 0);
    std::string name;
    for (char16_t c : m.name->View()) name.push_back(static_cast<char>(c));
    lua_pushstring(L, name.c_str());
    lua_rawseti(L, -2, 1);
    lua_pushboolean(L, m.kind == kUvraKindMethod);
    lua_rawseti(L, -2, 2);
    lua_rawseti(L, -2, ++n);
  }
  MacroClearPayload(v);
  return 1;
}

class ScriptEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServer(ProgramFolder() + "/libovmavo.so"), S_OK);
  }
  void TearDown() override { FreeUnusedLibraries(); }
  // Runs the script with Control and MemberNames; what it prints through out() is answered.
  std::string Run(const std::string& script) {
    std::string error;
    output_.clear();
    const bool ok = RunControlJob(script, "=editing",
                                  [this](lua_State* L) {
                                    lua_pushcfunction(L, MemberNames);
                                    lua_setglobal(L, "MemberNames");
                                    lua_pushlightuserdata(L, &output_);
                                    lua_pushcclosure(L, Out, 1);
                                    lua_setglobal(L, "out");
                                  },
                                  error);
    EXPECT_TRUE(ok) << error;
    return output_;
  }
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
  TempSettingsHome home_;
  std::string output_;
};

using testing::kTextOf;

TEST_F(ScriptEditing, EveryMemberWithAHandlerAnswersByName) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('abc def\\nghi')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local objects = {Edit = doc.Edit, Cursor = doc.Cursor, Ranges = doc.Ranges, Range = doc.Ranges:Add()}\n"
      "for _, owner in ipairs({'Edit', 'Cursor', 'Range', 'Ranges'}) do\n"
      "  local obj = objects[owner]\n"
      "  for _, m in ipairs(MemberNames(obj)) do\n"
      "    local name, method = m[1], m[2]\n"
      "    local ok, e = pcall(function() if method then return obj[name](obj) end return obj[name] end)\n"
      "    local message = ok and '' or tostring(e)\n"
      "    if message:find('unknown name') or message:find('member not found') then out(owner, name, message) end\n"
      "  end\n"
      "  out(owner, 'walked')\n"
      "end\n");
  EXPECT_EQ(out, "Edit\twalked\nCursor\twalked\nRange\twalked\nRanges\twalked\n");
}

// Every member of the cursor runs by name: each row is called (or read, or
// put) from the second line's second column of three short lines, and
// answers what its row says: a move or jump 0 or one of the caret's mapped
// statuses, a reading its kind of value, a few rows their exact answers.
// Fixing the point with a range being made lists that range; a mark is
// refused in range designation.
TEST_F(ScriptEditing, EveryCursorMemberRunsByNameAndAnswersItsKindOfResult) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc\\ndef\\nghi')\n"
      "local mapped = {[0] = true, [500] = true, [501] = true, [502] = true, [16842762] = true, [16843254] = true}\n"
      // how: g get, p put (value), m method (arguments); want: a value, or a kind.
      "local rows = {\n"
      "  {'FreeMode', 'g', 0}, {'FreeMode', 'p', 0}, {'Shape', 'g', 'number'}, {'Type', 'g', 1}, {'Type', 'p', 1},\n"
      "  {'Visible', 'g', 'boolean'}, {'StopLineEdge', 'g', 0}, {'StopLineEdge', 'p', 0}, {'Page', 'g', 1},\n"
      "  {'Page', 'p', 1}, {'Row', 'g', 2}, {'Row', 'p', 2}, {'Column', 'g', 2}, {'Column', 'p', 2},\n"
      "  {'StandardColumn', 'g', 2}, {'StandardColumn', 'p', 2}, {'OutOfDocument', 'g', false},\n"
      "  {'OnSelectRange', 'g', 0}, {'OnSelectRange', 'p', 0}, {'LineKind', 'g', 1}, {'KeisenLinePosition', 'g', 1},\n"
      "  {'KeisenLinePosition', 'p', 1}, {'KeisenColumnPosition', 'g', 1}, {'KeisenColumnPosition', 'p', 1},\n"
      "  {'KeisenLineUnit', 'g', 'number'}, {'KeisenColumnUnit', 'g', 'number'}, {'AsSelectRange', 'g', false},\n"
      "  {'DisableStage', 'g', 'table'}, {'DisableStage', 'p', {}}, {'xovOnSelectRange', 'p', 0},\n"
      "  {'xovV6Mode', 'g', 'number'}, {'xovDisableJumpBack', 'g', 0}, {'xovDisableJumpBack', 'p', 0},\n"
      "  {'xovEdgeCaret', 'g', false}, {'xovCallByMacro', 'g', false}, {'xovCallByMacro', 'p', false},\n"
      "  {'xovNextRow', 'g', 3}, {'xovNextRowPage', 'g', 1},\n"
      "  {'Up', 'm', 0}, {'Up', 'm', 0, 0}, {'Down', 'm', 0}, {'Left', 'm', 0}, {'Right', 'm', 0},\n"
      "  {'DownCell', 'm', 'status'}, {'LeftCell', 'm', 'status'}, {'RightCell', 'm', 'status'},\n"
      "  {'StartOfLine', 'm', 0}, {'CenterOfLine', 'm', 'status'}, {'BottomOfLine', 'm', 'status'},\n"
      "  {'EndOfLine', 'm', 0}, {'StartOfNextLine', 'm', 0}, {'StartOfSentence', 'm', 'status'},\n"
      "  {'EndOfSentence', 'm', 'status'}, {'EndOfField', 'm', 'status'}, {'StartOfField', 'm', 'status'},\n"
      "  {'StartOfCorrection', 'm', 'status'}, {'JumpBack', 'm', 'status'}, {'StartOfParagraph', 'm', 0},\n"
      "  {'EndOfParagraph', 'm', 0}, {'EndOfParagraph', 'm', 0, 2}, {'NextParagraph', 'm', 0},\n"
      "  {'PrevParagraph', 'm', 0}, {'JumpStart', 'm', 0}, {'JumpEnd', 'm', 0}, {'PrevWord', 'm', 'status'},\n"
      "  {'NextWord', 'm', 'status'}, {'NextLetter', 'm', 0}, {'NextCharacter', 'm', 0}, {'PrevLetter', 'm', 0},\n"
      "  {'PrevCharacter', 'm', 0}, {'NextPage', 'm', 'status'}, {'PrevPage', 'm', 'status'},\n"
      "  {'RightKeisen', 'm', 'status'}, {'LeftKeisen', 'm', 'status'},\n"
      "  {'GetCharacter', 'm', 'e'}, {'GetCharacterType', 'm', 21}, {'GetCharacterInformation', 'm', 'table'},\n"
      "  {'GetParagraphInformation', 'm', 'table'},\n"
      "  {'JumpUpperPane', 'm', 502}, {'JumpLowerPane', 'm', 502}, {'JumpLeftPane', 'm', 502},\n"
      "  {'JumpRightPane', 'm', 502}, {'JumpNextPane', 'm', 502}, {'JumpPrevPane', 'm', 502},\n"
      "  {'JumpField', 'm', 0, 1}, {'JumpNumbering', 'm', false}, {'JumpReferNumbering', 'm', false},\n"
      "  {'JumpReferPage', 'm', false}, {'JumpFootnote', 'm', false}, {'Jump', 'm', 0, 1, 3, 1},\n"
      "  {'xovJump', 'm', 0, 1, 1, 1}, {'JumpText', 'm', 0, 1, 1}, {'GetText', 'm', 1}, {'SaveJumpBack', 'm', 0},\n"
      "  {'JumpPoint', 'm', 'status', 0, 0}, {'Mark', 'm', 0, 1, 'c'}, {'Mark', 'm', 16842753, true},\n"
      "  {'GetMark', 'm', 1}, {'GetMarkCount', 'm', 1}, {'GetMarkComment', 'm', 'c', 1},\n"
      "  {'GetMarkText', 'm', 'string', 1}, {'GetMarkList', 'm', 'table', 1}, {'JumpMark', 'm', 0, 1},\n"
      "  {'JumpMark', 'm', 16843254, 0}, {'CancelMark', 'm', 0, 1}, {'GetMarkCount', 'm', 0},\n"
      "  {'JumpParagraph', 'm', 0, 1}, {'LeftColumns', 'm', 'status'}, {'RightColumns', 'm', 'status'},\n"
      "  {'NextColumns', 'm', 501}, {'PrevColumns', 'm', 501}, {'PointFix', 'm', false}, {'Appear', 'm', 0},\n"
      "  {'ScreenCordinate', 'm', 'table'}, {'GetPosition', 'm', 'table'}, {'JumpPosition', 'm', 'status', 20, 20, 1},\n"
      "  {'xovV6Jump', 'm', 0, 1, 2, 2}, {'CancelSelectRange', 'm', 0}, {'xovStartOfRange', 'm', 'nil'},\n"
      "  {'xovEndOfRange', 'm', 'nil'},\n"
      "}\n"
      "local function matches(got, want)\n"
      "  if want == 'status' then return math.type(got) == 'integer' and mapped[got] == true end\n"
      "  if want == 'number' then return math.type(got) == 'integer' end\n"
      "  if want == 'table' or want == 'string' or want == 'nil' or want == 'boolean' then return type(got) == want end\n"
      "  return got == want and math.type(got) == math.type(want)\n"
      "end\n"
      "local walked = 0\n"
      "for _, r in ipairs(rows) do\n"
      "  local name, how, want = r[1], r[2], r[3]\n"
      "  cur.Row = 2; cur.Column = 2\n"
      "  local ok, got = pcall(function()\n"
      "    if how == 'g' then return cur[name] end\n"
      "    if how == 'p' then cur[name] = want; return want end\n"
      "    return cur[name](cur, table.unpack(r, 4))\n"
      "  end)\n"
      "  if not ok then out(name, how, tostring(got))\n"
      "  elseif how ~= 'p' and not matches(got, want) then out(name, how, tostring(got), math.type(got))\n"
      "  else walked = walked + 1 end\n"
      "end\n"
      "out('walked', walked, #rows)\n"
      // With a range being made the point ends it at the caret: one range listed.
      "cur.Row = 1; cur.Column = 1\n"
      "cur.OnSelectRange = 1; cur:Right(2)\n"
      "out('fix', doc.Ranges.Count, cur:PointFix(), cur.AsSelectRange, doc.Ranges.Count, cur:PointFix())\n"
      "cur.OnSelectRange = 0\n"
      // Range designation takes no mark; out of it the same place does.
      "doc.RangeMode = 1\n"
      "out('range mode', cur:Mark(2), cur:GetMarkCount())\n"
      "doc.RangeMode = 0\n"
      "out('edit mode', cur:Mark(2), cur:GetMarkCount())\n");
  EXPECT_EQ(out,
            "walked\t120\t120\n"
            "fix\t0\ttrue\tfalse\t1\tfalse\n"
            "range mode\t16843254\t0\n"
            "edit mode\t0\t1\n");
}

TEST_F(ScriptEditing, TypingMembersAreMethodsThatRunOnceWhenCalled) {
  const std::string out = Run(std::string(kTextOf) +
                              "local ed = Control.Document.Edit\n"
                              "out('insert', ed:Insert('abcde'), text())\n"
                              "local f = ed.BackSpace\n"  // read as a property: nothing happens
                              "out('read', type(f), text())\n"
                              "out('backspace', ed:BackSpace(2), text())\n"
                              "out('called', f(ed), text())\n");
  EXPECT_EQ(out,
            "insert\t0\tabcde\n"
            "read\tfunction\tabcde\n"
            "backspace\t0\tabc\n"
            "called\t0\tab\n");
}

// BackSpace at a paragraph's start joins it to the one before only when
// their indents agree: an indented second paragraph refuses (501, nothing
// changed); once the first takes the same indent they join.
TEST_F(ScriptEditing, BackSpaceJoinsParagraphsOnlyWhenTheirIndentsAgree) {
  const std::string out = Run(std::string(kTextOf) +
                              "local doc = Control.Document\n"
                              "local ed, cur = doc.Edit, doc.Cursor\n"
                              "ed:Insert('first'); ed:InsertReturn(); ed:Insert('second')\n"
                              "local function indent(row, value)\n"
                              "  cur.Row = row; cur.Column = 1\n"
                              "  doc.RangeMode = 1; doc:StartRange(); cur:Right(2)\n"
                              "  local r = doc.Ranges:Add(); doc.RangeMode = 0\n"
                              "  r.Paragraph.RelIndentHead = value\n"
                              "  doc.Ranges:Release(2)\n"
                              "end\n"
                              "indent(2, 3)\n"
                              "cur.Row = 2; cur.Column = 1\n"
                              "out('apart', ed:BackSpace(1), text(), cur.Row)\n"
                              "indent(1, 3)\n"
                              "cur.Row = 2; cur.Column = 1\n"
                              "out('alike', ed:BackSpace(1), text(), cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "apart\t501\tfirst/second\t2\n"
            "alike\t0\tfirstsecond\t1\t6\n");
}

// A date or time field made at the caret looks as typing there would: it
// takes the input style's size, and the file keeps it.
TEST_F(ScriptEditing, AFieldMadeAtTheCaretTakesTheInputStylesLook) {
  const std::string saved = platform::testing::ScratchFile("mavo_field_input_look.omd").string();
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('ab')\n"
      "doc.EditSetup.InputStyle.CharSize = 5\n"
      "out('made', ed:InsertTimeField('t', 0, 1, 0, 0, 2, 1, 1, 2, 1, 2, 1))\n"
      "local function size() cur.Row = 1; cur.Column = 4; return doc.CurrentCharacter.Style.CharSize end\n"
      "out('field', size())\n"
      "out('saved', doc:SaveAs('" + saved + "'), doc:Load('" + saved + "'))\n"
      "out('back', size())\n");
  EXPECT_EQ(out, "made\ttrue\nfield\t5.0\nsaved\t0\t0\nback\t5.0\n");
}

TEST_F(ScriptEditing, CursorMovesAnswerTheCaretsStatus) {
  const std::string out = Run(
      "local ed, cur = Control.Document.Edit, Control.Document.Cursor\n"
      "ed:Insert('abc\\ndef\\nghi')\n"
      "out('start', cur:JumpStart(), cur.Row, cur.Column)\n"
      "out('up', cur:Up(), cur.Row)\n"                     // nothing above: 100 gives 502
      "out('down', cur:Down(2), cur.Row)\n"
      "out('end', cur:EndOfLine(), cur.Column)\n"
      "out('again', cur:EndOfLine(), cur.Column)\n"        // already there: 502
      "out('left', cur:Left(2), cur.Column)\n"
      "out('none', cur:Left(0), cur.Column)\n"             // no step asked: 0, nothing moved
      "out('back', cur:JumpBack(), cur.Row, cur.Column)\n" // to where JumpStart was made from
      "cur.Column = 3\n"
      "out('column', cur.Column)\n"
      "cur.Row = 2\n"
      "out('row', cur.Row, cur.Page, cur.OutOfDocument, cur.LineKind)\n"
      "out('save', cur:SaveJumpBack(), cur:JumpEnd(), cur.Row, cur:JumpBack(), cur.Row)\n"
      "out('blocks', cur:NextColumns(), cur:PrevColumns())\n" // one column block: 102 gives 501
      // Down runs on below the text to the page's last line, then stops: 0.
      "out('below', cur:Down(100), cur.Row, cur.OutOfDocument)\n");
  EXPECT_EQ(out,
            "start\t0\t1\t1\n"
            "up\t502\t1\n"
            "down\t0\t3\n"
            "end\t0\t4\n"
            "again\t502\t4\n"
            "left\t0\t2\n"
            "none\t0\t2\n"
            "back\t0\t3\t4\n"  // where JumpStart left
            "column\t3\n"
            "row\t2\t1\tfalse\t1\n"
            "save\t0\t0\t3\t0\t2\n"
            "blocks\t501\t501\n"
            "below\t0\t40\ttrue\n");
}

// A page number before the first page lands on the first, one past the last on
// the last; the smallest Long must not walk the pages below the first one by one.
TEST_F(ScriptEditing, PageNumbersPastEitherEndLandOnTheFirstOrLastPage) {
  const std::string out = Run(
      "local ed, cur = Control.Document.Edit, Control.Document.Cursor\n"
      "ed:Insert('abc')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('def')\n"
      "out('typed', cur.Page)\n"
      "for _, n in ipairs({-2147483648, -1, 0, 2147483647, 1, 2}) do\n"
      "  cur.Page = n\n"
      "  out(n, cur.Page, cur.Row)\n"
      "end\n");
  EXPECT_EQ(out,
            "typed\t2\n"
            "-2147483648\t1\t1\n"
            "-1\t1\t1\n"
            "0\t1\t1\n"
            "2147483647\t2\t1\n"
            "1\t1\t1\n"
            "2\t2\t1\n");
}

TEST_F(ScriptEditing, OverwriteTypingKeepsTheLineWidth) {
  // One line per case; the caret goes to a column of it and types in overwrite mode.
  const std::string out = Run(std::string(kTextOf) +
                              "local doc = Control.Document\n"
                              "local ed, cur = doc.Edit, doc.Cursor\n"
                              "local cases = {\n"
                              "  {'abcd', 1, '\\u{65E5}'},\n"           // a full-width one takes two half cells
                              "  {'\\u{6F22}\\u{5B57}', 1, 'x'},\n"    // a half-width one leaves a space
                              "  {'abcd', 2, 'xy'},\n"
                              "  {'\\u{6F22}\\u{5B57}', 1, '\\u{65E5}'},\n"
                              "  {'ab', 3, 'x'},\n"                    // at the line's end: added before the break
                              "}\n"
                              "local lines = {}\n"
                              "for _, c in ipairs(cases) do lines[#lines + 1] = c[1] end\n"
                              "ed:Insert(table.concat(lines, '\\n'))\n"
                              "doc.EditSetup.InsertMode = 2\n"
                              "for i, c in ipairs(cases) do\n"
                              "  cur:JumpStart()\n"
                              "  cur.Row = i\n"
                              "  cur.Column = c[2]\n"
                              "  out(i, ed:Insert(c[3]), cur.Row, cur.Column)\n"
                              "end\n"
                              "out(text())\n");
  EXPECT_EQ(out,
            "1\t0\t1\t2\n"
            "2\t0\t2\t2\n"
            "3\t0\t3\t4\n"
            "4\t0\t4\t2\n"
            "5\t0\t5\t4\n"
            "\u65E5cd/x \u5B57/axyd/\u65E5\u5B57/abx\n");
}

TEST_F(ScriptEditing, ConversionsThatShortenAndLengthenTheTextLeaveItWhole) {
  const std::string path = home_.folder() + "/converted.omd";
  const std::string out = Run(std::string(kTextOf) +
                              "local doc = Control.Document\n"
                              "doc.Edit:Insert('a\\u{FF76}\\u{FF9E}b')\n"  // a, half-width ka with its voicing mark, b
                              "doc.Edit:SelectAll(1, false)\n"
                              "local r = doc.Ranges:Add()\n"
                              "out('full', r:ConvertCode(0, 0, 0, 0, 2, 0), r:GetString())\n"
                              "out('half', r:ConvertCode(0, 0, 0, 0, 1, 0), r:GetString())\n"
                              "doc.Ranges:Release(2)\n"
                              "out('text', text())\n"
                              "out('saved', doc:SaveAs('" + path + "'))\n"
                              "out('loaded', doc:Load('" + path + "'), text())\n");
  EXPECT_EQ(out,
            "full\t0\ta\u30ACb\n"
            "half\t0\ta\uFF76\uFF9Eb\n"
            "text\ta\uFF76\uFF9Eb\n"
            "saved\t0\n"
            "loaded\t0\ta\uFF76\uFF9Eb\n");
}

// The size and spacing steps of a range by name: two points a step, each
// call one undo step, and the file keeps the result.
TEST_F(ScriptEditing, RangeStepsChangeTheSizeOneUndoStepEachAndTheFileKeepsThem) {
  const std::string path = home_.folder() + "/steps.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('abcd')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "local before = r.CharStyle.CharSize\n"
      "r:CharSizePlus()\n"
      "out('plus', before, r.CharStyle.CharSize, r.CharStyle:GetCharSize(2))\n"
      "r:CharSizePlus()\n"
      "out('again', r.CharStyle.CharSize)\n"
      "doc:Undo()\n"
      "out('undone', r.CharStyle.CharSize)\n"
      "local spacing = r.CharStyle.RelCharSpace\n"
      "r:CharSpacePlus()\n"
      "out('spaced', spacing, r.CharStyle.RelCharSpace)\n"
      "doc.Ranges:Release(2)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local again = doc.Ranges:Add()\n"
      "out('read', again.CharStyle.CharSize)\n");
  // 10.5 points (3.70 mm) is 105 tenths; plus 20 gives 12.5 points, 441 hundredths.
  // The page's relative spacing (1 percent, in 1024ths) takes 51 more: 6 percent.
  EXPECT_EQ(out,
            "plus\t3.7\t4.41\t0\n"
            "again\t5.11\n"
            "undone\t4.41\n"
            "spaced\t1\t6\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t4.41\n");
}

// Character attributes by name: a range's character style puts, removes
// with mode 2, the argument-list methods and the keyed lists, each call one
// undo step; the caret's style changes nothing on plain text.
TEST_F(ScriptEditing, CharacterStylePutsAndMethodsOneUndoStepEach) {
  const std::string path = home_.folder() + "/characters.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('abcdef')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "local c = r.CharStyle\n"
      "c.CharSize = 10.5\n"
      "out('size', c.CharSize, c:GetCharSize(2))\n"
      "c.UnderLine = 2\n"
      "c.RelCharSpace = 50\n"
      "out('set', c.UnderLine, c:GetUnderLine(2), c.RelCharSpace, c.AbsCharSpace)\n"
      "doc:Undo()\n"
      "out('undone', c.UnderLine, c.RelCharSpace == 50)\n"
      "c:SetUnderLine(2, 0)\n"
      "out('kept', c.UnderLine)\n"
      "c:SetUnderLine(2, 1)\n"
      "out('removed', c:GetUnderLine(2))\n"
      "c.AbsBaseShift = 1.5\n"
      "out('shift', c.AbsBaseShift, c.RelBaseShift)\n"
      "c.StyleFormatName = 'Nobody'\n"
      "c.SlantVAngle = 3\n"
      "out('nothing', c.SlantVAngle, c.JapaneseFontName)\n"
      "out('method', c:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 1))\n"
      "local values, states = ByRef(), ByRef()\n"
      "out('get', c:GetCharAttribute(values, states))\n"
      "out('read', values.Value.CharSize, states.Value.CharSize, values.Value.UnderLine, states.Value.UnderLine)\n"
      "out('cancel', c:CancelCharAttribute(true), c:GetCharSize(2), c:GetUnderLine(2))\n"
      "doc:Undo()\n"
      "out('back', c.CharSize, c:GetUnderLine(2))\n"
      "doc.Ranges:Release(2)\n"
      "doc.Cursor.Column = 2\n"
      "local caret = doc.CurrentCharacter.Style\n"
      "caret.UnderLine = 3\n"
      "out('caret', caret.UnderLine, caret:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3))\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local again = doc.Ranges:Add().CharStyle\n"
      "out('file', again.CharSize, again.UnderLine, again.AbsBaseShift)\n");
  EXPECT_EQ(out,
            "size\t10.5\t0\n"
            "set\t2\t0\t50\tnil\n"
            "undone\t2\tfalse\n"
            "kept\t2\n"
            "removed\t1\n"
            "shift\t1.5\tnil\n"
            "nothing\tnil\tnil\n"
            "method\ttrue\n"
            "get\ttrue\n"
            "read\t10.5\t0\t1\t0\n"
            "cancel\ttrue\t1\t0\n"
            "back\t10.5\t0\n"
            "caret\t1\ttrue\n"
            "saved\t0\n"
            "loaded\t0\n"
            "file\t10.5\t1\t1.5\n");
}

// Each kind of character style by name: over a range, at the caret and
// through a paragraph style at the caret and over a range, the puts that set
// nothing in a kind leave the text as it was, a script font reaches only its
// script's characters, and the reads a kind has no answer for are Empty.
TEST_F(ScriptEditing, CharacterStyleOfEachKindSetsOnlyWhatItsTargetTakes) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('ab漢字12')\n"
      "local function range(c1, c2)\n"
      "  doc.Ranges:Release(2)\n"
      "  doc.Cursor.Row = 1; doc.Cursor.Column = c1 + 1\n"
      "  doc.RangeMode = 1\n"
      "  doc:StartRange()\n"
      "  doc.Cursor:Right(c2 - c1)\n"
      "  local r = doc.Ranges:Add()\n"
      "  doc.RangeMode = 0\n"
      "  return r.CharStyle\n"
      "end\n"
      // The font of each character, read over its own range.
      "local function fonts()\n"
      "  local f = {}\n"
      "  for i = 0, 5 do f[#f + 1] = tostring(range(i, i + 1).FontName) end\n"
      "  doc.Ranges:Release(2)\n"
      "  return table.concat(f, '/')\n"
      "end\n"
      "local c = range(0, 6)\n"
      "c.CharSize = 10.5\n"
      "c.CharAdjustment = 1\n"
      "c.CharColor = 255\n"
      "c:SetCharSize(nil)\n"
      "c:SetCharAdjustment(nil)\n"
      "c:SetCharColor(nil)\n"
      "out('empty', c.CharSize, c.CharAdjustment, c.CharColor, c:GetCharColor(2))\n"
      "c.UnderLine = 2\n"
      "c:SetUnderLine(2, 0)\n"
      "c:SetUnderLine(5, 1)\n"
      "out('modes', c.UnderLine, c:GetUnderLine(2))\n"
      "c:SetUnderLine(2, 1)\n"
      "out('removed', c:GetUnderLine(2))\n"
      "range(0, 2).CharSize = 12\n"
      "out('sizes', range(0, 6):GetCharSize(2), range(2, 6):GetCharSize(2))\n"
      "out('fonts', fonts())\n"
      "range(0, 6).JapaneseFontName = 'IPAゴシック'\n"
      "out('japanese', fonts())\n"
      "c = range(0, 6)\n"
      "c.RomanFontName = 2\n"
      "c.NumericFontName = 3\n"
      "c.KanaFontName = 2\n"
      "out('following', fonts())\n"
      "range(0, 6).RomanFontName = 'Arial'\n"
      "out('roman', fonts())\n"
      "doc.Ranges:Release(2)\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 2\n"
      "local caret = doc.CurrentCharacter.Style\n"
      "out('virtual', caret.VirtualFont, caret:GetVirtualFont(2, 1), caret:GetVirtualFont(1, 1),\n"
      "    range(0, 6):GetVirtualFont(1, 1))\n"
      "doc.Ranges:Release(2)\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 4\n"
      "caret.JapaneseFontName = 'ＭＳ 明朝'\n"
      "out('caret', fonts(), caret.Parent ~= nil)\n"
      "local p = doc.CurrentParagraph.Style.CharStyle\n"
      "p.CharSize = 12\n"
      "p.RotateAngle = 90\n"
      "p.CharAdjustment = 1\n"
      "p.ProhibitDivide = 1\n"
      "out('paragraph', p.CharSize, p.RotateAngle, p.CharAdjustment, p.ProhibitDivide, p.Parent)\n"
      "local values, states = ByRef(), ByRef()\n"
      "out('arrays', p:GetCharAttribute(values, states), values.Value, states.Value)\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local q = doc.Ranges:Add().Paragraph.CharStyle\n"
      "q.RotateAngle = 45\n"
      "q.CharAdjustment = 1\n"
      "q.CharSize = 14\n"
      "out('paragraphs', q.RotateAngle, q.CharAdjustment, q.CharSize, q.Parent)\n"
      "doc.Ranges:Release(2)\n"
      "out('text', fonts(), range(0, 2).CharSize, range(2, 6):GetCharSize(2))\n"
      "doc.StyleFormats:Add('Body', 2)\n"
      "doc.StyleFormats:Add('Strong', 1)\n"
      "range(0, 6).StyleFormatName = 'Body'\n"
      "doc.Ranges:Release(2)\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 2\n"
      "out('paragraph format', caret.StyleFormatName)\n"
      "range(0, 6).StyleFormatName = 'Strong'\n"
      "doc.Ranges:Release(2)\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 2\n"
      "out('character format', caret.StyleFormatName)\n");
  EXPECT_EQ(out,
            "empty\t10.5\t1\t0\t0\n"
            "modes\t2\t0\n"
            "removed\t1\n"
            "sizes\tnil\t0\n"
            "fonts\tTimes New Roman/Times New Roman/ＭＳ 明朝/ＭＳ 明朝/Times New Roman/Times New Roman\n"
            "japanese\tTimes New Roman/Times New Roman/IPAゴシック/IPAゴシック/Times New Roman/Times New Roman\n"
            "following\tTimes New Roman/Times New Roman/IPAゴシック/IPAゴシック/Times New Roman/Times New Roman\n"
            "roman\tArial/Arial/IPAゴシック/IPAゴシック/Times New Roman/Times New Roman\n"
            "virtual\tArial\tnil\tArial\tnil\n"
            "caret\tArial/Arial/IPAゴシック/IPAゴシック/Times New Roman/Times New Roman\ttrue\n"
            "paragraph\t12.0\tnil\tnil\tnil\tnil\n"
            "arrays\tfalse\tnil\tnil\n"
            "paragraphs\tnil\tnil\t14.0\tnil\n"
            "text\tArial/Arial/IPAゴシック/IPAゴシック/Times New Roman/Times New Roman\t12.0\t0\n"
            "paragraph format\tnil\n"
            "character format\tStrong\n");
}

// The character at the caret takes a put only on a field, whose tag keeps
// the look: an Empty value puts 0 there as on a range (a shadow colour of 0,
// not the grey in effect without one), while size and adjustment take
// nothing from an Empty value. The tag's look stays in the saved file.
TEST_F(ScriptEditing, EmptyPutsAtTheCaretWriteZeroOnlyOnAField) {
  const std::string saved = platform::testing::ScratchFile("mavo_caret_field_look.omd").string();
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abcd')\n"
      "ed:InsertTimeField('t', 0, 1, 0, 0, 2, 1, 1, 2, 1, 2, 1)\n"
      "local cs = doc.CurrentCharacter.Style\n"
      "local function at(c) cur.Row = 1; cur.Column = c end\n"
      "local function look(name) out(name, cs.CharColor, cs.ShadowColor, cs.UnderLine, cs.CharSize) end\n"
      "at(6)\n"
      "look('field')\n"
      "cs.CharColor = 255\n"
      "cs.ShadowColor = 65280\n"
      "cs.UnderLine = 2\n"
      "look('set')\n"
      "for _, m in ipairs({'CharColor', 'ShadowColor', 'UnderLine', 'CharSize', 'CharAdjustment'}) do\n"
      "  cs['Set' .. m](cs, nil)\n"
      "end\n"
      "look('empty')\n"
      "at(2)\n"
      "cs.CharColor = 255\n"
      "cs:SetShadowColor(nil)\n"
      "look('plain')\n"
      "out('saved', doc:SaveAs('" + saved + "'))\n"
      "out('loaded', doc:Load('" + saved + "'))\n"
      "at(6)\n"
      "look('back')\n"
      "cs:SetShadowColor(2, 1)\n"
      "look('removed')\n");
  EXPECT_EQ(out,
            "field\t0\t8421504\t0\t3.7\n"
            "set\t255\t65280\t2\t3.7\n"
            "empty\t0\t0\t0\t3.7\n"
            "plain\t0\t8421504\t0\t3.7\n"
            "saved\t0\n"
            "loaded\t0\n"
            "back\t0\t0\t0\t3.7\n"
            "removed\t0\t8421504\t0\t3.7\n");
}

// The input style by name: what it holds answers state 0, typed text takes
// its size, style and the font of each script, and the classical-text input
// size presets step and leave the free ratios as the host's keys would.
TEST_F(ScriptEditing, TypedTextTakesTheInputStyleAndItsSizePresets) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local s = doc.EditSetup.InputStyle\n"
      "out('size', s:GetCharSize(2))\n"
      "s.CharSize = 5\n"
      "out('size', s.CharSize, s:GetCharSize(2))\n"
      "s.FontName = 'Arial'\n"
      "out('font', s.FontName, s:GetFontName(2), s.JapaneseFontName, s:GetJapaneseFontName(2))\n"
      "s.FontName = '不変,太字'\n"
      "out('bold', s.Bold, s.FontName)\n"
      "doc.Edit:Insert('a1漢')\n"
      "local function char(c)\n"
      "  doc.Ranges:Release(2)\n"
      "  doc.Cursor.Row = 1; doc.Cursor.Column = c + 1\n"
      "  doc.RangeMode = 1\n"
      "  doc:StartRange()\n"
      "  doc.Cursor:Right(1)\n"
      "  local r = doc.Ranges:Add()\n"
      "  doc.RangeMode = 0\n"
      "  return r.CharStyle\n"
      "end\n"
      "out('typed', char(0).FontName, char(1).FontName, char(2).FontName, char(2).CharSize, char(2).Bold)\n"
      "doc.Ranges:Release(2)\n"
      "s.xovRuredInputSize = 7\n"
      "out('preset', s.xovRuredInputSize, s.CharHRatio)\n"
      "s.xovRuredInputSize = 9\n"
      "out('preset', s.xovRuredInputSize)\n"
      "Control.RuredMode = true\n"
      "out('classical', s.xovRuredInputSize, s.CharHRatio)\n"
      "s:xovShiftRuredInputSize(4)\n"
      "out('toggle', s.xovRuredInputSize, s.CharHRatio)\n"
      "s:xovShiftRuredInputSize(4)\n"
      "out('toggle', s.xovRuredInputSize, s.CharHRatio)\n"
      "s.CharHRatio = 150\n"
      "out('free', s.xovRuredInputSize)\n"
      "s:xovShiftRuredInputSize(1)\n"
      "out('step', s.xovRuredInputSize, s.CharHRatio)\n"
      "s.xovRuredInputSize = 1\n"
      "s.CharHRatio = 150\n"
      "s.xovRuredInputSize = 1\n"
      "s:xovShiftRuredInputSize(1)\n"
      "out('back', s.xovRuredInputSize, s.CharHRatio, s.CharVRatio)\n"
      "doc.Edit:Insert('x')\n"
      "out('typed', s.xovRuredInputSize, s.CharHRatio)\n");
  EXPECT_EQ(out,
            "size\t1\n"
            "size\t5.0\t0\n"
            "font\tArial\t0\tnil\t1\n"
            "bold\t1\tArial\n"
            "typed\tArial\tArial\tＭＳ 明朝\t5.0\t1\n"
            "preset\t7\t50\n"
            "preset\t8\n"
            "classical\t1\t100\n"
            "toggle\t7\t50\n"
            "toggle\t1\t100\n"
            "free\t8\n"
            "step\t2\t200\n"
            "back\t8\t150\t100\n"
            "typed\t1\t100\n");
}

// An accepted insertion takes the look its neighbours share, each character
// with the shared font only where the font serves its script: a kanji typed
// between Roman letters in a Roman font keeps the document's Japanese font.
TEST_F(ScriptEditing, AnAcceptedInsertionTakesTheSharedLookWithTheFontItsScriptAllows) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "local function char(c)\n"
      "  doc.Ranges:Release(2)\n"
      "  local s = range(0, 1, c + 1, 1, c + 2).CharStyle\n"
      "  return tostring(s.FontName) .. ' ' .. tostring(s.CharSize) .. ' ' .. tostring(s.UnderLine)\n"
      "end\n"
      "ed:Insert('ab12')\n"
      "local all = range(0, 1, 1, 1, 5).CharStyle\n"
      "all.FontName = 'Arial'\n"
      "all.CharSize = 5\n"
      "doc.Ranges:Release(2)\n"
      // Typed in a held size of its own, which the shared look replaces.
      "doc.EditSetup.HoldInputStyle = true\n"
      "doc.EditSetup.InputStyle.CharSize = 3\n"
      "doc.CorrectionMode = true\n"
      "cur.Row = 1; cur.Column = 3\n"
      "ed:Insert('x漢')\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('accepted', ed:AcceptCorrection(), text())\n"
      "out('x', char(2))\n"
      "out('kanji', char(3))\n"
      "out('next', char(4))\n"
      "doc.CorrectionMode = false\n");
  EXPECT_EQ(out,
            "accepted\t1\tabx漢12\n"
            "x\tArial 5.0 0\n"
            "kanji\tＭＳ 明朝 5.0 0\n"
            "next\tArial 5.0 0\n");
}

// Paragraph formatting by name: a range's paragraph style sets and cancels,
// reads its values back in the automation's units, each put is one undo
// step, and the file keeps what was set.
TEST_F(ScriptEditing, ParagraphStylePutsReadBackUndoAndSurviveSaveAndLoad) {
  const std::string path = home_.folder() + "/paragraphs.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('first')\n"
      "doc.Edit:InsertReturn()\n"
      "doc.Edit:Insert('second')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "local p = r.Paragraph\n"
      "out('start', p:GetAlignment(2), p.RelIndentHead, p.AbsIndentHead)\n"
      "p.Alignment = 2\n"
      "p.RelIndentHead = 3\n"
      "p.RelIndentHeadShift = 2\n"
      "out('set', p.Alignment, p:GetAlignment(2), p.RelIndentHead, p.RelIndentHeadShift, p.AbsIndentHead)\n"
      "p.AbsLineSpacing = 5.5\n"
      "out('spacing', p.AbsLineSpacing, p.LineSpacingType)\n"
      "p.LineSpacingType = 1\n"
      "out('type', p.LineSpacingType, p.RelLineSpacing)\n"
      "doc:Undo()\n"
      "out('undone', p.AbsLineSpacing)\n"
      "p:SetAlignment(2, false)\n"
      "out('kept', p.Alignment)\n"
      "p:SetAlignment(2, true)\n"
      "out('removed', p:GetAlignment(2))\n"
      "p.Alignment = 3\n"
      "doc.Ranges:Release(2)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local again = doc.Ranges:Add().Paragraph\n"
      "out('read', again.Alignment, again.RelIndentHead, again.RelIndentHeadShift, again.AbsLineSpacing)\n");
  EXPECT_EQ(out,
            "start\t1\t0\tnil\n"
            "set\t2\t0\t3\t2\tnil\n"
            "spacing\t5.5\tnil\n"
            "type\t1\t25\n"
            "undone\t5.5\n"
            "kept\t2\n"
            "removed\t1\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t3\t3\t2\t5.5\n");
}

// The three methods by name: a set of several values is one undo step, the
// read fills both arrays given by reference.
TEST_F(ScriptEditing, ParagraphAttributeMethodsSetReadAndCancelInOneStepEach) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('first')\n"
      "doc.Edit:InsertReturn()\n"
      "doc.Edit:Insert('second')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local p = doc.Ranges:Add().Paragraph\n"
      "local before = p.Alignment\n"
      "out('set', p:SetParaAttribute(2, nil, 3.5))\n"
      "local values, states = ByRef(), ByRef()\n"
      "out('get', p:GetParaAttribute(values, states))\n"
      "local v, s = values.Value, states.Value\n"
      "out('read', v.Alignment, s.Alignment, v.Indent.unit, v.Indent.head, s.LineSpacing)\n"
      "doc:Undo()\n"
      "out('undone', p.Alignment == before, p.AbsIndentHead)\n"
      "p:SetParaAttribute(3)\n"
      "out('cancel', p:CancelParaAttribute(true), p:GetAlignment(2), p.Alignment == before)\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "get\ttrue\n"
            "read\t2\t0\t1\t3.5\t1\n"
            "undone\ttrue\tnil\n"
            "cancel\ttrue\t1\ttrue\n");
}

// The cursor's paragraph jump, the next line's numbers and the range being
// made, by name; and the summary copy answers that there is no summary.
TEST_F(ScriptEditing, CursorParagraphsNextRowAndTheRangeBeingMade) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('ab\\ncd\\nef')\n"
      "out('para', cur:JumpParagraph(2), cur.Row, cur.Column)\n"
      "out('past', cur:JumpParagraph(9), cur.Row)\n"       // stops at the last paragraph
      "out('first', cur:JumpParagraph(0), cur.Row)\n"
      "out('next', cur.xovNextRow, cur.xovNextRowPage)\n"
      "cur.Row = 2\n"
      "cur.Column = 2\n"
      "ed:SelectAll(1, false)\n"                           // from the text's start to the caret
      "cur:xovStartOfRange()\n"
      "out('start', cur.Row, cur.Column)\n"
      "cur:xovEndOfRange()\n"
      "out('end', cur.Row, cur.Column)\n"
      "out('cancel', cur:CancelSelectRange())\n"
      "cur:xovStartOfRange()\n"                             // no range: the caret stays
      "out('stays', cur.Row, cur.Column)\n"
      "local result = ByRef(0)\n"
      "out('summary', ed:xovCopySummarizeContents(result), result.Value)\n");
  EXPECT_EQ(out,
            "para\t0\t2\t1\n"
            "past\t0\t3\n"
            "first\t0\t1\n"
            "next\t2\t1\n"
            "start\t1\t1\n"
            "end\t2\t2\n"
            "cancel\t0\n"
            "stays\t2\t2\n"
            "summary\tnil\t16852458\n");
}

// Numbered marks keep their comment and follow the text, named ones list by
// name; the refusals answer the control's result values; the file keeps them.
TEST_F(ScriptEditing, CursorMarksSetReadJumpFollowTheTextAndSurviveSaveAndLoad) {
  const std::string path = home_.folder() + "/marks.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc\\ndef\\nghi')\n"
      "cur.Row = 2\n"
      "cur.Column = 2\n"
      "out('set', cur:Mark(3, 'here'), cur:GetMarkCount(), cur:GetMark())\n"
      "out('read', cur:GetMarkComment(3), cur:GetMarkText(3), cur:GetMarkComment(4))\n"
      "cur:JumpStart()\n"
      "out('named', cur:Mark('top'), cur:GetMark(), cur:GetMarkCount())\n"
      "out('bare', cur:JumpEnd(), cur:Mark(7), cur:GetMarkComment(7), cur:GetMark())\n"
      "out('list', table.concat(cur:GetMarkList(1), ','))\n"
      "out('jump', cur:JumpMark(3), cur.Row, cur.Column)\n"
      "out('byname', cur:JumpMark('top'), cur.Row, cur.Column)\n"
      "out('unknown', cur:JumpMark(9), cur.Row, cur.Column)\n"  // no such mark: 0, and the caret stays
      "out('noname', cur:JumpMark('nowhere'), cur.Row, cur.Column)\n"
      "out('refused', cur:JumpMark(0), cur:Mark(true), cur:Mark(0), cur:JumpMark(true))\n"
      "cur.Row = 2\n"
      "ed:Insert('zz')\n"                                      // the mark moves with its text
      "cur:JumpStart()\n"
      "out('moved', cur:JumpMark(3), cur.Row, cur.Column, cur:GetMarkText(3))\n"
      "doc.FieldMode = 1\n"  // the document takes no marks in field mode
      "out('field mode', cur:Mark(5), cur:GetMarkCount())\n"
      "doc.FieldMode = 0\n"
      "out('cancel', cur:CancelMark(7), cur:CancelMark(7), cur:CancelMark(0), cur:CancelMark('nope'), "
      "cur:CancelMark(true), cur:GetMarkCount())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), cur:GetMarkCount(), cur:GetMarkComment(3))\n"
      "cur:JumpStart()\n"
      "out('again', cur:JumpMark(3), cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "set\t0\t1\t3\n"
            "read\there\tef ghi\tnil\n"
            "named\t0\t1\t2\n"  // the named mark took the lowest free key: it reads as mark 1
            "bare\t0\t0\tnil\t7\n"
            "list\there,top,~7\n"
            "jump\t0\t2\t2\n"
            "byname\t0\t1\t1\n"
            "unknown\t0\t1\t1\n"
            "noname\t16843757\t1\t1\n"
            "refused\t16843254\t16842753\t16842753\t16842753\n"
            "moved\t0\t2\t4\tef ghi\n"
            "field mode\t16843254\t3\n"
            "cancel\t0\t16842762\t16842762\t16843757\t16842753\t2\n"
            "saved\t0\n"
            "loaded\t0\t2\there\n"
            "again\t0\t2\t4\n");
}

// A mark in the footnote text is reached from the main text: the range
// being made there is dropped on the way. Down moves as many lines as it
// can: from the second-to-last line three steps take one and answer 0, from
// the last one the refusal is the first step's; Up with 0 moves nothing.
TEST_F(ScriptEditing, CursorJumpsToAMarkInTheFootnoteTextDropTheRangeAndDownStopsAtTheLastLine) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abcd\\nefgh\\nijkl')\n"
      "cur.Row = 1\n"
      "cur.Column = 3\n"
      "out('footnote', ed:InsertFootnote('', -1))\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote()\n"
      "ed:Insert('note')\n"
      "out('mark', cur:Mark(2), cur:GetText())\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "cur:JumpStart()\n"
      "cur.OnSelectRange = 1\n"
      "cur:Right(2)\n"
      "out('range', cur.AsSelectRange, cur:GetText())\n"
      "out('jump', cur:JumpMark(2), cur:GetText(), cur.AsSelectRange)\n"
      "cur.OnSelectRange = 0\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "cur:JumpStart()\n"
      "out('unknown', cur:JumpMark(9), cur:GetText(), cur.Row, cur.Column)\n"
      // Below the text Down goes on to the page's last line.
      "cur:Down(100)\n"
      "local last = cur.Row\n"
      "cur:Up(1)\n"
      "out('down', cur:Down(3), last - cur.Row)\n"
      "out('last', cur:Down(1), last - cur.Row)\n"
      "out('up none', cur:Up(0), last - cur.Row)\n");
  EXPECT_EQ(out,
            "footnote\ttrue\n"
            "mark\t0\t20\n"
            "range\ttrue\t1\n"
            "jump\t0\t20\tfalse\n"
            "unknown\t0\t1\t1\t1\n"
            "down\t0\t0\n"
            "last\t502\t0\n"
            "up none\t0\t0\n");
}

// The cursor's settings read back what was put; range selection opens a
// range that the moves extend; the readings at the caret by column.
TEST_F(ScriptEditing, CursorSettingsAndReadingsAtTheCaret) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('a b\\t\\u{3000}x\\nsecond')\n"
      "cur.xovDisableJumpBack = 1\n"  // no jump keeps a record: there is none to go back to
      "out('no record', cur.xovDisableJumpBack, cur:JumpStart(), cur:JumpBack(), cur.Row)\n"
      "cur.xovDisableJumpBack = 0\n"
      "out('record', cur.xovDisableJumpBack, cur:JumpEnd(), cur:JumpBack(), cur.Row)\n"
      "cur:JumpStart()\n"
      "local seen = {}\n"
      "for i = 1, 7 do\n"
      "  cur.Column = i\n"
      "  seen[#seen + 1] = tostring(cur:GetCharacterType()) .. ':' .. tostring(cur:GetCharacter())\n"
      "end\n"
      "out('types', table.concat(seen, ' '), cur.Column)\n"
      "out('text', cur:GetText(), cur:Appear())\n"
      "local shape = cur.Shape\n"
      "cur.Shape = 5\n"
      "cur.xovV6Mode = 3\n"
      "out('settings', shape, cur.Shape, cur.xovV6Mode, cur.xovEdgeCaret, cur.xovCallByMacro)\n"
      "local types = {cur.Type}\n"
      "for _, t in ipairs({3, 2, 1}) do cur.Type = t; types[#types + 1] = cur.Type end\n"
      "out('type', table.concat(types, ','))\n"  // the block caret (2) is chosen until 1 leaves it
      "cur.xovCallByMacro = true\n"
      "cur.DisableStage = {3, 1, 7}\n"
      "out('stages', cur.xovCallByMacro, table.concat(cur.DisableStage, ','))\n"
      "cur.DisableStage = {2}\n"
      "out('stage two', table.concat(cur.DisableStage, ','))\n"
      "cur:JumpStart()\n"
      "cur.OnSelectRange = 1\n"
      "out('selecting', cur.OnSelectRange, cur.AsSelectRange, cur:Right(2), cur.AsSelectRange)\n"
      "cur.OnSelectRange = 0\n"
      "out('off', cur.OnSelectRange)\n"
      "cur:CancelSelectRange()\n"
      "cur.Row = 2\n"
      "cur.Column = 3\n"
      "local a, b = cur:GetPosition(), cur:GetPosition(2)\n"
      "local ax, ay = a['X方向位置'], a['Y方向位置']\n"
      "local bx, by = b['X方向位置'], b['Y方向位置']\n"
      "out('position', a['ページ番号'], bx > ax, by > ay)\n"
      "cur:JumpStart()\n"
      "out('point', cur:JumpPoint(math.floor(ax * 100 + (bx - ax) * 25), math.floor((ay + by) * 50)), cur.Row, cur.Column)\n"
      "out('off paper', cur:JumpPoint(-1000000, -1000000), cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "no record\t1\t0\t502\t1\n"
            "record\t0\t0\t0\t1\n"
            "types\t21:a 20:  21:b 9:nil 20:\u3000 21:x 10:nil\t7\n"
            "text\t1\t0\n"
            "settings\t2\t5\t3\tfalse\tfalse\n"
            "type\t1,3,2,1\n"
            "stages\ttrue\t1,3\n"
            "stage two\t2\n"
            "selecting\t1\tfalse\t0\ttrue\n"
            "off\t0\n"
            "position\t1\ttrue\ttrue\n"
            "point\t0\t2\t3\n"
            "off paper\t502\t2\t3\n");
}

// Each paragraph attribute that the paragraph holds sets its key of
// GetParagraphInformation, and only that one.
TEST_F(ScriptEditing, CursorParagraphInformationNamesTheAttributesEachParagraphHolds) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('one\\ntwo\\nthree\\nfour\\nfive')\n"
      "local keys = {'\u6BB5\u843D\u66F8\u5F0F', '\u533A\u5207\u308A\u7DDA', '\u6539\u884C\u5E45', "
      "'\u30A4\u30F3\u30C7\u30F3\u30C8', '\u30E9\u30F3\u30AF', '\u76EE\u6B21\u884C', '\u6CE8\u91C8\u884C', "
      "'\u884C\u7D50\u5408', '\u81EA\u52D5\u5272\u4ED8', '\u6BB5\u7D44', '\u30B5\u30A4\u30C9\u30CE\u30FC\u30C8'}\n"
      "local function set(row, name, value)\n"
      "  cur.Row = row; cur.Column = 1\n"
      "  cur.OnSelectRange = 1; cur:EndOfLine(); local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "  r.Paragraph[name] = value\n"
      "  doc.Ranges:Release(2)\n"
      "end\n"
      "set(2, 'RelIndentHead', 3)\n"
      "set(3, 'ContentLine', true)\n"
      "set(4, 'CommentLine', true)\n"
      "set(5, 'ChainedLine', true)\n"
      "for row = 1, 5 do\n"
      "  cur.Row = row; cur.Column = 1\n"
      "  local p, on = cur:GetParagraphInformation(), {}\n"
      "  for i, k in ipairs(keys) do if p[k] == true then on[#on + 1] = i end end\n"
      "  out(row, table.concat(on, ','))\n"
      "end\n");
  // By the keys' order: 4 indent, 6 contents line, 7 comment line, 8 joined line.
  EXPECT_EQ(out, "1\t\n2\t4\n3\t6\n4\t7\n5\t8\n");
}

// A page break ending the caret's line reads as character type 12, where a
// line feed reads 10.
TEST_F(ScriptEditing, CursorReadsAPageBreakAsTypeTwelve) {
  const std::string out = Run(
      "local ed, cur = Control.Document.Edit, Control.Document.Cursor\n"
      "ed:Insert('ab')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('cd\\nef')\n"
      "cur.Page = 1; cur.Row = 1\n"
      "local seen = {}\n"
      "for c = 1, 3 do cur.Column = c; seen[#seen + 1] = tostring(cur:GetCharacterType()) end\n"
      "cur.Page = 2; cur.Row = 1; cur.Column = 3\n"
      "out('types', table.concat(seen, ' '), cur:GetCharacterType())\n");
  EXPECT_EQ(out, "types\t21 21 12\t10\n");
}

// A caret put beyond a short line's end steps on in that line, one column a
// step, two once it has overshot five times; left steps come back the same
// way. Past the line's 40 columns, and from the end of the line's text, a
// right step goes on to the next line.
TEST_F(ScriptEditing, RightStepsBeyondALinesEndStayOnThatLine) {
  const std::string out = Run(
      "local cur = Control.Document.Cursor\n"
      "Control.Document.Edit:Insert('abcdefgh\\nab\\nabcdefgh')\n"
      "cur.Row = 2; cur.Column = 6\n"
      "local seen = {}\n"
      "for i = 1, 7 do cur:Right(1); seen[#seen + 1] = cur.Row .. ':' .. cur.Column end\n"
      "out('right', table.concat(seen, ' '))\n"
      "cur:Left(1)\n"
      "out('left', cur.Row, cur.Column)\n"
      "cur.Row = 2; cur.Column = 3\n"
      "cur:Right(1)\n"
      "out('wrap', cur.Row, cur.Column)\n"
      "cur.Row = 2; cur.Column = 39\n"
      "local edge = {}\n"
      "for i = 1, 3 do cur:Right(1); edge[#edge + 1] = cur.Row .. ':' .. cur.Column end\n"
      "out('edge', table.concat(edge, ' '))\n");
  EXPECT_EQ(out,
            "right\t2:7 2:8 2:9 2:10 2:11 2:13 2:15\n"
            "left\t2\t13\n"
            "wrap\t3\t1\n"
            "edge\t2:40 2:41 3:1\n");
}

// What the caret's column and paragraph hold, keyed by the string table's texts.
TEST_F(ScriptEditing, CursorInformationOfTheColumnAndTheParagraph) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('first')\n"
      "ed:InsertReturn()\n"
      "ed:Insert('second')\n"
      "cur:JumpStart()\n"
      "local c = cur:GetCharacterInformation()\n"
      "local keys, on = 0, {}\n"
      "for k, v in pairs(c) do keys = keys + 1; if v == true then on[#on + 1] = k end end\n"
      "out('column', keys, #on, c['\u30EB\u30D3'], c['\u884C\u9593\u7F6B\u7DDA'], c['\u30D6\u30ED\u30C3\u30AF\u5316'])\n"
      "cur.Row = 2\n"
      "local before = cur:GetParagraphInformation()['\u30A4\u30F3\u30C7\u30F3\u30C8']\n"
      "ed:SelectAll(1, false)\n"
      "doc.Ranges:Add().Paragraph.RelIndentHead = 3\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2\n"
      "local p = cur:GetParagraphInformation()\n"
      "out('paragraph', before, p['\u30A4\u30F3\u30C7\u30F3\u30C8'], p['\u30E9\u30F3\u30AF'], p['\u6BB5\u7D44'], "
      "p['\u30B5\u30A4\u30C9\u30CE\u30FC\u30C8'], p['\u884C\u9593\u7F6B\u7DDA'])\n");
  // Every key but the empty "行間罫線" is there; plain text sets none of them.
  EXPECT_EQ(out,
            "column\t31\t0\tfalse\tnil\tfalse\n"
            "paragraph\tfalse\ttrue\tfalse\tfalse\tfalse\tnil\n");
}

// Row with Method 2 counts the document's lines, with any other method the
// lines of the caret's page; a single pane has no next pane to go to.
TEST_F(ScriptEditing, CursorRowsCountByPageOrByDocumentAndOnePaneHasNoNext) {
  const std::string out = Run(
      "local ed, cur = Control.Document.Edit, Control.Document.Cursor\n"
      "ed:Insert('a\\nb\\nc')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('d\\ne')\n"
      "cur.Page = 2\n"
      "cur.Row = 2\n"  // the second line of page 2
      "out('page', cur.Page, cur.Row, cur:GetRow(2), cur:GetRow(1))\n"
      "cur:SetRow(2, 2)\n"  // the document's second line
      "out('document', cur.Page, cur.Row, cur:GetRow(2))\n"
      "cur:SetRow(1, 1)\n"
      "out('first', cur.Page, cur:GetRow(2))\n"
      "out('panes', cur:JumpNextPane(), cur:JumpPrevPane(), cur:JumpUpperPane())\n");
  EXPECT_EQ(out,
            "page\t2\t2\t5\t2\n"
            "document\t1\t2\t2\n"
            "first\t1\t1\n"
            "panes\t502\t502\t502\n");
}

// Standard columns count half-width cells: a full-width character two, a tab
// up to the next tab step.
TEST_F(ScriptEditing, CursorStandardColumnsCountHalfWidthCells) {
  const std::string out = Run(
      "local ed, cur = Control.Document.Edit, Control.Document.Cursor\n"
      "ed:Insert('ab\\t\\u{3042}x')\n"
      "cur:JumpStart()\n"
      "local seen = {}\n"
      "for i = 1, 6 do cur.Column = i; seen[#seen + 1] = tostring(cur.StandardColumn) end\n"
      "out('get', table.concat(seen, ' '))\n"
      "local put = {}\n"
      "for _, s in ipairs({1, 3, 8, 9, 10, 11, 40}) do cur.StandardColumn = s; put[#put + 1] = tostring(cur.Column) end\n"
      "out('put', table.concat(put, ' '))\n");
  EXPECT_EQ(out,
            "get\t1 2 3 9 11 12\n"
            "put\t1 3 3 4 4 5 7\n");  // past the line: the cell count, the end mark included
}

// The far corner of the caret's character cell on the screen: one step right
// moves it right by one cell, on the same row; the caret's point lies before it.
TEST_F(ScriptEditing, CursorScreenCoordinatesFollowTheCaretsCell) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local cur = doc.Cursor\n"
      "doc.Edit:Insert('abc')\n"
      "cur:JumpStart()\n"
      "local a = cur:ScreenCordinate()\n"
      "cur:Right()\n"
      "local b = cur:ScreenCordinate()\n"
      "cur:Right()\n"
      "local c = cur:ScreenCordinate()\n"
      "out('cell', a.X2 > a.X, a.Y2 > a.Y, b.X2 > a.X2, c.X2 - b.X2 == b.X2 - a.X2, b.Y2 == a.Y2)\n");
  EXPECT_EQ(out, "cell\ttrue\ttrue\ttrue\ttrue\ttrue\n");
}

// A text save writes the main text with its line ends as CR LF (Unicode
// text after its mark); a range saved as text writes its lines and leaves
// the document its own file; the text file opens again as the same text.
TEST_F(ScriptEditing, TextSavesExportTheTextAndOpenAgain) {
  const std::string folder = home_.folder();
  const std::string out = Run(std::string(kTextOf) +
                              testing::kBytesOf +
                              "local doc = Control.Document\n"
                              "doc.Edit:Insert('12\\nab\\n-5')\n"
                              "out('text', doc:SaveAs('" + folder + "/a.txt', nil, nil, nil, 10), bytes('" + folder + "/a.txt'))\n"
                              "out('unicode', doc:SaveAs('" + folder + "/u.txt', nil, nil, nil, 'Unicode Text'), bytes('" +
                              folder + "/u.txt'))\n"
                              "out('named', doc.FullName == '" + folder + "/u.txt')\n"
                              "doc.Edit:SelectAll(1, false)\n"
                              "local r = doc.Ranges:Add()\n"
                              "out('range', r:SaveAs('" + folder + "/r.txt', nil, nil, nil, 10), bytes('" + folder + "/r.txt'))\n"
                              "doc.Ranges:Release(2)\n"
                              "out('still', doc.FullName == '" + folder + "/u.txt')\n"
                              "out('loaded', doc:Load('" + folder + "/a.txt'), text())\n"
                              "out('footnotes', doc:SaveAs('" + folder + "/f.txt', nil, nil, nil, 13) ~= 0)\n");
  EXPECT_EQ(out,
            "text\t0\t12<0D><0A>ab<0D><0A>-5\n"
            "unicode\t0\t<FF><FE>1<00>2<00><0D><00><0A><00>a<00>b<00><0D><00><0A><00>-<00>5<00>\n"
            "named\ttrue\n"
            "range\t0\t12<0D><0A>ab<0D><0A>-5\n"
            "still\ttrue\n"
            "loaded\t0\t12/ab/-5\n"
            "footnotes\ttrue\n");
}

// A save asked to protect its file with a password is refused, since our
// files cannot hold one yet: nothing is written, the document keeps its own
// file and stays modified; the same save without a password goes through.
TEST_F(ScriptEditing, ASaveWithAPasswordIsRefusedAndWritesNothing) {
  const std::string folder = home_.folder();
  const std::string out = Run(std::string(kTextOf) +
                              "local doc = Control.Document\n"
                              "local function hex(n) return string.format('0x%08X', n) end\n"
                              "local function exists(p) local f = io.open(p, 'rb'); if f then f:close() end; return f ~= nil end\n"
                              "doc.Edit:Insert('secret')\n"
                              "out('own', doc:SaveAs('" + folder + "/own.omd'))\n"
                              "doc.Edit:Insert(' more')\n"
                              "out('saveas', hex(doc:SaveAs('" + folder + "/p.omd', nil, 'pw')), exists('" + folder + "/p.omd'))\n"
                              "out('copy', hex(doc:SaveCopyAs('" + folder + "/c.omd', nil, 'pw')), exists('" + folder + "/c.omd'))\n"
                              "doc.Edit:SelectAll(1, false)\n"
                              "local r = doc.Ranges:Add()\n"
                              "out('range', hex(r:SaveAs('" + folder + "/r.txt', nil, 'pw', nil, 10)), exists('" + folder + "/r.txt'))\n"
                              "doc.Ranges:Release(2)\n"
                              "out('kept', doc.FullName == '" + folder + "/own.omd', doc.Saved)\n"
                              "out('open', doc:SaveAs('" + folder + "/p.omd', nil, ''), exists('" + folder + "/p.omd'))\n"
                              "out('loaded', doc:Load('" + folder + "/p.omd'), text())\n");
  EXPECT_EQ(out,
            "own\t0\n"
            "saveas\t0x01010867\tfalse\n"
            "copy\t0x01010867\tfalse\n"
            "range\t0x01010867\tfalse\n"
            "kept\ttrue\tfalse\n"
            "open\t0\ttrue\n"
            "loaded\t0\tsecret more\n");
}

// A script loading a read-only document: with load mode 4 the host is asked
// and, as none answers, the load stops (20) with the document as it was;
// without it the file is read as read-only (4), and a save over it fails
// and leaves it whole.
TEST_F(ScriptEditing, AReadOnlyDocumentAsksWithLoadModeFourAndIsNeverSavedOver) {
  const std::string folder = home_.folder();
  const std::string file = folder + "/ro.omd";
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "doc.Edit:Insert('kept')\n"
                "out('saved', doc:SaveAs('" + file + "'))\n"),
            "saved\t0\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const std::string out = Run(std::string(kTextOf) +
                              "local doc = Control.Document\n"
                              "doc.Edit:Insert('mine')\n"
                              "out('asked', doc:Load('" + file + "', nil, 0, nil, false, false, false, 4), text())\n"
                              "out('plain', doc:Load('" + file + "'), text())\n"
                              "doc.Edit:Insert('x')\n"
                              "out('save', doc:Save() ~= 0, doc.Saved)\n");
  EXPECT_EQ(out,
            "asked\t20\tmine\n"
            "plain\t4\tkept\n"
            "save\ttrue\tfalse\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Run(std::string(kTextOf) + "out('again', Control.Document:Load('" + file + "'), text())\n"),
            "again\t0\tkept\n");
}

// A comma-separated save writes one field a row, quoting what is not a
// number (1.5 too: only digits may follow a field's first byte); the file
// opens again as the same text, field by field as lines, and saves again
// byte for byte.
TEST_F(ScriptEditing, ACommaSeparatedSaveOpensAgainAsTheSameText) {
  const std::string folder = home_.folder();
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
                              "local doc = Control.Document\n"
                              "doc.Edit:Insert('12\\nab\\n-5\\n1.5\\nx,y')\n"
                              "out('saved', doc:SaveAs('" + folder + "/a.csv', nil, nil, nil, 11), bytes('" + folder + "/a.csv'))\n"
                              "out('loaded', doc:Load('" + folder + "/a.csv', nil, 11), text())\n"
                              "out('again', doc:SaveAs('" + folder + "/b.csv', nil, nil, nil, 11), bytes('" + folder + "/b.csv'))\n");
  const std::string csv = "12<0D><0A>\"ab\"<0D><0A>-5<0D><0A>\"1.5\"<0D><0A>\"x,y\"<0D><0A>";
  EXPECT_EQ(out,
            "saved\t0\t" + csv + "\n"
            "loaded\t0\t12/ab/-5/1.5/x,y\n"
            "again\t0\t" + csv + "\n");
}

}  // namespace
}  // namespace mavo::host

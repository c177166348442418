// Named style formats, rank formats, style files and numbering formats as a
// script reaches them by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// Joins n copies of the unit; zero or a negative n gives an empty string. The unit is a string
// because one character may take several bytes: "あ" is three bytes in UTF-8, which the
// std::string(count, char) constructor used for plain letters can't repeat.
std::string Repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

// Gives each test a folder of its own on disk and hands its path to the script, so that style
// files and documents can be saved and loaded back without touching another test's files.
class ScriptStyleFormats : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the folder and torn down after it, so the folder exists
    // only while the base is ready.
    ScriptOutputTest::SetUp();
    folder_ = platform::testing::TestScratchFile("mavo-style-formats-");
    // The scratch call only supplies a path here; the directory has to be made before a script
    // saves into it.
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Takes away whatever the script saved along with the folder, so a test needs no cleanup of
    // its own.
    std::filesystem::remove_all(folder_);
    ScriptOutputTest::TearDown();
  }
  // The script starts with `dir`, the test's own folder.
  std::string Run(const std::string& script) {
    // The path goes into a single-quoted Lua literal as it stands, so it must hold no quote or
    // backslash. The declaration takes the first line of the chunk, which puts the caller's script
    // one line further down in any line number Lua reports.
    return ScriptOutputTest::Run("local dir = '" + folder_.string() + "'\n" + script, "=styleformats");
  }
  // Set in SetUp and deleted in TearDown; Run reads it, so it has a value only between the two.
  std::filesystem::path folder_;
};

// What the macros name: every argument of SetStyleItem by name.
constexpr char kItemArguments[] =
    "local ARGS = {'Size', 'Adjustment', 'VRatio', 'HRatio', 'AbsCharSpace', 'RelCharSpace', 'AbsBaseShift',\n"
    "  'RelBaseShift', 'JapaneseFont', 'KanaFont', 'RomanFont', 'NumericFont', 'UnderLine', 'UpperLine',\n"
    "  'StrikeThrough', 'CharBorder', 'Pattern', 'CharColor', 'DecoColor', 'Rotate', 'AsideDot', 'Reverse',\n"
    "  'OpenFaceEdge', 'OpenFacePattern', 'Shadow', 'ShadowColor', 'Alignment', 'LineEndType', 'AbsIndentHead',\n"
    "  'AbsIndentEnd', 'AbsIndentHeadShift', 'AbsIndentEndShift', 'RelIndentHead', 'RelIndentEnd',\n"
    "  'RelIndentHeadShift', 'RelIndentEndShift', 'LineSpacingType', 'AbsLineSpacing', 'RelLineSpacing',\n"
    "  'AbsParaTopSpace', 'AbsParaBottomSpace', 'RelParaTopSpace', 'RelParaBottomSpace', 'BasePosition',\n"
    "  'ContentLine', 'ChainedLine', 'CommentLine', 'LineLength', 'AbsFreeTab', 'RelFreeTab', 'RankLevel'}\n"
    "local function set(f, given)\n"
    "  local a = {}\n"
    "  for i, name in ipairs(ARGS) do a[i] = given[name] end\n"
    "  return f:SetStyleItem(table.unpack(a, 1, #ARGS))\n"
    "end\n"
    "local function show(v)\n"
    "  if type(v) ~= 'table' then return tostring(v) end\n"
    "  local parts = {}\n"
    "  for _, x in ipairs(v) do parts[#parts + 1] = tostring(x) end\n"
    "  return '{' .. table.concat(parts, ',') .. '}'\n"
    "end\n";

// A name is the key of the collection: a duplicate and a name of 33 characters are refused with
// the same code, while 32 characters and even the empty name are accepted. A number finds only a
// format that already has an object, made by Add or by a lookup by name.
TEST_F(ScriptStyleFormats, TheCollectionAddsNamesAndHandsOutOnlyTheObjectsItMade) {
  // The steps build on each other. Four adds succeed, in the order Body, the y name, the empty
  // name, Mark; the undo takes back just the last of them. The reload then drops the objects, so
  // the final line must ask for Item(1) both before and after Item('Body'), relying on arguments
  // being evaluated from left to right.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sf = doc.StyleFormats\n"
      "out('bad', sf:Item(0), sf:Item(-1), sf:Item('Body'), sf.Count)\n"
      "out('add', sf:Add('Body', 2), sf:Add('Body', 2), sf:Add(string.rep('x', 33)), sf:Add(string.rep('y', 32)),\n"
      "    sf:Add(''), sf:Add('Mark'))\n"
      "out('count', sf.Count, sf:Item(1).Name, sf:Item(3).Name == '', sf:Item(5))\n"
      "out('types', sf:Item('Body').Type, sf:Item('Mark').Type, sf:Item('Body') == sf:Item(1))\n"
      "out('names', #sf:GetNameList(), table.concat(sf:GetNameList(1), ','), sf:GetNameList(2)[1], #sf:GetNameList(3))\n"
      "out('doc', sf.FileName, sf:Save('x.PFS'), sf:Load('x.PFS'), sf.Parent == doc)\n"
      "local e = sf:_NewEnum()\n"
      "local seen = {}\n"
      "for f in e do seen[#seen + 1] = f.Name end\n"
      "out('enum', #seen, seen[1], seen[4], e().Name, e())\n"
      "local mark = sf:Item(4)\n"
      "doc:Undo()\n"
      "out('undone', sf.Count, sf:Item(4), sf:Item('Mark'), mark.Name)\n"
      "doc:SaveAs(dir .. '/kept.omd')\n"
      "doc:Load(dir .. '/kept.omd')\n"
      "out('fresh', sf.Count, sf:Item(1), sf:Item('Body').Name, sf:Item(1).Name)\n");
  // Mark was added without a type and reads 1, so the list for type 1 holds the y name, the empty
  // name and Mark; the empty one shows as two commas in a row. Once the loop has run out, the
  // enumerator gives Mark once more and then nil. After the undo the held object still answers its
  // name although the collection no longer finds it. After the reload Item(1) is nil until Body
  // has been fetched by name.
  EXPECT_EQ(out,
            "bad\tnil\tnil\tnil\t0\n"
            "add\t0\t16847504\t16847504\t0\t0\t0\n"
            "count\t4\tBody\ttrue\tnil\n"
            "types\t2\t1\ttrue\n"
            "names\t4\t" + std::string(32, 'y') + ",,Mark\tBody\t0\n"
            "doc\tnil\tnil\t16847505\ttrue\n"
            "enum\t4\tBody\tMark\tMark\tnil\n"
            "undone\t3\tnil\tnil\tMark\n"
            "fresh\t3\tnil\tBody\tBody\n");
}

// Each call replaces what the one before it stored: the size 12 of the first case is gone from the
// third. Values that belong together are judged as a group, so an item can be dropped, or another
// one filled in, depending on what came with it, while the call still answers 0.
TEST_F(ScriptStyleFormats, SetStyleItemStoresEachGroupAsGivenAndLeavesTheOthersUnset) {
  // The argument helpers must come first, because set and show are locals of the same chunk. The
  // local function case stores the values before it reads anything back, and prints just the READ
  // properties that aren't nil; an item outside that list, such as AbsIndentEnd, can be stored
  // without showing here.
  const std::string out = Run(
      std::string(kItemArguments) +
      "local sf = Control.Document.StyleFormats\n"
      "sf:Add('P', 2)\n"
      "sf:Add('C', 1)\n"
      "local p, c = sf:Item('P'), sf:Item('C')\n"
      "local READ = {'CharSize', 'RelCharSpace', 'AbsCharSpace', 'LineSpacingType', 'AbsLineSpacing',\n"
      "  'RelLineSpacing', 'AbsIndentHead', 'AbsIndentEndShift', 'RelIndentHead', 'AbsParaTopSpace',\n"
      "  'RelParaBottomSpace', 'AbsFreeTab', 'RelFreeTab', 'UnderLine', 'LineLength', 'RankLevel'}\n"
      "local function case(label, f, given)\n"
      "  local r = set(f, given)\n"
      "  local parts = {}\n"
      "  for _, name in ipairs(READ) do\n"
      "    local v = f[name]\n"
      "    if v ~= nil then parts[#parts + 1] = name .. '=' .. show(v) end\n"
      "  end\n"
      "  out(label, r, table.concat(parts, ' '))\n"
      "end\n"
      "case('size alone', p, {Size = 12})\n"
      "case('size of a character format', c, {Size = 12})\n"
      "case('head indent alone', p, {AbsIndentHead = 10})\n"
      "case('head and end shift', p, {AbsIndentHead = 10, AbsIndentEnd = 3, AbsIndentEndShift = 1})\n"
      "case('relative indents', p, {RelIndentHead = 2, RelIndentEndShift = 0})\n"
      "case('spacing type 7', p, {LineSpacingType = 7, AbsLineSpacing = 5})\n"
      "case('spacing type 3', p, {LineSpacingType = 3, AbsLineSpacing = 5})\n"
      "case('relative spacing', p, {RelLineSpacing = 150})\n"
      "case('one tab at 0', p, {AbsFreeTab = {0}})\n"
      "case('two tabs', p, {AbsFreeTab = {10, 20.5}})\n"
      "case('relative tabs', p, {RelFreeTab = {4, 8}})\n"
      "case('spaces', p, {AbsParaTopSpace = 2, RelParaBottomSpace = 3})\n"
      "case('line length wins', p, {LineLength = 40, AbsCharSpace = 1})\n"
      "case('absolute space', p, {AbsCharSpace = 1.5, UnderLine = 2, RankLevel = 3})\n");
  // A size brings a relative character space of 0 in the paragraph format but not in the character
  // format. A head indent without a second value is dropped, as is a single tab at 0. Line spacing
  // type 7 leaves only its distance of 5.0, type 3 only the type. A line length pushes out the
  // character space given with it. Absolute measures read back as floats, relative ones as
  // integers.
  EXPECT_EQ(out,
            "size alone\t0\tCharSize=12.0 RelCharSpace=0\n"
            "size of a character format\t0\tCharSize=12.0\n"
            "head indent alone\t0\t\n"
            "head and end shift\t0\tAbsIndentHead=10.0 AbsIndentEndShift=1.0\n"
            "relative indents\t0\tRelIndentHead=2\n"
            "spacing type 7\t0\tAbsLineSpacing=5.0\n"
            "spacing type 3\t0\tLineSpacingType=3\n"
            "relative spacing\t0\tRelLineSpacing=150\n"
            "one tab at 0\t0\t\n"
            "two tabs\t0\tAbsFreeTab={10.0,20.5}\n"
            "relative tabs\t0\tRelFreeTab={4,8}\n"
            "spaces\t0\tAbsParaTopSpace=2.0 RelParaBottomSpace=3\n"
            "line length wins\t0\tLineLength=40.0\n"
            "absolute space\t0\tAbsCharSpace=1.5 UnderLine=2 RankLevel=3\n");
}

// Kana and numeric fonts act as switches: whatever value is given, 'anything' or 5, they read back
// as the Japanese and the Roman font. A refused change, be it an indent or a name, leaves the
// former value in place.
TEST_F(ScriptStyleFormats, FontsIndentsUnitsAndNamesReadBackAsTheyWereGiven) {
  // In each line the setter is the first value passed to out, so it runs before the properties
  // beside it are read. The renames are wrapped in pcall because a refused name raises an error
  // instead of answering a code.
  const std::string out = Run(
      std::string(kItemArguments) +
      "local sf = Control.Document.StyleFormats\n"
      "sf:Add('P', 2)\n"
      "local p = sf:Item('P')\n"
      "out('fonts', set(p, {JapaneseFont = 'ＭＳ 明朝', KanaFont = 'anything', RomanFont = 'ＭＳ ゴシック', NumericFont = 5}),\n"
      "    p.JapaneseFontName, p.KanaFontName, p.RomanFontName, p.NumericFontName)\n"
      "-- A Roman font equal to the Japanese one is kept as the same-as mark.\n"
      "out('same', set(p, {JapaneseFont = 'ＭＳ 明朝', RomanFont = 'ＭＳ 明朝', NumericFont = 'x'}),\n"
      "    p.RomanFontName, p.NumericFontName, p.KanaFontName)\n"
      "out('indent', p:SetIndent(10, 5, 2, 1, 1), p.AbsIndentHead, p.AbsIndentEnd, p.AbsIndentHeadShift,\n"
      "    p.AbsIndentEndShift, p.RelIndentHead)\n"
      "out('relative', p:SetIndent(3, 4, 1, 2), p.RelIndentHead, p.RelIndentEnd, p.RelIndentHeadShift, p.RelIndentEndShift)\n"
      "out('refused', p:SetIndent(10, 5, 2, 1, 2), p.RelIndentHead)\n"
      "local u = p.Unit\n"
      "out('unit', u.CharSize, u.Indent, u.Tab)\n"
      "p.Unit = {Indent = 1, Tab = 0}\n"
      "out('unit put', p.Unit.CharSize, p.Unit.Indent, p.Unit.Tab)\n"
      "p.Name = 'Renamed'\n"
      "out('renamed', p.Name, sf:Item('P'), sf:Item('Renamed') == p)\n"
      "local ok, e = pcall(function() p.Name = string.rep('z', 33) end)\n"
      "out('long name', ok, p.Name, string.format('0x%08X', Control.LastError))\n"
      "sf:Add('Other', 2)\n"
      "ok = pcall(function() p.Name = 'Other' end)\n"
      "out('taken name', ok, p.Name)\n"
      "out('nothing', p.Closeness, p.RelLineSpace, p.AbsLineSpace, p.Parent == sf)\n");
  // The fifth argument of SetIndent picks the kind: 1 stores absolute indents and the relative
  // head reads nil, leaving it out stores relative ones, and 2 is refused with 16842762
  // (0x0101000A), so the head stays 3. Assigning Unit changes just the keys in the table: Indent
  // goes from 4 to 1 and Tab from 4 to 0, while CharSize keeps its 2.
  EXPECT_EQ(out,
            "fonts\t0\tＭＳ 明朝\tＭＳ 明朝\tＭＳ ゴシック\tＭＳ ゴシック\n"
            "same\t0\t1\t1\tnil\n"
            "indent\t0\t10.0\t5.0\t2.0\t1.0\tnil\n"
            "relative\t0\t3\t4\t1\t2\n"
            "refused\t16842762\t3\n"
            "unit\t2\t4\t4\n"
            "unit put\t2\t1\t0\n"
            "renamed\tRenamed\tnil\ttrue\n"
            "long name\tfalse\tRenamed\t0x0101129C\n"
            "taken name\tfalse\tRenamed\n"
            "nothing\tnil\tnil\tnil\ttrue\n");
}

// Deleting a format that a paragraph names answers a code and changes nothing. A deletion that
// succeeds can be undone, and an object held from before stays readable after its format is gone.
TEST_F(ScriptStyleFormats, AFormatInUseIsNotDeletedUntilNoParagraphUsesIt) {
  // The undo has to come before the paragraph is switched, since it brings back Spare, the format
  // the paragraph then takes. Only when the paragraph no longer names Body does the second Delete
  // go through.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sf = doc.StyleFormats\n"
      "sf:Add('Body', 2)\n"
      "sf:Add('Spare', 2)\n"
      "local body = sf:Item('Body')\n"
      "doc.Edit:Insert('one')\n"
      "local style = doc.CurrentParagraph.Style\n"
      "style.StyleFormatName = 'Body'\n"
      "out('used', style.StyleFormatName, body:Delete(), sf:Item('Body') == body)\n"
      "out('unused', sf:Item('Spare'):Delete(), sf:Item('Spare'), sf.Count)\n"
      "doc:Undo()\n"
      "out('undone', sf:Item('Spare') ~= nil, sf.Count)\n"
      "style:CancelParaAttribute()\n"
      "style.StyleFormatName = 'Spare'\n"
      "out('freed', style.StyleFormatName, body:Delete(), sf:Item('Body'), sf.Count)\n"
      "out('defaults', type(body), body.Name)\n");
  // The count follows the steps: two formats, one after Spare is deleted, two again after the
  // undo, one after Body goes. The last line reads the name through the object of the deleted
  // Body.
  EXPECT_EQ(out,
            "used\tBody\t16847502\ttrue\n"
            "unused\t0\tnil\t1\n"
            "undone\ttrue\t2\n"
            "freed\tSpare\t0\tnil\t1\n"
            "defaults\tuserdata\tBody\n");
}

// The seven rank formats are counted and named before any is fetched, don't count among the
// document's style formats, and can be neither added to nor renamed. Deleting one succeeds, yet
// the next Item(1) gives a different object under the same name.
TEST_F(ScriptStyleFormats, RankFormatsAreMadeOnFirstAccessAndComeBackAfterDeletion) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local r = doc.RankFormats\n"
      "out('bad', r.Count, r:Item(0), r:Item(8), r:Add('x'), doc.StyleFormats.Count)\n"
      "local names = r:GetNameList()\n"
      "out('names', #names, names[1], names[7])\n"
      "local first = r:Item(1)\n"
      "out('first', first.Name, first.Deletable, first.RelIndentHead, first.Type)\n"
      "local ok, e = pcall(function() first.Name = 'Mine' end)\n"
      "out('rename', ok, e.code, string.format('0x%08X', Control.LastError))\n"
      "out('delete', first:Delete(), r:Item(1) == first, r:Item(1).Name)\n"
      "local box = ByRef(0)\n"
      "first:GetDefaultValue(box)\n"
      "local d = box.Value\n"
      "out('defaults', d.Indent.unit, d.Indent.head, d.Indent.endshift, d.CharSize, type(d.Tab), d.Tab.unit)\n"
      "local seen = 0\n"
      "for f in r:_NewEnum() do seen = seen + 1 end\n"
      "out('enum', seen)\n");
  // The refused rename is seen twice under different numbers: the raised error carries 2148139013
  // (0x800A0005) in its code field, while LastError holds 0x0101129C. The defaults are read
  // through the object deleted just before, which still answers.
  EXPECT_EQ(out,
            "bad\t7\tnil\tnil\tnil\t0\n"
            "names\t7\t<ランク１>\t<ランク７>\n"
            "first\t<ランク１>\ttrue\t0\t2\n"
            "rename\tfalse\t2148139013\t0x0101129C\n"
            "delete\t0\tfalse\t<ランク１>\n"
            "defaults\t0\t0\t0\tnil\ttable\tnil\n"
            "enum\t7\n");
}

// A format of the user's own has no defaults: every key of GetDefaultValue
// comes back empty, where a rank's give the user's paragraph style file.
TEST_F(ScriptStyleFormats, AUserFormatHasNoDefaultValue) {
  // The walk goes down into nested tables, counting every entry in keys and only those that aren't
  // tables in n. Since pairs skips nil, a user format should show some keys, its inner tables, but
  // an n of 0. For the rank only n above 0 is checked, so the test doesn't depend on how many
  // defaults there are.
  const std::string out = Run(
      "local function given(format)\n"
      "  local box = ByRef(0)\n"
      "  format:GetDefaultValue(box)\n"
      "  local keys, n = 0, 0\n"
      "  local function walk(t)\n"
      "    for _, v in pairs(t) do\n"
      "      keys = keys + 1\n"
      "      if type(v) == 'table' then walk(v) else n = n + 1 end\n"
      "    end\n"
      "  end\n"
      "  walk(box.Value)\n"
      "  return type(box.Value), keys > 0, n\n"
      "end\n"
      "local sf = Control.Document.StyleFormats\n"
      "sf:Add('Mine', 2)\n"
      "out('user', given(sf:Item('Mine')))\n"
      "local _, _, rank = given(Control.Document.RankFormats:Item(1))\n"
      "out('rank', rank > 0)\n");
  EXPECT_EQ(out,
            "user\ttable\ttrue\t0\n"
            "rank\ttrue\n");
}

// A style file is accepted by its extension, PFS or pfs but not the mixed Pfs, and that is told
// apart from a file that doesn't exist: 16847505 for the first, 16847511 for the second. Loading a
// missing file still sets FileName, which is what lets the later Save without an argument create
// it.
TEST_F(ScriptStyleFormats, StyleFilesAreReadWrittenAndRefusedByName) {
  // The order matters: new.PFS must be saved with format A and ranks.pfs with ranks alone before
  // the loads at the end can tell the two apart.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sys = Control.SystemFile.StyleFormats\n"
      "out('start', sys.Count, sys.FileName, sys.Parent == Control.SystemFile)\n"
      "out('missing', sys:Load(dir .. '/new.PFS'), sys.FileName == dir .. '/new.PFS', sys.Count)\n"
      "out('no extension', sys:Load(dir .. '/new.Pfs'), sys.FileName == dir .. '/new.PFS')\n"
      "out('add', sys:Add('A', 2), sys:Add('A'), sys:Add(string.rep('x', 33)))\n"
      "out('save', sys:Save())\n"
      "sys:UnLock()\n"
      "out('again', sys:Load(dir .. '/new.PFS'), sys.Count, sys:Item('A').Type)\n"
      "-- A file of rank formats alone holds nothing to load.\n"
      "local r = doc.RankFormats\n"
      "out('rank save', r:Save(), r:Save(dir .. '/ranks.txt'), r:Save(dir .. '/ranks.pfs'))\n"
      "out('ranks only', sys:Load(dir .. '/ranks.pfs'), sys.Count)\n"
      "-- The document keeps its formats unless the file was read with formats.\n"
      "doc.StyleFormats:Add('Mine', 2)\n"
      "out('kept', r:Load(dir .. '/none.pfs'), r:Load(dir .. '/ranks.pfs'), r:Load(dir .. '/none.txt'),\n"
      "    table.concat(doc.StyleFormats:GetNameList(), ','))\n"
      "out('replaced', r:Load(dir .. '/new.PFS'), table.concat(doc.StyleFormats:GetNameList(), ','), r.FileName == dir .. '/new.PFS')\n");
  // A duplicate or overlong name answers 16847503 here, one less than the document's collection
  // gives. Loading the file of ranks alone leaves the system collection at 0 although it held A
  // before. The document keeps Mine through three refused loads, and the successful one replaces
  // it with A instead of adding to it.
  EXPECT_EQ(out,
            "start\t0\t\ttrue\n"
            "missing\t16847511\ttrue\t0\n"
            "no extension\t16847505\ttrue\n"
            "add\t0\t16847503\t16847503\n"
            "save\ttrue\n"
            "again\t0\t1\t2\n"
            "rank save\t16847511\t16847511\t0\n"
            "ranks only\t16847214\t0\n"
            "kept\t16847511\t16847505\t16847505\tMine\n"
            "replaced\t0\tA\ttrue\n");
}

// There are 14 levels, reached by the numbers 1 to 14 only; the text '1', 0 and 15 give nil. The
// same object comes back each time, from Item and from the enumerator alike. Values out of range
// aren't reported but are adjusted or ignored, so the test reads each one back.
TEST_F(ScriptStyleFormats, NumberingLevelsKeepTheirFormatTextsAndEnumerateAsItemGivesThem) {
  // Backslashes pass through two languages: the four written here are two in the Lua source and
  // one in the text, so that format is a backslash, two percent signs and a 1, the 4 characters
  // expected below.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local n = doc.NumberingFormats\n"
      "local l = n:Item(1)\n"
      "out('items', n:Item('1'), n:Item(0), n:Item(15), n:Item(1) == l, n.Count, n.Application, n.Parent == Control)\n"
      "local i, same = 0, true\n"
      "for level in n:_NewEnum() do i = i + 1; same = same and level == n:Item(i) end\n"
      "out('enum', i, same)\n"
      "for _, text in ipairs({'%1.', '第%一章', '%{2}.%1', '%{15}', '%x', '\\\\%%1', string.rep('あ', 60)}) do\n"
      "  l.Format = text\n"
      "  out('format', utf8.len(l.Format), l.Format == text and 'same' or l.Format)\n"
      "end\n"
      "l.ParentNumber = 0\n"
      "local a = l.ParentNumber\n"
      "l.ParentNumber = 2\n"
      "local b = l.ParentNumber\n"
      "l.ParentNumber = -1\n"
      "out('parent', a, b, l.ParentNumber)\n"
      "l.StyleSheetName = 'NoSuchStyle'\n"
      "out('style', l.StyleSheetName, l.Application, l.Parent == Control)\n"
      "n.CurrentIndex = 3\n"
      "n.CurrentIndex = 0\n"
      "n.CurrentIndex = 15\n"
      "out('index', n.CurrentIndex, n.xovInitialized)\n");
  // A text the level takes whole prints "same", otherwise what was kept: %x leaves nothing, and 60
  // kana are cut to 51. A parent of 0 reads back as -1, and an unknown style name as 標準. The
  // current index stays 3 because 0 and 15 lie outside the levels.
  EXPECT_EQ(out,
            "items\tnil\tnil\tnil\ttrue\t14\tnil\ttrue\n"
            "enum\t14\ttrue\n"
            "format\t3\tsame\n"
            "format\t4\tsame\n"
            "format\t7\tsame\n"
            "format\t4\t%{15\n"
            "format\t0\t\n"
            "format\t4\tsame\n"
            "format\t51\t" + Repeat("あ", 51) + "\n"
            "parent\t-1\t2\t-1\n"
            "style\t標準\tnil\ttrue\n"
            "index\t3\ttrue\n");
}

}  // namespace
}  // namespace mavo::host

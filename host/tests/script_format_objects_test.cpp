// The document's footnote, page-reference, contents, index and comment
// objects as a script reaches them by name.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

// Runs short Lua scripts against a document's footnote, page-reference, contents, index and
// comment objects and compares the text they put out with one literal. A line of that literal is
// one out call: its label, then its values parted by tabs, with nil for a missing object or value.
// Most scripts write a property and read it straight back, so the literal shows what the object
// made of the value. Steps within a script build on the state left by the earlier ones, so a step
// added or moved can change the lines after it.
class ScriptFormatObjects : public testing::ScriptOutputTest {
 protected:
  // Hides the base's Run so the tests pass just the script. The base must be named in the call,
  // because the bare name would find this one-argument version and not compile.
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=formatobjects"); }
};

// A refused text leaves the former format standing: '*' has no number code, so '*%1' is still
// read. An unknown code letter is not refused but becomes '%1', while '%a' is kept.
TEST_F(ScriptFormatObjects, FootnoteFormatsTakeOnlyTextsWithANumberAndCutToTheField) {
  // The long text has 4 + 12 = 16 characters and reads back as 12, so eight of the x remain. The
  // last text passes through C++ and Lua quoting and arrives as q%1, one backslash and z; it is
  // taken up to the backslash.
  const std::string out = Run(
      "local ff = Control.Document.FootnoteFormat\n"
      "out('init', ff.xovInitialized)\n"
      "ff.Format = '*%1'\n"
      "out('star', ff.Format)\n"
      "ff.Format = '*'\n"
      "out('no number', ff.Format)\n"
      "ff.Format = '(%a)'\n"
      "out('letter', ff.Format)\n"
      "ff.Format = '<%Z>'\n"
      "out('unknown code', ff.Format)\n"
      "ff.Format = 'ab%1' .. string.rep('x', 12)\n"
      "out('long', ff.Format)\n"
      "ff.Format = 'q%1\\\\z'\n"
      "out('bad escape', ff.Format)\n");
  EXPECT_EQ(out,
            "init\ttrue\n"
            "star\t*%1\n"
            "no number\t*%1\n"
            "letter\t(%a)\n"
            "unknown code\t<%1>\n"
            "long\tab%1xxxxxxxx\n"
            "bad escape\tq%1\n");
}

// A name set through the property is kept even when no such style exists, but the batch call
// replaces an unknown one with the standard name, as 'Other area' turning into the standard area
// style shows. Setting the standard mark name creates both standard styles at once.
TEST_F(ScriptFormatObjects, FootnoteStylesAndTheBatchSetting) {
  // The 'before' line has to come ahead of the standard name, since that assignment makes the
  // styles. The batch list needs its three elements: with two, the format stays '[%1]'.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ff, sf = doc.FootnoteFormat, doc.StyleFormats\n"
      "ff.StyleSheetName = 'Other'\n"
      "ff.StyleSheetNameInFootnote = 'Other area'\n"
      "out('unknown names kept', ff.StyleSheetName, ff.StyleSheetNameInFootnote)\n"
      "out('before', sf:Item('脚注(標準)') == nil, sf:Item('脚注ｴﾘｱ(標準)') == nil)\n"
      "ff.StyleSheetName = '脚注(標準)'\n"
      "out('standard', ff.StyleSheetName, sf:Item('脚注(標準)') ~= nil, sf:Item('脚注ｴﾘｱ(標準)') ~= nil)\n"
      "ff:SetValue(1, {'[%1]', 'Missing', 'Missing too'})\n"
      "out('batch', ff.Format, ff.StyleSheetName, ff.StyleSheetNameInFootnote)\n"
      "ff:SetValue(1, {'{%1}', '脚注(標準)'})\n"
      "out('two names', ff.Format)\n"
      "out('get', ff:GetValue(1))\n");
  EXPECT_EQ(out,
            "unknown names kept\tOther\tOther area\n"
            "before\ttrue\ttrue\n"
            "standard\t脚注(標準)\ttrue\ttrue\n"
            "batch\t[%1]\t脚注(標準)\t脚注ｴﾘｱ(標準)\n"
            "two names\t[%1]\n"
            "get\tnil\n");
}

// The standard footnote styles are made at half size, raised by half a
// line; the area's style gives the numbers no size of its own.
TEST_F(ScriptFormatObjects, TheStandardFootnoteStylesAreHalfSizeAndRaised) {
  // Here the area's name is the one assigned, and the mark's style comes into being with it. The
  // nil ratios and shift of the area's style mean that it leaves them unset.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ff, sf = doc.FootnoteFormat, doc.StyleFormats\n"
      "ff.StyleSheetNameInFootnote = 'Other area'\n"
      "ff.StyleSheetNameInFootnote = '脚注ｴﾘｱ(標準)'\n"
      "local mark, area = sf:Item('脚注(標準)'), sf:Item('脚注ｴﾘｱ(標準)')\n"
      "out('mark', mark.Type, mark.CharHRatio, mark.CharVRatio, mark.RelBaseShift, mark.BasePosition)\n"
      "out('area', area.Type, area.CharHRatio, area.CharVRatio, area.RelBaseShift)\n"
      "out('names', ff.StyleSheetName, ff.StyleSheetNameInFootnote)\n");
  EXPECT_EQ(out,
            "mark\t1\t50\t50\t50\t0\n"
            "area\t1\tnil\tnil\tnil\n"
            "names\t脚注(標準)\t脚注ｴﾘｱ(標準)\n");
}

// Unlike a footnote format, this one may lack a number code: the plain y text is taken and cut
// from 60 to 49. An unknown style name falls back to the standard style instead of being kept.
TEST_F(ScriptFormatObjects, PageReferenceFormatsWriteEveryOtherCodeAsArabic) {
  // Codes written with a kanji or full-width digit stay as they are, and so does a percent sign
  // after a backslash. The batch call works the other way round from the footnote's: three
  // elements change nothing, two are taken, with 7 as well as the first argument.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local pf = doc.PageReferFormat\n"
      "out('init', pf.xovInitialized, pf.StyleSheetName)\n"
      "pf.Format = 'P.%1参照'\n"
      "out('arabic', pf.Format)\n"
      "pf.Format = 'P.%x参照'\n"
      "out('other', pf.Format)\n"
      "pf.Format = '%一頁 %１'\n"
      "out('kanji', pf.Format)\n"
      "pf.Format = '100\\\\%'\n"
      "out('literal', pf.Format)\n"
      "pf.Format = string.rep('y', 60)\n"
      "out('long', #pf.Format)\n"
      "pf.StyleSheetName = 'NoSuchStyle'\n"
      "out('style', pf.StyleSheetName)\n"
      "doc.StyleFormats:Add('Ref', 1)\n"
      "pf.StyleSheetName = 'Ref'\n"
      "out('known', pf.StyleSheetName)\n"
      "pf:SetValue(1, {'A%1', 'Ref', 'C'})\n"
      "out('three', pf.Format, pf.StyleSheetName)\n"
      "pf:SetValue(7, {'Q%1', 'NoSuchStyle'})\n"
      "out('two', pf.Format, pf.StyleSheetName)\n");
  EXPECT_EQ(out,
            "init\ttrue\t標準\n"
            "arabic\tP.%1参照\n"
            "other\tP.%1参照\n"
            "kanji\t%一頁 %１\n"
            "literal\t100\\%\n"
            "long\t49\n"
            "style\t標準\n"
            "known\tRef\n"
            "three\tyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\tRef\n"
            "two\tQ%1\t標準\n");
}

// Paragraphs of level 1 to 6 are listed; levels 0 and 7 are left out. The comment line 'Aside'
// counts just in the draft screen while comment lines are displayed, so the count goes 3, 4, 3.
TEST_F(ScriptFormatObjects, ContentEntriesListTheHeadingsOfTheMainText) {
  // The list helper writes a heading of more than 20 bytes as its length and an h, so '300h'
  // proves that the long heading is not cut. An entry fetched earlier can still be read after the
  // text has changed.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local ce = doc.ContentEntries\n"
      "out('empty', ce.Count, ce:Item(1), ce:Item(0))\n"
      "ed:Insert('Intro\\nBody\\nChapter\\nAside\\nSeven\\n' .. string.rep('h', 300))\n"
      "local function level(row, v, comment)\n"
      "  cur.Row = row\n"
      "  local s = doc.CurrentParagraph.Style\n"
      "  s.ContentLine = v\n"
      "  if comment then s.CommentLine = 1 end\n"
      "end\n"
      "level(1, 1) level(2, 0) level(3, 2) level(4, 3, true) level(5, 7) level(6, 6)\n"
      "local function list()\n"
      "  local parts = {}\n"
      "  for i = 1, ce.Count do\n"
      "    local e = ce:Item(i)\n"
      "    parts[#parts + 1] = #e.String > 20 and (#e.String .. 'h') or e.String\n"
      "    parts[#parts + 1] = e.Level .. '@' .. e.PageNumber\n"
      "  end\n"
      "  return table.concat(parts, ' ')\n"
      "end\n"
      "local panes = Control.Panes\n"
      "panes.ScreenType = 2\n"
      "out('image', ce.Count, list())\n"
      "panes.ScreenType = 1\n"
      "panes:Item(1).DraftSetup.DisplayCommentLine = true\n"
      "out('draft', ce.Count, list())\n"
      "panes:Item(1).DraftSetup.DisplayCommentLine = false\n"
      "out('hidden', ce.Count)\n"
      "panes.ScreenType = 2\n"
      "local first = ce:Item(1)\n"
      "out('start', first.PageNumber, ce:Item(4), first.Parent == doc)\n"
      "local seen = {}\n"
      "for e in ce:_NewEnum() do seen[#seen + 1] = e.Level end\n"
      "out('enum', table.concat(seen, ','))\n"
      "ed:Insert('x')\n"
      "out('held', first.String, ce.Count)\n");
  EXPECT_EQ(out,
            "empty\t0\tnil\tnil\n"
            "image\t3\tIntro 1@1 Chapter 2@1 300h 6@1\n"
            "draft\t4\tIntro 1@1 Chapter 2@1 Aside 3@1 300h 6@1\n"
            "hidden\t3\n"
            "start\t1\tnil\ttrue\n"
            "enum\t1,2,6\n"
            "held\tIntro\t3\n");
}

// Two decimals are kept, 12.345 reading back as 12.34, and negative values are allowed. Fetching
// the first level again after the enumeration still gives -1.5, so the value belongs to the
// document's format and not to the Lua object that set it.
TEST_F(ScriptFormatObjects, ContentFormatsKeepWhatIsPutAndEnumerateTheirLevels) {
  const std::string out = Run(
      "local formats = Control.Document.ContentEntries.ContentFormats\n"
      "local f = formats:Item(1)\n"
      "f.RightSpace = 12.345\n"
      "out('space', f.RightSpace)\n"
      "f.RightSpace = -1.5\n"
      "out('negative', f.RightSpace)\n"
      "out('outside', formats:Item(0), formats:Item(7), formats.Count)\n"
      "local n = 0\n"
      "for g in formats:_NewEnum() do n = n + 1 end\n"
      "out('enum', n, formats:Item(1).RightSpace)\n");
  EXPECT_EQ(out,
            "space\t12.34\n"
            "negative\t-1.5\n"
            "outside\tnil\tnil\t6\n"
            "enum\t6\t-1.5\n");
}

// Words are found by number: 3 is past the end and the string '1' finds nothing.
TEST_F(ScriptFormatObjects, IndexWordsAndFirstLettersKeepTheirDefaultsAndEnumerate) {
  // The two refused calls must come before the good one, since an empty FileName is what shows
  // that they stored nothing. A name of 512 characters or a password of 64 is too long; the
  // password may be omitted.
  const std::string out = Run(
      "local entries = Control.Document.IndexEntries\n"
      "local setup = entries.IndexTableSetup\n"
      "local words = setup.IndexWords\n"
      "local levels = {}\n"
      "for w in words:_NewEnum() do levels[#levels + 1] = w.PageNumbers .. '/' .. w.LeaderFormat.Position end\n"
      "out('words', words.Count, table.concat(levels, ','), words:Item(3), words:Item('1'))\n"
      "out('letters', setup.FirstLetter.KanaFormat, setup.FirstLetter.OtherCodeFormat)\n"
      "out('entries', entries.Count, entries:Item(1), entries:Item('IndexEntry1'), entries.Source)\n"
      "entries:AddFromFile(string.rep('f', 512), 'pw')\n"
      "out('long name', entries.FileName)\n"
      "entries:AddFromFile('index.txt', string.rep('p', 64))\n"
      "out('long password', entries.FileName)\n"
      "entries:AddFromFile('index.txt')\n"
      "out('name', entries.FileName)\n");
  EXPECT_EQ(out,
            "words\t2\t2/2,2/2\tnil\tnil\n"
            "letters\t%あ\tその他\n"
            "entries\t0\tnil\tnil\t1\n"
            "long name\t\n"
            "long password\t\n"
            "name\tindex.txt\n");
}

// One comment object is fetched before any comment exists and used throughout. It looks up the
// note at the caret on each access, so its fields are nil at first, filled after the insertion and
// nil again once the caret moves to column 1.
TEST_F(ScriptFormatObjects, ACommentAtTheCaretShowsAndChangesItsNote) {
  // The note is cut from 600 to 500 characters and the author from 70 to 64. A width of 301 reads
  // back as 300, and writing that 300 back must not shrink it further.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc')\n"
      "local c = doc.Present.Comment\n"
      "out('none', c.context, c.annotator, c.WindowWidth)\n"
      "cur.Column = 2\n"
      "out('insert', ed:InsertComment('note text', 'Sato'))\n"
      "out('read', c.context, c.annotator)\n"
      "c.context = string.rep('n', 600)\n"
      "out('cut', #c.context)\n"
      "c.annotator = string.rep('a', 70)\n"
      "out('author', #c.annotator)\n"
      "c.WindowWidth = 301\n"
      "local w = c.WindowWidth\n"
      "c.WindowWidth = w\n"
      "out('width', w, c.WindowWidth)\n"
      "c.WindowHeight = 160\n"
      "out('height', c.WindowHeight)\n"
      "out('dated', c.Date ~= nil, c.Time ~= nil)\n"
      "cur.Column = 1\n"
      "out('elsewhere', c.context)\n");
  EXPECT_EQ(out,
            "none\tnil\tnil\tnil\n"
            "insert\t0\n"
            "read\tnote text\tSato\n"
            "cut\t500\n"
            "author\t64\n"
            "width\t300\t300\n"
            "height\t160\n"
            "dated\ttrue\ttrue\n"
            "elsewhere\tnil\n");
}

}  // namespace
}  // namespace mavo::host

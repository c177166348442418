// Ruby, variable spaces and leaders as a script makes, reads and changes
// them: the Edit and Range members, and the objects CurrentCharacter hands
// out for the element at the caret.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/print/tests/pdf_words.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

struct Word {
  std::string text;
  double left = 0, right = 0, top = 0;
};

// pdftotext's words of a printed file with their edges, in points.
std::vector<Word> PrintedWords(const std::filesystem::path& pdf) {
  std::vector<Word> words;
  for (const platform::testing::PdfWord& w : platform::testing::ReadPdfWords(pdf)) {
    words.push_back({w.text, w.xMin, w.xMax, w.yMin});
  }
  return words;
}

class ScriptElements : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur, cc = doc.Edit, doc.Cursor, doc.CurrentCharacter\n"
                                 // A character range over columns [from, to).
                                 "local function sel(from, to)\n"
                                 "  cur.Column = from\n"
                                 "  cur.OnSelectRange = 1\n"
                                 "  cur:Right(to - from)\n"
                                 "  local r = doc.Ranges:Add()\n"
                                 "  cur.OnSelectRange = 0\n"
                                 "  return r\n"
                                 "end\n" +
                                     std::string(testing::kTextOf) + script,
                                 "=elements");
  }
  // The script, then a print of the document to a PDF file: what the
  // script wrote, then the print's result, and the printed words.
  std::string RunPrinted(const std::string& script, std::vector<Word>& words) {
    const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_elements.pdf");
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out =
        Run(script + "out('print', doc:PrintOut(1, 1, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n");
    platform::ClearPrintDestination();
    words = PrintedWords(pdf);
    std::filesystem::remove(pdf);
    return out;
  }
};

TEST_F(ScriptElements, RubyIsSetReadChangedMarkedAndCancelled) {
  const std::string out = Run(
      "ed:Insert('abcdef')\n"
      "local r = sel(1, 4)\n"
      "out('set', r:SetRuby('xyz', false, 2))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "local ruby = cc.Ruby\n"
      "out('read', ruby.String, ruby.ParentString, ruby.Position, ruby.EvenlySpacing, ruby.xovSearched)\n"
      "ruby.Position = 0\n"
      "out('position 0', ruby.Position, ruby.EvenlySpacing)\n"
      "ruby.EvenlySpacing = true\n"
      "out('spacing', ruby.Position, ruby.EvenlySpacing)\n"
      "ruby.String = 'uvw!'\n"
      "ruby.String = string.rep('q', 65)\n"
      "out('text', ruby.String, ruby.ParentString)\n"
      "ed:xovClearRubyFlag()\n"
      "out('searched', ruby.xovSearched)\n"
      "out('cancel', ed:CancelRuby(), cc.Ruby == nil, ruby.String == nil)\n"
      "out('again', ed:CancelRuby())\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "read\txyz\tabc\t2\tfalse\ttrue\n"
            "position 0\t3\tfalse\n"
            "spacing\t3\ttrue\n"
            "text\tuvw!\tabc\n"
            "searched\tfalse\n"
            "cancel\ttrue\ttrue\ttrue\n"
            "again\tfalse\n");
}

TEST_F(ScriptElements, RubyRefusesLongBasesLongTextsAndRubyInRuby) {
  const std::string out = Run(
      "ed:Insert(string.rep('b', 65))\n"
      "local r = sel(1, 65)\n"
      "out('64', r:IsExecutable(2), r:SetRuby(string.rep('t', 65), false, 1), r:SetRuby(string.rep('t', 64), false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "out('made', #cc.Ruby.String, #cc.Ruby.ParentString)\n"
      "ed:CancelRuby()\n"
      "local long = sel(1, 66)\n"
      "out('65', string.format('%08X', long:IsExecutable(2)), long:SetRuby('t', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "local short = sel(1, 3)\n"
      "out('first', short:SetRuby('s', true, 3))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "out('evenly', cc.Ruby.EvenlySpacing, cc.Ruby.Position)\n"
      "cc.Ruby.Position = 3\n"
      "out('later', cc.Ruby.EvenlySpacing, cc.Ruby.Position)\n"
      // From the start of the ruby's base text to past its end: the ends stand at two depths.
      "local over = sel(1, 4)\n"
      "out('over', string.format('%08X', over:IsExecutable(2)), over:SetRuby('o', false, 1))\n");
  EXPECT_EQ(out,
            "64\t0\tfalse\ttrue\n"
            "made\t64\t64\n"
            "65\t01011194\tfalse\n"
            "first\ttrue\n"
            "evenly\ttrue\t1\n"
            "later\ttrue\t3\n"
            "over\t01010FD8\tfalse\n");
}

// A ruby made with a position other than 2 or 3 stands at position 1; a
// later write of any position other than 1 and 2 sets position 3. A range
// from the ruby's start into its base text is refused and the ruby stays.
// A block of columns over lines is no range a ruby wraps: the check and
// the member both refuse it (0x01010FD5) and the text stays as it was.
TEST_F(ScriptElements, ABlockRangeTakesNoRuby) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nabcdefgh')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "doc.RangeMode = 1\n"
      "doc.UnitRange = 5\n"
      "doc:StartRange()\n"
      "cur:Down(1); cur:Right(2)\n"
      "local r = doc.Ranges:Add()\n"
      "doc.RangeMode = 0\n"
      "out('ruby', string.format('%08X', r:IsExecutable(2)), r:SetRuby('x', false, 1), text())\n");
  EXPECT_EQ(out, "ruby\t01010FD5\tfalse\tabcdefgh/abcdefgh\n");
}

// What the cursor reads in each column: the character type (a tag 21, a
// column without a caret stop 0, a variable space 22, a leader 23, the line's
// end 10) and the element keys of the column set to true.
TEST_F(ScriptElements, TheCursorNamesTheElementsAndTheCharacterTypeOfEachColumn) {
  const std::string out = Run(
      "ed:Insert('abcdefghij\\nklmnop')\n"
      "cur.Row = 1\n"
      "local made = {sel(1, 3):SetRuby('r', false, 1)}\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1\n"
      "made[#made + 1] = sel(5, 8):SetNumeralField('kw', 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 2, 3, 0, 0)\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 9\n"
      "made[#made + 1] = ed:InsertFootnote('', -1)\n"
      "cur.Row = 2; cur.Column = 3\n"
      "made[#made + 1] = ed:InsertVariableSpace(2, 255, 3, 1.5, 1)\n"
      "cur.Row = 2; cur.Column = 6\n"
      "made[#made + 1] = ed:InsertLeader(200, 0, 0)\n"
      "out('made', table.unpack(made))\n"
      "local function row(r, last)\n"
      "  local seen = {}\n"
      "  for c = 1, last do\n"
      "    cur.Row = r; cur.Column = c\n"
      "    local on = {}\n"
      "    for k, v in pairs(cur:GetCharacterInformation()) do if v == true then on[#on + 1] = k end end\n"
      "    table.sort(on)\n"
      "    seen[#seen + 1] = cur:GetCharacterType() .. (#on > 0 and ':' .. table.concat(on, ',') or '')\n"
      "  end\n"
      "  out(r, table.concat(seen, ' '))\n"
      "end\n"
      "row(1, 13)\n"
      "row(2, 9)\n");
  EXPECT_EQ(out,
            "made\ttrue\ttrue\ttrue\ttrue\ttrue\n"
            "1\t21:ルビ 21:ルビ 21 21 21:数字型 21:数字型 21:数字型 21 21:脚注 0:脚注 21 21 10\n"
            "2\t21 21 22:可変長スペース 21 21 23:リーダ 21 21 21\n");
}

TEST_F(ScriptElements, RubyPositionsOutsideOneAndTwoWriteAsThree) {
  const std::string out = Run(
      "ed:Insert('abcdef')\n"
      "out('set', sel(1, 4):SetRuby('xyz', false, 7))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "local ruby = cc.Ruby\n"
      "out('made', ruby.Position)\n"
      "ruby.Position = 2\n"
      "out('2', ruby.Position)\n"
      "ruby.Position = 7\n"
      "out('7', ruby.Position, ruby.EvenlySpacing)\n"
      "local inner = sel(1, 3)\n"
      "out('inner', inner:SetRuby('q', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "out('kept', cc.Ruby.String, cc.Ruby.ParentString, text())\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "made\t1\n"
            "2\t2\n"
            "7\t3\tfalse\n"
            "inner\tfalse\n"
            "kept\txyz\tabc\tabcdef\n");
}

TEST_F(ScriptElements, VariableSpacesAreInsertedReadAndResized) {
  const std::string out = Run(
      "ed:Insert('ab')\n"
      "cur.Column = 2\n"
      "out('insert', ed:InsertVariableSpace(2, 255, 3, 1.5, 1))\n"
      "cur.Column = 2\n"
      
      "local s = cc.VariableSpace\n"
      "out('read', s.kind, s.Color, s.Position, s.Width, s.RelWidth, s.AbsWidth)\n"
      "s.RelWidth = 1.25\n"
      "out('rel', s.RelWidth, s.Width)\n"
      "s.AbsWidth = 5\n"
      "out('abs', s.RelWidth, s.AbsWidth, s.Width)\n"
      "s.Color = 7\n"
      "s.kind = 4\n"
      "out('kept', s.kind, s.Color, s.Position, s.AbsWidth)\n"
      "cur.Column = 1\n"
      "out('elsewhere', cc.VariableSpace == nil, s.kind == nil)\n"
      "out('zero', ed:InsertVariableSpace(0, 0, 0, 0, 1))\n");
  EXPECT_EQ(out,
            "insert\ttrue\n"
            "read\t2\t255\t3\t0.15\t1.5\tnil\n"
            "rel\t1.2\t0.12\n"
            "abs\tnil\t5.0\t5.0\n"
            "kept\t4\t7\t3\t5.0\n"
            "elsewhere\ttrue\ttrue\n"
            "zero\tfalse\n");
}

TEST_F(ScriptElements, AVariableSpaceReachesTheReferPoint) {
  const std::string out = Run(
      "ed:Insert('ab\\ncdef')\n"
      "out('none', ed:IsExecutable(106))\n"
      "cur.Row = 2\n"
      "cur.Column = 4\n"
      "out('point', ed:PointForVariableSpace())\n"
      "out('same line', string.format('%08X', ed:IsExecutable(106)), ed:InsertVariableSpace(0, 0, 0, 1, 1))\n"
      "cur.Row = 1\n"
      "cur.Column = 1\n"
      "out('other line', ed:IsExecutable(106), ed:InsertVariableSpace(1, 0, 0, 1, 1))\n"
      "cur.Row = 1\n"
      "cur.Column = 1\n"
      "local s = cc.VariableSpace\n"
      "local width = s.AbsWidth\n"
      "out('reaches', s.kind, s.RelWidth, width > 0)\n"
      // As wide as the refer point stands from the line's start.
      "cur.Row = 2\n"
      "cur.Column = 1\n"
      "local x1 = cur:GetPosition()['X方向位置']\n"
      "cur.Column = 4\n"
      "local x4 = cur:GetPosition()['X方向位置']\n"
      "out('width', math.abs(width - (x4 - x1)) < 0.02)\n");
  EXPECT_EQ(out,
            "none\t-1\n"
            "point\t0\n"
            "same line\t010111FA\tfalse\n"
            "other line\t0\ttrue\n"
            "reaches\t1\tnil\ttrue\n"
            "width\ttrue\n");
}

// A refer point left of the caret takes the space, and the caret goes with
// it: the space stands before the caret there, not where the caret was.
TEST_F(ScriptElements, AReferPointLeftOfTheCaretTakesTheSpaceAndTheCaret) {
  const std::string out = Run(
      "ed:Insert('abcdef\\nxy')\n"
      "cur.Row = 2\n"
      "cur.Column = 2\n"
      "out('point', ed:PointForVariableSpace())\n"
      "cur.Row = 1\n"
      "cur.Column = 6\n"
      "out('insert', ed:InsertVariableSpace(0, 0, 0, 1, 1))\n"
      "out('caret', cur.Row, cur.Column)\n"
      "ed:Insert('!')\n"
      "cur.Column = 2\n"
      "out('the space', cc.VariableSpace ~= nil and cc.VariableSpace.AbsWidth > 0)\n"
      "cur.Row = 1\n"
      "cur.Column = 6\n"
      "out('not where it was', cc.VariableSpace == nil)\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "point\t0\n"
            "insert\ttrue\n"
            "caret\t2\t3\n"
            "the space\ttrue\n"
            "not where it was\ttrue\n"
            "text\tabcdef/x\t!y\n");
}

// The distance to the next tab stop: the stops stand a whole default
// interval (8 characters) apart from the line's start, so from every column
// the caret's place plus the distance is a whole number of intervals: one
// before the typed tab, two after it.
TEST_F(ScriptElements, TheNextTabStopDistanceReachesTheParagraphsNextStop) {
  const std::string out = Run(
      "ed:Insert('a\\tb')\n"
      "local function x() return cur:GetPosition()['X方向位置'] end\n"
      "local d, xs = {}, {}\n"
      "for c = 1, 4 do cur.Column = c; d[c], xs[c] = ed.NextTabStopDistance, x() end\n"
      "local pitch = xs[2] - xs[1]\n"
      "out('interval', math.abs(d[1] - 8 * pitch) < 0.02)\n"
      "for c = 1, 4 do out(c, math.floor((xs[c] - xs[1] + d[c]) / d[1] + 0.5), d[c] > 0, d[c] <= d[1] + 0.02) end\n"
      "out('after the stop', d[3] > d[2], math.abs(xs[3] + d[3] - (xs[1] + 2 * d[1])) < 0.02)\n");
  EXPECT_EQ(out,
            "interval\ttrue\n"
            "1\t1\ttrue\ttrue\n"
            "2\t1\ttrue\ttrue\n"
            "3\t2\ttrue\ttrue\n"
            "4\t2\ttrue\ttrue\n"
            "after the stop\ttrue\ttrue\n");
}

// A tab in the text that a ruby or a hyperlink wraps becomes spaces, as
// many as the line's character pitch (a full-width character's) goes into
// the distance to its stop, rounded: after a half-width "a" that is 4, the
// spaces being half-width themselves.
TEST_F(ScriptElements, TabsInWrappedTextBecomeSpacesUpToTheirStop) {
  const std::string out = Run(
      "ed:Insert('a\\tb\\nc\\td')\n"
      "cur.Row = 1\n"
      "out('ruby', sel(1, 4):SetRuby('r', false, 2))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1\n"
      "cur.Column = 1\n"
      "out('base', '[' .. cc.Ruby.ParentString .. ']')\n"
      "cur.Row = 2\n"
      "local r = sel(1, 4)\n"
      "out('link', r:SetHyperlink('http://c', ''))\n"
      "out('caption', '[' .. r:GetHyperlink().Caption .. ']')\n"
      "doc.Ranges:Release(2)\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "ruby\ttrue\n"
            "base\t[a    b]\n"
            "link\ttrue\n"
            "caption\t[c    d]\n"
            "text\ta    b/c    d\n");
}

TEST_F(ScriptElements, LeadersAreInsertedReadAndChanged) {
  const std::string out = Run(
      "ed:Insert('ab')\n"
      "cur.Column = 3\n"
      "out('end', ed:InsertLeader(200, 0, 0))\n"
      "cur.Column = 3\n"
      "out('space', cc.Leader.kind, cc.Leader.OptionCode)\n"
      "cur.Column = 1\n"
      "out('none', cc.Leader == nil)\n"
      "out('insert', ed:InsertLeader(1, 65280, 4))\n"
      "cur.Column = 1\n"
      "local l = cc.Leader\n"
      "out('read', l.kind, l.Color, l.Position, l.OptionCode)\n"
      "l.Color = 9\n"
      "out('colour', l.kind, l.Color, l.Position, l.OptionCode)\n"
      "l.OptionCode = 45\n"
      "l.Position = 2\n"
      "out('option', l.kind, l.Color, l.Position, l.OptionCode)\n");
  EXPECT_EQ(out,
            "end\ttrue\n"
            "space\t200\t32\n"
            "none\ttrue\n"
            "insert\ttrue\n"
            "read\t1\t65280\t4\t0\n"
            "colour\t1\t9\t4\t0\n"
            "option\t1\t9\t2\t45\n");
}

TEST_F(ScriptElements, HyperlinksAreMadeFoundReadChangedAndCancelled) {
  const std::string out = Run(
      "local present = doc.Present\n"
      "out('insert', ed:InsertHyperlink('go', 'http://a', 'top'))\n"
      "cur.Column = 1\n"
      "local h = present.Hyperlink\n"
      "out('read', h.Caption, h.Address, h.SubAddress, h.LinkStatus)\n"
      "h.Address = 'http://b'\n"
      "h.Caption = 'went'\n"
      "out('changed', h.Caption, h.Address, h.SubAddress)\n"
      "out('cancel', ed:CancelHyperlink(), present.Hyperlink == nil, h.Caption == nil)\n"
      "cur:JumpEnd()\n"
      "ed:Insert(' xyz')\n"
      "local r = sel(6, 9)\n"
      "out('unlinked', r:HasHyperlink(), r:GetHyperlink() == nil)\n"
      "out('set', r:SetHyperlink('http://c', 'mid'), r:HasHyperlink())\n"
      "local got = r:GetHyperlink()\n"
      "out('get', got.Caption, got.Address, got.SubAddress)\n"
      "out('change', r:ChangeHyperlink(nil, 'http://d'), r:GetHyperlink().Address, r:GetHyperlink().Caption)\n"
      "local wider = sel(5, 9)\n"
      "out('wider', wider:HasHyperlink())\n"
      "cur.Column = 7\n"
      "out('inside', string.format('%08X', ed:IsExecutable(507)), ed:InsertHyperlink('in', 'x', ''))\n"
      "local again = sel(6, 9)\n"
      "out('uncover', again:CancelHyperlink(), again:HasHyperlink())\n"
      "cur.Column = 6\n"
      "out('gone', present.Hyperlink == nil)\n");
  EXPECT_EQ(out,
            "insert\ttrue\n"
            "read\tgo\thttp://a\ttop\tfalse\n"
            "changed\twent\thttp://b\ttop\n"
            "cancel\ttrue\ttrue\ttrue\n"
            "unlinked\tfalse\ttrue\n"
            "set\ttrue\ttrue\n"
            "get\txyz\thttp://c\tmid\n"
            "change\ttrue\thttp://d\txyz\n"
            "wider\tfalse\n"
            "inside\t01010FD9\tfalse\n"
            "uncover\t1\tfalse\n"
            "gone\ttrue\n");
}

// A range covering two hyperlinks has no one hyperlink: HasHyperlink is
// false for it and true for each link's own text.
TEST_F(ScriptElements, ARangeOverTwoHyperlinksHasNoHyperlink) {
  const std::string out = Run(
      "ed:Insert('abc def')\n"
      "local r = sel(5, 8)\n"
      "out('second', r:SetHyperlink('http://b', ''), r:HasHyperlink())\n"
      "doc.Ranges:Release(2)\n"
      "r = sel(1, 4)\n"
      "out('first', r:SetHyperlink('http://a', ''), r:HasHyperlink())\n"
      "doc.Ranges:Release(2)\n"
      "cur:JumpEnd()\n"
      "r = sel(1, cur.Column)\n"
      "out('both', r:HasHyperlink(), r:GetHyperlink() == nil)\n"
      "doc.Ranges:Release(2)\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "second\ttrue\ttrue\n"
            "first\ttrue\ttrue\n"
            "both\tfalse\ttrue\n"
            "text\tabc def\n");
}

// While xovKEB is on, a document-information field at the caret is no
// field for CurrentCharacter; a numeral field still is.
TEST_F(ScriptElements, XovKebHidesOnlyADocumentInformationFieldAtTheCaret) {
  const std::string saved = platform::testing::ScratchFile("mavo_keb_field.omd").string();
  const std::string out = Run(
      "ed:Insert('abcdefghijkl\\nmnopqr')\n"
      "out('saved', doc:SaveAs('" + saved + "'))\n"
      "cur.Row = 1\n"
      "out('info', sel(1, 11):SetDocumentInfoField('%F', 0, 1, 'ﾌｧｲﾙ名'))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2\n"
      "out('numeral', sel(1, 4):SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "local function fields()\n"
      "  cur.Row = 1; cur.Column = 1; local info = cc.Field ~= nil\n"
      "  cur.Row = 2; cur.Column = 1; return info, cc.Field ~= nil\n"
      "end\n"
      "out('off', fields())\n"
      "doc.xovKEB = 1\n"
      "out('on', fields())\n"
      "doc.xovKEB = 0\n"
      "out('off again', fields())\n");
  EXPECT_EQ(out,
            "saved\t0\n"
            "info\ttrue\n"
            "numeral\ttrue\n"
            "off\ttrue\ttrue\n"
            "on\tfalse\ttrue\n"
            "off again\ttrue\ttrue\n");
}

// A page number made over a range is a field at the caret; one made at
// the caret carries the decoration's flag (bit 24) and is none.
TEST_F(ScriptElements, APageNumberWithTheDecorationFlagIsNoFieldAtTheCaret) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl\\nmn')\n"
      "cur.Row = 1\n"
      "out('range', sel(1, 11):SetPageNumberField('%P', 0, 2, 'x'))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('caret', ed:InsertPageNumberField('%P'))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('over a range', cc.Field ~= nil)\n"
      "local seen = {}\n"
      "cur.Row = 2; for c = 1, 4 do cur.Column = c; seen[c] = tostring(cc.Field ~= nil) end\n"
      "out('at the caret', table.concat(seen, ','))\n");
  EXPECT_EQ(out,
            "range\ttrue\n"
            "caret\ttrue\n"
            "over a range\ttrue\n"
            "at the caret\tfalse,false,false,false\n");
}

TEST_F(ScriptElements, TheFieldAtTheCaretIsReadAndChangedMemberByMember) {
  const std::string out = Run(
      "ed:Insert('abcdef')\n"
      "local r = sel(1, 4)\n"
      "out('set', r:SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 5\n"
      "out('none', cc.Field == nil)\n"
      "cur.Column = 1\n"
      "local f = cc.Field\n"
      "out('kinds', f.Numeral ~= nil, f.Date == nil, f.Character == nil, f.RelWidth)\n"
      "local n = f.Numeral\n"
      "out('read', n.KeyWord, n.Assignment, n.Position, n.Format, n.NativeSign, n.IntegerDigit, n.DecimalDigit)\n"
      "n.Format = 1\n"
      "n.IntegerDigit = 7\n"
      "n.KeyWord = 'other'\n"
      "out('changed', n.Format, n.IntegerDigit, n.DecimalDigit, n.KeyWord, n.Position)\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "none\ttrue\n"
            "kinds\ttrue\ttrue\ttrue\t2.0\n"
            "read\tkw\t0\t2\t1\t2\t5\t2\n"
            "changed\t1\t7\t2\tother\t2\n");
}

// A date field's object: Field.Date is there and Field.Numeral not; a put
// writes its own member only, so a change made through another object of
// the same field stays, and WaRekiType 2 (Heisei) reads back as put.
TEST_F(ScriptElements, ADateFieldMemberPutChangesThatMemberOnly) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl')\n"
      "local r = sel(1, 11)\n"
      "out('set', r:SetDateField('d', 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "local f = cc.Field\n"
      "out('kinds', f.Date ~= nil, f.Numeral == nil, f.Character == nil)\n"
      "local a, b = f.Date, cc.Field.Date\n"
      "out('read', a.WaRekiType, a.MonthType, a.YearType)\n"
      "b.MonthType = 2\n"
      "a.WaRekiType = 2\n"
      "local d = cc.Field.Date\n"
      "out('after', d.WaRekiType, d.MonthType, d.YearType)\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "kinds\ttrue\ttrue\ttrue\n"
            "read\t1\t1\t1\n"
            "after\t2\t2\t1\n");
}

// The objects for the element at the caret: an index entry is named by its
// number, evenly spacing answers the character object itself, and a field
// object held past its field measures no field before the caret.
TEST_F(ScriptElements, TheCurrentElementObjectsNameAndMeasureWhatStandsAtTheCaret) {
  const std::string out = Run(
      "ed:Insert('a b c d e f g')\n"
      "for i = 1, 7 do local r = sel(2 * i - 1, 2 * i); r:SetIndexEntry(''); doc.Ranges:Release(2) end\n"
      "cur:JumpEnd(); cur.Column = cur.Column - 1\n"
      "out('entry', cc.IndexEntry and cc.IndexEntry.Name)\n"
      "ed:Insert('\\nhijk\\nlmnopq')\n"
      "cur.Row = 2\n"
      "local r = sel(1, 5)\n"
      "local m = r:CreateEvenlySpacingManager(); m.RelWidth = 6; m:Reflect(); m:Delete()\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('spacing', cc.EvenlySpacing ~= nil, cc.EvenlySpacing == cc)\n"
      "cur.Row = 3\n"
      "out('field', sel(1, 4):SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "local f = cc.Field\n"
      "out('width', f.RelWidth)\n"
      "cur:JumpEnd()\n"
      "out('none', cc.Field == nil, f.RelWidth)\n");
  EXPECT_EQ(out,
            "entry\tIndexEntry7\n"
            "spacing\ttrue\ttrue\n"
            "field\ttrue\n"
            "width\t2.0\n"
            "none\ttrue\t-0.1\n");
}

}  // namespace
}  // namespace mavo::host

namespace mavo::host {
namespace {

// Digits set across the line by IRange.SetCross print where they stood:
// the line shows them through the unit that stands for them, once.
TEST_F(ScriptElements, ACrossedRunPrintsWhereItStood) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::vector<Word> words;
  const std::string out = RunPrinted(
      "ed:Insert('本文12です')\n"
      "local r = sel(3, 5)\n"
      "out('cross', r:SetCross(1, 0, 0, 4))\n"
      "doc.Ranges:Release(2)\n",
      words);
  EXPECT_EQ(out, "cross\t1\nprint\t0\n");
  ASSERT_FALSE(words.empty());
  std::string line;
  for (const Word& w : words) line += w.text;
  EXPECT_NE(line.find("本文12です"), std::string::npos) << line;
  // The run stands in the room its unit takes: no gap before or after it.
  const auto endsWith = [](const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (endsWith(words[i].text, "本文") || endsWith(words[i].text, "12")) {
      EXPECT_NEAR(words[i + 1].left, words[i].right, 1.0) << words[i].text << " | " << words[i + 1].text;
    }
  }
}

// An index entry takes its whole text into the line, and a ruby inside it
// keeps its base and its ruby text: the caret steps onto each character and
// finds the entry and the ruby there, and the print shows them all.
TEST_F(ScriptElements, AnIndexEntryShowsAllItsTextAndTheRubyInIt) {
  std::vector<Word> words;
  const std::string out = RunPrinted(
      "ed:Insert('abcdefg')\n"
      "out('ruby', sel(3, 6):SetRuby('xyz', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      // Two steps from b: over b, then over the ruby whole.
      "out('index', sel(2, 4):SetIndexEntry('x'), doc.IndexEntries.Count)\n"
      "doc.Ranges:Release(2)\n"
      "local seen = {}\n"
      "for c = 1, 8 do\n"
      "  cur.Column = c\n"
      "  local ruby = cc.Ruby\n"
      "  seen[#seen + 1] = cur.Column .. (cc.IndexEntry and 'i' or '') .. (ruby and ruby.ParentString or '')\n"
      "end\n"
      "out('columns', table.concat(seen, ' '))\n"
      "out('text', text())\n",
      words);
  EXPECT_EQ(out,
            "ruby\ttrue\n"
            "index\ttrue\t1\n"
            "columns\t1 2i 3icde 4icde 5icde 6 7 8\n"
            "text\tabcdefg\n"
            "print\t0\n");
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::string printed;
  for (const Word& w : words) printed += w.text + " ";
  EXPECT_NE(printed.find("xyz"), std::string::npos) << printed;
  std::string line;
  for (const Word& w : words) line += w.text == "xyz" ? "" : w.text;
  EXPECT_NE(line.find("abcdefg"), std::string::npos) << printed;
}

// A leader between a heading and its page number, as a table of contents
// has it: printed, the dots run from the heading to the number, and the
// number ends at the right margin, which a full line of text above shows.
// A word typed before the heading afterwards keeps it all on one line.
TEST_F(ScriptElements, ALeaderPrintsItsDotsUpToANumberAtTheRightMargin) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::vector<Word> words;
  const std::string out = RunPrinted(
      "ed:Insert(string.rep('あ', 60))\n"
      "ed:InsertReturn()\n"
      "ed:Insert('目次')\n"
      "out('leader', ed:InsertLeader(100, 0, 0))\n"
      // The caret stays before what it inserted.
      "cur:Right(1)\n"
      "ed:Insert('12')\n"
      "cur.Column = 1\n"
      "ed:Insert('第1章')\n",
      words);
  EXPECT_EQ(out, "leader\ttrue\nprint\t0\n");
  ASSERT_FALSE(words.empty());
  double top = -1;
  for (const Word& w : words) {
    if (w.text.find("目次") != std::string::npos) top = w.top;
  }
  ASSERT_GE(top, 0);
  double margin = 0;
  for (const Word& w : words) {
    if (w.text.find("あああ") != std::string::npos) margin = std::max(margin, w.right);
  }
  ASSERT_GT(margin, 0);
  const Word* heading = nullptr;
  const Word* number = nullptr;
  int dots = 0;
  for (const Word& w : words) {
    EXPECT_EQ(w.text.find('\x03'), std::string::npos) << "the placeholder is not printed";
    EXPECT_LE(w.right, margin + 0.5) << w.text;
    // The dots stand at the middle of the line, below the glyphs' tops.
    if (w.text == "…" && std::abs(w.top - top) <= 8) ++dots;
    if (std::abs(w.top - top) > 2) continue;
    if (w.text.find("目次") != std::string::npos) heading = &w;
    if (w.text == "12") number = &w;
  }
  ASSERT_NE(heading, nullptr);
  ASSERT_NE(number, nullptr) << "the number stays on the heading's line";
  // The digit stands apart from the Japanese text beside it by the page
  // style's spacing between scripts: the reader may take the heading's
  // line up to 目次 as more than one word.
  std::string headingText;
  for (const Word& w : words) {
    if (std::abs(w.top - top) <= 2 && w.right <= heading->right + 0.5) headingText += w.text;
  }
  EXPECT_EQ(headingText, "第1章目次");
  EXPECT_NEAR(number->right, margin, 0.5);
  // The dots fill the room between: one per character width, about.
  const double room = number->left - heading->right;
  EXPECT_GT(room, 200);
  EXPECT_GE(dots, static_cast<int>(room / 10.5) - 1);
  for (const Word& w : words) {
    if (w.text == "…" && std::abs(w.top - top) <= 8) {
      EXPECT_GE(w.left, heading->right);
      EXPECT_LE(w.right, number->left);
    }
  }
}

TEST_F(ScriptElements, MemoFieldsKeepTheirKindAndMacroValueThroughChangesAndTheFile) {
  const std::string saved = platform::testing::ScratchFile("mavo_memo_field.omd").string();
  const std::string out = Run(
      "local present = doc.Present\n"
      "out('none', present.MemoField == nil)\n"
      "out('insert', ed:InsertMemoField('note', 'price', 1234))\n"
      "cur.Column = 1\n"
      "local m = present.MemoField\n"
      "out('read', m.Caption, m.kind, m.Value, math.type(m.Value))\n"
      "m.Value = 'a value longer than the first'\n"
      "out('longer', m.Value)\n"
      "m.Value = 'ab'\n"
      "out('shorter', m.Value)\n"
      "m.Value = 2.5\n"
      "out('real', m.Value)\n"
      "m.kind = 'abcdefghijklmnopqrst'\n"
      "m.Caption = 'memo'\n"
      "out('changed', m.Caption, m.kind)\n"
      "out('saved', doc:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out,
            "none\ttrue\n"
            "insert\ttrue\n"
            "read\tnote\tprice\t1234\tinteger\n"
            "longer\ta value longer than the first\n"
            "shorter\tab\n"
            "real\t2.5\n"
            "changed\tmemo\tabcdefghijklmno\n"
            "saved\t0\n");
  const std::string back = Run("out('load', doc:Load('" + saved + "'))\n"
                               "cur.Column = 1\n"
                               "local m = doc.Present.MemoField\n"
                               "out('back', m.Caption, m.kind, m.Value)\n");
  EXPECT_EQ(back, "load\t0\nback\tmemo\tabcdefghijklmno\t2.5\n");
}

// A frame carried in the text may not go inside a new element: a range over
// its anchor is refused with the code of the frame's kind, and nothing changes.
TEST_F(ScriptElements, ARangeOverAFramesAnchorIsRefusedByTheFramesKind) {
  struct Case {
    const char* frames;
    const char* code;
  };
  const Case cases[] = {{"LayoutBoxes", "01010FE1"}, {"MergeFields", "01010FD7"}};
  for (const Case& c : cases) {
    const std::string out = Run(std::string("ed:Insert('abcdefg')\n"
                                            "cur.Column = 3\n"
                                            "local f = doc.") + c.frames + ":Add('f', 10, 70, 30, 20)\n"
                                "f.Type = 1\n"
                                "local function hex(v) return string.format('%08X', v) end\n"
                                "local r = sel(1, 9)\n"
                                "out('checks', hex(r:IsExecutable(4)), hex(r:IsExecutable(3)), hex(r:IsExecutable(701)))\n"
                                "out('index', r:SetIndexEntry('x'), doc.IndexEntries.Count)\n"
                                "out('field', r:SetCharacterField('k'))\n"
                                "doc.Ranges:Release(2)\n"
                                "out('beside it', hex(sel(3, 5):IsExecutable(4)))\n"
                                "doc.Ranges:Release(2)\n"
                                "out('in the text', f.Type, text())\n");
    // The anchor shows as the line's first unit.
    EXPECT_EQ(out, std::string("checks\t") + c.code + "\t" + c.code + "\t" + c.code +
                       "\nindex\tfalse\t0\nfield\tfalse\nbeside it\t00000000\nin the text\t1\t abcdefg\n")
        << c.frames;
  }
}

// A new element may take a range only where its ends stand at one depth: a
// range that starts in a ruby's base text and ends after the ruby would cut
// the ruby's markup. Every kind that wraps a range refuses it, and nothing
// changes; ranges round the whole ruby are judged by the nesting tables.
TEST_F(ScriptElements, ARangeWhoseEndsStandAtTwoDepthsIsRefusedAndTheRubyStays) {
  struct Case {
    int from, to;
    const char* index;  // IsExecutable(4)
    const char* field;  // IsExecutable(3)
    const char* link;   // IsExecutable(701)
  };
  // The ruby's base text is columns 3-5 of "abcdefg"; the caret steps over it whole.
  const Case cases[] = {
      {4, 8, "01010FD8", "01010FD8", "01010FD8"},  // from inside it to the line's end
      {3, 6, "01010FD8", "01010FD8", "01010FD8"},  // from its text's start
      {5, 6, "01010FD8", "01010FD8", "01010FD8"},
      {1, 4, "00000000", "00000000", "01010FD9"},  // the whole ruby
      {2, 6, "00000000", "00000000", "01010FD9"},
  };
  const std::string made = "ed:Insert('abcdefg')\n"
                           "sel(3, 6):SetRuby('xyz', false, 1)\n"
                           "doc.Ranges:Release(2)\n";
  for (const Case& c : cases) {
    const std::string range = "sel(" + std::to_string(c.from) + ", " + std::to_string(c.to) + ")";
    const std::string out = Run(made + "local function hex(v) return string.format('%08X', v) end\n"
                                "local r = " + range + "\n"
                                "out('checks', hex(r:IsExecutable(4)), hex(r:IsExecutable(3)), hex(r:IsExecutable(701)))\n"
                                "doc.Ranges:Release(2)\n");
    EXPECT_EQ(out, std::string("checks\t") + c.index + "\t" + c.field + "\t" + c.link + "\n")
        << c.from << "-" << c.to;
  }
  // A refused range changes nothing, in the document and in its file.
  const std::string saved = platform::testing::ScratchFile("mavo_depths.omd").string();
  const std::string out = Run(made + "out('index', sel(4, 8):SetIndexEntry('x'), doc.IndexEntries.Count)\n"
                              "doc.Ranges:Release(2)\n"
                              "out('field', sel(3, 6):SetCharacterField('k'))\n"
                              "doc.Ranges:Release(2)\n"
                              "out('link', sel(5, 8):SetHyperlink('http://x', ''))\n"
                              "doc.Ranges:Release(2)\n"
                              "cur.Column = 4\n"
                              "out('stays', cc.Ruby.ParentString, cc.Field == nil, text())\n"
                              "out('saved', doc:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out,
            "index\tfalse\t0\n"
            "field\tfalse\n"
            "link\tfalse\n"
            "stays\tcde\ttrue\tabcdefg\n"
            "saved\t0\n");
  const std::string back = Run("out('load', doc:Load('" + saved + "'))\n"
                               "cur.Column = 4\n"
                               "out('back', cc.Ruby.ParentString, cc.Ruby.String, doc.IndexEntries.Count, text())\n");
  EXPECT_EQ(back, "load\t0\nback\tcde\txyz\t0\tabcdefg\n");
  std::filesystem::remove(saved);
}

// A button's width: fixed as given, or counted from its caption in the older
// format's bytes (a full-width character two, a half-width one one).
TEST_F(ScriptElements, DocumentButtonsAreReadChangedAndDeletedAtTheCaret) {
  const std::string out = Run(
      "local present = doc.Present\n"
      "local function button(caption, width, tag, kind)\n"
      "  cur:JumpEnd()\n"
      "  ed:Insert('\\n')\n"
      "  local done = ed:InsertDocumentButton(caption, width, tag, kind)\n"
      "  cur.Column = 1\n"
      "  return done, present.DocumentButton\n"
      "end\n"
      "local done, b = button('Go', 0, 'tag1', 1)\n"
      "out('auto', done, b.Caption, b.Tag, b.TagType, b.Variable, b.Width > 0)\n"
      // The objects read the button at the caret: each width is taken at once.
      "local two = select(2, button('\u6F22\u5B57', 0, '', 0)).Width\n"
      "local four = select(2, button('abcd', 0, '', 0)).Width\n"
      "local half = select(2, button('ab', 0, '', 0)).Width\n"
      "out('counted', two == four, half < four)\n"
      "local _, f = button('Fixed', 5, 't', 2)\n"
      "out('fixed', f.Width, f.Variable)\n"
      "f.Width = 0\n"
      "out('freed', f.Variable)\n"
      "f.Width = 7\n"
      "f.TagType = 3\n"
      "f.Tag = 'other'\n"
      "f.Caption = 'Stop'\n"
      "out('changed', f.Width, f.Variable, f.TagType, f.Tag, f.Caption)\n"
      "out('delete', f:Delete(), present.DocumentButton == nil)\n"
      "out('coded', ed:InsertDocumentButton('X', 0, 'abc', 10))\n");
  EXPECT_EQ(out,
            "auto\ttrue\tGo\ttag1\t1\ttrue\ttrue\n"
            "counted\ttrue\ttrue\n"
            "fixed\t5\tfalse\n"
            "freed\ttrue\n"
            "changed\t7\tfalse\t3\tother\tStop\n"
            "delete\ttrue\ttrue\n"
            "coded\tfalse\n");
}

// After an insertion the caret takes the place the button went in at: the
// button is read there at once, and what is typed next goes in before it.
TEST_F(ScriptElements, TheCaretTakesThePlaceANewDocumentButtonWentInAt) {
  const std::string out = Run(
      "ed:Insert('ab')\n"
      "cur.Column = 2\n"
      "out('made', ed:InsertDocumentButton('Go', 0, 'tag', 1))\n"
      "local b = doc.Present.DocumentButton\n"
      "out('at the caret', b and b.Caption, cur.Row, cur.Column)\n"
      "ed:Insert('z')\n"
      "out('typed', text())\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "at the caret\tGo\t1\t2\n"
            "typed\tazGob\n");
}

// After a button or memo field, the caret placed by row and column lands on
// the text after it: a second element or plain text goes in there, never
// into the first element's caption, and the document still saves in the
// older format.
TEST_F(ScriptElements, TextAfterAButtonOrMemoFieldTakesInsertsWhereRowAndColumnPutTheCaret) {
  struct Case {
    const char* first;   // inserts the first element at the caret
    const char* text;    // the text typed before it
    int row, column;     // where the second insertion goes
    const char* second;  // the second insertion
    const char* expected;
  };
  const char* button = "ed:InsertDocumentButton('Go', 0, 'tag1', 1)";
  const char* memo = "ed:InsertMemoField('note', 'price', 1234)";
  const char* secondButton = "ed:InsertDocumentButton('Long', 0, 'tag2', 1)";
  const char* plain = "ed:Insert('X') == 0";
  const Case cases[] = {
      {button, "ab\\ncd", 2, 2, secondButton, "aGob/cLongd"},
      {button, "abcd", 1, 5, secondButton, "aGobLongcd"},
      {button, "ab\\ncd", 2, 2, plain, "aGob/cXd"},
      {button, "abcd", 1, 5, plain, "aGobXcd"},
      {memo, "ab\\ncd", 2, 2, secondButton, "anoteb/cLongd"},
      {memo, "abcd", 1, 7, plain, "anotebXcd"},
  };
  const std::string saved = platform::testing::ScratchFile("mavo_after_button.obw").string();
  for (const Case& c : cases) {
    const std::string out = Run(std::string(testing::kTextOf) + "ed:Insert('" + c.text + "')\n" +
                                "cur.Row = 1; cur.Column = 2\n"
                                "out('first', " + c.first + ")\n"
                                "cur.Row = " + std::to_string(c.row) + "; cur.Column = " + std::to_string(c.column) +
                                "\n"
                                "out('second', " + c.second + ")\n"
                                "out('text', text())\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "local b = doc.Present.DocumentButton\n"
                                "local m = doc.Present.MemoField\n"
                                "out('kept', b and b.Caption or m.Caption)\n"
                                "out('saved', doc:SaveAs('" + saved + "', nil, nil, nil, 60))\n");
    EXPECT_EQ(out, std::string("first\ttrue\nsecond\ttrue\ntext\t") + c.expected + "\nkept\t" +
                       (c.first == button ? "Go" : "note") + "\nsaved\t0\n")
        << c.first << " then " << c.second << " at " << c.row << "," << c.column;
  }
  std::filesystem::remove(saved);
}

// A range round a whole ruby cannot take a ruby (0x01010FE2): the ruby
// stays as it was and no second one is made.
TEST_F(ScriptElements, ARubyCannotBeSetRoundAnotherRuby) {
  const std::string out = Run(
      "ed:Insert('abcdefg')\n"
      "out('made', sel(3, 6):SetRuby('xyz', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      // From column 2 two steps reach past the ruby: "b" and the whole ruby.
      "local r = sel(2, 4)\n"
      "out('round', table.concat(r:GetString(5), '/'), string.format('%08X', r:IsExecutable(2)), r:SetRuby('o', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 2\n"
      "out('outside', cc.Ruby == nil)\n"
      "cur.Column = 3\n"
      "out('kept', cc.Ruby.String, cc.Ruby.ParentString, text())\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "round\tbcde\t01010FE2\tfalse\n"
            "outside\ttrue\n"
            "kept\txyz\tcde\tabcdefg\n");
}

// In a footnote's text a range takes no index entry (0x01011C23); a refer
// point for a variable space designated there is in another text part for a
// caret in the body (0x010111FB), and no space goes in.
TEST_F(ScriptElements, ANotesTextTakesNoIndexEntryAndItsReferPointServesNoSpaceInTheBody) {
  const std::string out = Run(std::string(testing::kNoteAt) +
      "local function hex(v) return string.format('%08X', v) end\n"
      "ed:Insert('abcdef\\nghij')\n"
      "note(1, 3, 'note words')\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote()\n"
      "cur.Column = 3; cur.OnSelectRange = 1; cur:Right(2); local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "out('index', table.concat(r:GetString(5), '/'), hex(r:IsExecutable(4)), r:SetIndexEntry('x'), doc.IndexEntries.Count)\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 5\n"
      "out('point', ed:PointForVariableSpace())\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('space', hex(ed:IsExecutable(106)), ed:InsertVariableSpace(0, 0, 0, 1, 1), text())\n");
  EXPECT_EQ(out,
            "index\tno\t01011C23\tfalse\t0\n"
            "point\t0\n"
            "space\t010111FB\tfalse\tab*1cdef/ghij\n");
}

// In a footnote's text, a range that takes in the note's own mark at its
// head is refused by every kind that wraps a range (0x01010FA2) and nothing
// changes; a range after the mark is not. An index entry is refused there
// by the area first (0x01011C23).
TEST_F(ScriptElements, ARangeOverANotesHeadMarkIsRefusedByEveryWrappingKind) {
  const std::string out = Run(std::string(testing::kNoteAt) +
      "local function hex(v) return string.format('%08X', v) end\n"
      "ed:Insert('abcdefgh')\n"
      "note(1, 3, 'note words')\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote()\n"
      // IsExecutable 3 a field, 2 a ruby, 701 a hyperlink, 4 an index entry.
      "for _, p in ipairs({{1, 4}, {3, 3}}) do\n"
      "  cur.Column = p[1]; cur.OnSelectRange = 1; cur:Right(p[2]); local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "  out(table.concat(r:GetString(5), '/'), hex(r:IsExecutable(3)), hex(r:IsExecutable(2)), hex(r:IsExecutable(701)),\n"
      "      hex(r:IsExecutable(4)))\n"
      "  if p[1] == 1 then out('set', r:SetCharacterField('k'), r:SetRuby('r', false, 1), r:SetHyperlink('http://a', '')) end\n"
      "  doc.Ranges:Release(2)\n"
      "end\n"
      "cur.Column = 1\n"
      "out('kept', cc.Field == nil, cc.Ruby == nil, doc.Present.Hyperlink == nil)\n");
  EXPECT_EQ(out,
            "*1not\t01010FA2\t01010FA2\t01010FA2\t01011C23\n"
            "set\tfalse\tfalse\tfalse\n"
            "not\t00000000\t00000000\t00000000\t01011C23\n"
            "kept\ttrue\ttrue\ttrue\n");
}

// A page number set over a range is one field the caret stands in front
// of or inside of: its object reads and changes it, and its width counts
// (ten half-width columns, 5.0 characters).
TEST_F(ScriptElements, APageNumberSetOverARangeIsReadAndChangedThroughItsObject) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl\\nmn')\n"
      "cur.Row = 1\n"
      "out('range', sel(1, 11):SetPageNumberField('%P', 0, 2, 'x'))\n"
      "doc.Ranges:Release(2)\n"
      "local seen = {}\n"
      "for c = 1, 3 do cur.Row = 1; cur.Column = c\n"
      "  local f = cc.Field\n"
      "  seen[c] = tostring(f.PageNumber ~= nil) .. ' ' .. tostring(f.Numeral == nil) .. ' ' .. f.RelWidth\n"
      "end\n"
      "out('in the field', table.concat(seen, ','))\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local p = cc.Field.PageNumber\n"
      "out('read', p.KeyWord, p.Assignment, p.Position)\n"
      "p.KeyWord = 'page'; p.Position = 3\n"
      "out('changed', p.KeyWord, p.Position)\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('plain text', cc.Field == nil, p.KeyWord == nil)\n");
  EXPECT_EQ(out,
            "range\ttrue\n"
            "in the field\ttrue true 5.0,true true 5.0,true true 5.0\n"
            "read\t%P\t0\t2\n"
            "changed\tpage\t3\n"
            "plain text\ttrue\ttrue\n");
}

// A document-information field set over a range is one field as well: its
// object is found from wherever the caret stands in it, reads and changes
// its keyword and its item (an item name is held to 254 units), and the
// page-number object is not handed out for it. (The document has a file,
// whose name the field shows.)
TEST_F(ScriptElements, ADocumentInformationFieldSetOverARangeIsReadThroughItsObject) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl\\nmn')\n"
      "doc:SaveAs('" + Folder() + "/info.omd')\n"
      "cur.Row = 1\n"
      "out('range', sel(1, 11):SetDocumentInfoField('%F', 0, 1, 'ﾌｧｲﾙ名'))\n"
      "doc.Ranges:Release(2)\n"
      "local seen = {}\n"
      "for c = 1, 3 do cur.Row = 1; cur.Column = c\n"
      "  local f = cc.Field\n"
      "  seen[c] = tostring(f.DocumentInfo ~= nil) .. ' ' .. tostring(f.PageNumber == nil)\n"
      "end\n"
      "out('in the field', table.concat(seen, ','))\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local d = cc.Field.DocumentInfo\n"
      "out('read', d.KeyWord, d.Assignment, d.Position)\n"
      "d.KeyWord = 'name'\n"
      "out('changed', d.KeyWord, d.IDName)\n"
      "d.IDName = '作成者'\n"
      "out('item', d.IDName, d.KeyWord)\n"
      "d.IDName = string.rep('x', 300)\n"
      "out('long item', #d.IDName)\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('plain text', cc.Field == nil, d.KeyWord == nil, d.IDName == nil)\n");
  EXPECT_EQ(out,
            "range\ttrue\n"
            "in the field\ttrue true,true true,true true\n"
            "read\t%F\t0\t1\n"
            "changed\tname\tﾌｧｲﾙ名\n"
            "item\t作成者\tname\n"
            "long item\t254\n"
            "plain text\ttrue\ttrue\ttrue\n");
}

// A frame's text, the caret put there by activating the box, takes no
// index entry: the check and the set answer 0x01011C24, nothing is
// registered and the text stays as typed. The field check answers the same.
TEST_F(ScriptElements, AFramesTextTakesNoIndexEntry) {
  const std::string out = Run(
      "local function hex(v) return string.format('%08X', v) end\n"
      "ed:Insert('abc')\n"
      "local box = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "out('activate', box:Activate())\n"
      "ed:Insert('wxyz')\n"
      "local r = sel(1, 3)\n"
      "out('index', table.concat(r:GetString(5), '/'), hex(r:IsExecutable(4)), r:SetIndexEntry('x'),\n"
      "    doc.IndexEntries.Count)\n"
      "out('field', hex(r:IsExecutable(3)))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 2\n"
      "out('kept', cc.IndexEntry == nil, table.concat(sel(1, 5):GetString(5), '/'))\n");
  EXPECT_EQ(out,
            "activate\t0\n"
            "index\twx\t01011C24\tfalse\t0\n"
            "field\t01011C24\n"
            "kept\ttrue\twxyz\n");
}

// A put through a field object changes the stored option but does not make
// the field's shown text again: after five integer digits and two decimals
// became seven and none, the text still shows two decimals.
TEST_F(ScriptElements, AFieldObjectsPutLeavesTheShownTextAsItWas) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl')\n"
      "out('set', sel(1, 11):SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "local shown = text()\n"
      "cur.Column = 1\n"
      "local n = cc.Field.Numeral\n"
      "n.IntegerDigit = 7\n"
      "n.DecimalDigit = 0\n"
      "out('put', n.IntegerDigit, n.DecimalDigit, text() == shown, text())\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "put\t7\t0\ttrue\t    0.00kl\n");
}

// A ruby's base lies either in the text a footnote mark shows or outside
// it: a range over a plain letter and the mark is refused (0x010111F8) and
// nothing is made; the mark alone or the plain letters alone take one.
TEST_F(ScriptElements, ARubyBaseOverPlainTextAndAMarksShownTextIsRefused) {
  const std::string out = Run(
      "ed:Insert('abcd')\n"
      "cur.Column = 3; ed:InsertFootnote('', -1)\n"
      "cur.Row = 1\n"
      "local r = sel(2, 4)\n"
      "out('mixed', table.concat(r:GetString(5), '/'), string.format('%08X', r:IsExecutable(2)), r:SetRuby('o', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 2\n"
      "out('none', cc.Ruby == nil)\n"
      "local plain = sel(1, 3)\n"
      "out('plain', string.format('%08X', plain:IsExecutable(2)), plain:SetRuby('p', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "out('made', cc.Ruby.String, cc.Ruby.ParentString)\n"
      "local mark = sel(3, 4)\n"
      "out('mark', table.concat(mark:GetString(5), '/'), string.format('%08X', mark:IsExecutable(2)), mark:SetRuby('m', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 3\n"
      "out('on mark', cc.Ruby.String, cc.Ruby.ParentString, text())\n");
  EXPECT_EQ(out,
            "mixed\tb*1\t010111F8\tfalse\n"
            "none\ttrue\n"
            "plain\t00000000\ttrue\n"
            "made\tp\tab\n"
            "mark\t*1\t00000000\ttrue\n"
            "on mark\tm\t*1\tab*1cd\n");
}

}  // namespace
}  // namespace mavo::host

namespace mavo::host {
namespace {

// Inside a ruby's base text, past its first character, the caret stands
// within the ruby's cell: a leader, a variable space or a field is refused
// there (0x010111C6) and nothing goes in; at the base's first character and
// outside the ruby each may go in.
TEST_F(ScriptElements, NothingIsInsertedInsideARubysBaseTextPastItsStart) {
  const std::string out = Run(
      "local function hex(v) return string.format('%08X', v) end\n"
      "ed:Insert('abcdefg')\n"
      "out('ruby', sel(3, 6):SetRuby('xyz', false, 1))\n"
      "doc.Ranges:Release(2)\n"
      "local seen = {}\n"
      // IsExecutable 7 the leader, 8 the variable space, 103 a field at the caret.
      "for c = 2, 6 do\n"
      "  cur.Column = c\n"
      "  seen[#seen + 1] = c .. ':' .. hex(ed:IsExecutable(7)) .. ',' .. hex(ed:IsExecutable(8)) .. ',' ..\n"
      "      hex(ed:IsExecutable(103))\n"
      "end\n"
      "out('checks', table.concat(seen, ' '))\n"
      "cur.Column = 4\n"
      "out('leader', ed:InsertLeader(1, 0, 0), ed:InsertVariableSpace(0, 0, 0, 5, 2), text())\n"
      "cur.Column = 4\n"
      "out('kept', cc.Leader == nil, cc.VariableSpace == nil, cc.Ruby.ParentString)\n"
      "cur.Column = 6\n"
      "out('after it', ed:InsertLeader(1, 0, 0))\n");
  EXPECT_EQ(out,
            "ruby\ttrue\n"
            "checks\t2:00000000,00000000,00000000 3:00000000,00000000,00000000 "
            "4:010111C6,010111C6,010111C6 5:010111C6,010111C6,010111C6 6:00000000,00000000,00000000\n"
            "leader\tfalse\tfalse\tabcdefg\n"
            "kept\ttrue\ttrue\tcde\n"
            "after it\ttrue\n");
}

// The line a column setting makes takes no element at the caret: each
// kind's check answers 0x01010FE8 there, and 0 on the text lines around it.
TEST_F(ScriptElements, TheLineOfAColumnSettingTakesNoElementAtTheCaret) {
  const std::string out = Run(
      "local function hex(v) return string.format('%08X', v) end\n"
      "ed:Insert('abcd\\nefgh')\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('columns', ed:InsertColumns(3), text())\n"
      // IsExecutable 1 a numbering, 6 a footnote, 7 a leader, 8 a variable space, 103 a field.
      "for r = 1, 3 do\n"
      "  cur.Row = r; cur.Column = 1\n"
      "  local seen = {}\n"
      "  for _, c in ipairs({1, 6, 7, 8, 103}) do seen[#seen + 1] = hex(ed:IsExecutable(c)) end\n"
      "  out(r, table.concat(seen, ' '))\n"
      "end\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('leader', ed:InsertLeader(1, 0, 0), text())\n");
  EXPECT_EQ(out,
            "columns\t0\tabcd//efgh\n"
            "1\t00000000 00000000 00000000 00000000 00000000\n"
            "2\t01010FE8 01010FE8 01010FE8 01010FE8 01010FE8\n"
            "3\t00000000 00000000 00000000 00000000 00000000\n"
            "leader\tfalse\tabcd//efgh\n");
}

// The search-mark reset marks every ruby from the caret on, to the end of
// the text and over the following lines, and none before the caret: their
// xovSearched reads false, the one before still true.
TEST_F(ScriptElements, TheSearchMarkResetReachesEveryRubyFromTheCaretOn) {
  const std::string out = Run(
      "ed:Insert('abcdefg\\nhijklmn')\n"
      "local places = {{1, 1, 3}, {1, 4, 6}, {2, 2, 4}}\n"
      "for _, p in ipairs(places) do cur.Row = p[1]; sel(p[2], p[3]):SetRuby('r', false, 1); doc.Ranges:Release(2) end\n"
      "local function searched()\n"
      "  local s = {}\n"
      "  for _, p in ipairs(places) do cur.Row = p[1]; cur.Column = p[2]; s[#s + 1] = tostring(cc.Ruby.xovSearched) end\n"
      "  return table.concat(s, ' ')\n"
      "end\n"
      "out('made', searched())\n"
      "cur.Row = 1; cur.Column = 3\n"
      "ed:xovClearRubyFlag()\n"
      "out('from the second', searched())\n"
      "cur.Row = 1; cur.Column = 1\n"
      "ed:xovClearRubyFlag()\n"
      "out('from the start', searched(), text())\n");
  EXPECT_EQ(out,
            "made\ttrue true true\n"
            "from the second\ttrue false false\n"
            "from the start\tfalse false false\tabcdefg/hijklmn\n");
}

// A variable space wider than the text body is made as wide as the body:
// the default page's body is 150 mm, 40.5 characters of its pitch.
TEST_F(ScriptElements, AVariableSpaceWiderThanTheBodyIsCutToIt) {
  const std::string out = Run(
      "ed:Insert('ab\\ncd')\n"
      // Width and unit: 2 millimetres (absolute), 1 characters (relative).
      "for _, w in ipairs({{10, 2}, {150, 2}, {1000, 2}, {5, 1}, {500, 1}}) do\n"
      "  cur.Row = 1; cur.Column = 2\n"
      "  local made = ed:InsertVariableSpace(0, 0, 0, w[1], w[2])\n"
      "  cur.Row = 1; cur.Column = 2\n"
      "  local s = cc.VariableSpace\n"
      "  out(w[1], made, s.RelWidth, s.AbsWidth)\n"
      "  ed:Delete()\n"
      "end\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "10\ttrue\tnil\t10.0\n"
            "150\ttrue\tnil\t150.0\n"
            "1000\ttrue\tnil\t150.0\n"
            "5\ttrue\t5.0\tnil\n"
            "500\ttrue\t40.5\tnil\n"
            "text\tab/cd\n");
}

// Each width put of a variable space decides its unit: RelWidth makes it
// relative (tenths of a character), AbsWidth and Width absolute (hundredths
// of a millimetre); Width always reads the stored width in hundredths.
TEST_F(ScriptElements, AVariableSpacesWidthPutsSwitchItBetweenRelativeAndAbsolute) {
  const std::string out = Run(
      "ed:Insert('ab')\n"
      "cur.Column = 2\n"
      "out('made', ed:InsertVariableSpace(0, 0, 0, 10, 2))\n"
      "cur.Column = 2\n"
      "local s = cc.VariableSpace\n"
      "local function read(what) out(what, s.RelWidth, s.AbsWidth, s.Width) end\n"
      "read('absolute')\n"
      "s.RelWidth = 2; read('relative')\n"
      "s.AbsWidth = 7; read('absolute again')\n"
      "s.RelWidth = 1.25; read('relative again')\n"
      "s.Width = 3; read('by Width')\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "absolute\tnil\t10.0\t10.0\n"
            "relative\t2.0\tnil\t0.2\n"
            "absolute again\tnil\t7.0\t7.0\n"
            "relative again\t1.2\tnil\t0.12\n"
            "by Width\tnil\t3.0\t3.0\n");
}

// A hyperlink's text reads underlined in the link colour at the caret;
// cancelling the link leaves its caption as plain text of its own look.
TEST_F(ScriptElements, AHyperlinksCaptionShowsTheLinkLookUntilTheLinkIsCancelled) {
  const std::string out = Run(
      "ed:Insert('ab')\n"
      "cur.Column = 2\n"
      "out('insert', ed:InsertHyperlink('go', 'http://a', 'top'))\n"
      "local function look()\n"
      "  local seen = {}\n"
      "  for c = 1, 4 do cur.Column = c; local s = cc.Style; seen[c] = s.UnderLine .. '/' .. string.format('%06X', s.CharColor) end\n"
      "  return table.concat(seen, ' ')\n"
      "end\n"
      "out('linked', look())\n"
      "cur.Column = 2\n"
      "out('cancel', ed:CancelHyperlink(), text())\n"
      "out('plain', look())\n");
  EXPECT_EQ(out,
            "insert\ttrue\n"
            "linked\t0/000000 1/FF0000 1/FF0000 0/000000\n"
            "cancel\ttrue\tagob\n"
            "plain\t0/000000 0/000000 0/000000 0/000000\n");
}

// A field's keyword is held to 128 units: a longer one given when the
// field is made or put through its object reads back cut, one of 128 whole.
TEST_F(ScriptElements, AFieldsKeywordIsHeldTo128Units) {
  const std::string out = Run(
      "ed:Insert('abcdefghijkl')\n"
      "local long = string.rep('k', 127) .. 'xyz'\n"
      "out('set', sel(1, 11):SetNumeralField(long, 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "local n = cc.Field.Numeral\n"
      "out('made', #n.KeyWord, n.KeyWord == long:sub(1, 128))\n"
      "n.KeyWord = string.rep('p', 300)\n"
      "out('put', #n.KeyWord, n.KeyWord == string.rep('p', 128))\n"
      "n.KeyWord = string.rep('q', 128)\n"
      "out('whole', #n.KeyWord, n.KeyWord == string.rep('q', 128))\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "made\t128\ttrue\n"
            "put\t128\ttrue\n"
            "whole\t128\ttrue\n");
}

// WaRekiType 2 stores the Heisei era and leaves MonthType as it was; the put
// does not make the shown date again, the next typed value shows the era.
TEST_F(ScriptElements, ADateFieldsEraPutShowsInTheNextTypedValue) {
  const std::string out = Run(
      "ed:Insert('abcdefghijklmnopqrstuvwxyz')\n"
      // Format 1, YearType 4 (era names), WaRekiType 1 (Showa), MonthType 2, typed value (InputWay 1).
      "out('set', sel(1, 25):SetDateField('d', 0, 1, 0, 1, 4, 1, 2, 1, 1, 2, 1, 1, 0))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 1\n"
      "ed:Insert('1998 1 5')\n"
      "out('typed', text())\n"
      "cur.Column = 1\n"
      "local d = cc.Field.Date\n"
      "out('read', d.WaRekiType, d.MonthType, d.YearType)\n"
      "d.WaRekiType = 2\n"
      "out('put', d.WaRekiType, d.MonthType, text())\n"
      "cur.Column = 1\n"
      "ed:Insert('1998 1 5')\n"
      "out('typed again', text())\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "typed\t昭和73/01/05yz\n"
            "read\t1\t2\t4\n"
            "put\t2\t2\t昭和73/01/05yz\n"
            "typed again\t平成10/01/05yz\n");
}

// The Heisei era ends on 30 April 2019: from 1 May a date asked for in the
// Heisei era is written in the era after it, by name, letter or full-width
// letter, its years counted from 2019 as 1. A field of today's date shows
// it so.
TEST_F(ScriptElements, DatesFromTheFirstOfMay2019AreWrittenInTheEraAfterHeisei) {
  const std::string out = Run(
      // Options as a macro gives them: Format, YearType, WaRekiType, MonthType,
      // PunctualMarkType, PunctualMarkSize, NumeralType, NumeralSize.
      "local kinds = {name = {1, 4, 2, 1, 4, 1, 3, 1}, letter = {1, 3, 2, 1, 4, 1, 3, 1}, wide = {1, 3, 2, 1, 4, 2, 3, 2}}\n"
      "for _, d in ipairs({'2019/4/30', '2019/5/1', '2026/1/2'}) do\n"
      "  local seen = {}\n"
      "  for _, k in ipairs({'name', 'letter', 'wide'}) do seen[#seen + 1] = doc:GetDateFieldSample(d, table.unpack(kinds[k])) end\n"
      "  out(d, table.concat(seen, ' '))\n"
      "end\n"
      "ed:Insert('abcdefghijklmnopqrstuvwxyz')\n"
      // InputWay 2: the date of the day.
      "out('today', sel(1, 25):SetDateField('d', 0, 1, 0, 1, 4, 2, 1, 4, 1, 3, 1, 2, 0))\n"
      "doc.Ranges:Release(2)\n"
      "local t = os.date('*t')\n"
      "out('shown', text() == string.format('令和%d年%d月%d日yz', t.year - 2018, t.month, t.day))\n");
  EXPECT_EQ(out,
            "2019/4/30\t平成31年4月30日 H31年4月30日 Ｈ３１年４月３０日\n"
            "2019/5/1\t令和1年5月1日 R1年5月1日 Ｒ１年５月１日\n"
            "2026/1/2\t令和8年1月2日 R8年1月2日 Ｒ８年１月２日\n"
            "today\ttrue\n"
            "shown\ttrue\n");
}

// A numeral field keeps at most 13 integer digits and 5 decimals whether the
// counts come with the field, through its object or with a typed value; the
// formatter a macro asks writes kanji units up to 千兆 and the digits above
// without one, and reads no more than 30 positions.
TEST_F(ScriptElements, NumeralDigitCountsStayWithinWhatTheFieldAndTheUnitsHold) {
  const std::string out = Run(
      "ed:Insert('abcdefghijklmnopqrstuvwxyz')\n"
      // IntegerDigit 15, DecimalDigit 9.
      "out('set', sel(1, 25):SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 0, 2, 15, 9, 0))\n"
      "doc.Ranges:Release(2)\n"
      "out('shown', text())\n"
      "cur.Column = 1\n"
      "local n = cc.Field.Numeral\n"
      "out('read', n.IntegerDigit, n.DecimalDigit)\n"
      "n.IntegerDigit = 3; n.DecimalDigit = 1\n"
      "out('small', n.IntegerDigit, n.DecimalDigit)\n"
      "n.IntegerDigit = 20; n.DecimalDigit = 9\n"
      "out('put', n.IntegerDigit, n.DecimalDigit)\n"
      "cur.Column = 1\n"
      "ed:Insert('12345678901234567.1234567')\n"
      "out('typed', text())\n"
      // Format 0, kanji with units, zero fill; IntegerDigit, DecimalDigit.
      "local function sample(v, i, d, kind) return doc:GetNumeralFieldSample(v, 1, kind, 0, 1, 1, 0, 0, 2, i, d) end\n"
      "out('units', sample('1200000000000000', 16, 0, 4), sample('12000000000000000', 17, 0, 4))\n"
      "out('positions', sample('1', 40, 0, 1), sample('1.5', 1, 40, 1))\n");
  EXPECT_EQ(out,
            "set\ttrue\n"
            "shown\t0000000000000.00000yz\n"
            "read\t13\t5\n"
            "small\t3\t1\n"
            "put\t13\t5\n"
            "typed\t5678901234567.12345yz\n"
            "units\t一千二百兆\t一二千兆\n"
            "positions\t" + std::string(29, '0') + "1\t1." + "5" + std::string(29, '0') + "\n");
}

}  // namespace
}  // namespace mavo::host

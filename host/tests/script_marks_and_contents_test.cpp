// What a script reads of the correction marks of a document, from a
// document it made and from a saved file whose stored times were changed,
// and the page numbers of the contents entries as the pages count
// them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

class ScriptMarks : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur = doc.Edit, doc.Cursor\n" +
                                     script,
                                 "=marks");
  }
};

TEST_F(ScriptMarks, ACorrectionMarkShowsItsTextAndCorrectorAndKeepsThemWhenTheSetupChanges) {
  platform::RegistryKey product;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, "Software\\Orvane\\Mavo\\8.0", product),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(product.SetString("RegisteredUser", "Suzuki"), platform::ERROR_SUCCESS);
  platform::RegistryKey section;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser,
                                          "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\Tensaku2", section),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(section.SetString("1", ""), platform::ERROR_SUCCESS);
  const std::string out = Run(
      "ed:Insert('abc\\ndef')\n"
      "local setup = doc.CorrectionSetup\n"
      "out('corrector', setup.Corrector)\n"
      "cur.Row = 1 cur.Column = 2\n"
      "ed:CorrectionInsert('XY')\n"
      "cur.Row = 1 cur.Column = 2\n"
      "local mark = doc.Present.Correction\n"
      "local t, d = mark.Time, mark.Date\n"
      "out('mark', mark.Text, mark.Corrector, (t >> 24) >= 1 and (t >> 24) <= 24, d >> 16 >= 2000)\n"
      "setup.Corrector = 'Kato'\n"
      "setup.InsertCharColor = 65280\n"
      "out('setup changed', mark.Corrector, setup.Corrector, setup.InsertCharColor)\n"
      "mark.Text = string.rep('z', 300)\n"
      "out('300', mark.Text)\n"
      "mark.Text = 'wxyz'\n"
      "out('4', mark.Text)\n"
      "cur.Column = 1\n"
      "out('elsewhere', mark.Text, mark.Corrector, mark.Time)\n"
      "cur.Row = 2 cur.Column = 2\n"
      "out('refused', string.format('%08X', ed:CorrectionInsert(string.rep('q', 256))))\n"
      // Typed in correction mode, the insertion mark holds all the text.
      "doc.CorrectionMode = true\n"
      "ed:Insert(string.rep('q', 256))\n"
      "doc.CorrectionMode = false\n"
      "cur.Row = 2 cur.Column = 2\n"
      "out('256', mark.Text, mark.Corrector)\n");
  EXPECT_EQ(out,
            "corrector\tSuzuki\n"
            "mark\tXY\tSuzuki\ttrue\ttrue\n"
            "setup changed\tSuzuki\tKato\t65280\n"
            "300\tXY\n"
            "4\twxyz\n"
            "elsewhere\tnil\tnil\tnil\n"
            "refused\t01011B89\n"
            "256\tnil\tKato\n");
}

// A line end deleted while corrections are recorded stays in its deletion
// mark and still ends its line: the lines keep their rows, in the file too,
// until the deletion is accepted (the lines join) or cancelled.
TEST_F(ScriptMarks, ADeletedLineEndKeepsItsLineUntilTheDeletionIsResolved) {
  const struct {
    const char* member;
    const char* after;
  } cases[] = {
      {"AcceptCorrection", "resolved\t1\tabcdef/Xghi\t2,5\n"},
      {"CancelCorrection", "resolved\t1\tabc/def/Xghi\t3,5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    const std::string file = Folder() + "/line-end.omd";
    const std::string out = Run(std::string(testing::kTextOf) +
                                "local function last() cur:JumpEnd(); return cur.Row .. ',' .. cur.Column end\n"
                                "ed:Insert('abc\\ndef\\nghi')\n"
                                "doc.CorrectionMode = true\n"
                                "cur.Row = 1; cur.Column = 4\n"
                                "out('deleted', ed:Delete(1), text(), last())\n"
                                "cur.Row = 3; cur.Column = 1; ed:Insert('X')\n"
                                "out('typed', text(), last())\n"
                                "out('reloaded', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), last())\n"
                                "cur.Row = 1; cur.Column = 4\n"
                                "out('resolved', ed:" + c.member + "(), text(), last())\n");
    EXPECT_EQ(out, std::string("deleted\t0\tabc/def/ghi\t3,4\n"
                               "typed\tabc/def/Xghi\t3,5\n"
                               "reloaded\t0\t0\t3,5\n") +
                       c.after);
  }
}

// Text inserted while corrections are recorded wraps at the line's end as
// plain typed text does, and the caret reaches its second row.
TEST_F(ScriptMarks, AnInsertionLongerThanTheLineWrapsOntoTheNextRowAsPlainTextDoes) {
  for (const char* recorded : {"false", "true"}) {
    SCOPED_TRACE(recorded);
    const std::string file = Folder() + "/long.omd";
    const std::string out = Run(std::string(testing::kTextOf) +
                                "local function last() cur:JumpEnd(); return cur.Row .. ',' .. cur.Column end\n"
                                "doc.CorrectionMode = " + recorded + "\n"
                                "ed:Insert(string.rep('abcdefghij', 10))\n"
                                "out('typed', last())\n"
                                "cur.Row = 2; cur.Column = 1; ed:Insert('Q')\n"
                                "out('second row', (text():find('Q')), last())\n"
                                "out('reloaded', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), last())\n");
    EXPECT_EQ(out,
              "typed\t2,21\n"
              "second row\t81\t2,22\n"
              "reloaded\t0\t0\t2,22\n");
  }
}

// A mark that starts where the line has no room for its first letter, or
// that crosses the line's end, breaks where the same letters typed plainly
// break: rows, the mark's column, where typed text goes and the saved file
// all agree with the plain text.
TEST_F(ScriptMarks, AMarkAtAFullLineBreaksWhereTheSameTypedLettersBreak) {
  const auto letters = [](std::size_t n) {
    std::string s;
    while (s.size() < n) s += "abcdefghij";
    return s.substr(0, n);
  };
  const struct {
    std::string before;  // row 1 before the mark
    const char* mark;    // typed there, before ten more letters
    const char* rows;    // JumpEnd
    const char* first;   // row and column of the mark's first letter
    int typedAt;         // where a letter typed at row 2 column 1 goes in the text
    const char* typed;   // JumpEnd after it
  } cases[] = {
      {letters(80), "QRS", "2,14", "2,1", 81, "2,15"},  // no room left for one letter: the mark goes down
      {letters(80), "Q", "2,12", "2,1", 81, "2,13"},
      {letters(79), "QR", "2,12", "1,80", 81, "2,13"},  // its second letter goes down
      {letters(78), "QRS", "2,12", "1,79", 81, "2,13"},  // a row of one word breaks where it overflows
      {letters(70) + " ab", "QRS", "2,16", "2,3", 72, "2,17"},  // a word with the mark in it goes down whole
  };
  for (const auto& c : cases) {
    for (const bool recorded : {false, true}) {
      SCOPED_TRACE(std::string(c.mark) + " after " + c.before + (recorded ? " recorded" : " plain"));
      const std::string file = Folder() + "/full-line.omd";
      const std::string first = c.first;
      const std::string out = Run(
          std::string(testing::kTextOf) +
          "local function last() cur:JumpEnd(); return cur.Row .. ',' .. cur.Column end\n"
          "local function first()\n"
          "  cur.Row = " + first.substr(0, first.find(',')) + "; cur.Column = " + first.substr(first.find(',') + 1) +
          "\n"
          "  local m = doc.Present.Correction\n"
          "  return cur:GetCharacter(), m and m.Text or '-'\n"
          "end\n"
          "ed:Insert('" + c.before + "klmnopqrst')\n"
          "cur:JumpEnd(); cur:Left(10)\n" +
          (recorded ? "ed:CorrectionInsert('" : "ed:Insert('") + c.mark + "')\n"
          "out('rows', last(), first())\n"
          "out('reloaded', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), last(), first())\n"
          "cur.Row = 2; cur.Column = 1; ed:Insert('Z')\n"
          "out('typed', (text():find('Z')), last())\n");
      const std::string mark = recorded ? c.mark : "-";
      EXPECT_EQ(out, std::string("rows\t") + c.rows + "\tQ\t" + mark + "\n" +
                         "reloaded\t0\t0\t" + c.rows + "\tQ\t" + mark + "\n" +
                         "typed\t" + std::to_string(c.typedAt) + "\t" + c.typed + "\n");
    }
  }
}

// A letter typed into the second row of a wrapped insertion is a mark of its
// own; once the insertion around it is accepted the first row is full, and
// the letter's mark starts the second row as a plain letter would.
TEST_F(ScriptMarks, AMarkLeftAfterAFullRowIsAcceptedStartsTheNextRow) {
  const std::string file = Folder() + "/accepted.omd";
  const std::string out = Run(std::string(testing::kTextOf) +
                              "local function last() cur:JumpEnd(); return cur.Row .. ',' .. cur.Column end\n"
                              "local function second()\n"
                              "  cur.Row = 2; cur.Column = 1\n"
                              "  local m = doc.Present.Correction\n"
                              "  return cur:GetCharacter(), m and m.Text or '-'\n"
                              "end\n"
                              "doc.CorrectionMode = true\n"
                              "ed:Insert(string.rep('abcdefghij', 10))\n"
                              "cur.Row = 2; cur.Column = 1; ed:Insert('Q')\n"
                              "doc.CorrectionMode = false\n"
                              "cur.Row = 1; cur.Column = 3\n"
                              "out('accepted', ed:AcceptCorrection(), last(), second())\n"
                              "out('reloaded', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), last(), second())\n"
                              "out('accepted Q', ed:AcceptCorrection(), last(), second())\n"
                              "cur.Row = 2; cur.Column = 1; ed:Insert('Z')\n"
                              "out('typed', (text():find('ZQ')), last())\n");
  EXPECT_EQ(out,
            "accepted\t1\t2,22\tQ\tQ\n"
            "reloaded\t0\t0\t2,22\tQ\tQ\n"
            "accepted Q\t1\t2,22\tQ\t-\n"
            "typed\t81\t2,23\n");
}

// The mark the caret names is the one open at its column's cell, for
// Present and its members as for AcceptCorrection: after the last letter of
// a full row nothing is named, though the next row starts with a mark; the
// mark's first column names it. Only where a mark is named does accepting
// it resolve the mark.
TEST_F(ScriptMarks, PresentAndAcceptNameTheMarkOpenAtTheCaretsColumn) {
  struct Case {
    int row, column;
    const char* named;  // the mark's text and corrector, "-" for none
    int accepted;
  };
  const Case cases[] = {{1, 80, "-", 0}, {1, 81, "-", 0}, {2, 2, "-", 0}, {2, 1, "Q\tSato", 1}};
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.row) + "," + std::to_string(c.column);
    SCOPED_TRACE(at);
    const std::string out = Run(std::string(testing::kTextOf) +
                                "doc.CorrectionSetup.Corrector = 'Sato'\n"
                                "doc.CorrectionMode = true\n"
                                "ed:Insert(string.rep('abcdefghij', 10))\n"
                                "cur.Row = 2; cur.Column = 1; ed:Insert('Q')\n"
                                "doc.CorrectionMode = false\n"
                                "cur.Row = 1; cur.Column = 3; ed:AcceptCorrection()\n"
                                "cur.Row = " + std::to_string(c.row) + "; cur.Column = " + std::to_string(c.column) + "\n"
                                "local m = doc.Present.Correction\n"
                                "if m then out(m.Text, m.Corrector) else out('-') end\n"
                                "local accepted = ed:AcceptCorrection()\n"
                                "cur.Row = 2; cur.Column = 1\n"
                                "out(accepted, doc.Present.Correction ~= nil, text():sub(79, 83))\n");
    EXPECT_EQ(out, std::string(c.named) + "\n" + std::to_string(c.accepted) + "\t" + (c.accepted ? "false" : "true") +
                       "\tijQab\n");
  }
}

// A line end deleted with the letter before it stays in its deletion mark.
// Typed past that line's end, the spaces and the letter go between the
// mark's letter and its line end, as text of their own: accepting the
// deletions takes the letter and then the line end, never what was typed.
// Undone, the typing leaves the deletion whole again.
TEST_F(ScriptMarks, TextTypedPastADeletedLineEndIsNotPartOfTheDeletion) {
  const std::string file = Folder() + "/past-deleted-end.omd";
  const std::string out = Run(std::string(testing::kTextOf) +
                              "local function mark(row, column)\n"
                              "  cur.Row = row; cur.Column = column\n"
                              "  local m = doc.Present.Correction\n"
                              "  return m and m.Text:gsub('\\n', '^') or '-'\n"
                              "end\n"
                              "ed:Insert('abc'); ed:InsertReturn(); ed:Insert('def')\n"
                              "doc.CorrectionMode = true\n"
                              "cur.Row = 1; cur.Column = 3; ed:Delete(); ed:Delete()\n"
                              "doc.CorrectionMode = false\n"
                              "out('deleted', text(), mark(1, 3))\n"
                              "cur.Row = 1; cur.Column = 8; ed:Insert('Z')\n"
                              "out('typed', text(), mark(1, 3), mark(1, 8), mark(1, 9))\n"
                              "doc:Undo(); out('undone', text(), mark(1, 3))\n"
                              "doc:Redo(); out('redone', text(), mark(1, 3))\n"
                              "out('reloaded', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), mark(1, 3))\n"
                              "cur.Row = 1; cur.Column = 3; out('letter', ed:AcceptCorrection(), text())\n"
                              "cur.Row = 1; cur.Column = 8; out('line end', ed:AcceptCorrection(), text())\n");
  EXPECT_EQ(out,
            "deleted\tabc/def\tc^\n"
            "typed\tabc    Z/def\tc\t-\t^\n"
            "undone\tabc/def\tc^\n"
            "redone\tabc    Z/def\tc\n"
            "reloaded\t0\t0\tc\n"
            "letter\t1\tab    Z/def\n"
            "line end\t1\tab    Zdef\n");
}

// Without a value 1 the corrector stays empty.
TEST_F(ScriptMarks, WithoutAStoredCorrectorTheSetupNamesNone) {
  platform::RegistryKey product;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, "Software\\Orvane\\Mavo\\8.0", product),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(product.SetString("RegisteredUser", "Suzuki"), platform::ERROR_SUCCESS);
  EXPECT_EQ(Run("out('corrector', doc.CorrectionSetup.Corrector)\n"), "corrector\t\n");
}

// A correction record's stored time and date as a saved file holds them
// (the record's bytes are the units of the mark's payload): the corrector
// stands at byte 10, month, day, weekday, hour, minute and second at 140 on.
// The record found by its corrector in the text stream is given those bytes.
void PatchCorrectionRecord(const std::filesystem::path& file, char16_t marker, const std::uint8_t (&time)[6]) {
  std::shared_ptr<platform::Storage> storage;
  ASSERT_EQ(platform::OpenCompoundFile(file,
                                       platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE |
                                           platform::STGM_TRANSACTED,
                                       &storage),
            platform::S_OK);
  std::shared_ptr<platform::Stream> text;
  ASSERT_EQ(storage->OpenStream(u"DocumentText", platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &text),
            platform::S_OK);
  std::string bytes(1 << 20, '\0');
  std::uint32_t read = 0;
  ASSERT_EQ(text->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  bytes.resize(read);
  // Four units of the marker (both of its bytes not 0), low byte first or high byte first.
  const char lo = static_cast<char>(marker & 0xFF);
  const char hi = static_cast<char>(marker >> 8);
  const std::string low = {lo, hi, lo, hi, lo, hi, lo, hi};
  const std::string high = {hi, lo, hi, lo, hi, lo, hi, lo};
  const std::size_t atLow = bytes.find(low);
  const std::size_t atHigh = bytes.find(high);
  ASSERT_TRUE((atLow != std::string::npos) != (atHigh != std::string::npos));
  const bool lowFirst = atLow != std::string::npos;
  const std::size_t corrector = lowFirst ? atLow : atHigh;
  constexpr std::size_t kCorrectorByte = 10;
  constexpr std::size_t kMonthByte = 140;
  for (std::size_t i = 0; i < 6; ++i) {
    if (i == 2) continue;  // the weekday stays
    const std::size_t b = kMonthByte + i;
    const std::size_t unit = corrector + (b / 2 - kCorrectorByte / 2) * 2;
    const std::size_t at = unit + (lowFirst ? b % 2 : 1 - b % 2);
    ASSERT_EQ(text->Seek(static_cast<std::int64_t>(at), platform::SeekOrigin::Set), platform::S_OK);
    ASSERT_EQ(text->Write(&time[i], 1), platform::S_OK);
  }
  text.reset();
  ASSERT_EQ(storage->Commit(), platform::S_OK);
}

// Stored times out of range read as zero and the runtime's error word tells
// which (8 the date, 9 the time); the day's last second reads 24, 60, 60.
TEST_F(ScriptMarks, ACorrectionsStoredDateAndTimeAsAScriptReadsThem) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_correction_times.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  ASSERT_EQ(Run("ed:Insert('abc\\ndef')\n"
                "local setup = doc.CorrectionSetup\n"
                "setup.Corrector = 'ＺＺＺＺ'\n"
                "cur.Row = 1 cur.Column = 2\n"
                "ed:CorrectionInsert('XY')\n"
                "setup.Corrector = 'ＱＱＱＱ'\n"
                "cur.Row = 2 cur.Column = 2\n"
                "ed:CorrectionInsert('UV')\n"
                "out(doc:SaveAs('" + path + "'))\n"),
            "0\n");
  const std::uint8_t broken[6] = {13, 15, 0, 24, 0, 0};
  PatchCorrectionRecord(file, u'Ｚ', broken);
  const std::uint8_t lastSecond[6] = {12, 15, 0, 23, 59, 59};
  PatchCorrectionRecord(file, u'Ｑ', lastSecond);
  const std::string out = Run("out('load', doc:Load('" + path + "'))\n"
                              "cur.Row = 1 cur.Column = 2\n"
                              "local mark = doc.Present.Correction\n"
                              "out('broken', mark.Text, mark.Corrector)\n"
                              "ErrorWord(0)\n"
                              "out('date', mark.Date, ErrorWord())\n"
                              "ErrorWord(0)\n"
                              "out('time', mark.Time, ErrorWord())\n"
                              "cur.Row = 2 cur.Column = 2\n"
                              "ErrorWord(0)\n"
                              "local t, d = mark.Time, mark.Date\n"
                              "out('last second', mark.Corrector, t >> 24, (t >> 16) & 255, (t >> 8) & 255, t & 255,\n"
                              "    (d >> 8) & 255, d & 255, ErrorWord())\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out,
            "load\t0\n"
            "broken\tXY\tＺＺＺＺ\n"
            "date\t0\t8\n"
            "time\t0\t9\n"
            "last second\tＱＱＱＱ\t24\t60\t60\t0\t12\t15\t0\n");
}

// A heading's page is its page's number as the pages count it: the first
// paper of an overlay counts none.
TEST_F(ScriptMarks, ContentsEntriesNumberTheirPagesAsThePagesCount) {
  const std::string out = Run(
      "ed:Insert('Intro') ed:InsertPageBreak()\n"
      "ed:Insert('Two') ed:InsertPageBreak()\n"
      "ed:Insert('Three') ed:InsertPageBreak()\n"
      "ed:Insert('Chapter')\n"
      "local ce = doc.ContentEntries\n"
      "local function list()\n"
      "  local parts = {}\n"
      "  for i = 1, ce.Count do\n"
      "    local e = ce:Item(i)\n"
      "    parts[#parts + 1] = e.String .. '@' .. e.PageNumber\n"
      "  end\n"
      "  return table.concat(parts, ' ')\n"
      "end\n"
      // The caret stands on the last page's heading; rows count on each page.
      "doc.CurrentParagraph.Style.ContentLine = 1\n"
      "cur:JumpStart()\n"
      "doc.CurrentParagraph.Style.ContentLine = 1\n"
      "out('pages', list())\n"
      "out('overlay', doc.PageStyles:OverlayPageSet(2, 3, 0))\n"
      "out('counted', list())\n");
  EXPECT_EQ(out,
            "pages\tIntro@1 Chapter@4\n"
            "overlay\t0\n"
            "counted\tIntro@1 Chapter@3\n");
}

// The document's first page number is the first heading page's number.
TEST_F(ScriptMarks, ContentsEntriesCountFromTheDocumentsFirstPageNumber) {
  const std::string out = Run(std::string(testing::kPageSetupArguments) +
                              "ed:Insert('Intro') ed:InsertPageBreak()\n"
                              "ed:Insert('Chapter')\n"
                              "doc.CurrentParagraph.Style.ContentLine = 1\n"
                              "cur:JumpStart()\n"
                              "doc.CurrentParagraph.Style.ContentLine = 1\n"
                              "local s = doc.PageSetup\n"
                              "s:__Initialize()\n"
                              "local v = values(s)\n"
                              "for i, name in ipairs(NAMES) do if name == '__StartPageNumber' then v[i] = 5 end end\n"
                              "out('set', s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)), s:Reflect())\n"
                              "s:__End()\n"
                              "local ce = doc.ContentEntries\n"
                              "out('pages', ce:Item(1).String .. '@' .. ce:Item(1).PageNumber,\n"
                              "    ce:Item(2).String .. '@' .. ce:Item(2).PageNumber)\n");
  EXPECT_EQ(out,
            "set\ttrue\t0\n"
            "pages\tIntro@5\tChapter@6\n");
}

}  // namespace
}  // namespace mavo::host

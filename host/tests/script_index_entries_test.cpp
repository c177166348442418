// The document's index as a script builds and reads it: words of the text
// marked as index entries, the entry collection that lists them, the index
// table written from them with the setup's headings and page numbers, and
// the entries of another document file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "host/tests/stored_stream.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

class ScriptIndexEntries : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script, const std::function<void(lua_State*)>& more = nullptr) {
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur = doc.Edit, doc.Cursor\n"
                                 // The word of a row, from its first column, marked as an entry.
                                 "local function mark(row, length, reading, parent)\n"
                                 "  cur.Row = row\n"
                                 "  cur.Column = 1\n"
                                 "  cur.OnSelectRange = 1\n"
                                 "  cur:Right(length)\n"
                                 "  local r = doc.Ranges:Add()\n"
                                 "  cur.OnSelectRange = 0\n"
                                 "  local ok = r:SetIndexEntry(reading, parent)\n"
                                 "  doc.Ranges:Release(2)\n"
                                 "  return ok\n"
                                 "end\n"
                                 "local function names(entries)\n"
                                 "  local listed = {}\n"
                                 "  for e in entries:_NewEnum() do listed[#listed + 1] = e.Name end\n"
                                 "  return table.concat(listed, ',')\n"
                                 "end\n"
                                 // The paragraphs of the document joined by '/'.
                                 "local function text()\n"
                                 "  ed:SelectAll(1, false)\n"
                                 "  local r = doc.Ranges:Add()\n"
                                 "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
                                 "  doc.Ranges:Release(2)\n"
                                 "  return s\n"
                                 "end\n" +
                                     script,
                                 "=indexentries", more);
  }
};

TEST_F(ScriptIndexEntries, WordsMarkedInTheTextAreListedAndFoundByName) {
  const std::string out = Run(
      "ed:Insert('kaki\\nbee\\nshibugaki\\na,b')\n"
      "local entries = doc.IndexEntries\n"
      "out('none', entries.Count, entries:Item(1), entries:Item('IndexEntry1'))\n"
      "out('set', mark(1, 4, 'かき'), mark(2, 3, ''), mark(3, 9, 'しぶがき', 'IndexEntry1'))\n"
      "out('count', entries.Count, names(entries))\n"
      "local third = entries:Item('IndexEntry3')\n"
      "out('sub', third.String, third.Reading, third.Level, third.ParentName)\n"
      "local bee = entries:Item(2)\n"
      "out('main', bee.Name, bee.String, bee.Reading, bee.Level, bee.ParentName, bee.Parent == Control)\n"
      "out('outside', entries:Item('IndexEntry4'), entries:Item(0), entries:Item(4), entries:Item('indexentry1'))\n"
      "local kaki = entries:Item(1)\n"
      "for _, p in ipairs({5, 5, 3, 10}) do kaki:AddPageNumber(p) end\n"
      "out('pages', table.concat(kaki.PageNumbers, ','))\n"
      "kaki:ClearPageNumber()\n"
      "out('cleared', #kaki.PageNumbers)\n"
      "cur.Row = 4 cur.Column = 1 cur.OnSelectRange = 1 cur:Right(3)\n"
      "local r = doc.Ranges:Add() cur.OnSelectRange = 0\n"
      "out('comma', string.format('%08X', r:IsExecutable(4)), r:SetIndexEntry('x'), entries.Count)\n"
      "doc.Ranges:Release(2)\n");
  EXPECT_EQ(out,
            "none\t0\tnil\tnil\n"
            "set\ttrue\ttrue\ttrue\n"
            "count\t3\tIndexEntry1,IndexEntry2,IndexEntry3\n"
            "sub\tshibugaki\tしぶがき\t2\tIndexEntry1\n"
            "main\tIndexEntry2\tbee\t\t1\tnil\ttrue\n"
            "outside\tnil\tnil\tnil\tnil\n"
            "pages\t5,3,10\n"
            "cleared\t0\n"
            "comma\t01011C21\tfalse\t3\n");
}

TEST_F(ScriptIndexEntries, TheTwelfthEntryIsNamedByItsNumber) {
  const std::string out = Run(
      "local words = {}\n"
      "for i = 1, 12 do words[i] = 'w' .. i end\n"
      "ed:Insert(table.concat(words, '\\n'))\n"
      "local entries = doc.IndexEntries\n"
      "for i = 1, 12 do mark(i, #words[i], '') end\n"
      "local twelfth = entries:Item('IndexEntry12')\n"
      "out('twelfth', entries.Count, twelfth.Name, twelfth.String, entries:Item(12).Name)\n");
  EXPECT_EQ(out, "twelfth\t12\tIndexEntry12\tw12\tIndexEntry12\n");
}

// A word that holds a separator (comma, ideographic comma, tab) is refused
// before anything changes, and so is one longer than 64 units; unit 4 is no
// separator.
TEST_F(ScriptIndexEntries, WordsWithASeparatorOrOver64UnitsAreRefused) {
  const struct {
    const char* word;
    const char* length;
    const char* answer;
  } cases[] = {
      {"a,b", "3", "01011C21\tfalse\t0"},
      {"a、b", "3", "01011C21\tfalse\t0"},
      {"a\\tb", "3", "01011C21\tfalse\t0"},
      {"a\\4b", "3", "00000000\ttrue\t1"},
      {"' .. string.rep('x', 64) .. '", "64", "00000000\ttrue\t1"},
      {"' .. string.rep('x', 65) .. '", "65", "01011C20\tfalse\t0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string out = Run(std::string("ed:Insert('") + c.word + "')\n"
                                "cur.Row = 1 cur.Column = 1 cur.OnSelectRange = 1 cur:Right(" + c.length + ")\n"
                                "local r = doc.Ranges:Add() cur.OnSelectRange = 0\n"
                                "out(string.format('%08X', r:IsExecutable(4)), r:SetIndexEntry('x'), "
                                "doc.IndexEntries.Count)\n");
    EXPECT_EQ(out, std::string(c.answer) + "\n");
  }
}

// An entry whose parent is the twelfth entry stands a level below it.
TEST_F(ScriptIndexEntries, AnEntryUnderTheTwelfthIsOfLevelTwo) {
  const std::string out = Run(
      "local words = {}\n"
      "for i = 1, 13 do words[i] = 'w' .. i end\n"
      "ed:Insert(table.concat(words, '\\n'))\n"
      "local entries = doc.IndexEntries\n"
      "for i = 1, 12 do mark(i, #words[i], '') end\n"
            "out('under', mark(13, 3, '', 'IndexEntry12'))\n"
            "local e = doc.IndexEntries:Item('IndexEntry13')\n"
      "out('entry', e.String, e.Level, e.ParentName)\n");
  EXPECT_EQ(out, "under\ttrue\nentry\tw13\t2\tIndexEntry12\n");
}

// A reading of 65 units is taken (the entry's record keeps 64 of them and
// its end); one of 66 leaves the word unmarked.
TEST_F(ScriptIndexEntries, AReadingOf65UnitsIsTakenAnd66LeavesTheWord) {
  const std::string out = Run(
      "ed:Insert('ab\\ncd')\n"
      "local entries = doc.IndexEntries\n"
      "out('65', mark(1, 2, string.rep('よ', 65)), entries.Count, utf8.len(entries:Item(1).Reading))\n"
      "out('66', mark(2, 2, string.rep('よ', 66)), entries.Count)\n");
  EXPECT_EQ(out, "65\ttrue\t1\t64\n66\tfalse\t1\n");
}

// Whichever of its allocations fails, marking a word either makes an entry
// that the list names or changes nothing: no element is left in the text
// without its record (the old code left the wrap in when the reading's part
// could not be added, and took only the record away).
TEST_F(ScriptIndexEntries, AMarkingThatRunsOutOfMemoryLeavesNoEntryBehind) {
  const auto failAfter = [](lua_State* L) {
    lua_pushcfunction(L, [](lua_State* l) -> int {
      const lua_Integer n = luaL_optinteger(l, 1, -1);
      if (n < 0) {
        platform::ClearAllocationFailure();
      } else {
        platform::FailAllocationAfter(static_cast<int>(n));
      }
      return 0;
    });
    lua_setglobal(L, "failAllocationAfter");
  };
  // A body long enough to be kept in blocks, where every growth allocates.
  const std::string out = Run(
      "ed:Insert(string.rep(string.rep('x', 30) .. '\\n', 5) .. 'word\\nend')\n"
      "local cc, entries = doc.CurrentCharacter, doc.IndexEntries\n"
      // The document's entry table is made by a first marking.
      "cur.Row = 7; cur.Column = 1; cur.OnSelectRange = 1; cur:Right(3)\n"
      "local first = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "out('first', first:SetIndexEntry(''), first:CancelIndexEntry(), entries.Count)\n"
      "doc.Ranges:Release(2)\n"
      "local made, refused = 0, 0\n"
      // Each allocation in turn fails, until one marking needs no more than it was given.
      "for n = 0, 2000 do\n"
      "  cur.Row = 6; cur.Column = 1; cur.OnSelectRange = 1; cur:Right(4)\n"
      "  local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "  failAllocationAfter(n)\n"
      "  local ok = r:SetIndexEntry(string.rep('よ', 65))\n"
      "  failAllocationAfter()\n"
      "  doc.Ranges:Release(2)\n"
      "  cur.Row = 6; cur.Column = 2\n"
      "  local e = cc.IndexEntry\n"
      "  local name = e and e.Name\n"
      "  if ok then\n"
      "    made = made + 1\n"
      "    if not (name and entries:Item(name) and entries.Count == 1) then out('unlisted', n, name, entries.Count) end\n"
      "    if ed:CancelIndexEntry() ~= true then out('not cancelled', n) end\n"
      "    break\n"
      "  else\n"
      "    refused = refused + 1\n"
      "    if name or entries.Count ~= 0 then out('left behind', n, name, entries.Count) end\n"
      "  end\n"
      "end\n"
      "out('made', made > 0, 'refused', refused > 0, entries.Count, cc.IndexEntry == nil)\n"
      "out('text', text())\n",
      failAfter);
  const std::string x30(30, 'x');
  EXPECT_EQ(out, "first\ttrue\ttrue\t0\nmade\ttrue\trefused\ttrue\t0\ttrue\ntext\t" + x30 + "/" + x30 + "/" + x30 +
                     "/" + x30 + "/" + x30 + "/word/end\n");
}

// Cancelled entries leave the text, the table and the list; an entry a
// script still holds keeps answering.
TEST_F(ScriptIndexEntries, CancelledEntriesLeaveTheList) {
  const std::string out = Run(
      "ed:Insert('kaki\\nbee\\nmomo')\n"
      "local entries = doc.IndexEntries\n"
      "mark(1, 4, 'かき') mark(2, 3, 'びー') mark(3, 4, 'もも')\n"
      "local bee = entries:Item(2)\n"
      "local before = bee.String\n"
      "bee:AddPageNumber(7)\n"
      "cur.Row = 2 cur.Column = 1\n"
      "out('at caret', ed:CancelIndexEntry(), entries.Count, names(entries))\n"
      // Its record is gone: it shows what it read last.
      "out('held', bee.Name, before, bee.String, table.concat(bee.PageNumbers, ','))\n"
      "out('again', ed:CancelIndexEntry())\n"
      "cur.Row = 1 cur.Column = 1 cur.OnSelectRange = 1 cur:Right(4)\n"
      "local r = doc.Ranges:Add() cur.OnSelectRange = 0\n"
      "out('in range', r:CancelIndexEntry(), entries.Count, names(entries))\n"
      "doc.Ranges:Release(2)\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "at caret\ttrue\t2\tIndexEntry1,IndexEntry3\n"
            "held\tIndexEntry2\tbee\tbee\t7\n"
            "again\tfalse\n"
            "in range\ttrue\t1\tIndexEntry3\n"
            "text\tkaki/bee/momo\n");
}

// The index table a script inserts: the first-letter headings the setup
// formats (one per kana or per row of kana; "B" and "ｂ" one letter), the
// entries in the order of their readings (kana first), the page numbers each
// keeps in the word's form.
TEST_F(ScriptIndexEntries, TheIndexTableWritesHeadingsEntriesAndPageNumbers) {
  const std::string out = Run(
      "ed:Insert('ga\\nki\\ngo\\nBee\\nbit\\nend')\n"
      "local entries = doc.IndexEntries\n"
      "mark(1, 2, 'がき') mark(2, 2, 'きく') mark(3, 2, 'ごま') mark(4, 3, 'Bee') mark(5, 3, 'ｂｉｔ')\n"
      "local setup = entries.IndexTableSetup\n"
      "local letters = setup.FirstLetter\n"
      "letters.KanaFormat = '【%あ】'\n"
      "letters.AlphabetFormat = '%a'\n"
      "local word = setup.IndexWords:Item(1)\n"
      "word.PageNumbers = 1\n"
      "entries:Sort()\n"
      "out('sorted', names(entries))\n"
      "local ga = entries:Item('IndexEntry1')\n"
      "for _, p in ipairs({5, 3, 10}) do ga:AddPageNumber(p) end\n"
      "local function table_text()\n"
      "  cur.Row = 6 cur.Column = 4\n"
      "  ed:Insert('\\n')\n"
      "  ed:InsertIndexTable(entries)\n"
      "  local t = text()\n"
      "  return t:sub(#'ga/ki/go/Bee/bit/end/' + 1)\n"
      "end\n"
      "letters.Arrangement = 1\n"
      "out('one a kana', table_text())\n"
      "doc:Undo()\n"
      "doc:Undo()\n"
      "letters.Arrangement = 2\n"
      "word.PageNumberSize = 2\n"
      "out('one a row', table_text())\n");
  EXPECT_EQ(out,
            "sorted\tIndexEntry1,IndexEntry2,IndexEntry3,IndexEntry4,IndexEntry5\n"
            "one a kana\t【か】/ga5,3,10/【き】/ki/【こ】/go/b/Bee/bit\n"
            "one a row\t【か】/ga５，３，１０/ki/go/b/Bee/bit\n");
}

// Source 2 lists the entries of the document file AddFromFile names; source
// 1 the document's own again.
TEST_F(ScriptIndexEntries, AnotherDocumentFilesEntriesAreTheFileSource) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_index_source.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  const std::string saved = Run("ed:Insert('momo\\nnashi')\n"
                                "mark(1, 4, 'もも') mark(2, 5, 'なし', 'IndexEntry1')\n"
                                "out('saved', doc:SaveAs('" + path + "'))\n");
  ASSERT_EQ(saved, "saved\t0\n");
  const std::string out = Run(
      "ed:Insert('kaki')\n"
      "local entries = doc.IndexEntries\n"
      "mark(1, 4, 'かき')\n"
      "entries:AddFromFile('" + path + "', 'pw')\n"
      "out('named', entries.FileName == '" + path + "', entries.Source, entries.Count)\n"
      "entries.Source = 2\n"
      "local listed = {}\n"
      "for e in entries:_NewEnum() do listed[#listed + 1] = e.String .. '/' .. e.Reading .. '/' .. tostring(e.ParentName) end\n"
      "out('file', entries.Source, entries.Count, table.concat(listed, ' '))\n"
      "entries.Source = 1\n"
      "out('document', entries.Source, entries.Count, entries:Item(1).String)\n"
      "entries:AddFromFile('" + path + ".missing')\n"
      "entries.Source = 2\n"
      "out('missing file', entries.Count)\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out,
            "named\ttrue\t1\t1\n"
            "file\t2\t2\tmomo/もも/nil nashi/なし/IndexEntry1\n"
            "document\t1\t1\tkaki\n"
            "missing file\t2\n");
}

// SaveIndexEntry writes the entries as an index text file that another
// document reads back as its file source; saving over that file keeps the old
// one beside it as ".BAK". A folder for a name writes nothing.
TEST_F(ScriptIndexEntries, SavedEntriesAreAnIndexTextFileThatAnotherDocumentReads) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_saved_index.txt");
  const std::filesystem::path backup = platform::testing::ScratchFile("mavo_saved_index.BAK");
  std::filesystem::remove(file);
  std::filesystem::remove(backup);
  const std::string path = file.string();
  const std::string out = Run(
      "ed:Insert('momo\\nnashi')\n"
      "mark(1, 4, 'もも') mark(2, 5, 'なし', 'IndexEntry1')\n"
      "out('saved', ed:SaveIndexEntry('" + path + "'))\n"
      "ed:SaveIndexEntry('" + file.parent_path().string() + "')\n"
      "local f = io.open('" + path + "', 'rb') local bytes = f:read('a') f:close()\n"
      "out('lines', select(2, bytes:gsub('\\r\\n', '')), bytes:sub(1, 4))\n"
      "doc:Clear(2)\n"
      "ed:Insert('kaki')\n"
      "mark(1, 4, 'かき')\n"
      "ed:SaveIndexEntry('" + path + "')\n"
      "local entries = doc.IndexEntries\n"
      "entries:AddFromFile('" + backup.string() + "')\n"
      "entries.Source = 2\n"
      "local listed = {}\n"
      "for e in entries:_NewEnum() do listed[#listed + 1] = e.String .. '/' .. e.Reading .. '/' .. e.Level end\n"
      "out('kept', entries.Count, table.concat(listed, ' '))\n"
      "entries:AddFromFile('" + path + "')\n"
      "entries.Source = 2\n"
      "listed = {}\n"
      "for e in entries:_NewEnum() do listed[#listed + 1] = e.String .. '/' .. e.Reading end\n"
      "out('new', entries.Count, table.concat(listed, ' '))\n");
  std::filesystem::remove(file);
  std::filesystem::remove(backup);
  EXPECT_EQ(out,
            "saved\tnil\n"
            "lines\t2\tmomo\n"
            "kept\t2\tmomo/もも/1 nashi/なし/2\n"
            "new\t1\tkaki/かき\n");
}

// A saved document whose "PageIndexLink" stream is damaged opens with its
// text: the entries read before the damage stay, the words whose entries
// were lost stay marked and can be unmarked, deleted and brought back, and
// a new entry takes a number none of them carries. The old code refused the
// whole file.
TEST_F(ScriptIndexEntries, ADamagedEntryStreamLosesEntriesNotTheDocument) {
  const std::string file = Folder() + "/entries.omd";
  ASSERT_EQ(Run("ed:Insert('kaki\\nbee\\nmomo\\nnashi')\n"
                "mark(1, 4, 'かき') mark(2, 3, 'びー') mark(3, 4, 'もも')\n"
                "out(doc:SaveAs('" + file + "'), doc.IndexEntries.Count)\n"),
            "0\t3\n");
  // The stream: 1, 2, the total length, the count, then each record's number and length.
  const auto get32 = [](const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
  };
  const auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  const auto second = [&](const std::vector<std::uint8_t>& b) { return 10 + get32(b, 12); };
  // Entry 2 is bee's and entry 3 momo's, whether or not the stream still holds them.
  struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> change;
    const char* kept;         // listed after the load
    const char* withoutBee;   // nashi marked, bee's entry deleted
    const char* withoutMomo;  // nashi marked, momo unmarked
    const char* withNew;      // nashi marked
  };
  const Damage damages[] = {
      {"none (a sound file)", [](std::vector<std::uint8_t>&) {}, "IndexEntry1,IndexEntry2,IndexEntry3",
       "IndexEntry1,IndexEntry3,IndexEntry4", "IndexEntry1,IndexEntry2,IndexEntry4",
       "IndexEntry1,IndexEntry2,IndexEntry3,IndexEntry4"},
      {"a count past its records", [](std::vector<std::uint8_t>& b) { b[9] = 5; },
       "IndexEntry1,IndexEntry2,IndexEntry3", "IndexEntry1,IndexEntry3,IndexEntry4",
       "IndexEntry1,IndexEntry2,IndexEntry4", "IndexEntry1,IndexEntry2,IndexEntry3,IndexEntry4"},
      {"cut in the second record", [&](std::vector<std::uint8_t>& b) { put32(b, 4, second(b) + 8); }, "IndexEntry1",
       "IndexEntry1,IndexEntry4", "IndexEntry1,IndexEntry4", "IndexEntry1,IndexEntry4"},
      {"a second record longer than the stream",
       [&](std::vector<std::uint8_t>& b) { put32(b, second(b) + 2, 0x00FFFFFF); }, "IndexEntry1",
       "IndexEntry1,IndexEntry4", "IndexEntry1,IndexEntry4", "IndexEntry1,IndexEntry4"},
      {"another version", [](std::vector<std::uint8_t>& b) { b[3] = 9; }, "", "IndexEntry4", "IndexEntry4",
       "IndexEntry4"},
      {"a total length past its bytes", [&](std::vector<std::uint8_t>& b) { put32(b, 4, 0x7FFFFFFF); }, "",
       "IndexEntry4", "IndexEntry4", "IndexEntry4"},
  };
  int n = 0;
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    ++n;
    const std::string damaged = Folder() + "/damaged" + std::to_string(n) + ".omd";
    const std::string again = Folder() + "/again" + std::to_string(n) + ".omd";
    const std::string withoutBee = Folder() + "/without-bee" + std::to_string(n) + ".omd";
    std::filesystem::copy_file(file, damaged, std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(testing::RewriteStoredStream(damaged, u"PageIndexLink", d.change));
    const std::string out = Run(
        "local cc = doc.CurrentCharacter\n"
        // The entries of the document's table, the list made anew.
        "local function listed()\n"
        "  local entries = doc.IndexEntries\n"
        "  entries:AddAll()\n"
        "  return names(entries)\n"
        "end\n"
        // What a script's text() leaves selected would go with the next
        // selection: the text is read once the selections are made.
        "out('loaded', doc:Load('" + damaged + "'), listed())\n"
        "out('marked', mark(4, 5, 'なし'), listed())\n"
        // bee's entry, selected whole and deleted, then brought back.
        "cur.Row = 2; cur.Column = 1; cur.OnSelectRange = 1; cur:Right(1); ed:Delete(); cur.OnSelectRange = 0\n"
        "out('deleted', listed(), doc:SaveAs('" + withoutBee + "'))\n"
        "doc:Undo(); out('undone', listed())\n"
        "cur.Row = 2; cur.Column = 2\n"
        "out('at bee', cc.IndexEntry ~= nil)\n"
        "cur.Row = 3; cur.Column = 2\n"
        "out('unmarked', ed:CancelIndexEntry(), cc.IndexEntry == nil, listed(), text())\n"
        "out('saved', doc:SaveAs('" + again + "'), doc:Load('" + again + "'), text(), listed())\n"
        "out('without bee', doc:Load('" + withoutBee + "'), text(), listed())\n");
    EXPECT_EQ(out, std::string("loaded\t0\t") + d.kept + "\n"
                   "marked\ttrue\t" + d.withNew + "\n"
                   "deleted\t" + d.withoutBee + "\t0\n"
                   "undone\t" + d.withNew + "\n"
                   "at bee\ttrue\n"
                   "unmarked\ttrue\ttrue\t" + d.withoutMomo + "\tkaki/bee/momo/nashi\n"
                   "saved\t0\t0\tkaki/bee/momo/nashi\t" + d.withoutMomo + "\n"
                   "without bee\t0\tkaki//momo/nashi\t" + d.withoutBee + "\n");
  }
}

// A list a script had built (by AddAll or its markings) follows the entries
// of a document loaded over it, saved under another name or cleared: the
// count, what the collection enumerates and the entries it hands out by
// number agree, and an entry keeps nothing of the document before. The old
// code kept the list of before the load while the count followed the loaded
// document. A list never built stays empty until a build asks for it.
TEST_F(ScriptIndexEntries, TheListFollowsTheEntriesOfALoadedOrSavedDocument) {
  const std::string file = Folder() + "/listed.omd";
  const std::string other = Folder() + "/listed-again.omd";
  ASSERT_EQ(Run("ed:Insert('kaki\\nbee\\nmomo\\nnashi')\n"
                "mark(1, 4, 'かき') mark(2, 3, 'びー') mark(3, 4, 'もも')\n"
                "out(doc:SaveAs('" + file + "'), doc.IndexEntries.Count)\n"),
            "0\t3\n");
  const std::string three = "3\tIndexEntry1,IndexEntry2,IndexEntry3\tkaki,bee,momo\n";
  const struct {
    const char* name;
    std::string steps;
    std::string shown;
  } cases[] = {
      {"loaded over a longer list",
       "ed:Insert('a\\nb\\nc\\nd\\ne')\n"
       "local before = doc.IndexEntries\n"
       "for i = 1, 5 do mark(i, 1, '') end\n"
       "before = before.Count .. ' ' .. names(before)\n"
       "out(before, doc:Load('" + file + "'))\n",
       "5 IndexEntry1,IndexEntry2,IndexEntry3,IndexEntry4,IndexEntry5\t0\n" + three},
      {"built, loaded and saved as",
       "ed:Insert('x') mark(1, 1, '') doc.IndexEntries:AddAll()\n"
       "out(doc:Load('" + file + "'), doc:SaveAs('" + other + "'))\n",
       "0\t0\n" + three},
      // The loaded document's first entry keeps none of the page numbers of the one before.
      {"loaded after page numbers were kept",
       "ed:Insert('x')\n"
       "mark(1, 1, '') doc.IndexEntries:AddAll() doc.IndexEntries:Item(1):AddPageNumber(7)\n"
       "out(#doc.IndexEntries:Item(1).PageNumbers, doc:Load('" + file + "'), "
       "#doc.IndexEntries:Item(1).PageNumbers)\n",
       "1\t0\t0\n" + three},
      {"never built, loaded and cleared", "out(doc:Load('" + file + "'), doc.IndexEntries.Count) doc:Clear(2)\n",
       "0\t3\n0\t\t\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = Run(c.steps +
                                // Count, then the names enumerated, then the words of Item 1 to Count.
                                "local entries = doc.IndexEntries\n"
                                "local words = {}\n"
                                "for i = 1, entries.Count do\n"
                                "  local e = entries:Item(i)\n"
                                "  words[#words + 1] = e and e.String or 'nil'\n"
                                "end\n"
                                "out(entries.Count, names(entries), table.concat(words, ','))\n");
    EXPECT_EQ(out, c.shown);
  }
}

}  // namespace
}  // namespace mavo::host

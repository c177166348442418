// Key tables as a macro edits them: the collection made by ProgID through
// the macro engine, its assignments added by key name, found by key, taken
// out, and saved to and loaded from the key-table file, read back byte for
// byte.

#include <gtest/gtest.h>

#include <lua.h>
#include <lauxlib.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

// new(): a key table of its own in mode 1; T the test's folder; hex(path)
// the file's bytes in hex, hexs(s) a string's; write(p, b) and read(p).
constexpr char kKeyHelpers[] =
    "local function new() local t = MacroEngine:CreateObject('OV.KeyTable.1') t.Mode = 1 return t end\n"
    "local function read(p) local f = io.open(p, 'rb') if not f then return nil end local b = f:read('a') f:close() return b end\n"
    "local function write(p, b) local f = assert(io.open(p, 'wb')) f:write(b) f:close() end\n"
    "local function hexs(b) return (b:gsub('.', function(c) return string.format('%02X', c:byte()) end)) end\n"
    "local function hex(p) local b = read(p) return b and hexs(b) or '<none>' end\n"
    "local function put(b, at, bytes) return b:sub(1, at) .. bytes .. b:sub(at + #bytes + 1) end\n"
    "local function show(a) if a == nil then return 'nil' end\n"
    "  return string.format('%s/%d/%d/%d/%d/%s/%s', a.Name, a.Mode, a.KeyCode, a.ExtKeyCode, a.Kind, a.Script,\n"
    "    tostring(a.Caption)) end\n"
    "local function all(t) local s = {} for i = 0, t.Count - 1 do s[#s + 1] = show(t:Item(i)) end\n"
    "  table.sort(s) return table.concat(s, ' ') end\n";

// The Shift-JIS bytes of the file's title.
constexpr char kTitleHex[] = "4D61766F834C815B8A849574936F985E837483408343838B";

// Hex text needs two digits a byte, so n counts bytes of the file and not characters: Zeros(5) is
// ten digits.
std::string Zeros(std::size_t n) { return std::string(2 * n, '0'); }

// The 256 bytes a save writes before its records, for count records.
std::string HeaderHex(int count) {
  // The pieces must keep their widths, because the damaged-file cases write at fixed offsets: the
  // file tag at 8, the version at 18, the bytes 01970228 at 20, a zero at 29, the stamp 19890222
  // at 60 to 63, and the title from 64.
  std::string h = "4B4559" + Zeros(5) + "4D41564F5F53544B" + Zeros(2) + "0300" + "01970228" + Zeros(4) +
                  Zeros(3) + "01" + Zeros(28) + "19890222" + kTitleHex;
  // The title's field is 64 bytes wide and its text fills 24 of them, so 40 zero bytes follow and
  // the count lands at offset 128.
  h += Zeros(64 - 24);
  // Four hex digits and the terminator. The count is 16 bits with the low byte first, so 2 gives
  // 0200 and 1800 would give 0807.
  char countHex[5];
  std::snprintf(countHex, sizeof countHex, "%02X%02X", count & 0xFF, (count >> 8) & 0xFF);
  h += countHex;
  // Two count bytes end at offset 130, and these 126 zeros bring the header to 256, where the
  // first record starts.
  h += Zeros(126);
  return h;
}

// Lua's limit(bytes). It changes the limit of the whole test process, so a script that sets one
// has to call limit(0) before anything else writes a larger file.
int LimitFileSize(lua_State* L) {
  const auto bytes = static_cast<rlim_t>(luaL_checkinteger(L, 1));
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit moves. The hard one stays as it was, which is what lets limit(0) raise the
  // soft limit up to it again.
  limit.rlim_cur = bytes == 0 ? limit.rlim_max : bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
  return 0;
}

// Runs each script inside the test process, with the key helpers in front of it and the globals T
// and limit set.
class ScriptKeyTable : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    // The scripts make their tables by ProgID, so a failed registration stops the test here and
    // not later in a confusing script error.
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
  }
  std::string RunKeys(const std::string& body) {
    // The closing slash lets a script write T .. 'k.key' directly.
    const std::string folder = Folder() + "/";
    return Run(std::string(kKeyHelpers) + body, "keys", [folder](lua_State* L) {
      lua_pushstring(L, folder.c_str());
      lua_setglobal(L, "T");
      lua_pushcfunction(L, LimitFileSize);
      lua_setglobal(L, "limit");
    });
  }
};

// ---- The file ------------------------------------------------------------------

TEST_F(ScriptKeyTable, AnEmptyTableSavesExactlyTheHeaderAndLoadsBackEmpty) {
  // Version is set to 7 first to show that a save writes 3 and puts 3 back into the table,
  // whatever it held.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t.Version = 7\n"
      "out(t:Save(T .. 'empty.key'), t.Version, #read(T .. 'empty.key'))\n"
      "out(hex(T .. 'empty.key'))\n"
      "local u = new()\n"
      "out(u:Load(T .. 'empty.key'), u.Count, u.Version)\n");
  EXPECT_EQ(out, "0\t3\t256\n" + HeaderHex(0) + "\n0\t0\t3\n");
}

TEST_F(ScriptKeyTable, RecordsHoldTheirFieldsNameScriptAndACaptionOnlyWhenThereIsOne) {
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('^a', 'Go', 10)\n"
      "t.Mode = 614\n"
      "local b = t:Add('~{F2}', 'あい', 20)\n"
      "b.Caption = '印刷X'\n"
      "out(t:Save(T .. 'two.key'))\n"
      "out(hex(T .. 'two.key'))\n");
  // Mode, key code, modifier bits and kind take two bytes each, then come the lengths of name,
  // script and caption in four bytes each, 20 bytes in all. The lengths leave out the terminator:
  // Go has length 2 but takes six bytes, being UTF-16. The name is single-byte text, already
  // turned from ^a into ^A. With caption length 0 nothing follows the script, not even a
  // terminator.
  const std::string first = "0100" "4100" "0200" "0A00" "02000000" "02000000" "00000000" "5E4100" "47006F000000";
  // Mode 614 is 0x0266, stored as 6602, and F2 is key code 113, or 0x71. The caption's three
  // characters take eight bytes with the terminator.
  const std::string second = "6602" "7100" "0100" "1400" "05000000" "02000000" "03000000" "7E7B46327D00"
                             "423044300000" "7053375258000000";
  EXPECT_EQ(out, "0\n" + HeaderHex(2) + first + second + "\n");
}

TEST_F(ScriptKeyTable, ASavedTableLoadsBackToEqualAssignmentsAndASecondLoadReplacesTwins) {
  // The target table already holds {F5} in mode 1 and {ESC}. The file's {F5} of mode 1 takes the
  // place of the old one, {ESC} stays, and the other two are added, which makes 4. Loading again
  // finds a twin for all three records, so the count stays 4.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('{F5}', 'One', 1); t:Add('#Z', 'Two', 10).Caption = 'Cap'\n"
      "t.Mode = 2; t:Add('{F5}', 'Three', 20)\n"
      "out(t:Save(T .. 'k.key'))\n"
      "local u = new()\n"
      "u:Add('{F5}', 'Old', 1); u:Add('{ESC}', 'Mine', 1)\n"
      "out(u:Load(T .. 'k.key'), u.Count, u.FileName == T .. 'k.key')\n"
      "out(all(u))\n"
      "out(u:Load(T .. 'k.key'), u.Count)\n"
      "u.Mode = 2; out(show(u:GetKey(116, 0)))\n");
  EXPECT_EQ(out,
            "0\n0\t4\ttrue\n"
            "#Z/1/90/4/10/Two/Cap {ESC}/1/27/0/1/Mine/nil {F5}/1/116/0/1/One/nil {F5}/2/116/0/20/Three/nil\n"
            "0\t4\n{F5}/2/116/0/20/Three/nil\n");
}

// Each damaged file gives its status and leaves the table as it was, also a
// file that ends inside a record: the table keeps what it held before.
TEST_F(ScriptKeyTable, DamagedFilesGiveTheirStatusAndLeaveTheTableAsItWas) {
  // Each record of good takes 26 bytes: 20 fixed, 2 for the name and 4 for the script. The second
  // runs from offset 282 to 308, so the cut at 293 falls in its fixed part and the cut at 306
  // halfway through its script.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('A', 'a', 1); t:Add('B', 'b', 1); t:Add('C', 'c', 1)\n"
      "t:Save(T .. 'good.key')\n"
      "local good = read(T .. 'good.key')\n"
      "local cases = {\n"
      "  {'short', good:sub(1, 255)},\n"
      "  {'key tag', put(good, 0, 'KEX')},\n"
      "  {'file tag', put(good, 8, 'MAVO_STX')},\n"
      "  {'byte 29', put(good, 29, '\\1')},\n"
      "  {'stamp', put(good, 63, '\\23')},\n"
      "  {'version 2', put(good, 18, '\\2')},\n"
      "  {'byte 20', put(good, 20, '\\2')},\n"
      "  {'stamp before version', put(put(good, 18, '\\2'), 60, '\\0')},\n"
      "  {'inside the second record', good:sub(1, 256 + 27 + 10)},\n"
      "  {'inside a script', good:sub(1, 256 + 27 + 23)},\n"
      "  {'huge name', put(good, 256 + 8, '\\255\\255\\255\\127')},\n"
      "  {'huge script', put(good, 256 + 12, '\\255\\255\\255\\255')},\n"
      "  {'negative count', put(good, 129, '\\128')},\n"
      "}\n"
      "for _, c in ipairs(cases) do\n"
      "  local u = new(); u:Add('{F1}', 'mine', 1); u.Version = 5\n"
      "  write(T .. 'bad.key', c[2])\n"
      "  out(c[1], u:Load(T .. 'bad.key'), u.Count, u.Version, show(u:Item(0)))\n"
      "end\n"
      "local u = new()\n"
      "out('missing', u:Load(T .. 'none.key'), u:Load(T .. 'no/such/folder/x.key'))\n");
  // Status 11 is a header that is not recognised, 12 a version mismatch and 13 a broken record.
  // With stamp and version both wrong the answer is 11, so the stamp is checked first. A count
  // with its top bit set is negative as a signed 16-bit number: the load succeeds, reads no
  // records and still takes over the file's version, 3.
  EXPECT_EQ(out,
            "short\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "key tag\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "file tag\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "byte 29\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "stamp\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "version 2\t12\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "byte 20\t12\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "stamp before version\t11\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "inside the second record\t13\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "inside a script\t13\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "huge name\t13\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "huge script\t13\t1\t5\t{F1}/1/112/0/1/mine/nil\n"
            "negative count\t0\t1\t3\t{F1}/1/112/0/1/mine/nil\n"
            "missing\t1\t2\n");
}

// A save that cannot finish (here a file size limit stands for a full disk)
// leaves the old file whole and no temporary file beside it.
TEST_F(ScriptKeyTable, AFailedSaveLeavesTheOldFileAsItWas) {
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error, which the save can then report.
  std::signal(SIGXFSZ, SIG_IGN);
  // The nine long scripts take 962 bytes each in the file, far past the 1024 allowed. Save()
  // without a name goes to the file of the first save, so the old k.key is the one at risk. The
  // limit is lifted before the results are put out.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('A', 'a', 1)\n"
      "out(t:Save(T .. 'k.key'))\n"
      "local before = read(T .. 'k.key')\n"
      "for i = 1, 9 do t:Add(tostring(i), string.rep('long script ', 40), 1) end\n"
      "limit(1024)\n"
      "local status = t:Save()\n"
      "limit(0)\n"
      "out(status, read(T .. 'k.key') == before, #before)\n"
      "local n = 0 for l in io.popen('ls -A ' .. T):lines() do if l:find('^%.mavo%-') then n = n + 1 end end\n"
      "out(n)\n");
  std::signal(SIGXFSZ, SIG_DFL);
  // 282 is the header and one 26-byte record; the 0 counts the files left whose names start with
  // .mavo-.
  EXPECT_EQ(out, "0\n22\ttrue\t282\n0\n");
}

TEST_F(ScriptKeyTable, SaveAndLoadWithoutAFileNameAnswerOne) {
  // Setting FileName to an empty string keeps the earlier name, so Save() then succeeds. Load('')
  // answers 1 even so: it does not fall back on FileName.
  const std::string out = RunKeys(
      "local t = new()\n"
      "out(t:Save(), t:Load(''), t:Save(''), t.FileName)\n"
      "t.FileName = T .. 'n.key'; t.FileName = ''\n"
      "out(t.FileName == T .. 'n.key', t:Save(), t:Load(''), t.Version)\n");
  EXPECT_EQ(out, "1\t1\t1\tnil\ntrue\t0\t1\t3\n");
}

// ---- Key names -------------------------------------------------------------------

TEST_F(ScriptKeyTable, KeyNamesGiveTheirKeyCodeAndModifierBits) {
  // Each name gets a fresh table, so names that share a key code, such as {HELP} and {END} with
  // 35, cannot replace one another.
  const std::string out = RunKeys(
      "local names = {'^a', '~^#{F5}', '{#}', '~{#}', '{HELP}', '{END}', '\\\\', '_', '-', '{HOME}', '{}}',\n"
      "  '7', 'z', '{F24}', '#{ENTER}', '{^}', '^^A', 'AB', '1X', '~', '', '{f5}', '{NOPE}', 'Ａ', '~~{F1}'}\n"
      "for _, n in ipairs(names) do\n"
      "  local t = new()\n"
      "  local a = t:Add(n, 'S', 1)\n"
      "  out(n, a and (a.Name .. ' ' .. a.KeyCode .. ' ' .. a.ExtKeyCode) or 'empty')\n"
      "end\n");
  // The modifier bits are ~ 1, ^ 2 and # 4, so ~^# gives 7. Some keys carry bit 1 by themselves,
  // so {#} and ~{#} both give 51 with 1. Letters and brace names come back in capitals. A prefix
  // without a key, a repeated prefix, two plain characters and a full-width letter add nothing.
  EXPECT_EQ(out,
            "^a\t^A 65 2\n~^#{F5}\t~^#{F5} 116 7\n{#}\t{#} 51 1\n~{#}\t~{#} 51 1\n"
            "{HELP}\t{HELP} 35 0\n{END}\t{END} 35 0\n\\\t\\ 220 0\n_\t_ 189 0\n-\t- 189 0\n"
            "{HOME}\t{HOME} 36 1\n{}}\t{}} 221 1\n7\t7 55 0\nz\tZ 90 0\n{F24}\t{F24} 135 0\n"
            "#{ENTER}\t#{ENTER} 13 4\n{^}\t{^} 222 0\n^^A\tempty\nAB\tempty\n1X\tempty\n~\tempty\n\tempty\n"
            "{f5}\t{F5} 116 0\n{NOPE}\tempty\nＡ\tempty\n~~{F1}\tempty\n");
}

// ---- The collection --------------------------------------------------------------

TEST_F(ScriptKeyTable, GetKeyFindsByModeCodeAndBitsThroughTheAliases) {
  // Code 47 finds the assignment stored under 35, 223 the one under 189 and 226 the one under 220.
  // Mode 2 holds only {END}, so 226 finds nothing there, although Count covers both modes. The
  // bits must match exactly: ^{F3} is found with 2 but not with 0 or 3.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('{END}', 'end', 1); t:Add('_', 'under', 1); t:Add('\\\\', 'yen', 1); t:Add('^{F3}', 'f3', 1)\n"
      "t.Mode = 2; t:Add('{END}', 'end2', 1)\n"
      "out(t.Count, t:GetKey(47, 0).Script, t:GetKey(35, 0).Script, t:GetKey(226, 0) == nil)\n"
      "t.Mode = 1\n"
      "out(t:GetKey(47, 0).Script, t:GetKey(223, 0).Script, t:GetKey(226, 0).Script, t:GetKey(114, 2).Script,\n"
      "    t:GetKey(114, 0), t:GetKey(114, 3))\n"
      "out(pcall(function() return t:GetKey(70000, 0) end))\n");
  EXPECT_EQ(out,
            "5\tend2\tend2\ttrue\n"
            "end\tunder\tyen\tf3\tnil\tnil\n"
            "false\t[string \"keys\"]:19: GetKey: overflow (0x8002000A)\n");
}

TEST_F(ScriptKeyTable, ItemFindsByNameAndPositionAndRaisesOverflowPast16Bits) {
  // A name is looked up in the current mode only, while a position counts through all modes. In
  // mode 3 'A' is therefore not found, yet Item(0) still gives the first assignment. The modifier
  // belongs to the name, so 'b' does not find ^B.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('A', 'a', 1); t:Add('^B', 'b', 1)\n"
      "out(t:Item('^b').Script, t:Item('b'), t:Item('{NOPE}'), t:Item(0).Script, t:Item(1).Script,\n"
      "    t:Item(t.Count), t:Item(-1))\n"
      "t.Mode = 3; out(t:Item('A'), t:Item(0).Script)\n"
      "out(pcall(function() return t:Item(70000) end))\n");
  EXPECT_EQ(out,
            "b\tnil\tnil\ta\tb\tnil\tnil\n"
            "nil\ta\n"
            "false\t[string \"keys\"]:17: Item: overflow (0x8002000A)\n");
}

TEST_F(ScriptKeyTable, AReplacedOrDeletedAssignmentIgnoresEveryMember) {
  // The script keeps its own references to assignments the table has dropped. Such a reference
  // answers nil to everything, a second Delete included, instead of raising an error. DeleteAll
  // clears every mode, not just the current one.
  const std::string out = RunKeys(
      "local t = new()\n"
      "local a = t:Add('^A', 'first', 1)\n"
      "local b = t:Add('^a', 'second', 10)\n"
      "out(t.Count, a.Script, b.Script, t:Item(0).Script)\n"
      "local c = t:Add('B', 'c', 1)\n"
      "out(c:Delete(), c:Delete(), c.Script, t.Count)\n"
      "t.Mode = 2; t:Add('^A', 'other mode', 1)\n"
      "out(t.Count, t:DeleteAll(), t.Count, b.Script, b:Delete())\n");
  EXPECT_EQ(out, "1\tnil\tsecond\tsecond\ntrue\tnil\tnil\t1\n2\ttrue\t0\tnil\tnil\n");
}

TEST_F(ScriptKeyTable, ModeAndFileNameAndCaptionKeepWhatTheyAreGiven) {
  // Mode is a signed 16-bit number: 40000 overflows, while -5 is kept.
  const std::string out = RunKeys(
      "local t = new()\n"
      "out(pcall(function() t.Mode = 40000 end))\n"
      "t.Mode = -5; out(t.Mode)\n"
      "t.FileName = T .. 'キー.key'; out(t.FileName == T .. 'キー.key')\n"
      "local a = t:Add('{TAB}', 'tab', 1)\n"
      "a.Caption = 'x'; out(a.Caption); a.Caption = ''; out(a.Caption)\n"
      "out(t:Save(), #read(T .. 'キー.key'))\n");
  // One record: 20 fixed bytes, 6 for {TAB} with its terminator and 8 for the UTF-16 script. The
  // caption set to an empty string counts as none and adds no bytes.
  EXPECT_EQ(out, "false\t[string \"keys\"]:13: Mode: overflow (0x8002000A)\n-5\ntrue\nx\nnil\n0\t" +
                     std::to_string(256 + 20 + 6 + 8) + "\n");
}

TEST_F(ScriptKeyTable, ALoopWalksEveryAssignmentOfEveryModeInOrderAndKeepsItsTable) {
  // The enumerator has to keep the table alive by itself: the script's only other reference is
  // dropped and collected before the loop starts.
  const std::string out = RunKeys(
      "local t = new()\n"
      "t:Add('A', 'a', 1); t:Add('B', 'b', 1); t.Mode = 2; t:Add('A', 'a2', 1)\n"
      "local e = t:_NewEnum()\n"
      "t = nil; collectgarbage()\n"
      "local seen = {}\n"
      "for a in e do seen[#seen + 1] = a.Script .. '@' .. a.Mode end\n"
      "out(table.concat(seen, ' '))\n"
      "local u = new()\n"
      "local n = 0 for _ in u:_NewEnum() do n = n + 1 end\n"
      "out(n)\n");
  EXPECT_EQ(out, "a@1 b@1 a2@2\n0\n");
}

// Users' tables hold hundreds of keys over many modes; every one survives
// the file.
TEST_F(ScriptKeyTable, AWideTableOfManyModesRoundTrips) {
  // 36 characters and 24 function keys with 6 prefixes in 5 modes make 1800 assignments, enough to
  // need both bytes of the header's count. The two tables are compared as sorted lists, so the
  // order after loading is not tested here.
  const std::string out = RunKeys(
      "local t = new()\n"
      "local names = {}\n"
      "for c in ('ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'):gmatch('.') do names[#names + 1] = c end\n"
      "for f = 1, 24 do names[#names + 1] = '{F' .. f .. '}' end\n"
      "for _, mode in ipairs({1, 2, 614, 698, 1614}) do\n"
      "  t.Mode = mode\n"
      "  for _, p in ipairs({'', '~', '^', '#', '~^', '^#'}) do\n"
      "    for _, n in ipairs(names) do t:Add(p .. n, '全角スクリプト' .. mode .. p .. n, 1) end\n"
      "  end\n"
      "end\n"
      "out(t.Count, t:Save(T .. 'wide.key'))\n"
      "local u = new()\n"
      "out(u:Load(T .. 'wide.key'), u.Count, all(u) == all(t))\n"
      "u.Mode = 1614; out(u:GetKey(135, 6).Script)\n");
  // Key code 135 is F24, and bits 6 are ^ and # together.
  EXPECT_EQ(out, "1800\t0\n0\t1800\ttrue\n全角スクリプト1614^#{F24}\n");
}

}  // namespace
}  // namespace mavo::host

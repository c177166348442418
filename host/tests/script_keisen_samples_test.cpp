// Ruled-table samples kept in their own file, as macros keep them through
// `mavo script`: a file made when it is not there, records read whole and a
// short tail dropped, samples found, changed, deleted and written back, the
// stream read back by an outside reader of compound files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/run_mavo.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

constexpr std::size_t kRecord = 884;

// One record written out by hand: the name's units from offset 0, the 43
// settings from 512, the ten groups of five from 684.
std::vector<std::uint8_t> HandRecord(const std::u16string& name, std::int32_t lineCount,
                                     std::int32_t patternOfGroup3) {
  std::vector<std::uint8_t> r(kRecord, 0);
  for (std::size_t i = 0; i < name.size(); ++i) platform::PutLe16(&r[2 * i], name[i]);
  platform::PutLe32(&r[512], static_cast<std::uint32_t>(lineCount));
  platform::PutLe32(&r[684 + 20 * 3], static_cast<std::uint32_t>(patternOfGroup3));
  return r;
}

// The samples file with exactly these bytes in its stream.
void WriteSamples(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateCompoundFile(
                path, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE, &root),
            platform::S_OK);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(root->CreateStream(u"Samples", platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  ASSERT_EQ(root->Commit(), platform::S_OK);
}

// The stream as python3-olefile reads it: its size, then the 32-bit values
// at the offsets asked (signed), one a line.
std::string ReadWithOlefile(const std::string& path, const std::vector<std::size_t>& offsets) {
  std::string list;
  for (std::size_t o : offsets) list += (list.empty() ? "" : ",") + std::to_string(o);
  const std::string script =
      "import olefile,struct,sys\n"
      "f=olefile.OleFileIO(sys.argv[1])\n"
      "b=f.openstream('Samples').read() if f.exists('Samples') else None\n"
      "print('none' if b is None else len(b))\n"
      "for o in [" + list + "]:\n"
      "  print(struct.unpack_from('<i', b, o)[0] if b is not None and o + 4 <= len(b) else 'past')\n";
  const std::string file = path + ".py";
  FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return "no script";
  std::fputs(script.c_str(), out);
  std::fclose(out);
  return testing::RunIn(std::filesystem::path(path).parent_path().string(),
                        "/usr/bin/python3 '" + file + "' '" + path + "'")
      .output;
}

bool HaveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

class KeisenSamplesTest : public testing::MacroScriptTest {
 protected:
  std::string RunSamples(const std::string& body) {
    return RunMacros(
        "local function list() return CreateObject('Mavo.KeisenTableList.1') end\n"
        "local function names(l) local t = {} for i = 1, l.Count do t[#t + 1] = l:ItemName(i) end\n"
        "  return table.concat(t, ',') end\n" +
        body);
  }
};

// A file that is not there is made with an empty stream: nothing in it, a
// close writes nothing and succeeds, and the stream is there afterwards.
TEST_F(KeisenSamplesTest, ANewFileGetsAnEmptySamplesStream) {
  const std::string path = Folder() + "/new.kbs";
  const std::string out = RunSamples(
      "local l = list()\n"
      "out(l:Open(FOLDER .. '/new.kbs'), l.Count, l:ItemName(1), l:Close(), l:Close())\n");
  EXPECT_EQ(out, "true\t0\tnil\ttrue\tnil\n");
  ASSERT_TRUE(std::filesystem::exists(path));
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(ReadWithOlefile(path, {}), "0\n");
}

// Three whole records and a tail of 100 bytes: three samples, found by
// number and by name (a shared name finds the first), the tail dropped.
TEST_F(KeisenSamplesTest, WholeRecordsAreReadAndAShortTailIsDropped) {
  const std::string path = Folder() + "/three.kbs";
  std::vector<std::uint8_t> bytes;
  for (const auto& [name, lines] : {std::pair<std::u16string, std::int32_t>{u"表一", 3}, {u"同じ名", 5}, {u"同じ名", 7}}) {
    const std::vector<std::uint8_t> r = HandRecord(name, lines, 0);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  bytes.insert(bytes.end(), 100, 0x41);
  WriteSamples(path, bytes);
  const std::string out = RunSamples(
      "local l = list()\n"
      "out(l:Open(FOLDER .. '/three.kbs'), l.Count, names(l), l:ItemName(0), l:ItemName(4))\n"
      "out(l:Item('同じ名').LineCount, l:Item('表一').LineCount, l:Item('ない') == nil)\n"
      "local seen = {} for s in l:_NewEnum() do seen[#seen + 1] = s.LineCount end out(table.concat(seen, ','))\n"
      "out(l:Close())\n");
  EXPECT_EQ(out, "true\t3\t表一,同じ名,同じ名\tnil\tnil\n5\t3\ttrue\n3,5,7\ntrue\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  // Written back whole: the tail is gone, the records stay as they were.
  EXPECT_EQ(ReadWithOlefile(path, {512, kRecord + 512, 2 * kRecord + 512}), "2652\n3\n5\n7\n");
}

// Deleting the second of three moves the third up; the deleted object a
// macro still holds answers nothing and changes nothing.
TEST_F(KeisenSamplesTest, ADeletedSampleLeavesTheListAndIgnoresEveryMember) {
  const std::string out = RunSamples(
      "local l = list()\n"
      "for i, n in ipairs({'一', '二', '三'}) do local s = l:Add() s.Name = n s.LineCount = i end\n"
      "local second = l:Item('二')\n"
      "out(second:Delete(), l.Count, names(l), l:Item('三').LineCount)\n"
      "second.LineCount = 99 second.Name = '戻る'\n"
      "out(second.Name, second.LineCount, second:Delete(), names(l))\n"
      "out(l:Item('三'):Delete(), names(l), l:Add().LineCount, l.Count)\n");
  EXPECT_EQ(out, "true\t2\t一,三\t3\nnil\tnil\tnil\t一,三\ntrue\t一\t0\t2\n");
}

// The group selector chooses which of the ten groups the five attribute
// properties reach: group 3's pattern lies at offset 744 of its record;
// values outside 0-9 are refused. A truth value and a name survive a close
// and a reopen; a name longer than the field keeps 255 characters.
TEST_F(KeisenSamplesTest, TheGroupSelectorAndTruthValuesReachTheirPlacesInTheRecord) {
  const std::string path = Folder() + "/groups.kbs";
  WriteSamples(path, HandRecord(u"群", 2, 1234));
  const std::string out = RunSamples(
      "local l = list()\n"
      "out(l:Open(FOLDER .. '/groups.kbs'))\n"
      "local s = l:Item('群')\n"
      "out(s.NowActive, s.PatternAttribute) s.NowActive = 3 out(s.PatternAttribute)\n"
      "s.PatternAttribute = 4321 s.BoldAttribute = true s.LineBackColor = true\n"
      "out(err(function() s.NowActive = 10 end), err(function() s.NowActive = -1 end), s.NowActive)\n"
      "local long = string.rep('長', 300) local t = l:Add() t.Name = long\n"
      "out(utf8.len(t.Name), t.Name == string.rep('長', 255))\n"
      "out(l:Close(), l.Count, l:Item('群') == nil, s.PatternAttribute, s.Parent == nil)\n"
      "local again = list() again:Open(FOLDER .. '/groups.kbs')\n"
      "local r = again:Item('群') r.NowActive = 3\n"
      "out(again.Count, r.PatternAttribute, r.BoldAttribute, r.LineBackColor, r.CulmnBackColor, utf8.len(again:ItemName(2)))\n"
      "again:Close()\n");
  EXPECT_EQ(out,
            "true\n0\t0\n1234\n"
            "80070057\t80070057\t3\n"
            "255\ttrue\n"
            "true\t0\ttrue\t4321\ttrue\n"
            "2\t4321\ttrue\ttrue\tfalse\t255\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  // Offsets within the first record: 744 the pattern of group 3, 756 its
  // bold value, 588 the line background; 512 the line count. True is kept as
  // the runtime's truth value (1 in this runtime).
  EXPECT_EQ(ReadWithOlefile(path, {744, 756, 588, 592, 512}), "1768\n4321\n1\n1\n0\n2\n");
}

// A list let go with its file open writes nothing back.
TEST_F(KeisenSamplesTest, AListLetGoWithItsFileOpenLeavesTheFileAsItWas) {
  const std::string path = Folder() + "/kept.kbs";
  WriteSamples(path, HandRecord(u"元", 4, 0));
  const std::string out = RunSamples(
      "local l = list() out(l:Open(FOLDER .. '/kept.kbs'))\n"
      "l:Item('元').LineCount = 40 l:Add().Name = '足す'\n"
      "l = nil collectgarbage() collectgarbage()\n"
      "local m = list() m:Open(FOLDER .. '/kept.kbs') out(m.Count, m:Item('元').LineCount) m:Close()\n");
  EXPECT_EQ(out, "true\n1\t4\n");
}

}  // namespace
}  // namespace mavo::host

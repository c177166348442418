// A chain of layout boxes in a document of the older file format, as a
// macro run by `mavo script` opens it: which box shows each line of the
// chain's text, however the older program's file says each box takes its
// lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunResult;
using Bytes = std::vector<std::uint8_t>;

// Two boxes of three lines (21.2 mm of 7.06 mm lines; across the lines of
// vertical writing when VERTICAL is set) linked into a chain whose text is
// four lines, saved in the newer of the older layouts.
constexpr char kMakeChain[] =
    "local doc = Control.Document\n"
    "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
    "doc.Edit:Insert('outer text')\n"
    "local a, b\n"
    "if os.getenv('VERTICAL') then\n"
    "  doc.FrameSetup.TextDir = 2\n"
    "  a = boxes:Add('a', 10, 10, 21.2, 60)\n"
    "  b = boxes:Add('b', 60, 10, 21.2, 60)\n"
    "else\n"
    "  a = boxes:Add('a', 10, 10, 60, 21.2)\n"
    "  b = boxes:Add('b', 10, 60, 60, 21.2)\n"
    "end\n"
    "a:Select(); b:Select(false)\n"
    "print('link', sel:Link())\n"
    "sel:Release()\n"
    "a:Activate()\n"
    "doc.Edit:Insert('one\\ntwo\\nthree\\nfour')\n"
    "a:Deactivate(); sel:Release()\n"
    "print('save', doc:SaveAs(os.getenv('OUT'), nil, nil, nil, 60))\n";

// The chain's text walked from its first line down, as the caret goes: for
// each line the box it stands in (the chain's head or the box after it) and
// its row in the chain's text; then the text, and a save in the same layout
// when AGAIN names a file.
constexpr char kWalkChain[] =
    "local doc = Control.Document\n"
    "local boxes, cur = doc.LayoutBoxes, doc.Cursor\n"
    "print('load', doc:Load(os.getenv('IN')), boxes.Count)\n"
    "local head\n"
    "for i = 1, boxes.Count do\n"
    "  if boxes:Item(i).PrevLink == nil then head = boxes:Item(i) end\n"
    "end\n"
    "print('activate', head:Activate())\n"
    "cur:JumpStart()\n"
    "local got = {}\n"
    "for i = 1, 5 do\n"
    "  local box = doc.Present.LayoutBox\n"
    "  local name = box == nil and 'none' or box.FrameID == head.FrameID and 'head' or 'next'\n"
    "  got[#got + 1] = name .. ' ' .. cur:GetRow(2)\n"
    "  cur:Down(1)\n"
    "end\n"
    "print('lines', table.concat(got, ', '))\n"
    "doc.Edit:SelectAll(1, false)\n"
    "local r = doc.Ranges:Add()\n"
    "print('text', r and table.concat(r:GetString(5), '/'))\n"
    "doc.Ranges:Release(2)\n"
    "head:Deactivate()\n"
    "doc.FrameSelections:Release()\n"
    "if os.getenv('AGAIN') then\n"
    "  print('save', string.format('0x%08X', doc:SaveAs(os.getenv('AGAIN'), nil, nil, nil, 60)))\n"
    "end\n";

// The settings stream of the older layout and its record of box records.
constexpr char16_t kSettingsStream[] = u"OVSG_0001001000011";
constexpr std::uint16_t kBoxRecords = 0x4101;
constexpr std::size_t kBoxRecordSize = 1052;
// Within a box record: its links, the kind of its layout block, and the
// flag byte whose four bits say how the box takes its lines.
constexpr std::size_t kPreviousAt = 8;
constexpr std::size_t kNextAt = 10;
constexpr std::size_t kLayoutKindAt = 32;
constexpr std::uint8_t kBoxLayoutKind = 7;
constexpr std::size_t kFitFlagsAt = 88;
constexpr std::uint16_t kNoLink = 0xFFFF;

std::uint16_t RecordWord(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t RecordLong(const Bytes& b, std::size_t at) {
  return RecordWord(b, at) | static_cast<std::uint32_t>(RecordWord(b, at + 2)) << 16;
}

class ScriptOldBoxChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "chains";
    std::filesystem::create_directories(folder_);
    for (const auto& [name, text] : {std::pair{"make.lua", kMakeChain}, std::pair{"walk.lua", kWalkChain}}) {
      std::ofstream(folder_ / name) << text;
    }
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }

  std::string Script(const char* name, const std::string& environment) {
    const RunResult r = testing::RunIn(folder_.string(), environment + " timeout 60 " +
                                                             Quoted(platform::ProgramFolder() + "/mavo") + " script " +
                                                             Quoted((folder_ / name).string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
  }
  std::string Walk(const std::string& in, const std::string& again = {}) {
    return Script("walk.lua", "IN=" + Quoted(in) + (again.empty() ? "" : " AGAIN=" + Quoted(again)));
  }

  // A copy of the chain's file in which the head box and the box after it
  // take their lines by the modes given (the four flag bits of each record).
  std::string WithFitModes(const std::string& from, std::uint8_t head, std::uint8_t next, bool vertical) {
    const std::filesystem::path file = folder_ / (std::string(vertical ? "vertical-" : "") + "fit-" +
                                                  std::to_string(head) + "-" + std::to_string(next) + ".obw");
    std::filesystem::copy_file(from, file, std::filesystem::copy_options::overwrite_existing);
    constexpr std::uint32_t kWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    std::shared_ptr<platform::Storage> root;
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(platform::OpenCompoundFile(file, kWrite, &root), platform::S_OK);
    if (!root) return file.string();
    EXPECT_EQ(root->OpenStream(kSettingsStream, kWrite, &stream), platform::S_OK);
    if (!stream) return file.string();
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    Bytes bytes(static_cast<std::size_t>(stat.size));
    std::uint32_t got = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), platform::S_OK);
    // Records after the stream's total: a 16-bit id and a length that counts its 6-byte head.
    int marked = 0;
    for (std::size_t at = 4; at + 6 <= bytes.size();) {
      const std::uint32_t length = RecordLong(bytes, at + 2);
      if (length < 6 || at + length > bytes.size()) break;
      if (RecordWord(bytes, at) == kBoxRecords) {
        // The box records stand whole in the record's block image.
        for (std::size_t r = at + 6; r + kBoxRecordSize <= at + length; r += 2) {
          if (bytes[r + kLayoutKindAt] != kBoxLayoutKind || RecordWord(bytes, r + 14) != 1) continue;
          const bool isHead = RecordWord(bytes, r + kPreviousAt) == kNoLink && RecordWord(bytes, r + kNextAt) != kNoLink;
          const bool isNext = RecordWord(bytes, r + kPreviousAt) != kNoLink && RecordWord(bytes, r + kNextAt) == kNoLink;
          if (!isHead && !isNext) continue;
          bytes[r + kFitFlagsAt] = static_cast<std::uint8_t>((bytes[r + kFitFlagsAt] & 0xF0) | (isHead ? head : next));
          ++marked;
          r += kBoxRecordSize - 2;
        }
      }
      at += length;
    }
    EXPECT_EQ(marked, 2) << "both boxes' records";
    EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    EXPECT_EQ(stream->Commit(), platform::S_OK);
    stream.reset();
    EXPECT_EQ(root->Commit(), platform::S_OK);
    return file.string();
  }

  // The chain made on a page's direction, then opened with each row's fit modes.
  void WalkChainsOfEveryFitMode(bool vertical);

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

// A box the older program's file says takes one line of its chain (fit mode
// 2) shows that line alone, and the box after it goes on at the next line;
// a box of any other mode shows as many lines as its height holds. The
// text is all there, and a save in the same layout keeps each box's mode;
// lines that no box shows the older layout cannot hold, and its save is
// refused.
TEST_F(ScriptOldBoxChain, ABoxThatTakesOneLineHandsTheNextLineToTheBoxAfterIt) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    ASSERT_NO_FATAL_FAILURE(WalkChainsOfEveryFitMode(vertical));
  }
}

void ScriptOldBoxChain::WalkChainsOfEveryFitMode(bool vertical) {
  const std::string chain = (folder_ / (vertical ? "vertical.obw" : "horizontal.obw")).string();
  ASSERT_EQ(Script("make.lua", std::string(vertical ? "VERTICAL=1 " : "") + "OUT=" + Quoted(chain)),
            "link\t0\nsave\t0\n");
  // The older save's answer for a chain whose text its boxes do not hold.
  constexpr char kDoesNotFit[] = "0x010108BD";
  struct Case {
    std::uint8_t head, next;
    const char* lines;
    const char* save = "0x00000000";
  } cases[] = {
      {0, 0, "head 1, head 2, head 3, next 4, next 4"},
      {2, 0, "head 1, next 2, next 3, next 4, next 4"},
      {2, 2, "head 1, next 2, next 2, next 2, next 2", kDoesNotFit},
      {0, 2, "head 1, head 2, head 3, next 4, next 4"},
      {1, 0, "head 1, head 2, head 3, next 4, next 4"},
      {3, 2, "head 1, head 2, head 3, next 4, next 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.head) + " then " + std::to_string(c.next));
    const std::string file = WithFitModes(chain, c.head, c.next, vertical);
    const std::string again = file + ".again.obw";
    const std::string expected = std::string("load\t0\t2\nactivate\t0\nlines\t") + c.lines +
                                 "\ntext\tone/two/three/four\n";
    EXPECT_EQ(Walk(file, again), expected + "save\t" + c.save + "\n");
    if (std::string(c.save) == kDoesNotFit) continue;
    EXPECT_EQ(Walk(again), expected) << "saved again";
  }
}

}  // namespace
}  // namespace mavo::host

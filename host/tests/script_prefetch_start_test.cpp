// The start-up prefetch as a user's program meets it: `mavo script` starts
// the macro library, whose start binds the prefetch module from the program
// folder and reports its first stage; the module warms what the machine's
// settings ask for, written where the environment says.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunMavo;
using testing::RunResult;

constexpr char kFolderKey[] = "SOFTWARE\\Orvane\\Common\\SETUP\\Folder";
constexpr char kFlagsKey[] = "SOFTWARE\\Orvane\\Mavo\\8.0\\User\\System";

// The lines a read part of the lists' data records: each file opened, read
// in blocks of 4096 bytes, closed.
std::string ReadsOfList(int list, const std::string& folder) {
  std::ifstream data(mavo::TestSourceDir() + "/tools/data/prefetch_lists.tsv");
  std::string out;
  std::string line;
  while (std::getline(data, line)) {
    std::istringstream cells(line);
    std::string number, part, entry, ranges;
    std::getline(cells, number, '\t');
    std::getline(cells, part, '\t');
    std::getline(cells, entry, '\t');
    std::getline(cells, ranges);
    if (line.empty() || line[0] == '#' || number != std::to_string(list) || part != "read") continue;
    const std::string path = folder + "/" + entry.substr(1);
    out += "open " + path + " 0 0\n";
    std::istringstream each(ranges);
    for (std::string range; each >> range;) {
      const unsigned long offset = std::stoul(range.substr(0, range.find('+')), nullptr, 16);
      const unsigned long end = offset + std::stoul(range.substr(range.find('+') + 1), nullptr, 16);
      for (unsigned long at = offset; at < end; at += 4096) {
        out += "read " + path + " " + std::to_string(at) + " " + std::to_string(std::min(4096ul, end - at)) + "\n";
      }
    }
    out += "close " + path + " 0 0\n";
  }
  return out;
}

class ScriptPrefetchStart : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
    folder_ = std::filesystem::path(Folder()) / "suite";
    std::filesystem::create_directories(folder_);
    for (const char* name : {"libmavolib.so", "libovmavo.so", "libmavoplatform.so", "ovhp.rul"}) {
      std::ofstream(folder_ / name, std::ios::binary) << std::string(0x60000, 'b');
    }
    platform::RegistryKey folders;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFolderKey, folders),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(folders.SetString("Ovlib32", folder_.string()), platform::ERROR_SUCCESS);
    ASSERT_EQ(folders.SetString("Mavowin8", folder_.string()), platform::ERROR_SUCCESS);
  }
  void SetFlags(std::uint32_t flags) {
    platform::RegistryKey system;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFlagsKey, system),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(system.SetDword("MAVOFAST", flags), platform::ERROR_SUCCESS);
  }
  // The record of a script run as a user runs it.
  std::string Recorded(const std::string& script) {
    const std::filesystem::path file = std::filesystem::path(Folder()) / "start.lua";
    const std::filesystem::path record = std::filesystem::path(Folder()) / "record.txt";
    std::filesystem::remove(record);
    std::ofstream(file) << script;
    const RunResult r = testing::RunIn(Folder(), "MAVO_PREFETCH_RECORD=" + Quoted(record.string()) + " " +
                                                     Quoted(platform::ProgramFolder() + "/mavo") + " script " +
                                                     Quoted(file.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return testing::ReadWhole(record);
  }

  std::filesystem::path folder_;
};

// With the flags that make a machine count as small, the macro library's
// start gives its stage, and the stage its list: list 6's files are read. A
// large machine without the flags does nothing at that stage; the flags
// that switch the stages off do nothing either.
TEST_F(ScriptPrefetchStart, TheLibrarysStartWarmsWhatItsStageAsks) {
  const std::string script = "print(pcall(GetRegEditSetup))\n";
  SetFlags(1);
  const std::string expected = ReadsOfList(6, folder_.string());
  ASSERT_NE(expected.find("libmavolib.so"), std::string::npos);
  EXPECT_EQ(Recorded(script), expected);
  for (const std::uint32_t flags : {2u, 3u}) {
    SetFlags(flags);
    EXPECT_EQ(Recorded(script), "") << flags;
  }
  // A script that never starts the library warms nothing.
  SetFlags(1);
  EXPECT_EQ(Recorded("print(1)\n"), "");
}

// The timeout the host adds when the last editor window closes gives the
// stage of that moment, which warms list 13.
TEST_F(ScriptPrefetchStart, ThePreloadTimeoutWarmsItsList) {
  SetFlags(1);
  const std::string start = ReadsOfList(6, folder_.string());
  const std::string timeout = ReadsOfList(13, folder_.string());
  ASSERT_FALSE(timeout.empty());
  const std::string record = Recorded(
      "print(pcall(GetRegEditSetup))\n"
      "local t = Timers:Add('OnTimeoutPreLoad'); t.Interval = 500; t.Enable = true\n"
      "print(Timers:Fire('OnTimeoutPreLoad'), Timers.Count)\n");
  EXPECT_EQ(record.rfind(start, 0), 0u) << record;
  EXPECT_NE(record.find(timeout, start.size()), std::string::npos) << record;
}

}  // namespace
}  // namespace mavo::host

// Damaged documents opened and saved as a user does: a document whose stream
// cannot be read is refused, or the stream comes back at the save as it was;
// no stream the file had is lost or emptied by a load that took the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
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
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using Streams = std::map<std::u16string, std::vector<std::uint8_t>>;

std::string DamagedFolder() { return mavo::TestSourceDir() + "/host/tests/data/damaged"; }

// Every stream of a document file's root, by name.
Streams StreamsOf(const std::filesystem::path& file) {
  constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
  Streams out;
  std::shared_ptr<platform::Storage> root;
  EXPECT_EQ(platform::OpenCompoundFile(file, kRead, &root), platform::S_OK) << file;
  if (!root) return out;
  std::vector<platform::ElementStat> elements;
  EXPECT_EQ(root->EnumElements(&elements), platform::S_OK);
  for (const platform::ElementStat& e : elements) {
    std::shared_ptr<platform::Stream> s;
    if (platform::Failed(root->OpenStream(e.name, kRead, &s)) || !s) continue;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(e.size));
    std::uint32_t got = 0;
    if (!bytes.empty()) {
      EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), platform::S_OK);
    }
    bytes.resize(got);
    out[e.name] = std::move(bytes);
  }
  return out;
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

struct DamagedCase {
  const char* file;
  // The load refuses the file with the read-error code; otherwise it takes
  // it and the save keeps every stream.
  bool refused;
  // Streams the load could not read, written back byte for byte.
  std::vector<std::u16string> keptAsTheyWere;
};

// What each file's damage is: a length or count that no longer matches its data.
const DamagedCase kCases[] = {
    {"damaged-01150.omd", true, {}},   // the main text's unit count 0 before its units
    // A position table of an unknown kind ends the reading before the marks' positions.
    {"damaged-01541.omd", false, {u"DocumentTextPositionTables", u"MarkTag"}},
    {"damaged-01742.omd", true, {}},   // the view styles' first block with length 0
    {"damaged-02327.omd", true, {}},   // a note text's unit count
    {"damaged-02554.omd", false, {u"FootnoteLink"}},  // the footnote links cut to one byte
    {"damaged-02757.omd", true, {}},   // a page decoration text
    {"damaged-03769.omd", true, {}},   // the comment notes' count
    {"text-chunk-count-0.omd", true, {}},
    {"text-dup40-loads-empty.omd", true, {}},
    {"footnote-dup16-loads-empty.omd", true, {}},
    {"all-font-count0.omd", true, {}},
    {"all-marktag-count0.omd", true, {}},
    // Found by tools/damaged-sweep:
    {"text-chunk-length-zeroed.omd", true, {}},       // a chunk's length 0 over the block it fills
    {"header-chunk-length-zeroed.omd", true, {}},     // the same for a page decoration text
    {"header-directory-read-off-its-place.omd", true, {}},  // a block count 0: bytes after the directory read
    {"position-table-chunk-id-changed.omd", true, {}},  // the text's tables under another chunk than 0
    // A chunk's length and blocks in use both 0 over the blocks it still
    // lists (the sweep's damaged-01892): the main text, a page decoration text.
    {"text-chunk-length-and-blocks-in-use-zeroed.omd", true, {}},
    {"header-chunk-length-and-blocks-in-use-zeroed.omd", true, {}},
    // The fonts group of the view styles under tag 0: kept as an unknown
    // group, it names no font, and the fonts the file listed still go back.
    {"view-style-font-group-tag-zeroed.omd", false, {}},
    {"sound-rich.omd", false, {}},     // not damaged: the case the others are measured by
};

class DamagedDocumentResave : public ::testing::TestWithParam<DamagedCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  platform::TempSettingsHome home_;
};

TEST_P(DamagedDocumentResave, IsRefusedOrSavedWithEveryStreamItHad) {
  const DamagedCase& c = GetParam();
  const std::filesystem::path in = std::filesystem::path(DamagedFolder()) / c.file;
  const std::filesystem::path out = std::filesystem::path(home_.folder()) / "resaved.omd";
  const testing::RunResult r =
      testing::RunIn(DamagedFolder(), "FILE=" + testing::Quoted(in.string()) + " OUT=" + testing::Quoted(out.string()) +
                                          " " + testing::Quoted(platform::ProgramFolder() + "/mavo") +
                                          " script load_and_save.lua");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  if (c.refused) {
    EXPECT_EQ(r.output, "load 0x01010838\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    return;
  }
  // Taken: the answer is a file state (read-only and the like), not a code.
  ASSERT_EQ(r.output.rfind("load 0x0000", 0), 0u) << r.output;
  ASSERT_NE(r.output.find("\nsave\t0\n"), std::string::npos) << r.output;
  const Streams before = StreamsOf(in);
  const Streams after = StreamsOf(out);
  ASSERT_FALSE(before.empty());
  for (const auto& [name, bytes] : before) {
    if (name.empty() || name.front() < u' ') continue;  // the storage library's property sets
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << Narrow(name) << " is gone";
    if (!bytes.empty()) {
      EXPECT_FALSE(found->second.empty()) << Narrow(name) << " was emptied";
    }
    if (std::find(c.keptAsTheyWere.begin(), c.keptAsTheyWere.end(), name) != c.keptAsTheyWere.end()) {
      EXPECT_EQ(found->second, bytes) << Narrow(name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDocumentResave, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                           std::string name;
                           for (const char* p = info.param.file; *p && *p != '.'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
}  // namespace mavo::host

// The stream a DSF is written through: the three text forms at commit, the
// size limit, the refused members, a target that cannot be made, and a
// failed commit that keeps the DSF that was there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/storage_result.h"
#include "sgml-ui/dsf/dsf_output_stream.h"

namespace mavo::sgml {
namespace {

class DsfOutputStream : public ::testing::Test {
 protected:
  // The stream's temporary files should land in a folder the test can count, so TMPDIR points into
  // the test's own home before a stream is created.
  void SetUp() override {
    scratch_ = std::filesystem::path(home_.folder()) / "tmp";
    std::filesystem::create_directories(scratch_);
    const char* old = std::getenv("TMPDIR");
    // The value is copied before setenv runs, because the pointer from getenv may no longer hold
    // after the environment changes. hadTmp_ tells a variable that was unset from one set to an
    // empty text, which the string alone cannot.
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    ::setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_) {
      ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  std::filesystem::path Target(const char* name) const { return std::filesystem::path(home_.folder()) / name; }
  // A file that cannot be opened gives an empty vector, so a missing target fails a comparison
  // with expected bytes instead of stopping the test.
  static std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The returned string is a temporary: a c_str() taken from it lasts until the end of the full
  // expression, long enough for the one call to Create.
  static std::u16string Units(const std::filesystem::path& p) { return p.u16string(); }
  // The files the folder holds.
  static std::size_t Files(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
  }
  platform::TempSettingsHome home_;
  std::filesystem::path scratch_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

// Text as the writer hands it over: UTF-16 units, low byte first.
std::vector<std::uint8_t> Utf16(std::u16string_view text) {
  // U+672C, for example, gives 0x2C, then 0x67.
  std::vector<std::uint8_t> out;
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return out;
}

TEST_F(DsfOutputStream, TheTextIsCommittedInTheFormOfItsMark) {
  struct Case {
    std::uint32_t mark;
    std::vector<std::uint8_t> written;
    std::vector<std::uint8_t> file;
  };
  // Each row holds the mark, the bytes handed to Write and the bytes expected on disk. Input is
  // low byte first whatever the mark: 0xFEFF keeps that order behind FF FE, 0xFFFE swaps each pair
  // behind FE FF, and 0 converts to the code page with no mark in front.
  const Case cases[] = {
      // 3 bytes: the odd one is dropped
      {0xFEFF, {'a', 0, 'b'}, {0xFF, 0xFE, 'a', 0}},
      {0xFEFF, Utf16(u"本"), {0xFF, 0xFE, 0x2C, 0x67}},
      {0xFFFE, Utf16(u"a本"), {0xFE, 0xFF, 0, 'a', 0x67, 0x2C}},
      // the code page's default character for what it cannot hold
      {0, Utf16(u"a本\u00e9"), {'a', 0x96, 0x7B, '?'}},
  };
  for (const Case& c : cases) {
    // The rows share one target, so each commit after the first also has to replace an existing
    // file.
    const std::filesystem::path target = Target("form.dsf");
    IStream* s = nullptr;
    ASSERT_EQ(CDSFOutputStream::Create(c.mark, Units(target).c_str(), &s), platform::S_OK);
    std::uint32_t written = 0;
    ASSERT_EQ(s->Write(c.written.data(), static_cast<std::uint32_t>(c.written.size()), &written), platform::S_OK);
    // Write reports the full count even for the 3-byte row; the odd byte goes missing only in the
    // committed file.
    EXPECT_EQ(written, c.written.size());
    EXPECT_EQ(s->Commit(0), platform::S_OK);
    EXPECT_EQ(Bytes(target), c.file) << c.mark;
    // Create handed out a single reference, so this release is the last.
    EXPECT_EQ(s->Release(), 0u);
  }
}

TEST_F(DsfOutputStream, AMegabyteCommitsAndOneByteMoreKeepsTheOldDsf) {
  const std::filesystem::path target = Target("big.dsf");
  std::ofstream(target, std::ios::binary) << "old";
  // Exactly the limit of 0x100000 bytes. The limit counts the text alone: the file is 2 bytes
  // longer, for the mark.
  const std::vector<std::uint8_t> block(0x100000, 'x');
  IStream* s = nullptr;
  ASSERT_EQ(CDSFOutputStream::Create(0xFEFF, Units(target).c_str(), &s), platform::S_OK);
  ASSERT_EQ(s->Write(block.data(), static_cast<std::uint32_t>(block.size()), nullptr), platform::S_OK);
  EXPECT_EQ(s->Commit(0), platform::S_OK);
  EXPECT_EQ(Bytes(target).size(), 0x100000u + 2);
  // The stream still accepts text after a commit. One more byte makes the next commit fail, so the
  // limit applies to everything written since Create, not to what came after the last commit.
  ASSERT_EQ(s->Write("y", 1, nullptr), platform::S_OK);
  EXPECT_EQ(s->Commit(0), platform::E_OUTOFMEMORY);
  EXPECT_EQ(Bytes(target).size(), 0x100000u + 2);  // the committed text stays whole
  s->Release();
  // The old content is put back, so the last comparison shows that neither the oversized commit
  // nor the empty one touched the file.
  std::ofstream(target, std::ios::binary) << "old";
  ASSERT_EQ(CDSFOutputStream::Create(0, Units(target).c_str(), &s), platform::S_OK);
  // One byte over the limit in a single call: Write still takes it, and the refusal comes from
  // Commit.
  const std::vector<std::uint8_t> more(0x100001, 'x');
  ASSERT_EQ(s->Write(more.data(), static_cast<std::uint32_t>(more.size()), nullptr), platform::S_OK);
  EXPECT_EQ(s->Commit(0), platform::E_OUTOFMEMORY);
  // a stream with nothing written commits nothing either
  s->Release();
  ASSERT_EQ(CDSFOutputStream::Create(0, Units(target).c_str(), &s), platform::S_OK);
  EXPECT_EQ(s->Commit(0), platform::STG_E_UNKNOWN);
  EXPECT_EQ(s->Revert(), platform::S_OK);
  s->Release();
  EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Files(home_.folder()), 2u);  // big.dsf and tmp: no save left half-done
  // The failed commits must not leave temporary files in the redirected folder either.
  EXPECT_EQ(Files(scratch_), 0u);
}

TEST_F(DsfOutputStream, OnlyWriteAndCommitAreServed) {
  IStream* s = nullptr;
  ASSERT_EQ(CDSFOutputStream::Create(0, Units(Target("a.dsf")).c_str(), &s), platform::S_OK);
  char buffer[4];
  std::uint64_t at = 0;
  EXPECT_EQ(s->Read(buffer, 4, nullptr), platform::E_NOTIMPL);
  EXPECT_EQ(s->Seek(0, 0, &at), platform::E_NOTIMPL);
  EXPECT_EQ(s->SetSize(4), platform::E_NOTIMPL);
  EXPECT_EQ(s->CopyTo(s, 4, nullptr, nullptr), platform::E_NOTIMPL);
  EXPECT_EQ(s->LockRegion(0, 4, 0), platform::E_NOTIMPL);
  EXPECT_EQ(s->UnlockRegion(0, 4, 0), platform::E_NOTIMPL);
  EXPECT_EQ(s->Stat(buffer, 0), platform::E_NOTIMPL);
  IStream* clone = nullptr;
  EXPECT_EQ(s->Clone(&clone), platform::E_NOTIMPL);
  void* same = nullptr;
  ASSERT_EQ(s->QueryInterface(IStream::kIid, &same), platform::S_OK);
  EXPECT_EQ(same, s);
  EXPECT_EQ(s->Release(), 1u);  // the reference QueryInterface added
  constexpr platform::IID kOther{0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // same still holds the stream's address from the query before, so the null check shows that a
  // refused query clears the pointer.
  EXPECT_EQ(s->QueryInterface(kOther, &same), platform::E_NOINTERFACE);
  EXPECT_EQ(same, nullptr);
  EXPECT_EQ(s->Release(), 0u);
  // 0x1234 is none of the three accepted marks 0, 0xFEFF and 0xFFFE.
  EXPECT_EQ(CDSFOutputStream::Create(0x1234, Units(Target("a.dsf")).c_str(), &s), platform::E_INVALIDARG);
  EXPECT_EQ(CDSFOutputStream::Create(0, nullptr, &s), platform::E_INVALIDARG);
}

TEST_F(DsfOutputStream, ATargetInAMissingFolderCannotBeSavedAndLeavesNothing) {
  // A pointer that is not null and is never followed: it shows that Create itself clears the
  // result when it fails.
  IStream* s = reinterpret_cast<IStream*>(1);
  EXPECT_EQ(CDSFOutputStream::Create(0, Units(Target("gone/a.dsf")).c_str(), &s), platform::STG_E_CANTSAVE);
  EXPECT_EQ(s, nullptr);
  // The refusal already comes from Create, before anything is written, and the missing folder is
  // not made on the way.
  EXPECT_FALSE(std::filesystem::exists(Target("gone")));
  EXPECT_EQ(Files(scratch_), 0u);
}

}  // namespace
}  // namespace mavo::sgml

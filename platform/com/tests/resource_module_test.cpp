// The resources of a message module read as data: found by type and id,
// strings handed out in the ANSI code page and cut without splitting a
// double-byte character, and a module whose bytes lie about their offsets
// refused rather than read past its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/com/resource_module.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

std::vector<std::uint8_t> ModuleBytes() {
  std::ifstream in(ProgramFolder() + "/test-messages/alpha.tbl", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::uint16_t StringIdOf(const ResourceModule& m, std::u16string_view text) {
  for (std::uint16_t id = 1; id < 256; ++id) {
    if (m.LoadString(id) == std::u16string(text)) return id;
  }
  return 0;
}

TEST(ResourceModule, FindsResourcesByTypeAndIdAndCutsStringsOnCharacterBoundaries) {
  const std::vector<std::uint8_t> bytes = ModuleBytes();
  ASSERT_GT(bytes.size(), 512u);
  const auto m = ResourceModule::FromBytes(bytes);
  ASSERT_TRUE(m);
  const auto header = m->Find(kResourceTypeRawData, 1);
  ASSERT_TRUE(header);
  ASSERT_EQ(header->size(), 32u);
  EXPECT_EQ(GetLe16(header->data()), 6503);
  EXPECT_FALSE(m->Find(kResourceTypeRawData, 999));
  EXPECT_TRUE(m->Find(0x0201 + 256, 2));
  const std::uint16_t id = StringIdOf(*m, u"日本語の文");
  ASSERT_NE(id, 0);
  struct Case {
    std::size_t buffer;
    std::u16string kept;
  };
  // A buffer holds its terminator too: 4 bytes keep one character of two.
  for (const Case& c : {Case{1024, u"日本語の文"}, Case{11, u"日本語の文"}, Case{10, u"日本語の"}, Case{4, u"日"},
                        Case{3, u"日"}, Case{2, u""}, Case{1, u""}}) {
    EXPECT_EQ(AnsiToUnicode(m->LoadAnsiString(id, c.buffer)), c.kept) << c.buffer;
  }
  EXPECT_EQ(m->LoadAnsiString(4000, 1024), "");
  EXPECT_FALSE(ResourceModule::Open(ProgramFolder() + "/test-messages/no-such.tbl"));
}

// Every 32-bit word of the headers and the resource section set to a value
// that points far away: the module is refused, or what it answers lies
// inside its bytes (the sanitizers see any read past them).
TEST(ResourceModule, AWordThatPointsOutsideTheFileNeverLeadsPastItsEnd) {
  const std::vector<std::uint8_t> bytes = ModuleBytes();
  ASSERT_GT(bytes.size(), 512u);
  int refused = 0;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    for (std::uint32_t bad : {0xFFFFFFF0u, 0x7FFFFFFFu, static_cast<std::uint32_t>(bytes.size())}) {
      std::vector<std::uint8_t> damaged = bytes;
      PutLe32(&damaged[at], bad);
      const auto m = ResourceModule::FromBytes(damaged);
      if (!m) {
        ++refused;
        continue;
      }
      for (std::uint16_t type : {kResourceTypeRawData, kResourceTypeString, std::uint16_t{0x0201 + 256}}) {
        for (std::uint16_t id = 0; id < 12; ++id) {
          const auto found = m->Find(type, id);
          if (found) {
            volatile std::uint8_t sum = 0;
            for (std::uint8_t b : *found) sum = static_cast<std::uint8_t>(sum + b);
          }
          static_cast<void>(m->LoadAnsiString(id, 64));
        }
      }
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace mavo::platform

/*
 * Checks reading a whole stream under a cap and reading text stored behind a count. The stream
 * tests fill a memory stream and pass in a vector that already holds bytes, so that stale content
 * would show. The text test writes into a byte vector, checks the exact layout, and reads it back
 * from the same bytes.
 */
#include "platform/storage/stream_reads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory/byte_order.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::platform {
namespace {

// The write leaves the stream standing at its end, so a test that wants another position must seek
// first.
std::shared_ptr<Stream> StreamOf(const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(CreateMemoryStream(&stream), S_OK);
  EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  return stream;
}

TEST(StreamReadsTest, AWholeStreamIsReadFromItsStartUpToTheCap) {
  const std::vector<std::uint8_t> five = {1, 2, 3, 4, 5};
  struct Case {
    const char* what;
    std::int64_t position;  // where the stream stands before the read
    std::uint64_t most;
    HRESULT result;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"standing at its end", 5, 16, S_OK, five},
      {"standing in its middle", 2, 16, S_OK, five},
      {"exactly the cap", 0, 5, S_OK, five},
      {"one byte over the cap", 0, 4, STG_E_READFAULT, {}},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Stream> stream = StreamOf(five);
    ASSERT_EQ(stream->Seek(c.position, SeekOrigin::Set), S_OK);
    // The old bytes must be gone in both outcomes: replaced by the five on success, cleared when
    // the stream is longer than the cap.
    std::vector<std::uint8_t> out = {9, 9};
    EXPECT_EQ(ReadWholeStream(*stream, c.most, out), c.result) << c.what;
    EXPECT_EQ(out, c.bytes) << c.what;
  }
}

TEST(StreamReadsTest, AnEmptyStreamIsReadAsNoBytes) {
  std::shared_ptr<Stream> stream = StreamOf({});
  std::vector<std::uint8_t> out = {7};
  EXPECT_EQ(ReadWholeStream(*stream, kLongestStreamRead, out), S_OK);
  EXPECT_TRUE(out.empty());
}

TEST(StreamReadsTest, ACountedNameIsReadBackAndACountPastTheBytesIsRefused) {
  std::vector<std::uint8_t> bytes;
  // The writer appends to bytes, which therefore must outlive it.
  LeWriter w(bytes);
  WriteCountedText(w, u"a\u3042");
  // The count is four bytes, lowest first, and counts UTF-16 units, not bytes: 2 for "a" and
  // U+3042, whose unit is stored as 0x42, 0x30.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{2, 0, 0, 0, 'a', 0, 0x42, 0x30}));
  LeReader whole(bytes);
  std::u16string name = u"old";
  ASSERT_TRUE(ReadCountedText(whole, name));
  EXPECT_EQ(name, u"a\u3042");
  EXPECT_EQ(whole.Left(), 0u);

  // A count of 3 needs 6 bytes of text, but only 4 follow.
  const std::vector<std::uint8_t> shortOne = {3, 0, 0, 0, 'a', 0, 'b', 0};
  LeReader cut(shortOne);
  name = u"old";
  EXPECT_FALSE(ReadCountedText(cut, name));
  EXPECT_EQ(name, u"old") << "a refused name leaves the text as it was";
}

}  // namespace
}  // namespace mavo::platform

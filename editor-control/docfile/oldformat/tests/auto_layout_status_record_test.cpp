// The postcard Status an older document carries in record 8199 of its
// document record stream: handed to the document when the main document is
// read, reset to 0 by a read without it, never taken from a box chain's text.

#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// The side's Statuses after ReadStreams of a storage holding only the
// document records, and the read's result.
std::pair<int, std::vector<std::int32_t>> ReadWith(const std::vector<Record>& records, int kind) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  auto storage = NewStorage();
  PutStream(*storage, kDocumentRecordStream, RecordStreamBytes(records));
  storage = Reopen(*storage);
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  codec.SetOperation(kind, storage.get(), 4, 0, CRecordCodec::kLoad);
  const int result = codec.ReadStreams();
  return {result, side.autoLayoutStatuses};
}

Bytes Value(std::uint32_t v, std::size_t extra = 0) {
  Bytes b;
  Put32(b, v);
  b.insert(b.end(), extra, 0xEE);
  return b;
}

TEST(OldAutoLayoutStatus, TheRecordsValueReachesTheDocumentAfterTheReset) {
  const struct {
    const char* what;
    std::vector<Record> records;
    int kind;
    int result;
    std::vector<std::int32_t> statuses;
  } cases[] = {
      {"a Status of 0x10", {{8199, Value(0x10)}}, CRecordCodec::kMainDocument, kCodecOk, {0, 0x10}},
      {"a longer payload's rest is skipped", {{8199, Value(0x20, 3)}, {0x3002, {5, 0}}}, CRecordCodec::kMainDocument,
       kCodecOk, {0, 0x20}},
      {"no record: only the reset", {{0x3002, {5, 0}}}, CRecordCodec::kMainDocument, kCodecOk, {0}},
      {"a box chain's text leaves the document's Status", {{8199, Value(0x10)}}, CRecordCodec::kBoxChainText,
       kCodecOk, {}},
      {"a payload shorter than the value fails the read", {{8199, {0x10, 0}}}, CRecordCodec::kMainDocument,
       kCodecCannotRead, {0}},
  };
  for (const auto& c : cases) {
    const auto [result, statuses] = ReadWith(c.records, c.kind);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(statuses, c.statuses) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat

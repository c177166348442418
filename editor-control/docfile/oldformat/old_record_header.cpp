#include "editor-control/docfile/oldformat/old_record_header.h"

#include <limits>

#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr int kOk = 1;
constexpr int kCannotWrite = -3;

}  // namespace

std::size_t DecodeOldRecordHeader(const std::uint8_t* bytes, std::size_t available, OldRecordHeader& header) {
  if (!bytes || available < kOldRecordHeaderSize) return 0;
  ByteCursor in(bytes);
  header.id = in.GetUInt16();
  header.length = in.GetUInt32();
  return kOldRecordHeaderSize;
}

std::size_t EncodeOldRecordHeader(const OldRecordHeader& header, std::uint8_t* out) {
  ByteCursor cursor(out);
  cursor.PutUInt16(header.id);
  cursor.PutUInt32(header.length);
  return kOldRecordHeaderSize;
}

int WriteBlockArrayRecord(platform::Stream& stream, std::uint16_t id, const BlockArrayRef& block,
                          std::uint32_t& written) {
  written = 0;
  std::uint64_t start = 0;
  if (platform::Failed(stream.Seek(0, platform::SeekOrigin::Current, &start)) ||
      platform::Failed(stream.Seek(kOldRecordHeaderSize, platform::SeekOrigin::Current))) {
    return kCannotWrite;
  }
  int code = kCannotWrite;
  const std::uint32_t image = block.SaveImage(stream, code);
  if (code != kOk) {
    // Nothing of the record stays: the next record starts where this one would have.
    if (platform::Failed(stream.Seek(static_cast<std::int64_t>(start), platform::SeekOrigin::Set))) return kCannotWrite;
    return code;
  }
  if (image > std::numeric_limits<std::uint32_t>::max() - kOldRecordHeaderSize) return kCannotWrite;
  std::uint8_t head[kOldRecordHeaderSize];
  EncodeOldRecordHeader({id, static_cast<std::uint32_t>(image + kOldRecordHeaderSize)}, head);
  std::uint32_t put = 0;
  if (platform::Failed(stream.Seek(static_cast<std::int64_t>(start), platform::SeekOrigin::Set)) ||
      platform::Failed(stream.Write(head, kOldRecordHeaderSize, &put)) || put != kOldRecordHeaderSize ||
      platform::Failed(stream.Seek(image, platform::SeekOrigin::Current))) {
    return kCannotWrite;
  }
  written = static_cast<std::uint32_t>(image + kOldRecordHeaderSize);
  return kOk;
}

}  // namespace mavo::ovmavo::oldformat

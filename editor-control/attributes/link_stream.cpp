/*
 * Writes and reads whole stream images for the link tables. A writer calls BeginLinkStream to size
 * the image and fill in its header, adds its records after that, and hands the bytes to
 * WriteLinkStream. ReadLinkStream checks the header and returns the rest as a body, which starts
 * with the record count that ReadCountedRecords expects.
 */
#include "editor-control/attributes/link_stream.h"

#include <new>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {
// Two less than kLinkStreamHeaderLength, because the reader leaves the 16-bit count in the body. A
// total of 30 gives a body of 22 bytes: the count and 20 bytes of records.
constexpr std::size_t kHeaderLength = 8;
}  // namespace

int BeginLinkStream(std::vector<std::uint8_t>& bytes, std::size_t total, std::uint16_t major, std::uint16_t minor,
                    std::uint16_t count) {
  try {
    bytes.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return -3;
  }
  BigEndianWriter out(bytes);
  out.PutU16(major);
  out.PutU16(minor);
  // The total covers the header as well, since the reader subtracts the header length from it.
  out.PutU32(static_cast<std::uint32_t>(total));
  out.PutU16(count);
  return out.Ok() ? 1 : -3;
}

int RemoveLinkStream(platform::Storage& storage, const char* name) {
  static_cast<void>(StorageDestroyElement(storage, name));  // absent already is as good
  return 1;
}

int WriteLinkStream(platform::Storage& storage, TextStoreOwner* control, const char* name,
                    std::span<const std::uint8_t> bytes) {
  StreamPtr stream;
  const platform::HRESULT made = control ? control->CreateDocumentStream(storage, name, kStreamCreateMode, 1, &stream)
                                         : CreateStorageStream(storage, name, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return -1;
  std::uint32_t written = 0;
  // A write can succeed and still take fewer bytes than offered, so the count is checked too.
  if (platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) ||
      written != bytes.size()) {
    return -3;
  }
  return 1;
}

int ReadLinkStream(platform::Storage& storage, const char* name, std::uint16_t major, std::uint16_t minor,
                   std::vector<std::uint8_t>& body) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &stream)) || !stream) return 0;
  std::uint8_t head[kHeaderLength];
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(head, sizeof head, &read)) || read != sizeof head) return -2;
  BigEndianReader header(head);
  std::uint16_t readMajor = 0, readMinor = 0;
  std::uint32_t total = 0;
  if (!header.GetU16(readMajor) || !header.GetU16(readMinor) || !header.GetU32(total)) return -2;
  // The versions are compared before the total is judged, so a stream of another version reports
  // -21 and not damage.
  if (readMajor != major || readMinor != minor) return -21;
  platform::ElementStat stat;
  // The total is the file's word: it must fit the stream before anything is allocated for it.
  if (total < kHeaderLength || platform::Failed(stream->Stat(&stat)) || total > stat.size) return -2;
  try {
    // The body is left alone until the header has passed. After a later failure it may hold zeros
    // or part of the data, so it counts only when the result is 1.
    body.assign(total - kHeaderLength, 0);
  } catch (const std::bad_alloc&) {
    return -2;
  }
  // A total of exactly 8 leaves an empty body, which is valid here and needs no second read.
  if (!body.empty() && (platform::Failed(stream->Read(body.data(), static_cast<std::uint32_t>(body.size()), &read)) ||
                        read != body.size())) {
    return -2;
  }
  return 1;
}

}  // namespace mavo::ovmavo

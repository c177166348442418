/*
 * Edits an array container in place inside one movable byte block: a 2-byte count, then 10-byte
 * directory entries, then the arrays' data. Stored offsets count from the end of the directory, so
 * entries can be added or dropped there without touching the offsets already stored. Element
 * access goes through Locate, which checks an entry against the block before its numbers are used.
 * Insert and Remove change the data first, then the array's own entry, then the offsets of the
 * arrays behind it. A block must be attached first, and count_ mirrors the count in its first two
 * bytes once an array has been added or an image loaded.
 */
#include "editor-control/textstore/streams/block_array_ref.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kCountBytes = BlockArrayRef::kCountSize;
constexpr std::uint32_t kEntryBytes = BlockArrayRef::kEntrySize;
// Size of the stack buffer that images pass through. It also carries the count and single entries,
// so it must not drop below kEntryBytes.
constexpr std::uint32_t kImagePiece = 256;

// kOk, the mapped stream error, or kShortImage when fewer bytes came.
int ReadExactly(platform::Stream& stream, std::uint8_t* out, std::uint32_t count) {
  std::uint32_t got = 0;
  const platform::HRESULT hr = stream.Read(out, count, &got);
  if (platform::Failed(hr)) return MapStorageResult(hr);
  return got == count ? BlockArrayRef::kOk : BlockArrayRef::kShortImage;
}

// A write that succeeds but takes fewer bytes is answered with kUnreadableBlock, the code
// SaveImage also gives for a block it cannot read.
int WriteExactly(platform::Stream& stream, const std::uint8_t* data, std::uint32_t count) {
  std::uint32_t put = 0;
  const platform::HRESULT hr = stream.Write(data, count, &put);
  if (platform::Failed(hr)) return MapStorageResult(hr);
  return put == count ? BlockArrayRef::kOk : BlockArrayRef::kUnreadableBlock;
}

// Element size at byte 0, offset at 2, length at 6. Size 4, offset 12 and length 8 become 04 00 0C
// 00 00 00 08 00 00 00. Locate, ReadEntry and LoadImageWith decode the same positions, so a change
// here must be made there too.
void EncodeEntry(std::uint8_t* out, std::uint16_t elementSize, std::uint32_t offset, std::uint32_t length) {
  PutLE16(out, elementSize);
  PutLE32(out + 2, offset);
  PutLE32(out + 6, length);
}

// Lengths and offsets are stored in 32 bits. The limit is a 64-bit value so that sums are compared
// before they are narrowed.
constexpr std::uint64_t kLargestLength = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kListStart = 6;
constexpr std::uint16_t kShortEntryBit = 0x8000;
constexpr std::int64_t kShortEntryBody = 2;
constexpr std::int64_t kLongEntryBody = 20;

}  // namespace

// The block is taken over after all checks, so a refused call leaves nothing attached. The count
// is not compared with the block's size here; Locate and ReadEntry find out when an entry is used.
// The element size must be 1 because all positions below are byte positions.
int BlockArrayRef::Attach(platform::MovableBlock* block, int readCount) {
  block_ = nullptr;
  count_ = 0;
  if (!block || block->ElementSize() != 1) return 0;
  if (readCount != 0) {
    std::uint8_t head[kCountBytes];
    if (block->Read(0, kCountBytes, head) != kCountBytes) return 0;
    count_ = GetLE16(head);
  }
  block_ = block;
  return 1;
}

// Nothing has to be flushed first: edits go straight into the block's bytes.
platform::MovableBlock* BlockArrayRef::Detach() {
  platform::MovableBlock* block = block_;
  block_ = nullptr;
  count_ = 0;
  return block;
}

// Gatekeeper for the element calls. Element size 0 marks an absent array, and refusing it here
// also keeps the callers' divisions by elementSize valid.
bool BlockArrayRef::Locate(std::uint16_t i, Entry& entry, std::uint64_t& first) const {
  if (!block_ || i >= count_) return false;
  std::uint8_t raw[kEntryBytes];
  if (block_->Read(kCountBytes + std::size_t{kEntryBytes} * i, kEntryBytes, raw) != kEntryBytes) return false;
  entry = {GetLE16(raw), GetLE32(raw + 2), GetLE32(raw + 6)};
  if (entry.elementSize == 0) return false;
  // With 3 arrays and offset 12 the data starts at 2 + 30 + 12 = 44. The sum is 64-bit, so large
  // offsets in a damaged entry cannot wrap back into the block.
  first = kCountBytes + std::uint64_t{kEntryBytes} * count_ + entry.offset;
  return first + entry.length <= block_->Count();
}

bool BlockArrayRef::Exists(std::uint16_t i) const {
  Entry entry;
  std::uint64_t first = 0;
  return Locate(i, entry, first);
}

// Bytes that do not fill an element are not counted: length 10 with element size 4 gives 2.
std::uint32_t BlockArrayRef::GetElementCount(std::uint16_t i) const {
  Entry entry;
  std::uint64_t first = 0;
  return Locate(i, entry, first) ? entry.length / entry.elementSize : 0;
}

std::uint32_t BlockArrayRef::Read(std::uint16_t i, std::uint32_t start, std::uint32_t count, void* out) const {
  Entry entry;
  std::uint64_t first = 0;
  if (count == 0 || !Locate(i, entry, first)) return 0;
  const std::uint32_t elements = entry.length / entry.elementSize;
  if (start >= elements) return 0;
  // Subtracting from elements avoids the wrap that start + count could have. With 5 elements,
  // start 3 and count 9, n is 2.
  const std::uint32_t n = std::min(count, elements - start);
  const std::size_t copied =
      block_->Read(first + std::uint64_t{start} * entry.elementSize, std::size_t{n} * entry.elementSize, out);
  return static_cast<std::uint32_t>(copied / entry.elementSize);
}

std::uint32_t BlockArrayRef::GetByteLength(std::uint16_t i) const {
  Entry entry;
  std::uint64_t first = 0;
  return Locate(i, entry, first) ? entry.length : 0;
}

// Clamps in bytes as Read does in elements, but an absent array is still refused through Locate.
std::uint32_t BlockArrayRef::ReadBytes(std::uint16_t i, std::uint32_t start, std::uint32_t count,
                                       std::uint8_t* out) const {
  Entry entry;
  std::uint64_t first = 0;
  if (count == 0 || !Locate(i, entry, first) || start >= entry.length) return 0;
  const std::uint32_t n = std::min(count, entry.length - start);
  return static_cast<std::uint32_t>(block_->Read(first + start, n, out));
}

// Accepts absent arrays and entries whose data lies outside the block, unlike Locate. Shifting,
// trimming and saving need this because they must pass over such entries.
bool BlockArrayRef::ReadEntry(std::uint16_t i, Entry& entry) const {
  if (!block_ || i >= count_) return false;
  std::uint8_t raw[kEntryBytes];
  if (block_->Read(kCountBytes + std::size_t{kEntryBytes} * i, kEntryBytes, raw) != kEntryBytes) return false;
  entry = {GetLE16(raw), GetLE32(raw + 2), GetLE32(raw + 6)};
  return true;
}

// Checks neither block_ nor i; callers have already read the same entry through Locate or
// ReadEntry.
bool BlockArrayRef::WriteEntry(std::uint16_t i, const Entry& entry) {
  std::uint8_t raw[kEntryBytes];
  EncodeEntry(raw, entry.elementSize, entry.offset, entry.length);
  return block_->Overwrite(kCountBytes + std::size_t{kEntryBytes} * i, kEntryBytes, raw);
}

// Changes the block's copy alone. Callers set count_ after this succeeds.
bool BlockArrayRef::WriteCount(std::uint16_t count) {
  std::uint8_t raw[kCountBytes];
  PutLE16(raw, count);
  return block_->Count() >= kCountBytes && block_->Overwrite(0, kCountBytes, raw);
}

// Absent arrays are shifted as well, so the last entry still tells EnsureArray where the data
// ends. With offsets 0, 8 and 20, growing array 0 by 4 bytes gives 0, 12 and 24.
bool BlockArrayRef::ShiftLaterOffsets(std::uint16_t i, std::int64_t delta) {
  for (std::uint32_t j = std::uint32_t{i} + 1; j < count_; ++j) {
    Entry entry;
    if (!ReadEntry(static_cast<std::uint16_t>(j), entry)) return false;
    // A damaged directory may hold any offset: wrap rather than overflow.
    entry.offset = static_cast<std::uint32_t>(entry.offset + static_cast<std::uint64_t>(delta));
    if (!WriteEntry(static_cast<std::uint16_t>(j), entry)) return false;
  }
  return true;
}

int BlockArrayRef::Reset() {
  if (!block_) return 0;
  block_->Empty();
  count_ = 0;
  const std::uint8_t zero[kCountBytes] = {};
  // If this insertion fails the block stays empty, which EnsureArray still accepts as a fresh one.
  return block_->Insert(0, kCountBytes, zero) ? 1 : 0;
}

// Two elements of size 4 put at start 1 of a 12-byte array go in 4 bytes after its first byte; its
// length becomes 20 and later offsets rise by 8.
std::uint32_t BlockArrayRef::Insert(std::uint16_t i, std::uint32_t start, std::uint32_t count, const void* data) {
  Entry entry;
  std::uint64_t first = 0;
  if (count == 0 || !data || !Locate(i, entry, first)) return 0;
  if (start > entry.length / entry.elementSize) return 0;
  const std::uint64_t bytes = std::uint64_t{count} * entry.elementSize;
  if (entry.length + bytes > kLargestLength) return 0;
  const std::uint64_t at = first + std::uint64_t{start} * entry.elementSize;
  // The block grows before the directory is touched, so a refusal here needs no undoing.
  if (!block_->Insert(at, bytes, data)) return 0;
  entry.length += static_cast<std::uint32_t>(bytes);
  if (!WriteEntry(i, entry) || !ShiftLaterOffsets(i, static_cast<std::int64_t>(bytes))) {
    // Only a block that changed under us gets here; give the bytes back.
    static_cast<void>(block_->Delete(at, bytes));  // the refusal is what the caller hears
    return 0;
  }
  return count;
}

// An array emptied here keeps its element size and still exists; DeleteArray is what marks it
// absent.
std::uint32_t BlockArrayRef::Remove(std::uint16_t i, std::uint32_t start, std::uint32_t count) {
  Entry entry;
  std::uint64_t first = 0;
  if (count == 0 || !Locate(i, entry, first)) return 0;
  const std::uint32_t elements = entry.length / entry.elementSize;
  if (start >= elements) return 0;
  const std::uint32_t n = std::min(count, elements - start);
  const std::uint64_t bytes = std::uint64_t{n} * entry.elementSize;
  if (!block_->Delete(first + std::uint64_t{start} * entry.elementSize, bytes)) return 0;
  entry.length -= static_cast<std::uint32_t>(bytes);
  if (!WriteEntry(i, entry) || !ShiftLaterOffsets(i, -static_cast<std::int64_t>(bytes))) return 0;
  return n;
}

std::uint32_t BlockArrayRef::RemoveAll(std::uint16_t i) { return Remove(i, 0, GetElementCount(i)); }

std::uint32_t BlockArrayRef::ReadAndRemove(std::uint16_t i, std::uint32_t start, std::uint32_t count, void* out) {
  const std::uint32_t n = Read(i, start, count, out);
  // Removes n, the number really copied, so an element that did not reach out stays in the block.
  return n == 0 ? 0 : Remove(i, start, n);
}

int BlockArrayRef::DeleteArray(std::uint16_t i) {
  // RemoveAll gives 0 for an absent, an unreadable and an empty array alike, so all three are
  // refused here.
  if (!block_ || i >= count_ || RemoveAll(i) == 0) return 0;
  Entry entry;
  if (!ReadEntry(i, entry)) return 0;
  entry.elementSize = 0;
  entry.length = 0;
  if (!WriteEntry(i, entry)) return 0;
  // An entry in the middle has to stay, or later arrays would change their index. At the end it
  // can go: with arrays 1 and 2 absent, deleting array 3 of 4 brings the count down to 1.
  if (i + 1 == count_) return TrimTrailing();
  return 1;
}

// New arrays are added past the current count, so an absent array below it is not revived. With 2
// arrays, the last at offset 8 with length 12, asking for index 4 inserts 30 bytes at position 22:
// entries 2 and 3 absent, entry 4 empty, all at offset 20, and the count becomes 5.
int BlockArrayRef::EnsureArray(std::uint16_t i, std::uint16_t elementSize) {
  if (!block_ || elementSize == 0 || i > kLargestIndex || i < count_) return 0;
  std::uint64_t end = 0;
  if (count_ > 0) {
    Entry last;
    if (!ReadEntry(static_cast<std::uint16_t>(count_ - 1), last)) return 0;
    end = std::uint64_t{last.offset} + last.length;
    if (end > kLargestLength) return 0;
  }
  const std::uint16_t newCount = static_cast<std::uint16_t>(i + 1);
  const bool fresh = block_->Count() < kCountBytes;
  // A block of a single byte is neither empty nor long enough for a count, so it is refused.
  if (fresh && block_->Count() != 0) return 0;
  // One insertion carries every new entry (and a fresh block's count), so a
  // refusal leaves the block as it was.
  std::vector<std::uint8_t> added(fresh ? kCountBytes : 0);
  if (fresh) PutLE16(added.data(), newCount);
  for (std::uint32_t j = count_; j <= i; ++j) {
    std::uint8_t raw[kEntryBytes];
    EncodeEntry(raw, j == i ? elementSize : 0, static_cast<std::uint32_t>(end), 0);
    added.insert(added.end(), raw, raw + kEntryBytes);
  }
  // Directly behind the present directory, in front of the data. The data moves up with the
  // directory's end, so the stored offsets stay right.
  const std::size_t at = fresh ? 0 : kCountBytes + std::size_t{kEntryBytes} * count_;
  if (!block_->Insert(at, added.size(), added.data())) return 0;
  if (!WriteCount(newCount)) {
    static_cast<void>(block_->Delete(at, added.size()));  // the refusal is what the caller hears
    return 0;
  }
  count_ = newCount;
  return 1;
}

// Finds the last present array first and then cuts all entries behind it with one deletion. If all
// are absent, the two count bytes remain with a count of 0.
int BlockArrayRef::TrimTrailing() {
  if (!block_) return 0;
  std::uint16_t n = count_;
  while (n > 0) {
    Entry entry;
    if (!ReadEntry(static_cast<std::uint16_t>(n - 1), entry)) return 0;
    if (entry.elementSize != 0) break;
    --n;
  }
  if (n == count_) return 1;
  if (!block_->Delete(kCountBytes + std::size_t{kEntryBytes} * n, std::size_t{kEntryBytes} * (count_ - n))) return 0;
  if (!WriteCount(n)) return 0;
  count_ = n;
  return 1;
}

// The bytes are not examined. Attach with readCount 1 is what takes the count from them.
std::unique_ptr<platform::MovableBlock> BlockArrayRef::CopyImage(std::span<const std::uint8_t> image) {
  auto block = platform::MovableBlock::Create(1);
  if (!block || (!image.empty() && !block->Insert(0, image.size(), image.data()))) return nullptr;
  return block;
}

// Common body of both loaders; readExactly fills the whole request and gives kOk, or gives the
// failure code to pass on. The old content is dropped before the first read, so a failed load does
// not bring it back.
template <typename ReadFn>
std::uint32_t BlockArrayRef::LoadImageWith(ReadFn&& readExactly, std::uint32_t size, int& code) {
  code = kShortImage;
  if (!block_) return 0;
  block_->Empty();
  count_ = 0;
  // Each failure after the block was emptied goes through here, so no half-read image stays
  // behind.
  const auto fail = [&](int failure) {
    block_->Empty();
    count_ = 0;
    code = failure;
    return 0u;
  };
  if (size < kCountBytes) return fail(kShortImage);
  std::uint8_t piece[kImagePiece];
  int read = readExactly(piece, kCountBytes);
  if (read != kOk) return fail(read);
  const std::uint16_t count = GetLE16(piece);
  if (!block_->Insert(0, kCountBytes, piece)) return fail(kNoMemory);
  // Bytes of the declared size still to come. Reading is bounded by it, so whatever follows the
  // image in the stream is left alone.
  std::uint32_t left = size - kCountBytes;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (left < kEntryBytes) return fail(kShortImage);
    read = readExactly(piece, kEntryBytes);
    if (read != kOk) return fail(read);
    std::uint8_t entry[kEntryBytes];
    // Entries are taken as they come; offsets and lengths are judged later by Locate.
    EncodeEntry(entry, GetLE16(piece), GetLE32(piece + 2), GetLE32(piece + 6));
    if (!block_->Insert(block_->Count(), kEntryBytes, entry)) return fail(kNoMemory);
    left -= kEntryBytes;
  }
  while (left > 0) {
    // 600 bytes of data arrive as pieces of 256, 256 and 88.
    const std::uint32_t n = std::min(left, kImagePiece);
    read = readExactly(piece, n);
    if (read != kOk) return fail(read);
    if (!block_->Insert(block_->Count(), n, piece)) return fail(kNoMemory);
    left -= n;
  }
  // Set last, so count_ stays 0 until the whole image is in.
  count_ = count;
  code = kOk;
  return size;
}

std::uint32_t BlockArrayRef::LoadImage(platform::Stream& stream, std::uint32_t size, int& code) {
  return LoadImageWith([&](std::uint8_t* out, std::uint32_t n) { return ReadExactly(stream, out, n); }, size, code);
}

std::uint32_t BlockArrayRef::LoadImageFromFile(std::istream& file, std::uint32_t size, int& code) {
  return LoadImageWith(
      [&](std::uint8_t* out, std::uint32_t n) {
        file.read(reinterpret_cast<char*>(out), n);
        // gcount tells how much the last read delivered, so an early end of the file shows up as a
        // short image.
        return file.gcount() == static_cast<std::streamsize>(n) ? kOk : kShortImage;
      },
      size, code);
}

std::uint32_t BlockArrayRef::SaveImage(platform::Stream& stream, int& code) const {
  // Preset for the plain return 0 exits below, which all mean that the block could not be read or
  // measured.
  code = kUnreadableBlock;
  if (!block_) return 0;
  if (count_ == 0) {
    code = kNothingToWrite;
    return 0;
  }
  if (block_->Count() < kCountBytes) return 0;
  std::uint8_t piece[kImagePiece];
  PutLE16(piece, count_);
  int written = WriteExactly(stream, piece, kCountBytes);
  std::uint64_t total = kCountBytes;
  for (std::uint16_t i = 0; i < count_ && written == kOk; ++i) {
    Entry entry;
    if (!ReadEntry(i, entry)) return 0;
    EncodeEntry(piece, entry.elementSize, entry.offset, entry.length);
    written = WriteExactly(stream, piece, kEntryBytes);
    total += kEntryBytes;
  }
  // The rest is copied up to the block's end without regard to which array owns it, so bytes no
  // entry covers are saved too.
  std::size_t at = kCountBytes + std::size_t{kEntryBytes} * count_;
  while (written == kOk && at < block_->Count()) {
    const std::size_t n = std::min<std::size_t>(block_->Count() - at, kImagePiece);
    if (block_->Read(at, n, piece) != n) return 0;
    written = WriteExactly(stream, piece, static_cast<std::uint32_t>(n));
    at += n;
    total += n;
  }
  if (written != kOk) {
    code = written;
    return 0;
  }
  if (total > kLargestLength) return 0;
  code = kOk;
  return static_cast<std::uint32_t>(total);
}

// Reads just the headers and seeks over the bodies. For n = 2 with a short entry and then a long
// one, the position is 6 + 4 + 22 = 32. Entry n itself is not read, so success does not prove that
// it exists.
int SkipListEntries(platform::Stream& stream, std::uint32_t n, std::uint64_t* position) {
  if (platform::Failed(stream.Seek(kListStart, platform::SeekOrigin::Set))) return 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    std::uint8_t head[2];
    if (ReadExactly(stream, head, sizeof head) != BlockArrayRef::kOk) return 0;
    const std::int64_t body = (GetLE16(head) & kShortEntryBit) ? kShortEntryBody : kLongEntryBody;
    if (platform::Failed(stream.Seek(body, platform::SeekOrigin::Current))) return 0;
  }
  std::uint64_t at = 0;
  // A seek by 0 moves nothing and reports the current position.
  if (platform::Failed(stream.Seek(0, platform::SeekOrigin::Current, &at))) return 0;
  if (position) *position = at;
  return 1;
}

}  // namespace mavo::ovmavo

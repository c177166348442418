#include "editor-control/textstore/streams/block_array_ref.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kCountBytes = BlockArrayRef::kCountSize;
constexpr std::uint32_t kEntryBytes = BlockArrayRef::kEntrySize;
constexpr std::uint32_t kImagePiece = 256;

// kOk, the mapped stream error, or kShortImage when fewer bytes came.
int ReadExactly(platform::Stream& stream, std::uint8_t* out, std::uint32_t count) {
  std::uint32_t got = 0;
  const platform::HRESULT hr = stream.Read(out, count, &got);
  if (platform::Failed(hr)) return MapStorageResult(hr);
  return got == count ? BlockArrayRef::kOk : BlockArrayRef::kShortImage;
}

}  // namespace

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

platform::MovableBlock* BlockArrayRef::Detach() {
  platform::MovableBlock* block = block_;
  block_ = nullptr;
  count_ = 0;
  return block;
}

bool BlockArrayRef::Locate(std::uint16_t i, Entry& entry, std::uint64_t& first) const {
  if (!block_ || i >= count_) return false;
  std::uint8_t raw[kEntryBytes];
  if (block_->Read(kCountBytes + std::size_t{kEntryBytes} * i, kEntryBytes, raw) != kEntryBytes) return false;
  entry = {GetLE16(raw), GetLE32(raw + 2), GetLE32(raw + 6)};
  if (entry.elementSize == 0) return false;
  first = kCountBytes + std::uint64_t{kEntryBytes} * count_ + entry.offset;
  return first + entry.length <= block_->Count();
}

bool BlockArrayRef::Exists(std::uint16_t i) const {
  Entry entry;
  std::uint64_t first = 0;
  return Locate(i, entry, first);
}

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

std::uint32_t BlockArrayRef::ReadBytes(std::uint16_t i, std::uint32_t start, std::uint32_t count,
                                       std::uint8_t* out) const {
  Entry entry;
  std::uint64_t first = 0;
  if (count == 0 || !Locate(i, entry, first) || start >= entry.length) return 0;
  const std::uint32_t n = std::min(count, entry.length - start);
  return static_cast<std::uint32_t>(block_->Read(first + start, n, out));
}

std::unique_ptr<platform::MovableBlock> BlockArrayRef::CopyImage(std::span<const std::uint8_t> image) {
  auto block = platform::MovableBlock::Create(1);
  if (!block || (!image.empty() && !block->Insert(0, image.size(), image.data()))) return nullptr;
  return block;
}

std::uint32_t BlockArrayRef::LoadImage(platform::Stream& stream, std::uint32_t size, int& code) {
  code = kShortImage;
  if (!block_) return 0;
  block_->Empty();
  count_ = 0;
  const auto fail = [&](int failure) {
    block_->Empty();
    count_ = 0;
    code = failure;
    return 0u;
  };
  if (size < kCountBytes) return fail(kShortImage);
  std::uint8_t piece[kImagePiece];
  int read = ReadExactly(stream, piece, kCountBytes);
  if (read != kOk) return fail(read);
  const std::uint16_t count = GetLE16(piece);
  if (!block_->Insert(0, kCountBytes, piece)) return fail(kNoMemory);
  std::uint32_t left = size - kCountBytes;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (left < kEntryBytes) return fail(kShortImage);
    read = ReadExactly(stream, piece, kEntryBytes);
    if (read != kOk) return fail(read);
    std::uint8_t entry[kEntryBytes];
    PutLE16(entry, GetLE16(piece));
    PutLE32(entry + 2, GetLE32(piece + 2));
    PutLE32(entry + 6, GetLE32(piece + 6));
    if (!block_->Insert(block_->Count(), kEntryBytes, entry)) return fail(kNoMemory);
    left -= kEntryBytes;
  }
  while (left > 0) {
    const std::uint32_t n = std::min(left, kImagePiece);
    read = ReadExactly(stream, piece, n);
    if (read != kOk) return fail(read);
    if (!block_->Insert(block_->Count(), n, piece)) return fail(kNoMemory);
    left -= n;
  }
  count_ = count;
  code = kOk;
  return size;
}

}  // namespace mavo::ovmavo

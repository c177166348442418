/*
 * Turns 16- and 32-bit values into big-endian bytes inside a movable block and back again. Writers
 * encode into a small buffer and pass it to Put, readers fetch through Get and then decode, and
 * both move the one shared position. Create must come first, since the other transfers answer 0
 * without a block. A typical image is written value by value, patched with the Overwrite calls and
 * sent out by CopyToStream; LoadFromStream goes the other way and rewinds for reading.
 */
#include "editor-control/textstore/block_stream.h"

#include "editor-control/textstore/byte_stream.h"
#include "platform/memory/movable_block.h"

#include <new>
#include <vector>

namespace mavo::ovmavo {
namespace {

void PutBE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
// High half first: 0x12345678 is stored as 12 34 56 78 on any machine.
void PutBE32(std::uint8_t* p, std::uint32_t v) {
  PutBE16(p, static_cast<std::uint16_t>(v >> 16));
  PutBE16(p + 2, static_cast<std::uint16_t>(v));
}
std::uint16_t GetBE16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t GetBE32(const std::uint8_t* p) {
  // The cast comes before the shift because a 16-bit value promotes to int, where a set top bit
  // would be moved into the sign.
  return (static_cast<std::uint32_t>(GetBE16(p)) << 16) | GetBE16(p + 2);
}

}  // namespace

CBlockStream::CBlockStream() = default;
// Defined here, where MovableBlock is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CBlockStream::~CBlockStream() = default;

int CBlockStream::Create() {
  block_ = platform::MovableBlock::Create(1);
  length_ = position_ = 0;
  return block_ ? 1 : 0;
}

void CBlockStream::Free() {
  block_.reset();
  length_ = position_ = 0;
}

// Inserts and never replaces: writing 2 bytes at position 0 of a 10-byte stream moves the old
// bytes back and makes the length 12. Position and length change only after the insertion
// succeeds.
int CBlockStream::Put(const std::uint8_t* bytes, std::size_t n) {
  if (!block_ || !block_->Insert(position_, n, bytes)) return 0;
  position_ += static_cast<std::uint32_t>(n);
  length_ += static_cast<std::uint32_t>(n);
  return 1;
}

// A short read answers 0 and leaves the position where it was, so the same read can be tried
// again.
int CBlockStream::Get(std::uint8_t* bytes, std::size_t n) {
  if (!block_ || block_->Read(position_, n, bytes) != n) return 0;
  position_ += static_cast<std::uint32_t>(n);
  return 1;
}

int CBlockStream::WriteByte(std::uint8_t v) { return Put(&v, 1); }

int CBlockStream::Write16(std::uint16_t v) {
  std::uint8_t b[2];
  PutBE16(b, v);
  return Put(b, 2);
}

int CBlockStream::Write32(std::uint32_t v) {
  std::uint8_t b[4];
  PutBE32(b, v);
  return Put(b, 4);
}

// The whole array goes in as one insertion, so a failure leaves no partial array behind. With n of
// 0, a null pointer is accepted and only the block is required.
int CBlockStream::Write16Array(const std::uint16_t* v, std::size_t n) {
  if (!v && n > 0) return 0;
  std::vector<std::uint8_t> b(2 * n);
  for (std::size_t i = 0; i < n; ++i) PutBE16(b.data() + 2 * i, v[i]);
  return n == 0 ? (block_ ? 1 : 0) : Put(b.data(), b.size());
}

int CBlockStream::Write16Pair(std::uint16_t a, std::uint16_t b) {
  std::uint8_t bytes[4];
  PutBE16(bytes, a);
  PutBE16(bytes + 2, b);
  return Put(bytes, 4);
}

int CBlockStream::Write16And32(std::uint16_t a, std::uint32_t b) {
  std::uint8_t bytes[6];
  PutBE16(bytes, a);
  PutBE32(bytes + 2, b);
  return Put(bytes, 6);
}

int CBlockStream::ReadByte(std::uint8_t& v) { return Get(&v, 1); }

int CBlockStream::Read16(std::uint16_t& v) {
  std::uint8_t b[2];
  if (!Get(b, 2)) return 0;
  v = GetBE16(b);
  return 1;
}

int CBlockStream::Read32(std::uint32_t& v) {
  std::uint8_t b[4];
  if (!Get(b, 4)) return 0;
  v = GetBE32(b);
  return 1;
}

int CBlockStream::Read16Array(std::uint16_t* v, std::size_t n) {
  std::vector<std::uint8_t> b(2 * n);
  if (n == 0) return block_ ? 1 : 0;
  // The caller's array is filled only after all the bytes have arrived; on failure it keeps its
  // old values.
  if (!v || !Get(b.data(), b.size())) return 0;
  for (std::size_t i = 0; i < n; ++i) v[i] = GetBE16(b.data() + 2 * i);
  return 1;
}

int CBlockStream::Read16Pair(std::uint16_t& a, std::uint16_t& b) {
  std::uint8_t bytes[4];
  if (!Get(bytes, 4)) return 0;
  a = GetBE16(bytes);
  b = GetBE16(bytes + 2);
  return 1;
}

int CBlockStream::Read16And32(std::uint16_t& a, std::uint32_t& b) {
  std::uint8_t bytes[6];
  if (!Get(bytes, 6)) return 0;
  a = GetBE16(bytes);
  b = GetBE32(bytes + 2);
  return 1;
}

int CBlockStream::Overwrite16Array(std::uint32_t offset, const std::uint16_t* v, std::size_t n) {
  // The offset is tested first so that length_ - offset cannot wrap below zero. With length 10 and
  // offset 6, two values fit exactly and three are refused. The position does not move.
  if (!block_ || !v || offset > length_ || 2 * n > length_ - offset) return 0;
  std::vector<std::uint8_t> b(2 * n);
  for (std::size_t i = 0; i < n; ++i) PutBE16(b.data() + 2 * i, v[i]);
  return block_->Overwrite(offset, b.size(), b.data()) ? 1 : 0;
}

int CBlockStream::Overwrite32Array(std::uint32_t offset, const std::uint32_t* v, std::size_t n) {
  if (!block_ || !v || offset > length_ || 4 * n > length_ - offset) return 0;
  std::vector<std::uint8_t> b(4 * n);
  for (std::size_t i = 0; i < n; ++i) PutBE32(b.data() + 4 * i, v[i]);
  return block_->Overwrite(offset, b.size(), b.data()) ? 1 : 0;
}

// Copies from the start whatever the position is. An empty stream answers 0, the same as a
// failure.
std::uint32_t CBlockStream::CopyToStream(ByteStream& stream, bool emptyAfter) {
  if (!block_) return 0;
  std::vector<std::uint8_t> bytes(length_);
  if (block_->Read(0, length_, bytes.data()) != length_) return 0;
  if (stream.Write(bytes.data(), bytes.size()) != bytes.size()) return 0;
  // Reached only after a full write, so a failed copy keeps the content.
  if (emptyAfter) {
    block_->Empty();
    length_ = position_ = 0;
  }
  return static_cast<std::uint32_t>(bytes.size());
}

std::uint32_t CBlockStream::LoadFromStream(ByteStream& stream, std::uint32_t n) {
  if (!block_ || n == 0) return 0;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(n);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // A short stream leaves the block as it was rather than padding it.
  if (stream.Read(bytes.data(), n) != n) return 0;
  // Inserted ahead of what the block holds: loading 6 bytes over 4 old ones leaves 10 in the block
  // and a length of 6.
  if (!block_->Insert(0, n, bytes.data())) return 0;
  // The loaded section is what is read from now on; bytes already in the
  // block stay behind it, outside the length.
  length_ = n;
  position_ = 0;
  return n;
}

}  // namespace mavo::ovmavo

/*
 * Moves big-endian values between a caller's buffer and native types. Each Put or Get first asks
 * Room or Have for its bytes, then copies and advances the position, so a refused call transfers
 * nothing. Callers can therefore run a series of writes and test Ok() once at the end.
 */
#include "editor-control/attributes/big_endian_cursor.h"

#include <algorithm>

#include "editor-control/common/byte_order.h"

namespace mavo::ovmavo {

bool BigEndianWriter::Room(std::size_t count) {
  // Subtracting from the size keeps a huge count from wrapping, as pos_ + count could. After a
  // PutU32 refused with 3 bytes left, a PutU8 is refused too, so no later value lands in the
  // failed one's place.
  if (ok_ && count <= buffer_.size() - pos_) return true;
  ok_ = false;
  return false;
}

void BigEndianWriter::PutU8(std::uint8_t v) {
  if (!Room(1)) return;
  buffer_[pos_++] = v;
}

void BigEndianWriter::PutU16(std::uint16_t v) {
  if (!Room(2)) return;
  PatchU16(pos_, v);
  pos_ += 2;
}

void BigEndianWriter::PutU32(std::uint32_t v) {
  if (!Room(4)) return;
  PutUInt32BE(buffer_.data() + pos_, v);
  pos_ += 4;
}

void BigEndianWriter::PutBytes(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0 || !Room(count)) return;
  std::copy_n(bytes, count, buffer_.data() + pos_);
  pos_ += count;
}

void BigEndianWriter::PutUnits(const char16_t* units, std::size_t count) {
  if (count == 0 || !Room(2 * count)) return;
  UnitsToBytesBE(buffer_.data() + pos_, units, count);
  pos_ += 2 * count;
}

// On failure this still answers the current position, so the offset alone does not prove that the
// bytes were reserved; Ok() does.
std::size_t BigEndianWriter::Reserve(std::size_t count) {
  const std::size_t at = pos_;
  if (!Room(count)) return at;
  std::fill_n(buffer_.data() + pos_, count, std::uint8_t{0});
  pos_ += count;
  return at;
}

void BigEndianWriter::PatchU8(std::size_t offset, std::uint8_t v) {
  if (offset < buffer_.size()) buffer_[offset] = v;
}

// Patching is checked against the whole buffer, not pos_, and changes neither pos_ nor ok_. 0x1234
// is stored as 12 34.
void BigEndianWriter::PatchU16(std::size_t offset, std::uint16_t v) {
  if (offset + 2 > buffer_.size()) return;
  buffer_[offset] = static_cast<std::uint8_t>(v >> 8);
  buffer_[offset + 1] = static_cast<std::uint8_t>(v);
}

bool BigEndianReader::Have(std::size_t count) {
  if (ok_ && count <= Remaining()) return true;
  ok_ = false;
  return false;
}

bool BigEndianReader::GetU8(std::uint8_t& v) {
  if (!Have(1)) return false;
  v = bytes_[pos_++];
  return true;
}

bool BigEndianReader::GetU16(std::uint16_t& v) {
  if (!Have(2)) return false;
  v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
  pos_ += 2;
  return true;
}

bool BigEndianReader::GetU32(std::uint32_t& v) {
  if (!Have(4)) return false;
  GetUInt32BE(v, bytes_.data() + pos_);
  pos_ += 4;
  return true;
}

bool BigEndianReader::GetBytes(std::uint8_t* out, std::size_t count) {
  if (!Have(count)) return false;
  std::copy_n(bytes_.data() + pos_, count, out);
  pos_ += count;
  return true;
}

// The count is in 16-bit units, two bytes each. A count of 0 succeeds unless the reader has
// already failed.
bool BigEndianReader::GetUnits(char16_t* out, std::size_t count) {
  if (!Have(2 * count)) return false;
  if (count != 0) BytesToUnitsBE(out, bytes_.data() + pos_, count);
  pos_ += 2 * count;
  return true;
}

bool BigEndianReader::Skip(std::size_t count) {
  if (!Have(count)) return false;
  pos_ += count;
  return true;
}

}  // namespace mavo::ovmavo

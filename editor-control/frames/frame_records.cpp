/*
 * Packs fields into a byte buffer as big-endian values and moves whole records to and from a
 * stream. A writer adds fields and then calls WriteRecord, which puts tag and length in front and
 * empties the buffer for the next record. A reader loads one record and takes its fields in the
 * same order from a moving position. Writing reports failure by throwing FrameStreamFailure,
 * reading by returning false.
 */
#include "editor-control/frames/frame_records.h"

#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

bool ReadExact(platform::Stream& stream, void* out, std::size_t n) {
  std::uint32_t done = 0;
  // A call that succeeds but delivers fewer bytes still counts as failure; zero bytes succeed
  // without touching the stream.
  return n == 0 || (platform::Succeeded(StreamRead(stream, out, static_cast<std::uint32_t>(n), &done)) && done == n);
}

void WriteExact(platform::Stream& stream, const void* data, std::size_t n) {
  std::uint32_t done = 0;
  if (n != 0 && (!platform::Succeeded(StreamWrite(stream, data, static_cast<std::uint32_t>(n), &done)) || done != n)) {
    throw FrameStreamFailure{};
  }
}

}  // namespace

void FrameRecordBuffer::Room(std::size_t n) {
  // Checked before anything is added, so a refused field leaves the buffer unchanged. The capacity
  // limits writing only: ReadRaw takes whatever length it is given.
  if (data_.size() + n > capacity_) throw FrameStreamFailure{};
}

void FrameRecordBuffer::WriteByte(std::uint8_t v) {
  Room(1);
  data_.push_back(v);
}

void FrameRecordBuffer::WriteInt16(std::int16_t v) {
  Room(2);
  // Shifting the unsigned form keeps the bit pattern: -2 becomes 0xFFFE and goes out as FF FE.
  const auto u = static_cast<std::uint16_t>(v);
  data_.push_back(static_cast<std::uint8_t>(u >> 8));
  data_.push_back(static_cast<std::uint8_t>(u));
}

void FrameRecordBuffer::WriteInt32(std::int32_t v) {
  Room(4);
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) data_.push_back(static_cast<std::uint8_t>(u >> shift));
}

void FrameRecordBuffer::WriteUnits(std::u16string_view units) {
  // Room for the whole text is checked first, so a text that does not fit is not half written.
  Room(2 * units.size());
  for (char16_t c : units) WriteInt16(static_cast<std::int16_t>(c));
}

void FrameRecordBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
  Room(bytes.size());
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

std::size_t FrameRecordBuffer::WriteRecord(platform::Stream& stream, std::uint16_t tag) {
  // The header has 16 bits for the length, so a longer record is refused before any byte reaches
  // the stream.
  if (data_.size() > 0xFFFF) throw FrameStreamFailure{};
  const std::uint8_t head[4] = {static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(tag),
                                static_cast<std::uint8_t>(data_.size() >> 8), static_cast<std::uint8_t>(data_.size())};
  WriteExact(stream, head, sizeof head);
  const std::size_t n = WriteRaw(stream);
  // An empty record still returns 4, the size of its header.
  return n + sizeof head;
}

std::size_t FrameRecordBuffer::WriteRaw(platform::Stream& stream) {
  WriteExact(stream, data_.data(), data_.size());
  const std::size_t n = data_.size();
  // Emptied only after a complete write; this is what lets one buffer serve several records in a
  // row.
  data_.clear();
  at_ = 0;
  return n;
}

bool FrameRecordBuffer::ReadRecord(platform::Stream& stream, std::uint16_t& tag) {
  std::uint8_t head[4] = {};
  if (!ReadExact(stream, head, sizeof head)) return false;
  // The high byte comes first: 07 01 reads as 0x0701, which is 1793.
  tag = static_cast<std::uint16_t>(head[0] << 8 | head[1]);
  return ReadRaw(stream, static_cast<std::size_t>(head[2] << 8 | head[3]));
}

bool FrameRecordBuffer::ReadRaw(platform::Stream& stream, std::size_t n) {
  // Replaces the previous record and starts again at its first byte. After a failed read the
  // buffer is empty, so later field reads fail too.
  data_.assign(n, 0);
  at_ = 0;
  if (ReadExact(stream, data_.data(), n)) return true;
  data_.clear();
  return false;
}

bool FrameRecordBuffer::ReadByte(std::uint8_t& v) {
  if (Remaining() < 1) return false;
  v = data_[at_++];
  return true;
}

bool FrameRecordBuffer::ReadInt16(std::int16_t& v) {
  // A refused read leaves both the value and the position as they were.
  if (Remaining() < 2) return false;
  v = static_cast<std::int16_t>(data_[at_] << 8 | data_[at_ + 1]);
  at_ += 2;
  return true;
}

bool FrameRecordBuffer::ReadInt32(std::int32_t& v) {
  if (Remaining() < 4) return false;
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u = u << 8 | data_[at_ + i];
  v = static_cast<std::int32_t>(u);
  at_ += 4;
  return true;
}

bool FrameRecordBuffer::ReadUnits(std::size_t n, std::u16string& out) {
  // Halving what remains avoids 2 * n, which could wrap for a very large n.
  if (Remaining() / 2 < n) return false;
  out.clear();
  for (std::size_t i = 0; i < n; ++i) {
    std::int16_t unit = 0;
    static_cast<void>(ReadInt16(unit));  // within the length checked above
    out.push_back(static_cast<char16_t>(unit));
  }
  return true;
}

bool FrameRecordBuffer::ReadBytes(std::size_t n, std::vector<std::uint8_t>& out) {
  if (Remaining() < n) return false;
  out.assign(data_.begin() + static_cast<std::ptrdiff_t>(at_), data_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
  at_ += n;
  return true;
}

void FrameRecordBuffer::WriteCountedString(const std::optional<std::u16string>& text) {
  // Count 0 stands for a missing text. A present but empty one is written as count 1 and a 0, so
  // the two stay distinct when read back.
  if (!text) {
    WriteInt16(0);
    return;
  }
  // The count includes the terminating 0, so the longest text that can be written has 65534 units.
  if (text->size() + 1 > 0xFFFF) throw FrameStreamFailure{};
  WriteInt16(static_cast<std::int16_t>(text->size() + 1));
  WriteUnits(*text);
  WriteInt16(0);
}

bool FrameRecordBuffer::ReadCountedString(std::optional<std::u16string>& text) {
  std::int16_t word = 0;
  if (!ReadInt16(word)) return false;
  // Taken as unsigned, since a count above 32767 comes out of ReadInt16 negative.
  const auto count = static_cast<std::uint16_t>(word);
  if (count == 0) {
    text.reset();
    return true;
  }
  std::u16string units;
  if (!ReadUnits(count, units)) return false;
  // The count holds the terminating 0; text stops at the first 0.
  const std::size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  text = std::move(units);
  return true;
}

void WriteVersionRecord(platform::Stream& stream, std::uint16_t major) {
  FrameRecordBuffer record;
  record.WriteInt16(static_cast<std::int16_t>(major));
  record.WriteInt16(1);
  record.WriteRecord(stream, kVersionTag);
}

bool ReadVersionRecord(platform::Stream& stream, std::uint16_t& major) {
  major = 0;
  FrameRecordBuffer record;
  std::uint16_t tag = 0;
  std::int16_t word = 0;
  if (record.ReadRecord(stream, tag) && tag == kVersionTag && record.ReadInt16(word)) {
    major = static_cast<std::uint16_t>(word);
    return true;
  }
  // Without a version record in front, the bytes just read belong to the next reader. Going back
  // to the start hands them over, and major stays 0.
  return platform::Succeeded(stream.Seek(0, platform::SeekOrigin::Set));
}

void WriteEndRecord(platform::Stream& stream) {
  FrameRecordBuffer record;
  record.WriteRecord(stream, kEndTag);
}

}  // namespace mavo::ovmavo

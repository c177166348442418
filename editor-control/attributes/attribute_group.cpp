/*
 * Reads and writes tagged groups of big-endian data in which only the fields that are set take up
 * space. A writer reserves the header, collects presence bits and values, and patches tag and
 * length in Finish, or removes the group if it holds nothing. The reader must make the same
 * sequence of Pair, Flags, bit and value calls, since nothing in the data names a field. Bytes it
 * does not consume are kept under the group's tag, and the writer appends them again, so unknown
 * trailing fields survive a round trip.
 */
#include "editor-control/attributes/attribute_group.h"

#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"

namespace mavo::ovmavo {

// Defaulted here, after the list headers, so that destruction and moves are compiled where the
// list types are complete.
GroupListSlots::GroupListSlots() = default;
GroupListSlots::~GroupListSlots() = default;
GroupListSlots::GroupListSlots(GroupListSlots&&) noexcept = default;
GroupListSlots& GroupListSlots::operator=(GroupListSlots&&) noexcept = default;

int ReadGroupHeader(GroupHeader& header, BigEndianReader& in) {
  return in.GetU16(header.tag) && in.GetU16(header.length) ? 1 : 0;
}

int WriteGroupHeader(BigEndianWriter& out, const GroupHeader& header) {
  out.PutU16(header.tag);
  out.PutU16(header.length);
  return out.Ok() ? 1 : 0;
}

int WriteEndGroup(BigEndianWriter& out) { return WriteGroupHeader(out, GroupHeader{kEndGroupTag, 0}); }

// Remembers where the group begins, because Finish either patches the header there or rewinds to
// it.
DeltaGroupWriter::DeltaGroupWriter(BigEndianWriter& out, std::uint16_t tag)
    : out_(out), tag_(tag), start_(out.Position()) {
  out_.Reserve(kGroupHeaderSize);
}

// Reserves a presence byte followed by a value byte. They hold eight switches, so a ninth needs
// another Pair.
void DeltaGroupWriter::Pair() {
  pairPos_ = out_.Reserve(2);
  pairBit_ = 0;
  pairPresence_ = 0;
  pairValues_ = 0;
}

void DeltaGroupWriter::Flags() {
  flagPos_ = out_.Reserve(1);
  flagBit_ = 0;
  flags_ = 0;
}

// Returns its argument so that a caller can write the value only when the bit is set. Bits fill
// from the lowest: true, false, true gives 5.
bool DeltaGroupWriter::Bit(bool set) {
  if (set) {
    flags_ = static_cast<std::uint8_t>(flags_ | (1u << flagBit_));
    out_.PatchU8(flagPos_, flags_);
    any_ = true;
  }
  ++flagBit_;
  return set;
}

// An absent switch still uses up its position, or later switches would be read from the wrong bit.
// On, absent, off gives presence 5 and values 1.
void DeltaGroupWriter::SwitchBit(bool present, bool value) {
  const auto bit = static_cast<std::uint8_t>(1u << pairBit_++);
  if (!present) return;
  any_ = true;
  pairPresence_ = static_cast<std::uint8_t>(pairPresence_ | bit);
  if (value) pairValues_ = static_cast<std::uint8_t>(pairValues_ | bit);
  out_.PatchU8(pairPos_, pairPresence_);
  out_.PatchU8(pairPos_ + 1, pairValues_);
}

// Does not mark the group as used; only a set bit or a present switch does. A value written
// without either is rewound with the group unless Finish is forced or has a tail.
void DeltaGroupWriter::PutValue(std::uint32_t value, ValueWidth width) {
  switch (width) {
    case ValueWidth::k1:
      out_.PutU8(static_cast<std::uint8_t>(value));
      break;
    case ValueWidth::k4:
      out_.PutU32(value);
      break;
    case ValueWidth::k2UnsetZero:
    case ValueWidth::k2UnsetSigned:
      // 0xFFFF stands for unset in these two widths, so -1 also reads back as unset.
      out_.PutU16(value == static_cast<std::uint32_t>(kUnsetInt) ? 0xFFFF : static_cast<std::uint16_t>(value));
      break;
    default:
      out_.PutU16(static_cast<std::uint16_t>(value));
      break;
  }
}

// An empty group succeeds with size 0 and leaves no bytes behind. A failure also answers size 0,
// but what was written stays in the output.
int DeltaGroupWriter::Finish(const CKeyedBlobList* tails, std::size_t& size, bool force) {
  size = 0;
  auto tail = tails ? tails->Bytes(tag_) : std::span<const std::uint8_t>();
  if (!any_ && tail.empty() && !force) {
    out_.Rewind(start_);
    return out_.Ok() ? 1 : 0;
  }
  out_.PutBytes(tail.data(), tail.size());
  // The length leaves out the header while size includes it: a pair, a one-byte value and a
  // three-byte tail give length 6 and size 10. The limit is checked before the length is narrowed
  // to 16 bits.
  const std::size_t length = out_.Position() - start_ - kGroupHeaderSize;
  if (!out_.Ok() || length > kMaxGroupPayload) return 0;
  out_.PatchU16(start_, tag_);
  out_.PatchU16(start_ + 2, static_cast<std::uint16_t>(length));
  size = out_.Position() - start_;
  return 1;
}

DeltaGroupReader::DeltaGroupReader(std::span<const std::uint8_t> payload, std::uint16_t tag, int version)
    : in_(payload), payload_(payload), tag_(tag), version_(version) {}

void DeltaGroupReader::Pair() {
  presence_ = 0;
  values_ = 0;
  static_cast<void>(in_.GetU8(presence_));  // a short group stays unset; Finish answers the reader's state
  static_cast<void>(in_.GetU8(values_));  // a short group stays unset; Finish answers the reader's state
  pairBit_ = 0;
}

void DeltaGroupReader::Flags() {
  flags_ = 0;
  static_cast<void>(in_.GetU8(flags_));  // a short group stays unset; Finish answers the reader's state
  flagBit_ = 0;
}

// Ignores its argument and answers from the stored byte; after a failed read every bit is false.
bool DeltaGroupReader::Bit(bool) {
  const bool set = in_.Ok() && ((flags_ >> flagBit_) & 1) != 0;
  ++flagBit_;
  return set;
}

// Leaves value untouched when the switch is absent, so the caller's default stands.
bool DeltaGroupReader::NextSwitch(bool& value) {
  const int bit = pairBit_++;
  if (!in_.Ok() || ((presence_ >> bit) & 1) == 0) return false;
  value = ((values_ >> bit) & 1) != 0;
  return true;
}

bool DeltaGroupReader::GetValue(std::int64_t& value, ValueWidth width) {
  std::uint8_t b = 0;
  std::uint16_t h = 0;
  std::uint32_t w = 0;
  switch (width) {
    case ValueWidth::k1:
      if (!in_.GetU8(b)) return false;
      value = b;
      return true;
    case ValueWidth::k4:
      if (!in_.GetU32(w)) return false;
      value = static_cast<std::int32_t>(w);
      return true;
    default:
      break;
  }
  if (!in_.GetU16(h)) return false;
  // The width decides what 0xFFFF means: unset for the two unset widths, -1 for k2Signed, and
  // 65535 for the remaining two-byte form.
  if ((width == ValueWidth::k2UnsetZero || width == ValueWidth::k2UnsetSigned) && h == 0xFFFF) {
    value = kUnsetInt;
  } else if (width == ValueWidth::k2Signed || width == ValueWidth::k2UnsetSigned) {
    value = static_cast<std::int16_t>(h);
  } else {
    value = h;
  }
  return true;
}

// The whole payload counts as consumed even on failure, so the caller can step to the next group.
// Without a tail slot, leftover bytes are dropped.
int DeltaGroupReader::Finish(std::unique_ptr<CKeyedBlobList>* tailSlot, std::size_t& consumed) {
  consumed = payload_.size();
  if (!in_.Ok()) return 0;
  if (in_.Remaining() == 0 || !tailSlot) return 1;
  std::uint32_t kept = 0;
  return KeepUnknownGroup(payload_.subspan(in_.Position()), *tailSlot, tag_, kept);
}

std::size_t EncodeStyleName(BigEndianWriter& out, std::u16string_view name) {
  const std::size_t start = out.Position();
  if (name.size() + 1 > kMaxGroupPayload) return 0;
  // The stored count includes the terminator: "AB" is written as 3, two units and a zero, 8 bytes
  // in all.
  out.PutU16(static_cast<std::uint16_t>(name.size() + 1));
  out.PutUnits(name.data(), name.size());
  out.PutU16(0);
  return out.Ok() ? out.Position() - start : 0;
}

int DecodeStyleName(BigEndianReader& in, std::size_t capacity, std::u16string& name, std::size_t& size) {
  size = 0;
  std::uint16_t count = 0;
  // A count of zero is refused because the terminator is always counted. The size check comes
  // before the allocation and makes the later read certain to succeed.
  if (!in.GetU16(count) || count == 0 || count > capacity || in.Remaining() < 2u * count) {
    return kGroupReadError;
  }
  std::u16string units(count, u'\0');
  static_cast<void>(in.GetUnits(units.data(), count));  // the length was checked against what remains
  // Copies up to the first zero unit, while size still covers every stored unit.
  name.assign(units.c_str());
  size = 2 + 2u * count;
  return 1;
}

}  // namespace mavo::ovmavo

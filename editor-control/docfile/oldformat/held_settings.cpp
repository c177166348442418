/*
 * Keeps sixteen records by a table whose row number is both the record's bit in mask_ and its slot
 * in records_. Calls that take an id turn it into that bit through BitOf. Set and Read fill a slot
 * and then raise its bit, while Get and Write test the bit before they use the slot, so a slot's
 * contents count only while its bit is up. The slots exist from construction on, each with the
 * layout of its row.
 */
#include "editor-control/docfile/oldformat/held_settings.h"

#include <array>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

struct HeldKind {
  std::uint16_t id;
  FixedLayoutId layout;
  bool optional;
};

// The order of the rows is the bit numbering that Mask() gives out: 0x3071 is row 6, so its mask
// bit is 0x40. A row moved or put in between renumbers the bits after it. The second character-set
// group shares the layouts of the first.
constexpr std::array<HeldKind, HeldSettings::kCount> kHeld = {{
    {0x3061, FixedLayoutId::kPaper3061, false},
    {0x3062, FixedLayoutId::kPageFormat3062, false},
    {0x3069, FixedLayoutId::kSettings3069, false},
    {0x306A, FixedLayoutId::kSettings306A, false},
    {0x306B, FixedLayoutId::kSettings306B, false},
    {0x306C, FixedLayoutId::kSettings306C, false},
    {0x3071, FixedLayoutId::kCharSetHead3071, false},
    {0x3072, FixedLayoutId::kCharSetStrings3072, true},
    {0x3073, FixedLayoutId::kCharSetHead3071, false},
    {0x3074, FixedLayoutId::kCharSetStrings3072, true},
    {0x3079, FixedLayoutId::kSettings3079, false},
    {0x3081, FixedLayoutId::kLineBreakSets3081, false},
    {0x30B9, FixedLayoutId::kLinePitches30B9, false},
    {0x30C1, FixedLayoutId::kPositions30C1, false},
    {0x30C2, FixedLayoutId::kPositions30C2, false},
    {0x3141, FixedLayoutId::kSettings3141, false},
}};
constexpr std::uint16_t kVersion4Only = 0x3079;

}  // namespace

HeldSettings::HeldSettings() {
  records_.reserve(kCount);
  for (const HeldKind& kind : kHeld) records_.emplace_back(kind.layout);
}

void HeldSettings::Clear() {
  mask_ = 0;
  // The slots are rebuilt as well, which drops the old values and keeps each slot on its row's
  // layout.
  for (int bit = 0; bit < kCount; ++bit) records_[bit] = FixedRecord(kHeld[bit].layout);
}

int HeldSettings::BitOf(std::uint16_t id) {
  for (int bit = 0; bit < kCount; ++bit) {
    if (kHeld[bit].id == id) return bit;
  }
  return -1;
}

std::uint16_t HeldSettings::IdOfBit(int bit) { return bit >= 0 && bit < kCount ? kHeld[bit].id : 0; }

FixedLayoutId HeldSettings::LayoutOf(std::uint16_t id) {
  const int bit = BitOf(id);
  return bit < 0 ? FixedLayoutId::kCount : kHeld[bit].layout;
}

const FixedRecord* HeldSettings::Get(std::uint16_t id) const {
  const int bit = BitOf(id);
  return bit >= 0 && (mask_ & (1u << bit)) ? &records_[bit] : nullptr;
}

bool HeldSettings::Set(std::uint16_t id, const FixedRecord& record) {
  const int bit = BitOf(id);
  // record.Id() is a layout and not a record id, so a head set under 0x3071 can be set under
  // 0x3073 too.
  if (bit < 0 || record.Id() != kHeld[bit].layout) return false;
  records_[bit] = record;
  mask_ |= 1u << bit;
  return true;
}

bool HeldSettings::SetCharSetGroup(bool second, const FixedRecord& head, const FixedRecord* strings) {
  const std::uint16_t headId = second ? 0x3073 : 0x3071;
  if (!Set(headId, head)) return false;
  return !strings || Set(static_cast<std::uint16_t>(headId + 1), *strings);
}

bool HeldSettings::GetCharSetGroup(bool second, const FixedRecord*& head, const FixedRecord*& strings) const {
  const std::uint16_t headId = second ? 0x3073 : 0x3071;
  head = Get(headId);
  // Strings held without their head are not reported.
  strings = head ? Get(static_cast<std::uint16_t>(headId + 1)) : nullptr;
  return head != nullptr;
}

void HeldSettings::Read(std::uint16_t id, RecordStream& in, std::uint32_t payloadLength) {
  const int bit = BitOf(id);
  if (bit < 0) in.Fail(kCodecCannotRead);
  FixedRecord& record = records_[bit];
  const std::size_t size = GetFixedLayout(record.Id()).size;
  if (payloadLength < size) in.Fail(kCodecCannotRead);
  std::vector<std::uint8_t> bytes(size);
  in.Bytes(bytes.data(), size);
  if (record.Decode(bytes.data(), size) != size) in.Fail(kCodecCannotRead);
  // The rest is skipped so that the stream stands at the end of this payload: with 6 bytes more
  // than the layout's size, 6 are passed over.
  if (payloadLength > size) in.Skip(payloadLength - size);
  mask_ |= 1u << bit;
}

std::uint32_t HeldSettings::Write(std::uint16_t id, RecordStream& out, bool version3Layouts) const {
  const int bit = BitOf(id);
  if (bit < 0) out.Fail(kCodecCannotWrite);
  const bool held = (mask_ & (1u << bit)) != 0;
  if (!held && kHeld[bit].optional) return 0;
  // Optional records have returned above, so one not held here is a required one.
  if (!held || (id == kVersion4Only && version3Layouts)) out.Fail(kCodecCannotWrite);
  const FixedRecord& record = records_[bit];
  const std::size_t size = GetFixedLayout(record.Id()).size;
  std::vector<std::uint8_t> bytes(size);
  if (record.Encode(bytes.data()) != size) out.Fail(kCodecCannotWrite);
  const std::uint32_t head = out.PutHeader(id, static_cast<std::uint32_t>(size));
  out.PutBytes(bytes.data(), size);
  return head + static_cast<std::uint32_t>(size);
}

}  // namespace mavo::ovmavo::oldformat

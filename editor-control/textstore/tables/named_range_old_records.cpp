// The named ranges of the older file format: a name list and an entry list,
// each a block array whose array 0 lists the numbers of the records that
// follow. Reading only links them to this table; the entries themselves are
// made when the old body's marks ask for them.

#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "platform/memory/movable_block.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kOldNameBytes = 38;
constexpr std::uint32_t kOldEntryBytes = 10;
constexpr std::uint32_t kEntryListHead = 10;
constexpr std::uint32_t kNumbersAtOnce = 10;

// Old flags: the owner's type in the low four bits, then marks.
constexpr std::uint16_t kOldTypeMask = 0x000F;
constexpr std::uint16_t kOldNotReleased = 0x0010;
constexpr std::uint16_t kOldKind3Mark = 0x0080;
constexpr std::uint16_t kOldReleased = 0x0200;
constexpr std::uint16_t kKindOfOldType[] = {0, 2, 3, 4};

// Loads a record body into a new block; kOk, kMalformedOldRecord or kNoMemory.
int LoadRecords(platform::Stream& stream, std::uint32_t size, std::unique_ptr<platform::MovableBlock>& block,
                BlockArrayRef& records) {
  block = platform::MovableBlock::Create(1);
  if (!block) return CNamedRangeTable::kNoMemory;
  static_cast<void>(records.Attach(block.get(), 0));  // a fresh byte block, made just above
  int code = BlockArrayRef::kOk;
  if (records.LoadImage(stream, size, code) == size && code == BlockArrayRef::kOk) return CNamedRangeTable::kOk;
  return code == BlockArrayRef::kNoMemory ? CNamedRangeTable::kNoMemory : CNamedRangeTable::kMalformedOldRecord;
}

}  // namespace

NamedRangeValue CNamedRangeTable::ValueFromOldFlags(std::uint16_t oldFlags) {
  NamedRangeValue value;
  const std::uint16_t type = oldFlags & kOldTypeMask;
  value.kind = type < std::size(kKindOfOldType) ? kKindOfOldType[type] : 0;
  if ((oldFlags & kOldNotReleased) == 0 || (oldFlags & kOldReleased) != 0) value.flags |= NamedRangeValue::kReleasedOnce;
  if ((oldFlags & kOldKind3Mark) != 0) value.flags |= NamedRangeValue::kKind3Mark;
  return value;
}

int CNamedRangeTable::ReadOldNames(platform::Stream& stream, std::uint32_t size) {
  try {
    std::unique_ptr<platform::MovableBlock> block;
    BlockArrayRef records;
    const int loaded = LoadRecords(stream, size, block, records);
    if (loaded != kOk) return loaded;
    ClearLinks();
    std::uint8_t head[2];
    if (records.Read(0, 0, 2, head) != 2) return kMalformedOldRecord;
    const std::uint16_t count = GetLE16(head);
    std::vector<std::uint8_t> numbers(std::size_t{count} * 2);
    if (count > 0 && records.Read(0, 2, count * 2u, numbers.data()) != count * 2u) return kMalformedOldRecord;
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint16_t record = GetLE16(&numbers[std::size_t{i} * 2]);
      char raw[kOldNameBytes] = {};
      const std::uint32_t got = records.Read(record, 0, kOldNameBytes, raw);
      if (record == 0 || got == 0) return kMalformedOldRecord;
      std::u16string name = platform::AnsiToUnicode(std::string_view(raw, strnlen(raw, got)));
      if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
      const std::uint16_t array = AddName(name, true);
      if (array == kFailed || array == kTooManyNames) return kNoMemory;
      nameLinks_.push_back({record, array});
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CNamedRangeTable::ReadOldEntries(platform::Stream& stream, std::uint32_t size) {
  try {
    std::unique_ptr<platform::MovableBlock> block;
    BlockArrayRef records;
    const int loaded = LoadRecords(stream, size, block, records);
    if (loaded != kOk) return loaded;
    std::uint8_t head[kEntryListHead];
    const std::uint32_t got = records.Read(0, 0, kEntryListHead, head);
    if (got < 2) return kMalformedOldRecord;
    if (GetLE16(head) == 0) return kOk;
    if (got < kEntryListHead) return kMalformedOldRecord;
    const auto count = static_cast<std::int16_t>(GetLE16(head + 8));
    for (std::int32_t first = 0; first < count; first += kNumbersAtOnce) {
      const std::uint32_t n = std::min<std::uint32_t>(kNumbersAtOnce, static_cast<std::uint32_t>(count - first));
      std::uint8_t numbers[kNumbersAtOnce * 2];
      if (records.Read(0, kEntryListHead + static_cast<std::uint32_t>(first) * 2, n * 2, numbers) != n * 2) {
        return kMalformedOldRecord;
      }
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint16_t record = GetLE16(numbers + k * 2);
        if (record == 0) continue;
        std::uint8_t entry[kOldEntryBytes];
        if (records.Read(record, 0, kOldEntryBytes, entry) != kOldEntryBytes) return kMalformedOldRecord;
        entryLinks_.push_back({GetLE16(entry + 6), record, kFailed, kFailed, NamedRangeValue{0, GetLE16(entry + 8)}});
      }
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// The link keeps the old flags until the entry is made.
int CNamedRangeTable::MapLegacyEntry(std::uint16_t oldEntry, std::uint16_t& array, std::uint16_t& index) {
  const auto link = std::find_if(entryLinks_.begin(), entryLinks_.end(),
                                 [&](const EntryLink& l) { return l.sourceIndex == oldEntry; });
  if (link == entryLinks_.end()) return -1;
  if (link->targetIndex == kFailed) {
    const auto name = std::find_if(nameLinks_.begin(), nameLinks_.end(),
                                   [&](const NameLink& l) { return l.source == link->sourceArray; });
    if (name == nameLinks_.end()) return -1;
    const NamedRangeValue value = ValueFromOldFlags(link->value.flags);
    const std::uint16_t made = AddEntry(name->target, &value);
    if (made == kFailed || made == kUnreadable) return -1;
    link->targetArray = name->target;
    link->targetIndex = made;
  }
  array = link->targetArray;
  index = link->targetIndex;
  return 0;
}

}  // namespace mavo::ovmavo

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
// A name is written in fewer bytes than it is read from: at most 33 and a 0.
constexpr std::uint32_t kOldNameWritten = 34;
// Within an entry record the name's old number is at byte 6 and the old flags at byte 8; the six
// bytes before them are written as zero and not looked at on reading.
constexpr std::uint32_t kOldEntryBytes = 10;
// The entry list opens with the presence word at byte 0 and the entry count at byte 8; the record
// numbers start at byte 10.
constexpr std::uint32_t kEntryListHead = 10;
constexpr std::uint32_t kNumbersAtOnce = 10;

// Old flags: the owner's type in the low four bits, then marks.
constexpr std::uint16_t kOldTypeMask = 0x000F;
constexpr std::uint16_t kOldNotReleased = 0x0010;
constexpr std::uint16_t kOldKind3Mark = 0x0080;
constexpr std::uint16_t kOldReleased = 0x0200;
// Indexed by the old type, 0 to 3. ValueFromOldFlags turns a larger type into kind 0.
constexpr std::uint16_t kKindOfOldType[] = {0, 2, 3, 4};
constexpr std::uint16_t kEntryListPresent = 1;
constexpr std::uint16_t kSkippedOnSave = 4;  // kind-4 entries have no old record

// Loads a record body into a new block; kOk, kMalformedOldRecord or kNoMemory.
// Its records are read by bytes: the element sizes come from the file.
int LoadRecords(platform::Stream& stream, std::uint32_t size, std::unique_ptr<platform::MovableBlock>& block,
                BlockArrayRef& records) {
  // The caller holds the block because records is attached to its raw pointer, so the block has to
  // live as long as records is used.
  block = platform::MovableBlock::Create(1);
  if (!block) return CNamedRangeTable::kNoMemory;
  static_cast<void>(records.Attach(block.get(), 0));  // a fresh byte block, made just above
  int code = BlockArrayRef::kOk;
  // Both the byte count and the code have to agree: a load that stops short of size counts as
  // malformed even when its code is kOk.
  if (records.LoadImage(stream, size, code) == size && code == BlockArrayRef::kOk) return CNamedRangeTable::kOk;
  return code == BlockArrayRef::kNoMemory ? CNamedRangeTable::kNoMemory : CNamedRangeTable::kMalformedOldRecord;
}

// Writes the records as a block-array image: array 0 the list, array r
// record r. length 0 when there is no record.
int WriteRecords(platform::Stream& stream, const std::vector<std::uint8_t>& list,
                 const std::vector<std::vector<std::uint8_t>>& records, std::uint32_t& length) {
  length = 0;
  // Without records the list isn't written either, so the stream is left untouched and length 0
  // tells the caller so.
  if (records.empty()) return CNamedRangeTable::kOk;
  auto block = platform::MovableBlock::Create(1);
  BlockArrayRef image;
  if (!block || image.Attach(block.get(), 0) != BlockArrayRef::kOk) return CNamedRangeTable::kNoMemory;
  // The element size is 1, so counts and positions in these arrays are bytes, and anything but a
  // full insert is a failure.
  const auto put = [&](std::uint16_t i, const std::vector<std::uint8_t>& bytes) {
    const auto n = static_cast<std::uint32_t>(bytes.size());
    return image.EnsureArray(i, 1) == BlockArrayRef::kOk && image.Insert(i, 0, n, bytes.data()) == n;
  };
  if (!put(0, list)) return CNamedRangeTable::kNoMemory;
  for (std::size_t r = 0; r < records.size(); ++r) {
    // The position in records decides the record's number in the image: records[0] becomes array
    // 1. BuildLinks numbers names and entries from 1 in the same order, which keeps the numbers in
    // the list true.
    if (!put(static_cast<std::uint16_t>(r + 1), records[r])) return CNamedRangeTable::kNoMemory;
  }
  int code = BlockArrayRef::kOk;
  length = image.SaveImage(stream, code);
  return code == BlockArrayRef::kOk ? CNamedRangeTable::kOk : CNamedRangeTable::kWriteError;
}

// The name in the system code page, cut after its last whole character
// that fits, zero-padded.
std::vector<std::uint8_t> OldNameBytes(const std::u16string& name) {
  std::string bytes;
  for (std::size_t i = 0; i < name.size() && i < CNamedRangeTable::kMaxNameLength; ++i) {
    // Converting one unit at a time lets the cut fall between characters and not inside a
    // multi-byte one. With 32 bytes filled, a two-byte character would reach 34 and leave no room
    // for the ending zero, so the name stops at 32.
    const std::string one = platform::UnicodeToAnsi(std::u16string_view(&name[i], 1));
    if (bytes.size() + one.size() >= kOldNameWritten) break;
    bytes += one;
  }
  std::vector<std::uint8_t> out(kOldNameWritten, 0);
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

void Append16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  std::uint8_t two[2];
  PutLE16(two, value);
  bytes.insert(bytes.end(), two, two + 2);
}

}  // namespace

// Kinds 2, 6 and 7 share old type 1, so 6 and 7 come back as kind 2. Kind 3 with kReleasedOnce
// becomes 0x0202: type 2 plus the released mark, which ValueFromOldFlags reads back as kind 3,
// released once.
std::uint16_t CNamedRangeTable::OldFlagsFromValue(const NamedRangeValue& value) {
  std::uint16_t old = 0;
  switch (value.kind) {
    case 2: case 6: case 7: old = 1; break;
    case 3: old = 2; break;
    case 4: old = 3; break;
    default: break;
  }
  old |= (value.flags & NamedRangeValue::kReleasedOnce) != 0 ? kOldReleased : kOldNotReleased;
  if ((value.flags & NamedRangeValue::kKind3Mark) != 0) old |= kOldKind3Mark;
  return old;
}

// Prepares the links that WriteOldNames and WriteOldEntries turn into records, so it has to run
// before them. Here source is the old number and target the table's array. On failure both link
// lists are emptied, so no partial list can be written.
int CNamedRangeTable::BuildLinks() {
  ClearLinks();
  try {
    std::uint16_t number = 0;
    for (const std::uint16_t array : GetNameArrays()) {
      std::int16_t live = 0;
      std::int16_t slots = 0;
      if (!GetCounts(array, live, slots)) continue;
      bool linked = false;
      for (std::int32_t slot = 0; slot < slots; ++slot) {
        NamedRangeValue value;
        if (!GetEntry(array, static_cast<std::uint16_t>(slot), value)) continue;
        if ((value.flags & NamedRangeValue::kFree) != 0 || value.kind == kSkippedOnSave) continue;
        // Tested before the next entry is linked: one entry beyond the limit refuses the whole
        // list instead of shortening it.
        if (number == kMostOldEntries) {
          ClearLinks();
          return -1;
        }
        // The name is linked at its first entry that is to be saved, so a name with just free or
        // kind-4 slots gets no old record and leaves no gap in the numbering.
        if (!linked) {
          nameLinks_.push_back({static_cast<std::uint16_t>(nameLinks_.size() + 1), array});
          linked = true;
        }
        ++number;
        // Entry numbers run on across names: with two entries under the first name, the second
        // name's first entry is 3. The value is kept in the link, so WriteOldEntries needn't read
        // the table again.
        entryLinks_.push_back({nameLinks_.back().source, number, array, static_cast<std::uint16_t>(slot), value});
      }
    }
  } catch (const std::bad_alloc&) {
    ClearLinks();
    return -1;
  }
  return 0;
}

int CNamedRangeTable::WriteOldNames(platform::Stream& stream, std::uint32_t& length) const {
  length = 0;
  try {
    std::vector<std::uint8_t> list;
    // The list is the count followed by the record numbers: two names give the words 2, 1, 2.
    Append16(list, static_cast<std::uint16_t>(nameLinks_.size()));
    std::vector<std::vector<std::uint8_t>> records;
    for (const NameLink& link : nameLinks_) {
      Append16(list, link.source);
      std::u16string name;
      // An unreadable name is written as an empty one. Leaving its record out would shift the
      // records after it away from their numbers.
      if (!GetName(link.target, name)) name.clear();
      records.push_back(OldNameBytes(name));
    }
    return WriteRecords(stream, list, records, length);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int CNamedRangeTable::WriteOldEntries(platform::Stream& stream, std::uint32_t& length) const {
  length = 0;
  try {
    std::vector<std::uint8_t> list(kEntryListHead, 0);
    PutLE16(list.data(), kEntryListPresent);
    // The count goes at byte 8 and the numbers are appended behind the head, so three entries make
    // a list of 10 + 6 = 16 bytes.
    PutLE16(list.data() + 8, static_cast<std::uint16_t>(entryLinks_.size()));
    std::vector<std::vector<std::uint8_t>> records;
    for (const EntryLink& link : entryLinks_) {
      Append16(list, link.sourceIndex);
      std::vector<std::uint8_t> entry(kOldEntryBytes, 0);
      PutLE16(entry.data() + 6, link.sourceArray);
      PutLE16(entry.data() + 8, OldFlagsFromValue(link.value));
      records.push_back(std::move(entry));
    }
    return WriteRecords(stream, list, records, length);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

NamedRangeValue CNamedRangeTable::ValueFromOldFlags(std::uint16_t oldFlags) {
  NamedRangeValue value;
  const std::uint16_t type = oldFlags & kOldTypeMask;
  value.kind = type < std::size(kKindOfOldType) ? kKindOfOldType[type] : 0;
  // Released once holds if the not-released bit is missing or the released bit is set, so old
  // flags of 0 count as released, and the released bit wins when both are set.
  if ((oldFlags & kOldNotReleased) == 0 || (oldFlags & kOldReleased) != 0) value.flags |= NamedRangeValue::kReleasedOnce;
  if ((oldFlags & kOldKind3Mark) != 0) value.flags |= NamedRangeValue::kKind3Mark;
  return value;
}

// Puts the names into the table at once and links their old numbers to the arrays. It has to come
// before ReadOldEntries, since it clears both link lists while that one appends to them.
int CNamedRangeTable::ReadOldNames(platform::Stream& stream, std::uint32_t size) {
  try {
    std::unique_ptr<platform::MovableBlock> block;
    BlockArrayRef records;
    const int loaded = LoadRecords(stream, size, block, records);
    if (loaded != kOk) return loaded;
    // Cleared after the body has loaded, so a body that can't be loaded leaves the earlier links
    // as they were.
    ClearLinks();
    std::uint8_t head[2];
    if (records.ReadBytes(0, 0, 2, head) != 2) return kMalformedOldRecord;
    const std::uint16_t count = GetLE16(head);
    std::vector<std::uint8_t> numbers(std::size_t{count} * 2);
    if (count > 0 && records.ReadBytes(0, 2, count * 2u, numbers.data()) != count * 2u) return kMalformedOldRecord;
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint16_t record = GetLE16(&numbers[std::size_t{i} * 2]);
      char raw[kOldNameBytes] = {};
      const std::uint32_t got = records.ReadBytes(record, 0, kOldNameBytes, reinterpret_cast<std::uint8_t*>(raw));
      // Record 0 is the list itself and can't be a name. A record shorter than 38 bytes is
      // accepted as long as it holds something.
      if (record == 0 || got == 0) return kMalformedOldRecord;
      // The length is bounded by the bytes read, so a name that fills its record needs no ending
      // zero.
      std::u16string name = platform::AnsiToUnicode(std::string_view(raw, strnlen(raw, got)));
      if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
      // A name the table already has gives its existing array, so two old numbers may link to one
      // array. Appending keeps the names in the order of the old list.
      const std::uint16_t array = AddName(name, true);
      if (array == kFailed || array == kTooManyNames) return kNoMemory;
      nameLinks_.push_back({record, array});
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// Makes links without adding entries to the table. MapLegacyEntry adds an entry when it is first
// asked for.
int CNamedRangeTable::ReadOldEntries(platform::Stream& stream, std::uint32_t size) {
  try {
    std::unique_ptr<platform::MovableBlock> block;
    BlockArrayRef records;
    const int loaded = LoadRecords(stream, size, block, records);
    if (loaded != kOk) return loaded;
    std::uint8_t head[kEntryListHead];
    const std::uint32_t got = records.ReadBytes(0, 0, kEntryListHead, head);
    if (got < 2) return kMalformedOldRecord;
    // A zero presence word means there is no list, which is no error; the rest of the head is then
    // not needed, so two bytes are enough.
    if (GetLE16(head) == 0) return kOk;
    if (got < kEntryListHead) return kMalformedOldRecord;
    const auto count = static_cast<std::int16_t>(GetLE16(head + 8));
    for (std::int32_t first = 0; first < count; first += kNumbersAtOnce) {
      // With 23 entries the groups are 10, 10 and 3, and the third is read from byte 10 + 20 * 2 =
      // 50. The numbers buffer thus keeps its fixed size whatever the count.
      const std::uint32_t n = std::min<std::uint32_t>(kNumbersAtOnce, static_cast<std::uint32_t>(count - first));
      std::uint8_t numbers[kNumbersAtOnce * 2];
      if (records.ReadBytes(0, kEntryListHead + static_cast<std::uint32_t>(first) * 2, n * 2, numbers) != n * 2) {
        return kMalformedOldRecord;
      }
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint16_t record = GetLE16(numbers + k * 2);
        // Record number 0 marks a place in the list without an entry. Skipping it also leaves 0
        // free as the answer of OldEntryNumber for an entry that has none.
        if (record == 0) continue;
        std::uint8_t entry[kOldEntryBytes];
        if (records.ReadBytes(record, 0, kOldEntryBytes, entry) != kOldEntryBytes) return kMalformedOldRecord;
        // Here the flags field holds the old flags unconverted, and kFailed as target says that
        // the table has no entry for this link yet.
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
  // Returns 0 with the entry's place, or -1 when the old number is unknown, its name isn't linked
  // or the entry can't be added. Asking again for the same number gives the same entry, because
  // the link remembers it.
  if (link == entryLinks_.end()) return -1;
  if (link->targetIndex == kFailed) {
    const auto name = std::find_if(nameLinks_.begin(), nameLinks_.end(),
                                   [&](const NameLink& l) { return l.source == link->sourceArray; });
    if (name == nameLinks_.end()) return -1;
    const NamedRangeValue value = ValueFromOldFlags(link->value.flags);
    const std::uint16_t made = AddEntry(name->target, &value);
    if (made == kFailed || made == kUnreadable) return -1;
    // The targets are set after AddEntry has succeeded, so a failed call leaves the link unmade
    // and a later call can try again.
    link->targetArray = name->target;
    link->targetIndex = made;
  }
  array = link->targetArray;
  index = link->targetIndex;
  return 0;
}

std::uint16_t CNamedRangeTable::OldEntryNumber(std::uint16_t array, std::uint16_t index) const {
  const auto link = std::find_if(entryLinks_.begin(), entryLinks_.end(), [&](const EntryLink& l) {
    return l.targetArray == array && l.targetIndex == index;
  });
  // 0 stands for no old record; the numbers given by BuildLinks start at 1.
  return link == entryLinks_.end() ? 0 : link->sourceIndex;
}

}  // namespace mavo::ovmavo

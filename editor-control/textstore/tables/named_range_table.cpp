/*
 * Keeps named ranges in a record array store: array 0 lists the name arrays in order, and a name
 * array is a header followed by slots, the slot index being the entry's number. Init has to
 * succeed before names can be added or loaded. Streams are parsed into StoredName lists before the
 * store changes; Load keeps their array numbers, while Import matches names by text and leaves
 * links from which MapEntry makes entries on demand. Saving gathers the same lists from the table
 * or the links, then writes them. Count changes go to the undo log beside the store's own records.
 */
#include "editor-control/textstore/tables/named_range_table.h"

#include <algorithm>
#include <new>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/record_array_store.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int16_t kIndexArray = 0;
// Positions in the index array count two-byte records, while a name array has records of one byte,
// so positions there are byte offsets.
constexpr std::uint16_t kIndexRecordSize = 2;
constexpr std::uint16_t kNameRecordSize = 1;
constexpr std::int16_t kFormat = 1;
constexpr std::int16_t kVersion = 1;
constexpr std::int16_t kValueLength = 4;
constexpr std::int16_t kEndMark = -1;
// The header's two counts: live is the slots in use, and slots also includes the free ones, so
// live is never more than slots in a header that ReadHeader accepts.
constexpr std::size_t kLiveOffset = 68;
constexpr std::size_t kSlotsOffset = 70;
// The length stands behind the format and version words, 2 + 2 bytes into the stream.
constexpr std::int64_t kTotalLengthOffset = 4;
constexpr std::uint16_t kFreeSlotGroup = 20;
// Stays within a signed 16-bit number, since the store is called with array numbers of that type.
constexpr std::uint16_t kMaxArray = 0x7FFE;

std::int32_t SlotOffset(std::uint16_t index) {
  return static_cast<std::int32_t>(CNamedRangeTable::kHeaderSize + CNamedRangeTable::kSlotSize * index);
}

void PutSlot(std::uint8_t* p, const NamedRangeValue& v) {
  PutLE16(p, v.kind);
  PutLE16(p + 2, v.flags);
}

// The stored size of a name: its length, units, entry count and entries.
std::int32_t NameSize(std::size_t units, std::size_t entries) {
  // An entry is 8 bytes: index, value length, kind and flags. Five units and two entries give 2 *
  // (5 + 8) + 4 = 30. The array number, the size itself and the end marks aren't counted.
  return static_cast<std::int32_t>(2 * (units + 4 * entries) + 4);
}

}  // namespace

// Reads a whole "NamedRange" stream, checking every length and index against
// the format and what is left, before anything of the table changes.
class CNamedRangeTable::Reader {
 public:
  // Stream exceptions and lack of memory end here as codes, so Load and Import check one result
  // and use names only on kOk.
  static int Read(platform::Stream& stream, std::vector<StoredName>& names) {
    try {
      CStreamReader in(&stream);
      if (in.ReadInt16() != kFormat || in.ReadInt16() != kVersion) return kWrongVersion;
      static_cast<void>(in.ReadInt32());  // total length: the reader finds the end by the counts
      const std::int16_t count = in.ReadInt16();
      if (count < 0 || count > kMaxNames) return kReadError;
      names.reserve(static_cast<std::size_t>(count));
      for (std::int16_t i = 0; i < count; ++i) {
        StoredName name;
        // The array numbers have to differ because Load creates arrays under these numbers and
        // Import's links are looked up by them.
        if (!ReadName(in, name) || !Unique(names, name.array)) return kReadError;
        names.push_back(std::move(name));
      }
      if (in.ReadInt16() != kEndMark || in.ReadInt32() != 0) return kReadError;
    } catch (const StreamFileError&) {
      return kReadError;
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    return kOk;
  }

 private:
  static bool Unique(const std::vector<StoredName>& names, std::uint16_t array) {
    return std::none_of(names.begin(), names.end(), [&](const StoredName& n) { return n.array == array; });
  }

  static bool ReadName(CStreamReaderBase& in, StoredName& name) {
    name.array = in.ReadUInt16();
    const std::int32_t size = in.ReadInt32();
    const std::int16_t length = in.ReadInt16();
    // Array 0 is the index, so it can't belong to a name.
    if (name.array == 0 || name.array > kMaxArray || length < 0 || std::size_t(length) > kMaxNameLength) return false;
    name.name.resize(static_cast<std::size_t>(length));
    if (in.ReadUnits(name.name.data(), length) != length) return false;
    const std::int16_t entries = in.ReadInt16();
    // The stored size has to match the one worked out from both counts; a difference means that
    // the counts can't be relied on to find the next name.
    if (entries < 0 || size != NameSize(name.name.size(), static_cast<std::size_t>(entries))) return false;
    in.Require(8 * static_cast<std::uint64_t>(entries));
    std::int32_t last = -1;
    for (std::int16_t k = 0; k < entries; ++k) {
      const std::uint16_t index = in.ReadUInt16();
      // Indexes have to rise strictly, though gaps are allowed: 0, 2, 5 passes and 2, 2 doesn't.
      // PlaceEntry depends on this order, as it adds slots at the end.
      if (in.ReadInt16() != kValueLength || index <= last || index >= kMaxSlots) return false;
      NamedRangeValue v;
      v.kind = in.ReadUInt16();
      v.flags = in.ReadUInt16();
      name.entries.emplace_back(index, v);
      last = index;
    }
    return in.ReadInt16() == kEndMark && in.ReadInt16() == 0;
  }
};

CNamedRangeTable::CNamedRangeTable() = default;
CNamedRangeTable::~CNamedRangeTable() = default;

bool CNamedRangeTable::Init(TextStoreOwner* control) {
  control_ = control;
  // A null control is allowed: there is then no undo log, and RecordCount does nothing.
  log_ = control ? control->GetUndoManager() : nullptr;
  try {
    auto store = std::make_unique<CRecordArrayStore>();
    if (!store->Attach(log_, nullptr) || store->DefineArray(kIndexArray, kIndexRecordSize) != 1) return false;
    // Handed over once the index array exists, so a non-null store_ means a usable store. The
    // methods that test store_ count on that.
    store_ = std::move(store);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// --- records ---------------------------------------------------------------

bool CNamedRangeTable::ReadHeader(std::uint16_t array, Header& out) const {
  if (!store_ || array == 0 || array > kMaxArray) return false;
  const auto n = static_cast<std::int16_t>(array);
  if (store_->GetRecordSize(n) != kNameRecordSize) return false;
  std::uint8_t b[kHeaderSize];
  if (store_->ReadRecords(n, 0, kHeaderSize, b) != static_cast<std::int32_t>(kHeaderSize)) return false;
  out.name.clear();
  for (std::size_t i = 0; i < kMaxNameLength; ++i) {
    const char16_t c = GetLE16(b + 2 * i);
    // A shorter name ends at its first zero unit; one of full length has no ending zero and stops
    // at the limit.
    if (c == 0) break;
    out.name.push_back(c);
  }
  out.live = static_cast<std::int16_t>(GetLE16(b + kLiveOffset));
  out.slots = static_cast<std::int16_t>(GetLE16(b + kSlotsOffset));
  return out.live >= 0 && out.slots >= out.live &&
         store_->GetArrayByteLength(n) >= SlotOffset(static_cast<std::uint16_t>(out.slots));
}

namespace {
void EncodeHeader(std::uint8_t* b, std::u16string_view name, std::int16_t live, std::int16_t slots) {
  // The zeros behind a short name are what ends it when ReadHeader reads it back.
  std::fill(b, b + CNamedRangeTable::kHeaderSize, 0);
  for (std::size_t i = 0; i < std::min(name.size(), CNamedRangeTable::kMaxNameLength); ++i) PutLE16(b + 2 * i, name[i]);
  PutLE16(b + kLiveOffset, static_cast<std::uint16_t>(live));
  PutLE16(b + kSlotsOffset, static_cast<std::uint16_t>(slots));
}
}  // namespace

// Overwrites the header in place. InsertHeader makes room for it instead and is meant for an array
// that is still empty; used on a filled one it would push the slots away from their offsets.
bool CNamedRangeTable::WriteHeader(std::uint16_t array, const Header& header) {
  std::uint8_t b[kHeaderSize];
  EncodeHeader(b, header.name, header.live, header.slots);
  return store_->WriteRecords(static_cast<std::int16_t>(array), 0, kHeaderSize, b) ==
         static_cast<std::int32_t>(kHeaderSize);
}

bool CNamedRangeTable::InsertHeader(std::uint16_t array, const Header& header) {
  std::uint8_t b[kHeaderSize];
  EncodeHeader(b, header.name, header.live, header.slots);
  return store_->InsertRecords(static_cast<std::int16_t>(array), 0, kHeaderSize, b) ==
         static_cast<std::int32_t>(kHeaderSize);
}

// A short read is the one failure noticed here. Whether the index is below the slot count is up to
// the caller; GetEntry tests it first.
bool CNamedRangeTable::ReadSlot(std::uint16_t array, std::uint16_t index, NamedRangeValue& out) const {
  std::uint8_t b[kSlotSize];
  if (store_->ReadRecords(static_cast<std::int16_t>(array), SlotOffset(index), kSlotSize, b) !=
      static_cast<std::int32_t>(kSlotSize)) {
    return false;
  }
  out.kind = GetLE16(b);
  out.flags = GetLE16(b + 2);
  return true;
}

bool CNamedRangeTable::WriteSlot(std::uint16_t array, std::uint16_t index, const NamedRangeValue& value) {
  std::uint8_t b[kSlotSize];
  PutSlot(b, value);
  return store_->WriteRecords(static_cast<std::int16_t>(array), SlotOffset(index), kSlotSize, b) ==
         static_cast<std::int32_t>(kSlotSize);
}

std::vector<std::uint16_t> CNamedRangeTable::GetNameArrays() const {
  std::vector<std::uint16_t> arrays;
  if (!store_) return arrays;
  // The store gives the length in bytes but reads by record, hence the division. The result is a
  // copy, so a caller may change the index while going through it; a failed read looks like an
  // empty table.
  const std::int32_t n = store_->GetArrayByteLength(kIndexArray) / kIndexRecordSize;
  std::vector<std::uint8_t> b(static_cast<std::size_t>(n) * kIndexRecordSize);
  if (n > 0 && store_->ReadRecords(kIndexArray, 0, n, b.data()) != n) return arrays;
  for (std::int32_t i = 0; i < n; ++i) arrays.push_back(GetLE16(b.data() + 2 * i));
  return arrays;
}

bool CNamedRangeTable::RemoveFromIndex(std::uint16_t array) {
  const std::vector<std::uint16_t> arrays = GetNameArrays();
  const auto it = std::find(arrays.begin(), arrays.end(), array);
  if (it == arrays.end()) return true;
  const auto position = static_cast<std::int32_t>(it - arrays.begin());
  return store_->DeleteRecords(kIndexArray, position * kIndexRecordSize, 1) == 1;
}

bool CNamedRangeTable::GetName(std::uint16_t array, std::u16string& out) const {
  Header h;
  if (!ReadHeader(array, h)) return false;
  out = h.name;
  return true;
}

bool CNamedRangeTable::GetCounts(std::uint16_t array, std::int16_t& live, std::int16_t& slots) const {
  Header h;
  if (!ReadHeader(array, h)) return false;
  live = h.live;
  slots = h.slots;
  return true;
}

bool CNamedRangeTable::GetEntry(std::uint16_t array, std::uint16_t index, NamedRangeValue& out) const {
  Header h;
  // A free slot is also returned as an entry, so callers have to test kFree themselves, as
  // BuildLinks does.
  return ReadHeader(array, h) && index < h.slots && ReadSlot(array, index, out);
}

// --- names and entries -----------------------------------------------------

void CNamedRangeTable::RecordCount(std::uint32_t type) {
  if (log_) static_cast<void>(log_->Record(type));  // a failed record clears the whole log; the edit stands
}

void CNamedRangeTable::ChangeCount(int delta) {
  nameCount_ = static_cast<std::uint16_t>(nameCount_ + delta);
  // The record names the step that takes the change back: after a removal it is kNamedRangeOn,
  // which ReplayUndo answers by adding one.
  RecordCount(delta < 1 ? undo::kNamedRangeOn : undo::kNamedRangeOff);
}

bool CNamedRangeTable::ReplayUndo(std::uint32_t type) {
  if (type == undo::kNamedRangeOn) {
    // Going through ChangeCount records the opposite step during the replay, which is what makes
    // redo possible. The arrays themselves aren't touched here; the store is attached to the same
    // log.
    ChangeCount(1);
  } else if (type == undo::kNamedRangeOff) {
    ChangeCount(-1);
  } else {
    return false;
  }
  return true;
}

std::uint16_t CNamedRangeTable::AddName(std::u16string_view name, bool append) {
  if (!store_) return kFailed;
  // Cut before the comparison, so a name that is too long finds the array stored earlier under its
  // shortened form.
  name = name.substr(0, kMaxNameLength);
  for (std::uint16_t array : GetNameArrays()) {
    Header h;
    if (ReadHeader(array, h) && h.name == name) return array;
  }
  if (nameCount_ > kMaxNames) return kTooManyNames;
  try {
    const int made = store_->AddArray(kNameRecordSize);
    if (made <= 0) return kFailed;
    const auto array = static_cast<std::uint16_t>(made);
    Header h;
    h.name.assign(name);
    std::uint8_t number[kIndexRecordSize];
    PutLE16(number, array);
    // Counted in index records, not bytes. Position 0 puts a new name before the others, so names
    // added one after another that way end up in reverse order.
    const std::int32_t at = append ? store_->GetArrayByteLength(kIndexArray) / kIndexRecordSize : 0;
    // The header goes in before the index lists the array, so a listed number has a header to
    // read.
    if (!InsertHeader(array, h) || store_->InsertRecords(kIndexArray, at, 1, number) != 1) {
      static_cast<void>(store_->RemoveArray(static_cast<std::int16_t>(array)));  // takes back the array just added
      return kFailed;
    }
    ++nameCount_;
    // Adding is undone by taking one off, hence the Off type.
    RecordCount(undo::kNamedRangeOff);
    return array;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
}

// Returns the slot index, kUnreadable when the array can't be read as a name, or kFailed when the
// store refuses or the slots are used up. A null value adds a default entry.
std::uint16_t CNamedRangeTable::AddEntry(std::uint16_t array, const NamedRangeValue* value) {
  Header h;
  if (!ReadHeader(array, h)) return kUnreadable;
  const NamedRangeValue v = value ? *value : NamedRangeValue{};
  // Fewer live entries than slots means that some slot is free, so the search is skipped when
  // there is none. With live 2, slots 3 and slot 1 free, the new entry gets index 1 and live
  // becomes 3.
  if (h.live < h.slots) {
    for (std::uint16_t k = 0; k < static_cast<std::uint16_t>(h.slots); ++k) {
      NamedRangeValue slot;
      if (!ReadSlot(array, k, slot)) return kUnreadable;
      if ((slot.flags & NamedRangeValue::kFree) == 0) continue;
      if (!WriteSlot(array, k, v)) return kFailed;
      ++h.live;
      return WriteHeader(array, h) ? k : kFailed;
    }
  }
  // The limit is on slots, not live entries; reaching this point means that no free slot was
  // found.
  if (h.slots >= kMaxSlots) return kFailed;
  std::uint8_t b[kSlotSize];
  PutSlot(b, v);
  const auto index = static_cast<std::uint16_t>(h.slots);
  if (store_->InsertRecords(static_cast<std::int16_t>(array), SlotOffset(index), kSlotSize, b) !=
      static_cast<std::int32_t>(kSlotSize)) {
    return kFailed;
  }
  // The header is written after the slot is in. The other order would let it claim a slot beyond
  // the array's end, and ReadHeader would then refuse the whole name.
  ++h.slots;
  ++h.live;
  return WriteHeader(array, h) ? index : kFailed;
}

// An entry takes two releases: the first sets kReleasedOnce, the second gives up the slot.
// Releasing a free slot does nothing and returns 0; -2 means there is no such slot to read, -1
// that the store failed.
int CNamedRangeTable::ReleaseEntry(std::uint16_t array, std::uint16_t index) {
  Header h;
  NamedRangeValue slot;
  if (!ReadHeader(array, h) || index >= h.slots || !ReadSlot(array, index, slot)) return -2;
  if (slot.flags & NamedRangeValue::kFree) return 0;
  if ((slot.flags & NamedRangeValue::kReleasedOnce) == 0) {
    slot.flags |= NamedRangeValue::kReleasedOnce;
    return WriteSlot(array, index, slot) ? 0 : -1;
  }
  // A name doesn't outlive its last live entry: the whole array goes with its index record,
  // including slots already free, so no header is written afterwards.
  if (--h.live == 0) {
    if (store_->RemoveArray(static_cast<std::int16_t>(array)) != 1 || !RemoveFromIndex(array)) return -1;
    ChangeCount(-1);
    return 0;
  }
  // A slot with others behind it is marked free, because deleting it would renumber those. With 4
  // slots, releasing index 1 keeps 4 slots, while releasing index 3 deletes the slot and leaves 3.
  if (index + 1 < h.slots) {
    slot.flags |= NamedRangeValue::kFree;
    if (!WriteSlot(array, index, slot)) return -1;
  } else {
    if (store_->DeleteRecords(static_cast<std::int16_t>(array), SlotOffset(index), kSlotSize) !=
        static_cast<std::int32_t>(kSlotSize)) {
      return -1;
    }
    --h.slots;
  }
  return WriteHeader(array, h) ? 0 : -1;
}

int CNamedRangeTable::SetEntryKind(std::uint16_t array, std::uint16_t index, int kind) {
  Header h;
  NamedRangeValue slot;
  if (!ReadHeader(array, h) || index >= h.slots || !ReadSlot(array, index, slot)) return -2;
  // Only the two mark bits follow the kind; slot.kind stays as it is. Kind 3 swaps a kind-4 mark
  // for its own, and a kind other than 3 or 4 clears both.
  std::uint16_t flags = slot.flags & ~(NamedRangeValue::kKind3Mark | NamedRangeValue::kKind4Mark);
  if (kind == 3) flags |= NamedRangeValue::kKind3Mark;
  if (kind == 4) flags |= NamedRangeValue::kKind4Mark;
  // Without a change nothing is written, so the store sees no edit.
  if (flags == slot.flags) return 0;
  slot.flags = flags;
  return WriteSlot(array, index, slot) ? 0 : -1;
}

// --- loading ---------------------------------------------------------------

bool CNamedRangeTable::PlaceEntry(std::uint16_t array, Header& h, std::uint16_t index, const NamedRangeValue& value) {
  // Puts an entry at the index it has in the stream, filling the gap before it with free slots.
  // The index must not be below h.slots, or the insert would shift entries already placed; the
  // rising order checked by the reader sees to that.
  const auto n = static_cast<std::int16_t>(array);
  const std::int16_t before = h.slots;
  std::uint8_t free[kSlotSize * kFreeSlotGroup];
  for (std::size_t i = 0; i < kFreeSlotGroup; ++i) PutSlot(free + kSlotSize * i, {0, NamedRangeValue::kFree});
  while (h.slots < index) {
    // With 3 slots and index 50 the free slots come in groups of 20, 20 and 7; the entry then
    // becomes slot 50 and the count 51.
    const auto group = static_cast<std::uint16_t>(std::min<int>(kFreeSlotGroup, index - h.slots));
    const std::int32_t bytes = group * static_cast<std::int32_t>(kSlotSize);
    if (store_->InsertRecords(n, SlotOffset(static_cast<std::uint16_t>(h.slots)), bytes, free) != bytes) {
      // takes back the slots just added
      static_cast<void>(
          store_->DeleteRecords(n, SlotOffset(static_cast<std::uint16_t>(before)), (h.slots - before) * kSlotSize));
      // The caller's header has to match the array again after the added slots are taken back.
      h.slots = before;
      return false;
    }
    h.slots = static_cast<std::int16_t>(h.slots + group);
  }
  std::uint8_t b[kSlotSize];
  PutSlot(b, value);
  if (store_->InsertRecords(n, SlotOffset(index), kSlotSize, b) != static_cast<std::int32_t>(kSlotSize)) return false;
  ++h.slots;
  ++h.live;
  if (!WriteHeader(array, h)) {
    static_cast<void>(store_->DeleteRecords(n, SlotOffset(index), kSlotSize));  // takes back the slot just filled
    return false;
  }
  return true;
}

int CNamedRangeTable::LoadName(std::uint16_t position, const StoredName& stored) {
  const auto n = static_cast<std::int16_t>(stored.array);
  // The stream's array number is kept, so the number has to be unused; a record size of 0 tells
  // that no such array exists.
  if (store_->GetRecordSize(n) != 0) return kReadError;  // the number is taken
  if (store_->DefineArray(n, kNameRecordSize) != 1) return kNoMemory;
  Header h;
  h.name = stored.name;
  std::uint8_t number[kIndexRecordSize];
  PutLE16(number, stored.array);
  if (!InsertHeader(stored.array, h) || store_->InsertRecords(kIndexArray, position, 1, number) != 1) {
    static_cast<void>(store_->RemoveArray(n));  // takes back the array just added
    return kNoMemory;
  }
  // PlaceEntry gets the same header each time and raises its counts, so a later entry sees the
  // slots made for the earlier ones.
  for (const auto& [index, value] : stored.entries) {
    if (!PlaceEntry(stored.array, h, index, value)) return kNoMemory;
  }
  return kOk;
}

int CNamedRangeTable::Load(platform::Stream& stream) {
  if (!store_) return kNoMemory;
  std::vector<StoredName> names;
  const int read = Reader::Read(stream, names);
  if (read != kOk) return read;
  // Loaded names go behind those already in the index: with two names there, the first loaded one
  // takes position 2.
  const auto first = static_cast<std::uint16_t>(store_->GetArrayByteLength(kIndexArray) / kIndexRecordSize);
  try {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int placed = LoadName(static_cast<std::uint16_t>(first + i), names[i]);
      if (placed != kOk) return placed;
      ++nameCount_;
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// --- links -----------------------------------------------------------------

void CNamedRangeTable::ClearLinks() {
  nameLinks_.clear();
  nameLinks_.shrink_to_fit();
  entryLinks_.clear();
  entryLinks_.shrink_to_fit();
}

int CNamedRangeTable::Import(platform::Stream& stream) {
  if (!store_) return kNoMemory;
  std::vector<StoredName> names;
  const int read = Reader::Read(stream, names);
  if (read != kOk) return read;
  try {
    nameLinks_.resize(std::max(nameLinks_.size(), names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
      // An existing name with the same text is used again, so the array here may differ from the
      // one in the stream. The link made next keeps both numbers.
      const std::uint16_t array = AddName(names[i].name, false);
      if (array == kFailed || array == kTooManyNames) return kNoMemory;
      nameLinks_[i] = {names[i].array, array};
      for (const auto& [index, value] : names[i].entries) {
        // The entry isn't added to the table yet: kFailed as target index marks it as open, and
        // the value waits in the link until MapEntry is called for it.
        entryLinks_.push_back({names[i].array, index, array, kFailed, value});
      }
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// Returns the link's position, -1 when the entry can't be made, or -2 when nothing is linked for
// this source. The entry is made at the first request, and later requests for the same source get
// the same target.
int CNamedRangeTable::MapEntry(std::uint16_t sourceArray, std::uint16_t sourceIndex, std::uint16_t& targetArray,
                               std::uint16_t& targetIndex) {
  for (std::size_t i = 0; i < entryLinks_.size(); ++i) {
    EntryLink& link = entryLinks_[i];
    if (link.sourceArray != sourceArray || link.sourceIndex != sourceIndex) continue;
    if (link.targetIndex == kFailed) {
      const std::uint16_t made = AddEntry(link.targetArray, &link.value);
      if (made == kFailed || made == kUnreadable) return -1;
      link.targetIndex = made;
    }
    targetArray = link.targetArray;
    targetIndex = link.targetIndex;
    return static_cast<int>(i);
  }
  return -2;
}

// Notes an entry for SaveLinked. The numbers are the table's own, so the name link has the same
// source and target, and the target of the entry link stays unused.
int CNamedRangeTable::AddLink(std::uint16_t array, std::uint16_t index, int kind) {
  try {
    if (std::none_of(nameLinks_.begin(), nameLinks_.end(), [&](const NameLink& l) { return l.source == array; })) {
      nameLinks_.push_back({array, array});
    }
    for (EntryLink& link : entryLinks_) {
      if (link.sourceArray == array && link.sourceIndex == index) {
        // The first call links the entry as released once and a second one takes that mark off. An
        // entry noted once is thus saved as needing one more release, and one noted twice as
        // needing two. The kind counts at the first call alone.
        link.value.flags &= ~NamedRangeValue::kReleasedOnce;
        return 0;
      }
    }
    NamedRangeValue value{0, NamedRangeValue::kReleasedOnce};
    if (kind == 3) value.flags |= NamedRangeValue::kKind3Mark;
    if (kind == 4) value.flags |= NamedRangeValue::kKind4Mark;
    entryLinks_.push_back({array, index, kFailed, kFailed, value});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

// --- saving ----------------------------------------------------------------

int CNamedRangeTable::Save(platform::Storage& storage) { return WriteStream(storage, false); }

// Writes what AddLink has noted, not the whole table, so the links have to be made first; without
// them no stream is created.
int CNamedRangeTable::SaveLinked(platform::Storage& storage) { return WriteStream(storage, true); }

// The names are gathered completely before the stream is created, so a failure while reading the
// table leaves the storage untouched.
int CNamedRangeTable::WriteStream(platform::Storage& storage, bool linked) {
  if (!store_) return kOk;
  std::vector<StoredName> names;
  try {
    if (linked) {
      for (const NameLink& link : nameLinks_) {
        StoredName name;
        // A linked name that can no longer be read is left out with its entries, and the save goes
        // on.
        if (!GetName(link.source, name.name)) continue;
        name.array = link.source;
        for (const EntryLink& e : entryLinks_) {
          if (e.sourceArray != link.source) continue;
          NamedRangeValue v;
          // The kind comes from the table, or is the default if the slot can't be read; the flags
          // come from the link. An entry noted once is therefore saved with kReleasedOnce even
          // when the table's own slot doesn't have it.
          if (!ReadSlot(link.source, e.sourceIndex, v)) v = {};
          v.flags = e.value.flags & (NamedRangeValue::kReleasedOnce | NamedRangeValue::kKind3Mark |
                                     NamedRangeValue::kKind4Mark);
          name.entries.emplace_back(e.sourceIndex, v);
        }
        // Links stand in the order they were noted, but the reader refuses indexes that don't
        // rise: 5 then 2 has to be written as 2, 5.
        std::sort(name.entries.begin(), name.entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        names.push_back(std::move(name));
      }
    } else {
      for (std::uint16_t array : GetNameArrays()) {
        StoredName name;
        Header h;
        if (!ReadHeader(array, h)) continue;
        name.array = array;
        name.name = h.name;
        for (std::uint16_t k = 0; k < static_cast<std::uint16_t>(h.slots); ++k) {
          NamedRangeValue v;
          // An unreadable slot stops the save, since going on would silently drop an entry.
          if (!ReadSlot(array, k, v)) return kSlotsUnreadable;
          // Free slots aren't written. The gap they leave in the indexes is enough for PlaceEntry
          // to put them back on loading.
          if ((v.flags & NamedRangeValue::kFree) == 0) name.entries.emplace_back(k, v);
        }
        names.push_back(std::move(name));
      }
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  // No names is a success without a stream, so a caller can't take kOk to mean that the stream
  // exists.
  if (names.empty()) return kOk;

  StreamPtr stream;
  const HRESULT made = control_ ? control_->CreateDocumentStream(storage, kNamedRangeStream, kStreamCreateMode, 1, &stream)
                                : CreateStorageStream(storage, kNamedRangeStream, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return kCannotCreate;
  try {
    // Ten bytes of head (format, version, length and name count) and six of end mark and closing
    // zero.
    std::uint32_t total = 10 + 6;
    CStreamWriter out(stream.get());
    out.WriteInt16(kFormat);
    out.WriteInt16(kVersion);
    // Holds the place of the total length, which is known only after the names are written.
    out.WriteInt32(0);
    out.WriteInt16(static_cast<std::int16_t>(names.size()));
    for (const StoredName& name : names) {
      out.WriteUInt16(name.array);
      out.WriteInt32(NameSize(name.name.size(), name.entries.size()));
      out.WriteInt16(static_cast<std::int16_t>(name.name.size()));
      out.WriteUnits(name.name.data(), name.name.size());
      out.WriteInt16(static_cast<std::int16_t>(name.entries.size()));
      for (const auto& [index, value] : name.entries) {
        out.WriteUInt16(index);
        out.WriteInt16(kValueLength);
        out.WriteUInt16(value.kind);
        out.WriteUInt16(value.flags);
      }
      out.WriteInt16(kEndMark);
      out.WriteInt16(0);
      // The fixed 14 bytes are array number 2, size 4, the two counts 4 and the end words 4. A
      // single name of five units with two entries makes 16 + 14 + 10 + 16 = 56.
      total += 14 + 2 * name.name.size() + 8 * name.entries.size();
    }
    out.WriteInt16(kEndMark);
    out.WriteInt32(0);
    // The writer has to hand over what it still holds before the stream is moved and written
    // directly, or its remaining bytes could land in the wrong place.
    out.FlushAndDetach();
    if (platform::Failed(stream->Seek(kTotalLengthOffset, platform::SeekOrigin::Set)) ||
        StreamWriteUInt32BE(*stream, total) != 0) {
      throw StreamFileError();
    }
  } catch (const StreamFileError&) {
    // The stream is let go before its element is destroyed, so a partly written table isn't left
    // for a later load to find.
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, kNamedRangeStream));  // the save has failed already
    return kWriteError;
  }
  return kOk;
}

}  // namespace mavo::ovmavo

/*
 * Holds one text as two parallel sequences, a unit and a formatting record for each position,
 * closed by an end unit that reads may see but edits never overwrite or remove. The sequences live
 * in plain arrays or, once large, in movable blocks, and the Raw methods hide which form is in
 * use. An edit checks its range, makes room where it grows, changes the data through the Raw
 * layer, logs undo data if recording is on, and notifies the owner last. The Raw layer checks no
 * ranges itself. Formatting in block form is mostly read through a shared window cache under a
 * lock. ReplayUndo applies a logged edit in reverse and logs the opposite edit.
 */
#include "editor-control/textstore/text_store.h"

#include "editor-control/textstore/char_attr_runs.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/memory/movable_block.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Every new store points at these until its first growth; never written.
char16_t g_sharedEndUnit[1] = {kEndUnit};
// Both shared arrays hold one element, which matches a store whose count is 1. Such a store has no
// room for edits until PrepareInsert has given it storage of its own.
CharAttr g_sharedDefaultRecord[1] = {kDefaultCharAttr};

// The fixed part of an undo entry: store number and modified state at 2 bytes each, then position,
// count and number of runs at 4 bytes each.
constexpr std::uint32_t kUndoRecordSize = 16;
constexpr std::size_t kMaxUnitRunBytes = CTextStore::kRun * 2;
constexpr std::size_t kMaxRecordRunBytes = CTextStore::kRun * kCharAttrSize;

// The index is the kind number used by the recording code: 0 insertion, 1 deletion, 2 units and
// records overwritten, 3 units alone, 4 records alone. The table must keep this order, and kind
// has to be in range already.
constexpr std::uint32_t TypeOfKind(int kind) {
  constexpr std::uint32_t types[] = {undo::kTextInserted, undo::kTextDeleted, undo::kTextOverwritten,
                                     undo::kUnitsOverwritten, undo::kCharAttrsOverwritten};
  return types[kind];
}

void EncodeUnits(const char16_t* units, std::size_t n, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) PutLE16(out + 2 * i, units[i]);
}

void DecodeUnits(const std::uint8_t* in, std::size_t n, char16_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = GetLE16(in + 2 * i);
}

}  // namespace

CTextStore::CTextStore(TextStoreOwner* owner, std::uint16_t number, bool recordUndo)
    : owner_(owner), number_(number), flags_(recordUndo ? kFlagRecordUndo : 0) {
  // Number 0 is the main text, the same test that decides whether OnMainTextDeleting is called.
  if (number == 0) EnableTextWindowCache();
  Touch();
}

// The raw changes call this before they touch any data, so even one that then fails gives readers
// a reason to drop what they kept. Relaxed order is enough, because stamps need to differ and do
// not order other memory.
void CTextStore::Touch() {
  // One count for the process: a store made where another was freed never
  // answers a stamp a reader kept from the other.
  static std::atomic<std::uint64_t> stamps{0};
  changeStamp_ = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

CTextStore::~CTextStore() { DestroyContents(); }

// Without arrays the answer is the shared element, which must not be written through. The pointer
// goes stale whenever SetInlineArrays or ConvertStorage replaces the arrays.
char16_t* CTextStore::Units() { return units_ ? units_.get() : g_sharedEndUnit; }
CharAttr* CTextStore::Records() { return records_ ? records_.get() : g_sharedDefaultRecord; }

CUndoManager* CTextStore::UndoLog() const { return owner_ ? owner_->GetUndoManager() : nullptr; }
// Both halves are needed: a store made without recording logs nothing through this test even when
// its owner has a log.
bool CTextStore::Recording() const { return (flags_ & kFlagRecordUndo) != 0 && UndoLog() != nullptr; }

// --- range checks ----------------------------------------------------------

bool CTextStore::IsValidPos(std::int32_t pos) const { return pos >= 0 && pos < count_; }

// Reads may include the end unit: with count_ 100, a request for 10 units at 95 becomes 5.
bool CTextStore::ClampReadRange(std::int32_t pos, std::int32_t& count) const {
  if (pos < 0 || pos >= count_ || count <= 0) return false;
  count = std::min(count, count_ - pos);
  return true;
}

// Edits stop before the end unit: with count_ 100, a request for 10 units at 95 becomes 4. At 99
// there is no room, so the result is false and count has become 0.
bool CTextStore::ClampEditRange(std::int32_t pos, std::int32_t& count) const {
  if (pos < 0 || pos >= count_ || count <= 0) return false;
  const std::int32_t room = count_ - pos - 1;
  count = std::min(count, room);
  return room > 0;
}

// --- reading ---------------------------------------------------------------

std::size_t CTextStore::ReadWindowUnits(std::int32_t pos, std::size_t count, char16_t* out) {
  return static_cast<std::size_t>(ReadUnitBlock(pos, static_cast<std::int32_t>(count), out, 1));
}

std::size_t CTextStore::ReadWindowCharAttrs(std::int32_t pos, std::size_t count, CharAttr* out) {
  return static_cast<std::size_t>(ReadCharAttrBlock(pos, static_cast<std::int32_t>(count), out, 1));
}

// The load argument has no effect in this implementation. The result may be less than count, so
// callers that need the whole range compare the two.
std::int32_t CTextStore::ReadUnitBlock(std::int32_t pos, std::int32_t count, char16_t* units, int) {
  if (!unitBlock_ || pos < 0 || count <= 0) return 0;
  return static_cast<std::int32_t>(unitBlock_->Read(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), units));
}

std::int32_t CTextStore::ReadCharAttrBlock(std::int32_t pos, std::int32_t count, CharAttr* records, int) {
  if (!recordRuns_ || pos < 0 || count <= 0) return 0;
  return static_cast<std::int32_t>(recordRuns_->Read(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), records));
}

std::int32_t CTextStore::ReadBlocks(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records,
                                    int load) {
  // Records are read just as far as units were obtained, and the number of records is returned, so
  // that many positions have both halves.
  const std::int32_t n = ReadUnitBlock(pos, count, units, load);
  return n > 0 ? ReadCharAttrBlock(pos, n, records, load) : 0;
}

int CTextStore::MapToCache(std::int32_t pos) { return TextWindowMap(*this, pos); }

bool CTextStore::MapRangeToCache(std::int32_t pos, std::int32_t count, std::int32_t& slot, std::int32_t& available) {
  return TextWindowMapRange(*this, pos, count, slot, available);
}

// The stamp changes in both forms, but the window is dropped for block form alone, since array
// reads do not use it. Callers that switch forms must therefore call this while the movable flag
// is set.
void CTextStore::InvalidateCache() {
  Touch();
  if (IsMovable()) TextWindowInvalidate(*this);
}

char16_t CTextStore::GetUnit(std::int32_t pos) {
  if (!IsValidPos(pos)) return 0;
  if (!IsMovable()) return Units()[pos];
  // Straight from the unit block (the range check has brought a streamed
  // store's unit in): filling the window would decode the records beside the
  // unit for nothing.
  char16_t unit = 0;
  // Copied as bytes, so nothing is assumed about the alignment of the address the block hands out.
  std::memcpy(&unit, unitBlock_->ElementAt(static_cast<std::size_t>(pos)), sizeof unit);
  return unit;
}

bool CTextStore::GetCharAttr(std::int32_t pos, CharAttr& out) {
  if (!IsValidPos(pos)) {
    // A bad position still gives the caller a defined record beside the false result.
    out = kDefaultCharAttr;
    return false;
  }
  if (!IsMovable()) {
    out = Records()[pos];
    return true;
  }
  // Held over both the mapping and the copy: the slot is an index into a shared window that
  // another read could move in between.
  TextWindowCacheLock lock;
  const int slot = MapToCache(pos);
  if (slot >= 0) {
    out = TextWindowCharAttrs()[slot];
    return true;
  }
  return ReadCharAttrBlock(pos, 1, &out, 1) == 1;
}

bool CTextStore::GetUnitAndCharAttr(std::int32_t pos, char16_t& unit, CharAttr& record) {
  if (!IsValidPos(pos)) return false;
  if (!IsMovable()) {
    unit = Units()[pos];
    record = Records()[pos];
    return true;
  }
  TextWindowCacheLock lock;
  const int slot = MapToCache(pos);
  if (slot >= 0) {
    unit = TextWindowUnits()[slot];
    record = TextWindowCharAttrs()[slot];
    return true;
  }
  // Read into locals first, so a failed read leaves both outputs as they were.
  char16_t u = 0;
  CharAttr r;
  if (ReadBlocks(pos, 1, &u, &r, 1) != 1) return false;
  unit = u;
  record = r;
  return true;
}

std::int32_t CTextStore::CopyUnitsRaw(std::int32_t pos, std::int32_t count, char16_t* out) {
  return ReadUnitsAndCharAttrsRaw(pos, count, out, nullptr);
}

std::int32_t CTextStore::ReadCharAttrsRaw(std::int32_t pos, std::int32_t count, CharAttr* out) {
  return ReadUnitsAndCharAttrsRaw(pos, count, nullptr, out);
}

std::int32_t CTextStore::ReadUnitsAndCharAttrsRaw(std::int32_t pos, std::int32_t count, char16_t* units,
                                                  CharAttr* records) {
  // The range must already be clamped, and a null pointer skips that half. The result is count or
  // 0, never a part of it, though the buffers may hold some data after a failure.
  if (!IsMovable()) {
    if (units) std::copy(Units() + pos, Units() + pos + count, units);
    if (records) std::copy(Records() + pos, Records() + pos + count, records);
    return count;
  }
  // Units alone come straight from their block, as GetUnit's do.
  if (!records) return !units || ReadUnitBlock(pos, count, units, 1) == count ? count : 0;
  // m counts the positions served from the window. If 300 are asked for and the window holds 200
  // from pos, m is 200 and the last 100 come from the blocks, stored at offset 200.
  std::int32_t m = 0;
  {
    TextWindowCacheLock lock;
    std::int32_t slot = 0, available = 0;
    if (MapRangeToCache(pos, count, slot, available) && available > 0) {
      m = std::min(count, available);
      if (units) std::copy(TextWindowUnits() + slot, TextWindowUnits() + slot + m, units);
      if (records) std::copy(TextWindowCharAttrs() + slot, TextWindowCharAttrs() + slot + m, records);
    }
  }
  // A block that cannot be read (a streamed store's file) fails the whole read.
  if (m < count) {
    if (units && ReadUnitBlock(pos + m, count - m, units + m, 1) != count - m) return 0;
    if (records && ReadCharAttrBlock(pos + m, count - m, records + m, 1) != count - m) return 0;
  }
  return count;
}

// May return less than the clamped range in block form, so the caller must go by the result.
std::int32_t CTextStore::ReadAhead(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records) {
  if (!units || !records || count <= 0 || !IsValidPos(pos)) return 0;
  count = std::min(count, count_ - pos);
  if (!IsMovable()) {
    std::copy(Units() + pos, Units() + pos + count, units);
    std::copy(Records() + pos, Records() + pos + count, records);
    return count;
  }
  // Past the window cache: a reader that keeps its own run would only move
  // the window away from whoever reads through it. Load 0 stops at the part
  // in memory; IsValidPos brought pos itself in.
  return ReadBlocks(pos, count, units, records, 0);
}

// The result can be smaller than the request because the range is clamped; 0 stands for bad
// arguments as well as a failed read.
std::int32_t CTextStore::ReadUnits(std::int32_t pos, std::int32_t count, char16_t* out) {
  if (!out || !ClampReadRange(pos, count)) return 0;
  return CopyUnitsRaw(pos, count, out);
}

std::int32_t CTextStore::ReadCharAttrs(std::int32_t pos, std::int32_t count, CharAttr* out) {
  if (!out || !ClampReadRange(pos, count)) return 0;
  return ReadCharAttrsRaw(pos, count, out);
}

std::int32_t CTextStore::ReadUnitsAndCharAttrs(std::int32_t pos, std::int32_t count, char16_t* units,
                                               CharAttr* records) {
  if (!units || !records || !ClampReadRange(pos, count)) return 0;
  return ReadUnitsAndCharAttrsRaw(pos, count, units, records);
}

// --- storage form ----------------------------------------------------------

bool CTextStore::WriteRecordsToBlock(std::int32_t pos, std::int32_t count, const CharAttr* records, bool insert) {
  const auto at = static_cast<std::size_t>(pos);
  const auto n = static_cast<std::size_t>(count);
  return insert ? recordRuns_->Insert(at, n, records) : recordRuns_->Overwrite(at, n, records);
}

// Fills both new arrays before either member changes, so a failed allocation or read leaves the
// store as it was. keep must not exceed capacity. Coming from block form, the flag and the blocks
// are left for ConvertStorage to clear.
bool CTextStore::SetInlineArrays(std::int32_t capacity, std::int32_t keep) {
  if (platform::AllocationFails()) return false;
  std::unique_ptr<char16_t[]> units(new (std::nothrow) char16_t[static_cast<std::size_t>(capacity)]);
  std::unique_ptr<CharAttr[]> records(new (std::nothrow) CharAttr[static_cast<std::size_t>(capacity)]);
  if (!units || !records) return false;
  if (IsMovable()) {
    if (ReadBlocks(0, keep, units.get(), records.get(), 1) != keep) return false;
  } else {
    std::copy(Units(), Units() + keep, units.get());
    std::copy(Records(), Records() + keep, records.get());
  }
  units_ = std::move(units);
  records_ = std::move(records);
  capacity_ = capacity;
  return true;
}

// Flag 1 asks for blocks, other values for arrays, and being in that form already counts as
// success. The old form stays in place until the new one is filled, so a refusal loses no text.
bool CTextStore::ConvertStorage(int flag) {
  if (flag == 1) {
    if (IsMovable()) return true;
    auto unitBlock = platform::MovableBlock::Create(2);
    // The runs count as one allocation, as a block of records would.
    std::unique_ptr<CharAttrRuns> recordRuns(platform::AllocationFails() ? nullptr : new (std::nothrow) CharAttrRuns);
    if (!unitBlock || !recordRuns || !unitBlock->Insert(0, static_cast<std::size_t>(count_), Units())) return false;
    // WriteRecordsToBlock works on the member, so the runs are installed before they are filled
    // and dropped again if that fails. The arrays are released further down, once both halves have
    // been copied.
    recordRuns_ = std::move(recordRuns);
    if (!WriteRecordsToBlock(0, count_, Records(), true)) {
      recordRuns_.reset();
      return false;
    }
    unitBlock_ = std::move(unitBlock);
    units_.reset();
    records_.reset();
    flags_ |= kFlagMovable;
    capacity_ = 0;
    InvalidateCache();
    return true;
  }
  if (!IsMovable()) return true;
  if (count_ > kBackInlineAt) return false;
  // Just the end unit is left, so no arrays are needed: Units and Records fall back to the shared
  // element.
  if (count_ == 1) {
    units_.reset();
    records_.reset();
    capacity_ = 1;
  } else if (!SetInlineArrays(count_, count_)) {
    return false;
  }
  // Must come before the flag is cleared, or InvalidateCache would take the store for array form
  // and leave its window in place.
  InvalidateCache();
  unitBlock_.reset();
  recordRuns_.reset();
  flags_ &= ~kFlagMovable;
  capacity_ = count_;
  return true;
}

// pos may be the position of the end unit, which puts new text right before it. Capacity doubles
// until the text fits: with 10 units in a capacity of 10, adding 7 needs 17 and grows to 20. If
// the total passes kInlineLimit, or the arrays cannot be had, the store turns to blocks instead.
bool CTextStore::PrepareInsert(std::int32_t pos, std::int32_t count) {
  if (pos < 0 || pos >= count_ || count <= 0) return false;
  // Refused before anything grows, so the store stays as it was.
  if (static_cast<std::int64_t>(count_) + count > INT32_MAX) return false;
  if (IsMovable()) return true;
  const std::int32_t needed = count_ + count;
  if (capacity_ >= needed) return true;
  if (needed > kInlineLimit) return ConvertStorage(1);
  std::int32_t capacity = std::max(capacity_, 1);
  while (capacity < needed) capacity *= 2;
  return SetInlineArrays(capacity, count_) || ConvertStorage(1);
}

// oldCount is clamped for the caller, and room is made for the growth alone: replacing 3 units by
// 8 prepares 5.
bool CTextStore::PrepareReplace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount) {
  if (!ClampEditRange(pos, oldCount)) return false;
  return newCount - oldCount < 1 || PrepareInsert(pos, newCount - oldCount);
}

// In block form this tries to return to arrays, which ConvertStorage refuses above kBackInlineAt.
// In array form it shrinks below half use: with capacity 64, a count of 31 shrinks and 32 does
// not. Pointers from Units or Records may be stale afterwards.
void CTextStore::Compact() {
  if (IsMovable()) {
    static_cast<void>(ConvertStorage(0));  // shrinking is optional
    return;
  }
  // shrinking is optional; a refusal keeps the larger arrays
  if (count_ < capacity_ / 2 && count_ != 1) static_cast<void>(SetInlineArrays(count_, count_));
}

// --- raw primitives --------------------------------------------------------

std::int32_t CTextStore::InsertRaw(std::int32_t pos, std::int32_t count, const char16_t* units,
                                   const CharAttr* records) {
  // The array branch relies on PrepareInsert having made room, as it moves the tail beyond count_
  // without looking at the capacity.
  Touch();
  if (!IsMovable()) {
    char16_t* u = Units();
    CharAttr* r = Records();
    // Copied from the back because the ranges overlap with the target further on; a forward copy
    // would overwrite units not yet moved. The end unit moves along with the tail.
    std::copy_backward(u + pos, u + count_, u + count_ + count);
    std::copy_backward(r + pos, r + count_, r + count_ + count);
    std::copy(units, units + count, u + pos);
    std::copy(records, records + count, r + pos);
    count_ += count;
    return count;
  }
  // The two blocks must stay equally long, so a failure between the two insertions has to be
  // reversed at once.
  if (!unitBlock_->Insert(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), units)) return 0;
  if (!WriteRecordsToBlock(pos, count, records, true)) {
    // takes back the units just inserted
    static_cast<void>(unitBlock_->Delete(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
    return 0;
  }
  TextWindowOnInsert(*this, pos, count, units, records);
  count_ += count;
  return count;
}

// count must leave the end unit in place. Removing 3 units at 2 from a count of 10 moves positions
// 5 to 9 down to 2 to 6, end unit included, and count_ becomes 7.
std::int32_t CTextStore::DeleteRaw(std::int32_t pos, std::int32_t count) {
  Touch();
  if (!IsMovable()) {
    std::copy(Units() + pos + count, Units() + count_, Units() + pos);
    std::copy(Records() + pos + count, Records() + count_, Records() + pos);
  } else {
    // range checked by the caller
    static_cast<void>(unitBlock_->Delete(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
    // range checked by the caller
    static_cast<void>(recordRuns_->Delete(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
    TextWindowOnDelete(*this, pos, count);
  }
  count_ -= count;
  return count;
}

std::int32_t CTextStore::WriteUnitsRaw(std::int32_t pos, std::int32_t count, const char16_t* units) {
  return WriteRaw(pos, count, units, nullptr);
}

std::int32_t CTextStore::WriteCharAttrsRaw(std::int32_t pos, std::int32_t count, const CharAttr* records) {
  return WriteRaw(pos, count, nullptr, records);
}

std::int32_t CTextStore::WriteRaw(std::int32_t pos, std::int32_t count, const char16_t* units,
                                  const CharAttr* records) {
  // A null pointer leaves that half unchanged. Array form cannot fail, but block form can when it
  // encodes records, so callers that pass records compare the result with count.
  Touch();
  if (!IsMovable()) {
    if (units) std::copy(units, units + count, Units() + pos);
    if (records) std::copy(records, records + count, Records() + pos);
    return count;
  }
  // Records first: encoding them may fail, and then nothing has changed.
  if (records && !WriteRecordsToBlock(pos, count, records, false)) return 0;
  // range checked by the caller
  if (units) {
    // range checked by the caller
    static_cast<void>(unitBlock_->Overwrite(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), units));
  }
  TextWindowOnWrite(*this, pos, count, units, records);
  return count;
}

// --- notifications ---------------------------------------------------------

void CTextStore::SetModified() {
  flags_ |= kFlagModified;
  // A store that does not record undo keeps the change to itself and leaves the document unmarked.
  if ((flags_ & kFlagRecordUndo) != 0 && owner_) owner_->MarkDocumentModified();
}

// Takes the state saved with the replayed entry. Going back to unmodified clears this store's flag
// alone and tells the owner nothing.
void CTextStore::SetReplayedModified(bool modified) {
  if (modified) {
    SetModified();
  } else {
    flags_ &= ~kFlagModified;
  }
}

void CTextStore::OnInserted(std::int32_t pos, std::int32_t count) {
  SetModified();
  if (owner_) owner_->OnTextInserted(number_, pos, count);
}

void CTextStore::OnDeleted(std::int32_t pos, std::int32_t count) {
  SetModified();
  // The owner gets the length without the end unit, and hears of the deletion before Compact may
  // change the storage form.
  if (owner_) owner_->OnTextDeleted(number_, pos, count, count_ - 1);
  Compact();
}

void CTextStore::OnOverwritten(std::int32_t, std::int32_t) { SetModified(); }

void CTextStore::OnReplaced(std::int32_t pos, std::int32_t oldCount, std::int32_t newCount) {
  SetModified();
  // count_ is passed with the end unit counted, unlike in OnDeleted.
  if (owner_) owner_->OnTextReplaced(number_, pos, oldCount, newCount, count_);
  if (newCount < oldCount) Compact();
}

void CTextStore::OnInsertReplayed(std::int32_t pos, std::int32_t count, bool modified) {
  SetReplayedModified(modified);
  if (owner_) owner_->OnInsertReplayed(number_, pos, count);
}

void CTextStore::OnDeleteReplayed(std::int32_t pos, std::int32_t count, bool modified) {
  SetReplayedModified(modified);
  if (owner_) owner_->OnDeleteReplayed(number_, pos, count);
  Compact();
}

void CTextStore::OnOverwriteReplayed(std::int32_t, std::int32_t, bool modified) { SetReplayedModified(modified); }

// --- editing ---------------------------------------------------------------

std::int32_t CTextStore::InsertUnits(std::int32_t pos, std::int32_t count, const char16_t* units,
                                     const CharAttr* records) {
  // units and records must not point into this store's own arrays: making room may free them, and
  // the insertion shifts what they hold.
  if (!units || !records || !PrepareInsert(pos, count)) return 0;
  // The entry needs the state from before the edit, because replaying it hands that state to
  // SetReplayedModified; OnInserted sets the flag afterwards.
  const bool modifiedBefore = IsModified();
  if (InsertRaw(pos, count, units, records) == 0) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndoFrom(0, pos, count, nullptr, nullptr, modifiedBefore, UndoLog()));
  OnInserted(pos, count);
  return count;
}

// Needs PrepareInsert first, and puts the text back as it was on failure. On the piecewise path
// one array of kRun default records serves all the pieces, and inserting at pos + done keeps them
// in order.
std::int32_t CTextStore::InsertDefaultPieces(std::int32_t pos, std::int32_t count, const char16_t* units) {
  if (IsMovable() && count > kRun) {
    // A long text in one piece, its records one run of the default record.
    const auto at = static_cast<std::size_t>(pos);
    const auto n = static_cast<std::size_t>(count);
    if (!unitBlock_->Insert(at, n, units)) return 0;
    if (!recordRuns_->InsertCopies(at, n, kDefaultCharAttr)) {
      static_cast<void>(unitBlock_->Delete(at, n));  // takes back the units just inserted
      return 0;
    }
    // The window has no records to copy in: it reads the blocks again.
    InvalidateCache();
    count_ += count;
    return count;
  }
  CharAttr defaults[kRun];
  FillDefaultCharAttrs(defaults, kRun);
  std::int32_t done = 0;
  while (done < count) {
    const std::int32_t piece = std::min(count - done, kRun);
    if (InsertRaw(pos + done, piece, units + done, defaults) == 0) {
      if (done > 0) static_cast<void>(DeleteRaw(pos, done));  // takes back the pieces just inserted
      return 0;
    }
    done += piece;
  }
  return count;
}

// Differs from InsertUnits in where the records come from, so no record array as long as the text
// has to be built.
std::int32_t CTextStore::InsertUnitsDefault(std::int32_t pos, std::int32_t count, const char16_t* units) {
  if (!units || !PrepareInsert(pos, count)) return 0;
  const bool modifiedBefore = IsModified();
  if (InsertDefaultPieces(pos, count, units) == 0) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndoFrom(0, pos, count, nullptr, nullptr, modifiedBefore, UndoLog()));
  OnInserted(pos, count);
  return count;
}

// The order matters: the undo data must be read, and OnMainTextDeleting called, while the text is
// still there. OnDeleted comes last because it reports the new length.
std::int32_t CTextStore::DeleteUnits(std::int32_t pos, std::int32_t count) {
  if (!ClampEditRange(pos, count)) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndo(1, pos, count));
  if (number_ == 0 && owner_) owner_->OnMainTextDeleting(pos, count);
  static_cast<void>(DeleteRaw(pos, count));  // range clamped above
  OnDeleted(pos, count);
  return count;
}

// Never lengthens the text: whatever would reach the end unit is cut off by the clamp, so the
// result may be less than the count asked for.
std::int32_t CTextStore::WriteUnits(std::int32_t pos, std::int32_t count, const char16_t* units) {
  if (!units || !ClampEditRange(pos, count)) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndo(3, pos, count));
  static_cast<void>(WriteUnitsRaw(pos, count, units));  // units alone cannot fail in a checked range
  OnOverwritten(pos, count);
  return count;
}

// Kind 4 logs the old records alone, since the units do not change.
std::int32_t CTextStore::WriteCharAttrs(std::int32_t pos, std::int32_t count, const CharAttr* records) {
  if (!records || !ClampEditRange(pos, count)) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndo(4, pos, count));
  if (WriteCharAttrsRaw(pos, count, records) != count) return 0;
  OnOverwritten(pos, count);
  return count;
}

std::int32_t CTextStore::WriteUnitsAndCharAttrs(std::int32_t pos, std::int32_t count, const char16_t* units,
                                                const CharAttr* records) {
  if (!units || !records || !ClampEditRange(pos, count)) return 0;
  // a failed record clears the whole log; the edit stands
  if (Recording()) static_cast<void>(RecordUndo(2, pos, count));
  // One call for both halves, so that in block form a refusal by the record encoder comes before
  // any unit has changed.
  if (WriteRaw(pos, count, units, records) != count) return 0;
  OnOverwritten(pos, count);
  return count;
}

bool CTextStore::Replace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount, const char16_t* units,
                         const CharAttr* records, std::int32_t* difference) {
  // A newCount of 0 is a plain removal and allows null units and records. oldCount comes back
  // clamped, and difference is set just on success.
  if (newCount < 0 || (newCount > 0 && (!units || !records))) return false;
  if (!PrepareReplace(pos, oldCount, newCount)) return false;
  // The old contents are kept aside and recorded only once the change has
  // succeeded, so a failed insertion leaves no record behind.
  const bool recording = Recording();
  const bool modifiedBefore = IsModified();
  std::vector<char16_t> oldUnits;
  std::vector<CharAttr> oldRecords;
  if (recording) {
    try {
      oldUnits.resize(static_cast<std::size_t>(oldCount));
      oldRecords.resize(static_cast<std::size_t>(oldCount));
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (ReadUnitsAndCharAttrsRaw(pos, oldCount, oldUnits.data(), oldRecords.data()) != oldCount) return false;
  }
  // Shrinking writes the new text over the front and deletes the rest. Growing inserts the first d
  // units and writes the others over the old text: for "ab" replaced by "wxyz", d is 2, the
  // insertion gives "wxab", and writing "yz" at pos + 2 gives "wxyz". Inserting comes first, so
  // its failure leaves the old text whole.
  const std::int32_t d = newCount - oldCount;
  if (d == 0) {
    if (WriteRaw(pos, oldCount, units, records) != oldCount) return false;
  } else if (d < 0) {
    if (newCount > 0 && WriteRaw(pos, newCount, units, records) != newCount) return false;
    static_cast<void>(DeleteRaw(pos + newCount, -d));  // range checked by PrepareReplace
  } else {
    if (InsertRaw(pos, d, units, records) == 0) return false;
    if (WriteRaw(pos + d, oldCount, units + d, records + d) != oldCount) {
      static_cast<void>(DeleteRaw(pos, d));  // takes back the units just inserted
      return false;
    }
  }
  // Logged as a deletion of the old text followed by an insertion of the new. Undone from the last
  // entry back, the new text goes out first and the old returns to the same pos. An empty
  // replacement logs the deletion alone.
  if (recording) {
    CUndoManager* log = UndoLog();
    // a failed record clears the whole log; the edit stands
    static_cast<void>(RecordUndoFrom(1, pos, oldCount, oldUnits.data(), oldRecords.data(), modifiedBefore, log));
    if (newCount > 0 && Recording()) {
      // a failed record clears the log; the edit stands
      static_cast<void>(RecordUndoFrom(0, pos, newCount, nullptr, nullptr, modifiedBefore, log));
    }
  }
  OnReplaced(pos, oldCount, newCount);
  if (difference) *difference = d;
  return true;
}

bool CTextStore::ReplaceDefault(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount,
                                const char16_t* units, std::int32_t* difference) {
  std::vector<CharAttr> defaults;
  try {
    // max keeps a negative newCount from becoming a huge size; Replace then refuses the negative
    // value itself. For 0 the data pointer may be null, which Replace accepts.
    defaults.assign(static_cast<std::size_t>(std::max(newCount, 0)), kDefaultCharAttr);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return Replace(pos, oldCount, newCount, units, defaults.data(), difference);
}

// Works below the editing methods: there is no undo entry, no OnDeleted and no Compact, so the
// storage form stays. The owner hears OnStoreDropped although the store lives on with its end
// unit.
void CTextStore::Clear() {
  if (count_ > 1) static_cast<void>(DeleteRaw(0, count_ - 1));  // count known
  InvalidateCache();
  if (owner_) owner_->OnStoreDropped(number_);
  ClearModified();
}

// The other store's end unit is left out and its text goes in before this one's, so a single end
// unit remains. Appending a store to itself is refused, as the insertion would move the arrays it
// is reading. An empty other store still causes the owner's notice.
bool CTextStore::AppendStore(CTextStore& other) {
  if (&other == this) return false;
  const std::int32_t pos = count_ - 1;
  const std::int32_t n = other.count_ - 1;
  if (n > 0 && !other.IsMovable()) {
    if (InsertUnits(pos, n, other.Units(), other.Records()) != n) return false;
  } else if (n > 0) {
    constexpr std::int32_t kPiece = 64;
    char16_t units[kPiece];
    CharAttr records[kPiece];
    // Block form is copied in pieces: 150 units go as 64, 64 and 22. Each piece is an insertion of
    // its own, with its own owner notice and, where recording is on, its own undo entry.
    for (std::int32_t done = 0; done < n;) {
      const std::int32_t piece = std::min(kPiece, n - done);
      if (other.ReadUnitsAndCharAttrs(done, piece, units, records) != piece ||
          InsertUnits(pos + done, piece, units, records) != piece) {
        if (done > 0) static_cast<void>(DeleteUnits(pos, done));  // takes back the pieces appended so far
        return false;
      }
      done += piece;
    }
  }
  InvalidateCache();
  if (owner_) owner_->OnStoreAppended(number_, other.number_, pos);
  return true;
}

// Leaves an empty store without an owner. owner_ is cleared last because the notice and the table
// lookup need it; a later call, such as the destructor's, then notifies nobody. The cache is
// dropped while the movable flag still stands.
void CTextStore::DestroyContents() {
  if (owner_) {
    owner_->OnStoreDropped(number_);
    if (CTextStoreTable* table = owner_->GetTextStoreTable()) table->UnregisterStore(number_);
  }
  InvalidateCache();
  unitBlock_.reset();
  recordRuns_.reset();
  units_.reset();
  records_.reset();
  flags_ &= ~kFlagMovable;
  capacity_ = 1;
  count_ = 1;
  owner_ = nullptr;
}

// --- undo ------------------------------------------------------------------

bool CTextStore::RecordUndo(int kind, std::int32_t pos, std::int32_t count, CUndoManager* log) {
  // No log, or a kind outside 0 to 4, counts as success with nothing recorded. An insertion saves
  // no contents, since position and count are enough to take it out again. The other kinds must be
  // recorded before the text changes, because the old contents are read here.
  if (!log) log = UndoLog();
  if (!log || kind < 0 || kind > 4) return true;
  std::vector<char16_t> units;
  std::vector<CharAttr> records;
  if (kind != 0) {
    try {
      units.resize(static_cast<std::size_t>(count));
      records.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (ReadUnitsAndCharAttrsRaw(pos, count, units.data(), records.data()) != count) return false;
  }
  return RecordUndoFrom(kind, pos, count, units.data(), records.data(), IsModified(), log);
}

bool CTextStore::RecordUndoFrom(int kind, std::int32_t pos, std::int32_t count, const char16_t* units,
                                const CharAttr* records, bool modifiedBefore, CUndoManager* log) {
  if (!log) return true;
  const std::uint32_t type = TypeOfKind(kind);
  std::uint32_t runs = 0;
  if (kind != 0) {
    std::uint8_t recordBytes[kMaxRecordRunBytes];
    std::uint8_t unitBytes[kMaxUnitRunBytes];
    // Within a run the records go in before the units. The log hands blocks back last first, so a
    // replay receives the final run first and, within it, the units before the records.
    for (std::int32_t off = 0; off < count; off += kRun, ++runs) {
      const auto n = static_cast<std::size_t>(std::min(kRun, count - off));
      const bool withRecords = type != undo::kUnitsOverwritten;
      const bool withUnits = type != undo::kCharAttrsOverwritten;
      if (withRecords) {
        EncodeCharAttrs(records + off, n, recordBytes);
        if (!log->RecordBlock(recordBytes, n * kCharAttrSize)) return false;
      }
      if (withUnits) {
        EncodeUnits(units + off, n, unitBytes);
        if (!log->RecordBlock(unitBytes, n * 2)) return false;
      }
    }
  }
  // Written after the blocks it describes. The offsets must match those in ReplayUndo: 2 for the
  // modified state, 4 for the position, 8 for the count, 12 for the runs.
  std::uint8_t rec[kUndoRecordSize];
  PutLE16(rec, number_);
  PutLE16(rec + 2, modifiedBefore ? 1 : 0);
  PutLE32(rec + 4, static_cast<std::uint32_t>(pos));
  PutLE32(rec + 8, static_cast<std::uint32_t>(count));
  PutLE32(rec + 12, runs);
  return log->Record(type, rec, sizeof rec) != 0;
}

bool CTextStore::ReplayInsertion(CUndoManager& log, std::int32_t pos, std::int32_t count, std::int32_t runs,
                                 bool modified) {
  // Room for the whole count is made once, since the raw insertions in the loop make none.
  if (!PrepareInsert(pos, count)) return false;
  // a failed record clears the whole log; the edit stands
  static_cast<void>(RecordUndoFrom(0, pos, count, nullptr, nullptr, IsModified(), &log));
  std::uint8_t unitBytes[kMaxUnitRunBytes];
  std::uint8_t recordBytes[kMaxRecordRunBytes];
  char16_t units[kRun];
  CharAttr records[kRun];
  std::int32_t inserted = 0;
  // Runs come back last first and go in at the same pos, pushing the earlier ones along: for runs
  // A, B, C the text grows as C, BC, ABC.
  for (std::int32_t i = 0; i < runs; ++i) {
    const std::uint32_t ub = log.PopRecordData(unitBytes, sizeof unitBytes);
    const std::int32_t n = static_cast<std::int32_t>(ub / 2);
    // A run must hold something, stay within count and have as many records as units; otherwise
    // what has gone in so far is removed.
    const bool ok = n > 0 && inserted + n <= count &&
                    log.PopRecordData(recordBytes, sizeof recordBytes) == static_cast<std::uint32_t>(n) * kCharAttrSize;
    if (ok) {
      DecodeUnits(unitBytes, static_cast<std::size_t>(n), units);
      DecodeCharAttrs(recordBytes, static_cast<std::size_t>(n), records);
    }
    if (!ok || InsertRaw(pos, n, units, records) == 0) {
      if (inserted > 0) static_cast<void>(DeleteRaw(pos, inserted));  // takes back the runs just inserted
      return false;
    }
    inserted += n;
  }
  // Fewer units than the entry announced is a failure as well.
  if (inserted != count) {
    if (inserted > 0) static_cast<void>(DeleteRaw(pos, inserted));  // takes back the runs just inserted
    return false;
  }
  OnInsertReplayed(pos, count, modified);
  return true;
}

bool CTextStore::ReplayOverwrite(CUndoManager& log, std::uint32_t type, std::int32_t pos, std::int32_t count,
                                 std::int32_t runs, bool modified) {
  std::int32_t checked = count;
  // A clamped range is a failure here: the logged range must still fit in full before the end
  // unit.
  if (!ClampEditRange(pos, checked) || checked != count) return false;
  const int kind = type == undo::kTextOverwritten ? 2 : type == undo::kUnitsOverwritten ? 3 : 4;
  // Saves the present contents before they are overwritten, so that this replay can be reversed in
  // turn; if they cannot be saved, nothing is written.
  if (!RecordUndo(kind, pos, count, &log)) return false;
  const bool withUnits = type != undo::kCharAttrsOverwritten;
  const bool withRecords = type != undo::kUnitsOverwritten;
  std::uint8_t unitBytes[kMaxUnitRunBytes];
  std::uint8_t recordBytes[kMaxRecordRunBytes];
  char16_t units[kRun];
  CharAttr records[kRun];
  // Filled from the back, because the last run is popped first. With pos 10, a first run of 4
  // units and a second of 2, end goes from 16 to 14 to 10.
  std::int32_t end = pos + count;
  for (std::int32_t i = 0; i < runs; ++i) {
    std::int32_t n = 0;
    if (withUnits) {
      n = static_cast<std::int32_t>(log.PopRecordData(unitBytes, sizeof unitBytes) / 2);
      DecodeUnits(unitBytes, static_cast<std::size_t>(std::max(n, 0)), units);
    }
    if (withRecords) {
      const std::uint32_t rb = log.PopRecordData(recordBytes, sizeof recordBytes);
      // For records alone their byte count gives the length of the run; with units present the two
      // lengths must agree.
      if (!withUnits) n = static_cast<std::int32_t>(rb / kCharAttrSize);
      if (rb != static_cast<std::uint32_t>(n) * kCharAttrSize) return false;
      DecodeCharAttrs(recordBytes, static_cast<std::size_t>(n), records);
    }
    // An empty run, or one that would reach below pos, stops the replay before that run is
    // written.
    if (n <= 0 || end - n < pos) return false;
    end -= n;
    if (WriteRaw(end, n, withUnits ? units : nullptr, withRecords ? records : nullptr) != n) return false;
  }
  OnOverwriteReplayed(pos, count, modified);
  return true;
}

// Applies the reverse of the logged type: a deletion is inserted again, an insertion deleted, an
// overwrite written back. The numbers are stored unsigned, so a count or run number above
// INT32_MAX turns negative and is refused here, while each branch checks pos against the present
// text.
bool CTextStore::ReplayUndo(CUndoManager& log, std::uint32_t type, const std::uint8_t* record) {
  if (!record) return false;
  const bool modified = GetLE16(record + 2) != 0;
  const auto pos = static_cast<std::int32_t>(GetLE32(record + 4));
  const auto count = static_cast<std::int32_t>(GetLE32(record + 8));
  const auto runs = static_cast<std::int32_t>(GetLE32(record + 12));
  if (runs < 0 || count <= 0) return false;
  switch (type) {
    case undo::kTextDeleted: return ReplayInsertion(log, pos, count, runs, modified);
    case undo::kTextInserted: {
      std::int32_t checked = count;
      if (!ClampEditRange(pos, checked) || checked != count) return false;
      // Ordinary edits stand even when their entry fails; this one stops before deleting text it
      // could not save.
      if (!RecordUndo(1, pos, count, &log)) return false;
      if (number_ == 0 && owner_) owner_->OnMainTextDeleting(pos, count);
      static_cast<void>(DeleteRaw(pos, count));  // range checked above
      OnDeleteReplayed(pos, count, modified);
      return true;
    }
    case undo::kTextOverwritten:
    case undo::kUnitsOverwritten:
    case undo::kCharAttrsOverwritten: return ReplayOverwrite(log, type, pos, count, runs, modified);
    default: return false;
  }
}

}  // namespace mavo::ovmavo
